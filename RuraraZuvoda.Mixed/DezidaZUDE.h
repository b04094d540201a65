// The ZUDE facade as the front end sees it: its event fields and the one process-wide object
// behind DezidaZUDEInterface(). The implementation registers a factory (SetInterfaceFactory);
// until one is registered the accessor gives null and nothing is raised on the ZUDE side.
#pragma once

#include "RuraraZuvoda.Mixed/Delegates.h"
#include "RuraraZuvoda.Mixed/Processes.h"

#include <functional>
#include <memory>

namespace RuraraZuvoda::Mixed {

class RZMX_API DezidaZUDE : public IBaseMixed, public IDisposable {
public:
    using IDisposable::Dispose;
    using Factory = std::function<std::shared_ptr<DezidaZUDE>()>;

    // The facade; made by the registered factory when there is none.
    static std::shared_ptr<DezidaZUDE> DezidaZUDEInterface();
    static void SetInterfaceFactory(Factory factory);

    ~DezidaZUDE() override;

    OnIntializeZudeView m_CaptureInitializeZudeView;
    OnActivateZudeView m_CaptureActivateZudeView;
    OnSelectSurface m_CaptureSelectSurface;
    OnDeselectSurface m_CaptureDeselectSurface;
    OnSelectUnit m_CaptureSelectUnit;
    OnDeselectUnit m_CaptureDeselectUnit;
    OnLoadBiteIndex m_CaptureLoadBiteIndex;
    OnLoadRefTooth m_CaptureLoadRefTooth;
    OnLoadZudeElement m_CaptureLoadZudeElement;
    OnLoadTeethAssembly m_CaptureLoadTeethAssembly;
    OnPostProcessFileLoad m_CapturePostProcessFileLoad;
    OnGenerateFinalFramework m_CaptureGenerateFinalFramework;
    OnRejectFinalFramework m_CaptureRejectFinalFramework;
    OnChangeUndoStack m_CaptureChangeUndoStack;
    OnChangeRedoStack m_CaptureChangeRedoStack;
    OnRevertToInitialState m_CaptureRevertToInitialState;
    OnChange m_CaptureChange;
    OnVisibilityChanged m_CaptureVisibilityChanged;
    OnStartOperation m_CaptureOperationStarted;
    OnEndOperation m_CaptureOperationEnded;
    OnException m_CaptureExceptionOccurred;
    OnSaveFramework m_CaptureSaveFramework;
    OnRefreshRequired m_CaptureRefreshRequired;

    // The raisers the element model's progress callbacks reach.
    virtual void FireOnOperatonStarted(eOperationInProgress operation) = 0;
    virtual void FireOnOperatonEnded() = 0;
    // False while a saved case is being read in.
    virtual bool HasLoadCompleted() = 0;

    // The raisers the observers reach. Each logs in its own frame, then raises its event when a
    // handler is set; selections report tooth -1.
    void FireOnChangeUndoStack();
    void FireOnChangeRedoStack();
    void FireOnLoadBiteIndex();
    void FireOnLoadZudeElement();
    void FireOnGenerateFinalFramework();
    void FireOnRejectFinalFramework();
    void FireOnSelectSurface(eSurfaceType surfaceType);
    void FireOnDeselectSurface(eSurfaceType surfaceType);
    void FireOnSelectUnit(eUnitType unitType);
    void FireOnDeselectUnit(eUnitType unitType);
    void FireOnRevertToInitialState();
    void FireOnChange();
    void FireOnVisibilityChanged(eDentalElement element, bool bIsVisible);

protected:
    DezidaZUDE() = default;
    // The process-wide object; the implementation empties it when it is cleared.
    static std::shared_ptr<DezidaZUDE>& Instance();
};

} // namespace RuraraZuvoda::Mixed
