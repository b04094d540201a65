/*
 * Turns a bridge scan into milling passes and reworks finished paths. CreatePath ties each profile
 * point to a target on the spine or centre, spreads a lattice between the two, takes its heights
 * from a CCutterDepth built over the scan, smooths them and writes one section per pass.
 * ClearSpigot and RestrictByCurve lift points of a path and never lower them; SetFeedRate fills in
 * velocities. The methods share no state: the path itself carries the result between them.
 */
#include "VUZ/Support/Externals/Machining/Bridge_MC.h"

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/Externals/Machining/CutterDepth.h"
#include "VUZ/Support/General/Intersection/ProfileIntersection.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace VUZ {

namespace {

constexpr int kSpineSmoothingPasses = 250;
constexpr double kMaxPathPoints = 1e9;

double Dot(const CPoint3f& a, const CPoint3f& b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

} // namespace

CBridge_MC::~CBridge_MC() = default;

void CBridge_MC::CreatePath(CPointSet* path, CPointSet* scan, CPointSet* profile, CNURBS_Curve* spine,
                            CPointSet* centre, double tool_radius, double corner_radius, double step_over,
                            int smoothing, const char* cacheFile, bool spiral, float grid_step)
{
    VUZ_FRAME_BEGIN("VUZ::CBridge_MC::CreatePath")
    if (!path)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "path", "Null Pointer");
    if (!scan)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "scan", "Null Pointer");
    if (!profile)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "profile", "Null Pointer");
    const float R = static_cast<float>(tool_radius), r = static_cast<float>(corner_radius);
    CCutterDepth::CheckArguments(scan, R, r, grid_step, vuz_frame_name_);
    if (!(step_over >= 0.000001 && step_over <= 1e9))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "step_over", "Parameter out of range");

    // 1. The closest point of every profile point on the spine or the centre.
    if (spine) {
        profile->Analyse.ParameteriseFromCurve(*spine);
        // Smoothing the parameters shifts the targets along the spine, so each CPt is computed
        // again from its smoothed u and need not be the nearest curve point any more.
        profile->Modify.SmoothParameters(kSpineSmoothingPasses);
        for (int s = 0; s < profile->GetNumSec(); ++s) {
            CPointSet_Section& sec = profile->GetSection(s);
            for (int i = 0; i < sec.GetNumPts(); ++i)
                sec.set_CPt(i, spine->Analyse.ComputePoint(sec.get_CUV(i).u));
        }
    } else if (centre) {
        const CPointSet_Section* head = centre->GetHead();
        if (!head)
            VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "centre", "Null Pointer");
        // Only the first point of the first section counts; every profile point gets it as target,
        // so the passes shrink towards one point.
        const CPoint3f c = head->get_Pts(0);
        profile->CheckSpace(PTS_DATA_CPT);
        for (int s = 0; s < profile->GetNumSec(); ++s) {
            CPointSet_Section& sec = profile->GetSection(s);
            for (int i = 0; i < sec.GetNumPts(); ++i)
                sec.set_CPt(i, c);
        }
    } else {
        Output.Error("No centre point of spine curve specified");
        return;
    }

    // 2.-3. The largest distance and the pass count.
    double m2 = 0.0;
    int G = 0;
    for (int s = 0; s < profile->GetNumSec(); ++s) {
        const CPointSet_Section& sec = profile->GetSection(s);
        for (int i = 0; i < sec.GetNumPts(); ++i) {
            const CPoint3f v = sec.get_CPt(i) - sec.get_Pts(i);
            m2 = std::fmax(m2, Dot(v, v));
        }
        G += sec.GetNumPts();
    }
    const double m = std::sqrt(m2);
    Output.DebugOut("Maximum distance profile to curve = %f", m);
    // A distance of 2.5 with a step-over of 1 gives trunc(3.5) = 3 passes. The limit is tested in
    // double before the cast to int, which a huge count would overflow.
    const double passes = std::trunc(m / step_over + 1.0);
    if (!(passes * G <= kMaxPathPoints))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "step_over", "Parameter out of range");
    const int n = static_cast<int>(passes);
    // One pass has no fraction to step by: it is the profile itself.
    if (n == 1)
        Output.Warning("Profile lies within one step-over of the spine");

    // 4. The lattice, k fastest.
    std::vector<CPoint3f> L(static_cast<std::size_t>(G) * n);
    {
        int g = 0;
        for (int s = 0; s < profile->GetNumSec(); ++s) {
            const CPointSet_Section& sec = profile->GetSection(s);
            const int N = sec.GetNumPts();
            for (int i = 0; i < N; ++i, ++g) {
                const CPoint3f p = sec.get_Pts(i);
                const CPoint3f v = sec.get_CPt(i) - p;
                for (int k = 0; k < n; ++k) {
                    // The first pass lies on the profile (0) and the last on the target (1); n = 1
                    // is kept apart to avoid dividing by zero.
                    const float f = n > 1 ? static_cast<float>(k) / static_cast<float>(n - 1) : 0.0f;
                    CPoint3f q = p + v * f;
                    // A spiral uses the fraction (k - 1 + i / N) / (n - 1), so a pass drifts
                    // inward and ends just short of where the next begins. With n = 5, N = 4 and k
                    // = 2 the points lie at 0.25, 0.3125, 0.375 and 0.4375; pass 3 starts at 0.5.
                    if (spiral && k >= 1)
                        q = q +
                            v * ((static_cast<float>(i) / static_cast<float>(N) - 1.0f) / static_cast<float>(n - 1));
                    L[static_cast<std::size_t>(g) * n + k] = q;
                }
            }
        }
    }

    // 5.-6. Heights from the depth map.
    CCutterDepth depth(scan, R, r, grid_step, cacheFile);
    const float lowest = scan->GetMin().z;
    std::vector<float> H(L.size());
    Output.ShowProgressBar(0, G, 1);
    for (int g = 0; g < G; ++g) {
        Output.StepProgressBar();
        char text[64];
        std::snprintf(text, sizeof text, "Computing lattice %d of %d", g + 1, G);
        Output.SetAnnotationText(text);
        for (int k = 0; k < n; ++k) {
            const std::size_t at = static_cast<std::size_t>(g) * n + k;
            // With a spine the profile pass is put at the scan's lowest z instead of on the map;
            // with a centre it takes map heights like the other passes.
            H[at] = (k == 0 && spine) ? lowest : depth.GetDepth(L[at]);
        }
    }
    Output.SetAnnotationText("");
    Output.RemoveProgressBar();

    // 7. Smoothing along the passes; the ends of every pass stay.
    for (int pass = 0; pass < smoothing && G > 2; ++pass) {
        // Each round reads a copy, so a new value does not feed its neighbour within the same
        // round: 0, 3, 0 gives 1 in the middle. Neighbours follow g, which runs on across section
        // borders.
        const std::vector<float> prev = H;
        for (int k = 0; k < n; ++k)
            for (int g = 1; g < G - 1; ++g) {
                const auto at = [&](int gg) { return prev[static_cast<std::size_t>(gg) * n + k]; };
                H[static_cast<std::size_t>(g) * n + k] = (at(g - 1) + at(g) + at(g + 1)) / 3.0f;
            }
    }

    // 8. The path: section k is pass k.
    path->Reset();
    // A profile without points leaves the path empty. The reset comes only after the lattice and
    // its heights are done, so earlier throws leave the path alone.
    if (G == 0)
        return;
    path->CheckSpace(n, G, PTS_DATA_PTS);
    for (int k = 0; k < n; ++k) {
        CPointSet_Section& sec = path->GetSection(k);
        for (int g = 0; g < G; ++g) {
            const std::size_t at = static_cast<std::size_t>(g) * n + k;
            sec.set_Pts(g, CPoint3f(L[at].x, L[at].y, H[at]));
        }
    }
    VUZ_FRAME_END
}

// Measures each point against the axis from A to B: u is its fraction along the axis, e its
// sideways distance in XY. The cylinder lies at B.z; A.z enters only through u.
void CBridge_MC::ClearSpigot(CPointSet* path, CPoint3f A, CPoint3f B, float rho, float t)
{
    VUZ_FRAME_BEGIN("VUZ::CBridge_MC::ClearSpigot")
    if (!path)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "path", "Null Pointer");
    const CPoint3f axis = B - A;
    CPoint3f h(B.y - A.y, -(B.x - A.x), 0.0f);
    h.Normalise();
    const double axis2 = Dot(axis, axis), hh = Dot(h, h);
    const double reach = static_cast<double>(rho) + t;
    for (int s = 0; s < path->GetNumSec(); ++s) {
        CPointSet_Section& sec = path->GetSection(s);
        for (int i = 0; i < sec.GetNumPts(); ++i) {
            CPoint3f p = sec.get_Pts(i);
            const float u = static_cast<float>(Dot(p - A, axis) / axis2);
            // Points before A or past B stay as they are, and so does a point whose u is NaN.
            if (!(u >= 0.0f && u <= 1.0f))
                continue;
            const double e = std::fabs(Dot(p - A, h) / hh);
            if (e >= reach)
                continue;
            // The ball's centre rests at rho + t from the axis and its tip lies t below. With rho
            // = 2, t = 1 and B.z = 5, a point at e = 0 needs z = 7, the top of the cylinder.
            const float z = static_cast<float>(B.z + std::sqrt(reach * reach - e * e) - t);
            if (p.z < z) {
                p.z = z;
                sec.set_Pts(i, p);
            }
        }
    }
    VUZ_FRAME_END
}

void CBridge_MC::RestrictByCurve(CPointSet* path, CNURBS_Curve* curve)
{
    VUZ_FRAME_BEGIN("VUZ::CBridge_MC::RestrictByCurve")
    if (!path)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "path", "Null Pointer");
    if (!curve)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "curve", "Null Pointer");
    Working<CPointSet> samples;
    curve->Extract.RegularPointMesh(100, samples.Get());
    const CPointSet_Section& row = *samples->GetHead();
    // The curve's overall direction in XY, from first sample to last; it is the same for every
    // path point, however the curve bends.
    CPoint3f h = row.get_Pts(row.GetNumPts() - 1) - row.get_Pts(0);
    h.z = 0.0f;
    h.Normalise();
    CProfileIntersection crossings;
    for (int s = 0; s < path->GetNumSec(); ++s) {
        CPointSet_Section& sec = path->GetSection(s);
        for (int i = 0; i < sec.GetNumPts(); ++i) {
            CPoint3f p = sec.get_Pts(i);
            crossings.CalcIntersections(samples.Get(), p, h, CPoint3f(0, 0, 1));
            bool raised = false;
            for (int q = 0; q < crossings.GetNumIntersections(); ++q) {
                const float z = crossings.GetIntersection(q).z;
                // p.z grows through the loop, so the point ends at the highest crossing above it;
                // without a crossing it stays.
                if (p.z < z) {
                    p.z = z;
                    raised = true;
                }
            }
            if (raised)
                sec.set_Pts(i, p);
        }
    }
    VUZ_FRAME_END
}

void CBridge_MC::SetFeedRate(CPointSet* path, float feedRate)
{
    VUZ_FRAME_BEGIN("VUZ::CBridge_MC::SetFeedRate")
    if (!path)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "path", "Null Pointer");
    for (int s = 0; s < path->GetNumSec(); ++s) {
        CPointSet_Section& sec = path->GetSection(s);
        // The flags already present are passed on with the velocity flag added, so the section's
        // other channels are asked for as well.
        sec.CheckSpace(sec.GetNumPts(), sec.FindFlags() | PTS_DATA_VEL);
        for (int i = 0; i < sec.GetNumPts(); ++i)
            sec.set_Vel(i, static_cast<double>(feedRate));
    }
    VUZ_FRAME_END
}

void CBridge_MC::CreateClearanceLevel(CPointSet*, CPointSet*) {}

} // namespace VUZ
