// Ordered keyed store: a red-black tree whose nodes are also chained in key order.
// Equal keys are allowed: the first node of a key stands in the tree, later ones
// ("duplicates") live in the list only, right behind it. Nodes are stable handles.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_ExceptionReason.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"

#include <cstdint>
#include <new>
#include <string>

namespace VUZ {

template <class K, class V>
struct XLinkNode {
    XLinkNode* next;   // list order; null at the tail
    XLinkNode* prev;   // list order; null at the head
    XLinkNode* left;   // tree; the store's sentinel when none
    XLinkNode* right;  // tree; the store's sentinel when none
    XLinkNode* parent; // tree; null for the root and every duplicate
    int32_t colour;    // XLINK_RED, XLINK_BLACK or XLINK_DUPLICATE
    K key;
    V value;
};

enum : int32_t { XLINK_RED = 0, XLINK_BLACK = 1, XLINK_DUPLICATE = 2 };

namespace detail {

// Spellings of key and value types in location texts ("VUZ::XLinkStore<unsigned long,int>::Delete"):
// addresses and thread ids keep the names of the 32-bit build they came from.
template <class T>
struct XLinkTypeText {
    static std::string Get() { return TypeName<T>::Get(); }
};
template <>
struct XLinkTypeText<long> { // intptr_t: block addresses
    static std::string Get() { return "int"; }
};
template <>
struct XLinkTypeText<unsigned int> { // uint32_t: thread ids
    static std::string Get() { return "unsigned long"; }
};

} // namespace detail

struct XLinkStoreTestAccess;

template <class K, class V>
class VUZ_API XLinkStore {
public:
    using Node = XLinkNode<K, V>;

    // Constant: a static store (range records, the thread registry) is ready before any static
    // constructor runs.
    constexpr XLinkStore() noexcept
        : m_head(nullptr), m_tail(nullptr), m_root(&m_sentinel), m_nil(&m_sentinel), m_count(0), m_lock(), m_sentinel()
    {
        m_sentinel.next = m_sentinel.prev = m_sentinel.parent = nullptr;
        m_sentinel.left = m_sentinel.right = &m_sentinel;
        m_sentinel.colour = XLINK_BLACK;
    }
    ~XLinkStore() { Clear(); }
    XLinkStore(const XLinkStore&) = delete;
    XLinkStore& operator=(const XLinkStore&) = delete;

    Node* Insert(const K& key, const V& value);
    Node* Add(const K& key, const V& value) { return Insert(key, value); }
    void Delete(Node* node);
    void ReplaceKey(Node* node, const K& key);
    Node* Find(const K& key);
    Node* FindClosestLeft(const K& key);
    Node* GetNextUnique(Node* node);
    Node* GetPrevUnique(Node* node);

    Node* GetFirst() const { return m_head; }
    Node* GetLast() const { return m_tail; }
    int Count() const { return m_count; }
    int GetCount() const { return m_count; }
    // Frees every node; the caller makes sure no other thread uses the store.
    void Clear();

protected:
    static int Compare(const K& a, const K& b) { return a < b ? -1 : (b < a ? 1 : 0); }

private:
    friend struct XLinkStoreTestAccess;

    // Re-entrant: private steps take the lock again while an operation holds it.
    struct Guard {
        explicit Guard(XLinkStore* s) : store(s) { VUZ::EnterCriticalSection(&store->m_lock); }
        ~Guard() { VUZ::LeaveCriticalSection(&store->m_lock); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        XLinkStore* store;
    };

    [[noreturn]] static void ThrowNullNode(const char* member, long line);
    [[noreturn]] static void ThrowNoMemory(const char* member, long line);
    static std::string MemberName(const char* member);

    // The tree's mirror cases are one routine each, written for the side Left (true: the left
    // child) and called for both sides; the side is a compile-time constant.
    template <bool Left>
    static Node*& Child(Node* n) noexcept
    {
        if constexpr (Left)
            return n->left;
        else
            return n->right;
    }

    void InitNode(Node* n);
    void DoInsert(Node* n);
    void FixInsert(Node* x);
    template <bool Left>
    void FixInsertSide(Node*& x);
    // Rotate<true> turns x down to the left, its right child taking its place.
    template <bool Left>
    void Rotate(Node* x);
    void RotateLeft(Node* x) { Rotate<true>(x); }
    void RotateRight(Node* x) { Rotate<false>(x); }
    void DoDelete(Node* z);
    void FixDelete(Node* x);
    template <bool Left>
    void FixDeleteSide(Node*& x);
    void ReplaceTreeNode(Node* oldNode, Node* newNode);
    void DLLInsertBefore(Node* p, Node* n);
    void DLLAddAfter(Node* p, Node* n);
    void DLLDelete(Node* n);
    // The outermost node of the subtree on the side Left.
    template <bool Left>
    Node* Outermost(Node* n);
    Node* FindMin(Node* n) { return Outermost<true>(n); }
    Node* FindMax(Node* n) { return Outermost<false>(n); }
    // The tree neighbour of n on the side Left: TreeStep<false> is the next node.
    template <bool Left>
    Node* TreeStep(Node* n);
    Node* TreeNext(Node* n) { return TreeStep<false>(n); }
    Node* TreePrev(Node* n) { return TreeStep<true>(n); }
    template <bool Left>
    Node* StepUnique(Node* node, const char* member);

    Node* m_head;
    Node* m_tail;
    Node* m_root;
    Node* m_nil; // the sentinel: black, stands for every missing child; its parent is scratch space
    int32_t m_count;
    CRITICAL_SECTION m_lock;
    Node m_sentinel;
};

// ---------------------------------------------------------------------------------------------

template <class K, class V>
std::string XLinkStore<K, V>::MemberName(const char* member)
{
    return "VUZ::XLinkStore<" + detail::XLinkTypeText<K>::Get() + "," + detail::XLinkTypeText<V>::Get() +
           ">::" + member;
}

template <class K, class V>
void XLinkStore<K, V>::ThrowNullNode(const char* member, long line)
{
    const std::string name = MemberName(member);
    detail::ThrowParam(ZPK_NULL_PARAMETER, name.c_str(), "node", "Null Pointer", VUZ_SOURCE_FILE, line,
                       VUZ_SOURCE_STAMP);
}

template <class K, class V>
void XLinkStore<K, V>::ThrowNoMemory(const char* member, long line)
{
    const std::string name = MemberName(member);
    detail::ThrowPlain(ZPK_ALLOCATION_FAILURE, name.c_str(), VUZ_SOURCE_FILE, line, VUZ_SOURCE_STAMP);
}

template <class K, class V>
void XLinkStore<K, V>::InitNode(Node* n)
{
    n->next = n->prev = n->parent = nullptr;
    n->left = n->right = m_nil;
    n->colour = XLINK_RED;
}

template <class K, class V>
typename XLinkStore<K, V>::Node* XLinkStore<K, V>::Insert(const K& key, const V& value)
{
    Guard g(this);
    Node* n = nullptr;
    try {
        n = new Node;
    } catch (const std::bad_alloc&) {
        ThrowNoMemory("Insert", __LINE__);
    }
    InitNode(n);
    n->key = key;
    n->value = value;
    DoInsert(n);
    ++m_count;
    return n;
}

template <class K, class V>
void XLinkStore<K, V>::DoInsert(Node* n)
{
    if (m_root == m_nil) {
        m_root = n;
        n->colour = XLINK_BLACK;
        m_head = m_tail = n;
        FixInsert(n);
        return;
    }
    Node* parent = nullptr;
    Node* cur = m_root;
    int c = 0;
    while (cur != m_nil) {
        parent = cur;
        c = Compare(n->key, cur->key);
        if (c == 0)
            break;
        cur = c < 0 ? cur->left : cur->right;
    }
    if (c == 0) {
        // A later node of a present key goes behind every earlier node of that key.
        n->colour = XLINK_DUPLICATE;
        Node* succ = TreeNext(parent);
        if (succ)
            DLLInsertBefore(succ, n);
        else
            DLLAddAfter(m_tail, n);
        return;
    }
    n->parent = parent;
    if (c < 0) {
        DLLInsertBefore(parent, n);
        parent->left = n;
    } else {
        Node* succ = TreeNext(parent);
        if (succ)
            DLLInsertBefore(succ, n);
        else
            DLLAddAfter(m_tail, n);
        parent->right = n;
    }
    FixInsert(n);
}

template <class K, class V>
void XLinkStore<K, V>::FixInsert(Node* x)
{
    while (x != m_root && x->parent->colour == XLINK_RED) {
        if (x->parent == x->parent->parent->left)
            FixInsertSide<true>(x);
        else
            FixInsertSide<false>(x);
    }
    m_root->colour = XLINK_BLACK;
}

// One step of the insert repair where x's parent is the child of the grandparent on the side Left.
template <class K, class V>
template <bool Left>
void XLinkStore<K, V>::FixInsertSide(Node*& x)
{
    Node* p = x->parent;
    Node* g = p->parent;
    Node* u = Child<!Left>(g);
    if (u->colour == XLINK_RED) {
        p->colour = XLINK_BLACK;
        u->colour = XLINK_BLACK;
        g->colour = XLINK_RED;
        x = g;
        return;
    }
    if (x == Child<!Left>(p)) {
        x = p;
        Rotate<Left>(x);
    }
    x->parent->colour = XLINK_BLACK;
    x->parent->parent->colour = XLINK_RED;
    Rotate<!Left>(x->parent->parent);
}

template <class K, class V>
template <bool Left>
void XLinkStore<K, V>::Rotate(Node* x)
{
    Node* y = Child<!Left>(x);
    Child<!Left>(x) = Child<Left>(y);
    if (Child<Left>(y) != m_nil)
        Child<Left>(y)->parent = x;
    if (y != m_nil)
        y->parent = x->parent;
    if (x->parent == nullptr)
        m_root = y;
    else if (x == Child<Left>(x->parent))
        Child<Left>(x->parent) = y;
    else
        Child<!Left>(x->parent) = y;
    Child<Left>(y) = x;
    if (x != m_nil)
        x->parent = y;
}

template <class K, class V>
void XLinkStore<K, V>::Delete(Node* node)
{
    {
        Guard g(this);
        if (!node)
            ThrowNullNode("Delete", __LINE__);
        DoDelete(node);
        --m_count;
    }
    delete node;
}

template <class K, class V>
void XLinkStore<K, V>::DoDelete(Node* z)
{
    if (z->colour == XLINK_DUPLICATE) {
        DLLDelete(z);
        return;
    }
    if (z->next && z->next->colour == XLINK_DUPLICATE) {
        // The first duplicate takes over the tree position: no shape or colour changes.
        ReplaceTreeNode(z, z->next);
        DLLDelete(z);
        return;
    }
    DLLDelete(z);
    Node* y = (z->left == m_nil || z->right == m_nil) ? z : FindMin(z->right);
    Node* x = y->left != m_nil ? y->left : y->right;
    x->parent = y->parent; // also on the sentinel: the repair climbs from it
    if (y->parent == nullptr)
        m_root = x;
    else if (y == y->parent->left)
        y->parent->left = x;
    else
        y->parent->right = x;
    const bool yWasBlack = y->colour == XLINK_BLACK;
    if (y != z)
        ReplaceTreeNode(z, y);
    if (yWasBlack)
        FixDelete(x);
}

template <class K, class V>
void XLinkStore<K, V>::FixDelete(Node* x)
{
    while (x != m_root && x->colour == XLINK_BLACK) {
        if (x == x->parent->left)
            FixDeleteSide<true>(x);
        else
            FixDeleteSide<false>(x);
    }
    x->colour = XLINK_BLACK;
}

// One step of the delete repair where x is the child of its parent on the side Left; w is its sibling.
template <class K, class V>
template <bool Left>
void XLinkStore<K, V>::FixDeleteSide(Node*& x)
{
    Node* w = Child<!Left>(x->parent);
    if (w->colour == XLINK_RED) {
        w->colour = XLINK_BLACK;
        x->parent->colour = XLINK_RED;
        Rotate<Left>(x->parent);
        w = Child<!Left>(x->parent);
    }
    if (Child<Left>(w)->colour == XLINK_BLACK && Child<!Left>(w)->colour == XLINK_BLACK) {
        w->colour = XLINK_RED;
        x = x->parent;
        return;
    }
    if (Child<!Left>(w)->colour == XLINK_BLACK) {
        Child<Left>(w)->colour = XLINK_BLACK;
        w->colour = XLINK_RED;
        Rotate<!Left>(w);
        w = Child<!Left>(x->parent);
    }
    w->colour = x->parent->colour;
    x->parent->colour = XLINK_BLACK;
    Child<!Left>(w)->colour = XLINK_BLACK;
    Rotate<Left>(x->parent);
    x = m_root;
}

template <class K, class V>
void XLinkStore<K, V>::ReplaceTreeNode(Node* oldNode, Node* newNode)
{
    Guard g(this);
    newNode->colour = oldNode->colour;
    newNode->left = oldNode->left;
    newNode->right = oldNode->right;
    newNode->parent = oldNode->parent;
    if (oldNode->parent == nullptr)
        m_root = newNode;
    else if (oldNode == oldNode->parent->left)
        oldNode->parent->left = newNode;
    else
        oldNode->parent->right = newNode;
    newNode->left->parent = newNode;
    newNode->right->parent = newNode;
}

template <class K, class V>
void XLinkStore<K, V>::DLLInsertBefore(Node* p, Node* n)
{
    n->prev = p->prev;
    if (p->prev)
        p->prev->next = n;
    else
        m_head = n;
    n->next = p;
    p->prev = n;
}

template <class K, class V>
void XLinkStore<K, V>::DLLAddAfter(Node* p, Node* n)
{
    n->next = p->next;
    if (p->next)
        p->next->prev = n;
    else
        m_tail = n;
    n->prev = p;
    p->next = n;
}

template <class K, class V>
void XLinkStore<K, V>::DLLDelete(Node* n)
{
    if (n->prev)
        n->prev->next = n->next;
    else
        m_head = n->next;
    if (n->next)
        n->next->prev = n->prev;
    else
        m_tail = n->prev;
}

template <class K, class V>
template <bool Left>
typename XLinkStore<K, V>::Node* XLinkStore<K, V>::Outermost(Node* n)
{
    Guard g(this);
    while (Child<Left>(n) != m_nil)
        n = Child<Left>(n);
    return n;
}

template <class K, class V>
template <bool Left>
typename XLinkStore<K, V>::Node* XLinkStore<K, V>::TreeStep(Node* n)
{
    if (Child<Left>(n) != m_nil)
        return Outermost<!Left>(Child<Left>(n));
    Guard g(this);
    while (n->parent && n == Child<Left>(n->parent))
        n = n->parent;
    return n->parent;
}

template <class K, class V>
typename XLinkStore<K, V>::Node* XLinkStore<K, V>::Find(const K& key)
{
    Guard g(this);
    Node* cur = m_root;
    while (cur != m_nil) {
        const int c = Compare(key, cur->key);
        if (c == 0)
            return cur;
        cur = c < 0 ? cur->left : cur->right;
    }
    return nullptr;
}

template <class K, class V>
typename XLinkStore<K, V>::Node* XLinkStore<K, V>::FindClosestLeft(const K& key)
{
    Guard g(this);
    if (m_root == m_nil)
        return nullptr;
    Node* last = nullptr;
    Node* cur = m_root;
    while (cur != m_nil) {
        last = cur;
        const int c = Compare(key, cur->key);
        if (c == 0)
            return cur;
        cur = c < 0 ? cur->left : cur->right;
    }
    // The descent ends beside the argument: the last node is its predecessor or its successor.
    if (Compare(last->key, key) < 0)
        return last;
    return last->prev;
}

template <class K, class V>
typename XLinkStore<K, V>::Node* XLinkStore<K, V>::GetNextUnique(Node* node)
{
    return StepUnique<false>(node, "GetNextUnique");
}

template <class K, class V>
typename XLinkStore<K, V>::Node* XLinkStore<K, V>::GetPrevUnique(Node* node)
{
    return StepUnique<true>(node, "GetPrevUnique");
}

// A duplicate steps from the tree node of its key.
template <class K, class V>
template <bool Left>
typename XLinkStore<K, V>::Node* XLinkStore<K, V>::StepUnique(Node* node, const char* member)
{
    Guard g(this);
    if (!node)
        ThrowNullNode(member, __LINE__);
    if (node->colour == XLINK_DUPLICATE)
        node = Find(node->key);
    if (node)
        node = TreeStep<Left>(node);
    return node;
}

template <class K, class V>
void XLinkStore<K, V>::ReplaceKey(Node* node, const K& key)
{
    Guard g(this);
    if (!node)
        ThrowNullNode("ReplaceKey", __LINE__);
    DoDelete(node);
    InitNode(node);
    node->key = key;
    DoInsert(node);
}

template <class K, class V>
void XLinkStore<K, V>::Clear()
{
    Node* n = m_head;
    while (n) {
        Node* next = n->next;
        delete n;
        n = next;
    }
    m_head = m_tail = nullptr;
    m_root = m_nil;
    m_nil->parent = nullptr;
    m_count = 0;
}

extern template class XLinkStore<uint32_t, int>;

} // namespace VUZ
