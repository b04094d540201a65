// The 21 transform operations, each on its own copy of the grid triangulation 001.
#pragma once

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/TransformationTests.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/triangulation/Triangulation_References.h"

// One source mesh is built here and passed by reference to the shared runner, with a numbered name
// pattern for the results, the reference table and the test's names. The source's holder stays in
// scope until the runner has returned.
void CTriangulation_tests::TransformationTests_000()
{
    VUZ::ModelEntity<VUZ::CTriangulation> source;
    source->SetName("OriginalTriangulation");
    CTestingSupport::Tris_CreateTestObject_001(source.Get());
    VUZ::RunTransformationTests(*source, "TransformedTriangulation%d", vuz_refs::triangulation::kTransformations,
                                "CTriangulation_tests::TransformationTests_000",
                                "vuz_test\\triangulation\\Triangulation_TransformationTests_000", __LINE__);
}
