// The process object of the ZUDE design view. It borrows the ZUDE manager's view controller (never
// frees it) and passes nearly every operation to it; selection names the ZUDE element or the final
// framework by their unique ids, and a revert the controller accepts is announced on the ZUDE
// facade. Every operation but disposal runs in the call frame; once cleared, operations that need
// the controller fail with the element model's null-pointer error.
#pragma once

#include "RuraraZuvoda.Mixed/Processes.h"

namespace RuraraZuvoda::Adaptor {
class CZudeDesign;
}

namespace RuraraZuvoda::Mixed {

class RZMX_API CZudeProcess final : public IZudeProcess {
public:
    using IDisposable::Dispose;

    // Fails through the frame when the ZUDE manager is missing.
    CZudeProcess();
    ~CZudeProcess() override;

    void InitializeView(std::shared_ptr<ViewHost> controlParent) override;
    bool IsActiveProcess() override;
    void Resize(int width, int height) override;
    void Invalidate() override;
    bool EnableClippingPlane() override;
    bool EnableMaterialModification() override;
    bool EnableViewManipulation() override;
    bool EnablePoint2PointMeasure() override;
    bool SetMeasurementGrid(eGridState eState) override;
    void SetInfluenceArea(float fVal) override;
    void SetInfluenceMagnitude(float fMagnitude) override;
    bool CanPerformUndo() override;
    bool CanPerformRedo() override;
    bool PerformUndo() override;
    bool PerformRedo() override;
    bool ClearUndoRedoStacks() override;
    bool CreateFinalFramework() override;
    bool RevertFinalFramework() override;
    bool RevertToInitialState() override;
    // Only the ZUDE element (13) and the final framework (19) can be selected.
    bool SelectEntity(eDentalElement entityType) override;
    void DeselectEntity() override;
    bool SaveFinalFramework() override;

protected:
    void Init() override;
    // Lets the controller go; disposal does.
    void Clear() override;
    void Dispose(bool disposing) override;

private:
    Adaptor::CZudeDesign& Design() const;

    Adaptor::CZudeDesign* m_pDesign = nullptr;
};

} // namespace RuraraZuvoda::Mixed
