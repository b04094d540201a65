// An int array built from five plain values, read back through its checked access.
#pragma once

#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"

void CMisc_tests::VUZ_ArrayTest_003()
{
    const int values[] = {0, 1, 2, 3, 4};
    VUZ::CZPK_Array<int> vuzArray(5, values);
    for (int i = 0; i < 5; ++i)
        VUZ::TestAssert(vuzArray[i] == i, "vuzArray[i] == i", "CMisc_tests::VUZ_ArrayTest_003");
}
