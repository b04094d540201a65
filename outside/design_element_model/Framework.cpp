/*
 * Builds and owns the case model: a framework holding teeth and case-wide elements, each tooth
 * holding its own elements. Every setter that takes ownership, apart from the jaw curve's, goes
 * through an Adopt into Replace, which fills the slot before the old element is freed. Tooth
 * setters then mend the links between preparations and margin lines. Lookups and walks run over
 * m_teeth in the order the teeth were added. The framework and the options are single global
 * objects, null until their Init call and again after their Release call.
 */
#include "outside/design_element_model/Framework.h"

#include "outside/design_element_model/CXception.h"
#include "outside/design_element_model/Script.h"

#include <algorithm>

namespace RuraraZuvoda::Framework {

namespace {

// The element into its slot unless it is there already: the new one attached, then the old one
// let go. Hands back the element.
template <class T, class Attach, class Release>
T* Replace(T*& slot, T* element, Attach attach, Release release)
{
    // Setting the element already in the slot must stop here, or the release step below would free
    // it while the slot still points at it.
    if (element == slot)
        return element;
    T* old = slot;
    slot = element;
    if (element)
        attach(element);
    // Release comes last because Drop reads the slots to redirect links and must find the
    // replacement there, not the element being freed. An empty slot passes null, which both
    // release handlers accept.
    release(old);
    return element;
}

} // namespace

// ---- tooth ----

ITooth::ITooth(IFramework* framework, eToothType type, int32_t number)
    : m_pFramework(framework), m_type(type), m_number(number)
{}

ITooth::~ITooth()
{
    // Later elements may point at earlier ones (margin line at preparation): free in reverse.
    for (auto it = m_owned.rbegin(); it != m_owned.rend(); ++it)
        delete *it;
}

// Custom-abutment teeth are coping teeth whose unit is the abutment.
bool ITooth::IsPrepCopingTooth() const
{
    return m_type == ePrepCopingTooth || m_type == eWaxPrepCopingTooth || m_type == eAnatomCopingTooth ||
           m_type == eImplantLinkTooth || IsCustomAbutmentTooth();
}

bool ITooth::IsRidgePonticTooth() const
{
    return m_type == eRidgePonticTooth || m_type == eRidgeWaxPonticTooth || m_type == eAnatomPonticTooth;
}

// True when the tooth's being eWaxPrepCopingTooth agrees with the question. With eWax only that
// type passes; with the other value the remaining coping types pass, anatomical, implant link and
// custom abutment teeth included, even eCustomWaxAbutmentTooth.
bool ITooth::IsPrepCopingTooth(eWaxing waxing) const
{
    return IsPrepCopingTooth() && (m_type == eWaxPrepCopingTooth) == (waxing == eWax);
}

// Same scheme as for copings: an eAnatomPonticTooth compares false with true when asked for eWax
// and fails, but passes for the other value.
bool ITooth::IsRidgePonticTooth(eWaxing waxing) const
{
    return IsRidgePonticTooth() && (m_type == eRidgeWaxPonticTooth) == (waxing == eWax);
}

bool ITooth::IsAnatomicalTooth() const { return m_type == eAnatomCopingTooth || m_type == eAnatomPonticTooth; }

bool ITooth::IsCustomAbutmentTooth() const
{
    return m_type == eCustomAbutmentTooth || m_type == eCustomWaxAbutmentTooth;
}

bool ITooth::IsCustomWAXAbutment() const { return m_type == eCustomWaxAbutmentTooth; }

// The flag is ignored. The framework knows the order of the teeth, so a tooth without a framework
// has no neighbours.
ITooth* ITooth::GetNextTooth(bool) const { return m_pFramework ? m_pFramework->GetNextTooth(this) : nullptr; }

ITooth* ITooth::GetPrevTooth(bool) const { return m_pFramework ? m_pFramework->GetPrevTooth(this) : nullptr; }

// The search starts after this tooth, so it never returns itself, and ends with null at the last
// tooth without wrapping round.
ITooth* ITooth::GetNextPrepCopingTooth() const
{
    for (ITooth* t = GetNextTooth(true); t; t = t->GetNextTooth(true))
        if (t->IsPrepCopingTooth())
            return t;
    return nullptr;
}

ITooth* ITooth::GetPrevPrepCopingTooth() const
{
    for (ITooth* t = GetPrevTooth(true); t; t = t->GetPrevTooth(true))
        if (t->IsPrepCopingTooth())
            return t;
    return nullptr;
}

// Runs after the slot has changed. When base preparation A gives way to B, m_pBasePrep is already
// B, so a margin line still pointing at A is moved to B before A is deleted.
void ITooth::Drop(IElement* element)
{
    if (!element)
        return;
    // Taken off the owned list first, otherwise the tooth's destructor would delete the element a
    // second time.
    m_owned.erase(std::remove(m_owned.begin(), m_owned.end(), element), m_owned.end());
    // No link to the element outlives it.
    if (m_pMargin && m_pMargin->GetPreparation() == element)
        m_pMargin->SetPreparation(m_pBasePrep ? m_pBasePrep : m_pWaxPrep);
    for (IPreparation* p : {m_pBasePrep, m_pWaxPrep})
        if (p && p->GetMarginLine() == element)
            p->SetMarginLine(m_pMargin);
    delete element;
}

// The tooth takes ownership: m_owned decides what is freed, while the slots are plain pointers to
// the same elements. An element must therefore be allocated with new and belong to one tooth and
// one slot only. Null empties the slot and frees what it held.
template <class T>
T* ITooth::Adopt(T*& slot, T* element)
{
    const auto attach = [this](T* e) {
        e->SetTooth(this);
        e->SetParentSubject(this);
        m_owned.push_back(e);
    };
    return Replace(slot, element, attach, [this](T* old) { Drop(old); });
}

// The preparation and the margin line point at each other, so both ends are set. This also happens
// when the same preparation is passed again.
IPreparation* ITooth::SetBasePreparation(IPreparation* prep)
{
    Adopt(m_pBasePrep, prep);
    if (prep)
        prep->SetMarginLine(m_pMargin);
    if (m_pMargin)
        m_pMargin->SetPreparation(prep);
    return prep;
}

// Only the preparation's end of the link is set here. A margin line that pointed at the replaced
// wax preparation has been redirected by Drop.
IPreparation* ITooth::SetWaxPreparation(IPreparation* prep)
{
    Adopt(m_pWaxPrep, prep);
    if (prep)
        prep->SetMarginLine(m_pMargin);
    return prep;
}

IMarginLine* ITooth::SetMarginLine(IMarginLine* margin)
{
    Adopt(m_pMargin, margin);
    // The base preparation has precedence; the wax one is used only when there is no base. Both
    // preparations then share this one margin line.
    if (margin)
        margin->SetPreparation(m_pBasePrep ? m_pBasePrep : m_pWaxPrep);
    for (IPreparation* p : {m_pBasePrep, m_pWaxPrep})
        if (p)
            p->SetMarginLine(margin);
    return margin;
}

ICoping* ITooth::SetCoping(ICoping* coping) { return Adopt(m_pCoping, coping); }
IPontic* ITooth::SetPontic(IPontic* pontic) { return Adopt(m_pPontic, pontic); }
IElement* ITooth::SetUnitElement(IElement* unit) { return Adopt(m_pUnit, unit); }
ICustomAbutment* ITooth::SetCustomAbutment(ICustomAbutment* abutment) { return Adopt(m_pAbutment, abutment); }
IElement* ITooth::SetRidge(IElement* ridge) { return Adopt(m_pRidge, ridge); }
IPonticTop* ITooth::SetPonticTop(IPonticTop* top) { return Adopt(m_pPonticTop, top); }
// Unlike the main margin line, this one belongs to the wax preparation even when a base exists.
// That preparation is read at the time of the call, so set it first.
IMarginLine* ITooth::SetSecondaryMarginLine(IMarginLine* margin)
{
    Adopt(m_pSecondMargin, margin);
    if (margin) {
        margin->SetPrimary(false);
        margin->SetPreparation(m_pWaxPrep);
    }
    return margin;
}
IElement* ITooth::SetRefTooth(IElement* element) { return Adopt(m_pRefTooth, element); }
IElement* ITooth::SetCustomAbutmentPin(IElement* pin) { return Adopt(m_pPin, pin); }
ICustomAbutmentBase* ITooth::SetCustomAbutmentBase(ICustomAbutmentBase* base) { return Adopt(m_pAbutmentBase, base); }
ICustomWaxAbutmentPlatform* ITooth::SetCustomWaxAbutmentPlatform(ICustomWaxAbutmentPlatform* platform)
{
    return Adopt(m_pPlatform, platform);
}
IElement* ITooth::SetCustomWaxAbutmentSkirt(IElement* skirt) { return Adopt(m_pSkirt, skirt); }
IElement* ITooth::SetCustomWaxAbutmentUpper(IElement* upper) { return Adopt(m_pUpper, upper); }
IElement* ITooth::SetCustomWaxAbutmentLower(IElement* lower) { return Adopt(m_pLower, lower); }

// The callback must not add, replace or drop elements of this tooth, since that changes the list
// being walked.
void ITooth::ForEachElement(const std::function<void(IElement&)>& f) const
{
    for (IElement* e : m_owned)
        f(*e);
}

// ---- framework ----

namespace {

// One object serves both framework interfaces. They share a single virtual IFramework base, which
// is why this most derived class has to construct it with the type.
class CaseFramework final : public IDentalFramework, public IZudeFramework {
public:
    explicit CaseFramework(eDentalFrameworkType type) : IFramework(type) {}
};

CaseFramework* g_framework = nullptr;
DezidaOptions* g_options = nullptr;

} // namespace

bool IFramework::InitFramework(eDentalFrameworkType type)
{
    testing::ScriptedCall("InitFramework");
    // A second call leaves the existing framework and its type untouched and reports false;
    // ReleaseFramework must come first.
    if (g_framework)
        return false;
    g_framework = new CaseFramework(type);
    return true;
}

IFramework* IFramework::GetFramework() { return g_framework; }

void IFramework::ReleaseFramework()
{
    testing::ScriptedCall("ReleaseFramework");
    CaseFramework* gone = g_framework;
    // Cleared before the delete, so code that asks for the framework during its destruction gets
    // null rather than a half-destroyed object.
    g_framework = nullptr;
    delete gone;
}

IDentalFramework* IDentalFramework::GetFramework() { return g_framework; }

IZudeFramework* IZudeFramework::GetFramework() { return g_framework; }

IFramework::~IFramework()
{
    // The curve is freed through Dispose, not delete. Passing null also keeps the observers from
    // being told.
    SetJawCurve(nullptr);
    for (auto it = m_teeth.rbegin(); it != m_teeth.rend(); ++it)
        delete *it;
    delete m_pFinal;
    delete m_pZude;
    delete m_pBite;
    delete m_pFullWaxup;
}

void IFramework::SetWorkingDirectory(const char* folder)
{
    testing::ScriptedCall("SetWorkingDirectory");
    m_folder = folder ? folder : "";
}

ITooth* IFramework::AddTooth(eToothType type, int32_t number)
{
    testing::ScriptedCall("AddTooth");
    if (!ITooth::IsValidToothNum(number))
        throw CXception(eInvalidToothNumber);
    // Tooth numbers are unique within a case, which the lookups by number depend on. This check
    // goes through GetTooth, so its scripted call is made here as well.
    if (GetTooth(number))
        throw CXception(eInvalidToothOperation);
    // Teeth are appended, not sorted. After adding 13, 11 and 12, the tooth following 13 is 11.
    m_teeth.push_back(new ITooth(this, type, number));
    testing::ToothMade(*m_teeth.back());
    return m_teeth.back();
}

ITooth* IFramework::GetTooth(int32_t number) const
{
    testing::ScriptedCall("GetTooth");
    for (ITooth* t : m_teeth)
        if (t->GetToothNum() == number)
            return t;
    return nullptr;
}

int32_t IFramework::GetNumOfUnits() const
{
    // The tests overlap for custom abutment teeth, but each tooth is still counted once. Reference
    // teeth are not units.
    return static_cast<int32_t>(std::count_if(m_teeth.begin(), m_teeth.end(), [](const ITooth* t) {
        return t->IsPrepCopingTooth() || t->IsRidgePonticTooth() || t->IsCustomAbutmentTooth();
    }));
}

ITooth* IFramework::GetFirstTooth(int32_t& number) const
{
    ITooth* t = GetFirstTooth();
    // With no teeth the caller's number stays as it was, so check the returned pointer before
    // using it.
    if (t)
        number = t->GetToothNum();
    return t;
}

// The number is both the starting point and the result, so a caller can loop on it. With teeth 13,
// 11, 12, passing 13 gives 11, while 12 or an unknown number returns false and stays unchanged.
bool IFramework::GetNextTooth(int32_t& number, bool) const
{
    auto it = std::find_if(m_teeth.begin(), m_teeth.end(), [&](const ITooth* t) { return t->GetToothNum() == number; });
    if (it == m_teeth.end() || ++it == m_teeth.end())
        return false;
    number = (*it)->GetToothNum();
    return true;
}

int32_t IFramework::GetNumOfRefTeeth() const
{
    return static_cast<int32_t>(std::count_if(m_teeth.begin(), m_teeth.end(),
                                              [](const ITooth* t) { return t->GetToothType() == eReferenceTooth; }));
}

bool IFramework::HasAnatomicalTooth() const
{
    return std::any_of(m_teeth.begin(), m_teeth.end(), [](const ITooth* t) { return t->IsAnatomicalTooth(); });
}

namespace {

// A coping that is missing counts the same as one that is not yet defined. Custom abutment teeth
// are included, as they are coping teeth.
bool IsIncompletePrep(const ITooth* t)
{
    return t->IsPrepCopingTooth() && !(t->GetCoping() && t->GetCoping()->IsDefined());
}

} // namespace

int32_t IFramework::GetFirstIncompletePrepToothNum() const
{
    for (const ITooth* t : m_teeth)
        if (IsIncompletePrep(t))
            return t->GetToothNum();
    return -1;
}

// Continues behind the given tooth and does not wrap. If 13 and 12 of teeth 13, 11, 12 are
// incomplete, 13 leads to 12 and 12 to -1. An unknown number also gives -1.
int32_t IFramework::GetNextIncompletePrepToothNum(int32_t number) const
{
    auto it = std::find_if(m_teeth.begin(), m_teeth.end(), [&](const ITooth* t) { return t->GetToothNum() == number; });
    if (it == m_teeth.end())
        return -1;
    for (++it; it != m_teeth.end(); ++it)
        if (IsIncompletePrep(*it))
            return (*it)->GetToothNum();
    return -1;
}

// The path is only stored, with null becoming empty, so true does not mean the file exists. An
// earlier bite index is freed.
bool IFramework::CreateBiteIndex(const char* path)
{
    auto* bite = new IBiteIndex();
    bite->SetFilePath(path);
    SetBiteIndex(bite);
    return true;
}

bool IFramework::CreateFullWaxup(const char* path)
{
    auto* waxup = new IFullWaxup();
    waxup->SetFilePath(path);
    SetFullWaxup(waxup);
    return true;
}

ITooth* IFramework::GetNextTooth(const ITooth* tooth) const
{
    auto it = std::find(m_teeth.begin(), m_teeth.end(), tooth);
    if (it == m_teeth.end() || ++it == m_teeth.end())
        return nullptr;
    return *it;
}

ITooth* IFramework::GetPrevTooth(const ITooth* tooth) const
{
    auto it = std::find(m_teeth.begin(), m_teeth.end(), tooth);
    if (it == m_teeth.end() || it == m_teeth.begin())
        return nullptr;
    return *(it - 1);
}

IPreparation* IFramework::GetPreparation(int32_t toothNumber, eWaxing waxing) const
{
    ITooth* t = GetTooth(toothNumber);
    return t ? t->GetPreparation(waxing) : nullptr;
}

// Case-wide elements come first, then the partition set, then the teeth. The partition set needs
// its own step because the full wax-up owns it and no framework slot holds it.
void IFramework::ForEachElement(const std::function<void(IElement&)>& f) const
{
    for (IElement* e : {static_cast<IElement*>(m_pFullWaxup), m_pFinal, static_cast<IElement*>(m_pBite),
                        static_cast<IElement*>(m_pZude), static_cast<IElement*>(m_pJaw)})
        if (e)
            f(*e);
    if (m_pFullWaxup && m_pFullWaxup->GetPartitionSet())
        f(*m_pFullWaxup->GetPartitionSet());
    for (ITooth* t : m_teeth)
        t->ForEachElement(f);
}

IElement* IFramework::GetElementByUniqueID(int32_t id) const
{
    IElement* found = nullptr;
    ForEachElement([&](IElement& e) {
        // The walk cannot be stopped early, so the test on found keeps the first match.
        if (!found && e.GetUniqueID() == id)
            found = &e;
    });
    return found;
}

bool IFramework::HasCustomWaxAbutment() const
{
    return std::any_of(m_teeth.begin(), m_teeth.end(), [](const ITooth* t) { return t->IsCustomWAXAbutment(); });
}

// Here the slot itself is the owner: there is no owned list and no link to mend, so the old
// element is simply deleted.
template <class T>
T* IFramework::Adopt(T*& slot, T* element)
{
    return Replace(
        slot, element, [this](T* e) { e->SetParentSubject(this); }, [](T* old) { delete old; });
}

IFullWaxup* IFramework::SetFullWaxup(IFullWaxup* waxup) { return Adopt(m_pFullWaxup, waxup); }
IElement* IFramework::SetFinalFramework(IElement* final) { return Adopt(m_pFinal, final); }
IBiteIndex* IFramework::SetBiteIndex(IBiteIndex* bite) { return Adopt(m_pBite, bite); }
IZudeElement* IFramework::SetZudeElement(IZudeElement* zude) { return Adopt(m_pZude, zude); }

// Does not use Adopt because the old curve must go through Dispose. The slot is switched first,
// and observers hear only of a new curve, not of a removal.
void IFramework::SetJawCurve(IJawCurve* curve)
{
    if (curve == m_pJaw)
        return;
    IJawCurve* old = m_pJaw;
    m_pJaw = curve;
    if (old)
        old->Dispose();
    if (curve)
        Notify([](IObserver& o) {
            if (auto* f = dynamic_cast<IFrameworkObserver*>(&o))
                f->OnSetJawCurve();
        });
}

// Tests a range of enum values, so the coping kinds must stay contiguous in eElementType; a kind
// inserted between the two ends counts as a coping. Null is treated as kind 0.
bool IFramework::IsThisAnyCoping(const IElement* e)
{
    const int32_t t = e ? e->GetElementType().ToInt() : 0;
    return t >= eCopingOnPrep && t <= eAbutmentCoping;
}

bool IFramework::IsThisAnyPontic(const IElement* e)
{
    const int32_t t = e ? e->GetElementType().ToInt() : 0;
    return t >= ePonticOnRidge && t <= eAnatomicalPonticOnRidge;
}

bool IFramework::IsThisFinal(const IElement* e) { return e && e->GetElementType() == eFinalBridge; }

// The element only has to be the final bridge; the rest of the answer comes from this framework's
// teeth, where one custom abutment tooth is enough.
bool IFramework::IsThisCustAbutFinalFramework(const IElement* e) const
{
    return IsThisFinal(e) &&
           std::any_of(m_teeth.begin(), m_teeth.end(), [](const ITooth* t) { return t->IsCustomAbutmentTooth(); });
}

// Repeating a call changes nothing, and the number is not checked against the existing teeth.
void IFramework::SetHighLoadTooth(int32_t number, bool on)
{
    if (on)
        m_highLoad.insert(number);
    else
        m_highLoad.erase(number);
}

// ---- options ----

DezidaOptions* DezidaOptions::InitDezidaOptions()
{
    testing::ScriptedCall("InitDezidaOptions");
    // Unlike InitFramework, a repeated call succeeds and returns the same object. Pointers to it
    // become invalid once ReleaseDezidaOptions runs.
    if (!g_options)
        g_options = new DezidaOptions();
    return g_options;
}

void DezidaOptions::ReleaseDezidaOptions()
{
    testing::ScriptedCall("ReleaseDezidaOptions");
    DezidaOptions* gone = g_options;
    g_options = nullptr;
    delete gone;
}

} // namespace RuraraZuvoda::Framework
