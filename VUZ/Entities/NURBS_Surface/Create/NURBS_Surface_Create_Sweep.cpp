// Swept surfaces: the profile carried along a rail, section by section.
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Surface/Create/NURBS_Surface_Create_Work.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Quaternion.h"

#include <cmath>
#include <vector>

namespace VUZ {

using namespace surface_create;

namespace {

// The unit direction, each component divided by the length in double and rounded once.
CPoint3f UnitInDouble(const CPoint3f& d)
{
    const double m = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                               static_cast<double>(d.z) * d.z);
    if (m == 0.0)
        return d;
    return CPoint3f(static_cast<float>(d.x / m), static_cast<float>(d.y / m), static_cast<float>(d.z / m));
}

// The turn of one section from the rail tangent `from` to `to` about the centre. The rotation is
// the library's half-way quaternion, except that the two tangents are made unit as an
// extended-precision unit makes them (in double, rounded once): the section lengths of the swept
// surfaces follow that rounding to their last bits.
CMatrix4 SectionTurn(const CPoint3f& from, const CPoint3f& to, const CPoint3f& centre)
{
    const CPoint3f a = UnitInDouble(from), b = UnitInDouble(to);
    const CPoint3f h = (a + b).GetNormalised();
    CQuaternion turn;
    if (h.SqMag() > 0.1f) {
        CPoint3f v;
        v.Cross(b, h);
        CQuaternion::QData q(v, 0.0f);
        q.w = static_cast<double>(b.x) * h.x + static_cast<double>(b.y) * h.y + static_cast<double>(b.z) * h.z;
        turn = CQuaternion(q);
    } else {
        turn = CQuaternion(from, to); // opposite directions: the library's half turn
    }
    CMatrix4 r, m;
    turn.ConvertToMatrix(&r);
    m.Translate(-centre);
    m *= r;
    return m.Translate(centre);
}

} // namespace

void CNURBS_Surface_Create::SweptOnOneRail(const CNURBS_Curve& profile, const CNURBS_Curve& rail)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_CREATE("SweptOnOneRail"))
    CheckProfile(profile, vuz_frame_name_);
    if (rail.GetCtrlPtArray().Count() == 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "rail", "No control points in rail");
    if (rail.IsPeriodic())
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "rail", " Rail curve is not clamped");

    // The rail refined until its control polygon follows it within the chordal tolerance.
    Working<CNURBS_Curve> refined;
    refined->Copy(rail);
    const int nr = rail.GetNumCtrl(), pr = rail.GetDegree();
    std::vector<float> knots(static_cast<std::size_t>(nr + 1));
    for (int i = 0; i <= nr; ++i)
        knots[static_cast<std::size_t>(i)] = static_cast<float>(rail.get_Knots(i));
    const double tol = static_cast<float>(0.01);
    for (int i = pr; i <= nr - 1; ++i) {
        const double a = knots[static_cast<std::size_t>(i)], b = knots[static_cast<std::size_t>(i + 1)];
        double t = a;
        while (t < b) {
            double e = b;
            refined->Analyse.ComputeClosestPointWithinTol(tol, t, &e, 1000.0);
            if (!(e > t))
                break;
            if (e < b)
                refined->Modify.InsertKnot(e, 1);
            t = e;
        }
    }

    const int n = profile.GetNumCtrl(), m = refined->GetNumCtrl();
    Working<CNURBS_Surface> work;
    CNURBS_Surface& s = *work;
    s.CheckSpace(static_cast<unsigned>(n), static_cast<unsigned>(m), static_cast<unsigned>(profile.GetOrder()),
                 static_cast<unsigned>(refined->GetOrder()));
    SetFlags(s, profile.IsClosed(), false, profile.IsNonRational(), profile.IsPeriodic(), false);
    CopyKnots(s.GetKnotVectorU(), profile.GetKnotVector());
    CopyKnots(s.GetKnotVectorV(), refined->GetKnotVector());
    for (int i = 0; i < n; ++i)
        s.set_CtrlPts(i, 0, profile.get_CtrlPts(i));

    // Section frames at m even steps along the rail, accumulated in float. The last may overshoot
    // the end by float rounding; evaluation takes it within its own tolerance, and only a value
    // beyond that is brought back to the end.
    const float start = static_cast<float>(rail.GetStartU());
    const float step = static_cast<float>(rail.GetRangeU() / (m > 1 ? m - 1 : 1));
    std::vector<CPoint3f> P(static_cast<std::size_t>(m)), T(static_cast<std::size_t>(m));
    const double end = refined->GetEndU();
    float t = start;
    for (int k = 0; k < m; ++k) {
        const double tk = static_cast<double>(t) > end + 1e-6 ? end : static_cast<double>(t);
        P[static_cast<std::size_t>(k)] = refined->Analyse.ComputePoint(tk);
        T[static_cast<std::size_t>(k)] = refined->Analyse.ComputeTangent(tk);
        t += step;
    }
    for (int v = 1; v < m; ++v) {
        Working<CPointSet> row;
        for (int i = 0; i < n; ++i) {
            const CCtrlPoint& c = s.get_CtrlPts(i, v - 1);
            row->Modify.AddPoint(static_cast<float>(c.x / c.w), static_cast<float>(c.y / c.w),
                                 static_cast<float>(c.z / c.w), false);
        }
        row->Modify.Transform(
            SectionTurn(T[static_cast<std::size_t>(v - 1)], T[static_cast<std::size_t>(v)], row->GetCenMass()));
        const CPoint3f move = P[static_cast<std::size_t>(v)] - P[static_cast<std::size_t>(v - 1)];
        const CPointSet_Section& pts = row->GetSection(0);
        for (int i = 0; i < n; ++i) {
            const CPoint3f q = pts.get_Pts(i) + move;
            const double w = profile.get_CtrlPts(i).w;
            s.set_CtrlPts(i, v, CCtrlPoint(w * q.x, w * q.y, w * q.z, w));
        }
    }
    m_surface.AssignGeometry(s);
    VUZ_FRAME_END
}

void CNURBS_Surface_Create::SweptOnTwoRails(const CNURBS_Curve&, const CNURBS_Curve&, const CNURBS_Curve&)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_CREATE("SweptOnTwoRails"))
    Output.Warning("SweptOnTwoRails is not supported; nothing changed");
    VUZ_FRAME_END
}

} // namespace VUZ
