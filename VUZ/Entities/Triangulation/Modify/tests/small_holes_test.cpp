// Small-hole filling patches each hole where it is and leaves the mesh as the rebuild of the whole
// mesh from its triangles and the patches would: the same points, triangles, links, marks and
// settings; on a damaged scan it ends and adds no fault of its own.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse_Integrity.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Parts.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FillHole.h"
#include "testing/meshes/tri_test_meshes.h"
#include "testing/meshes/messy_scan.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "examples/sample_die_mesh.h"
#include "testing/expect_throw.h"
#include "testing/one_processor.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace small_holes_test {

using namespace VUZ;
using namespace tri_test;
using Loop = CTriangulation_Extract::sOrderedEdge;

namespace {

// The mesh as the rebuild left it: the patches of every loop and then the whole mesh into one
// collector, built into a new mesh that the triangulation becomes a copy of, its render type kept.
void WholeRebuild(CTriangulation& tri)
{
    CZPK_Array<Loop> loops;
    tri.Extract.EdgePointsOrdered(&loops, false, nullptr, true);
    CTriangulation_Merge_Parts collector;
    for (int h = 0; h < loops.Count(); ++h)
        CTriangulationFillHole().FillSmallHole(tri, loops[h], collector);
    collector.Add(tri);
    CTriangulation rebuilt(kNoList);
    collector.ConstructTriangulation(&rebuilt);
    const ERenderType render = tri.GetRenderType();
    tri.Copy(rebuilt);
    tri.SetRenderType(render);
}

// Everything a caller can see of a mesh: the digest of points, corners, links, per-point data and
// colours, each triangle's other marks, and the entity's settings.
std::string Visible(const CTriangulation& t)
{
    std::string s = t.Debug.GetCRC().ToString().GetString();
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const CTriangle& x = t.get_Tris(i);
        s += " " + std::to_string(x.get_type()) + "/" + std::to_string(x.get_status()) + "/" +
             std::to_string(x.get_flag()) + "/" + std::to_string(x.GetTriEx().m_label) + "/" +
             std::to_string(x.get_userData() != nullptr);
    }
    float m[4];
    t.GetDisplayMatFront(m);
    s += " render " + std::to_string(t.GetRenderType()) + " selected " + std::to_string(t.IsSelected()) + " hidden " +
         std::to_string(t.IsHidden()) + " size " + std::to_string(t.GetRenderSize()) + " colour " +
         std::to_string(m[0]) + " transparent " + std::to_string(t.IsTransparent()) + " signed " +
         std::to_string(t.IsSignedErrors()) + " per-triangle " + std::to_string(t.IsTriangleColours()) + " layer " +
         std::to_string(t.GetLayer() != nullptr) + " errors " + std::to_string(t.get_Error() != nullptr) + " extra " +
         std::to_string(t.get_Ptx() != nullptr);
    return s;
}

// Marks, per-point data and settings that the rebuild does not keep.
void Mark(CTriangulation& t)
{
    for (int i = 0; i < t.GetNumTris(); ++i) {
        t.get_Tris(i).set_type(1 + i % 5);
        t.get_Tris(i).set_status(i % 3);
        t.get_Tris(i).set_flag(i % 4 != 0);
        t.get_Tris(i).SetColour(CZPK_Colour(0.1f, 0.5f, 0.9f));
    }
    t.AllocErr();
    for (int i = 0; i < t.GetNumPts(); ++i)
        t.set_Error(i, 0.5 * i);
    t.AllocPtx();
    t.SetTransparent(true);
    t.SetSignedErrors(true);
    t.SetTriangleColours(true);
    t.SetSelected(true);
    t.SetHidden(true);
    t.SetRenderSize(4.0f);
    t.SetColour(0.9f, 0.2f, 0.1f);
    t.SetRenderType(RENDER_WIREFRAME);
}

// A height field of nx by ny cells without the listed triangles (grid numbering): single, double
// and triple drop-outs, pairs touching at a corner, a drop-out of six edges and notches in the
// border; the triangles in no useful order.
Mesh HoleyField(int nx = 60, int ny = 40)
{
    Mesh m = Grid(nx, ny);
    for (VUZ::CPoint3f& p : m.pts)
        p.z = 0.3f * std::sin(0.4f * p.x) * std::cos(0.3f * p.y);
    std::vector<bool> drop(m.tris.size(), false);
    const auto cell = [nx](int i, int j) { return static_cast<std::size_t>(2 * (j * nx + i)); };
    for (int j = 3; j + 3 < ny; j += 6)
        for (int i = 3; i + 4 < nx; i += 7) {
            switch ((i + j) % 6) {
            case 0: drop[cell(i, j)] = true; break;
            case 1: drop[cell(i, j)] = drop[cell(i, j) + 1] = true; break;
            case 2: drop[cell(i, j)] = drop[cell(i, j) + 1] = drop[cell(i + 1, j)] = true; break;
            case 3: drop[cell(i, j) + 1] = drop[cell(i + 1, j + 1)] = true; break;
            case 4: drop[cell(i, j)] = drop[cell(i, j) + 1] = drop[cell(i + 1, j)] = drop[cell(i + 1, j) + 1] = true; break;
            default: drop[cell(i, j) + 1] = true; break;
            }
        }
    for (int i = 2; i < nx; i += 9)
        drop[cell(i, 0)] = true;
    Mesh holey;
    holey.pts = m.pts;
    for (std::size_t t = 0; t < m.tris.size(); ++t)
        if (!drop[t])
            holey.tris.push_back(m.tris[t]);
    for (std::size_t i = holey.tris.size(); i > 1; --i)
        std::swap(holey.tris[i - 1], holey.tris[(i * 7919) % i]);
    return holey;
}

// A holey field of scan size (some 76,000 triangles and 2,000 holes): large enough that the
// library shares its passes over the mesh with a helper thread.
Mesh LargeHoleyField() { return HoleyField(320, 120); }

// A closed sphere of 131,072 triangles without the six around one point: a hole of six edges that
// stays open, and so few points on open sides that they move by blocks; no patch moves the rest.
Mesh SphereWithOneLargeHole()
{
    Work sphere;
    Build(sphere, Octahedron(10.0f));
    sphere.Modify.SubdivideTriangles(7);
    Mesh m;
    for (int i = 0; i < sphere.GetNumPts(); ++i)
        m.pts.push_back(sphere.get_Pts(i));
    std::vector<int> valence(m.pts.size(), 0);
    for (int i = 0; i < sphere.GetNumTris(); ++i)
        for (int c : Corners(sphere, i))
            ++valence[static_cast<std::size_t>(c)];
    int centre = static_cast<int>(m.pts.size()) / 2;
    while (valence[static_cast<std::size_t>(centre)] != 6)
        ++centre;
    for (int i = 0; i < sphere.GetNumTris(); ++i) {
        const Tri c = Corners(sphere, i);
        if (c[0] != centre && c[1] != centre && c[2] != centre)
            m.tris.push_back(c);
    }
    return m;
}

using MeshMaker = std::function<void(CTriangulation&)>;

// A case's mesh: the field, with marks, per-point data and settings the rebuild does not keep.
MeshMaker Marked(const Mesh& m)
{
    return [m](CTriangulation& t) {
        Build(t, m);
        Mark(t);
    };
}

// A case's mesh: a generated scan.
MeshMaker Scan(const messy_scan::Data& data)
{
    return [data](CTriangulation& t) {
        messy_scan::Data d = data;
        messy_scan::Build(t, d);
    };
}

// The sample die as the application reads it from its file (read once).
void SampleDie(CTriangulation& die)
{
    static const CTriangulation* read = [] {
        CTriangulation built(kNoList);
        sample_die::Build(built);
        const std::string path = "/tmp/vuz_small_holes_test_" + std::to_string(::getpid()) + ".stl";
        auto* t = new CTriangulation(kNoList);
        CTriangulationParser parser;
        EXPECT_TRUE(parser.WriteSTLFile(path.c_str(), built, nullptr) && parser.ReadSTLFile(path.c_str(), t));
        std::remove(path.c_str());
        return t;
    }();
    die.Copy(*read);
}

} // namespace

TEST(FillSmallHoles, LeavesTheMeshAsTheWholeRebuildDid)
{
    struct Case {
        const char* name;
        MeshMaker make;
    } const cases[] = {
        {"holey field", [](CTriangulation& t) { Build(t, HoleyField()); }},
        {"holey field with marks", Marked(HoleyField())},
        {"holey field of scan size with marks", Marked(LargeHoleyField())},
        {"sphere of scan size with one hole too large, with marks", Marked(SphereWithOneLargeHole())},
        {"tetrahedron without a face",
         [](CTriangulation& t) {
             Mesh m = Tetra();
             m.tris.erase(m.tris.begin() + 1);
             Build(t, m);
         }},
        {"closed mesh with marks", Marked(Octahedron())},
        {"point of no triangle",
         [](CTriangulation& t) {
             Mesh m = Tetra();
             m.tris.pop_back();
             m.pts.push_back(P(5, 5, 5));
             Build(t, m);
         }},
        // A ring one triangle wide around a hole of three edges: the outline's walk passes every
        // triangle of the hole, so the search never meets the hole and the loops miss its sides.
        {"ring whose hole no walk reaches",
         [](CTriangulation& t) {
             Mesh m;
             m.pts = {P(0, 0, 0), P(6, 0, 0), P(3, 5, 0), P(2, 1, 0), P(4, 1, 0), P(3, 3, 0)};
             m.tris = {{0, 1, 4}, {0, 4, 3}, {1, 2, 5}, {1, 5, 4}, {2, 0, 3}, {2, 3, 5}};
             Build(t, m);
         }},
        {"sample die", [](CTriangulation& t) { SampleDie(t); }},
    };
    for (const Case& c : cases) {
        vuz_test::OutputCapture out;
        Work filled, rebuilt;
        c.make(filled);
        c.make(rebuilt);
        CPointSet skipped(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
        filled.Modify.FillSmallHoles(&skipped);
        const std::vector<std::string> warnings = out.warnings;
        out.warnings.clear();
        WholeRebuild(rebuilt);
        EXPECT_EQ(Visible(filled), Visible(rebuilt)) << c.name;
        EXPECT_EQ(warnings, out.warnings) << c.name;
    }

    // The die: its eight drop-outs closed by sixteen triangles.
    vuz_test::OutputCapture out;
    Work die;
    SampleDie(die);
    const int before = die.GetNumTris();
    die.Modify.FillSmallHoles(nullptr);
    EXPECT_EQ(OpenSides(die), 0);
    EXPECT_EQ(die.GetNumTris(), before + 16);
    EXPECT_TRUE(LinksMutual(die));
    EXPECT_EQ(out.shown, std::vector<std::string>{"Holes found: 8, filled: 8, skipped for size: 0"});
    EXPECT_TRUE(out.warnings.empty());
}

TEST(FillSmallHoles, DamagedScanIsPatchedWithoutFaultsOfItsOwn)
{
    // Thousands of needles and zero-area triangles, fins and doubled triangles, long slits and a
    // chain of drop-outs that touch at corners. The rebuild of the whole mesh failed on it (the
    // needles' repeated corners) after a walk that did not end in reasonable time.
    messy_scan::Data data = messy_scan::Make(245);
    Work scan;
    messy_scan::Build(scan, data);
    CTriangleCheckerResults before;
    scan.Analyse.CheckIntegrity(&before);
    ASSERT_GT(before.m_DegenerateTris.Count(), 2000);
    ASSERT_GT(before.m_NonMatchNeighbours.Count(), 2000);
    const int trianglesBefore = scan.GetNumTris(), openBefore = OpenSides(scan);

    vuz_test::OutputCapture out;
    scan.Modify.FillSmallHoles(nullptr);
    const int added = scan.GetNumTris() - trianglesBefore;

    // One summary line; each drop-out closed whole: n sides closed by n - 2 triangles.
    int found = -1, filled = -1, tooLarge = -1, otherwise = -1;
    ASSERT_EQ(out.shown.size(), 1u);
    ASSERT_EQ(std::sscanf(out.shown[0].c_str(), "Holes found: %d, filled: %d, skipped for size: %d, left open otherwise: %d",
                          &found, &filled, &tooLarge, &otherwise),
              4)
        << out.shown[0];
    EXPECT_EQ(found, filled + tooLarge + otherwise);
    // Every drop-out of three to five edges, and no walk that jumped a corner at a needle.
    EXPECT_EQ(filled, data.smallHoles);
    EXPECT_GE(tooLarge, data.largeHoles);
    EXPECT_EQ(openBefore - OpenSides(scan) - added, 2 * filled);
    EXPECT_EQ(std::count(out.warnings.begin(), out.warnings.end(), "More than 5 edges, Skipping this hole"), tooLarge);

    // The integrity check finds what it found before, with the mesh's triangles behind the patches,
    // and nothing at a patch.
    CTriangleCheckerResults after;
    scan.Analyse.CheckIntegrity(&after);
    const auto shifted = [added](const CZPK_Array<int>& list) {
        std::vector<int> v;
        for (int i = 0; i < list.Count(); ++i)
            v.push_back(list[i] + added);
        return v;
    };
    const auto same = [](const CZPK_Array<int>& list) {
        std::vector<int> v;
        for (int i = 0; i < list.Count(); ++i)
            v.push_back(list[i]);
        return v;
    };
    EXPECT_EQ(same(after.m_DegenerateTris), shifted(before.m_DegenerateTris));
    EXPECT_EQ(after.m_TrisWithoutNeighbours.Count(), before.m_TrisWithoutNeighbours.Count());
    EXPECT_EQ(after.m_UnusedVertices.Count(), before.m_UnusedVertices.Count());
    EXPECT_EQ(after.m_InvalidNeighbours.Count(), 0);
    EXPECT_EQ(after.m_DuplicateTris.Count(), before.m_DuplicateTris.Count());
    EXPECT_EQ(after.m_NonMatchNeighbours.Count(), before.m_NonMatchNeighbours.Count());
    EXPECT_EQ(after.m_MisMatchNeighbourPoints.Count(), before.m_MisMatchNeighbourPoints.Count());
    EXPECT_EQ(after.m_UnConnectedEdges.Count(), before.m_UnConnectedEdges.Count());
    for (int i = 0; i < after.m_NonMatchNeighbours.Count(); ++i)
        EXPECT_GE(after.m_NonMatchNeighbours[i].tri, added);
    for (int i = 0; i < after.m_MisMatchNeighbourPoints.Count(); ++i)
        EXPECT_GE(after.m_MisMatchNeighbourPoints[i].tri, added);
    for (int i = 0; i < after.m_UnConnectedEdges.Count(); ++i)
        EXPECT_GE(std::min(after.m_UnConnectedEdges[i].firstTri, after.m_UnConnectedEdges[i].secondTri), added);
}

TEST(FillSmallHoles, NeedleElsewhereStaysAsItIs)
{
    // A triangle with a repeated corner along a side of the grid (as a read file welds a facet of
    // two equal corners): the rebuild lost one of its corners and failed; now the hole closes and
    // the needle keeps its corners.
    Mesh m = Grid(4, 4);
    m.tris.erase(m.tris.begin() + 10); // the lower triangle of cell (1, 1): a hole of three edges
    m.tris.push_back({0, 0, 6});
    Work t;
    Build(t, m, false);
    t.Modify.ReComputeAdjacency();
    vuz_test::OutputCapture out;
    t.Modify.FillSmallHoles(nullptr);
    EXPECT_EQ(t.GetNumTris(), static_cast<int>(m.tris.size()) + 1);
    EXPECT_EQ(OpenSides(t), OpenSides([&] {
                  Work grid;
                  Build(grid, Grid(4, 4));
                  return grid;
              }()) + 2); // the needle's own sides
    const Tri needle = Corners(t, t.GetNumTris() - 1);
    EXPECT_EQ(needle[0], needle[1]);
    EXPECT_NE(needle[0], needle[2]);
    // The outline is too large; the needle's two open sides are a loop of no area.
    EXPECT_EQ(out.shown,
              std::vector<std::string>{"Holes found: 3, filled: 1, skipped for size: 1, left open otherwise: 1"});
}

TEST(FillSmallHoles, ReferenceOutsideTheMeshChangesNothing)
{
    // In a small field, and in either half of a field whose search a helper thread shares.
    struct Case {
        const char* name;
        Mesh mesh;
        double at; // where the broken triangle lies, as a share of the triangles
    } const cases[] = {
        {"holey field", HoleyField(), 0.5},
        {"large field, first half", LargeHoleyField(), 0.25},
        {"large field, second half", LargeHoleyField(), 0.75},
    };
    for (const Case& c : cases) {
        Work t;
        Build(t, c.mesh);
        Mark(t);
        const std::string before = Visible(t);
        CTriangle& broken = t.get_Tris(static_cast<int>(c.at * t.GetNumTris()));
        CPoint3f* const corner = broken.get_pt3();
        CPoint3f elsewhere;
        broken.RawSetPt3(&elsewhere);
        vuz_test::OutputCapture quiet;
        EXPECT_EQ(vuz_test::Catch([&] { t.Modify.FillSmallHoles(nullptr); }).reason, ZPK_PARAMETER_OUT_OF_RANGE)
            << c.name;
        broken.RawSetPt3(corner);
        EXPECT_EQ(Visible(t), before) << c.name;
    }
}

TEST(FillSmallHoles, EveryProcessorCountGivesOneResult)
{
    // The passes that helper threads share on a large mesh, in one part a processor (the search
    // for open sides, the rewrite of the triangles, the move of the points), give on two, three and
    // all the processors the test may use what one thread gives alone: the mesh, the points of the
    // holes left open and every text.
    struct Case {
        const char* name;
        MeshMaker make;
        const char* summary; // the line it shows, where the case pins it
    } const cases[] = {
        {"sample die", [](CTriangulation& t) { SampleDie(t); }, "Holes found: 8, filled: 8, skipped for size: 0"},
        {"holey field of scan size with marks", Marked(LargeHoleyField()), nullptr},
        // Four parts and more, each of whose first records a patch moves the part below over.
        {"holey field of four parts with marks", Marked(HoleyField(640, 240)), nullptr},
        {"sphere of scan size with one hole too large, with marks", Marked(SphereWithOneLargeHole()),
         "Holes found: 1, filled: 0, skipped for size: 1"},
        {"damaged scan", Scan(messy_scan::Make(245)), nullptr},
        {"chain of touching drop-outs", Scan(messy_scan::TouchingChain(20000)), nullptr},
    };
    const auto fill = [](CTriangulation& t, std::vector<std::string>* texts) {
        vuz_test::OutputCapture out;
        CPointSet skipped(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
        t.Modify.FillSmallHoles(&skipped);
        *texts = out.shown;
        texts->insert(texts->end(), out.warnings.begin(), out.warnings.end());
        texts->push_back(skipped.Debug.GetCRC().ToString().GetString());
    };
    for (const Case& c : cases) {
        Work alone;
        c.make(alone);
        ASSERT_GE(alone.GetNumTris(), 1 << 16) << c.name;
        std::vector<std::string> aloneTexts;
        {
            const vuz_test::OneProcessor one;
            ASSERT_TRUE(one.Held());
            fill(alone, &aloneTexts);
        }
        const std::string aloneMesh = Visible(alone);
        if (c.summary) {
            EXPECT_EQ(aloneTexts.front(), c.summary) << c.name;
        }
        vuz_test::OnProcessorCounts({2, 3, 0}, [&](int processors) {
            Work shared;
            c.make(shared);
            std::vector<std::string> sharedTexts;
            fill(shared, &sharedTexts);
            EXPECT_EQ(aloneMesh, Visible(shared)) << c.name << ", processors " << processors;
            EXPECT_EQ(aloneTexts, sharedTexts) << c.name << ", processors " << processors;
        });
    }
}

} // namespace small_holes_test
