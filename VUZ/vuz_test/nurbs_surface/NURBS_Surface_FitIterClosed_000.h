// Two iterations of the closed fit pull the cylinder, turned 5 degrees about X, back onto its own points.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::FitIterClosed_000()
{
    using namespace nurbs_surface_test;
    const char* const test = "CNURBS_Surface_tests::FitIterClosed_000";
    const char* const file = "vuz_test\\nurbs_surface\\NURBS_Surface_FitIterClosed_000";
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateCylinder(surface.Get());
    surface->SetName("Surface");
    surface->Modify.CloseInU();
    surface->Modify.UnclampInU();
    CScopedEntity<VUZ::CPointSet> points(1);
    surface->Extract.PointMesh_KnotBased(4, 4, points.Get(), true);
    points->Modify.MakeBasic();
    points->SetName("ExtractedPoints");
    surface->Modify.RotateAbout(CPoint3f::PosX(), 5 * VUZ::DegToRad, surface->GetCenMass());
    CScopedEntity<CNURBS_Surface> rotated(1);
    rotated->Copy(*surface);
    rotated->SetName("RotatedSurface");
    surface->Modify.FitClosedSurfaceToPoints(points.Get(), 2);
    VUZ::CheckTestResult(surface.Get(), refs::kFitIterClosed_000, test, file, __LINE__);
}
