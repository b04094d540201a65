// The first row of a regular mesh of surface 000 fitted by five control points at its chord
// lengths, although the row carries its own (u, v) parameters.
#pragma once

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_KnotTestCommon.h"
#include "VUZ/vuz_test/VUZ_NamedFixture.h"

void CNURBS_Curve_tests::CreateCurvApproximateScan_000()
{
    using namespace nurbs_curve_test;
    vuz_fixtures::sSurface000 surface("Surface");
    ModelEntity<VUZ::CPointSet> mesh;
    surface->Extract.PointMesh_Regular(20, 20, mesh.Get(), 0, 100, 0, 100, true);
    mesh->SetName("RegularMesh");
    ModelEntity<VUZ::CNURBS_Curve> curve;
    curve->SetName("ApproximateScan");
    curve->Create.ApproximateScan(mesh->GetSection(0), 5, 3, false);
    VUZ::CheckTestResult(curve.Get(), refs::kCreateCurvApproximateScan_000,
                         "CNURBS_Curve_tests::CreateCurvApproximateScan_000",
                         "vuz_test\\nurbs_curve\\NURBS_Curve_CreateCurvApproximateScan_000", __LINE__);
}
