/*
 * Checks the advancing front one step at a time, on small rings of nodes built by hand over a flat
 * grid of scan points. Ring links the nodes, ties each to a mesh point and updates the angles; a
 * test then often overwrites angles or mean centres to force one branch before it calls PushFront.
 * What happened is read from the return value, the node count, the points and triangles added and
 * the active flag. The last test covers the triangle-adding helpers that work on a mesh without a
 * front.
 */
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_Offset.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_WaveFront.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace VUZ;
using P = CPoint3f;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr float kL = 0.5f; // triangle size
constexpr float kD = 0.3f; // offset distance: the front lies at z = 0 under points at z = 0.3

// A flat grid of scan points at z = 0.3 over [-1.5, 1.5]^2.
class WaveFront : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_points = new CPointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
        // 61 * 61 = 3721 points, 0.05 apart: ten spacings to one triangle size.
        for (int j = -30; j <= 30; ++j)
            for (int i = -30; i <= 30; ++i)
                s_points->Modify.AddPoint(P(0.05f * i, 0.05f * j, kD), false);
        s_offset = new CPointSet_Analyse_Offset(*s_points, kD);
    }
    static void TearDownTestSuite()
    {
        // The offset object was built from the points, so it goes first.
        delete s_offset;
        delete s_points;
    }

    // A ring in the given next order over the output's points; every node's mean normal +z and
    // mean centre at its own position; angles brought up to date.
    std::vector<CWaveFrontNode*> Ring(const std::vector<P>& pts)
    {
        std::vector<CWaveFrontNode*> nodes;
        nodes.push_back(front.AddFirstNode(pts[0]));
        nodes.push_back(front.AddSecondNode(pts[1]));
        for (std::size_t i = 2; i < pts.size(); ++i) {
            CWaveFrontNode* x = new CWaveFrontNode();
            x->m_Position = pts[i];
            // In a ring, the place before the first node is the end, so repeated inserts keep the
            // order of pts. The test does not delete the node after handing it over.
            front.InsertBefore(x, nodes[0]);
            nodes.push_back(x);
        }
        mesh.CheckSpace(static_cast<int>(pts.size()), 0);
        for (std::size_t i = 0; i < pts.size(); ++i) {
            CWaveFrontNode* n = nodes[i];
            mesh.set_Pts(static_cast<int>(i), pts[i]);
            // Ties the node to its mesh point; triangles are written with these indices.
            n->m_iPointIndex = static_cast<int>(i);
            n->m_iNumNormals = 1;
            // Sum, mean and count must agree, since later additions continue from the sum and
            // divide by the count.
            n->m_NormalSum = n->m_MeanNormal = P(0, 0, 1);
            n->m_iNumCentres = 1;
            n->m_CentreSum = n->m_MeanCentre = n->m_Position;
            n->m_bActive = true;
        }
        // Comes after the normals are set, because the opening angle is measured about the mean
        // normal.
        front.UpdateAllNodes();
        front.SetOutput(&mesh);
        return nodes;
    }
    // Point index of the corner closed by each triangle (the middle corner).
    std::vector<int> ClosedCorners() const
    {
        std::vector<int> out;
        for (int t = 0; t < mesh.GetNumTris(); ++t)
            out.push_back(static_cast<int>(mesh.get_Tris(t).get_pt2() - mesh.get_Pts()));
        return out;
    }

    vuz_test::OutputCapture capture;
    // Declared before the front and so destroyed after it: the front still unlocks its output mesh
    // when it ends.
    CTriangulation mesh{static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr)};
    CWaveFront front;
    static CPointSet* s_points;
    static CPointSet_Analyse_Offset* s_offset;
};

CPointSet* WaveFront::s_points = nullptr;
CPointSet_Analyse_Offset* WaveFront::s_offset = nullptr;

} // namespace

TEST(WaveFrontNode, MeansOfWhatWasAdded)
{
    CWaveFrontNode n;
    EXPECT_TRUE(n.m_bActive);
    EXPECT_EQ(n.m_iTerminationIndex, -1);
    n.AddToNormal(P(0, 0, 1));
    n.AddToNormal(P(0, 1, 0));
    EXPECT_EQ(n.m_iNumNormals, 2);
    // The plain average of (0,0,1) and (0,1,0), not scaled back to unit length.
    EXPECT_EQ(n.m_MeanNormal, P(0, 0.5f, 0.5f));
    n.AddToCentre(P(3, 0, 0));
    EXPECT_EQ(n.m_MeanCentre, P(3, 0, 0));
}

TEST_F(WaveFront, AnglesAreTheOpeningAboutTheNormal)
{
    // Counter-clockwise square: every corner opens by 3 pi / 2 to the outside.
    auto n = Ring({P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0)});
    for (CWaveFrontNode* x : n)
        EXPECT_NEAR(x->m_dAngle, 1.5 * kPi, 1e-6);
    // With the normal flipped the same corner is measured the other way round: 2 pi - 1.5 pi = 0.5
    // pi. The angle only follows once UpdateVariables is called.
    n[1]->m_MeanNormal = P(0, 0, -1);
    front.UpdateVariables(n[1]);
    EXPECT_NEAR(n[1]->m_dAngle, 0.5 * kPi, 1e-6);
    // The smallest angle wins; inactive nodes never.
    EXPECT_EQ(front.GetMinAngleNode(), n[1]);
    n[1]->m_bActive = false;
    for (CWaveFrontNode* x : n)
        x->m_dAngle = 2.0;
    CWaveFrontNode* next = front.GetMinAngleNode();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next, front.GetHead()); // equal angles: the first from the head
    for (CWaveFrontNode* x : n)
        x->m_bActive = false;
    EXPECT_EQ(front.GetMinAngleNode(), nullptr);
}

// Two nodes enclose no area, so there is no corner to choose, and Remove leaves the ring as it is.
TEST_F(WaveFront, RingOfTwoHasNoMinimum)
{
    front.AddFirstNode(P(0, 0, 0));
    CWaveFrontNode* b = front.AddSecondNode(P(1, 0, 0));
    EXPECT_EQ(front.Count(), 2);
    EXPECT_EQ(front.GetMinAngleNode(), nullptr);
    front.Remove(b); // nothing to close
    EXPECT_EQ(front.Count(), 2);
    EXPECT_EQ(mesh.GetNumTris(), 0);
}

TEST_F(WaveFront, RightAngleMakesOneVertex)
{
    // Prev along +x, next along +y: the node opens by exactly pi / 2.
    auto n = Ring({P(1, 0, 0), P(0, 0, 0), P(0, 1, 0), P(3, 3, 0)});
    // The neighbours are set to pi so that only the angle of the node in hand decides the branch.
    for (CWaveFrontNode* x : {n[0], n[2], n[3]})
        x->m_dAngle = kPi;
    // Exact on purpose: pi / 2 itself belongs to the branch that adds a vertex, and a slightly
    // smaller value would take the other one.
    ASSERT_EQ(n[1]->m_dAngle, kPi / 2.0);
    EXPECT_EQ(front.PushFront(n[1], *s_offset, kL, kD), 1);
    // The node leaves the ring and one new vertex takes its place: 4 - 1 + 1.
    EXPECT_EQ(front.Count(), 4);
    ASSERT_EQ(mesh.GetNumPts(), 5);
    const P v = mesh.get_Pts(4);
    // The vertex halves the right angle at distance 0.5, so both coordinates are about 0.354; the
    // two triangles lie on either side of it.
    EXPECT_NEAR(v.x, kL * std::cos(kPi / 4), 0.03);
    EXPECT_NEAR(v.y, kL * std::sin(kPi / 4), 0.03);
    EXPECT_EQ(mesh.GetNumTris(), 2);

    // Just under pi / 2: one closing triangle, no vertex.
    CWaveFront other;
    CTriangulation m2(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    CWaveFrontNode* a = other.AddFirstNode(P(1, 0, 0));
    CWaveFrontNode* b = other.AddSecondNode(P(0, 0, 0));
    CWaveFrontNode* c = new CWaveFrontNode();
    c->m_Position = P(0, 1, 0);
    other.InsertBefore(c, a);
    CWaveFrontNode* d = new CWaveFrontNode();
    d->m_Position = P(3, 3, 0);
    other.InsertBefore(d, a);
    for (CWaveFrontNode* x : {a, c, d})
        x->m_dAngle = kPi;
    // Set by hand to fall 1e-9 below the limit. The node is removed without a replacement, so four
    // nodes become three.
    b->m_dAngle = kPi / 2.0 - 1e-9;
    EXPECT_EQ(other.PushFront(b, *s_offset, kL, kD), 0);
    EXPECT_EQ(other.Count(), 3);
}

TEST_F(WaveFront, FiveThirdsOfPiFansFiveVertices)
{
    const double angle = 5.0 * kPi / 3.0;
    auto n = Ring({P(1, 0, 0), P(0, 0, 0),
                   P(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)), 0), P(3, -3, 0)});
    for (CWaveFrontNode* x : {n[0], n[2], n[3]})
        x->m_dAngle = kPi;
    // Overwritten because the float position of the next node would give an angle slightly off 5
    // pi / 3.
    n[1]->m_dAngle = angle;
    EXPECT_EQ(front.PushFront(n[1], *s_offset, kL, kD), 1);
    ASSERT_EQ(mesh.GetNumPts(), 4 + 5);
    // Vertex i lies (i + 1) delta round from the previous node's direction, delta = 5 pi / 18.
    const double delta = 5.0 * kPi / 18.0;
    for (int i = 0; i < 5; ++i) {
        const P v = mesh.get_Pts(4 + i);
        // atan2 answers within -pi to pi, so the expected angle is folded the same way: for i = 3,
        // 4 * 50 = 200 degrees becomes -160.
        EXPECT_NEAR(std::atan2(v.y, v.x), std::remainder((i + 1) * delta, 2 * kPi), 0.08) << i;
        EXPECT_NEAR(std::hypot(v.x, v.y), kL, 0.03) << i;
    }
    // 300 degrees in steps of 50 make six triangles with five new vertices between them. In the
    // ring these replace the one node: 4 - 1 + 5 = 8.
    EXPECT_EQ(mesh.GetNumTris(), 6);
    EXPECT_EQ(front.Count(), 3 + 5);
}

// When the node and a neighbour both have small angles, two corners are closed in one push, and
// the order depends on which angle is smaller and how near that neighbour is. Distances are 0.3,
// under the triangle size of 0.5, or 0.8 and 1, over it.
TEST_F(WaveFront, PairClosingOrder)
{
    // Closed corners in order, by the point index of the node they removed.
    struct Case {
        const char* what;
        P prev, next;
        double prevAngle, nodeAngle, nextAngle;
        // Index 0 is the previous node, 1 the node in hand, 2 the next: {1, 0} means that the node
        // is closed first, then the previous one.
        std::vector<int> closed;
    } cases[] = {
        {"previous smaller: node first", P(0.3f, 0, 0), P(0, 1, 0), 1.0, 1.5, kPi, {1, 0}},
        {"equal: previous first", P(0.3f, 0, 0), P(0, 1, 0), 1.5, 1.5, kPi, {0, 1}},
        {"previous larger: previous first", P(0.3f, 0, 0), P(0, 1, 0), 2.0, 1.5, kPi, {0, 1}},
        {"next smaller and near: node first", P(1, 0, 0), P(0, 0.3f, 0), kPi, 1.5, 1.0, {1, 2}},
        {"next smaller and far: next first", P(1, 0, 0), P(0, 0.8f, 0), kPi, 1.5, 1.0, {2, 1}},
        {"previous far, next smaller", P(0.8f, 0, 0), P(0, 0.8f, 0), 1.0, 1.5, 1.2, {2, 1}},
    };
    for (const Case& c : cases) {
        // The mesh outlives the front, which unlocks it when it ends.
        CTriangulation m(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
        CWaveFront f;
        // The last two nodes are far off and keep the angle pi. They make the ring long enough
        // that two closings still leave three nodes.
        const P pts[5] = {c.prev, P(0, 0, 0), c.next, P(-3, 3, 0), P(-3, -3, 0)};
        std::vector<CWaveFrontNode*> n{f.AddFirstNode(pts[0]), f.AddSecondNode(pts[1])};
        for (int i = 2; i < 5; ++i) {
            CWaveFrontNode* x = new CWaveFrontNode();
            x->m_Position = pts[i];
            f.InsertBefore(x, n[0]);
            n.push_back(x);
        }
        m.CheckSpace(5, 0);
        for (int i = 0; i < 5; ++i) {
            m.set_Pts(i, pts[i]);
            n[static_cast<std::size_t>(i)]->m_iPointIndex = i;
            n[static_cast<std::size_t>(i)]->m_dAngle = kPi;
        }
        // Set by hand and independent of the positions, so angle and distance can be varied
        // separately.
        n[0]->m_dAngle = c.prevAngle;
        n[1]->m_dAngle = c.nodeAngle;
        n[2]->m_dAngle = c.nextAngle;
        f.SetOutput(&m);
        EXPECT_EQ(f.PushFront(n[1], *s_offset, kL, kD), 1) << c.what;
        std::vector<int> closed;
        for (int t = 0; t < m.GetNumTris(); ++t)
            closed.push_back(static_cast<int>(m.get_Tris(t).get_pt2() - m.get_Pts()));
        // The middle corner's address minus the start of the point array is its point index, here
        // that of the node just removed.
        EXPECT_EQ(closed, c.closed) << c.what;
        EXPECT_EQ(f.Count(), 3) << c.what;
    }
}

TEST_F(WaveFront, CollisionWithAnotherPartOfTheFront)
{
    // A straight front along +x opening to -y; a node of another part 1 ahead blocks.
    auto n = Ring({P(-0.5f, 0, 0), P(0, 0, 0), P(0.5f, 0, 0), P(3, 0, 0), P(0, -1, 0), P(-3, 0, 0)});
    for (CWaveFrontNode* x : n)
        x->m_dAngle = kPi;
    // The mean centres lie behind each node: +y for node 1 and -y for node 4. The two parts of the
    // front therefore face each other across the gap of 1.
    n[1]->m_MeanCentre = P(0, 0.5f, 0);
    n[4]->m_MeanCentre = P(0, -1.5f, 0);
    n[2]->m_MeanCentre = n[0]->m_MeanCentre = P(0, 0, 0);
    EXPECT_EQ(front.PushFront(n[1], *s_offset, kL, kD), 0);
    // A blocked node is only switched off. It stays in the ring, which keeps its six nodes, and
    // GetMinAngleNode will pass over it.
    EXPECT_FALSE(n[1]->m_bActive);
    EXPECT_EQ(mesh.GetNumTris(), 0);
    EXPECT_EQ(front.Count(), 6);
}

TEST_F(WaveFront, NodeJoinedAlongTheFrontDoesNotBlock)
{
    // Of the positions only node 3 differs from the collision test. The way along the front from
    // node 1 to node 4 is now about 0.5 + 0.67 + 0.89 = 2.06 instead of 6.16, so node 4 counts as
    // the same part although it is still 1 ahead.
    auto n = Ring({P(-0.5f, 0, 0), P(0, 0, 0), P(0.5f, 0, 0), P(0.8f, -0.6f, 0), P(0, -1, 0), P(-3, 0, 0)});
    for (CWaveFrontNode* x : n) {
        x->m_dAngle = kPi;
        x->m_MeanCentre = P(0, 0, 0);
    }
    n[1]->m_MeanCentre = P(0, 0.5f, 0);
    n[4]->m_MeanCentre = P(0, -1.5f, 0);
    EXPECT_EQ(front.PushFront(n[1], *s_offset, kL, kD), 1);
    EXPECT_GT(mesh.GetNumTris(), 0);
}

TEST_F(WaveFront, NoOffsetGivesUpAfterElevenFailures)
{
    // Far outside the scan: no contact anywhere.
    auto n = Ring({P(9, 0, 0), P(10, 0, 0), P(11, 0, 0), P(10, 3, 0)});
    for (CWaveFrontNode* x : n)
        x->m_dAngle = kPi;
    EXPECT_EQ(front.PushFront(n[1], *s_offset, kL, kD), 0);
    EXPECT_FALSE(n[1]->m_bActive);
    EXPECT_EQ(mesh.GetNumTris(), 0);
    // One warning per failed trial; after the eleventh the node is made inactive and the mesh is
    // left as it was.
    EXPECT_EQ(capture.warnings.size(), 11u);
    EXPECT_EQ(capture.warnings.front(), "No offset point found");
}

TEST(AddTris, ThreeForms)
{
    CTriangulation t(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    // Reserves room without counting it: the first triangle still brings the totals to 3 points
    // and 1 triangle. The third triangle goes beyond the two reserved.
    t.CheckSpace(5, 2);
    EXPECT_EQ(CAddTris::AddTriangle(&t, P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)), 0);
    ASSERT_EQ(t.GetNumPts(), 3);
    ASSERT_EQ(t.GetNumTris(), 1);
    EXPECT_EQ(CAddTris::AddTriangle(&t, P(1, 1, 0), 2, 1), 3);
    EXPECT_EQ(CAddTris::AddTriangle(&t, 0, 1, 3), 3);
    ASSERT_EQ(t.GetNumTris(), 3);
    // Corners keep the order of the arguments. The second form puts its new point, index 3, first
    // and then 2 and 1 as given.
    const int want[3][3] = {{0, 1, 2}, {3, 2, 1}, {0, 1, 3}};
    for (int i = 0; i < 3; ++i) {
        const CTriangle& tri = t.get_Tris(i);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(tri.get_pt(c) - t.get_Pts(), want[i][c]);
        // These helpers set no neighbour links; adjacency has to be worked out separately.
        EXPECT_EQ(tri.get_t1(), nullptr);
        EXPECT_EQ(tri.get_t2(), nullptr);
        EXPECT_EQ(tri.get_t3(), nullptr);
    }
    EXPECT_EQ(t.get_Pts(3), P(1, 1, 0));
    // Only indices 0 to 3 exist. The check must come before anything is written, so the triangle
    // count stays at 3.
    const auto bad = vuz_test::Catch([&] { CAddTris::AddTriangle(&t, 0, 1, 9); });
    EXPECT_EQ(bad.reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(t.GetNumTris(), 3);
    const auto null = vuz_test::Catch([] { CAddTris::AddTriangle(nullptr, 0, 1, 2); });
    EXPECT_EQ(null.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(null.Param(), "output");
}
