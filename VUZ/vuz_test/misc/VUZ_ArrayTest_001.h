// Random growth and shrinking of an int array at both ends, 500 rounds by resize and 500 by pushes,
// every live element checked after each round; then sort, reverse and an insertion at the front.
// The first element that differs ends the test.
#pragma once

#include <algorithm>

#include "VUZ/Solvers/VUZ_Random.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"

namespace vuz_arraytest {

inline constexpr int kFilled = 1000000000;

inline bool AllFilled(const VUZ::CZPK_Array<int>& a)
{
    for (int i = 0; i < a.Count(); ++i)
        if (a[i] != kFilled)
            return false;
    return true;
}

// k = 0 ... Count() / 2 drawn, then k pops alternating front and back.
inline void PopAlternately(VUZ::CZPK_Array<int>& a)
{
    const int k = VUZ::CRandom::GetRandomInt(0, a.Count() / 2);
    for (int j = 0; j < k; ++j) {
        if (j % 2 == 0)
            a.PopFront(1);
        else
            a.PopBack(1);
    }
}

} // namespace vuz_arraytest

void CMisc_tests::VUZ_ArrayTest_001()
{
    using namespace vuz_arraytest;
    const char* const L = "CMisc_tests::VUZ_ArrayTest_001";
    auto failed = [L] {
        VUZ::Output.TestOut("error in array internals");
        VUZ::Output.DebugOut("Test failed: %s", L);
    };
    VUZ::CRandom::SeedRandom(1);
    VUZ::CZPK_Array<int> arr;

    VUZ::Output.DebugOut("Test1: CheckSpace loop");
    for (int iteration = 0; iteration < 500; ++iteration) {
        const int n = VUZ::CRandom::GetRandomInt(0, 60);
        arr.CheckSpace(arr.Count() + n);
        for (int i = 0; i < arr.Count(); ++i)
            arr[i] = kFilled;
        PopAlternately(arr);
        if (!AllFilled(arr))
            return failed();
    }
    VUZ::Output.DebugOut("Test2: PushBack loop");
    for (int iteration = 0; iteration < 500; ++iteration) {
        const int n = VUZ::CRandom::GetRandomInt(0, 60);
        for (int i = 0; i < n; ++i)
            arr.PushBack(kFilled);
        PopAlternately(arr);
        if (!AllFilled(arr))
            return failed();
    }
    if (arr.Count() > 0)
        std::sort(arr.GetArray(), arr.GetArray() + arr.Count());
    VUZ::Output.DebugOut("Array elements sorted");
    arr.Reverse();
    VUZ::Output.DebugOut("Array elements reversed");
    VUZ::Output.DebugOut("Test passed: %s", L);

    VUZ::Output.DebugOut("Test3: PushFront loop");
    VUZ::CZPK_Array<int> front(4);
    for (int i = 0; i < 4; ++i)
        front[i] = i + 1;
    front.PushFront(5);
    for (int i = 0; i < front.Count(); ++i) {
        if (front[i] != (i == 0 ? 5 : i))
            return failed();
        VUZ::Output.DebugOut("%d", front[i]);
    }
    VUZ::Output.DebugOut("Test passed: %s", L);
}
