// The duplicate check on the test hemisphere and on a copy with one triangle written twice.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::CheckForDuplicateTris_000()
{
    using namespace triangulation_test;
    CheckSoundAndSpoiled(
        "TriangulationWithDuplicate", [](CTriangulation& t) { t.get_Tris(0) = t.get_Tris(1); },
        [](CTriangulation& t, VUZ::CTriangleCheckerResults* r) { t.Analyse.CheckForDuplicateTris(r); },
        [](bool sound, bool doubled) {
            // The copy's verdict first, the sound mesh's second.
            if (!doubled && sound)
                VUZ::Output.DebugOut("Test passed: Duplicate found in triangulation");
            else if (doubled)
                VUZ::Output.TestOut("Test failed: No duplicates found in triangulation with duplicates");
            else
                VUZ::Output.TestOut("Test failed: Duplicates found in triangulation with no duplicates");
        });
}
