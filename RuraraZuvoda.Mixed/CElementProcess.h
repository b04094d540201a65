// The process of the element view. It attaches the view to the front end's control, tells whether
// the view is active and passes resizes to the manager's element view controller (borrowed, never
// freed); the view has no undo history, clipping plane or measurement grid, so those answer false.
// Every operation runs in the call frame.
#pragma once

#include "RuraraZuvoda.Mixed/ViewProcess.h"

namespace RuraraZuvoda::Obscure {

using Mixed::eGridState;

class RZMX_API CElementProcess final
    : public Mixed::CViewProcess<Mixed::IElementProcess, Adaptor::CElementDesign, Mixed::ViewCheck::BeforeKeeping> {
public:
    // Makes the facade create this process for a case with a defined framework.
    static void Register();

    // Fails through the frame when the manager is missing.
    CElementProcess();
    ~CElementProcess() override;

    // Logs only: nothing is redrawn.
    void Invalidate() override;
    // The view has none of these: false.
    bool EnableClippingPlane() override;
    bool SetMeasurementGrid(eGridState eState) override;
    bool CanPerformUndo() override;
    bool CanPerformRedo() override;
    bool PerformUndo() override;
    bool PerformRedo() override;
    bool ClearUndoRedoStacks() override;

protected:
    void Init() override;
};

} // namespace RuraraZuvoda::Obscure
