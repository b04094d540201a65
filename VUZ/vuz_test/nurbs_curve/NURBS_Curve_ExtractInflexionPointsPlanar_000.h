// The inflexion points of the six-point fixture curve in the plane normal to Z; nothing is checked.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ExtractInflexionPointsPlanar_000()
{
    using namespace nurbs_curve_test;
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    curve->SetName("Curve");
    Fixture001(curve.Get());
    CScopedEntity<VUZ::CVector> normal(1);
    normal->SetName("PlaneNormal");
    const CPoint3f centre = curve->GetCenMass();
    const CPoint3f z = CPoint3f::PosZ();
    normal->m_Origin = VUZ::CPoint3d(centre.x, centre.y, centre.z);
    normal->m_Direction = VUZ::CPoint3d(z.x, z.y, z.z);
    normal->m_dMagnitude = 1.0;
    CScopedEntity<VUZ::CPointSet> points(1);
    points->SetName("PlanarInflexionPoints");
    const VUZ::CPoint3d& d = normal->m_Direction;
    curve->Extract.InflexionPoints_planar(
        CPoint3f(static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z)), points.Get());
}
