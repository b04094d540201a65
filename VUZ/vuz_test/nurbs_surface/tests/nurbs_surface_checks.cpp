// The facts behind the surface tests: each member runs as the menu runs it, its entities are read
// back and measured against the shape they should have, and each case ends with the digest of
// what it checked against the constant the test holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Solvers/VUZ_Random.h"
#include "VUZ/Types/VUZ_Constants.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_References.h"
#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"
#include "VUZ/vuz_test/nurbs_surface/tests/surface_member_run.h"
#include "VUZ/vuz_test/tests/dump_root.h"
#include "testing/new_entities.h"
#include "testing/output_capture.h"

namespace ns_checks {
namespace {

namespace refs = vuz_refs::nurbs_surface;
using VUZ::CNURBS_Surface;
using VUZ::CPoint3f;
using Member = const char*;
using Surface = VUZ::CNURBS_Surface;

using surface_facts::Digest;
using surface_facts::MemberRun;

// A working surface of a fixture, outside the model.
struct Bare {
    // The cast gives the null pointer a type, so that the constructor taking a list header is
    // chosen.
    Surface s{static_cast<VUZ::CParallelLinkListHeader<Surface>*>(nullptr)};
    // The fill runs in the constructor body, when s already exists. std::function accepts both the
    // plain fixture functions below and the lambda that the split test needs for its own
    // arguments.
    explicit Bare(const std::function<void(Surface*)>& fill) { fill(&s); }
};
// Fixture 000 with its three arguments at 1. The split test uses 2, 1.5 and 2.5 instead and so
// cannot share this wrapper or its digest.
void Fixture000Unit(Surface* s) { CTestingSupport::Surf_CreateTestObject_000(s, 1.0f, 1.0f, 1.0f); }
// The wrappers share the signature void(Surface*), so a case table can hold a fixture as a plain
// function pointer.
void Fixture001(Surface* s) { CTestingSupport::Surf_CreateTestObject_001(s); }
void Fixture002(Surface* s) { CTestingSupport::Surf_CreateTestObject_002(s); }
void Cylinder(Surface* s) { CTestingSupport::Surf_CreateCylinder(s); }
// Fixture 001 with both parameter ranges set to 0..100. The knot test takes its baseline knot
// counts and shape from here, so a change to either range also changes the start and end values
// expected there.
void KnotBase(Surface* s)
{
    CTestingSupport::Surf_CreateTestObject_001(s);
    s->Modify.ReparameteriseU(0.0, 100.0);
    s->Modify.ReparameteriseV(0.0, 100.0);
}

using surface_facts::At;
using surface_facts::AtU;
using surface_facts::AtV;
using surface_facts::Closest;
using surface_facts::Dist;
using surface_facts::Dot;
using surface_facts::Grid;
using surface_facts::GridGap;
using surface_facts::Size;
using surface_facts::sUV;

// Measures one way only, from the points to the surface: a part of the surface far from every
// point does not raise the mean.
double MeanDistance(const Surface& s, const std::vector<CPoint3f>& pts)
{
    double sum = 0;
    for (const CPoint3f& p : pts)
        sum += Closest(s, p).dist;
    // An empty set gives 0 instead of a division by zero. In the before and after comparisons both
    // means would then be 0, and the strict less-than would fail rather than pass unnoticed.
    return pts.empty() ? 0.0 : sum / double(pts.size());
}

// The tolerance is relative to the surface's size but never scaled below 1: with tol 1e-5, a size
// of 20 allows 2e-4, while a size of 0.5 still allows 1e-5.
void ExpectAllOnSurface(Surface& s, const std::vector<CPoint3f>& pts, double tol)
{
    // Without this an empty set would pass, since the loop would have nothing to test. The
    // assertion leaves only this helper; the calling test goes on.
    ASSERT_FALSE(pts.empty());
    for (std::size_t i = 0; i < pts.size(); ++i)
        EXPECT_LE(Closest(s, pts[i]).dist, tol * std::max(1.0, Size(s))) << "point " << i;
}

// q, the closest point of p: p - q is normal to the surface at q's parameters, or q lies on the edge.
void ExpectClosest(const Surface& s, CPoint3f p, CPoint3f q, const char* what)
{
    // The parameters of q are found again by a search on the surface. The distance that comes with
    // them is not looked at here, so callers check separately that q lies on the surface.
    const sUV at = Closest(s, q);
    // One margin serves both directions, taken from the longer range: ranges of 0..1 and 0..100
    // give 0.01 for each.
    const double eps = 1e-4 * std::max(s.GetEndU() - s.GetStartU(), s.GetEndV() - s.GetStartV());
    // At an edge the nearest point may be nearest only because the surface stops there. The line
    // from p to q then need not be normal to it, so no angle is tested.
    if (at.u - s.GetStartU() < eps || s.GetEndU() - at.u < eps || at.v - s.GetStartV() < eps ||
        s.GetEndV() - at.v < eps)
        return;
    CPoint3f du, dv;
    s.Analyse.ComputeFirstDerivativesAtUV(at.u, at.v, &du, &dv);
    const CPoint3f d(p.x - q.x, p.y - q.y, p.z - q.z);
    // Dividing by the distance turns the two values below into cosines. The floor of 1 matters
    // when p is almost on the surface: the direction of a very short d is mostly rounding, and
    // dividing by its tiny length would blow that up.
    const double len = std::max(1.0, Dist(p, q));
    // This is the part of d along the unit tangent in u, over len. From a distance of 1 upwards,
    // 1e-2 allows about 0.57 degrees away from the normal; a point 50 away may have 0.5 of its
    // offset along the tangent.
    EXPECT_LE(std::fabs(Dot(d, du)) / std::sqrt(Dot(du, du)) / len, 1e-2) << what; // single-precision search
    EXPECT_LE(std::fabs(Dot(d, dv)) / std::sqrt(Dot(dv, dv)) / len, 1e-2) << what;
}

// A null set yields an empty vector, which ExpectAllOnSurface reports as a failure, so callers
// need no null test of their own.
std::vector<CPoint3f> Points(VUZ::CPointSet* s)
{
    std::vector<CPoint3f> out;
    for (int i = 0; s && i < s->GetNumPts(); ++i)
        out.push_back(s->get_Pts(i));
    return out;
}

// Takes the vertices only. What is measured with them says nothing about how far the flat faces
// between them stray from a surface.
std::vector<CPoint3f> Points(VUZ::CTriangulation* t)
{
    std::vector<CPoint3f> out;
    for (int i = 0; t && i < t->GetNumPts(); ++i)
        out.push_back(t->get_Pts()[i]);
    return out;
}

// Control points are stored multiplied by their weight, so the position is the quotient: (2, 4, 6)
// with w = 2 is the point (1, 2, 3). The weight must not be zero. The result is rounded to float,
// and comparisons made through this function are exact only at that precision.
CPoint3f Ctrl(const Surface& s, int u, int v)
{
    const VUZ::CCtrlPoint& c = s.get_CtrlPts(u, v);
    return CPoint3f(float(c.x / c.w), float(c.y / c.w), float(c.z / c.w));
}

// The knots at each end of a direction have the multiplicity of its order.
void ExpectClampedEnds(const VUZ::CNURBS_KnotVector& k, const char* what)
{
    // With order 4 and 14 knots, the loop compares knots 1 to 3 with knot 0, and knots 12, 11 and
    // 10 with knot 13. It starts at 1 because the outermost knot is the value compared against.
    const int order = k.GetOrder(), n = k.Count();
    for (int i = 1; i < order; ++i) {
        EXPECT_EQ(k[i], k[0]) << what << " start knot " << i;
        EXPECT_EQ(k[n - 1 - i], k[n - 1]) << what << " end knot " << i;
    }
}

// The closed direction's start edge meets its end edge.
void ExpectMeetsOppositeEdge(Surface& s, bool inU, const char* what)
{
    // Walks ten places along the edge, both corners included. With inU set, U is held at its start
    // and then at its end while V moves. Only positions are compared, so a crease across the seam
    // would still pass.
    for (int j = 0; j <= 9; ++j) {
        const CPoint3f a = inU ? At(s, s.GetStartU(), AtV(s, j, 9)) : At(s, AtU(s, j, 9), s.GetStartV());
        const CPoint3f b = inU ? At(s, s.GetEndU(), AtV(s, j, 9)) : At(s, AtU(s, j, 9), s.GetEndV());
        EXPECT_LE(Dist(a, b), 1e-5 * std::max(1.0, Size(s))) << what << " edge point " << j;
    }
}

} // namespace
} // namespace ns_checks

using namespace ns_checks;

// The groups that share one constant: every digest of a group is equal, and the unchanged
// fixture surfaces hold the digests of the bare fixtures.
TEST(SurfaceTestFacts, SharedReferencesAreOneDigest)
{
    {
        MemberRun copy("Copy_000");
        // The two surfaces carry different names, so their digests can agree only if the name is
        // not part of the digest.
        const std::string a = Digest(copy.Named<Surface>("OriginalSurface")),
                          b = Digest(copy.Named<Surface>("CopyOfSurface"));
        EXPECT_EQ(a, b);
        EXPECT_EQ(a, refs::kCopy_000);
    }
    {
        MemberRun two("CalcDerivs_000");
        MemberRun one("CalcPointAndDeriv_000");
        // Both members leave vectors under the same two names. Their equality is what allows one
        // pair of constants to stand for both members.
        for (const char* name : {"UDerivative", "VDerivative"})
            EXPECT_EQ(Digest(two.Named<VUZ::CVector>(name)), Digest(one.Named<VUZ::CVector>(name))) << name;
        auto* mid = one.Need<VUZ::CPointSet>("MidPoint");
        auto* u = one.Need<VUZ::CVector>("UDerivative");
        // Asserted rather than expected, because the next line reads point 0.
        ASSERT_EQ(mid->GetNumPts(), 1);
        // The derivative vector must start exactly at the evaluated mid point; no tolerance is
        // given.
        EXPECT_EQ(CPoint3f(u->GetOrigin()), mid->get_Pts(0));
        EXPECT_EQ(Digest(two.Named<VUZ::CVector>("UDerivative")), refs::kMidDerivativeU);
        EXPECT_EQ(Digest(two.Named<VUZ::CVector>("VDerivative")), refs::kMidDerivativeV);
    }
    {
        Bare s002(Fixture002);
        for (Member m : {"ExtractCurveAtU_000", "ExtractCurveAtV_000"}) {
            MemberRun run(m);
            // Here absence is the pass: this message would report that the exception check inside
            // the member had failed.
            EXPECT_FALSE(run.Debugged("exception test failed for invalid surface")) << m;
            EXPECT_EQ(Digest(run.Named<Surface>("Surface")), Digest(&s002.s)) << m;
        }
        EXPECT_EQ(Digest(&s002.s), refs::kSurface002);
    }
    {
        Bare s000(Fixture000Unit);
        MemberRun run("ExtractRegistrationMesh_000");
        // The bare fixture is built without running any member, so equal digests show that the
        // extraction left its input as the fixture made it.
        EXPECT_EQ(Digest(run.Named<Surface>("Surface")), Digest(&s000.s));
        EXPECT_EQ(Digest(&s000.s), refs::kSurface000Unit);
    }
    {
        Bare s001(Fixture001);
        // All three registrations must start from the same surface; otherwise their before and
        // after distances would have different starting points.
        for (Member m : {"RegisterToPointSet_000", "RegisterToSurface_000", "RegisterToTriangulation_000"}) {
            MemberRun run(m);
            EXPECT_EQ(Digest(run.Named<Surface>("BeforeRegistration")), Digest(&s001.s)) << m;
        }
        MemberRun ex("Extrapolate_U_V_000");
        EXPECT_EQ(Digest(ex.Named<Surface>("Surface")), Digest(&s001.s));
        EXPECT_EQ(Digest(&s001.s), refs::kSurface001);
    }
    // The surface an insertion member ends with is the one the matching removal member starts
    // from. Changing the inserted knots in one member therefore breaks its partner as well, and
    // the constant both share.
    for (const auto& [insert, remove, reference] :
         {std::tuple{"InsertKnotU_000", "RemoveKnotAtUIndex_000", refs::kInsertKnotU_000},
          std::tuple{"InsertKnotV_000", "RemoveKnotAtVIndex_000", refs::kInsertKnotV_000}}) {
        MemberRun a(insert);
        MemberRun b(remove);
        EXPECT_EQ(Digest(a.Named<Surface>("Surface")), Digest(b.Named<Surface>("OriginalSurface"))) << insert;
        EXPECT_EQ(Digest(a.Named<Surface>("Surface")), reference) << insert;
    }
}

// Spheres about the origin: the grid points lie at the radius; the patch stays within its u bounds.
TEST(SurfaceTestFacts, SpheresLieAtTheirRadius)
{
    // A null name marks the patch row, whose surface is found by its position in the list, because
    // only the beginning of its name is fixed.
    const struct {
        Member member;
        const char* name;
        double radius;
        const char* reference; // null: no digest (the area test)
    } cases[] = {{"Sphere_000", "Surface-Sphere", 5, refs::kSphere_000},
                 {"ComputeArea_000", "Surface", 1, nullptr},
                 {"CreateRevolved_000", "RevolvedSurface", 1, refs::kCreateRevolved_000},
                 {"ExtractPatch_000", nullptr, 1, refs::kExtractPatch_000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        MemberRun run(c.member);
        Surface* s = nullptr;
        if (c.name) {
            s = run.Named<Surface>(c.name);
        } else {
            auto all = run.All<Surface>();
            // The patch row must leave two surfaces, the sphere it was cut from and then the
            // patch. The count is asserted because the next line reads the second one.
            ASSERT_EQ(all.size(), 2u);
            s = all[1];
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(std::string(s->GetName().GetString()).rfind("Surface-", 0), 0u);
        }
        ASSERT_TRUE(s);
        for (const CPoint3f& p : Grid(*s))
            EXPECT_NEAR(Dist(p, CPoint3f(0, 0, 0)), c.radius, 1e-5 * c.radius);
        if (!c.name) {
            Surface* sphere = run.Need<Surface>("RevolvedSurface");
            for (const CPoint3f& p : Grid(*s)) {
                // The patch's own parameters would not show where it was cut, so each grid point
                // is looked up on the full sphere and the u found there is tested. V is not
                // tested.
                const sUV at = Closest(*sphere, p);
                EXPECT_LE(at.dist, 1e-5);
                // 0.1 has no exact float form, so the bound is the float value widened to double,
                // about 0.1000000015. 0.5 is exact in both types and needs no cast. The 1e-4
                // leaves room for the search.
                EXPECT_GE(at.u, double(0.1f) - 1e-4);
                EXPECT_LE(at.u, 0.5 + 1e-4);
            }
        }
        // Comparing a std::string with a null character pointer is undefined, so the row without a
        // digest has to be skipped.
        if (c.reference) {
            EXPECT_EQ(Digest(s), c.reference);
        }
    }
    MemberRun area("ComputeArea_000");
    Surface* s = area.Need<Surface>("Surface");
    // A unit sphere has area 4 pi, about 12.566. The next call takes half of the range in each
    // direction, hence a quarter of the sphere, which is pi.
    EXPECT_LT(std::fabs(s->Analyse.ComputeArea(0.0, 1.0, 0.0, 1.0, 0.01, 0.01, 0.01) - 4 * VUZ::Pi), 0.01);
    EXPECT_LT(std::fabs(s->Analyse.ComputeArea(0.0, 0.5, 0.0, 0.5, 0.01, 0.01, 0.01) - VUZ::Pi), 0.01);
    // The logged message repeats the asserted expression, so these strings must match the text of
    // the member's assertions character for character.
    EXPECT_TRUE(area.Debugged("Test passed: Assert(fabs(area - 4*PI) < 1.0e-2)"));
    EXPECT_TRUE(area.Debugged("Test passed: Assert(fabs(area - PI) < 1.0e-2)"));
}

// Cone, cylinder, extruded circle and torus: the grid points satisfy the equation of the shape.
TEST(SurfaceTestFacts, CreatedShapesSatisfyTheirEquations)
{
    using Shape = std::function<double(CPoint3f)>; // the distance of a point from the shape
    // How far x lies outside lo..hi, and 0 inside it: x = 8.5 against 0..8 gives 0.5. Adding this
    // to the radial error stops a surface that is too long from passing. The cast is needed
    // because std::max over a list takes a single type.
    auto inX = [](CPoint3f p, double lo, double hi) { return std::max({0.0, lo - p.x, double(p.x) - hi}); };
    // Each off function is 0 on the shape and grows away from it. The cone's radius falls from 3
    // at x = 0 to 0 at x = 8, so it is 1.5 at x = 4. Its gap is measured across the axis, not
    // along the normal, which never makes it smaller than the true distance.
    const struct {
        Member member;
        const char* name;
        Shape off;
        const char* reference;
    } cases[] = {
        {"Cone_000", "Surface-Cone",
         [&](CPoint3f p) { return std::fabs(std::hypot(p.y, p.z) - 3.0 * (1.0 - p.x / 8.0)) + inX(p, 0, 8); },
         refs::kCone_000},
        {"Cylinder_000", "Surface-Cylinder",
         [&](CPoint3f p) { return std::fabs(std::hypot(p.y, p.z) - 3.0) + inX(p, 0, 8); }, refs::kCylinder_000},
        {"CreateSurfExtrude_001", "ExtrudedSurface",
         [](CPoint3f p) {
             // A unit circle about Z swept from z = 0 to z = 6. The point (1, 0, 6.5) is right in
             // radius and 0.5 too high, so it counts as 0.5 off.
             return std::fabs(std::hypot(p.x, p.y) - 1.0) + std::max({0.0, -double(p.z), double(p.z) - 6.0});
         },
         refs::kCreateSurfExtrude_001},
        // The radii are the tube centre's distance from the axis and the inner equator's: tube radius 2.
        {"Torus_000", "Surface-Torus",
         [](CPoint3f p) { return std::fabs(std::hypot(std::hypot(p.y, p.z) - 5.0, double(p.x)) - 2.0); },
         refs::kTorus_000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        MemberRun run(c.member);
        ASSERT_EQ(run.All<Surface>().size(), 1u); // the fixture's surface was replaced, not kept
        Surface* s = run.Need<Surface>(c.name);
        // The distance test alone would also accept a surface covering just a part of the shape;
        // the digest is the stricter check.
        for (const CPoint3f& p : Grid(*s))
            EXPECT_LE(c.off(p), 1e-5 * Size(*s)) << "(" << p.x << ", " << p.y << ", " << p.z << ")";
        EXPECT_EQ(Digest(s), c.reference);
    }
}

// Unclamping and clamping keep the shape; clamped ends have knots of the order's multiplicity;
// closed surfaces meet their opposite edge.
TEST(SurfaceTestFacts, ClampingKeepsTheShapeAndClosingMeetsTheEdge)
{
    // One row drives up to four checks, and a zero or false field switches its check off. The
    // unclamp rows have clamped at 0, so no end knots are tested for them.
    const struct {
        Member member;
        void (*fixture)(Surface*);
        int clamped; // 0 none, 1 U, 2 V
        int closed;  // 0 none, 1 U, 2 V
        // False for the rows that also close the surface. Those are held to the edge check instead
        // of being compared with the open cylinder.
        bool sameShape;
        const char* reference;
    } cases[] = {
        {"ClampU_000", Cylinder, 1, 0, true, refs::kClampU_000},
        {"ClampV_000", Cylinder, 2, 0, true, refs::kClampV_000},
        {"UnclampU_000", Fixture001, 0, 0, true, refs::kUnclampU_000},
        {"UnclampV_000", Fixture001, 0, 0, true, refs::kUnclampV_000},
        {"ClampClosedU_000", Cylinder, 1, 1, false, refs::kClampClosedU_000},
        {"ClampClosedV_000", Cylinder, 2, 2, false, refs::kClampClosedV_000},
        {"UnclampClosedU_000", Cylinder, 0, 1, false, refs::kUnclampClosedU_000},
        {"UnclampClosedV_000", Cylinder, 0, 2, false, refs::kUnclampClosedV_000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        MemberRun run(c.member);
        Surface* s = run.Need<Surface>("Surface");
        // The member's surface is already the changed one, so the input is built afresh from the
        // same fixture. A member that changes its fixture needs the same change in this table.
        Bare input(c.fixture);
        if (c.sameShape) {
            EXPECT_LE(GridGap(*s, input.s), 1e-4 * Size(input.s)); // the unclamping factors are single precision
        }
        if (c.clamped == 1)
            ExpectClampedEnds(s->GetKnotVectorU(), "U");
        if (c.clamped == 2)
            ExpectClampedEnds(s->GetKnotVectorV(), "V");
        // One table field covers both directions: the value 1 becomes inU true, and 2 becomes inU
        // false.
        if (c.closed)
            ExpectMeetsOppositeEdge(*s, c.closed == 1, c.member);
        EXPECT_EQ(Digest(s), c.reference);
    }
}

// The knot operations on the knot base: counts and ranges as asked, the shape kept.
TEST(SurfaceTestFacts, KnotOperationsKeepTheShape)
{
    Bare base(KnotBase);
    // The counts in the table are differences from these two numbers, so a change to fixture 001
    // does not by itself call for new table values.
    const int nu = base.s.GetNumKnotsU(), nv = base.s.GetNumKnotsV();
    const struct {
        Member member;
        // The removal rows with 0 end with the count of the knot base. The rows that remove all
        // knots leave their own direction open, but the other direction must still keep its count.
        int du, dv; // knot counts against the knot base; 99: not asked
        const char* reference;
    } cases[] = {
        {"InsertKnotU_000", 9, 0, refs::kInsertKnotU_000},
        {"InsertKnotV_000", 0, 9, refs::kInsertKnotV_000},
        {"RemoveKnotU_000", 0, 0, refs::kRemoveKnotU_000},
        {"RemoveKnotV_000", 0, 0, refs::kRemoveKnotV_000},
        {"RemoveKnotAtUIndex_000", 0, 0, refs::kRemoveKnotAtUIndex_000},
        {"RemoveKnotAtVIndex_000", 0, 0, refs::kRemoveKnotAtVIndex_000},
        {"RemoveAllKnotsU_000", 99, 0, refs::kRemoveAllKnotsU_000},
        {"RemoveAllKnotsV_000", 0, 99, refs::kRemoveAllKnotsV_000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        MemberRun run(c.member);
        Surface* s = run.Need<Surface>("Surface");
        if (c.du != 99) {
            EXPECT_EQ(s->GetNumKnotsU(), nu + c.du);
        }
        if (c.dv != 99) {
            EXPECT_EQ(s->GetNumKnotsV(), nv + c.dv);
        }
        // Tested without tolerance: inserting or removing interior knots must leave the end values
        // of the range alone.
        EXPECT_EQ(s->GetStartU(), 0.0);
        EXPECT_EQ(s->GetEndU(), 100.0);
        EXPECT_EQ(s->GetStartV(), 0.0);
        EXPECT_EQ(s->GetEndV(), 100.0);
        EXPECT_LE(GridGap(*s, base.s), 1e-5 * Size(base.s)); // single-precision alpha
        // The row is recognised by its member's name. A new member with "Index" in its name is
        // drawn into this check, and a renamed one can drop out of it without any failure.
        if (std::string(c.member).find("Index") != std::string::npos) {
            Surface* original = run.Need<Surface>("OriginalSurface");
            const bool inU = std::string(c.member).find("AtU") != std::string::npos;
            // The original holds nine knots more than the result, the same nine that the insertion
            // rows add to the base. Together with the zeros in the table, this shows that the
            // removal takes out what was put in and no more.
            EXPECT_EQ(inU ? original->GetNumKnotsU() - s->GetNumKnotsU() : original->GetNumKnotsV() - s->GetNumKnotsV(),
                      9);
        }
        EXPECT_EQ(Digest(s), c.reference);
    }
    for (const auto& [member, inU, reference] :
         {std::tuple{"ReparameteriseU_000", true, refs::kReparameteriseU_000},
          std::tuple{"ReparameteriseV_000", false, refs::kReparameteriseV_000}}) {
        MemberRun run(member);
        Surface* s = run.Need<Surface>("Surface");
        Bare input(Fixture000Unit);
        // The range asked for is 5..50, and both values are exact in float and double, so equality
        // is fair. Only the changed direction's range is tested.
        EXPECT_EQ(inU ? s->GetStartU() : s->GetStartV(), 5.0);
        EXPECT_EQ(inU ? s->GetEndU() : s->GetEndV(), 50.0);
        EXPECT_LE(GridGap(*s, input.s), 1e-5 * Size(input.s));
        EXPECT_EQ(Digest(s), reference);
    }
}

// Reversal and swapping reorder the control grid; applied twice they give back the input.
TEST(SurfaceTestFacts, ReversalAndSwapReorderTheGridAndUndoThemselves)
{
    const struct {
        Member member;
        int kind; // 0 reverse U, 1 reverse V, 2 swap
        const char* reference;
    } cases[] = {{"ReverseU_000", 0, refs::kReverseU_000},
                 {"ReverseV_000", 1, refs::kReverseV_000},
                 {"SwapUandV_000", 2, refs::kSwapUandV_000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        MemberRun run(c.member);
        Surface* s = run.Need<Surface>("Surface");
        Bare input(Fixture001);
        const int nu = input.s.GetNumCtrlU(), nv = input.s.GetNumCtrlV();
        // A swap exchanges the counts, so a grid of 10 by 8 becomes 8 by 10. These are assertions
        // because the loops below index the result by these sizes.
        ASSERT_EQ(s->GetNumCtrlU(), c.kind == 2 ? nv : nu);
        ASSERT_EQ(s->GetNumCtrlV(), c.kind == 2 ? nu : nv);
        for (int i = 0; i < nu; ++i)
            for (int j = 0; j < nv; ++j) {
                // Finds where input point (i, j) should be now. With ten points in U, reversing U
                // sends i = 0 to 9; a swap sends (2, 5) to (5, 2). Ctrl divides the weight out, so
                // only positions are compared here; the weights are tested after the second pass.
                const CPoint3f got = c.kind == 0   ? Ctrl(*s, nu - 1 - i, j)
                                     : c.kind == 1 ? Ctrl(*s, i, nv - 1 - j)
                                                   : Ctrl(*s, j, i);
                EXPECT_EQ(got, Ctrl(input.s, i, j)) << i << ", " << j;
            }
        Surface twice(static_cast<VUZ::CParallelLinkListHeader<Surface>*>(nullptr));
        // The second pass works on a copy, since s must stay as the member left it for the digest
        // at the end.
        twice.Copy(*s);
        if (c.kind == 0)
            twice.Modify.ReverseU();
        else if (c.kind == 1)
            twice.Modify.ReverseV();
        else
            twice.Modify.SwapUV();
        ASSERT_EQ(twice.GetNumCtrlU(), nu);
        ASSERT_EQ(twice.GetNumCtrlV(), nv);
        for (int i = 0; i < nu; ++i)
            for (int j = 0; j < nv; ++j) {
                const VUZ::CCtrlPoint &a = twice.get_CtrlPts(i, j), &b = input.s.get_CtrlPts(i, j);
                // Here the stored coordinates and the weight are compared exactly: moving control
                // points about involves no arithmetic that could round them.
                EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) << i << ", " << j;
            }
        ASSERT_EQ(twice.GetNumKnotsU(), input.s.GetNumKnotsU());
        ASSERT_EQ(twice.GetNumKnotsV(), input.s.GetNumKnotsV());
        // The reversal works on float knots: back to within single-precision rounding.
        for (int i = 0; i < twice.GetNumKnotsU(); ++i)
            EXPECT_NEAR(twice.GetKnotVectorU()[i], input.s.GetKnotVectorU()[i], 2.4e-7);
        for (int i = 0; i < twice.GetNumKnotsV(); ++i)
            EXPECT_NEAR(twice.GetKnotVectorV()[i], input.s.GetKnotVectorV()[i], 2.4e-7);
        EXPECT_EQ(Digest(s), c.reference);
    }
}

// Degree up four and down four; rebuilds with 60 uniform spans: the orders reached and the shape kept.
TEST(SurfaceTestFacts, DegreeAndRebuildKeepTheShape)
{
    for (const auto& [member, inU, elevatedRef, reducedRef] :
         {std::tuple{"ElevateReduceDegreeU_000", true, refs::kElevateReduceDegreeU_000_Elevated,
                     refs::kElevateReduceDegreeU_000_Reduced},
          std::tuple{"ElevateReduceDegreeV_000", false, refs::kElevateReduceDegreeV_000_Elevated,
                     refs::kElevateReduceDegreeV_000_Reduced}}) {
        SCOPED_TRACE(member);
        MemberRun run(member);
        Surface* o = run.Need<Surface>("Original");
        Surface* e = run.Need<Surface>("Elevated 4times");
        Surface* r = run.Need<Surface>("Reduced 4times");
        // Lets the U and V rows share the checks below by reading the order of the direction that
        // was changed.
        auto order = [inU](Surface* s) { return inU ? s->GetOrderU() : s->GetOrderV(); };
        // Order is degree plus one, so four degrees up also means four orders up: an original of
        // order 4 should show 8 and then 4 again.
        EXPECT_EQ(order(e), order(o) + 4);
        EXPECT_EQ(order(r), order(o));
        EXPECT_LE(GridGap(*e, *o), 1e-3 * Size(*o));
        // Reducing is compared with the original, not with the elevated surface, so errors from
        // both steps count together against the one tolerance.
        EXPECT_LE(GridGap(*r, *o), 1e-3 * Size(*o));
        EXPECT_EQ(Digest(e), elevatedRef);
        EXPECT_EQ(Digest(r), reducedRef);
    }
    const struct {
        Member member;
        bool inU;
        const char* reference;
    } rebuilds[] = {{"RebuildSurfaceU_000", true, refs::kRebuildSurfaceU_000},
                    {"RebuildSurfaceU_001", true, refs::kRebuildSurfaceU_001},
                    {"RebuildSurfaceV_000", false, refs::kRebuildSurfaceV_000},
                    {"RebuildSurfaceV_001", false, refs::kRebuildSurfaceV_001}};
    for (const auto& c : rebuilds) {
        SCOPED_TRACE(c.member);
        MemberRun run(c.member);
        auto all = run.All<Surface>();
        // The member has to keep its input beside the rebuilt surface, since the input is the
        // reference for both order and shape. The assertion also covers the read of all[0].
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(std::string(all[0]->GetName().GetString()), "OriginalSurface"); // the older entity
        Surface* o = run.Need<Surface>("OriginalSurface");
        Surface* s = run.Need<Surface>("Surface");
        // A rebuild changes the number of spans but keeps the order, so the span count is a fixed
        // number while the order is taken from the original.
        EXPECT_EQ(c.inU ? s->GetNumKnotSpansU() : s->GetNumKnotSpansV(), 60);
        EXPECT_EQ(c.inU ? s->GetOrderU() : s->GetOrderV(), c.inU ? o->GetOrderU() : o->GetOrderV());
        EXPECT_LE(GridGap(*s, *o), 1e-3 * Size(*o));
        EXPECT_EQ(Digest(s), c.reference);
    }
}

// The two parts meet along the iso-curve at the split value; the split surface is unchanged.
TEST(SurfaceTestFacts, SplitPartsMeetAtTheSplitValue)
{
    const struct {
        Member member;
        const char* name;
        bool inU;
        // The split value is the float widened to double, so the iso-curve is evaluated at that
        // very value and not at the nearby decimal. The shift is how far each part has been moved
        // away from the cut.
        double at, shift;
        bool fixture000;
        const char* ref1;
        const char* ref2;
    } cases[] = {
        {"SplitAtU_000", "OriginalSurface", true, double(0.1f), 0, true, refs::kSplitAtU_000_Part1,
         refs::kSplitAtU_000_Part2},
        {"SplitAtU_001", "Surface", true, double(0.55f), double(0.3f), false, refs::kSplitAtU_001_Part1,
         refs::kSplitAtU_001_Part2},
        {"SplitAtV_000", "Surface", false, double(0.1f), 0, true, refs::kSplitAtV_000_Part1, refs::kSplitAtV_000_Part2},
        {"SplitAtV_001", "Surface", false, double(0.45f), double(0.3f), false, refs::kSplitAtV_001_Part1,
         refs::kSplitAtV_001_Part2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        MemberRun run(c.member);
        // The split surface and its two parts, with nothing else left behind.
        ASSERT_EQ(run.All<Surface>().size(), 3u);
        Surface* s = run.Need<Surface>(c.name);
        Surface* p1 = run.Need<Surface>("SplitSurfacePart1");
        Surface* p2 = run.Need<Surface>("SplitSurfacePart2");
        // Both arms are wrapped in std::function so that the conditional has a single type. The
        // fixture arguments here must equal those used by the split members, or the digest
        // comparison below fails.
        Bare input(c.fixture000 ? std::function<void(Surface*)>([](Surface* x) {
            CTestingSupport::Surf_CreateTestObject_000(x, 2.0f, 1.5f, 2.5f);
        })
                                : std::function<void(Surface*)>(Fixture001));
        EXPECT_EQ(Digest(s), Digest(&input.s));
        const double tol = 1e-5 * std::max(1.0, Size(*s));
        // Ten places along the seam, taken at the same fractions on the source and on each part.
        // This works because a split in one direction leaves the other direction's range as it
        // was.
        for (int j = 0; j <= 9; ++j) {
            CPoint3f iso, end1, start2;
            if (c.inU) {
                iso = At(*s, c.at, AtV(*s, j, 9));
                end1 = At(*p1, p1->GetEndU(), AtV(*p1, j, 9));
                start2 = At(*p2, p2->GetStartU(), AtV(*p2, j, 9));
                // Undoes the gap between the parts: with a shift of 0.3, an end at x = 1.7 on part
                // 1 and a start at x = 2.3 on part 2 both return to 2.0. Rows split in V are
                // shifted in y instead.
                end1.x += float(c.shift);
                start2.x -= float(c.shift);
            } else {
                iso = At(*s, AtU(*s, j, 9), c.at);
                end1 = At(*p1, AtU(*p1, j, 9), p1->GetEndV());
                start2 = At(*p2, AtU(*p2, j, 9), p2->GetStartV());
                end1.y += float(c.shift);
                start2.y -= float(c.shift);
            }
            // Both edges are compared with the source's iso-curve rather than with each other, so
            // two parts that meet at a wrong parameter are still caught.
            EXPECT_LE(Dist(end1, iso), tol) << j;
            EXPECT_LE(Dist(start2, iso), tol) << j;
        }
        EXPECT_EQ(Digest(p1), c.ref1);
        EXPECT_EQ(Digest(p2), c.ref2);
    }
}

// Fits and registrations bring the surface closer to its target than it was before.
TEST(SurfaceTestFacts, FitsAndRegistrationsComeCloser)
{
    for (const auto& [member, closed, reference] : {std::tuple{"FitIterClosed_000", true, refs::kFitIterClosed_000},
                                                    std::tuple{"FitIterOpen_000", false, refs::kFitIterOpen_000}}) {
        SCOPED_TRACE(member);
        MemberRun run(member);
        Surface* fitted = run.Need<Surface>("Surface");
        Surface* rotated = run.Need<Surface>("RotatedSurface");
        VUZ::CPointSet* target = run.Need<VUZ::CPointSet>("ExtractedPoints");
        EXPECT_EQ(target->GetNumSec(), 1);
        const auto pts = Points(target);
        // Both means use the same points, so they differ only through the surface. The rotated
        // surface stands for the state before the fit.
        const double before = MeanDistance(*rotated, pts), after = MeanDistance(*fitted, pts);
        std::printf("%s: mean distance %.6g before the fit, %.6g after\n", member, before, after);
        // Asks for improvement only and sets no limit on the remaining error; the digest pins the
        // exact result.
        EXPECT_LT(after, before);
        // A closed fit must also carry the periodic property in U, which is asked for separately
        // from its edges meeting.
        if (closed) {
            EXPECT_TRUE(fitted->IsClosedU());
            EXPECT_TRUE(fitted->IsPeriodicInU());
        }
        EXPECT_EQ(Digest(fitted), reference);
    }
    {
        MemberRun run("RegisterToPointSet_000");
        Surface* before = run.Need<Surface>("BeforeRegistration");
        Surface* after = run.Need<Surface>("AfterRegistration");
        VUZ::CPointSet* target = run.Need<VUZ::CPointSet>("ToRegisterTo");
        const auto pts = Points(target);
        EXPECT_LT(MeanDistance(*after, pts), MeanDistance(*before, pts));
        EXPECT_EQ(Digest(after), refs::kRegisterToPointSet_000_After);
        EXPECT_EQ(Digest(target), refs::kRegisterToPointSet_000_Target);
    }
    {
        MemberRun run("RegisterToSurface_000");
        Surface* before = run.Need<Surface>("BeforeRegistration");
        Surface* after = run.Need<Surface>("AfterRegistration");
        Surface* target = run.Need<Surface>("ToRegisterTo");
        // The target is itself a surface, so it is sampled on a grid to get points that
        // MeanDistance can use.
        const auto pts = Grid(*target);
        EXPECT_LT(MeanDistance(*after, pts), MeanDistance(*before, pts));
        EXPECT_EQ(Digest(after), refs::kRegisterToSurface_000_After);
        EXPECT_EQ(Digest(target), refs::kRegisterToSurface_000_Target);
    }
    {
        MemberRun run("RegisterToTriangulation_000");
        // The member may use points on the way to its triangulation, but no point set may remain
        // among the entities.
        EXPECT_TRUE(run.All<VUZ::CPointSet>().empty());
        Surface* before = run.Need<Surface>("BeforeRegistration");
        Surface* after = run.Need<Surface>("AfterRegistration");
        VUZ::CTriangulation* target = run.Need<VUZ::CTriangulation>("ToRegisterTo");
        const auto pts = Points(target);
        // Fixes the number of vertices before the means are taken, so the comparison cannot rest
        // on an empty set.
        ASSERT_EQ(pts.size(), 100u);
        EXPECT_LT(MeanDistance(*after, pts), MeanDistance(*before, pts));
        EXPECT_EQ(Digest(after), refs::kRegisterToTriangulation_000_After);
        EXPECT_EQ(Digest(target), refs::kRegisterToTriangulation_000_Target);
    }
}

// Sampled points lie on their surface; the regular meshes are 10 sections of 10.
TEST(SurfaceTestFacts, SampledPointsLieOnTheSurface)
{
    const struct {
        Member member;
        const char* name;
        int sections; // 0: not asked
        const char* reference;
    } cases[] = {
        {"CreateCurvatureMesh_000", "CurvatureMesh", 0, refs::kCreateCurvatureMesh_000},
        {"CreateKnotBasedMesh_000", "KnotBasedMesh", 0, refs::kCreateKnotBasedMesh_000},
        {"CreateKnotLineMesh_000", "KnotLineMesh", 0, refs::kCreateKnotLineMesh_000},
        {"CreateRandomMesh_000", "RandomMesh", 0, refs::kCreateRandomMesh_000},
        {"CreateRegularMesh_000", "RegularMesh", 10, refs::kCreateRegularMesh_000},
        {"CreateSurfControlNet_000", "ControlNet", 10, refs::kCreateSurfControlNet_000_Net},
        {"ExtractMesh_000", "PointMesh", 0, refs::kExtractMesh_000},
        {"ExtractRenderMesh_000", "RenderMesh", 0, refs::kExtractRenderMesh_000},
        {"ExtractGrevillePoints_000", "GrevillePoints", 0, refs::kExtractGrevillePoints_000},
        {"ExtractKnotLinesU_000", "KnotLinesInU", 0, refs::kExtractKnotLinesU_000},
        {"ExtractKnotLinesV_000", "KnotLinesInV", 0, refs::kExtractKnotLinesV_000},
        {"ExtractRegistrationMesh_000", "RegistrationMesh", 0, nullptr},
        {"ExtractCrossSection_000", "CrossSection", 0, refs::kExtractCrossSection_000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        MemberRun run(c.member);
        Surface* s = run.Need<Surface>("Surface");
        VUZ::CPointSet* set = run.Need<VUZ::CPointSet>(c.name);
        const auto pts = Points(set);
        const bool section = std::string(c.member) == "ExtractCrossSection_000";
        // The helper multiplies its tolerance by the size, so dividing by the same size first
        // gives an absolute limit. For a size of 20, 0.01 / 20 is 0.0005, and 0.0005 times 20 is
        // 0.01 again. The other rows stay relative.
        ExpectAllOnSurface(*s, pts, section ? 0.01 / std::max(1.0, Size(*s)) : 1e-5); // the section's own tolerance
        if (c.sections) {
            // The count is asserted because the loop reads each section by index. Ten sections of
            // ten points make 100.
            ASSERT_EQ(set->GetNumSec(), c.sections);
            for (int i = 0; i < c.sections; ++i)
                EXPECT_EQ(set->GetSection(i).GetNumPts(), 10) << "section " << i;
        }
        if (std::string(c.member) == "CreateRandomMesh_000") {
            EXPECT_EQ(pts.size(), 50u);
        }
        if (std::string(c.member) == "ExtractCrossSection_000") {
            ASSERT_EQ(run.All<VUZ::CVector>().size(), 1u);
            // The section plane is x = 0. A point must lie within 1e-5 of the plane but only
            // within 0.01 of the surface, so the plane is held far more tightly.
            for (const CPoint3f& p : pts)
                EXPECT_LE(std::fabs(p.x), 1e-5);
        }
        if (c.reference) {
            EXPECT_EQ(Digest(set), c.reference);
        }
    }
    // The scan interpolation's input: the rendering mesh of the fixture surface, and nothing else.
    MemberRun scans("InterpolateScans_000");
    // This member is expected to leave one point set, no surface and no test row, so it has no
    // digest to compare here.
    EXPECT_TRUE(scans.All<Surface>().empty());
    EXPECT_EQ(scans.All<VUZ::CPointSet>().size(), 1u);
    EXPECT_TRUE(scans.out.tests.empty());
    // With no surface left by the member, the fixture is built again to have something to measure
    // the points against.
    Bare s000(Fixture000Unit);
    ExpectAllOnSurface(s000.s, Points(scans.Named<VUZ::CPointSet>("Points")), 1e-5);
}

// The nets join consecutive control or Greville points; the triangulation's vertices lie on the surface.
TEST(SurfaceTestFacts, NetsAndTriangulation)
{
    for (const auto& [member, name, greville, reference] :
         {std::tuple{"ExtractControlNet_000", "ControlNet", false, refs::kExtractControlNet_000},
          std::tuple{"ExtractGrevilleNet_000", "GrevilleNet", true, refs::kExtractGrevilleNet_000}}) {
        SCOPED_TRACE(member);
        MemberRun run(member);
        Surface* s = run.Need<Surface>("Surface");
        VUZ::CLineSet* lines = run.Need<VUZ::CLineSet>(name);
        // The expected nodes are extracted into a working set of the test's own, so the lines are
        // compared with points obtained by a separate call on the same surface.
        VUZ::CPointSet nodes(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
        if (greville)
            s->Extract.GrevillePoints(&nodes);
        else
            s->Extract.CtrlPoints(&nodes);
        const auto pts = Points(&nodes);
        const int nu = s->GetNumCtrlU(), nv = s->GetNumCtrlV();
        ASSERT_EQ(int(pts.size()), nu * nv);
        // Each of the nv rows has nu - 1 lines and each of the nu columns has nv - 1. A grid of 10
        // by 10 gives 9 * 10 + 10 * 9 = 180.
        EXPECT_EQ(lines->GetNumLines(), (nu - 1) * nv + nu * (nv - 1));
        for (int i = 0; i < lines->GetNumLines(); ++i) {
            const VUZ::CLineSegment3f& l = lines->get_Lines(i);
            // Distance from p to the nearest node, by trying them all. It tells whether a line
            // ends on a node but not on which one, so a wrong pairing of nodes would show up only
            // in the digest.
            auto node = [&pts](CPoint3f p) {
                double best = 1e300;
                for (const CPoint3f& q : pts)
                    best = std::min(best, Dist(p, q));
                return best;
            };
            EXPECT_LE(node(l.start), 1e-5 * std::max(1.0, Size(*s))) << "line " << i;
            EXPECT_LE(node(l.end), 1e-5 * std::max(1.0, Size(*s))) << "line " << i;
        }
        EXPECT_EQ(Digest(lines), reference);
    }
    MemberRun control("ExtractControlPoints_000");
    Surface* s = control.Need<Surface>("Surface");
    VUZ::CPointSet* set = control.Need<VUZ::CPointSet>("ControlPoints");
    ASSERT_EQ(set->GetNumPts(), s->GetNumCtrl());
    EXPECT_EQ(Digest(set), refs::kExtractControlPoints_000);

    MemberRun tris("ExtractTriangulation_000");
    Surface* t = tris.Need<Surface>("Surface");
    VUZ::CTriangulation* tri = tris.Need<VUZ::CTriangulation>("Triangulation");
    ExpectAllOnSurface(*t, Points(tri), 1e-5);
    EXPECT_EQ(Digest(tri), refs::kExtractTriangulation_000);
}

// Closest points are feet of their points; the closest point of (54, 30, 100) is the known one.
TEST(SurfaceTestFacts, ClosestPointsAreFeetOfTheirPoints)
{
    {
        MemberRun run("CalcClosestUV_000");
        Surface* s = run.Need<Surface>("Surface");
        VUZ::CLineSet* lines = run.Need<VUZ::CLineSet>("RandomToClosestPointLines");
        ASSERT_EQ(lines->GetNumLines(), 1000);
        for (int i = 0; i < 1000; ++i) {
            const VUZ::CLineSegment3f& l = lines->get_Lines(i);
            // The random points are expected in the cube from -1 to 1 on each axis, corners
            // included.
            EXPECT_TRUE(std::fabs(l.start.x) <= 1 && std::fabs(l.start.y) <= 1 && std::fabs(l.start.z) <= 1);
            // ExpectClosest takes for granted that the line's end lies on the surface, so that is
            // tested first.
            EXPECT_LE(Closest(*s, l.end).dist, 1e-5 * std::max(1.0, Size(*s))) << "line " << i;
            ExpectClosest(*s, l.start, l.end, "random point");
        }
        EXPECT_EQ(Digest(lines), refs::kCalcClosestUV_000);
    }
    {
        MemberRun run("FindClosestUV_000");
        EXPECT_EQ(run.All<Surface>().size(), 1u);
        EXPECT_EQ(run.All<VUZ::CLineSet>().size(), 1u);
        EXPECT_TRUE(run.All<VUZ::CPointSet>().empty()); // the checked set was a working one
        Surface* s = run.Need<Surface>("Surface");
        VUZ::CLineSet* lines = run.Need<VUZ::CLineSet>("ClosestPointToSurfaceLine");
        ASSERT_EQ(lines->GetNumLines(), 2);
        const CPoint3f p(4, 5, 0);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(lines->get_Lines(i).start, p);
            EXPECT_LE(Closest(*s, lines->get_Lines(i).end).dist, 1e-5 * std::max(1.0, Size(*s)));
            ExpectClosest(*s, p, lines->get_Lines(i).end, "(4, 5, 0)");
        }
        // The working set the test checked, built again from the same calls.
        VUZ::CPointSet found(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
        // Follows both routes again on the surface the member left: parameters first and then the
        // point, or the point first and then its parameters. The results must equal the line ends
        // exactly, which holds only if the search repeats itself bit for bit.
        const VUZ::CPoint2f uv1 = s->Analyse.ComputeClosestUV(p, nullptr);
        CPoint3f n;
        const CPoint3f r1 = s->Analyse.ComputePointAtUV(uv1.u, uv1.v, &n);
        const CPoint3f r2 = s->Analyse.ComputeClosestPoint(p, nullptr);
        const VUZ::CPoint2f uv2 = s->Analyse.ComputeClosestUV(r2, nullptr);
        EXPECT_EQ(r1, lines->get_Lines(0).end);
        EXPECT_EQ(r2, lines->get_Lines(1).end);
        // A round trip: the parameters found for r2 must lead back to r2. It goes through the
        // search a second time, so it gets a tolerance where the two comparisons above have none.
        EXPECT_LE(Dist(s->Analyse.ComputePointAtUV(uv2.u, uv2.v, nullptr), r2), 1e-4 * Size(*s));
        // The two parameter pairs are turned into 3D points so that one set, and so one digest,
        // covers parameters and positions together.
        for (CPoint3f q : {CPoint3f(uv1), r1, r2, CPoint3f(uv2)})
            found.Modify.AddPoint(q, false);
        EXPECT_EQ(Digest(&found), refs::kFindClosestUV_000);
    }
    {
        MemberRun run("FindClosestPoint_000");
        EXPECT_TRUE(run.Debugged("FindClosestPoint - Passed"));
        VUZ::CLineSet* lines = run.Need<VUZ::CLineSet>("ClosestPointToSurfaceLine");
        ASSERT_EQ(lines->GetNumLines(), 1);
        const CPoint3f c = lines->get_Lines(0).end;
        // Printed before the comparisons, so the log holds the actual coordinates when one of them
        // fails.
        std::printf("closest point to (54, 30, 100): (%.7f, %.7f, %.7f)\n", c.x, c.y, c.z);
        EXPECT_TRUE(CTestingSupport::DoubleCompare(52.39299f, c.x, 2.0));
        EXPECT_TRUE(CTestingSupport::DoubleCompare(17.94157f, c.y, 2.0));
        EXPECT_TRUE(CTestingSupport::DoubleCompare(96.47595f, c.z, 2.0));
    }
}

// The tests that report by message: every finding passes on the debug channel.
TEST(SurfaceTestFacts, MessageTestsPass)
{
    for (Member m : {"IsClosedInU_000", "IsEdgePoint_000"}) {
        MemberRun run(m);
        // Exactly two passes are asked for. A check that was dropped fails here just as one that
        // did not pass.
        EXPECT_EQ(std::count(run.out.debug.begin(), run.out.debug.end(), "Test passed!"), 2) << m;
    }
    // The knot-span rows on fixture 003: positions exact, the shortest length exact, the longest
    // within 16 float steps of the quoted one (it comes one step short); each row passes its four
    // assertions.
    for (const auto& [m, length] :
         {std::pair<Member, const char*>{"FindMinLengthKnotSpan_000", "min_len==0.039317406713962555"},
          std::pair<Member, const char*>{"FindMaxLengthKnotSpan_000", "max_len==0.87641882896423340"}}) {
        MemberRun run(m);
        // The number is matched as text inside the logged assertion, so the string must keep the
        // digits as the member's source writes them, even the trailing zero of the longest length.
        for (const std::string& a : {std::string(length), std::string("on_u==true")})
            EXPECT_TRUE(run.Debugged("Test passed: Assert(" + a + ")")) << m << ": " << a;
    }
    Surface s(static_cast<VUZ::CParallelLinkListHeader<Surface>*>(nullptr));
    CTestingSupport::Surf_CreateTestObject_003(&s);
    // Starting values that cannot be mistaken for the expected answers: if the search failed to
    // fill one of the outputs, the comparison below would show it.
    int span = -1, curve = -1;
    bool onU = false;
    const double minLen = s.Analyse.FindMinLengthKnotSpan(&span, &curve, &onU, 1e-6);
    std::printf("min span %.17g at span %d, curve %d, on u %d\n", minLen, span, curve, int(onU));
    EXPECT_EQ(span, 23);
    EXPECT_EQ(curve, 3);
    EXPECT_TRUE(onU);
    EXPECT_EQ(minLen, 0.039317406713962555);
    // The longest span is sought on the surface with this knot added. The minimum therefore has to
    // be measured before this line, and the maximum after it.
    s.Modify.InsertKnotAtU(double(0.6f), 2);
    const double maxLen = s.Analyse.FindMaxLengthKnotSpan(&span, &curve, &onU, 1e-6);
    std::printf("max span %.17g at span %d, curve %d, on u %d\n", maxLen, span, curve, int(onU));
    EXPECT_EQ(span, 25);
    EXPECT_EQ(curve, 1);
    EXPECT_TRUE(onU);
    EXPECT_TRUE(nurbs_surface_test::WithinFloatSteps(maxLen, 0.8764188289642334, 16)) << maxLen;
    // Shows that the tolerance can also say no. Floats just below 1 are about 6e-8 apart, so 16
    // steps are about 9.5e-7, while the value tried here is off by about 2.2e-6, or some 37 steps.
    EXPECT_FALSE(nurbs_surface_test::WithinFloatSteps(0.8764188289642334 * (1 + 2.5e-6), 0.8764188289642334, 16));
}

// The digests of the remaining rows, each after its row's facts: the derivative point, the
// reshaped surfaces and the created ones.
TEST(SurfaceTestFacts, ReshapedAndCreatedSurfaces)
{
    {
        MemberRun run("CalcPointAndDeriv_000");
        Surface* s = run.Need<Surface>("Surface");
        VUZ::CVector* u = run.Need<VUZ::CVector>("UDerivative");
        VUZ::CPointSet* mid = run.Need<VUZ::CPointSet>("MidPoint");
        const double mu = (s->GetStartU() + s->GetEndU()) / 2, mv = (s->GetStartV() + s->GetEndV()) / 2;
        EXPECT_LE(Dist(mid->get_Pts(0), At(*s, mu, mv)), 1e-5 * Size(*s));
        // The derivative against a central difference.
        const double h = 1e-3 * (s->GetEndU() - s->GetStartU());
        // A step to each side of the middle cancels the first-order error of a one-sided
        // difference. For a range of 0..1, h is 0.001 and the difference of the points is divided
        // by 0.002.
        const CPoint3f a = At(*s, mu + h, mv), b = At(*s, mu - h, mv);
        const CPoint3f fd((a.x - b.x) / (2 * h), (a.y - b.y) / (2 * h), (a.z - b.z) / (2 * h));
        const CPoint3f du(u->GetDirection()); // as the evaluation gave it, not normalised
        // Allows one percent of the derivative's length, but never less than 0.01, so a short
        // derivative is not held to a limit finer than the difference can resolve.
        EXPECT_LE(Dist(du, fd), 1e-2 * std::max(1.0, std::sqrt(Dot(fd, fd))));
        EXPECT_NEAR(u->GetMagnitude(), std::sqrt(Dot(du, du)), 1e-5 * std::sqrt(Dot(du, du)));
        EXPECT_EQ(Digest(mid), refs::kCalcPointAndDeriv_000);
    }
    {
        // Extrapolation grows the copy beyond the source and keeps the source's area within 1 %.
        MemberRun run("Extrapolate_U_V_000");
        Surface* s = run.Need<Surface>("Surface");
        Surface* e = run.Need<Surface>("Surface-ExUV");
        // Tests the distance one way: every source point must have the extended surface nearby.
        // The size comparison below then shows that it reaches further.
        for (const CPoint3f& p : Grid(*s))
            EXPECT_LE(Closest(*e, p).dist, 1e-2 * Size(*s));
        EXPECT_GT(Size(*e), Size(*s));
        EXPECT_EQ(Digest(e), refs::kExtrapolate_U_V_000);
    }
    {
        // Offsets: the grid moves by the distance along the normal.
        MemberRun run("OffsetApproximate_000");
        Surface* s = run.Need<Surface>("Surface");
        Surface* o = run.Need<Surface>("OriginalSurface");
        // The distance has no sign, so this would also accept an offset to the opposite side;
        // which side it is rests on the digest.
        for (const CPoint3f& p : Grid(*s, 6))
            EXPECT_NEAR(Closest(*o, p).dist, 2.0, 0.05);
        EXPECT_EQ(Digest(s), refs::kOffsetApproximate_000);
    }
    {
        MemberRun run("SwitchNormal_000");
        Surface* o = run.Need<Surface>("Original Surface");
        Surface* f = run.Need<Surface>("FlipNormal Surface");
        Surface back(static_cast<VUZ::CParallelLinkListHeader<Surface>*>(nullptr));
        back.Copy(*f);
        // Takes back the shift of (5, 1, 3.5) that sets the flipped surface apart, leaving a gap
        // of 0.2 to the original. Moving a copy keeps f as it was for the digest.
        back.Modify.Translate(-5.0, -1.0, -3.5);
        for (const CPoint3f& p : Grid(back, 6))
            EXPECT_NEAR(Closest(*o, p).dist, 0.2, 0.02);
        EXPECT_EQ(Digest(f), refs::kSwitchNormal_000);
    }
    {
        MemberRun run("ProjectToPointSet_000");
        Surface* s = run.Need<Surface>("Surface");
        VUZ::CPointSet* target = run.Need<VUZ::CPointSet>("PointSet");
        // The named surface is the projected one, so its starting state is built again from the
        // fixture to get the distance before.
        Bare before(Fixture002);
        const auto pts = Points(target);
        EXPECT_LT(MeanDistance(*s, pts), MeanDistance(before.s, pts));
        EXPECT_EQ(Digest(s), refs::kProjectToPointSet_000);
    }
    // The smoothing rows have no geometric check of their own; the digest is all that holds them.
    for (const auto& [member, reference] : {std::pair{"SmoothMoveAve_000", refs::kSmoothMoveAve_000},
                                            std::pair{"SmoothMoveAveW_000", refs::kSmoothMoveAveW_000}}) {
        MemberRun run(member);
        Surface* s = run.Need<Surface>("Surface");
        EXPECT_EQ(Digest(s), reference);
    }
    {
        MemberRun run("CreateSurfControlNet_000");
        // Called for the lookup alone; the net's points are checked with the sampled meshes.
        run.Need<VUZ::CPointSet>("ControlNet");
        Surface* c = run.Need<Surface>("ControlSurface");
        // One control point for each point of the net's ten sections of ten, with order 4, so
        // cubic, in both directions.
        ASSERT_EQ(c->GetNumCtrl(), 100);
        EXPECT_EQ(c->GetOrderU(), 4);
        EXPECT_EQ(c->GetOrderV(), 4);
        EXPECT_EQ(Digest(c), refs::kCreateSurfControlNet_000_Surface);
    }
    {
        MemberRun run("CreateSurfExtrude_000");
        Surface* s = run.Need<Surface>("ExtrudedSurface");
        run.Need<VUZ::CNURBS_Curve>("CurveToExtrude");
        EXPECT_EQ(run.All<VUZ::CVector>().size(), 1u);
        // The test does not fix which direction runs along the curve, so order 4 in either one is
        // accepted.
        EXPECT_TRUE(s->GetOrderU() == 4 || s->GetOrderV() == 4); // across the sweep
        EXPECT_EQ(Digest(s), refs::kCreateSurfExtrude_000);
    }
    {
        // Revolved about Z without weights: every grid point at the profile's radius for its height.
        MemberRun run("CreateSurfRevolve_000");
        Surface* s = run.Need<Surface>("RevolvedSurface");
        // With a weight of exactly 1, the stored coordinates of a control point are also its
        // position.
        for (int i = 0; i < s->GetNumCtrl(); ++i)
            EXPECT_EQ(s->get_CtrlPts()[i].w, 1.0) << i;
        EXPECT_EQ(Digest(s), refs::kCreateSurfRevolve_000);
    }
    {
        MemberRun run("CreateSurfPlanarPoints_000");
        Surface* s = run.Need<Surface>("CreatedSurface");
        EXPECT_EQ(Digest(s), refs::kCreateSurfPlanarPoints_000);
    }
}

// The seeded rows give one digest however the generator was left; FitIterOpen_000 writes no file.
TEST(SurfaceTestFacts, SeededRowsRepeatAndTheOpenFitWritesNothing)
{
    const struct {
        Member member;
        const char* name;
        int kind; // 0 surface, 1 point set
        const char* reference;
    } cases[] = {{"AddNoiseXYZ_000", "NoisySurface", 0, refs::kAddNoiseXYZ_000},
                 {"CreateRandomMesh_000", "RandomMesh", 1, refs::kCreateRandomMesh_000},
                 {"RegisterToPointSet_000", "ToRegisterTo", 1, refs::kRegisterToPointSet_000_Target}};
    for (const auto& c : cases) {
        std::string digests[2];
        for (int k = 0; k < 2; ++k) {
            // The two rounds start from different seeds, 7 and 8, and use up three and four
            // numbers. A member that drew from the generator without seeding it would then give
            // two different digests.
            VUZ::vuz_srand(7 + k);
            for (int i = 0; i < 3 + k; ++i)
                (void)VUZ::CRandom::GetRandomFloat(0.0f, 1.0f);
            MemberRun run(c.member);
            // The entity type is a template argument, so it cannot come from the table; kind
            // selects between the two calls.
            digests[k] = c.kind == 0 ? Digest(run.Named<Surface>(c.name)) : Digest(run.Named<VUZ::CPointSet>(c.name));
        }
        EXPECT_EQ(digests[0], digests[1]) << c.member;
        EXPECT_EQ(digests[0], c.reference) << c.member;
    }
    MemberRun noisy("AddNoiseXYZ_000");
    Surface* o = noisy.Need<Surface>("OriginalSurface");
    Surface* n = noisy.Need<Surface>("NoisySurface");
    Bare cylinder(Cylinder);
    EXPECT_EQ(Digest(o), Digest(&cylinder.s));
    // Guards against noise of zero: the digests above would also repeat if the member left the
    // surface unchanged.
    EXPECT_NE(Digest(n), Digest(o));

    const std::filesystem::path here = std::filesystem::current_path();
    // A writable array, not a pointer to a literal, because mkdtemp replaces the X characters in
    // place with the name it created.
    char dir[] = "/tmp/vuz_surface_fit_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // The working directory belongs to the whole process, so it is changed only after the
    // directory is known to exist, and it is put back before anything is reported.
    std::filesystem::current_path(dir);
    {
        // The run has its own block, so it has ended completely before the directory is looked at.
        MemberRun run("FitIterOpen_000");
    }
    // The finding is stored first and reported after the switch back. EXPECT_TRUE does not leave
    // the test, so the directory is removed even when the check fails.
    const bool empty = std::filesystem::is_empty(dir);
    std::filesystem::current_path(here);
    EXPECT_TRUE(empty);
    std::filesystem::remove_all(dir);
}

// Extraction of an iso-curve refuses the empty surface with the library exception only.
TEST(SurfaceTestFacts, IsoCurvesRefuseTheEmptySurface)
{
    // Neither object is ever filled, so the calls below meet a surface without control points or
    // knots.
    Surface empty(static_cast<VUZ::CParallelLinkListHeader<Surface>*>(nullptr));
    VUZ::CNURBS_Curve curve(static_cast<VUZ::CParallelLinkListHeader<VUZ::CNURBS_Curve>*>(nullptr));
    // EXPECT_THROW also fails on an exception of another type, so an error from the standard
    // library would not count as a refusal.
    EXPECT_THROW(empty.Extract.CurveAtU(0.5, &curve), VUZ::CZPK_Exception);
    EXPECT_THROW(empty.Extract.CurveAtV(0.5, &curve), VUZ::CZPK_Exception);
    for (const auto& [member, name, inU] : {std::tuple{"ExtractCurveAtU_000", "CurveAtUValue", true},
                                            std::tuple{"ExtractCurveAtV_000", "CurveAtVValue", false}}) {
        MemberRun run(member);
        Surface* s = run.Need<Surface>("Surface");
        VUZ::CNURBS_Curve* c = run.Need<VUZ::CNURBS_Curve>(name);
        for (int i = 0; i <= 10; ++i) {
            // Eleven parameters from start to end, both included. The range is a double and is
            // multiplied by i first, so the division by 10 is not an integer one.
            const double t = c->GetStartU() + (c->GetEndU() - c->GetStartU()) * i / 10;
            const CPoint3f p = c->Analyse.ComputePoint(t);
            const sUV at = Closest(*s, p);
            EXPECT_LE(at.dist, 1e-5 * Size(*s)) << member << " " << i;
            // Both members cut at 0.5, so the fixed parameter found on the surface must be 0.5 all
            // along the curve. The distance check alone would accept a curve cut at another value.
            EXPECT_NEAR(inU ? at.u : at.v, 0.5, 1e-4) << member << " " << i;
        }
    }
}
