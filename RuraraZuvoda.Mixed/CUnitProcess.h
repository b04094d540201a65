// The processes of the design view: CSingleUnit for a case of one unit over the manager's
// single-unit view controller, CMultipleUnit for a bridge over its bridge view controller (both
// borrowed, never freed). They keep no design data: they check a few conditions on the element
// model and pass the request to the controller or the manager; a single unit refuses the
// bridge-only operations with eInvalidSingleUnitOperation and changes nothing. Every operation
// but disposal and CSingleUnit::IsLastStrengthRatioAdequate runs in the call frame.
#pragma once

#include "RuraraZuvoda.Mixed/Label.h"
#include "RuraraZuvoda.Mixed/Processes.h"

#include <string>

namespace RuraraZuvoda::Adaptor {
class CDesignView;
class CUnitDesign;
class CFrameDesign;
} // namespace RuraraZuvoda::Adaptor

namespace RuraraZuvoda::Framework {
class IElement;
class ITooth;
} // namespace RuraraZuvoda::Framework

namespace RuraraZuvoda::Obscure {

using Mixed::eDentalElement;
using Mixed::eGridState;
using Mixed::ViewHost;

// What both design processes share: the view, the forwarding of the view operations, the final
// framework's creation and the selection of an element by its unique id.
class RZMX_API CUnitProcessBase : public Mixed::IDesignProcess {
public:
    using Mixed::IDisposable::Dispose;

    void InitializeView(std::shared_ptr<ViewHost> controlParent) override;
    bool IsActiveProcess() override;
    void Resize(int width, int height) override;
    void Invalidate() override;
    bool EnableClippingPlane() override;
    bool SetMeasurementGrid(eGridState eState) override;
    bool CanPerformUndo() override;
    bool CanPerformRedo() override;
    bool PerformUndo() override;
    bool PerformRedo() override;
    bool ClearUndoRedoStacks() override;

    // Needs the class's own precondition; a created framework empties the undo stacks.
    bool CreateFinalFramework() override;
    bool RevertFinalFramework() override;
    bool EnableMaterialModification() override;
    bool EnablePoint2PointMeasure() override;
    bool EnableCopingShellMeasure() override;
    bool EnableViewManipulation() override;
    void DeselectEntity() override;
    void SetInfluenceArea(float fVal) override;
    void SetInfluenceMagnitude(float fMagnitude) override;
    bool SaveFinalFramework() override;

protected:
    explicit CUnitProcessBase(std::string className) : m_class(std::move(className)) {}

    // "CSingleUnit::Name" with the arguments.
    template <class... A> std::string Named(const char* name, const A&... args) const
    {
        return Mixed::Label(m_class + "::" + name, args...);
    }
    // The controller; the null check of the element model when there is none.
    Adaptor::CDesignView& View() const;
    // Selects the element (which must be there) by its unique id.
    bool Select(const Framework::IElement* element);
    // The element of kind 15 of a tooth: its wax-up preparation, with a mesh, of an anatomical
    // coping tooth.
    static const Framework::IElement* AnatomicalWaxPreparation(const Framework::ITooth& tooth);
    // May the final framework be made now.
    virtual bool CanCreateFinalFramework() = 0;
    // After an accepted revert.
    virtual void OnFinalFrameworkReverted() {}

    void Dispose(bool disposing) override;

    std::string m_class;
    Adaptor::CDesignView* m_pView = nullptr;
};

class RZMX_API CSingleUnit final : public CUnitProcessBase {
public:
    // Fails through the frame when the manager is missing.
    CSingleUnit();
    ~CSingleUnit() override;

    bool EnableTransformationMode() override;
    bool EnableConnectorStrength() override;
    bool SelectEntity(eDentalElement entityType, int nToothNum) override;
    bool SelectConnector(int nToothId1, int nToothId2) override;
    bool ReplacePontic(int nToothNum, const std::string& path) override;
    bool AreNeighbourCopingsDefinedForPontic(int nToothNum) override;
    // False, without a frame or a call.
    bool IsLastStrengthRatioAdequate() override;
    bool RidgeLapPontic(int nToothNum, float fSignedDistance) override;
    void SetPartitionSetVisibility(bool bShow) override;
    bool EnableEditOnPartitionSet() override;
    bool CanGenerateAnatomicalPontic(int nToothNum) override;
    bool GenerateAnatomicalPontic(int nToothNum) override;
    void PlaceAllAnatomicalSurfaces() override;

protected:
    void Init() override;
    void Clear() override;
    // The case's first tooth has its margin line done.
    bool CanCreateFinalFramework() override;

private:
    Adaptor::CUnitDesign* m_pDesign = nullptr;
};

class RZMX_API CMultipleUnit final : public CUnitProcessBase {
public:
    // Fails through the frame when the manager is missing.
    CMultipleUnit();
    ~CMultipleUnit() override;

    bool EnableTransformationMode() override;
    bool EnableConnectorStrength() override;
    bool SelectEntity(eDentalElement entityType, int nToothNum) override;
    bool SelectConnector(int nToothId1, int nToothId2) override;
    // A pontic library file that is not there never reaches the controller (eUnknownError).
    bool ReplacePontic(int nToothNum, const std::string& path) override;
    bool AreNeighbourCopingsDefinedForPontic(int nToothNum) override;
    bool IsLastStrengthRatioAdequate() override;
    bool RidgeLapPontic(int nToothNum, float fSignedDistance) override;
    void SetPartitionSetVisibility(bool bShow) override;
    bool EnableEditOnPartitionSet() override;
    bool CanGenerateAnatomicalPontic(int nToothNum) override;
    bool GenerateAnatomicalPontic(int nToothNum) override;
    void PlaceAllAnatomicalSurfaces() override;

protected:
    void Init() override;
    void Clear() override;
    // The framework says so.
    bool CanCreateFinalFramework() override;
    // The facade asks the front end to redraw.
    void OnFinalFrameworkReverted() override;

private:
    Adaptor::CFrameDesign& Design() const;

    Adaptor::CFrameDesign* m_pDesign = nullptr;
};

// Makes the facade create CSingleUnit for a case of one unit, CMultipleUnit otherwise.
RZMX_API void RegisterUnitProcesses();

} // namespace RuraraZuvoda::Obscure
