// The point-set commands that measure point sets against reference geometry and that change them in
// place: edits, noise, start index, in-fill, projection, restriction, trimming, smoothing, spacing
// and data reduction. One table of cases per command group, each case on a model of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_PointSet.h"
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "testing/new_entities.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace pointset_edit_test {

using namespace VUZ;

namespace {

using Handler = void (GUI_PointSet::*)();
using Secs = std::vector<std::vector<CPoint3f>>;
using command_test::Lines;

// Copies the points out as nested vectors, so that one == compares coordinates, order and section
// boundaries together. A point set with no sections gives an empty result.
Secs SectionsOf(const CPointSet& ps)
{
    Secs out;
    for (int s = 0; s < ps.GetNumSec(); ++s) {
        out.emplace_back();
        const CPointSet_Section& sec = ps.GetSection(s);
        for (int i = 0; i < sec.GetNumPts(); ++i)
            out.back().push_back(sec.get_Pts(i));
    }
    return out;
}

// Reads by an index that runs on across the sections, so the heights come back as one flat list
// and say nothing of where a section ends.
std::vector<float> Zs(const CPointSet& ps)
{
    std::vector<float> z;
    for (int g = 0; g < ps.GetNumPts(); ++g)
        z.push_back(ps.get_Pts(g).z);
    return z;
}

// Every point's error value, section by section; empty when the point set holds none.
std::vector<double> Errors(const CPointSet& ps)
{
    std::vector<double> e;
    for (int s = 0; s < ps.GetNumSec(); ++s) {
        const CPointSet_Section& sec = ps.GetSection(s);
        // Without an index get_Err tells whether the section holds error values, and with one it
        // reads a value. A single section without them empties the whole result, including what
        // earlier sections gave, so a partly measured set counts as unmeasured.
        if (!sec.get_Err())
            return {};
        for (int i = 0; i < sec.GetNumPts(); ++i)
            e.push_back(sec.get_Err(i));
    }
    return e;
}

// (Building a mesh clears its selection: it is built first.)
CTriangulation* Octahedron()
{
    // The mesh comes back unselected; the caller passes it through Input afterwards, since
    // selecting it before Build would be undone.
    auto* mesh = new CTriangulation;
    tri_test::Build(*mesh, tri_test::OctahedronData());
    return mesh;
}

// The switch belongs to the global viewport and outlives a case, which is why RunTable turns it
// off before each one.
bool ErrorScaleOn() { return Viewport.GetSwitches().m_ErrorScale.IsOn(); }

// A line of points along x, at height z, split evenly into sections.
Secs Row(int n, int sections, float z = 0.0f)
{
    // The integer division i * sections / n picks the section: for 12 points in 2 sections, i =
    // 0..5 gives 0 and 6..11 gives 1. When n is not a multiple, the sizes differ: 5 points in 2
    // sections split 3 and 2. The y values repeat 0, 0.25, 0.5, so the row is not quite straight.
    Secs secs(static_cast<std::size_t>(sections));
    for (int i = 0; i < n; ++i)
        secs[static_cast<std::size_t>(i * sections / n)].emplace_back(static_cast<float>(i), 0.25f * (i % 3), z);
    return secs;
}

// Declared ahead because sCase holds functions that take the fixture, while the fixture's RunTable
// takes a table of sCase.
class PointSetEdits;

// One run of a handler on a model of its own: what the case makes, the script arguments, and what
// it expects afterwards.
struct sCase {
    // Goes into the trace of every failure in the case, so it should tell the case apart from the
    // others in its table.
    const char* name;
    Handler member;
    // Handed to the handler again on each run. Arguments it does not take are counted in the
    // fixture's left, which lets a case prove that a question was not asked.
    std::vector<std::string> args;
    // Runs on a cleared model. Whatever is in the model when it returns counts as input, and
    // anything that appears later counts as a result.
    std::function<void(PointSetEdits&)> arrange;
    std::function<void(PointSetEdits&)> check;
    // Later runs work on the model the earlier ones left behind. The output is not cleared between
    // them, and the default lets most cases leave this member out.
    int runs = 1;
};

// Holds the state that a case's two functions share: arrange fills P and V through the helpers,
// RunTable launches the handler, and check reads the same pointers by index, in the order in which
// arrange made them.
class PointSetEdits : public ::testing::Test {
public:
    // Selected, unlocked model entities that a case made as input.
    template <class T>
    T* Input(T* e)
    {
        // A handler works on the selection, so an entity that skips this step is not offered to it
        // as selected input. Unlocking matters too, because RunTable ends by expecting no entity
        // to be held by its creator.
        e->SetSelected(true);
        e->Unlock();
        return e;
    }
    CPointSet* Points(const Secs& sections)
    {
        auto* ps = new CPointSet;
        // The flag i == 0 marks the first point of each section and so starts a new one. An empty
        // inner vector adds nothing and leaves no section behind; an empty outer one gives a point
        // set without points.
        for (const auto& sec : sections)
            for (std::size_t i = 0; i < sec.size(); ++i)
                ps->Modify.AddPoint(sec[i], i == 0);
        // The pointer stays in P even if the command destroys the point set, so a check that
        // expects this must ask InModel before it reads through P.
        P.push_back(Input(ps));
        return ps;
    }
    CVector* Vec(CPoint3f origin, CPoint3f direction)
    {
        auto* v = Input(new CVector(origin, direction, 1.0f));
        V.push_back(v);
        return v;
    }

    // The entities of kind T that the command made.
    template <class T>
    std::vector<T*> Results() const
    {
        // Takes the entities of the wanted kind that were not in the snapshot. They come in the
        // order of a set of pointers, not of creation, so a check must not rely on which result is
        // first. With CRealEntity as T, it finds anything new at all.
        std::vector<T*> r;
        for (CRealEntity* e : vuz_test::AllEntities())
            if (T* t = dynamic_cast<T*>(e); t && !inputs.count(e))
                r.push_back(t);
        return r;
    }
    // Looks the address up without reading through it, so it can be asked about a point set that
    // the command has destroyed.
    bool InModel(CRealEntity* e) const { return vuz_test::AllEntities().count(e) > 0; }
    bool ErrorSays(const std::string& part) const
    {
        // Exactly one error must have been given; a second one fails the check even if the first
        // contains the wanted part. Most cases pass just the name of the refused parameter, which
        // leaves the rest of the wording free.
        const Lines errors = h.Errors();
        return errors.size() == 1 && errors[0].find(part) != std::string::npos;
    }
    // The selection list's help message came first, and nothing else but it.
    bool RefusedSelection(const char* description) const
    {
        // The first text is compared in full and later texts are not looked at, while any warning
        // or error makes the answer false.
        const Lines texts = h.Texts();
        return !texts.empty() && texts[0] == description && h.Warnings().empty() && h.Errors().empty();
    }

    // Runs the cases one after another within a single test, so state left by one case would reach
    // the next unless it is reset here. The order counts: reset, arrange, snapshot, clear the
    // output, launch, check.
    void RunTable(const std::vector<sCase>& table)
    {
        for (const sCase& c : table) {
            // An ASSERT that fails inside a check leaves only that lambda. The lock test below and
            // the remaining cases still run, and this trace tells which case a message belongs to.
            SCOPED_TRACE(c.name);
            command_test::CommandHarness::ClearModel();
            // P and V still point to entities of the case before, whose model has just been
            // cleared; a check that indexes P[0] must find this case's point set there.
            P.clear();
            V.clear();
            inputs.clear();
            // Without this, a case that turned the scale on would make the next check that expects
            // it off fail.
            Viewport.GetSwitches().m_ErrorScale.SwitchOff();
            c.arrange(*this);
            // Taken after arrange and before the launch; any earlier and the case's own inputs
            // would show up in Results.
            inputs = vuz_test::AllEntities();
            // Drops what arrange may have printed, so that the checks on texts, warnings and
            // errors see the command's output alone.
            h.ClearOutput();
            for (int r = 0; r < c.runs; ++r)
                left = h.LaunchScripted(c.member, c.args);
            c.check(*this);
            // Nothing the command made or touched stays locked.
            for (CRealEntity* e : vuz_test::AllEntities())
                EXPECT_FALSE(shell_test::HeldByCreator(e)) << e->GetName().GetString();
        }
    }

    command_test::CommandHarness h;
    std::set<CRealEntity*> inputs; // what the case made before the command ran
    std::vector<CPointSet*> P;
    std::vector<CVector*> V;
    int left = 0; // script arguments the last run did not take
};

// ---- analysis ----

TEST_F(PointSetEdits, Analysis)
{
    const std::vector<sCase> table = {
        {"planar error is the signed distance and leaves the error scale off", &GUI_PointSet::ParameteriseFromVecPla, {},
         [](PointSetEdits& t) {
             // Against the plane z = 1 with its normal upwards, the heights 3 and -1 give 3 - 1 =
             // 2 and -1 - 1 = -2. The x and y values differ to show that they do not enter.
             t.Points({{{0, 0, 3}, {5, -2, -1}}});
             t.Vec({0, 0, 1}, {0, 0, 1});
         },
         [](PointSetEdits& t) {
             EXPECT_EQ(Errors(*t.P[0]), (std::vector<double>{2.0, -2.0}));
             EXPECT_FALSE(ErrorScaleOn());
             // The errors are stored on the point set itself, and no entity is added to the model.
             EXPECT_TRUE(t.Results<CRealEntity>().empty());
         }},
        {"cylindrical error is the distance from the line", &GUI_PointSet::ParameteriseFromVecCyl, {},
         [](PointSetEdits& t) {
             // The axis runs along z through the origin. The first point is sqrt(3*3 + 4*4) = 5
             // away from it whatever its z, and the second lies on it and gives 0.
             t.Points({{{3, 4, 7}, {0, 0, -2}}});
             t.Vec({0, 0, 1}, {0, 0, 1});
         },
         [](PointSetEdits& t) {
             const std::vector<double> e = Errors(*t.P[0]);
             ASSERT_EQ(e.size(), 2u);
             EXPECT_NEAR(e[0], 5.0, 1e-6);
             EXPECT_NEAR(e[1], 0.0, 1e-6);
             EXPECT_FALSE(ErrorScaleOn());
         }},
        {"spherical error along x", &GUI_PointSet::ParameteriseFromVecSph, {},
         [](PointSetEdits& t) {
             // Distances are taken from the vector's origin (1, 0, 1): the offsets (0, 3, 4) and
             // (0, 1, 0) have lengths 5 and 1.
             t.Points({{{1, 3, 5}, {1, 1, 1}}});
             t.Vec({1, 0, 1}, {1, 0, 0});
         },
         [](PointSetEdits& t) {
             const std::vector<double> e = Errors(*t.P[0]);
             ASSERT_EQ(e.size(), 2u);
             EXPECT_NEAR(e[0], 5.0, 1e-6);
             EXPECT_NEAR(e[1], 1.0, 1e-6);
             EXPECT_FALSE(ErrorScaleOn());
         }},
        {"spherical error does not depend on the direction", &GUI_PointSet::ParameteriseFromVecSph, {},
         [](PointSetEdits& t) {
             t.Points({{{1, 3, 5}, {1, 1, 1}}});
             // Same points and origin as in the case before, with a slanted unit direction, so the
             // same 5 and 1 must come out.
             t.Vec({1, 0, 1}, {0.6f, 0, -0.8f});
         },
         [](PointSetEdits& t) {
             const std::vector<double> e = Errors(*t.P[0]);
             ASSERT_EQ(e.size(), 2u);
             EXPECT_NEAR(e[0], 5.0, 1e-6);
             EXPECT_NEAR(e[1], 1.0, 1e-6);
         }},
        {"surface: every point set measured, then the error scale shown", &GUI_PointSet::ErrorFromSurface, {},
         [](PointSetEdits& t) {
             surface_test::FlatPatch(*t.Input(new CNURBS_Surface), 3, 0.0, 10.0, 0.0, 10.0, 0.0);
             // Each point set lies at one height over the patch, so the error of both its points
             // is that height. Three sets show that the command goes on after the first.
             for (float z : {2.0f, 3.0f, 4.0f})
                 t.Points({{{2, 3, z}, {7, 5, z}}});
         },
         [](PointSetEdits& t) {
             for (int k = 0; k < 3; ++k) {
                 const std::vector<double> e = Errors(*t.P[static_cast<std::size_t>(k)]);
                 ASSERT_EQ(e.size(), 2u);
                 // P[k] was made at height 2 + k. The absolute value leaves open which side of the
                 // surface counts as positive.
                 for (double v : e)
                     EXPECT_NEAR(std::fabs(v), 2.0 + k, 1e-4);
             }
             EXPECT_TRUE(ErrorScaleOn());
         }},
        {"curve", &GUI_PointSet::ErrorFromCurve, {},
         [](PointSetEdits& t) {
             // The single point is the centre of the arc, so it is one radius, 5, from the curve
             // wherever the nearest point is found.
             curve_test::QuarterCircle(*t.Input(new CNURBS_Curve), 5.0);
             t.Points({{{0, 0, 0}}});
         },
         [](PointSetEdits& t) {
             const std::vector<double> e = Errors(*t.P[0]);
             ASSERT_EQ(e.size(), 1u);
             EXPECT_NEAR(std::fabs(e[0]), 5.0, 1e-3);
             EXPECT_TRUE(ErrorScaleOn());
         }},
        {"triangulation", &GUI_PointSet::ErrorFromTriangulation, {},
         [](PointSetEdits& t) {
             t.Input(Octahedron());
             t.Points({{{0, 0, 3}}});
         },
         [](PointSetEdits& t) {
             const std::vector<double> e = Errors(*t.P[0]);
             ASSERT_EQ(e.size(), 1u);
             EXPECT_NEAR(std::fabs(e[0]), 2.0, 1e-4);
             EXPECT_TRUE(ErrorScaleOn());
         }},
        {"two triangulations fail the selection", &GUI_PointSet::ErrorFromTriangulation, {},
         [](PointSetEdits& t) {
             // The list accepts one reference mesh. With two selected the command stops before
             // measuring, so no error values appear and the scale stays off.
             t.Input(Octahedron());
             t.Input(Octahedron());
             t.Points({{{0, 0, 3}}});
         },
         [](PointSetEdits& t) {
             EXPECT_TRUE(t.RefusedSelection("This command will compute spatial error between the points and the "
                                            "triangulation."));
             EXPECT_TRUE(Errors(*t.P[0]).empty());
             EXPECT_FALSE(ErrorScaleOn());
         }},
        {"points: the older set is the master, one line per point of the other", &GUI_PointSet::ErrorFromPoints, {},
         [](PointSetEdits& t) {
             // Made first, hence the older set and the master. The point at x = 1 is nearest to 0
             // and gives 1; the one at 18 is nearest to 20 and gives 2.
             t.Points({{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}});
             t.Points({{{1, 0, 0}, {18, 0, 0}}});
         },
         [](PointSetEdits& t) {
             // The master is the reference and gets no error values of its own.
             EXPECT_EQ(Errors(*t.P[0]), std::vector<double>{});
             const std::vector<double> e = Errors(*t.P[1]);
             ASSERT_EQ(e.size(), 2u);
             EXPECT_NEAR(e[0], 1.0, 1e-6);
             EXPECT_NEAR(e[1], 2.0, 1e-6);
             const std::vector<CLineSet*> lines = t.Results<CLineSet>();
             ASSERT_EQ(lines.size(), 1u);
             EXPECT_EQ(lines[0]->GetNumLines(), 2);
             EXPECT_TRUE(ErrorScaleOn());
         }},
        {"points: a two-section master gives only the warning", &GUI_PointSet::ErrorFromPoints, {},
         [](PointSetEdits& t) {
             // The master's second section is what the command objects to. The selection itself is
             // valid, so a warning appears and no help text.
             t.Points({{{0, 0, 0}, {10, 0, 0}}, {{20, 0, 0}}});
             t.Points({{{1, 0, 0}, {18, 0, 0}}});
         },
         [](PointSetEdits& t) {
             EXPECT_EQ(t.h.Warnings(), Lines{"Single section point sets only"});
             EXPECT_TRUE(t.h.Texts().empty());
             EXPECT_TRUE(Errors(*t.P[1]).empty());
             EXPECT_TRUE(t.Results<CRealEntity>().empty());
             EXPECT_FALSE(ErrorScaleOn());
         }},
        {"oriented bounding box: three sides as vectors", &GUI_PointSet::ComputeOrientedBoundingBox, {},
         [](PointSetEdits& t) {
             // The eight corners of a 4 by 2 by 1 box, moved away from the origin so that the side
             // lengths cannot depend on its position.
             Secs box(1);
             for (float x : {0.0f, 4.0f})
                 for (float y : {0.0f, 2.0f})
                     for (float z : {0.0f, 1.0f})
                         box[0].emplace_back(x + 3, y - 1, z + 7);
             t.Points(box);
         },
         [](PointSetEdits& t) {
             const std::vector<CVector*> sides = t.Results<CVector>();
             ASSERT_EQ(sides.size(), 3u);
             std::vector<double> lengths;
             for (const CVector* v : sides)
                 lengths.push_back(v->GetMagnitude());
             // Results gives no useful order, so the lengths are sorted before they are compared
             // with 1, 2 and 4.
             std::sort(lengths.begin(), lengths.end());
             EXPECT_NEAR(lengths[0], 1.0, 1e-4);
             EXPECT_NEAR(lengths[1], 2.0, 1e-4);
             EXPECT_NEAR(lengths[2], 4.0, 1e-4);
             EXPECT_FALSE(ErrorScaleOn());
         }},
        {"oriented bounding box of an empty point set: the vectors remain", &GUI_PointSet::ComputeOrientedBoundingBox,
         {},
         [](PointSetEdits& t) { t.Points({}); },
         [](PointSetEdits& t) {
             // The error does not undo what the command has already added: three vectors are in
             // the model although there was nothing to enclose.
             EXPECT_TRUE(t.ErrorSays("Point contains no points."));
             EXPECT_EQ(t.Results<CVector>().size(), 3u);
         }},
    };
    RunTable(table);
}

// ---- edits, noise, start index and in-fill ----

const Secs kThreeSections = {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1, 0}, {1, 1, 0}}, {{0, 2, 0}, {1, 2, 0}}};

TEST_F(PointSetEdits, EditsAndInFill)
{
    const std::vector<sCase> table = {
        {"make basic: one section and nothing but points", &GUI_PointSet::MakeBasic, {},
         [](PointSetEdits& t) { t.Points(kThreeSections)->Analyse.ErrorFromPoint(CPoint3f(0.0f)); },
         [](PointSetEdits& t) {
             // The seven points of the 3 + 2 + 2 sections all survive the merge.
             EXPECT_EQ(t.P[0]->GetNumSec(), 1);
             EXPECT_EQ(t.P[0]->GetNumPts(), 7);
             // An exact match of the flags, not a test of one bit: the error values that arrange
             // computed must be gone, along with any other property.
             EXPECT_EQ(t.P[0]->GetHead()->FindFlags(), static_cast<unsigned long>(PTS_DATA_PTS));
         }},
        {"make basic's description is one string with a blank and seven tabs", &GUI_PointSet::MakeBasic, {},
         [](PointSetEdits&) {},
         [](PointSetEdits& t) {
             // The comparison is exact, so tabs and spelling have to match the command's text
             // character for character. Nothing is selected in this case, which is what brings the
             // description up.
             EXPECT_TRUE(t.RefusedSelection(
                 "This command will covert the selected point set(s) to basic by merging all sections \t\t\t\t\t\t\tto "
                 "one and deleting all the properties of points like error values, colours, etc.,."));
         }},
        {"merge sections keeps the points in section order", &GUI_PointSet::MergeSections, {},
         [](PointSetEdits& t) { t.Points(kThreeSections); },
         [](PointSetEdits& t) {
             // The expected value is built by joining the sections in their order, so a merge that
             // reorders them fails even if no point is lost.
             Secs one(1);
             for (const auto& sec : kThreeSections)
                 one[0].insert(one[0].end(), sec.begin(), sec.end());
             EXPECT_EQ(SectionsOf(*t.P[0]), one);
         }},
        {"close profile twice adds one point per open section", &GUI_PointSet::CloseProfile, {},
         [](PointSetEdits& t) { t.Points({{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{0, 0, 1}, {1, 0, 1}, {0, 0, 1}}}); },
         [](PointSetEdits& t) {
             // The first run closes the open section, 3 points to 4. The second finds its last
             // point equal to the first and adds nothing. The other section was closed from the
             // start and keeps its 3 points.
             const Secs s = SectionsOf(*t.P[0]);
             ASSERT_EQ(s.size(), 2u);
             EXPECT_EQ(s[0].size(), 4u);
             EXPECT_EQ(s[0].back(), s[0].front());
             EXPECT_EQ(s[1].size(), 3u);
         },
         2},
        {"identical consecutive points: one debug line per point set, in order",
         &GUI_PointSet::RemoveIndenticalConsecutive, {},
         [](PointSetEdits& t) {
             // Of three equal points in a row one stays, so 2 are removed here and 1 in the next
             // set. The different numbers show that the debug lines follow the order of the point
             // sets.
             t.Points({{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}}});
             t.Points({{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}});
         },
         [](PointSetEdits& t) {
             EXPECT_EQ(t.h.Debugs(), (Lines{"Number of points removed: 2", "Number of points removed: 1"}));
             EXPECT_EQ(t.P[0]->GetNumPts(), 2);
             EXPECT_EQ(t.P[1]->GetNumPts(), 2);
         }},
        {"noise of 10 um: two copies get the same noise", &GUI_PointSet::AddNoiseXYZ, {"10"},
         [](PointSetEdits& t) {
             t.Points(Row(12, 2));
             t.Points(Row(12, 2));
         },
         [](PointSetEdits& t) {
             // Equal results from equal inputs mean that the noise is repeatable and starts afresh
             // for each point set.
             EXPECT_EQ(SectionsOf(*t.P[0]), SectionsOf(*t.P[1]));
             // Guards the check above, which would also hold if no noise had been added.
             EXPECT_NE(SectionsOf(*t.P[0]), Row(12, 2));
             EXPECT_TRUE(t.h.Errors().empty());
         }},
        {"noise of 0.5 um is refused", &GUI_PointSet::AddNoiseXYZ, {"0.5"},
         [](PointSetEdits& t) { t.Points(Row(12, 2)); },
         [](PointSetEdits& t) {
             EXPECT_TRUE(t.ErrorSays("standard_deviation"));
             // A refused value must leave the points exactly as they were, not partly disturbed.
             EXPECT_EQ(SectionsOf(*t.P[0]), Row(12, 2));
         }},
        {"noise of 600 um is refused", &GUI_PointSet::AddNoiseXYZ, {"600"},
         [](PointSetEdits& t) { t.Points(Row(12, 2)); },
         [](PointSetEdits& t) {
             EXPECT_TRUE(t.ErrorSays("standard_deviation"));
             EXPECT_EQ(SectionsOf(*t.P[0]), Row(12, 2));
         }},
        {"normal noise without normals is refused", &GUI_PointSet::AddNoiseNormal, {"10"},
         [](PointSetEdits& t) { t.Points(Row(12, 2)); },
         [](PointSetEdits& t) {
             // The points carry no normals to move along; the error names the missing data and the
             // coordinates stay as they were.
             EXPECT_TRUE(t.ErrorSays("Nms"));
             EXPECT_EQ(SectionsOf(*t.P[0]), Row(12, 2));
         }},
        {"start index on one section asks only the point number", &GUI_PointSet::SetStartPoint, {"3", "2"},
         [](PointSetEdits& t) { t.Points(Row(5, 1)); },
         [](PointSetEdits& t) {
             // With one section the 3 is taken as the point number and the 2 is left over, which
             // proves that no section number was asked.
             EXPECT_EQ(t.left, 1);
             const Secs s = SectionsOf(*t.P[0]);
             // Point numbers count from 1, so number 3 is index 2. The size stays 5: the start
             // moves and no point is dropped.
             EXPECT_EQ(s[0].front(), Row(5, 1)[0][2]);
             EXPECT_EQ(s[0].size(), 5u);
         }},
        {"start index: point number 1 changes nothing", &GUI_PointSet::SetStartPoint, {"1"},
         [](PointSetEdits& t) { t.Points(Row(5, 1)); },
         [](PointSetEdits& t) {
             EXPECT_EQ(SectionsOf(*t.P[0]), Row(5, 1));
             EXPECT_TRUE(t.h.Warnings().empty());
         }},
        {"start index: section 2 of three", &GUI_PointSet::SetStartPoint, {"2", "2"},
         [](PointSetEdits& t) { t.Points(kThreeSections); },
         [](PointSetEdits& t) {
             const Secs s = SectionsOf(*t.P[0]);
             // Only the section named by the first argument changes; its number also counts from
             // 1, so 2 is index 1.
             EXPECT_EQ(s[0], kThreeSections[0]);
             EXPECT_EQ(s[1].front(), kThreeSections[1][1]);
         }},
        {"start index: section 4 of three", &GUI_PointSet::SetStartPoint, {"4", "1"},
         [](PointSetEdits& t) { t.Points(kThreeSections); },
         [](PointSetEdits& t) {
             EXPECT_EQ(t.h.Warnings(), Lines{"Section number must be equal to or smaller than the number of sections"});
             // The section number is checked before the point number is asked, so the second
             // argument is still there.
             EXPECT_EQ(t.left, 1);
             EXPECT_EQ(SectionsOf(*t.P[0]), kThreeSections);
         }},
        {"start index: section 0", &GUI_PointSet::SetStartPoint, {"0", "1"},
         [](PointSetEdits& t) { t.Points(kThreeSections); },
         [](PointSetEdits& t) {
             EXPECT_EQ(t.h.Warnings(), Lines{"Section number must be 1 or greater"});
             EXPECT_EQ(t.left, 1);
         }},
        {"start index: point 0", &GUI_PointSet::SetStartPoint, {"0"},
         [](PointSetEdits& t) { t.Points(Row(5, 1)); },
         [](PointSetEdits& t) { EXPECT_EQ(t.h.Warnings(), Lines{"Point number must be 1 or greater"}); }},
        {"start index: a point beyond every point", &GUI_PointSet::SetStartPoint, {"1", "8"},
         [](PointSetEdits& t) { t.Points(kThreeSections); },
         [](PointSetEdits& t) {
             // The command compares with the count of the whole point set: 8 is more than 7,
             // although section 1 has only 3 points.
             EXPECT_EQ(t.h.Warnings(), Lines{"Point number must be equal to or smaller than the number of points"});
             EXPECT_EQ(SectionsOf(*t.P[0]), kThreeSections);
         }},
        {"start index: a point beyond its section is left to the operation", &GUI_PointSet::SetStartPoint, {"2", "6"},
         [](PointSetEdits& t) { t.Points(kThreeSections); },
         [](PointSetEdits& t) {
             // 6 passes the command's check against the total of 7, but section 2 has only 2
             // points. The operation finds this out, so an error appears here in place of a
             // warning.
             EXPECT_TRUE(t.ErrorSays("point_index"));
             EXPECT_EQ(SectionsOf(*t.P[0]), kThreeSections);
         }},
        {"in-fill removes self-intersections also when the tolerance is refused", &GUI_PointSet::InFillSections, {"0"},
         [](PointSetEdits& t) {
             // The edge from (2, 1) to (1, -1) crosses the first edge at (1.5, 0), so (2, 0) and
             // (2, 1) form a loop.
             t.Points({{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, -1, 0}, {0, -1, 0}}, {{0, 3, 0}, {2, 3, 0}}});
         },
         [](PointSetEdits& t) {
             EXPECT_TRUE(t.ErrorSays("tolerance"));
             // The loop's two points are gone and the crossing itself is not added. The removal
             // comes before the tolerance is judged and is not undone when 0 is refused.
             EXPECT_EQ(SectionsOf(*t.P[0])[0], (std::vector<CPoint3f>{{0, 0, 0}, {1, -1, 0}, {0, -1, 0}}));
         }},
        {"in-fill spiral wants exactly one point set", &GUI_PointSet::InFillSpiral, {},
         [](PointSetEdits& t) {
             t.Points(Row(6, 1));
             t.Points(Row(6, 1));
         },
         [](PointSetEdits& t) {
             EXPECT_TRUE(t.RefusedSelection("This command will fill the selected point set with points."));
             EXPECT_EQ(SectionsOf(*t.P[0]), Row(6, 1));
         }},
    };
    RunTable(table);
}

// ---- projection, restriction and trimming ----

TEST_F(PointSetEdits, ProjectionRestrictionAndTrimming)
{
    // Each point's z equals its place in the list, 0 to 5, which makes it easy to see what a plane
    // cuts off. The break after z = 3 lets a trim empty one section and leave the other.
    const Secs column = {{{1, 1, 0}, {2, 1, 1}, {3, 1, 2}, {4, 1, 3}}, {{5, 1, 4}, {6, 1, 5}}};
    const std::vector<sCase> table = {
        {"min z", &GUI_PointSet::ForceMinZ, {"2.0"},
         [](PointSetEdits& t) { t.Points({{{0, 0, 1}, {0, 0, 2}, {0, 0, 3}}}); },
         [](PointSetEdits& t) { EXPECT_EQ(Zs(*t.P[0]), (std::vector<float>{2, 2, 3})); }},
        {"max x on two point sets", &GUI_PointSet::ForceMaxX, {"0"},
         [](PointSetEdits& t) {
             // Only x values above the limit are pulled down to it: 2 and 3 become 0, while -1 and
             // -4 stay. The y values show that the other coordinates are left alone.
             t.Points({{{-1, 5, 0}, {2, 5, 0}}});
             t.Points({{{3, 0, 0}, {-4, 7, 0}}});
         },
         [](PointSetEdits& t) {
             EXPECT_EQ(SectionsOf(*t.P[0]), (Secs{{{-1, 5, 0}, {0, 5, 0}}}));
             EXPECT_EQ(SectionsOf(*t.P[1]), (Secs{{{0, 0, 0}, {-4, 7, 0}}}));
         }},
        {"to the YZ plane", &GUI_PointSet::ProjectToPlaneYZ, {},
         [column](PointSetEdits& t) { t.Points(column); },
         [](PointSetEdits& t) {
             // Compared without a tolerance, since projecting to a coordinate plane must give
             // exactly zero.
             for (int g = 0; g < t.P[0]->GetNumPts(); ++g)
                 EXPECT_EQ(t.P[0]->get_Pts(g).x, 0.0f);
             EXPECT_EQ(t.P[0]->GetNumSec(), 2);
         }},
        {"onto a vector's plane", &GUI_PointSet::ProjectToVector, {},
         [column](PointSetEdits& t) {
             t.Points(column);
             // A second set on the other side of z = 0 shows that every selected point set is
             // projected and that the starting height does not matter.
             t.Points(Row(4, 1, -3.0f));
             t.Vec({0, 0, 5}, {0, 0, 1});
         },
         [](PointSetEdits& t) {
             for (CPointSet* ps : t.P)
                 for (float z : Zs(*ps))
                     EXPECT_NEAR(z, 5.0f, 1e-6f);
         }},
        {"trim between two facing planes", &GUI_PointSet::TrimByVectors, {},
         [column](PointSetEdits& t) {
             t.Points(column);
             // This plane keeps z of 1 and more, and the next, facing down, keeps z of 3 and less.
             // Points lying on a plane stay, so 1, 2 and 3 remain. The second section, at 4 and 5,
             // disappears altogether and leaves no empty section.
             t.Vec({0, 0, 1}, {0, 0, 1});
             t.Vec({0, 0, 3}, {0, 0, -1});
         },
         [](PointSetEdits& t) { EXPECT_EQ(SectionsOf(*t.P[0]), (Secs{{{2, 1, 1}, {3, 1, 2}, {4, 1, 3}}})); }},
        {"trim away every point: the point set is destroyed", &GUI_PointSet::TrimByVectors, {},
         [column](PointSetEdits& t) {
             t.Points(column);
             t.Vec({0, 0, 10}, {0, 0, 1});
         },
         [](PointSetEdits& t) {
             EXPECT_FALSE(t.InModel(t.P[0]));
             // The vector is the one entity left; P[0] no longer points to anything and is only
             // compared by address.
             EXPECT_EQ(vuz_test::AllEntities().size(), 1u);
             EXPECT_TRUE(t.h.Errors().empty());
         }},
        {"trim wants exactly one point set", &GUI_PointSet::TrimByVectors, {},
         [column](PointSetEdits& t) {
             t.Points(column);
             t.Points(column);
             t.Vec({0, 0, 10}, {0, 0, 1});
         },
         [column](PointSetEdits& t) {
             EXPECT_TRUE(t.RefusedSelection(
                 "This command will remove all points of the selected point set below the plane(s)."));
             EXPECT_EQ(SectionsOf(*t.P[0]), column);
             EXPECT_EQ(SectionsOf(*t.P[1]), column);
         }},
        {"a zero vector is no plane", &GUI_PointSet::TrimByVectors, {},
         [column](PointSetEdits& t) {
             // The first plane removes z = 0 and 1. The zero vector then raises the error, and the
             // first trim is kept.
             t.Points(column);
             t.Vec({0, 0, 2}, {0, 0, 1});
             t.Vec({0, 0, 0}, {0, 0, 0});
         },
         [](PointSetEdits& t) {
             EXPECT_TRUE(t.ErrorSays("Invalid direction"));
             // The first plane has already trimmed.
             EXPECT_EQ(Zs(*t.P[0]), (std::vector<float>{2, 3, 4, 5}));
         }},
    };
    RunTable(table);
}

// ---- smoothing, spacing and data reduction ----

const Secs kZigZag = {{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}}};

TEST_F(PointSetEdits, SmoothingSpacingAndReduction)
{
    // Both bounds are exclusive, as the cases for 0 and 180 show. The wording has to match the
    // command's warning exactly.
    const char* const kAngleWarning = "Angle must be greater than 0 and less then 180 degrees";
    const std::vector<sCase> table = {
        {"min angle 0 is refused", &GUI_PointSet::SmoothMinAngle, {"0"},
         [](PointSetEdits& t) { t.Points(kZigZag); },
         [kAngleWarning](PointSetEdits& t) {
             EXPECT_EQ(t.h.Warnings(), Lines{kAngleWarning});
             EXPECT_EQ(SectionsOf(*t.P[0]), kZigZag);
         }},
        {"min angle 180 is refused", &GUI_PointSet::SmoothMinAngle, {"180"},
         [](PointSetEdits& t) { t.Points(kZigZag); },
         [kAngleWarning](PointSetEdits& t) {
             EXPECT_EQ(t.h.Warnings(), Lines{kAngleWarning});
             EXPECT_EQ(SectionsOf(*t.P[0]), kZigZag);
         }},
        {"min angle 179.9 smooths", &GUI_PointSet::SmoothMinAngle, {"179.9"},
         [](PointSetEdits& t) { t.Points(kZigZag); },
         [](PointSetEdits& t) {
             EXPECT_TRUE(t.h.Errors().empty());
             // Every corner of the zigzag is 90 degrees, below the 179.9 asked for, so the points
             // must move.
             EXPECT_NE(SectionsOf(*t.P[0]), kZigZag);
         }},
        {"average smoothing, one pass", &GUI_PointSet::SmoothScansAve, {"1"},
         [](PointSetEdits& t) { t.Points(kZigZag); },
         [](PointSetEdits& t) {
             const Secs s = SectionsOf(*t.P[0]);
             EXPECT_EQ(s[0].front(), kZigZag[0].front());
             // Each inner point becomes the mean of itself and its two neighbours: (0 + 1 + 0) / 3
             // = 1/3, then (1 + 0 + 1) / 3 = 2/3. The second value needs the old heights; using
             // the smoothed 1/3 for its neighbour would give 4/9.
             EXPECT_NEAR(s[0][1].y, 1.0f / 3.0f, 1e-6f);
             EXPECT_NEAR(s[0][2].y, 2.0f / 3.0f, 1e-6f);
         }},
        {"normals smoothing without normals is refused", &GUI_PointSet::SmoothNormals, {"1"},
         [](PointSetEdits& t) { t.Points(kZigZag); },
         [](PointSetEdits& t) { EXPECT_TRUE(t.ErrorSays("normals")); }},
        {"uniform spacing keeps each section's count", &GUI_PointSet::SpacePointsUniformly, {},
         [](PointSetEdits& t) {
             t.Points({{{0, 0, 0}, {1, 0, 0}, {1.5f, 0, 0}, {4, 0, 0}}, {{0, 1, 0}, {0.1f, 1, 0}, {2, 1, 0}}});
         },
         [](PointSetEdits& t) {
             const Secs s = SectionsOf(*t.P[0]);
             ASSERT_EQ(s.size(), 2u);
             ASSERT_EQ(s[0].size(), 4u);
             ASSERT_EQ(s[1].size(), 3u);
             // Each section is spaced by its own length: 4 over three gaps is 4/3, and in the
             // second section 2 over two gaps is 1.
             EXPECT_NEAR(s[0][1].x, 4.0f / 3.0f, 1e-5f);
             EXPECT_NEAR(s[0][2].x, 8.0f / 3.0f, 1e-5f);
             EXPECT_NEAR(s[1][1].x, 1.0f, 1e-5f);
         }},
        {"10.9 points per section truncate to 10", &GUI_PointSet::UniformSpacingN, {"10.9"},
         [](PointSetEdits& t) { t.Points(Row(12, 2)); },
         [](PointSetEdits& t) {
             const Secs s = SectionsOf(*t.P[0]);
             ASSERT_EQ(s.size(), 2u);
             // Both sections grow from 6 points to 10, so the number applies to each section and
             // not to the whole set.
             EXPECT_EQ(s[0].size(), 10u);
             EXPECT_EQ(s[1].size(), 10u);
         }},
        {"0.5 points per section truncate to 0, which the operation refuses", &GUI_PointSet::UniformSpacingN, {"0.5"},
         [](PointSetEdits& t) { t.Points(Row(12, 2)); },
         [](PointSetEdits& t) {
             // The command passes the truncated 0 on, and the operation's error names its own
             // parameter.
             EXPECT_TRUE(t.ErrorSays("num_pts_each_section"));
             EXPECT_EQ(SectionsOf(*t.P[0]), Row(12, 2));
         }},
        {"a count no integer holds is refused too", &GUI_PointSet::UniformSpacingN, {"1e20"},
         [](PointSetEdits& t) { t.Points(Row(12, 2)); },
         [](PointSetEdits& t) { EXPECT_TRUE(t.ErrorSays("num_pts_each_section")); }},
        {"uniform spacing (N) wants exactly one point set", &GUI_PointSet::UniformSpacingN, {"10"},
         [](PointSetEdits& t) {
             t.Points(Row(12, 2));
             t.Points(Row(12, 2));
         },
         [](PointSetEdits& t) {
             EXPECT_TRUE(
                 t.RefusedSelection("This command will unify the space between point for the selected point set."));
             // The selection is refused before the number is asked for, so the 10 is left over.
             EXPECT_EQ(t.left, 1);
         }},
        {"distance reduction: one count per point set, in order", &GUI_PointSet::PerformDataReductionDist, {"2.5"},
         [](PointSetEdits& t) {
             // Along this row 0, 3, 6 and 9 are kept, since two steps reach only about 2.06: 6 of
             // 10 go. The row of 4 keeps 0 and 3. The row of 3 keeps its last point although it is
             // closer than 2.5, so just 1 goes.
             t.Points(Row(10, 1));
             t.Points(Row(4, 1));
             t.Points(Row(3, 1));
         },
         [](PointSetEdits& t) {
             // Kept: every point 2.5 or more from the last kept one, and the last point.
             EXPECT_EQ(t.h.Texts(), (Lines{"6 points removed", "2 points removed", "1 points removed"}));
             EXPECT_EQ(t.P[0]->GetNumPts(), 4);
         }},
        {"chordal reduction of a straight row", &GUI_PointSet::PerformDataReductionChord, {"0.01"},
         [](PointSetEdits& t) { t.Points({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}}); },
         [](PointSetEdits& t) {
             // The two inner points lie on the straight line between the ends, so their deviation
             // of 0 is within 0.01 and only the ends stay.
             EXPECT_EQ(t.h.Texts(), Lines{"2 points removed"});
             EXPECT_EQ(SectionsOf(*t.P[0]), (Secs{{{0, 0, 0}, {3, 0, 0}}}));
         }},
    };
    RunTable(table);
}

} // namespace

} // namespace pointset_edit_test
