// The analysis of a point set: parameterisation by chord length and from a surface, a curve
// or a spine curve.
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse.h"

#include <climits>
#include <cmath>
#include <utility>

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_BestFit.h"
#include "VUZ/Solvers/VUZ_Solvers.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleBoxTree.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"

namespace VUZ {

// CheckSpace starts every status value again at 0; the measures keep the points' flags across it,
// so that flagged points stay flagged for the fits that follow.
void CPointSet_Analyse::CheckSpaceKeepingFlags(CPointSet& ps, unsigned long mask)
{
    for (int k = 0; k < ps.GetNumSec(); ++k) {
        CPointSet_Section& s = ps.GetSection(k);
        const int n = s.GetNumPts();
        // Without a status array there are no flags to save, so the space is simply requested.
        if (!s.get_Sta()) {
            s.CheckSpace(n, mask);
            continue;
        }
        // The copy has to be taken before CheckSpace, which wipes the values; afterwards only the
        // non-zero ones need writing back.
        const CZPK_Array<short> flags(n, s.get_Sta());
        s.CheckSpace(n, mask);
        for (int i = 0; i < n; ++i)
            if (flags[i] != 0)
                s.set_Sta(i, flags[i]);
    }
}

namespace {

// The sum of a section's chords, each rounded to float, added in double.
double ChordSum(const CPointSet_Section& s)
{
    // Stays 0 for a section with no point, one point or only coincident points, which is the value
    // the caller refuses.
    double total = 0.0;
    for (int k = 0; k + 1 < s.GetNumPts(); ++k)
        total += static_cast<float>(PointDistance(s.get_Pts(k), s.get_Pts(k + 1)));
    return total;
}

} // namespace

// Gives each section its own u from 0 to 1 in proportion to chord length, with v at 0. Points at
// 0, 1 and 4 on a line have a total of 4 and get u = 0, 0.25 and 1. All totals are checked before
// the first write, so a bad section leaves the whole set as it was.
void CPointSet_Analyse::ParameteriseLinearDistance()
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ParameteriseLinearDistance";
    VUZ_FRAME_BEGIN(kFunc)
    const int sections = m_pointSet.GetNumSec();
    CZPK_Array<double> totals(sections);
    for (int k = 0; k < sections; ++k) {
        totals[k] = ChordSum(m_pointSet.GetSection(k));
        // Passing this test also means the section has at least two points, so indexes 0 and n - 1
        // below exist and differ.
        if (totals[k] == 0.0)
            VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "chordal_dist",
                        "The chordal distance calculated is invalid. ");
    }
    CheckSpaceKeepingFlags(m_pointSet, PTS_DATA_CUV);
    for (int k = 0; k < sections; ++k) {
        CPointSet_Section& s = m_pointSet.GetSection(k);
        const int n = s.GetNumPts();
        const double T = totals[k];
        float u = 0.0f;
        s.set_CUV(0, CPoint2f(0.0f, 0.0f));
        for (int i = 1; i + 1 < n; ++i) {
            const float chord = static_cast<float>(PointDistance(s.get_Pts(i - 1), s.get_Pts(i)));
            u = static_cast<float>(u + chord / T);
            s.set_CUV(i, CPoint2f(u, 0.0f));
        }
        // Set outright rather than summed, so that float rounding in u cannot leave the end short
        // of 1 or beyond it.
        s.set_CUV(n - 1, CPoint2f(1.0f, 0.0f));
    }
    VUZ_FRAME_END
}

// With refine set, *uv is read as the starting guess and then overwritten; otherwise its incoming
// value is ignored. The closest point and normal must be filled before the return line, which
// measures p against the line they define.
double CPointSet_Analyse::ClosestToSurface(const CNURBS_Surface& surface, const CPoint3f& p, bool refine, CPoint2f* uv,
                                           CPoint3f* closest, CPoint3f* normal)
{
    *uv = refine ? surface.Analyse.ComputeClosestUV(p, *uv) : surface.Analyse.ComputeClosestUV(p);
    *closest = surface.Analyse.ComputePointAtUV(uv->u, uv->v, normal);
    return CIntersect::LineParameterOfPoint(p, *closest, *normal);
}

void CPointSet_Analyse::ParameteriseFromSurface(const CNURBS_Surface& surface)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ParameteriseFromSurface")
    surface.Validate();
    // The stored uv values are good starting guesses only if they came from this same surface, so
    // this is asked before the cache is updated at the end.
    const bool refine = m_pointSet.Cache.IsLastRegisteredSurface(&surface);
    CheckSpaceKeepingFlags(m_pointSet,
                           PTS_DATA_CUV | PTS_DATA_CPT | PTS_DATA_CNM | PTS_DATA_CLOSEST_VERTEX | PTS_DATA_ERR);
    CDiagnostics clock;
    for (int k = 0; k < m_pointSet.GetNumSec(); ++k) {
        CPointSet_Section& s = m_pointSet.GetSection(k);
        for (int i = 0; i < s.GetNumPts(); ++i) {
            CPoint2f uv = s.get_CUV(i);
            CPoint3f closest, normal;
            const double error = ClosestToSurface(surface, s.get_Pts(i), refine, &uv, &closest, &normal);
            s.set_CUV(i, uv);
            s.set_CPt(i, closest);
            s.set_CNm(i, normal);
            s.set_Err(i, error);
        }
    }
    clock.ShowClock("Time taken for registration = ");
    // Recorded after the last point, so a run that throws midway does not register the surface
    // here.
    m_pointSet.Cache.SetLastRegisteredSurface(&surface);
    VUZ_FRAME_END
}

void CPointSet_Analyse::ParameteriseFromCurve(const CNURBS_Curve& curve)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ParameteriseFromCurve")
    curve.Validate();
    const bool refine = m_pointSet.Cache.IsLastRegisteredCurve(&curve);
    CheckSpaceKeepingFlags(m_pointSet, PTS_DATA_CUV | PTS_DATA_CPT | PTS_DATA_CLOSEST_VERTEX | PTS_DATA_ERR);
    for (int k = 0; k < m_pointSet.GetNumSec(); ++k) {
        CPointSet_Section& s = m_pointSet.GetSection(k);
        for (int i = 0; i < s.GetNumPts(); ++i) {
            CPoint3f p = s.get_Pts(i);
            float u = s.get_CUV(i).u;
            // The same variable serves as start and result, so u must hold the stored value on
            // entry.
            if (refine)
                curve.CalcClosestU(&p, &u, &u);
            else
                u = curve.Analyse.ComputeClosestUToPoint(p);
            const CPoint3f closest = curve.Analyse.ComputePoint(u);
            // A curve has no second parameter, so v is filled with -1.
            s.set_CUV(i, CPoint2f(u, -1.0f));
            s.set_CPt(i, closest);
            s.set_Err(i, PointDistance(p, closest));
        }
    }
    m_pointSet.Cache.SetLastRegisteredCurve(&curve);
    VUZ_FRAME_END
}

// Keeps u from the closest point on the spine and replaces v by the turn around the spine, as a
// fraction of a full circle. ParameteriseFromCurve has to run first, because the loop below reads
// the u and closest points it stores.
void CPointSet_Analyse::ParameteriseFromSpineCurve(const CNURBS_Curve& spine)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ParameteriseFromSpineCurve")
    // The frames start from the first point: refused before anything is written.
    const CPoint3f q = m_pointSet.GetSection(0).get_Pts(0);
    ParameteriseFromCurve(spine);

    constexpr int kSamples = 100;
    const float s = static_cast<float>(spine.GetStartU());
    const float e = static_cast<float>(spine.GetEndU());
    // The samples include both ends, so 100 of them span 99 steps. Rounding may carry the last one
    // past e, hence the clamp in the loop.
    const float step = (e - s) / (kSamples - 1);
    CZPK_Array<float> at(kSamples);
    CZPK_Array<CPoint3f> T(kSamples), R(kSamples), S(kSamples);
    for (int k = 0; k < kSamples; ++k) {
        const float p = s + k * step;
        at[k] = p > e ? e : p;
        T[k] = spine.Analyse.ComputeTangent(at[k]).GetNormalised();
    }
    // Reference vectors carried along the tangents without twist; side vectors T x R.
    R[0] = CVectorOps::Cross(T[0], q).GetNormalised();
    S[0] = CVectorOps::Cross(T[0], R[0]);
    for (int k = 1; k < kSamples; ++k) {
        const double d = CVectorOps::Dot(T[k - 1].GetNormalised(), T[k].GetNormalised());
        CPoint3f r = R[k - 1];
        // At d = 1 the tangents agree and no turn is needed; at d = -1 the cross product gives no
        // axis. The test also keeps a rounded value beyond 1 out of acos.
        if (-1.0 < d && d < 1.0) {
            CMatrix3 turn;
            turn.Rotate(CVectorOps::Cross(T[k - 1], T[k]).GetNormalised(), std::acos(d));
            r *= turn;
        }
        R[k] = r;
        S[k] = CVectorOps::Cross(T[k], R[k]);
    }

    for (int k = 0; k < m_pointSet.GetNumSec(); ++k) {
        CPointSet_Section& sec = m_pointSet.GetSection(k);
        for (int i = 0; i < sec.GetNumPts(); ++i) {
            const float u = sec.get_CUV(i).u;
            // The last frame serves for u at or beyond the end, and also if no sample lies above
            // u.
            int j = kSamples - 1;
            if (u <= s) {
                j = 0;
            } else if (u < e) {
                // Takes the first sample above u, without blending: on a range of 0 to 1, u = 0.5
                // picks sample 50 at about 0.505.
                for (int m = 0; m < kSamples; ++m)
                    if (at[m] > u) {
                        j = m;
                        break;
                    }
            }
            const CPoint3f w = (sec.get_CPt(i) - sec.get_Pts(i)).GetNormalised();
            // A alone runs from 0 to 0.5 and cannot tell the two sides of R apart. B, the angle to
            // S over a half turn, decides: below 0.5 the direction lies on the S side and A
            // stands, otherwise 1 - A is used. Along S v is 0.25, against R 0.5 and against S
            // 0.75; the seam between 0 and 1 lies along R.
            const double A = CAngle::DotProdToRadians(CVectorOps::Dot(w, R[j].GetNormalised())) / (2.0 * M_PI);
            const double B = CAngle::DotProdToRadians(CVectorOps::Dot(w, S[j].GetNormalised())) / M_PI;
            sec.set_CUV(i, CPoint2f(u, static_cast<float>(B < 0.5 ? A : 1.0 - A)));
        }
    }
    VUZ_FRAME_END
}

} // namespace VUZ
