/*
 * Tests the list-and-tree store from two sides: long random runs compared with a std::multimap,
 * and small fixed cases with hand-worked results. Each node sits in one ordered list, while just
 * the first node of a run of equal keys is also in the red-black tree. CheckStore walks both
 * structures and returns a text naming a broken rule, so a test compares its result with an empty
 * string. It reads the tree through the access struct without taking the store's lock, so no other
 * thread may be changing the store meanwhile.
 */
#include "VUZ/VUZ_Base/Lists/XLinkRBTree.h"
#include "VUZ/Misc/VUZ_Exception.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace VUZ {

// Reads the tree side of a store, which the public interface does not show.
struct XLinkStoreTestAccess {
    template <class K, class V>
    static XLinkNode<K, V>* Root(XLinkStore<K, V>& s)
    {
        return s.m_root;
    }
    template <class K, class V>
    static XLinkNode<K, V>* Nil(XLinkStore<K, V>& s)
    {
        return s.m_nil;
    }
};

} // namespace VUZ

namespace {

using VUZ::XLinkNode;
using VUZ::XLinkStore;
using Access = VUZ::XLinkStoreTestAccess;

// Checks every invariant of the store; returns an empty text when all hold.
template <class K, class V>
std::string CheckStore(XLinkStore<K, V>& s)
{
    using Node = XLinkNode<K, V>;
    // The sentinel stands for each missing child, so the checks below rely on it being black and
    // linked to itself. Its parent is not checked.
    Node* nil = Access::Nil(s);
    Node* root = Access::Root(s);
    if (nil->colour != VUZ::XLINK_BLACK || nil->left != nil || nil->right != nil)
        return "sentinel changed";

    // List: links both ways, ascending keys, tree node first in its run, duplicates after it.
    int n = 0;
    std::vector<Node*> treeNodesInList;
    Node* prev = nullptr;
    for (Node* p = s.GetFirst(); p; p = p->next) {
        // Bounds the walk so that a list linked into a ring still ends. With a count of 3 the
        // fifth node returns here; a list just one node too long leaves the loop and fails the
        // count comparison below.
        if (++n > s.Count() + 1)
            return "list longer than count";
        if (p->prev != prev)
            return "list prev link broken";
        if (prev && p->key < prev->key)
            return "list not in key order";
        // Descending keys were refused above, so a node either repeats its neighbour's key or
        // starts a run. For keys 5, 5, 10 the first and third nodes start runs and the second must
        // be a duplicate.
        const bool startsRun = !prev || prev->key < p->key;
        if (startsRun) {
            if (p->colour == VUZ::XLINK_DUPLICATE)
                return "run starts with a duplicate";
            treeNodesInList.push_back(p);
        } else {
            if (p->colour != VUZ::XLINK_DUPLICATE)
                return "second node of a run is not a duplicate";
            // A duplicate's unused links have two different empty values: a null parent, but the
            // sentinel as both children.
            if (p->parent != nullptr || p->left != nil || p->right != nil)
                return "duplicate has tree links";
        }
        prev = p;
    }
    // For an empty list prev is still null, so the tail must be null too.
    if (s.GetLast() != prev)
        return "list tail wrong";
    if (n != s.Count())
        return "count differs from list length";

    // Tree: black root, no red-red, equal black height, parents consistent, in-order = run heads.
    if (n == 0)
        return root == nil ? "" : "empty list but tree not empty";
    // The root's parent is null, not the sentinel, so code that climbs the tree has to stop on
    // null.
    if (root->parent != nullptr)
        return "root has a parent";
    if (root->colour != VUZ::XLINK_BLACK)
        return "root not black";
    std::vector<Node*> inorder;
    std::string err;
    // The lambda receives itself as a parameter because it has no name to recurse by. It returns
    // the black height with the sentinel counted as 1, so a lone black root gives 2. A later fault
    // overwrites err, which is enough since any text fails the check.
    auto walk = [&](auto&& self, Node* t) -> int {
        if (t == nil)
            return 1;
        // Catches a duplicate that is still linked into the tree, and does not descend below it.
        if (t->colour != VUZ::XLINK_RED && t->colour != VUZ::XLINK_BLACK) {
            err = "tree node with colour " + std::to_string(t->colour);
            return 0;
        }
        if (t->left != nil && t->left->parent != t)
            err = "left child's parent wrong";
        if (t->right != nil && t->right->parent != t)
            err = "right child's parent wrong";
        // Children may be the sentinel here; its colour can be read like any other and was found
        // black above.
        if (t->colour == VUZ::XLINK_RED && (t->left->colour == VUZ::XLINK_RED || t->right->colour == VUZ::XLINK_RED))
            err = "red node with red child";
        const int lh = self(self, t->left);
        inorder.push_back(t);
        const int rh = self(self, t->right);
        if (lh != rh)
            err = "black heights differ";
        return lh + (t->colour == VUZ::XLINK_BLACK ? 1 : 0);
    };
    walk(walk, root);
    if (!err.empty())
        return err;
    // Compares node pointers, not keys. As the list is already known to be ascending, equality
    // proves the tree's search order as well, and that every run has exactly one node in the tree.
    if (inorder != treeNodesInList)
        return "tree nodes are not the run heads of the list";
    return "";
}

template <class K>
struct ModelCase {
    std::vector<K> keys; // the key pool the random calls draw from
    const char* name;
};

// Runs random calls against the store and a multimap model of node order.
template <class K>
void RunModel(const std::vector<K>& keyPool, int calls, uint32_t seed)
{
    using Node = XLinkNode<K, int>;
    // The model keeps pointers to nodes of the store and owns none of them. Each change is made in
    // both, so the two must stay in step call by call.
    XLinkStore<K, int> store;
    std::multimap<K, Node*> model; // equal keys keep their order of entry, as the store's runs do
    // The generator's sequence is fixed by the standard, and draws use a plain modulo instead of a
    // library distribution, so a seed gives the same draws with any standard library.
    std::mt19937 rng(seed);
    auto anyKey = [&] { return keyPool[rng() % keyPool.size()]; };
    // Needs a non-empty model, since the modulo would otherwise divide by zero. It picks by
    // position, so keys with long runs are drawn more often.
    auto anyNode = [&]() -> typename std::multimap<K, Node*>::iterator {
        auto it = model.begin();
        std::advance(it, rng() % model.size());
        return it;
    };
    auto runHead = [&](typename std::multimap<K, Node*>::iterator it) { return model.lower_bound(it->first)->second; };

    int value = 0;
    for (int call = 0; call < calls; ++call) {
        const unsigned op = rng() % 100;
        SCOPED_TRACE("call " + std::to_string(call) + " op " + std::to_string(op));
        // Keep the store between a few and a few hundred nodes.
        const bool shrink = model.size() > 300;
        // Over 300 nodes, op 0 to 29 falls through to the delete branch, raising deletions from 20
        // to 50 in 100 calls. With an empty model, op 30 to 59 ends up in the Find branch and op
        // 80 to 99 does nothing.
        if (op < 30 && !shrink) {
            const K k = anyKey();
            Node* node = store.Insert(k, ++value);
            ASSERT_EQ(node->key, k);
            ASSERT_EQ(node->value, value);
            model.insert({k, node});
        } else if (op < 50 && !model.empty()) {
            auto it = anyNode();
            store.Delete(it->second);
            model.erase(it);
        } else if (op < 60 && !model.empty()) {
            auto it = anyNode();
            Node* node = it->second;
            const int v = node->value;
            const K k = anyKey();
            // The node itself must move, keeping its address and value. Erasing and inserting in
            // the model puts it last in the run of k, which is also the expected place when k is
            // the key it already had.
            store.ReplaceKey(node, k);
            ASSERT_EQ(node->key, k);
            ASSERT_EQ(node->value, v);
            model.erase(it);
            model.insert({k, node});
        } else if (op < 70) {
            const K k = anyKey();
            auto it = model.lower_bound(k);
            // Among equal keys Find must give the node at the head of the run, not just one with
            // the right key.
            Node* expect = (it != model.end() && it->first == k) ? it->second : nullptr;
            ASSERT_EQ(store.Find(k), expect);
        } else if (op < 80) {
            const K k = anyKey();
            Node* got = store.FindClosestLeft(k);
            // The answer has the greatest key not above k. If upper_bound is the beginning, every
            // key is greater and null is due. Otherwise last and first are the two ends of the run
            // just before it: for keys 5, 5, 10 and k = 7, the second and the first 5. Which end
            // comes back without an exact match depends on the tree's shape, so both are accepted.
            auto ub = model.upper_bound(k);
            if (ub == model.begin()) {
                ASSERT_EQ(got, nullptr);
            } else {
                auto last = std::prev(ub);
                auto first = model.lower_bound(last->first);
                ASSERT_NE(got, nullptr);
                if (last->first == k)
                    ASSERT_EQ(got, first->second);
                else
                    ASSERT_TRUE(got == first->second || got == last->second) << "neither end of the run";
            }
        } else if (op < 90 && !model.empty()) {
            auto it = anyNode();
            auto next = model.upper_bound(it->first);
            // Starting from any node of a run, the result is the head of the next run; upper_bound
            // skips the remaining equal keys.
            ASSERT_EQ(store.GetNextUnique(it->second), next == model.end() ? nullptr : next->second);
        } else if (!model.empty()) {
            auto it = anyNode();
            auto head = model.lower_bound(it->first);
            // The entry before this run's head is the last node of the previous run, so runHead
            // goes back to that run's first node.
            Node* expect = head == model.begin() ? nullptr : runHead(std::prev(head));
            ASSERT_EQ(store.GetPrevUnique(it->second), expect);
        }
        ASSERT_EQ(CheckStore(store), "");
        ASSERT_EQ(store.Count(), static_cast<int>(model.size()));
        // The list holds exactly the model's nodes in the model's order.
        if (call % 16 == 0) {
            // The iterator needs no end test: CheckStore and the count comparison have just shown
            // that the list and the model have equal length.
            auto it = model.begin();
            for (Node* p = store.GetFirst(); p; p = p->next, ++it)
                ASSERT_EQ(p, it->second);
        }
    }
}

TEST(XLinkStoreModel, SignedAddressKeysWithNegatives)
{
    // 43 keys for up to about 300 nodes, so long runs of duplicates are common. The two extreme
    // values would expose a comparison made by subtraction, which overflows.
    std::vector<intptr_t> pool;
    for (intptr_t k = -40; k <= 40; k += 2)
        pool.push_back(k);
    pool.push_back(INTPTR_MIN);
    pool.push_back(INTPTR_MAX);
    RunModel<intptr_t>(pool, 100000, 12345u);
}

TEST(XLinkStoreModel, UnsignedThreadIdKeysWithTheLargest)
{
    std::vector<uint32_t> pool;
    for (uint32_t k = 0; k < 60; ++k)
        pool.push_back(k * 7u);
    // These three lie at the top of the range and on both sides of the sign bit. Compared as
    // signed numbers, 0xFFFFFFFF would be -1 and sort before 0.
    pool.push_back(0xFFFFFFFFu);
    pool.push_back(0x80000000u);
    pool.push_back(0x7FFFFFFFu);
    RunModel<uint32_t>(pool, 100000, 777u);
}

TEST(XLinkStoreModel, KeyOrderFollowsSignedness)
{
    // Taken as unsigned, -5 would be a huge number and come after 0.
    XLinkStore<intptr_t, int> s;
    s.Insert(0, 0);
    s.Insert(-5, 0);
    EXPECT_EQ(s.GetFirst()->key, -5);
    XLinkStore<uint32_t, int> u;
    u.Insert(0xFFFFFFFFu, 0);
    u.Insert(1u, 0);
    EXPECT_EQ(u.GetLast()->key, 0xFFFFFFFFu);
}

// ---------------------------------------------------------------------------------------------

TEST(XLinkStoreFixed, EmptyAndSingleNode)
{
    XLinkStore<intptr_t, int> s;
    EXPECT_EQ(s.Find(1), nullptr);
    EXPECT_EQ(s.FindClosestLeft(1), nullptr);
    EXPECT_EQ(s.GetFirst(), nullptr);
    EXPECT_EQ(s.GetLast(), nullptr);
    s.Clear();
    EXPECT_EQ(s.Count(), 0);

    auto* a = s.Insert(3, 30);
    EXPECT_EQ(Access::Root(s), a);
    EXPECT_EQ(a->colour, VUZ::XLINK_BLACK);
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_EQ(s.GetFirst(), a);
    EXPECT_EQ(s.GetLast(), a);
    s.Delete(a);
    // An emptied tree has the sentinel as its root, not null.
    EXPECT_EQ(Access::Root(s), Access::Nil(s));
    EXPECT_EQ(s.GetFirst(), nullptr);
    EXPECT_EQ(s.Count(), 0);
}

TEST(XLinkStoreFixed, ThreeEqualKeys)
{
    XLinkStore<intptr_t, int> s;
    auto* a = s.Insert(5, 1);
    auto* b = s.Insert(5, 2);
    auto* c = s.Insert(5, 3);
    EXPECT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Find(5), a);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->next, c);
    for (auto* n : {a, b, c}) {
        // There is only one run, so even the middle node has no unique neighbour on either side.
        EXPECT_EQ(s.GetNextUnique(n), nullptr);
        EXPECT_EQ(s.GetPrevUnique(n), nullptr);
    }
    // Read before the deletion, because a must not be used afterwards. The next node of the run
    // takes over its colour and its place in the tree.
    const int colourA = a->colour;
    s.Delete(a);
    EXPECT_EQ(Access::Root(s), b);
    EXPECT_EQ(b->colour, colourA);
    EXPECT_EQ(s.GetFirst(), b);
    EXPECT_EQ(b->next, c);
    EXPECT_EQ(c->next, nullptr);
    EXPECT_EQ(b->value, 2); // nothing copied between nodes
    s.Delete(c);
    EXPECT_EQ(s.GetFirst(), b);
    EXPECT_EQ(s.GetLast(), b);
    EXPECT_EQ(CheckStore(s), "");
}

TEST(XLinkStoreFixed, DeletingRootWithDuplicatesMovesNothingElse)
{
    XLinkStore<intptr_t, int> s;
    std::vector<XLinkNode<intptr_t, int>*> nodes;
    // This order fills three levels without a rotation, so 50 stays the root with 20 and 80 below
    // it.
    for (intptr_t k : {50, 20, 80, 10, 30, 70, 90})
        nodes.push_back(s.Insert(k, static_cast<int>(k)));
    auto* root = Access::Root(s);
    ASSERT_EQ(root->key, 50);
    // The second 50 joins only the list, so the tree pointers taken next are those from before it
    // came.
    auto* dup = s.Insert(50, 51);
    auto* left = root->left;
    auto* right = root->right;
    s.Delete(root);
    EXPECT_EQ(Access::Root(s), dup);
    EXPECT_EQ(dup->colour, VUZ::XLINK_BLACK);
    EXPECT_EQ(dup->left, left);
    EXPECT_EQ(dup->right, right);
    EXPECT_EQ(left->parent, dup);
    EXPECT_EQ(right->parent, dup);
    EXPECT_EQ(CheckStore(s), "");
}

TEST(XLinkStoreFixed, DeletingTwoChildNodeRelinksItsSuccessor)
{
    XLinkStore<intptr_t, int> s;
    std::map<intptr_t, XLinkNode<intptr_t, int>*> byKey;
    // The added 60 becomes a leaf under 70 and is the next key after 50, so it is the node that
    // must move up when 50 is deleted.
    for (intptr_t k : {50, 20, 80, 10, 30, 70, 90, 60})
        byKey[k] = s.Insert(k, static_cast<int>(k) * 10);
    auto* victim = byKey[50];
    ASSERT_NE(victim->left, Access::Nil(s));
    ASSERT_NE(victim->right, Access::Nil(s));
    s.Delete(victim);
    byKey.erase(50);
    EXPECT_EQ(Access::Root(s), byKey[60]);
    // Every remaining node must still have its own key and value at its old address. Copying the
    // successor's contents into the deleted node's place would break the pointers that callers
    // hold.
    for (auto& [k, n] : byKey) {
        EXPECT_EQ(n->key, k);
        EXPECT_EQ(n->value, k * 10);
        EXPECT_EQ(s.Find(k), n);
    }
    EXPECT_EQ(CheckStore(s), "");
}

TEST(XLinkStoreFixed, ReplaceKeyCases)
{
    XLinkStore<intptr_t, int> s;
    // The list starts as a, b, c, d with keys 1, 7, 7, 9. The first replacement makes it b, c, a,
    // d and the second c, a, b, d.
    auto* a = s.Insert(1, 1);
    auto* b = s.Insert(7, 2);
    auto* c = s.Insert(7, 3);
    auto* d = s.Insert(9, 4);

    // Onto a present key: behind the last node of that key.
    s.ReplaceKey(a, 7);
    EXPECT_EQ(s.GetFirst(), b);
    EXPECT_EQ(c->next, a);
    EXPECT_EQ(a->next, d);
    EXPECT_EQ(a->colour, VUZ::XLINK_DUPLICATE);
    EXPECT_EQ(a->value, 1);

    // A tree node with duplicates onto its own key: the first duplicate takes over, the node goes last.
    s.ReplaceKey(b, 7);
    EXPECT_EQ(s.Find(7), c);
    EXPECT_EQ(s.GetFirst(), c);
    EXPECT_EQ(c->next, a);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->next, d);
    EXPECT_EQ(s.Count(), 4);
    EXPECT_EQ(b->value, 2);
    EXPECT_EQ(CheckStore(s), "");
}

TEST(XLinkStoreFixed, FindClosestLeftTieRule)
{
    struct Case {
        std::vector<intptr_t> keys;
        intptr_t arg;
        int expectIndex; // index of the inserted node expected, -1 for null
    };
    // In the first case the tree is 5 with 10 to its right: 7 goes past 5 and ends on 10, whose
    // list neighbour on the left is the second 5. In the second case 9 ends on the tree node of 5
    // itself, which is the first of its run.
    const Case cases[] = {
        {{5, 5, 10}, 7, 1},  // descent ends on 10: the last node of key 5
        {{1, 5, 5}, 9, 1},   // descent ends on the tree node of 5: the first node of key 5
        {{5, 5, 10}, 5, 0},  // equal key: its tree node
        {{5, 5, 10}, 4, -1}, // below every key
        {{5, 5, 10}, 10, 2}, {{5, 5, 10}, 11, 2},
    };
    for (const auto& c : cases) {
        XLinkStore<intptr_t, int> s;
        std::vector<XLinkNode<intptr_t, int>*> nodes;
        for (intptr_t k : c.keys)
            nodes.push_back(s.Insert(k, 0));
        EXPECT_EQ(s.FindClosestLeft(c.arg), c.expectIndex < 0 ? nullptr : nodes[c.expectIndex]) << "argument " << c.arg;
    }
}

TEST(XLinkStoreFixed, NullNodeIsRefusedAndLeavesTheStoreUsable)
{
    XLinkStore<uint32_t, int> s;
    s.Insert(4u, 0);
    try {
        s.GetNextUnique(nullptr);
        FAIL() << "no exception";
    } catch (const VUZ::CZPK_Exception& e) {
        EXPECT_EQ(static_cast<int>(e.GetReasonCode()), 0);
        const std::string text = e.what();
        // The text is compared only at its two ends, leaving out what follows the @ sign. The
        // expected type name is "unsigned long" for uint32_t, so it is a fixed spelling and part
        // of the contract.
        const std::string head =
            "Param name - node Location - VUZ::XLinkStore<unsigned long,int>::GetNextUnique IN VUZ_Base/Lists/XLinkRBTree @ ";
        EXPECT_EQ(text.substr(0, head.size()), head);
        const std::string tail = " Message - Null PointerMemory Exception: Null parameter assignment!";
        // A shorter text would make the subtraction below wrap round.
        ASSERT_GE(text.size(), tail.size());
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    }
    using Fn = void (*)(XLinkStore<uint32_t, int>&);
    // Lambdas without captures convert to plain function pointers, which lets them share one
    // array.
    const Fn refused[] = {
        [](XLinkStore<uint32_t, int>& st) { st.Delete(nullptr); },
        [](XLinkStore<uint32_t, int>& st) { st.ReplaceKey(nullptr, 1u); },
        [](XLinkStore<uint32_t, int>& st) { st.GetPrevUnique(nullptr); },
    };
    for (Fn f : refused)
        EXPECT_THROW(f(s), VUZ::CZPK_Exception);
    EXPECT_EQ(s.Count(), 1);
    EXPECT_EQ(CheckStore(s), "");

    // The lock was left: another thread gets in.
    std::atomic<bool> done{false};
    // A second thread is needed because a lock that admits its holder again would hide the problem
    // from this one. If the lock were still held, the join would not return and the test would
    // hang.
    std::thread other([&] {
        s.Insert(9u, 0);
        done = true;
    });
    other.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(s.Count(), 2);
}

TEST(XLinkStoreFixed, ConcurrentInsertAndDeleteStayConsistent)
{
    XLinkStore<uint32_t, int> s;
    std::vector<std::thread> threads;
    for (uint32_t t = 0; t < 4; ++t)
        threads.emplace_back([&s, t] {
            for (uint32_t i = 0; i < 2000; ++i) {
                // Each thread has its own key range, such as 100000 to 100036 for t = 1, so they
                // share no runs but do share the list and the tree. Each deletes only nodes it
                // inserted itself: every odd i removes its own node, leaving 1000 per thread.
                auto* n = s.Insert(t * 100000u + i % 37u, 0);
                if (i % 2)
                    s.Delete(n);
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(s.Count(), 4 * 1000);
    EXPECT_EQ(CheckStore(s), "");
}

} // namespace
