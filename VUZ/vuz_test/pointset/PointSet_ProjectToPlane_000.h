// A copy of the cone flattened into the plane 3 along x from its centre of mass, facing back.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ProjectToPlane_000()
{
    using namespace pointset_test;
    sCone original("OriginalPoints");
    const CPoint3f c = original->GetCenMass();
    ModelEntity<VUZ::CVector> normal(CPoint3f(static_cast<float>(c.x + 3.0), c.y, c.z), c);
    normal->SetName("PlaneNormal");
    const VUZ::CPlane3f plane(CPoint3f(normal->GetOrigin()), CPoint3f(normal->GetDirection()));
    ModelEntity<CPointSet> projection;
    projection->Copy(*original);
    projection->SetName("Projection");
    projection->Modify.ProjectToPlane(plane);
    Check(projection, refs::kProjectToPlane_000, "ProjectToPlane_000", 45);
}
