// The closest parameters of (4, 5, 0) and of its closest point, kept in a working point set.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Reaches the closest point by two routes, through its parameters and directly, and checks
// parameters and positions together as one point set.
void CNURBS_Surface_tests::FindClosestUV_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(FindClosestUV_000);
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_002(surface.Get());
    surface->SetName("Surface");
    const CPoint3f p(4.0f, 5.0f, 0.0f);
    const VUZ::CPoint2f uv1 = surface->Analyse.ComputeClosestUV(p, nullptr);
    CPoint3f normal;
    const CPoint3f r1 = surface->Analyse.ComputePointAtUV(uv1.u, uv1.v, &normal);
    const CPoint3f r2 = surface->Analyse.ComputeClosestPoint(p, nullptr);
    // r2 comes from the surface search itself, so this second search shows which parameters a
    // found point leads back to.
    const VUZ::CPoint2f uv2 = surface->Analyse.ComputeClosestUV(r2, nullptr);
    ModelEntity<VUZ::CLineSet> lines;
    lines->SetName("ClosestPointToSurfaceLine");
    lines->Modify.AddLine(p, r1);
    lines->Modify.AddLine(p, r2);
    Working<VUZ::CPointSet> found;
    // The parameters are turned into 3D points to share the set, filled in the order uv1, r1, r2,
    // uv2.
    found->Modify.AddPoint(CPoint3f(uv1), false);
    found->Modify.AddPoint(r1, false);
    found->Modify.AddPoint(r2, false);
    found->Modify.AddPoint(CPoint3f(uv2), false);
    VUZ::CheckTestResult(found.Get(), refs::kFindClosestUV_000, test, file, __LINE__);
}
