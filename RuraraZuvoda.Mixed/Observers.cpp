/*
 * Turns the callbacks of elements, teeth and the framework into events of one of two facades, the
 * crown and bridge one or the ZUDE one. An element callback typically fetches its observed
 * element, picks the side from the current framework's type and maps the element's type code to an
 * event with its tooth number or numbers. Framework and facade are looked up at each call, so no
 * state is kept here. Load progress, read from the facade, decides between some "load" and
 * "generate" events and whether an element is marked as changed. Kinds that do not fit are refused
 * by exception in some callbacks and ignored in others.
 */
#include "RuraraZuvoda.Mixed/Observers.h"

#include "RuraraZuvoda.Mixed/CRodereRAD.h"
#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "RuraraZuvoda.Mixed/DesignManagers.h"
#include "RuraraZuvoda.Mixed/DezidaZUDE.h"
#include "outside/design_adaptor/Managers.h"
#include "outside/design_element_model/CXception.h"
#include "outside/design_element_model/Framework.h"

#include <memory>
#include <string>

namespace RuraraZuvoda::Obscure {

namespace {

namespace mx = RuraraZuvoda::Mixed;
using rzf::CXception;

// The facade that gets an event: Dental is CRodereRAD, Zude is DezidaZUDE.
enum class Side { Dental, Zude };

rzf::IFramework& CurrentFramework()
{
    // Fetched at each call; use the reference at once rather than storing it, as the current
    // framework can be another one at the next callback.
    rzf::IFramework* f = rzf::IFramework::GetFramework();
    CXception::NullPtrCheckException(f);
    return *f;
}

// The facades are asked for anew each time; the crown and bridge one is made when absent.
std::shared_ptr<mx::CRodereRAD> Dental()
{
    // The interface hands out a more general pointer, while the Fire methods are called on the
    // concrete class. A facade of another class becomes null in the cast and meets the same check
    // as an absent one.
    auto facade = std::dynamic_pointer_cast<mx::CRodereRAD>(mx::RodereRAD::RodereRADInterface());
    CXception::NullPtrCheckException(facade.get());
    return facade;
}

std::shared_ptr<mx::DezidaZUDE> Zude()
{
    std::shared_ptr<mx::DezidaZUDE> facade = mx::DezidaZUDE::DezidaZUDEInterface();
    CXception::NullPtrCheckException(facade.get());
    return facade;
}

// Attach, detach, change and visibility know three kinds of framework only.
Side ByRange()
{
    const int32_t kind = CurrentFramework().GetFrameworkType().ToInt();
    // The test relies on the order of the enumeration: the standard framework is the lowest
    // accepted value and ZUDE the highest. Whatever lies between them counts as dental.
    if (kind < rzf::eStandardFramework || kind > rzf::eZUDEFramework)
        throw CXception(rzf::eInvalidFramework);
    return kind == rzf::eZUDEFramework ? Side::Zude : Side::Dental;
}

// Selections and the framework's stacks: anything but a ZUDE framework is a dental one.
Side ByEquality() { return CurrentFramework().GetFrameworkType() == rzf::eZUDEFramework ? Side::Zude : Side::Dental; }

// Being noreturn, it can end a switch or guard a condition without a return after it. The
// exception also skips the caller's remaining steps, such as marking the element as changed.
[[noreturn]] void Refuse() { throw CXception(rzf::eInvalidElementOperation); }

rzf::IElement& Observed(const rzf::IElementObserver& o)
{
    rzf::IElement* e = o.GetObservedElement();
    CXception::NullPtrCheckException(e);
    return *e;
}

// The plain number lets the type be used in switch labels and in range tests against the
// enumerators.
int32_t CodeOf(const rzf::IElement& e) { return e.GetElementType().ToInt(); }

rzf::ITooth& ToothOfElement(const rzf::IElement& e)
{
    rzf::ITooth* tooth = e.GetTooth();
    CXception::NullPtrCheckException(tooth);
    return *tooth;
}

// The tooth number an element reports: its own, for a custom-abutment base or platform its pin's.
int32_t NumberOf(const rzf::IElement& e)
{
    const int32_t code = CodeOf(e);
    if (code == rzf::eCustomAbutmentBase || code == rzf::eCustomWaxAbutmentPlatform) {
        // The pin is reached through the tooth, so a base or platform needs both a tooth and a pin
        // on it; either one missing ends in the null check.
        rzf::IElement* pin = ToothOfElement(e).GetCustomAbutmentPin();
        CXception::NullPtrCheckException(pin);
        return pin->GetToothNumber();
    }
    return e.GetToothNumber();
}

bool IsCustomWaxAbutmentPart(int32_t code)
{
    // eCustomAbutmentElement is not in this group, so on selection it reports the number it holds
    // itself.
    return code == rzf::eCustomWaxAbutmentLower || code == rzf::eCustomWaxAbutmentUpper ||
           code == rzf::eCustomWaxAbutmentPlatform || code == rzf::eCustomWaxAbutmentSkirt;
}

// On selection the parts of a custom wax abutment report their custom abutment's number.
int32_t SelectionNumberOf(const rzf::IElement& e)
{
    // Tested before NumberOf, which would give the platform its pin's number instead of the
    // abutment's.
    if (IsCustomWaxAbutmentPart(CodeOf(e))) {
        rzf::ICustomAbutment* abutment = ToothOfElement(e).GetCustomAbutment();
        CXception::NullPtrCheckException(abutment);
        return abutment->GetToothNumber();
    }
    return NumberOf(e);
}

// The custom abutment a part of a custom wax abutment hangs from.
rzf::ICustomAbutment& OwningAbutment(const rzf::IElement& e)
{
    // A parent of another kind gives null just as a missing parent does, so both end in the check.
    auto* abutment = dynamic_cast<rzf::ICustomAbutment*>(e.GetParentSubject());
    CXception::NullPtrCheckException(abutment);
    return *abutment;
}

// A custom abutment itself, or the one a part of its wax abutment hangs from.
rzf::ICustomAbutment& AsAbutment(rzf::IElement& e)
{
    // The element itself is tried first, because the parent of an abutment need not be an
    // abutment.
    if (auto* abutment = dynamic_cast<rzf::ICustomAbutment*>(&e))
        return *abutment;
    return OwningAbutment(e);
}

// Downcast for an element whose type code already promises the interface T. If code and class
// disagree, the null check is met before a reference is formed.
template <class T>
T& As(rzf::IElement& e)
{
    auto* typed = dynamic_cast<T*>(&e);
    CXception::NullPtrCheckException(typed);
    return *typed;
}

// The tooth numbers at the two ends of a connector, which its events take in place of a single
// number.
struct ConnectorTeeth {
    int32_t lower, upper;
};

ConnectorTeeth TeethOf(rzf::IElement& e)
{
    // Both teeth are checked before either number is read, so a connector with one end missing
    // raises no event.
    auto& connector = As<rzf::IConnector>(e);
    CXception::NullPtrCheckException(connector.GetLowerTooth());
    CXception::NullPtrCheckException(connector.GetUpperTooth());
    return {connector.GetLowerTooth()->GetToothNum(), connector.GetUpperTooth()->GetToothNum()};
}

bool AllAnatomicalSurfacesPlaced() { return mx::TheDentalManager().AreAllAnatomicalSurfacesPlaced(); }

// Used on attach and on detach. On detach it is the whole handling: the framework must still
// report its full wax-up, and no event follows.
void RequireFullWaxup()
{
    if (!CurrentFramework().IsFullWaxupPresent())
        Refuse();
}

// Both ends belong to the range.
bool InRange(int32_t code, int32_t first, int32_t last) { return code >= first && code <= last; }

void AttachShapeDental(mx::CRodereRAD& f, rzf::IElement& e)
{
    // The shape's type code selects the event, and a kind without a case is refused. Detaching is
    // more lenient and passes over unknown kinds.
    const int32_t code = CodeOf(e);
    switch (code) {
    case rzf::ePrepStdTooth:
    case rzf::eCustomAbutmentBasePrep: return f.FireOnLoadBasePreparation(NumberOf(e));
    case rzf::eWaxPrepOfTooth:
    case rzf::eCustomAbutmentWaxPrep: return f.FireOnLoadWaxPreparation(NumberOf(e));
    case rzf::eAnatomicalPrepOfTooth:
        // The single preparation is reported first; the event for the complete set follows only
        // when this surface leaves none unplaced.
        f.FireOnLoadWaxPreparation(NumberOf(e));
        if (AllAnatomicalSurfacesPlaced())
            f.FireOnPlaceAllAnatSurf();
        return;
    case rzf::ePonticOnRidge:
    case rzf::eWaxPonticOnRidge:
        // Until the load has completed, a new pontic shape is reported as loaded; after that it is
        // reported as generated. The copings below follow the same rule.
        return f.HasLoadCompleted() ? f.FireOnGeneratePontic(NumberOf(e)) : f.FireOnLoadPontic(NumberOf(e));
    // No load variant here: an anatomical pontic is reported as generated even while the case is
    // loading.
    case rzf::eAnatomicalPonticOnRidge: return f.FireOnGenerateAnatPontic(NumberOf(e));
    case rzf::eCopingOnPrep:
    case rzf::eWaxCopingOnPrep:
    case rzf::eAbutmentCoping:
        return f.HasLoadCompleted() ? f.FireOnGenerateCoping(NumberOf(e)) : f.FireOnLoadCoping(NumberOf(e));
    case rzf::eOuterSurface: return f.FireOnLoadOuterSurface();
    case rzf::eRidgeOrSaddle: return f.FireOnLoadRidge(NumberOf(e));
    // The top surface has no event of its own; it only counts towards the complete set of
    // anatomical surfaces.
    case rzf::ePonticTopSurface:
        if (AllAnatomicalSurfacesPlaced())
            f.FireOnPlaceAllAnatSurf();
        return;
    case rzf::eConnector: {
        const ConnectorTeeth t = TeethOf(e);
        return f.FireOnLoadConnector(t.lower, t.upper);
    }
    case rzf::eBiteIndex: return f.FireOnLoadBiteIndex();
    // The check comes first, so a framework without a full wax-up throws before the front end
    // hears of a surface.
    case rzf::eFullWaxup: RequireFullWaxup(); return f.FireOnLoadWaxUpSurface();
    case rzf::eFinalBridge: return f.FireOnGenerateFinalFramework();
    case rzf::eReferenceElement: return f.FireOnLoadRefTooth(NumberOf(e));
    case rzf::eCustomWaxAbutmentLower:
    case rzf::eCustomWaxAbutmentUpper:
    case rzf::eCustomWaxAbutmentSkirt: {
        rzf::ICustomAbutment& abutment = OwningAbutment(e);
        // The choice depends on the abutment being defined, not on the load state. The number is
        // the owning abutment's, not the part's.
        return abutment.IsDefined() ? f.FireOnGenerateCustomAbutment(abutment.GetToothNumber())
                                    : f.FireOnLoadCustomWaxAbutment(abutment.GetToothNumber());
    }
    case rzf::eCustomAbutmentBase: return f.FireOnLoadBaseCurve(NumberOf(e));
    case rzf::eCustomAbutmentElement: return f.FireOnGenerateCustomAbutment(NumberOf(e));
    case rzf::eCustomWaxAbutmentPlatform: {
        // Two events with numbers from different sources: the platform's own event carries the
        // pin's number, the second one the abutment's. While the abutment is undefined only the
        // first is raised.
        f.FireOnLoadPlatform(NumberOf(e));
        rzf::ICustomAbutment& abutment = OwningAbutment(e);
        if (abutment.IsDefined())
            f.FireOnGenerateCustomAbutment(abutment.GetToothNumber());
        return;
    }
    default: Refuse();
    }
}

// A margin line that has its points gets its file in the case folder.
void AttachMarginPoints(mx::CRodereRAD& f, rzf::IElement& e)
{
    auto& margin = As<rzf::IMarginLine>(e);
    const int32_t n = NumberOf(e);
    const bool primary = margin.IsPrimary();
    f.FireOnCreateMarginLine(n, primary);
    // The folder and the name are joined without a separator, so the working directory has to end
    // in one. With "C:/case/" and tooth 14, a primary line gets "C:/case/MarginLine_14.asd" and
    // another one "C:/case/_MarginLine_14.asd".
    const std::string file = std::string(CurrentFramework().GetWorkingDirectory()) +
                             (primary ? "MarginLine_" : "_MarginLine_") + std::to_string(n) + ".asd";
    // Set after the creation event has been raised, so the event itself does not announce the new
    // path.
    margin.SetFilePath(file.c_str());
}

void AttachDental(rzf::IElement& e, int32_t type)
{
    const std::shared_ptr<mx::CRodereRAD> f = Dental();
    const int32_t code = CodeOf(e);
    // The kind of data is matched together with the kind of element. A pair that is not listed
    // raises no event but still reaches the change mark below. The base vertex branch takes the
    // codes from ePonticOnRidge to eAbutmentCoping and so depends on their order in the
    // enumeration.
    if (type == rzf::eInterMainMeshData)
        AttachShapeDental(*f, e);
    else if (type == rzf::eLineStripData && code == rzf::eMarginLine)
        AttachMarginPoints(*f, e);
    else if (type == rzf::eBaseVertexData && InRange(code, rzf::ePonticOnRidge, rzf::eAbutmentCoping))
        f->FireOnLoadBaseSurface(NumberOf(e), e.GetElementType());
    else if (type == rzf::eAbutmentCoreData && code == rzf::eAbutmentCoping)
        (void)f->PopulateAccessRadius(NumberOf(e));
    // Data attached while the case is loading is not an edit, so the mark waits until the load has
    // completed.
    if (f->HasLoadCompleted())
        e.SetChanged(true);
}

void AttachZude(rzf::IElement& e, int32_t type)
{
    // Leaves before the facade is asked for. Unlike the dental side, attaching here never marks
    // the element as changed.
    if (type != rzf::eInterMainMeshData)
        return;
    const std::shared_ptr<mx::DezidaZUDE> z = Zude();
    switch (CodeOf(e)) {
    case rzf::eBiteIndex: return z->FireOnLoadBiteIndex();
    case rzf::eZudeElement: return z->FireOnLoadZudeElement();
    case rzf::eFinalBridge: return z->FireOnGenerateFinalFramework();
    // Accepted without an event; leaving this case out would send the reference element to the
    // refusal below.
    case rzf::eReferenceElement: return;
    default: Refuse();
    }
}

void DetachShapeDental(mx::CRodereRAD& f, rzf::IElement& e)
{
    // Mirrors the attach switch with fewer kinds: one not listed, such as a base preparation,
    // detaches without an event or an exception.
    switch (CodeOf(e)) {
    case rzf::eWaxPrepOfTooth: return f.FireOnDeleteWaxPreparation(NumberOf(e));
    case rzf::ePonticOnRidge:
    case rzf::eWaxPonticOnRidge: return f.FireOnDeletePontic(NumberOf(e));
    case rzf::eAnatomicalPonticOnRidge: return f.FireOnRejectAnatCoreUnit(NumberOf(e));
    case rzf::eCopingOnPrep:
    case rzf::eWaxCopingOnPrep:
    case rzf::eAbutmentCoping:
        // No margin process (a case whose framework is not defined): nothing to tell.
        if (const std::shared_ptr<mx::IMarginProcess> process = f.GetMarginProcess())
            process->FireOnRejectCoping(NumberOf(e));
        return;
    case rzf::eConnector: {
        const ConnectorTeeth t = TeethOf(e);
        return f.FireOnDeleteConnector(t.lower, t.upper);
    }
    case rzf::eFullWaxup: return RequireFullWaxup();
    case rzf::eFinalBridge: return f.FireOnRejectFinalFramework();
    case rzf::eCustomWaxAbutmentLower:
    case rzf::eCustomWaxAbutmentUpper:
    case rzf::eCustomAbutmentElement:
    case rzf::eCustomWaxAbutmentPlatform:
    case rzf::eCustomWaxAbutmentSkirt:
        // Only an abutment that is no longer defined counts as rejected; losing a part while it is
        // still defined raises nothing.
        if (!AsAbutment(e).IsDefined())
            f.FireOnRejectCustomAbutment(NumberOf(e));
        return;
    default: return;
    }
}

void DetachDental(rzf::IElement& e, int32_t type)
{
    const std::shared_ptr<mx::CRodereRAD> f = Dental();
    if (type == rzf::eInterMainMeshData)
        DetachShapeDental(*f, e);
    else if (type == rzf::eLineStripData && CodeOf(e) == rzf::eMarginLine)
        f->FireOnDeleteMarginLine(NumberOf(e), As<rzf::IMarginLine>(e).IsPrimary());
    // Applies to whatever data was detached, including data that raised no event.
    if (f->HasLoadCompleted())
        e.SetChanged(true);
}

void DetachZude(rzf::IElement& e, int32_t type)
{
    const std::shared_ptr<mx::DezidaZUDE> z = Zude();
    // The final bridge's mesh is the only detachment reported, yet after loading the change mark
    // below is set for other elements and data too.
    if (type == rzf::eInterMainMeshData && CodeOf(e) == rzf::eFinalBridge)
        z->FireOnRejectFinalFramework();
    if (z->HasLoadCompleted())
        e.SetChanged(true);
}

// Decides the form of the selection event: a surface or a unit goes with one tooth number, a
// connector with two. None raises nothing.
enum class Kind { None, Surface, Unit, Connector };

// Filled by position in the table below, so the order of the fields matters; fields left out keep
// the defaults given here.
struct Selection {
    Kind kind = Kind::None;
    int32_t value = 0;      // the front end's surface or unit type
    bool wholeCase = false; // reports tooth -1
    // Selecting raises an event, deselecting does not.
    bool silentOnDeselect = false;
};

Selection DentalSelection(int32_t code)
{
    // A value has meaning only together with its kind: 3 is a surface type for ePonticTopSurface
    // but a unit type for eWaxPonticOnRidge. Both are cast to the front end's enumerations in
    // SelectDental, so they must follow those numbers.
    switch (code) {
    case rzf::ePrepStdTooth: return {Kind::Surface, 0};
    case rzf::eWaxPrepOfTooth:
    case rzf::eAnatomicalPrepOfTooth: return {Kind::Surface, 1};
    case rzf::ePonticOnRidge: return {Kind::Unit, 2};
    case rzf::eWaxPonticOnRidge:
    case rzf::eAnatomicalPonticOnRidge: return {Kind::Unit, 3};
    case rzf::eCopingOnPrep: return {Kind::Unit, 0};
    case rzf::eWaxCopingOnPrep: return {Kind::Unit, 1};
    case rzf::eAbutmentCoping: return {Kind::Unit, 13};
    case rzf::eRidgeOrSaddle: return {Kind::Surface, 2};
    case rzf::ePonticTopSurface: return {Kind::Surface, 3};
    case rzf::eConnector: return {Kind::Connector, 0};
    case rzf::eBiteIndex: return {Kind::Surface, 8, true};
    case rzf::eFullWaxup: return {Kind::Surface, 7, true};
    case rzf::eFinalBridge: return {Kind::Unit, 20, true};
    case rzf::eCustomWaxAbutmentLower:
    case rzf::eCustomWaxAbutmentUpper:
    case rzf::eCustomAbutmentElement:
    case rzf::eCustomWaxAbutmentPlatform:
    case rzf::eCustomWaxAbutmentSkirt: return {Kind::Unit, 15};
    case rzf::eCustomAbutmentBasePrep: return {Kind::Surface, 0, false, true};
    case rzf::eCustomAbutmentWaxPrep: return {Kind::Surface, 1, false, true};
    // The default has Kind::None, so selecting an element such as a margin line is ignored rather
    // than refused.
    default: return {};
    }
}

void SelectDental(rzf::IElement& e, bool select)
{
    const Selection s = DentalSelection(CodeOf(e));
    // Decided before Dental() is called, since that call makes the facade when there is none.
    if (s.kind == Kind::None || (!select && s.silentOnDeselect))
        return;
    const std::shared_ptr<mx::CRodereRAD> f = Dental();
    if (s.kind == Kind::Connector) {
        const ConnectorTeeth t = TeethOf(e);
        return select ? f->FireOnSelectConnector(t.lower, t.upper) : f->FireOnDeselectConnector(t.lower, t.upper);
    }
    // For a whole-case element the number is not looked up at all. Selecting the bite index,
    // {Surface, 8, true}, thus becomes FireOnSelectSurface with tooth -1 and surface type 8.
    const int32_t n = s.wholeCase ? -1 : SelectionNumberOf(e);
    if (s.kind == Kind::Surface) {
        const auto type = static_cast<Model::eSurfaceType>(s.value);
        return select ? f->FireOnSelectSurface(n, type) : f->FireOnDeselectSurface(n, type);
    }
    const auto type = static_cast<Model::eUnitType>(s.value);
    select ? f->FireOnSelectUnit(n, type) : f->FireOnDeselectUnit(n, type);
}

void SelectZude(rzf::IElement& e, bool select)
{
    // Only two kinds are reported, and without a tooth number; the others are ignored.
    const int32_t code = CodeOf(e);
    if (code == rzf::eZudeElement) {
        const auto type = static_cast<Model::eSurfaceType>(6);
        const std::shared_ptr<mx::DezidaZUDE> z = Zude();
        return select ? z->FireOnSelectSurface(type) : z->FireOnDeselectSurface(type);
    }
    if (code == rzf::eFinalBridge) {
        // The same unit type that the dental table gives the final bridge.
        const auto type = static_cast<Model::eUnitType>(20);
        const std::shared_ptr<mx::DezidaZUDE> z = Zude();
        return select ? z->FireOnSelectUnit(type) : z->FireOnDeselectUnit(type);
    }
}

void Select(const rzf::IElementObserver& o, bool select)
{
    // The element is checked before the framework is asked, so a missing element fails first on
    // either side.
    rzf::IElement& e = Observed(o);
    if (ByEquality() == Side::Zude)
        SelectZude(e, select);
    else
        SelectDental(e, select);
}

// The front end's element for a visibility change; -1 for an element it does not show.
int32_t DentalVisibleElement(int32_t code)
{
    // The results are values of Model::eDentalElement, and several kinds may share one: plain, wax
    // and abutment copings all give 3. A margin line has no entry and gives -1.
    switch (code) {
    case rzf::ePrepStdTooth:
    case rzf::eCustomAbutmentBasePrep: return 5;
    case rzf::eWaxPrepOfTooth:
    case rzf::eCustomAbutmentWaxPrep: return 8;
    case rzf::eAnatomicalPrepOfTooth: return 15;
    case rzf::ePonticOnRidge:
    case rzf::eWaxPonticOnRidge:
    case rzf::eAnatomicalPonticOnRidge: return 4;
    case rzf::eCopingOnPrep:
    case rzf::eWaxCopingOnPrep:
    case rzf::eAbutmentCoping: return 3;
    case rzf::eOuterSurface: return 17;
    case rzf::eRidgeOrSaddle: return 7;
    case rzf::ePonticTopSurface: return 16;
    case rzf::eConnector: return 2;
    case rzf::eBiteIndex: return 1;
    case rzf::eFullWaxup: return 11;
    case rzf::eFinalBridge: return 19;
    case rzf::eReferenceElement: return 6;
    case rzf::ePartitionSetElement: return 12;
    case rzf::eCustomWaxAbutmentLower:
    case rzf::eCustomWaxAbutmentUpper:
    case rzf::eCustomAbutmentElement:
    case rzf::eCustomWaxAbutmentPlatform:
    case rzf::eCustomWaxAbutmentSkirt: return 18;
    default: return -1;
    }
}

int32_t ZudeVisibleElement(int32_t code)
{
    // Kinds that both tables know have the same number in each: bite index 1, final bridge 19,
    // reference element 6.
    switch (code) {
    case rzf::eBiteIndex: return 1;
    case rzf::eZudeElement: return 13;
    case rzf::eFinalBridge: return 19;
    case rzf::eReferenceElement: return 6;
    default: return -1;
    }
}

// Span and collar callbacks count for margin lines only; the tooth number then, or nothing.
template <class F>
void ForMarginLine(const rzf::IElementObserver& o, F&& raise)
{
    rzf::IElement& e = Observed(o);
    // The facade is fetched only for a margin line. Its temporary shared pointer lives until the
    // call returns, so the callable may use the reference but must not keep it.
    if (CodeOf(e) == rzf::eMarginLine)
        raise(*Dental(), NumberOf(e));
}

} // namespace

// Element observer.

void CElementObserver::OnOperationStarted(rzf::eCurrentOperation operation) { mx::OnStartProgressBar(operation); }

void CElementObserver::OnOperationEnded() { mx::OnEndProgressBar(); }

void CElementObserver::OnAttachMetaData(rzf::eMetaDataType type)
{
    rzf::IElement& e = Observed(*this);
    // The side check throws for a framework outside the known range, before a facade is fetched or
    // an event raised.
    if (ByRange() == Side::Zude)
        AttachZude(e, type.ToInt());
    else
        AttachDental(e, type.ToInt());
}

void CElementObserver::OnDetachMetaData(rzf::eMetaDataType type)
{
    rzf::IElement& e = Observed(*this);
    // The same checks as on attach, in the same order, so detaching under an unknown kind of
    // framework throws as well.
    if (ByRange() == Side::Zude)
        DetachZude(e, type.ToInt());
    else
        DetachDental(e, type.ToInt());
}

void CElementObserver::OnSelectUnit() { Select(*this, true); }

void CElementObserver::OnDeselectUnit() { Select(*this, false); }

void CElementObserver::OnActivePartSpan(bool bActive)
{
    // The flag tells whether the span was switched on or off and is passed on unchanged with the
    // margin line's tooth number.
    ForMarginLine(*this, [bActive](mx::CRodereRAD& f, int32_t n) { f.FireOnActivePartialSpan(n, bActive); });
}

void CElementObserver::OnAcceptPartialNudgePoint()
{
    ForMarginLine(*this, [](mx::CRodereRAD& f, int32_t n) { f.FireOnAcceptPartialNudgePoint(n); });
}

void CElementObserver::OnActiveCollarSpan(bool bActive)
{
    ForMarginLine(*this, [bActive](mx::CRodereRAD& f, int32_t n) { f.FireOnActiveCollarSpan(n, bActive); });
}

void CElementObserver::OnDefineCollar()
{
    ForMarginLine(*this, [](mx::CRodereRAD& f, int32_t n) { f.FireOnDefineCollar(n); });
}

void CElementObserver::OnDeleteCollar()
{
    ForMarginLine(*this, [](mx::CRodereRAD& f, int32_t n) { f.FireOnDeleteCollar(n); });
}

void CElementObserver::OnCloseCollar()
{
    ForMarginLine(*this, [](mx::CRodereRAD& f, int32_t n) { f.FireOnCloseCollar(n); });
}

void CElementObserver::OnOpenCollar()
{
    ForMarginLine(*this, [](mx::CRodereRAD& f, int32_t n) { f.FireOnOpenCollar(n); });
}

// Goes to the crown and bridge facade without asking for the framework's type; CFrameworkObserver
// makes that choice for its own stacks.
void CElementObserver::OnChangeUndoStack() { Dental()->FireOnChangeUndoStack(); }

void CElementObserver::OnChangeRedoStack() { Dental()->FireOnChangeRedoStack(); }

void CElementObserver::OnChangeUnit()
{
    rzf::IElement& e = Observed(*this);
    const int32_t code = CodeOf(e);
    if (ByRange() == Side::Zude) {
        // The kind is checked before the load state, so a wrong kind throws even while the case is
        // loading.
        if (code != rzf::eBiteIndex && code != rzf::eZudeElement && code != rzf::eFinalBridge)
            Refuse();
        const std::shared_ptr<mx::DezidaZUDE> z = Zude();
        if (z->HasLoadCompleted())
            z->FireOnChange();
        return;
    }
    // Codes 1 to 36 are accepted except the three named here: 0 and 37 are refused by the range,
    // 29 by its own test. A new element type outside the range needs this line widened.
    if (!InRange(code, 1, 36) || code == rzf::eZudeElement || code == rzf::eCustomAbutmentPin || code == 29)
        Refuse();
    const std::shared_ptr<mx::CRodereRAD> f = Dental();
    // Changes made while the case is loading are dropped, not kept for later.
    if (f->HasLoadCompleted())
        f->FireOnChange();
}

void CElementObserver::OnChangeVisibility(bool bIsVisible)
{
    rzf::IElement& e = Observed(*this);
    // Evaluated once, so the table that translates the code and the facade that gets the result
    // belong to the same side.
    const bool zude = ByRange() == Side::Zude;
    const int32_t shown = zude ? ZudeVisibleElement(CodeOf(e)) : DentalVisibleElement(CodeOf(e));
    // Unlike selection, an unlisted kind throws. A full wax-up, for example, is element 11 on the
    // dental side but has no entry on the ZUDE side and is refused there.
    if (shown < 0)
        Refuse();
    const auto element = static_cast<Model::eDentalElement>(shown);
    if (zude)
        Zude()->FireOnVisibilityChanged(element, bIsVisible);
    else
        Dental()->FireOnVisibilityChanged(element, bIsVisible);
}

// Asks for the tooth's margin lines to be made again, where the neighbouring callbacks only pass
// on an event.
void CElementObserver::OnVerticalOffsetChanged(int nToothNum) { Dental()->RegenerateMarginLines(nToothNum); }

void CElementObserver::OnToolCompensationStateChanged(int nToothNum, bool bIsToolCompensationOn)
{
    Dental()->FireOnToolCompensationStateChanged(nToothNum, bIsToolCompensationOn);
}

void CElementObserver::OnEmergenceProfRadStateStateChanged(int nToothNum, bool bIsActive)
{
    Dental()->FireOnEmergenceProfRadStateStateChanged(nToothNum, bIsActive);
}

// Framework observer.

void CFrameworkObserver::OnOperationStarted(rzf::eCurrentOperation operation) { mx::OnStartProgressBar(operation); }

void CFrameworkObserver::OnOperationEnded() { mx::OnEndProgressBar(); }

void CFrameworkObserver::OnSetJawCurve()
{
    rzf::IDentalFramework* framework = rzf::IDentalFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    rzf::IJawCurve* curve = framework->GetJawCurve();
    // A framework without a curve is accepted: there is nothing to name, whereas a missing
    // framework ends in the check above.
    if (!curve)
        return;
    // The name is fixed and holds no tooth number, so a case folder has one jaw curve file. The
    // folder must end in a separator: "C:/case/" gives "C:/case/JawCurve.vuv".
    const std::string file = std::string(framework->GetWorkingDirectory()) + "JawCurve" + ".vuv";
    curve->SetFilePath(file.c_str());
}

void CFrameworkObserver::OnChangeUndoStack()
{
    // The side is chosen by equality with ZUDE, so a framework type outside the range used for
    // attaching does not throw here but goes to the dental facade.
    if (ByEquality() == Side::Zude)
        Zude()->FireOnChangeUndoStack();
    else
        Dental()->FireOnChangeUndoStack();
}

void CFrameworkObserver::OnChangeRedoStack()
{
    if (ByEquality() == Side::Zude)
        Zude()->FireOnChangeRedoStack();
    else
        Dental()->FireOnChangeRedoStack();
}

// Tooth observer.

void CToothObserver::OnOperationStarted(rzf::eCurrentOperation operation) { mx::OnStartProgressBar(operation); }

void CToothObserver::OnOperationEnded() { mx::OnEndProgressBar(); }

// Tooth stacks go straight to the crown and bridge facade, as the element ones do.
void CToothObserver::OnChangeUndoStack() { Dental()->FireOnChangeUndoStack(); }

void CToothObserver::OnChangeRedoStack() { Dental()->FireOnChangeRedoStack(); }

// The tooth number comes with the callback, so neither the observed tooth nor the framework is
// consulted.
void CToothObserver::OnPartitionSetLocked(int nToothNum) { Dental()->FireOnPartitionSetLocked(nToothNum); }

void CToothObserver::OnPartitionSetUnLocked(int nToothNum) { Dental()->FireOnPartitionSetUnLocked(nToothNum); }

} // namespace RuraraZuvoda::Obscure
