// The inflexion points of the six-point fixture curve in the plane normal to Z; nothing is checked.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ExtractInflexionPointsPlanar_000()
{
    using namespace nurbs_curve_test;
    ModelEntity<VUZ::CNURBS_Curve> curve;
    curve->SetName("Curve");
    Fixture001(curve.Get());
    ModelEntity<VUZ::CVector> normal;
    normal->SetName("PlaneNormal");
    const CPoint3f centre = curve->GetCenMass();
    const CPoint3f z = CPoint3f::PosZ();
    normal->m_Origin = VUZ::CPoint3d(centre.x, centre.y, centre.z);
    normal->m_Direction = VUZ::CPoint3d(z.x, z.y, z.z);
    normal->m_dMagnitude = 1.0;
    ModelEntity<VUZ::CPointSet> points;
    points->SetName("PlanarInflexionPoints");
    const VUZ::CPoint3d& d = normal->m_Direction;
    curve->Extract.InflexionPoints_planar(
        CPoint3f(static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z)), points.Get());
}
