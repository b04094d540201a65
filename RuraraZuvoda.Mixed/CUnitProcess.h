// The processes of the design view: CSingleUnit for a case of one unit over the manager's
// single-unit view controller, CMultipleUnit for a bridge over its bridge view controller (both
// borrowed, never freed). They keep no design data: they check a few conditions on the element
// model and pass the request to the controller or the manager; a single unit refuses the
// bridge-only operations with eInvalidSingleUnitOperation and changes nothing. Every operation
// but disposal and CSingleUnit::IsLastStrengthRatioAdequate runs in the call frame.
#pragma once

#include "RuraraZuvoda.Mixed/ViewProcess.h"

#include <string>

namespace RuraraZuvoda::Framework {
class IElement;
class ITooth;
} // namespace RuraraZuvoda::Framework

namespace RuraraZuvoda::Obscure {

using Mixed::eDentalElement;

// What both design processes share: the view, the final framework's creation and revert, the
// selection of an element by its unique id, and the bridge-only operations, which the bridge
// passes on and a single unit refuses (BridgeDesign).
class RZMX_API CUnitProcessBase
    : public Mixed::CDesignViewProcess<Mixed::IDesignProcess, Adaptor::CDesignView, Mixed::ViewCheck::BeforeKeeping> {
public:
    bool EnableCopingShellMeasure() override;
    // Needs the class's own precondition; a created framework empties the undo stacks.
    bool CreateFinalFramework() override;
    bool RevertFinalFramework() override;

    bool EnableConnectorStrength() override;
    bool SelectConnector(int nToothId1, int nToothId2) override;
    // A pontic library file that is not there never reaches the controller (eUnknownError).
    bool ReplacePontic(int nToothNum, const std::string& path) override;
    bool AreNeighbourCopingsDefinedForPontic(int nToothNum) override;
    bool RidgeLapPontic(int nToothNum, float fSignedDistance) override;
    void SetPartitionSetVisibility(bool bShow) override;
    bool EnableEditOnPartitionSet() override;
    bool GenerateAnatomicalPontic(int nToothNum) override;

protected:
    using CDesignViewProcess::CDesignViewProcess;

    // Selects the element (which must be there) by its unique id.
    bool Select(const Framework::IElement* element);
    // The element of kind 15 of a tooth: its wax-up preparation, with a mesh, of an anatomical
    // coping tooth.
    static const Framework::IElement* AnatomicalWaxPreparation(const Framework::ITooth& tooth);
    // May the final framework be made now.
    virtual bool CanCreateFinalFramework() = 0;
    // After an accepted revert.
    virtual void OnFinalFrameworkReverted() {}
    // The bridge's controller (empty after Clear) for the bridge-only operations; a single unit
    // refuses them here, before anything is called.
    virtual Adaptor::CFrameDesign* BridgeDesign() = 0;
};

class RZMX_API CSingleUnit final : public CUnitProcessBase {
public:
    // Fails through the frame when the manager is missing.
    CSingleUnit();
    ~CSingleUnit() override;

    // Only in a case with an anatomical tooth.
    bool EnableTransformationMode() override;
    bool SelectEntity(eDentalElement entityType, int nToothNum) override;
    void PlaceAllAnatomicalSurfaces() override;
    // Two bridge-only operations that BridgeDesign does not refuse: false, without a frame or a
    // call, and a refusal labelled without its argument.
    bool IsLastStrengthRatioAdequate() override;
    bool CanGenerateAnatomicalPontic(int nToothNum) override;

protected:
    // Refuses with eInvalidSingleUnitOperation.
    Adaptor::CFrameDesign* BridgeDesign() override;
    void Init() override;
    // The case's first tooth has its margin line done.
    bool CanCreateFinalFramework() override;

private:
    Adaptor::CUnitDesign& UnitDesign() const;
};

class RZMX_API CMultipleUnit final : public CUnitProcessBase {
public:
    // Fails through the frame when the manager is missing.
    CMultipleUnit();
    ~CMultipleUnit() override;

    bool EnableTransformationMode() override;
    bool SelectEntity(eDentalElement entityType, int nToothNum) override;
    bool IsLastStrengthRatioAdequate() override;
    bool CanGenerateAnatomicalPontic(int nToothNum) override;
    void PlaceAllAnatomicalSurfaces() override;

protected:
    void Init() override;
    // The framework says so.
    bool CanCreateFinalFramework() override;
    // The facade asks the front end to redraw.
    void OnFinalFrameworkReverted() override;
    Adaptor::CFrameDesign* BridgeDesign() override;

private:
    Adaptor::CFrameDesign& FrameDesign() const;
};

// Makes the facade create CSingleUnit for a case of one unit, CMultipleUnit otherwise.
RZMX_API void RegisterUnitProcesses();

} // namespace RuraraZuvoda::Obscure
