// storage and growth; element access and checked arrays.
#include <gtest/gtest.h>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "containers_test_support.h"
#include "test_types.h"

using namespace VUZ;
using vuz_test::Elements;

namespace {

// Appends until Count() reaches n, so an array that starts empty ends up with every element equal
// to its index. An array that already holds n or more elements is left alone.
template <class T>
void GrowTo(CZPK_Array_Base<T>& a, int n)
{
    for (int i = a.Count(); i < n; ++i)
        a.PushBack(static_cast<T>(i));
}

} // namespace

// No memory is taken until the first element is needed. Both bounds are then 0, and address 0 must
// still not count as lying inside the array.
TEST(ArrayStorage, NewArrayHasNoBlock)
{
    CZPK_Array<int> a;
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.GetMemStep(), 100);
    EXPECT_EQ(a.GetMinPtr(), 0);
    EXPECT_EQ(a.GetMaxPtr(), 0);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.TotalSize(), 0);
    EXPECT_FALSE(a.IsInRange(intptr_t(0)));
}

// A reallocation gives the needed size plus the memory step of 100: the first push needs 1 slot
// and gets 101, and the push that makes 102 elements gets 202. Capacity therefore grows by a fixed
// amount, not by a factor.
TEST(ArrayStorage, GrowthOneAtATimeIsLinear)
{
    // Table: the sizes at which a reallocation happens and the capacities it gives.
    struct Row {
        int size;
        int capacity;
    };
    const Row expected[] = {{1, 101}, {102, 202}, {203, 303}, {304, 404}};
    std::vector<Row> seen;
    CZPK_Array<int> a;
    int capacity = 0;
    for (int i = 0; i < 304; ++i) {
        a.PushBack(i);
        if (a.GetCapacity() != capacity) {
            capacity = a.GetCapacity();
            seen.push_back({a.Count(), capacity});
        }
    }
    ASSERT_EQ(seen.size(), std::size(expected));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].size, expected[i].size) << i;
        EXPECT_EQ(seen[i].capacity, expected[i].capacity) << i;
    }
    // Three of the four allocations had earlier elements to carry over, so values and order are
    // checked after the last one.
    for (int i = 0; i < 304; ++i)
        ASSERT_EQ(a[i], i);
}

TEST(ArrayStorage, CheckSpaceTable)
{
    CZPK_Array<double> a;
    // CheckSpace sets the count as well as the capacity, which is why the checked operator accepts
    // indexes 0 to 249 straight afterwards.
    a.CheckSpace(250);
    EXPECT_EQ(a.GetCapacity(), 350);
    for (int i = 0; i < 250; ++i)
        a[i] = i;
    const intptr_t block = a.GetMinPtr();
    // 350 elements fill the block exactly, so its address must not change; 351 is the first size
    // that needs a new block, of 351 + 100 slots.
    a.CheckSpace(350);
    EXPECT_EQ(a.GetCapacity(), 350);
    EXPECT_EQ(a.GetMinPtr(), block);
    a.CheckSpace(351);
    EXPECT_EQ(a.GetCapacity(), 451);
    EXPECT_EQ(a.Count(), 351);
    for (int i = 0; i < 250; ++i)
        ASSERT_EQ(a[i], i);
    // These elements became live without being written, so they must read as zero and not as
    // leftover memory.
    for (int i = 250; i < 351; ++i)
        ASSERT_EQ(a[i], 0.0);
    // The two bounds span the capacity, not the count: 451 slots of 8 bytes.
    EXPECT_EQ(a.GetMaxPtr() - a.GetMinPtr(), 451 * 8);
}

// A negative size has to be refused before anything is touched, so the count of 3, the capacity of
// 3 + 100 and the block address all survive the exception.
TEST(ArrayStorage, NegativeCheckSpaceThrowsAndChangesNothing)
{
    CZPK_Array<double> a(3);
    const intptr_t block = a.GetMinPtr();
    EXPECT_VUZ_THROW(a.CheckSpace(-1), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<double>::CheckSpace");
    EXPECT_EQ(a.Count(), 3);
    EXPECT_EQ(a.GetCapacity(), 103);
    EXPECT_EQ(a.GetMinPtr(), block);
    // The sized constructor reaches the same check: the location names CheckSpace, not a
    // constructor.
    EXPECT_VUZ_THROW(CZPK_Array<vuz_test::Entity*> b(-2), ZPK_INDEX_OUT_OF_RANGE,
                     "VUZ::CZPK_Array_Base<class VUZ::CEntity *>::CheckSpace");
    EXPECT_VUZ_THROW(CZPK_Array<vuz_test::Point> c(-2), ZPK_INDEX_OUT_OF_RANGE,
                     "VUZ::CZPK_Array_Base<class VUZ::CPoint3f>::CheckSpace");
}

// Asking for 0 elements allocates nothing. New slots are value-initialised: numbers become 0,
// pointers null, and Neighbour gets the -1 fields that its member initialisers set.
TEST(ArrayStorage, ZeroAndFirstSlots)
{
    CZPK_Array<int> a;
    a.CheckSpace(0);
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.GetMinPtr(), 0);
    a.CheckSpace(1);
    EXPECT_EQ(a.GetCapacity(), 101);
    EXPECT_EQ(a[0], 0);
    CZPK_Array<double> d;
    d.CheckSpace(1);
    EXPECT_EQ(d[0], 0.0);
    CZPK_Array<void*> p;
    p.CheckSpace(1);
    EXPECT_EQ(p[0], nullptr);
    CZPK_Array<vuz_test::Neighbour> n;
    n.CheckSpace(1);
    EXPECT_EQ(n[0].a, -1);
    EXPECT_EQ(n[0].b, -1);
}

TEST(ArrayStorage, ShrinkAndGrowStrings)
{
    CZPK_Array<CZPK_String> a(10);
    for (int i = 0; i < 10; ++i)
        a[i] = CZPK_String(i);
    const intptr_t block = a.GetMinPtr();
    // Shrinking only ends the life of elements 4 to 9; the block and its 110 slots stay.
    a.CheckSpace(4);
    EXPECT_EQ(a.Count(), 4);
    EXPECT_EQ(a.GetCapacity(), 110);
    EXPECT_EQ(a.GetMinPtr(), block);
    a.CheckSpace(10);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(a[i] == CZPK_String(i));
    // Growing back must build new empty strings, not bring back the old texts 4 to 9.
    for (int i = 4; i < 10; ++i)
        EXPECT_EQ(a[i].Length(), 0);
}

// After PopFront(150) the 52 live elements sit at slots 150 to 201, so 60 elements would run to
// slot 210, past the capacity of 202. The free slots in front are reused instead: the elements
// move to slot 0 of the same block.
TEST(ArrayStorage, SlideIntoFrontSlack)
{
    CZPK_Array<int> a;
    GrowTo(a, 202);
    ASSERT_EQ(a.GetCapacity(), 202);
    a.PopFront(150);
    EXPECT_EQ(a.GetStartOffset(), 150);
    EXPECT_EQ(a.Count(), 52);
    EXPECT_EQ(a.GetEndIndex(), 202);
    const intptr_t block = a.GetMinPtr();
    a.CheckSpace(60);
    EXPECT_EQ(a.GetStartOffset(), 0);
    EXPECT_EQ(a.GetCapacity(), 202);
    EXPECT_EQ(a.GetMinPtr(), block);
    for (int i = 0; i < 52; ++i)
        ASSERT_EQ(a[i], 150 + i);
    for (int i = 52; i < 60; ++i)
        ASSERT_EQ(a[i], 0);
}

// Sliding to the front needs at least one memory step of free slots there. With 50 free slots and
// a step of 100, the array reallocates to 120 + 100, although 120 elements would fit into the
// existing 160 slots.
TEST(ArrayStorage, ReallocWhenFrontSlackBelowOneStep)
{
    CZPK_Array<int> a;
    a.SetMemStep(60);
    a.CheckSpace(100);
    ASSERT_EQ(a.GetCapacity(), 160);
    // The small step was needed only to get a block of 160 slots. Raising it to 100 puts the later
    // front slack of 50 below one step, and CheckSpace(160) then fills the block without
    // reallocating.
    a.SetMemStep(100);
    a.CheckSpace(160);
    for (int i = 0; i < 160; ++i)
        a[i] = i;
    a.PopFront(50);
    ASSERT_EQ(a.GetStartOffset(), 50);
    ASSERT_EQ(a.Count(), 110);
    a.CheckSpace(120);
    EXPECT_EQ(a.GetCapacity(), 220);
    EXPECT_EQ(a.GetStartOffset(), 0);
    for (int i = 0; i < 110; ++i)
        ASSERT_EQ(a[i], 50 + i);
}

// Here the front slack of 150 is large enough, but the end index 202 is not beyond the new size
// 210, so a new block of 210 + 100 slots is made and the offset returns to 0.
TEST(ArrayStorage, ReallocWhenEndIndexNotBeyondNewSize)
{
    CZPK_Array<int> a;
    GrowTo(a, 202);
    a.PopFront(150);
    a.CheckSpace(210);
    EXPECT_EQ(a.GetCapacity(), 310);
    EXPECT_EQ(a.GetStartOffset(), 0);
    for (int i = 0; i < 52; ++i)
        ASSERT_EQ(a[i], 150 + i);
}

// Steps of zero or less leave the default of 100 in force. With a step of 10 the first push gives
// 1 + 10 slots, and the twelfth element gives 12 + 10.
TEST(ArrayStorage, MemStep)
{
    CZPK_Array<int> a;
    a.SetMemStep(0);
    EXPECT_EQ(a.GetMemStep(), 100);
    a.SetMemStep(-5);
    EXPECT_EQ(a.GetMemStep(), 100);
    a.SetMemStep(10);
    a.PushBack(1);
    EXPECT_EQ(a.GetCapacity(), 11);
    GrowTo(a, 12);
    EXPECT_EQ(a.GetCapacity(), 22);
}

// Each way of copying treats the memory step differently. Copying from a raw pointer puts it back
// to 100, Copy from an array keeps the target's own step, and assignment and copy construction
// take over the source's step.
TEST(ArrayStorage, CopiesAndMemStep)
{
    const int values[] = {1, 2, 3};
    CZPK_Array<int> a;
    a.SetMemStep(10);
    a.Copy(3, values);
    EXPECT_EQ(a.GetMemStep(), 100);
    EXPECT_EQ(a.GetCapacity(), 103);

    CZPK_Array<int> b;
    b.SetMemStep(10);
    b.Copy(a);
    EXPECT_EQ(b.GetMemStep(), 10);
    EXPECT_EQ(Elements(b), (std::vector<int>{1, 2, 3}));

    CZPK_Array<int> c;
    c.SetMemStep(7);
    c.PushBack(5);
    CZPK_Array<int> d;
    d = c;
    EXPECT_EQ(d.GetMemStep(), 7);
    // The block is sized with the default step before the source's step is taken over: 1 + 100
    // slots, not 1 + 7.
    EXPECT_EQ(d.GetCapacity(), 101);
    CZPK_Array<int> empty;
    // Assigning an empty array releases the block, where Clear would keep it.
    d = empty;
    EXPECT_EQ(d.GetCapacity(), 0);
    EXPECT_EQ(d.GetMinPtr(), 0);

    CZPK_Array<int> e(c);
    EXPECT_EQ(e.GetMemStep(), 7);
    EXPECT_EQ(Elements(e), (std::vector<int>{5}));
}

TEST(ArrayStorage, SelfAssignmentAndSelfCopy)
{
    CZPK_Array<CZPK_String> a;
    a.SetMemStep(12);
    a.PushBack(CZPK_String("x"));
    a.PushBack(CZPK_String("y"));
    const intptr_t block = a.GetMinPtr();
    const int capacity = a.GetCapacity();
    // The second name for the same array lets the test assign it to itself without writing a = a.
    // Both calls must do nothing: block, capacity, step and texts stay.
    CZPK_Array<CZPK_String>& same = a;
    a = same;
    a.Copy(same);
    EXPECT_EQ(a.GetMinPtr(), block);
    EXPECT_EQ(a.GetCapacity(), capacity);
    EXPECT_EQ(a.GetMemStep(), 12);
    ASSERT_EQ(a.Count(), 2);
    EXPECT_TRUE(a[0] == "x");
    EXPECT_TRUE(a[1] == "y");
}

TEST(ArrayStorage, CopyFromOwnBlockIsSafe)
{
    CZPK_Array<int> a;
    vuz_test::Fill<int>(a, {1, 2, 3, 4, 5});
    // The source starts at the 2 inside the array's own block, so the values 2, 3 and 4 must be
    // read before that storage is given up.
    a.Copy(3, a.GetArray() + 1);
    EXPECT_EQ(Elements(a), (std::vector<int>{2, 3, 4}));
}

// Unlike CheckSpace(-1) on its own, a Copy with a negative count discards the old contents before
// the exception leaves.
TEST(ArrayStorage, CopyNegativeLeavesEmptyWithoutBlock)
{
    const int values[] = {1, 2};
    CZPK_Array<int> a;
    a.SetMemStep(9);
    a.Copy(2, values);
    // The first Copy put the step back to 100. It is set to 9 again so that the last expectation
    // shows the reset made by the failing Copy.
    a.SetMemStep(9);
    EXPECT_VUZ_THROW(a.Copy(-1, values), ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array_Base<int>::CheckSpace");
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.GetMinPtr(), 0);
    EXPECT_EQ(a.GetMemStep(), 100);
}

// Clear ends the elements but keeps the block, the step and even the front offset of 3; Reset
// returns to the state of a new array.
TEST(ArrayStorage, ClearAndReset)
{
    CZPK_Array<int> a;
    GrowTo(a, 10);
    a.PopFront(3);
    a.SetMemStep(5);
    a.Clear();
    EXPECT_EQ(a.GetStartOffset(), 3);
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.GetCapacity(), 101);
    EXPECT_EQ(a.GetMemStep(), 5);
    a.Reset();
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.GetMinPtr(), 0);
    EXPECT_EQ(a.GetMemStep(), 100);
    EXPECT_EQ(a.GetStartOffset(), 0);
}

// TotalSize counts elements and not spare capacity: 3 * 4108 = 12324.
TEST(ArrayStorage, Sizes)
{
    CZPK_Array<vuz_test::InfoStruct> a(3);
    EXPECT_EQ(a.TotalSize(), 12324);
    CZPK_Array<vuz_test::Orientation> b;
    EXPECT_EQ(b.ElementSize(), 240);
}

// Slots beyond the count hold no objects: the constructor runs 10 times for 110 slots. Of the 10
// elements, 3 go with PopFront, 2 with the shrink from 7 to 5, and the last 5 with the array.
TEST(ArrayStorage, DestructionDestroysLiveElementsOnce)
{
    vuz_test::Counted::Reset();
    {
        CZPK_Array<vuz_test::Counted> a(10);
        EXPECT_EQ(vuz_test::Counted::constructed, 10);
        a.PopFront(3);   // 3 destroyed in place
        a.CheckSpace(5); // 2 more
        EXPECT_EQ(vuz_test::Counted::destroyed, 5);
    }
    EXPECT_EQ(vuz_test::Counted::destroyed, 10);
}

// Deleting through the base pointer relies on a virtual destructor in CZPK_Array_Local. Nothing is
// compared; the test passes by running to its end.
TEST(ArrayStorage, ArrayObjectsOnTheLibraryHeap)
{
    auto* a = new CZPK_Array<double>(4);
    (*a)[3] = 2.0;
    CZPK_Array_Local* base = a;
    delete base;
    auto* s = new CZPK_String("text");
    delete s;
}

TEST(ArrayAccess, EmptyArray)
{
    CZPK_Array<int> a;
    EXPECT_VUZ_THROW(a[0], ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array<int>::operator []");
    EXPECT_VUZ_THROW(a[-1], ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array<int>::operator []");
    EXPECT_VUZ_THROW(a.GetArray(), ZPK_NULL_PARAMETER, "VUZ::CZPK_Array_Base<int>::GetArray");
    // Set on an empty array is a silent no-op and must not allocate.
    a.Set(4);
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.GetAllocatedSize(), 0);
}

TEST(ArrayAccess, ThreeElements)
{
    CZPK_Array<int> a;
    vuz_test::Fill<int>(a, {7, 8, 9});
    EXPECT_EQ(a[2], 9);
    EXPECT_VUZ_THROW(a[3], ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array<int>::operator []");
    EXPECT_VUZ_THROW(a[-1], ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array<int>::operator []");
    const CZPK_Array<int>& c = a;
    EXPECT_VUZ_THROW(c[3], ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array<int>::operator []");
    EXPECT_EQ(Elements(a), (std::vector<int>{7, 8, 9}));
}

// PopFront moves nothing: index 0 now maps to slot 2, and the allocated size still covers the
// whole block.
TEST(ArrayAccess, AfterFrontRemoval)
{
    CZPK_Array<int> a;
    vuz_test::Fill<int>(a, {1, 2, 3, 4});
    const int64_t bytes = a.GetAllocatedSize();
    a.PopFront(2);
    const int* block = reinterpret_cast<const int*>(a.GetMinPtr());
    EXPECT_EQ(&a[0], block + 2);
    EXPECT_EQ(a.GetArray(), block + 2);
    EXPECT_EQ(a.GetAllocatedSize(), bytes);
}

TEST(ArrayAccess, AllocatedSize)
{
    CZPK_Array<double> a(5);
    EXPECT_EQ(a.GetCapacity(), 105);
    EXPECT_EQ(a.GetAllocatedSize(), 840);
    a.Clear();
    EXPECT_EQ(a.GetAllocatedSize(), 840);
    // GetArray refuses an array without elements even though its block of 105 * 8 = 840 bytes is
    // still there.
    EXPECT_VUZ_THROW(a.GetArray(), ZPK_NULL_PARAMETER, "VUZ::CZPK_Array_Base<double>::GetArray");
    EXPECT_VUZ_THROW(a[0], ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array<double>::operator []");
}

// The static type of the expression picks the operator. Slot 5 lies inside the 102 allocated slots
// but beyond the count of 2, so only the derived operator throws.
TEST(ArrayAccess, BaseReferenceIsUnchecked)
{
    CZPK_Array<int> a(2);
    CZPK_Array_Base<int>& b = a;
    b[5] = 11; // a raw slot inside the block: no check
    EXPECT_EQ(b[5], 11);
    EXPECT_VUZ_THROW(a[5], ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array<int>::operator []");
}

TEST(ArrayAccess, SetFillsEveryElement)
{
    CZPK_Array<int> a(6);
    a.Set(-1);
    EXPECT_EQ(Elements(a), std::vector<int>(6, -1));
}

// Indexing yields the object itself, not the pointer. The arrays do not own their objects: b and c
// are gone at the end of the block, yet s1 and s2 stay usable through a.
TEST(ArrayAccess, PointerArray)
{
    vuz_test::Section s1{1}, s2{2};
    CZPK_Ptr_Array<vuz_test::Section> a;
    a.PushBack(&s1);
    a.PushBack(&s2);
    {
        CZPK_Ptr_Array<vuz_test::Section> b(a);
        CZPK_Ptr_Array<vuz_test::Section> c;
        c = b;
        EXPECT_EQ(&b[0], &s1);
        EXPECT_EQ(&c[1], &s2);
    }
    EXPECT_EQ(a[1].id, 2);
    EXPECT_VUZ_THROW(a[2], ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array<class VUZ::CPointSet_Section *>::operator []");
    // A null pointer may be stored and fails only on access. The index check comes first and
    // reports the CZPK_Array name; the null check reports CZPK_Ptr_Array.
    a.PushBack(nullptr);
    EXPECT_VUZ_THROW(a[2], ZPK_NULL_PARAMETER, "VUZ::CZPK_Ptr_Array<class VUZ::CPointSet_Section>::operator []");
}

// Locations carry the element type as text, so the exact spelling matters: "void *" with a space,
// "class" or "struct" in front, and "> >" between nested brackets.
TEST(ArrayAccess, TypeNamesInLocations)
{
    CZPK_Array<long> l;
    EXPECT_VUZ_THROW(l[0], ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array<long>::operator []");
    CZPK_Array<short> s;
    EXPECT_VUZ_THROW(s[0], ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array<short>::operator []");
    CZPK_Array<void*> v;
    EXPECT_VUZ_THROW(v[0], ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array<void *>::operator []");
    CZPK_Array<vuz_test::InfoStruct> i;
    EXPECT_VUZ_THROW(i[0], ZPK_INDEX_OUT_OF_RANGE,
                     "VUZ::CZPK_Array<struct VUZ::CSelectionList::info_struct>::operator []");
    CZPK_Array<CZPK_Array<vuz_test::Point>> n;
    EXPECT_VUZ_THROW(n[0], ZPK_INDEX_OUT_OF_RANGE,
                     "VUZ::CZPK_Array<class VUZ::CZPK_Array<class VUZ::CPoint3f> >::operator []");
    CZPK_Array<CZPK_String> t;
    EXPECT_VUZ_THROW(t[0], ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array<class VUZ::CZPK_String>::operator []");
}

// The two checks live in different sources, and the location must name the right one: operator []
// in VUZ_Array, CheckSpace in VUZ_Array_Base.
TEST(ArrayAccess, BadIndexNamesTheArraySource)
{
    CZPK_Array<double> a(1);
    const auto c = vuz_test::CatchVUZ([&] { (void)a[1]; });
    EXPECT_NE(c.text.find(" IN VUZ_Base/Containers/Array/VUZ_Array @ "), std::string::npos) << c.text;
    EXPECT_EQ(vuz_test::FileOf(c), "VUZ_Base/Containers/Array/VUZ_Array");
    const auto g = vuz_test::CatchVUZ([&] { a.CheckSpace(-1); });
    EXPECT_EQ(vuz_test::FileOf(g), "VUZ_Base/Containers/Array/VUZ_Array_Base");
}
