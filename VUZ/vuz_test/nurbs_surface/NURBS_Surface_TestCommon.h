// What the surface tests share: the entity families they call, the frame, their references and
// the pieces of work that several tests repeat (the knot base, the revolved sphere, the mid-range
// derivative vectors).
#pragma once

#include <cmath>

#include "VUZ/Commands/GUI_Handlers/ScopedEntity.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_Random.h"
#include "VUZ/Types/VUZ_Constants.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_References.h"

namespace nurbs_surface_test {

using VUZ::CNURBS_Surface;
using VUZ::CPoint3f;
using VUZ::CScopedEntity;
namespace refs = vuz_refs::nurbs_surface;

// Fixture surface 001 with both parameter ranges running from 0 to 100.
inline void KnotBase(CNURBS_Surface* s)
{
    CTestingSupport::Surf_CreateTestObject_001(s);
    s->SetName("Surface");
    s->Modify.ReparameteriseU(0.0, 100.0);
    s->Modify.ReparameteriseV(0.0, 100.0);
}

// The knots 10, 20, ..., 90 in one direction, each inserted by that many single insertions.
inline void InsertNineKnots(CNURBS_Surface* s, bool inU, int times)
{
    for (int i = 1; i <= 9; ++i)
        for (int k = 0; k < times; ++k) {
            if (inU)
                s->Modify.InsertKnotAtU(10.0 * i, 1);
            else
                s->Modify.InsertKnotAtV(10.0 * i, 1);
        }
}

// The unit sphere about the X axis revolved from the half circle over +Z, render type 3; the
// three entities are made by the caller, curve, vector and surface in that order.
inline void RevolvedSphere(VUZ::CNURBS_Curve* curve, VUZ::CVector* axis, CNURBS_Surface* surface)
{
    surface->SetName("RevolvedSurface");
    curve->SetName("CurveToRevolve");
    axis->SetName("RevolutionAxis");
    axis->m_Direction = VUZ::CPoint3d(CPoint3f::PosX());
    axis->m_Origin = VUZ::CPoint3d(CPoint3f::Zero());
    axis->m_dMagnitude = 1.0;
    curve->Create.CircularArc(CPoint3f::Origin(), CPoint3f::PosX(), CPoint3f::PosZ(), 1.0f, 0.0f, 180.0f);
    surface->Create.Revolved(*curve, CPoint3f(axis->m_Origin), CPoint3f(axis->m_Direction), 360.0f);
    surface->SetRenderType(static_cast<VUZ::ERenderType>(3));
}

// The middle of both parameter ranges, in single precision.
struct sMidUV {
    float u, v;
};
inline sMidUV MidUV(const CNURBS_Surface& s)
{
    return {static_cast<float>(s.GetStartU() + (s.GetEndU() - s.GetStartU()) * 0.5),
            static_cast<float>(s.GetStartV() + (s.GetEndV() - s.GetStartV()) * 0.5)};
}

// A derivative as a vector: origin p, the derivative as it came (not normalised), its length.
inline void DerivativeVector(VUZ::CVector* v, const char* name, CPoint3f p, CPoint3f d)
{
    v->SetName(name);
    v->m_Origin = VUZ::CPoint3d(p);
    v->m_Direction = VUZ::CPoint3d(d);
    v->m_dMagnitude = d.Mag();
}

} // namespace nurbs_surface_test
