// A 3 x 4 x 5 box measures an area of 94 and a volume of 60, both exactly.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_MeasureCommon.h"

void CTriangulation_tests::ComputeAreaAndVolume_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> cuboid;
    cuboid->SetName("Cuboid");
    cuboid->Create.Cuboid(CPoint3f(0, 0, 0), CPoint3f(3, 4, 5), 5);
    const double area = cuboid->Analyse.ComputeArea();
    const double volume = cuboid->Analyse.ComputeVolume();
    CompareComputed(area == 94.0, "area", "%f", 94.0, area);
    CompareComputed(volume == 60.0, "volume", "%f", 60.0, volume);
}
