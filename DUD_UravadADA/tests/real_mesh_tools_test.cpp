// The add-in's mesh tools on real meshes at their real size: the closed CAD gear of
// testing/meshes and the 199k-triangle sample die, each result checked with the exact soundness
// checker. A tool gives a sound result or refuses in words and changes nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "DUD_UravadADA/CrossSection.h"
#include "DUD_UravadADA/CurvatureAnalyser.h"
#include "DUD_UravadADA/HealTris.h"
#include "DUD_UravadADA/HealTris_GUI.h"
#include "DUD_UravadADA/UnitReduction.h"
#include "DUD_UravadADA/tests/addin_commands.h"
#include "DUD_UravadADA/tests/addin_meshes.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "examples/sample_die_mesh.h"
#include "testing/beside_test.h"
#include "testing/mesh_soundness.h"
#include "testing/new_entities.h"

namespace addin_real_mesh_test {
namespace {

using namespace addin_test;
using VUZ::CTriangulationParser;

// The sample die as the application reads it from its file, and the gear (read once each).
const CTriangulation& ReadOnce(bool die)
{
    static std::map<bool, CTriangulation*> read;
    CTriangulation*& mesh = read[die];
    if (mesh)
        return *mesh;
    mesh = new CTriangulation(static_cast<TriHeader*>(nullptr));
    CTriangulationParser parser;
    if (die) {
        CTriangulation built(static_cast<TriHeader*>(nullptr));
        sample_die::Build(built);
        const std::string path = "/tmp/dud_real_mesh_test_" + std::to_string(::getpid()) + ".stl";
        EXPECT_TRUE(parser.WriteSTLFile(path.c_str(), built, nullptr) && parser.ReadSTLFile(path.c_str(), mesh));
        std::remove(path.c_str());
    } else {
        EXPECT_TRUE(parser.ReadSTLFile(suite_testing::BesideTest(DUD_TEST_GEAR).c_str(), mesh));
    }
    return *mesh;
}

const CTriangulation& SampleDie() { return ReadOnce(true); }
const CTriangulation& Gear() { return ReadOnce(false); }

// The mesh as points and corner triples.
tri_test::Mesh DataOf(const CTriangulation& t)
{
    tri_test::Mesh m;
    for (int i = 0; i < t.GetNumPts(); ++i)
        m.pts.push_back(t.get_Pts(i));
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const VUZ::CTriangle& tri = t.get_Tris(i);
        m.tris.push_back({static_cast<int>(tri.get_pt(0) - t.get_Pts()), static_cast<int>(tri.get_pt(1) - t.get_Pts()),
                          static_cast<int>(tri.get_pt(2) - t.get_Pts())});
    }
    return m;
}

// Only the points the kept triangles use, in their order.
tri_test::Mesh Compacted(const tri_test::Mesh& m, const std::vector<bool>& keep)
{
    tri_test::Mesh out;
    std::vector<int> to(m.pts.size(), -1);
    for (std::size_t t = 0; t < m.tris.size(); ++t) {
        if (!keep[t])
            continue;
        tri_test::Tri tri{};
        for (int k = 0; k < 3; ++k) {
            int& p = to[static_cast<std::size_t>(m.tris[t][k])];
            if (p < 0) {
                p = static_cast<int>(out.pts.size());
                out.pts.push_back(m.pts[static_cast<std::size_t>(m.tris[t][k])]);
            }
            tri[k] = p;
        }
        out.tris.push_back(tri);
    }
    return out;
}

// The die with pinched holes: at `count` vertices spread over its top, two sectors of the faces
// within a few edge lengths, on opposite sides of the vertex, are cut away, so that two holes of
// a dozen sides touch at the vertex and their rim is one loop that passes it twice.
tri_test::Mesh DieWithPinchedHoles(int count)
{
    const tri_test::Mesh die = DataOf(SampleDie());
    const std::size_t np = die.pts.size();
    std::vector<std::vector<int>> fan(np);
    double edge = 0.0;
    for (std::size_t t = 0; t < die.tris.size(); ++t)
        for (int k = 0; k < 3; ++k) {
            fan[static_cast<std::size_t>(die.tris[t][k])].push_back(static_cast<int>(t));
            edge += (die.pts[static_cast<std::size_t>(die.tris[t][k])] -
                     die.pts[static_cast<std::size_t>(die.tris[t][(k + 1) % 3])])
                        .Mag();
        }
    edge /= 3.0 * static_cast<double>(die.tris.size());
    const double radius = 3.0 * edge;
    float top = -1e30f, bottom = 1e30f;
    for (const VUZ::CPoint3f& p : die.pts) {
        top = std::max(top, p.z);
        bottom = std::min(bottom, p.z);
    }
    const auto centroid = [&](int t) {
        const tri_test::Tri& c = die.tris[static_cast<std::size_t>(t)];
        return (die.pts[static_cast<std::size_t>(c[0])] + die.pts[static_cast<std::size_t>(c[1])] +
                die.pts[static_cast<std::size_t>(c[2])]) /
               3.0f;
    };
    std::vector<bool> keep(die.tris.size(), true);
    std::vector<VUZ::CPoint3f> centres;
    for (std::size_t v = 0; v < np && static_cast<int>(centres.size()) < count; v += 97) {
        const VUZ::CPoint3f p = die.pts[v];
        if (fan[v].size() < 5 || p.z < bottom + 0.5f * (top - bottom))
            continue;
        bool far = true;
        for (const VUZ::CPoint3f& c : centres)
            far = far && (c - p).Mag() > 8.0 * radius;
        bool untouched = true;
        for (int t : fan[v])
            untouched = untouched && keep[static_cast<std::size_t>(t)];
        if (!far || !untouched)
            continue;
        // The tangent frame from the fan's normal.
        VUZ::CPoint3f n;
        for (int t : fan[v]) {
            const tri_test::Tri& c = die.tris[static_cast<std::size_t>(t)];
            n += VUZ::CVectorOps::Cross(
                die.pts[static_cast<std::size_t>(c[1])] - die.pts[static_cast<std::size_t>(c[0])],
                die.pts[static_cast<std::size_t>(c[2])] - die.pts[static_cast<std::size_t>(c[0])]);
        }
        n.Normalise();
        const VUZ::CPoint3f u = n.CalcOrthogonalDir().GetNormalised();
        const VUZ::CPoint3f w = VUZ::CVectorOps::Cross(n, u);
        // Faces near the vertex, in two opposite sectors of 100 degrees.
        std::set<int> near;
        std::vector<int> ring{static_cast<int>(v)};
        for (int depth = 0; depth < 5; ++depth) {
            std::vector<int> next;
            for (int q : ring)
                for (int t : fan[static_cast<std::size_t>(q)])
                    if (near.insert(t).second)
                        for (int k = 0; k < 3; ++k)
                            next.push_back(die.tris[static_cast<std::size_t>(t)][k]);
            ring = next;
        }
        int cut = 0;
        for (int t : near) {
            const VUZ::CPoint3f d = centroid(t) - p;
            if (d.Mag() > radius)
                continue;
            const double angle = std::atan2(VUZ::CVectorOps::Dot(d, w), VUZ::CVectorOps::Dot(d, u)) * 180.0 / M_PI;
            if (std::fabs(angle) < 50.0 || std::fabs(angle) > 130.0) {
                keep[static_cast<std::size_t>(t)] = false;
                ++cut;
            }
        }
        if (cut > 0)
            centres.push_back(p);
    }
    EXPECT_EQ(static_cast<int>(centres.size()), count);
    // Triangles left with no kept neighbour across a side go too: no islands in the holes.
    std::map<std::pair<int, int>, std::vector<int>> sides;
    for (std::size_t t = 0; t < die.tris.size(); ++t)
        for (int k = 0; k < 3; ++k) {
            const int a = die.tris[t][k], b = die.tris[t][(k + 1) % 3];
            sides[{std::min(a, b), std::max(a, b)}].push_back(static_cast<int>(t));
        }
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (std::size_t t = 0; t < die.tris.size(); ++t) {
            if (!keep[t])
                continue;
            int linked = 0;
            for (int k = 0; k < 3; ++k) {
                const int a = die.tris[t][k], b = die.tris[t][(k + 1) % 3];
                for (int o : sides[{std::min(a, b), std::max(a, b)}])
                    linked += o != static_cast<int>(t) && keep[static_cast<std::size_t>(o)] ? 1 : 0;
            }
            if (linked == 0) {
                keep[t] = false;
                dropped = true;
            }
        }
    }
    return Compacted(die, keep);
}

int OpenEdges(CTriangulation& t) { return t.Analyse.ComputeNumberOfOpenEdges(); }

} // namespace

TEST_F(AddinCommands, HealDiscClosesPinchedHolesOfTheSampleDieSoundly)
{
    // 32 pairs of holes, each pair touching at one vertex, on the die with its own drop-outs.
    CTriangulation* scan = h.Make<CTriangulation>();
    tri_test::Build(*scan, DieWithPinchedHoles(32));
    const vuz_test::Soundness before = vuz_test::CheckSoundness(*scan, false);
    ASSERT_TRUE(before.Sound()) << before;
    ASSERT_GT(before.boundaryEdges, 32 * 20) << before;
    int longest = 0;
    {
        CPointSet loops(static_cast<PtsHeader*>(nullptr));
        scan->Extract.EdgePointsOrdered(&loops, false);
        for (int s = 0; s < loops.GetNumSec(); ++s)
            longest = std::max(longest, loops.GetSection(s).GetNumPts() - 1);
    }
    scan->SetSelected(true);
    h.Launch<RuraraZuvoda::CHealTris_GUI>(&RuraraZuvoda::CHealTris_GUI::HealDisc_GUI);
    for (const std::string& w : CommandHarness::Warnings())
        EXPECT_NE(w, "Failed to heal disc");
    const vuz_test::Soundness after = vuz_test::CheckSoundness(*scan, false);
    EXPECT_TRUE(after.Sound()) << after;
    // Every hole is closed but one: a simple loop of the longest pinched one, left open as the
    // disc's rim.
    CPointSet open(static_cast<PtsHeader*>(nullptr));
    scan->Extract.EdgePointsOrdered(&open, false);
    ASSERT_EQ(open.GetNumSec(), 1) << after;
    EXPECT_EQ(after.boundaryEdges, open.GetSection(0).GetNumPts() - 1);
    EXPECT_LT(after.boundaryEdges, longest);
    // The patches lie in the holes: the surface's area grows by less than a hundredth.
    EXPECT_GT(after.area, before.area);
    EXPECT_LT(after.area, before.area * 1.01);
}

// The command on a tool of its own; the Gaussian curvatures it found.
std::vector<double> GaussianOf(CommandHarness& h)
{
    (void)h;
    RuraraZuvoda::CCurvatureAnalyser tool;
    tool.CurvatureAnalyser_GUI();
    VUZ::CZPK_Array<double> k;
    tool.GetGaussianCurvature(k);
    std::vector<double> out;
    for (int i = 0; i < k.Count(); ++i)
        out.push_back(k[i]);
    return out;
}

TEST_F(AddinCommands, CurvatureIsNotMadeUpOnTheRimOfAnOpenSphere)
{
    // A hemisphere of radius 1.5 open along its rim at z = 0: K = 1 / 2.25 inside; on the rim the
    // ring lies on one side and the curvature is given as not known (0), never a made-up value.
    const double r = 1.5, k = 1.0 / (r * r);
    CTriangulation* dome = h.Make<CTriangulation>();
    MakeDome(*dome, r, 96, 32);
    dome->SetSelected(true);
    const std::vector<double> K = GaussianOf(h);
    ASSERT_EQ(K.size(), static_cast<std::size_t>(dome->GetNumPts()));
    EXPECT_EQ(CommandHarness::Warnings(),
              Lines{"No curvature at the 96 vertices on open edges: their neighbours lie on one side only; they show "
                    "0."});
    int inside = 0;
    for (int i = 0; i < dome->GetNumPts(); ++i) {
        const float z = dome->get_Pts(i).z;
        if (z < 1e-6f)
            EXPECT_EQ(K[static_cast<std::size_t>(i)], 0.0) << i;
        else if (z < 0.95 * r) // the thin fans about the apex tilt the normal
            inside += std::fabs(K[static_cast<std::size_t>(i)] - k) < 0.02 * k ? 1 : 0;
    }
    EXPECT_GT(inside, 96 * 20);
}

// The Gaussian curvature at each point by its angle deficit over a third of its faces' area, and
// whether the point lies on an open edge (no estimate there).
std::vector<double> AngleDeficit(const CTriangulation& t, std::vector<bool>* open, std::vector<double>* shortest)
{
    const tri_test::Mesh m = DataOf(t);
    std::vector<double> angle(m.pts.size(), 0.0), area(m.pts.size(), 0.0);
    std::map<std::pair<int, int>, int> sides;
    for (const tri_test::Tri& f : m.tris)
        for (int k = 0; k < 3; ++k) {
            const VUZ::CPoint3f &p = m.pts[static_cast<std::size_t>(f[k])],
                                &q = m.pts[static_cast<std::size_t>(f[(k + 1) % 3])],
                                &r = m.pts[static_cast<std::size_t>(f[(k + 2) % 3])];
            const double ux = q.x - p.x, uy = q.y - p.y, uz = q.z - p.z, vx = r.x - p.x, vy = r.y - p.y, vz = r.z - p.z;
            const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
            const double cross = std::sqrt(cx * cx + cy * cy + cz * cz);
            angle[static_cast<std::size_t>(f[k])] += std::atan2(cross, ux * vx + uy * vy + uz * vz);
            area[static_cast<std::size_t>(f[k])] += cross / 6.0;
            ++sides[{std::min(f[k], f[(k + 1) % 3]), std::max(f[k], f[(k + 1) % 3])}];
        }
    open->assign(m.pts.size(), false);
    shortest->assign(m.pts.size(), 1e300);
    for (const auto& [side, uses] : sides) {
        const double e =
            (m.pts[static_cast<std::size_t>(side.first)] - m.pts[static_cast<std::size_t>(side.second)]).Mag();
        for (const int p : {side.first, side.second})
            (*shortest)[static_cast<std::size_t>(p)] = std::min((*shortest)[static_cast<std::size_t>(p)], e);
    }
    for (const auto& [side, uses] : sides)
        if (uses != 2)
            (*open)[static_cast<std::size_t>(side.first)] = (*open)[static_cast<std::size_t>(side.second)] = true;
    std::vector<double> k(m.pts.size(), 0.0);
    for (std::size_t i = 0; i < k.size(); ++i)
        k[i] = area[i] > 0 ? (2 * M_PI - angle[i]) / area[i] : 0.0;
    return k;
}

// On the CAD gear (long thin faces, sharp edges) and the die, every curvature the analyser gives
// lies within a factor of 10 of the angle-deficit estimate, or of the largest curvature the
// vertex's ring can show (one over its shortest side squared) where that estimate is less; what it cannot fit steadily it
// remarks and leaves at 0, out of the colour range.
TEST_F(AddinCommands, CurvatureStaysNearTheAngleDeficitAndRemarksUnsteadyFits)
{
    for (const bool die : {false, true}) {
        SCOPED_TRACE(die ? "the sample die" : "the gear");
        CommandHarness::ClearModel();
        CommandHarness::ClearOutput();
        CTriangulation* t = h.Make<CTriangulation>();
        t->Copy(die ? SampleDie() : Gear());
        t->SetSelected(true);
        const std::vector<double> K = GaussianOf(h);
        ASSERT_EQ(K.size(), static_cast<std::size_t>(t->GetNumPts()));
        std::vector<bool> open;
        std::vector<double> shortest;
        const std::vector<double> deficit = AngleDeficit(*t, &open, &shortest);
        int far = 0, zero = 0;
        double worst = 0;
        for (std::size_t i = 0; i < K.size(); ++i) {
            if (open[i])
                continue;
            zero += K[i] == 0.0;
            const double floor = 1.0 / (shortest[i] * shortest[i]); // the most its own ring can show
            const double ratio = std::fabs(K[i]) / std::max(std::fabs(deficit[i]), floor);
            worst = std::max(worst, ratio);
            far += ratio > 10;
        }
        EXPECT_EQ(far, 0) << "worst " << worst;
        const Lines warnings = CommandHarness::Warnings();
        const bool remarked = std::any_of(warnings.begin(), warnings.end(), [](const std::string& w) {
            return w.find("is ill-conditioned") != std::string::npos;
        });
        // The remarked vertices show 0 (as flat ones may too).
        EXPECT_TRUE(remarked);
        EXPECT_GT(zero, 0);
        // The colour range is that of the values kept: the remarked vertices show 0.
        for (int i = 0; i < t->GetNumPts(); ++i)
            ASSERT_EQ(t->get_Error(i), K[static_cast<std::size_t>(i)]) << i;
    }
}

// Points and corners of the mesh with a second shell appended.
tri_test::Mesh WithShell(tri_test::Mesh m, const tri_test::Mesh& shell)
{
    const int base = static_cast<int>(m.pts.size());
    m.pts.insert(m.pts.end(), shell.pts.begin(), shell.pts.end());
    for (const tri_test::Tri& t : shell.tris)
        m.tris.push_back({t[0] + base, t[1] + base, t[2] + base});
    return m;
}

TEST_F(AddinCommands, CurvatureSkipsSingularVerticesAndHoldsAtEveryScale)
{
    // The sample die alone, and with a small octahedron beside it: each of the octahedron's
    // corners has its four neighbours on its two tangent axes, where no paraboloid is fixed.
    const tri_test::Mesh die = DataOf(SampleDie());
    tri_test::Mesh octahedron;
    octahedron.pts = {{30, 0, 0}, {28, 0, 0}, {29, 1, 0}, {29, -1, 0}, {29, 0, 1}, {29, 0, -1}};
    octahedron.tris = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4}, {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
    const auto analyse = [&](const tri_test::Mesh& m, float scale) {
        CommandHarness::ClearModel();
        CommandHarness::ClearOutput();
        CTriangulation* t = h.Make<CTriangulation>();
        tri_test::Mesh scaled = m;
        for (VUZ::CPoint3f& p : scaled.pts)
            p = p * scale;
        tri_test::Build(*t, scaled);
        t->SetSelected(true);
        std::vector<double> K = GaussianOf(h);
        EXPECT_EQ(K.size(), scaled.pts.size());
        EXPECT_NE(t->get_Error(), nullptr);
        EXPECT_TRUE(CommandHarness::Errors().empty());
        return K;
    };
    const std::vector<double> alone = analyse(die, 1.0f);
    const Lines dieWarnings = CommandHarness::Warnings();
    const std::vector<double> beside = analyse(WithShell(die, octahedron), 1.0f);
    Lines expected = dieWarnings;
    expected.insert(expected.end() - 1,
                    "No curvature at 6 of " + std::to_string(die.pts.size() + 6) +
                        " vertices: their neighbours are too few or lie on a line to fit a surface through; they show "
                        "0.");
    // The ill-conditioned line counts the points of the mesh analysed.
    expected.back() = std::regex_replace(expected.back(), std::regex(" of [0-9]+ vertices"),
                                         " of " + std::to_string(die.pts.size() + 6) + " vertices");
    EXPECT_EQ(CommandHarness::Warnings(), expected);
    ASSERT_EQ(beside.size(), alone.size() + 6);
    for (std::size_t i = 0; i < alone.size(); ++i)
        ASSERT_EQ(beside[i], alone[i]) << i;
    for (std::size_t i = alone.size(); i < beside.size(); ++i)
        EXPECT_EQ(beside[i], 0.0);

    // The die in metres: curvature grows by the square of the scale, every vertex found as in mm.
    const std::vector<double> metres = analyse(die, 1e-3f);
    EXPECT_EQ(CommandHarness::Warnings(), dieWarnings);
    ASSERT_EQ(metres.size(), alone.size());
    double largest = 0;
    for (double v : alone)
        largest = std::max(largest, std::fabs(v));
    // The points in metres are rounded anew: a fit on a narrow ring moves by a little more than
    // the rounding.
    int compared = 0, close = 0;
    for (std::size_t i = 0; i < alone.size(); ++i) {
        if (std::fabs(alone[i]) < 1e-3 * largest)
            continue;
        ASSERT_NEAR(metres[i] * 1e-6, alone[i], 0.05 * std::fabs(alone[i])) << i;
        close += std::fabs(metres[i] * 1e-6 - alone[i]) < 1e-2 * std::fabs(alone[i]) ? 1 : 0;
        ++compared;
    }
    EXPECT_GT(compared, static_cast<int>(alone.size()) / 2);
    EXPECT_GT(close, compared * 99 / 100);
}

// The cross-section command on the selected meshes and a vector of the plane; its one result,
// kept as long as `made` (a snapshot taken before the vector is made).
CPointSet* CrossSection(CommandHarness& h, vuz_test::NewEntities& made, CPoint3f origin, CPoint3f normal)
{
    auto* v = new VUZ::CVector(VUZ::CPoint3d(origin.x, origin.y, origin.z), VUZ::CPoint3d(normal.x, normal.y, normal.z),
                               1.0);
    v->Unlock();
    v->SetSelected(true);
    h.Launch<RuraraZuvoda::CCrossSection>(&RuraraZuvoda::CCrossSection::PerformCrossSection_GUI);
    v->SetSelected(false);
    const std::vector<CPointSet*> results = made.Of<CPointSet>();
    return results.size() == 1 ? results[0] : nullptr;
}

TEST_F(AddinCommands, CrossSectionKeepsLoopsApartAndTheSlabScalesWithTheMesh)
{
    // The gear cut half way up: its teeth and its bore, two loops, stay two sections.
    CTriangulation* gear = h.Make<CTriangulation>();
    gear->Copy(Gear());
    gear->SetSelected(true);
    vuz_test::NewEntities gearCut;
    const CPointSet* ring = CrossSection(h, gearCut, CPoint3f(0, 0, 4), CPoint3f(0, 0, 1));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->GetNumSec(), 2);
    for (int s = 0; s < ring->GetNumSec(); ++s) {
        const VUZ::CPointSet_Section& loop = ring->GetSection(s);
        ASSERT_GT(loop.GetNumPts(), 3);
        EXPECT_EQ(loop.get_Pts(0), loop.get_Pts(loop.GetNumPts() - 1)) << s; // each closed on itself
        for (int i = 0; i < loop.GetNumPts(); ++i)
            ASSERT_NEAR(loop.get_Pts(i).z, 4.0f, 1e-5f) << s << " " << i;
    }
    // The bore (radius 6) and the teeth (beyond 18) each hold one section.
    const auto radius = [&](int s) {
        return std::hypot(ring->GetSection(s).get_Pts(0).x, ring->GetSection(s).get_Pts(0).y);
    };
    if (ring->GetNumSec() == 2) {
        EXPECT_TRUE((radius(0) < 7 && radius(1) > 18) || (radius(1) < 7 && radius(0) > 18));
    }
    gear->SetSelected(false);

    // The sample die's top as an open scan (cut off a third of the way up), cut upright through
    // its middle, in mm and in metres: the part beyond the plane is open along the scan's rim as
    // well, whose points off the plane stay out at both scales.
    CTriangulation whole(static_cast<TriHeader*>(nullptr));
    whole.Copy(SampleDie());
    const CPoint3f lo = whole.GetMin(), hi = whole.GetMax();
    CTriangulation top(static_cast<TriHeader*>(nullptr)), bottom(static_cast<TriHeader*>(nullptr));
    whole.Segment.ByPlane(VUZ::CPlane3f(CPoint3f(0, 0, lo.z + (hi.z - lo.z) / 3), CPoint3f(0, 0, 1)), &top, &bottom);
    const CTriangulation& upper = top.GetCenMass().z > bottom.GetCenMass().z ? top : bottom;
    CTriangulation* scan = h.Make<CTriangulation>();
    scan->Copy(upper);
    ASSERT_GT(OpenEdges(*scan), 100);
    const CPoint3f middle = (scan->GetMin() + scan->GetMax()) * 0.5f;
    const double diagonal = (scan->GetMax() - scan->GetMin()).Mag();
    for (const float scale : {1.0f, 1e-3f}) {
        SCOPED_TRACE(scale);
        for (int i = 0; i < scan->GetNumPts(); ++i)
            scan->set_Pts(i, upper.get_Pts(i) * scale);
        scan->Cache.SetModified();
        scan->SetSelected(true);
        vuz_test::NewEntities made;
        const CPointSet* cut = CrossSection(h, made, middle * scale, CPoint3f(1, 0, 0));
        ASSERT_NE(cut, nullptr);
        ASSERT_GT(cut->GetNumPts(), 100);
        for (int s = 0; s < cut->GetNumSec(); ++s)
            for (int i = 0; i < cut->GetSection(s).GetNumPts(); ++i)
                ASSERT_NEAR(cut->GetSection(s).get_Pts(i).x, middle.x * scale, 1e-5 * diagonal * scale)
                    << s << " " << i;
    }
}

// The mesh's corners, for comparing it before and after a command.
std::vector<CPoint3f> Corners(const CTriangulation& t)
{
    std::vector<CPoint3f> out;
    for (int i = 0; i < t.GetNumTris(); ++i)
        for (int k = 0; k < 3; ++k)
            out.push_back(*t.get_Tris(i).get_pt(k));
    return out;
}

TEST_F(AddinCommands, SegmentByPlaneAndCloseClosesBothSidesOrRefusesInWords)
{
    const auto vector = [](CPoint3f origin, CPoint3f direction) {
        auto* v = new VUZ::CVector(origin, direction, 1.0f);
        v->Unlock();
        v->SetSelected(true);
        return v;
    };
    // The gear has a bore: whatever the plane, one side keeps a hole through it, or two openings.
    const char* holed = "Cannot segment and close: each side of the cut must be one piece with one opening and no "
                        "hole through it. Nothing was made.";
    struct Case {
        const char* name;
        int mesh; // 0 the gear, 1 the die as scanned, 2 the die with its drop-outs filled, 3 a CAD part
        CPoint3f origin, normal;
        const char* refusal; // null: two closed sides
    } const cases[] = {
        {"gear cut through its rim", 0, CPoint3f(12, 0, 0), CPoint3f(1, 0, 0), holed},
        {"gear cut through its bore", 0, CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), holed},
        {"gear cut across", 0, CPoint3f(0, 0, 4), CPoint3f(0, 0, 1), holed},
        {"open die", 1, CPoint3f(), CPoint3f(1, 0, 0),
         "Cannot segment and close: the mesh has 32 open edges, and only a closed mesh can be cut and closed. Nothing "
         "was made."},
        {"closed die", 2, CPoint3f(), CPoint3f(0, 0, 1), nullptr},
        // Upright through its middle the plane runs through rows of the die's points: a split beside
        // them would leave triangles without area. The cut takes such points as on the plane where
        // they lie within a millionth of the die's size of it; then its straight run along the
        // flat base cannot be capped. Across, some lie farther, and the cut itself is refused.
        {"closed die cut upright", 2, CPoint3f(), CPoint3f(1, 0, 0),
         "Cannot segment and close: the opening the plane cuts could not be capped. Nothing was made."},
        {"closed die cut upright across", 2, CPoint3f(), CPoint3f(0, 1, 0),
         "The plane cuts the mesh so near its corners that the cut would leave triangles without area: the mesh was "
         "not cut."},
        // Across its middle the part's thin rounded wall runs close to the cap: the join smoothed
        // over ten rings of that side would pass through the cap.
        {"part whose join would pass through its cap", 3, CPoint3f(), CPoint3f(1, 0, 0),
         "Cannot segment and close: the smoothed joins of the caps would pass through the sides in 1 pairs of "
         "triangles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandHarness::ClearModel();
        CommandHarness::ClearOutput();
        CTriangulation* mesh = h.Make<CTriangulation>(true);
        if (c.mesh == 3)
            ASSERT_TRUE(
                CTriangulationParser().ReadSTLFile(suite_testing::BesideTest(DUD_TEST_OFFSET_PART).c_str(), mesh));
        else
            mesh->Copy(c.mesh == 0 ? Gear() : SampleDie());
        if (c.mesh == 2) {
            mesh->Modify.FillSmallHoles(nullptr);
            ASSERT_EQ(OpenEdges(*mesh), 0);
        }
        mesh->SetSelected(true);
        const CPoint3f centre = (mesh->GetMin() + mesh->GetMax()) * 0.5f;
        VUZ::CVector* v = vector(c.mesh == 0 ? c.origin : centre, c.normal);
        const std::vector<CPoint3f> before = Corners(*mesh);
        const vuz_test::Soundness input = vuz_test::CheckSoundness(*mesh, false);
        vuz_test::NewEntities made;
        made.before.insert(v);
        ASSERT_TRUE(h.Run("RodereRADSegmentbyPlaneandClose"));
        const std::vector<CTriangulation*> sides = made.Of<CTriangulation>();
        EXPECT_EQ(Corners(*mesh), before);
        if (c.refusal) {
            // A warning of the command's, or the words of the cut it runs.
            Lines said = CommandHarness::Warnings();
            for (const std::string& e : CommandHarness::Errors())
                said.push_back(e);
            ASSERT_EQ(said.size(), 1u);
            // The counts of what would be left are said after the words of the case.
            EXPECT_NE(said[0].find(c.refusal), std::string::npos) << said[0];
            EXPECT_TRUE(sides.empty());
            continue;
        }
        for (const std::string& w : CommandHarness::Warnings())
            ADD_FAILURE() << w;
        ASSERT_EQ(sides.size(), 2u);
        double volume = 0;
        for (CTriangulation* side : sides) {
            EXPECT_EQ(side->LockedBy(), nullptr);
            const vuz_test::Soundness s = vuz_test::CheckSoundness(*side, false);
            EXPECT_TRUE(s.Sound()) << s;
            // The cap's rim is the side's opening, point for point: the seam is closed.
            EXPECT_EQ(s.boundaryEdges, 0) << s;
            volume += s.volume;
        }
        // The two closed sides hold the die's volume, give or take the smoothed corners.
        EXPECT_NEAR(std::fabs(volume), std::fabs(input.volume), 0.02 * std::fabs(input.volume));
    }
}

// The unit reduced by the distance towards the limiting points, as a new mesh.
void Reduced(const CTriangulation& unit, const CPointSet& limiting, double distance, CTriangulation& out)
{
    RuraraZuvoda::CUnitReduction reducer(unit, limiting, true);
    out.Copy(unit);
    std::vector<CPoint3f> pts(static_cast<std::size_t>(unit.GetNumPts()));
    reducer.ReduceUnit(distance, pts.data());
    for (int i = 0; i < out.GetNumPts(); ++i)
        out.set_Pts(i, pts[static_cast<std::size_t>(i)]);
    out.Cache.SetModified();
}

// The points of the mesh drawn towards the point by the factor, as a one-section point set.
void Shrunk(const CTriangulation& t, CPoint3f centre, float factor, CPointSet& out)
{
    out.Reset();
    for (int i = 0; i < t.GetNumPts(); ++i)
        out.Modify.AddPoint(centre + (t.get_Pts(i) - centre) * factor, i == 0);
}

// How many faces of the result turned over against the same face of the unit.
int TurnedOver(const CTriangulation& unit, const CTriangulation& result)
{
    int turned = 0;
    for (int i = 0; i < unit.GetNumTris(); ++i) {
        const auto normal = [i](const CTriangulation& t) {
            const VUZ::CTriangle& f = t.get_Tris(i);
            return VUZ::CVectorOps::Cross(*f.get_pt(1) - *f.get_pt(0), *f.get_pt(2) - *f.get_pt(0));
        };
        turned += VUZ::CVectorOps::Dot(normal(unit), normal(result)) <= 0.0 ? 1 : 0;
    }
    return turned;
}

TEST_F(AddinCommands, UnitReductionOfTheGearLeavesNoTriangleWithoutAreaOrTurnedOver)
{
    // The gear reduced towards a copy of itself 3% smaller: its long thin faces used to fall onto
    // one another (22 without area, the part's volume down to a tenth), and, with none turned
    // over, its teeth were still pushed through one another (11 crossing pairs).
    const CTriangulation& gear = Gear();
    const vuz_test::Soundness input = vuz_test::CheckSoundness(gear, true);
    CPointSet limit(static_cast<PtsHeader*>(nullptr));
    Shrunk(gear, CPoint3f(0, 0, 4), 0.97f, limit);
    for (const double distance : {0.2, 1.0, 3.0}) {
        SCOPED_TRACE(distance);
        CTriangulation out(static_cast<TriHeader*>(nullptr));
        Reduced(gear, limit, distance, out);
        const vuz_test::Soundness s = vuz_test::CheckSoundness(out, true);
        EXPECT_LE(s.selfIntersectingPairs, input.selfIntersectingPairs) << s;
        EXPECT_EQ(s.degenerateFaces, 0) << s;
        EXPECT_EQ(s.nonManifoldEdges + s.misorientedEdges + s.duplicateFaces + s.boundaryEdges, 0) << s;
        EXPECT_EQ(TurnedOver(gear, out), 0);
        EXPECT_GT(s.volume, 0.5 * input.volume) << s;
        // Its flat faces were ridged by the smoothing (area +78% at 1.0) and its points ran several
        // times the distance off the part: now each stays within a quarter more than the distance.
        EXPECT_LE(s.area, 1.05 * input.area) << s;
        const vuz_test::Deviation off = vuz_test::DeviationFrom(vuz_test::ToIndexed(out), vuz_test::ToIndexed(gear));
        EXPECT_LE(off.maxDistance, 1.25 * distance * (1 + 1e-3));
    }
}

TEST_F(AddinCommands, UnitReductionOfTheSampleDieSaysWhyOrStaysSound)
{
    // As scanned, the die's open-edge vertices (its drop-outs) lie anywhere in its point list.
    tri_test::Mesh die = DataOf(SampleDie());
    CTriangulation* unit = h.Make<CTriangulation>();
    tri_test::Build(*unit, die);
    CPointSet* limit = h.Make<CPointSet>();
    const CPoint3f centre = (unit->GetMin() + unit->GetMax()) * 0.5f;
    Shrunk(*unit, centre, 0.97f, *limit);
    int late = -1;
    {
        bool inner = false;
        for (int i = 0; i < unit->GetNumPts() && late < 0; ++i) {
            const bool edge = unit->Analyse.IsPointOnEdge(i);
            late = edge && inner ? i : -1;
            inner = inner || !edge;
        }
    }
    ASSERT_GT(late, 0);
    Select({unit, limit});
    {
        vuz_test::NewEntities made;
        ASSERT_TRUE(h.Run("RodereRADUnitReduction", {"0.1"}));
        EXPECT_EQ(CommandHarness::Warnings(),
                  Lines{"Cannot reduce the unit: its vertices on open edges (the margin) must come first in its point "
                        "list, and vertex " +
                        std::to_string(late) + " lies on an open edge after vertices that do not. Nothing was made."});
        EXPECT_TRUE(made.Collect().empty());
    }

    // With those vertices moved to the front, as a unit lists them, it is reduced soundly.
    std::vector<int> order;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < unit->GetNumPts(); ++i)
            if (unit->Analyse.IsPointOnEdge(i) == (pass == 0))
                order.push_back(i);
    std::vector<int> to(order.size());
    tri_test::Mesh ordered;
    for (std::size_t k = 0; k < order.size(); ++k) {
        to[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
        ordered.pts.push_back(die.pts[static_cast<std::size_t>(order[k])]);
    }
    for (const tri_test::Tri& t : die.tris)
        ordered.tris.push_back({to[static_cast<std::size_t>(t[0])], to[static_cast<std::size_t>(t[1])],
                                to[static_cast<std::size_t>(t[2])]});
    tri_test::Build(*unit, ordered);
    Shrunk(*unit, centre, 0.97f, *limit);
    Select({unit, limit});
    CommandHarness::ClearOutput();
    vuz_test::NewEntities made;
    ASSERT_TRUE(h.Run("RodereRADUnitReduction", {"0.1"}));
    // What the guard held back is said; nothing else is.
    for (const std::string& w : CommandHarness::Warnings())
        EXPECT_NE(w.find("vertices of the unit were not reduced or smoothed as far as asked"), std::string::npos) << w;
    const std::vector<CTriangulation*> results = made.Of<CTriangulation>();
    ASSERT_EQ(results.size(), 1u);
    const vuz_test::Soundness before = vuz_test::CheckSoundness(*unit, false);
    const vuz_test::Soundness s = vuz_test::CheckSoundness(*results[0], false);
    EXPECT_EQ(s.degenerateFaces + s.nonManifoldEdges + s.misorientedEdges + s.duplicateFaces, 0) << s;
    EXPECT_EQ(s.boundaryEdges, before.boundaryEdges) << s;
    EXPECT_EQ(TurnedOver(*unit, *results[0]), 0);
    // The margin stays where it was.
    for (int i = 0; i < unit->GetNumPts() && unit->Analyse.IsPointOnEdge(i); ++i)
        ASSERT_EQ(results[0]->get_Pts(i), unit->get_Pts(i)) << i;
}

} // namespace addin_real_mesh_test
