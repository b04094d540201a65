/*
 * Runs the registration and extraction commands for point sets in script mode and checks the
 * entities, messages and return codes they leave. A test puts its sources into the model through
 * Input, hands the prompt answers to Run in the order they are asked, then reads new entities with
 * Results and the captured channels with Out. Model, selection and output carry over from one run
 * to the next within a test, so old sources are deselected, output is cleared and results are
 * counted against an earlier size. Registrations are judged by the moved points together with the
 * kept transform, extractions by the new set's points and display settings.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_PointSet.h"
#include "VUZ/Commands/GUI_Handlers/tests/extraction_fixture.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "testing/expect_throw.h"
#include "testing/new_entities.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace gui_pointset_test {

using namespace VUZ;

namespace {

using Handler = void (GUI_PointSet::*)();

struct sRow {
    const char* name;
    Handler member;
};
// The names serve two lookups: Run finds a handler by them, and the profiling test appends them to
// "VUZ::GUI_PointSet::" to find its record. Each must therefore be spelled exactly like its
// method.
const sRow kRows[] = {
    {"RegisterToCPoints", &GUI_PointSet::RegisterToCPoints},
    {"RegisterToPoints", &GUI_PointSet::RegisterToPoints},
    {"RegisterToCurve", &GUI_PointSet::RegisterToCurve},
    {"RegisterToSurface", &GUI_PointSet::RegisterToSurface},
    {"RegisterToTriangulation", &GUI_PointSet::RegisterToTriangulation},
    {"ExtractCrossSection", &GUI_PointSet::ExtractCrossSection},
    {"ExtractRandom", &GUI_PointSet::ExtractRandom},
    {"ExtractEveryNthPoint", &GUI_PointSet::ExtractEveryNthPoint},
    {"ExtractEveryNthScan", &GUI_PointSet::ExtractEveryNthScan},
    {"ExtractSubset", &GUI_PointSet::ExtractSubset},
    {"ExtractScanStartAndEnd", &GUI_PointSet::ExtractScanStartAndEnd},
    {"ExtractCMass", &GUI_PointSet::ExtractCMass},
    {"ExtractBoundingBoxPts", &GUI_PointSet::ExtractBoundingBoxPts},
    {"ExtractOrientedBoundingBoxPts", &GUI_PointSet::ExtractOrientedBoundingBoxPts},
    {"ExtractHighestPtX", &GUI_PointSet::ExtractHighestPtX},
    {"ExtractLowestPtX", &GUI_PointSet::ExtractLowestPtX},
    {"ExtractHighestPtY", &GUI_PointSet::ExtractHighestPtY},
    {"ExtractLowestPtY", &GUI_PointSet::ExtractLowestPtY},
    {"ExtractHighestPtZ", &GUI_PointSet::ExtractHighestPtZ},
    {"ExtractLowestPtZ", &GUI_PointSet::ExtractLowestPtZ},
};

using extraction_test::PointsOf;

CPoint3f Moved(const CPoint3f& p, const CMatrix4& m)
{
    // The point stands on the left, so a later motion is multiplied on the right: p * (A * B)
    // moves by A first, then by B.
    return p * m;
}

// The command harness: the application with its menus, the channels captured, prompts answered
// from the script queue; the model is cleared before and after.
class PointSetCommands : public extraction_test::ExtractionCommands<GUI_PointSet> {
protected:
    using ExtractionCommands::Run;
    // The row of kRows by its name.
    int Run(const char* name, std::initializer_list<std::string> args = {})
    {
        for (const sRow& r : kRows)
            if (std::string(r.name) == name)
                return Run(r.member, args);
        // A misspelt name is recorded as a failure, and -1 matches none of the return codes the
        // tests expect.
        ADD_FAILURE() << name;
        return -1;
    }

    struct sOutput {
        command_test::Lines shown, warnings, errors, debug;
        std::size_t Total() const { return shown.size() + warnings.size() + errors.size() + debug.size(); }
    };
    // A snapshot taken at the call: output from a later run needs a new Out().
    sOutput Out() const { return {h.Texts(), h.Warnings(), h.Errors(), h.Debugs()}; }

    CPointSet* Points(const std::vector<std::vector<CPoint3f>>& sections)
    {
        auto* ps = new CPointSet;
        // The first point of each section is added with true and so opens it; the others join the
        // section that is open. An empty inner list adds nothing.
        for (const auto& sec : sections)
            for (std::size_t i = 0; i < sec.size(); ++i)
                ps->Modify.AddPoint(sec[i], i == 0);
        return Input(ps);
    }
    CPointSet* Line(int n, int sections = 1)
    {
        std::vector<std::vector<CPoint3f>> secs(static_cast<std::size_t>(sections));
        // The integer division shares the points out in equal runs: with n = 500 and two sections,
        // 0 to 249 go to the first and 250 to 499 to the second. From eight points up the sawtooth
        // in y keeps them off a single straight line, about which a rotation would not show.
        for (int i = 0; i < n; ++i)
            secs[static_cast<std::size_t>(i * sections / n)].emplace_back(0.5f * i, 0.1f * (i % 7), 1.0f);
        return Points(secs);
    }
    std::size_t EntityCount() const { return vuz_test::AllEntities().size(); }
};

// ---- registration ----

TEST_F(PointSetCommands, RegisterToSurfaceKeepsTheProductOfItsRounds)
{
    auto* plane = Input(new CNURBS_Surface);
    surface_test::FlatPatch(*plane, 3, 0.0, 10.0, 0.0, 10.0, 0.0);
    std::vector<CPoint3f> pts;
    // Two slanting rows of nine points with heights from about -0.13 to 0.14, on both sides of the
    // patch, so the rounds have a tilt as well as a shift to take out.
    for (int k = 1; k < 10; ++k) {
        pts.emplace_back(1.03f + k, 1.98f + 0.7f * k, 0.05f + 0.01f * k);
        pts.emplace_back(8.53f - 0.3f * k, 0.98f + k, 0.05f - 0.02f * k);
    }
    CPointSet* ps = Points({pts});
    const std::vector<CPoint3f> before = PointsOf(*ps);
    // The same rounds one by one on a working copy: their matrices multiplied in order.
    CPointSet twin(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    // The twin has to be copied before the command runs, since the command moves the set itself.
    twin.Copy(*ps);
    CMatrix4 expected;
    for (int r = 0; r < 5; ++r) {
        CMatrix4 step;
        // Each call moves the twin and gives that round's matrix in step, so the next round starts
        // from the moved points just as the handler's rounds do.
        twin.Modify.RegisterToSurface(*plane, 1, &step, 1e9);
        expected *= step;
    }

    // The rounds on the twin write timing lines too; without this they would be counted with the
    // handler's five.
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_PointSet::RegisterToSurface, {"5"}), 0);
    // Nothing of the handler's own: the surface search times each of the five rounds, and the
    // launcher's redraw shows the error statistics the rounds left.
    const sOutput out = Out();
    EXPECT_TRUE(out.warnings.empty());
    EXPECT_TRUE(out.errors.empty());
    EXPECT_TRUE(out.debug.empty());
    int timed = 0;
    for (const std::string& line : out.shown)
        timed += line.rfind("Time taken for registration", 0) == 0;
    EXPECT_EQ(timed, 5);
    const std::vector<CTransform*> kept = Results<CTransform>();
    ASSERT_EQ(kept.size(), 1u);
    // regex_match covers the whole name, so a fourth digit or a suffix would fail.
    EXPECT_TRUE(std::regex_match(kept[0]->GetName().GetString(), std::regex("Transform-[0-9]{3}")))
        << kept[0]->GetName().GetString();
    EXPECT_FALSE(shell_test::HeldByCreator(kept[0]));
    ASSERT_EQ(kept[0]->GetNumMatrices(), 1);
    const CMatrix4& m = kept[0]->GetRecord(0).m_Matrix;
    // Exact equality holds only if the handler runs the same rounds and multiplies their matrices
    // in the same order. The next check rules out the trivial case where both are the identity.
    EXPECT_EQ(m, expected);
    EXPECT_NE(m, CMatrix4());
    // The point set moved to the twin's places, and the matrix carries it there.
    const std::vector<CPoint3f> after = PointsOf(*ps);
    EXPECT_EQ(after, PointsOf(twin));
    // Here a tolerance is needed: one move by the product rounds differently from five moves in a
    // row.
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_LT(PointDistance(Moved(before[i], m), after[i]), 1e-4);
    // Registration moves the set in place, so the transform is the only new entity.
    EXPECT_EQ(Results<CPointSet>().size(), 0u);
}

TEST_F(PointSetCommands, NoRoundsKeepTheIdentity)
{
    auto* curve = Input(new CNURBS_Curve);
    curve_test::Build(*curve, {0, 0, 0, 0, 1, 1, 1, 1}, 4, {{0, 0, 0, 1}, {3, 5, 2, 1}, {6, -2, 4, 1}, {10, 3, 1, 1}});
    auto* surface = Input(new CNURBS_Surface);
    surface_test::FlatPatch(*surface, 3, 0.0, 10.0, 0.0, 10.0, 0.0);
    auto* solid = Input(new CTriangulation);
    tri_test::Build(*solid, tri_test::OctahedronData());
    CPointSet* master = Line(20);
    CPointSet* moved = Line(20);
    // The set starts off its master by a known shift, so a round that ran by mistake would have
    // something to move.
    moved->Transform([] {
        CMatrix4 t;
        t.Translate(0.1, 0.2, 0.3);
        return t;
    }());
    const std::vector<CPoint3f> start = PointsOf(*moved);

    // The point-set row takes master and moved; the others the moved set and their own master.
    struct Case {
        const char* row;
        bool twoSets;
    };
    for (const Case& c : {Case{"RegisterToCurve", false}, Case{"RegisterToSurface", false},
                          Case{"RegisterToTriangulation", false}, Case{"RegisterToPoints", true}}) {
        // Zero and a negative count must act alike: no round runs.
        for (const char* rounds : {"0", "-3"}) {
            SCOPED_TRACE(std::string(c.row) + " " + rounds);
            // Only the point-set row wants two sets. For the others a selected master would be one
            // point set too many.
            master->SetSelected(c.twoSets);
            curve->SetSelected(std::string(c.row) == "RegisterToCurve");
            surface->SetSelected(std::string(c.row) == "RegisterToSurface");
            solid->SetSelected(std::string(c.row) == "RegisterToTriangulation");
            const std::size_t kept = Results<CTransform>().size();
            // The point-set row has a second prompt, for the tolerance, so it needs a second
            // answer.
            if (c.twoSets)
                EXPECT_EQ(Run(c.row, {rounds, "1.0"}), 0);
            else
                EXPECT_EQ(Run(c.row, {rounds}), 0);
            const std::vector<CTransform*> now = Results<CTransform>();
            // A transform is kept even when nothing was done, so the count grows by one on each of
            // the eight passes.
            ASSERT_EQ(now.size(), kept + 1);
            ASSERT_EQ(now.back()->GetNumMatrices(), 1);
            EXPECT_EQ(now.back()->GetRecord(0).m_Matrix, CMatrix4());
            EXPECT_EQ(PointsOf(*moved), start);
        }
    }
    // The output is not cleared between the passes, so this covers all of them.
    EXPECT_TRUE(Out().errors.empty());
}

TEST_F(PointSetCommands, AFailedSelectionAsksAndMakesNothing)
{
    Line(10);
    Line(10);
    // Two point sets and no curve: only the help text; the queued count is not taken.
    EXPECT_EQ(Run(&GUI_PointSet::RegisterToCurve, {"7"}), 1);
    const std::vector<std::string> help = {
        "This command will align a point set to the master NURBS curve.", "Entity requirements and order:",
        std::string(" 1 ") + CSelectionList::KindName(CSelectionList::NURBS_Curve) + " => Master NURBS curve.",
        std::string(" 1 ") + CSelectionList::KindName(CSelectionList::PointSet) + " => To be registered."};
    // The whole list is compared, which fixes both the wording and the order: description,
    // heading, then one line for each required kind.
    EXPECT_EQ(Out().shown, help);
    EXPECT_TRUE(Out().warnings.empty());
    EXPECT_TRUE(Out().errors.empty());
    // The model holds the sources and nothing else, so neither a transform nor a leftover was
    // made.
    EXPECT_EQ(EntityCount(), inputs.size());

    // The surface is asked for before the point set.
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_PointSet::RegisterToSurface, {"7"}), 1);
    ASSERT_EQ(Out().shown.size(), 4u);
    EXPECT_NE(Out().shown[2].find("Master NURBS surface."), std::string::npos);
    EXPECT_NE(Out().shown[3].find("To be registered."), std::string::npos);
}

TEST_F(PointSetCommands, CorrespondingPoints)
{
    // A null warning or debug text means that the channel must stay empty in that case.
    struct Case {
        const char* name;
        int masterPts, movedPts;
        bool kept;
        const char* warning;
        const char* debug;
    };
    const Case cases[] = {
        {"different counts", 100, 101, false, "The number of points differs between point sets", nullptr},
        {"too few pairs to fit", 2, 2, false, "Too few points included", "Registration failed"},
        {"equal counts", 30, 30, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sets of earlier cases stay in the model; deselecting them leaves the new pair as the
        // whole selection.
        for (CRealEntity* e : inputs)
            e->SetSelected(false);
        // The master is made first because the first set of the selection is the one that stays in
        // place.
        CPointSet* master = Line(c.masterPts);
        CPointSet* moved = Line(c.movedPts);
        CMatrix4 motion;
        motion.Rotate(CPoint3f(0, 0, 1), 0.05);
        motion.Translate(0.3, -0.2, 0.1);
        moved->Transform(motion);
        const std::vector<CPoint3f> start = PointsOf(*moved);
        const std::size_t transforms = Results<CTransform>().size();
        h.ClearOutput();

        // The command returns 0 in the refused cases too; only the messages and the lack of a
        // transform tell them apart.
        EXPECT_EQ(Run(&GUI_PointSet::RegisterToCPoints), 0);
        const std::vector<CTransform*> now = Results<CTransform>();
        if (c.warning) {
            ASSERT_EQ(Out().warnings.size(), 1u);
            EXPECT_NE(Out().warnings[0].find(c.warning), std::string::npos) << Out().warnings[0];
        } else {
            EXPECT_TRUE(Out().warnings.empty());
        }
        // The warning is searched for a part of its text, but the debug lines must match as a
        // whole, so a stray line fails.
        EXPECT_EQ(Out().debug, c.debug ? std::vector<std::string>{c.debug} : std::vector<std::string>{});
        EXPECT_TRUE(Out().errors.empty());
        if (!c.kept) {
            EXPECT_EQ(now.size(), transforms);
            continue;
        }
        // The second set of the selection moved onto the first; the transform holds that motion.
        ASSERT_EQ(now.size(), transforms + 1);
        const CMatrix4& m = now.back()->GetRecord(0).m_Matrix;
        const std::vector<CPoint3f> target = PointsOf(*master), after = PointsOf(*moved);
        for (std::size_t i = 0; i < after.size(); ++i) {
            // Two separate demands: the points reach the master, and the kept matrix alone carries
            // the old positions to the new ones. A set moved correctly with a wrong matrix kept
            // would fail the second.
            EXPECT_LT(PointDistance(after[i], target[i]), 1e-4);
            EXPECT_LT(PointDistance(Moved(start[i], m), after[i]), 1e-4);
        }
    }
}

TEST_F(PointSetCommands, RegisterToPointsReadsCountThenTolerance)
{
    CPointSet* master = Line(40);
    CPointSet* moved = Line(40);
    CMatrix4 shift;
    // The shift is straight along z, so the nearest master point to each moved point is its own
    // partner, exactly 2 away.
    shift.Translate(0.0, 0.0, 2.0);
    moved->Transform(shift);
    const std::vector<CPoint3f> start = PointsOf(*moved);

    // Every pair lies 2 apart: a tolerance of 0.5 admits none, so every round fails its fit.
    EXPECT_EQ(Run(&GUI_PointSet::RegisterToPoints, {"3", "0.5"}), 0);
    // One debug line per round: three lines show that the first answer, 3, was taken as the count
    // and 0.5 as the tolerance.
    EXPECT_EQ(Out().debug.size(), 3u);
    EXPECT_EQ(Out().warnings.size(), 3u);
    const command_test::Lines warnings = h.Warnings();
    for (const std::string& w : warnings)
        EXPECT_NE(w.find("Too few points included"), std::string::npos) << w;
    EXPECT_EQ(PointsOf(*moved), start);
    std::vector<CTransform*> kept = Results<CTransform>();
    ASSERT_EQ(kept.size(), 1u);
    // The failed rounds add no motion, yet the command still keeps its transform, holding the
    // identity.
    EXPECT_EQ(kept[0]->GetRecord(0).m_Matrix, CMatrix4());

    // A tolerance that admits the pairs: the set comes down onto the master.
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_PointSet::RegisterToPoints, {"4", "3.0"}), 0);
    EXPECT_EQ(Out().debug.size(), 4u);
    kept = Results<CTransform>();
    // The transform of the first run is still there, so this run's is kept[1]. The start positions
    // remain valid because the first run moved nothing.
    ASSERT_EQ(kept.size(), 2u);
    const std::vector<CPoint3f> target = PointsOf(*master), after = PointsOf(*moved);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_LT(PointDistance(after[i], target[i]), 1e-3);
        EXPECT_LT(PointDistance(Moved(start[i], kept[1]->GetRecord(0).m_Matrix), after[i]), 1e-4);
    }
}

// Every handler has its own profiling record under its trace name, made on its first call.
TEST_F(PointSetCommands, OneProfilingRecordPerHandler)
{
    // One point set is enough for extractions but not for the registrations, which also want a
    // master. Their refused calls have to be counted all the same.
    Line(10);
    // The records outlive a test: count this test's calls only.
    auto record = [](const sRow& r, int* records) {
        const std::string name = std::string("VUZ::GUI_PointSet::") + r.name;
        int calls = 0;
        *records = 0;
        // Walks the global list of debug records for accumulators with this name. Without a match
        // both numbers stay 0; with duplicates the calls are those of the last one found, and the
        // record count gives them away.
        for (auto* p = CParallelLinkListElement<CDebug>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
            if (p->GetPtr()->GetDebugType() == DEBUG_ACCUMULATOR && name == p->GetPtr()->GetFunctionName().GetString()) {
                ++*records;
                calls = p->GetPtr()->GetCalls();
            }
        return calls;
    };
    std::vector<int> before;
    int records = 0;
    for (const sRow& r : kRows)
        before.push_back(record(r, &records));
    // Two passes: the first call may make the record, the second has to find and reuse it. Two
    // answers are queued because some handlers ask twice.
    for (int k = 0; k < 2; ++k)
        for (const sRow& r : kRows)
            Run(r.member, {"1", "1"});
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        SCOPED_TRACE(kRows[i].name);
        // This call also refills records, which the next line reads, so the two checks must stay
        // in this order.
        EXPECT_EQ(record(kRows[i], &records) - before[i], 2);
        EXPECT_EQ(records, 1);
    }
}

// ---- extraction ----

TEST_F(PointSetCommands, EveryNthSkipsSourcesThatAreTooSmall)
{
    CPointSet* five = Line(5);
    CPointSet* ten = Line(10);
    CPointSet* hundred = Line(100);
    // Values are set on every source so that the results can be shown to take them over.
    for (CPointSet* s : {five, ten, hundred}) {
        s->SetRenderSize(4.0f);
        s->SetRenderType(RENDER_POLYLINES);
    }
    // With a step of 10 the set of five is skipped with the one warning, the set of ten gives just
    // its first point, and the set of a hundred gives ten points.
    EXPECT_EQ(Run(&GUI_PointSet::ExtractEveryNthPoint, {"10"}), 0);
    EXPECT_EQ(Out().warnings, std::vector<std::string>{"Point set has to few points"});
    std::vector<CPointSet*> r = Results<CPointSet>();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(PointsOf(*r[0]), std::vector<CPoint3f>{ten->get_Pts(0)});
    EXPECT_EQ(r[1]->GetNumPts(), 10);
    for (CPointSet* p : r) {
        EXPECT_EQ(p->GetRenderSize(), 4);
        EXPECT_EQ(p->GetRenderType(), RENDER_POLYLINES);
        EXPECT_FALSE(shell_test::HeldByCreator(p));
    }

    // Scans count sections: 2 sections of 500 points are too few for a step of 3.
    for (CPointSet* s : {five, ten, hundred})
        s->SetSelected(false);
    // 500 points in all, 250 in each section. The step of the scan command is measured against the
    // two sections, not against the points.
    Line(500, 2);
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_PointSet::ExtractEveryNthScan, {"3"}), 0);
    EXPECT_EQ(Out().warnings, std::vector<std::string>{"Point set has to few points"});
    // Still the two results of the first run: the skipped source leaves no empty set behind.
    EXPECT_EQ(Results<CPointSet>().size(), 2u);
    EXPECT_EQ(Run(&GUI_PointSet::ExtractEveryNthPoint, {"3"}), 0);
    r = Results<CPointSet>();
    ASSERT_EQ(r.size(), 3u);
    // Each section is stepped through from its own first point: 0, 3, ... 249 makes 84 points,
    // twice. Counting through all 500 points would give 167.
    EXPECT_EQ(r[2]->GetNumPts(), 84 + 84);
}

TEST_F(PointSetCommands, RefusedOperationsKeepTheResultsMadeBefore)
{
    // The parameter is the expression that the error text must name as out of range.
    struct Case {
        const char* row;
        const char* answer;
        int sections;
        const char* parameter;
    };
    for (const Case& c : {Case{"ExtractSubset", "0", 1, "step_over"},
                          Case{"ExtractRandom", "3", 2, "m_pointSet.GetNumSec()"}}) {
        SCOPED_TRACE(c.row);
        for (CRealEntity* e : inputs)
            e->SetSelected(false);
        // Sources in creation order: a good one first when the second fails on its sections.
        CPointSet* good = c.sections > 1 ? Line(20) : nullptr;
        Line(20, c.sections);
        const std::size_t before = Results<CPointSet>().size();
        h.ClearOutput();
        // The exception is reported in the error channel, and the launcher still returns 0.
        EXPECT_EQ(Run(c.row, {c.answer}), 0);
        ASSERT_EQ(Out().errors.size(), 1u);
        EXPECT_NE(Out().errors[0].find("Parameter out of range"), std::string::npos) << Out().errors[0];
        EXPECT_NE(Out().errors[0].find(c.parameter), std::string::npos) << Out().errors[0];
        const std::vector<CPointSet*> r = Results<CPointSet>();
        // The failing source's result was made before the operation ran: it stays, empty, unlocked.
        ASSERT_EQ(r.size(), before + (good ? 2 : 1));
        EXPECT_EQ(r.back()->GetNumPts(), 0);
        EXPECT_FALSE(shell_test::HeldByCreator(r.back()));
        // The result before the last belongs to the good source: three points, as the answer "3"
        // asked.
        if (good) {
            EXPECT_EQ(r[r.size() - 2]->GetNumPts(), 3);
        }
    }
}

TEST_F(PointSetCommands, ExtremePoints)
{
    // Each of the six extremes belongs to a different point, three in the first section and three
    // in the second, so a search that stops at the first section fails.
    CPointSet* source = Points({{CPoint3f(5, 1, 1), CPoint3f(-4, 2, 1), CPoint3f(1, 6, 2)},
                                {CPoint3f(2, -5, 1), CPoint3f(1, 1, 7), CPoint3f(2, 2, -3)}});
    source->SetRenderSize(6.0f);
    source->SetRenderType(RENDER_POLYLINES);
    const struct {
        const char* row;
        CPoint3f expected;
    } cases[] = {
        {"ExtractHighestPtX", CPoint3f(5, 1, 1)}, {"ExtractLowestPtX", CPoint3f(-4, 2, 1)},
        {"ExtractHighestPtY", CPoint3f(1, 6, 2)}, {"ExtractLowestPtY", CPoint3f(2, -5, 1)},
        {"ExtractHighestPtZ", CPoint3f(1, 1, 7)}, {"ExtractLowestPtZ", CPoint3f(2, 2, -3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const std::size_t before = Results<CPointSet>().size();
        EXPECT_EQ(Run(c.row), 0);
        const std::vector<CPointSet*> r = Results<CPointSet>();
        ASSERT_EQ(r.size(), before + 1);
        EXPECT_EQ(PointsOf(*r.back()), std::vector<CPoint3f>{c.expected});
        // The size comes from the source, but the type does not: a single point is shown as a
        // point although the source is set to polylines.
        EXPECT_EQ(r.back()->GetRenderSize(), 6);
        EXPECT_EQ(r.back()->GetRenderType(), RENDER_POINTS);
        EXPECT_FALSE(shell_test::HeldByCreator(r.back()));
    }
    // The output was not cleared between the six runs, so not one of them wrote a line to any
    // channel.
    EXPECT_EQ(Out().Total(), 0u);

    // The farthest point along +X exactly at the origin stands for none: no result, no message.
    source->SetSelected(false);
    // The largest x here is 0, held by the point at the origin; the other point has x = -1.
    Points({{CPoint3f(0, 0, 0), CPoint3f(-1, 2, 3)}});
    const std::size_t before = Results<CPointSet>().size();
    EXPECT_EQ(Run(&GUI_PointSet::ExtractHighestPtX), 0);
    EXPECT_EQ(Results<CPointSet>().size(), before);
    EXPECT_EQ(Out().Total(), 0u);
}

TEST_F(PointSetCommands, CrossSectionGivesOneResultPerCuttingVector)
{
    // Two scans along x at y = 0 and y = 1, from x = 0 to 10.
    std::vector<CPoint3f> a, b;
    for (int i = 0; i <= 10; ++i) {
        a.emplace_back(float(i), 0.0f, 0.0f);
        b.emplace_back(float(i), 1.0f, 0.0f);
    }
    CPointSet* source = Points({a, b});
    source->SetRenderSize(5.0f);
    // The values are out of order on purpose for the check below: results must follow the order of
    // the vectors, not their place along x.
    const float cuts[] = {7.5f, 2.5f, 40.0f, 5.5f};  // the third misses
    for (float x : cuts)
        Input(new CVector(CPoint3f(x, 0, 0), CPoint3f(x + 1, 0, 0)));

    EXPECT_EQ(Run(&GUI_PointSet::ExtractCrossSection), 0);
    EXPECT_TRUE(Out().errors.empty());
    const std::vector<CPointSet*> r = Results<CPointSet>();
    ASSERT_EQ(r.size(), 3u);
    const float hit[] = {7.5f, 2.5f, 5.5f};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const std::vector<CPoint3f> p = PointsOf(*r[k]);
        // One point from each scan. At 7.5 the plane passes between the points at x = 7 and x = 8,
        // so the hit is computed on the line between them.
        ASSERT_EQ(p.size(), 2u);
        for (const CPoint3f& q : p)
            EXPECT_NEAR(q.x, hit[k], 1e-5);
        EXPECT_EQ(r[k]->GetRenderSize(), 5);
        EXPECT_EQ(r[k]->GetRenderType(), RENDER_POLYLINES);
    }

    // A vector without direction has no plane: the plane's own refusal reaches the caller.
    auto* flat = Input(new CVector(CPoint3f(1, 0, 0), CPoint3f(1, 0, 0)));
    // Only the source and the vector of no length stay selected; the earlier vectors would give
    // results of their own.
    for (CRealEntity* e : inputs)
        e->SetSelected(e == source || e == flat);
    // Called directly, because the launcher would turn the exception into an error line and its
    // reason could not be read.
    GUI_PointSet command;
    const vuz_test::Thrown t = vuz_test::Catch([&] { command.ExtractCrossSection(); });
    EXPECT_TRUE(t.thrown);
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    // The text must not name the handler's class: the refusal comes through as it was thrown.
    EXPECT_FALSE(t.Says("GUI_PointSet")) << t.text;
}

TEST_F(PointSetCommands, DisplayOfDerivedPoints)
{
    CPointSet* source = Points({{CPoint3f(0, 0, 0), CPoint3f(4, 0, 0), CPoint3f(4, 2, 1)},
                                {CPoint3f(0, 3, 1), CPoint3f(1, 3, 2), CPoint3f(2, 4, 3)}});
    source->SetRenderSize(7.0f);
    source->SetRenderType(RENDER_POLYLINES_AND_FIRST_POINTS);
    int freshSize = 0;
    ERenderType freshType = RENDER_SOLID;
    {
        // Reads the display defaults from a new set instead of writing them down as numbers. The
        // block ends its life before the first command runs.
        const CPointSet fresh;
        freshSize = fresh.GetRenderSize();
        freshType = fresh.GetRenderType();
    }
    // The settings come from different places: the centre of mass takes both from the source, the
    // bounding box only the type, and the oriented box neither. The four scan points are the first
    // and last of each of the two sections.
    const struct {
        const char* row;
        int points;
        int size;
        ERenderType type;
    } cases[] = {
        {"ExtractScanStartAndEnd", 4, 3, RENDER_POLYLINES},
        {"ExtractCMass", 1, 7, RENDER_POLYLINES_AND_FIRST_POINTS},
        {"ExtractBoundingBoxPts", 8, 3, RENDER_POLYLINES_AND_FIRST_POINTS},
        {"ExtractOrientedBoundingBoxPts", 8, freshSize, freshType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Run(c.row), 0);
        const std::vector<CPointSet*> r = Results<CPointSet>();
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(r.back()->GetNumPts(), c.points);
        EXPECT_EQ(r.back()->GetRenderSize(), c.size);
        EXPECT_EQ(r.back()->GetRenderType(), c.type);
    }
    // Index 1 is the result of the second row, the centre of mass, since each row adds one set in
    // turn.
    EXPECT_EQ(PointsOf(*Results<CPointSet>()[1]), std::vector<CPoint3f>{source->Extract.CentreOfMass()});
    EXPECT_TRUE(Out().errors.empty());
}

} // namespace

} // namespace gui_pointset_test
