// What the modification tests share beyond the common part: the knot grid of the knot tests, the
// file text of a digest check, and the surface of revolution whose iso-curve the clamping tests take.
#pragma once

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

namespace nurbs_curve_test {

// The curve on [0, 100] with each of the knots 10 to 90 inserted the given number of times in a row.
inline void InsertKnotGrid(VUZ::CNURBS_Curve* c, int times)
{
    c->Modify.Reparameterise(0.0, 100.0);
    for (int i = 1; i <= 9; ++i) {
        const double u = static_cast<double>(i) * 10.0;
        for (int k = 0; k < times; ++k)
            c->Modify.InsertKnot(u, 1);
    }
}

// "CurveBeforeRemoval" and "CurveAfterRemoval" of the removal tests: the fixture curve with each of
// the knots 10 to 90 inserted twice, and the copy taken of it before the removal.
inline void DoubledGridPair(VUZ::CNURBS_Curve* before, VUZ::CNURBS_Curve* after)
{
    before->SetName("CurveBeforeRemoval");
    Fixture000(after);
    after->SetName("CurveAfterRemoval");
    InsertKnotGrid(after, 2);
    before->Copy(*after);
}

// The two single-precision knots the unclamping and knot-span tests insert first.
inline void InsertUnclampKnots(VUZ::CNURBS_Curve* c)
{
    c->Modify.InsertKnot(static_cast<double>(0.3f), 1);
    c->Modify.InsertKnot(static_cast<double>(0.8f), 1);
}

// A model curve under the name, drawn with its details.
inline void NameWithDetails(VUZ::CNURBS_Curve* c, const char* name)
{
    c->SetName(name);
    c->SetRenderDetails(true);
}

// Eight degrees up on "Elevated", lifted 2 along Z; "Reduced", its copy, eight degrees down and
// lifted 1 along Z; one digest check of "Reduced".
inline void ElevateThenReduce(VUZ::CNURBS_Curve* elevated, VUZ::CNURBS_Curve* reduced, const char* reference,
                              const char* test, const char* file, int line)
{
    for (int i = 0; i < 8; ++i)
        elevated->Modify.ElevateDegree();
    elevated->Modify.TranslateZ(2.0);
    reduced->Copy(*elevated);
    for (int i = 0; i < 8; ++i)
        reduced->Modify.ReduceDegree();
    reduced->Modify.TranslateZ(1.0);
    VUZ::CheckTestResult(reduced, reference, test, file, line);
}

enum class ERevolved { Partial, ClosedNonRational };

// "Periodic" and "Non-periodic(Clamped)": the iso-curve at u = 0.5 of a working surface of
// revolution unclamped in V, and its copy clamped (and closed, for the closed surface). The working
// profile, axis and surface end in the order surface, axis, profile; the two curves stay.
inline void ClampRevolvedIsoCurve(ERevolved kind, const char* reference, const char* test, const char* file, int line)
{
    const CPoint3f pts[4] = {{1, 0, -1.5f}, {2, 0, -0.5f}, {2, 0, 0.5f}, {1, 0, 1.5f}};
    Working<VUZ::CNURBS_Curve> profile;
    profile->Create.FromFourPoints(pts[0], pts[1], pts[2], pts[3], 3);
    profile->SetName("ProfileToRevolve");
    Working<VUZ::CVector> axis;
    const CPoint3f o = CPoint3f::Zero(), d = CPoint3f::PosZ();
    axis->m_Origin = VUZ::CPoint3d(o.x, o.y, o.z);
    axis->m_dMagnitude = 1.0;
    axis->m_Direction = VUZ::CPoint3d(d.x, d.y, d.z);
    axis->SetName("RevolutionAxis");
    Working<VUZ::CNURBS_Surface> surface;
    const VUZ::CPoint3d &ao = axis->m_Origin, &ad = axis->m_Direction;
    const CPoint3f origin(static_cast<float>(ao.x), static_cast<float>(ao.y), static_cast<float>(ao.z));
    const CPoint3f direction(static_cast<float>(ad.x), static_cast<float>(ad.y), static_cast<float>(ad.z));
    if (kind == ERevolved::Partial)
        surface->Create.Revolved(*profile, origin, direction, 270.0f);
    else
        surface->Create.RevolvedNonRational(*profile, origin, direction);
    surface->SetName("RevolvedSurface");
    if (kind == ERevolved::ClosedNonRational)
        surface->Modify.CloseInV();
    surface->Modify.UnclampInV();
    ModelEntity<VUZ::CNURBS_Curve> periodic;
    periodic->SetName("Periodic");
    surface->Extract.CurveAtU(0.5, periodic.Get());
    ModelEntity<VUZ::CNURBS_Curve> clamped;
    clamped->SetName("Non-periodic(Clamped)");
    clamped->Copy(*periodic);
    clamped->Modify.Clamp();
    if (kind == ERevolved::ClosedNonRational)
        clamped->Modify.Close();
    VUZ::CheckTestResult(clamped.Get(), reference, test, file, line);
}

} // namespace nurbs_curve_test
