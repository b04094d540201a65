// The 21 transform operations, each on its own copy of surface 001.
#pragma once

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/TransformationTests.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_References.h"

// Builds one named source surface and hands it by reference to the shared runner, along with a
// printf-style pattern for the copies' names, the reference table and this test's own name and
// path. Nothing is checked here directly; the runner does it.
void CNURBS_Surface_tests::TransformationTests_000()
{
    VUZ::ModelEntity<VUZ::CNURBS_Surface> source;
    source->SetName("OriginalSurface");
    CTestingSupport::Surf_CreateTestObject_001(source.Get());
    VUZ::RunTransformationTests(*source, "TransformedSurface%d", vuz_refs::nurbs_surface::kTransformations,
                                "CNURBS_Surface_tests::TransformationTests_000",
                                "vuz_test\\nurbs_surface\\NURBS_Surface_TransformationTests_000", __LINE__);
}
