/*
 * Turns what happens in the design model into calls to the front end's handlers. Each raiser
 * builds its log label from its arguments and hands it, with one event member of the facade, to
 * the shared helper, which calls the event inside a logging frame. Which handlers the case object
 * itself has on those events is settled when a case is opened, by RegisterDelegatesForModel. The
 * two margin line raisers also call the case object directly, and the base surface raiser only
 * checks pointers and calls no event.
 */
#include "RuraraZuvoda.Mixed/CRodereRAD.h"

#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "outside/design_adaptor/Managers.h"

// The raisers of the facade's events. Each logs in its own frame, then raises the event when a
// handler is set. Labels are "Event::" + the event's name with the arguments, except where the
// front end's log has always read otherwise (the operation, refresh and option raisers give their
// own name; OnChange, OnLoadOuterSurface and OnLoadWaxUpSurface have no parentheses).

namespace RuraraZuvoda::Mixed {

namespace {

// The label is finished before the frame opens, because the callers build it as an argument. The
// event's arguments are taken by value, so handlers get this helper's copies. They are listed
// twice in each caller, once for the label and once for the event, and the two lists have to be
// kept in step, or the log would report values the handlers never saw.
template <class E, class... A>
void Raise(const std::string& label, const E& event, A... args)
{
    // Capturing by reference is enough here, since the lambda is run inside this call and the
    // label, event and arguments outlive it.
    Framed(label, [&] { event(args...); });
}

} // namespace

// The case object adds one handler per unit to this event, and those handlers pass the tooth
// number on without comparing it with their unit's. With three units, selecting tooth 12 therefore
// reaches the OnSelectUnit of all three that have set it, each with 12. Deselection and the two
// surface events work the same way.
void CRodereRAD::FireOnSelectUnit(int nToothNum, eUnitType unitType)
{
    Raise(Label("Event::OnSelectUnit", nToothNum, unitType), m_CaptureSelectUnit, nToothNum, unitType);
}

void CRodereRAD::FireOnDeselectUnit(int nToothNum, eUnitType unitType)
{
    Raise(Label("Event::OnDeselectUnit", nToothNum, unitType), m_CaptureDeselectUnit, nToothNum, unitType);
}

void CRodereRAD::FireOnSelectSurface(int nToothNum, eSurfaceType surfType)
{
    Raise(Label("Event::OnSelectSurface", nToothNum, surfType), m_CaptureSelectSurface, nToothNum, surfType);
}

void CRodereRAD::FireOnDeselectSurface(int nToothNum, eSurfaceType surfType)
{
    Raise(Label("Event::OnDeselectSurface", nToothNum, surfType), m_CaptureDeselectSurface, nToothNum, surfType);
}

// Both tooth numbers go out in the order given, lower first. Nothing here sorts them, so the
// caller has to pass them in that order.
void CRodereRAD::FireOnSelectConnector(int nToothLower, int nToothUpper)
{
    Raise(Label("Event::OnSelectConnector", nToothLower, nToothUpper), m_CaptureSelectConnector, nToothLower,
          nToothUpper);
}

void CRodereRAD::FireOnDeselectConnector(int nToothLower, int nToothUpper)
{
    Raise(Label("Event::OnDeselectConnector", nToothLower, nToothUpper), m_CaptureDeselectConnector, nToothLower,
          nToothUpper);
}

void CRodereRAD::FireOnLoadBasePreparation(int nToothNum)
{
    Raise(Label("Event::OnLoadBasePreparation", nToothNum), m_CaptureLoadBasePreparation, nToothNum);
}

void CRodereRAD::FireOnLoadWaxPreparation(int nToothNum)
{
    Raise(Label("Event::OnLoadWaxPreparation", nToothNum), m_CaptureLoadWaxPreparation, nToothNum);
}

void CRodereRAD::FireOnDeleteWaxPreparation(int nToothNum)
{
    Raise(Label("Event::OnDeleteWaxPreparation", nToothNum), m_CaptureDeleteWaxPreparation, nToothNum);
}

void CRodereRAD::FireOnLoadWaxUpSurface() { Raise("Event::OnLoadWaxUpSurface", m_CaptureLoadWaxUpSurface); }

// Once a case is open, this reaches the case object's OnCompleteUnit. FireOnLoadCoping ends in the
// same handler, so for the case object a coping read from a file completes its unit just as a
// generated one does.
void CRodereRAD::FireOnGenerateCoping(int nToothNum)
{
    Raise(Label("Event::OnGenerateCoping", nToothNum), m_CaptureGenerateCoping, nToothNum);
}

void CRodereRAD::FireOnLoadCoping(int nToothNum)
{
    Raise(Label("Event::OnLoadCoping", nToothNum), m_CaptureLoadCoping, nToothNum);
}

void CRodereRAD::FireOnGeneratePontic(int nToothNum)
{
    Raise(Label("Event::OnGeneratePontic", nToothNum), m_CaptureGeneratePontic, nToothNum);
}

void CRodereRAD::FireOnLoadPontic(int nToothNum)
{
    Raise(Label("Event::OnLoadPontic", nToothNum), m_CaptureLoadPontic, nToothNum);
}

void CRodereRAD::FireOnDeletePontic(int nToothNum)
{
    Raise(Label("Event::OnDeletePontic", nToothNum), m_CaptureDeletePontic, nToothNum);
}

// The case object listens to this event, and to the rejection that follows, only if the framework
// had an anatomical tooth when the handlers were registered.
void CRodereRAD::FireOnGenerateAnatPontic(int nToothNum)
{
    Raise(Label("Event::OnGenerateAnatPontic", nToothNum), m_CaptureGenerateAnatPontic, nToothNum);
}

void CRodereRAD::FireOnRejectAnatCoreUnit(int nToothNum)
{
    Raise(Label("Event::OnRejectAnatCoreUnit", nToothNum), m_CaptureRejectAnatCoreUnit, nToothNum);
}

// Carries no tooth number. The case object's handlers are added for units of type 6 or 7, one for
// each, and a single raise runs them all.
void CRodereRAD::FireOnPlaceAllAnatSurf() { Raise(Label("Event::OnPlaceAllAnatSurf"), m_CapturePlaceAllAnatSurf); }

void CRodereRAD::FireOnLoadBiteIndex() { Raise(Label("Event::OnLoadBiteIndex"), m_CaptureLoadBiteIndex); }

void CRodereRAD::FireOnLoadRefTooth(int nToothNum)
{
    Raise(Label("Event::OnLoadRefTooth", nToothNum), m_CaptureLoadRefTooth, nToothNum);
}

void CRodereRAD::FireOnLoadRidge(int nToothNum)
{
    Raise(Label("Event::OnLoadRidge", nToothNum), m_CaptureLoadRidge, nToothNum);
}

void CRodereRAD::FireOnLoadConnector(int nToothA, int nToothB)
{
    Raise(Label("Event::OnLoadConnector", nToothA, nToothB), m_CaptureLoadConnector, nToothA, nToothB);
}

void CRodereRAD::FireOnDeleteConnector(int nToothA, int nToothB)
{
    Raise(Label("Event::OnDeleteConnector", nToothA, nToothB), m_CaptureDeleteConnector, nToothA, nToothB);
}

void CRodereRAD::FireOnLoadOuterSurface() { Raise("Event::OnLoadOuterSurface", m_CaptureLoadOuterSurface); }

void CRodereRAD::FireOnGenerateFinalFramework()
{
    Raise(Label("Event::OnGenerateFinalFramework"), m_CaptureGenerateFinalFramework);
}

void CRodereRAD::FireOnRejectFinalFramework()
{
    Raise(Label("Event::OnRejectFinalFramework"), m_CaptureRejectFinalFramework);
}

void CRodereRAD::FireOnActivePartialSpan(int nToothNum, bool bActive)
{
    Raise(Label("Event::OnActivePartialSpan", nToothNum, bActive), m_CaptureActivePartialSpan, nToothNum, bActive);
}

void CRodereRAD::FireOnAcceptPartialNudgePoint(int nToothNum)
{
    Raise(Label("Event::OnAcceptPartialNudgePoint", nToothNum), m_CaptureAcceptPartialNudgePoint, nToothNum);
}

void CRodereRAD::FireOnActiveCollarSpan(int nToothNum, bool bActive)
{
    Raise(Label("Event::OnActiveCollarSpan", nToothNum, bActive), m_CaptureActiveCollarSpan, nToothNum, bActive);
}

void CRodereRAD::FireOnDefineCollar(int nToothNum)
{
    Raise(Label("Event::OnDefineCollar", nToothNum), m_CaptureDefineCollar, nToothNum);
}

void CRodereRAD::FireOnDeleteCollar(int nToothNum)
{
    Raise(Label("Event::OnDeleteCollar", nToothNum), m_CaptureDeleteCollar, nToothNum);
}

void CRodereRAD::FireOnCloseCollar(int nToothNum)
{
    Raise(Label("Event::OnCloseCollar", nToothNum), m_CaptureCloseCollar, nToothNum);
}

void CRodereRAD::FireOnOpenCollar(int nToothNum)
{
    Raise(Label("Event::OnOpenCollar", nToothNum), m_CaptureOpenCollar, nToothNum);
}

void CRodereRAD::FireOnChangeUndoStack() { Raise(Label("Event::OnChangeUndoStack"), m_CaptureChangeUndoStack); }

void CRodereRAD::FireOnChangeRedoStack() { Raise(Label("Event::OnChangeRedoStack"), m_CaptureChangeRedoStack); }

// Reaches the case object's OnLockUnit only if a full wax-up was present when the handlers were
// registered; OnUnlockUnit depends on the same condition.
void CRodereRAD::FireOnPartitionSetLocked(int nToothNum)
{
    Raise(Label("Event::OnPartitionSetLocked", nToothNum), m_CapturePartitionSetLocked, nToothNum);
}

void CRodereRAD::FireOnPartitionSetUnLocked(int nToothNum)
{
    Raise(Label("Event::OnPartitionSetUnLocked", nToothNum), m_CapturePartitionSetUnLocked, nToothNum);
}

void CRodereRAD::FireOnChange() { Raise("Event::OnChange", m_CaptureChange); }

void CRodereRAD::FireOnVisibilityChanged(eDentalElement element, bool bIsVisible)
{
    Raise(Label("Event::OnVisibilityChanged", element, bIsVisible), m_CaptureVisibilityChanged, element, bIsVisible);
}

// PostProcessRodereRAD raises this before it reads a saved case's meta file, and only when that
// file exists.
void CRodereRAD::FireOnOperatonStarted(eOperationInProgress operation)
{
    Raise(Label("Event::FireOnOperatonStarted", operation), m_CaptureOperationStarted, operation);
}

// PostProcessRodereRAD raises this at the end of its pass whether or not a meta file was found, so
// a handler has to cope with an end that had no start before it.
void CRodereRAD::FireOnOperatonEnded() { Raise("Event::FireOnOperatonEnded", m_CaptureOperationEnded); }

void CRodereRAD::FireOnRefreshRequired() { Raise("Event::FireOnRefreshRequired", m_CaptureRefreshRequired); }

void CRodereRAD::FireOnLoadPlatform(int nToothNum)
{
    Raise(Label("Event::OnLoadPlatform", nToothNum), m_CaptureLoadPlatform, nToothNum);
}

// The label and the event member end in "Changed" while the method does not, so a search of the
// log has to use the longer name.
void CRodereRAD::FireOnVerticleOffsetChange(int nToothNum)
{
    Raise(Label("Event::OnVerticleOffsetChanged", nToothNum), m_CaptureVerticleOffsetChanged, nToothNum);
}

void CRodereRAD::FireOnLoadBaseCurve(int nToothNum)
{
    Raise(Label("Event::OnLoadBaseCurve", nToothNum), m_CaptureLoadBaseCurve, nToothNum);
}

void CRodereRAD::FireOnGenerateCustomAbutment(int nToothNum)
{
    Raise(Label("Event::OnGenerateCustomAbutment", nToothNum), m_CaptureGenerateCustomAbutment, nToothNum);
}

void CRodereRAD::FireOnRejectCustomAbutment(int nToothNum)
{
    Raise(Label("Event::OnRejectCustomAbutment", nToothNum), m_CaptureRejectCustomAbutment, nToothNum);
}

// Logged and raised as OnLoadCustomAbutment, without the "Wax" of the method's name. For the case
// object it ends in OnCompleteUnit.
void CRodereRAD::FireOnLoadCustomWaxAbutment(int nToothNum)
{
    Raise(Label("Event::OnLoadCustomAbutment", nToothNum), m_CaptureLoadCustomAbutment, nToothNum);
}

void CRodereRAD::FireOnToolCompensationStateChanged(int nToothNum, bool bIsToolCompensationOn)
{
    Raise(Label("Event::FireOnToolCompensationStateChanged", nToothNum, bIsToolCompensationOn),
          m_CaptureToolCompensationState, nToothNum, bIsToolCompensationOn);
}

void CRodereRAD::FireOnToolCompensationPreferenceChanged(bool bIsToolCompensationOn)
{
    Raise(Label("Event::FireOnToolCompensationPreferenceChanged", bIsToolCompensationOn),
          m_CaptureToolCompensationPreference, bIsToolCompensationOn);
}

void CRodereRAD::FireOnEmergenceProfRadStateStateChanged(int nToothNum, bool bIsActive)
{
    Raise(Label("Event::FireOnEmergenceProfRadStateStateChanged", nToothNum, bIsActive),
          m_CaptureEmergenceProfRadStateStateChanged, nToothNum, bIsActive);
}

void CRodereRAD::FireOnEmergenceProfRadPreferenceChanged(bool bIsEmergenceProfRadOn)
{
    Raise(Label("Event::FireOnEmergenceProfRadPreferenceChanged", bIsEmergenceProfRadOn),
          m_CaptureEmergenceProfRadPreferenceChanged, bIsEmergenceProfRadOn);
}

// Has two receivers, so it opens its frame itself instead of using Raise. The case object's
// OnCreateMarginForUnit runs first, then the handlers on the event. RegisterDelegatesForModel does
// not put OnCreateMarginForUnit on the event; adding it there as well would call it twice for one
// margin line.
void CRodereRAD::FireOnCreateMarginLine(int nToothNum, bool bIsPrimary)
{
    Framed(Label("Event::OnCreateMarginLine", nToothNum, bIsPrimary), [&] {
        // The case object is held only once SetDezidaFile has passed its opening steps, and its
        // handler is optional, so both are tested. Before that, or with no handler set, the event
        // alone is raised.
        if (m_Framework && m_Framework->OnCreateMarginForUnit)
            m_Framework->OnCreateMarginForUnit(nToothNum, bIsPrimary);
        m_CaptureCreateMarginLine(nToothNum, bIsPrimary);
    });
}

// Mirrors the creation raiser: the case object first, then the event. If the case object's handler
// throws, the event is not raised for this deletion.
void CRodereRAD::FireOnDeleteMarginLine(int nToothNum, bool bIsPrimary)
{
    Framed(Label("Event::OnDeleteMarginLine", nToothNum, bIsPrimary), [&] {
        if (m_Framework && m_Framework->OnDeleteMarginForUnit)
            m_Framework->OnDeleteMarginForUnit(nToothNum, bIsPrimary);
        m_CaptureDeleteMarginLine(nToothNum, bIsPrimary);
    });
}

// Calls no handler, even though its label reads like an event. The frame logs the call, and the
// body checks that the framework, the tooth with this number and the dental manager exist. The
// element type appears only in the label.
void CRodereRAD::FireOnLoadBaseSurface(int nToothNum, Framework::eElementType elementType)
{
    Framed(Label("Event::OnLoadBaseSurface", nToothNum, elementType), [&] {
        // Has to come first, because the next check already calls through this pointer.
        Framework::CXception::NullPtrCheckException(m_pDF);
        Framework::CXception::NullPtrCheckException(m_pDF->GetTooth(nToothNum));
        Framework::CXception::NullPtrCheckException(Adaptor::IDentalManager::FetchDentalManager());
    });
}

} // namespace RuraraZuvoda::Mixed
