// The point density of a sphere and, on the same entity after a reset, of a cylinder.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::ComputePointsPerUnitArea_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> t;
    t->SetName("Triangulation");
    t->Create.Sphere(CPoint3f(0.2f, 1.1f, 2.3f), 1.01f, 5);
    VUZ::CZPK_Array<float> density(2);
    density[0] = t->Analyse.ComputePointsPerUnitArea();
    t->Reset();
    t->Create.Cylinder(CPoint3f(0.2f, 1.1f, 2.3f), CPoint3f(1.2f, 3.1f, -2.3f), 3.0f, 0.05f);
    density[1] = t->Analyse.ComputePointsPerUnitArea();
    const sTestNames names("ComputePointsPerUnitArea_000");
    VUZ::CheckMD5CRC(refs::kComputePointsPerUnitArea, density.GetCRC(), names.file.c_str(), __LINE__,
                     names.test.c_str());
}
