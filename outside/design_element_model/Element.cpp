/*
 * Carries out state changes on the dental elements and tells their observers. The flag or data is
 * set before Notify is called, so an observer that reads the element back sees the new state.
 * Element events reach only observers that also implement IElementObserver, while the operation
 * started and ended signals need just IObserver. Preparations and full wax-ups own the set
 * attached to them, and delete it when it is replaced or when they are destroyed.
 */
#include "outside/design_element_model/Element.h"

#include "outside/design_element_model/CXception.h"
#include "outside/design_element_model/Framework.h"

#include <atomic>
#include <cstring>

namespace RuraraZuvoda::Framework {

namespace {

std::atomic<int32_t> g_nextElementId{1};

// False means the text does not fit and the buffer is left untouched; a null buffer throws. The
// size counts the terminator: four characters need a size of 5, since at 4 the test 4 >= 4
// refuses.
bool CopyOut(const std::string& text, char* buffer, int32_t size)
{
    CXception::NullPtrCheckException(buffer);
    if (size <= 0 || text.size() >= static_cast<std::size_t>(size))
        return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

} // namespace

// The atomic counter gives elements built on different threads different ids, starting at 1. The
// tooth may be null, and GetToothNumber then answers -1.
IElement::IElement(eElementType type, ITooth* tooth) : m_type(type), m_id(g_nextElementId++), m_pTooth(tooth)
{
    // The tooth is the parent by default; constructors of elements with another parent call
    // SetParentSubject afterwards.
    m_pParent = tooth;
}

IElement::~IElement() = default;

void IElement::TriggerSelect()
{
    m_selected = true;
    Notify([](IObserver& o) {
        if (auto* e = dynamic_cast<IElementObserver*>(&o))
            e->OnSelectUnit();
    });
}

void IElement::TriggerDeselect()
{
    m_selected = false;
    Notify([](IObserver& o) {
        if (auto* e = dynamic_cast<IElementObserver*>(&o))
            e->OnDeselectUnit();
    });
}

bool IElement::IsDefined() const
{
    // A negative m_defined leaves the answer to whether the main mesh is loaded. SetDefined stores
    // 0 or 1, which then overrides the mesh either way.
    return m_defined >= 0 ? m_defined != 0 : IsSpecificMetadataLoaded(eInterMainMeshData);
}

void IElement::SetDefined(bool defined) { m_defined = defined ? 1 : 0; }

void IElement::TriggerChanged()
{
    m_changed = true;
    Notify([](IObserver& o) {
        if (auto* e = dynamic_cast<IElementObserver*>(&o))
            e->OnChangeUnit();
    });
}

void IElement::SetVisible(bool visible)
{
    m_visible = visible;
    // Sent even when the value did not change.
    TriggerVisibilityChanged();
}

void IElement::TriggerVisibilityChanged()
{
    // Copied once, so this round reports one value even if an observer changes the visibility
    // meanwhile.
    const bool visible = m_visible;
    Notify([visible](IObserver& o) {
        if (auto* e = dynamic_cast<IElementObserver*>(&o))
            e->OnChangeVisibility(visible);
    });
}

int32_t IElement::GetToothNumber() const { return m_pTooth ? m_pTooth->GetToothNum() : -1; }

bool IElement::GetDCFilePath(char* buffer, int32_t size) const { return CopyOut(m_dcPath, buffer, size); }

void IElement::TriggerOperationStarted(eCurrentOperation operation)
{
    Notify([operation](IObserver& o) { o.OnOperationStarted(operation); });
}

void IElement::TriggerOperationEnded()
{
    Notify([](IObserver& o) { o.OnOperationEnded(); });
}

bool ICoreUnit::IsWaxed() const
{
    const int32_t t = GetElementType().ToInt();
    return t == eWaxCopingOnPrep || t == eWaxPonticOnRidge;
}

IPreparation::IPreparation(eElementType type, ITooth* tooth) : IElement(type, tooth) {}

// Going through the setter deletes the attached set.
IPreparation::~IPreparation() { SetSectionSet(nullptr); }

bool IPreparation::IsBasePreparation() const
{
    const int32_t t = GetElementType().ToInt();
    return t == ePrepStdTooth || t == eCustomAbutmentBasePrep;
}

void IPreparation::SetSectionSet(ISectionSet* set)
{
    // Without this return, setting the same pointer again would delete the set still in use.
    if (set == m_pSectionSet)
        return;
    ISectionSet* old = m_pSectionSet;
    // Stored before the delete, so the member never points to a destroyed set.
    m_pSectionSet = set;
    delete old;
}

namespace {

// Takes the event as a member pointer, so the collar methods share one loop; it fits only events
// without arguments.
void NotifyElementObservers(IElement& e, void (IElementObserver::*slot)())
{
    e.Notify([slot](IObserver& o) {
        if (auto* eo = dynamic_cast<IElementObserver*>(&o))
            (eo->*slot)();
    });
}

} // namespace

void IMarginLine::ApplyCollar(const sCollarZone& zone)
{
    m_collar = zone;
    NotifyElementObservers(*this, &IElementObserver::OnDefineCollar);
}

void IMarginLine::CloseCollar()
{
    m_collarClosed = true;
    NotifyElementObservers(*this, &IElementObserver::OnCloseCollar);
}

void IMarginLine::OpenCollar()
{
    m_collarClosed = false;
    NotifyElementObservers(*this, &IElementObserver::OnOpenCollar);
}

IMarginLine* ICoping::GetMarginLine() const { return GetTooth() ? GetTooth()->GetMarginLine() : nullptr; }

void IPontic::SetLibraryPath(const char* path, bool libraryPontic)
{
    m_library = path ? path : "";
    m_libraryPontic = libraryPontic;
}

// The base class gets the lower tooth, so GetToothNumber answers that tooth's number for a
// connector.
IConnector::IConnector(ITooth* lower, ITooth* upper) : IElement(eConnector, lower), m_pLower(lower), m_pUpper(upper) {}

namespace {

// A coping takes precedence over a pontic; the result is null when the tooth is null or has
// neither.
ICoreUnit* UnitOf(ITooth* t)
{
    if (!t)
        return nullptr;
    if (t->GetCoping())
        return t->GetCoping();
    return t->GetPontic();
}

} // namespace

ICoreUnit* IConnector::GetFirstUnit() const { return UnitOf(m_pLower); }
ICoreUnit* IConnector::GetSecondUnit() const { return UnitOf(m_pUpper); }

bool IZudeElement::GetSaveFilePath(char* buffer, int32_t size) const { return CopyOut(m_save, buffer, size); }

sModelPin* IZudeElement::GetModelPin(int32_t i)
{
    if (i < 0 || i >= GetNumOfModelPins())
        return nullptr;
    return &m_pins[static_cast<std::size_t>(i)];
}

IFullWaxup::~IFullWaxup() { SetPartitionSet(nullptr); }

// Null when nothing is attached or the attached element is not an IPartitionSet.
IPartitionSet* IFullWaxup::GetPartitionSetUnit() const { return dynamic_cast<IPartitionSet*>(m_pPartitionSet); }

void IFullWaxup::SetPartitionSet(IElement* set)
{
    if (set == m_pPartitionSet)
        return;
    IElement* old = m_pPartitionSet;
    m_pPartitionSet = set;
    // The new set takes this wax-up as its parent before the old one is deleted.
    if (set)
        set->SetParentSubject(this);
    delete old;
}

IJawCurve::IJawCurve(IDentalFramework* parent) : IElement(eUnknownElement), m_pParent(parent)
{
    SetParentSubject(parent);
}

ISectionSet::ISectionSet(IPreparation* parent)
    : ICoreUnit(eUnknownElement, eUnitSectionSet, parent ? parent->GetTooth() : nullptr), m_pParent(parent)
{
    SetParentSubject(parent);
}

void IFullWaxup::SetUnitCentres(int32_t count, const VUZ::CPoint3f* centres)
{
    // Replaces the earlier centres with a copy. A null pointer or a count of 0 or less gives an
    // empty range, which clears the list.
    m_centres.assign(centres && count > 0 ? centres : nullptr, centres && count > 0 ? centres + count : nullptr);
}

// Belongs to the wax-up and not to one tooth, so its tooth is null and its tooth number -1.
IPartitionSet::IPartitionSet(IFullWaxup* parent)
    : ICoreUnit(ePartitionSetElement, eUnitPartitionSet, nullptr), m_pParent(parent)
{
    SetParentSubject(parent);
}

} // namespace RuraraZuvoda::Framework
