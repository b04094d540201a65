// Snapshots of class lists and object lists of entities.
// A snapshot locks the free entities of a class with itself as owner and unlocks them when it
// ends, so two commands on different threads never work on the same entity. Taking and releasing
// a snapshot run entirely inside the entity-access lock. The frame's snapshot (CEntityListDrawn) also
// takes what a waiting command holds, without locking it.
#pragma once

#include "VUZ/Misc/VUZ_Allocation.h"
#include "VUZ/Misc/VUZ_ExceptionReason.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"
#include "VUZ/VUZ_Base/Lists/VUZ_WaitingHolds.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"

#include <cstdint>
#include <new>

namespace VUZ {

class CPointSet;
class CTriangulation;
class CNURBS_Curve;
class CNURBS_Surface;
class CLineSet;
class CVector;

// Kinds whose object lists create entities with New(): each has a default constructor and one that
// takes a list header (null: in no class list).
template <class T>
inline constexpr bool ObjectListCanCreate = false;
template <>
inline constexpr bool ObjectListCanCreate<CPointSet> = true;
template <>
inline constexpr bool ObjectListCanCreate<CTriangulation> = true;
template <>
inline constexpr bool ObjectListCanCreate<CNURBS_Curve> = true;
template <>
inline constexpr bool ObjectListCanCreate<CNURBS_Surface> = true;
template <>
inline constexpr bool ObjectListCanCreate<CLineSet> = true;
template <>
inline constexpr bool ObjectListCanCreate<CVector> = true;

namespace detail {
// The one way into an entity's private Lock; entity classes befriend it.
struct EntityListAccess {
    template <class T>
    static void Lock(T* entity, const void* owner) { entity->Lock(owner); }
};
} // namespace detail

// What the end of an object list does to a node's entity.
enum EObjectListMode : int32_t { OBJLIST_UNLOCK = 0, OBJLIST_DELETE = 1, OBJLIST_KEEP = 2 };

template <class T>
struct CZPK_ObjectListNode {
    T* entity;
    int32_t mode;
    CZPK_ObjectListNode* prev;
    CZPK_ObjectListNode* next;
};

template <class T>
class CZPK_ObjectList {
public:
    using Node = CZPK_ObjectListNode<T>;

    explicit CZPK_ObjectList(int temporary = 0)
        : m_bTemporary(temporary), m_pHead(nullptr), m_pTail(nullptr), m_pCursor(nullptr), m_count(0) {}
    ~CZPK_ObjectList() { DisposeAll(); }
    CZPK_ObjectList(const CZPK_ObjectList&) = delete;
    CZPK_ObjectList& operator=(const CZPK_ObjectList&) = delete;

    void Add(T* entity, int mode);
    // A temporary list's entities are in no class list and die with it; otherwise the entity joins
    // the model, locked by its creator until the list ends.
    T* New()
        requires ObjectListCanCreate<T>;

    T* GetFirst() const;
    T* GetNext() const;
    T* GetLast() const;
    T* GetAt(int index) const;
    T* PopFront();
    void Clear();

    int Count() const { return m_count; }
    int IsTemporary() const { return m_bTemporary; }

private:
    void DisposeAll();

    int32_t m_bTemporary;
    Node* m_pHead;
    Node* m_pTail;
    mutable Node* m_pCursor;

public:
    int32_t m_count; // the number of nodes; users read it directly
};

template <class T>
void CZPK_ObjectList<T>::Add(T* entity, int mode)
{
    void* mem = vuz_new(sizeof(Node));
    if (!mem)
        detail::ThrowTyped(ZPK_ALLOCATION_FAILURE, "VUZ::CZPK_ObjectList<", TypeName<T>::Get(), ">::Add",
                           VUZ_SOURCE_FILE, __LINE__, VUZ_SOURCE_STAMP);
    Node* n = new (mem) Node{entity, mode, m_pTail, nullptr};
    if (m_pTail)
        m_pTail->next = n;
    else
        m_pHead = n;
    m_pTail = n;
    ++m_count;
}

template <class T>
T* CZPK_ObjectList<T>::New()
    requires ObjectListCanCreate<T>
{
    T* entity = m_bTemporary ? new T(kFreeEntity) : new T();
    try {
        Add(entity, m_bTemporary ? OBJLIST_DELETE : OBJLIST_UNLOCK);
    } catch (...) {
        delete entity;
        throw;
    }
    return entity;
}

template <class T>
T* CZPK_ObjectList<T>::GetFirst() const
{
    m_pCursor = m_pHead;
    return m_pCursor ? m_pCursor->entity : nullptr;
}

template <class T>
T* CZPK_ObjectList<T>::GetNext() const
{
    if (!m_pCursor)
        return nullptr;
    m_pCursor = m_pCursor->next;
    return m_pCursor ? m_pCursor->entity : nullptr;
}

template <class T>
T* CZPK_ObjectList<T>::GetLast() const
{
    m_pCursor = m_pTail;
    return m_pCursor ? m_pCursor->entity : nullptr;
}

template <class T>
T* CZPK_ObjectList<T>::GetAt(int index) const
{
    if (index < 0 || index > m_count - 1) {
        Output.Warning("Index out of range");
        return nullptr;
    }
    Node* n = m_pHead;
    for (int i = 0; i < index; ++i)
        n = n->next;
    m_pCursor = n;
    return n->entity;
}

template <class T>
T* CZPK_ObjectList<T>::PopFront()
{
    Node* n = m_pHead;
    if (!n)
        return nullptr;
    m_pHead = n->next;
    if (m_pHead)
        m_pHead->prev = nullptr;
    else
        m_pTail = nullptr;
    --m_count;
    if (m_pCursor == n) // the next GetNext must not reach the released node
        m_pCursor = nullptr;
    T* entity = n->entity;
    n->~Node();
    vuz_del(n);
    return entity;
}

template <class T>
void CZPK_ObjectList<T>::DisposeAll()
{
    Node* n = m_pHead;
    while (n) {
        Node* next = n->next;
        if (T* e = n->entity) {
            if (n->mode == OBJLIST_UNLOCK) {
                // The list publishes what it holds as its creator: a snapshot's lock is left alone.
                if constexpr (requires { e->UnlockIfCreator(); })
                    e->UnlockIfCreator();
                else if constexpr (requires { e->Unlock(); })
                    e->Unlock();
            } else if (n->mode == OBJLIST_DELETE) {
                delete e;
            }
        }
        n->~Node();
        vuz_del(n);
        n = next;
    }
    m_pHead = m_pTail = m_pCursor = nullptr;
    m_count = 0;
}

template <class T>
void CZPK_ObjectList<T>::Clear()
{
    DisposeAll();
}

// ---------------------------------------------------------------------------------------------

template <class T>
class CEntityListBase {
public:
    T* operator[](int index) const
    {
        if (index < 0 || index > m_count - 1) {
            Output.Warning("CEntityList index out of range");
            return nullptr;
        }
        return m_entities[index];
    }
    int Size() const { return m_count; }

    CEntityListBase(const CEntityListBase&) = delete;
    CEntityListBase& operator=(const CEntityListBase&) = delete;

protected:
    CEntityListBase() : m_count(0), m_entities(nullptr) {}
    ~CEntityListBase() = default;

    static CParallelLinkListHeader<T>* ListOf(CParallelLinkListHeader<T>* header)
    {
        return header ? header : &CParallelLinkListElement<T>::m_GlobalListHeader;
    }
    // Keeps, in list order, the objects that pass; the array has a slot per listed object.
    template <class Filter>
    void Gather(CParallelLinkListHeader<T>* list, Filter keep)
    {
        m_count = 0;
        Alloc1D(m_entities, list->m_count);
        for (CParallelLinkListElement<T>* p = list->m_pFirst; p; p = p->GetNext()) {
            T* e = p->GetPtr();
            if (keep(e))
                m_entities[m_count++] = e;
        }
    }
    void FreeEntities()
    {
        if (m_entities)
            Free1D(m_entities);
    }
    static CZPK_ObjectList<T>* NewObjectList(const char* suffix, long line)
    {
        void* mem = vuz_new(sizeof(CZPK_ObjectList<T>));
        if (!mem)
            detail::ThrowTyped(ZPK_ALLOCATION_FAILURE, "VUZ::CEntityListBase<", TypeName<T>::Get(), suffix,
                               VUZ_SOURCE_FILE, line, VUZ_SOURCE_STAMP);
        return new (mem) CZPK_ObjectList<T>(1);
    }
    static void DeleteObjectList(CZPK_ObjectList<T>*& list)
    {
        if (!list)
            return;
        list->~CZPK_ObjectList<T>();
        vuz_del(list);
        list = nullptr;
    }

    int32_t m_count;
    T** m_entities; // null when the class list was empty
};

namespace detail {

// The snapshot steps shared by the visible and the selected variants.
template <class T>
class CEntityListLocked : public CEntityListBase<T> {
public:
    ~CEntityListLocked()
    {
        EntityAccessGuard lock;
        Release();
    }

    // Deletes one entity of the snapshot; its entry becomes null and the count stays.
    void DeleteAt(int i)
    {
        EntityAccessGuard lock;
        T* e = i >= 0 && i < this->m_count ? this->m_entities[i] : nullptr;
        if (!e)
            return;
        this->m_entities[i] = nullptr;
        RefillObjectList();
        delete e;
    }
    // Deletes every entity of the snapshot; the count stays, the entries become null.
    void DeleteAll()
    {
        EntityAccessGuard lock;
        if (m_pObjectList)
            m_pObjectList->Clear();
        for (int i = 0; i < this->m_count; ++i) {
            if (T* e = this->m_entities[i]) {
                this->m_entities[i] = nullptr;
                delete e;
            }
        }
    }

protected:
    explicit CEntityListLocked(CParallelLinkListHeader<T>* header) : m_pObjectList(nullptr), m_pHeader(header) {}

    // The object list must never hand a deleted entity to an iterator.
    void RefillObjectList()
    {
        if (!m_pObjectList)
            return;
        m_pObjectList->Clear();
        for (int k = 0; k < this->m_count; ++k)
            if (T* e = this->m_entities[k])
                m_pObjectList->Add(e, OBJLIST_KEEP);
    }

    template <class Filter>
    void Take(Filter keep)
    {
        EntityAccessGuard lock;
        try {
            m_pObjectList = this->NewObjectList(">::CEntityList", __LINE__);
            this->Gather(this->ListOf(m_pHeader), keep);
            NoteHolder(this);
            for (int i = 0; i < this->m_count; ++i) {
                // What a waiting command holds stays in its lock.
                if (this->m_entities[i]->LockedBy() == nullptr)
                    EntityListAccess::Lock(this->m_entities[i], this);
                m_pObjectList->Add(this->m_entities[i], OBJLIST_KEEP);
            }
        } catch (...) {
            // A snapshot that fails is never destroyed: give back what it took.
            Release();
            throw;
        }
    }

    // Unlocks what this snapshot still owns; entities deleted meanwhile are no longer listed.
    void Release()
    {
        CParallelLinkListHeader<T>* list = this->ListOf(m_pHeader);
        for (CParallelLinkListElement<T>* p = list->m_pFirst; p; p = p->GetNext()) {
            T* e = p->GetPtr();
            if (e->LockedBy() == this)
                e->Unlock();
        }
        ForgetHolder(this);
        this->FreeEntities();
        this->m_count = 0;
        this->DeleteObjectList(m_pObjectList);
    }

    CZPK_ObjectList<T>* m_pObjectList;
    CParallelLinkListHeader<T>* m_pHeader; // null: the class list of T
};

} // namespace detail

// The unlocked entities on visible layers (an entity without a layer counts as visible).
template <class T>
class CEntityList : public detail::CEntityListLocked<T> {
public:
    explicit CEntityList(CParallelLinkListHeader<T>* header = nullptr) : detail::CEntityListLocked<T>(header)
    {
        this->Take([](T* e) { return e->LockedBy() == nullptr && e->IsLayerVisable(); });
    }
};

// What a frame draws: the unlocked entities on visible layers, locked by the snapshot, and those
// that a command holds while it waits for its user (CWaitingForUser), left in the command's lock.
template <class T>
class CEntityListDrawn : public detail::CEntityListLocked<T> {
public:
    explicit CEntityListDrawn(CParallelLinkListHeader<T>* header = nullptr) : detail::CEntityListLocked<T>(header)
    {
        this->Take([](T* e) {
            const void* owner = e->LockedBy();
            return (owner == nullptr || detail::HolderWaits(owner)) && e->IsLayerVisable();
        });
    }
};

// The selected, unlocked entities on visible layers.
template <class T>
class CEntityListSelected : public detail::CEntityListLocked<T> {
public:
    explicit CEntityListSelected(CParallelLinkListHeader<T>* header = nullptr) : detail::CEntityListLocked<T>(header)
    {
        this->Take(&Selectable);
    }

    // Gathers the selected entities of the list again, without locking them; the locks and the
    // header of the construction stay.
    void Reset(CParallelLinkListHeader<T>* header)
    {
        detail::EntityAccessGuard lock;
        this->FreeEntities();
        this->m_count = 0;
        this->Gather(this->ListOf(header), &Selectable);
    }

private:
    static bool Selectable(T* e) { return e->LockedBy() == nullptr && e->IsSelected() && e->IsLayerVisable(); }
};

// Every object of a list, locking nothing (dumps and dialogs).
template <class T>
class CEntityListAll : public CEntityListBase<T> {
public:
    explicit CEntityListAll(CParallelLinkListHeader<T>* header = nullptr) : m_pObjectList(nullptr)
    {
        detail::EntityAccessGuard lock;
        try {
            m_pObjectList = this->NewObjectList(">::CEntityListAll", __LINE__);
            this->Gather(this->ListOf(header), [](T*) { return true; });
            for (int i = 0; i < this->m_count; ++i)
                m_pObjectList->Add(this->m_entities[i], OBJLIST_KEEP);
        } catch (...) {
            this->FreeEntities();
            this->DeleteObjectList(m_pObjectList);
            throw;
        }
    }
    ~CEntityListAll()
    {
        detail::EntityAccessGuard lock;
        this->FreeEntities();
        this->DeleteObjectList(m_pObjectList);
    }

private:
    CZPK_ObjectList<T>* m_pObjectList;
};

} // namespace VUZ
