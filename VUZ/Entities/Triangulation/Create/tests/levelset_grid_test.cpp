/*
 * Builds offset surfaces around point sets and a triangle mesh on a grid of cells, and checks cell
 * layout, node distances and the final triangles. The order matters: a constructor object takes
 * its inputs and a seed and gives the grid its bounds, the grid is initialised, Construct fills in
 * node distances, and CreateTriangulation turns them into a surface. Expected distances are worked
 * out here from plain geometry, apart from the grid. Captured warnings show whether a start cell
 * was found.
 */
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_LevelSetGrid.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Entities/Triangulation/Create/tests/create_test_support.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <type_traits>

using namespace VUZ;

// Checked at compile time: a change that makes one of these classes copyable stops this test from
// building.
static_assert(!std::is_copy_constructible_v<CLevelSetCellGrid>);
static_assert(!std::is_copy_assignable_v<CLevelSetCellGrid>);
static_assert(!std::is_copy_constructible_v<CLevelSetConstructor_PointSet>);
static_assert(!std::is_copy_constructible_v<CLevelSetConstructor_Tris>);

namespace {

using WorkingSet = CParallelLinkListHeader<CPointSet>*;
using WorkingTris = CParallelLinkListHeader<CTriangulation>*;

// The closed cube [-1, 1]^3, each face a 4 x 4 grid of squares, normals outward.
tri_test::MeshData Cube()
{
    // Corners are looked up by whole-number lattice position, -2 to 2, and scaled by 0.5 only when
    // stored. Faces that meet therefore share their edge points exactly, which gives 98 points and
    // 192 triangles with no open edge.
    tri_test::MeshData m;
    std::map<std::tuple<int, int, int>, int> index;
    auto id = [&](int q[3]) {
        const auto key = std::make_tuple(q[0], q[1], q[2]);
        auto it = index.find(key);
        if (it != index.end())
            return it->second;
        m.pts.emplace_back(q[0] * 0.5f, q[1] * 0.5f, q[2] * 0.5f);
        // The point is already appended here, so its index is the new size less one.
        return index[key] = static_cast<int>(m.pts.size()) - 1;
    };
    // Axis a is held at side s while b and c span the face.
    for (int a = 0; a < 3; ++a)
        for (int s : {-2, 2}) {
            // Taking the next two axes in cyclic order makes b cross c point along +a, and the
            // winding below relies on that.
            const int b = (a + 1) % 3, c = (a + 2) % 3;
            for (int i = -2; i < 2; ++i)
                for (int j = -2; j < 2; ++j) {
                    int p00[3], p10[3], p11[3], p01[3];
                    for (int* p : {p00, p10, p11, p01})
                        p[a] = s;
                    p00[b] = i, p00[c] = j, p10[b] = i + 1, p10[c] = j;
                    p11[b] = i + 1, p11[c] = j + 1, p01[b] = i, p01[c] = j + 1;
                    const int q00 = id(p00), q10 = id(p10), q11 = id(p11), q01 = id(p01);
                    // The order q00, q10, q11 turns from b towards c, so its normal is +a, outward
                    // on the positive side. The negative side needs the reverse order.
                    if (s > 0) {
                        m.tris.push_back({q00, q10, q11});
                        m.tris.push_back({q00, q11, q01});
                    } else {
                        m.tris.push_back({q00, q11, q10});
                        m.tris.push_back({q00, q01, q11});
                    }
                }
        }
    return m;
}

// Distance from a point to the solid cube: how far each coordinate goes beyond 1, combined. (1.3,
// 1.4, 0) gives 0.3, 0.4 and 0, so 0.5. A point inside gives 0.
double ToBox(const CPoint3f& p)
{
    const double dx = std::max(std::fabs(p.x) - 1.0, 0.0), dy = std::max(std::fabs(p.y) - 1.0, 0.0),
                 dz = std::max(std::fabs(p.z) - 1.0, 0.0);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

using create_test::OpenEdges;

} // namespace

TEST(LevelSetGrid, BoundsCellOrderAndOneInitialise)
{
    vuz_test::OutputCapture out;
    CLevelSetCellGrid grid(0.5, 0.5);
    grid.ExtendBounds(CPoint3d(0, 0, 0), CPoint3d(1, 2, 1));
    grid.ExtendBounds(CPoint3d(-1, 1, 0), CPoint3d(0.5, 3, 2));
    // The bounds are the union of both boxes, taken axis by axis, and stay unwidened until
    // Initialise.
    EXPECT_EQ(grid.GetMin().x, -1.0);
    EXPECT_EQ(grid.GetMax().y, 3.0);
    EXPECT_EQ(grid.GetMax().z, 2.0);
    grid.Initialise();
    EXPECT_EQ(grid.GetMin().x, -2.0); // widened by twice the offset
    EXPECT_EQ(grid.GetCellCount(0), 9u); // 4 / 0.5 + 1
    CLevelSetCellNew* first = grid.GetCell(0, 0, 0);
    // A second call must neither rebuild the cells nor invalidate pointers already handed out.
    grid.Initialise();
    EXPECT_EQ(grid.GetCell(0, 0, 0), first);
    const unsigned int cx = grid.GetCellCount(0), cy = grid.GetCellCount(1), cz = grid.GetCellCount(2);
    // Stops one short of the last cell on each axis so that the plus neighbour exists; the larger
    // y and z steps only save time.
    for (unsigned int z = 0; z + 1 < cz; z += 3)
        for (unsigned int y = 0; y + 1 < cy; y += 2)
            for (unsigned int x = 0; x + 1 < cx; ++x) {
                CLevelSetCellNew* c = grid.GetCell(x, y, z);
                EXPECT_EQ(c->GetNeighbourPlus(0), grid.GetCell(x + 1, y, z));
                EXPECT_EQ(c->GetNeighbourPlus(1), grid.GetCell(x, y + 1, z));
                EXPECT_EQ(c->GetNeighbourPlus(2), grid.GetCell(x, y, z + 1));
                // Compares pointers, not positions: cells that touch share one node object, so a
                // value set through one is seen by the other. Corner 7 is the one diagonally
                // opposite corner 0.
                EXPECT_EQ(c->GetNode(7), grid.GetCell(x + 1, y + 1, z + 1)->GetNode(0));
                EXPECT_DOUBLE_EQ(c->GetNode(0)->m_Position.x, -2.0 + 0.5 * x);
                // In z the bounds 0 to 2 were widened by 1, so the nodes start at -1.
                EXPECT_DOUBLE_EQ(c->GetNode(0)->m_Position.z, -1.0 + 0.5 * z);
            }
    // The outermost cells have null in place of a neighbour, so code that steps through the grid
    // has to test for it.
    EXPECT_EQ(grid.GetCell(0, 0, 0)->GetNeighbourMinus(0), nullptr);
    EXPECT_EQ(vuz_test::Catch([&] { grid.GetCell(0, 0, cz); }).reason, ZPK_INDEX_OUT_OF_RANGE);
}

TEST(LevelSetGrid, RefusedInitialise)
{
    vuz_test::OutputCapture out;
    // ExtendBounds is not called on this grid, so Initialise has no box to divide.
    CLevelSetCellGrid unset(0.5, 0.1);
    const auto t = vuz_test::Catch([&] { unset.Initialise(); });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(t.Says("Level set bounds are not set."));
    EXPECT_FALSE(unset.IsInitialised());
    EXPECT_EQ(unset.GetCellCount(0), 0u);
    for (double size : {0.0, -1.0}) {
        // The constructor accepts a zero or negative size; the refusal comes from Initialise and
        // leaves the grid uninitialised.
        CLevelSetCellGrid g(0.5, size);
        g.ExtendBounds(CPoint3d(0, 0, 0), CPoint3d(1, 1, 1));
        EXPECT_EQ(vuz_test::Catch([&] { g.Initialise(); }).Param(), "cell_size");
        EXPECT_FALSE(g.IsInitialised());
    }
}

TEST(LevelSetGrid, NearestOfSeveralPointSets)
{
    vuz_test::OutputCapture out;
    CPointSet a(static_cast<WorkingSet>(nullptr)), b(static_cast<WorkingSet>(nullptr));
    a.Modify.AddPoint(CPoint3f(0, 0, 0), true);
    a.Modify.AddPoint(CPoint3f(0, 0.5f, 0), false);
    a.Modify.AddPoint(CPoint3f(3, 1, 0), true); // a second section: only its extent counts
    b.Modify.AddPoint(CPoint3f(2, 0, 0), true);
    CLevelSetConstructor_PointSet ls;
    ls.AddPointSet(&a);
    ls.AddPointSet(&b);
    // Lies 0.5 from the origin, close to the 0.4 surface around it, so the search has a start cell
    // nearby.
    ls.SetSeedPoint(CPoint3d(0.5, 0, 0));
    CLevelSetCellGrid grid(0.4, 0.1);
    ls.SetBounds(&grid);
    // The 3.0 comes from the second section of the first set, though its point takes no part in
    // the distances below.
    EXPECT_EQ(grid.GetMax().x, 3.0);
    grid.Initialise();
    ls.Construct(&grid);
    EXPECT_TRUE(out.warnings.empty());
    int checked = 0;
    for (unsigned int z = 0; z < grid.GetCellCount(2); ++z)
        for (unsigned int y = 0; y < grid.GetCellCount(1); ++y)
            for (unsigned int x = 0; x < grid.GetCellCount(0); ++x) {
                const CLevelSetNodeNew* n = grid.GetCell(x, y, z)->GetNode(0);
                // Nodes that Construct did not reach hold no distance, so they are left out.
                if (!n->IsEvaluated())
                    continue;
                const CPoint3d& p = n->m_Position;
                const double da = std::min(std::hypot(p.x, p.y, p.z), std::hypot(p.x, p.y - 0.5, p.z));
                const double db = std::hypot(p.x - 2.0, p.y, p.z);
                // The node holds the plain distance to the nearest point, without the offset taken
                // off. At (0.5, 0, 0) the distances are 0.5, about 0.71 and 1.5, so 0.5 is
                // expected.
                EXPECT_NEAR(n->GetValue(), std::min(da, db), 1e-5);
                ++checked;
            }
    // Keeps the loop from passing with hardly a node evaluated.
    EXPECT_GT(checked, 100);
    CTriangulation tris(static_cast<WorkingTris>(nullptr));
    grid.CreateTriangulation(&tris);
    EXPECT_GT(tris.GetNumTris(), 100);
}

TEST(LevelSetGrid, OffsetOfAClosedCube)
{
    vuz_test::OutputCapture out;
    CTriangulation cube(static_cast<WorkingTris>(nullptr));
    tri_test::Build(cube, Cube());
    CLevelSetConstructor_Tris ls;
    ls.AddTriangulation(&cube);
    // Exactly 0.5 outside the face x = 1, so the start lies on the wanted surface.
    ls.SetSeedPoint(CPoint3d(1.5, 0, 0));
    CLevelSetCellGrid grid(0.5, 0.1);
    ls.SetBounds(&grid);
    grid.Initialise();
    ls.Construct(&grid);
    EXPECT_TRUE(out.warnings.empty());
    CTriangulation result(static_cast<WorkingTris>(nullptr));
    grid.CreateTriangulation(&result);
    ASSERT_GT(result.GetNumTris(), 1000);
    EXPECT_EQ(OpenEdges(result), 0);
    // ToBox is 0 inside the cube, so an extra shell within it would fail here as well.
    for (int i = 0; i < result.GetNumPts(); ++i)
        EXPECT_NEAR(ToBox(result.get_Pts(i)), 0.5, 0.05) << i;
}

TEST(LevelSetGrid, NoStartCellAndNoInputs)
{
    vuz_test::OutputCapture out;
    CLevelSetConstructor_Tris none;
    CLevelSetCellGrid grid(0.5, 0.5);
    grid.ExtendBounds(CPoint3d(0, 0, 0), CPoint3d(1, 1, 1));
    none.Construct(&grid); // not initialised: nothing
    EXPECT_TRUE(out.warnings.empty());
    grid.Initialise();
    // The grid is ready now but the constructor has no triangulation, so the search ends in a
    // warning, not an exception.
    none.Construct(&grid);
    EXPECT_NE(std::find(out.warnings.begin(), out.warnings.end(), "No start cell found for given seed"),
              out.warnings.end());
    // The value a node holds while no distance has been worked out for it.
    EXPECT_EQ(grid.GetCell(0, 0, 0)->GetNode(0)->GetValue(), 1.0e9);
    CTriangulation tris(static_cast<WorkingTris>(nullptr));
    grid.CreateTriangulation(&tris);
    EXPECT_EQ(tris.GetNumTris(), 0);
}
