// The area of the unit sphere over its whole parameter square and over a quarter of it.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ComputeArea_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ComputeArea_000);
    ModelEntity<CNURBS_Surface> surface;
    surface->SetName("Surface");
    surface->Create.Sphere(CPoint3f(0.0f, 0.0f, 0.0f), 1.0f);
    double area = surface->Analyse.ComputeArea(0.0, 1.0, 0.0, 1.0, 0.01, 0.01, 0.01);
    VUZ::Output.ShowText("Test: area: %f", area);
    VUZ::TestAssert(std::fabs(area - 4 * VUZ::Pi) < 1.0e-2, "fabs(area - 4*PI) < 1.0e-2", test);
    area = surface->Analyse.ComputeArea(0.0, 0.5, 0.0, 0.5, 0.01, 0.01, 0.01);
    VUZ::Output.ShowText("Test: area: %f", area);
    VUZ::TestAssert(std::fabs(area - VUZ::Pi) < 1.0e-2, "fabs(area - PI) < 1.0e-2", test);
}
