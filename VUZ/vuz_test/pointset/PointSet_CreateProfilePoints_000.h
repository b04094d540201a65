// The profile offset of the cone in the plane through its centre of mass, facing +X.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::CreateProfilePoints_000()
{
    using namespace pointset_test;
    sCone input("InputPoints");
    const CPoint3f c = input->Extract.CentreOfMass();
    ModelEntity<VUZ::CVector> axis;
    axis->SetName("ProfileAxis");
    axis->SetVector(c, CPoint3f::PosX());
    const VUZ::CPoint3d &o = axis->GetOrigin(), &d = axis->GetDirection();
    const VUZ::CPlane3f plane(CPoint3f(float(o.x), float(o.y), float(o.z)),
                              CPoint3f(float(d.x), float(d.y), float(d.z)));
    ModelEntity<CPointSet> profile;
    profile->SetName("ProfilePoints");
    profile->Create.ProfileOffset(*input, plane, 0.1f);
    Check(profile, refs::kCreateProfilePoints_000, "CreateProfilePoints_000", 40);
}
