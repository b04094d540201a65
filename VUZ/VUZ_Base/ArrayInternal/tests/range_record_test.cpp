/*
 * Checks that an address inside a registered block leads back to its array, and that scalar
 * wrappers and callback arrays report and notify as expected. Some cases build a local record and
 * register plain arrays by hand; those on tracked arrays go through the one static record that all
 * CZPK_Array_Internal<double> objects share. Counts on that shared record are therefore compared
 * with a base taken beforehand. Callbacks are observed through Counter, which writes to integers
 * of the test, so these must outlive the array that owns and deletes the callback.
 */
#include "VUZ/VUZ_Base/ArrayInternal/VUZ_InBuilt.h"
#include "VUZ/VUZ_Base/ArrayInternal/VUZ_RangeRecord.h"

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "testing/named_cases.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using VUZ::CZPK_Array;
using VUZ::CZPK_Array_Internal;
using VUZ::CZPK_RangeRecord;
using Tracked = CZPK_Array_Internal<double>;

intptr_t Addr(const void* p) { return reinterpret_cast<intptr_t>(p); }
// One static record serves the whole process, so arrays of an earlier case that were still
// registered would show up in the counts and bounds read here.
auto& Record() { return Tracked::m_searchSet; }

// Counts its calls and its deletion.
struct Counter : VUZ::ICallBack_Void {
    // The counters are borrowed, not owned: the destructor writes through the pointer too, so both
    // integers have to be declared before the array that will delete this object.
    Counter(int* calls, int* deleted) : calls(calls), deleted(deleted) {}
    ~Counter() override { ++*deleted; }
    void Invoke() override { ++*calls; }
    int* calls;
    int* deleted;
};

using Case = suite_testing::NamedCase;

void RunCases(const std::vector<Case>& cases)
{
    // The sampled count is that of the shared record only; a record local to a case does not
    // figure in it.
    suite_testing::RunCasesLeavingCount(
        cases, [] { return Record().Count(); }, "left a registration behind");
}

// Returns the exception by value so a test can check reason and text after the throw. Other
// exception types pass through to the test framework.
template <class F>
VUZ::CZPK_Exception Caught(F f)
{
    try {
        f();
    } catch (const VUZ::CZPK_Exception& e) {
        return e;
    }
    // This failure is not fatal, so a placeholder exception is returned and the caller's own
    // checks still run.
    ADD_FAILURE() << "no exception";
    return VUZ::CZPK_Exception(VUZ::ZPK_GENERAL, VUZ::CZPK_String(""));
}

std::string Text(const VUZ::CZPK_Exception& e) { return e.what(); }

TEST(RangeRecord, Cases)
{
    RunCases({
        {"block start found, block end not, spare capacity found",
         [] {
             CZPK_RangeRecord<double> rec;
             // Both bounds are still -1, and equal bounds answer null before the lock or the store
             // is touched.
             EXPECT_EQ(rec.GetInRangeArray(Addr(&rec)), nullptr); // empty
             CZPK_Array<double> a(10);
             rec.AddToList(&a);
             EXPECT_EQ(rec.GetInRangeArray(a.GetMinPtr()), &a);
             // The maximum is one past the block. The bounds test lets it through, since it
             // refuses only addresses above the upper bound, so the null comes from the range test
             // on the array itself.
             EXPECT_EQ(rec.GetInRangeArray(a.GetMaxPtr()), nullptr);
             // Ten doubles take 80 bytes and this address lies 400 bytes in, beyond the elements
             // but within the block. The thread's remembered hit spans the whole block and can
             // answer it.
             EXPECT_EQ(rec.GetInRangeArray(a.GetMinPtr() + 50 * sizeof(double)), &a);
             EXPECT_EQ(rec.GetInRangeArray(a.GetMinPtr() - 1), nullptr);
             EXPECT_TRUE(rec.IsKeyInTree(a.GetMinPtr()));
             // Keys are block starts and are matched exactly, so the second element's address is
             // in range yet is no key.
             EXPECT_FALSE(rec.IsKeyInTree(a.GetMinPtr() + 8));
         }},
        {"a halted thread gets null until its guard ends",
         [] {
             CZPK_RangeRecord<double> rec;
             CZPK_Array<double> a(10);
             rec.AddToList(&a);
             {
                 VUZ::CHaltUpdate outer;
                 {
                     // The inner guard ends at once; the lookup below shows that its end does not
                     // lift the outer halt.
                     VUZ::CHaltUpdate inner;
                 }
                 EXPECT_EQ(rec.GetInRangeArray(a.GetMinPtr()), nullptr);
                 CZPK_Array<double>* other = nullptr;
                 // The halt is looked up by thread id, so a new thread is not affected. Joining
                 // before the comparison makes the write to the captured pointer visible without a
                 // race.
                 std::thread t([&] { other = rec.GetInRangeArray(a.GetMinPtr()); });
                 t.join();
                 EXPECT_EQ(other, &a); // the guard silences its own thread only
             }
             EXPECT_EQ(rec.GetInRangeArray(a.GetMinPtr()), &a);
         }},
        {"bounds after removing the lowest, a middle and the only array",
         [] {
             CZPK_RangeRecord<double> rec;
             std::vector<std::unique_ptr<CZPK_Array<double>>> arrays;
             for (int i = 0; i < 3; ++i) {
                 arrays.push_back(std::make_unique<CZPK_Array<double>>(5));
                 rec.AddToList(arrays.back().get());
             }
             // The heap need not hand out blocks in rising order, so the arrays are sorted by
             // address. Only the owning pointers change places; the arrays stay where they are,
             // and the record's pointers to them remain valid.
             std::sort(arrays.begin(), arrays.end(), [](auto& x, auto& y) { return x->GetMinPtr() < y->GetMinPtr(); });
             EXPECT_EQ(rec.GetLowerBound(), arrays[0]->GetMinPtr());
             EXPECT_EQ(rec.GetUpperBound(), arrays[2]->GetMaxPtr());
             // The first node goes, so the lower bound becomes the start of the next block while
             // the upper bound stays.
             rec.RemoveFromList(arrays[0].get());
             EXPECT_EQ(rec.GetLowerBound(), arrays[1]->GetMinPtr());
             EXPECT_EQ(rec.GetUpperBound(), arrays[2]->GetMaxPtr());
             // Without a block the start is 0, and adding and removing both return early, which
             // leaves the count at 2.
             CZPK_Array<double> noBlock;
             rec.AddToList(&noBlock);
             rec.RemoveFromList(&noBlock);
             EXPECT_EQ(rec.Count(), 2);
             rec.RemoveFromList(arrays[1].get()); // now the lowest again; then only arrays[2] is left
             EXPECT_EQ(rec.GetLowerBound(), arrays[2]->GetMinPtr());
             // The last remaining node has no neighbour to take a bound from, so both bounds go
             // back to -1. The lookup below then yields null although the array still holds its
             // block.
             rec.RemoveFromList(arrays[2].get());
             EXPECT_EQ(rec.GetLowerBound(), -1);
             EXPECT_EQ(rec.GetUpperBound(), -1);
             EXPECT_EQ(rec.GetInRangeArray(arrays[2]->GetMinPtr()), nullptr);

             // A middle array leaves both bounds.
             for (auto& a : arrays)
                 rec.AddToList(a.get());
             const intptr_t lo = rec.GetLowerBound(), hi = rec.GetUpperBound();
             // A node that is neither first nor last leaves the bounds as they are; addresses in
             // the resulting gap have to be refused by the search instead.
             rec.RemoveFromList(arrays[1].get());
             EXPECT_EQ(rec.GetLowerBound(), lo);
             EXPECT_EQ(rec.GetUpperBound(), hi);
             rec.RemoveFromList(arrays[0].get());
             rec.RemoveFromList(arrays[2].get());
         }},
        {"refused arguments",
         [] {
             CZPK_RangeRecord<double> rec;
             CZPK_Array<double> a(3);
             rec.AddToList(&a);
             for (auto f : std::vector<std::function<void()>>{[&] { rec.AddToList(nullptr); },
                                                              [&] { rec.UpdateList(nullptr, 0); },
                                                              [&] { rec.RemoveFromList(nullptr); }}) {
                 const auto e = Caught(f);
                 EXPECT_EQ(e.GetReasonCode(), VUZ::ZPK_NULL_PARAMETER);
                 // Searching backwards from position 0 can match only at the start, so this tests
                 // for a prefix.
                 EXPECT_EQ(Text(e).rfind("Param name - x Location - VUZ::CZPK_RangeRecord<double>::", 0), 0u)
                     << Text(e);
                 EXPECT_NE(Text(e).find(" IN VUZ_Base/ArrayInternal/VUZ_RangeRecord @ "), std::string::npos);
             }
             CZPK_Array<double> moved(3);
             // The address is no key, so the search finds no node and the call throws before the
             // bounds or the store change; the count below is still 1.
             const auto e = Caught([&] { rec.UpdateList(&moved, 12345); });
             EXPECT_EQ(e.GetReasonCode(), VUZ::ZPK_NULL_PARAMETER);
             EXPECT_EQ(Text(e).rfind("Param name - node Location - VUZ::CZPK_RangeRecord<double>::UpdateList", 0), 0u);
             EXPECT_NE(Text(e).find(" Message - Null Pointer"), std::string::npos);
             EXPECT_EQ(rec.Count(), 1);
             rec.UpdateList(&a, a.GetMinPtr()); // same start: nothing
             EXPECT_EQ(rec.Count(), 1);
             EXPECT_EQ(rec.GetInRangeArray(a.GetMinPtr()), &a);
         }},
        {"every CheckSpace case of a tracked array",
         [] {
             int calls = 0, deleted = 0;
             // The shared record may already hold arrays, so the counts below are relative to this
             // one.
             const int base = Record().Count();
             {
                 Tracked t;
                 // The array takes ownership of the counter; its deletion is checked after the
                 // scope ends.
                 t.SetOnCheckSpaceCallback(new Counter(&calls, &deleted));
                 t.CheckSpace(0);
                 EXPECT_EQ(calls, 0);

                 // No block existed and one must be allocated, so the array is added as new rather
                 // than re-keyed.
                 t.CheckSpace(300); // first block: registered, one callback
                 EXPECT_EQ(Record().Count(), base + 1);
                 EXPECT_EQ(calls, 1);
                 const intptr_t first = t.GetMinPtr();
                 EXPECT_EQ(Record().GetInRangeArray(first + 8), &t);

                 t.CheckSpace(300); // equal size: nothing
                 EXPECT_EQ(calls, 1);

                 t.PopFront(150);   // start offset 150, end 300, capacity 400
                 // Only 400 - 150 = 250 slots follow the offset, too few for 260, while the block
                 // as a whole has room. The key is the start of the block and not of the first
                 // element, so it survives the slide.
                 t.CheckSpace(260); // does not fit after the offset: slides within the block
                 EXPECT_EQ(t.GetMinPtr(), first);
                 EXPECT_TRUE(Record().IsKeyInTree(first));
                 EXPECT_EQ(calls, 2);

                 t.CheckSpace(10); // shrink: registration kept, callback runs
                 EXPECT_TRUE(Record().IsKeyInTree(first));
                 EXPECT_EQ(calls, 3);

                 // Growth in place keeps the key and widens the bounds to the new end.
                 // Growth into a new block re-keys, and the old block is no longer found.
                 Tracked blocker;
                 // Tripling from 400 gives 1200, 3600 and so on; even after twelve steps the size
                 // is 212576400, which still fits in an int.
                 int size = 400;
                 bool moved = false;
                 // How many steps pass before the block moves depends on the heap, so the expected
                 // number of callbacks is counted along the way.
                 int resizes = 0;
                 for (int step = 0; step < 12 && !moved; ++step) {
                     const intptr_t before = t.GetMinPtr();
                     size *= 3;
                     t.CheckSpace(size);
                     ++resizes;
                     blocker.CheckSpace(size / 2); // sits behind the block, so the next growth must move
                     EXPECT_EQ(Record().GetInRangeArray(t.GetMaxPtr() - 8), &t) << "size " << size;
                     // A new start alone is not enough: a block that moved to a lower address
                     // could still cover the old start, and finding the array there would then be
                     // right.
                     moved = t.GetMinPtr() != before && !t.IsInRange(before);
                     if (moved) {
                         // The old address may by now belong to the other array, so the test only
                         // rules out this one.
                         EXPECT_NE(Record().GetInRangeArray(before), &t);
                     }
                     EXPECT_TRUE(Record().IsKeyInTree(t.GetMinPtr()));
                     EXPECT_EQ(Record().Count(), base + 2);
                 }
                 EXPECT_TRUE(moved) << "growth never took a new block";
                 EXPECT_EQ(calls, 3 + resizes);
                 blocker.Reset();
                 EXPECT_EQ(Record().Count(), base + 1);
                 // Sets the count to a known number, so the checks below do not depend on how many
                 // growth steps were taken.
                 calls = 4;

                 const intptr_t block = t.GetMinPtr();
                 t.CheckSpace(0); // deregisters, keeps the block, no callback
                 EXPECT_EQ(t.GetMinPtr(), block);
                 EXPECT_EQ(Record().Count(), base);
                 EXPECT_EQ(Record().GetInRangeArray(block), nullptr);
                 EXPECT_EQ(calls, 4);

                 t.CheckSpace(7); // inside the kept block, but missing from the record: registered again
                 EXPECT_EQ(Record().GetInRangeArray(block), &t);
                 EXPECT_EQ(calls, 5);

                 // A negative size throws before the lock is taken, so size, registration and
                 // callback count must all be as before.
                 const auto e = Caught([&] { t.CheckSpace(-1); });
                 EXPECT_EQ(e.GetReasonCode(), VUZ::ZPK_INDEX_OUT_OF_RANGE);
                 EXPECT_EQ(calls, 5);
                 EXPECT_EQ(Record().GetInRangeArray(block), &t);
                 EXPECT_EQ(t.Count(), 7);
             }
             EXPECT_EQ(calls, 5); // destruction runs no callback
             EXPECT_EQ(deleted, 1);
         }},
        {"an array emptied at the front is deregistered by CheckSpace(0) and by destruction",
         [] {
             // Kept outside the scope so the address can still be looked up once the array is
             // gone; it is only compared, never dereferenced.
             intptr_t block = 0;
             {
                 Tracked t;
                 t.CheckSpace(20);
                 // No element is left but the block is, so destruction must deregister by block
                 // start and not by size.
                 t.PopFront(20);
                 block = t.GetMinPtr();
                 EXPECT_EQ(Record().GetInRangeArray(block), &t); // still registered
             }
             EXPECT_EQ(Record().GetInRangeArray(block), nullptr);
         }},
        {"copies register their own block and take no callbacks; assignment keeps them",
         [] {
             int calls = 0, deleted = 0;
             Tracked a;
             a.CheckSpace(4);
             a[2] = 2.5;
             a.SetOnModifiedCallback(new Counter(&calls, &deleted));
             // The copy starts as an empty array and is then assigned the elements, which is why
             // it has a block of its own and no callback.
             Tracked b(a);
             EXPECT_EQ(b.Count(), 4);
             EXPECT_EQ(b[2], 2.5);
             EXPECT_EQ(b.GetOnModifiedCallback(), nullptr);
             EXPECT_EQ(Record().GetInRangeArray(b.GetMinPtr()), &b);
             EXPECT_EQ(Record().GetInRangeArray(a.GetMinPtr()), &a);
             Tracked c;
             c.SetOnModifiedCallback(new Counter(&calls, &deleted));
             auto* own = c.GetOnModifiedCallback();
             c = a;
             EXPECT_EQ(c.GetOnModifiedCallback(), own);
             EXPECT_EQ(Record().GetInRangeArray(c.GetMinPtr()), &c);
         }},
    });
}

// A thread's remembered hit answers only while no block has gone or moved, and its remembered miss
// only while none has come or grown as well: a freed block taken again by another array, a moved
// one and a grown one are found as they are now, from the thread that found the old one and from
// another. An address on a thread's own stack is in no array, even
// where the registered blocks lie on both sides of that stack.
TEST(RangeRecord, AThreadsLastHitFollowsBlocksThatGoMoveAndGrow)
{
    // A new thread starts with no remembered hit or miss, so its answer comes from the record
    // itself and can be set against that of the calling thread.
    const auto onOtherThread = [](intptr_t address) {
        CZPK_Array<double>* found = nullptr;
        std::thread([&] { found = Record().GetInRangeArray(address); }).join();
        return found;
    };
    intptr_t old = 0;
    {
        Tracked a;
        a.CheckSpace(100);
        old = a.GetMinPtr();
        // Leaves a remembered hit in this thread, which the destruction below has to make invalid
        // by raising the change count.
        EXPECT_EQ(Record().GetInRangeArray(old + 8), &a);
        EXPECT_EQ(onOtherThread(old + 8), &a);
    }
    EXPECT_EQ(Record().GetInRangeArray(old + 8), nullptr);
    Tracked b;
    b.CheckSpace(100); // the heap hands the freed block out again, as a rule
    // Whether the heap reuses the block is not certain, so the expected answer is derived from
    // where the new block really lies.
    EXPECT_EQ(Record().GetInRangeArray(old + 8), b.IsInRange(old + 8) ? &b : nullptr);
    EXPECT_EQ(Record().GetInRangeArray(b.GetMinPtr()), &b);

    Tracked blocker;
    blocker.CheckSpace(100);
    const intptr_t before = b.GetMinPtr();
    EXPECT_EQ(Record().GetInRangeArray(before), &b);
    b.CheckSpace(100000); // moves or grows in place
    EXPECT_EQ(Record().GetInRangeArray(b.GetMaxPtr() - 8), &b);
    EXPECT_EQ(onOtherThread(b.GetMaxPtr() - 8), &b);
    EXPECT_EQ(Record().GetInRangeArray(before),
              b.IsInRange(before) ? &b : (blocker.IsInRange(before) ? &blocker : nullptr));

    // A miss just past a block's end, then the block grows over it (in place or not): found.
    Tracked grows;
    grows.CheckSpace(64);
    const intptr_t past = grows.GetMaxPtr();
    // This lookup can leave a remembered miss for the gap behind the block. Growth raises the
    // second counter, without which an array grown in place would stay hidden behind that miss.
    EXPECT_NE(Record().GetInRangeArray(past), &grows);
    // Doubles up to 524288 slots at most. If the block moved elsewhere and never covers the
    // address, the check below is skipped.
    for (int n = 128; n < (1 << 20) && !grows.IsInRange(past); n *= 2)
        grows.CheckSpace(n);
    if (grows.IsInRange(past)) {
        EXPECT_EQ(Record().GetInRangeArray(past), &grows);
    }
    Tracked comes; // and a block that comes where a miss was remembered
    const intptr_t gap = grows.GetMaxPtr();
    const CZPK_Array<double>* there = Record().GetInRangeArray(gap);
    comes.CheckSpace(64);
    EXPECT_EQ(Record().GetInRangeArray(gap), comes.IsInRange(gap) ? &comes : there);

    // Blocks far apart: one made on a helper thread lies beyond its stack, as the heaps of threads do.
    std::unique_ptr<Tracked> far;
    std::thread([&] {
        far = std::make_unique<Tracked>();
        far->CheckSpace(1 << 20);
        double local = 1.0;
        const intptr_t at = Addr(&local);
        // Inside the bounds only the stack test gives the early null; outside them the bounds
        // already do. The message tells which of the two was exercised.
        const bool between = Record().GetLowerBound() <= at && at <= Record().GetUpperBound();
        EXPECT_EQ(Record().GetInRangeArray(at), nullptr) << (between ? "inside the bounds" : "outside the bounds");
        EXPECT_EQ(Record().GetInRangeArray(far->GetMinPtr()), far.get());
    }).join();
    // The helper has ended, but the record belongs to the process, so its block is found from this
    // thread as well.
    EXPECT_EQ(Record().GetInRangeArray(far->GetMinPtr()), far.get());
}

// Threads resize and destroy their own arrays while others look up addresses in theirs.
TEST(RangeRecord, StressOwnArraysAlwaysFound)
{
    std::atomic<bool> stop{false};
    std::atomic<long> lookups{0}, wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Each thread has its own generator with a fixed seed: the sizes drawn repeat from run
            // to run, though the interleaving does not.
            std::mt19937 rng(100 + t);
            while (!stop) {
                std::vector<std::unique_ptr<Tracked>> mine(4);
                for (auto& a : mine)
                    a = std::make_unique<Tracked>();
                // Sizes run from 0 to 699, so the arrays also deregister and register again, and
                // the end of each round destroys all four.
                for (int k = 0; k < 50; ++k)
                    mine[rng() % 4]->CheckSpace(static_cast<int>(rng() % 700));
            }
        });
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            std::mt19937 rng(200 + t);
            std::vector<std::unique_ptr<Tracked>> mine;
            // These arrays get 64, 164 and 264 slots and are not resized again, so a wrong answer
            // can only come from what other threads do to the record.
            for (int i = 0; i < 3; ++i) {
                mine.push_back(std::make_unique<Tracked>());
                mine.back()->CheckSpace(64 + i * 100);
            }
            while (!stop) {
                Tracked& a = *mine[rng() % mine.size()];
                const int slot = static_cast<int>(rng() % a.Count());
                if (Record().GetInRangeArray(Addr(&a[slot])) != &a)
                    ++wrong;
                ++lookups;
            }
        });
    // Stop after a fixed amount of work, not a fixed time; the long limit only guards against a hang.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (lookups < 200000 && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stop = true;
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(wrong, 0);
    // Also fails when the time limit ended the wait before enough lookups were made.
    EXPECT_GE(lookups, 200000);
}

// ---------------------------------------------------------------------------------------------

// 5, then 120, then 200 taken off, in the checked wrapper of T: no bound of T is passed.
template <class T>
double FiveThen120Less200()
{
    VUZ::CZPK_InBuilt<T> x;
    x = T(5);
    x = T(120);
    x -= T(200);
    // The value is taken out as T first and then widened; -80 is exact in both int and float, so
    // the table can compare it for equality.
    return double(T(x));
}

TEST(CheckedScalars, Table)
{
    // The capture has to be in place before the rows run, since the wrappers' reports are read
    // from it.
    vuz_test::OutputCapture out;
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        std::function<double()> run;
        double value;
        std::vector<std::string> reports;
    };
    const Row rows[] = {
        {"2e12 is reported and kept",
         [] {
             VUZ::CZPK_InBuilt<double> x;
             x = 2e12;
             return double(x);
         },
         2e12,
         {"floating point value (2000000000000.000000) is out-of-bounds"}},
        {"1e12 and -1e12 pass",
         [] {
             // Both limits count as inside. The returned value shows only the second assignment,
             // but the empty report list covers the two of them.
             VUZ::CZPK_InBuilt<double> x;
             x = 1e12;
             x = -1e12;
             return double(x);
         },
         -1e12,
         {}},
        {"NaN passes silently",
         [] {
             // NaN compares unequal even to itself, so the row returns 0 and relies on the empty
             // report list.
             VUZ::CZPK_InBuilt<double> x;
             x = std::nan("");
             return 0.0;
         },
         0.0,
         {}},
        {"an infinity is reported",
         [inf] {
             VUZ::CZPK_InBuilt<double> x;
             x = inf;
             return double(x);
         },
         inf,
         {"floating point value (inf) is out-of-bounds"}},
        {"1e7 *= 1e6",
         [] {
             // Both operands are within the limits; it is the product, 1e13, that gets reported
             // and kept.
             VUZ::CZPK_InBuilt<double> x(1e7);
             x *= 1e6;
             return double(x);
         },
         1e13,
         {"floating point value (10000000000000.000000) is out-of-bounds"}},
        {"float 5, 120, -= 200", FiveThen120Less200<float>, -80.0, {}},
        {"int 5, 120, -= 200", FiveThen120Less200<int>, -80.0, {}},
        {"construction and wrapper assignment report nothing",
         [] {
             VUZ::CZPK_InBuilt<double> x(5e12);
             VUZ::CZPK_InBuilt<double> y;
             y = x;
             return double(y);
         },
         5e12,
         {}},
        {"native double 2e12 reports nothing",
         [] {
             VUZ::CZPK_Native<double> x;
             x = 2e12;
             return double(x);
         },
         2e12,
         {}},
        {"int division truncates",
         [] {
             // -7 / 2 is -3.5, which truncates toward zero to -3, where rounding down would give
             // -4.
             VUZ::CZPK_InBuilt<int> x(-7);
             x /= 2;
             return double(int(x));
         },
         -3.0,
         {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Reports pile up in the capture, so they are cleared for each row. The row must run
        // before they are compared, and the comparison covers their number and order too.
        out.tests.clear();
        EXPECT_EQ(r.run(), r.value);
        EXPECT_EQ(out.tests, r.reports);
    }

    struct Trap {
        int value, divisor;
        VUZ::EZPKExceptionReason reason;
    };
    // INT_MIN / -1 would be 2147483648, one more than an int holds. In both cases the exception
    // must leave the old value in place.
    for (const Trap& t : {Trap{7, 0, VUZ::ZPK_DIVISION_BY_ZERO}, Trap{INT_MIN, -1, VUZ::ZPK_INT_OVERFLOW}}) {
        VUZ::CZPK_InBuilt<int> x(t.value);
        const auto e = Caught([&] { x /= t.divisor; });
        EXPECT_EQ(e.GetReasonCode(), t.reason);
        EXPECT_EQ(int(x), t.value);
    }
}

TEST(CallbackArrays, Table)
{
    using Arr = VUZ::CZPK_Array_Internal_InBuilt<double>;
    int calls = 0, deleted = 0, mcalls = 0;
    struct Row {
        const char* name;
        std::function<void(int&, int&, int&)> run;
    };
    const Row rows[] = {
        {"CheckSpace with n equal to the size runs the callback, -1 runs none",
         [](int& calls, int& deleted, int&) {
             Arr a;
             // The size is set before the callback is installed, so counting starts at the call
             // with an equal size.
             a.CheckSpace(3);
             a.SetOnCheckSpaceCallback(new Counter(&calls, &deleted));
             a.CheckSpace(3);
             EXPECT_EQ(calls, 1);
             const auto e = Caught([&] { a.CheckSpace(-1); });
             EXPECT_EQ(e.GetReasonCode(), VUZ::ZPK_INDEX_OUT_OF_RANGE);
             EXPECT_EQ(calls, 1);
             // Unlike the tracked array, which returns early for 0, this one runs its callback
             // when emptied.
             a.CheckSpace(0);
             EXPECT_EQ(calls, 2);
             a.SetOnCheckSpaceCallback(nullptr); // removes and deletes it
             EXPECT_EQ(deleted, 1);
             a.CheckSpace(4);
             EXPECT_EQ(calls, 2);
         }},
        {"destruction runs the check-space callback once and deletes both",
         [](int& calls, int& deleted, int& mcalls) {
             {
                 Arr a;
                 a.CheckSpace(5);
                 a.SetOnCheckSpaceCallback(new Counter(&calls, &deleted));
                 a.SetOnModifiedCallback(new Counter(&mcalls, &deleted));
                 calls = 0;
             }
             // The tracked array runs no callback when destroyed; this one runs the check-space
             // callback, and does so before deleting it.
             EXPECT_EQ(calls, 1);
             EXPECT_EQ(deleted, 2);
             EXPECT_EQ(mcalls, 0);
         }},
        {"replacing deletes the old callback, re-installing the same pointer keeps it",
         [](int&, int& deleted, int& mcalls) {
             Arr a;
             a.SetModified(); // none installed
             auto* first = new Counter(&mcalls, &deleted);
             a.SetOnModifiedCallback(first);
             // Deleting the old callback without comparing pointers would leave the array holding
             // a dead object, which the next call would then use.
             a.SetOnModifiedCallback(first);
             EXPECT_EQ(deleted, 0);
             a.SetModified();
             EXPECT_EQ(mcalls, 1);
             a.SetOnModifiedCallback(new Counter(&mcalls, &deleted));
             EXPECT_EQ(deleted, 1);
         }},
        {"copies take no callbacks",
         [](int& calls, int& deleted, int&) {
             Arr a;
             a.CheckSpace(2);
             a.SetOnCheckSpaceCallback(new Counter(&calls, &deleted));
             Arr b(a);
             EXPECT_EQ(b.Count(), 2);
             EXPECT_EQ(b.GetOnCheckSpaceCallback(), nullptr);
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row's arrays are gone when its function returns, so their deletions cannot count
        // towards the next row.
        calls = deleted = mcalls = 0;
        r.run(calls, deleted, mcalls);
    }
}

// The wrappers' notices reach a tracked array that holds them, except from a halted thread.
TEST(CheckedScalars, NoticeReachesTheHoldingArray)
{
    int calls = 0, deleted = 0;
    // The element type is the wrapper, so this array registers in the record of that type and not
    // in the one Record() returns.
    CZPK_Array_Internal<VUZ::CZPK_InBuilt<double>> held;
    held.CheckSpace(4);
    held.SetOnModifiedCallback(new Counter(&calls, &deleted));
    held[1] = 3.0;
    held[2] += 1.0;
    EXPECT_EQ(calls, 2);
    // This wrapper lies on the thread's stack and in no array, so its lookup yields null and
    // nobody is told.
    VUZ::CZPK_InBuilt<double> loose;
    loose = 1.0;
    EXPECT_EQ(calls, 2);
    {
        VUZ::CHaltUpdate quiet;
        // The halted thread's lookup yields null, so the callback stays silent, but the value is
        // still stored, as the last check shows.
        held[3] = 4.0;
    }
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(double(held[3]), 4.0);
}

TEST(CallbackArrays, TrackedCallbackReinstallKeepsIt)
{
    int calls = 0, deleted = 0;
    Tracked t;
    auto* cb = new Counter(&calls, &deleted);
    t.SetOnModifiedCallback(cb);
    t.SetOnModifiedCallback(cb);
    // Checked before the callback is used: had the second installation deleted it, the call below
    // would reach a destroyed object.
    EXPECT_EQ(deleted, 0);
    t.SetModified();
    EXPECT_EQ(calls, 1);
}

} // namespace
