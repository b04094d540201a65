// A copy of the cone flattened into the YZ plane.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ProjectToPlaneYZ_000()
{
    using namespace pointset_test;
    ProjectConeCopy(&VUZ::CPointSet_Modify::ProjectToPlaneYZ, "ProjectToPlaneYZ_000", refs::kProjectToPlaneYZ_000);
}
