/*
 * Holds the process-wide ZUDE facade and raises its events. The accessor builds the object through
 * a registered factory on first need, and the Fire methods pass a log label, an event field and
 * its arguments to one helper that runs the event inside a call frame.
 */
#include "RuraraZuvoda.Mixed/DezidaZUDE.h"

#include "RuraraZuvoda.Mixed/CallFrame.h"

namespace RuraraZuvoda::Mixed {

namespace {

// Made on first use: the implementation registers itself while the library is loaded.
DezidaZUDE::Factory& TheFactory()
{
    // A function-local static is constructed at the first call, so registration from another
    // file's static initialiser does not depend on initialisation order.
    static DezidaZUDE::Factory factory;
    return factory;
}

template <class E, class... A>
void Raise(const std::string& label, const E& event, A... args)
{
    // The lambda refers to the event and arguments by reference, so it must run before Framed
    // returns and must not be stored.
    Framed(label, [&] { event(args...); });
}

} // namespace

DezidaZUDE::~DezidaZUDE() = default;

std::shared_ptr<DezidaZUDE>& DezidaZUDE::Instance()
{
    // Returned by reference so that the implementation can empty the same pointer the accessor
    // reads; after that, the next access builds a new facade.
    static std::shared_ptr<DezidaZUDE> instance;
    return instance;
}

std::shared_ptr<DezidaZUDE> DezidaZUDE::DezidaZUDEInterface()
{
    std::shared_ptr<DezidaZUDE>& instance = Instance();
    // An empty std::function tests false, so null is returned before registration. A null result
    // is not remembered, and the next call tries again.
    if (!instance && TheFactory())
        instance = TheFactory()();
    return instance;
}

// Replacing the factory does not touch a facade already made; the new one is used only once the
// instance is empty.
void DezidaZUDE::SetInterfaceFactory(Factory factory) { TheFactory() = std::move(factory); }

void DezidaZUDE::FireOnChangeUndoStack() { Raise("Event::OnChangeUndoStack()", m_CaptureChangeUndoStack); }

void DezidaZUDE::FireOnChangeRedoStack() { Raise("Event::OnChangeRedoStack()", m_CaptureChangeRedoStack); }

void DezidaZUDE::FireOnLoadBiteIndex() { Raise("Event::OnLoadBiteIndex()", m_CaptureLoadBiteIndex); }

void DezidaZUDE::FireOnLoadZudeElement() { Raise("Event::OnLoadZudeElement()", m_CaptureLoadZudeElement); }

void DezidaZUDE::FireOnGenerateFinalFramework()
{
    Raise("Event::OnGenerateFinalFramework()", m_CaptureGenerateFinalFramework);
}

void DezidaZUDE::FireOnRejectFinalFramework()
{
    Raise("Event::OnRejectFinalFramework()", m_CaptureRejectFinalFramework);
}

void DezidaZUDE::FireOnSelectSurface(eSurfaceType surfaceType)
{
    // The event type also carries a tooth number, so -1 fills that place both in the label and in
    // the arguments handlers receive.
    Raise(Label("Event::OnSelectSurface", -1, surfaceType), m_CaptureSelectSurface, -1, surfaceType);
}

void DezidaZUDE::FireOnDeselectSurface(eSurfaceType surfaceType)
{
    Raise(Label("Event::OnDeselectSurface", -1, surfaceType), m_CaptureDeselectSurface, -1, surfaceType);
}

void DezidaZUDE::FireOnSelectUnit(eUnitType unitType)
{
    Raise(Label("Event::OnSelectUnit", -1, unitType), m_CaptureSelectUnit, -1, unitType);
}

void DezidaZUDE::FireOnDeselectUnit(eUnitType unitType)
{
    Raise(Label("Event::OnDeselectUnit", -1, unitType), m_CaptureDeselectUnit, -1, unitType);
}

void DezidaZUDE::FireOnRevertToInitialState()
{
    Raise("Event::OnRevertToInitialState()", m_CaptureRevertToInitialState);
}

void DezidaZUDE::FireOnChange() { Raise("CDezidaZUDE::FireOnChange()", m_CaptureChange); }

void DezidaZUDE::FireOnVisibilityChanged(eDentalElement element, bool bIsVisible)
{
    Raise(Label("Event::OnVisibilityChanged", element, bIsVisible), m_CaptureVisibilityChanged, element, bIsVisible);
}

} // namespace RuraraZuvoda::Mixed
