// The cone split into the points below all three planes of three vectors and the others.
#pragma once

#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

// Builds a plane from the origin and direction of three vectors, splits the cone by all three
// planes in one call and compares the two outputs with stored references.
void CPointSet_tests::SegmentByVectors_000()
{
    using namespace pointset_test;
    const char* const m = "SegmentByVectors_000";
    ModelEntity<CPointSet> cone;
    Cone(cone.Get());
    VUZ::CZPK_ObjectList<VUZ::CVector> vectors(0);
    // The float -0.2f is widened to double here and narrowed back when the plane is built, so the
    // plane gets the same float again.
    const struct {
        VUZ::CPoint3d origin, direction;
    } rows[] = {
        {VUZ::CPoint3d(0, 0, 0), VUZ::CPoint3d(1, 0, 0)},
        {VUZ::CPoint3d(0.5, 0.5, 0.5), VUZ::CPoint3d(0, 1, 0)},
        {VUZ::CPoint3d(-0.5, double(-0.2f), 0), VUZ::CPoint3d(-1, -1, 0)},
    };
    VUZ::CZPK_Array<VUZ::CPlane3f> planes;
    for (const auto& row : rows) {
        VUZ::CVector* v = vectors.New();
        v->m_Origin = row.origin;
        v->m_Direction = row.direction;
        v->m_dMagnitude = 1.0;
        planes.PushBack(VUZ::CPlane3f(CPoint3f(v->GetOrigin()), CPoint3f(v->GetDirection())));
    }
    ModelEntity<CPointSet> notBelow;
    ModelEntity<CPointSet> belowAll;
    belowAll->SetName("Points Below All Planes");
    notBelow->SetName("Points Not Below ");
    // The not-below set is passed ahead of the below-all set; swapped, each would meet the other's
    // reference. The return value picks a message, and both checks run either way.
    if (cone->Segment.ByPlanes(planes, notBelow.Get(), belowAll.Get()))
        VUZ::Output.DebugOut("Vector passes through PointSet.");
    else
        VUZ::Output.TestOut("Vector failed to segment PointSet. ");
    Check(notBelow, refs::kPointsNotBelow, m, 63);
    Check(belowAll, refs::kPointsBelowAllPlanes, m, 64);
}
