// Scalar wrappers on the stack, each assignment through the wrapper's store path; failures only.
#pragma once

#include "VUZ/VUZ_Base/ArrayInternal/VUZ_InBuilt.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/Misc/VUZ_Output.h"

void CMisc_tests::VUZ_InBuilt_000()
{
    VUZ::CZPK_InBuilt<float> float1;
    VUZ::CZPK_InBuilt<float> float2;
    float1 = 5.0f;
    if (!(float1.Get() == 5.0f))
        VUZ::Output.TestOut("Float test 4 failed");
    float2 = 120.0f;
    if (!(static_cast<double>(float2.Get()) == 120.0))
        VUZ::Output.TestOut("Float test 6 failed");
    float2 -= 200.0f; // 120 - 200 is exact in single precision as in double
    if (!(float2.Get() == -80.0f))
        VUZ::Output.TestOut("Float test 7 failed");

    VUZ::CZPK_InBuilt<int> int1;
    VUZ::CZPK_InBuilt<int> int2;
    int1 = 5;
    if (!(int1.Get() == 5))
        VUZ::Output.TestOut("Int test 4 failed");
    int2 = 120;
    if (!(int2.Get() == 120))
        VUZ::Output.TestOut("Int test 6 failed");
    int2 -= 200;
    if (!(int2.Get() == -80))
        VUZ::Output.TestOut("Int test 7 failed");
}
