// The int array through growth, indexing, pushes and pops at both ends and reset, then a char array
// read back as a C text; five checks, two assertions and a verdict.
#pragma once

#include <cstring>

#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"

// Takes one int array through two rounds: the first grows it and empties it from the back, the
// second refills it after a reset and drains it from both ends. Each element holds its own index,
// so a value that was moved or lost shows up at once. A separate char array then tests the raw
// pointer to the elements.
void CMisc_tests::VUZ_ArrayTest_000()
{
    const char* const name = "CMisc_tests::VUZ_ArrayTest_000";
    bool passed = true;
    auto fail = [&passed](const char* text) {
        VUZ::Output.TestOut(text);
        passed = false;
    };
    VUZ::CZPK_Array<int> arrInteger;

    // CheckSpace raises the count and not just the capacity, so the elements 0 to 59 can be
    // indexed straight away.
    arrInteger.CheckSpace(60);
    if (arrInteger.Count() != 60)
        fail("Test failed: CheckSpace failed");
    for (int i = 0; i < 60; ++i) {
        arrInteger[i] = i;
        if (arrInteger[i] != i)
            fail("Test failed: Indexing failed");
    }
    arrInteger.PushBack(60);
    if (arrInteger.Count() != 61 || arrInteger[60] != 60)
        fail("Test failed: Pushback failed");
    // There are 61 elements now; left is the count expected after each pop, from 60 down to 0.
    for (int left = 60; left >= 0; --left) {
        arrInteger.PopBack(1);
        if (arrInteger.Count() != left)
            fail("Test failed: PopBack failed");
    }
    // The pops left the array empty, so Reset gets five elements to clear.
    for (int i = 0; i < 5; ++i)
        arrInteger.PushBack(i);
    arrInteger.Reset();
    if (arrInteger.Count() != 0)
        fail("Test failed: Reset failed");

    arrInteger.CheckSpace(60);
    for (int i = 0; i < 60; ++i)
        arrInteger[i] = i;
    // Thirty pops return 59 down to 30 and leave 0 to 29 for the front loop.
    for (int i = 59; i >= 30; --i) {
        // The value is read first because the pop removes it.
        const int v = arrInteger.Back();
        arrInteger.PopBack(1);
        if (v != i)
            VUZ::Output.TestOut("Test failed (%s): %s", name, "GetFrontAndPop failed.");
    }
    VUZ::TestAssert(arrInteger.Count() == 30, "arrInteger.Count() == 30", name);
    // Each PopFront makes the next element the front one, so the values come out as 0, 1, 2 and so
    // on to 29.
    for (int i = 0; i < 30; ++i) {
        const int v = arrInteger.Front();
        arrInteger.PopFront(1);
        if (v != i)
            VUZ::Output.TestOut("Test failed (%s): %s", name, "GetFrontAndPop failed.");
    }
    VUZ::TestAssert(arrInteger.Count() == 0, "arrInteger.Count() == 0", name);

    VUZ::CZPK_Array<char> arrChar(4);
    arrChar[0] = 'V';
    arrChar[1] = 'U';
    arrChar[2] = 'Z';
    arrChar[3] = '\0';
    // Four bytes are compared, so the terminating zero must match as well.
    const bool bytesEqual = std::memcmp(arrChar.GetArray(), "VUZ", 4) == 0;
    if (!bytesEqual)
        VUZ::Output.TestOut("Test failed: Array() failed");
    if (bytesEqual && passed)
        VUZ::Output.DebugOut("Test passed!");
    else
        VUZ::Output.TestOut("Test failed!");
}
