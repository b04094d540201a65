// The integrity check on the test hemisphere and on a copy with one wrong neighbour link.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::CheckIntegrity_000()
{
    using namespace triangulation_test;
    CheckSoundAndSpoiled(
        "TriangulationWithErrors",
        [](CTriangulation& t) {
            // Never the link's present value.
            VUZ::CTriangle* n = t.get_Tris(10).get_t1();
            if (n == t.get_Tris(0).get_t1())
                n = t.get_Tris(10).get_t2();
            t.get_Tris(0).set_t1(n);
        },
        [](CTriangulation& t, VUZ::CTriangleCheckerResults* r) { t.Analyse.CheckIntegrity(r); },
        [](bool sound, bool broken) {
            if (sound && !broken)
                VUZ::Output.DebugOut("Test passed: No problems found with either triangulation");
            else if (!sound)
                VUZ::Output.TestOut("Test failed: Errors found with triangulation without errors");
            else
                VUZ::Output.TestOut("Test failed: No errors found with triangulation with errors");
        });
}
