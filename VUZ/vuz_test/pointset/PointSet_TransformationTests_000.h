// The 21 transform operations, each on its own copy of a 50 x 50 grid at z = 0.
#pragma once

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/TransformationTests.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/pointset/PointSet_References.h"

// Creates the base grid and hands it to the shared transformation runner, together with a name
// pattern, the reference table and the names to report under.
void CPointSet_tests::TransformationTests_000()
{
    VUZ::ModelEntity<VUZ::CPointSet> base;
    base->SetName("OriginalPointSet");
    CTestingSupport::Pts_CreateGrid(base.Get(), 50, 50, 0.05f, 0.05f, false);
    // The pattern carries one %d, to be filled with an integer, so a changed pattern must keep
    // exactly one such place.
    VUZ::RunTransformationTests(*base, "TransformedPointSet%d", vuz_refs::pointset::kTransformations,
                                "CPointSet_tests::TransformationTests_000",
                                "vuz_test\\pointset\\PointSet_TransformationTests_000", 32);
}
