// Class lists of live objects, the parent/child part of entities and the render hooks.
// Links live inside the objects, so joining and leaving a list allocates nothing. Every change of
// a list happens inside the entity-access lock; walkers hold it for the whole walk.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_ExceptionReason.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <type_traits>

namespace VUZ {

class CDebug;

// Whether a class list deletes the objects still in it when it ends. Trace objects live in static
// storage and end with the other statics.
template <class T>
struct LinkListDeletesObjects : std::true_type {};
template <>
struct LinkListDeletesObjects<CDebug> : std::false_type {};

template <class T>
class CParallelLinkListElement;

namespace detail {
// Holds the entity-access lock for a scope.
struct EntityAccessGuard {
    EntityAccessGuard() { vuz_base.EnterSectionEntityAccess(); }
    ~EntityAccessGuard() { vuz_base.LeaveSectionEntityAccess(); }
    EntityAccessGuard(const EntityAccessGuard&) = delete;
    EntityAccessGuard& operator=(const EntityAccessGuard&) = delete;
};
} // namespace detail

template <class T>
class VUZ_API CParallelLinkListHeader;

// The list header an entity's free form (in no model list) is made with: CPointSet work(kFreeEntity).
// Holders of free entities are in VUZ/Entities/VUZ_Ownership.h.
struct FreeEntityTag {
    template <class T>
    constexpr operator CParallelLinkListHeader<T>*() const noexcept
    {
        return nullptr;
    }
};
inline constexpr FreeEntityTag kFreeEntity{};

template <class T>
class VUZ_API CParallelLinkListHeader {
public:
    // Constant: a class list holds an empty list before any static object is constructed.
    constexpr CParallelLinkListHeader() noexcept : m_count(0), m_pFirst(nullptr), m_pLast(nullptr) {}
    virtual ~CParallelLinkListHeader();
    CParallelLinkListHeader(const CParallelLinkListHeader&) = delete;
    CParallelLinkListHeader& operator=(const CParallelLinkListHeader&) = delete;

    int32_t m_count;
    CParallelLinkListElement<T>* m_pFirst;
    CParallelLinkListElement<T>* m_pLast;
};

template <class T>
class VUZ_API CParallelLinkListElement {
public:
    explicit CParallelLinkListElement(CParallelLinkListHeader<T>* header = &m_GlobalListHeader)
        : m_pPrev(nullptr), m_pNext(nullptr), m_pHeader(header), m_pPending(nullptr)
    {
        // Static teardown can make objects (trace frames of destructors) after the class list ended.
        if (header == &m_GlobalListHeader && m_GlobalListEnded.load())
            m_pHeader = nullptr;
        AddToLinkedList();
    }
    virtual ~CParallelLinkListElement() { RemoveFromLinkedList(); }
    CParallelLinkListElement(const CParallelLinkListElement&) = delete;
    CParallelLinkListElement& operator=(const CParallelLinkListElement&) = delete;

    CParallelLinkListElement* GetPrev() { return m_pPrev; }
    const CParallelLinkListElement* GetPrev() const { return m_pPrev; }
    CParallelLinkListElement* GetNext() { return m_pNext; }
    const CParallelLinkListElement* GetNext() const { return m_pNext; }
    CParallelLinkListHeader<T>* GetHeader() const { return m_pHeader; }

    T* GetPtr() { return static_cast<T*>(this); }
    const T* GetPtr() const { return static_cast<const T*>(this); }
    // The object carrying a part; null for a null part.
    static T* GetPtr(CParallelLinkListElement* part) { return part ? static_cast<T*>(part) : nullptr; }

    // The counter before the step: the first entity of a kind after load or reset is number 0.
    int GetNextEntityNumber() { return m_current_number.fetch_add(1); }
    static void ResetEntityNumber() { m_current_number.store(0); }

    static CParallelLinkListHeader<T> m_GlobalListHeader;
    static std::atomic<int32_t> m_current_number;
    static std::atomic<bool> m_GlobalListEnded;

protected:
    struct DeferLink {};
    // Two-step form: the header is remembered and the part joins it only at LinkToList(), so an
    // object can set up what list walkers read before it becomes reachable.
    CParallelLinkListElement(CParallelLinkListHeader<T>* header, DeferLink)
        : m_pPrev(nullptr), m_pNext(nullptr), m_pHeader(nullptr), m_pPending(header)
    {}
    void LinkToList()
    {
        if (m_pHeader || !m_pPending)
            return;
        m_pHeader = m_pPending;
        m_pPending = nullptr;
        AddToLinkedList();
    }
    // Out of the list now, not when this part ends: a class whose walkers call its virtuals
    // leaves before its own parts go. Leaving twice does nothing.
    void RemoveFromLinkedList();

private:
    friend class CParallelLinkListHeader<T>;
    void AddToLinkedList();

    CParallelLinkListElement* m_pPrev;
    CParallelLinkListElement* m_pNext;
    CParallelLinkListHeader<T>* m_pHeader;  // the list the part is in; null while in none
    CParallelLinkListHeader<T>* m_pPending; // remembered by the two-step form until linked
};

template <class T>
constinit CParallelLinkListHeader<T> CParallelLinkListElement<T>::m_GlobalListHeader{};

// The class list of one exported class: declared beside the class, so that users do not stamp it
// out again, and stamped out once in the class's own source file.
#define VUZ_EXTERN_CLASS_LIST(T)                                     \
    extern template class VUZ_API ::VUZ::CParallelLinkListHeader<T>; \
    extern template class VUZ_API ::VUZ::CParallelLinkListElement<T>
#define VUZ_INSTANTIATE_CLASS_LIST(T)                 \
    template class ::VUZ::CParallelLinkListHeader<T>; \
    template class ::VUZ::CParallelLinkListElement<T>
template <class T>
constinit std::atomic<int32_t> CParallelLinkListElement<T>::m_current_number{0};
template <class T>
constinit std::atomic<bool> CParallelLinkListElement<T>::m_GlobalListEnded{false};

template <class T>
void CParallelLinkListElement<T>::AddToLinkedList()
{
    if (!m_pHeader)
        return;
    detail::EntityAccessGuard lock;
    if (!m_pHeader->m_pFirst) {
        m_pHeader->m_pFirst = this;
        m_pPrev = nullptr;
    } else {
        m_pPrev = m_pHeader->m_pLast;
        m_pHeader->m_pLast->m_pNext = this;
    }
    m_pHeader->m_pLast = this;
    m_pNext = nullptr;
    ++m_pHeader->m_count;
}

template <class T>
void CParallelLinkListElement<T>::RemoveFromLinkedList()
{
    if (!m_pHeader)
        return;
    detail::EntityAccessGuard lock;
    if (m_pPrev)
        m_pPrev->m_pNext = m_pNext;
    else
        m_pHeader->m_pFirst = m_pNext;
    if (m_pNext)
        m_pNext->m_pPrev = m_pPrev;
    else
        m_pHeader->m_pLast = m_pPrev;
    m_pPrev = m_pNext = nullptr;
    --m_pHeader->m_count;
    m_pHeader = nullptr;
}

template <class T>
CParallelLinkListHeader<T>::~CParallelLinkListHeader()
{
    if constexpr (LinkListDeletesObjects<T>::value) {
        // Each deletion unlinks the object from this and all its other lists.
        while (m_pFirst)
            delete m_pFirst->GetPtr();
    } else {
        // The objects outlive the list: they leave it, so ending later touches nothing freed.
        detail::EntityAccessGuard lock;
        while (m_pFirst)
            m_pFirst->RemoveFromLinkedList();
    }
    if (this == &CParallelLinkListElement<T>::m_GlobalListHeader)
        CParallelLinkListElement<T>::m_GlobalListEnded.store(true);
}

// ---------------------------------------------------------------------------------------------

template <class T>
class CParentChildLinkListElement;

template <class T>
class VUZ_API CParentChildLinkListHeader {
public:
    constexpr CParentChildLinkListHeader() noexcept : m_pFirst(nullptr), m_pLast(nullptr), m_count(0) {}
    // Deletes every entity still in the list (the children of a part, or the orphans).
    virtual ~CParentChildLinkListHeader()
    {
        while (m_pFirst)
            delete m_pFirst->GetPtr();
    }
    CParentChildLinkListHeader(const CParentChildLinkListHeader&) = delete;
    CParentChildLinkListHeader& operator=(const CParentChildLinkListHeader&) = delete;

    CParentChildLinkListElement<T>* m_pFirst;
    CParentChildLinkListElement<T>* m_pLast;
    int32_t m_count;
};

template <class T>
class VUZ_API CParentChildLinkListElement {
public:
    CParentChildLinkListElement();
    // Deletes the subtree, then leaves whatever list the part is in.
    virtual ~CParentChildLinkListElement();
    CParentChildLinkListElement(const CParentChildLinkListElement&) = delete;
    CParentChildLinkListElement& operator=(const CParentChildLinkListElement&) = delete;

    void AddToOrphanList();
    void RemoveFromOrphanList();
    void AddToChildList(CParentChildLinkListElement* element);
    void AddToSiblingList(CParentChildLinkListElement* element);
    void RemoveFromSiblingList();
    // The part is never in its own child list: nothing to do.
    void RemoveFromChildList() {}
    void Adopt(T* entity);

    CParentChildLinkListElement* GetParent() { return m_pParent; }
    const CParentChildLinkListElement* GetParent() const { return m_pParent; }
    void SetParent(CParentChildLinkListElement* element) { m_pParent = element; }
    CParentChildLinkListHeader<T>* GetChildren() { return m_pChildren; }
    const CParentChildLinkListHeader<T>* GetChildren() const { return m_pChildren; }
    CParentChildLinkListElement* GetPrev() { return m_pPrevSibling; }
    const CParentChildLinkListElement* GetPrev() const { return m_pPrevSibling; }
    CParentChildLinkListElement* GetNext() { return m_pNextSibling; }
    const CParentChildLinkListElement* GetNext() const { return m_pNextSibling; }
    CParentChildLinkListHeader<T>* GetOrphanListHeader() const { return m_pOrphanHeader; }

    T* GetPtr() { return static_cast<T*>(this); }
    const T* GetPtr() const { return static_cast<const T*>(this); }
    static T* GetPtr(CParentChildLinkListElement* part) { return part ? static_cast<T*>(part) : nullptr; }

    static CParentChildLinkListHeader<T> m_ListHeader; // the orphan list

private:
    // Each part is in one list at most: adding it elsewhere takes it out of the old one first,
    // so no list keeps a link to a part that is gone.
    void AddToList(CParentChildLinkListHeader<T>* header, CParentChildLinkListElement* element);
    void RemoveFromList(CParentChildLinkListHeader<T>* header);

    CParentChildLinkListHeader<T>* m_pOrphanHeader;
    CParentChildLinkListElement* m_pParent;
    CParentChildLinkListHeader<T>* m_pChildren;
    CParentChildLinkListElement* m_pPrevSibling;
    CParentChildLinkListElement* m_pNextSibling;
    CParentChildLinkListHeader<T>* m_pInList; // the list the sibling links belong to
};

template <class T>
constinit CParentChildLinkListHeader<T> CParentChildLinkListElement<T>::m_ListHeader{};

template <class T>
CParentChildLinkListElement<T>::CParentChildLinkListElement()
    : m_pOrphanHeader(nullptr), m_pParent(nullptr), m_pChildren(nullptr), m_pPrevSibling(nullptr),
      m_pNextSibling(nullptr), m_pInList(nullptr)
{
    m_pChildren = new (std::nothrow) CParentChildLinkListHeader<T>;
    if (!m_pChildren)
        detail::ThrowTyped(ZPK_ALLOCATION_FAILURE, "VUZ::CParentChildLinkListElement<", TypeName<T>::Get(),
                           ">::CParentChildLinkListElement", VUZ_SOURCE_FILE, __LINE__, VUZ_SOURCE_STAMP);
}

template <class T>
CParentChildLinkListElement<T>::~CParentChildLinkListElement()
{
    delete m_pChildren;
    m_pChildren = nullptr;
    if (m_pInList)
        RemoveFromList(m_pInList);
    m_pOrphanHeader = nullptr;
    m_pParent = nullptr;
}

template <class T>
void CParentChildLinkListElement<T>::AddToList(CParentChildLinkListHeader<T>* header,
                                               CParentChildLinkListElement* element)
{
    if (!header || !element)
        return;
    detail::EntityAccessGuard lock;
    if (element->m_pInList)
        element->RemoveFromList(element->m_pInList);
    element->m_pNextSibling = nullptr;
    element->m_pPrevSibling = header->m_pLast;
    if (header->m_pLast)
        header->m_pLast->m_pNextSibling = element;
    else
        header->m_pFirst = element;
    header->m_pLast = element;
    ++header->m_count;
    element->m_pInList = header;
}

template <class T>
void CParentChildLinkListElement<T>::RemoveFromList(CParentChildLinkListHeader<T>* header)
{
    if (!header || m_pInList != header)
        return;
    detail::EntityAccessGuard lock;
    if (m_pPrevSibling)
        m_pPrevSibling->m_pNextSibling = m_pNextSibling;
    else
        header->m_pFirst = m_pNextSibling;
    if (m_pNextSibling)
        m_pNextSibling->m_pPrevSibling = m_pPrevSibling;
    else
        header->m_pLast = m_pPrevSibling;
    m_pPrevSibling = m_pNextSibling = nullptr;
    --header->m_count;
    m_pInList = nullptr;
    if (header == m_pOrphanHeader) // membership and header stay in step
        m_pOrphanHeader = nullptr;
}

template <class T>
void CParentChildLinkListElement<T>::AddToOrphanList()
{
    detail::EntityAccessGuard lock;
    AddToList(&m_ListHeader, this);
    m_pOrphanHeader = &m_ListHeader;
}

template <class T>
void CParentChildLinkListElement<T>::RemoveFromOrphanList()
{
    if (!m_pOrphanHeader)
        return;
    detail::EntityAccessGuard lock;
    RemoveFromList(m_pOrphanHeader);
    m_pOrphanHeader = nullptr;
}

template <class T>
void CParentChildLinkListElement<T>::AddToChildList(CParentChildLinkListElement* element)
{
    AddToList(m_pChildren, element);
}

template <class T>
void CParentChildLinkListElement<T>::AddToSiblingList(CParentChildLinkListElement* element)
{
    if (m_pParent)
        AddToList(m_pParent->m_pChildren, element);
}

template <class T>
void CParentChildLinkListElement<T>::RemoveFromSiblingList()
{
    if (m_pParent)
        RemoveFromList(m_pParent->m_pChildren);
}

template <class T>
void CParentChildLinkListElement<T>::Adopt(T* entity)
{
    if (!entity)
        return;
    CParentChildLinkListElement* part = static_cast<CParentChildLinkListElement*>(entity);
    if (part == this)
        return;
    detail::EntityAccessGuard lock;
    // Adopting an ancestor would close a cycle that subtree deletion never leaves.
    for (CParentChildLinkListElement* a = m_pParent; a; a = a->m_pParent)
        if (a == part)
            return;
    if (part->m_pParent) {
        part->RemoveFromList(part->m_pParent->m_pChildren);
    } else if (part->m_pOrphanHeader) {
        part->RemoveFromList(part->m_pOrphanHeader);
    }
    part->m_pParent = this;
    AddToList(m_pChildren, part);
}

// ---------------------------------------------------------------------------------------------

// Drawing hooks of a drawable kind, installed by the application at start-up.
template <class T>
class VUZ_API CRenderCallbacks {
public:
    using Function = void (*)(T*);

    static void InstallCallback_Static(Function function) { m_fp_static.store(function, std::memory_order_release); }
    static void InstallCallback_Moving(Function function) { m_fp_moving.store(function, std::memory_order_release); }

    static void Static(T* entity)
    {
        if (Function f = m_fp_static.load(std::memory_order_acquire))
            f(entity);
    }
    static void Moving(T* entity)
    {
        if (Function f = m_fp_moving.load(std::memory_order_acquire))
            f(entity);
    }

    static std::atomic<Function> m_fp_static;
    static std::atomic<Function> m_fp_moving;
};

template <class T>
constinit std::atomic<typename CRenderCallbacks<T>::Function> CRenderCallbacks<T>::m_fp_static{nullptr};
template <class T>
constinit std::atomic<typename CRenderCallbacks<T>::Function> CRenderCallbacks<T>::m_fp_moving{nullptr};

} // namespace VUZ
