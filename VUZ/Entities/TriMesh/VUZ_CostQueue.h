// The decimation's cost queue: an ordered map from cost to vertex with unique keys, ascending, kept
// as a B+-tree of wide nodes. A search descends through a few nodes of many keys each instead of a
// balanced tree's twenty-odd nodes of one key, so a queue of millions of entries costs a cache miss
// or two where the tree cost twenty; the entries of a leaf lie side by side, so walking the queue
// in order reads memory in sequence.
//
// It offers the part of std::map's interface the decimation uses, with the same meaning, except
// that any insertion or erasure invalidates every iterator (entries move within and between
// leaves). The iterator before end() cannot be reached by decrementing end().
#pragma once

#include "VUZ/Misc/VUZ_Allocation.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>
#include <vector>

namespace VUZ {

class CVertex;

class CCostQueue {
public:
    using key_type = double;
    using mapped_type = CVertex*;
    // An entry: first is the key, second the vertex.
    struct value_type {
        double first;
        CVertex* second;
    };
    using size_type = std::size_t;

private:
    static constexpr uint32_t kLeafCap = 32;
    static constexpr uint32_t kInnerCap = 32; // children
    // A bulk-built leaf is filled to this, leaving room for the insertions that follow.
    static constexpr uint32_t kLeafFill = 32;
    static constexpr uint32_t kInnerFill = 24;

    struct Inner;
    struct Node {
        Inner* parent = nullptr;
        uint32_t count = 0; // entries of a leaf, children of an inner node
        bool leaf = true;
    };
    struct Leaf : Node {
        Leaf* prev = nullptr;
        Leaf* next = nullptr;
        alignas(64) value_type e[kLeafCap]; // from a cache line's start
    };
    // child[i] holds the keys k with keys[i - 1] <= k < keys[i].
    struct Inner : Node {
        double keys[kInnerCap - 1];
        Node* child[kInnerCap];
    };

public:
    class iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = CCostQueue::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = value_type*;
        using reference = value_type&;

        iterator() = default;
        reference operator*() const { return m_leaf->e[m_i]; }
        pointer operator->() const { return &m_leaf->e[m_i]; }
        iterator& operator++()
        {
            if (++m_i == m_leaf->count) {
                m_leaf = m_leaf->next;
                m_i = 0;
            }
            return *this;
        }
        iterator operator++(int)
        {
            iterator old = *this;
            ++*this;
            return old;
        }
        // Not from end().
        iterator& operator--()
        {
            assert(m_leaf);
            if (m_i == 0) {
                m_leaf = m_leaf->prev;
                m_i = m_leaf->count;
            }
            --m_i;
            return *this;
        }
        iterator operator--(int)
        {
            iterator old = *this;
            --*this;
            return old;
        }
        bool operator==(const iterator& o) const { return m_leaf == o.m_leaf && m_i == o.m_i; }
        bool operator!=(const iterator& o) const { return !(*this == o); }

    private:
        friend class CCostQueue;
        iterator(Leaf* leaf, uint32_t i) : m_leaf(leaf), m_i(i) {}
        Leaf* m_leaf = nullptr;
        uint32_t m_i = 0;
    };
    using const_iterator = iterator;

    CCostQueue() { Init(); }
    ~CCostQueue() { FreeAll(); }
    CCostQueue(const CCostQueue&) = delete;
    CCostQueue& operator=(const CCostQueue&) = delete;

    size_type size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void clear()
    {
        FreeAll();
        Init();
    }

    iterator begin() const { return m_size ? iterator(m_first, 0) : end(); }
    iterator end() const { return iterator(); }

    // The first entry whose key is not below key.
    iterator lower_bound(double key) const
    {
        Leaf* leaf = Descend(key);
        const uint32_t i = LeafLowerBound(leaf, key);
        if (i < leaf->count)
            return iterator(leaf, i);
        return leaf->next ? iterator(leaf->next, 0) : end();
    }
    // The first entry whose key is above key.
    iterator upper_bound(double key) const
    {
        iterator it = lower_bound(key);
        if (it != end() && it->first == key)
            ++it;
        return it;
    }
    iterator find(double key) const
    {
        iterator it = lower_bound(key);
        return it != end() && it->first == key ? it : end();
    }
    size_type count(double key) const { return find(key) != end() ? 1 : 0; }
    // Whether the key is held, searched first in the leaf of near and its neighbours (a key close
    // to near's is usually there), else from the root.
    bool ContainsNear(iterator near, double key) const
    {
        const Leaf* leaf = near.m_leaf;
        if (leaf) {
            if (key < leaf->e[0].first) {
                if (leaf->prev && !(key > leaf->prev->e[leaf->prev->count - 1].first))
                    leaf = leaf->prev;
            } else if (key > leaf->e[leaf->count - 1].first) {
                if (leaf->next && !(key < leaf->next->e[0].first))
                    leaf = leaf->next;
            }
            if (!(key < leaf->e[0].first) && !(key > leaf->e[leaf->count - 1].first)) {
                const uint32_t i = LeafLowerBound(leaf, key);
                return i < leaf->count && leaf->e[i].first == key;
            }
            // Between two neighbouring leaves: not held.
            if (key < leaf->e[0].first && leaf->prev && key > leaf->prev->e[leaf->prev->count - 1].first)
                return false;
            if (key > leaf->e[leaf->count - 1].first && leaf->next && key < leaf->next->e[0].first)
                return false;
        }
        return find(key) != end();
    }

    // Inserts unless the key is held; the entry of the key and whether it was inserted.
    std::pair<iterator, bool> emplace(double key, CVertex* vertex)
    {
        Leaf* leaf = Descend(key);
        const uint32_t i = LeafLowerBound(leaf, key);
        if (i < leaf->count && leaf->e[i].first == key)
            return {iterator(leaf, i), false};
        if (i == leaf->count && leaf->next && leaf->next->e[0].first == key)
            return {iterator(leaf->next, 0), false};
        return {InsertAt(leaf, i, key, vertex), true};
    }
    // As emplace, the new key going just before hint, which saves the search when the hint is
    // right; the entry of the key.
    iterator emplace_hint(iterator hint, double key, CVertex* vertex)
    {
        // Inside a leaf that has room, between two of its keys: no search.
        if (hint.m_leaf && hint.m_i > 0 && hint.m_leaf->count < kLeafCap && hint.m_leaf->e[hint.m_i - 1].first < key &&
            key < hint.m_leaf->e[hint.m_i].first)
            return InsertAt(hint.m_leaf, hint.m_i, key, vertex);
        return emplace(key, vertex).first;
    }

    // Erases the entry; the one after it.
    iterator erase(iterator it)
    {
        Leaf* leaf = it.m_leaf;
        assert(leaf && it.m_i < leaf->count);
        value_type* e = leaf->e;
        std::memmove(e + it.m_i, e + it.m_i + 1, (leaf->count - it.m_i - 1) * sizeof(value_type));
        --leaf->count;
        --m_size;
        if (leaf->count > 0)
            return it.m_i < leaf->count ? it : iterator(leaf->next, 0);
        Leaf* after = leaf->next;
        if (leaf->parent)
            RemoveLeaf(leaf);
        return after ? iterator(after, 0) : end();
    }
    size_type erase(double key)
    {
        iterator it = find(key);
        if (it == end())
            return 0;
        erase(it);
        return 1;
    }

    // Replaces the contents by entries of strictly ascending keys, built leaf by leaf.
    void AssignSorted(const std::vector<value_type>& entries)
    {
        FreeAll();
        Init();
        if (entries.empty())
            return;
        std::vector<Node*> level;
        Leaf* prev = nullptr;
        for (size_t at = 0; at < entries.size();) {
            Leaf* leaf = prev ? NewLeaf() : m_first;
            const size_t take = std::min<size_t>(kLeafFill, entries.size() - at);
            std::memcpy(leaf->e, entries.data() + at, take * sizeof(value_type));
            leaf->count = static_cast<uint32_t>(take);
            at += take;
            if (prev) {
                prev->next = leaf;
                leaf->prev = prev;
            }
            prev = leaf;
            level.push_back(leaf);
        }
        m_size = entries.size();
        while (level.size() > 1) {
            std::vector<Node*> up;
            for (size_t at = 0; at < level.size();) {
                size_t take = std::min<size_t>(kInnerFill, level.size() - at);
                // No inner node of one child where the level allows better.
                if (level.size() - at - take == 1)
                    take = level.size() - at <= kInnerCap ? level.size() - at : take - 1;
                Inner* inner = NewInner();
                for (size_t k = 0; k < take; ++k) {
                    Node* c = level[at + k];
                    c->parent = inner;
                    inner->child[k] = c;
                    if (k > 0)
                        inner->keys[k - 1] = MinKey(c);
                }
                inner->count = static_cast<uint32_t>(take);
                up.push_back(inner);
                at += take;
            }
            level.swap(up);
        }
        m_root = level.front();
    }

private:
    // Nodes come from blocks that grow to a few MiB (backed by huge pages where the system can),
    // one slot size for both kinds; a freed node's slot is reused.
    static constexpr size_t kSlot = (std::max(sizeof(Leaf), sizeof(Inner)) + 63) / 64 * 64;
    static constexpr size_t kFirstBlockBytes = size_t(64) << 10;
    static constexpr size_t kLargestBlockBytes = size_t(4) << 20;

    void* TakeSlot()
    {
        if (m_freeSlots) {
            void* slot = m_freeSlots;
            m_freeSlots = *static_cast<void**>(slot);
            return slot;
        }
        if (m_bump == m_bumpEnd) {
            const size_t bytes = std::min(kLargestBlockBytes,
                                          kFirstBlockBytes << std::min<size_t>(m_blocks.size(), 16));
            void* block = AllocateBlock(bytes);
            if (!block)
                throw std::bad_alloc();
            m_blocks.push_back(block);
            // Slots from a cache line's start.
            const uintptr_t at = (reinterpret_cast<uintptr_t>(block) + 63) & ~uintptr_t(63);
            m_bump = reinterpret_cast<char*>(at);
            m_bumpEnd = m_bump + (bytes - (at - reinterpret_cast<uintptr_t>(block))) / kSlot * kSlot;
        }
        void* slot = m_bump;
        m_bump += kSlot;
        return slot;
    }
    void GiveSlot(void* slot)
    {
        *static_cast<void**>(slot) = m_freeSlots;
        m_freeSlots = slot;
    }
    Leaf* NewLeaf() { return new (TakeSlot()) Leaf; }
    Inner* NewInner()
    {
        Inner* in = new (TakeSlot()) Inner;
        in->leaf = false;
        return in;
    }
    // Nodes are trivially destructible: their slots are given back as they are.
    void Delete(Node* n) { GiveSlot(n); }

    void Init()
    {
        m_first = NewLeaf();
        m_root = m_first;
        m_size = 0;
    }

    void FreeAll()
    {
        for (void* block : m_blocks)
            vuz_del(block);
        m_blocks.clear();
        m_freeSlots = nullptr;
        m_bump = m_bumpEnd = nullptr;
        m_root = nullptr;
        m_first = nullptr;
    }

    static double MinKey(const Node* n)
    {
        while (!n->leaf)
            n = static_cast<const Inner*>(n)->child[0];
        return static_cast<const Leaf*>(n)->e[0].first;
    }

    // The leaf whose range holds key.
    Leaf* Descend(double key) const
    {
        Node* n = m_root;
        while (!n->leaf) {
            const Inner* in = static_cast<const Inner*>(n);
            const double* k = in->keys;
            const uint32_t i = static_cast<uint32_t>(std::upper_bound(k, k + in->count - 1, key) - k);
            n = in->child[i];
        }
        return static_cast<Leaf*>(n);
    }

    static uint32_t LeafLowerBound(const Leaf* leaf, double key)
    {
        uint32_t lo = 0, n = leaf->count;
        while (n > 0) {
            const uint32_t half = n / 2;
            if (leaf->e[lo + half].first < key) {
                lo += half + 1;
                n -= half + 1;
            } else {
                n = half;
            }
        }
        return lo;
    }

    iterator InsertAt(Leaf* leaf, uint32_t i, double key, CVertex* vertex)
    {
        ++m_size;
        if (leaf->count < kLeafCap) {
            std::memmove(leaf->e + i + 1, leaf->e + i, (leaf->count - i) * sizeof(value_type));
            leaf->e[i] = value_type{key, vertex};
            ++leaf->count;
            return iterator(leaf, i);
        }
        // Split: the upper half goes to a new leaf after this one.
        Leaf* right = NewLeaf();
        const uint32_t keep = kLeafCap / 2;
        right->count = kLeafCap - keep;
        std::memcpy(right->e, leaf->e + keep, right->count * sizeof(value_type));
        leaf->count = keep;
        right->next = leaf->next;
        right->prev = leaf;
        if (leaf->next)
            leaf->next->prev = right;
        leaf->next = right;
        InsertChild(leaf, right, right->e[0].first);
        Leaf* into = leaf;
        if (i > keep) {
            into = right;
            i -= keep;
        } else if (i == keep && !(key < right->e[0].first)) {
            into = right;
            i = 0;
        }
        std::memmove(into->e + i + 1, into->e + i, (into->count - i) * sizeof(value_type));
        into->e[i] = value_type{key, vertex};
        ++into->count;
        return iterator(into, i);
    }

    static uint32_t SlotOf(const Inner* parent, const Node* child)
    {
        uint32_t s = 0;
        while (parent->child[s] != child)
            ++s;
        return s;
    }

    // Puts right, whose keys start at separator, beside its left neighbour left in left's parent.
    void InsertChild(Node* left, Node* right, double separator)
    {
        Inner* parent = left->parent;
        if (!parent) {
            Inner* root = NewInner();
            root->count = 2;
            root->child[0] = left;
            root->child[1] = right;
            root->keys[0] = separator;
            left->parent = root;
            right->parent = root;
            m_root = root;
            return;
        }
        uint32_t s = SlotOf(parent, left);
        if (parent->count == kInnerCap) {
            // Split the parent first; left and right then go into the half that holds left.
            Inner* sibling = NewInner();
            const uint32_t keep = kInnerCap / 2;
            sibling->count = kInnerCap - keep;
            const double up = parent->keys[keep - 1];
            for (uint32_t k = 0; k < sibling->count; ++k) {
                sibling->child[k] = parent->child[keep + k];
                sibling->child[k]->parent = sibling;
                if (k > 0)
                    sibling->keys[k - 1] = parent->keys[keep + k - 1];
            }
            parent->count = keep;
            InsertChild(parent, sibling, up);
            if (s >= keep) {
                parent = sibling;
                s -= keep;
            }
        }
        const uint32_t at = s + 1; // right's slot
        std::memmove(parent->child + at + 1, parent->child + at, (parent->count - at) * sizeof(Node*));
        std::memmove(parent->keys + at, parent->keys + at - 1, (parent->count - at) * sizeof(double));
        parent->child[at] = right;
        parent->keys[at - 1] = separator;
        right->parent = parent;
        ++parent->count;
    }

    // Takes an emptied leaf out of the list and the tree.
    void RemoveLeaf(Leaf* leaf)
    {
        if (leaf->prev)
            leaf->prev->next = leaf->next;
        else
            m_first = leaf->next;
        if (leaf->next)
            leaf->next->prev = leaf->prev;
        RemoveChild(leaf);
        Delete(leaf);
    }

    // Takes a child out of its parent, and a parent left without children out of its own.
    void RemoveChild(Node* child)
    {
        Inner* parent = child->parent;
        const uint32_t s = SlotOf(parent, child);
        std::memmove(parent->child + s, parent->child + s + 1, (parent->count - s - 1) * sizeof(Node*));
        // The child's range joins its left neighbour's (its lower separator goes), or the first
        // child's joins the second's.
        const uint32_t k = s > 0 ? s - 1 : 0;
        if (parent->count > 1)
            std::memmove(parent->keys + k, parent->keys + k + 1, (parent->count - 2 - k) * sizeof(double));
        --parent->count;
        if (parent->count == 0) {
            RemoveChild(parent); // never the root: the root keeps the last leaf
            Delete(parent);
            return;
        }
        // A root of one child gives way to it.
        while (m_root == parent && parent->count == 1) {
            m_root = parent->child[0];
            m_root->parent = nullptr;
            Delete(parent);
            parent = m_root->leaf ? nullptr : static_cast<Inner*>(m_root);
            if (!parent)
                break;
        }
    }

    Node* m_root = nullptr;
    Leaf* m_first = nullptr;
    size_type m_size = 0;
    std::vector<void*> m_blocks;
    void* m_freeSlots = nullptr;
    char* m_bump = nullptr;
    char* m_bumpEnd = nullptr;
};

} // namespace VUZ
