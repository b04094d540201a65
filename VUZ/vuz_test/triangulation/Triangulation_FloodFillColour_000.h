// Two flood fills over the halves of a sphere: blue from the first triangle over the red first
// half, then green from the middle triangle over the red second half.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::FloodFillColour_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> sphere;
    Sphere5(*sphere);
    sphere->SetName("Sphere");
    const VUZ::CZPK_Colour red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1);
    const int n = sphere->GetNumTris(), h = n / 2;
    for (int i = 0; i < h; ++i)
        sphere->get_Tris(i).SetColour(red);
    sphere->Modify.FloodFillColour(blue, sphere->get_Tris(0));
    for (int i = h; i < n; ++i)
        sphere->get_Tris(i).SetColour(red);
    sphere->Modify.FloodFillColour(green, sphere->get_Tris(h));
    Check(sphere, refs::kFloodFillColour, "FloodFillColour_000", __LINE__);
}
