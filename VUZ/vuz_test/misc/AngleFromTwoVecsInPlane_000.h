// The signed angle from one vector to another about a plane's normal, counter-clockwise in
// [0, 360) degrees: four directions in the plane z = 0 and the same four seen in the plane of
// normal (1, 1, 1). Seven digests of the vectors, one assertion on the eight angles.
#pragma once

#include <cmath>

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/misc/Misc_References.h"

namespace vuz_angletest {

inline const double kPi = 4.0 * std::atan(1.0);

// Origin, direction as given and magnitude written straight into the vector.
inline void SetVector(VUZ::CVector& v, const char* name, VUZ::CPoint3d origin, VUZ::CPoint3d direction)
{
    v.m_Origin = origin;
    v.m_Direction = direction;
    v.m_dMagnitude = 1.0;
    v.SetName(name);
}

inline VUZ::CPoint3d Widened(const VUZ::CPoint3f& p) { return VUZ::CPoint3d(p.x, p.y, p.z); }

inline VUZ::CPoint3f Narrowed(const VUZ::CPoint3d& p)
{
    return VUZ::CPoint3f(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}

} // namespace vuz_angletest

void CMisc_tests::AngleFromTwoVecsInPlane_000()
{
    using VUZ::CPoint3d;
    using VUZ::CPoint3f;
    using namespace vuz_angletest;
    namespace refs = vuz_refs::misc;
    const char* const name = "CMisc_tests::AngleFromTwoVecsInPlane_000";
    const char* const file = "vuz_test\\misc\\AngleFromTwoVecsInPlane_000";

    VUZ::ModelEntity<VUZ::CVector> start, end1, end2, end3, end4;
    SetVector(*start, "StartingVector", CPoint3d(0, 0, 0), CPoint3d(1, 0, 0));
    SetVector(*end1, "EndVector1", CPoint3d(0, 0, 0), CPoint3d(1, 1, 0));
    SetVector(*end2, "EndVector2", CPoint3d(0, 0, 0), CPoint3d(-1, 1, 0));
    SetVector(*end3, "EndVector3", CPoint3d(0, 0, 0), CPoint3d(-1, -1, 0));
    SetVector(*end4, "EndVector4", CPoint3d(0, 0, 0), CPoint3d(1, -1, 0));
    const VUZ::CPlane3f plane1(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1));
    VUZ::ModelEntity<VUZ::CVector> orthogonal;
    SetVector(*orthogonal, "OrthogonalPlaneNormal", Widened(plane1.GetOrigin()), Widened(plane1.GetNormal()));
    const VUZ::CPlane3f plane2(CPoint3f(0, 0, 0), CPoint3f(1, 1, 1));
    VUZ::ModelEntity<VUZ::CVector> angled;
    SetVector(*angled, "AngledPlaneNormal", Widened(plane2.GetOrigin()), Widened(plane2.GetNormal()));

    const CPoint3f vec1 = Narrowed(start->m_Direction);
    VUZ::CVector* const ends[4] = {end1.Get(), end2.Get(), end3.Get(), end4.Get()};
    double angles[8];
    for (int i = 0; i < 8; ++i)
        angles[i] = VUZ::CAngle::FromTwoVecsInPlane(vec1, Narrowed(ends[i % 4]->m_Direction), i < 4 ? plane1 : plane2) *
                    (180.0 / kPi);

    VUZ::CheckTestResult(start.Get(), refs::kAngleStartingVector, name, file, __LINE__);
    VUZ::CheckTestResult(end1.Get(), refs::kAngleEndVector1, name, file, __LINE__);
    VUZ::CheckTestResult(end2.Get(), refs::kAngleEndVector2, name, file, __LINE__);
    VUZ::CheckTestResult(end3.Get(), refs::kAngleEndVector3, name, file, __LINE__);
    VUZ::CheckTestResult(end4.Get(), refs::kAngleEndVector4, name, file, __LINE__);
    VUZ::CheckTestResult(orthogonal.Get(), refs::kAngleOrthogonalPlaneNormal, name, file, __LINE__);
    VUZ::CheckTestResult(angled.Get(), refs::kAngleAngledPlaneNormal, name, file, __LINE__);

    const double angle1 = angles[0], angle2 = angles[1], angle3 = angles[2], angle4 = angles[3];
    const double angle5 = angles[4], angle6 = angles[5], angle7 = angles[6], angle8 = angles[7];
    VUZ::TestAssert((angle1 > 44.999 && angle1 < 45.001) && (angle2 > 134.999 && angle2 < 135.001) &&
                        (angle3 > 224.999 && angle3 < 225.001) && (angle4 > 314.999 && angle4 < 315.001) &&
                        (angle5 > 59.999 && angle5 < 60.001) && (angle6 > 149.999 && angle6 < 150.001) &&
                        (angle7 > 239.999 && angle7 < 240.001) && (angle8 > 329.999 && angle8 < 330.001),
                    "(angle1 > 44.999 && angle1 < 45.001) && (angle2 > 134.999 && angle2 < 135.001) && "
                    "(angle3 > 224.999 && angle3 < 225.001) && (angle4 > 314.999 && angle4 < 315.001) && "
                    "(angle5 > 59.999 && angle5 < 60.001) && (angle6 > 149.999 && angle6 < 150.001) && "
                    "(angle7 > 239.999 && angle7 < 240.001) && (angle8 > 329.999 && angle8 < 330.001)",
                    name);
}
