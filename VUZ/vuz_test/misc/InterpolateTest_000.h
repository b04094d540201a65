// The even subdivision of [0, 10] into five steps; one digest check of the six values.
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Solvers/VUZ_LinearSystem.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/misc/Misc_References.h"

// Prints each value with its index, then checks a digest taken from the array of doubles itself,
// so the printed text has no part in the verdict.
void CMisc_tests::InterpolateTest_000()
{
    // Five steps of 10 / 5 = 2 need six values: 0, 2, 4, 6, 8, 10.
    VUZ::CZPK_Array<double> values = VUZ::CInterpolate::SubDivide(0.0, 10.0, 5);
    for (int i = 0; i < values.Count(); ++i) {
        VUZ::CZPK_String text;
        text.Format("Value %d = %lf", i, values[i]);
        VUZ::Output.DebugOut("%s", text.GetString());
    }
    VUZ::CheckMD5CRC(vuz_refs::misc::kInterpolateTest_000, values.GetCRC(), "vuz_test\\misc\\InterpolateTest_000", 12,
                     "CMisc_tests::InterpolateTest_000");
}
