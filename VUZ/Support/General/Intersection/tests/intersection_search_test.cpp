#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Support/General/Intersection/HeightField.h"
#include "VUZ/Support/General/Intersection/ProfileIntersection.h"
#include "VUZ/Support/General/Intersection/TriangulationIntersection.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "testing/expect_throw.h"
#include "testing/loose_entity.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace VUZ;
using vuz_test::Catch;
using vuz_test::OutputCapture;
using P = CPoint3f;

namespace {

// nx x ny cells over [x0, x0 + w] x [y0, y0 + h], z = f(x, y), two triangles a cell; cells for which
// `skip` holds are left out.
std::unique_ptr<CTriangulation> Grid(int nx, int ny, float w, float h, std::function<float(float, float)> f,
                                     std::function<bool(int, int)> skip = nullptr, float x0 = 0.0f, float y0 = 0.0f)
{
    std::vector<P> pts;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const float x = x0 + w * i / nx, y = y0 + h * j / ny;
            pts.push_back(P(x, y, f(x, y)));
        }
    std::vector<int> idx;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            if (skip && skip(i, j))
                continue;
            const int a = j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
            idx.insert(idx.end(), {a, b, d, a, d, c});
        }
    auto mesh = vuz_test::Loose<CTriangulation>();
    mesh->Create.FromPointsAndIndices(static_cast<int>(pts.size()), static_cast<int>(idx.size() / 3), pts.data(),
                                      idx.data());
    return mesh;
}

std::unique_ptr<CTriangulation> Cube(float z0)
{
    auto mesh = vuz_test::Loose<CTriangulation>();
    mesh->Create.Cuboid(P(0, 0, z0), P(1, 1, z0 + 1), 1);
    return mesh;
}

std::unique_ptr<CPointSet> Profile(std::vector<P> pts)
{
    auto ps = std::make_unique<CPointSet>(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    for (const P& p : pts)
        ps->Modify.AddPoint(p, false);
    return ps;
}

} // namespace

TEST(ProfileIntersection, EvenOddInsideTest)
{
    auto square = Profile({P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0), P(0, 0, 0)});
    auto open = Profile({P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0)});
    auto triangle = Profile({P(0, 0, 0), P(1, 1, 0), P(0, 2, 0), P(0, 0, 0)});
    struct Case {
        CPointSet* profile;
        P p;
        bool inside;
    } cases[] = {
        {square.get(), P(0.5f, 0.5f, 0), true},   {square.get(), P(1.5f, 0.5f, 0), false},
        {square.get(), P(-0.5f, 0.5f, 0), false}, {square.get(), P(0.5f, 0.0f, 0), false},
        {square.get(), P(0.0f, 0.5f, 0), false},  {open.get(), P(0.5f, 0.5f, 0), false},
        {triangle.get(), P(0.5f, 1.0f, 0), true},
    };
    CProfileIntersection x;
    for (const Case& c : cases)
        EXPECT_EQ(x.IsInnerXY(c.profile, c.p), c.inside) << c.p.x << " " << c.p.y;

    OutputCapture out;
    x.CalcIntersections(square.get(), P(0, 0.5f, 0), P(0, 1, 0), P(1, 0, 0));
    ASSERT_EQ(x.GetNumIntersections(), 2);
    EXPECT_EQ(x.GetIntersection(0).x, 0.0f);
    x.CalcIntersections(square.get(), P(0, 0.5f, 0), P(0, 1, 0), P(-1, 0, 0));
    EXPECT_EQ(x.GetIntersection(0).x, 1.0f); // the opposite direction reverses the order
    EXPECT_EQ(x.GetIntersection(-1), P(0, 0, 0));
    EXPECT_EQ(out.warnings, std::vector<std::string>{"Intersection request out of bounds"});
}

TEST(TriIntersectOrtho, ClosedMeshRays)
{
    auto cube = Cube(0.0f);
    ASSERT_GE(cube->GetNumTris(), 25);
    CTriangulation* meshes[] = {cube.get()};
    OutputCapture out;
    CTriIntersectOrtho rays(meshes, 1);
    CZPK_Array<sIntersect> hits;
    const P below(0.31f, 0.17f, -1.0f);
    ASSERT_EQ(rays.GetAllIntersections(below, CPoint3f::PosZ(), hits), 2);
    sIntersect hit{};
    ASSERT_TRUE(rays.GetClosestIntersection(below, CPoint3f::PosZ(), &hit));
    EXPECT_FLOAT_EQ(hit.point.z, 0.0f);
    EXPECT_FLOAT_EQ(hit.t, 1.0f);
    EXPECT_EQ(hit.ref->mesh, cube.get());
    EXPECT_FALSE(rays.GetClosestIntersection(below, CPoint3f::NegZ(), &hit));
    EXPECT_EQ(rays.GetNumIntersections(), 3);
    EXPECT_FALSE(rays.GetClosestIntersection(below, CPoint3f::PosZ(), nullptr)); // makes no query
    EXPECT_EQ(rays.GetNumIntersections(), 3);

    // An origin on the bottom face: only the top is in front of it.
    EXPECT_EQ(rays.IntersectionExists(P(0.31f, 0.17f, 0.0f), CPoint3f::PosZ()), 1);
    EXPECT_EQ(rays.IntersectionExists(P(0.31f, 0.17f, 0.0f), CPoint3f::NegZ()), 0);
    // X and Y rays see the side faces.
    EXPECT_EQ(rays.IntersectionExists(P(-1.0f, 0.37f, 0.61f), CPoint3f::PosX()), 2);
    EXPECT_EQ(rays.IntersectionExists(P(0.37f, 2.0f, 0.61f), CPoint3f::NegY()), 2);
    // Outside the bounds across the ray: nothing, silently.
    out.Clear();
    EXPECT_EQ(rays.IntersectionExists(P(1.01f, 0.5f, -1.0f), CPoint3f::PosZ()), 0);
    EXPECT_TRUE(out.warnings.empty());

    // A slanted direction keeps the earlier hits.
    ASSERT_EQ(rays.GetAllIntersections(below, CPoint3f::PosZ(), hits), 2);
    EXPECT_EQ(rays.GetAllIntersections(below, P(1, 1, 0), hits), 0);
    EXPECT_EQ(hits.Count(), 2);
    EXPECT_EQ(out.warnings, std::vector<std::string>{"Intersection vector with incorrect direction"});
}

TEST(TriIntersectOrtho, FlagsAndSeveralMeshes)
{
    auto lower = Cube(0.0f), upper = Cube(2.0f), twin = Cube(0.0f);
    OutputCapture out;
    {
        CTriangulation* meshes[] = {lower.get(), upper.get()};
        CTriIntersectOrtho rays(meshes, 2);
        CZPK_Array<sIntersect> hits;
        ASSERT_EQ(rays.GetAllIntersections(P(0.31f, 0.17f, -1.0f), CPoint3f::PosZ(), hits), 4);
        EXPECT_EQ(hits[0].ref->mesh, lower.get());
        EXPECT_EQ(hits[1].ref->mesh, lower.get());
        EXPECT_EQ(hits[2].ref->mesh, upper.get());
        EXPECT_EQ(hits[3].ref->mesh, upper.get());
    }
    {
        // Equal t on two meshes: the first in the walk (mesh order) wins.
        CTriangulation* meshes[] = {twin.get(), lower.get()};
        CTriIntersectOrtho rays(meshes, 2);
        sIntersect hit{};
        ASSERT_TRUE(rays.GetClosestIntersection(P(0.31f, 0.17f, -1.0f), CPoint3f::PosZ(), &hit));
        EXPECT_EQ(hit.ref->mesh, twin.get());
    }
    {
        // Unflagged triangles are invisible.
        for (int t = 0; t < lower->GetNumTris(); ++t)
            if (lower->get_Tris(t).ComputeCentreOfMass().z < 0.01f)
                lower->get_Tris(t).set_flag(false);
        CTriangulation* meshes[] = {lower.get()};
        CTriIntersectOrtho rays(meshes, 1);
        sIntersect hit{};
        ASSERT_TRUE(rays.GetClosestIntersection(P(0.31f, 0.17f, -1.0f), CPoint3f::PosZ(), &hit));
        EXPECT_FLOAT_EQ(hit.point.z, 1.0f);
    }
}

TEST(TriIntersectOrtho, RefusedAndDegenerateMeshes)
{
    OutputCapture out;
    auto small = Grid(3, 4, 1, 1, [](float, float) { return 0.0f; });
    ASSERT_EQ(small->GetNumTris(), 24);
    CTriangulation* few[] = {small.get()};
    CTriIntersectOrtho refused(few, 1);
    CTriIntersectOrtho none(nullptr, 1);
    CTriIntersectOrtho zero(few, 0);
    EXPECT_EQ(out.warnings, (std::vector<std::string>{"Too few triangles for construction of CTriIntersectOrtho",
                                                      "NULL pointer passed to CTriIntersectOrtho",
                                                      "NULL pointer passed to CTriIntersectOrtho"}));
    for (CTriIntersectOrtho* r : {&refused, &none, &zero})
        EXPECT_EQ(r->IntersectionExists(P(0.3f, 0.3f, -1), CPoint3f::PosZ()), 0);

    // Zero extent along z: everything in the first z bin.
    auto flat = Grid(4, 4, 1, 1, [](float, float) { return 0.0f; });
    CTriangulation* meshes[] = {flat.get()};
    CTriIntersectOrtho rays(meshes, 1);
    EXPECT_EQ(rays.IntersectionExists(P(0.33f, 0.21f, -1.0f), CPoint3f::PosZ()), 1);
    EXPECT_EQ(rays.IntersectionExists(P(-1.0f, 0.21f, 0.0f), CPoint3f::PosX()), 0);
    EXPECT_EQ(rays.IntersectionExists(P(0.33f, -1.0f, 0.0f), CPoint3f::PosY()), 0);
}

TEST(TriIntersectOrtho, ThousandthHitWarnsAndKeepsAll)
{
    // 1001 stacked squares of two triangles each.
    std::vector<P> pts;
    std::vector<int> idx;
    for (int k = 0; k < 1001; ++k) {
        const int b = static_cast<int>(pts.size());
        const float z = static_cast<float>(k);
        pts.insert(pts.end(), {P(0, 0, z), P(1, 0, z), P(0, 1, z), P(1, 1, z)});
        idx.insert(idx.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
    auto stack = vuz_test::Loose<CTriangulation>();
    stack->Create.FromPointsAndIndices(static_cast<int>(pts.size()), static_cast<int>(idx.size() / 3), pts.data(),
                                       idx.data());
    CTriangulation* meshes[] = {stack.get()};
    CTriIntersectOrtho rays(meshes, 1);
    OutputCapture out;
    EXPECT_EQ(rays.IntersectionExists(P(0.6f, 0.3f, -0.5f), CPoint3f::PosZ()), 1001);
    EXPECT_EQ(out.warnings, std::vector<std::string>{"Intersection vector overflow"});
}

TEST(TriangulationIntersection, VerticalRays)
{
    auto cube = Cube(0.0f);
    OutputCapture out;
    CTriangulationIntersection grid(cube.get());
    EXPECT_TRUE(grid.IsIntersectionXY(P(0.31f, 0.17f, -1.0f), CPoint3f::PosZ()));
    EXPECT_FALSE(grid.IsIntersectionXY(P(0.31f, 0.17f, 2.0f), CPoint3f::PosZ()));
    EXPECT_TRUE(grid.IsIntersectionXY(P(0.31f, 0.17f, 2.0f), CPoint3f::NegZ()));
    EXPECT_FALSE(grid.IsIntersectionXY(P(1.5f, 0.17f, -1.0f), CPoint3f::PosZ()));
    for (const P& d : {P(0, 0, 0), P(1, 0, 0)}) {
        const auto t = Catch([&] { grid.IsIntersectionXY(P(0.3f, 0.3f, 0), d); });
        EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
        EXPECT_EQ(t.Param(), "dir");
        EXPECT_TRUE(t.Says("Direction must be Pos/Neg Z"));
    }
    P o(0.31f, 0.17f, -1.0f), d = CPoint3f::PosZ();
    sIntersect hit{};
    ASSERT_TRUE(grid.GetTriangulationIntersection(&o, &d, &hit));
    EXPECT_FLOAT_EQ(hit.point.z, 0.0f);
    P above(0.31f, 0.17f, 5.0f);
    hit.t = -7.0f;
    EXPECT_FALSE(grid.GetTriangulationIntersection(&above, &d, &hit));
    EXPECT_EQ(hit.t, -7.0f); // written only on a hit
}

TEST(HeightField, GridAndHeights)
{
    // A smooth surface over [0, 1] x [0, 1].
    auto surface = Grid(10, 10, 1, 1, [](float x, float y) { return 0.1f * x * x + 0.05f * y; });
    OutputCapture out;
    CHeightField field(surface.get(), 5, 0.3);
    EXPECT_EQ(field.GetNumCellsFirst(), 4);
    EXPECT_EQ(field.GetNumCellsSecond(), 4);
    EXPECT_NEAR(field.GetFirstOrigin(), -0.1, 1e-6);
    EXPECT_NEAR(field.GetFirstEnd(), 1.1, 1e-6);

    auto surfaceZ = [](float x, float y) { return 0.1f * x * x + 0.05f * y; };
    struct Case {
        float x, y, dz;
    } cases[] = {{0.5f, 0.5f, 2.0f}, {0.45f, 0.55f, 0.0f}, {0.6f, 0.4f, -0.5f}};
    for (const Case& c : cases) {
        P p(c.x, c.y, surfaceZ(c.x, c.y) + c.dz);
        float h = 99.0f;
        ASSERT_TRUE(field.GetIntersection(p, &h)) << c.x;
        EXPECT_NEAR(h, c.dz, 0.01f) << c.x;
    }
    // Border cells and points off the grid: false, height untouched.
    for (const P& p : {P(0.05f, 0.5f, 1), P(0.5f, 1.05f, 1), P(2.0f, 0.5f, 1)}) {
        float h = 99.0f;
        EXPECT_FALSE(field.GetIntersection(const_cast<P&>(p), &h));
        EXPECT_EQ(h, 99.0f);
    }

    // Upward rays measure from the minimum.
    CHeightField up(surface.get(), 2, 0.3);
    P p(0.5f, 0.5f, 0.0f);
    float h = 0.0f;
    ASSERT_TRUE(up.GetIntersection(p, &h));
    EXPECT_NEAR(h, surfaceZ(0.5f, 0.5f), 0.01f);
}

TEST(HeightField, HoleDumpAndRefusals)
{
    auto holed = Grid(
        10, 10, 1, 1, [](float x, float) { return 0.1f * x; },
        [](int i, int j) { return i >= 4 && i <= 5 && j >= 4 && j <= 5; });
    OutputCapture out;
    CHeightField field(holed.get(), 5, 0.1);
    P over(0.5f, 0.5f, 1.0f), beside(0.25f, 0.25f, 1.0f);
    float h = 0.0f;
    EXPECT_FALSE(field.GetIntersection(over, &h));
    EXPECT_TRUE(field.GetIntersection(beside, &h));

    CHeightField coarse(holed.get(), 5, 0.3);
    const std::string file = ::testing::TempDir() + "heightfield_dump.txt";
    coarse.DumpValues(file.c_str());
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], "0.00000 0.00000 0.00000"); // outer ring: missing
    EXPECT_EQ(lines[3 * 5 + 2].rfind("3.00000 2.00000 ", 0), 0u);
    EXPECT_NE(lines[3 * 5 + 2], "3.00000 2.00000 0.00000");

    auto mesh = Grid(4, 4, 1, 1, [](float, float) { return 0.0f; });
    struct Case {
        int code;
        double spacing;
        const char* param;
    } cases[] = {{5, 0.0, "spacing"},    {5, -1.0, "spacing"},  {6, 0.1, "direction"},
                 {-1, 0.1, "direction"}, {5, 1e-10, "spacing"}, {5, 1e-5, "spacing"}};
    for (const Case& c : cases) {
        const auto t = Catch([&] { CHeightField bad(mesh.get(), c.code, c.spacing); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE) << c.spacing;
        EXPECT_EQ(t.Param(), c.param) << c.spacing;
    }
}

TEST(HeightField, TooFewTrianglesLeaveEveryCellInvalid)
{
    auto small = Grid(3, 4, 1, 1, [](float, float) { return 0.0f; });
    OutputCapture out;
    CHeightField field(small.get(), 5, 0.1);
    P p(0.5f, 0.5f, 1.0f);
    float h = 0.0f;
    EXPECT_FALSE(field.GetIntersection(p, &h));
    EXPECT_EQ(out.warnings, std::vector<std::string>{"Too few triangles for construction of CTriIntersectOrtho"});
}
