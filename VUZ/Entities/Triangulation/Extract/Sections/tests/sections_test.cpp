// Plane and cylinder cross sections, and the point extractions: vertices, sampled points,
// ring-grown index lists and spread-out vertex subsets.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace VUZ;
using namespace tri_test;
using vuz_test::Catch;
using vuz_test::OutputCapture;
using vuz_test::Thrown;

namespace {

// Adds nothing to CPointSet. It exists to be refused, since the extractions accept a plain
// CPointSet but not a type derived from it.
struct Derived : CPointSet {};

// A closed ring of m quads around the z axis from z = 0 to z = 1, open at both ends.
MeshData Tube(int m)
{
    MeshData d;
    // The lower ring takes point indices 0 to m - 1 and the upper ring m to 2m - 1, so the point
    // above i is m + i.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < m; ++i) {
            const double a = 2.0 * 3.14159265358979323846 * i / m;
            d.pts.emplace_back(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), static_cast<float>(j));
        }
    for (int i = 0; i < m; ++i) {
        // The modulo closes the ring. With m = 6 and i = 5 the corners are a = 5, b = 0, c = 6 and
        // e = 11, and the two triangles of the quad share the diagonal from a to c.
        const int a = i, b = (i + 1) % m, c = m + (i + 1) % m, e = m + i;
        d.tris.push_back({a, b, c});
        d.tris.push_back({a, c, e});
    }
    return d;
}

// The cross section must leave each triangle's flag set, whatever it was before the call. A flag
// left cleared would be visible to later users of the mesh.
bool AllFlagsSet(const CTriangulation& t)
{
    for (int i = 0; i < t.GetNumTris(); ++i)
        if (!t.get_Tris(i).get_flag())
            return false;
    return true;
}

// What the indices refer to depends on the extraction: triangles for a plane section, mesh points
// for a vertex subset.
std::vector<int> Indices(const CPointSet_Section& s)
{
    std::vector<int> v;
    for (int i = 0; i < s.GetNumPts(); ++i)
        v.push_back(s.get_Ind(i));
    return v;
}

} // namespace

// ---- plane sections ----

TEST(OrderedCrossSection, ClosedTubeGivesOneClosedLine)
{
    CTriangulation t;
    Build(t, Tube(6));
    CPointSet out;
    EXPECT_EQ(t.Extract.OrderedCrossSection(CPlane3f(CPoint3f(0, 0, 0.5f), CPoint3f(0, 0, 1)), &out), 0);
    ASSERT_EQ(out.GetNumSec(), 1);
    const CPointSet_Section& s = out.GetSection(0);
    // The plane cuts 12 sides of the tube, six upright ones and six diagonals, and the first cut
    // point is repeated at the end to close the line.
    ASSERT_EQ(s.GetNumPts(), 13); // every triangle once, plus the closing point
    EXPECT_TRUE(s.get_Pts(12) == s.get_Pts(0));
    for (int i = 0; i < s.GetNumPts(); ++i)
        EXPECT_FLOAT_EQ(s.get_Pts(i).z, 0.5f);
    // Index i names the triangle that holds the piece from point i to point i + 1. The normal at a
    // point is the plain average of the triangles on both sides of it, not scaled back to unit
    // length.
    const CPoint3f n0 = t.TrisNms[s.get_Ind(0)], n1 = t.TrisNms[s.get_Ind(1)];
    EXPECT_FLOAT_EQ(s.get_Nms(0).x, (n0.x + n1.x) / 2.0f);
    EXPECT_FLOAT_EQ(s.get_Nms(0).y, (n0.y + n1.y) / 2.0f);
    // At the closing point the two triangles are the last and the first of the line.
    const CPoint3f nl = t.TrisNms[s.get_Ind(11)];
    EXPECT_FLOAT_EQ(s.get_Nms(12).x, (nl.x + n0.x) / 2.0f);
    // No piece starts at the final point, so it repeats the triangle before it. That is why 13
    // indices hold only 12 different triangles.
    EXPECT_EQ(s.get_Ind(12), s.get_Ind(11));
    const std::vector<int> ind = Indices(s);
    const std::set<int> tris(ind.begin(), ind.end());
    EXPECT_EQ(tris.size(), 12u);
    EXPECT_TRUE(AllFlagsSet(t));
}

TEST(OrderedCrossSection, OpenStripStartsWhereTheBackwardWalkEnded)
{
    CTriangulation t;
    Build(t, Grid(3, 1, {}));
    CPointSet out;
    out.Modify.AddPoint(CPoint3f(9, 9, 9), true);
    // The earlier section is given normals and indices too, the same arrays that the new section
    // brings along.
    out.CheckSpace(PTS_DATA_NMS | PTS_DATA_IND);
    EXPECT_EQ(t.Extract.OrderedCrossSection(CPlane3f(CPoint3f(0, 0.5f, 0), CPoint3f(0, 1, 0)), &out), 0);
    ASSERT_EQ(out.GetNumSec(), 2);
    EXPECT_TRUE(out.GetSection(0).get_Pts(0) == CPoint3f(9, 9, 9)); // earlier sections stay in front
    const CPointSet_Section& s = out.GetSection(1);
    ASSERT_EQ(s.GetNumPts(), 7);
    // Upright sides are cut at whole x values and diagonals halfway between them, so six triangles
    // give seven points 0.5 apart.
    const float xs[7] = {0, 0.5f, 1, 1.5f, 2, 2.5f, 3};
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(s.get_Pts(i).x, xs[i]) << i;
        EXPECT_FLOAT_EQ(s.get_Pts(i).y, 0.5f) << i;
    }
    // Triangle 0 starts the line; triangle 1 is reached by the backward walk and comes first.
    EXPECT_EQ(Indices(s), (std::vector<int>{1, 0, 3, 2, 5, 4, 4}));
    // An open end has a triangle on one side only, so its normal is taken over without averaging.
    EXPECT_TRUE(s.get_Nms(6) == t.TrisNms[4]);
}

TEST(OrderedCrossSection, MissingPlaneAppendsNothingAndSetsEveryFlag)
{
    CTriangulation t;
    Build(t, Grid(2, 2, {}));
    // A flag cleared beforehand shows that the call sets the flags itself, even when the plane
    // cuts nothing.
    t.get_Tris(3).set_flag(false);
    CPointSet out;
    EXPECT_EQ(t.Extract.OrderedCrossSection(CPlane3f(CPoint3f(0, 0, 5), CPoint3f(0, 0, 1)), &out), 0);
    EXPECT_EQ(out.GetNumSec(), 0);
    EXPECT_TRUE(AllFlagsSet(t));
}

TEST(OrderedCrossSection, CornerOnThePlane)
{
    struct Case {
        const char* name;
        float z1, z2; // the other two corners; the first lies on z = 0
        int sections;
    } cases[] = {{"two above: not cut", 1, 1, 0}, {"two below: cut at the corner", -1, -1, 1}};
    // A corner exactly on the plane counts as lying above it. With the others at z = 1 no side
    // changes over, so there is no cut. With the others at z = -1 both sides at the corner change
    // over, and both cut points fall on (0, 0, 0).
    for (const Case& c : cases) {
        CTriangulation t;
        Build(t, MeshData{{{0, 0, 0}, {1, 0, c.z1}, {0, 1, c.z2}}, {{0, 1, 2}}});
        CPointSet out;
        EXPECT_EQ(t.Extract.OrderedCrossSection(CPlane3f(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1)), &out), 0) << c.name;
        ASSERT_EQ(out.GetNumSec(), c.sections) << c.name;
        if (c.sections) {
            EXPECT_TRUE(out.GetSection(0).get_Pts(0) == CPoint3f(0, 0, 0)) << c.name;
            EXPECT_TRUE(out.GetSection(0).get_Pts(1) == CPoint3f(0, 0, 0)) << c.name;
        }
    }
}

TEST(OrderedCrossSection, LimitPlaneClipsAndOrients)
{
    // The limit plane keeps the part its normal points to, and the line then starts at the cut.
    // The unclipped strip runs from x = 0 to 3, so the second case must come out reversed, from
    // 2.8 down to 0.
    struct Case {
        const char* name;
        CPlane3f limit;
        float first, last;
    } cases[] = {
        {"keeps x >= 1.2", CPlane3f(CPoint3f(1.2f, 0, 0), CPoint3f(1, 0, 0)), 1.2f, 3.0f},
        {"keeps x <= 2.8, turned round", CPlane3f(CPoint3f(2.8f, 0, 0), CPoint3f(-1, 0, 0)), 2.8f, 0.0f},
    };
    for (const Case& c : cases) {
        CTriangulation t;
        Build(t, Grid(3, 1, {}));
        CPointSet out;
        EXPECT_EQ(t.Extract.OrderedCrossSection(CPlane3f(CPoint3f(0, 0.5f, 0), CPoint3f(0, 1, 0)), &out, false, &c.limit), 0);
        ASSERT_EQ(out.GetNumSec(), 1) << c.name;
        const CPointSet_Section& s = out.GetSection(0);
        // The starting point is computed by cutting a piece at the limit plane, so a small
        // rounding error is allowed here.
        EXPECT_NEAR(s.get_Pts(0).x, c.first, 1e-6) << c.name;
        EXPECT_FLOAT_EQ(s.get_Pts(s.GetNumPts() - 1).x, c.last) << c.name;
        EXPECT_TRUE(AllFlagsSet(t));
    }
}

TEST(OrderedCrossSection, FirstSectionOnly)
{
    CTriangulation t;
    // Leaving out the middle cell splits the strip into two separate quads, hence two sections for
    // one plane.
    Build(t, Grid(3, 1, {{1, 0}}));
    const CPlane3f plane(CPoint3f(0, 0.5f, 0), CPoint3f(0, 1, 0));
    CPointSet all, first;
    EXPECT_EQ(t.Extract.OrderedCrossSection(plane, &all), 0);
    EXPECT_EQ(all.GetNumSec(), 2);
    EXPECT_EQ(t.Extract.OrderedCrossSection(plane, &first, true), 0);
    ASSERT_EQ(first.GetNumSec(), 1);
    // Stopping early must give the section that the full search finds first, not just one of the
    // two.
    EXPECT_EQ(first.GetSection(0).get_Ind(0), all.GetSection(0).get_Ind(0));
}

TEST(OrderedCrossSection, OneWayLinkEndsTheWalk)
{
    CTriangulation t;
    Build(t, Grid(3, 1, {}));
    // Triangle 4's open side at x = 3 now points back into the strip.
    t.get_Tris(4).set_t(1, &t.get_Tris(3));
    OutputCapture out;
    CPointSet pts;
    // The walk goes from triangle 4 to triangle 3, which has no link back to 4. It has to stop
    // there with a single warning instead of going round the strip.
    EXPECT_EQ(t.Extract.OrderedCrossSection(CPlane3f(CPoint3f(0, 0.5f, 0), CPoint3f(0, 1, 0)), &pts), 0);
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Cross-section walk stopped: neighbour links are not symmetric");
    ASSERT_EQ(pts.GetNumSec(), 1);
    const CPointSet_Section& s = pts.GetSection(0);
    // The points found up to that place are kept, so the section is as long as on an undamaged
    // strip.
    EXPECT_EQ(s.GetNumPts(), 7);
    EXPECT_FLOAT_EQ(s.get_Pts(0).x, 0.0f);
    EXPECT_FLOAT_EQ(s.get_Pts(6).x, 3.0f);
    EXPECT_TRUE(AllFlagsSet(t));
}

TEST(CrossSections, BadPointSet)
{
    CTriangulation t;
    Build(t, Grid(1, 1, {}));
    Derived derived;
    const CPlane3f plane(CPoint3f(0, 0.5f, 0), CPoint3f(0, 1, 0));
    struct Case {
        CPointSet* p;
        EZPKExceptionReason reason;
    } cases[] = {{nullptr, ZPK_NULL_PARAMETER}, {&derived, ZPK_INVALID_POINTER}};
    for (const Case& c : cases) {
        // The lambdas have different types, so std::function is what lets them share one array.
        // They capture by reference and are called within the same round of the loop.
        const std::function<void()> calls[] = {
            [&] { t.Extract.OrderedCrossSection(plane, c.p); },
            [&] { t.Extract.CrossSectionCylinderIntersection(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), 0.5, c.p); },
        };
        for (const auto& call : calls) {
            const Thrown e = Catch(call);
            EXPECT_TRUE(e.thrown);
            EXPECT_EQ(e.reason, c.reason);
            EXPECT_EQ(e.Param(), "pCrossSectionPts");
        }
    }
    // Both calls refuse the derived set before they write to it.
    EXPECT_EQ(derived.GetNumSec(), 0);
}

// ---- cylinder sections ----

TEST(CrossSectionCylinderIntersection, CircleOnAGridGivesClosedChains)
{
    CTriangulation t;
    Build(t, Grid(6, 6, {}));
    CPointSet out;
    out.Modify.AddPoint(CPoint3f(9, 9, 9), true);
    // The circle around (3, 3) spans 0.8 to 5.2 on both axes and so stays inside the 6 by 6 grid,
    // which is why the chain can close. The axis direction has length 2, yet the radius must still
    // come out as 2.2.
    EXPECT_EQ(t.Extract.CrossSectionCylinderIntersection(CPoint3f(3, 3, -1), CPoint3f(0, 0, 2), 2.2, &out), 0);
    ASSERT_GE(out.GetNumSec(), 1); // the earlier section is replaced
    int points = 0;
    for (int k = 0; k < out.GetNumSec(); ++k) {
        const CPointSet_Section& s = out.GetSection(k);
        ASSERT_NE(s.get_Nms(), nullptr);
        // Unlike a plane section, a cylinder section has normals but no triangle indices.
        EXPECT_EQ(s.get_Ind(), nullptr);
        for (int i = 0; i < s.GetNumPts(); ++i) {
            const CPoint3f& p = s.get_Pts(i);
            EXPECT_NEAR(std::hypot(p.x - 3.0, p.y - 3.0), 2.2, 1e-5);
            EXPECT_FLOAT_EQ(s.get_Nms(i).z, 1.0f);
            ++points;
        }
        // consecutive segments of a chain meet exactly
        for (int i = 0; i + 1 < s.GetNumPts(); ++i)
            EXPECT_FALSE(s.get_Pts(i) == s.get_Pts(i + 1));
    }
    EXPECT_GT(points, 8);
    // The cut point of a shared side is found from both triangles; the chain closes on itself.
    ASSERT_EQ(out.GetNumSec(), 1);
    const CPointSet_Section& s = out.GetSection(0);
    // Compared exactly: both triangles at a shared side must arrive at the same cut point bit for
    // bit, otherwise the chain would stay open or break into pieces.
    EXPECT_TRUE(s.get_Pts(0) == s.get_Pts(s.GetNumPts() - 1));
}

TEST(CrossSectionCylinderIntersection, ContainingOrMissingCylinderGivesNothing)
{
    CTriangulation t;
    Build(t, Grid(2, 2, {}));
    struct Case {
        CPoint3f axisPoint;
        // A radius of 100 encloses the whole grid, and an axis at (50, 50) with radius 1 misses
        // it. In neither case does the cylinder surface cross a triangle.
        double r;
    } cases[] = {{CPoint3f(1, 1, 0), 100.0}, {CPoint3f(50, 50, 0), 1.0}};
    for (const Case& c : cases) {
        CPointSet out;
        out.Modify.AddPoint(CPoint3f(9, 9, 9), true);
        EXPECT_EQ(t.Extract.CrossSectionCylinderIntersection(c.axisPoint, CPoint3f(0, 0, 1), c.r, &out), 0);
        // Finding nothing still empties the point set: the earlier point is gone, whereas a plane
        // section would have kept it.
        EXPECT_EQ(out.GetNumSec(), 0);
        EXPECT_EQ(out.GetNumPts(), 0);
    }
}

TEST(CrossSectionCylinderIntersection, LengthDropsSegmentsThatLeaveTheRange)
{
    // A tilted grid, z = x + 0.3: the circle's cut points lie at z from 1.1 to 5.5.
    MeshData d = Grid(6, 6, {});
    for (CPoint3f& p : d.pts)
        p.z = p.x + 0.3f;
    CTriangulation t;
    Build(t, d);
    CPointSet full, limited;
    // Measured from the axis point along the axis. With the axis point at z = 0 the range is z
    // from 0 to 3, and a null pointer means no limit.
    const double length = 3.0;
    EXPECT_EQ(t.Extract.CrossSectionCylinderIntersection(CPoint3f(3, 3, 0), CPoint3f(0, 0, 1), 2.2, &full), 0);
    EXPECT_EQ(t.Extract.CrossSectionCylinderIntersection(CPoint3f(3, 3, 0), CPoint3f(0, 0, 1), 2.2, &limited, &length), 0);
    // Segments of the full section by their ends' heights.
    int inRange = 0, crossing = 0;
    for (int k = 0; k < full.GetNumSec(); ++k) {
        const CPointSet_Section& s = full.GetSection(k);
        for (int i = 0; i + 1 < s.GetNumPts(); ++i) {
            const float a = s.get_Pts(i).z, b = s.get_Pts(i + 1).z;
            // Only the upper limit has to be tested, since the cut points start at z = 1.1, well
            // above 0. A segment with exactly one end beyond 3 counts as crossing.
            inRange += (a <= 3.0f && b <= 3.0f) ? 1 : 0;
            crossing += ((a <= 3.0f) != (b <= 3.0f)) ? 1 : 0;
        }
    }
    // Without a crossing segment the test could not tell dropping from clipping.
    ASSERT_GT(crossing, 0);
    int kept = 0;
    for (int k = 0; k < limited.GetNumSec(); ++k) {
        const CPointSet_Section& s = limited.GetSection(k);
        // A chain of n points has n - 1 segments.
        kept += s.GetNumPts() - 1;
        for (int i = 0; i < s.GetNumPts(); ++i)
            EXPECT_LE(s.get_Pts(i).z, 3.0f); // dropped whole, never clipped to the end
    }
    // The limited section keeps exactly the segments of the full one that have both ends in range.
    EXPECT_EQ(kept, inRange);
}

TEST(CrossSectionCylinderIntersection, BadArgumentsLeaveThePointSet)
{
    CTriangulation t;
    Build(t, Grid(2, 2, {}));
    // Kept as variables because the length is passed by address, with null standing for no limit.
    const double zeroLength = 0.0, hugeLength = 2e9, goodLength = 1.0;
    // Radius and length are each refused at 0 and at 2e9. The zero direction comes with a valid
    // radius and length, so that only the direction can be the cause.
    struct Case {
        CPoint3f dir;
        double r;
        const double* length;
        EZPKExceptionReason reason;
        const char* param;
    } cases[] = {
        {CPoint3f(0, 0, 1), 0.0, nullptr, ZPK_PARAMETER_OUT_OF_RANGE, "cylinder_radius"},
        {CPoint3f(0, 0, 1), 2e9, nullptr, ZPK_PARAMETER_OUT_OF_RANGE, "cylinder_radius"},
        {CPoint3f(0, 0, 1), 1.0, &zeroLength, ZPK_PARAMETER_OUT_OF_RANGE, "*pCylinderLength"},
        {CPoint3f(0, 0, 1), 1.0, &hugeLength, ZPK_PARAMETER_OUT_OF_RANGE, "*pCylinderLength"},
        {CPoint3f(0, 0, 0), 1.0, &goodLength, ZPK_INVALID_PARAMETER, "cylinderAxisDirection"},
    };
    for (const Case& c : cases) {
        CPointSet out;
        out.Modify.AddPoint(CPoint3f(9, 9, 9), true);
        const Thrown e = Catch([&] { t.Extract.CrossSectionCylinderIntersection(CPoint3f(1, 1, 0), c.dir, c.r, &out, c.length); });
        EXPECT_TRUE(e.thrown) << c.param;
        EXPECT_EQ(e.reason, c.reason) << c.param;
        EXPECT_EQ(e.Param(), c.param);
        // The arguments are checked before the point set is emptied, so its one point survives a
        // refusal.
        EXPECT_EQ(out.GetNumPts(), 1);
    }
}

// ---- points and subsets ----

TEST(Vertices, CarriesErrorValuesWhenPresent)
{
    CTriangulation t;
    Build(t, Grid(1, 1, {}));
    CPointSet out;
    t.Extract.Vertices(&out);
    ASSERT_EQ(out.GetNumSec(), 1);
    ASSERT_EQ(out.GetSection(0).GetNumPts(), 4);
    // Without error values in the mesh the output has no error array at all, rather than one
    // filled with zeros.
    EXPECT_EQ(out.GetSection(0).get_Err(), nullptr);
    EXPECT_TRUE(out.GetSection(0).get_Pts(3) == t.get_Pts(3));

    t.AllocErr();
    for (int i = 0; i < 4; ++i)
        t.set_Error(i, 0.25 * i);
    t.Extract.Vertices(&out);
    // The second call on the same set leaves one section: the vertices replace the earlier content
    // and are not appended.
    ASSERT_EQ(out.GetNumSec(), 1);
    const CPointSet_Section& s = out.GetSection(0);
    ASSERT_NE(s.get_Err(), nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s.get_Err(i), 0.25 * i);

    const CPoint3f c = t.Extract.CentreOfMass();
    EXPECT_FLOAT_EQ(c.x, 0.5f);
    EXPECT_FLOAT_EQ(c.y, 0.5f);
}

TEST(SampledPoints, RowsAndCentres)
{
    CTriangulation t;
    // Longest side pt1-pt2 of length 2.
    Build(t, MeshData{{{0, 0, 0}, {2, 0, 0}, {1, 1, 0}}, {{0, 1, 2}}});
    struct Case {
        float spacing;
        int count;
        // The longest side is 2. Spacings 5.0 and 2.0 are not shorter than that, so the triangle
        // gives just its centre (1, 1/3). Both 1.0 and 0.8 fit two whole steps into the side: two
        // steps of 1.0 end exactly on pt2, while two of 0.8 reach only 1.6.
        bool lastOnSide; // last point is pt2
    } cases[] = {{5.0f, 1, false}, {2.0f, 1, false}, {1.0f, 6, true}, {0.8f, 6, false}};
    for (const Case& c : cases) {
        CPointSet out;
        t.Extract.SampledPoints(c.spacing, &out);
        ASSERT_EQ(out.GetNumPts(), c.count) << c.spacing;
        EXPECT_EQ(out.GetNumSec(), 1);
        if (c.count == 1) {
            EXPECT_FLOAT_EQ(out.get_Pts(0).x, 1.0f);
            EXPECT_FLOAT_EQ(out.get_Pts(0).y, 1.0f / 3.0f);
        } else {
            EXPECT_TRUE(out.get_Pts(0) == CPoint3f(0, 0, 0));
            EXPECT_EQ(out.get_Pts(5) == CPoint3f(2, 0, 0), c.lastOnSide) << c.spacing;
        }
    }
    CPointSet kept;
    kept.Modify.AddPoint(CPoint3f(9, 9, 9), true);
    for (float bad : {0.0f, 2e9f}) {
        const Thrown e = Catch([&] { t.Extract.SampledPoints(bad, &kept); });
        EXPECT_EQ(e.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(e.Param(), "sampleSpacing");
    }
    // A refused spacing, 0 or 2e9, leaves the earlier content of the set alone.
    EXPECT_EQ(kept.GetNumPts(), 1);
    EXPECT_EQ(Catch([&] { t.Extract.SampledPoints(1.0f, nullptr); }).Param(), "pSampledPts");
}

TEST(NeighborPointIndices, RingsInOrderEachOnce)
{
    CTriangulation t;
    Build(t, Grid(2, 2, {}));
    CZPK_Array<int> idx;
    // The array is input and output at once: it starts with the seed points, and the rings are
    // appended behind them.
    idx.PushBack(4);
    t.Extract.NeighborPointIndices(1, idx);
    ASSERT_EQ(idx.Count(), 7);
    EXPECT_EQ(idx[0], 4);
    std::set<int> ring1;
    for (int i = 1; i < 7; ++i)
        ring1.insert(idx[i]);
    // Point 4 is the middle of a 3 by 3 block of points. The diagonals run from lower left to
    // upper right, so it is joined to 0 and 8 but not to 2 and 6.
    EXPECT_EQ(ring1, (std::set<int>{0, 1, 3, 5, 7, 8}));

    CZPK_Array<int> corner;
    corner.PushBack(0);
    t.Extract.NeighborPointIndices(2, corner);
    // From corner 0 the first ring is 1, 3 and 4, and the second ring takes in the remaining five
    // points.
    EXPECT_EQ(corner.Count(), 9);
    std::set<int> all;
    for (int i = 0; i < corner.Count(); ++i)
        all.insert(corner[i]);
    // Nine entries and nine different values: a point reached along several edges is added once.
    EXPECT_EQ(all.size(), 9u);

    CZPK_Array<int> none;
    // Without a seed there is nothing to grow from, however many rings are asked for.
    t.Extract.NeighborPointIndices(3, none);
    EXPECT_EQ(none.Count(), 0);
    CZPK_Array<int> bad;
    // The points are numbered 0 to 8, so 9 is the first index out of range. The array is left as
    // it was.
    bad.PushBack(9);
    EXPECT_EQ(Catch([&] { t.Extract.NeighborPointIndices(1, bad); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(bad.Count(), 1);
}

TEST(VertexSubset, SkipsPointsWithinTheDepth)
{
    CTriangulation t;
    Build(t, Grid(2, 2, {}));
    struct Case {
        int depth;
        // Points are taken in index order, and each one chosen rules out those within the given
        // number of edges. At depth 1, point 0 rules out 1, 3 and 4, point 2 rules out 5, and
        // point 6 rules out 7, so 8 remains. At depth 2, point 0 already reaches the whole grid.
        std::vector<int> chosen;
    } cases[] = {{0, {0, 1, 2, 3, 4, 5, 6, 7, 8}}, {1, {0, 2, 6, 8}}, {2, {0}}};
    for (const Case& c : cases) {
        CPointSet out;
        t.Extract.VertexSubset(c.depth, &out);
        ASSERT_EQ(out.GetNumSec(), 1);
        EXPECT_EQ(Indices(out.GetSection(0)), c.chosen) << c.depth;
        for (int i = 0; i < out.GetNumPts(); ++i)
            EXPECT_TRUE(out.get_Pts(i) == t.get_Pts(c.chosen[static_cast<std::size_t>(i)]));
    }
    CPointSet kept;
    kept.Modify.AddPoint(CPoint3f(9, 9, 9), true);
    // On this mesh of nine points a depth of -1 and one of 9 are both refused, and the point set
    // keeps its content.
    for (int bad : {-1, 9}) {
        const Thrown e = Catch([&] { t.Extract.VertexSubset(bad, &kept); });
        EXPECT_EQ(e.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(e.Param(), "ignore_depth");
    }
    EXPECT_EQ(kept.GetNumPts(), 1);
    Derived derived;
    EXPECT_EQ(Catch([&] { t.Extract.VertexSubset(1, &derived); }).reason, ZPK_INVALID_POINTER);
    EXPECT_EQ(Catch([&] { t.Extract.Vertices(nullptr); }).Param(), "pVertexPts");
}
