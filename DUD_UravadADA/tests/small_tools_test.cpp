// Cross sections, the anatomical library, healing and the tools with fixed results.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DUD_UravadADA/AnatomicalTools.h"
#include "DUD_UravadADA/CrossSection.h"
#include "DUD_UravadADA/HealTris.h"
#include "DUD_UravadADA/HealTris_GUI.h"
#include "DUD_UravadADA/TrisCurvatureTools.h"
#include "DUD_UravadADA/tests/addin_meshes.h"
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "testing/mesh_soundness.h"
#include "testing/new_entities.h"
#include "testing/output_capture.h"

namespace RuraraZuvoda {

// The private loop choices of the healer.
struct HealTrisAccess {
    // Each forwarder passes the caller's point set on, and the healer drops one section from it in
    // place. The caller still owns the set and reads the result from it.
    static void RemoveSectionWithMinZ(CHealTris& h, VUZ::CPointSet* loops) { h.RemoveSectionWithMinZ(loops); }
    static void RemoveSectionWithMaxZ(CHealTris& h, VUZ::CPointSet* loops) { h.RemoveSectionWithMaxZ(loops); }
    static void RemoveSectionWithMostPoints(CHealTris& h, VUZ::CPointSet* loops)
    {
        h.RemoveSectionWithMostPoints(loops);
    }
};

} // namespace RuraraZuvoda

namespace small_tools_test {
namespace {

using command_test::CommandHarness;
using command_test::Lines;
using RuraraZuvoda::CHealTris;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;

// Runs the test in a fresh folder of its own, removed at the end.
struct TemporaryFolder {
    // Read as the object is built, before the constructor body changes folder, so the destructor
    // knows where to return.
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::path path;
    TemporaryFolder()
    {
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char name[] = "/tmp/dud_addin_XXXXXX";
        path = ::mkdtemp(name);
        std::filesystem::current_path(path);
    }
    ~TemporaryFolder()
    {
        // Step out before deleting: otherwise the process would be left in a folder that no longer
        // exists, and a later current_path() call would fail.
        std::filesystem::current_path(before);
        std::filesystem::remove_all(path);
    }
};

int OpenEdges(CTriangulation& t) { return t.Analyse.ComputeNumberOfOpenEdges(); }

} // namespace

TEST(CrossSectionCommand, CollectsTheCutOfEachMeshWithinTheSlab)
{
    CommandHarness h;
    // Nothing is selected yet, so this run ends in the warning about the missing vector.
    h.Launch<RuraraZuvoda::CCrossSection>(&RuraraZuvoda::CCrossSection::PerformCrossSection_GUI);
    EXPECT_EQ(CommandHarness::Warnings(), Lines{"This routine requires one vector"});

    // Three domes side by side, cut by the plane x = 0.3 of each: the part beyond the plane is
    // bounded by the cut and a stretch of the rim at z = 0, which lies outside the slab.
    std::vector<CTriangulation*> domes;
    // The domes have radius 1 and centres at y = 0, 3 and 6, which leaves a gap of 1 between
    // neighbours. The plane therefore meets each one separately.
    for (int k = 0; k < 3; ++k) {
        CTriangulation* d = h.Make<CTriangulation>();
        addin_test::MakeDome(*d, 1.0);
        d->Modify.Translate(0.0, 3.0 * k, 0.0);
        domes.push_back(d);
    }
    // The first point lies on the cutting plane and the second argument is its normal, +x, which
    // gives the plane x = 0.3.
    auto* v = new VUZ::CVector(VUZ::CPoint3d(0.3, 0.0, 0.0), VUZ::CPoint3d(1.0, 0.0, 0.0), 1.0);
    v->Unlock();
    addin_test::Select({domes[0], domes[1], domes[2], v});
    // Started after the inputs are made, so that it collects what the command creates and not the
    // domes or the vector.
    vuz_test::NewEntities made;
    CommandHarness::ClearOutput();
    h.Launch<RuraraZuvoda::CCrossSection>(&RuraraZuvoda::CCrossSection::PerformCrossSection_GUI);
    const std::vector<CPointSet*> results = made.Of<CPointSet>();
    ASSERT_EQ(results.size(), 1u);
    CPointSet& cut = *results[0];
    EXPECT_EQ(cut.LockedBy(), nullptr);
    // One point set holds the whole result, with one section for each dome.
    ASSERT_EQ(cut.GetNumSec(), 3);
    for (int s = 0; s < 3; ++s) {
        const VUZ::CPointSet_Section& sec = cut.GetSection(s);
        // Also keeps the loop below from passing on an empty section.
        EXPECT_GT(sec.GetNumPts(), 3);
        for (int i = 0; i < sec.GetNumPts(); ++i)
            ASSERT_NEAR(sec.get_Pts(i).x, 0.3f, 0.01f) << s << " " << i;
    }
    // The measured time differs from run to run, so just the start of the line is compared; rfind
    // with position 0 is a prefix test.
    bool timed = false;
    for (const std::string& line : CommandHarness::Texts())
        timed = timed || line.rfind("Time to find Crossection: ", 0) == 0;
    EXPECT_TRUE(timed);

    // A mesh the plane misses ends the command; the sections gathered before it stay.
    CTriangulation* far = h.Make<CTriangulation>();
    addin_test::MakeDome(*far, 1.0);
    // The dome now spans x = 9 to 11, well clear of the plane at 0.3.
    far->Modify.Translate(10.0, 0.0, 0.0);
    addin_test::Select({far});
    // Select adds to what is already selected, so the first two domes and the vector are still in.
    // With the far dome that makes two meshes that are cut and one that is missed.
    domes[2]->SetSelected(false);
    vuz_test::NewEntities again;
    CommandHarness::ClearOutput();
    h.Launch<RuraraZuvoda::CCrossSection>(&RuraraZuvoda::CCrossSection::PerformCrossSection_GUI);
    // The miss is reported as an error, yet a point set with the two earlier cuts is still handed
    // over, unlocked like a full result.
    EXPECT_EQ(CommandHarness::Errors().size(), 1u);
    const std::vector<CPointSet*> partial = again.Of<CPointSet>();
    ASSERT_EQ(partial.size(), 1u);
    EXPECT_EQ(partial[0]->GetNumSec(), 2);
    EXPECT_EQ(partial[0]->LockedBy(), nullptr);
}

TEST(AnatomicalLibraryCommand, WritesOneFilePerToothNumberedByJaw)
{
    CommandHarness h;
    // The command writes its files under relative names, so they land in this folder and vanish
    // with it.
    TemporaryFolder folder;
    // An arch along +x; four teeth on it.
    auto* arch = new VUZ::CNURBS_Curve();
    arch->Create.FromFourPoints(CPoint3f(0, 0, 0), CPoint3f(10, 0, 0), CPoint3f(20, 0, 0), CPoint3f(30, 0, 0), 3);
    arch->Unlock();
    CPointSet* places = h.Make<CPointSet>();
    std::vector<CTriangulation*> teeth;
    for (int d = 0; d < 4; ++d) {
        // The flag starts a new section, so it is true for the first point alone: the four places,
        // x = 5, 10, 15 and 20, share one section.
        places->Modify.AddPoint(CPoint3f(5.0f + 5.0f * d, 0.0f, 0.0f), d == 0);
        CTriangulation* t = h.Make<CTriangulation>();
        // Two cells by one give six vertices, the last of which, index 5, is the far corner (2,
        // 1). That corner lies off the centre, so its position shows which way the tooth was
        // turned.
        addin_test::MakeGrid(*t, 2, 1);
        t->Modify.Translate(5.0 + 5.0 * d, 0.0, 0.0);
        teeth.push_back(t);
    }
    addin_test::Select({arch, places});

    // One tooth short.
    addin_test::Select({teeth[0], teeth[1], teeth[2]});
    h.Launch<RuraraZuvoda::CAnatomicalTools>(&RuraraZuvoda::CAnatomicalTools::AllignAnatomicals_GUI, {"y"});
    EXPECT_EQ(CommandHarness::Warnings(), Lines{"Size don't match.."});
    // The sizes are compared before the jaw question is read, so the "y" is still waiting.
    EXPECT_EQ(CommandHarness::ArgumentsLeft(), 1);
    // Drain the unread answer, or it could be taken as the reply in a later launch.
    while (CommandHarness::ArgumentsLeft() > 0)
        VUZ::vuz_app.PopArgument();

    // Joins the three teeth already selected, which makes four teeth for four places.
    addin_test::Select({teeth[3]});
    struct Case {
        const char* answer;
        int first;
        float y; // of the grid's far corner, (2, 1) before the turn
    };
    // The answer picks the jaw and with it the first file number: "y" writes a17 to a20, "n"
    // writes a1 to a4.
    for (const Case c : {Case{"y", 17, 0.5f}, Case{"n", 1, -0.5f}}) {
        h.Launch<RuraraZuvoda::CAnatomicalTools>(&RuraraZuvoda::CAnatomicalTools::AllignAnatomicals_GUI, {c.answer});
        for (int n = c.first; n < c.first + 4; ++n) {
            const std::string name = "a" + std::to_string(n) + ".vuv";
            // The imported mesh belongs to the caller, hence the unique_ptr.
            const std::unique_ptr<CTriangulation> tooth(VUZ::CWMQParser::ImportSingleTri(name.c_str()));
            ASSERT_TRUE(tooth) << name;
            const CPoint3f centre = tooth->GetCenMass();
            EXPECT_NEAR(centre.x, 0.0f, 1e-5) << name;
            EXPECT_NEAR(centre.y, 0.0f, 1e-5) << name;
            // Lower jaw: the normal t x z is already -y; upper: z x t = +y, turned half round.
            EXPECT_NEAR(tooth->get_Pts(5).y, c.y, 1e-5) << name;
        }
    }
    // These are the numbers just past each range, 1 to 4 and 17 to 20, so a file too many in
    // either run would show here.
    EXPECT_FALSE(std::filesystem::exists("a5.vuv"));
    EXPECT_FALSE(std::filesystem::exists("a21.vuv"));
}

TEST(HealTris, FillsEveryLoopButTheOneThePolicyLeavesOpen)
{
    struct Case {
        bool holed;
        RuraraZuvoda::EIgnoreLoop policy;
        // Open edges left in the whole mesh. The dome has a rim of 48; the holed grid starts with
        // 32 + 8 = 40 and drops to 32 once the octagon is closed.
        int openEdgesAfter;
    };
    // The holed grid: its rim of 32 sides and an octagonal hole.
    const Case cases[] = {
        {false, RuraraZuvoda::eIgnoreNoLoop, 48},          // one loop, policy 0: nothing filled
        {false, RuraraZuvoda::eIgnoreLoopWithMostPoints, 48}, // the only loop stays open
        {true, RuraraZuvoda::eIgnoreLoopWithMostPoints, 32},  // the hole is filled
        {true, RuraraZuvoda::eIgnoreLoopWithMinZ, 32},        // flat: the first loop holds the lowest point
    };
    for (const Case& c : cases) {
        // The cast gives the null pointer a type, which settles the constructor overload. The mesh
        // is a local of this pass, so each case starts from fresh geometry.
        CTriangulation mesh(static_cast<addin_test::TriHeader*>(nullptr));
        if (c.holed)
            addin_test::MakeHoledGrid(mesh);
        else
            addin_test::MakeDome(mesh, 1.0);
        const int before = mesh.GetNumTris();
        CHealTris heal(c.policy, &mesh);
        heal.PerformHealing();
        EXPECT_EQ(OpenEdges(mesh), c.openEdgesAfter) << c.holed << " " << c.policy;
        // In this table 48 occurs just for the dome, where nothing is filled, so the value also
        // tells which triangle count to expect. A loop of n sides takes n - 2 triangles, 8 - 2 = 6
        // for the octagon.
        if (c.openEdgesAfter == 48)
            EXPECT_EQ(mesh.GetNumTris(), before);
        else
            EXPECT_EQ(mesh.GetNumTris(), before + 6); // the octagon in six triangles
    }
}

// A disc with two holes of eight sides, a spike standing through the second: the first is filled,
// the second left open (its flat patch would pass through the spike), and the words say so.
TEST(HealTris, LeavesAHoleOpenWhereItsPatchWouldCrossAndSaysHowManyItFilled)
{
    // Each block of two by two missing cells leaves a square hole with two edges per side, eight
    // in all. The second block spans 7 to 9 in x and y, so its centre is (8, 8).
    tri_test::Mesh disc = tri_test::Grid(12, 12, {{2, 2}, {2, 3}, {3, 2}, {3, 3}, {7, 7}, {7, 8}, {8, 7}, {8, 8}});
    // Index of the first spike vertex. The spike's triangles are written with indices 0 to 3 and
    // shifted by this amount when they are appended.
    const int base = static_cast<int>(disc.pts.size());
    // A small tetrahedron around (8, 8) that runs from z = -0.5 to 0.5. It passes through the
    // plane of the disc without touching the edge of the hole.
    for (const CPoint3f& p : {CPoint3f(7.8f, 7.8f, -0.5f), CPoint3f(8.2f, 7.8f, -0.5f), CPoint3f(8.0f, 8.2f, -0.5f),
                              CPoint3f(8.0f, 8.0f, 0.5f)})
        disc.pts.push_back(p);
    // The four faces close the spike, so it adds no boundary edges to the counts below.
    for (const tri_test::Tri& t : std::vector<tri_test::Tri>{{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}})
        disc.tris.push_back({base + t[0], base + t[1], base + t[2]});
    CTriangulation mesh(static_cast<addin_test::TriHeader*>(nullptr));
    tri_test::Build(mesh, disc);
    const vuz_test::Soundness before = vuz_test::CheckSoundness(mesh);
    // Has to be in place before the healing, since the summary is shown during that call.
    vuz_test::OutputCapture out;
    CHealTris heal(RuraraZuvoda::eIgnoreLoopWithMostPoints, &mesh);
    heal.PerformHealing();
    const vuz_test::Soundness after = vuz_test::CheckSoundness(mesh);
    // Before healing there are 48 + 8 + 8 = 64 boundary edges; filling one hole removes eight of
    // them.
    EXPECT_EQ(after.boundaryEdges, 48 + 8) << after;
    EXPECT_EQ(after.selfIntersectingPairs, before.selfIntersectingPairs) << after;
    EXPECT_TRUE(after.Sound()) << after;
    EXPECT_NE(std::find(out.shown.begin(), out.shown.end(),
                        "Holes besides the one kept open: 2, filled: 1, left open: 1 (1 whose patch would cross the "
                        "surface)"),
              out.shown.end());
}

TEST(HealTris, LoopChoicesByPointsAndHeight)
{
    // The mesh is here to construct the healer; the loops being chosen from are passed in by hand.
    CTriangulation mesh(static_cast<addin_test::TriHeader*>(nullptr));
    addin_test::MakeGrid(mesh, 2, 2);
    CHealTris heal(RuraraZuvoda::eIgnoreNoLoop, &mesh);
    // Builds one section per inner list. The listed numbers become the z values, and x is just the
    // position in the list.
    const auto loops = [](std::vector<std::vector<float>> zs) {
        auto ps = std::make_unique<CPointSet>(static_cast<addin_test::PtsHeader*>(nullptr));
        for (const auto& section : zs)
            for (std::size_t i = 0; i < section.size(); ++i)
                ps->Modify.AddPoint(CPoint3f(static_cast<float>(i), 0.0f, section[i]), i == 0);
        return ps;
    };
    auto ps = loops({{3, 2, 4}, {0, -1, 5}, {1, 1}});
    RuraraZuvoda::HealTrisAccess::RemoveSectionWithMinZ(heal, ps.get());
    ASSERT_EQ(ps->GetNumSec(), 2);
    EXPECT_EQ(ps->GetSection(1).GetNumPts(), 2); // the second went

    // The first two sections tie at 6. Removing the first leaves {6, 2} in front, so the leading z
    // is 6; had the second gone, it would be 1.
    ps = loops({{1, 6}, {6, 2}, {0}});
    RuraraZuvoda::HealTrisAccess::RemoveSectionWithMaxZ(heal, ps.get()); // the first to reach 6
    ASSERT_EQ(ps->GetNumSec(), 2);
    EXPECT_EQ(ps->GetSection(0).get_Pts(0).z, 6.0f);

    // Two sections tie at three points. With the first of them gone, {4, 5, 6} moves up to index
    // 1; had the last gone, the z read there would be 1.
    ps = loops({{1, 2}, {1, 2, 3}, {4, 5, 6}});
    RuraraZuvoda::HealTrisAccess::RemoveSectionWithMostPoints(heal, ps.get()); // the first of the longest
    ASSERT_EQ(ps->GetNumSec(), 2);
    EXPECT_EQ(ps->GetSection(1).get_Pts(0).z, 4.0f);

    // With no section to choose, both calls leave the set as it is.
    CPointSet empty(static_cast<addin_test::PtsHeader*>(nullptr));
    RuraraZuvoda::HealTrisAccess::RemoveSectionWithMinZ(heal, &empty);
    RuraraZuvoda::HealTrisAccess::RemoveSectionWithMostPoints(heal, &empty);
    EXPECT_EQ(empty.GetNumSec(), 0);
}

TEST(HealDiscCommand, HealsInPlaceOrWarns)
{
    CommandHarness h;
    h.Launch<RuraraZuvoda::CHealTris_GUI>(&RuraraZuvoda::CHealTris_GUI::HealDisc_GUI);
    CTriangulation* disc = h.Make<CTriangulation>();
    addin_test::MakeHoledGrid(*disc);
    CTriangulation* second = h.Make<CTriangulation>();
    addin_test::MakeGrid(*second, 2, 2);
    addin_test::Select({disc, second});
    // Two meshes are selected now. The check that follows covers both refusals at once, in the
    // order of the launches.
    h.Launch<RuraraZuvoda::CHealTris_GUI>(&RuraraZuvoda::CHealTris_GUI::HealDisc_GUI);
    EXPECT_EQ(CommandHarness::Warnings(), (Lines{"No triangulation selected", "Single triangulation only"}));

    second->SetSelected(false);
    CommandHarness::ClearOutput();
    vuz_test::NewEntities made;
    h.Launch<RuraraZuvoda::CHealTris_GUI>(&RuraraZuvoda::CHealTris_GUI::HealDisc_GUI);
    // The eight edges of the hole are gone and the outer rim of 32 stays open.
    EXPECT_EQ(OpenEdges(*disc), 32);
    // The selected mesh itself was changed; no new entity holds the result.
    EXPECT_TRUE(made.Collect().empty());

    // An empty mesh cannot be healed.
    disc->SetSelected(false);
    // The warning expected below is not the one for a missing selection, so the command does get
    // as far as healing this mesh.
    CTriangulation* empty = h.Make<CTriangulation>(true);
    CommandHarness::ClearOutput();
    h.Launch<RuraraZuvoda::CHealTris_GUI>(&RuraraZuvoda::CHealTris_GUI::HealDisc_GUI);
    EXPECT_EQ(CommandHarness::Warnings(), Lines{"Failed to heal disc"});
    EXPECT_EQ(empty->GetNumTris(), 0);
}

TEST(FixedResultTools, AnswerAsTheirInterfacesSay)
{
    CTriangulation mesh(static_cast<addin_test::TriHeader*>(nullptr));
    addin_test::MakeHoledGrid(mesh);
    const int tris = mesh.GetNumTris();
    RuraraZuvoda::CHoleFill fill(RuraraZuvoda::eIgnoreNoLoop, &mesh);
    RuraraZuvoda::CHoleFill copied(fill);
    copied = fill;
    // The mesh has an open hole, yet the call adds no triangle to it.
    fill.PerformHoleFill();
    EXPECT_EQ(mesh.GetNumTris(), tris);

    RuraraZuvoda::CModelFix fix(RuraraZuvoda::eModelTypeUnknown, &mesh);
    EXPECT_FALSE(fix.FixModel());
    EXPECT_FALSE(fix.IsFixRequired());
    const RuraraZuvoda::CModelFix other(fix);
    EXPECT_STREQ(fix.Report().Report().GetString(), "report is empty");
    EXPECT_FALSE(fix.Report().Result());
    EXPECT_EQ(mesh.GetNumTris(), tris);

    // Every error value becomes 0, and the answer is false, for a mesh or none.
    addin_test::MakeGrid(mesh, 4, 4);
    mesh.AllocErr();
    // Values from 1 upwards, none of them zero, so the zeros found afterwards must come from the
    // call.
    for (int i = 0; i < mesh.GetNumPts(); ++i)
        mesh.set_Error(i, 1.0 + i);
    // The return value does not tell whether work was done: it is false here, where the errors are
    // reset, and false again for a null mesh.
    EXPECT_FALSE(RuraraZuvoda::CTrisCurvatureTools::SetRandomColors(&mesh));
    for (int i = 0; i < mesh.GetNumPts(); ++i)
        ASSERT_EQ(mesh.get_Error(i), 0.0) << i;
    EXPECT_FALSE(RuraraZuvoda::CTrisCurvatureTools::SetRandomColors(nullptr));

    CommandHarness h;
    // Nothing is selected, and the request for a mesh goes to the debug channel, not to the
    // warnings.
    h.Launch<RuraraZuvoda::CTrisCurvatureTools>(&RuraraZuvoda::CTrisCurvatureTools::SetRandomColors_GUI);
    EXPECT_EQ(CommandHarness::Debugs(), Lines{"Please select 1 input triangulation"});
}

} // namespace small_tools_test
