// The duplicate check on the test hemisphere and on a copy with one triangle written twice.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::CheckForDuplicateTris_000()
{
    using namespace triangulation_test;
    CScopedEntity<CTriangulation> sound(kHoldTestEntity);
    sound->SetName("Triangulation");
    CTestingSupport::Tris_CreateHemisphere(sound.Get(), 4.0);
    CScopedEntity<CTriangulation> doubled(kHoldTestEntity);
    doubled->SetName("TriangulationWithDuplicate");
    doubled->Copy(*sound);
    doubled->get_Tris(0) = doubled->get_Tris(1);
    VUZ::CTriangleCheckerResults r1, r2;
    sound->Analyse.CheckForDuplicateTris(&r1);
    doubled->Analyse.CheckForDuplicateTris(&r2);
    // The copy's verdict first, the sound mesh's second.
    if (!r2.GetCheckStatus() && r1.GetCheckStatus())
        VUZ::Output.DebugOut("Test passed: Duplicate found in triangulation");
    else if (r2.GetCheckStatus())
        VUZ::Output.TestOut("Test failed: No duplicates found in triangulation with duplicates");
    else
        VUZ::Output.TestOut("Test failed: Duplicates found in triangulation with no duplicates");
}
