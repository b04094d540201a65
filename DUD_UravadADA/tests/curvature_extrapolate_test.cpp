// The curvature analysis and the boundary extrapolation, on meshes made here: a flat disc, a fine
// sphere, a dome with one open rim, an open tube with two.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "DUD_UravadADA/CurvatureAnalyser.h"
#include "DUD_UravadADA/Extrapolate.h"
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "testing/new_entities.h"

namespace {

using command_test::CommandHarness;
using command_test::Lines;
using RuraraZuvoda::CCurvatureAnalyser;
using RuraraZuvoda::CExtrapolate;
using VUZ::CPoint3d;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;

constexpr double kRingPi = 3.14159265358979323846;

// Rings of `around` points at the profile's (radius, height), counter-clockwise seen from +z,
// joined with outward normals; an apex on the axis at that height after the last ring when asked.
tri_test::MeshData RingMesh(const std::vector<std::pair<double, double>>& profile, int around,
                            std::optional<double> apex)
{
    tri_test::MeshData m;
    const int rings = static_cast<int>(profile.size());
    for (const auto& [r, z] : profile)
        for (int i = 0; i < around; ++i) {
            const double t = 2.0 * kRingPi * i / around;
            m.pts.emplace_back(static_cast<float>(r * std::cos(t)), static_cast<float>(r * std::sin(t)),
                               static_cast<float>(z));
        }
    const auto id = [around](int j, int i) { return j * around + i % around; };
    for (int j = 0; j + 1 < rings; ++j)
        for (int i = 0; i < around; ++i) {
            m.tris.push_back({id(j, i), id(j, i + 1), id(j + 1, i + 1)});
            m.tris.push_back({id(j, i), id(j + 1, i + 1), id(j + 1, i)});
        }
    if (apex) {
        m.pts.emplace_back(0.0f, 0.0f, static_cast<float>(*apex));
        for (int i = 0; i < around; ++i)
            m.tris.push_back({id(rings - 1, i), id(rings - 1, i + 1), rings * around});
    }
    return m;
}

// A dome over the unit circle in z = 0: its one open rim has `around` vertices.
tri_test::MeshData Dome(int around)
{
    std::vector<std::pair<double, double>> profile;
    for (int j = 0; j < 5; ++j)
        profile.emplace_back(std::cos(0.3 * j), std::sin(0.3 * j));
    return RingMesh(profile, around, 1.2);
}

// A flat disc of radius 5 in z = 0: rings of radius 5 down to 1 and the centre.
tri_test::MeshData FlatDisc() { return RingMesh({{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}}, 24, 0.0); }

// A sphere about the origin: the south pole, `rings` rings of `around` points, the north pole.
tri_test::MeshData FineSphere(double radius, int rings, int around)
{
    std::vector<std::pair<double, double>> profile;
    for (int j = 0; j < rings; ++j) {
        const double phi = -0.5 * kRingPi + kRingPi * (j + 1) / (rings + 1);
        profile.emplace_back(radius * std::cos(phi), radius * std::sin(phi));
    }
    tri_test::MeshData m = RingMesh(profile, around, radius);
    const int south = static_cast<int>(m.pts.size());
    m.pts.emplace_back(0.0f, 0.0f, static_cast<float>(-radius));
    for (int i = 0; i < around; ++i)
        m.tris.push_back({south, (i + 1) % around, i});
    return m;
}

CTriangulation* SelectedMesh(const tri_test::MeshData& data)
{
    CTriangulation* t = new CTriangulation();
    tri_test::Build(*t, data);
    t->SetSelected(true);
    t->Unlock();
    return t;
}

VUZ::CVector* SelectedAxis(CPoint3d origin, CPoint3d direction)
{
    VUZ::CVector* v = new VUZ::CVector(origin, direction, 1.0);
    v->SetSelected(true);
    v->Unlock();
    return v;
}

std::vector<double> Values(const VUZ::CZPK_Array<double>& a)
{
    std::vector<double> out;
    for (int i = 0; i < a.Count(); ++i)
        out.push_back(a[i]);
    return out;
}

struct sCurvatures {
    std::vector<double> gaussian, mean;
};

// Runs the command on a tool of its own and reads both arrays back.
sCurvatures Analyse()
{
    CCurvatureAnalyser tool;
    tool.CurvatureAnalyser_GUI();
    VUZ::CZPK_Array<double> k, hm;
    tool.GetGaussianCurvature(k);
    tool.GetMeanCurvature(hm);
    return {Values(k), Values(hm)};
}

class ExtrapolateCommand : public ::testing::Test {
protected:
    // The command through its launcher with the number of levels; the entities it made.
    void Run(const std::string& levels)
    {
        fresh.before = vuz_test::AllEntities();
        made = h.LaunchScripted(&CExtrapolate::Extrapolate_GUI, {levels});
    }
    std::vector<CTriangulation*> Meshes() { return fresh.Of<CTriangulation>(); }
    std::vector<CPointSet*> Sets() { return fresh.Of<CPointSet>(); }

    CommandHarness h;
    vuz_test::NewEntities fresh;
    int made = 0;
};

} // namespace

TEST(CurvatureAnalysis, FlatPatchIsFlatEverywhere)
{
    CommandHarness h;
    CTriangulation* patch = SelectedMesh(FlatDisc());
    VUZ::Viewport.GetSwitches().m_ErrorScale.SwitchOff();
    const sCurvatures c = Analyse();
    ASSERT_EQ(c.gaussian.size(), static_cast<std::size_t>(patch->GetNumPts()));
    ASSERT_EQ(c.mean.size(), c.gaussian.size());
    for (std::size_t i = 0; i < c.gaussian.size(); ++i) {
        EXPECT_NEAR(c.gaussian[i], 0.0, 1e-9) << i;
        EXPECT_NEAR(c.mean[i], 0.0, 1e-9) << i;
        EXPECT_EQ(patch->get_Error(static_cast<int>(i)), c.gaussian[i]) << i;
    }
    EXPECT_TRUE(VUZ::Viewport.GetSwitches().m_ErrorScale.IsOn());
    CommandHarness::ClearModel();
}

TEST(CurvatureAnalysis, SphereGivesInverseSquareAndInverseRadius)
{
    CommandHarness h;
    const double r = 2.0;
    CTriangulation* ball = SelectedMesh(FineSphere(r, 40, 80));
    const sCurvatures c = Analyse();
    ASSERT_EQ(c.gaussian.size(), static_cast<std::size_t>(ball->GetNumPts()));
    int checked = 0;
    for (std::size_t i = 0; i < c.gaussian.size(); ++i) {
        // The thin fans next to the poles tilt the averaged normal: those rings are left out.
        if (std::fabs(ball->get_Pts(static_cast<int>(i)).z) < 0.95 * r) {
            EXPECT_NEAR(c.gaussian[i], 1.0 / (r * r), 0.01 / (r * r)) << i;
            EXPECT_NEAR(c.mean[i], -1.0 / r, 0.01 / r) << i;
            ++checked;
        }
        // Each point carries its own vertex's value.
        EXPECT_EQ(ball->get_Error(static_cast<int>(i)), c.gaussian[i]) << i;
    }
    EXPECT_GT(checked, 2000);
    CommandHarness::ClearModel();
}

TEST(CurvatureAnalysis, RefusalsWriteNothing)
{
    CommandHarness h;
    // None selected, then two.
    for (int selected : {0, 2}) {
        CommandHarness::ClearModel();
        CommandHarness::ClearOutput();
        for (int i = 0; i < selected; ++i)
            SelectedMesh(FlatDisc());
        EXPECT_TRUE(Analyse().gaussian.empty());
        EXPECT_EQ(h.Warnings(), Lines{"This routine requires one triangulation"});
    }
    // A lone triangle: each corner lies on open edges, where the ring is one-sided. Each is given
    // 0 and one warning says so; no library exception ends the command.
    CommandHarness::ClearModel();
    CommandHarness::ClearOutput();
    tri_test::MeshData one;
    one.pts = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    one.tris = {{0, 1, 2}};
    CTriangulation* lone = SelectedMesh(one);
    h.Launch<CCurvatureAnalyser>(&CCurvatureAnalyser::CurvatureAnalyser_GUI);
    EXPECT_TRUE(h.Errors().empty());
    EXPECT_EQ(
        h.Warnings(),
        Lines{"No curvature at the 3 vertices on open edges: their neighbours lie on one side only; they show 0."});
    ASSERT_NE(lone->get_Error(), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lone->get_Error(i), 0.0);
    CommandHarness::ClearModel();
}

TEST_F(ExtrapolateCommand, EachLevelAddsOneRingAtTheSameHeights)
{
    const int k = 16;
    CTriangulation* dome = SelectedMesh(Dome(k));
    SelectedAxis(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1));
    const int points = dome->GetNumPts(), tris = dome->GetNumTris();
    Run("3");
    EXPECT_EQ(made, 0);
    ASSERT_EQ(Meshes().size(), 1u);
    const CTriangulation& grown = *Meshes()[0];
    EXPECT_EQ(grown.GetNumPts(), points + 3 * k);
    EXPECT_EQ(grown.GetNumTris(), tris + 6 * k);
    EXPECT_EQ(grown.Analyse.ComputeNumberOfOpenEdges(), k);
    EXPECT_EQ(dome->GetNumPts(), points); // the selected mesh stays as it was

    ASSERT_EQ(Sets().size(), 1u);
    const CPointSet& rings = *Sets()[0];
    EXPECT_EQ(rings.GetNumSec(), 1);
    ASSERT_EQ(rings.GetNumPts(), 3 * k);
    EXPECT_EQ(rings.GetRenderSize(), 1);
    EXPECT_EQ(rings.GetRenderType(), VUZ::RENDER_POINTS);
    // Radially out from the axis, level after level, at the rim's height.
    double last = 1.0;
    for (int level = 0; level < 3; ++level) {
        const double radius = std::hypot(rings.get_Pts(level * k).x, rings.get_Pts(level * k).y);
        EXPECT_GT(radius, last + 0.05) << level;
        for (int i = 0; i < k; ++i) {
            const CPoint3f& p = rings.get_Pts(level * k + i);
            EXPECT_EQ(p.z, 0.0f) << level << " " << i;
            EXPECT_NEAR(std::hypot(p.x, p.y), radius, 1e-4) << level << " " << i;
        }
        last = radius;
    }
    bool timed = false;
    for (const std::string& line : h.Texts())
        timed |= line.rfind("Time to generate TriMesh with new Peirpherical boundary points: ", 0) == 0;
    EXPECT_TRUE(timed);
}

TEST_F(ExtrapolateCommand, OnlyTheFirstBoundaryLoopGrows)
{
    const int k = 12;
    CTriangulation* tube = SelectedMesh(RingMesh({{1.0, 0.0}, {1.0, 1.0}, {1.0, 2.0}}, k, std::nullopt));
    SelectedAxis(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1));
    Run("2");
    ASSERT_EQ(Meshes().size(), 1u);
    EXPECT_EQ(Meshes()[0]->GetNumPts(), tube->GetNumPts() + 2 * k);
    EXPECT_EQ(Meshes()[0]->Analyse.ComputeNumberOfOpenEdges(), 2 * k);
    ASSERT_EQ(Sets().size(), 1u);
    const CPointSet& rings = *Sets()[0];
    ASSERT_EQ(rings.GetNumPts(), 2 * k);
    for (int i = 1; i < rings.GetNumPts(); ++i)
        EXPECT_EQ(rings.get_Pts(i).z, rings.get_Pts(0).z) << i; // one rim, both levels
}

TEST_F(ExtrapolateCommand, NoGrowthGivesAPlainCopyAndNoPointSet)
{
    // No level asked, and a closed mesh, which has no rim to grow.
    const struct {
        bool closed;
        const char* levels;
        Lines warnings;
    } cases[] = {
        {false, "0", {}},
        {true, "2", {"The triangulation has no open boundary"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        CommandHarness::ClearModel();
        CommandHarness::ClearOutput();
        CTriangulation* source = c.closed ? SelectedMesh(FineSphere(1.0, 6, 12)) : SelectedMesh(Dome(8));
        SelectedAxis(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1));
        Run(c.levels);
        EXPECT_EQ(h.Warnings(), c.warnings);
        ASSERT_EQ(Meshes().size(), 1u);
        EXPECT_EQ(Meshes()[0]->GetNumPts(), source->GetNumPts());
        EXPECT_EQ(Meshes()[0]->GetNumTris(), source->GetNumTris());
        EXPECT_TRUE(Sets().empty());
    }
}

TEST_F(ExtrapolateCommand, SelectionWarnings)
{
    // No triangulation: nothing made. No vector: the empty point set stays.
    SelectedAxis(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1));
    Run("1");
    EXPECT_EQ(h.Warnings(), Lines{"This routine requires one triangulation"});
    EXPECT_TRUE(fresh.Collect().empty());

    CommandHarness::ClearModel();
    CommandHarness::ClearOutput();
    SelectedMesh(Dome(8));
    Run("1");
    EXPECT_EQ(h.Warnings(), Lines{"This routine requires one vector"});
    EXPECT_TRUE(Meshes().empty());
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(Sets()[0]->GetNumPts(), 0);
    EXPECT_FALSE(shell_test::HeldByCreator(Sets()[0]));
}

// Rings grown straight out from the axis that would not be sound: an inner rim grown out through
// the taller wall around it (a cup with a double wall), and a strip standing in a plane through
// the axis, whose rim runs along the directions it grows in and meets the axis. Neither the grown
// mesh nor its rings are made, and the selected mesh stays as it was.
TEST_F(ExtrapolateCommand, UnsoundGrowthIsRefusedAndNothingMade)
{
    tri_test::MeshData strip;
    strip.pts = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {-1, 0, 1}, {0, 0, 1}, {1, 0, 1}};
    strip.tris = {{0, 1, 4}, {0, 4, 3}, {1, 2, 5}, {1, 5, 4}};
    const struct {
        const char* name;
        tri_test::MeshData mesh;
        const char* fault;
    } cases[] = {
        {"double wall", RingMesh({{1.2, 2.1}, {1.2, 1.4}, {1.2, 0.7}, {1.2, 0}, {1, 0}, {1, 0.5}, {1, 1}}, 12, {}),
         "pairs of triangles that cross"},
        {"strip through the axis", strip, "triangles without area"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommandHarness::ClearModel();
        CommandHarness::ClearOutput();
        CTriangulation* source = SelectedMesh(c.mesh);
        SelectedAxis(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1));
        Run("1");
        const Lines warnings = h.Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(
            warnings[0].rfind("The boundary cannot be extrapolated soundly: the grown triangulation would have ", 0),
            0u)
            << warnings[0];
        EXPECT_NE(warnings[0].find(c.fault), std::string::npos) << warnings[0];
        EXPECT_TRUE(Meshes().empty());
        EXPECT_TRUE(Sets().empty());
        ASSERT_EQ(source->GetNumPts(), static_cast<int>(c.mesh.pts.size()));
        ASSERT_EQ(source->GetNumTris(), static_cast<int>(c.mesh.tris.size()));
        for (int i = 0; i < source->GetNumPts(); ++i)
            EXPECT_EQ(source->get_Pts(i), c.mesh.pts[static_cast<std::size_t>(i)]) << i;
    }
    CommandHarness::ClearModel();
}

TEST(Extrapolation, ClosedMeshIsLeftAsItIs)
{
    CommandHarness h;
    CTriangulation ball(static_cast<VUZ::CParallelLinkListHeader<CTriangulation>*>(nullptr));
    tri_test::Build(ball, FineSphere(1.0, 6, 12));
    VUZ::CTriMesh mesh(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriMesh>*>(nullptr));
    mesh.ConvertFrom(&ball);
    const int vertices = mesh.GetNumVertices(), faces = mesh.GetNumFaces();
    CPointSet ring(static_cast<VUZ::CParallelLinkListHeader<CPointSet>*>(nullptr));
    const VUZ::CVector axis(static_cast<VUZ::CParallelLinkListHeader<VUZ::CVector>*>(nullptr));
    CExtrapolate tool;
    tool.ExtrapolateBoundaryPoints(&mesh, axis, &ring);
    EXPECT_EQ(mesh.GetNumVertices(), vertices);
    EXPECT_EQ(mesh.GetNumFaces(), faces);
    EXPECT_EQ(ring.GetNumPts(), 0);
}
