/*
 * Checks how the stack, the queue and the self-filling array behave at their edges: limits,
 * refusals on empty containers, copies and reuse of memory. Failures are compared through
 * ReasonOf, which turns a thrown library exception into its reason code. Stack contents are
 * compared as strings, with Pushed making one entry per character and Contents reading them back
 * from a copy. The queue and array tests derive small types of their own to see the capacity and
 * to count fills.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_AutoPopulate.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Queue.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Stack.h"

using namespace VUZ;

namespace {

// The value -1 stands for a call that ended without a throw. Exceptions of other types pass
// through and fail the test.
template <class F>
EZPKExceptionReason ReasonOf(F&& call)
{
    try {
        call();
    } catch (const CZPK_Exception& e) {
        return e.GetReasonCode();
    }
    return static_cast<EZPKExceptionReason>(-1);
}

// Entries from the oldest to the top, taken from a copy.
std::string Contents(const CZPK_Stack<CZPK_String>& stack)
{
    // Popping empties the stack, so a copy is used. It yields the newest entry first, hence each
    // one is put in front of the string.
    CZPK_Stack<CZPK_String> copy(stack);
    std::string s;
    while (copy.Count() > 0)
        s = std::string(copy.GetAndPop().GetString()) + s;
    return s;
}

CZPK_Stack<CZPK_String> Pushed(const char* entries, int max = CZPK_Stack<CZPK_String>::kDefaultMaxStackSize)
{
    CZPK_Stack<CZPK_String> stack;
    // The maximum is set before the first push because the limit takes effect during pushes.
    stack.SetMaxStackSize(max);
    for (const char* p = entries; *p; ++p)
        stack.Push(CZPK_String(std::string(1, *p).c_str()));
    return stack;
}

} // namespace

TEST(Stack, NewStack)
{
    CZPK_Stack<void*> stack;
    EXPECT_EQ(stack.GetMaxStackSize(), 1000000000);
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_EQ(stack.IsEmpty(), 1);
}

TEST(Stack, MaximumDropsTheOldestEntries)
{
    struct Case {
        const char* pushed;
        int max;
        const char* left; // oldest first, top last
    };
    // With "abcd" and a maximum of 3, the push of d drops a and leaves "bcd".
    const Case cases[] = {
        {"abcd", 3, "bcd"}, {"abcd", 4, "abcd"}, {"abcd", 1, "d"},
        {"abcd", 0, ""},    {"abcd", -2, ""}, // a negative maximum acts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pushed << " max " << c.max);
        const CZPK_Stack<CZPK_String> stack = Pushed(c.pushed, c.max);
        EXPECT_EQ(Contents(stack), c.left);
        EXPECT_EQ(stack.Count(), static_cast<int>(std::string(c.left).size()));
    }

    CZPK_Stack<CZPK_String> stack = Pushed("abcde");
    stack.SetMaxStackSize(2);
    EXPECT_EQ(stack.Count(), 5); // cut at the next push only
    stack.Push(CZPK_String("f"));
    EXPECT_EQ(Contents(stack), "ef");
    EXPECT_STREQ(stack.Top().GetString(), "f");
}

TEST(Stack, PopsNewestFirstAndRefusesWhenEmpty)
{
    CZPK_Stack<CZPK_String> stack = Pushed("abc");
    EXPECT_STREQ(stack.GetAndPop().GetString(), "c");
    EXPECT_STREQ(stack.Top().GetString(), "b");
    stack.Pop();
    EXPECT_STREQ(stack.GetAndPop().GetString(), "a");
    EXPECT_EQ(stack.IsEmpty(), 1);
    EXPECT_EQ(ReasonOf([&] { stack.Pop(); }), ZPK_NULL_PARAMETER);
    EXPECT_EQ(ReasonOf([&] { stack.GetAndPop(); }), ZPK_NULL_PARAMETER);
    EXPECT_EQ(ReasonOf([&] { stack.Top(); }), ZPK_NULL_PARAMETER);
    // The three refused calls must leave the count as it was.
    EXPECT_EQ(stack.Count(), 0);
}

TEST(Stack, CopyAndAssignmentTakeTheMaximum)
{
    CZPK_Stack<CZPK_String> stack = Pushed("xyz", 7);
    CZPK_Stack<CZPK_String> copy(stack);
    EXPECT_EQ(copy.GetMaxStackSize(), 7);
    EXPECT_EQ(Contents(copy), "xyz");
    // The target starts with another entry and the default maximum, so the assignment has to
    // replace both.
    CZPK_Stack<CZPK_String> assigned = Pushed("q");
    assigned = stack;
    EXPECT_EQ(assigned.GetMaxStackSize(), 7);
    EXPECT_EQ(Contents(assigned), "xyz");
    assigned.Reset();
    EXPECT_EQ(assigned.Count(), 0);
    EXPECT_EQ(assigned.GetMaxStackSize(), 7);
}

// Pushing the top itself while the block must grow: the value is read before the old block goes.
TEST(Stack, PushingItsOwnTopAcrossAGrowth)
{
    CZPK_Stack<CZPK_String> stack;
    // The values run from 0 to 100, so the top is "100" when the next push needs a new block.
    for (int i = 0; i < 101; ++i) // fills the first block (memory step + 1 slots)
        stack.Push(CZPK_String(i));
    stack.Push(stack.Top());
    EXPECT_EQ(stack.Count(), 102);
    EXPECT_STREQ(stack.GetAndPop().GetString(), "100");
    EXPECT_STREQ(stack.GetAndPop().GetString(), "100");
}

namespace {
// Reaches the array under the queue for its capacity.
struct InspectableQueue : CZPK_Queue<int> {
    int Capacity() const { return CZPK_Array<int>::GetCapacity(); }
};
} // namespace

TEST(Queue, FirstInFirstOut)
{
    CZPK_Queue<CZPK_String> queue;
    EXPECT_EQ(queue.IsEmpty(), 1);
    queue.Push(CZPK_String("a"));
    queue.Push(CZPK_String("b"));
    queue.Push(CZPK_String("c"));
    EXPECT_STREQ(queue.GetAndPop().GetString(), "a");
    EXPECT_STREQ(queue.Front().GetString(), "b");
    EXPECT_STREQ(queue.Back().GetString(), "c");
    EXPECT_EQ(queue.Count(), 2);
    queue.Pop();
    queue.Pop();
    EXPECT_EQ(ReasonOf([&] { queue.Pop(); }), ZPK_NULL_PARAMETER);
    EXPECT_EQ(ReasonOf([&] { queue.Front(); }), ZPK_NULL_PARAMETER);
    EXPECT_EQ(ReasonOf([&] { queue.GetAndPop(); }), ZPK_NULL_PARAMETER);

    queue.Push(CZPK_String("d"));
    CZPK_Queue<CZPK_String> copy(queue);
    queue.Reset();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_STREQ(copy.Front().GetString(), "d");
}

TEST(Queue, AlternatingPushAndPopReusesTheFreedFront)
{
    InspectableQueue queue;
    int next = 0;
    int expected = 0;
    // 10000 values pass through, yet at most two are queued at a time.
    for (int round = 0; round < 5000; ++round) {
        queue.Push(next++);
        queue.Push(next++);
        ASSERT_EQ(queue.GetAndPop(), expected++);
        ASSERT_EQ(queue.GetAndPop(), expected++);
    }
    queue.Push(next);
    EXPECT_EQ(queue.Front(), expected);
    // After 10001 pushes the capacity is still within 101, which holds only if popped slots are
    // used again.
    EXPECT_LE(queue.Capacity(), 101);
}

namespace {

// Entry i is i * i, and the public counter shows how often a fill was asked for.
class Squares : public CZPK_Array_AutoPopulate<int> {
public:
    explicit Squares(int n) : m_n(n) {}
    int populates = 0;

private:
    void Populate() override
    {
        ++populates;
        // The counter goes up before this test, so a call on a filled array is counted too.
        if (m_Array.Count() != 0)
            return;
        m_Array.CheckSpace(m_n);
        for (int i = 0; i < m_n; ++i)
            m_Array[i] = i * i;
    }
    int m_n;
};

} // namespace

TEST(AutoPopulate, ComputesOnFirstAccessUntilCleared)
{
    Squares squares(4);
    EXPECT_FALSE(squares.IsComputed());
    // GetArray does not start a fill: it refuses while nothing is computed, and the counter stays
    // at 0.
    EXPECT_EQ(ReasonOf([&] { squares.GetArray(); }), ZPK_NULL_PARAMETER);
    EXPECT_EQ(squares.populates, 0);
    // The first indexed access fills all four entries, 0, 1, 4 and 9; the second finds them ready.
    EXPECT_EQ(squares[3], 9);
    EXPECT_EQ(squares[1], 1);
    EXPECT_EQ(squares.populates, 1);
    EXPECT_TRUE(squares.IsComputed());
    EXPECT_EQ(squares.GetArray()[2], 4);
    EXPECT_EQ(ReasonOf([&] { squares[4]; }), ZPK_INDEX_OUT_OF_RANGE);

    Squares copy(squares);
    EXPECT_TRUE(copy.IsComputed());
    EXPECT_EQ(copy[3], 9);
    EXPECT_EQ(copy.populates, 1); // copied with the source's count, not computed again

    // Clear drops the entries, so the next access fills again and the counter reaches 2.
    squares.Clear();
    EXPECT_FALSE(squares.IsComputed());
    EXPECT_EQ(squares[2], 4);
    EXPECT_EQ(squares.populates, 2);

    Squares none(0); // nothing to derive: every access tries again
    EXPECT_EQ(ReasonOf([&] { none[0]; }), ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(ReasonOf([&] { none[0]; }), ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(none.populates, 2);
}
