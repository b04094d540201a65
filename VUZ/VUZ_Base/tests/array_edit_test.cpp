// ends, index, extraction, insertion, removal, joining,
// reversal, with the mended faults: negative counts refused, values and sources inside the same
// array copied before the growth.
#include <gtest/gtest.h>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "containers_test_support.h"
#include "test_types.h"

using namespace VUZ;
using vuz_test::Elements;
using V = std::vector<int>;

namespace {

CZPK_Array<int> Make(const V& v)
{
    CZPK_Array<int> a;
    vuz_test::Fill<int>(a, v);
    return a;
}

// a = 1, b = 2, ... ; v = 9
constexpr int a_ = 1, b_ = 2, c_ = 3, d_ = 4, v_ = 9;

} // namespace

TEST(ArrayEnds, FirstAppendCreatesBlock)
{
    // A new array has no block. The first append allocates the memory step plus the new size: 100
    // + 1 = 101.
    CZPK_Array<int> a;
    a.PushBack(5);
    EXPECT_EQ(a.GetCapacity(), 101);
    EXPECT_EQ(a.Back(), 5);
}

TEST(ArrayEnds, Table)
{
    struct Case {
        const char* name;
        V start;
        std::function<void(CZPK_Array<int>&)> op;
        V result;
    };
    // Each row runs on a fresh array, so the rows do not depend on their order. The lambdas need
    // no captures because the element names are constants at namespace scope.
    const Case cases[] = {
        {"PushBack 3", {a_}, [](auto& x) { x.PushBack(v_, 3); }, {a_, v_, v_, v_}},
        {"PushBack 0", {a_}, [](auto& x) { x.PushBack(v_, 0); }, {a_}},
        {"PushFront 2", {a_, b_, c_}, [](auto& x) { x.PushFront(v_, 2); }, {v_, v_, a_, b_, c_}},
        {"PushFront 0", {a_, b_}, [](auto& x) { x.PushFront(v_, 0); }, {a_, b_}},
        {"PopFront 2 then PushFront",
         {a_, b_, c_, d_},
         [](auto& x) {
             x.PopFront(2);
             x.PushFront(v_, 1);
         },
         {v_, c_, d_}},
        {"PopBack 2 of 3", {a_, b_, c_}, [](auto& x) { x.PopBack(2); }, {a_}},
        {"PopBack 2 of 2", {a_, b_}, [](auto& x) { x.PopBack(2); }, {}},
        {"PopFront 4 of 4", {a_, b_, c_, d_}, [](auto& x) { x.PopFront(4); }, {}},
        {"PopFront 0, PopBack 0",
         {},
         [](auto& x) {
             // A count of zero is valid even on an empty array, whereas removing one element from
             // it throws.
             x.PopFront(0);
             x.PopBack(0);
         },
         {}},
    };
    for (const Case& c : cases) {
        CZPK_Array<int> x = Make(c.start);
        c.op(x);
        EXPECT_EQ(Elements(x), c.result) << c.name;
    }
}

TEST(ArrayEnds, PopFrontKeepsSlack)
{
    CZPK_Array<int> x = Make({a_, b_, c_, d_});
    x.PopFront(2);
    // The elements c and d move up from slots 2 and 3 to 3 and 4, and v takes slot 2. The front
    // slack is not used for the new element.
    x.PushFront(v_, 1);
    EXPECT_EQ(x.GetStartOffset(), 2); // the two slots of front slack stay free
    CZPK_Array<int> y = Make({a_, b_, c_, d_});
    y.PopFront(4);
    // Empty means that start offset and end index are equal; the offset need not be zero. Code
    // that tests for emptiness must compare the two.
    EXPECT_EQ(y.GetStartOffset(), y.GetEndIndex());
    EXPECT_VUZ_THROW(y.Front(), ZPK_NULL_PARAMETER, "VUZ::CZPK_Array_Base<int>::Front");
    EXPECT_VUZ_THROW(y.Back(), ZPK_NULL_PARAMETER, "VUZ::CZPK_Array_Base<int>::Back");
    y.PushBack(7);
    EXPECT_EQ(Elements(y), V{7});
}

TEST(ArrayEnds, PopBackKeepsBlock)
{
    CZPK_Array<int> x = Make({a_, b_});
    const intptr_t block = x.GetMinPtr();
    // Removing the last element does not release the memory, so the array can be refilled without
    // a new allocation.
    x.PopBack(2);
    EXPECT_EQ(x.GetMinPtr(), block);
    EXPECT_EQ(x.GetCapacity(), 101);
}

TEST(ArrayEnds, Refusals)
{
    CZPK_Array<double> x;
    vuz_test::Fill<double>(x, {1.0, 2.0});
    // Asking for 3 of 2 elements is refused as a whole; the two that exist are not removed first.
    EXPECT_VUZ_THROW(x.PopBack(3), ZPK_NULL_PARAMETER, "VUZ::CZPK_Array_Base<double>::PopBack");
    EXPECT_EQ(Elements(x), (std::vector<double>{1.0, 2.0}));
    CZPK_Array<CZPK_String> e;
    EXPECT_VUZ_THROW(e.PopFront(1), ZPK_NULL_PARAMETER, "VUZ::CZPK_Array_Base<class VUZ::CZPK_String>::PopFront");
    // The reported function is Front and not GetFrontAndPop: the element is read before the
    // removal, and the read is what throws on an empty array. Back behaves the same way below.
    EXPECT_VUZ_THROW(e.GetFrontAndPop(), ZPK_NULL_PARAMETER, "VUZ::CZPK_Array_Base<class VUZ::CZPK_String>::Front");
    EXPECT_VUZ_THROW(e.GetBackAndPop(), ZPK_NULL_PARAMETER, "VUZ::CZPK_Array_Base<class VUZ::CZPK_String>::Back");
    const CZPK_Array<CZPK_String>& ce = e;
    EXPECT_VUZ_THROW(ce.Front(), ZPK_NULL_PARAMETER, "VUZ::CZPK_Array_Base<class VUZ::CZPK_String>::Front");
}

TEST(ArrayEnds, NegativeCountsAreRefused)
{
    CZPK_Array<int> x = Make({a_, b_, c_});
    const intptr_t block = x.GetMinPtr();
    // A negative count gives the out-of-range reason, while a count above the number of elements
    // gives the null-parameter reason. Callers that look at the reason can tell the two apart.
    EXPECT_VUZ_THROW(x.PushBack(v_, -1), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<int>::PushBack");
    EXPECT_VUZ_THROW(x.PushFront(v_, -1), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<int>::PushFront");
    EXPECT_VUZ_THROW(x.PopBack(-1), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<int>::PopBack");
    EXPECT_VUZ_THROW(x.PopFront(-1), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<int>::PopFront");
    EXPECT_VUZ_THROW(x.Remove(0, -1), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<int>::Remove");
    EXPECT_EQ(Elements(x), (V{a_, b_, c_}));
    EXPECT_EQ(x.GetMinPtr(), block);
    // The start offset is checked as well, since a negative PopFront could move it without
    // touching the block.
    EXPECT_EQ(x.GetStartOffset(), 0);
}

TEST(ArrayEnds, GetAndPop)
{
    CZPK_Array<int> x = Make({a_, b_});
    EXPECT_EQ(x.GetFrontAndPop(), a_);
    EXPECT_EQ(Elements(x), V{b_});
    CZPK_Array<int> y = Make({a_, b_});
    EXPECT_EQ(y.GetBackAndPop(), b_);
    EXPECT_EQ(Elements(y), V{a_});
}

TEST(ArrayEnds, RemovedClassElementsDestroyedOnce)
{
    // The counters are shared by all Counted objects, so they are cleared before the first one is
    // built. The inner scope ends the array and both returned copies before the totals are
    // compared.
    vuz_test::Counted::Reset();
    {
        CZPK_Array<vuz_test::Counted> x(4);
        x[0].value = 10;
        x[3].value = 13;
        const int before = vuz_test::Counted::destroyed;
        x.PopFront(1);
        x.PopBack(1);
        // Two elements removed, two destructor calls: the slots outside the live range must not be
        // destroyed again when the array itself goes.
        EXPECT_EQ(vuz_test::Counted::destroyed, before + 2);
        // The old elements 1 and 2 are now at indexes 0 and 1.
        x[0].value = 11;
        x[1].value = 12;
        vuz_test::Counted f = x.GetFrontAndPop();
        vuz_test::Counted b = x.GetBackAndPop();
        EXPECT_EQ(f.value, 11);
        EXPECT_EQ(b.value, 12);
        EXPECT_EQ(x.Count(), 0);
    }
    EXPECT_EQ(vuz_test::Counted::constructed, vuz_test::Counted::destroyed);
}

TEST(ArrayEnds, QueueUseSlidesOrReallocates)
{
    // Start offset >= 100 when the end reaches the capacity: slide within the block.
    CZPK_Array<int> q;
    int next = 0, expect = 0;
    q.PushBack(next++);
    ASSERT_EQ(q.GetCapacity(), 101);
    // Each round appends one and removes one, so the count stays 1 while the live range wanders
    // towards the end of the block. After 100 rounds the end index is 101 and the start offset
    // 100, just enough for the slide.
    while (q.GetEndIndex() < q.GetCapacity()) {
        q.PushBack(next++);
        EXPECT_EQ(q.GetFrontAndPop(), expect++);
    }
    ASSERT_GE(q.GetStartOffset(), 100);
    const intptr_t block = q.GetMinPtr();
    q.PushBack(next++);
    EXPECT_EQ(q.GetMinPtr(), block);
    EXPECT_EQ(q.GetStartOffset(), 0);
    // Two elements are left, 100 and 101, and expect stands at 100.
    for (int i = 0; i < q.Count(); ++i)
        ASSERT_EQ(q[i], expect + i);

    // Start offset below 100: a new block of 100 + new size.
    CZPK_Array<int> r;
    for (int i = 0; i < 101; ++i)
        r.PushBack(i);
    // The block of 101 is full to its end, but only 50 slots are free in front, which is below the
    // limit for sliding. The next append therefore allocates 100 + 51 + 1 = 152 slots.
    r.PopFront(50);
    const int size = r.Count();
    r.PushBack(1000);
    EXPECT_EQ(r.GetCapacity(), 100 + size + 1);
    EXPECT_EQ(r.GetStartOffset(), 0);
    EXPECT_EQ(r[0], 50);
    EXPECT_EQ(r.Back(), 1000);
}

TEST(ArrayEnds, ValueFromSameArrayAtGrowth)
{
    // The append reallocates and releases the block that holds the value: it must be copied first.
    CZPK_Array<CZPK_String> s;
    for (int i = 0; i < 101; ++i)
        s.PushBack(CZPK_String(i));
    // The array must be exactly full here, or the next append would not reallocate and the case
    // would go untested.
    ASSERT_EQ(s.Count(), s.GetCapacity());
    s.PushBack(s[3], 2);
    EXPECT_TRUE(s[101] == "3");
    EXPECT_TRUE(s[102] == "3");
    CZPK_Array<int> x;
    for (int i = 0; i < 101; ++i)
        x.PushBack(i);
    // The value is the last element of a full block, so the growth releases its slot, and the
    // shift by two would move it in any case.
    x.PushFront(x[100], 2);
    EXPECT_EQ(x[0], 100);
    EXPECT_EQ(x[1], 100);
    EXPECT_EQ(x[2], 0);
    EXPECT_EQ(x.Back(), 100);
    CZPK_Array<int> y = Make({a_, b_, c_});
    y.PushFront(y[0], 1); // the move puts another element into the value's slot
    EXPECT_EQ(Elements(y), (V{a_, a_, b_, c_}));
}

TEST(ArrayIndex, GetIndex)
{
    CZPK_Array<double> a(5);
    EXPECT_EQ(a.GetIndex(a[0]), 0);
    EXPECT_EQ(a.GetIndex(a[4]), 4);
    a.PopFront(2);
    // Indexes count from the first live element, so the former element 2 is now 0.
    EXPECT_EQ(a.GetIndex(a.Front()), 0);
    // GetIndex goes by address and not by value: this copy equals a[2] but lies outside the array.
    const double copy = a[2];
    EXPECT_VUZ_THROW(a.GetIndex(copy), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<double>::GetIndex");
    // Three elements are live. Indexes -1 and 3 name slots inside the block but just outside the
    // live range: one popped from the front, one not yet used. GetIndex must refuse both, so
    // checking against the block's bounds is not enough.
    const CZPK_Array_Base<double>& base = a;
    EXPECT_VUZ_THROW(a.GetIndex(base[-1]), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<double>::GetIndex");
    EXPECT_VUZ_THROW(a.GetIndex(base[3]), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<double>::GetIndex");
    CZPK_Array<vuz_test::Point> e;
    vuz_test::Point p;
    // Without a block there is no address to compare with, so the error comes from GetArray and
    // has the null-parameter reason.
    EXPECT_VUZ_THROW(e.GetIndex(p), ZPK_NULL_PARAMETER, "VUZ::CZPK_Array_Base<class VUZ::CPoint3f>::GetArray");
}

TEST(ArrayIndex, Extract)
{
    CZPK_Array<int> a = Make({0, 1, 2, 3, 4});
    a.SetMemStep(7);
    EXPECT_EQ(Elements(a.Extract(0, 5)), (V{0, 1, 2, 3, 4}));
    // Position 5 equals the count and is allowed for a length of zero. The result owns no block at
    // all.
    CZPK_Array_Base<int> e = a.Extract(5, 0);
    EXPECT_EQ(e.Count(), 0);
    EXPECT_EQ(e.GetCapacity(), 0);
    CZPK_Array_Base<int> m = a.Extract(2, 3);
    EXPECT_EQ(Elements(m), (V{2, 3, 4}));
    // The result has the default step, not the 7 set on the source.
    EXPECT_EQ(m.GetMemStep(), 100);
    // Starts inside the array, but 3 + 3 = 6 passes the end at 5.
    EXPECT_VUZ_THROW(a.Extract(3, 3), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<int>::Extract");
    EXPECT_VUZ_THROW(a.Extract(-1, 1), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<int>::Extract");
    // A negative length is refused by CheckSpace, so the reported function differs from the two
    // cases above.
    EXPECT_VUZ_THROW(a.Extract(1, -1), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<int>::CheckSpace");
    EXPECT_EQ(Elements(a), (V{0, 1, 2, 3, 4}));
}

TEST(ArrayIndex, ExtractCopiesAreIndependent)
{
    CZPK_Array<CZPK_String> a;
    a.PushBack(CZPK_String("one"));
    a.PushBack(CZPK_String("two"));
    CZPK_Array_Base<CZPK_String> r = a.Extract(0, 2);
    // Changing the extracted string must not reach the source, so the strings are copied and not
    // just their bytes.
    r[0] += "!";
    EXPECT_TRUE(a[0] == "one");
    EXPECT_TRUE(r[0] == "one!");
}

TEST(ArrayEdit, InsertTable)
{
    CZPK_Array<int> a = Make({a_, b_, c_});
    // The position may equal the count, which makes the insertion an append.
    a.Insert(3, v_);
    EXPECT_EQ(Elements(a), (V{a_, b_, c_, v_}));
    a.Insert(0, v_);
    EXPECT_EQ(Elements(a), (V{v_, a_, b_, c_, v_}));
    EXPECT_VUZ_THROW(a.Insert(-1, v_), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<int>::Insert");
    // With five elements, 5 would still be valid and 6 is the first position refused.
    EXPECT_VUZ_THROW(a.Insert(6, v_), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<int>::Insert");
    EXPECT_EQ(Elements(a), (V{v_, a_, b_, c_, v_}));

    CZPK_Array<int> x = Make({a_, b_, c_});
    x.Insert(1, Make({7, 8, 9}));
    EXPECT_EQ(Elements(x), (V{a_, 7, 8, 9, b_, c_}));
    x.Insert(2, CZPK_Array<int>());
    EXPECT_EQ(Elements(x), (V{a_, 7, 8, 9, b_, c_}));
    EXPECT_VUZ_THROW(x.Insert(7, Make({1})), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<int>::Insert");
}

TEST(ArrayEdit, InsertTypeNames)
{
    // The expected text includes the element type as the library spells it, with the word class in
    // front and a space before the star of a pointer. A change in that spelling makes these checks
    // fail.
    CZPK_Array<vuz_test::Point> p;
    EXPECT_VUZ_THROW(p.Insert(1, vuz_test::Point()), ZPK_INDEX_OUT_OF_RANGE,
                     "VUZ::CZPK_Array_Base<class VUZ::CPoint3f>::Insert");
    CZPK_Array<long> l;
    EXPECT_VUZ_THROW(l.Remove(0, 1), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<long>::Remove");
    CZPK_Array<vuz_test::Entity*> e;
    EXPECT_VUZ_THROW(e.Insert(-1, nullptr), ZPK_INDEX_OUT_OF_RANGE,
                     "VUZ::CZPK_Array_Base<class VUZ::CEntity *>::Insert");
}

TEST(ArrayEdit, InsertFromSameArray)
{
    CZPK_Array<CZPK_String> s;
    for (int i = 0; i < 101; ++i)
        s.PushBack(CZPK_String(i));
    s.Insert(0, s[100]); // growth releases the block holding the value
    EXPECT_TRUE(s[0] == "100");
    EXPECT_TRUE(s[1] == "0");
    EXPECT_TRUE(s[101] == "100");

    CZPK_Array<int> x = Make({a_, b_, c_});
    // Source and target are one array. Opening the gap moves b and c, so the source must be copied
    // before anything shifts.
    x.Insert(1, x);
    EXPECT_EQ(Elements(x), (V{a_, a_, b_, c_, b_, c_}));
    CZPK_Array<int> y = Make({a_, b_});
    y.Insert(2, y);
    EXPECT_EQ(Elements(y), (V{a_, b_, a_, b_}));
    CZPK_Array<int> z = Make({a_, b_, c_});
    // No growth here, but the shift puts b into slot 2, where the reference points. Reading the
    // value after the shift would insert b instead of c.
    z.Insert(0, z[2]);
    EXPECT_EQ(Elements(z), (V{c_, a_, b_, c_}));
}

TEST(ArrayEdit, Remove)
{
    CZPK_Array<int> a = Make({0, 1, 2, 3, 4});
    const intptr_t block = a.GetMinPtr();
    // Removing nothing is valid at each position from 0 to the count itself, and changes nothing.
    for (int p = 0; p <= 5; ++p) {
        a.Remove(p, 0);
        EXPECT_EQ(Elements(a), (V{0, 1, 2, 3, 4}));
    }
    a.Remove(3, 2);
    EXPECT_EQ(Elements(a), (V{0, 1, 2}));
    a.Remove(0, 1);
    EXPECT_EQ(Elements(a), (V{1, 2}));
    EXPECT_VUZ_THROW(a.Remove(-1, 1), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<int>::Remove");
    // Position 1 is valid, but 1 + 2 passes the end of the two elements left.
    EXPECT_VUZ_THROW(a.Remove(1, 2), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<int>::Remove");
    EXPECT_EQ(Elements(a), (V{1, 2}));
    a.Remove(0, a.Count());
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.GetMinPtr(), block);
    EXPECT_EQ(a.GetCapacity(), 101);
}

TEST(ArrayEdit, EditingAfterFrontRemoval)
{
    CZPK_Array<int> a = Make({9, 9, 0, 1, 2, 3});
    // Leaves a start offset of 2, so the edits below must count positions from the first live
    // element. Working from the start of the block would bring the removed nines back.
    a.PopFront(2);
    a.Insert(0, 7);
    EXPECT_EQ(Elements(a), (V{7, 0, 1, 2, 3}));
    a.Remove(0, 2);
    EXPECT_EQ(Elements(a), (V{1, 2, 3}));
    a.Reverse();
    EXPECT_EQ(Elements(a), (V{3, 2, 1}));
}

TEST(ArrayEdit, ArraysOfArrays)
{
    // The elements own blocks themselves. Shifting them must hand each inner block to exactly one
    // slot, or two arrays would release the same memory.
    CZPK_Array<CZPK_Array<int>> a(3);
    a[0].PushBack(1);
    a[1].PushBack(2);
    a[2].PushBack(3);
    // Inserting an empty array and removing zero elements must leave the nested arrays as they
    // were.
    a.Insert(1, CZPK_Array<CZPK_Array<int>>());
    a.Remove(2, 0);
    EXPECT_EQ(a[0][0], 1);
    EXPECT_EQ(a[1][0], 2);
    EXPECT_EQ(a[2][0], 3);
    a.Remove(0, 1);
    EXPECT_EQ(a[0][0], 2);
    a.Reverse();
    EXPECT_EQ(a[0][0], 3);
}

TEST(ArrayEdit, Reverse)
{
    CZPK_Array<int> e;
    // Reversing an empty array is allowed and does not throw.
    e.Reverse();
    CZPK_Array<int> one = Make({a_});
    one.Reverse();
    EXPECT_EQ(Elements(one), V{a_});
    // With an odd count the middle element stays in place; the four strings below cover the even
    // case.
    CZPK_Array<int> f = Make({1, 2, 3, 4, 5});
    f.Reverse();
    EXPECT_EQ(Elements(f), (V{5, 4, 3, 2, 1}));
    CZPK_Array<CZPK_String> s;
    s.PushBack(CZPK_String("alpha"));
    s.PushBack(CZPK_String("beta"));
    s.PushBack(CZPK_String("gamma"));
    s.PushBack(CZPK_String("delta"));
    s.Reverse();
    EXPECT_TRUE(s[0] == "delta");
    EXPECT_TRUE(s[1] == "gamma");
    EXPECT_TRUE(s[2] == "beta");
    EXPECT_TRUE(s[3] == "alpha");
}

TEST(ArrayEdit, Joining)
{
    CZPK_Array<int> a = Make({1, 2});
    CZPK_Array<int> twice = a + a;
    EXPECT_EQ(Elements(twice), (V{1, 2, 1, 2}));
    a.SetMemStep(3);
    CZPK_Array_Base<int> copy = a + CZPK_Array<int>();
    EXPECT_EQ(Elements(copy), (V{1, 2}));
    // The sum takes the default step and not the 3 of its left operand.
    EXPECT_EQ(copy.GetMemStep(), 100);
    CZPK_Array_Base<int> none = CZPK_Array<int>() + CZPK_Array<int>();
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.GetCapacity(), 0);

    CZPK_Array<int> x = Make({1, 2, 3});
    x.SetMemStep(500);
    x += Make({4, 5});
    EXPECT_EQ(Elements(x), (V{1, 2, 3, 4, 5}));
    // Appending with += also drops the step of 500 set above. The capacity is then 100 + 5, as for
    // a newly built array.
    EXPECT_EQ(x.GetMemStep(), 100);
    EXPECT_EQ(x.GetCapacity(), 105);
    // The right side is the array being extended, so its five elements must be read before the
    // target changes.
    x += x;
    EXPECT_EQ(Elements(x), (V{1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));
}

TEST(ArrayEdit, LargeGrowthIsFast)
{
#if defined(__SANITIZE_ADDRESS__)
    // Step-wise growth leans on realloc extending in place; the sanitizer's realloc always copies.
    GTEST_SKIP() << "growth by realloc is not measurable under the address sanitizer";
#endif
    // Millions of 12-byte points appended one at a time (raw byte relocation; linear growth).
    CZPK_Array<vuz_test::Point> pts;
    // A step of 1,048,576 keeps the growths few: three blocks are enough for 3,000,000 points.
    pts.SetMemStep(1 << 20);
    for (int i = 0; i < 3000000; ++i)
        pts.PushBack(vuz_test::Point(float(i), 0, 0));
    EXPECT_EQ(pts.Count(), 3000000);
    // Exact comparison works because a float holds each whole number up to 16,777,216.
    EXPECT_EQ(pts[2999999].x, 2999999.0f);
    CZPK_Array<double> d;
    // The default step of 100 adds 101 slots at each growth, so 2,000,000 appends cause nearly
    // 20,000 reallocations. Copying the whole block each time would make the total cost quadratic.
    for (int i = 0; i < 2000000; ++i)
        d.PushBack(i);
    EXPECT_EQ(d[1999999], 1999999.0);
}
