// The unit reducer: its refusals, the pull towards the limit, the smoothing that never goes
// behind it, collars and copies, and the two commands.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "DUD_UravadADA/DezidaException.h"
#include "DUD_UravadADA/UnitReduction.h"
#include "DUD_UravadADA/UnitReduction_GUI.h"
#include "DUD_UravadADA/tests/addin_meshes.h"
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "testing/new_entities.h"

namespace unit_reduction_test {
namespace {

using RuraraZuvoda::CDezidaException;
using RuraraZuvoda::CUnitReduction;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;

int ReasonOf(const std::function<void()>& call) { return addin_test::DezidaReasonOf(call); }

// A dome unit of radius 1.2 (its rim first) over the limiting dome of radius 1: the limiting
// point of each vertex lies on the same ray from the origin.
struct DomeUnit {
    CTriangulation unit{static_cast<addin_test::TriHeader*>(nullptr)};
    CTriangulation limit{static_cast<addin_test::TriHeader*>(nullptr)};
    CPointSet limiting{static_cast<addin_test::PtsHeader*>(nullptr)};
    DomeUnit(double unitRadius = 1.2, double limitRadius = 1.0)
    {
        addin_test::MakeDome(unit, unitRadius);
        addin_test::MakeDome(limit, limitRadius);
        addin_test::PointsOf(limit, limiting);
    }
};

// A flat grid unit at z = height over the same grid at z = 0.
struct FlatUnit {
    CTriangulation unit{static_cast<addin_test::TriHeader*>(nullptr)};
    CPointSet limiting{static_cast<addin_test::PtsHeader*>(nullptr)};
    explicit FlatUnit(float height)
    {
        addin_test::MakeGrid(unit, 6, 6, height);
        CTriangulation limit(static_cast<addin_test::TriHeader*>(nullptr));
        addin_test::MakeGrid(limit, 6, 6, 0.0f);
        addin_test::PointsOf(limit, limiting);
    }
};

std::vector<CPoint3f> Reduce(const CUnitReduction& r, double distance)
{
    std::vector<CPoint3f> out(static_cast<std::size_t>(r.GetNumVertices()));
    EXPECT_TRUE(r.ReduceUnit(distance, out.data()));
    return out;
}

// The margin of the dome: its rim ring, closed.
void RimMargin(const CTriangulation& dome, CPointSet& margin, int around = 48)
{
    margin.Reset();
    for (int i = 0; i <= around; ++i)
        margin.Modify.AddPoint(dome.get_Pts(i % around), i == 0);
}

} // namespace

TEST(UnitReduction, RefusesLimitingSetsAndOrdersThatDoNotFit)
{
    DomeUnit d;
    CPointSet longer(static_cast<addin_test::PtsHeader*>(nullptr));
    longer.Copy(d.limiting);
    longer.Modify.AddPoint(CPoint3f(0, 0, 0), false);
    EXPECT_EQ(ReasonOf([&] { CUnitReduction r(d.unit, longer, true); }), 3);
    // The grid lists an edge vertex after inner ones: refused with order checking only.
    FlatUnit f(0.2f);
    EXPECT_EQ(ReasonOf([&] { CUnitReduction r(f.unit, f.limiting, true); }), 2);
    CUnitReduction unchecked(f.unit, f.limiting, false);
    EXPECT_EQ(unchecked.GetNumFixed(), 0);
    CUnitReduction dome(d.unit, d.limiting, true);
    EXPECT_EQ(dome.GetNumFixed(), 48); // the rim ring
}

TEST(UnitReduction, PullsFreeVerticesByTheDistanceOrOntoTheLimit)
{
    FlatUnit f(0.2f);
    const CUnitReduction r(f.unit, f.limiting, false);
    struct Case {
        double distance;
        float height;
    };
    // Every vertex is free, margin included; smoothing keeps the flat patch flat.
    for (const Case c : {Case{0.5, 0.0f}, Case{-0.1, 0.1f}, Case{0.1, 0.1f}}) {
        const std::vector<CPoint3f> out = Reduce(r, c.distance);
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i].z, c.height, 1e-5) << c.distance << " vertex " << i;
        // An inner vertex: its neighbours' mean is itself.
        EXPECT_FLOAT_EQ(out[24].x, f.unit.get_Pts(24).x);
        EXPECT_FLOAT_EQ(out[24].y, f.unit.get_Pts(24).y);
    }
}

TEST(UnitReduction, DistanceZeroGivesTheUnitEvenWithACollar)
{
    DomeUnit d;
    CUnitReduction r(d.unit, d.limiting, true);
    CPointSet margin(static_cast<addin_test::PtsHeader*>(nullptr));
    RimMargin(d.unit, margin);
    r.SetCollarParams(margin, 0, 24, 0.3f);
    const std::vector<CPoint3f> out = Reduce(r, 0.0);
    for (int i = 0; i < d.unit.GetNumPts(); ++i)
        ASSERT_EQ(out[static_cast<std::size_t>(i)], d.unit.get_Pts(i)) << i;
}

TEST(UnitReduction, SmoothedVerticesNeverLieBehindTheLimit)
{
    DomeUnit d;
    const CUnitReduction r(d.unit, d.limiting, true);
    for (double distance : {0.1, 0.5}) {
        const std::vector<CPoint3f> out = Reduce(r, distance);
        CPointSet reduced(static_cast<addin_test::PtsHeader*>(nullptr));
        for (std::size_t i = 0; i < out.size(); ++i)
            reduced.Modify.AddPoint(out[i], i == 0);
        reduced.Analyse.ErrorFromTriangulation(d.limit);
        for (int i = 48; i < reduced.GetNumPts(); ++i) {
            ASSERT_GE(reduced.get_Err(i), -1e-5) << distance << " vertex " << i;
            // 0.2 away, the free vertices land on the limit; the five smoothing passes hold the
            // rings next to the fixed margin above it.
            if (distance == 0.5 && i >= 6 * 48) {
                ASSERT_LE(reduced.get_Err(i), 1e-4) << i;
            }
        }
        for (int i = 0; i < 48; ++i) // the margin stays
            ASSERT_EQ(out[static_cast<std::size_t>(i)], d.unit.get_Pts(i)) << i;
    }
}

TEST(UnitReduction, CollarIndicesOutputsAndCopies)
{
    DomeUnit d;
    CUnitReduction r(d.unit, d.limiting, true);
    CPointSet margin(static_cast<addin_test::PtsHeader*>(nullptr));
    RimMargin(d.unit, margin);
    const int count = margin.GetNumPts();
    EXPECT_EQ(ReasonOf([&] { r.SetCollarParams(margin, 0, count, 0.3f); }), 4);
    EXPECT_EQ(ReasonOf([&] { r.SetCollarParams(margin, -1, 3, 0.3f); }), 4);
    r.SetCollarParams(margin, 0, count - 1, 0.3f);

    EXPECT_EQ(ReasonOf([&] { r.ReduceUnit(0.2, static_cast<CPoint3f*>(nullptr)); }), 5);
    // A short span is refused before anything is written.
    std::vector<CPoint3f> shortOut(static_cast<std::size_t>(r.GetNumVertices() - 1), CPoint3f(7, 7, 7));
    EXPECT_EQ(ReasonOf([&] { r.ReduceUnit(0.2, std::span<CPoint3f>(shortOut)); }), 5);
    for (const CPoint3f& p : shortOut)
        ASSERT_EQ(p, CPoint3f(7, 7, 7));

    // Copies hold margins of their own: each reducer frees its own once.
    auto* copy = new CUnitReduction(r);
    CUnitReduction assigned(d.unit, d.limiting, true);
    assigned = *copy;
    assigned = assigned;
    r.ClearCollarParams();
    const std::vector<CPoint3f> fromCopy = Reduce(*copy, 0.0);
    delete copy;
    const std::vector<CPoint3f> fromAssigned = Reduce(assigned, 0.0);
    EXPECT_EQ(fromCopy.size(), fromAssigned.size());
    for (std::size_t i = 0; i < fromCopy.size(); ++i)
        ASSERT_EQ(fromCopy[i], fromAssigned[i]);
}

// ---- commands ----

using command_test::CommandHarness;
using command_test::Lines;
using RuraraZuvoda::CUnitReduction_GUI;

// A model dome unit and a model copy of its limiting set, made in that order.
class UnitReductionCommands : public ::testing::Test {
protected:
    UnitReductionCommands() { limiting->Copy(d.limiting); }

    static CTriangulation* Dome(CommandHarness& h)
    {
        CTriangulation* t = h.Make<CTriangulation>();
        addin_test::MakeDome(*t, 1.2);
        return t;
    }

    CommandHarness h;
    CTriangulation* unit = Dome(h);
    CPointSet* limiting = h.Make<CPointSet>();
    DomeUnit d;
};

TEST_F(UnitReductionCommands, WrongSelectionsWarnAndCreateNothing)
{
    CPointSet* margin = h.Make<CPointSet>();
    RimMargin(*unit, *margin);
    addin_test::Select({unit, limiting});

    vuz_test::NewEntities made;
    h.Launch<CUnitReduction_GUI>(&CUnitReduction_GUI::ReduceUnitWithCollar_GUI, {"0", "10", "0.3", "0.1"});
    limiting->SetSelected(false);
    h.Launch<CUnitReduction_GUI>(&CUnitReduction_GUI::ReduceUnit_GUI, {"0.1"});
    // The margin comes first now: its count does not match the unit.
    CPointSet* other = h.Make<CPointSet>();
    other->Copy(d.limiting);
    addin_test::Select({margin, other});
    h.Launch<CUnitReduction_GUI>(&CUnitReduction_GUI::ReduceUnitWithCollar_GUI, {"0", "10", "0.3", "0.1"});
    EXPECT_EQ(CommandHarness::Warnings(),
              (Lines{"Function requires one triangulation, one limiting pointset and a margin line.",
                     "Function requires one triangulation and one limiting pointset.",
                     "First pointset should be the limiting set."}));
    EXPECT_TRUE(made.Collect().size() == 1u); // only the point set made above
}

TEST_F(UnitReductionCommands, ReducesIntoANewMeshOrReportsTheReason)
{
    addin_test::Select({unit, limiting});

    vuz_test::NewEntities made;
    h.Launch<CUnitReduction_GUI>(&CUnitReduction_GUI::ReduceUnit_GUI, {"0.5"});
    const std::vector<CTriangulation*> meshes = made.Of<CTriangulation>();
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0]->LockedBy(), nullptr);
    EXPECT_NEAR(meshes[0]->get_Pts(unit->GetNumPts() - 1).z, 1.0f, 1e-4); // the apex on the limit
    const Lines texts = CommandHarness::Texts();
    int timings = 0;
    for (const std::string& line : texts)
        timings += line.rfind("Time to set up offset: ", 0) == 0 || line.rfind("Time to extract offset: ", 0) == 0;
    EXPECT_EQ(timings, 2);
    EXPECT_EQ(CommandHarness::ArgumentsLeft(), 0);

    // With a collar along half the rim.
    CPointSet* margin = h.Make<CPointSet>();
    RimMargin(*unit, *margin);
    margin->SetSelected(true);
    vuz_test::NewEntities collared;
    CommandHarness::ClearOutput();
    h.Launch<CUnitReduction_GUI>(&CUnitReduction_GUI::ReduceUnitWithCollar_GUI, {"0", "24", "0.3", "0.1"});
    EXPECT_EQ(collared.Of<CTriangulation>().size(), 1u);
    // What the guard held back is said; nothing else is.
    for (const std::string& w : CommandHarness::Warnings())
        EXPECT_NE(w.find("vertices of the unit were not reduced or smoothed as far as asked"), std::string::npos) << w;
    EXPECT_TRUE(CommandHarness::Errors().empty()) << CommandHarness::Errors().front();
    margin->SetSelected(false);

    // One point fewer in the limiting set: the reason on the debug channel, no mesh.
    limiting->Modify.RemovePoint(limiting->GetNumPts() - 1);
    CommandHarness::ClearOutput();
    vuz_test::NewEntities none;
    h.Launch<CUnitReduction_GUI>(&CUnitReduction_GUI::ReduceUnit_GUI, {"0.5"});
    EXPECT_TRUE(none.Collect().empty());
    EXPECT_EQ(CommandHarness::Debugs(), Lines{"Limiting pointset does not match the given unit"});
}

TEST_F(UnitReductionCommands, ACollarOnAUnitWithoutOneMarginIsRefusedInWords)
{
    // The collar follows the margin, the unit's one open edge. A closed unit has none (the
    // generator finds no open edge); two pads side by side, every vertex on their edges, have two
    // loops (the generator refuses to start the edge where several loops are).
    CTriangulation* closed = h.Make<CTriangulation>();
    addin_test::MakeEllipsoid(*closed, CPoint3f(0, 0, 0), CPoint3f(1.2f, 1.2f, 1.0f));
    CTriangulation* pads = h.Make<CTriangulation>();
    tri_test::Build(
        *pads,
        {{{-2, -1, 0}, {-0.5f, -1, 0}, {-0.5f, 1, 0}, {-2, 1, 0}, {0.5f, -1, 0}, {2, -1, 0}, {2, 1, 0}, {0.5f, 1, 0}},
         {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}}});
    const std::string none = "Cannot reduce the unit with a collar: the collar follows the unit's margin, its open "
                             "edge, and this unit has no open edge. Nothing was made.";
    const std::string two = "Cannot reduce the unit with a collar: the collar follows the unit's margin, its one open "
                            "edge, and this unit's open edges make 2 loops. Nothing was made.";
    struct Case {
        CTriangulation* unit;
        const char* distance;
        const std::string* says; // null: a mesh is made
    } cases[] = {
        {closed, "0.1", &none},
        {closed, "-0.1", &none},
        {pads, "0.1", &two},
        {closed, "0", nullptr}, // a distance of 0 adds no collar
    };
    for (const Case& c : cases) {
        CTriangulation inner(static_cast<addin_test::TriHeader*>(nullptr));
        inner.Copy(*c.unit);
        inner.Modify.Scale(CPoint3f(0.9f, 0.9f, 0.9f));
        CPointSet* inside = h.Make<CPointSet>();
        addin_test::PointsOf(inner, *inside);
        CPointSet* margin = h.Make<CPointSet>();
        addin_test::MakeMarginRing(*margin, 1.1f, -0.3f, 48);
        addin_test::Select({c.unit, inside, margin});
        CommandHarness::ClearOutput();
        vuz_test::NewEntities made;
        h.Launch<CUnitReduction_GUI>(&CUnitReduction_GUI::ReduceUnitWithCollar_GUI, {"0", "12", "0.3", c.distance});
        EXPECT_TRUE(CommandHarness::Errors().empty()) << c.distance << ": " << CommandHarness::Errors().front();
        EXPECT_EQ(made.Of<CTriangulation>().size(), c.says ? 0u : 1u) << c.distance;
        if (c.says) {
            EXPECT_EQ(CommandHarness::Warnings(), Lines{*c.says}) << c.distance;
        }
        for (VUZ::CRealEntity* e : {static_cast<VUZ::CRealEntity*>(c.unit), static_cast<VUZ::CRealEntity*>(inside),
                                    static_cast<VUZ::CRealEntity*>(margin)})
            e->SetSelected(false);
    }
}

} // namespace unit_reduction_test
