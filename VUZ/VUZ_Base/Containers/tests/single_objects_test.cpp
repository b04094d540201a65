#include "VUZ/VUZ_Base/Containers/VUZ_SingleObjects.h"

#include "VUZ/Misc/VUZ_Allocation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <type_traits>
#include <vector>

namespace {

using VUZ::CSingleObjects;
using VUZ::CSingleObjects_Iterator;

static_assert(!std::is_copy_constructible_v<CSingleObjects<int>>);
static_assert(!std::is_copy_assignable_v<CSingleObjects<int>>);

struct Item {
    int a = 7;
    double b = 0.5;
};

std::set<Item*> Visit(CSingleObjects<Item>& pool, int* visits)
{
    std::set<Item*> seen;
    CSingleObjects_Iterator<Item> it(&pool);
    *visits = 0;
    for (Item* p = it.First(); p; p = it.Next()) {
        seen.insert(p);
        ++*visits;
    }
    EXPECT_EQ(it.GetChunkIndex(), -1);
    return seen;
}

TEST(SingleObjects, Counts)
{
    const int live = VUZ::MemoryTracker.GetLiveCount();
    {
        CSingleObjects<Item> pool;
        std::vector<Item*> items;
        for (int i = 0; i < 300; ++i)
            items.push_back(pool.New());
        EXPECT_EQ(pool.NumUsed(), 300);
        EXPECT_EQ(pool.NumFree(), 0);
        EXPECT_EQ(pool.GetChunkCount(), 6);
        pool.SetChunkSize(100);
        items.push_back(pool.New());
        EXPECT_EQ(pool.NumUsed(), 301);
        EXPECT_EQ(pool.NumFree(), 99);
        pool.CreateNewChunk();
        EXPECT_EQ(pool.NumFree(), 199);
        pool.CreateNewChunk(200);
        EXPECT_EQ(pool.NumFree(), 399);
        for (int i = 0; i < 101; ++i)
            pool.Delete(items[i * 2]);
        EXPECT_EQ(pool.NumUsed(), 200);
        EXPECT_EQ(pool.NumFree(), 500);
        pool.Reset();
        EXPECT_EQ(pool.NumUsed(), 0);
        EXPECT_EQ(pool.NumFree(), 0);
        EXPECT_EQ(VUZ::MemoryTracker.GetLiveCount(), live);
        pool.New(); // the destructor releases this chunk
    }
    EXPECT_EQ(VUZ::MemoryTracker.GetLiveCount(), live);
}

TEST(SingleObjects, ReuseOrderAndOldValues)
{
    CSingleObjects<Item> pool(4);
    Item* a = pool.New();
    Item* b = pool.New();
    EXPECT_EQ(a->a, 7); // a never-used record holds its default value
    a->a = 41;
    b->a = 42;
    for (int i = 0; i < 6; ++i)
        pool.New(); // fills chunk 0 and most of chunk 1
    pool.Delete(a);
    pool.Delete(b);
    Item* again = pool.New();
    EXPECT_EQ(again, b); // the most recently deleted record of the earliest chunk with room
    EXPECT_EQ(again->a, 42);
    EXPECT_EQ(pool.New(), a);
    EXPECT_EQ(a->a, 41);
}

TEST(SingleObjects, Iteration)
{
    CSingleObjects<Item> pool(3);
    int visits = 0;
    EXPECT_TRUE(Visit(pool, &visits).empty()); // no chunk
    pool.CreateNewChunk();
    EXPECT_TRUE(Visit(pool, &visits).empty()); // nothing in use

    std::vector<Item*> items;
    for (int i = 0; i < 10; ++i)
        items.push_back(pool.New());
    std::set<Item*> all(items.begin(), items.end());
    EXPECT_EQ(Visit(pool, &visits), all);
    EXPECT_EQ(visits, 10);

    pool.Delete(items[4]);
    all.erase(items[4]);
    EXPECT_EQ(Visit(pool, &visits), all);
    EXPECT_EQ(visits, 9);

    // Objects in use only in the last chunk: the head of its used list comes first.
    CSingleObjects<Item> sparse(2);
    std::vector<Item*> s;
    for (int i = 0; i < 6; ++i)
        s.push_back(sparse.New());
    for (int i = 0; i < 4; ++i)
        sparse.Delete(s[i]);
    CSingleObjects_Iterator<Item> it(&sparse);
    EXPECT_EQ(it.First(), s[5]);
    EXPECT_EQ(it.GetChunkIndex(), 2);
    EXPECT_EQ(it.Next(), s[4]);
    EXPECT_EQ(it.Next(), nullptr);
    EXPECT_EQ(it.GetChunkIndex(), -1);

    // From a later chunk on: empty chunks are passed over, none after the last.
    CSingleObjects<Item> three(2);
    std::vector<Item*> t;
    for (int i = 0; i < 6; ++i)
        t.push_back(three.New());
    three.Delete(t[2]);
    three.Delete(t[3]);
    CSingleObjects_Iterator<Item> from(&three);
    EXPECT_EQ(from.FirstFrom(1), t[5]);
    EXPECT_EQ(from.GetChunkIndex(), 2);
    EXPECT_EQ(from.Next(), t[4]);
    EXPECT_EQ(from.Next(), nullptr);
    EXPECT_EQ(from.FirstFrom(2), t[5]);
    EXPECT_EQ(from.FirstFrom(3), nullptr);
    EXPECT_EQ(from.FirstFrom(-1), t[1]); // from the first
}

TEST(SingleObjects, EmptyChunksAndNegativeSizes)
{
    const int live = VUZ::MemoryTracker.GetLiveCount();
    CSingleObjects<Item> pool(2);
    pool.New();
    pool.New(); // one full chunk
    pool.CreateNewChunk(0);
    Item* third = pool.New(); // passes over the empty chunk and makes a third
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(pool.GetChunkCount(), 3);
    EXPECT_EQ(VUZ::MemoryTracker.GetLiveCount(), live + 2);

    for (auto f : {+[](CSingleObjects<Item>& p) { p.SetChunkSize(-1); },
                   +[](CSingleObjects<Item>& p) { p.CreateNewChunk(-1); }}) {
        try {
            f(pool);
            ADD_FAILURE() << "no exception";
        } catch (const VUZ::CZPK_Exception& e) {
            EXPECT_EQ(e.GetReasonCode(), VUZ::ZPK_INDEX_OUT_OF_RANGE);
        }
    }
    EXPECT_THROW(CSingleObjects<Item>(-1), VUZ::CZPK_Exception);
    EXPECT_EQ(pool.GetChunkCount(), 3);
    EXPECT_EQ(pool.GetChunkSize(), 2);
    EXPECT_EQ(pool.NumUsed(), 3);

    pool.Reset(); // releases all three, the empty one too
    EXPECT_EQ(pool.GetChunkCount(), 0);
    EXPECT_EQ(VUZ::MemoryTracker.GetLiveCount(), live);

    // Chunk size 0 and no free record: an empty chunk is appended and New gives null.
    CSingleObjects<Item> none(0);
    EXPECT_EQ(none.New(), nullptr);
    EXPECT_EQ(none.GetChunkCount(), 1);
}

TEST(SingleObjects, ChunkStorageRefusedOrLarge)
{
    const int live = VUZ::MemoryTracker.GetLiveCount();
    CSingleObjects<Item> pool(4);
    pool.New();
    VUZ::SetAllocationFailureCountdown(0);
    try {
        pool.CreateNewChunk(100);
        ADD_FAILURE() << "no exception";
    } catch (const VUZ::CZPK_Exception& e) {
        EXPECT_EQ(e.GetReasonCode(), VUZ::ZPK_ALLOCATION_FAILURE);
    }
    VUZ::SetAllocationFailureCountdown(-1);
    EXPECT_EQ(pool.GetChunkCount(), 1);
    EXPECT_EQ(VUZ::MemoryTracker.GetLiveCount(), live + 1);

    // A chunk of many MiB starts on a huge-page boundary; its records are usable to the last.
    pool.CreateNewChunk(500000);
    EXPECT_EQ(VUZ::MemoryTracker.GetLiveCount(), live + 2);
    for (int i = 0; i < 3; ++i)
        pool.New();
    Item* first = pool.New();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % (std::uintptr_t(2) << 20), 0u);
    Item* last = first;
    for (int i = 1; i < 500000; ++i)
        last = pool.New();
    last->a = 3;
    EXPECT_EQ(pool.NumUsed(), 500004);
    pool.Reset();
    EXPECT_EQ(VUZ::MemoryTracker.GetLiveCount(), live);
}

TEST(SingleObjects, ManyChunksStayFast)
{
    // One-at-a-time growth: New must not rescan the full chunks in front.
    CSingleObjects<int> pool(1);
    std::vector<int*> items;
    for (int i = 0; i < 40000; ++i)
        items.push_back(pool.New());
    pool.Delete(items[10]);
    EXPECT_EQ(pool.New(), items[10]);
    EXPECT_EQ(pool.NumUsed(), 40000);
}

// Counts the constructions and destructions of its records.
struct Counted {
    static inline int made = 0;
    static inline int gone = 0;
    Counted() { ++made; }
    ~Counted() { ++gone; }
    int value = 3;
};

TEST(SingleObjects, RecordsMadeOnFirstUseOnly)
{
    Counted::made = Counted::gone = 0;
    {
        CSingleObjects<Counted> pool(1000);
        pool.CreateNewChunk(100000);
        EXPECT_EQ(Counted::made, 0); // a large chunk constructs nothing up front
        EXPECT_EQ(pool.NumFree(), 100000);
        Counted* a = pool.New();
        Counted* b = pool.New();
        EXPECT_EQ(Counted::made, 2);
        b->value = 9;
        pool.Delete(b);
        EXPECT_EQ(pool.New(), b); // a given-back record comes before a never-used one
        EXPECT_EQ(b->value, 9);
        EXPECT_EQ(Counted::made, 2);
        Counted* c = pool.New();
        const auto at = [a](const Counted* p) {
            return reinterpret_cast<const char*>(p) - reinterpret_cast<const char*>(a);
        };
        EXPECT_EQ(at(c), 2 * at(b)); // then the never-used records in their order
        EXPECT_EQ(c->value, 3);
        pool.Reset();
        EXPECT_EQ(Counted::gone, 3); // only the records ever handed out are destroyed
        pool.New();
    }
    EXPECT_EQ(Counted::made, 4);
    EXPECT_EQ(Counted::gone, 4);
}

// The pool as its order is promised: chunks in turn, New takes the first chunk with room (its most
// recently given-back record, else its next never-used one) and puts it at the head of the used
// list, Delete puts a record at the head of the free list. Records are named by chunk and position.
class PoolModel {
public:
    explicit PoolModel(int chunkSize) : m_chunkSize(chunkSize) {}
    void AddChunk(int n) { m_chunks.push_back(Chunk{n, 0, {}, {}}); }
    std::pair<int, int> New()
    {
        for (int c = 0; c < static_cast<int>(m_chunks.size()); ++c) {
            Chunk& k = m_chunks[static_cast<size_t>(c)];
            if (k.free.empty() && k.made == k.n)
                continue;
            int r = k.made;
            if (!k.free.empty()) {
                r = k.free.front();
                k.free.pop_front();
            } else {
                ++k.made;
            }
            k.used.push_front(r);
            return {c, r};
        }
        AddChunk(m_chunkSize);
        return New();
    }
    void Delete(std::pair<int, int> at)
    {
        Chunk& k = m_chunks[static_cast<size_t>(at.first)];
        k.used.erase(std::find(k.used.begin(), k.used.end(), at.second));
        k.free.push_front(at.second);
    }
    std::vector<std::pair<int, int>> Order() const
    {
        std::vector<std::pair<int, int>> out;
        for (int c = 0; c < static_cast<int>(m_chunks.size()); ++c)
            for (int r : m_chunks[static_cast<size_t>(c)].used)
                out.emplace_back(c, r);
        return out;
    }

private:
    struct Chunk {
        int n, made;
        std::deque<int> used, free;
    };
    int m_chunkSize;
    std::vector<Chunk> m_chunks;
};

// Whether the pool visits its records, and hands out the next ones, as the model does: a chunk
// keeps its lists implicit until its first Delete, so every turn between the two forms is met.
TEST(SingleObjects, OrderAsPromisedThroughDeletesAndReuse)
{
    struct Case {
        const char* name;
        int firstChunk; // records of a first chunk made up front (0: none)
        bool bulk;      // that chunk handed out whole at once
        int chunkSize;
        int deletePercent;
    };
    const Case cases[] = {
        {"chunks by New", 0, false, 7, 40},
        {"large chunk by New", 300, false, 7, 30},
        {"large chunk handed out whole", 300, true, 7, 30},
        {"mostly deletes", 300, true, 5, 70},
        {"thinned to nothing, then made again", 300, true, 7, 100},
        {"chunks of one", 0, false, 1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(7);
        CSingleObjects<Item> pool(c.chunkSize);
        PoolModel model(c.chunkSize);
        std::vector<std::pair<Item*, std::pair<int, int>>> live;
        auto order = [&pool] {
            std::vector<Item*> out;
            CSingleObjects_Iterator<Item> it(&pool);
            for (Item* p = it.First(); p; p = it.Next())
                out.push_back(p);
            return out;
        };
        std::map<std::pair<int, int>, Item*> at; // the model's records as the pool's objects
        if (c.firstChunk > 0) {
            pool.CreateNewChunk(c.firstChunk);
            model.AddChunk(c.firstChunk);
            if (c.bulk) {
                std::vector<Item*> made;
                pool.TakeLastChunk([&made](Item* p, size_t) { made.push_back(p); });
                for (int i = 0; i < c.firstChunk; ++i) {
                    live.push_back({made[static_cast<size_t>(i)], model.New()});
                    at[live.back().second] = live.back().first;
                }
            }
        }
        for (int step = 0; step < 2000; ++step) {
            const bool remove = !live.empty() && static_cast<int>(random() % 100) < c.deletePercent;
            if (remove) {
                const size_t i = random() % live.size();
                pool.Delete(live[i].first);
                model.Delete(live[i].second);
                live[i] = live.back();
                live.pop_back();
            } else {
                Item* p = pool.New();
                const auto named = model.New();
                if (at.count(named)) {
                    ASSERT_EQ(p, at[named]) << "step " << step; // a record keeps its address
                }
                at[named] = p;
                live.push_back({p, named});
            }
            const std::vector<Item*> visited = order();
            const std::vector<std::pair<int, int>> expected = model.Order();
            ASSERT_EQ(visited.size(), expected.size()) << "step " << step;
            for (size_t k = 0; k < expected.size(); ++k)
                ASSERT_EQ(visited[k], at[expected[k]]) << "step " << step << ", visit " << k;
        }
        EXPECT_EQ(pool.NumUsed(), static_cast<int>(live.size()));
    }
}

} // namespace
