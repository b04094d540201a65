// An intrusive doubly linked list: the element carries its links and its list. An element added to
// a list goes to its end; destroying an element takes it out of its list; destroying the list
// destroys every element still in it.
#pragma once

namespace VUZ {

template <class T>
class CDoublyLinkedList;

template <class T>
class CDoublyLinkedElement {
public:
    CDoublyLinkedElement() : m_pPrev(nullptr), m_pNext(nullptr), m_pList(nullptr) {}
    virtual ~CDoublyLinkedElement()
    {
        // The derived part is gone already: unlink through the base.
        if (m_pList)
            m_pList->Unlink(this);
    }
    CDoublyLinkedElement(const CDoublyLinkedElement&) = delete;
    CDoublyLinkedElement& operator=(const CDoublyLinkedElement&) = delete;

    T* GetPrev() const { return m_pPrev; }
    T* GetNext() const { return m_pNext; }
    CDoublyLinkedList<T>* GetList() const { return m_pList; }

private:
    friend class CDoublyLinkedList<T>;
    T* m_pPrev;
    T* m_pNext;
    CDoublyLinkedList<T>* m_pList;
};

template <class T>
class CDoublyLinkedList {
public:
    CDoublyLinkedList() : m_pFirst(nullptr), m_pLast(nullptr), m_iCount(0) {}
    virtual ~CDoublyLinkedList()
    {
        while (m_pFirst)
            delete m_pFirst; // its destructor unlinks it
    }
    CDoublyLinkedList(const CDoublyLinkedList&) = delete;
    CDoublyLinkedList& operator=(const CDoublyLinkedList&) = delete;

    // Appends an element that is in no list (one in another list leaves that one first).
    void Add(T* element)
    {
        CDoublyLinkedElement<T>* e = element;
        if (e->m_pList)
            e->m_pList->Remove(element);
        e->m_pList = this;
        e->m_pPrev = m_pLast;
        e->m_pNext = nullptr;
        if (m_pLast)
            static_cast<CDoublyLinkedElement<T>*>(m_pLast)->m_pNext = element;
        else
            m_pFirst = element;
        m_pLast = element;
        ++m_iCount;
    }
    // Unlinks an element of this list; it is not destroyed.
    void Remove(T* element) { Unlink(element); }

    T* GetFirst() const { return m_pFirst; }
    T* GetLast() const { return m_pLast; }
    int Count() const { return m_iCount; }

private:
    friend class CDoublyLinkedElement<T>;

    void Unlink(CDoublyLinkedElement<T>* e)
    {
        if (e->m_pList != this)
            return;
        if (e->m_pPrev)
            static_cast<CDoublyLinkedElement<T>*>(e->m_pPrev)->m_pNext = e->m_pNext;
        else
            m_pFirst = e->m_pNext;
        if (e->m_pNext)
            static_cast<CDoublyLinkedElement<T>*>(e->m_pNext)->m_pPrev = e->m_pPrev;
        else
            m_pLast = e->m_pPrev;
        e->m_pPrev = e->m_pNext = nullptr;
        e->m_pList = nullptr;
        --m_iCount;
    }

    T* m_pFirst;
    T* m_pLast;
    int m_iCount;
};

} // namespace VUZ
