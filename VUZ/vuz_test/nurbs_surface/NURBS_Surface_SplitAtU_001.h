// The surface split at u = 0.55, the pieces moved apart by 0.3 each along x.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::SplitAtU_001()
{
    using namespace nurbs_surface_test;
    const char* const test = "CNURBS_Surface_tests::SplitAtU_001";
    const char* const file = "vuz_test\\nurbs_surface\\NURBS_Surface_SplitAtU_001";
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    surface->SetName("Surface");
    CScopedEntity<CNURBS_Surface> part1(1);
    part1->SetName("SplitSurfacePart1");
    CScopedEntity<CNURBS_Surface> part2(1);
    part2->SetName("SplitSurfacePart2");
    surface->Segment.SplitAtU(static_cast<double>(0.55f), part1.Get(), part2.Get());
    part1->Modify.TranslateX(static_cast<double>(-0.3f));
    part2->Modify.TranslateX(static_cast<double>(0.3f));
    VUZ::CheckTestResult(part1.Get(), refs::kSplitAtU_001_Part1, test, file, __LINE__);
    VUZ::CheckTestResult(part2.Get(), refs::kSplitAtU_001_Part2, test, file, __LINE__);
}
