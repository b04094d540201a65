// Moving-average smoothing of the control net and noise on it. Each pass reads a copy of the net
// taken before it, so all points of a pass move together.
#include "VUZ/Entities/NURBS_Surface/Modify/NURBS_Surface_Modify_Lines.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Misc/VUZ_RangeTests.h"
#include "VUZ/Solvers/VUZ_Random.h"

#include <ctime>
#include <vector>

namespace VUZ {

namespace surface_lines {

// Blends each moved point half and half with a value interpolated between its two neighbours at
// the point's own abscissa. gu and gv need an entry for every control index, and the entries on
// either side of a moved point must differ, since their distance is the divisor in ratio.
void WeightedPass(CNURBS_Surface& s, const std::vector<double>& gu, const std::vector<double>& gv, bool withWeight,
                  const std::function<void(int, int)>& moved)
{
    const int nu = s.GetNumCtrlU(), nv = s.GetNumCtrlV();
    const Lines P = Read(s, true);
    // Relative position of abscissa i between its neighbours, rounded to float. For 0, 1, 4 it is
    // 0.25; neighbours at x = 0 and 8 then give 2, and a point already at x = 2 stays there, so
    // evenly progressing points are not pulled together.
    auto ratio = [](const std::vector<double>& g, int i) {
        return static_cast<double>(static_cast<float>((g.at(i) - g.at(i - 1)) / (g.at(i + 1) - g.at(i - 1))));
    };
    auto store = [&](int i, int j, const CCtrlPoint& c) {
        CCtrlPoint& q = s.get_CtrlPts(i, j);
        q.set_x(c.x);
        q.set_y(c.y);
        q.set_z(c.z);
        if (withWeight)
            q.set_w(c.w);
        // The callback may move the point again, as the projection onto a point set does; the rest
        // of this pass is unaffected because it reads only P.
        moved(i, j);
    };
    if (!s.IsFitEdgeClamp()) {
        for (int j : {0, nv - 1})
            for (int i = 1; i <= nu - 2; ++i) {
                const double t = ratio(gu, i);
                store(i, j, (P.at(i, j) + P.at(i - 1, j) + (P.at(i + 1, j) - P.at(i - 1, j)) * t) * 0.5);
            }
        for (int i : {0, nu - 1})
            for (int j = 1; j <= nv - 2; ++j) {
                const double t = ratio(gv, j);
                store(i, j, (P.at(i, j) + P.at(i, j - 1) + (P.at(i, j + 1) - P.at(i, j - 1)) * t) * 0.5);
            }
    }
    for (int j = 1; j <= nv - 2; ++j)
        for (int i = 1; i <= nu - 2; ++i) {
            // Half of the result is the point itself and a quarter comes from each direction. With
            // both ratios at 0.5 each of the four neighbours counts one eighth.
            const double tu = ratio(gu, i), tv = ratio(gv, j);
            store(i, j,
                  (P.at(i, j) * 2.0 + P.at(i - 1, j) + (P.at(i + 1, j) - P.at(i - 1, j)) * tu + P.at(i, j - 1) +
                   (P.at(i, j + 1) - P.at(i, j - 1)) * tv) *
                      0.25);
        }
}

} // namespace surface_lines

namespace {

void CheckIterations(int n, const char* where)
{
    const int lo = 0, hi = 1000000000;
    if (!IsInRange(&n, &lo, &hi))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, where, "number_of_iterations", "Parameter out of range");
}

// The cached abscissae, taken with the non-periodic rule on a closed periodic direction.
std::vector<double> Greville(CNURBS_Surface& s, bool inU)
{
    // The flag is switched off only while the abscissae are fetched, and the caller gets the
    // surface back with its periodic state restored.
    const bool wrapped = surface_lines::Periodic(s, inU) && surface_lines::Closed(s, inU);
    if (wrapped)
        surface_lines::SetPeriodic(s, inU, false);
    std::vector<double> g;
    try {
        // This refers to the surface's cache, so the values are copied into g before the periodic
        // flag changes back.
        const CZPK_Array<float>& cached = inU ? s.Cache.GetGrevPtsU() : s.Cache.GetGrevPtsV();
        for (int i = 0; i < cached.Count(); ++i)
            g.push_back(cached[i]);
    } catch (...) {
        // A failure while fetching must not leave the surface marked non-periodic, so the flag is
        // restored before the exception goes on.
        if (wrapped)
            surface_lines::SetPeriodic(s, inU, true);
        throw;
    }
    if (wrapped)
        surface_lines::SetPeriodic(s, inU, true);
    return g;
}

// Unweighted counterpart of WeightedPass: plain means of three points along the edges and five
// inside, computed in float, with knot spacing ignored and weights left alone.
void PlainPass(CNURBS_Surface& s)
{
    const int nu = s.GetNumCtrlU(), nv = s.GetNumCtrlV();
    std::vector<CPoint3f> copy(static_cast<std::size_t>(nu) * nv);
    // Here j runs fastest, unlike in Lines, so the fill loop and this accessor must keep the same
    // index formula.
    auto at = [&](int i, int j) -> const CPoint3f& { return copy.at(static_cast<std::size_t>(i) * nv + j); };
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) {
            const CCtrlPoint& c = s.get_CtrlPts(i, j);
            copy[static_cast<std::size_t>(i) * nv + j] = CPoint3f(static_cast<float>(c.x), static_cast<float>(c.y),
                                                                  static_cast<float>(c.z));
        }
    auto store = [&](int i, int j, const CPoint3f& p) {
        CCtrlPoint& q = s.get_CtrlPts(i, j);
        q.set_x(p.x);
        q.set_y(p.y);
        q.set_z(p.z);
    };
    if (!s.IsFitEdgeClamp()) {
        for (int j : {0, nv - 1})
            for (int i = 1; i <= nu - 2; ++i)
                store(i, j, (at(i - 1, j) + at(i, j) + at(i + 1, j)) / 3.0f);
        for (int i : {0, nu - 1})
            for (int j = 1; j <= nv - 2; ++j)
                store(i, j, (at(i, j - 1) + at(i, j) + at(i, j + 1)) / 3.0f);
    }
    for (int j = 1; j <= nv - 2; ++j)
        for (int i = 1; i <= nu - 2; ++i)
            store(i, j, (at(i, j) + at(i - 1, j) + at(i + 1, j) + at(i, j - 1) + at(i, j + 1)) / 5.0f);
    // Puts the first and last rows of a closed direction on the midpoint of their inner
    // neighbours, rows 1 and n - 2, so both ends coincide. Inner rows at x = 2 and x = 4 set both
    // ends to 3. It reads the already smoothed net, not the copy, and also runs when the edge
    // clamp is set.
    auto seam = [&](bool inU) {
        const int n = inU ? nu : nv, across = inU ? nv : nu;
        if (n < 2)
            return;
        for (int k = 0; k < across; ++k) {
            const CPoint3d a = surface_lines::NetAt(s, inU, n - 2, k).GetCartesianPt();
            const CPoint3d b = surface_lines::NetAt(s, inU, 1, k).GetCartesianPt();
            const CPoint3d mid((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5);
            for (int e : {0, n - 1}) {
                CCtrlPoint& q = surface_lines::NetAt(s, inU, e, k);
                q.set_x(mid.x);
                q.set_y(mid.y);
                q.set_z(mid.z);
            }
        }
    };
    if (s.IsClosedV())
        seam(false);
    // On a surface closed both ways this works on rows whose V ends already match, so the four
    // corners end up equal.
    if (s.IsClosedU())
        seam(true);
}

} // namespace

void CNURBS_Surface_Modify::SmoothUsingMovingAverage(int number_of_iterations)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("SmoothUsingMovingAverage"))
    m_surface.Validate();
    // Only a warning: the passes still run, moving x, y and z without regard to the weights.
    if (!m_surface.IsNonRational())
        Output.Warning("For rational surfaces the output may be erroneous, please use the weighted equivalent of this "
                       "function");
    CheckIterations(number_of_iterations, vuz_frame_name_);
    for (int k = 0; k < number_of_iterations; ++k)
        PlainPass(m_surface);
    VUZ_FRAME_END
}

void CNURBS_Surface_Modify::SmoothUsingMovingAverageWeighted(int number_of_iterations)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("SmoothUsingMovingAverageWeighted"))
    m_surface.Validate();
    CheckIterations(number_of_iterations, vuz_frame_name_);
    // Fetched once for all iterations, since the passes move control points and leave the knots
    // alone.
    const std::vector<double> gu = Greville(m_surface, true), gv = Greville(m_surface, false);
    for (int k = 0; k < number_of_iterations; ++k)
        surface_lines::WeightedPass(m_surface, gu, gv, true, [](int, int) {});
    VUZ_FRAME_END
}

// Adds an average of N random draws to each coordinate, in model units and not scaled to the size
// of the surface. Weights stay out of the noise itself.
void CNURBS_Surface_Modify::AddNoiseToControlPoints(float std_deviation, bool seed_from_time)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("AddNoiseToControlPoints"))
    m_surface.Validate();
    const float lo = 1.0f, hi = 500.0f;
    if (!IsBetween(&std_deviation, &lo, &hi))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "std_deviation", "Parameter out of range");
    // Without the time seed the generator starts from 1 on every call, which makes the noise
    // repeatable.
    vuz_srand(seed_from_time ? static_cast<unsigned>(std::time(nullptr)) : 1u);
    const float s = 1.0f / (2.0f * std_deviation / 1000.0f);
    // s equals 500 / std_deviation, so 250 gives s = 2 and N = 4, while 500 gives a single draw.
    // The spread of an average falls with the square root of N, so the noise grows in proportion
    // to std_deviation. Small values are costly: near 1 there are about 250000 draws per
    // coordinate.
    const int N = static_cast<int>(s * s);
    const int nu = m_surface.GetNumCtrlU(), nv = m_surface.GetNumCtrlV();
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            float sum[3] = {0.0f, 0.0f, 0.0f};
            // A draw of 16384 maps to 0 and a draw of 0 to -1; dividing each term by N makes the
            // sum an average.
            for (int k = 0; k < N; ++k)
                for (float& c : sum)
                    c += (2.0f * static_cast<float>(vuz_rand()) / 32768.0f - 1.0f) / static_cast<float>(N);
            CCtrlPoint& q = m_surface.get_CtrlPts(i, j);
            q.set_x(q.x + sum[0]);
            q.set_y(q.y + sum[1]);
            q.set_z(q.z + sum[2]);
        }
    // The two ends of a closed direction received different noise, so the last row is copied over
    // the first, weight included. Doing V and then U leaves all four corners equal when both
    // directions are closed.
    if (m_surface.IsClosedV())
        for (int i = 0; i < nu; ++i)
            m_surface.get_CtrlPts(i, 0) = m_surface.get_CtrlPts(i, nv - 1);
    if (m_surface.IsClosedU())
        for (int j = 0; j < nv; ++j)
            m_surface.get_CtrlPts(0, j) = m_surface.get_CtrlPts(nu - 1, j);
    VUZ_FRAME_END
}

} // namespace VUZ
