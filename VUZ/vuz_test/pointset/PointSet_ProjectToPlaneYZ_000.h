// A copy of the cone flattened into the YZ plane.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ProjectToPlaneYZ_000()
{
    using namespace pointset_test;
    CScopedEntity<CPointSet> initial(1);
    initial->SetName("InitialPts");
    Cone(initial.Get());
    CScopedEntity<CPointSet> projected(1);
    projected->Copy(*initial);
    projected->SetName("ProjectPts");
    projected->Modify.ProjectToPlaneYZ();
    Check(projected, refs::kProjectToPlaneYZ_000, "ProjectToPlaneYZ_000", 24);
}
