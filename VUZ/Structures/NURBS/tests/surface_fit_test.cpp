/*
 * Runs the open and closed surface fits on small synthetic nets whose right answer is known. Net
 * holds knots, control points and node parameters, samples its own surface, and packs pointers to
 * all of it into the record the solver takes; the solver calls back into Net::Basis for
 * coefficients and writes the new points straight into the net. Tests therefore copy the points
 * before solving and compare afterwards. Covered are reproduction of a surface, the two smoothing
 * weights, repeatability, seam folding, and nets that must stay unchanged.
 */
#include "VUZ/Solvers/VUZ_SurfaceFit.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_KnotVector.h"
#include "VUZ/vuz_test/tests/entity_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace VUZ;

namespace {

// A B-spline net with the surface's coefficient rule: Nu[b] Nv[a] over the weighted sum,
// first index (nu + 1)(v span - degree v) + (u span - degree u).
struct Net {
    // ku and kv are orders, while nu and nv are upper indices, one less than the number of points.
    // U and V must stay declared before gu and gv: members are initialised in declaration order,
    // and the node parameters are computed from the knots.
    int ku, kv, nu, nv;
    CNURBS_KnotVector U, V;
    std::vector<CCtrlPoint> P;
    std::vector<float> gu, gv;

    // Clamped uniform knots on [0, 1]. For 8 points of order 4 there are 5 spans, and knot 5 has j
    // = 5 - 3 = 2, giving 2 / 5 = 0.4.
    static CNURBS_KnotVector Clamped(int numCtrl, int order)
    {
        CNURBS_KnotVector kv;
        kv.SetOrder(order);
        kv.CheckSpace(numCtrl + order);
        const int spans = numCtrl - order + 1;
        for (int i = 0; i < numCtrl + order; ++i) {
            const int j = i - (order - 1);
            kv[i] = j <= 0 ? 0.0 : (j >= spans ? 1.0 : static_cast<double>(j) / spans);
        }
        return kv;
    }
    // Uniform, unclamped: knot i = (i - (order - 1)) / spans, so the domain is [0, 1].
    static CNURBS_KnotVector Uniform(int numCtrl, int order)
    {
        // For 10 points of order 4 there are 7 spans: knot 0 is -3/7, knot 3 is 0, knot 10 is 1
        // and knot 13 is 10/7.
        CNURBS_KnotVector kv;
        kv.SetOrder(order);
        kv.CheckSpace(numCtrl + order);
        const int spans = numCtrl - order + 1;
        for (int i = 0; i < numCtrl + order; ++i)
            kv[i] = static_cast<double>(i - (order - 1)) / spans;
        return kv;
    }
    // Averages the p knots after knot i to get the parameter where control point i acts most. In
    // the clamped 8-point cubic, i = 1 averages 0, 0 and 0.2 to about 0.067. The unclamped vector
    // gives means outside the domain, -1/7 for i = 0 of 10, so the result is limited to start and
    // end. The order must be at least 2, since p divides.
    static std::vector<float> Greville(const CNURBS_KnotVector& k, int numCtrl)
    {
        std::vector<float> g(static_cast<std::size_t>(numCtrl));
        const int p = k.GetDegree();
        for (int i = 0; i < numCtrl; ++i) {
            double s = 0.0;
            for (int j = 1; j <= p; ++j)
                s += k[i + j];
            const double lo = k.GetStart(), hi = k.GetEnd();
            g[static_cast<std::size_t>(i)] = static_cast<float>(std::fmin(std::fmax(s / p, lo), hi));
        }
        return g;
    }

    Net(int nU, int nV, int kU, int kV, bool periodicU = false)
        : ku(kU), kv(kV), nu(nU - 1), nv(nV - 1), U(periodicU ? Uniform(nU, kU) : Clamped(nU, kU)), V(Clamped(nV, kV)),
          P(static_cast<std::size_t>(nU * nV)), gu(Greville(U, nU)), gv(Greville(V, nV))
    {}

    // U runs fastest, the same layout that Basis and the solver's indices rely on.
    CCtrlPoint& At(int iu, int iv) { return P[static_cast<std::size_t>(iv * (nu + 1) + iu)]; }

    // Callback for the solver: context is the Net, c receives kv * ku coefficients row by row, and
    // first receives the index of the lowest control point involved. The next row of the patch
    // starts nu + 1 points further on.
    static void Basis(void* context, double u, double v, double* c, int* first)
    {
        const Net& n = *static_cast<const Net*>(context);
        // Room for orders up to 16 in each direction; the 256 coefficients in Eval are 16 * 16 to
        // match.
        double Nu[16], Nv[16];
        const int su = n.U.CalcBasisFuns(u, Nu);
        const int sv = n.V.CalcBasisFuns(v, Nv);
        *first = (n.nu + 1) * (sv - (n.kv - 1)) + (su - (n.ku - 1));
        // The stored coordinates already contain the weight, so it enters this divisor but not the
        // coefficients themselves. The sum must not be zero, so a Net needs its points set before
        // it is evaluated.
        double sum = 0.0;
        for (int a = 0; a < n.kv; ++a)
            for (int b = 0; b < n.ku; ++b) {
                const double w = n.P[static_cast<std::size_t>(*first + a * (n.nu + 1) + b)].get_w();
                sum += w * Nu[b] * Nv[a];
            }
        for (int a = 0; a < n.kv; ++a)
            for (int b = 0; b < n.ku; ++b)
                c[a * n.ku + b] = Nu[b] * Nv[a] / sum;
    }

    // Evaluates through the same Basis the solver uses, so samples and fit cannot differ by the
    // coefficient rule.
    CPoint3f Eval(double u, double v)
    {
        double c[256];
        int f = 0;
        Basis(this, u, v, c, &f);
        double x = 0, y = 0, z = 0;
        for (int a = 0; a < kv; ++a)
            for (int b = 0; b < ku; ++b) {
                const CCtrlPoint& p = P[static_cast<std::size_t>(f + a * (nu + 1) + b)];
                const double k = c[a * ku + b];
                x += k * p.get_x();
                y += k * p.get_y();
                z += k * p.get_z();
            }
        return CPoint3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    }

    // The record borrows everything: the net, its arrays and both vectors must outlive it and must
    // not be resized or moved while it is in use. Alpha and beta are handed over as given, and
    // empty vectors become null pointers with a count of 0.
    sSurfaceFitData Record(std::vector<CPoint3f>& pts, std::vector<CPoint2f>& prm, float alpha, float beta)
    {
        sSurfaceFitData d{};
        d.upperIndexU = nu;
        d.upperIndexV = nv;
        d.orderU = ku;
        d.orderV = kv;
        d.alpha = alpha;
        d.beta = beta;
        d.ctrlPts = P.data();
        d.nodeParamsU = gu.data();
        d.nodeParamsV = gv.data();
        d.numPoints = static_cast<int32_t>(pts.size());
        d.points = pts.empty() ? nullptr : pts.data();
        d.params = prm.empty() ? nullptr : prm.data();
        d.basisContext = this;
        d.basisFunction = &Basis;
        return d;
    }
};

// An 8 x 8 bicubic over [0, 7]^2 with a bump, sampled on a grid of its own parameters.
Net Bumpy(int n = 8)
{
    Net net(n, n, 4, 4);
    for (int iv = 0; iv < n; ++iv)
        for (int iu = 0; iu < n; ++iu)
            net.At(iu, iv) = CCtrlPoint(iu, iv, std::sin(iu * 0.7) * std::cos(iv * 0.5) + 2.0, 1.0);
    return net;
}

// Samples per * per parameters with both ends included, so per must be at least 2 or the division
// is 0 / 0. Evaluating at the same float values that are stored keeps points and parameters
// consistent.
void Sample(Net& net, int per, float lo, float hi, std::vector<CPoint3f>& pts, std::vector<CPoint2f>& prm)
{
    for (int j = 0; j < per; ++j)
        for (int i = 0; i < per; ++i) {
            const float u = lo + (hi - lo) * static_cast<float>(i) / static_cast<float>(per - 1);
            const float v = lo + (hi - lo) * static_cast<float>(j) / static_cast<float>(per - 1);
            prm.emplace_back(u, v);
            pts.push_back(net.Eval(u, v));
        }
}

TEST(SurfaceFit, OpenFitReproducesItsOwnSurface)
{
    Net net = Bumpy();
    std::vector<CPoint3f> pts;
    std::vector<CPoint2f> prm;
    Sample(net, 30, 0.0f, 1.0f, pts, prm);
    const std::vector<CCtrlPoint> before = net.P;

    sSurfaceFitData d = net.Record(pts, prm, 0.0f, 0.0f);
    // The points lie on the surface already, so the fit has to leave the net where it is, within a
    // relative 1e-4 plus 1e-5 for coordinates that are 0.
    FitOpenSurfaceSolve(d);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(net.P[i].get_x(), before[i].get_x(), 1e-4 * std::fabs(before[i].get_x()) + 1e-5) << i;
        EXPECT_NEAR(net.P[i].get_y(), before[i].get_y(), 1e-4 * std::fabs(before[i].get_y()) + 1e-5) << i;
        EXPECT_NEAR(net.P[i].get_z(), before[i].get_z(), 1e-4 * std::fabs(before[i].get_z()) + 1e-5) << i;
        // The weights must come through exactly; the fit moves positions.
        EXPECT_EQ(net.P[i].get_w(), 1.0);
    }

    // From a disturbed start the passes walk back to the sampled surface.
    for (CCtrlPoint& p : net.P)
        p.set_z(p.get_z() + 0.5);
    // The record points at net.P, so every pass continues from the result of the previous one. A
    // single pass is not expected to remove the whole offset of 0.5.
    for (int pass = 0; pass < 5; ++pass)
        FitOpenSurfaceSolve(d);
    double worst = 0.0;
    for (std::size_t i = 0; i < before.size(); ++i)
        worst = std::fmax(worst, std::fabs(net.P[i].get_z() - before[i].get_z()));
    EXPECT_LT(worst, 0.05);
}

TEST(SurfaceFit, UnreachedControlPointsAndWeights)
{
    struct Case {
        float alpha, beta;
        bool farPointMoves;
    };
    // Beta alone leaves a control point without data where it is, while alpha pulls it along even
    // though no sample reaches it.
    const Case cases[] = {{0.0f, 0.0f, false}, {0.0f, 0.1f, false}, {0.5f, 0.0f, true}};
    for (const Case& c : cases) {
        Net net = Bumpy();
        // A dent at a far corner that no point's basis reaches.
        net.At(7, 7).set_z(50.0);
        std::vector<CPoint3f> pts;
        std::vector<CPoint2f> prm;
        // Knots lie at 0.2 and 0.4, so parameters up to 0.25 touch columns and rows 0 to 4; point
        // (7, 7) gets no data.
        Sample(net, 12, 0.0f, 0.25f, pts, prm);
        const CCtrlPoint far = net.At(7, 7);
        sSurfaceFitData d = net.Record(pts, prm, c.alpha, c.beta);
        FitOpenSurfaceSolve(d);
        const bool moved = std::fabs(net.At(7, 7).get_z() - far.get_z()) > 1e-3;
        EXPECT_EQ(moved, c.farPointMoves) << c.alpha << " " << c.beta << " z " << net.At(7, 7).get_z();
        if (!c.farPointMoves) {
            EXPECT_EQ(net.At(7, 7).get_x(), far.get_x());
        }
    }
}

TEST(SurfaceFit, DoubledPointsGiveTheSameNet)
{
    Net a = Bumpy();
    Net b = Bumpy();
    std::vector<CPoint3f> pts, pts2;
    std::vector<CPoint2f> prm, prm2;
    Sample(a, 20, 0.0f, 1.0f, pts, prm);
    // Moves the points off the surface so the fit has work to do. Otherwise both nets could agree
    // simply by staying put, which the changed flag below rules out.
    for (CPoint3f& p : pts)
        p.z += 0.1f * std::sin(7.0f * p.x);
    for (std::size_t i = 0; i < pts.size(); ++i)
        for (int twice = 0; twice < 2; ++twice) {
            // Doubling each point doubles the data part of the equations. The net stays the same
            // when the smoothing weights grow with it; fixed weights would count half as much
            // here.
            pts2.push_back(pts[i]);
            prm2.push_back(prm[i]);
        }
    sSurfaceFitData da = a.Record(pts, prm, 0.1f, 0.001f);
    sSurfaceFitData db = b.Record(pts2, prm2, 0.1f, 0.001f);
    FitOpenSurfaceSolve(da);
    FitOpenSurfaceSolve(db);
    bool changed = false;
    const Net original = Bumpy();
    for (std::size_t i = 0; i < a.P.size(); ++i) {
        EXPECT_NEAR(a.P[i].get_z(), b.P[i].get_z(), 1e-3) << i;
        changed = changed || std::fabs(a.P[i].get_z() - original.P[i].get_z()) > 1e-3;
    }
    EXPECT_TRUE(changed);
}

TEST(SurfaceFit, OpenResultDoesNotDependOnThreads)
{
    Net first = Bumpy();
    std::vector<CPoint3f> pts;
    std::vector<CPoint2f> prm;
    Sample(first, 25, 0.0f, 1.0f, pts, prm);
    for (CPoint3f& p : pts)
        p.y += 0.05f * std::cos(3.0f * p.x);
    sSurfaceFitData d0 = first.Record(pts, prm, 0.1f, 1e-6f);
    FitOpenSurfaceSolve(d0);
    // Exact equality over 20 runs: floating-point sums depend on the order of addition, so
    // contributions must be combined in a fixed order however the threads are scheduled. Each run
    // needs a fresh net because the solve overwrites its points.
    for (int run = 0; run < 20; ++run) {
        Net again = Bumpy();
        sSurfaceFitData d = again.Record(pts, prm, 0.1f, 1e-6f);
        FitOpenSurfaceSolve(d);
        for (std::size_t i = 0; i < first.P.size(); ++i) {
            ASSERT_EQ(again.P[i].get_x(), first.P[i].get_x());
            ASSERT_EQ(again.P[i].get_y(), first.P[i].get_y());
            ASSERT_EQ(again.P[i].get_z(), first.P[i].get_z());
        }
    }
}

// A cylinder closed in u: 10 columns of which the last three repeat the first three.
Net Cylinder(bool seamWeights)
{
    const int nU = 10, nV = 6, k = 4;
    Net net(nU, nV, k, k, true);
    // 10 + 1 - 4 = 7 distinct columns; columns 7, 8 and 9 repeat 0, 1 and 2 through the modulo
    // below.
    const int distinct = nU + 1 - k;
    for (int iv = 0; iv < nV; ++iv)
        for (int iu = 0; iu < nU; ++iu) {
            const double angle = 2.0 * M_PI * (iu % distinct) / distinct;
            const double w = (seamWeights && iu >= distinct) ? 2.0 : 1.0;
            // Weighted storage: a weight-2 copy stores twice the coordinates, yet the seam must
            // match in stored x, y, z, so the stored values are kept equal.
            (void)w;
            net.At(iu, iv) = CCtrlPoint(5.0 * std::cos(angle), 5.0 * std::sin(angle), iv, 1.0);
            if (seamWeights && iu >= distinct)
                net.At(iu, iv).set_w(2.0);
        }
    return net;
}

TEST(SurfaceFit, ClosedFormFoldsTheSeam)
{
    Net net = Cylinder(true);
    std::vector<CPoint3f> pts;
    std::vector<CPoint2f> prm;
    for (int j = 0; j < 15; ++j)
        for (int i = 0; i < 40; ++i) {
            // Stops at 39/40, because u = 1 is the same place as u = 0 and would count the seam
            // twice. v does include both ends.
            const float u = static_cast<float>(i) / 40.0f;
            const float v = static_cast<float>(j) / 14.0f;
            const double a = 2.0 * M_PI * u;
            prm.emplace_back(u, v);
            // The target radius is 6 while the control points lie at 5, so the net has to move.
            pts.emplace_back(static_cast<float>(6.0 * std::cos(a)), static_cast<float>(6.0 * std::sin(a)), 5.0f * v);
        }
    const std::vector<CCtrlPoint> before = net.P;
    sSurfaceFitData d = net.Record(pts, prm, 0.0f, 0.0f);
    FitClosedSurfaceSolve(d);

    // The same count as in Cylinder, written with the upper index: 9 + 2 - 4 = 7.
    const int distinct = net.nu + 2 - net.ku;
    bool moved = false;
    for (int iv = 0; iv <= net.nv; ++iv) {
        // The order - 1 = 3 seam columns must equal their originals exactly, not just closely, or
        // the tube would open at the seam.
        for (int t = 0; t <= net.ku - 2; ++t) {
            const CCtrlPoint& a = net.At(t, iv);
            const CCtrlPoint& b = net.At(distinct + t, iv);
            EXPECT_EQ(a.get_x(), b.get_x());
            EXPECT_EQ(a.get_y(), b.get_y());
            EXPECT_EQ(a.get_z(), b.get_z());
            EXPECT_EQ(b.get_w(), a.get_w()); // weight 2 of the seam copies replaced
        }
        // The distinct columns are enough here, since the seam copies were just shown to equal
        // them.
        for (int iu = 0; iu < distinct; ++iu) {
            const std::size_t k = static_cast<std::size_t>(iv * (net.nu + 1) + iu);
            moved = moved || std::fabs(net.P[k].get_x() - before[k].get_x()) > 1e-3;
        }
    }
    EXPECT_TRUE(moved);
}

// Points taken from the tube itself: the closed fit keeps the tube where it is, and the same fit
// moved 50 along x gives the same net moved 50. The smoothing term must vanish on a net that
// matches its own surface, or each pass drags the net towards the origin.
TEST(SurfaceFit, ClosedFormKeepsATubeOnItsOwnPointsWhereverItLies)
{
    Net net = Cylinder(false);
    Net moved = Cylinder(false);
    for (CCtrlPoint& p : moved.P)
        p.set_x(p.get_x() + 50.0);
    std::vector<CPoint3f> pts, movedPts;
    std::vector<CPoint2f> prm;
    for (int j = 0; j <= 40; ++j)
        for (int i = 0; i < 70; ++i) {
            const float u = static_cast<float>(i) / 70.0f, v = static_cast<float>(j) / 40.0f;
            prm.emplace_back(u, v);
            pts.push_back(net.Eval(u, v));
            movedPts.push_back(moved.Eval(u, v));
        }
    std::vector<CPoint2f> movedPrm = prm;
    // A second pass starts from the first result, so a drift repeated in each pass would add up
    // and show.
    for (int pass = 0; pass < 2; ++pass) {
        sSurfaceFitData d = net.Record(pts, prm, 0.0f, 0.0f);
        FitClosedSurfaceSolve(d);
        sSurfaceFitData e = moved.Record(movedPts, movedPrm, 0.0f, 0.0f);
        FitClosedSurfaceSolve(e);
    }
    double worst = 0.0;
    for (std::size_t m = 0; m < pts.size(); ++m) {
        // Compares the surface at the sampled parameters rather than the control points, since
        // staying on the tube is what counts.
        const CPoint3f q = net.Eval(prm[m].u, prm[m].v);
        worst = std::fmax(worst, std::hypot(q.x - pts[m].x, q.y - pts[m].y, q.z - pts[m].z));
    }
    EXPECT_LT(worst, 0.05); // radius 5
    for (std::size_t i = 0; i < net.P.size(); ++i) {
        // The sweeps stop at a change of 1e-4 of each value: about 0.005 at x = 55.
        EXPECT_NEAR(moved.P[i].get_x() - 50.0, net.P[i].get_x(), 0.02) << i;
        EXPECT_NEAR(moved.P[i].get_y(), net.P[i].get_y(), 0.02) << i;
    }
}

TEST(SurfaceFit, RefusedAndUnchangedNets)
{
    // Declared ahead of the three cases so that it watches them all; the last check demands that
    // none of them prints anything.
    entity_test::OutputCapture out;
    // Closed in v only: row 0 equals the v seam row, the u seam does not match.
    {
        // 8 rows of order 4 have 8 + 1 - 4 = 5 distinct ones, so iv % 5 closes v: rows 5, 6 and 7
        // repeat 0, 1 and 2. x = iu never repeats, which leaves u open.
        Net net(8, 8, 4, 4);
        for (int iv = 0; iv < 8; ++iv)
            for (int iu = 0; iu < 8; ++iu)
                net.At(iu, iv) = CCtrlPoint(iu, (iv % 5) * 1.0, 0.5 * iu, 1.0);
        const std::vector<CCtrlPoint> before = net.P;
        std::vector<CPoint3f> pts(1, CPoint3f(1, 1, 1));
        std::vector<CPoint2f> prm(1, CPoint2f(0.5f, 0.5f));
        sSurfaceFitData d = net.Record(pts, prm, 0.0f, 0.0f);
        FitClosedSurfaceSolve(d);
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(net.P[i].get_x() == before[i].get_x() && net.P[i].get_y() == before[i].get_y() &&
                        net.P[i].get_z() == before[i].get_z());
    }
    // Too small for the band, open and closed: nothing moves.
    for (bool closed : {false, true}) {
        // 4 x 4 points of order 4 form a single patch. The samples are raised by 1, so a solve
        // that did run would show in z.
        Net net = Bumpy(4);
        std::vector<CPoint3f> pts;
        std::vector<CPoint2f> prm;
        Sample(net, 10, 0.0f, 1.0f, pts, prm);
        for (CPoint3f& p : pts)
            p.z += 1.0f;
        const std::vector<CCtrlPoint> before = net.P;
        sSurfaceFitData d = net.Record(pts, prm, 0.1f, 0.1f);
        if (closed)
            FitClosedSurfaceSolve(d);
        else
            FitOpenSurfaceSolve(d);
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(net.P[i].get_z(), before[i].get_z()) << closed << " " << i;
    }
    // Without points both weights vanish: the open net stays.
    {
        Net net = Bumpy();
        const std::vector<CCtrlPoint> before = net.P;
        std::vector<CPoint3f> none;
        std::vector<CPoint2f> noParams;
        // Both vectors are empty, so the record carries null pointers and a count of 0, which the
        // solver must not dereference. The weights of 0.1 passed in have no effect.
        sSurfaceFitData d = net.Record(none, noParams, 0.1f, 0.1f);
        FitOpenSurfaceSolve(d);
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(net.P[i].get_z(), before[i].get_z());
    }
    EXPECT_EQ(out.Total(), 0u);
}

} // namespace
