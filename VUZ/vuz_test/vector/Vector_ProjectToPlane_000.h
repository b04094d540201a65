// A vector from the origin to (10, 10, 10) projected onto the three axis planes and onto the plane
// through the origin normal to itself; four exact assertions on the end points.
#pragma once

#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/vuz_test/vector/Vector_Fixture.h"

namespace vuz_vectortest {

inline void ExpectProjected(const VUZ::CVector& v, const CPoint3d& a, const CPoint3d& b, bool bothAtA, const char* text)
{
    const CPoint3d pt1 = v.m_Origin;
    const CPoint3d pt2 = v.m_Origin + v.m_Direction * v.m_dMagnitude;
    VUZ::TestAssert(pt1 == a && pt2 == (bothAtA ? a : b), text, "CVector_tests::ProjectToPlane_000");
}

} // namespace vuz_vectortest

void CVector_tests::ProjectToPlane_000()
{
    using namespace vuz_vectortest;
    const CPoint3d o(0, 0, 0), tip(10, 10, 10);
    FromTo original("Vector-Orig", o, tip);
    FromTo xy("VectorXY", o, tip);
    FromTo yz("VectorYZ", o, tip);
    FromTo zx("VectorZX", o, tip);
    FromTo v4("Vector4", o, tip);
    xy->Modify.ProjectToPlaneXY();
    ExpectProjected(*xy, o, CPoint3d(10, 10, 0), false, "pVect1Pt1 == projPtA && pVect1Pt2 == projPtB");
    yz->Modify.ProjectToPlaneYZ();
    ExpectProjected(*yz, o, CPoint3d(0, 10, 10), false, "pVect2Pt1 == projPtA && pVect2Pt2 == projPtB");
    zx->Modify.ProjectToPlaneZX();
    ExpectProjected(*zx, o, CPoint3d(10, 0, 10), false, "pVect3Pt1 == projPtA && pVect3Pt2 == projPtB");
    const VUZ::CPlane3f plane(CPoint3f(0, 0, 0), CPoint3f(10, 10, 10));
    v4->Modify.ProjectToPlane(plane);
    ExpectProjected(*v4, o, o, true, "pVect4Pt1 == projPtA && pVect4Pt2 == projPtA");
}
