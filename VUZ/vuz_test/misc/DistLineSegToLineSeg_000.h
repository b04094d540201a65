// The closest distance of two segments, not of their lines: a skew segment nearest at its start
// (exactly 1) and one that crosses the first (exactly 0).
#pragma once

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"

namespace vuz_segdisttest {

inline void SetVector(VUZ::CVector& v, const char* name, VUZ::CPoint3d origin, VUZ::CPoint3d direction,
                      double magnitude)
{
    v.m_Origin = origin;
    v.m_Direction = direction;
    v.m_dMagnitude = magnitude;
    v.SetName(name);
}

inline double SegmentDistance(const VUZ::CVector& a, const VUZ::CVector& b)
{
    return VUZ::CDistance::LineSegToLineSeg(a.Extract.GetStartPoint(), a.Extract.GetEndPoint(),
                                            b.Extract.GetStartPoint(), b.Extract.GetEndPoint(), nullptr, nullptr);
}

} // namespace vuz_segdisttest

void CMisc_tests::DistLineSegToLineSeg_000()
{
    using VUZ::CPoint3d;
    using namespace vuz_segdisttest;
    const char* const name = "CMisc_tests::DistLineSegToLineSeg_000";
    VUZ::ModelEntity<VUZ::CVector> lineX, lineY;
    SetVector(*lineX, "lineX", CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 1.0);
    SetVector(*lineY, "lineY non intersecting", CPoint3d(0, 1, 0), CPoint3d(-0.2, 0.5, 0.1), 2.0);
    double dist = SegmentDistance(*lineX, *lineY);
    VUZ::Output.DebugOut("case 1 distance = %f", dist);
    VUZ::TestAssert(dist == 1.0, "dist == 1.0", name);

    VUZ::ModelEntity<VUZ::CVector> crossing;
    SetVector(*crossing, "line intersecting", CPoint3d(-0.5, -0.5, -0.5), CPoint3d(1, 1, 1), 2.0);
    dist = SegmentDistance(*lineX, *crossing);
    VUZ::Output.DebugOut("case 2 distance = %f", dist);
    VUZ::TestAssert(dist == 0.0, "dist == 0.0", name);
}
