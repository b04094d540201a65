// The surface split at u = 0.1.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::SplitAtU_000()
{
    using namespace nurbs_surface_test;
    const char* const test = "CNURBS_Surface_tests::SplitAtU_000";
    const char* const file = "vuz_test\\nurbs_surface\\NURBS_Surface_SplitAtU_000";
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 2.0f, 1.5f, 2.5f);
    surface->SetName("OriginalSurface");
    CScopedEntity<CNURBS_Surface> part1(1);
    part1->SetName("SplitSurfacePart1");
    CScopedEntity<CNURBS_Surface> part2(1);
    part2->SetName("SplitSurfacePart2");
    surface->Segment.SplitAtU(static_cast<double>(0.1f), part1.Get(), part2.Get());
    VUZ::CheckTestResult(part1.Get(), refs::kSplitAtU_000_Part1, test, file, __LINE__);
    VUZ::CheckTestResult(part2.Get(), refs::kSplitAtU_000_Part2, test, file, __LINE__);
}
