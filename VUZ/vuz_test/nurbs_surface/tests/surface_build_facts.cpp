// The facts behind the surface tests built from curves, scans and points, and those of knots,
// evaluation, wireframes, extension and merging: each member runs as the menu runs it, what it
// leaves is measured against the shape it should have, and each case ends with the digests it
// checked against the constants the tests hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"
#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_References.h"
#include "VUZ/vuz_test/nurbs_surface/tests/surface_member_run.h"
#include "VUZ/vuz_test/tests/dump_root.h"
#include "testing/new_entities.h"
#include "testing/output_capture.h"

namespace sb_facts {
namespace {

namespace refs = vuz_refs::nurbs_surface;
using surface_facts::At;
using surface_facts::Closest;
using surface_facts::Digest;
using surface_facts::Dist;
using surface_facts::MemberRun;
using VUZ::CNURBS_Curve;
using VUZ::CNURBS_Surface;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using Curves = VUZ::CZPK_ObjectList<CNURBS_Curve>;

// Float results: a millionth of the coordinate's size, and never below a millionth.
double Tol(CPoint3f p, double rel = 1e-6)
{
    // A point such as (1.5, -1.5, -5) allows 5e-6. The point (0.5, 0.5, 0.1) allows 1e-6, because
    // the floor of 1.0 takes over where all coordinates are smaller.
    return rel * std::max({1.0, std::fabs(double(p.x)), std::fabs(double(p.y)), std::fabs(double(p.z))});
}

// Here t is a share of the curve's parameter range, not of its length: 0 gives the start, 1 the
// end, and 0.5 need not be the middle by distance.
CPoint3f OnCurve(const CNURBS_Curve& c, double t)
{
    return c.Analyse.ComputePoint(c.GetStartU() + (c.GetEndU() - c.GetStartU()) * t);
}

// The worst gap, in units of Tol, between the curve and the boundary of the surface that follows
// it best (either side in either direction, parameters matched proportionally).
double BoundaryGap(const CNURBS_Surface& s, const CNURBS_Curve& c)
{
    const double u0 = s.GetStartU(), u1 = s.GetEndU(), v0 = s.GetStartV(), v1 = s.GetEndV();
    double best = 1e300;
    // Sides 0 and 1 hold u at its start or end and run along v; sides 2 and 3 hold v and run along
    // u. With both senses of travel that makes eight candidates.
    for (int side = 0; side < 4; ++side)
        for (int rev = 0; rev < 2; ++rev) {
            double worst = 0;
            for (int i = 0; i <= 20; ++i) {
                // With rev set, the surface side is walked from its end while the curve is still
                // walked from its start, so a curve running against the side also matches.
                const double t = i / 20.0, r = rev ? 1 - t : t;
                const double u = side < 2 ? (side == 0 ? u0 : u1) : u0 + (u1 - u0) * r;
                const double v = side < 2 ? v0 + (v1 - v0) * r : (side == 2 ? v0 : v1);
                const CPoint3f p = OnCurve(c, t);
                // Each distance is divided by the tolerance at its own point, so a result of 1.0
                // is the limit whatever the size of the coordinates.
                worst = std::max(worst, Dist(At(s, u, v), p) / Tol(p));
            }
            // A candidate is only as good as its worst sample, and the smallest of the eight is
            // returned. The result tells that some side fits, not which one.
            best = std::min(best, worst);
        }
    return best;
}

// The order is (start, start), (end, start), (start, end), (end, end) in (u, v). The four point
// patch test indexes into this order, so it must stay.
std::vector<CPoint3f> ParameterCorners(const CNURBS_Surface& s)
{
    return {At(s, s.GetStartU(), s.GetStartV()), At(s, s.GetEndU(), s.GetStartV()), At(s, s.GetStartU(), s.GetEndV()),
            At(s, s.GetEndU(), s.GetEndV())};
}

// Every expected point is one of the points, within Tol.
void ExpectSamePoints(const std::vector<CPoint3f>& got, const std::vector<CPoint3f>& want)
{
    // A failed ASSERT leaves only this helper, and the calling test goes on. The order of the
    // points plays no part, so a surface with u and v exchanged still passes.
    ASSERT_EQ(got.size(), want.size());
    for (const CPoint3f& w : want) {
        double d = 1e300;
        for (const CPoint3f& g : got)
            d = std::min(d, Dist(g, w));
        EXPECT_LE(d, Tol(w)) << w.x << " " << w.y << " " << w.z;
    }
}

// The control points lie on the segment from the first to the last.
void ExpectStraight(const CNURBS_Curve& c)
{
    const int n = c.GetNumCtrl();
    ASSERT_GE(n, 2);
    const VUZ::CPoint3d a = c.get_CtrlPts(0), b = c.get_CtrlPts(n - 1);
    // The first and last control points must differ: ll is the squared length of the segment and
    // the divisor below, and a zero would turn t into NaN, which fails the checks.
    const double lx = b.x - a.x, ly = b.y - a.y, lz = b.z - a.z, ll = lx * lx + ly * ly + lz * lz;
    for (int i = 0; i < n; ++i) {
        const VUZ::CPoint3d p = c.get_CtrlPts(i);
        // This projects the control point onto the segment, with t = 0 at the first point and t =
        // 1 at the last. What is left after subtracting the foot of the projection is the sideways
        // deviation.
        const double t = ((p.x - a.x) * lx + (p.y - a.y) * ly + (p.z - a.z) * lz) / ll;
        const double dx = a.x + t * lx - p.x, dy = a.y + t * ly - p.y, dz = a.z + t * lz - p.z;
        // The allowed deviation scales with the segment, so one of length 10 tolerates 1e-5.
        EXPECT_LE(std::sqrt(dx * dx + dy * dy + dz * dz), 1e-6 * std::sqrt(ll)) << i;
        // Control points must not overshoot either end. With positive weights the curve lies
        // within the hull of its control points, so it then keeps to the segment as well.
        EXPECT_GE(t, -1e-9);
        EXPECT_LE(t, 1 + 1e-9);
    }
}

std::vector<CPoint3f> Points(std::initializer_list<CPoint3f> l) { return l; }
// Entries 0 and 3 are the ends, and together with those of kB they are the four corners expected
// of the surfaces built from two and from four curves.
const std::vector<CPoint3f> kA = Points(
    {{1.5f, -1.5f, -5.0f}, {2.5f, 12.5f, 23.0f}, {4.5f, 8.7f, 14.0f}, {14.5f, -3.5f, -3.0f}});
const std::vector<CPoint3f> kB = Points(
    {{2.5f, -3.5f, -8.0f}, {4.5f, 5.5f, 7.0f}, {5.5f, 2.5f, 30.0f}, {13.5f, -9.5f, -6.5f}});

TEST(SurfaceFromCurves, FourCurvesBoundThePatchAtItsCorners)
{
    MemberRun run("CreateSurfFourCurves_000");
    CNURBS_Surface* s = run.Need<CNURBS_Surface>("Surface");
    std::vector<CNURBS_Curve*> c;
    for (const char* n : {"Curve1", "Curve2", "Curve3", "Curve4"})
        c.push_back(run.Named<CNURBS_Curve>(n));
    // All four pointers are tested before the loops below dereference them, as ASSERT ends the
    // test at the first null.
    for (CNURBS_Curve* k : c)
        ASSERT_TRUE(k);
    for (CNURBS_Curve* k : c)
        EXPECT_LE(BoundaryGap(*s, *k), 1.0) << k->GetName().GetString();
    // The corners are the ends of both point rows, so the other two sides have to join start to
    // start and end to end, and the next two checks require these to be straight.
    ExpectSamePoints(ParameterCorners(*s), {kA[0], kA[3], kB[0], kB[3]});
    ExpectStraight(*c[2]);
    ExpectStraight(*c[3]);
    // Exactly four curves may remain in the model, so a leftover work curve would fail here.
    EXPECT_EQ(run.All<CNURBS_Curve>().size(), 4u);
    const std::vector<std::string> got{Digest(c[0]), Digest(c[1]), Digest(c[2]), Digest(c[3]), Digest(s)};
    // Five different digests show that no two names led to the same shape, which comparing with
    // the constants alone would not say if two constants were equal.
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()).size(), 5u);
    EXPECT_EQ(got,
              (std::vector<std::string>{refs::kCreateSurfFourCurves_000_Curve1, refs::kCreateSurfFourCurves_000_Curve2,
                                        refs::kCreateSurfFourCurves_000_Curve3, refs::kCreateSurfFourCurves_000_Curve4,
                                        refs::kCreateSurfFourCurves_000}));
}

TEST(SurfaceFromCurves, RuledSurfaceIsStraightAcross)
{
    MemberRun run("CreateSurfTwoCurves_000");
    CNURBS_Surface* s = run.Need<CNURBS_Surface>("SurfaceCreated");
    CNURBS_Curve* c1 = run.Need<CNURBS_Curve>("Curve1");
    CNURBS_Curve* c2 = run.Need<CNURBS_Curve>("Curve2");
    EXPECT_LE(BoundaryGap(*s, *c1), 1.0);
    EXPECT_LE(BoundaryGap(*s, *c2), 1.0);
    ExpectSamePoints(ParameterCorners(*s), {kA[0], kA[3], kB[0], kB[3]});
    // One direction of the ruled surface is linear between its two boundaries.
    double worst[2] = {0, 0};
    // Eleven stations along one direction are combined with the shares 0.25, 0.5 and 0.75 across
    // the other. Shares 0 and 1 are left out, since the chord meets the surface there by
    // construction.
    for (int i = 0; i <= 10; ++i)
        for (int k = 1; k < 4; ++k) {
            const double t = i / 10.0, r = k / 4.0;
            const double u = s->GetStartU() + (s->GetEndU() - s->GetStartU()) * t;
            const double v = s->GetStartV() + (s->GetEndV() - s->GetStartV()) * t;
            const CPoint3f a = At(*s, u, s->GetStartV()), b = At(*s, u, s->GetEndV());
            const CPoint3f m = At(*s, u, s->GetStartV() + (s->GetEndV() - s->GetStartV()) * r);
            // This is the point on the straight chord between the two boundary points at the same
            // share r. The surface must match it in position and in parameter, so an uneven speed
            // across would fail too.
            const CPoint3f line(float(a.x + (b.x - a.x) * r), float(a.y + (b.y - a.y) * r),
                                float(a.z + (b.z - a.z) * r));
            // worst[0] measures straightness along v and worst[1] along u. The factor 1e-5 is ten
            // times the usual tolerance, as three evaluated points enter each comparison.
            worst[0] = std::max(worst[0], Dist(m, line) / Tol(line, 1e-5));
            const CPoint3f c = At(*s, s->GetStartU(), v), d = At(*s, s->GetEndU(), v);
            const CPoint3f n = At(*s, s->GetStartU() + (s->GetEndU() - s->GetStartU()) * r, v);
            const CPoint3f line2(float(c.x + (d.x - c.x) * r), float(c.y + (d.y - c.y) * r),
                                 float(c.z + (d.z - c.z) * r));
            worst[1] = std::max(worst[1], Dist(n, line2) / Tol(line2, 1e-5));
        }
    // One straight direction is enough, so the smaller value decides: 0.3 and 500 pass, while 2
    // and 3 fail. Both are printed to show how far each was off.
    EXPECT_LE(std::min(worst[0], worst[1]), 1.0) << worst[0] << " " << worst[1];
    EXPECT_EQ(Digest(s), refs::kCreateSurfTwoCurves_000);
}

// The largest distance from points along the section to the surface: in units of Tol for an exact
// loft, as a share of the surface's size for an approximate one.
double SectionGap(const CNURBS_Surface& s, const CNURBS_Curve& c, bool exact)
{
    double worst = 0;
    for (int i = 0; i <= 20; ++i) {
        // A section may cross the inside of the surface, so the nearest surface point is searched
        // instead of comparing with a side as BoundaryGap does.
        const CPoint3f p = OnCurve(c, i / 20.0);
        const double d = Closest(s, p).dist;
        // An approximate loft with a distance of 0.05 on a surface of size 10 gives 0.005. The
        // cast is there because Size takes a reference that is not const.
        worst = std::max(worst, exact ? d / Tol(p) : d / surface_facts::Size(const_cast<CNURBS_Surface&>(s)));
    }
    return worst;
}

struct sLoftCase {
    const char* member;
    bool exact;
    // The unit depends on the flag above: multiples of Tol when exact is true, a share of the
    // surface's size when it is false. Changing one field means reconsidering the other.
    double tol;
    const char* reference;
};

class SurfaceLoft : public testing::TestWithParam<sLoftCase> {};

TEST_P(SurfaceLoft, PassesThroughItsFourSections)
{
    const sLoftCase& k = GetParam();
    MemberRun run(k.member);
    CNURBS_Surface* s = run.Named<CNURBS_Surface>("CreatedSurface");
    ASSERT_TRUE(s);
    std::vector<CNURBS_Curve*> sections;
    for (const char* n : {"CurveToLoft1", "CurveToLoft2", "CurveToLoft3", "CurveToLoft4"})
        sections.push_back(run.Named<CNURBS_Curve>(n));
    // The null check comes before SectionGap dereferences the curve, and the curve's name in the
    // message tells which section is off.
    for (CNURBS_Curve* c : sections) {
        ASSERT_TRUE(c);
        EXPECT_LE(SectionGap(*s, *c, k.exact), k.tol) << c->GetName().GetString();
    }
    // In this row the sections left in the model must already be compatible: degree 4 for each and
    // one common knot vector, compared without tolerance.
    if (std::string(k.member) == "CreateSurfLoft_001")
        for (CNURBS_Curve* c : sections) {
            EXPECT_EQ(c->GetDegree(), 4);
            // Equal counts are required before the loop, which reads the first section's knots
            // with the index range of the current one.
            ASSERT_EQ(c->GetNumKnots(), sections[0]->GetNumKnots());
            for (int i = 0; i < c->GetNumKnots(); ++i)
                EXPECT_EQ(c->get_Knots(i), sections[0]->get_Knots(i));
        }
    EXPECT_EQ(Digest(s), k.reference);
}

INSTANTIATE_TEST_SUITE_P(Sections, SurfaceLoft,
                         testing::Values(sLoftCase{"CreateSurfLoft_000", true, 1.0, refs::kCreateSurfLoft_000},
                                         sLoftCase{"CreateSurfLoft_001", true, 1.0, refs::kCreateSurfLoft_001},
                                         sLoftCase{"CreateSurfLoftApprox_000", false, 1e-2,
                                                   refs::kCreateSurfLoftApprox_000}));

// The caller owns the returned curve, and the tests and helpers that call this delete it
// themselves.
CNURBS_Curve* WorkCurve() { return nurbs_surface_test::NewWorkCurve(); }

TEST(SurfaceFromCurves, LoftLeavesItsSectionsAlone)
{
    // The curves sit in two containers: this one keeps the pointers for the deletes at the end,
    // while the list adds them with OBJLIST_KEEP and serves as the argument of the loft.
    std::vector<CNURBS_Curve*> owned;
    Curves list(1);
    for (int k = 0; k < 4; ++k) {
        CNURBS_Curve* c = WorkCurve();
        CTestingSupport::Curv_CreateTestObject_002(c);
        // Curve 1 gets an extra knot and curve 2 a higher degree, so the four sections do not
        // match. The loft has to reconcile them without writing the result back to its inputs.
        if (k == 1)
            c->Modify.InsertKnot(0.3, 1);
        if (k == 2)
            c->Modify.ElevateDegree();
        // Heights 0, 1, 2 and 3 keep the sections apart. They start from the same fixture, and
        // without the shift they would coincide in space.
        c->Modify.TranslateZ(k);
        owned.push_back(c);
        list.Add(c, VUZ::OBJLIST_KEEP);
    }
    // The digests are taken after all the changes above and before the loft, so a difference
    // afterwards can only come from the loft.
    std::vector<std::string> before;
    for (CNURBS_Curve* c : owned)
        before.push_back(Digest(c));
    CNURBS_Surface s(static_cast<VUZ::CParallelLinkListHeader<CNURBS_Surface>*>(nullptr));
    s.Create.Lofted(list, 4, 0.0);
    for (std::size_t i = 0; i < owned.size(); ++i)
        EXPECT_EQ(Digest(owned[i]), before[i]) << i;
    // The list is emptied before the curves are deleted. It lives until the end of the test and
    // would otherwise still hold pointers to curves that are gone.
    list.Clear();
    for (CNURBS_Curve* c : owned)
        delete c;
}

TEST(SurfaceFromCurves, SweepRailInterpolatesTheTrajectoryAndGoes)
{
    MemberRun run("CreateSurfSweep1Curve_000");
    CPointSet* points = run.Named<CPointSet>("TrajectoryPoints");
    ASSERT_TRUE(points && run.Named<CNURBS_Surface>("SurfaceCreated") && run.Named<CNURBS_Curve>("Profile"));
    // The profile is the only curve the test leaves: the rail went with its list.
    EXPECT_EQ(run.All<CNURBS_Curve>().size(), 1u);
    ASSERT_EQ(points->GetNumPts(), 6);
    // The rail is rebuilt from the six trajectory points, since the one used by the sweep is no
    // longer in the model.
    Curves rails(1);
    VUZ::CNURBS_Curve_Create::InterpolateScans(*points, &rails, 3, 0);
    ASSERT_EQ(rails.Count(), 1);
    // The reference points into the list, so rails has to outlive every use of it below.
    const CNURBS_Curve& rail = *rails.GetAt(0);
    for (int g = 0; g < 6; ++g) {
        const CPoint3f p = points->get_Pts(g);
        const double lo = rail.GetStartU(), hi = rail.GetEndU();
        auto gap = [&](double t) { return Dist(rail.Analyse.ComputePoint(t), p); };
        // A coarse pass over 2001 evenly spaced parameters finds the nearest sample. The search
        // that follows is local and could otherwise settle in a wrong dip of the distance.
        int best = 0;
        for (int i = 1; i <= 2000; ++i)
            if (gap(lo + (hi - lo) * i / 2000) < gap(lo + (hi - lo) * best / 2000))
                best = i;
        // Narrowed around the best sample by thirds.
        double a = lo + (hi - lo) * std::max(0, best - 1) / 2000, b = lo + (hi - lo) * std::min(2000, best + 1) / 2000;
        // Each step drops the third next to the worse probe and keeps two thirds. After 80 steps
        // about 8e-15 of a bracket that spans at most a thousandth of the range is left, which is
        // the limit of double. This relies on a single dip within the bracket.
        for (int k = 0; k < 80; ++k) {
            const double m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
            if (gap(m1) < gap(m2))
                b = m2;
            else
                a = m1;
        }
        EXPECT_LE(gap((a + b) / 2), Tol(p, 1e-5)) << g;
    }
    EXPECT_EQ(Digest(run.Named<CNURBS_Surface>("SurfaceCreated")), refs::kCreateSurfSweep1Curve_000);
}

// The expected section sizes are worked out from the fixture itself, by repeating the extraction
// of the U wireframe and counting the points of each render mesh.
TEST(SurfaceFromPoints, ScansGiveOneSectionPerLongMesh)
{
    CNURBS_Surface source(static_cast<VUZ::CParallelLinkListHeader<CNURBS_Surface>*>(nullptr));
    CTestingSupport::Surf_CreateTestObject_001(&source);
    Curves wire(1);
    source.Extract.WireframeCurvesInU(&wire);
    std::vector<int> kept;
    for (int i = 0; i < wire.Count(); ++i) {
        const int n = wire.GetAt(i)->Extract.GetRenderMesh()->GetNumPts();
        // Five points are the least that give a section; a mesh of four or fewer is dropped and
        // must not appear in the point set.
        if (n > 4)
            kept.push_back(n);
    }
    // With nothing kept, the comparisons below would run over an empty list and prove nothing.
    ASSERT_FALSE(kept.empty());

    MemberRun run("CreateSurfApproximateScans_000");
    CPointSet* sections = run.Need<CPointSet>("MultiSectionPointSet");
    // The count comes first because the loop indexes the sections by the expected list. The order
    // has to agree as well: section i belongs to the i-th mesh that was kept.
    ASSERT_EQ(sections->GetNumSec(), int(kept.size()));
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(sections->GetSection(int(i)).GetNumPts(), kept[i]) << i;
    // Only the point set and the approximating surface, under its default name, reach the model.
    ASSERT_EQ(run.All<CPointSet>().size(), 1u);
    ASSERT_EQ(run.All<CNURBS_Surface>().size(), 1u);
    EXPECT_TRUE(run.All<CNURBS_Curve>().empty());
    CNURBS_Surface* s = run.All<CNURBS_Surface>()[0];
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix. The number after it is left open.
    EXPECT_EQ(std::string(s->GetName().GetString()).rfind("Surface-", 0), 0u) << s->GetName().GetString();
    // Which parameter runs along the scans is not fixed here, so either direction may be the one
    // with 15 control points. Order 5, which is degree 4, is then required of both.
    const bool alongU = s->GetNumCtrlU() == 15 && s->GetOrderU() == 5;
    const bool alongV = s->GetNumCtrlV() == 15 && s->GetOrderV() == 5;
    EXPECT_TRUE(alongU || alongV) << s->GetNumCtrlU() << " x " << s->GetNumCtrlV();
    EXPECT_EQ(s->GetOrderU(), 5);
    EXPECT_EQ(s->GetOrderV(), 5);
    EXPECT_NE(Digest(s), Digest(sections));
    EXPECT_EQ(Digest(s), refs::kCreateSurfApproximateScans_000_Surface);
    EXPECT_EQ(Digest(sections), refs::kCreateSurfApproximateScans_000_Points);
}

TEST(SurfaceFromPoints, ClearingBorrowedMeshesKeepsThem)
{
    CNURBS_Curve* c = WorkCurve();
    CTestingSupport::Curv_CreateTestObject_002(c);
    // The mesh belongs to the curve, and the test only borrows the pointer. It therefore must not
    // delete it.
    CPointSet* mesh = c->Extract.GetRenderMesh();
    const int n = mesh->GetNumPts();
    const std::string digest = Digest(mesh);
    {
        // The list lives in a scope of its own, so its destructor has run before the checks, while
        // the curve still exists.
        VUZ::CZPK_ObjectList<CPointSet> borrowed(1);
        borrowed.Add(mesh, VUZ::OBJLIST_KEEP);
    }
    // The same pointer shows that the curve did not build a new mesh. The count and digest then
    // show that the contents survived too.
    EXPECT_EQ(c->Extract.GetRenderMesh(), mesh);
    EXPECT_EQ(mesh->GetNumPts(), n);
    EXPECT_EQ(Digest(mesh), digest);
    delete c;
}

TEST(SurfaceFromPoints, FourPointPatchHasTheCornersInOrder)
{
    MemberRun run("CreateSurfFourPoints_000");
    CNURBS_Surface* s = run.Need<CNURBS_Surface>("Surface");
    CPointSet* shown = run.Need<CPointSet>("CornerPoints");
    const std::vector<CPoint3f> want = Points(
        {{-0.5f, -0.5f, -0.1f}, {0.5f, -0.5f, 4.0f}, {-0.5f, 0.5f, 0.1f}, {0.5f, 0.5f, -8.0f}});
    ASSERT_EQ(shown->GetNumPts(), 4);
    // A difference of exactly zero is required, as the shown points are the input itself and not
    // evaluated from the surface.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Dist(shown->get_Pts(i), want[size_t(i)]), 0.0) << i;
    const std::vector<CPoint3f> got = ParameterCorners(*s); // (u0,v0), (u1,v0), (u0,v1), (u1,v1)
    // The first and last points have fixed corners, but the middle two may swap with the roles of
    // u and v. If (0.5, -0.5, 4) lies at (end, start), rowsInU holds; if it lies at (start, end),
    // rowsInV does.
    const bool rowsInU = Dist(got[1], want[1]) <= Tol(want[1]) && Dist(got[2], want[2]) <= Tol(want[2]);
    const bool rowsInV = Dist(got[2], want[1]) <= Tol(want[1]) && Dist(got[1], want[2]) <= Tol(want[2]);
    EXPECT_LE(Dist(got[0], want[0]), Tol(want[0]));
    EXPECT_LE(Dist(got[3], want[3]), Tol(want[3]));
    EXPECT_TRUE(rowsInU || rowsInV);
    EXPECT_EQ(s->GetOrderU(), 6);
    EXPECT_EQ(s->GetNumCtrlU(), 8);
    EXPECT_EQ(Digest(s), refs::kCreateSurfFourPoints_000);
}

// ---- knots ----

std::string KnotsDigest(const CNURBS_Surface& s, bool inU)
{
    VUZ::CZPK_Array<double> a;
    // The conditional is used only for its effect: one of the two calls fills the array, and the
    // digest is then that of the knots alone, without control points or flags.
    inU ? s.Extract.KnotVectorU(&a) : s.Extract.KnotVectorV(&a);
    return a.GetCRC().ToString().GetString();
}

TEST(SurfaceKnots, VectorsOfFixture001AreEqualAndMiddleIsTen)
{
    CNURBS_Surface s(static_cast<VUZ::CParallelLinkListHeader<CNURBS_Surface>*>(nullptr));
    CTestingSupport::Surf_CreateTestObject_001(&s);
    VUZ::CZPK_Array<double> u, v;
    s.Extract.KnotVectorU(&u);
    s.Extract.KnotVectorV(&v);
    // Both counts are checked first, because memcmp reads u.Count() doubles from each array.
    ASSERT_EQ(u.Count(), v.Count());
    ASSERT_EQ(u.Count(), s.GetNumKnotsU());
    // Comparing bytes is stricter than comparing values: 0.0 and -0.0 would count as different, as
    // they would in a digest.
    EXPECT_EQ(std::memcmp(u.GetArray(), v.GetArray(), sizeof(double) * size_t(u.Count())), 0);
    for (int i = 0; i < u.Count(); ++i)
        EXPECT_EQ(u[i], s.GetKnotVectorU()[i]);
    // The division drops the remainder, so 20 and 21 knots both give 10. The calls below use index
    // 10 directly and depend on this.
    EXPECT_EQ(s.GetNumKnotsU() / 2, 10);
    EXPECT_EQ(s.GetNumKnotsV() / 2, 10);
    // By the usual definition, a span starts at the last knot not above the value. Getting 10 back
    // thus means that knot 11 is larger than knot 10.
    EXPECT_EQ(s.Analyse.ComputeKnotSpanU(s.GetKnotVectorU()[10]), 10);
    EXPECT_EQ(s.Analyse.ComputeKnotSpanV(s.GetKnotVectorV()[10]), 10);
    // The knot goes through float and back, so this also checks that the value still finds its
    // knot after that rounding. A multiplicity equal to the order means the vector is clamped at
    // its start.
    EXPECT_EQ(s.Analyse.ComputeKnotMultiplicityU(double(float(s.GetKnotVectorU()[0]))), s.GetOrderU());
    EXPECT_EQ(s.Analyse.ComputeKnotMultiplicityV(double(float(s.GetKnotVectorV()[0]))), s.GetOrderV());
    EXPECT_EQ(KnotsDigest(s, true), KnotsDigest(s, false));
    EXPECT_EQ(KnotsDigest(s, true), refs::kExtractKnotVector_000);
}

TEST(SurfaceKnots, ExtractionRowsShareOneTextAndDumpNothing)
{
    for (const char* m : {"ExtractKnotVectorU_000", "ExtractKnotVectorV_000"}) {
        // The dump folder is declared outside the inner block, so it outlives the run. Whether it
        // is empty is looked at only after the run has ended, when late writes would show too.
        vuz_test::TestDumpRoot dumps(true, true, "vuz_surface_knot_dumps_");
        {
            MemberRun run(m);
            EXPECT_TRUE(run.Debugged(std::string("Test passed: CNURBS_Surface_tests::") + m));
        }
        EXPECT_TRUE(std::filesystem::is_empty(dumps.root)) << m;
    }
}

TEST(SurfaceKnots, SearchRowsReportPassed)
{
    for (const char* m : {"FindKnotIndex_000", "FindKnotIndexU_000", "FindKnotIndexV_000", "FindKnotSpanU_000",
                          "FindKnotSpanV_000", "FindMultiplicityU_000", "FindMultiplicityV_000"}) {
        MemberRun run(m);
        // Exactly one such line is expected: none means the search did not succeed, and two would
        // mean that the row reported twice.
        EXPECT_EQ(std::count(run.out.debug.begin(), run.out.debug.end(), "Test passed!"), 1) << m;
        EXPECT_TRUE(run.Named<CNURBS_Surface>("Surface")) << m;
    }
}

// The digest is returned as text because the run, and with it the hold on the surface, ends when
// this function returns.
std::string RowSurfaceDigest(const char* m)
{
    MemberRun run(m);
    return Digest(run.Named<CNURBS_Surface>("Surface"));
}

TEST(SurfaceKnots, LoweringTwiceEqualsRemovingMultiplicities)
{
    const std::string lowerU = RowSurfaceDigest("LowerMultiplicityAtU_000");
    const std::string removeU = RowSurfaceDigest("RemoveMultiplicitiesU_000");
    const std::string lowerV = RowSurfaceDigest("LowerMultiplicityAtV_000");
    const std::string removeV = RowSurfaceDigest("RemoveMultiplicitiesV_000");
    // One way takes off a single multiplicity at a time and the other removes them in one go, and
    // both must reach the same surface. U and V must still differ from each other.
    EXPECT_EQ(lowerU, removeU);
    EXPECT_EQ(lowerV, removeV);
    EXPECT_NE(lowerU, lowerV);
    // The round trip leaves the middle knot simple again.
    CNURBS_Surface s(static_cast<VUZ::CParallelLinkListHeader<CNURBS_Surface>*>(nullptr));
    CTestingSupport::Surf_CreateTestObject_001(&s);
    const int before = s.GetNumKnotsU();
    // The parameter is the middle knot rounded to float, the same form in which the multiplicity
    // is asked for below.
    const double u = double(float(s.GetKnotVectorU()[10]));
    s.Modify.InsertKnotAtU(u, 1);
    s.Modify.InsertKnotAtU(u, 1);
    // Three is the knot itself plus two insertions, so both of them landed on the existing knot.
    // The two calls that follow take it from 3 to 2 to 1.
    EXPECT_EQ(s.Analyse.ComputeKnotMultiplicityU(u), 3);
    s.Modify.LowerKnotMultiplicityAtU(u);
    s.Modify.LowerKnotMultiplicityAtU(u);
    EXPECT_EQ(s.GetNumKnotsU(), before);
    EXPECT_EQ(s.Analyse.ComputeKnotMultiplicityU(u), 1);
    EXPECT_EQ(lowerU, refs::kMiddleKnotRoundTripU);
    EXPECT_EQ(lowerV, refs::kMiddleKnotRoundTripV);
}

// The digest of a surface recomputed from its fields in the order of the checksum message.
std::string MessageDigest(const CNURBS_Surface& s)
{
    std::vector<unsigned char> bytes;
    auto put = [&](double d) {
        std::uint64_t b;
        std::memcpy(&b, &d, 8);
        // The low byte goes first whatever the byte order of the machine. The value 1.0 becomes
        // six zero bytes, then F0 and 3F.
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<unsigned char>(b >> (8 * i)));
    };
    // The u index runs fastest: the whole row for v = 0 is written before the next. Exchanging the
    // loops would change the digest of nearly any surface.
    for (int j = 0; j < s.GetNumCtrlV(); ++j)
        for (int i = 0; i < s.GetNumCtrlU(); ++i) {
            const VUZ::CCtrlPoint& q = s.get_CtrlPts(i, j);
            put(q.x), put(q.y), put(q.z), put(q.w);
        }
    for (int k = 0; k < s.GetNumKnotsU(); ++k)
        put(s.GetKnotVectorU()[k]);
    for (int k = 0; k < s.GetNumKnotsV(); ++k)
        put(s.GetKnotVectorV()[k]);
    // Each flag takes a single byte, unlike the eight of a number, and the five stand between the
    // knots and the parameter limits in just this order.
    for (bool f : {s.IsClosedU(), s.IsClosedV(), s.IsNonRational(), s.IsPeriodicInU(), s.IsPeriodicInV()})
        bytes.push_back(f ? 1 : 0);
    put(s.GetStartU()), put(s.GetStartV()), put(s.GetEndU()), put(s.GetEndV());
    VUZ::CMD5CheckSum md5;
    // For a patch of 5 by 5 control points with 9 knots each way, the message has 800 + 144 + 5 +
    // 32 = 981 bytes.
    md5.Append(bytes.data(), int(bytes.size()));
    return md5.CalculateCheckSum().ToString().GetString();
}

TEST(SurfaceKnots, HandBuiltPatchDigestFollowsTheMessageOrder)
{
    MemberRun run("CheckSpace_000");
    CNURBS_Surface* s = run.Need<CNURBS_Surface>("Surface");
    ASSERT_EQ(s->GetNumCtrlU(), 5);
    ASSERT_EQ(s->GetNumCtrlV(), 5);
    ASSERT_EQ(s->GetNumKnotsU(), 9);
    // Nine knots for five control points give order 4. The four equal knots at each end clamp the
    // patch to its corners, and 0.5 is the only inner knot.
    const double knots[9] = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(s->GetKnotVectorU()[k], knots[k]);
        EXPECT_EQ(s->GetKnotVectorV()[k], knots[k]);
    }
    // The flat patch over the square: corners and centre.
    EXPECT_EQ(Dist(At(*s, 0, 0), CPoint3f(0, 0, 0)), 0.0);
    EXPECT_LE(Dist(At(*s, 1, 1), CPoint3f(4, 4, 0)), 1e-6);
    EXPECT_LE(Dist(At(*s, 0.5, 0.5), CPoint3f(2, 2, 0)), 1e-6);
    // The recomputed digest is compared with the surface's own before the constant. A failure here
    // points to the message layout, while a failure only below points to the patch.
    EXPECT_EQ(MessageDigest(*s), Digest(s));
    EXPECT_EQ(MessageDigest(*s), refs::kCheckSpace_000);
}

// ---- evaluation ----

std::vector<CPointSet*> RowPointSets(MemberRun& run) { return run.All<CPointSet>(); }

// The heights of the four graphs at point i, summed.
double GraphSum(CPointSet& p, int i)
{
    double sum = 0;
    // Each section holds the graph of one basis function, with its height in y, and the caller
    // must have made sure that there are four sections with a point i.
    for (int j = 0; j < 4; ++j)
        sum += p.GetSection(j).get_Pts(i).y;
    return sum;
}

TEST(SurfaceEvaluation, BasisGraphsSumToTheScaleAndTheTimeIsReported)
{
    MemberRun run("CalcBasisFunctions_000");
    EXPECT_EQ(
        std::count_if(run.out.debug.begin(), run.out.debug.end(),
                      [](const std::string& l) { return l.rfind("Time to calculate basis functions: ", 0) == 0; }),
        1);
    auto sets = RowPointSets(run);
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0]->GetNumSec(), 4);
    // The basis functions add up to 1 at each parameter, so graphs drawn at a scale of 20 must add
    // up to 20 at each of the 1000 samples.
    for (int i = 0; i < 1000; ++i)
        EXPECT_NEAR(GraphSum(*sets[0], i), 20.0, 1e-4) << i;
    EXPECT_FLOAT_EQ(sets[0]->GetSection(3).get_Pts(999).x, 59.94f);
}

TEST(SurfaceEvaluation, DerivativeGraphsSumToZeroAndFollowTheFunctions)
{
    MemberRun run("CalcBasisDerivs_000");
    auto sets = RowPointSets(run);
    ASSERT_EQ(sets.size(), 4u);
    for (CPointSet* p : sets)
        ASSERT_EQ(p->GetNumSec(), 4);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_NEAR(GraphSum(*sets[0], i), 20.0, 1e-4) << i;
        // The sum of the functions is constant, so its first, second and third derivatives are
        // zero. The tolerance is wider than for the functions, since larger values cancel here.
        for (int k = 1; k < 4; ++k)
            EXPECT_NEAR(GraphSum(*sets[size_t(k)], i), 0.0, 1e-3) << k << " " << i;
    }
    // B is the slope of A: a central difference over the sample step, within one knot span (the
    // graph j of a span is another function than the graph j of the next).
    CNURBS_Surface s(static_cast<VUZ::CParallelLinkListHeader<CNURBS_Surface>*>(nullptr));
    CTestingSupport::Surf_CreateTestObject_000(&s, 1.0f, 1.0f, 1.0f);
    // The three inner knots give the reference surface the spans that the comparison below
    // assumes, and span() can only be asked of this local copy.
    for (double k : {0.25, 0.5, 0.75})
        s.Modify.InsertKnotAtU(k, 1);
    // There are 999 steps between 1000 samples. The slope has to be taken over this parameter
    // step, not over the x of the graph.
    const double u0 = s.GetStartU(), du = (s.GetEndU() - s.GetStartU()) / 999.0;
    auto span = [&](int i) { return s.Analyse.ComputeKnotSpanU(u0 + (double(i) / 999) * (s.GetEndU() - u0)); };
    int compared = 0;
    for (int j = 0; j < 4; ++j)
        for (int i = 1; i < 999; ++i) {
            // If the two neighbours of sample i lie in different spans, their heights belong to
            // different functions and the difference is no slope.
            if (span(i - 1) != span(i + 1))
                continue;
            ++compared;
            const double slope =
                (double(sets[0]->GetSection(j).get_Pts(i + 1).y) - sets[0]->GetSection(j).get_Pts(i - 1).y) / (2 * du);
            const double b = sets[1]->GetSection(j).get_Pts(i).y;
            // The allowance is one percent of the derivative, but at least 0.01, so that places
            // where the derivative passes through zero do not ask for the impossible.
            EXPECT_NEAR(slope, b, 1e-2 * std::max(1.0, std::fabs(b))) << j << " " << i;
        }
    // There are 4 x 998 = 3992 candidates, and each of the three inner knots costs two samples per
    // graph, about 24 in all. The bound keeps the test from passing after comparing next to
    // nothing.
    EXPECT_GT(compared, 3900);
    const std::vector<std::string> got{Digest(sets[0]), Digest(sets[1]), Digest(sets[2]), Digest(sets[3])};
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()).size(), 4u);
    EXPECT_EQ(got, (std::vector<std::string>{refs::kCalcBasisDerivs_000_Funs, refs::kCalcBasisDerivs_000_First,
                                             refs::kCalcBasisDerivs_000_Second, refs::kCalcBasisDerivs_000_Third}));
}

TEST(SurfaceEvaluation, PatchCornersEvaluateToTheirPoints)
{
    MemberRun run("CalcPoint_000");
    EXPECT_EQ(std::count(run.out.debug.begin(), run.out.debug.end(), "Test passed!"), 4);
    CPointSet* calc = run.Named<CPointSet>("CalculatedPoints");
    ASSERT_TRUE(calc && run.Named<CNURBS_Surface>("Surface"));
    EXPECT_EQ(run.All<CPointSet>().size(), 1u); // the working corners are gone
    // The corners go round the patch, (1, 1), (2, 1), (2, 2), (1, 2), and not row by row as in
    // ParameterCorners.
    const CPoint3f want[4] = {{1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {1, 2, 1}};
    ASSERT_EQ(calc->GetNumPts(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(calc->get_Pts(k) != want[k]) << k;
}

// ---- wireframes ----

// The worst gap, in units of Tol, between the curve and the surface's iso-curve at the distinct knot
// of the direction that suits it best.
double IsoGap(const CNURBS_Surface& s, const CNURBS_Curve& c, bool inU)
{
    const VUZ::CNURBS_KnotVector& k = inU ? s.GetKnotVectorU() : s.GetKnotVectorV();
    const int n = inU ? s.GetNumKnotsU() : s.GetNumKnotsV();
    double best = 1e300;
    for (int i = 0; i < n; ++i) {
        // Knots are in ascending order, so repeats are neighbours. They would give the same
        // iso-curve again and are passed over.
        if (i > 0 && k[i] == k[i - 1])
            continue;
        double worst = 0;
        for (int j = 0; j <= 20; ++j) {
            // The curve's own parameter serves directly as the free surface parameter, with no
            // rescaling. The curve must therefore have kept the parameters of the surface, which
            // BoundaryGap does not ask.
            const double t = c.GetStartU() + (c.GetEndU() - c.GetStartU()) * j / 20;
            const CPoint3f p = c.Analyse.ComputePoint(t);
            worst = std::max(worst, Dist(inU ? At(s, k[i], t) : At(s, t, k[i]), p) / Tol(p));
        }
        best = std::min(best, worst);
    }
    return best;
}

TEST(SurfaceWireframe, FirstTwoCurvesLieOnTheSurfaceAtKnots)
{
    std::vector<std::string> digests;
    // Each turn has its own run, so only the digest texts are carried over. They collect as U1,
    // U2, V1, V2, the order of the constants at the end.
    for (bool inU : {true, false}) {
        MemberRun run(inU ? "ExtractWireframeU_000" : "ExtractWireframeV_000");
        CNURBS_Surface* s = run.Need<CNURBS_Surface>("Surface");
        CNURBS_Curve* c1 = run.Need<CNURBS_Curve>("Curve1");
        CNURBS_Curve* c2 = run.Need<CNURBS_Curve>("Curve2");
        EXPECT_LE(IsoGap(*s, *c1, inU), 1.0);
        EXPECT_LE(IsoGap(*s, *c2, inU), 1.0);
        digests.push_back(Digest(c1));
        digests.push_back(Digest(c2));
    }
    EXPECT_EQ(std::set<std::string>(digests.begin(), digests.end()).size(), 4u);
    EXPECT_EQ(digests,
              (std::vector<std::string>{refs::kExtractWireframeU_000_Curve1, refs::kExtractWireframeU_000_Curve2,
                                        refs::kExtractWireframeV_000_Curve1, refs::kExtractWireframeV_000_Curve2}));
}

// A wireframe that yields only its first curve.
void FirstCurveOnly(const CNURBS_Surface& s, Curves* list)
{
    Curves all(1);
    s.Extract.WireframeCurvesInU(&all);
    // The curve is copied into a new entry of the caller's list, because the local list goes at
    // the end of this function.
    list->New()->Copy(*all.GetAt(0));
}

TEST(SurfaceWireframe, MissingSecondCurveIsReportedAndSkipped)
{
    vuz_test::TestDumpRoot dumps(false, false, "vuz_surface_wire_");
    surface_facts::Harness();
    // The collector and the output capture stand before the call, so that what it creates and
    // prints can be examined afterwards.
    vuz_test::NewEntities made;
    vuz_test::OutputCapture out;
    const char* test = "CNURBS_Surface_tests::ExtractWireframeU_000";
    // The extraction is passed in as a function, which lets this test put in one that yields a
    // single curve and leaves index 1 of the list empty.
    nurbs_surface_test::ExtractWireframeTwin(
        {&FirstCurveOnly, refs::kExtractWireframeU_000_Curve1, refs::kExtractWireframeU_000_Curve2, test, "wire"}, 1);
    EXPECT_EQ(out.tests,
              std::vector<std::string>{std::string("Test failed (") + test + "): no entity at list index 1"});
    // The missing curve does not stop the member: the first one is still checked, reported as
    // passed and left in the model.
    EXPECT_EQ(std::count(out.debug.begin(), out.debug.end(), std::string("Test passed: ") + test), 1);
    EXPECT_EQ(made.Of<CNURBS_Curve>().size(), 1u);
}

// ---- extension ----

float Length(const CNURBS_Surface& s, bool inU, double at)
{
    CNURBS_Curve* c = WorkCurve();
    // A curve along u is one at constant v, hence CurveAtV for inU. The argument at is always a
    // value of the other parameter.
    inU ? s.Extract.CurveAtV(at, c) : s.Extract.CurveAtU(at, c);
    const float l = c->Analyse.ComputeDistanceAlongCurve(0.1f, c->GetStartU(), c->GetEndU());
    delete c;
    return l;
}

TEST(SurfaceExtrapolation, CopyGrowsByTwiceTheWeightedDistance)
{
    std::vector<std::string> untouched, extended;
    for (bool inU : {true, false}) {
        MemberRun run(inU ? "Extrapolate_U_001" : "Extrapolate_V_002");
        CNURBS_Surface* s = run.Need<CNURBS_Surface>("Surface");
        CNURBS_Surface* e = run.Need<CNURBS_Surface>(inU ? "Surface-ExU" : "Surface-ExV");
        EXPECT_EQ(run.All<CNURBS_Curve>().size(), 0u);
        const float l0 = Length(*s, inU, 0.0), l1 = Length(*s, inU, 1.0);
        // The two edges need different lengths, or a formula that mixed them up would give the
        // same distance and go unnoticed.
        EXPECT_NE(l0, l1);
        // With l0 = 10 and l1 = 8 this is (4 + 10) x 0.2 = 2.8. Extending both ends then adds
        // about 5.6 to each edge, and anything from 5.04 to 6.16 is accepted.
        const double d = (0.5 * l1 + l0) * 0.2;
        EXPECT_EQ(nurbs_surface_test::ExtensionDistance(l0, l1), d);
        const double grow0 = Length(*e, inU, 0.0) - l0, grow1 = Length(*e, inU, 1.0) - l1;
        EXPECT_NEAR(grow0, 2 * d, 0.2 * d) << inU;
        EXPECT_NEAR(grow1, 2 * d, 0.2 * d) << inU;
        untouched.push_back(Digest(s));
        extended.push_back(Digest(e));
    }
    // Both runs start from the same surface and extend a copy, so the digests of the originals
    // agree, while the copies extended along u and v differ.
    EXPECT_EQ(untouched[0], untouched[1]);
    EXPECT_NE(extended[0], extended[1]);
    EXPECT_EQ(untouched[0], refs::kExtrapolateUntouched);
    EXPECT_EQ(extended, (std::vector<std::string>{refs::kExtrapolate_U_001, refs::kExtrapolate_V_002}));
}

// Work curves whose end is seen where their memory is given back (a replaced global delete).
struct sWatchedCurves {
    // Only addresses are kept here, for comparison; the curves are neither owned nor dereferenced
    // through them.
    void* made[2] = {nullptr, nullptr};
    int count = 0;
    // Entry k holds the index in made of the k-th curve released. Only eight are recorded, while
    // ended goes on counting past that.
    int ends[8] = {};
    std::atomic<int> ended{0};
};
sWatchedCurves& Watched()
{
    // The object is built at the first call, which may come from a delete that runs before main.
    // It holds only plain members, so building it allocates nothing.
    static sWatchedCurves w;
    return w;
}
CNURBS_Curve* NewWatchedCurve()
{
    CNURBS_Curve* c = nurbs_surface_test::NewWorkCurve();
    sWatchedCurves& w = Watched();
    // The first two curves are noted in the order of their creation. Further ones would be handed
    // out unwatched, and count stays at 2.
    if (w.count < 2)
        w.made[w.count++] = c;
    return c;
}
void ExtendThenFail(CNURBS_Surface& s, double d)
{
    // The extension is really carried out before the throw, so the failure comes while the work
    // curves are alive and unwinding has to release them.
    nurbs_surface_test::ExtendBothEndsU(s, d);
    throw std::runtime_error("forced");
}

TEST(SurfaceExtrapolation, WorkCurvesEndOnceSecondFirst)
{
    vuz_test::TestDumpRoot dumps(false, false, "vuz_surface_ext_");
    surface_facts::Harness();
#if defined(__SANITIZE_ADDRESS__)
    // In such a build the replaced operators at the end of the file are left out, so no release
    // would be counted.
    GTEST_SKIP() << "the sanitizer keeps its own operator delete";
#endif
    for (bool fail : {false, true}) {
        vuz_test::NewEntities made;
        vuz_test::OutputCapture out;
        sWatchedCurves& w = Watched();
        // The record is a single object shared by both passes, so it has to be reset before each.
        // The entries in ends need no reset, as the first two are overwritten.
        w.made[0] = w.made[1] = nullptr;
        w.count = 0;
        w.ended = 0;
        // The settings are those of the U row, except for the curve maker and, in the failing
        // pass, the extender. What is observed is thus the member's own handling of its curves.
        const nurbs_surface_test::sExtrapolateTwin twin{true,
                                                        "Surface-ExU",
                                                        refs::kExtrapolate_U_001,
                                                        "CNURBS_Surface_tests::Extrapolate_U_001",
                                                        "ext",
                                                        &NewWatchedCurve,
                                                        fail ? &ExtendThenFail : &nurbs_surface_test::ExtendBothEndsU};
        // The exception has to reach the caller; a member that swallowed it would fail here even
        // if it released its curves.
        if (fail)
            EXPECT_THROW(nurbs_surface_test::ExtrapolateTwin(twin, 1, 2), std::runtime_error);
        else
            nurbs_surface_test::ExtrapolateTwin(twin, 1, 2);
        w.made[0] = w.made[1] = nullptr; // a later block at the same address is not a curve
        EXPECT_EQ(w.count, 2);
        // Two releases with ends reading 1, 0 mean that each curve was given back once, the later
        // one first. A double or missing release changes the total.
        ASSERT_EQ(w.ended.load(), 2) << fail;
        EXPECT_EQ(w.ends[0], 1) << fail;
        EXPECT_EQ(w.ends[1], 0) << fail;
        if (!fail) {
            EXPECT_EQ(out.tests, std::vector<std::string>{});
        }
        // The surface and its copy are counted in both passes, so a failed extension leaves them
        // in place just as a successful one does.
        EXPECT_EQ(made.Of<CNURBS_Surface>().size(), 2u);
    }
}

// ---- merging ----

CNURBS_Surface* Patch(CPoint3f a, CPoint3f b, CPoint3f c, CPoint3f d)
{
    // The caller owns the patch; the merge test wraps each one in a unique_ptr at once.
    auto* s = new CNURBS_Surface(static_cast<VUZ::CParallelLinkListHeader<CNURBS_Surface>*>(nullptr));
    s->Create.FromFourPoints(a, b, c, d, 8, 3, true);
    return s;
}

TEST(SurfaceMerge, SharedSideJoinsAndInputsStay)
{
    const CPoint3f P[4] = {{-0.5f, -0.5f, -0.1f}, {0.5f, -0.5f, 0.1f}, {-0.5f, 0.5f, 0.1f}, {0.5f, 0.5f, -0.1f}};
    const CPoint3f Q1(1.0f, -0.9f, -0.1f), Q3(1.0f, 0.8f, 0.1f);
    // P1 and P3 are the second and fourth points of the first patch and the first and third of the
    // second, which makes the side between them common to both.
    std::unique_ptr<CNURBS_Surface> first(Patch(P[0], P[1], P[2], P[3])), second(Patch(P[1], Q1, P[3], Q3));
    std::string merged0;
    {
        MemberRun run("Merge_000");
        CNURBS_Surface* m = run.Need<CNURBS_Surface>("MergedSurface");
        // The inputs are compared with patches built separately from the same points, so any
        // change the merge made to them would show.
        EXPECT_EQ(Digest(run.Named<CNURBS_Surface>("Surface1")), Digest(first.get()));
        EXPECT_EQ(Digest(run.Named<CNURBS_Surface>("Surface2")), Digest(second.get()));
        for (CPoint3f c : {P[0], P[1], P[2], P[3], Q1, Q3})
            EXPECT_LE(Closest(*m, c).dist, 1e-6) << c.x << " " << c.y;
        // The side through P1 and P3, sampled on the first patch.
        const surface_facts::sUV a = Closest(*first, P[1]), b = Closest(*first, P[3]);
        for (int i = 0; i <= 10; ++i) {
            // Both ends lie on one side of the patch, where one parameter is constant, so stepping
            // evenly from one (u, v) to the other stays on that side.
            const CPoint3f p = At(*first, a.u + (b.u - a.u) * i / 10, a.v + (b.v - a.v) * i / 10);
            EXPECT_LE(Closest(*m, p).dist, 1e-6) << i;
        }
        merged0 = Digest(m);
    }
    MemberRun run("Merge_001");
    CNURBS_Surface* m = run.Need<CNURBS_Surface>("MergedSurface");
    std::unique_ptr<CNURBS_Surface> flat(
        Patch({-0.5f, -0.5f, 0.1f}, {0.5f, -0.5f, 0.1f}, {-0.5f, 0.5f, 0.1f}, {0.5f, 0.5f, 0.1f}));
    // Here the sides do not coincide: this patch starts at x = 0.4, while the flat one ends at x =
    // 0.5, and their y values differ by 0.1. The result is therefore checked by digest only,
    // without the distance checks above.
    std::unique_ptr<CNURBS_Surface> moved(Patch({0.4f, -0.6f, 0.1f}, Q1, {0.4f, 0.4f, 0.1f}, Q3));
    EXPECT_EQ(Digest(run.Named<CNURBS_Surface>("Surface1")), Digest(flat.get()));
    EXPECT_EQ(Digest(run.Named<CNURBS_Surface>("Surface2")), Digest(moved.get()));
    EXPECT_NE(Digest(m), merged0);
    EXPECT_EQ(merged0, refs::kMerge_000);
    EXPECT_EQ(Digest(m), refs::kMerge_001);
}

} // namespace
} // namespace sb_facts

#if !defined(__SANITIZE_ADDRESS__)
namespace sb_facts {
namespace {
// This runs at every plain delete in the program, so it must not allocate or delete anything
// itself, or it would call itself again.
void NoteRelease(void* p) noexcept
{
    sWatchedCurves& w = Watched();
    // The slots are null outside the watched test. The check on p keeps a delete of a null pointer
    // from matching them.
    for (int i = 0; i < 2; ++i)
        if (p && p == w.made[i]) {
            // The atomic increment returns the old value, which gives each release a slot of its
            // own. The bound then protects the array while the count stays complete.
            const int k = w.ended.fetch_add(1);
            if (k < 8)
                w.ends[k] = i;
        }
}
} // namespace
} // namespace sb_facts
// The standard operator new takes its blocks from malloc, so free releases them; gcc only sees
// a block of operator new handed to free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    // The address is noted before the block is freed, because afterwards another allocation could
    // already be using it.
    sb_facts::NoteRelease(p);
    std::free(p);
}
// The form with a size is replaced as well, since a delete of a complete type may be compiled to
// either one. Replacing just one could miss releases.
void operator delete(void* p, std::size_t) noexcept
{
    sb_facts::NoteRelease(p);
    std::free(p);
}
#pragma GCC diagnostic pop
#endif
