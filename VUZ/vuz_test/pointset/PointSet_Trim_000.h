// The Greville points of test surface 002 trimmed by the plane y = 0; the check is of the
// surface, which the trim must leave as the fixture made it.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_References.h"
#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::Trim_000()
{
    using namespace pointset_test;
    ModelEntity<VUZ::CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_002(surface.Get());
    ModelEntity<CPointSet> points;
    surface->Extract.GrevillePoints(points.Get());
    points->Modify.TrimByPlane(VUZ::CPlane3f(CPoint3f(0, 0, 0), CPoint3f(0, 1, 0)));
    Check(surface, vuz_refs::nurbs_surface::kSurface002, "Trim_000", 32);
}
