// A flat patch and a second one whose facing side lies inside it, merged.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::Merge_001()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(Merge_001);
    const sMergePatches patches{{CPoint3f(-0.5f, -0.5f, 0.1f), CPoint3f(0.5f, -0.5f, 0.1f), CPoint3f(-0.5f, 0.5f, 0.1f),
                                 CPoint3f(0.5f, 0.5f, 0.1f)},
                                {CPoint3f(0.4f, -0.6f, 0.1f), CPoint3f(1.0f, -0.9f, -0.1f), CPoint3f(0.4f, 0.4f, 0.1f),
                                 CPoint3f(1.0f, 0.8f, 0.1f)},
                                false};
    MergePatches(patches, refs::kMerge_001, test, file, __LINE__);
}
