// The decimation's cost queue (a B+-tree of wide nodes) against std::map: the same entries in the
// same order after every kind of insertion and erasure, leaves and inner nodes split and emptied.
#include "VUZ/Entities/TriMesh/VUZ_CostQueue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <random>
#include <vector>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace cost_queue_test {

using VUZ::CCostQueue;
using VUZ::CVertex;

namespace {

// Made-up addresses that serve as labels: they are compared here, not dereferenced. Adding 16
// keeps Tag(0) from being null, and multiples of 16 look like aligned pointers: Tag(0) is 16,
// Tag(1) is 32.
CVertex* Tag(uint64_t i) { return reinterpret_cast<CVertex*>(static_cast<uintptr_t>(i * 16 + 16)); }

// Same entries in the same order, walked forward and backward.
void ExpectSame(const CCostQueue& q, const std::map<double, CVertex*>& m)
{
    // An ASSERT leaves only this helper, so a caller goes on with its next step after a mismatch.
    ASSERT_EQ(q.size(), m.size());
    auto it = q.begin();
    for (const auto& [key, vertex] : m) {
        ASSERT_NE(it, q.end());
        EXPECT_EQ(it->first, key);
        EXPECT_EQ(it->second, vertex);
        ++it;
    }
    EXPECT_EQ(it, q.end());
    if (!m.empty()) {
        auto back = q.begin();
        // The last entry is reached by stepping forward size - 1 times from begin. The guard on an
        // empty map matters, as size() - 1 would wrap round there.
        std::advance(back, static_cast<std::ptrdiff_t>(m.size() - 1));
        for (auto r = m.rbegin(); r != m.rend(); ++r) {
            EXPECT_EQ(back->first, r->first);
            // The first entry is compared too, but nothing before it may be stepped to: three
            // entries take three comparisons and two decrements.
            if (back != q.begin())
                --back;
        }
    }
}

// Searches for held keys, keys between them and keys beyond both ends.
void ExpectSameSearches(const CCostQueue& q, const std::map<double, CVertex*>& m, std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> any(-10.0, 1010.0);
    std::vector<double> probes;
    for (int k = 0; k < 200; ++k)
        probes.push_back(any(rng));
    // Random doubles hardly ever equal a held key, so about one held key in eight is added. Those
    // are the probes where find succeeds and lower_bound and upper_bound part.
    for (const auto& [key, vertex] : m)
        if (rng() % 8 == 0)
            probes.push_back(key);
    for (double key : probes) {
        auto a = q.lower_bound(key);
        auto b = m.lower_bound(key);
        // Iterators of two containers can't be compared, so whether each search ran off its end
        // is. It must be an ASSERT, since the lines below dereference the queue's iterator on the
        // map's word.
        ASSERT_EQ(a == q.end(), b == m.end()) << key;
        if (b != m.end()) {
            EXPECT_EQ(a->first, b->first);
        }
        auto ua = q.upper_bound(key);
        auto ub = m.upper_bound(key);
        ASSERT_EQ(ua == q.end(), ub == m.end()) << key;
        if (ub != m.end()) {
            EXPECT_EQ(ua->first, ub->first);
        }
        auto fa = q.find(key);
        auto fb = m.find(key);
        ASSERT_EQ(fa == q.end(), fb == m.end()) << key;
        if (fb != m.end()) {
            EXPECT_EQ(fa->second, fb->second);
        }
    }
}

} // namespace

TEST(TriMeshCostQueue, EmptyQueue)
{
    CCostQueue q;
    EXPECT_TRUE(q.empty());
    EXPECT_EQ(q.begin(), q.end());
    EXPECT_EQ(q.find(1.0), q.end());
    EXPECT_EQ(q.lower_bound(1.0), q.end());
    auto [it, inserted] = q.emplace(1.0, Tag(1));
    EXPECT_TRUE(inserted);
    EXPECT_EQ(it->second, Tag(1));
    EXPECT_FALSE(q.emplace(1.0, Tag(2)).second);
    EXPECT_EQ(q.find(1.0)->second, Tag(1));
    EXPECT_EQ(q.erase(q.begin()), q.end());
    EXPECT_TRUE(q.empty());
    EXPECT_EQ(q.begin(), q.end());
    // Zero of either sign is one key, as in std::map.
    q.emplace(-0.0, Tag(3));
    // The two zeros compare equal though their bits differ, so a queue that told keys apart by
    // their bits would hold both.
    EXPECT_FALSE(q.emplace(0.0, Tag(4)).second);
    EXPECT_EQ(q.find(0.0)->second, Tag(3));
    q.clear();
    EXPECT_TRUE(q.empty());
}

TEST(TriMeshCostQueue, MatchesTheOrderedMap)
{
    std::mt19937_64 rng(20261218);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        CCostQueue q;
        std::map<double, CVertex*> m;
        // Keys from a coarse grid collide often; ascending and descending runs fill leaves from
        // either end.
        std::uniform_int_distribution<int> grid(0, round % 2 ? 4000 : 40000);
        uint64_t tag = 0;
        auto insert = [&](double key, bool hinted) {
            // The map goes first, and its result says whether the key was new and which pointer
            // must be held afterwards.
            auto expected = m.emplace(key, Tag(tag));
            if (hinted) {
                // The hint is the first entry not below the key, which is the place just after the
                // new entry. For a held key the map has refused the insertion too, so returning
                // leaves both sides alike.
                auto hint = q.lower_bound(key);
                if (hint != q.end() && hint->first == key)
                    return; // the caller of emplace_hint never hints a held key
                auto it = q.emplace_hint(hint, key, Tag(tag));
                EXPECT_EQ(it->first, key);
                EXPECT_EQ(it->second, Tag(tag));
            } else {
                auto [it, inserted] = q.emplace(key, Tag(tag));
                EXPECT_EQ(inserted, expected.second);
                EXPECT_EQ(it->first, key);
                EXPECT_EQ(it->second, expected.first->second);
            }
            ++tag;
        };
        for (int step = 0; step < 30000; ++step) {
            // Of ten draws, five insert one key, one inserts a run of 80, three erase by iterator
            // and one erases by key. While the map is empty the erasing draws do nothing.
            const int what = static_cast<int>(rng() % 10);
            if (what < 5) {
                insert(grid(rng) / 40.0, rng() % 2 == 0);
            } else if (what < 6) {
                const double start = grid(rng) / 40.0;
                // The run spans 79e-6, far less than the grid's step of 1/40 = 0.025, so its keys
                // crowd between two neighbouring grid keys.
                const bool down = rng() % 2 == 0;
                for (int k = 0; k < 80; ++k)
                    insert(start + (down ? -k : k) * 1e-6, k % 3 == 0);
            } else if (what < 9 && !m.empty()) {
                // Erase what a search finds, or the first, or a run from there on.
                auto it = q.lower_bound(grid(rng) / 40.0);
                if (it == q.end() || rng() % 4 == 0)
                    it = q.begin();
                int run = rng() % 5 == 0 ? 60 : 1;
                while (run-- > 0 && it != q.end()) {
                    // The key is read before the erasure, after which the old iterator is not used
                    // again; the walk goes on from the one erase returns.
                    const double key = it->first;
                    auto next = q.erase(it);
                    auto mnext = m.erase(m.find(key));
                    ASSERT_EQ(next == q.end(), mnext == m.end());
                    if (mnext != m.end()) {
                        EXPECT_EQ(next->first, mnext->first);
                    }
                    it = next;
                }
            } else if (!m.empty()) {
                // The key is often absent, so this also compares the count of 0 that a vain
                // erasure returns.
                const double key = grid(rng) / 40.0;
                EXPECT_EQ(q.erase(key), m.erase(key));
            }
            if (step % 5000 == 4999) {
                ExpectSame(q, m);
                ExpectSameSearches(q, m, rng);
            }
        }
        ExpectSame(q, m);
        // Emptied from either end and refilled.
        while (!m.empty()) {
            if (rng() % 2) {
                q.erase(q.begin());
                m.erase(m.begin());
            } else {
                q.erase(q.find(m.rbegin()->first));
                m.erase(std::prev(m.end()));
            }
        }
        ExpectSame(q, m);
        for (int k = 0; k < 5000; ++k)
            insert(grid(rng) / 40.0, false);
        ExpectSame(q, m);
        ExpectSameSearches(q, m, rng);
    }
}

TEST(TriMeshCostQueue, BuiltFromSortedEntries)
{
    std::mt19937_64 rng(7);
    // Sizes just below, at and above 24, at and just past 24 * 24 = 576, and the empty list, which
    // must still clear the queue.
    for (size_t n : {size_t(0), size_t(1), size_t(23), size_t(24), size_t(25), size_t(24 * 24), size_t(24 * 24 + 1),
                     size_t(24 * 25), size_t(24 * 24 * 24 + 7), size_t(100000)}) {
        SCOPED_TRACE(n);
        std::vector<CCostQueue::value_type> entries;
        std::map<double, CVertex*> m;
        double key = -5.0;
        for (size_t i = 0; i < n; ++i) {
            // Each step is at least 0.5, so the keys rise strictly and no entry is lost to a
            // duplicate in the map.
            key += 0.5 + static_cast<double>(rng() % 100) / 100.0;
            entries.push_back({key, Tag(i)});
            m.emplace(key, Tag(i));
        }
        CCostQueue q;
        // This key lies above any built below (100000 steps of at most 1.49 stay under 149000), so
        // if it survived, the sizes would differ.
        q.emplace(1e9, Tag(999)); // replaced
        q.AssignSorted(entries);
        ExpectSame(q, m);
        ExpectSameSearches(q, m, rng);
        // Then changed as the removal loop changes it.
        for (int step = 0; step < 3000 && !m.empty(); ++step) {
            if (rng() % 2) {
                const double k = static_cast<double>(rng() % 1000000) / 7.0 - 5.0;
                q.emplace(k, Tag(step));
                m.emplace(k, Tag(step));
            } else {
                // Only the smallest key is taken out, while the insertions fall anywhere from -5
                // to about 142852, often beyond the last key of a small queue.
                const double k = m.begin()->first;
                q.erase(q.find(k));
                m.erase(k);
            }
        }
        ExpectSame(q, m);
        ExpectSameSearches(q, m, rng);
    }
}

} // namespace cost_queue_test
