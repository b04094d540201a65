// Smoothed normals, the reentrancy analysis and the proximity queries.
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace VUZ;
using namespace tri_test;
using vuz_test::Catch;

namespace {

// Compares with == and no tolerance, so it suits values that must come back untouched or land
// exactly on an axis. A negative zero passes as zero, and a NaN component fails.
bool Exactly(const CPoint3f& p, float x, float y, float z) { return p.x == x && p.y == y && p.z == z; }

// A sphere of radius 2 about the origin.
void Ball(CTriangulation& t, int splits = 3) { t.Create.Sphere(CPoint3f(0, 0, 0), 2.0f, splits); }

} // namespace

TEST(SmoothNormals, FlatGridStaysUpForAnyNumberOfPasses)
{
    // Zero passes check the starting averages alone, and 30 would show any drift that builds up
    // from pass to pass.
    for (int passes : {0, 1, 30}) {
        Work t;
        Build(t, Grid(6, 6));
        t.Analyse.ComputeSmoothNormals(passes, true, false);
        // A refused call leaves this array null, so the test stops here rather than read through a
        // null pointer below.
        ASSERT_NE(t.get_Ptx(), nullptr);
        for (int i = 0; i < t.GetNumPts(); ++i)
            EXPECT_TRUE(Exactly(t.get_Ptx(i).p1, 0, 0, 1)) << passes << " point " << i;
        for (int i = 0; i < t.GetNumTris(); ++i)
            EXPECT_TRUE(Exactly(t.get_Tris(i).GetTriEx().m_vec, 0, 0, 1)) << passes << " triangle " << i;
    }
}

TEST(SmoothNormals, NoPassGivesThePlainAverages)
{
    Work t;
    Build(t, Cube(2));
    t.Analyse.ComputeSmoothNormals(0, true, false);
    for (int i = 0; i < t.GetNumPts(); ++i) {
        // The row lists the triangles that meet at point i. Their unit normals are added without
        // weights, so neither area nor corner angle counts.
        const CPtsToTris_Element& row = t.PtsToTris[i];
        CPoint3f sum;
        for (int r = 0; r < row.Count(); ++r)
            sum = sum + t.TrisNms[row[r]];
        sum.Normalise();
        EXPECT_TRUE(Near(t.get_Ptx(i).p1, sum, 1e-6f)) << i;
    }
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const Tri c = Corners(t, i);
        // The normal stored with a triangle comes from its three point normals, not from its own
        // plane, so next to a cube edge it leans away from the face.
        CPoint3f sum = t.get_Ptx(c[0]).p1 + t.get_Ptx(c[1]).p1 + t.get_Ptx(c[2]).p1;
        sum.Normalise();
        EXPECT_TRUE(Near(t.get_Tris(i).GetTriEx().m_vec, sum, 1e-6f)) << i;
    }
    // A corner of the cube: the mean of its three faces' normals (two triangles on one face).
    const CPoint3f corner = t.get_Ptx(0).p1;
    // Only the signs are checked, because a face that brings two triangles to the corner counts
    // twice. With -x twice, -y and -z, the sum is (-2, -1, -1), which has unequal components.
    EXPECT_LT(corner.x, 0.0f);
    EXPECT_LT(corner.y, 0.0f);
    EXPECT_LT(corner.z, 0.0f);
}

TEST(SmoothNormals, PassesUseThePreviousPassOnly)
{
    // Point normals set by hand on a strip of three points: one pass gives each point the mean of
    // its neighbours as they were before the pass.
    Work t;
    // With a single triangle, each point has the other two as its neighbours.
    Build(t, Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)}, {{0, 1, 2}}});
    t.AllocPtx();
    t.get_Ptx(0).p1 = P(1, 0, 0);
    t.get_Ptx(1).p1 = P(0, 1, 0);
    t.get_Ptx(2).p1 = P(0, 0, 1);
    // The false second argument starts from the normals set above. With true they would first be
    // replaced by averages of the triangle normals, here (0, 0, 1) at all three points.
    t.Analyse.ComputeSmoothNormals(1, false, false);
    const float s = 1.0f / std::sqrt(2.0f);
    // Point 0 gets (0, 1, 0) + (0, 0, 1) = (0, 1, 1), scaled to unit length; its own old normal
    // takes no part.
    EXPECT_TRUE(Near(t.get_Ptx(0).p1, P(0, s, s)));
    // This catches an update in place: point 1 would then add the new (0, s, s) of point 0 to (0,
    // 0, 1) and have an x of 0 instead of s.
    EXPECT_TRUE(Near(t.get_Ptx(1).p1, P(s, 0, s)));
    EXPECT_TRUE(Near(t.get_Ptx(2).p1, P(s, s, 0)));
}

TEST(SmoothNormals, KindTwoPointsKeepTheirNormalWithTheSwitch)
{
    Work t;
    Build(t, Cube(2));
    t.AllocPtx();
    t.get_Ptx(0).i1 = 2;
    // The length is sqrt(0.875), about 0.935, so a kept normal can be told from a rewritten one,
    // which has length 1. The three values are exact in float.
    t.get_Ptx(0).p1 = P(0.25f, 0.5f, 0.75f);
    t.get_Ptx(1).i1 = 1;
    // The second argument asks for fresh starting normals, and even that step must leave point 0
    // alone. Point 1, with status 1, is smoothed as usual.
    t.Analyse.ComputeSmoothNormals(3, true, true);
    EXPECT_TRUE(Exactly(t.get_Ptx(0).p1, 0.25f, 0.5f, 0.75f));
    EXPECT_NEAR(t.get_Ptx(1).p1.Mag(), 1.0, 1e-6);

    // Without the switch the point is written like any other.
    t.Analyse.ComputeSmoothNormals(3, true, false);
    EXPECT_NEAR(t.get_Ptx(0).p1.Mag(), 1.0, 1e-6);
}

TEST(SmoothNormals, RefusedArgumentsChangeNothing)
{
    Work t;
    Build(t, Grid(2, 2));
    for (int n : {-1, 1000000001}) {
        const auto e = Catch([&] { t.Analyse.ComputeSmoothNormals(n, true, false); });
        EXPECT_EQ(e.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(e.Param(), "num_iters");
    }
    // The status is held in the per-point array, which this mesh does not have yet, so asking to
    // respect it is refused.
    const auto e = Catch([&] { t.Analyse.ComputeSmoothNormals(1, true, true); });
    EXPECT_EQ(e.reason, ZPK_INVALID_PARAMETER);
    EXPECT_EQ(e.Param(), "ignore_edges_if_status_is_set");
    EXPECT_TRUE(e.Says("No status value available in Triangulation"));
    // Arguments must be checked before the array is allocated, or a refused call would leave one
    // behind.
    EXPECT_EQ(t.get_Ptx(), nullptr);
}

TEST(SmoothNormals, AverageInSphericalRegion)
{
    Work t;
    Build(t, Grid(4, 4));
    vuz_test::OutputCapture out;
    // No unit normal can equal (9, 9, 9), so a failed query that writes to its output is noticed.
    CPoint3f avg(9, 9, 9);
    // The nearest centre lies sqrt(2) / 3 from the origin.
    EXPECT_FALSE(t.Analyse.ComputeAverageNormalInSphericalRegion(P(0, 0, 0), 0.2f, &avg));
    EXPECT_TRUE(Exactly(avg, 9, 9, 9));
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "No triangles within specified range for normal calculation");
    // A centre exactly 1 above a triangle centre, radius 1: that centre lies on the sphere.
    const CPoint3f above = t.TrisCoM[0] + P(0, 0, 1);
    // A centre counts only when it is strictly nearer than the radius: at distance 1 a radius of 1
    // misses it and 1.001 takes it in.
    EXPECT_FALSE(t.Analyse.ComputeAverageNormalInSphericalRegion(above, 1.0f, &avg));
    EXPECT_TRUE(t.Analyse.ComputeAverageNormalInSphericalRegion(above, 1.001f, &avg));
    EXPECT_TRUE(t.Analyse.ComputeAverageNormalInSphericalRegion(P(0, 0, 0), 1.0f, &avg));
    EXPECT_TRUE(Exactly(avg, 0, 0, 1));

    EXPECT_EQ(Catch([&] { t.Analyse.ComputeAverageNormalInSphericalRegion(P(0, 0, 0), 1.0f, nullptr); }).Param(),
              "pAverageNormal");
    // A radius out of range is an error that throws, unlike a valid radius that finds no triangle,
    // which gives a warning and false.
    for (float bad : {0.0f, 2.0e9f}) {
        const auto e = Catch([&] { t.Analyse.ComputeAverageNormalInSphericalRegion(P(0, 0, 0), bad, &avg); });
        EXPECT_EQ(e.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(e.Param(), "regionRadius");
    }
}

TEST(Reentrancy, FlatGridHasNone)
{
    Work t;
    Build(t, Grid(6, 6));
    // The capture must exist before the analysis runs, or the timing message looked for below
    // would not be collected.
    vuz_test::OutputCapture out;
    t.Analyse.ComputeReentrancy(CTriangulation_Analyse::MachinePosZ, 0.01f);
    for (int i = 0; i < t.GetNumPts(); ++i)
        EXPECT_EQ(t.get_Ptx(i).i2, 0);
    for (int i = 0; i < t.GetNumTris(); ++i)
        EXPECT_EQ(t.get_Tris(i).GetTriShow().m_colour, CZPK_Colour(0.7f, 0.7f, 0.7f));
    EXPECT_TRUE(t.IsTriangleColours());
    bool timed = false;
    // rfind with position 0 tests only how the text begins, since the measured time after it
    // changes from run to run.
    for (const std::string& s : out.shown)
        timed = timed || s.rfind("Time for re-entrancy computation = ", 0) == 0;
    EXPECT_TRUE(timed);
}

TEST(Reentrancy, SphereByDirection)
{
    Work t;
    Ball(t);
    vuz_test::OutputCapture out;
    t.Analyse.ComputeReentrancy(CTriangulation_Analyse::MachinePosZ, 0.01f);
    const CZPK_Colour red(0.8f, 0.2f, 0.2f);
    int lower = 0;
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const bool hidden = t.get_Tris(i).GetTriShow().m_colour == red;
        const CPoint3f n = t.TrisNms[i];
        // Triangles at or below the equator whose normal has z of -0.5 or more are held to neither
        // colour, as the two checks leave a band between them.
        if (t.TrisCoM[i].z > 0.0f) {
            EXPECT_FALSE(hidden) << i;
        }
        if (n.z < -0.5f) {
            EXPECT_TRUE(hidden) << i;
            ++lower;
        }
        // Only this direction is checked: a marked point on the border also belongs to triangles
        // that are not red.
        if (hidden) {
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(t.get_Ptx(Corners(t, i)[k]).i2, 1);
        }
    }
    // Without this the checks on downward triangles could pass by never running.
    EXPECT_GT(lower, 0);

    // The value 3, made by a cast, must give the same result as MachineBoth: nothing is marked.
    for (auto dir : {CTriangulation_Analyse::MachineBoth, static_cast<CTriangulation_Analyse::EMachiningDirection>(3)}) {
        // The same mesh still carries the red triangles and point marks of the run before, so this
        // also shows that a run clears old results.
        t.Analyse.ComputeReentrancy(dir, 0.01f);
        for (int i = 0; i < t.GetNumTris(); ++i)
            EXPECT_EQ(t.get_Tris(i).GetTriShow().m_colour, CZPK_Colour(0.7f, 0.7f, 0.7f)) << dir << " " << i;
        for (int i = 0; i < t.GetNumPts(); ++i)
            EXPECT_EQ(t.get_Ptx(i).i2, 0) << dir;
    }
}

TEST(Reentrancy, Tolerance)
{
    Work t;
    Ball(t, 1);
    vuz_test::OutputCapture out;
    EXPECT_FALSE(Catch([&] { t.Analyse.ComputeReentrancy(CTriangulation_Analyse::MachinePosZ, 1.0e9f); }).thrown);
    // A fresh mesh is needed, because the accepted run on t has already filled in the point data
    // and colours that must be absent below.
    Work u;
    Ball(u, 1);
    const auto low = Catch([&] { u.Analyse.ComputeReentrancy(CTriangulation_Analyse::MachinePosZ, -0.1f); });
    EXPECT_EQ(low.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(low.Param(), "movement_tolerance");
    EXPECT_TRUE(low.Says("Parameter out of range"));
    // Zero is refused for a different reason than a negative tolerance, so callers can tell the
    // two apart.
    const auto zero = Catch([&] { u.Analyse.ComputeReentrancy(CTriangulation_Analyse::MachinePosZ, 0.0f); });
    EXPECT_EQ(zero.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(zero.Says("Tolerance cannot be zero."));
    EXPECT_EQ(u.get_Ptx(), nullptr);
    EXPECT_FALSE(u.IsTriangleColours());
    // 0.8 grey is the colour before any analysis; a completed run paints unmarked triangles 0.7
    // grey.
    for (int i = 0; i < u.GetNumTris(); ++i)
        EXPECT_EQ(u.get_Tris(i).GetTriShow().m_colour, CZPK_Colour(0.8f, 0.8f, 0.8f));
}

TEST(Proximity, ClosestTriangleAtAnApexFacesThePoint)
{
    // A square pyramid, apex (0, 0, 1), sides facing outward and up; the base is left open.
    Work t;
    Build(t, Mesh{{P(-1, -1, 0), P(1, -1, 0), P(1, 1, 0), P(-1, 1, 0), P(0, 0, 1)},
                  {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}}});
    // Just above the apex, off towards -x: the side facing +x is as near (at the apex) but
    // faces away.
    const CPoint3f p(-0.8f, 0.0f, 1.2f);
    double sd = 0, ad = 0;
    // The search starts from triangle 1, which faces +x. The offset from the apex, (-0.8, 0, 0.2),
    // against its normal (0.707, 0, 0.707) gives about -0.42, so handing back the start triangle
    // would fail the check below.
    const CTriangle* r = t.Analyse.ComputeClosestTriangleToPointWithCorrectSign(p, t.get_Tris(1), &sd, &ad);
    ASSERT_NE(r, nullptr);
    const int k = TriIndex(t, r);
    EXPECT_TRUE(Corners(t, k)[2] == 4);
    EXPECT_GT(CVectorOps::Dot(t.TrisNms[k], p - P(0, 0, 1)), 0.0);
    EXPECT_GT(sd, 0.0);
    EXPECT_EQ(ad, sd);
    // Inside a triangle: that triangle and its distance.
    const CPoint3f q(0.0f, -0.5f, 0.6f);
    // The point lies 0.1 above (0, -0.5, 0.5) on the sloping face, so the distance is about
    // 0.0707. The last output may be null.
    const CTriangle* s = t.Analyse.ComputeClosestTriangleToPointWithCorrectSign(q, t.get_Tris(0), &sd, nullptr);
    EXPECT_EQ(s, &t.get_Tris(0));
    EXPECT_NEAR(sd, static_cast<float>(CDistance::PointToTriangle(q, t.get_Tris(0), nullptr, nullptr)), 1e-7);
}

TEST(Proximity, ClosestCentreToLine)
{
    Work t;
    Build(t, Grid(2, 1));
    // The line x = 1 lies as far from the centres of cells 0 and 1 on each side.
    // Triangles 0 and 1 (cell 0) have centres at x = 1/3 and 2/3, triangles 2 and 3 at 4/3 and 5/3.
    EXPECT_EQ(t.Analyse.ComputeIndexOfClosestTriToLine(P(1, 0, 0), P(0, 1, 0)), 1);
    // The centres at 4/3 and 5/3 are both 1/6 from this line, and index 2 is the lower of the
    // pair.
    EXPECT_EQ(t.Analyse.ComputeIndexOfClosestTriToLine(P(1.5f, 0, 0), P(0, 1, 0)), 2);
    // Equal distances: the lower index.
    Work u;
    Build(u, Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(0, 0, 2), P(1, 0, 2), P(0, 1, 2)}, {{0, 1, 2}, {3, 4, 5}}});
    EXPECT_EQ(u.Analyse.ComputeIndexOfClosestTriToLine(P(0, 0, 1), P(1, 0, 0)), 0);
    // A direction of zero length defines no line, so it is refused rather than answered with an
    // index.
    const auto e = Catch([&] { t.Analyse.ComputeIndexOfClosestTriToLine(P(0, 0, 0), P(0, 0, 0)); });
    EXPECT_EQ(e.reason, ZPK_INVALID_PARAMETER);
    EXPECT_EQ(e.Param(), "lineDir");
}

TEST(Proximity, OverlapOfBoxes)
{
    Work a, b, c;
    Build(a, Cube());
    Build(b, Cube());
    b.Modify.Translate(1.0, 0.5, 0.0);
    Build(c, Cube());
    c.Modify.Translate(3.0, 0.0, 0.0);
    CPoint3f lo, hi;
    EXPECT_TRUE(a.Analyse.ComputeOverlapOfBoundingBoxes(b, &lo, &hi));
    // The low corner takes the larger of the two minima and the high corner the smaller of the two
    // maxima. Both have x = 1, so boxes that merely touch in a face count as overlapping.
    EXPECT_TRUE(Exactly(lo, 1, 0.5f, 0));
    EXPECT_TRUE(Exactly(hi, 1, 1, 1));
    EXPECT_FALSE(a.Analyse.ComputeOverlapOfBoundingBoxes(c, &lo, &hi));
    // The corners are written even when the answer is false. Here low x is 3 and high x is 1, and
    // that reversed order marks the gap.
    EXPECT_GT(lo.x, hi.x);
    EXPECT_EQ(Catch([&] { a.Analyse.ComputeOverlapOfBoundingBoxes(b, nullptr, &hi); }).Param(), "pMinOverlapPt");
    EXPECT_EQ(Catch([&] { a.Analyse.ComputeOverlapOfBoundingBoxes(b, &lo, nullptr); }).Param(), "pMaxOverlapPt");
}

TEST(Proximity, WhetherTrianglesIntersect)
{
    Work a, apart, crossing;
    Ball(a, 3);
    apart.Copy(a);
    // The balls have radius 2, so centres 4.5 apart leave a gap of about 0.5, while the shift of
    // about 1.06 below makes the surfaces cross.
    apart.Modify.Translate(4.5, 0.0, 0.0);
    crossing.Copy(a);
    crossing.Modify.Translate(1.0, 0.3, 0.2);
    // The flags are cleared after the copies are made, so each mesh has its own pattern and a
    // query that resets them all to one value is caught.
    a.get_Tris(3).set_flag(false);
    crossing.get_Tris(5).set_flag(false);
    EXPECT_FALSE(a.Analyse.ComputeWhetherTrisIntersect(apart));
    EXPECT_TRUE(a.Analyse.ComputeWhetherTrisIntersect(crossing));
    for (int i = 0; i < a.GetNumTris(); ++i) {
        EXPECT_EQ(a.get_Tris(i).get_flag(), i != 3);
        EXPECT_EQ(crossing.get_Tris(i).get_flag(), i != 5);
        EXPECT_TRUE(apart.get_Tris(i).get_flag());
    }
    // Boxes that overlap while the surfaces do not: a small ball inside a large one.
    Work inner;
    // The surfaces stay about 1.5 apart, so one ball lying wholly inside the other does not count
    // as an intersection.
    inner.Create.Sphere(CPoint3f(0, 0, 0), 0.5f, 2);
    EXPECT_FALSE(a.Analyse.ComputeWhetherTrisIntersect(inner));
}
