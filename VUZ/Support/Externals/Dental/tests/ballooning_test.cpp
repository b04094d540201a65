// The ballooning of a die: the grid operations, the whole run on a die the ball follows and on a
// grooved die, and the refusals.
#include "VUZ/Support/Externals/Dental/Ballooning.h"
#include "testing/meshes/dental_fixtures.h"

#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VUZ;
using vuz_test::Catch;

namespace {

constexpr double kUnset = sBalloonCell::kUnset;

// Builds the die on the heap; the caller owns it and has to wrap or delete it.
CTriangulation* NewDie(const dental_test::RingDieShape& o = {})
{
    auto* mesh = new CTriangulation(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    dental_test::MakeRingDie(*mesh, o);
    // The per-point records must exist before f1 is written. The value 100 also matters to
    // ExcludedPointsStayDown, whose radius of 1000 exceeds it.
    mesh->AllocPtx();
    for (int i = 0; i < mesh->GetNumPts(); ++i)
        mesh->get_Ptx(i).f1 = 100.0f; // far from any margin
    return mesh;
}

// A groove 0.3 wide and 0.5 deep, too narrow for the 0.44 ball. With a reach of 0.484 the ball
// would sink only 0.484 - sqrt(0.484^2 - 0.15^2), about 0.024, into such a gap in a flat surface,
// so the floor stays far out of its reach.
dental_test::RingDieShape Grooved()
{
    dental_test::RingDieShape o;
    o.grooveInner = 1.35f;
    o.grooveOuter = 1.65f;
    o.grooveDepth = 0.5f;
    return o;
}

} // namespace

TEST(Ballooning, NewObjectHoldsTheDefaults)
{
    CTriangulation mesh(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    const CBallooning b(&mesh, 0.44f);
    EXPECT_DOUBLE_EQ(b.GetCellSize(), 0.05);
    // The product is formed in float and then widened, as the expected value must match to double
    // precision; 1.1 * 0.44 in double would differ.
    EXPECT_DOUBLE_EQ(b.GetToolReach(), static_cast<double>(1.1f * 0.44f));
    EXPECT_EQ(b.GetIncludeDistance(), 1.0e9f);
    EXPECT_EQ(b.GetExclusionRadius(), 0.0f);
    EXPECT_EQ(b.GetMainArray(), nullptr);
    EXPECT_EQ(b.GetToolArray(), nullptr);
    // Asking for an offset before a grid exists is allowed and yields the marker.
    EXPECT_EQ(b.GetOffset(6, CPoint3f()), kUnset);

    const auto t = Catch([] { CBallooning(nullptr, 0.44f); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "mesh");
}

TEST(Ballooning, ZeroRadiusOrEmptyMeshDoesNothing)
{
    std::unique_ptr<CTriangulation> die(NewDie());
    CTriangulation before(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    before.Copy(*die);
    // Counted after both meshes are built, so a difference can only come from the ballooning
    // object.
    const int32_t live = MemoryTracker.GetLiveCount();
    {
        CBallooning b(die.get(), 0.0f);
        b.Balloon();
        EXPECT_EQ(b.GetMainArray(), nullptr);
        // Checked while the object is still alive: a zero radius must allocate nothing, not merely
        // release it later.
        EXPECT_EQ(MemoryTracker.GetLiveCount(), live);
    }
    for (int i = 0; i < die->GetNumPts(); ++i)
        ASSERT_EQ(die->get_Pts(i), before.get_Pts(i)) << i;

    // The second way to do nothing: a usable radius but a mesh without points.
    CTriangulation empty(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    CBallooning e(&empty, 0.44f);
    e.Balloon();
    EXPECT_EQ(e.GetMainArray(), nullptr);
}

TEST(Ballooning, ToolArrayIsTheBallBelowItsTip)
{
    CTriangulation mesh(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    vuz_test::OutputCapture out;
    {
        // The reach is 1.1 * 0.04 = 0.044, less than one 0.05 cell, so the half width truncates to
        // 0 and a single node at height 0 remains.
        CBallooning tiny(&mesh, 0.04f);
        tiny.InitialiseToolArray();
        EXPECT_EQ(tiny.GetNumToolX(), 1);
        EXPECT_EQ(tiny.GetCenToolX(), 0);
        EXPECT_EQ(tiny.GetToolArray()[0][0], 0.0f);
    }
    CBallooning b(&mesh, 0.44f);
    // Drops the output of the tiny tool, so the two lines expected below belong to this one.
    out.debug.clear();
    b.InitialiseToolArray();
    const double R = b.GetToolReach();
    // 0.484 / 0.05 = 9.68 truncates to 9 cells on either side of the centre, hence 2 * 9 + 1 = 19
    // nodes.
    const int c = static_cast<int>(R / 0.05);
    ASSERT_EQ(c, 9);
    EXPECT_EQ(b.GetNumToolX(), 19);
    EXPECT_EQ(b.GetNumToolY(), 19);
    EXPECT_EQ(b.GetCenToolY(), 9);
    ASSERT_EQ(out.debug.size(), 2u);
    EXPECT_EQ(out.debug[0], "m_num_tool 19 x 19");
    EXPECT_EQ(out.debug[1], "m_cen_tool 9 x 9");
    float** t = b.GetToolArray();
    EXPECT_EQ(t[c][c], 0.0f);
    // Three and four cells away make a 3-4-5 triangle: d = 0.25. The ball there lies sqrt(0.484^2
    // - 0.25^2) - 0.484, about -0.070, relative to its tip.
    const double d = std::hypot(3 * 0.05, 4 * 0.05);
    EXPECT_NEAR(t[c + 3][c + 4], R * std::sin(std::acos(d / R)) - R, 1e-6);
    // The corner is 0.45 * sqrt(2), about 0.636, from the centre, beyond the reach of 0.484; the
    // rim node below is at 0.45 and gets about -0.306.
    EXPECT_EQ(t[0][0], static_cast<float>(kUnset)); // corner: outside the ball
    EXPECT_LT(t[0][c], -0.3f);                       // rim: nearly -R
}

TEST(Ballooning, MainArrayCoversTheWidenedBox)
{
    std::unique_ptr<CTriangulation> die(NewDie());
    vuz_test::OutputCapture out;
    CBallooning b(die.get(), 0.44f);
    b.InitialiseMainArray();
    const CSubDivIndex& g = b.GetGrid();
    const double R = b.GetToolReach();
    // The box grows by the reach on both sides, which leaves nodes for a ball centred just outside
    // the die.
    const double ext = die->GetMax().x - die->GetMin().x + 2 * R;
    // The extent is rounded to whole cells, and the nodes bounding them number one more than the
    // cells.
    EXPECT_EQ(g.GetNumDivX(), static_cast<int>(std::lround(ext / 0.05)));
    EXPECT_EQ(b.GetNumMainX(), g.GetNumDivX() + 1);
    EXPECT_EQ(b.GetNumMainY(), g.GetNumDivY() + 1);
    // Rounding can shift the grid's start, so up to one cell of tolerance is granted.
    EXPECT_LE(g.GetLowestX(0), die->GetMin().x - R + 0.05);
    ASSERT_FALSE(out.debug.empty());
    EXPECT_EQ(out.debug.back(), "m_num_main " + std::to_string(b.GetNumMainX()) + " x " + std::to_string(b.GetNumMainY()));
    for (double v : b.GetMainArray()[3][5].value)
        EXPECT_EQ(v, kUnset);
}

// Small hand-filled grids for the channel arithmetic.
class BalloonGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        die.reset(NewDie());
        // A one-node tool keeps the setup small; these tests fill the channels by hand and do not
        // use the ball's shape.
        b = std::make_unique<CBallooning>(die.get(), 0.04f); // one-node tool
        b->InitialiseMainArray();
        b->InitialiseToolArray();
        cell = b->GetMainArray();
    }
    // Declared before the ballooning object, so it is destroyed after it: the object was built on
    // this mesh's pointer.
    std::unique_ptr<CTriangulation> die;
    std::unique_ptr<CBallooning> b;
    // Borrowed from the ballooning object, which releases the grid; valid only while that object
    // lives.
    sBalloonCell** cell = nullptr;
};

TEST_F(BalloonGrid, OffsetInterpolatesOrAveragesTheCornerNodes)
{
    const CSubDivIndex& g = b->GetGrid();
    const int i = 20, j = 30;
    // The point sits a quarter of a cell along x and half a cell along y from node (i, j).
    const CPoint3f p(static_cast<float>(g.GetLowestX(i) + 0.0125), static_cast<float>(g.GetLowestY(j) + 0.025), 0);
    EXPECT_EQ(b->GetOffset(6, p), kUnset);
    cell[i][j].value[6] = 1.0;
    cell[i + 1][j + 1].value[6] = 3.0;
    EXPECT_DOUBLE_EQ(b->GetOffset(6, p), 2.0); // only two of four: their mean
    cell[i + 1][j].value[6] = 1.0;
    cell[i][j + 1].value[6] = 1.0;
    // The fractions are recomputed from the stored point, because its float coordinates are not
    // exactly 0.25 and 0.5 of a cell.
    const double u = (p.x - g.GetLowestX(i)) / 0.05, v = (p.y - g.GetLowestY(j)) / 0.05;
    // With corners 1, 1, 1 and 3 the bilinear value is 1 + 2uv, about 1.25 here.
    EXPECT_NEAR(b->GetOffset(6, p), 1.0 + 2.0 * u * v, 1e-9);
    // Outside the grid on every side.
    for (const CPoint3f& q : {CPoint3f(static_cast<float>(g.GetLowestX(0) - 0.01), p.y, 0),
                              CPoint3f(p.x, static_cast<float>(g.GetLowestY(0) - 0.01), 0),
                              CPoint3f(static_cast<float>(g.GetLowestX(g.GetNumDivX()) + 0.01), p.y, 0),
                              CPoint3f(p.x, 1e6f, 0)})
        EXPECT_EQ(b->GetOffset(6, q), kUnset);
}

TEST_F(BalloonGrid, SubSmoothAndFilterSkipTheMarker)
{
    cell[5][5].value[0] = 2.0;
    cell[5][5].value[1] = 0.5;
    cell[6][5].value[0] = 4.0; // no b value: both become the marker
    // Channel 7 receives channel 0 minus channel 1: 2.0 - 0.5 = 1.5. Where one operand is unset,
    // the source channel 0 is overwritten too.
    b->Sub(0, 1, 7);
    EXPECT_EQ(cell[5][5].value[7], 1.5);
    EXPECT_EQ(cell[6][5].value[0], kUnset);
    EXPECT_EQ(cell[6][5].value[7], kUnset);

    // 3 x 3 box at a corner node: clipped to 4 nodes; fill counts for nodes without a value.
    cell[0][0].value[4] = 4.0;
    cell[1][1].value[4] = 2.0;
    // Source and target are the same channel. Node (0, 0) becomes (4 + 2 + 0 + 0) / 4 = 1.5.
    b->Smooth(4, 4, 1, 0.0);
    EXPECT_DOUBLE_EQ(cell[0][0].value[4], 1.5);
    // The sum still uses the old 4 of node (0, 0), giving 6 / 9; taking its new 1.5 would give 3.5
    // / 9. Smoothing in place must therefore read the input values throughout.
    EXPECT_DOUBLE_EQ(cell[1][1].value[4], 6.0 / 9.0);
    // An unset node stays unset even with set neighbours: smoothing does not spread the values
    // outwards.
    EXPECT_EQ(cell[1][0].value[4], kUnset);
    cell[0][0].value[4] = 4.0;
    cell[1][1].value[4] = 2.0;
    // With the marker as fill, unset neighbours leave both sum and count: (4 + 2) / 2 = 3.
    b->Smooth(4, 4, 1, kUnset);
    EXPECT_DOUBLE_EQ(cell[0][0].value[4], 3.0);

    cell[2][2].value[5] = 0.025;
    cell[2][3].value[5] = -0.025;
    cell[2][4].value[5] = 0.0251;
    // Both bounds are inclusive: 0.025 and -0.025 are cleared, while 0.0251 just survives.
    b->Filter(5, -0.025, 0.025, 5);
    EXPECT_EQ(cell[2][2].value[5], kUnset);
    EXPECT_EQ(cell[2][3].value[5], kUnset);
    EXPECT_EQ(cell[2][4].value[5], 0.0251);
}

TEST(Ballooning, MachineAndStockBridgeANarrowPit)
{
    std::unique_ptr<CTriangulation> die(NewDie());
    CBallooning b(die.get(), 0.2f); // R = 0.22: c = 4
    b.InitialiseMainArray();
    b.InitialiseToolArray();
    sBalloonCell** g = b.GetMainArray();
    // A flat model at 0 with one node raised to 1 (a pit the ball cannot enter from below).
    for (int i = 10; i < 30; ++i)
        for (int j = 10; j < 30; ++j)
            g[i][j].value[0] = 0.0;
    g[20][20].value[0] = 1.0;
    b.MachineModel(0, 1);
    b.ComputeStock(1, 2);
    // The tip rises over the raised node only as far as the ball's curvature lets it.
    const double step = -b.GetToolArray()[4][5];
    EXPECT_NEAR(g[20][20].value[1], step, 1e-12);
    EXPECT_NEAR(g[20][20].value[2], step, 1e-12);
    EXPECT_GT(g[20][20].value[0] - g[20][20].value[2], 0.99);
    // Within the ball's reach of the model the tip still has a place; beyond it none.
    EXPECT_NE(g[9][20].value[1], kUnset);
    // Row 5 is five cells from the model's first row, 10, and the tool reaches only four.
    EXPECT_EQ(g[5][20].value[1], kUnset);
    EXPECT_EQ(g[5][20].value[2], kUnset);
    // Near the border of the model the ball is held by the flat part only.
    EXPECT_DOUBLE_EQ(g[10][10].value[1], 0.0);
    // The stock of a node records the tool position and the XY distance to it.
    EXPECT_DOUBLE_EQ(g[15][15].value[3], 0.0);
    // On the flat the ball standing at the node itself touches it; from any other node its curved
    // side would leave the value below 0.
    EXPECT_EQ(g[15][15].srcRow, 15);
    EXPECT_EQ(g[15][15].srcCol, 15);
}

TEST(Ballooning, ADieTheBallFollowsOnlyGetsTheFinalSmoothing)
{
    std::unique_ptr<CTriangulation> die(NewDie());
    CTriangulation smoothed(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    // The reference mesh gets the one smoothing pass by itself, so equality below shows that
    // ballooning added nothing else.
    smoothed.Copy(*die);
    smoothed.Modify.Smooth(1, false);

    // The inner scope destroys the object and its grids before this count is compared again.
    const int32_t live = MemoryTracker.GetLiveCount();
    {
        CBallooning b(die.get(), 0.44f);
        b.Balloon();
        // Nothing departs from the model: channel 7 is empty and the rise is 0 wherever it is set.
        sBalloonCell** g = b.GetMainArray();
        for (int i = 0; i < b.GetNumMainX(); ++i)
            for (int j = 0; j < b.GetNumMainY(); ++j) {
                ASSERT_EQ(g[i][j].value[7], kUnset) << i << "," << j;
                ASSERT_TRUE(g[i][j].value[6] == kUnset || g[i][j].value[6] == 0.0) << i << "," << j;
            }
    }
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);
    for (int i = 0; i < die->GetNumPts(); ++i) {
        ASSERT_EQ(die->get_Pts(i), smoothed.get_Pts(i)) << i;
        ASSERT_EQ(die->get_Ptx(i).i2, 0);
    }
}

TEST(Ballooning, AGroovesFloorRisesAndIsMarked)
{
    const dental_test::RingDieShape o = Grooved();
    std::unique_ptr<CTriangulation> die(NewDie(o));
    CTriangulation before(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    before.Copy(*die);
    // The mid-groove height: at radius 1.5 a dome of radius 3 stands sqrt(9 - 2.25), about 2.598,
    // above the wall, less the depth of 0.5.
    const double floorZ = dental_test::kRingDieWall + std::sqrt(9.0 - 1.5 * 1.5) - o.grooveDepth;

    CBallooning b(die.get(), 0.44f);
    b.SetIncludeDistance(0.1f);
    b.Balloon();

    int floor = 0, raised = 0, marked = 0, markedAway = 0;
    for (int i = 0; i < die->GetNumPts(); ++i) {
        const CPoint3f& p = before.get_Pts(i);
        const double rho = std::hypot(p.x, p.y);
        const double rise = die->get_Pts(i).z - p.z;
        // The radii stay 0.01 inside the groove's edges. Between them the dome's height varies by
        // less than 0.09 from the middle, so 0.2 accepts the whole floor yet rejects the ungrooved
        // surface 0.5 higher.
        const bool inFloor = rho > 1.36 && rho < 1.64 && std::fabs(p.z - floorZ) < 0.2;
        if (inFloor) {
            ++floor;
            // The comparison adds 0 or 1. Heights are taken against the copy, since the run has
            // already moved the die's own points.
            raised += rise > 0.1;
            marked += die->get_Ptx(i).i2 == 1;
        } else if (rho < 0.6 || p.z < 4.0f) {
            // Beyond the ball's reach from the groove nothing is raised.
            markedAway += die->get_Ptx(i).i2 == 1;
        }
    }
    // Guards the two comparisons that follow, which would hold as 0 == 0 if no point were classed
    // as floor.
    ASSERT_GT(floor, 0);
    EXPECT_EQ(raised, floor);
    EXPECT_EQ(marked, floor);
    // A radius below 0.6 is at least 0.75 from the groove's inner edge at 1.35, more than the
    // ball's reach of 0.484.
    EXPECT_EQ(markedAway, 0);
}

TEST(Ballooning, ExcludedPointsStayDown)
{
    std::unique_ptr<CTriangulation> die(NewDie(Grooved()));
    CTriangulation plain(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    plain.Copy(*die);
    // Exclusion suppresses the rise but not the closing smoothing, so the untouched copy needs
    // that pass before it can be compared.
    plain.Modify.Smooth(1, false);
    CBallooning b(die.get(), 0.44f);
    // NewDie stored 100 as the distance of its points, below this radius, so the groove floor is
    // held down as well.
    b.SetExclusionRadius(1000.0f); // every point lies nearer the margin than this
    b.Balloon();
    for (int i = 0; i < die->GetNumPts(); ++i)
        ASSERT_EQ(die->get_Pts(i), plain.get_Pts(i)) << i;
}
