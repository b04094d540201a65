// The vertices of a slanted cylinder split at the height of its centre of mass.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ByPlaneInZ_000()
{
    using namespace pointset_test;
    const char* const m = "ByPlaneInZ_000";
    Working<VUZ::CTriangulation> cylinder;
    cylinder->Create.Cylinder(CPoint3f(0.2f, 1.1f, 2.3f), CPoint3f(1.2f, 3.1f, -2.3f), 5.0f, 0.15f);
    ModelEntity<CPointSet> vertices;
    cylinder->Extract.Vertices(vertices.Get());
    const CPoint3f c = cylinder->Extract.CentreOfMass();
    ModelEntity<CPointSet> above;
    ModelEntity<CPointSet> below;
    vertices->Segment.ByPlaneInZ(c.z, above.Get(), below.Get());
    Check(above, refs::kByPlaneInZ_Above, m, 25);
    Check(below, refs::kByPlaneInZ_Below, m, 26);
}
