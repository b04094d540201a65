// A twisted patch and a second one starting on its side through P1 and P3, merged.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::Merge_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(Merge_000);
    const sMergePatches patches{{CPoint3f(-0.5f, -0.5f, -0.1f), CPoint3f(0.5f, -0.5f, 0.1f),
                                 CPoint3f(-0.5f, 0.5f, 0.1f), CPoint3f(0.5f, 0.5f, -0.1f)},
                                {CPoint3f(0.5f, -0.5f, 0.1f), CPoint3f(1.0f, -0.9f, -0.1f), CPoint3f(0.5f, 0.5f, -0.1f),
                                 CPoint3f(1.0f, 0.8f, 0.1f)},
                                true};
    MergePatches(patches, refs::kMerge_000, test, file, __LINE__);
}
