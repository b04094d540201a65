// Where a cylinder of radius 2.5 along the diagonal through the centre cuts a sphere of radius 5.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_MeasureCommon.h"

void CTriangulation_tests::ExtractCylindricalCrossSection_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> sphere;
    sphere->SetName("Sphere");
    sphere->Create.Sphere(CPoint3f(1, 1, 1), 5.0f, 4);
    ModelEntity<VUZ::CVector> axis(CPoint3f(1, 1, 1), CPoint3f(-1, -1, -1), 1.0f);
    axis->SetName("CylinderAxis");
    ModelEntity<CPointSet> section;
    section->SetName("CrossSectionCylinder");
    sphere->Extract.CrossSectionCylinderIntersection(Origin(*axis), Direction(*axis), 2.5, section.Get(), nullptr);
    section->SetRenderType(static_cast<VUZ::ERenderType>(1));
    Check(section, refs::kExtractCylindricalCrossSection, "ExtractCylindricalCrossSection_000", __LINE__);
}
