// Surfaces through sections: lofting of section curves, interpolation and approximation of scan
// grids, and the control-net surface.
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Containers/Matrix/VUZ_Matrix.h"
#include "VUZ/Entities/NURBS_Surface/Create/NURBS_Surface_Create_Work.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Solvers/VUZ_Solvers.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_PointFit.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <cmath>
#include <vector>

namespace VUZ {

using namespace surface_create;

namespace {

// Chord-length parameters in [0, 1] from the gaps, accumulated in float; false when a gap or
// the sum is zero (coincident points give equal parameters).
bool ChordParameters(const std::vector<float>& d, std::vector<float>& t)
{
    // One more parameter than gaps, so d must hold the distances between neighbours in order. Gaps
    // 1 and 3 sum to 4 and give t = 0, 0.25, 1.
    const std::size_t n = d.size() + 1;
    float D = 0.0f;
    for (float x : d)
        D += x;
    t.assign(n, 0.0f);
    // Written as a negated test so that a NaN sum is refused too. t already holds n zeros at this
    // point, so a caller must look at the result before using it.
    if (!(D > 0.0f))
        return false;
    for (std::size_t k = 1; k < n; ++k) {
        if (!(d[k - 1] > 0.0f))
            return false;
        t[k] = t[k - 1] + d[k - 1] / D;
        // A positive gap can still vanish in float when it is tiny beside the running total. Two
        // equal parameters would then give two equal rows in the caller's matrix, so this counts
        // as failure as well.
        if (t[k] == t[k - 1])
            return false;
    }
    return true;
}

float CtrlDistance(const CCtrlPoint& a, const CCtrlPoint& b)
{
    // The differences and squares are formed in double and only the root is narrowed, because the
    // parameter code works in float.
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

} // namespace

// Builds one surface through all sections in three stages: section parameters from the original
// curves, copies brought to a common order, count and knot vector, then one linear system across
// the sections for each control point index. U runs along a section and V runs from section to
// section. The result reaches m_surface only in the last step, so a refused input leaves it
// unchanged.
void CNURBS_Surface_Create::Lofted(const CZPK_ObjectList<CNURBS_Curve>& sectionCurves, int orderV,
                                   double knot_reduction_factor)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_CREATE("Lofted"))
    const int N = sectionCurves.Count();
    if (orderV < 2)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "orderV", "Order must be greater than one");
    // An order of at least two together with this test gives N of at least two, which the N - 1
    // gaps and the two fixed end rows of the matrix rely on.
    if (N < orderV)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "sectionCurves", "Number of curves less than order");
    for (int k = 0; k < N; ++k)
        if (sectionCurves.GetAt(k)->IsPeriodic())
            VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED, vuz_frame_name_, "sectionCurves",
                        "The section curves need to be clamped");
    if (knot_reduction_factor < 0.0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "knot_reduction_factor",
                    "The knot_reduction_factor cannot be negative");

    // Section parameters from the first control points, which the compatibility keeps; equal
    // parameters would make the collocation matrix singular.
    std::vector<float> d(static_cast<std::size_t>(N - 1)), t;
    // Gap k - 1 lies between sections k - 1 and k. Only control point 0 of each curve is measured,
    // so two sections that start at the same point are refused even if they differ further along.
    for (int k = 1; k < N; ++k)
        d[static_cast<std::size_t>(k - 1)] = CtrlDistance(sectionCurves.GetAt(k - 1)->get_CtrlPts(0),
                                                          sectionCurves.GetAt(k)->get_CtrlPts(0));
    if (!ChordParameters(d, t))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "sectionCurves", "Sections are coincident");

    CZPK_ObjectList<CNURBS_Curve> copies(1);
    // These pointers are taken before the compatibility step and read after it, so the step has to
    // change the copies in place and keep their order, which is the section order in V.
    std::vector<CNURBS_Curve*> c;
    for (int k = 0; k < N; ++k) {
        CNURBS_Curve* copy = copies.New();
        copy->Copy(*sectionCurves.GetAt(k));
        c.push_back(copy);
    }
    // A factor of exactly zero selects the exact merge of the knot vectors; a positive one selects
    // the approximating merge and is passed on as its tolerance setting.
    if (knot_reduction_factor == 0.0)
        CNURBS_Curve_Modify::MakeCurvesCompatible(&copies);
    else
        CNURBS_Curve_Modify::MakeCurvesCompatibleApprox(&copies, knot_reduction_factor);

    // Both flags are an AND over the sections: a single open section makes the surface open in U,
    // and a single rational one makes it rational.
    bool closed = true, nonRational = true;
    for (const CNURBS_Curve* k : c) {
        closed = closed && k->IsClosed();
        nonRational = nonRational && k->IsNonRational();
    }
    // After the compatibility step the first curve can speak for all of them: its control count,
    // order and knots become those of the U direction.
    const int n = c[0]->GetNumCtrl(), orderU = c[0]->GetOrder(), p = orderV - 1;
    Working<CNURBS_Surface> work;
    CNURBS_Surface& s = *work;
    s.CheckSpace(static_cast<unsigned>(n), static_cast<unsigned>(N), static_cast<unsigned>(orderU),
                 static_cast<unsigned>(orderV));
    SetFlags(s, closed, false, nonRational, false, false);
    CopyKnots(s.GetKnotVectorU(), c[0]->GetKnotVector());
    // Clamped V knots: orderV zeros, N - orderV interior values and orderV ones. With N equal to
    // orderV there is no interior knot and the loop below does not run.
    std::vector<double> V(static_cast<std::size_t>(N + orderV), 0.0);
    for (int j = N; j < N + orderV; ++j)
        V[static_cast<std::size_t>(j)] = 1.0;
    // Each interior knot is the mean of p successive section parameters, which keeps parameters
    // and knots interlaced so that the collocation matrix can be solved. For N = 5 and orderV = 4
    // the only one is V[4] = (t[1] + t[2] + t[3]) / 3.
    for (int j = orderV; j <= N - 1; ++j) {
        float sum = 0.0f;
        for (int i = j - p; i <= j - 1; ++i)
            sum += t[static_cast<std::size_t>(i)];
        V[static_cast<std::size_t>(j)] = sum / static_cast<float>(p);
    }
    WriteKnots(s.GetKnotVectorV(), V);

    // The collocation matrix does not depend on the row: factorised once.
    CZPK_Matrix A(N, N);
    // A clamped direction passes through its first and last control points, so the end rows are
    // plain identity rows. It also means that the last parameter is never evaluated, and its
    // rounding away from 1 does no harm.
    A[0][0] = 1.0;
    A[N - 1][N - 1] = 1.0;
    std::vector<double> basis(static_cast<std::size_t>(p + 1));
    // Row k states that the V curve at parameter t[k] meets section k. Only p + 1 basis functions
    // are nonzero there and they belong to control points span - p to span; the rest of the row
    // stays out of the sum.
    for (int k = 1; k <= N - 2; ++k) {
        const double tk = t[static_cast<std::size_t>(k)];
        // The knots of s must have been written by now, since the span and the basis values are
        // both computed from them.
        const int span = s.GetKnotVectorV().CalcBasisFuns(tk, basis.data());
        for (int r = 0; r <= p; ++r)
            A[k][span - p + r] = basis[static_cast<std::size_t>(r)];
    }
    std::vector<int> indx(static_cast<std::size_t>(N));
    double parity = 0.0;
    // The factors replace A and the row exchanges go to indx. Both are needed unchanged by each
    // back substitution below, so A must not be touched again.
    CSolvers::LUDecomp(A, N, indx.data(), &parity);
    std::vector<double> bx(static_cast<std::size_t>(N)), by(bx.size()), bz(bx.size());
    for (int i = 0; i < n; ++i) {
        // The right-hand side for index i is the i-th control point of each section, one vector
        // per coordinate. The back substitution overwrites that vector with the solution, hence
        // the refill for each i.
        for (int k = 0; k < N; ++k) {
            const CCtrlPoint& q = c[static_cast<std::size_t>(k)]->get_CtrlPts(i);
            bx[static_cast<std::size_t>(k)] = q.x;
            by[static_cast<std::size_t>(k)] = q.y;
            bz[static_cast<std::size_t>(k)] = q.z;
        }
        CSolvers::LUbackSubs(A, N, indx.data(), bx.data());
        CSolvers::LUbackSubs(A, N, indx.data(), by.data());
        CSolvers::LUbackSubs(A, N, indx.data(), bz.data());
        for (int k = 0; k < N; ++k)
            s.set_CtrlPts(i, k,
                          CCtrlPoint(bx[static_cast<std::size_t>(k)], by[static_cast<std::size_t>(k)],
                                     bz[static_cast<std::size_t>(k)],
                                     c[static_cast<std::size_t>(k)]->get_CtrlPts(i).w));
    }
    m_surface.AssignGeometry(s);
    VUZ_FRAME_END
}

// Interpolates a grid of scan points with the same degree in both directions: parameters are
// averaged over the grid lines, knots follow from them, and one square system gives as many
// control points as there are points. The method values are 0 for chord length, 1 for centripetal
// and 2 for uniform knots.
void CNURBS_Surface_Create::InterpolateScans(const CPointSet& ptScans, int degree, int parametrisation_method)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_CREATE("InterpolateScans"))
    if (parametrisation_method < 0 || parametrisation_method > 2)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "parametrisation_method", "Parameter out of range");
    if (ptScans.GetNumPts() == 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "ptScans", "No points in scan");
    if (degree < 1)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "degree", "Degree must be greater than zero");
    if (ptScans.GetNumPts() <= degree)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "ptScans",
                    "Number of scan points less than or equal to degree");
    const int m = ptScans.GetNumSec();
    const int n = ptScans.GetSection(0).GetNumPts();
    // The parameters and the matrix assume a full rectangle, so each section must have as many
    // points as the first.
    for (int i = 1; i < m; ++i)
        if (ptScans.GetSection(i).GetNumPts() != n)
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "ptScans", "Different size scans");
    // A direction needs more points than the degree.
    if (n <= degree || m <= degree)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "ptScans",
                    "Number of scan points less than or equal to degree");
    const int p = degree;
    // The first index is the section and the second the point within it. Control points are stored
    // the other way round, with U along the section, so Q(i, j) pairs with control point (j, i).
    auto Q = [&](int i, int j) -> const CPoint3f& { return ptScans.GetSection(i).get_Pts(j); };

    // Mean chord-length (centripetal) parameters along and across the sections, in float.
    const bool centripetal = parametrisation_method == 1;
    // Taking the root evens out unequal spacing. Gaps of 1 and 4 put the middle point at 1/5 by
    // chord length, but at 1/3 by the centripetal rule.
    auto gap = [&](const CPoint3f& a, const CPoint3f& b) {
        const float dist = static_cast<float>(PointDistance(a, b));
        return centripetal ? std::sqrt(dist) : dist;
    };
    std::vector<float> u(static_cast<std::size_t>(n), 0.0f), v(static_cast<std::size_t>(m), 0.0f);
    std::vector<float> d, tk;
    bool coincident = false;
    // Each section adds its own normalised parameters into u, and the division by m further down
    // turns the sums into a mean. Scaling by the section's own length first gives long and short
    // sections equal say.
    for (int i = 0; i < m; ++i) {
        d.assign(static_cast<std::size_t>(n - 1), 0.0f);
        for (int j = 1; j < n; ++j)
            d[static_cast<std::size_t>(j - 1)] = gap(Q(i, j - 1), Q(i, j));
        float D = 0.0f;
        for (float x : d)
            D += x;
        // A line of zero length is only recorded here. Whether it matters depends on the method,
        // which is tested once both directions have been gone through.
        coincident = coincident || !(D > 0.0f);
        float acc = 0.0f;
        // The two ends are left out because they are fixed at 0 and 1. Gaps 1, 1 and 2 add 0.25
        // and 0.5 to the two interior entries.
        for (int j = 1; j <= n - 2; ++j) {
            acc += d[static_cast<std::size_t>(j - 1)] / D;
            u[static_cast<std::size_t>(j)] += acc;
        }
    }
    // The same summation across the sections: one line for each point index j, added into v and
    // averaged over n.
    for (int j = 0; j < n; ++j) {
        d.assign(static_cast<std::size_t>(m - 1), 0.0f);
        for (int i = 1; i < m; ++i)
            d[static_cast<std::size_t>(i - 1)] = gap(Q(i - 1, j), Q(i, j));
        float D = 0.0f;
        for (float x : d)
            D += x;
        coincident = coincident || !(D > 0.0f);
        float acc = 0.0f;
        for (int i = 1; i <= m - 2; ++i) {
            acc += d[static_cast<std::size_t>(i - 1)] / D;
            v[static_cast<std::size_t>(i)] += acc;
        }
    }
    // Uniform knots replace the parameters, so only the chord methods divide by the sums.
    if (coincident && parametrisation_method != 2)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "ptScans", "Scan points are coincident");
    for (int j = 1; j <= n - 2; ++j)
        u[static_cast<std::size_t>(j)] /= static_cast<float>(m);
    for (int i = 1; i <= m - 2; ++i)
        v[static_cast<std::size_t>(i)] /= static_cast<float>(n);
    // Set outright instead of summed, so the last parameter is exactly the end of the knot range.
    u[static_cast<std::size_t>(n - 1)] = 1.0f;
    v[static_cast<std::size_t>(m - 1)] = 1.0f;

    Working<CNURBS_Surface> work;
    CNURBS_Surface& s = *work;
    s.CheckSpace(static_cast<unsigned>(n), static_cast<unsigned>(m), static_cast<unsigned>(p + 1),
                 static_cast<unsigned>(p + 1));
    // Closure in U is judged on the first section alone, by exact equality of its first and last
    // points.
    SetFlags(s, DistanceSquared(Q(0, 0), Q(0, n - 1)) == 0.0, false, false, false, false);
    // Returns the clamped knots of one direction with count control points. For the uniform method
    // it also rewrites par, so the call has a side effect on u or v.
    auto knots = [&](int count, std::vector<float>& par) {
        std::vector<double> K(static_cast<std::size_t>(count + p + 1), 0.0);
        for (int k = count; k <= count + p; ++k)
            K[static_cast<std::size_t>(k)] = 1.0;
        // Knots from parameters, by the same averaging as in the loft: with count = 5 and p = 3
        // the single interior knot is the mean of par[1] to par[3].
        if (parametrisation_method < 2) {
            for (int j = p + 1; j <= count - 1; ++j) {
                float sum = 0.0f;
                for (int i = j - p; i <= j - 1; ++i)
                    sum += par[static_cast<std::size_t>(i)];
                K[static_cast<std::size_t>(j)] = sum / static_cast<float>(p);
            }
        } else {
            // Equally spaced interior knots: count = 6 and p = 3 leave three spans and give K[4] =
            // 1/3 and K[5] = 2/3.
            for (int j = 1; j <= count - p - 1; ++j)
                K[static_cast<std::size_t>(p + j)] = static_cast<double>(j) / (count - p);
            // Parameters from knots: each is the mean of the p knots after index j (the Greville
            // abscissa), so each point sits where its own control point has its influence. In the
            // same example par[1] = (0 + 0 + 1/3) / 3 = 1/9.
            for (int j = 0; j <= count - 2; ++j) {
                float sum = 0.0f;
                for (int i = j + 1; i <= j + p; ++i)
                    sum += static_cast<float>(K[static_cast<std::size_t>(i)]);
                par[static_cast<std::size_t>(j)] = sum / static_cast<float>(p);
            }
            par[0] = 0.0f;
            par[static_cast<std::size_t>(count - 1)] = 1.0f;
        }
        return K;
    };
    // Both calls have to come before the matrix is filled, because the uniform method puts its
    // parameters into u and v here and the evaluation below reads the knots from s.
    WriteKnots(s.GetKnotVectorU(), knots(n, u));
    WriteKnots(s.GetKnotVectorV(), knots(m, v));
    // Placeholders with unit weight until the solved positions are written.
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            s.set_CtrlPts(j, i, CCtrlPoint(0.0, 0.0, 0.0, 1.0));

    const int width = (p + 1) * (p + 1);
    // One equation per scan point and one unknown per control point, each equation touching the (p
    // + 1) by (p + 1) control points that are active at its parameters.
    nurbs_fit::CPointFit fit(n * m, width);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) {
            int first = 0;
            s.Analyse.ComputeCoefficiantUnweighted(u[static_cast<std::size_t>(j)], v[static_cast<std::size_t>(i)],
                                                   &fit.values[0], &first);
            // Control points are numbered row by row with n in each V row, so stepping r rows up
            // adds r * n. With n = 5, p = 1 and first = 6 the four indexes are 6, 7, 11 and 12.
            for (int r = 0; r <= p; ++r)
                for (int c = 0; c <= p; ++c)
                    fit.indexes[r * (p + 1) + c] = first + r * n + c;
            fit.Add(Q(i, j));
        }
    auto [sx, sy, sz] = fit.Solve();
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) {
            // The same numbering as in the index table: i counts V rows of n entries and j runs
            // along U.
            const int e = i * n + j;
            s.set_CtrlPts(j, i, CCtrlPoint(sx[e], sy[e], sz[e], 1.0));
        }
    // Cleared only after the solve, so a failure up to that point leaves the old surface in place.
    m_surface.Reset();
    m_surface.AssignGeometry(s);
    VUZ_FRAME_END
}

// Fits curves to the scans and lofts through them. The fitting takes a degree, hence orderU - 1,
// while the loft takes the order itself and checks orderV against the number of curves it is
// given. The zero factor asks for the exact knot merge.
void CNURBS_Surface_Create::ApproximateScans(const CPointSet& multiScanPts, int num_ctrl_pts, int orderU, int orderV)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_CREATE("ApproximateScans"))
    CZPK_ObjectList<CNURBS_Curve> list(1);
    CNURBS_Curve_Create::ApproximateScans(multiScanPts, num_ctrl_pts, &list, orderU - 1);
    Lofted(list, orderV, 0.0);
    VUZ_FRAME_END
}

// Uses the points directly as control points, so in general the surface passes through the corners
// of the net and only follows the rest. All checks come before the reset, because the surface is
// built in place.
void CNURBS_Surface_Create::FromControlNet(const CPointSet& ctrlNet, int degree)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_CREATE("FromControlNet"))
    if (ctrlNet.GetNumPts() == 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "ctrlNet", "No points in pointset");
    if (!ctrlNet.Analyse.IsRegularPointSet())
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "ctrlNet", "Pointset not a regular grid");
    if (degree < 1)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "degree", "Degree must be greater than zero");
    const int nU = ctrlNet.GetSection(0).GetNumPts(), nV = ctrlNet.GetNumSec();
    if (nU <= degree || nV <= degree)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "num_ctrl_uv",
                    "Number of control points must be greater than degree");
    m_surface.Reset();
    m_surface.CheckSpace(static_cast<unsigned>(nU), static_cast<unsigned>(nV), static_cast<unsigned>(degree + 1),
                         static_cast<unsigned>(degree + 1));
    SetFlags(m_surface, false, false, false, false, false);
    WriteKnots(m_surface.GetKnotVectorU(), ClampedUniform(nU, degree));
    WriteKnots(m_surface.GetKnotVectorV(), ClampedUniform(nV, degree));
    // Here s is the section index and not a surface. Point k of section s becomes control point
    // (k, s), which puts U along the sections, with unit weight throughout.
    for (int s = 0; s < nV; ++s) {
        const CPointSet_Section& section = ctrlNet.GetSection(s);
        for (int k = 0; k < nU; ++k) {
            const CPoint3f& q = section.get_Pts(k);
            m_surface.set_CtrlPts(k, s, CCtrlPoint(q.x, q.y, q.z, 1.0));
        }
    }
    VUZ_FRAME_END
}

} // namespace VUZ
