// A copy of the cone flattened into the ZX plane.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ProjectToPlaneZX_000()
{
    using namespace pointset_test;
    ProjectConeCopy(&VUZ::CPointSet_Modify::ProjectToPlaneZX, "ProjectToPlaneZX_000", refs::kProjectToPlaneZX_000);
}
