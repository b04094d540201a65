// The crossings of the sphere's polyline with the plane x = 0.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractCrossSection_000()
{
    using namespace pointset_test;
    sSphere points("Points");
    const VUZ::CPlane3f plane(CPoint3f::Origin(), CPoint3f::PosX());
    ModelEntity<CPointSet> section;
    section->SetName("CrossSection");
    points->Extract.CrossSectionPoints(plane, section.Get());
    Check(section, refs::kExtractCrossSection_000, "ExtractCrossSection_000", 38);
}
