/*
 * Builds triangulations from ordered point sections, from regular grids and from index arrays, and
 * compares corners, neighbour links and error values with results worked out by hand. Point sets
 * are filled section by section and unlocked before they go out of scope. For refusals the target
 * mesh is seeded first and must still hold the seed afterwards, so input has to be checked before
 * the old content is dropped. The last test compares links with those from a separate adjacency
 * rebuild.
 */
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"
#include "VUZ/Entities/Triangulation/Create/tests/create_test_support.h"
#include "examples/sample_die.h"
#include "testing/mesh_digest.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

using namespace VUZ;
using vuz_test::Catch;
using P = CPoint3f;

namespace {

using namespace create_test;

TEST(FromOrderedPointSections, ZipsTwoOpenSections)
{
    vuz_test::OutputCapture out;
    CPointSet ps;
    // Points are numbered through the sections in order: 0 to 2 below, 3 and 4 above.
    Fill(ps, {{P(0, 0, 0), P(1, 0, 0), P(2, 0, 0)}, {P(0, 1, 0), P(2, 1, 0)}});
    Mesh m;
    EXPECT_TRUE(m.tri.Create.FromOrderedPointSections(ps));
    ASSERT_EQ(m.tri.GetNumPts(), 5);
    ASSERT_EQ(m.tri.GetNumTris(), 3);
    // Each triangle is (lower, upper, newly reached point), and the shorter diagonal decides which
    // section advances. From 0 and 3, the diagonal 3-1 is 1.41 and 0-4 is 2.24, so the lower
    // section moves to 1. From 1 and 3, 1-4 is shorter, so the upper one moves. It is then used
    // up, and the lower one finishes.
    EXPECT_EQ(m.Corners(0), (std::array<int, 3>{0, 3, 1}));
    EXPECT_EQ(m.Corners(1), (std::array<int, 3>{1, 3, 4}));
    EXPECT_EQ(m.Corners(2), (std::array<int, 3>{1, 4, 2}));
    // Triangles 0 and 1 share the rung 1-3, triangles 1 and 2 the rung 1-4. The sides along the
    // sections and the two end rungs stay open.
    const int links[3][3] = {{-1, 1, -1}, {0, -1, 2}, {1, -1, -1}};
    for (int t = 0; t < 3; ++t) {
        EXPECT_TRUE(m.tri.get_Tris(t).get_flag());
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(m.Nb(t, k), links[t][k]) << t << "," << k;
    }
    ASSERT_FALSE(out.shown.empty());
    EXPECT_EQ(out.shown.back(), "Number of triangles = 3");

    // Equal diagonals: the upper section advances first.
    CPointSet sq;
    Fill(sq, {{P(0, 0, 0), P(1, 0, 0)}, {P(0, 1, 0), P(1, 1, 0)}});
    m.tri.Create.FromOrderedPointSections(sq);
    ASSERT_EQ(m.tri.GetNumTris(), 2);
    EXPECT_EQ(m.Corners(0), (std::array<int, 3>{0, 2, 3}));
    EXPECT_EQ(m.Corners(1), (std::array<int, 3>{0, 3, 1}));
    ps.Unlock();
    sq.Unlock();
}

TEST(FromOrderedPointSections, ClosedRingsOpenSeamsAndFans)
{
    // The last point repeats the first, which marks the section as closed.
    const std::vector<P> lo = {P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0), P(0, 0, 0)};
    std::vector<P> hi;
    for (const P& p : lo)
        hi.push_back(P(p.x, p.y, 1));
    std::vector<P> top;
    for (const P& p : lo)
        top.push_back(P(p.x, p.y, 2));
    Mesh m;
    {
        CPointSet ps;
        Fill(ps, {lo, hi, top});
        m.tri.Create.FromOrderedPointSections(ps);
        // Each ring loses its repeated point when all are closed, so 3 x 4 points remain, and each
        // band has 4 + 4 triangles.
        ASSERT_EQ(m.tri.GetNumPts(), 12);
        ASSERT_EQ(m.tri.GetNumTris(), 16);
        m.ExpectMutual();
        // Each band a closed ring: every triangle has its two rung neighbours.
        for (int t = 0; t < 16; ++t) {
            int links = 0;
            for (int k = 0; k < 3; ++k)
                links += m.Nb(t, k) >= 0;
            // Corner 2 tells which ring advanced. If that is the bottom ring (points below 4) or
            // the top ring (8 and up), the side along it is open, which leaves two links. On the
            // middle ring the other band supplies the third.
            EXPECT_EQ(links, 3 - (t < 8 ? (m.Pt(t, 2) < 4) : (m.Pt(t, 2) >= 8))) << t;
            // Side 0 is the rung shared with the previous triangle; the first triangle of a band
            // finds it across the seam.
            EXPECT_GE(m.Nb(t, 0), 0);
        }
        ps.Unlock();
    }
    {
        // One open section of three points: closing points stay, nothing links across the seam.
        CPointSet ps;
        Fill(ps, {lo, {P(0, 0, 1), P(1, 0, 1), P(1, 1, 1)}});
        m.tri.Create.FromOrderedPointSections(ps);
        // 5 + 3 points, as the repeated one is kept, and 4 + 2 steps along the sections make six
        // triangles.
        ASSERT_EQ(m.tri.GetNumPts(), 8);
        ASSERT_EQ(m.tri.GetNumTris(), 6);
        m.ExpectMutual();
        EXPECT_EQ(m.Nb(0, 0), -1);
        const int last = 5;
        // The final rung is side 2 if the upper section (points 5 and up) made the last step, and
        // side 1 if the lower one did.
        EXPECT_EQ(m.Nb(last, m.Pt(last, 2) >= 5 ? 2 : 1), -1);
        ps.Unlock();
    }
    {
        // A one-point section gives a fan.
        CPointSet ps;
        // The single point has no successor, so only the other section can advance and point 0 is
        // in both triangles.
        Fill(ps, {{P(0.5f, 0.5f, 1)}, {P(0, 0, 0), P(1, 0, 0), P(1, 1, 0)}});
        m.tri.Create.FromOrderedPointSections(ps);
        ASSERT_EQ(m.tri.GetNumTris(), 2);
        for (int t = 0; t < 2; ++t)
            EXPECT_EQ(m.Pt(t, 0), 0);
        EXPECT_EQ(m.Corners(1), (std::array<int, 3>{0, 2, 3}));
        m.ExpectMutual();
        ps.Unlock();
    }
}

TEST(FromOrderedPointSections, RefusalsLeaveTheTarget)
{
    Mesh m;
    m.Seed();
    CPointSet one;
    Fill(one, {{P(0, 0, 0), P(1, 0, 0)}});
    auto t = Catch([&] { m.tri.Create.FromOrderedPointSections(one); });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(t.Says("Point set has fewer than two scans.")) << t.text;
    EXPECT_EQ(t.Param(), "orderedPts");
    m.ExpectSeed();

    // Error values in the first section but not the second.
    CPointSet errs;
    Fill(errs, {{P(0, 0, 0), P(1, 0, 0)}, {P(0, 1, 0), P(1, 1, 0)}});
    errs.GetSection(0).CheckSpace(2, 0x80);
    // The unary plus turns each lambda into a function pointer; two lambdas have different types
    // and could not share one list.
    for (auto* call : {+[](Mesh&mm, CPointSet&p) { mm.tri.Create.FromOrderedPointSections(p); },
                       +[](Mesh&mm, CPointSet&p) { mm.tri.Create.FromRegularPointsSet(p); }}) {
        t = Catch([&] { call(m, errs); });
        EXPECT_EQ(t.reason, ZPK_INDEX_OUT_OF_RANGE) << t.text;
        m.ExpectSeed();
    }
    // With every section carrying them, they travel with the points.
    errs.GetSection(1).CheckSpace(2, 0x80);
    // Point 1 of the second section follows the two points of the first, so its value is expected
    // at index 3.
    errs.GetSection(1).set_Err(1, 2.5);
    m.tri.Create.FromOrderedPointSections(errs);
    ASSERT_NE(m.tri.get_Error(), nullptr);
    EXPECT_EQ(m.tri.get_Error(3), 2.5);

    CPointSet empty;
    // Two sections that exist but hold no points.
    empty.CheckSpace(2, 0, 1);
    EXPECT_EQ(empty.GetNumSec(), 2);
    if (empty.GetNumSec() == 2) {
        // The successful build above replaced the seed, so it is laid down again.
        m.Seed();
        t = Catch([&] { m.tri.Create.FromOrderedPointSections(empty); });
        EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
        EXPECT_TRUE(t.Says("Point set has an empty section.")) << t.text;
        m.ExpectSeed();
    }
    one.Unlock();
    errs.Unlock();
    empty.Unlock();
}

TEST(FromRegularPointsSet, GridAndRefusals)
{
    Mesh m;
    CPointSet grid;
    Fill(grid, {{P(0, 0, 0), P(1, 0, 0)}, {P(0, 1, 0), P(1, 1, 0)}});
    EXPECT_TRUE(m.tri.Create.FromRegularPointsSet(grid));
    ASSERT_EQ(m.tri.GetNumTris(), 2);
    // Each square is split along the diagonal between its second and third points, 1 and 2, which
    // becomes side 1 of the first triangle and side 0 of the second.
    EXPECT_EQ(m.Corners(0), (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(m.Corners(1), (std::array<int, 3>{2, 1, 3}));
    EXPECT_EQ(m.Nb(0, 1), 1);
    EXPECT_EQ(m.Nb(1, 0), 0);

    CPointSet big;
    Fill(big, {{P(0, 0, 0), P(1, 0, 0), P(2, 0, 0)},
               {P(0, 1, 0), P(1, 1, 0), P(2, 1, 0)},
               {P(0, 2, 0), P(1, 2, 0), P(2, 2, 0)}});
    m.tri.Create.FromRegularPointsSet(big);
    ASSERT_EQ(m.tri.GetNumTris(), 8);
    m.ExpectMutual();
    int inner = 0;
    for (int t = 0; t < 8; ++t)
        for (int k = 0; k < 3; ++k)
            inner += m.Nb(t, k) >= 0;
    EXPECT_EQ(inner, 16); // 8 interior sides, each linked both ways

    struct Case {
        Sections secs;
        EZPKExceptionReason reason;
        const char* text;
    };
    const Case cases[] = {
        {{}, ZPK_INDEX_OUT_OF_RANGE, ""},
        {{{P(0, 0, 0), P(1, 0, 0)}}, ZPK_INVALID_PARAMETER, "Point set has fewer than two scans."},
        {{{P(0, 0, 0)}, {P(0, 1, 0)}}, ZPK_INVALID_PARAMETER, "Point set has fewer than two points."},
        {{{P(0, 0, 0), P(1, 0, 0), P(2, 0, 0)}, {P(0, 1, 0), P(1, 1, 0), P(2, 1, 0), P(3, 1, 0)}},
         ZPK_INVALID_PARAMETER,
         "This is not a regular point set."},
    };
    for (const Case& c : cases) {
        // Seeded anew for each case, so that a refusal which empties the mesh is caught in the
        // case where it happens.
        m.Seed();
        CPointSet ps;
        Fill(ps, c.secs);
        const auto t = Catch([&] { m.tri.Create.FromRegularPointsSet(ps); });
        EXPECT_EQ(t.reason, c.reason) << c.text;
        EXPECT_TRUE(t.Says(c.text)) << t.text;
        m.ExpectSeed();
        ps.Unlock();
    }
    grid.Unlock();
    big.Unlock();
}

TEST(FromPointsAndIndices, BuildsAndRefusesBeforeEmptying)
{
    Mesh m;
    P pts[4] = {P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(1, 1, 0)};
    int two[6] = {0, 1, 2, 2, 1, 3};
    m.tri.Create.FromPointsAndIndices(4, 2, pts, two);
    ASSERT_EQ(m.tri.GetNumTris(), 2);
    EXPECT_EQ(m.Nb(0, 1), 1);
    EXPECT_EQ(m.Nb(1, 0), 0);

    struct Case {
        int numPts, numTris;
        bool nullPts, nullIdx;
        EZPKExceptionReason reason;
        const char* param;
    };
    // Index 3 is one past the end when numPts is 3, although the pts array does have a fourth
    // entry: the count passed in is what limits the indices.
    int bad[3] = {0, 1, 3};
    // A null point array is refused even with no triangles to build, and a negative count is
    // reported under its own name although the index array is bad as well.
    const Case cases[] = {
        {3, 1, false, false, ZPK_INDEX_OUT_OF_RANGE, "indices"},
        {3, -1, false, false, ZPK_INDEX_OUT_OF_RANGE, "numTris"},
        {-1, 0, false, false, ZPK_INDEX_OUT_OF_RANGE, "numPts"},
        {3, 0, true, false, ZPK_NULL_PARAMETER, "pts"},
        {3, 1, false, true, ZPK_NULL_PARAMETER, "indices"},
    };
    for (const Case& c : cases) {
        m.Seed();
        const auto t = Catch([&] {
            m.tri.Create.FromPointsAndIndices(c.numPts, c.numTris, c.nullPts ? nullptr : pts,
                                              c.nullIdx ? nullptr : bad);
        });
        EXPECT_EQ(t.reason, c.reason) << c.param;
        EXPECT_EQ(t.Param(), c.param);
        m.ExpectSeed();
    }
}

// The mesh made from arrays is the one the adjacency rebuild gives over the same points and
// corners, record for record: a real scan, and the sides a rebuild must pair as it always did.
TEST(FromPointsAndIndices, LinksAsTheAdjacencyRebuildFindsThem)
{
    struct Case {
        std::string name;
        std::vector<P> pts;
        std::vector<int> corners;
    };
    std::vector<Case> cases;
    {
        Case die{"sample die", {}, sample_die::Corners()};
        for (const sample_die::sPoint& p : sample_die::Points())
            die.pts.push_back(P(p.x, p.y, p.z));
        cases.push_back(die);
    }
    const std::vector<P> five = {P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(0, -1, 0), P(0, 0, 1)};
    // Side 0-1 belongs to three triangles, so the result depends on which two get paired; both
    // ways must choose alike.
    cases.push_back({"fin: three triangles on one side", five, {0, 1, 2, 1, 0, 3, 1, 0, 4}});
    // The same three corners appear twice in one direction and once reversed, so each side has
    // several possible partners.
    cases.push_back({"doubled and turned triangles", five, {0, 1, 2, 0, 1, 2, 2, 1, 0, 1, 0, 3}});
    // Triangles such as (0, 1, 1) and (2, 2, 2) have sides that start and end at the same point.
    cases.push_back({"repeated corners", five, {0, 1, 1, 1, 0, 3, 2, 2, 2, 1, 2, 0}});
    cases.push_back({"points only", five, {}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copied because c is const, and data() on its vectors would give pointers to const.
        std::vector<P> pts = c.pts;
        std::vector<int> corners = c.corners;
        // For the points-only case nt is 0 and data() on the empty corner vector may be null.
        const int np = static_cast<int>(pts.size()), nt = static_cast<int>(corners.size() / 3);
        Mesh made;
        made.tri.AllocErr(); // former content goes
        made.tri.Create.FromPointsAndIndices(np, nt, pts.data(), corners.data());

        Mesh rebuilt;
        // Space comes first: the corners set below are pointers to this mesh's own points, so
        // those must already be in place.
        rebuilt.tri.CheckSpace(np, nt);
        for (int i = 0; i < np; ++i)
            rebuilt.tri.set_Pts(i, pts[static_cast<size_t>(i)]);
        for (int t = 0; t < nt; ++t)
            for (int k = 0; k < 3; ++k)
                rebuilt.tri.get_Tris(t).set_pt(k, &rebuilt.tri.get_Pts(corners[static_cast<size_t>(3 * t + k)]));
        // Until this call only points and corners were set; the links to compare with come from
        // here.
        rebuilt.tri.Modify.ReComputeAdjacency();

        ASSERT_EQ(made.tri.GetNumTris(), nt);
        EXPECT_EQ(vuz_test::TriangulationDigest(made.tri), vuz_test::TriangulationDigest(rebuilt.tri));
        // Compared triangle by triangle as well, so that a failure names the first one whose links
        // differ.
        for (int t = 0; t < nt; ++t)
            ASSERT_EQ(made.Links(t), rebuilt.Links(t)) << "triangle " << t;
    }
}

} // namespace
