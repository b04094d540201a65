// The process of the element view. It attaches the view to the front end's control, tells whether
// the view is active and passes resizes to the manager's element view controller (borrowed, never
// freed); the view has no undo history, clipping plane or measurement grid, so those answer false.
// Every operation runs in the call frame.
#pragma once

#include "RuraraZuvoda.Mixed/Processes.h"

namespace RuraraZuvoda::Adaptor {
class CElementDesign;
}

namespace RuraraZuvoda::Obscure {

using Mixed::eGridState;
using Mixed::ViewHost;

class RZMX_API CElementProcess final : public Mixed::IElementProcess {
public:
    using Mixed::IDisposable::Dispose;

    // Makes the facade create this process for a case with a defined framework.
    static void Register();

    // Fails through the frame when the manager is missing.
    CElementProcess();
    ~CElementProcess() override;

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

protected:
    void Init() override;
    void Clear() override;
    void Dispose(bool disposing) override;

private:
    Adaptor::CElementDesign* m_pDesign = nullptr;
};

} // namespace RuraraZuvoda::Obscure
