#include "outside/design_element_model/Subject.h"

#include "outside/design_element_model/CXception.h"
#include "outside/design_element_model/Element.h"

namespace RuraraZuvoda::Framework {

IObserver::~IObserver() = default;

void IObserver::OrphanedObserver()
{
    m_pSubject = nullptr;
    delete this;
}

IElement* IElementObserver::GetObservedElement() const { return dynamic_cast<IElement*>(GetSubject()); }

ISubject::~ISubject() { ISubject::ClearAllObservers(); }

void ISubject::ClearAllObservers()
{
    // Taken out first: an observer's orphan call may reach back into the subject.
    std::vector<IObserver*> gone;
    gone.swap(m_observers);
    for (IObserver* o : gone) {
        o->m_pSubject = nullptr;
        o->OrphanedObserver();
    }
}

void ISubject::Notify(const std::function<void(IObserver&)>& f)
{
    const std::vector<IObserver*> now = m_observers;
    for (IObserver* o : now)
        f(*o);
}

IObserver* ISubject::GetObserverAt(int32_t i) const
{
    if (i < 0 || i >= GetNumOfObservers())
        return nullptr;
    return m_observers[static_cast<std::size_t>(i)];
}

void ISubject::AttachObserver(IObserver* observer)
{
    CXception::NullPtrCheckException(observer);
    if (observer->m_pSubject)
        CXception::ThrowInvalidOperation();
    observer->m_pSubject = this;
    m_observers.push_back(observer);
}

} // namespace RuraraZuvoda::Framework
