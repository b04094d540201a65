// Segmentation by a plane and the caps that close the cut.
#include "VUZ/Entities/Triangulation/Segment/tests/segment_test_support.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "testing/mesh_soundness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

using namespace VUZ;
using namespace seg_test;
using vuz_test::Catch;

namespace {

using Key = std::tuple<float, float, float>;

std::set<Key> PointSet(const CTriangulation& t)
{
    std::set<Key> out;
    for (int i = 0; i < t.GetNumPts(); ++i)
        out.insert({t.get_Pts(i).x, t.get_Pts(i).y, t.get_Pts(i).z});
    return out;
}

const CPlane3f kMid(P(0.5f, 0.5f, 0.5f), P(0, 0, 1));

} // namespace

TEST(TriangulationPlaneCut, CubeHalves)
{
    Work cube;
    Build(cube, Cube());
    CTriangulation upper(kNoList), lower(kNoList);
    cube.Segment.ByPlane(kMid, &upper, &lower);
    ASSERT_GT(upper.GetNumTris(), 0);
    ASSERT_GT(lower.GetNumTris(), 0);
    for (int i = 0; i < upper.GetNumTris(); ++i) {
        EXPECT_EQ(upper.get_Tris(i).get_type(), 1);
        EXPECT_GT(upper.get_Tris(i).ComputeCentreOfMass().z, 0.5f);
    }
    for (int i = 0; i < lower.GetNumTris(); ++i) {
        EXPECT_EQ(lower.get_Tris(i).get_type(), 2);
        EXPECT_LT(lower.get_Tris(i).ComputeCentreOfMass().z, 0.5f);
    }
    for (const CTriangulation* part : {&upper, &lower}) {
        const auto ends = OpenSideEnds(*part);
        EXPECT_FALSE(ends.empty());
        for (const CPoint3f& p : ends)
            EXPECT_NEAR(p.z, 0.5f, 1e-6f);
        EXPECT_EQ(part->get_Error(), nullptr);
        EXPECT_EQ(part->get_Ptx(), nullptr);
    }
    EXPECT_NEAR(upper.Analyse.ComputeArea() + lower.Analyse.ComputeArea(), 6.0f, 1e-4f);
    // The mesh itself is only read.
    EXPECT_EQ(cube.GetNumTris(), 12);
}

TEST(TriangulationPlaneCut, BothClosingOperationsCloseTheCubeWithoutChordPoints)
{
    Work cube;
    Build(cube, Cube());
    CTriangulation openUpper(kNoList), openLower(kNoList);
    cube.Segment.ByPlane(kMid, &openUpper, &openLower);
    for (const bool general : {false, true}) {
        SCOPED_TRACE(general ? "general" : "first loop");
        CTriangulation upper(kNoList), lower(kNoList);
        if (general)
            cube.Segment.ByPlaneAndClose_General(kMid, &upper, &lower);
        else
            cube.Segment.ByPlaneAndClose(kMid, &upper, &lower);
        EXPECT_EQ(OpenSides(upper), 0);
        EXPECT_EQ(OpenSides(lower), 0);
        EXPECT_EQ(PointSet(upper), PointSet(openUpper));
        EXPECT_EQ(PointSet(lower), PointSet(openLower));
        EXPECT_NEAR(upper.Analyse.ComputeArea(), 4.0f, 1e-4f); // the open half and its unit cap
        if (!general)
            continue;
        // Caps face away from their part.
        for (const auto& [part, sign] : {std::pair{&upper, -1.0f}, std::pair{&lower, 1.0f}}) {
            int caps = 0;
            for (int i = 0; i < part->GetNumTris(); ++i) {
                const CTriangle& t = part->get_Tris(i);
                if (t.get_pt1()->z == 0.5f && t.get_pt2()->z == 0.5f && t.get_pt3()->z == 0.5f) {
                    ++caps;
                    EXPECT_GT(t.ComputeNormal().z * sign, 0.5f);
                }
            }
            EXPECT_GT(caps, 0);
        }
        // The closed halves hold the volume of the cube between them.
        EXPECT_NEAR(upper.Analyse.ComputeVolume() + lower.Analyse.ComputeVolume(), 1.0f, 1e-4f);
    }
}

TEST(TriangulationPlaneCut, RefusalsLeaveTheOutputs)
{
    Work cube;
    Build(cube, Cube());
    CTriangulation upper(kNoList), lower(kNoList);
    Build(upper, Grid(1, 1));
    Build(lower, Grid(2, 1));
    Work wrongType;
    const auto miss = Catch([&] { cube.Segment.ByPlane(CPlane3f(P(0, 0, 5), P(0, 0, 1)), &upper, &lower); });
    EXPECT_EQ(miss.reason, ZPK_INVALID_PARAMETER);
    EXPECT_EQ(miss.Param(), "sectionPlane");
    EXPECT_TRUE(miss.Says("Cross section plane not intersecting the triangulation."));
    EXPECT_EQ(upper.GetNumTris(), 2);
    EXPECT_EQ(lower.GetNumTris(), 4);
    EXPECT_EQ(upper.get_Pts(3), P(1, 1, 0));

    struct Case {
        CTriangulation* up;
        CTriangulation* low;
        EZPKExceptionReason reason;
        const char* param;
    };
    for (const Case& c : {Case{nullptr, &lower, ZPK_NULL_PARAMETER, "pUpperTris"},
                          Case{&wrongType, nullptr, ZPK_INVALID_POINTER, "pUpperTris"},
                          Case{&upper, nullptr, ZPK_NULL_PARAMETER, "pLowerTris"},
                          Case{&upper, &wrongType, ZPK_INVALID_POINTER, "pLowerTris"}}) {
        for (int op = 0; op < 3; ++op) {
            const auto r = Catch([&] {
                if (op == 0)
                    cube.Segment.ByPlane(kMid, c.up, c.low);
                else if (op == 1)
                    cube.Segment.ByPlaneAndClose(kMid, c.up, c.low);
                else
                    cube.Segment.ByPlaneAndClose_General(kMid, c.up, c.low);
            });
            EXPECT_EQ(r.reason, c.reason) << op;
            EXPECT_EQ(r.Param(), c.param) << op;
        }
    }
    EXPECT_EQ(upper.GetNumTris(), 2);

    // A triangle lying in the plane.
    Work flat;
    Build(flat, Tetra());
    const auto inPlane = Catch([&] { flat.Segment.ByPlane(CPlane3f(P(0, 0, 0), P(0, 0, 1)), &upper, &lower); });
    EXPECT_EQ(inPlane.reason, ZPK_INVALID_OPERATION);
    EXPECT_TRUE(inPlane.Says("Tris splitting error."));
    EXPECT_EQ(upper.GetNumTris(), 2);
}

TEST(TriangulationPlaneCut, OpenMeshLoops)
{
    vuz_test::OutputCapture out;
    // A cup open at z = 0, cut across its wall: the upper part's loop lies wholly on the plane,
    // the lower part's first loop is the rim, which has no point on the plane. (The loop walk marks
    // every triangle it turns through, so the two loops of the lower part lie a band apart.)
    Work cup;
    Build(cup, Tube(4, 12, 0.5f, true));
    const CPlane3f plane(P(0, 0, 0.75f), P(0, 0, 1));
    CTriangulation upper(kNoList), lower(kNoList);
    cup.Segment.ByPlaneAndClose(plane, &upper, &lower);
    EXPECT_EQ(OpenSides(upper), 0);
    EXPECT_GT(OpenSides(lower), 0);
    const bool warned = std::find(out.warnings.begin(), out.warnings.end(),
                                  "Cut loop has too few points on the plane, not closed") != out.warnings.end();
    // Either the lower part's first loop is the rim (skipped with the warning) or the cut (closed).
    bool cutOpen = false;
    for (const CPoint3f& p : OpenSideEnds(lower))
        cutOpen = cutOpen || p.z != 0.0f;
    EXPECT_EQ(warned, cutOpen);

    // The general form closes only the loop on the plane and leaves the rim open.
    CTriangulation u2(kNoList), l2(kNoList);
    cup.Segment.ByPlaneAndClose_General(plane, &u2, &l2);
    EXPECT_EQ(OpenSides(u2), 0);
    EXPECT_EQ(OpenSides(l2), 12);
    for (const CPoint3f& p : OpenSideEnds(l2))
        EXPECT_EQ(p.z, 0.0f);
}

TEST(TriangulationPlaneCut, ShortChordAddsNoPoint)
{
    // A tube wall with a narrow slit (2 of 360 degrees), cut across: the cut run of each part ends
    // on both sides of the slit, nearer each other than the run's mean spacing.
    Mesh m;
    const int n = 12;
    const double step = (358.0 / (n - 1)) * 3.14159265358979323846 / 180.0;
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < n; ++i)
            m.pts.push_back(
                P(static_cast<float>(std::cos(i * step)), static_cast<float>(std::sin(i * step)), 0.5f * k));
    for (int i = 0; i + 1 < n; ++i) {
        m.tris.push_back({i, i + 1, n + i + 1});
        m.tris.push_back({i, n + i + 1, n + i});
    }
    Work wall;
    Build(wall, m);
    const CPlane3f plane(P(0, 0, 0.25f), P(0, 0, 1));
    CTriangulation openUpper(kNoList), openLower(kNoList), upper(kNoList), lower(kNoList);
    wall.Segment.ByPlane(plane, &openUpper, &openLower);
    wall.Segment.ByPlaneAndClose(plane, &upper, &lower);
    // 12 vertical sides and 11 diagonals cut: a run of 23 points, capped by 21 triangles, no
    // chord point.
    EXPECT_EQ(PointSet(upper), PointSet(openUpper));
    EXPECT_EQ(PointSet(lower), PointSet(openLower));
    EXPECT_EQ(upper.GetNumTris(), openUpper.GetNumTris() + 21);
    EXPECT_EQ(lower.GetNumTris(), openLower.GetNumTris() + 21);
}

TEST(TriangulationPlaneCut, OnePointRunIsSkippedWithAWarning)
{
    // The cube and, beside it, a lone triangle above the plane that touches it at one corner.
    vuz_test::OutputCapture out;
    Mesh m = Cube();
    const int base = static_cast<int>(m.pts.size());
    m.pts.push_back(P(2, 0, 0.5f));
    m.pts.push_back(P(3, 0, 1));
    m.pts.push_back(P(2, 1, 1));
    m.tris.push_back({base, base + 1, base + 2});
    Work t;
    Build(t, m);
    CTriangulation upper(kNoList), lower(kNoList);
    t.Segment.ByPlaneAndClose_General(kMid, &upper, &lower);
    EXPECT_NE(
        std::find(out.warnings.begin(), out.warnings.end(), "Cut loop has too few points on the plane, not closed"),
        out.warnings.end());
    EXPECT_EQ(OpenSides(upper), 3); // the lone triangle stays as it was; the cube's half is closed
    EXPECT_EQ(OpenSides(lower), 0);
}

// The plain close leaves a cap wound as the flat triangulation makes it, against its part on one
// side of the torus cut (the built-in row records that); the oriented close, which the command
// runs, winds each cap against its part's rim on both sides and on the cube.
TEST(TriangulationPlaneCut, OrientedCloseWindsEachCapAgainstItsPart)
{
    const auto misoriented = [](const CTriangulation& part) { return vuz_test::CheckSoundness(part).misorientedEdges; };
    Work torus;
    torus.Create.Torus(P(0, 0, 0), P(0, 0, 1), 10.0f, 3.0f, 0.2f);
    Work cube;
    Build(cube, Cube());
    const struct {
        const char* name;
        CTriangulation* mesh;
        CPlane3f plane;
    } cases[] = {{"torus", &torus, CPlane3f(P(0, 0, 0), P(0, 0, 1))},
                 {"cube", &cube, kMid},
                 {"cube upside down", &cube, CPlane3f(P(0.5f, 0.5f, 0.5f), P(0, 0, -1))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTriangulation upper(kNoList), lower(kNoList);
        c.mesh->Segment.ByPlaneAndCloseOriented(c.plane, &upper, &lower);
        ASSERT_GT(upper.GetNumTris(), 0);
        ASSERT_GT(lower.GetNumTris(), 0);
        EXPECT_EQ(misoriented(upper), 0);
        EXPECT_EQ(misoriented(lower), 0);
    }
    CTriangulation upper(kNoList), lower(kNoList);
    torus.Segment.ByPlaneAndClose(CPlane3f(P(0, 0, 0), P(0, 0, 1)), &upper, &lower);
    EXPECT_GT(misoriented(upper) + misoriented(lower), 0);
}

// A wall far from the origin (a float's step there is 2.4e-4) whose corner A lies just beyond the
// plane's tolerance, right below a corner C on the plane: the split of A's crossing side falls
// within a step of A and rounds onto the line through A and C, which would leave two triangles
// without area. A is taken as on the plane instead, for both triangles of that side.
TEST(TriangulationPlaneCut, AnEndJustOffThePlaneBesideACornerOnItIsTakenAsOnIt)
{
    Mesh m;
    m.pts = {P(3000, 0, -1.7e-5f), P(3112, 0, 36.5f), P(3000, 0, 0), P(3050, 0, -30), P(3150, 0, -20)};
    m.tris = {{0, 1, 2}, {1, 0, 3}, {1, 3, 4}};
    Work wall;
    Build(wall, m);
    const CPlane3f plane(P(3000, 0, 0), P(0, 0, 1));
    CTriangulation upper(kNoList), lower(kNoList);
    wall.Segment.ByPlane(plane, &upper, &lower);
    for (const CTriangulation* part : {&upper, &lower}) {
        ASSERT_GT(part->GetNumTris(), 0);
        EXPECT_EQ(vuz_test::CheckSoundness(vuz_test::ToIndexed(*part)).degenerateFaces, 0);
        // Each part ends on the plane, or at A.
        for (const CPoint3f& p : OpenSideEnds(*part)) {
            if (!(p == m.pts[0]) && !(p == m.pts[1]) && !(p == m.pts[3]) && !(p == m.pts[4])) {
                EXPECT_NEAR(p.z, 0.0f, 1e-5f);
            }
        }
    }
    // The closing operations bound their caps by A too.
    CTriangulation closedUpper(kNoList), closedLower(kNoList);
    wall.Segment.ByPlaneAndCloseOriented(plane, &closedUpper, &closedLower);
    EXPECT_EQ(vuz_test::CheckSoundness(vuz_test::ToIndexed(closedLower)).degenerateFaces, 0);
}

// An edge across the plane that four triangles share (a book of four pages on one spine): the
// pairing of its sides is not mutual, and a split through one pair may cut a page that another
// pair cuts as well, at a second point in one place. The cut then is refused and the outputs stay
// as they were; otherwise no part has a triangle with two corners at one place.
TEST(TriangulationPlaneCut, APlaneAcrossAnEdgeOfMoreThanTwoTrianglesCutsNoTriangleTwice)
{
    Mesh m;
    m.pts = {P(0, 0, -1), P(0, 0, 1), P(1, 0, 0.2f), P(-1, 0, 0.3f), P(0, 1, -0.2f), P(0, -1, 0.1f)};
    m.tris = {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}, {1, 0, 5}};
    Work book;
    Build(book, m);
    CTriangulation upper(kNoList), lower(kNoList);
    Build(upper, Grid(1, 1));
    const auto r = Catch([&] { book.Segment.ByPlane(CPlane3f(P(0, 0, 0.05f), P(0, 0, 1)), &upper, &lower); });
    if (r.thrown) {
        EXPECT_EQ(r.reason, ZPK_INVALID_OPERATION);
        EXPECT_TRUE(r.Says("The plane crosses an edge that more than two triangles share, and the cut there would "
                           "leave triangles without area: the mesh was not cut."));
        EXPECT_EQ(upper.GetNumTris(), 2);
        EXPECT_EQ(lower.GetNumTris(), 0);
        return;
    }
    for (const CTriangulation* part : {&upper, &lower})
        EXPECT_EQ(vuz_test::CheckSoundness(vuz_test::ToIndexed(*part)).degenerateFaces, 0);
}

// Flat pieces of a mesh that lie within the tolerance of the plane (two squares a hundred
// thousandth apart, the plane between them) are no cut: each part's opening is a square's own
// rim, and a cap on it would lie on the square's triangles.
TEST(TriangulationPlaneCut, OrientedCloseLeavesAFlatPieceInThePlaneOpen)
{
    vuz_test::OutputCapture out;
    Mesh m;
    m.pts = {P(0, 0, 0),     P(1, 0, 0),     P(1, 1, 0),     P(0, 1, 0),
             P(2, 0, 1e-5f), P(3, 0, 1e-5f), P(3, 1, 1e-5f), P(2, 1, 1e-5f)};
    m.tris = {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}};
    Work squares;
    Build(squares, m);
    CTriangulation upper(kNoList), lower(kNoList);
    squares.Segment.ByPlaneAndCloseOriented(CPlane3f(P(1.5f, 0.5f, 5e-6f), P(0, 0, 1)), &upper, &lower);
    for (const CTriangulation* part : {&upper, &lower}) {
        EXPECT_EQ(part->GetNumTris(), 2);
        const vuz_test::Soundness s = vuz_test::CheckSoundness(vuz_test::ToIndexed(*part));
        EXPECT_EQ(s.nonManifoldEdges + s.duplicateFaces, 0);
    }
    EXPECT_NE(
        std::find(out.warnings.begin(), out.warnings.end(),
                  "The opening lies in the plane along a flat piece of the mesh, not across a cut: it is left open"),
        out.warnings.end());
}
