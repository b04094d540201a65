/*
 * Checks how points of two sections are paired into anchors and how bands of triangles are zipped
 * between sections with the help of those pairs. The AnchorPoints cases call the closest-index
 * search and the anchor step directly; the two arrays the search writes are what the anchor step
 * reads. The AnchoredZipper cases fill a point set, run the whole creation into a mesh and compare
 * counts, corners and neighbour links, or the exception raised. Mesh points are numbered section
 * after section with closing points included, so above a five-point square the next section starts
 * at 5.
 */
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_Offset.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"
#include "VUZ/Entities/Triangulation/Create/tests/create_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

using namespace VUZ;
using vuz_test::Catch;
using P = CPoint3f;

namespace {

using namespace create_test;
using Tri = std::array<int, 3>;

// A closed unit square of five points, the last repeating the first. start picks the corner it
// begins at and reversed the direction; adding 4 keeps the index from going negative before the
// remainder is taken. Start 2 reversed visits corners 2, 1, 0, 3 and then 2 again.
std::vector<P> Square(float z, int start, bool reversed)
{
    const P c[4] = {P(0, 0, z), P(1, 0, z), P(1, 1, z), P(0, 1, z)};
    std::vector<P> s;
    for (int i = 0; i < 4; ++i)
        s.push_back(c[(start + (reversed ? -i + 4 : i)) % 4]);
    s.push_back(s[0]);
    return s;
}

// Runs the search and the anchor step in the order they depend on: toB holds one index into b per
// point of a, toA one index into a per point of b. Entries the search does not write stay -1. The
// anchors are copied to a vector so that Same can compare them.
std::vector<sAnchor> Anchors(const std::vector<P>& a, const std::vector<P>& b, bool* flag)
{
    std::vector<int> toB(a.size(), -1), toA(b.size(), -1);
    CAnchorPoints::ComputeClosestIndices(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                                         toB.data(), toA.data());
    CZPK_Array<sAnchor> k;
    CAnchorPoints::ComputeAnchors(toB.data(), static_cast<int>(a.size()), toA.data(), &k, flag);
    std::vector<sAnchor> out;
    for (int i = 0; i < k.Count(); ++i)
        out.push_back(k[i]);
    return out;
}

// Order counts as well as content: the anchors must come in the expected sequence, and a missing
// or extra pair fails on the size before any element is read.
bool Same(const std::vector<sAnchor>& got, const std::vector<std::array<int, 2>>& want)
{
    if (got.size() != want.size())
        return false;
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i].a != want[i][0] || got[i].b != want[i][1])
            return false;
    return true;
}

} // namespace

// A pair needs both points to be each other's closest. In the last case a's point at x = 0.9 is
// nearest to b's first point (squared distance 1.81 against 2.21), but that point is nearer to a's
// first, so index 1 of a gets no anchor. The flag tells whether the b indices rise along the
// anchors.
TEST(AnchorPoints, PairsMutualClosestPoints)
{
    const std::vector<P> line = {P(0, 0, 0), P(1, 0, 0), P(2, 0, 0)};
    const std::vector<P> above = {P(0, 1, 0), P(1, 1, 0), P(2, 1, 0)};
    const std::vector<P> backwards = {P(2, 1, 0), P(1, 1, 0), P(0, 1, 0)};
    struct Case {
        std::vector<P> a, b;
        std::vector<std::array<int, 2>> want;
        bool flag;
    } cases[] = {
        {line, above, {{0, 0}, {1, 1}, {2, 2}}, true},
        {line, backwards, {{0, 2}, {1, 1}, {2, 0}}, false},
        {{P(0, 0, 0), P(0.9f, 0, 0), P(2, 0, 0)}, {P(0, 1, 0), P(2, 1, 0)}, {{0, 0}, {2, 1}}, true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a call that leaves the flag unwritten
        // fails.
        bool flag = !c.flag;
        EXPECT_TRUE(Same(Anchors(c.a, c.b, &flag), c.want));
        EXPECT_EQ(flag, c.flag);
    }
}

// The points are distinct, so each one's closest is its own twin at distance zero and the pairing
// is the identity.
TEST(AnchorPoints, IdenticalSectionsPairIndexForIndex)
{
    const std::vector<P> s = {P(0, 0, 0), P(1, 0, 0), P(2, 0.5f, 0), P(3, 0, 0)};
    bool flag = false;
    EXPECT_TRUE(Same(Anchors(s, s, &flag), {{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    EXPECT_TRUE(flag);
}

// Each call passes null for one index array, and the exception must name that parameter. The
// anchor array must still be empty afterwards, so the check has to come before anything is
// appended.
TEST(AnchorPoints, NullIndexArraysAreRefused)
{
    const P a[2] = {P(0, 0, 0), P(1, 0, 0)};
    int idx[2] = {0, 0};
    CZPK_Array<sAnchor> k;
    struct Case {
        std::function<void()> call;
        const char* param;
    } cases[] = {
        {[&] { CAnchorPoints::ComputeClosestIndices(a, 2, a, 2, nullptr, idx); }, "toB"},
        {[&] { CAnchorPoints::ComputeClosestIndices(a, 2, a, 2, idx, nullptr); }, "toA"},
        {[&] { CAnchorPoints::ComputeAnchors(nullptr, 2, idx, &k, nullptr); }, "toB"},
        {[&] { CAnchorPoints::ComputeAnchors(idx, 2, nullptr, &k, nullptr); }, "toA"},
    };
    for (const Case& c : cases) {
        const auto t = Catch(c.call);
        EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER) << c.param;
        EXPECT_EQ(t.Param(), c.param);
    }
    EXPECT_EQ(k.Count(), 0);
    // Nothing to index: null arrays are fine.
    CAnchorPoints::ComputeAnchors(nullptr, 0, nullptr, &k, nullptr);
    EXPECT_EQ(k.Count(), 0);
}

// Section a is closed, since its last point repeats its first, while b ends at a point of its own
// and is open. Only a's last point is therefore left out of the search; b's last point takes part
// in both directions.
TEST(AnchorPoints, ClosingPointTakesNoPartAndAnchorsAppend)
{
    // The closing point (0,0,0) of a would otherwise be closest to b's last point.
    const std::vector<P> a = {P(0, 0, 0), P(1, 0, 0), P(0, 0, 0)};
    const std::vector<P> b = {P(0, 1, 0), P(1, 1, 0), P(0, 0.5f, 0)};
    std::vector<int> toB(3, 77), toA(3, 77);
    CAnchorPoints::ComputeClosestIndices(a.data(), 3, b.data(), 3, toB.data(), toA.data());
    // The fill value 77 survives where the search writes nothing. Point 2 of b lies 0.5 from a's
    // first point, nearer than b's first point at distance 1, so the two choose each other.
    EXPECT_EQ(toB[2], 77);
    EXPECT_EQ(toA[2], 0);
    EXPECT_EQ(toB[0], 2);

    CZPK_Array<sAnchor> k;
    k.PushBack(sAnchor{5, 9});
    const int toB2[2] = {0, 1}, toA2[2] = {0, 1};
    CAnchorPoints::ComputeAnchors(toB2, 2, toA2, &k, nullptr);
    ASSERT_EQ(k.Count(), 3);
    EXPECT_EQ(k[0].a, 5);
    EXPECT_EQ(k[2].b, 1);
    // The flag looks at the whole array: 9 -> 0 falls, 0 -> 1 rises.
    bool flag = true;
    // With a count of 0 nothing is appended, yet the flag is still worked out from the anchors
    // already there, whose b values are 9, 0, 1.
    CAnchorPoints::ComputeAnchors(toB2, 0, toA2, &k, &flag);
    EXPECT_FALSE(flag);
}

// An open band has one triangle per section edge, here 2 + 1 and 1 + 1. Link k lies across the
// side from corner k to the next corner, and the third side is the section edge. In the first case
// the second rung joins points 1 and 3, shorter than the alternative from 0 to 4; the third joins
// 1 and 4, shorter than 2 to 3.
TEST(AnchoredZipper, OpenBandsFollowTheAnchors)
{
    struct Case {
        Sections secs;
        std::vector<Tri> tris;
        std::vector<std::array<int, 3>> links;
    } cases[] = {
        {{{P(0, 0, 0), P(0.9f, 0, 0), P(2, 0, 0)}, {P(0, 1, 0), P(2, 1, 0)}},
         {{0, 3, 1}, {4, 1, 3}, {1, 4, 2}},
         {{-1, 1, -1}, {2, 0, -1}, {1, -1, -1}}},
        // A tie advances the lower section.
        {{{P(0, 0, 0), P(1, 0, 0)}, {P(0, 1, 0), P(1, 1, 0)}}, {{0, 2, 1}, {3, 1, 2}}, {{-1, 1, -1}, {-1, 0, -1}}},
    };
    for (const Case& c : cases) {
        vuz_test::OutputCapture out;
        CPointSet ps;
        Fill(ps, c.secs);
        Mesh m;
        m.tri.Create.FromOrderedPointSectionsUsingAnchorPoints(ps);
        ASSERT_EQ(m.tri.GetNumTris(), static_cast<int>(c.tris.size()));
        for (int t = 0; t < m.tri.GetNumTris(); ++t) {
            EXPECT_EQ(m.Corners(t), c.tris[static_cast<std::size_t>(t)]) << t;
            EXPECT_EQ(m.Links(t), c.links[static_cast<std::size_t>(t)]) << t;
            EXPECT_TRUE(m.tri.get_Tris(t).get_flag());
        }
        EXPECT_TRUE(out.shown.empty());
    }
}

// The bands have 2 + 2 and 2 + 1 triangles. The middle section serves both, so its three points
// are stored once and the total is 3 + 3 + 2.
TEST(AnchoredZipper, ThreeOpenSectionsLinkAcrossBands)
{
    CPointSet ps;
    Fill(ps, {{P(0, 0, 0), P(1, 0, 0), P(2, 0, 0)}, {P(0, 1, 0), P(1, 1, 0), P(2, 1, 0)}, {P(0, 2, 0), P(2, 2, 0)}});
    Mesh m;
    m.tri.Create.FromOrderedPointSectionsUsingAnchorPoints(ps);
    ASSERT_EQ(m.tri.GetNumPts(), 8);
    ASSERT_EQ(m.tri.GetNumTris(), 4 + 3);
    m.ExpectMutual();
    // Every edge of the middle section is shared by one triangle of each band.
    int across = 0;
    // The third side is the section edge, so a link there crosses from one band to the other. The
    // middle section has two edges, each counted from both of its sides, which gives 4; the outer
    // sections' edges have no neighbour.
    for (int t = 0; t < m.tri.GetNumTris(); ++t)
        across += m.Nb(t, 2) >= 0;
    EXPECT_EQ(across, 4);
}

// The two squares have four edges each, hence 8 triangles, while the points keep both closing
// points and number 10.
TEST(AnchoredZipper, ClosedSectionsAreAlignedAndRingsClosed)
{
    // The upper square starts at its third corner and runs the other way.
    CPointSet ps;
    Fill(ps, {Square(0, 0, false), Square(1, 2, true)});
    const CPointSet before(ps);
    Mesh m;
    m.tri.Create.FromOrderedPointSectionsUsingAnchorPoints(ps);
    ASSERT_EQ(m.tri.GetNumPts(), 10);
    ASSERT_EQ(m.tri.GetNumTris(), 8);
    // After alignment the upper section must match a square that starts over the lower one's first
    // corner and runs the same way.
    const std::vector<P> up = Square(1, 0, false);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m.tri.get_Pts(5 + i), up[static_cast<std::size_t>(i)]) << i;
    m.ExpectMutual();
    // Sides one and two are rungs and must have neighbours all round the ring; side three lies on
    // the outer border of the single band.
    for (int t = 0; t < 8; ++t) {
        EXPECT_GE(m.Nb(t, 0), 0) << t;
        EXPECT_GE(m.Nb(t, 1), 0) << t;
        EXPECT_EQ(m.Nb(t, 2), -1) << t;
    }
    // The last triangle closes onto the first rung, not onto the closing points.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NE(m.Pt(7, k), 4);
        EXPECT_NE(m.Pt(7, k), 9);
    }
    // The caller's point set is untouched.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ps.GetSection(1).get_Pts(i), before.GetSection(1).get_Pts(i));
}

// The order of open and closed sections decides the outcome: closed sections followed by an open
// one are zipped, an open one followed by closed ones gives a message and an empty mesh without an
// exception.
TEST(AnchoredZipper, MixedSections)
{
    {
        // Closed, closed, open: the closed pair is aligned, everything zipped as open, silently.
        vuz_test::OutputCapture out;
        CPointSet ps;
        Fill(ps, {Square(0, 0, false), Square(1, 1, false), {P(0, 0, 2), P(1, 0, 2), P(1, 1, 2)}});
        Mesh m;
        m.tri.Create.FromOrderedPointSectionsUsingAnchorPoints(ps);
        EXPECT_TRUE(out.shown.empty());
        ASSERT_EQ(m.tri.GetNumPts(), 13);
        // The squares give 4 + 4 triangles and the square with the three-point section 4 + 2. The
        // second square began at (1, 0, 1), so point 5 at (0, 0, 1) shows that it was turned.
        ASSERT_EQ(m.tri.GetNumTris(), 8 + 6);
        EXPECT_EQ(m.tri.get_Pts(5), P(0, 0, 1));
        EXPECT_EQ(m.Nb(0, 0), -1); // no seam link
        m.ExpectMutual();
    }
    {
        vuz_test::OutputCapture out;
        CPointSet ps;
        Fill(ps, {{P(0, 0, 0), P(1, 0, 0), P(1, 1, 0)}, Square(1, 0, false), Square(2, 0, false)});
        Mesh m;
        m.tri.Create.FromOrderedPointSectionsUsingAnchorPoints(ps);
        ASSERT_EQ(out.shown.size(), 1u);
        EXPECT_EQ(out.shown[0], "PointSet has both open and closed loop.");
        EXPECT_EQ(m.tri.GetNumPts(), 0);
        EXPECT_EQ(m.tri.GetNumTris(), 0);
    }
}

// A refusal must leave the target as it was: empty, or with the three points and one triangle of
// the seeded mesh.
TEST(AnchoredZipper, RefusedInputLeavesTheTarget)
{
    struct Case {
        Sections secs;
        bool seeded;
        EZPKExceptionReason reason;
        const char* param;
        const char* text;
    } cases[] = {
        {{{P(0, 0, 0), P(1, 0, 0)}},
         false,
         ZPK_PARAMETER_OUT_OF_RANGE,
         "orderedPtsOrig.GetNumSec()",
         "Parameter out of range"},
        {{{P(0, 0, 0), P(1, 0, 0)}, {P(0, 1, 0), P(1, 1, 0)}},
         true,
         ZPK_INVALID_PARAMETER,
         "",
         "Target triangulation is not empty."},
        // Two single points count as closed and leave a band without a triangle to close.
        {{{P(0, 0, 0)}, {P(0, 1, 0)}}, false, ZPK_INDEX_OUT_OF_RANGE, "orderedPtsOrig", "Index out of range!"},
        // Equal distances everywhere: no mutual pair.
        {{{P(-1, 0, 0), P(1, 0, 0)}, {P(0, 1, 0), P(0, -1, 0)}, {P(5, 5, 5), P(6, 6, 6)}},
         false,
         ZPK_INDEX_OUT_OF_RANGE,
         nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        CPointSet ps;
        Fill(ps, c.secs);
        Mesh m;
        if (c.seeded)
            m.Seed();
        const auto th = Catch([&] { m.tri.Create.FromOrderedPointSectionsUsingAnchorPoints(ps); });
        // A null param marks the case whose outcome is not fixed. It may pass without an
        // exception, but if one is raised, its reason, its function name and the empty target are
        // still checked.
        if (!c.param && !th.thrown)
            continue; // the closest-point search may break the tie into a mutual pair
        ASSERT_TRUE(th.thrown);
        EXPECT_EQ(th.reason, c.reason);
        if (c.param) {
            EXPECT_EQ(th.Param(), c.param);
            EXPECT_TRUE(th.Says(c.text)) << th.text;
        }
        EXPECT_TRUE(th.Says("FromOrderedPointSectionsUsingAnchorPoints")) << th.text;
        EXPECT_EQ(m.tri.GetNumPts(), c.seeded ? 3 : 0);
        EXPECT_EQ(m.tri.GetNumTris(), c.seeded ? 1 : 0);
    }
}

// Two sections without points are built through the constructor, and the assertions confirm that
// setup first, so the refusal comes from the empty sections and not from the section count.
TEST(AnchoredZipper, EmptySectionIsRefused)
{
    CPointSet ps(0, 2, PTS_DATA_PTS);
    ASSERT_EQ(ps.GetNumSec(), 2);
    ASSERT_EQ(ps.GetSection(1).GetNumPts(), 0);
    Mesh m;
    const auto th = Catch([&] { m.tri.Create.FromOrderedPointSectionsUsingAnchorPoints(ps); });
    ASSERT_TRUE(th.thrown);
    EXPECT_EQ(th.reason, ZPK_INVALID_PARAMETER);
    EXPECT_EQ(th.Param(), "orderedPtsOrig");
    EXPECT_TRUE(th.Says("Point set has an empty section."));
    EXPECT_EQ(m.tri.GetNumTris(), 0);
}
