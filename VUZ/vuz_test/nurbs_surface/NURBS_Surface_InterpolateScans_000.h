// Only the input of the scan interpolation: the rendering mesh of a working fixture surface.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::InterpolateScans_000()
{
    using namespace nurbs_surface_test;
    ModelEntity<VUZ::CPointSet> points;
    Working<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 1.0f, 1.0f, 1.0f);
    surface->Extract.RenderingPointMesh(points.Get());
    points->SetName("Points");
}
