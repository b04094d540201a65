// The integrity check on the test hemisphere and on a copy with one wrong neighbour link.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::CheckIntegrity_000()
{
    using namespace triangulation_test;
    CScopedEntity<CTriangulation> sound(kHoldTestEntity);
    sound->SetName("Triangulation");
    CTestingSupport::Tris_CreateHemisphere(sound.Get(), 4.0);
    CScopedEntity<CTriangulation> broken(kHoldTestEntity);
    broken->SetName("TriangulationWithErrors");
    broken->Copy(*sound);
    // Never the link's present value.
    VUZ::CTriangle* n = broken->get_Tris(10).get_t1();
    if (n == broken->get_Tris(0).get_t1())
        n = broken->get_Tris(10).get_t2();
    broken->get_Tris(0).set_t1(n);
    VUZ::CTriangleCheckerResults r1, r2;
    sound->Analyse.CheckIntegrity(&r1);
    broken->Analyse.CheckIntegrity(&r2);
    if (r1.GetCheckStatus() && !r2.GetCheckStatus())
        VUZ::Output.DebugOut("Test passed: No problems found with either triangulation");
    else if (!r1.GetCheckStatus())
        VUZ::Output.TestOut("Test failed: Errors found with triangulation without errors");
    else
        VUZ::Output.TestOut("Test failed: No errors found with triangulation with errors");
}
