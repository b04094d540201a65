// The point-set commands that fit axes and features, replace a point set by its parts (at a point
// number, a value, the view's clipping planes, a cylinder or a cutter outline) and build arcs, offset
// profiles and scan paths; run through the one-shot launcher on the command harness.
#include "VUZ/Commands/tests/command_harness.h"

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_PointSet.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Types/VUZ_Constants.h"
#include "VUZ/Types/VUZ_LinePlane.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace pointset_segment_test {

using namespace VUZ;
using command_test::Lines;

namespace {

using Handler = void (GUI_PointSet::*)();
using Pts = std::vector<CPoint3f>;
using Sections = std::vector<Pts>;

// Substring search, so a test can look for a phrase inside a line whose prefix it does not spell
// out; an empty list gives false.
bool Contains(const Lines& lines, const char* text)
{
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos)
            return true;
    return false;
}

// Flattens a point set into nested vectors, so one EXPECT_EQ checks the section breaks, the order
// of the points and their coordinates together. The comparison is exact, which suits commands that
// should copy points and not recompute them.
Sections SectionsOf(const CPointSet& ps)
{
    Sections out;
    for (int s = 0; s < ps.GetNumSec(); ++s) {
        const CPointSet_Section& sec = ps.GetSection(s);
        Pts pts;
        for (int i = 0; i < sec.GetNumPts(); ++i)
            pts.push_back(sec.get_Pts(i));
        out.push_back(pts);
    }
    return out;
}

// Points in one section with x rising by 0.5 and y cycling through 0, 0.25 and 0.5. Row(4) gives
// (0, 0), (0.5, 0.25), (1, 0.5) and (1.5, 0), all at height z. These values are exact in float,
// and the rising x keeps the points distinct, so a misplaced one shows in a comparison.
Pts Row(int n, float z = 1.0f)
{
    Pts p;
    for (int i = 0; i < n; ++i)
        p.emplace_back(0.5f * static_cast<float>(i), 0.25f * static_cast<float>(i % 3), z);
    return p;
}

// Evenly spaced points in a plane of constant z, which makes their mean the centre. The 0.1 radian
// start keeps the samples off the x and y axes for n = 100, where the step is about 0.0628 and a
// quarter turn is 25 whole steps.
Pts Circle(int n, float radius, CPoint3f centre)
{
    Pts p;
    for (int i = 0; i < n; ++i) {
        const double a = TwoPi * i / n + 0.1;
        p.push_back(centre +
                    CPoint3f(static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a)), 0.0f));
    }
    return p;
}

// A cloud with no symmetry and no zero inertia products.
Pts Cloud(int n, float shift)
{
    Pts p;
    // The two remainders make y and z jump about while x grows steadily. For i = 3 and shift 0 the
    // point is (2.1, 0.3 * 2, 0.2 * 4 + 0.3), that is (2.1, 0.6, 1.1).
    for (int i = 0; i < n; ++i)
        p.emplace_back(shift + 0.7f * static_cast<float>(i), 0.3f * static_cast<float>((i * i) % 7),
                       0.2f * static_cast<float>((5 * i) % 11) + 0.1f * static_cast<float>(i));
    return p;
}

// Takes double points, so float coordinates are widened before the subtraction and the difference
// is not rounded to float.
double Dist(const CPoint3d& a, const CPoint3d& b) { return (a - b).Mag(); }

// Fixture for tests that build sources, launch one handler and inspect the global entity list. The
// usual order is Fresh, then Run, then Made or InModel. What counts as a result is decided by the
// names in sources, so an entity a test creates itself has to be registered there.
class PointSetShapes : public ::testing::Test {
public:
    // The view and the clipping switch are reached through static calls and outlive a single test,
    // so each test starts by putting both into a known state.
    void SetUp() override
    {
        command_test::CommandHarness::View().Reset();
        Switches().m_ClippingPlanes.SwitchOff();
    }
    // Undoes the zoom and the clipping planes that a test may have left on, so tests that run
    // later in the same process do not inherit them.
    void TearDown() override
    {
        Switches().m_ClippingPlanes.SwitchOff();
        command_test::CommandHarness::View().Reset();
    }
    // Returns a reference, so switching the planes through it acts on the viewport itself.
    static CViewport_Switches& Switches() { return Viewport.GetSwitches(); }

    // A selected, unlocked model point set; the sections given.
    CPointSet* Source(const Sections& sections, int size = 1, ERenderType type = RENDER_POINTS)
    {
        // The pointer is not owned by the test. A command that replaces the set destroys it, so
        // callers that still need to identify it after Run must take its name beforehand.
        auto* ps = new CPointSet;
        // The flag i == 0 starts a new section at the first point of each inner vector. Two
        // vectors of 5 points thus become two sections and not one of 10; an empty vector adds
        // nothing.
        for (const Pts& sec : sections)
            for (std::size_t i = 0; i < sec.size(); ++i)
                ps->Modify.AddPoint(sec[i], i == 0);
        ps->SetRenderSize(static_cast<float>(size));
        ps->SetRenderType(type);
        ps->SetSelected(true);
        ps->Unlock();
        // Registering the name is what keeps this set out of Made and lets In find it.
        sources.insert(ps->GetName().GetString());
        return ps;
    }

    // An empty model, then the sources: render sizes from firstSize up, types alternating.
    std::vector<CPointSet*> Fresh(const std::vector<Sections>& inputs = {}, int firstSize = 1,
                                  ERenderType even = RENDER_POINTS, ERenderType odd = RENDER_POINTS)
    {
        // The model and the name list are emptied together, so both Made and In start from nothing
        // for the next case.
        command_test::CommandHarness::ClearModel();
        sources.clear();
        std::vector<CPointSet*> in;
        // With firstSize 2 the sources get sizes 2, 3, 4 and so on, and the render type follows
        // the parity of the index. The differing settings let a test see which source a part took
        // its own from.
        for (std::size_t i = 0; i < inputs.size(); ++i)
            in.push_back(Source(inputs[i], firstSize + static_cast<int>(i), i % 2 ? odd : even));
        return in;
    }

    // Runs the handler in script mode; the arguments it left.
    int Run(Handler member, const std::vector<std::string>& args = {})
    {
        // Clears warnings, texts and errors first, so that what a test reads afterwards belongs to
        // this run alone, even when a check launches a second command.
        h.ClearOutput();
        return h.LaunchScripted(member, args);
    }

    // Entities of kind T in the model that the test did not make itself, in creation order.
    template <class T>
    std::vector<T*> Made()
    {
        // Walks the global list from its head and relies on new entities being appended, since
        // tests index the result by order of creation. The dynamic_cast filters by kind; with T =
        // CRealEntity it lets entities of different kinds through. The pointers hold only until a
        // later command or Fresh destroys the entities.
        std::vector<T*> r;
        for (auto* p = CParallelLinkListElement<CRealEntity>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
            if (T* e = dynamic_cast<T*>(p->GetPtr()); e && !sources.count(e->GetName().GetString()))
                r.push_back(e);
        return r;
    }
    // The i-th entity of kind T that the test made.
    template <class T>
    T* In(std::size_t i)
    {
        // The same walk as Made with the name test reversed, for checks that are not handed the
        // vector from Fresh. An index past the end gives nullptr.
        std::vector<T*> all;
        for (auto* p = CParallelLinkListElement<CRealEntity>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
            if (T* e = dynamic_cast<T*>(p->GetPtr()); e && sources.count(e->GetName().GetString()))
                all.push_back(e);
        return i < all.size() ? all[i] : nullptr;
    }
    // Whether the source is still in the model: asked by its name, which no new entity takes.
    static bool InModel(const std::string& name)
    {
        // Compares text and never touches the source pointer, so it can be asked after the source
        // has been destroyed.
        for (auto* p = CParallelLinkListElement<CRealEntity>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
            if (name == p->GetPtr()->GetName().GetString())
                return true;
        return false;
    }
    // Copies the name into a string of its own, which stays valid when the entity goes.
    static std::string NameOf(const CRealEntity* e) { return e->GetName().GetString(); }

    command_test::CommandHarness h;
    // By name: a destroyed source's address may come back for a new entity, its name never.
    std::set<std::string> sources;
};

// ---- axes and features ----

TEST_F(PointSetShapes, AxesAndFeatures)
{
    // One row per command run. The check gets the fixture as a parameter because the lambdas in
    // the table capture nothing. An ASSERT that fails inside a check leaves only that lambda, so
    // the loop still goes on to the next row.
    struct sCase {
        const char* name;
        Handler handler;
        std::vector<Sections> inputs;
        Lines warnings;
        std::function<void(PointSetShapes&)> check;
    };
    const sCase cases[] = {
        {"circle of radius 5 at height 2",
         &GUI_PointSet::ExtractCircle,
         {{Circle(100, 5.0f, CPoint3f(0, 0, 2))}},
         {},
         [](PointSetShapes& t) {
             const auto circles = t.Made<CPointSet>();
             const auto vectors = t.Made<CVector>();
             ASSERT_EQ(circles.size(), 1u);
             ASSERT_EQ(vectors.size(), 2u);
             const CPointSet& c = *circles[0];
             // The circle has 50 points although the source has 100: it is sampled anew from the
             // fit and is not a copy of the input.
             ASSERT_EQ(c.GetNumPts(), 50);
             EXPECT_EQ(c.GetRenderSize(), 1);
             // The source is drawn as points, so polylines here show that the command sets the
             // type itself.
             EXPECT_EQ(c.GetRenderType(), RENDER_POLYLINES);
             for (int i = 0; i < 50; ++i) {
                 EXPECT_NEAR(Dist(c.get_Pts(i), CPoint3d(0, 0, 2)), 5.0, 1e-3);
                 EXPECT_NEAR(c.get_Pts(i).z, 2.0, 1e-3);
             }
             // First the radius to the circle's first point, then the axis.
             EXPECT_NEAR(Dist(vectors[0]->GetOrigin(), CPoint3d(0, 0, 2)), 0.0, 1e-3);
             // The length of the vector carries the fitted radius, and its end has to meet the
             // first point of the new circle.
             EXPECT_NEAR(vectors[0]->GetMagnitude(), 5.0, 1e-3);
             EXPECT_NEAR(Dist(vectors[0]->GetEnd(), c.get_Pts(0)), 0.0, 1e-3);
             EXPECT_NEAR(Dist(vectors[1]->GetOrigin(), CPoint3d(0, 0, 2)), 0.0, 1e-3);
             EXPECT_NEAR(vectors[1]->GetMagnitude(), 5.0, 1e-3);
             // The sign is left open: a circle's normal may point either way along z.
             EXPECT_NEAR(std::fabs(vectors[1]->GetDirection().z), 1.0, 1e-4);
         }},
        {"circle from sources of 2 and 100 points",
         &GUI_PointSet::ExtractCircle,
         {{Row(2)}, {Circle(100, 1.0f, CPoint3f(3, 0, 0))}},
         {"Too few point in point set to extract circle"},
         [](PointSetShapes& t) {
             // The source of 2 points gives the warning and no entities, and does not stop the one
             // of 100 points from being fitted.
             ASSERT_EQ(t.Made<CPointSet>().size(), 1u);
             // One sample point is enough here, because the previous case checks the whole circle.
             EXPECT_NEAR(Dist(t.Made<CPointSet>()[0]->get_Pts(7), CPoint3d(3, 0, 0)), 1.0, 1e-3);
             EXPECT_EQ(t.Made<CVector>().size(), 2u);
         }},
        {"sphere of radius 3 about (1, 1, 1)",
         &GUI_PointSet::ExtractSphere,
         {{[] {
             Pts p;
             // The half step in th keeps the samples off the poles: the first ring lies at Pi /
             // 16. The grid gives 8 * 16 = 128 points, spread symmetrically about the centre.
             for (int i = 0; i < 8; ++i)
                 for (int j = 0; j < 16; ++j) {
                     const double th = Pi * (i + 0.5) / 8, ph = TwoPi * j / 16;
                     p.emplace_back(static_cast<float>(1 + 3 * std::sin(th) * std::cos(ph)),
                                    static_cast<float>(1 + 3 * std::sin(th) * std::sin(ph)),
                                    static_cast<float>(1 + 3 * std::cos(th)));
                 }
             return p;
         }()}},
         {},
         [](PointSetShapes& t) {
             const auto v = t.Made<CVector>();
             ASSERT_EQ(v.size(), 1u);
             EXPECT_NEAR(Dist(v[0]->GetOrigin(), CPoint3d(1, 1, 1)), 0.0, 1e-3);
             // The direction is compared exactly: a sphere has no axis of its own, and the vector
             // stands along +z with the radius as its length.
             EXPECT_EQ(v[0]->GetDirection().z, 1.0);
             EXPECT_NEAR(v[0]->GetMagnitude(), 3.0, 1e-3);
         }},
        {"primary axis of the box (0, 0, 0)-(6, 8, 0)",
         &GUI_PointSet::ExtractPrincipalPrimary,
         {{{CPoint3f(0, 0, 0), CPoint3f(6, 8, 0), CPoint3f(1, 1, 0), CPoint3f(5, 6, 0), CPoint3f(3, 4, 0)}}},
         {},
         [](PointSetShapes& t) {
             const auto v = t.Made<CVector>();
             ASSERT_EQ(v.size(), 1u);
             CPointSet& src = *t.In<CPointSet>(0);
             // The length is half the diagonal of the bounding box: sqrt(36 + 64) / 2 = 5.
             EXPECT_EQ(v[0]->GetMagnitude(), 5.0);
             // The centre of mass is (3, 3.8, 0) while the middle of the box is (3, 4, 0), so this
             // tells the two possible origins apart.
             EXPECT_EQ(v[0]->GetOrigin(), CPoint3d(src.GetCenMass()));
             EXPECT_EQ(v[0]->GetDirection(), CPoint3d(src.Extract.PrincipalAxis(0)));
         }},
        {"secondary and tertiary axes of a planar set",
         &GUI_PointSet::ExtractPrincipalSecondary,
         {{{CPoint3f(0, 0, 0), CPoint3f(6, 0, 0), CPoint3f(0, 2, 0), CPoint3f(6, 2, 0), CPoint3f(3, 1, 0)}}},
         {},
         [](PointSetShapes& t) {
             // The source is still in the model after the command, so the expected axis can be
             // worked out from it afterwards. PrincipalAxis takes 0, 1 and 2 for primary,
             // secondary and tertiary.
             CPointSet& src = *t.In<CPointSet>(0);
             ASSERT_EQ(t.Made<CVector>().size(), 1u);
             EXPECT_EQ(t.Made<CVector>()[0]->GetDirection(), CPoint3d(src.Extract.PrincipalAxis(1)));
             // The tertiary axis is the plane's normal, the same vector from either menu row.
             t.Run(&GUI_PointSet::ExtractPrincipalTertiary);
             // Fetched again because the second run adds to the first one's result; the tertiary
             // vector is the later of the two and so has index 1.
             const auto v = t.Made<CVector>();
             ASSERT_EQ(v.size(), 2u);
             EXPECT_EQ(v[1]->GetDirection(), CPoint3d(src.Extract.PrincipalAxis(2)));
             EXPECT_NEAR(std::fabs(v[1]->GetDirection().z), 1.0, 1e-5);
             // Half the box diagonal again, here for a box of 6 by 2: sqrt(36 + 4) / 2.
             EXPECT_EQ(v[1]->GetMagnitude(), 0.5 * std::sqrt(40.0));
         }},
        {"principal axes of three sets",
         &GUI_PointSet::ExtractPrincipalAxes,
         {{Cloud(20, 0.0f)}, {Cloud(12, 3.0f)}, {Cloud(30, -2.0f)}},
         {},
         [](PointSetShapes& t) {
             const auto lines = t.Made<CLineSet>();
             ASSERT_EQ(lines.size(), 3u);
             // One line set per source, holding the three axes as three lines, rather than three
             // vectors per source.
             for (const CLineSet* l : lines) {
                 EXPECT_EQ(l->GetRenderSize(), 3);
                 EXPECT_EQ(l->GetNumLines(), 3);
                 EXPECT_FALSE(shell_test::HeldByCreator(l));
             }
         }},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(c.inputs);
        EXPECT_EQ(Run(c.handler), 0);
        EXPECT_EQ(h.Warnings(), c.warnings);
        // The streamed Errors()[0] is evaluated only when the expectation fails, and then the list
        // is not empty.
        EXPECT_TRUE(h.Errors().empty()) << h.Errors()[0];
        c.check(*this);
        // Goes over new entities of whatever kind, so a vector or line set still held by the
        // command that made it is caught even if the row's own check does not look.
        for (CRealEntity* e : Made<CRealEntity>())
            EXPECT_FALSE(shell_test::HeldByCreator(e)) << e->GetName().GetString();
    }
}

TEST_F(PointSetShapes, SecondaryAxisStatesItsOwnRequest)
{
    // Launched without making a source, so the command has nothing to work on and prints what it
    // needs instead.
    EXPECT_EQ(Run(&GUI_PointSet::ExtractPrincipalSecondary), 0);
    const Lines shown = h.Texts();
    // Three lines: the purpose, a heading and one requirement. The last is searched for a phrase
    // because it begins with a count and the name of the entity kind.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "This command will extract the principal secondary axis from the selected point set(s).");
    EXPECT_TRUE(Contains(shown, "From which the principal secondary axis has to be extracted."));
}

// ---- segmentation at a number or a value ----

TEST_F(PointSetShapes, SegmentationAtANumberOrAValue)
{
    const Pts ten = Row(10);
    // A row with empty parts expects each source to survive unchanged; otherwise parts holds one
    // pair per source, in the order of inputs.
    struct sCase {
        const char* name;
        Handler handler;
        std::vector<Sections> inputs;
        std::vector<std::string> args;
        Lines warnings, texts;
        // The parts, first and second, of each source in order; empty: the sources stay.
        std::vector<std::pair<Sections, Sections>> parts;
    };
    // The middle point lies exactly on the value 5 and shows which side gets a tie: points with z
    // at or above the value form the first part, so 5 and 9 go there and 1 goes to the second.
    const Pts z159 = {CPoint3f(0, 0, 1), CPoint3f(1, 0, 5), CPoint3f(2, 0, 9)};
    // The two rows share their first x and y values, so the different z is what shows that a part
    // came from the right source.
    const Pts three = Row(3), four = Row(4, 2.0f);
    // Point numbers start at 1, and the point at the split belongs to both parts. With n = 7 on
    // ten points the first part has indices 0 to 6 and the second 6 to 9, which is 7 + 4 = 11
    // points. The number counts across sections, and each part comes out as one section. One
    // source that is too short refuses the whole request: with 50 and 5 points and n = 20, the
    // longer set stays whole too.
    const sCase cases[] = {
        {"n = 1", &GUI_PointSet::SegmentAtPointNumber, {{ten}}, {"1"}, {}, {}, {{{{ten[0]}}, {ten}}}},
        {"n = 10", &GUI_PointSet::SegmentAtPointNumber, {{ten}}, {"10"}, {}, {}, {{{ten}, {{ten[9]}}}}},
        {"n = 11",
         &GUI_PointSet::SegmentAtPointNumber,
         {{ten}},
         {"11"},
         {"Segmentation point number exceeds number of points"},
         {},
         {}},
        {"n = 0",
         &GUI_PointSet::SegmentAtPointNumber,
         {{ten}},
         {"0"},
         {"Segmentation point number must be greater then zero"},
         {},
         {}},
        {"50 and 5 points, n = 20",
         &GUI_PointSet::SegmentAtPointNumber,
         {{Row(50)}, {Row(5)}},
         {"20"},
         {"Segmentation point number exceeds number of points"},
         {},
         {}},
        {"two sections, n = 7",
         &GUI_PointSet::SegmentAtPointNumber,
         {{Pts(ten.begin(), ten.begin() + 5), Pts(ten.begin() + 5, ten.end())}},
         {"7"},
         {},
         {},
         {{{Pts(ten.begin(), ten.begin() + 7)}, {Pts(ten.begin() + 6, ten.end())}}}},
        {"two sources, n = 2",
         &GUI_PointSet::SegmentAtPointNumber,
         {{three}, {four}},
         {"2"},
         {},
         {},
         {{{{three[0], three[1]}}, {{three[1], three[2]}}}, {{{four[0], four[1]}}, {{four[1], four[2], four[3]}}}}},
        {"z = 5 on 1, 5, 9",
         &GUI_PointSet::SegmentPlaneInZ,
         {{z159}},
         {"5"},
         {},
         {},
         {{{{z159[1], z159[2]}}, {{z159[0]}}}}},
        {"z above every point",
         &GUI_PointSet::SegmentPlaneInZ,
         {{z159}},
         {"10"},
         {},
         {"No points lie on 'z' plane to segment"},
         {}},
        {"two sets for one request",
         &GUI_PointSet::SegmentPlaneInZ,
         {{z159}, {z159}},
         {"5"},
         {},
         {"This command will segment the selected point set at the specified z axis value.",
          "Entity requirements and order:",
          std::string(" 1 ") + CSelectionList::KindName(CSelectionList::PointSet) +
              " => On which segmentation will occur."},
         {}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CPointSet*> in = Fresh(c.inputs, 2, RENDER_POINTS, RENDER_POLYLINES);
        // Names are taken before the run, because a split destroys the sources and leaves the
        // pointers in this vector dangling.
        std::vector<std::string> names;
        for (const CPointSet* p : in)
            names.push_back(NameOf(p));
        // The std::string makes this a comparison of text and not of pointers. In this one row the
        // selection is refused before the value is read, so one argument is left over and Run
        // gives 1.
        const bool verified = c.name != std::string("two sets for one request");
        EXPECT_EQ(Run(c.handler, c.args), verified ? 0 : 1);
        EXPECT_EQ(h.Warnings(), c.warnings);
        EXPECT_EQ(h.Texts(), c.texts);
        EXPECT_TRUE(h.Errors().empty());
        const auto made = Made<CPointSet>();
        // An ASSERT, because the loop below indexes two results per source and must not run on a
        // shorter list.
        ASSERT_EQ(made.size(), 2 * c.parts.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            // The sources stay or go together, so one condition serves them all. They are
            // dereferenced only in the branch where they still exist.
            EXPECT_EQ(InModel(names[i]), c.parts.empty());
            if (c.parts.empty()) {
                EXPECT_EQ(SectionsOf(*in[i]), c.inputs[i]);
            }
        }
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            // Source i has its parts at 2 * i and 2 * i + 1: 0 and 1 for the first source, 2 and 3
            // for the second.
            CPointSet& first = *made[2 * i];
            CPointSet& second = *made[2 * i + 1];
            EXPECT_EQ(SectionsOf(first), c.parts[i].first);
            EXPECT_EQ(SectionsOf(second), c.parts[i].second);
            // The first part is made first and takes the lower number.
            EXPECT_LT(first.GetName().GetString(), std::string(second.GetName().GetString()));
            for (const CPointSet* part : {&first, &second}) {
                // Fresh was given a first size of 2, so parts of source i must carry size 2 + i,
                // and the type by parity likewise.
                EXPECT_EQ(part->GetRenderSize(), static_cast<int>(2 + i));
                EXPECT_EQ(part->GetRenderType(), i % 2 ? RENDER_POLYLINES : RENDER_POINTS);
                EXPECT_FALSE(shell_test::HeldByCreator(part));
            }
        }
    }
}

TEST_F(PointSetShapes, ErrorValueSplitAndItsRefusal)
{
    // Measured from the plane z = 0 with normal +z, the error of each point equals its height: 1,
    // 3 and 2.
    CPointSet* withErrors = Source({{CPoint3f(0, 0, 1), CPoint3f(1, 0, 3), CPoint3f(2, 0, 2)}});
    // The error values have to exist before the command runs, since it splits by them and does not
    // compute them.
    withErrors->Analyse.ErrorFromPlane(CPlane3f(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1)));
    const std::string split = NameOf(withErrors);
    EXPECT_EQ(Run(&GUI_PointSet::SegmentErrorValue, {"2"}), 0);
    EXPECT_FALSE(InModel(split));
    auto parts = Made<CPointSet>();
    ASSERT_EQ(parts.size(), 2u);
    // Values at or above 2 go to the first part and keep their source order, so 3 comes before 2.
    // The point with error exactly 2 is in this part.
    EXPECT_EQ(SectionsOf(*parts[0]), (Sections{{CPoint3f(1, 0, 3), CPoint3f(2, 0, 2)}}));
    EXPECT_EQ(SectionsOf(*parts[1]), (Sections{{CPoint3f(0, 0, 1)}}));
    // Checked before an element is read. The split must carry the error values over along with the
    // points.
    ASSERT_NE(parts[0]->GetSection(0).get_Err(), nullptr);
    EXPECT_EQ(parts[0]->GetSection(0).get_Err(0), 3.0);

    // No error values: the operation's null-pointer failure; the parts stay, empty and unlocked.
    Fresh();
    CPointSet* plain = Source({Row(4)});
    // The result is still 0: the value was read before the operation failed, and the failure
    // arrives as an error line, not as an exception in the test.
    EXPECT_EQ(Run(&GUI_PointSet::SegmentErrorValue, {"0.5"}), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("pSec->Err"), std::string::npos) << h.Errors()[0];
    EXPECT_NE(h.Errors()[0].find("Null Pointer"), std::string::npos) << h.Errors()[0];
    EXPECT_TRUE(InModel(NameOf(plain)));
    // The source is given up only after a successful split, so here it keeps its points.
    EXPECT_EQ(SectionsOf(*plain), Sections{Row(4)});
    parts = Made<CPointSet>();
    ASSERT_EQ(parts.size(), 2u);
    for (const CPointSet* p : parts) {
        EXPECT_EQ(p->GetNumPts(), 0);
        EXPECT_FALSE(shell_test::HeldByCreator(p));
    }

    // Every point on one side: the text, no parts left.
    Fresh();
    // The errors are 1 and 3, both below the 7 asked for, so one side would be empty.
    withErrors = Source({{CPoint3f(0, 0, 1), CPoint3f(1, 0, 3)}});
    withErrors->Analyse.ErrorFromPlane(CPlane3f(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1)));
    EXPECT_EQ(Run(&GUI_PointSet::SegmentErrorValue, {"7"}), 0);
    // (The redraw that follows adds the error statistics.)
    ASSERT_FALSE(h.Texts().empty());
    // Only the first text is compared, because more lines can follow it.
    EXPECT_EQ(h.Texts()[0], "No error value or no points lie within error values to segment");
    EXPECT_TRUE(InModel(NameOf(withErrors)));
    EXPECT_TRUE(Made<CPointSet>().empty());
}

// ---- clipping by the view's planes, a cylinder and a cutter ----

TEST_F(PointSetShapes, Clipping)
{
    // The top view about the origin: horizontal normal +Y, vertical normal +X.
    struct sCase {
        const char* name;
        Handler handler;
        bool planesShown;
        double zoom;
        std::vector<Sections> inputs;
        Lines warnings, texts;
        // Per source: its parts (first, second); a source without parts stays.
        std::vector<std::pair<Sections, Sections>> parts;
    };
    // The y values run -1, -1, 1, 1, -1. The +Y side is the first part with one section, while the
    // other side is met twice and keeps the gap as a break between two sections.
    const Pts twice = {CPoint3f(0.5f, -1, 0), CPoint3f(1, -1, 0), CPoint3f(1.5f, 1, 0), CPoint3f(2, 1, 0),
                       CPoint3f(2.5f, -1, 0)};
    const Pts leftRight = {CPoint3f(-1, 0.5f, 0), CPoint3f(1, 0.5f, 0), CPoint3f(2, -0.5f, 0)};
    // Wholly on the +X side, so this set is not split even though the sets before and after it
    // are.
    const Pts right = {CPoint3f(1, 0.5f, 0), CPoint3f(2, -0.5f, 0)};
    // The point with x = 0 lies on the vertical plane and counts with the +X side.
    const Pts mixed = {CPoint3f(-2, -0.5f, 1), CPoint3f(0, -0.5f, 1), CPoint3f(3, 0.5f, 1)};
    // Distances from the view axis are 0.3, 0.6 and 0.2; the heights 0, 5 and 9 must not matter.
    // The radius is 0.5 / zoom and the outside is the first part. At zoom 1 only 0.6 is outside,
    // at zoom 2 (radius 0.25) both 0.3 and 0.6 are, and at zoom 0.5 (radius 1) none is.
    const Pts ring = {CPoint3f(0.3f, 0, 0), CPoint3f(0, 0.6f, 5), CPoint3f(-0.2f, 0, 9)};
    const sCase cases[] = {
        {"horizontal, a section crossing twice",
         &GUI_PointSet::SegmentClipHorizontal,
         true,
         1.0,
         {{twice}},
         {},
         {},
         {{{{twice[2], twice[3]}}, {{twice[0], twice[1]}, {twice[4]}}}}},
        {"horizontal, planes hidden",
         &GUI_PointSet::SegmentClipHorizontal,
         false,
         1.0,
         {{twice}},
         {"Clipping planes are not active"},
         {},
         {}},
        {"vertical, three sources, one on one side",
         &GUI_PointSet::SegmentClipVertical,
         true,
         1.0,
         {{leftRight}, {right}, {mixed}},
         {},
         {},
         {{{{leftRight[1], leftRight[2]}}, {{leftRight[0]}}}, {}, {{{mixed[1], mixed[2]}}, {{mixed[0]}}}}},
        {"cylinder at zoom 1: radius 0.5",
         &GUI_PointSet::SegmentClipCylindrical,
         true,
         1.0,
         {{ring}},
         {},
         {},
         {{{{ring[1]}}, {{ring[0]}, {ring[2]}}}}},
        {"cylinder at zoom 2: radius 0.25",
         &GUI_PointSet::SegmentClipCylindrical,
         true,
         2.0,
         {{ring}},
         {},
         {},
         {{{{ring[0], ring[1]}}, {{ring[2]}}}}},
        {"cylinder at zoom 0.5: every point inside",
         &GUI_PointSet::SegmentClipCylindrical,
         true,
         0.5,
         {{ring}},
         {},
         {},
         {{}}},
        {"cylinder, planes hidden, nothing selected",
         &GUI_PointSet::SegmentClipCylindrical,
         false,
         1.0,
         {},
         {"Clipping planes are not active"},
         {},
         {}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.planesShown)
            Switches().m_ClippingPlanes.SwitchOn();
        else
            Switches().m_ClippingPlanes.SwitchOff();
        command_test::CommandHarness::View().ZoomSetZoom(c.zoom);
        const std::vector<CPointSet*> in = Fresh(c.inputs, 2, RENDER_POLYLINES, RENDER_POINTS);
        std::vector<std::string> names;
        for (const CPointSet* p : in)
            names.push_back(NameOf(p));
        EXPECT_EQ(Run(c.handler), 0);
        EXPECT_EQ(h.Warnings(), c.warnings);
        EXPECT_EQ(h.Texts(), c.texts);
        EXPECT_TRUE(h.Errors().empty());
        const auto made = Made<CPointSet>();
        // A running index, because an uncut source has no results. In the vertical case the third
        // source's parts are at 2 and 3, where 2 * i would give 4.
        std::size_t next = 0;
        for (std::size_t i = 0; i < in.size(); ++i) {
            // The size test comes first: refused rows list no parts at all, so parts[i] would be
            // out of range there.
            const bool cut = i < c.parts.size() && !c.parts[i].first.empty();
            EXPECT_EQ(InModel(names[i]), !cut);
            if (!cut) {
                EXPECT_EQ(SectionsOf(*in[i]), c.inputs[i]);
                continue;
            }
            // Guards the two accesses below when fewer parts were made than expected.
            ASSERT_GE(made.size(), next + 2);
            EXPECT_EQ(SectionsOf(*made[next]), c.parts[i].first);
            EXPECT_EQ(SectionsOf(*made[next + 1]), c.parts[i].second);
            for (const CPointSet* part : {made[next], made[next + 1]}) {
                EXPECT_EQ(part->GetRenderSize(), static_cast<int>(2 + i));
                EXPECT_EQ(part->GetRenderType(), i % 2 ? RENDER_POINTS : RENDER_POLYLINES);
                EXPECT_FALSE(shell_test::HeldByCreator(part));
            }
            next += 2;
        }
        // Nothing beyond the expected pairs. With no inputs this asks for zero new sets.
        EXPECT_EQ(made.size(), next);
    }
}

TEST_F(PointSetShapes, CutterOutline)
{
    const Pts square = {CPoint3f(0, 0, 0), CPoint3f(2, 0, 0), CPoint3f(2, 2, 0), CPoint3f(0, 2, 0)};
    // Seen from above, the second and third points are inside the square and the first and last
    // outside. Their heights differ from the outline's, so the cut must go by x and y alone.
    const Pts scattered = {CPoint3f(-1, 1, 3), CPoint3f(1, 1, 3), CPoint3f(1.5f, 0.5f, -2), CPoint3f(3, 1, 0)};
    struct sCase {
        const char* name;
        ERenderType cutterType, otherType;
        const char* warning;
    };
    // The cutter is recognised by being the one set viewed as scans, so none and two are both
    // refused, each with its own warning.
    const sCase refused[] = {
        {"both viewed as points", RENDER_POINTS, RENDER_POINTS,
         "No cutter object available. Cutter points should be viewed as scans"},
        {"both viewed as scans", RENDER_POLYLINES, RENDER_POLYLINES, "The cutting point set only must be scan viewed"},
    };
    for (const sCase& c : refused) {
        SCOPED_TRACE(c.name);
        // Sources are added one by one here, since each needs a render type that fits its role.
        Fresh();
        CPointSet* cutter = Source({square}, 1, c.cutterType);
        CPointSet* other = Source({scattered}, 1, c.otherType);
        EXPECT_EQ(Run(&GUI_PointSet::SegmentClipCutter), 0);
        EXPECT_EQ(h.Warnings(), Lines{c.warning});
        // Found first, closed after: a refused cutter stays open.
        EXPECT_EQ(SectionsOf(*cutter), Sections{square});
        EXPECT_EQ(SectionsOf(*other), Sections{scattered});
        EXPECT_TRUE(Made<CPointSet>().empty());
    }

    // The cutter made before the cut set: found by its render type, not by its place.
    Fresh();
    CPointSet* cutter = Source({square}, 1, RENDER_POLYLINES);
    // Only the name is kept: the set is destroyed by the cut.
    const std::string cut = NameOf(Source({scattered}, 4, RENDER_POINTS));
    EXPECT_EQ(Run(&GUI_PointSet::SegmentClipCutter), 0);
    EXPECT_TRUE(h.Warnings().empty());
    EXPECT_TRUE(h.Errors().empty());
    // The command closes the outline in the cutter itself by repeating its first point, so the
    // source grows from 4 to 5 points and is kept.
    Pts closed = square;
    closed.push_back(square[0]);
    EXPECT_EQ(SectionsOf(*cutter), Sections{closed});
    EXPECT_FALSE(InModel(cut));
    auto parts = Made<CPointSet>();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(SectionsOf(*parts[0]), (Sections{{scattered[1], scattered[2]}}));
    // The two outside points are not neighbours in the source, so they stay in separate sections.
    EXPECT_EQ(SectionsOf(*parts[1]), (Sections{{scattered[0]}, {scattered[3]}}));
    // Size 4 and the points type come from the set that was cut; the cutter has size 1 and
    // polylines.
    EXPECT_EQ(parts[0]->GetRenderSize(), 4);
    EXPECT_EQ(parts[1]->GetRenderType(), RENDER_POINTS);

    // A second run on the closed cutter appends nothing; a set wholly outside stays.
    for (CPointSet* p : parts)
        p->SetSelected(false);
    // With the earlier parts deselected, the selection is the cutter and this set alone.
    CPointSet* outside = Source({{CPoint3f(5, 5, 0), CPoint3f(6, 5, 0)}});
    EXPECT_EQ(Run(&GUI_PointSet::SegmentClipCutter), 0);
    EXPECT_EQ(SectionsOf(*cutter), Sections{closed});
    EXPECT_TRUE(InModel(NameOf(outside)));
    // Still the two parts of the first run: a set without points inside the outline leaves no new
    // entities behind.
    EXPECT_EQ(Made<CPointSet>().size(), 2u);
}

// ---- arcs and profiles ----

TEST_F(PointSetShapes, ArcsAndProfiles)
{
    // The order matters: the arc starts at the first point and is centred on the second, which
    // gives radius 1 here.
    const Pts abc = {CPoint3f(1, 0, 0), CPoint3f(0, 0, 0), CPoint3f(0, 1, 0)};
    const Pts square = {CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(1, 1, 0), CPoint3f(0, 1, 0)};
    // The square's outline at a spacing of 0.05: 20 points on each of 4 sides plus the closing
    // point, 81 in all. The index (e + 1) % 4 leads the last side back to the first corner.
    Pts dense;
    for (int e = 0; e < 4; ++e)
        for (int k = 0; k < 20; ++k)
            dense.push_back(square[e] + (square[(e + 1) % 4] - square[e]) * (k / 20.0f));
    dense.push_back(square[0]);
    // The check also receives the input sets, because some commands are judged by what they take
    // over from a source or change in it.
    struct sCase {
        const char* name;
        Handler handler;
        std::vector<Sections> inputs;
        bool withVector;
        std::vector<std::string> args;
        Lines warnings;
        // Texts the error line holds; none: no error.
        std::vector<const char*> error;
        std::function<void(PointSetShapes&, const std::vector<CPointSet*>&)> check;
    };
    const sCase cases[] = {
        {"arc about the viewing direction",
         &GUI_PointSet::CreateFromThreePointArc,
         {{abc}},
         false,
         {},
         {},
         {},
         [](PointSetShapes& t, const std::vector<CPointSet*>& in) {
             const auto arcs = t.Made<CPointSet>();
             ASSERT_EQ(arcs.size(), 1u);
             const CPointSet& arc = *arcs[0];
             ASSERT_EQ(arc.GetNumPts(), 36);
             EXPECT_NEAR(Dist(arc.get_Pts(0), CPoint3d(1, 0, 0)), 0.0, 1e-6);
             for (int i = 0; i < 36; ++i) {
                 EXPECT_NEAR(Dist(arc.get_Pts(i), CPoint3d(0, 0, 0)), 1.0, 1e-5);
                 // The view looks along z, so an arc about the viewing direction stays in the
                 // plane of its centre.
                 EXPECT_NEAR(arc.get_Pts(i).z, 0.0, 1e-6);
             }
             EXPECT_EQ(arc.GetRenderSize(), in[0]->GetRenderSize());
             EXPECT_EQ(arc.GetRenderType(), in[0]->GetRenderType());
         }},
        {"arc from sets of 3 and 4 points",
         &GUI_PointSet::CreateFromThreePointArc,
         {{abc}, {Row(4)}},
         false,
         {},
         {"Point set must contain 3 points"},
         {},
         [](PointSetShapes& t, const std::vector<CPointSet*>&) { EXPECT_EQ(t.Made<CPointSet>().size(), 1u); }},
        {"arc from three sections",
         &GUI_PointSet::CreateFromThreePointArc,
         {{{abc[0]}, {abc[1]}, {abc[2]}}},
         false,
         {},
         {},
         {"Index out of range"},
         [](PointSetShapes& t, const std::vector<CPointSet*>&) {
             // Three sections of one point pass the check for 3 points, hence no warning, and then
             // fail when the points are read. The new set was made before that and remains, empty.
             ASSERT_EQ(t.Made<CPointSet>().size(), 1u);
             EXPECT_EQ(t.Made<CPointSet>()[0]->GetNumPts(), 0);
         }},
        {"profile with offset 0",
         &GUI_PointSet::CreateProfileFromPoints,
         {{square}},
         true,
         {"0"},
         {},
         {"Parameter out of range", "offset_dist", "CPointSet_Create::ProfileOffset"},
         [](PointSetShapes& t, const std::vector<CPointSet*>&) {
             // No frame of its own: the operation's location reaches the translator.
             EXPECT_EQ(t.h.Errors()[0].find("GUI_PointSet"), std::string::npos) << t.h.Errors()[0];
             ASSERT_EQ(t.Made<CPointSet>().size(), 1u);
             EXPECT_EQ(t.Made<CPointSet>()[0]->GetNumPts(), 0);
             EXPECT_FALSE(shell_test::HeldByCreator(t.Made<CPointSet>()[0]));
         }},
        {"profile offset 0.25 of a dense square",
         &GUI_PointSet::CreateProfileFromPoints,
         {{dense}},
         true,
         {"0.25"},
         {},
         {},
         [](PointSetShapes& t, const std::vector<CPointSet*>&) {
             const auto made = t.Made<CPointSet>();
             ASSERT_EQ(made.size(), 1u);
             // Without a lower bound, an empty result would pass the loop below unchecked.
             ASSERT_GT(made[0]->GetNumPts(), 10);
             // Out and back in: the outline again, its corners rounded, in the vector's plane.
             for (int i = 0; i < made[0]->GetNumPts(); ++i) {
                 const CPoint3f p = made[0]->get_Pts(i);
                 EXPECT_NEAR(p.z, 0.0, 1e-5);
                 // How far the point lies beyond the unit square in x and in y; both are 0 for a
                 // point inside it. For (1.1, 0.5) this gives dx = 0.1 and dy = 0.
                 const double dx = std::fmax(std::fmax(-p.x, p.x - 1.0), 0.0),
                              dy = std::fmax(std::fmax(-p.y, p.y - 1.0), 0.0);
                 // For an inside point, the distance to the nearest side: 0.5 at the middle of the
                 // square. The limit is 0.62 * 0.25 = 0.155, so a point near the outline passes on
                 // either side of it and the middle would not.
                 const double inside = std::fmin(std::fmin(p.x, 1.0 - p.x), std::fmin(p.y, 1.0 - p.y));
                 EXPECT_LT(dx > 0.0 || dy > 0.0 ? std::hypot(dx, dy) : inside, 0.62 * 0.25) << p.x << " " << p.y;
             }
         }},
        {"profile without a vector",
         &GUI_PointSet::CreateProfileFromPoints,
         {{square}},
         false,
         {"0.1"},
         {},
         {},
         [](PointSetShapes& t, const std::vector<CPointSet*>&) { EXPECT_TRUE(t.Made<CPointSet>().empty()); }},
        {"scans across the unit square",
         &GUI_PointSet::CreateFromProfileScans,
         {{square}},
         false,
         {},
         {"Odd number or zero intersections found in scan calculation"},
         {},
         [&square](PointSetShapes& t, const std::vector<CPointSet*>& in) {
             // The outline is closed in the source itself, as the cutter is, so the input now ends
             // with its first point.
             Pts closed = square;
             closed.push_back(square[0]);
             EXPECT_EQ(SectionsOf(*in[0]), Sections{closed});
             const auto made = t.Made<CPointSet>();
             ASSERT_EQ(made.size(), 1u);
             EXPECT_EQ(made[0]->GetRenderType(), RENDER_POLYLINES);
             EXPECT_EQ(made[0]->GetRenderSize(), in[0]->GetRenderSize());
             std::vector<float> xs;
             // Each scan is a section of its own with two points, where it enters and leaves the
             // outline. Both share one x, so the scans run along y, and the length is 1 whichever
             // end comes first.
             for (const Pts& scan : SectionsOf(*made[0])) {
                 ASSERT_EQ(scan.size(), 2u);
                 EXPECT_EQ(scan[0].x, scan[1].x);
                 EXPECT_GT(scan[0].x, 0.0f);
                 EXPECT_LT(scan[0].x, 1.0f);
                 EXPECT_NEAR(std::fabs(scan[0].y - scan[1].y), 1.0f, 1e-5);
                 xs.push_back(scan[0].x);
             }
             // A spacing of 0.1 across a width of 1 leaves room for at least nine scans strictly
             // inside.
             ASSERT_GE(xs.size(), 9u);
             // The difference is signed, so the scans must also come in order of rising x.
             for (std::size_t i = 1; i < xs.size(); ++i)
                 EXPECT_NEAR(xs[i] - xs[i - 1], 0.1f, 1e-5);
         }},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CPointSet*> in = Fresh(c.inputs, 3, RENDER_POLYLINES_AND_FIRST_POINTS, RENDER_POINTS);
        // Registered like a source, so that Made does not take the vector for a result. It gives
        // the profile commands their plane: origin 0 with normal +z.
        if (c.withVector) {
            auto* v = new CVector(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), 1.0f);
            v->SetSelected(true);
            v->Unlock();
            sources.insert(v->GetName().GetString());
        }
        // The number of arguments left is not compared in this test; the rows are judged by their
        // messages and by check.
        Run(c.handler, c.args);
        EXPECT_EQ(h.Warnings(), c.warnings);
        if (c.error.empty()) {
            EXPECT_TRUE(h.Errors().empty()) << h.Errors()[0];
        } else {
            // Exactly one error is required before its text is read; the listed pieces must all
            // occur in that one line.
            ASSERT_EQ(h.Errors().size(), 1u);
            for (const char* part : c.error)
                EXPECT_NE(h.Errors()[0].find(part), std::string::npos) << part << " in " << h.Errors()[0];
        }
        c.check(*this, in);
    }
}

} // namespace

} // namespace pointset_segment_test
