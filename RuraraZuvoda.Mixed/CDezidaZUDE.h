// The one implementation of the ZUDE facade. It sets a ZUDE case up from the front end's case
// record (the ZUDE element with its model pins, bite index, reference teeth, final framework),
// hands out the ZUDE process, forwards view settings to the ZUDE design manager and saves the case
// (meta file and final framework). Register() makes DezidaZUDEInterface() create it; loading the
// library registers it once.
#pragma once

#include "RuraraZuvoda.Mixed/DezidaZUDE.h"
#include "outside/design_element_model/Framework.h"

#include <memory>
#include <string>

namespace RuraraZuvoda::Mixed {

class RZMX_API CDezidaZUDE final : public DezidaZUDE, public std::enable_shared_from_this<CDezidaZUDE> {
public:
    static constexpr const char* FinalFrameworkFileName = "Bridge.vuv";
    static constexpr const char* MetaFileName = "RodereRADMetaData.xml";

    using DezidaZUDE::Dispose;

    // Makes this the facade DezidaZUDEInterface() creates.
    static void Register();

    // Reached only through DezidaZUDEInterface(); public for make_shared.
    CDezidaZUDE();
    ~CDezidaZUDE() override;

    void SetDezidaFile(std::shared_ptr<Model::DezidaFile> data) override;
    bool IsDezidaFileWellDefined() override;
    std::shared_ptr<IZudeProcess> GetZudeProcess();
    bool ActivateZudeProcess();
    bool HasLoadCompleted() override;
    std::shared_ptr<Model::DezidaFile> GetDezidaFile() { return m_Framework; }
    bool SaveFramework() override;
    void ClearRodereRAD() override;

    void SetBackGroundColor(uint32_t TopColour, uint32_t BottomColour) override;
    float CurrentFrameworkHeight() override;
    bool IsFinalFrameworkGenerated() override;
    bool SetStandardView(ePreDefinedView eSetView) override;
    void SetVisibility(eDentalElement eElement, bool bVal) override;
    void SetElementTransparency(eDentalElement eElement, bool bTransparent);
    void NudgeElement(eDentalElement eElement, eNudgeType eType, float fStep) override;
    void ResetElementPosition(eDentalElement eElement) override;

    void FireOnOperatonStarted(eOperationInProgress operation) override;
    void FireOnOperatonEnded() override;

private:
    friend struct CDezidaZUDEProbe;

    void NonCoreDezidaFileInit(const std::shared_ptr<Model::DezidaFile>& data);
    // Completes a load: imports the final framework when its file exists; clears the load flag.
    bool PostProcessDezidaZUDE();

    Framework::IZudeFramework* m_pKF = nullptr;
    std::shared_ptr<IZudeProcess> m_ZudeProcess;
    std::shared_ptr<Model::DezidaFile> m_Framework;
    bool m_bFrameworkDefined = false;
    bool m_bProcessMetaXML = false;
};

} // namespace RuraraZuvoda::Mixed
