// The pattern projected onto the plane through its centre of mass moved 3 along x, normal -x,
// taken from a model vector between those two points.
#pragma once

#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/vuz_test/lineset/LineSet_Fixture.h"

void CLineSet_tests::ProjectToPlane_000()
{
    using VUZ::CPoint3d;
    vuz_linesettest::Named<VUZ::CLineSet> original("OriginalLineSet");
    CTestingSupport::LineSet_CreatePattern(original.Get());
    const VUZ::CPoint3f c = original->GetCenMass();
    VUZ::ModelEntity<VUZ::CVector> normal(CPoint3d(c.x + 3.0, c.y, c.z), CPoint3d(c.x, c.y, c.z));
    normal->SetName("PlaneNormal");
    const CPoint3d& o = normal->m_Origin;
    const CPoint3d& d = normal->m_Direction;
    const VUZ::CPlane3f plane(VUZ::CPoint3f(static_cast<float>(o.x), static_cast<float>(o.y), static_cast<float>(o.z)),
                              VUZ::CPoint3f(static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z)));
    vuz_linesettest::Named<VUZ::CLineSet> projection("Projection");
    projection->Copy(*original);
    projection->Modify.ProjectToPlane(plane);
    VUZ::CheckTestResult(projection.Get(), vuz_refs::lineset::kProjectToPlane_000, "CLineSet_tests::ProjectToPlane_000",
                         "vuz_test\\lineset\\LineSet_ProjectToPlane_000", 43);
}
