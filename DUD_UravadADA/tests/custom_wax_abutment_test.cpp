// Custom wax abutments on a wax model (a dome on a short cylinder) with a margin ring around its
// foot: each surface on its own, the whole abutment in both forms, the merge, and the five
// commands on their rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DUD_UravadADA/CustomWaxAbutmentTools.h"
#include "DUD_UravadADA/DezidaException.h"
#include "DUD_UravadADA/tests/addin_commands.h"
#include "DUD_UravadADA/tests/addin_meshes.h"
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "testing/new_entities.h"

// Runs the abutment tools first directly and then as commands. The direct tests build a Case, call
// one generator on its model and margin, and judge the output mesh by its z range, its triangle
// count or its normals. Whole-abutment tests pass a record of four mesh pointers, which the
// generator fills and the merge then reads, so generation has to come before merging. Command
// tests put the same shapes into the model, select them, run a row with queued answers and look at
// the warnings and the newly made entities.
extern "C" int InstallHandlers();

namespace cwa_test {
namespace {

using namespace addin_test;
using RuraraZuvoda::CCustomWaxAbutmentTools;
using RuraraZuvoda::sCustomWaxAbutment;
using THeader = TriHeader;
using PHeader = PtsHeader;

// The cast gives the null a header type, so the constructor taking a header pointer is the one
// chosen.
CTriangulation Mesh() { return CTriangulation(static_cast<THeader*>(nullptr)); }
CPointSet Points() { return CPointSet(static_cast<PHeader*>(nullptr)); }

using addin_test::MakeMarginRing;
using addin_test::MakeWaxModel;

// A tool, a model, a margin ring and four fresh surface meshes.
struct Case {
    Case()
    {
        tools.Unlock();
        MakeWaxModel(model);
        MakeMarginRing(margin);
        // The record points at this Case's own meshes. A copied Case would still point at the
        // meshes of the one it was copied from, so each test builds its own.
        record.pPlatform = &platform;
        record.pSkirt = &skirt;
        record.pUpper = &upper;
        record.pLower = &lower;
    }
    CCustomWaxAbutmentTools tools;
    CTriangulation model = Mesh();
    CPointSet margin = Points();
    CTriangulation platform = Mesh(), skirt = Mesh(), upper = Mesh(), lower = Mesh();
    sCustomWaxAbutment record;
};

// The lowest and highest z of the mesh's points.
std::pair<float, float> ZRange(CTriangulation& t) { return {t.GetMin().z, t.GetMax().z}; }

// The mean z component of the triangles' normals.
double MeanNormalZ(const CTriangulation& t)
{
    // Each normal is brought to length one before it is summed, so small and large triangles count
    // alike. All facing up gives 1, all facing down gives -1, and an empty mesh gives 0, which
    // cannot pass for either direction.
    double sum = 0.0;
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const VUZ::CTriangle& tri = t.get_Tris(i);
        const CPoint3f a = *tri.get_pt(0), b = *tri.get_pt(1), c = *tri.get_pt(2);
        sum += VUZ::CVectorOps::Cross(b - a, c - a).GetNormalised().z;
    }
    return t.GetNumTris() ? sum / t.GetNumTris() : 0.0;
}

// A sheet of two triangles and a third whose corners coincide: healing drops the third.
void MakeSheetWithDegenerate(CTriangulation& t)
{
    // The last index triple, 1 1 1, is the degenerate triangle. The counts 4 and 3 passed below
    // have to match the four points and the nine indices.
    std::vector<CPoint3f> pts = {{0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {0, 1, 5}};
    std::vector<int> idx = {0, 1, 2, 0, 2, 3, 1, 1, 1};
    t.Create.FromPointsAndIndices(4, 3, pts.data(), idx.data());
}

TEST(AbutmentSurfaces, NullArgumentsAnswerFalseAndChangeNothing)
{
    Case c;
    CTriangulation& out = c.upper;
    const float e = 1.0f, h = 0.5f;
    const CPoint3f centre;
    // Reads the count when called and not when defined, so one check after the whole row of calls
    // covers them all.
    const auto untouched = [&] { return out.GetNumTris() == 0; };
    EXPECT_FALSE(c.tools.GenerateUpperSurface(nullptr, &c.margin, e, &out));
    // Without a height argument this is the overload that takes a second margin; the call above is
    // the one that cuts at a height.
    EXPECT_FALSE(c.tools.GenerateUpperSurface(&c.model, nullptr, &out));
    EXPECT_FALSE(c.tools.GenerateSkirtSurface(&c.model, nullptr, e, &out));
    EXPECT_FALSE(c.tools.GenerateSkirtSurface(&c.model, &c.margin, nullptr, &out));
    EXPECT_FALSE(c.tools.GenerateLowerSurface(nullptr, &out));
    EXPECT_FALSE(c.tools.GeneratePlatformSurface(&c.margin, h, nullptr));
    EXPECT_FALSE(c.tools.GeneratePlatformSurface(nullptr, &c.margin, h, centre, &out));
    EXPECT_FALSE(c.tools.MergeAllAbutmentSurfaces(nullptr, &out));
    EXPECT_TRUE(untouched());
    // The one-margin form needs skirt, upper and lower meshes; the platform may be missing.
    for (CTriangulation* sCustomWaxAbutment::*slot :
         {&sCustomWaxAbutment::pSkirt, &sCustomWaxAbutment::pUpper, &sCustomWaxAbutment::pLower}) {
        // A copy, so that clearing one pointer leaves the Case's record whole for the next slot.
        // The other pointers still lead to the same meshes, which is why the counts at the end can
        // show whether a refused call built something.
        sCustomWaxAbutment r = c.record;
        r.*slot = nullptr;
        EXPECT_FALSE(c.tools.GenerateCustomAbutment(&c.margin, &c.model, e, 0.0f, &r));
        // The two-margin form refuses the same three gaps. The base margin stands in as the second
        // one, so the missing mesh is the only difference from a full record.
        EXPECT_FALSE(c.tools.GenerateCustomAbutment(&c.margin, &c.model, &c.margin, 0.0f, &r));
    }
    EXPECT_FALSE(c.tools.GenerateCustomAbutment(&c.margin, &c.model, e, 0.0f, nullptr));
    // Counts are not negative, so a sum of zero means that each of the three meshes is empty.
    EXPECT_EQ(c.skirt.GetNumTris() + c.upper.GetNumTris() + c.lower.GetNumTris(), 0);
}

TEST(AbutmentSurfaces, HeightFormsSplitTheModelAtTheEmergenceLength)
{
    Case c;
    // The margin lies at z = 0, so an emergence length of 1 puts the cut at z = 0 + 1. The upper
    // surface runs from there to the top of the dome at 3.5.
    ASSERT_TRUE(c.tools.GenerateUpperSurface(&c.model, &c.margin, 1.0f, &c.upper));
    EXPECT_NEAR(ZRange(c.upper).first, 1.0f, 1e-4f);
    EXPECT_NEAR(ZRange(c.upper).second, 3.5f, 1e-4f);
    ASSERT_TRUE(c.tools.GenerateSkirtSurface(&c.model, &c.margin, 1.0f, &c.skirt));
    // The band from the cut at z = 1 down to the margin ring at z = 0, out to its radius.
    EXPECT_NEAR(ZRange(c.skirt).first, 0.0f, 1e-4f);
    EXPECT_NEAR(ZRange(c.skirt).second, 1.0f, 1e-4f);
    EXPECT_NEAR(c.skirt.GetMax().x, 2.6f, 1e-3f);
    // No emergence length: no upper surface.
    CTriangulation none = Mesh();
    // A fresh mesh is used because c.upper is already filled, and only an empty one can show that
    // nothing was written.
    EXPECT_FALSE(c.tools.GenerateUpperSurface(&c.model, &c.margin, 0.0f, &none));
    EXPECT_EQ(none.GetNumTris(), 0);
}

TEST(AbutmentSurfaces, AFlatSkirtWithoutEmergenceLengthIsStillHealed)
{
    // e = 0 cuts at the margin's own height, the centre of its points. Dense low on one side and
    // sparse high on the other, the margin lifts the skirt's area above that height: no region
    // lies below the plane.
    Case c;
    c.margin.Reset();
    for (int i = 0; i <= 110; ++i) {
        // The first 100 points cover the half turn from 0 to pi in steps of 1.8 degrees; the last
        // eleven cover the other half in steps of 18 degrees. Point 110 falls on the full turn and
        // so closes the ring on point 0.
        const double t = i < 100 ? dental_test::kPi * i / 100 : dental_test::kPi * (1.0 + (i - 100) / 10.0);
        // The modulo gives the closing point 110 the height of point 0, so the ring meets itself
        // without a step. With 101 points at 0.2 and 10 at 0.6 the mean height is 26.2 / 111,
        // about 0.24, while heights spread evenly along the ring would average about 0.4.
        c.margin.Modify.AddPoint(CPoint3f(static_cast<float>(2.6 * std::cos(t)), static_cast<float>(2.6 * std::sin(t)),
                                          i % 110 < 100 ? 0.2f : 0.6f),
                                 i == 0);
    }
    CTriangulation out = Mesh();
    MakeSheetWithDegenerate(out);
    // Makes sure the degenerate triangle survived the creation. Had it been dropped there, the
    // count of 2 at the end would prove nothing about healing.
    ASSERT_EQ(out.GetNumTris(), 3);
    // The answer is false, yet the output has lost its degenerate triangle: a failed call still
    // heals what the mesh held before and does not empty it.
    EXPECT_FALSE(c.tools.GenerateSkirtSurface(&c.model, &c.margin, 0.0f, &out));
    EXPECT_EQ(out.GetNumTris(), 2);
}

TEST(AbutmentSurfaces, TheLowerSurfaceCapsAOneSectionMarginOfThreePointsOrMore)
{
    Case c;
    // The cap spans the ring itself, so it is flat at the margin's height and reaches out to the
    // ring's radius of 2.6.
    ASSERT_TRUE(c.tools.GenerateLowerSurface(&c.margin, &c.lower));
    EXPECT_GT(c.lower.GetNumTris(), 0);
    EXPECT_NEAR(ZRange(c.lower).first, 0.0f, 1e-5f);
    EXPECT_NEAR(ZRange(c.lower).second, 0.0f, 1e-5f);
    EXPECT_NEAR(c.lower.GetMax().x, 2.6f, 1e-3f);

    CPointSet two = Points();
    // The flag true starts a new section and false continues it, so this set is one section that
    // is a single point short.
    two.Modify.AddPoint(CPoint3f(0, 0, 0), true);
    two.Modify.AddPoint(CPoint3f(1, 0, 0), false);
    CPointSet sections = Points();
    MakeMarginRing(sections);
    // Opens a second section above the ring. It has three points of its own, so the set can only
    // be refused for its number of sections.
    sections.Modify.AddPoint(CPoint3f(0, 0, 1), true);
    sections.Modify.AddPoint(CPoint3f(1, 0, 1), false);
    sections.Modify.AddPoint(CPoint3f(1, 1, 1), false);
    for (CPointSet* bad : {&two, &sections}) {
        CTriangulation out = Mesh();
        EXPECT_FALSE(c.tools.GenerateLowerSurface(bad, &out));
        EXPECT_EQ(out.GetNumTris(), 0);
    }
}

TEST(AbutmentSurfaces, TheProfilePlatformRisesToItsHeightWithNormalsOutward)
{
    Case c;
    ASSERT_TRUE(c.tools.GeneratePlatformSurface(&c.margin, 0.5f, &c.platform));
    EXPECT_NEAR(ZRange(c.platform).first, 0.0f, 1e-4f);
    EXPECT_NEAR(ZRange(c.platform).second, 0.5f, 1e-4f);
    // Outward: each triangle's normal points away from the axis.
    int inward = 0;
    for (int i = 0; i < c.platform.GetNumTris(); ++i) {
        const VUZ::CTriangle& t = c.platform.get_Tris(i);
        const CPoint3f a = *t.get_pt(0), b = *t.get_pt(1), d = *t.get_pt(2);
        // Left unnormalised, since only the sign of the product below matters.
        const CPoint3f n = VUZ::CVectorOps::Cross(b - a, d - a);
        const CPoint3f mid = (a + b + d) / 3.0f;
        // The ring is centred on the z axis, so the x and y of a triangle's middle point away from
        // the axis. A middle at (2, 0) with a normal of (-1, 0) gives -2 and counts as inward. A
        // horizontal triangle gives 0 and is not counted.
        inward += n.x * mid.x + n.y * mid.y < 0.0f ? 1 : 0;
    }
    EXPECT_EQ(inward, 0);
    CTriangulation flat = Mesh();
    // A height of zero leaves no wall to build: the answer is false and the mesh stays empty.
    EXPECT_FALSE(c.tools.GeneratePlatformSurface(&c.margin, 0.0f, &flat));
    EXPECT_EQ(flat.GetNumTris(), 0);
}

TEST(AbutmentSurfaces, TheSkirtPlatformNeedsASkirtOfTwoRims)
{
    Case c;
    // The upper surface has one rim only.
    ASSERT_TRUE(c.tools.GenerateUpperSurface(&c.model, &c.margin, 1.0f, &c.upper));
    CTriangulation out = Mesh();
    // The upper surface is passed where a skirt is expected. Having too few rims is reported by an
    // exception with a reason, not by a false answer.
    EXPECT_EQ(addin_test::DezidaReasonOf(
                  [&] { c.tools.GeneratePlatformSurface(&c.upper, &c.margin, 0.5f, CPoint3f(0, 0, 0.5f), &out); }),
              RuraraZuvoda::eDezidaSkirtNotSound);
    // The same unsuitable mesh with a height of zero answers false and does not throw, so the
    // height is decided before the rims are.
    EXPECT_FALSE(c.tools.GeneratePlatformSurface(&c.upper, &c.margin, 0.0f, CPoint3f(), &out));
}

TEST(WholeAbutment, WithoutVerticalOffsetNoPlatformIsBuiltOrLookedAt)
{
    Case c;
    CTriangulation marker = Mesh();
    // A grid of one cell has two triangles. If the count is still 2 after the run, the platform
    // mesh was neither cleared nor added to.
    addin_test::MakeGrid(marker, 1, 1);
    c.record.pPlatform = &marker;
    ASSERT_TRUE(c.tools.GenerateCustomAbutment(&c.margin, &c.model, 1.0f, 0.0f, &c.record));
    EXPECT_EQ(marker.GetNumTris(), 2);
    EXPECT_GT(c.skirt.GetNumTris(), 0);
    EXPECT_NEAR(ZRange(c.upper).first, 1.0f, 1e-4f);
    // The lower cap faces away from the upper surface: down.
    EXPECT_LT(MeanNormalZ(c.lower), -0.99);
    // The marker is taken out so that its two triangles stay out of the merge. This also shows
    // that the merge accepts a record without a platform.
    c.record.pPlatform = nullptr;
    CTriangulation merged = Mesh();
    ASSERT_TRUE(c.tools.MergeAllAbutmentSurfaces(&c.record, &merged));
    EXPECT_EQ(merged.GetNumTris(), c.upper.GetNumTris() + c.skirt.GetNumTris() + c.lower.GetNumTris());
}

TEST(WholeAbutment, AVerticalOffsetRaisesTheSkirtAndAddsThePlatformBelowIt)
{
    Case c;
    ASSERT_TRUE(c.tools.GenerateCustomAbutment(&c.margin, &c.model, 1.0f, 0.5f, &c.record));
    // The emergence length counts from the raised margin.
    EXPECT_NEAR(ZRange(c.skirt).first, 0.5f, 1e-4f);
    // 0.5 of offset plus 1.0 of emergence length gives 1.5; counted from the unraised margin, the
    // skirt would end at 1.0.
    EXPECT_NEAR(ZRange(c.skirt).second, 1.5f, 1e-4f);
    ASSERT_GT(c.platform.GetNumTris(), 0);
    // The platform fills exactly the gap that the offset opened, from the margin at 0 to the foot
    // of the skirt at 0.5.
    EXPECT_NEAR(ZRange(c.platform).first, 0.0f, 1e-4f);
    EXPECT_NEAR(ZRange(c.platform).second, 0.5f, 1e-4f);
    // The lower cap stays on the margin itself.
    EXPECT_NEAR(ZRange(c.lower).second, 0.0f, 1e-5f);
    CTriangulation merged = Mesh();
    ASSERT_TRUE(c.tools.MergeAllAbutmentSurfaces(&c.record, &merged));
    // The merge keeps every triangle of the four parts: none is dropped, and none is added to
    // close the seams.
    EXPECT_EQ(merged.GetNumTris(),
              c.upper.GetNumTris() + c.skirt.GetNumTris() + c.platform.GetNumTris() + c.lower.GetNumTris());
}

TEST(WholeAbutment, ANullPlatformFailsTheOneMarginFormOnlyWhenThereIsAnOffset)
{
    CPointSet second = Points();
    MakeMarginRing(second, 2.0f, 2.0f, 60);
    struct Row {
        bool twoMargins;
        bool expected;
    };
    // With a null platform and an offset of 0.5 the two forms answer differently: the one-margin
    // form says false, the two-margin form says true. Code that relies on the answer has to know
    // which form it called.
    for (const Row row : {Row{false, false}, Row{true, true}}) {
        Case c;
        c.record.pPlatform = nullptr;
        const bool answer = row.twoMargins
                                ? c.tools.GenerateCustomAbutment(&c.margin, &c.model, &second, 0.5f, &c.record)
                                : c.tools.GenerateCustomAbutment(&c.margin, &c.model, 1.0f, 0.5f, &c.record);
        EXPECT_EQ(answer, row.expected) << row.twoMargins;
        // The surfaces themselves were built.
        EXPECT_GT(c.upper.GetNumTris(), 0) << row.twoMargins;
    }
}

TEST(WholeAbutment, TheSecondMarginCutsTheUpperSurface)
{
    Case c;
    CPointSet second = Points();
    MakeMarginRing(second, 2.0f, 2.0f, 60);
    // No emergence length is passed here; the second ring, of radius 2 at z = 2, decides where
    // upper surface and skirt part. The bounds 1.8 and 2.2 leave room around that height, as the
    // cut runs over the mesh and is not a plane.
    ASSERT_TRUE(c.tools.GenerateCustomAbutment(&c.margin, &c.model, &second, 0.5f, &c.record));
    // Upper: the dome above the second margin; skirt: from there down to the raised margin.
    EXPECT_GT(ZRange(c.upper).first, 1.8f);
    // (The split smooths the model once.)
    EXPECT_NEAR(ZRange(c.upper).second, 3.5f, 0.05f);
    EXPECT_NEAR(ZRange(c.skirt).first, 0.5f, 1e-3f);
    EXPECT_LT(ZRange(c.skirt).second, 2.2f);
    EXPECT_NEAR(ZRange(c.platform).first, 0.0f, 1e-4f);
}

TEST(WholeAbutment, ASecondMarginOffTheModelGivesReasonEight)
{
    Case c;
    CPointSet far = Points();
    // At z = 50 the ring is far above the model, whose top is at 3.5, so it cannot divide the
    // model.
    MakeMarginRing(far, 2.0f, 50.0f, 60);
    EXPECT_EQ(
        addin_test::DezidaReasonOf([&] { c.tools.GenerateCustomAbutment(&c.margin, &c.model, &far, 0.0f, &c.record); }),
        RuraraZuvoda::eDezidaSkirtNotSound);
}

// ---- the commands on their rows ----

constexpr const char* kPlatformRow = "RodereRADCustomWaxAbutmentAPIsGeneratePlatform";
constexpr const char* kSkirtRow = "RodereRADCustomWaxAbutmentAPIsGenerateSkirt";
constexpr const char* kUpperRow = "RodereRADCustomWaxAbutmentAPIsGenerateUpperSurface";
constexpr const char* kLowerRow = "RodereRADCustomWaxAbutmentAPIsGenerateLowerSurface";
constexpr const char* kAbutmentRow = "RodereRADCustomWaxAbutmentAPIsGenerateCustomAbutment";

// Fixture whose helpers make an entity in the model and add it to the selection. Earlier
// selections stay, so calling Ring twice gives a command two point sets, and the order of the
// calls is the order in which they were made.
class AbutmentCommands : public addin_test::AddinCommands {
protected:
    // The defaults give the base margin around the model's foot; a second margin needs a smaller
    // radius and a greater height.
    CPointSet* Ring(float radius = 2.6f, float z = 0.0f, int n = 100)
    {
        CPointSet* p = h.Make<CPointSet>();
        MakeMarginRing(*p, radius, z, n);
        addin_test::Select({p});
        return p;
    }
    CTriangulation* Model()
    {
        CTriangulation* t = h.Make<CTriangulation>();
        MakeWaxModel(*t);
        addin_test::Select({t});
        return t;
    }
    // The new triangulations of the run, all unlocked, by name.
    std::vector<std::string> MadeNames(vuz_test::NewEntities& fresh)
    {
        std::vector<std::string> names;
        for (CTriangulation* t : fresh.Of<CTriangulation>()) {
            // EXPECT and not ASSERT, because the ASSERT macros return without a value and so
            // cannot be used in a function that returns one.
            EXPECT_EQ(t->LockedBy(), nullptr) << t->GetName().GetString();
            names.emplace_back(t->GetName().GetString());
        }
        return names;
    }
};

TEST_F(AbutmentCommands, SelectionsAreCheckedPointSetsFirst)
{
    struct Row {
        const char* row;
        int sets;
        bool mesh;
        const char* warning;
    };
    // Platform and lower surface work from the margin alone, so a missing mesh is no error in
    // their rows. The abutment command takes one or two sets and only refuses the third.
    const Row rows[] = {
        {kPlatformRow, 0, false, "No point set selected"},  {kPlatformRow, 2, false, "Single point set only"},
        {kLowerRow, 2, false, "Single point set only"},     {kSkirtRow, 0, true, "No point set selected"},
        {kSkirtRow, 1, false, "No triangulation selected"}, {kUpperRow, 2, true, "Single point set only"},
        {kUpperRow, 1, false, "No triangulation selected"}, {kAbutmentRow, 0, true, "No point set selected"},
        {kAbutmentRow, 3, true, "Max 2 point sets only"},   {kAbutmentRow, 1, false, "No triangulation selected"},
    };
    for (const Row& r : rows) {
        // Selected entities of the row before would otherwise be counted along with this row's.
        CommandHarness::ClearModel();
        for (int i = 0; i < r.sets; ++i)
            Ring(2.6f, static_cast<float>(i));
        if (r.mesh)
            Model();
        CommandHarness::ClearOutput();
        // Created after the inputs, so that the rings and the model do not count as new.
        vuz_test::NewEntities fresh;
        ASSERT_TRUE(h.Run(r.row, {"1.0", "1.0"})) << r.row;
        EXPECT_EQ(h.Warnings(), Lines{r.warning}) << r.row << " " << r.sets;
        EXPECT_TRUE(fresh.Collect().empty()) << r.row;
        // A refused command may leave its answers in the queue, where the next row's command would
        // read them as its own.
        while (CommandHarness::ArgumentsLeft() > 0)
            VUZ::vuz_app.PopArgument();
    }
    // Two triangulations.
    CommandHarness::ClearModel();
    Ring();
    Model();
    Model();
    CommandHarness::ClearOutput();
    // No answers are given, since the selection should be refused before one is needed.
    ASSERT_TRUE(h.Run(kUpperRow));
    EXPECT_EQ(h.Warnings(), Lines{"Single triangulation only"});
}

TEST_F(AbutmentCommands, EachSurfaceCommandLeavesItsResultInTheModel)
{
    struct Row {
        const char* row;
        std::vector<std::string> answers;
        bool mesh;
        float top; // the result's highest z
    };
    // The tops follow from the inputs: the platform's height of 0.5, the flat cap at the margin's
    // 0, and the skirt's cut at 0 + 1.0.
    const Row rows[] = {
        {kPlatformRow, {"0.5"}, false, 0.5f},
        {kLowerRow, {}, false, 0.0f},
        {kSkirtRow, {"1.0"}, true, 1.0f},
    };
    for (const Row& r : rows) {
        CommandHarness::ClearModel();
        Ring();
        if (r.mesh)
            Model();
        vuz_test::NewEntities made;
        for (const std::string& a : r.answers)
            VUZ::vuz_app.PushArgument(VUZ::CZPK_String(a.c_str()));
        ASSERT_TRUE(h.Run(r.row)) << r.row;
        // An empty queue shows that the command asked for as many values as the row supplies; an
        // answer left over would mean a question that was not asked.
        EXPECT_EQ(CommandHarness::ArgumentsLeft(), 0) << r.row;
        const std::vector<CTriangulation*> out = made.Of<CTriangulation>();
        ASSERT_EQ(out.size(), 1u) << r.row;
        EXPECT_EQ(out[0]->LockedBy(), nullptr) << r.row;
        ASSERT_GT(out[0]->GetNumTris(), 0) << r.row;
        EXPECT_NEAR(out[0]->GetMax().z, r.top, 1e-3f) << r.row;
    }
}

TEST_F(AbutmentCommands, TheAbutmentCommandNamesItsFiveResults)
{
    // The order matters: the checks below use 0 to 3 for the parts and 4 for the merged mesh.
    const Lines names = {"Upper Surface", "Skirted Surface", "Platform Surface", "Lower Surface",
                         "Custom Wax Abutment"};
    {
        Ring();
        Model();
        vuz_test::NewEntities fresh;
        ASSERT_TRUE(h.Run(kAbutmentRow, {"0.5", "1.0"}));
        EXPECT_EQ(CommandHarness::ArgumentsLeft(), 0);
        EXPECT_EQ(MadeNames(fresh), names);
        const std::vector<CTriangulation*> made = fresh.Of<CTriangulation>();
        ASSERT_EQ(made.size(), 5u);
        EXPECT_EQ(made[4]->GetNumTris(),
                  made[0]->GetNumTris() + made[1]->GetNumTris() + made[2]->GetNumTris() + made[3]->GetNumTris());
        EXPECT_GT(made[2]->GetNumTris(), 0);
    }
    // The first run's five meshes and its selection have to go, or the second run would find two
    // triangulations selected.
    CommandHarness::ClearModel();
    CommandHarness::ClearOutput();
    // Base margin first, then the second one. The command cannot tell them apart and goes by their
    // order, as its warning says.
    Ring();
    Ring(2.0f, 2.0f, 60);
    Model();
    vuz_test::NewEntities fresh;
    // Two margins: no emergence length is asked.
    ASSERT_TRUE(h.Run(kAbutmentRow, {"0.5"}));
    EXPECT_EQ(CommandHarness::ArgumentsLeft(), 0);
    EXPECT_EQ(h.Warnings(), Lines{"The points order is assumed as base followed by sec margin"});
    EXPECT_EQ(MadeNames(fresh), names);
    EXPECT_GT(fresh.Of<CTriangulation>()[4]->GetNumTris(), 0);
}

TEST_F(AbutmentCommands, ReasonEightLeavesNothingMade)
{
    Ring();
    Ring(2.0f, 50.0f, 60); // off the model
    Model();
    vuz_test::NewEntities fresh;
    // Run still answers true although the generator throws: the exception is caught on the way and
    // turned into an error line, so the test has to look there for the failure.
    ASSERT_TRUE(h.Run(kAbutmentRow, {"0.0"}));
    // The exception is said, and none of the five half-made surfaces is left, locked or not.
    EXPECT_FALSE(CommandHarness::Errors().empty());
    EXPECT_TRUE(fresh.Of<CTriangulation>().empty());
}

} // namespace
} // namespace cwa_test
