// The Greville point of test surface 002 nearest a point off the surface.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ClosestPointToPoint_000()
{
    using namespace pointset_test;
    ModelEntity<VUZ::CNURBS_Surface> surface;
    surface->SetName("Surface");
    CTestingSupport::Surf_CreateTestObject_002(surface.Get());
    ModelEntity<CPointSet> greville;
    greville->SetName("SurfaceGrevillePoints");
    surface->Extract.GrevillePoints(greville.Get());
    const CPoint3f q(4.5f, 4.5f, 0.0f);
    OnePoint outside("PointOutsideSurface", q);
    CPoint3f p, normal;
    greville->Analyse.ComputeClosestPointToPoint(q, &p, &normal);
    OnePoint closest("ClosestPointOnSurface", p);
    Check(closest.set, refs::kClosestPointToPoint_000, "ClosestPointToPoint_000", 57);
}
