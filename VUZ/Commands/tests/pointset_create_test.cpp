// The point-set commands that create shapes and single points, derive point sets, surfaces, line
// sets and curves from point sets, and cut point sets into parts or join them into one.
#include "VUZ/Commands/tests/command_harness.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_PointSet.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Allocation.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace pointset_create_test {

using namespace VUZ;
using command_test::CommandHarness;
using command_test::Lines;

namespace {

using Handler = void (GUI_PointSet::*)();
using Sections = std::vector<std::vector<CPoint3f>>;

// Flattens the sections in order, so comparing two results also compares the order of points.
// Section borders are lost, which is why SectionSizes is often checked beside it. A set without
// sections gives an empty list.
std::vector<CPoint3f> PointsOf(const CPointSet& ps)
{
    std::vector<CPoint3f> out;
    for (int s = 0; s < ps.GetNumSec(); ++s)
        for (int i = 0; i < ps.GetSection(s).GetNumPts(); ++i)
            out.push_back(ps.GetSection(s).get_Pts(i));
    return out;
}

// An empty list means no sections at all, which differs from {0}, a single section without points.
std::vector<int> SectionSizes(const CPointSet& ps)
{
    std::vector<int> out;
    for (int s = 0; s < ps.GetNumSec(); ++s)
        out.push_back(ps.GetSection(s).GetNumPts());
    return out;
}

// A run of n points along x from x0, a gap of 100 after `gapAfter` points (none for -1).
std::vector<CPoint3f> Row(int n, float x0 = 0.0f, int gapAfter = -1, float y = 0.0f)
{
    // The gap opens behind index gapAfter: Row(4, 0, 1) gives x = 0, 1, 102, 103, and Row(40, 0,
    // 19) gives 0 to 19 and 120 to 139.
    std::vector<CPoint3f> out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(x0 + static_cast<float>(i) + (gapAfter >= 0 && i > gapAfter ? 100.0f : 0.0f), y, 0.0f);
    return out;
}

// Builds a requirement line such as "Min 0  Max 1 <kind> => <request>". Spaces within and before
// the range are part of the text, so callers pass them exactly as shown to the user.
std::string HelpLine(int kind, const char* range, const char* request)
{
    return std::string(range) + " " + CSelectionList::KindName(kind) + " => " + request;
}

// Runs handlers with queued answers and sorts the model into inputs and results. Input gives what
// a test supplies a name starting with "Input-"; Made then returns the entities of one type
// without such a name, and Alive looks for an input's name in the model. A test calls Reset
// between cases, after which all earlier entity pointers are stale.
class PointSetCreateCommands : public ::testing::Test {
public:
    // Runs the handler as a script line does; the arguments it left queued.
    int Run(Handler member, const std::vector<std::string>& args = {}) { return h.LaunchScripted(member, args); }

    // Inputs go by their names: a destroyed input's address may come back as a result.
    template <class T>
    T* Input(T* e)
    {
        // Inputs are selected at once, so a command run next works on all that were made since the
        // last Reset.
        e->SetSelected(true);
        e->Unlock();
        // Numbered by the size of the map: the first is "Input-0", the next "Input-1". Reset
        // clears the model and the map together, so the restarted numbers cannot meet old ones.
        const std::string name = "Input-" + std::to_string(names.size());
        e->SetName(name.c_str());
        // The pointer serves as a key only, so Alive can still look it up after the entity is
        // destroyed.
        names[e] = name;
        return e;
    }
    // A starts-with test. It relies on commands not handing an input's name on to their results,
    // because such a result would be missing from Made.
    static bool IsInput(const CRealEntity* e) { return std::string(e->GetName().GetString()).rfind("Input-", 0) == 0; }
    // Empty sections leaves a set with no points and no sections, which is still selected and so
    // counts as given. Size and type can be set per source to see whether results take them over.
    CPointSet* Points(const Sections& sections, float size = 1.0f, ERenderType type = RENDER_POINTS)
    {
        auto* ps = new CPointSet;
        // The flag is true for the first point of each section and opens a new one there. An inner
        // list without points adds nothing, not even an empty section.
        for (const auto& sec : sections)
            for (std::size_t i = 0; i < sec.size(); ++i)
                ps->Modify.AddPoint(sec[i], i == 0);
        ps->SetRenderSize(size);
        ps->SetRenderType(type);
        return Input(ps);
    }
    // Every point with the kinds of the mask: closest point p + (0, 0, 1), normal (0, 0, 1).
    CPointSet* PointsWith(unsigned long mask, int sections, int perSection)
    {
        auto* ps = new CPointSet;
        // Makes room for the sections, the points in each and the data kinds of the mask; it has
        // to precede the indexed writes below.
        ps->CheckSpace(sections, perSection, mask);
        for (int s = 0; s < sections; ++s)
            for (int i = 0; i < perSection; ++i) {
                CPointSet_Section& sec = ps->GetSection(s);
                // Position encodes index: x is the place in the section and y the section, so
                // section 1, point 2 is (2, 1, 0). Tests read expected values straight from this.
                const CPoint3f p(static_cast<float>(i), static_cast<float>(s), 0.0f);
                sec.set_Pts(i, p);
                if (mask & PTS_DATA_CPT)
                    sec.set_CPt(i, p + CPoint3f(0.0f, 0.0f, 1.0f));
                if (mask & PTS_DATA_NMS)
                    sec.set_Nms(i, CPoint3f::PosZ());
            }
        return Input(ps);
    }
    // Passes through Input, so the vector is selected and is not taken for a result.
    CVector* Vector(CPoint3f origin, CPoint3f direction, float magnitude)
    {
        return Input(new CVector(origin, direction, magnitude));
    }

    // The entities of kind T that the commands made, in creation order.
    template <class T>
    std::vector<T*> Made() const
    {
        // Walks the global entity list on each call, so the result is a snapshot and has to be
        // fetched again after another command.
        std::vector<T*> r;
        // The dynamic_cast picks the type; an entity of another type gives null and is skipped.
        for (auto* p = CParallelLinkListElement<CRealEntity>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
            if (T* e = dynamic_cast<T*>(p->GetPtr()); e && !IsInput(e))
                r.push_back(e);
        return r;
    }
    // Whether the input is still in the model.
    bool Alive(const CRealEntity* input) const
    {
        // Uses the pointer for the map lookup and never dereferences it, since the entity may be
        // gone. The at() call throws for something that did not come from Input.
        const std::string& name = names.at(input);
        for (auto* p = CParallelLinkListElement<CRealEntity>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
            if (name == p->GetPtr()->GetName().GetString())
                return true;
        return false;
    }
    // Needed between the cases of a table, because the fixture is built once per test and not once
    // per case.
    void Reset()
    {
        CommandHarness::ClearModel();
        h.ClearOutput();
        names.clear();
    }

    // Belongs to the fixture, so each test starts with its own harness.
    CommandHarness h;
    // Maps each input's address to the name it was given; the name, not the address, identifies it
    // in the model.
    std::map<const CRealEntity*, std::string> names;
};

// ---- creation ----

TEST_F(PointSetCreateCommands, DefinedPrismaticsTakeTheirPlacementFromTheVectorOrTheDefaults)
{
    using Build = std::function<void(CPointSet&, const CVector*)>;
    // With a vector, the three texts are null and the handler must show nothing; without one, all
    // of them are expected. The expected function builds the same shape directly on a point set,
    // for comparison with the handler's result.
    struct Case {
        const char* what;
        Handler member;
        bool withVector;
        CPoint3f origin, direction;
        float magnitude;
        std::vector<std::string> args;
        const char *description, *request, *note; // shown without a vector
        Build expected;
    };
    // The builders below capture these by reference, so they have to be declared before the table
    // and live as long as it.
    const CPoint3f o(1, 2, 3), x = CPoint3f::PosX(), y = CPoint3f::PosY(), z = CPoint3f::PosZ();
    // The answers come in the order the handler asks, which differs from the builder's parameters:
    // for the cylinder, "0.5" is the radius and "0.1" the spacing, while the builder takes 0.1
    // before 0.5. A vector from (1, 2, 3) along x with magnitude 5 puts the top centre at (6, 2,
    // 3).
    const Case cases[] = {
        {"cylinder, defaults",
         &GUI_PointSet::CreateCylinder,
         false,
         {},
         {},
         0,
         {"0.5", "0.1"},
         "This command will create a cylinder as point set.",
         "The vector defining the base and top centre point of the cylinder.",
         "No Vector selected for inputing Cylinder Axis. Considering defaults, magnitude(height) is 1, origin "
         "(0,0,0) & direction (0,0,1)",
         [&](CPointSet& p, const CVector*) { p.Create.Cylinder(CPoint3f(0.0f), z, 0.1f, 0.5f); }},
        {"cylinder, vector",
         &GUI_PointSet::CreateCylinder,
         true,
         o,
         x,
         5,
         {"0.5", "0.25"},
         nullptr,
         nullptr,
         nullptr,
         [&](CPointSet& p, const CVector*) { p.Create.Cylinder(o, CPoint3f(6, 2, 3), 0.25f, 0.5f); }},
        {"cuboid, defaults",
         &GUI_PointSet::CreateCuboid,
         false,
         {},
         {},
         0,
         {"0.5"},
         "This command will create a cuboid as a point set.",
         "The vector defining the first and diagonal corner point of the cuboid.",
         "No Vector selected for inputing cube diagonal. Considering the default diagonal from Pt1 (-1,-1,-1) to Pt2 "
         "(1,1,1).",
         [&](CPointSet& p, const CVector*) { p.Create.Cuboid(CPoint3f(-1.0f), CPoint3f(1.0f), 0.5f); }},
        // The corners are the vector's start and end points.
        {"cuboid, vector",
         &GUI_PointSet::CreateCuboid,
         true,
         o,
         CPoint3f(0.48f, 0.6f, 0.64f),
         5,
         {"0.5"},
         nullptr,
         nullptr,
         nullptr,
         [&](CPointSet& p, const CVector* v) {
             // The direction has length 1, so the end point is (1, 2, 3) + 5 * (0.48, 0.6, 0.64) =
             // (3.4, 5, 6.2). The tolerance allows for float rounding, and the builder below takes
             // the computed point, not the rounded literal.
             EXPECT_LT(PointDistance(v->Extract.GetEndPoint(), CPoint3f(3.4f, 5, 6.2f)), 1e-5);
             p.Create.Cuboid(o, v->Extract.GetEndPoint(), 0.5f);
         }},
        {"cone, defaults",
         &GUI_PointSet::CreateCone,
         false,
         {},
         {},
         0,
         {"0.4", "0.1"},
         "This command will create a cone as point set.",
         "The vector defining the base and top centre point of the cone.",
         "No Vector selected for inputing cone Axis. Considering defaults, magnitude(height) is 1, origin (0,0,0) & "
         "direction (0,0,1)",
         [&](CPointSet& p, const CVector*) { p.Create.Cone(CPoint3f(0.0f), z, 0.1f, 0.4f); }},
        {"cone, vector",
         &GUI_PointSet::CreateCone,
         true,
         o,
         y,
         2,
         {"0.4", "0.1"},
         nullptr,
         nullptr,
         nullptr,
         [&](CPointSet& p, const CVector*) { p.Create.Cone(o, CPoint3f(1, 4, 3), 0.1f, 0.4f); }},
        {"torus, defaults",
         &GUI_PointSet::CreateTorus,
         false,
         {},
         {},
         0,
         {"2", "0.5", "0.2"},
         "This command will create a torus as point set.",
         "The vector defining the centre point of the torus.",
         "No Vector selected for inputing torus Axis. Considering defaults, origin (0,0,0) & direction (0,0,1)",
         [&](CPointSet& p, const CVector*) { p.Create.Torus(CPoint3f(0.0f), z, 0.2f, 2.0f, 0.5f); }},
        // The magnitude plays no part.
        {"torus, vector",
         &GUI_PointSet::CreateTorus,
         true,
         o,
         x,
         7,
         {"2", "0.5", "0.2"},
         nullptr,
         nullptr,
         nullptr,
         [&](CPointSet& p, const CVector*) { p.Create.Torus(o, x, 0.2f, 2.0f, 0.5f); }},
        {"circle, defaults",
         &GUI_PointSet::CreateCircle,
         false,
         {},
         {},
         0,
         {"1", "0.1"},
         "This command will create a circle as point set.",
         "The vector defining the centre and the normal direction of the circle.",
         "No Vector selected as normal for the circle. Considering default origin (0,0,0) & default normal (0,0,1)",
         [&](CPointSet& p, const CVector*) { p.Create.Circle(CPoint3f(0.0f), z, 0.1f, 1.0f); }},
        {"circle, vector",
         &GUI_PointSet::CreateCircle,
         true,
         o,
         y,
         3,
         {"1", "0.1"},
         nullptr,
         nullptr,
         nullptr,
         [&](CPointSet& p, const CVector*) { p.Create.Circle(o, y, 0.1f, 1.0f); }},
    };
    // Supplies the default render settings. The cast selects the constructor that takes a list
    // header, and the null keeps the set off the list that Made walks; otherwise it would be
    // counted as a result.
    const CPointSet fresh(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // Null in the default cases; their builders do not touch the argument.
        const CVector* vector = c.withVector ? Vector(c.origin, c.direction, c.magnitude) : nullptr;
        // Zero answers left means the handler asked for as many values as the case lists.
        EXPECT_EQ(Run(c.member, c.args), 0);
        if (!c.withVector) {
            // The list is compared whole, so the order matters: description, heading, requirement,
            // then the note on the defaults.
            const Lines expected = {c.description, "Entity requirements and order:",
                                    HelpLine(CSelectionList::Vector, "Min 0  Max 1", c.request), c.note};
            EXPECT_EQ(h.Texts(), expected);
        } else {
            EXPECT_TRUE(h.Texts().empty());
        }
        // The streamed part is evaluated only when the expectation fails, so Errors()[0] is not
        // read from an empty list.
        EXPECT_TRUE(h.Errors().empty()) << h.Errors()[0];
        const std::vector<CPointSet*> made = Made<CPointSet>();
        ASSERT_EQ(made.size(), 1u);
        // Like fresh, kept off the global list, so it does not disturb later calls of Made.
        CPointSet twin(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
        c.expected(twin, vector);
        // Guards the comparison below: two empty sets would be equal and prove nothing.
        EXPECT_GT(twin.GetNumPts(), 0);
        // Exact equality is possible because both sets come from the same builder with the same
        // arguments.
        EXPECT_EQ(PointsOf(*made[0]), PointsOf(twin));
        EXPECT_EQ(SectionSizes(*made[0]), SectionSizes(twin));
        EXPECT_EQ(made[0]->GetRenderSize(), fresh.GetRenderSize());
        EXPECT_EQ(made[0]->GetRenderType(), fresh.GetRenderType());
        EXPECT_FALSE(shell_test::HeldByCreator(made[0]));
        EXPECT_TRUE(Made<CVector>().empty()); // the defaults are plain values
    }
}

TEST_F(PointSetCreateCommands, DefinedPrismaticFailures)
{
    // Two vectors: the selection check fails, nothing is asked or made.
    Vector(CPoint3f(0.0f), CPoint3f::PosZ(), 1);
    // The second vector exceeds the maximum of one.
    Vector(CPoint3f(1.0f), CPoint3f::PosZ(), 1);
    // Both answers are still queued, so the check comes before the questions.
    EXPECT_EQ(Run(&GUI_PointSet::CreateCylinder, {"0.5", "0.1"}), 2);
    // Three lines are the description, the heading and the requirement. The note about defaults is
    // absent, because too many vectors is not the same as none.
    EXPECT_EQ(h.Texts().size(), 3u);
    EXPECT_TRUE(Made<CPointSet>().empty());

    // A refused radius leaves through the frame; the point set made for it stays, empty.
    Reset();
    // Here both answers are gone: the values are asked first and the radius is refused afterwards,
    // when the shape is built.
    EXPECT_EQ(Run(&GUI_PointSet::CreateCylinder, {"2e9", "0.1"}), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("Param name - radius"), std::string::npos) << h.Errors()[0];
    EXPECT_NE(h.Errors()[0].find("Parameter out of range"), std::string::npos) << h.Errors()[0];
    const std::vector<CPointSet*> made = Made<CPointSet>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->GetNumPts(), 0);
    EXPECT_FALSE(shell_test::HeldByCreator(made[0]));
}

TEST_F(PointSetCreateCommands, SphereCentre)
{
    // The selected flag separates two cases that share an empty list of sections: no point set
    // selected, and a selected one without points.
    struct Case {
        const char* what;
        Sections given; // empty: no point set selected
        bool selected;
        CPoint3f centre;
        Lines warnings, shownTail;
        bool fails;
    };
    const CPoint3f a(4, 5, 6);
    // Any point count other than one gives the "multiple points" warning, so the empty set gets it
    // too. Reading its first point then fails with an index error.
    const Case cases[] = {
        {"default",
         {},
         false,
         CPoint3f(0.0f),
         {},
         {"No point selected as origin - using default origin as (0,0,0)"},
         false},
        {"one point", {{a}}, true, a, {}, {}, false},
        {"three points",
         {{a, CPoint3f(9.0f)}, {CPoint3f(7.0f)}},
         true,
         a,
         {"The selected point set contains multiple points - using first point"},
         {},
         false},
        {"no points",
         {},
         true,
         CPoint3f(0.0f),
         {"The selected point set contains multiple points - using first point"},
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        if (c.selected)
            Points(c.given);
        // In the failing case both answers stay queued, since the centre is read before radius and
        // spacing are asked.
        EXPECT_EQ(Run(&GUI_PointSet::CreateSphere, {"1", "0.25"}), c.fails ? 2 : 0);
        EXPECT_EQ(h.Warnings(), c.warnings);
        const std::vector<CPointSet*> made = Made<CPointSet>();
        if (c.fails) {
            ASSERT_EQ(h.Errors().size(), 1u);
            // The index error reaches the user as one message, and no sphere is left behind from
            // the attempt.
            EXPECT_NE(h.Errors()[0].find("Index out of range"), std::string::npos) << h.Errors()[0];
            EXPECT_TRUE(made.empty());
            continue;
        }
        EXPECT_TRUE(h.Errors().empty());
        // Only the last line is compared, because the help text comes before the note. With a
        // point set selected, nothing is shown.
        if (!c.shownTail.empty())
            EXPECT_EQ(h.Texts().back(), c.shownTail.back());
        else
            EXPECT_TRUE(h.Texts().empty());
        ASSERT_EQ(made.size(), 1u);
        CPointSet twin(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
        // The builder takes spacing before radius, the reverse of the order in which they are
        // asked.
        twin.Create.Sphere(c.centre, 0.25f, 1.0f);
        EXPECT_EQ(PointsOf(*made[0]), PointsOf(twin));
    }
}

TEST_F(PointSetCreateCommands, SinglePoints)
{
    // No selection list: a selected vector plays no part and no help is shown.
    Vector(CPoint3f(0.0f), CPoint3f::PosZ(), 1);
    EXPECT_EQ(Run(&GUI_PointSet::CreateFromUserInput, {"1", "2", "3"}), 0);
    // The expected point is the pan with its signs turned: a pan of (-4, 5, -6) puts the current
    // origin at (4, -5, 6).
    h.View().PanSetPan(CPoint3f(-4, 5, -6));
    EXPECT_EQ(Run(&GUI_PointSet::CreateFromCurrentOrigin), 0);
    EXPECT_TRUE(h.Texts().empty());
    EXPECT_TRUE(h.Errors().empty());
    const std::vector<CPointSet*> made = Made<CPointSet>();
    ASSERT_EQ(made.size(), 2u);
    const CPoint3f expected[] = {CPoint3f(1, 2, 3), CPoint3f(4, -5, 6)};
    // Creation order matches the order of the two commands, so index k pairs each result with its
    // expected point.
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(PointsOf(*made[k]), std::vector<CPoint3f>{expected[k]});
        EXPECT_EQ(made[k]->GetNumSec(), 1);
        // The flags must equal the points bit alone, so no room for normals or closest points has
        // been added.
        EXPECT_EQ(made[k]->GetHead()->FindFlags(), static_cast<unsigned long>(PTS_DATA_PTS));
        EXPECT_EQ(made[k]->GetRenderSize(), 3);
        EXPECT_EQ(made[k]->GetRenderType(), RENDER_POINTS);
        EXPECT_FALSE(shell_test::HeldByCreator(made[k]));
    }
}

TEST_F(PointSetCreateCommands, FindScansMakesOneSetPerSection)
{
    // Sections of 40 points with a gap after point 19 cut into two scans of 20; 2 points are too few.
    CPointSet* three = Points({Row(40, 0, 19), Row(40, 0, 19, 1), Row(2, 0, -1, 2)}, 5.0f);
    // The y values 3 and 4 differ from those of the first source, which lets the test tell later
    // whose sections a result came from.
    CPointSet* two = Points({Row(40, 0, 19, 3), Row(40, 0, 19, 4)});
    const std::vector<CPoint3f> before = PointsOf(*three);
    EXPECT_EQ(Run(&GUI_PointSet::FindScans), 0);
    // One warning, caused by the section of 2 points; the command goes on with the remaining
    // sections.
    EXPECT_EQ(h.Warnings(), Lines{"Not enough points to be segmented"});
    const std::vector<CPointSet*> made = Made<CPointSet>();
    // Three sections plus two make five sets. The section that was too short still yields a set,
    // one without sections, so positions stay in step with the source sections.
    ASSERT_EQ(made.size(), 5u);
    const std::vector<std::vector<int>> sizes = {{20, 20}, {20, 20}, {}, {20, 20}, {20, 20}};
    for (std::size_t k = 0; k < made.size(); ++k) {
        EXPECT_EQ(SectionSizes(*made[k]), sizes[k]) << k;
        // The sources have sizes 5 and 1 and are drawn as points, so size 2 and polylines are the
        // command's own settings, not inherited ones.
        EXPECT_EQ(made[k]->GetRenderSize(), 2);
        EXPECT_EQ(made[k]->GetRenderType(), RENDER_POLYLINES);
    }
    EXPECT_EQ(made[3]->GetSection(0).get_Pts(0).y, 3.0f); // the second source's sections follow the first's
    // The sources are only read: the points of the first and the sections of the second are as
    // before.
    EXPECT_EQ(PointsOf(*three), before);
    EXPECT_EQ(two->GetNumSec(), 2);
}

// ---- extraction, analysis, debug and curve fitting ----

TEST_F(PointSetCreateCommands, PerSourceResultsSkipSourcesWithoutTheirData)
{
    // Each case pairs a first source that lacks the wanted data with a second one that has it, to
    // show that a bad source is skipped and does not end the command.
    struct Case {
        const char* what;
        Handler member;
        unsigned long firstMask, secondMask; // of the two sources; 0: no sections at all
        const char* warning;
        bool lineSets;
    };
    // Each mask includes the points themselves, so what differs is the additional kind.
    const unsigned long pts = PTS_DATA_PTS, cpt = PTS_DATA_PTS | PTS_DATA_CPT, nms = PTS_DATA_PTS | PTS_DATA_NMS;
    const Case cases[] = {
        {"closest points", &GUI_PointSet::ExtractClosestPts, pts, cpt, "Point set contains no closest points", false},
        {"closest points, no sections", &GUI_PointSet::ExtractClosestPts, 0, cpt,
         "Point set contains no closest points", false},
        {"closest-point lines", &GUI_PointSet::DebugClosestPoints, nms, cpt,
         "There are no closest points in the point set", true},
        {"normal lines", &GUI_PointSet::DebugNormals, cpt, nms, "There are no normals in the point set", true},
        {"normal lines, no sections", &GUI_PointSet::DebugNormals, 0, nms, "There are no normals in the point set",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        if (c.firstMask)
            PointsWith(c.firstMask, 2, 3);
        else
            Points({});
        CPointSet* second = PointsWith(c.secondMask, 2, 3);
        // Unusual settings on the second source, so that a result carrying them must have taken
        // them from there.
        second->SetRenderSize(6.0f);
        second->SetRenderType(RENDER_POLYLINES);
        EXPECT_EQ(Run(c.member), 0);
        // Exactly one warning: the first source is reported and the second passes silently.
        EXPECT_EQ(h.Warnings(), Lines{c.warning});
        EXPECT_TRUE(h.Errors().empty());
        if (c.lineSets) {
            const std::vector<CLineSet*> made = Made<CLineSet>();
            ASSERT_EQ(made.size(), 1u);
            // Two sections of three points give six lines, one for each point.
            ASSERT_EQ(made[0]->GetNumLines(), 6);
            EXPECT_EQ(made[0]->get_Lines(4).start, CPoint3f(1, 1, 0));
            EXPECT_EQ(made[0]->get_Lines(4).end, CPoint3f(1, 1, 1));
            EXPECT_TRUE(Made<CPointSet>().empty());
        } else {
            const std::vector<CPointSet*> made = Made<CPointSet>();
            ASSERT_EQ(made.size(), 1u);
            EXPECT_EQ(SectionSizes(*made[0]), (std::vector<int>{3, 3}));
            // Section 1, point 2 is (2, 1, 0), and its closest point lies one higher, at (2, 1,
            // 1). The result holds these as its ordinary points.
            EXPECT_EQ(made[0]->GetSection(1).get_Pts(2), CPoint3f(2, 1, 1));
            EXPECT_EQ(made[0]->GetRenderSize(), 6);
            EXPECT_EQ(made[0]->GetRenderType(), RENDER_POLYLINES);
            EXPECT_FALSE(shell_test::HeldByCreator(made[0]));
        }
    }
}

TEST_F(PointSetCreateCommands, ScansAcrossAnAxis)
{
    // Three points have y = 0 and two have y = 1. Split by x there would be three groups, so the
    // result also shows which axis was used.
    const Sections grid = {
        {CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(2, 0, 0), CPoint3f(0, 1, 0), CPoint3f(1, 1, 0)}};
    Points(grid);
    Points(grid);
    EXPECT_EQ(Run(&GUI_PointSet::ExtractScansInXYZ, {"1"}), 1); // exactly one point set
    EXPECT_TRUE(Made<CPointSet>().empty());

    Reset();
    Points(grid, 4.0f);
    // Axis "1" separates by y and gives sets of 3 and 2 points.
    EXPECT_EQ(Run(&GUI_PointSet::ExtractScansInXYZ, {"1"}), 0);
    std::vector<CPointSet*> made = Made<CPointSet>();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->GetNumPts(), 3);
    EXPECT_EQ(made[1]->GetNumPts(), 2);
    for (CPointSet* p : made) {
        EXPECT_EQ(p->GetRenderType(), RENDER_POLYLINES);
        EXPECT_FALSE(shell_test::HeldByCreator(p));
    }

    // Another axis is the operation's to refuse.
    h.ClearOutput();
    // The answer is taken and passed on; the error message names the parameter of the operation
    // that refused it.
    EXPECT_EQ(Run(&GUI_PointSet::ExtractScansInXYZ, {"3"}), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("which_axis"), std::string::npos) << h.Errors()[0];
    // The two sets of the previous run are still there, and the refused run has added none.
    EXPECT_EQ(Made<CPointSet>().size(), 2u);
}

TEST_F(PointSetCreateCommands, BoundingBoxSurfacesAreShownRendered)
{
    // All of these points lie in the plane z = 0, so this set's box has no height; it still has to
    // give its six surfaces.
    Points({Row(5), Row(5, 0, -1, 2)});
    Points({{CPoint3f(0.0f), CPoint3f(1, 2, 0), CPoint3f(3, 1, 1), CPoint3f(2, 2, 2)}});
    for (Handler member : {&GUI_PointSet::ExtractBoundingBoxSurfs, &GUI_PointSet::ExtractOrientedBoundingBoxSurfs}) {
        // Surfaces of the first handler stay in the model, so the second one is judged by what it
        // adds.
        const std::size_t before = Made<CNURBS_Surface>().size();
        EXPECT_EQ(Run(member), 0);
        EXPECT_TRUE(h.Errors().empty()) << h.Errors()[0];
        const std::vector<CNURBS_Surface*> made = Made<CNURBS_Surface>();
        // Two point sets with six faces each make 12 new surfaces per handler.
        ASSERT_EQ(made.size(), before + 12);
        for (std::size_t k = before; k < made.size(); ++k) {
            EXPECT_EQ(made[k]->GetRenderType(), RENDER_SOLID);
            EXPECT_FALSE(shell_test::HeldByCreator(made[k]));
        }
    }
}

TEST_F(PointSetCreateCommands, ClosestPointsBetweenTwoSections)
{
    // Three sections are one too many: the command warns and makes nothing.
    Points({Row(3), Row(3), Row(3)});
    EXPECT_EQ(Run(&GUI_PointSet::ClosestPointsBetweenSections), 0);
    EXPECT_EQ(h.Warnings(), Lines{"Pointset should have 2 sections"});
    EXPECT_TRUE(Made<CLineSet>().empty());

    Reset();
    // The nearest pair is (2, 0, 0) and (2.5, 1, 0), about 1.12 apart. It is last in one section
    // and in the middle of the other, so taking the first points would give a wrong line.
    Points({Row(3), {CPoint3f(5, 1, 0), CPoint3f(2.5f, 1, 0), CPoint3f(9, 1, 0)}});
    EXPECT_EQ(Run(&GUI_PointSet::ClosestPointsBetweenSections), 0);
    EXPECT_TRUE(h.Warnings().empty());
    const std::vector<CLineSet*> made = Made<CLineSet>();
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(made[0]->GetNumLines(), 1);
    EXPECT_EQ(made[0]->get_Lines(0).start, CPoint3f(2, 0, 0));
    EXPECT_EQ(made[0]->get_Lines(0).end, CPoint3f(2.5f, 1, 0));
    EXPECT_FALSE(shell_test::HeldByCreator(made[0]));
}

TEST_F(PointSetCreateCommands, CurvesThroughEveryScan)
{
    // The shown texts are compared whole. They are separate from refusal, because an invalid value
    // can be reported and the curve still be made.
    struct Case {
        const char* what;
        Handler member;
        std::vector<std::string> args;
        Lines shown;
        bool refused; // the fitting's own refusal through the frame
    };
    // Approximation takes the number of control points and then the degree; 3 points are too few
    // for degree 3, which needs at least 4. Interpolation takes the degree and then the
    // parametrisation type. An invalid degree is reported and the fitting then refuses it, while
    // an invalid type is reported but the curves are still made.
    const Case cases[] = {
        {"approximated", &GUI_PointSet::ApproximateScans, {"5", "3"}, {}, false},
        {"approximated, too few control points", &GUI_PointSet::ApproximateScans, {"3", "3"}, {}, true},
        {"interpolated", &GUI_PointSet::InterpolateScans, {"3", "1"}, {}, false},
        {"interpolated, degree 0",
         &GUI_PointSet::InterpolateScans,
         {"0", "1"},
         {"Invalid curve degree provided."},
         true},
        {"interpolated, type 5",
         &GUI_PointSet::InterpolateScans,
         {"3", "5"},
         {"Invalid parametrisation type provided."},
         false},
        {"interpolated, both",
         &GUI_PointSet::InterpolateScans,
         {"-2", "-1"},
         {"Invalid curve degree provided.", "Invalid parametrisation type provided."},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Points({Row(10), Row(10, 0, -1, 1), Row(10, 0, -1, 2), Row(10, 0, -1, 3)});
        Points({Row(8, 0, -1, 5)});
        // Both answers are used up even in the refused cases, as the refusal comes from the
        // fitting and not from the input.
        EXPECT_EQ(Run(c.member, c.args), 0);
        EXPECT_EQ(h.Texts(), c.shown);
        const std::vector<CNURBS_Curve*> made = Made<CNURBS_Curve>();
        if (c.refused) {
            // One error although there are five scans: the first refusal ends the command, so
            // nothing is made for the later scans or for the second point set.
            EXPECT_EQ(h.Errors().size(), 1u);
            EXPECT_TRUE(made.empty());
            continue;
        }
        EXPECT_TRUE(h.Errors().empty()) << h.Errors()[0];
        ASSERT_EQ(made.size(), 5u); // four for the first point set, one for the second
        for (CNURBS_Curve* curve : made) {
            EXPECT_EQ(curve->GetDegree(), 3);
            EXPECT_FALSE(shell_test::HeldByCreator(curve));
        }
    }

    // A later point set that the fitting refuses: the curves of the earlier one stay, unlocked.
    Reset();
    Points({Row(10), Row(10, 0, -1, 1)});
    // Three points cannot be approximated with five control points, so the command fails after the
    // first point set is done.
    Points({Row(3, 0, -1, 5)});
    EXPECT_EQ(Run(&GUI_PointSet::ApproximateScans, {"5", "3"}), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("VUZ::"), std::string::npos);
    const std::vector<CNURBS_Curve*> kept = Made<CNURBS_Curve>();
    // The first point set's two curves are not taken back when the second one fails.
    ASSERT_EQ(kept.size(), 2u);
    for (CNURBS_Curve* curve : kept)
        EXPECT_FALSE(shell_test::HeldByCreator(curve));
}

// ---- segmentation and merge ----

TEST_F(PointSetCreateCommands, CuttingCommands)
{
    // Size and type differ between the sources, so each part can be checked against the source it
    // was cut from.
    struct Source {
        Sections sections;
        float size;
        ERenderType type;
    };
    // An empty inner list in pointsOfResults means that this source is not cut. Such a source has
    // to stay even when the command replaces the ones it does cut.
    struct Case {
        const char* what;
        std::function<void(PointSetCreateCommands&)> run; // the command with its answers
        std::vector<Source> sources;
        std::vector<std::vector<int>> pointsOfResults; // per source, in order
        bool replaced;                                 // the cut sources are gone
        Lines warnings;
        int argumentsLeft;
    };
    // Handler and answers are captured by value, so they outlive the call. The count goes through
    // a pointer because it is known only when the command runs later.
    auto runOf = [](Handler member, std::vector<std::string> args, int* left) {
        return [member, args, left](PointSetCreateCommands& t) { *left = t.Run(member, args); };
    };
    int left = 0;
    // Two pairs with a gap of 9 between them, which come out as two patches of 2 points.
    const Sections patchy = {{CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(10, 0, 0), CPoint3f(11, 0, 0)}};
    // The box runs from 0 to 4 on each axis, so two points fall in the lowest octant and one in
    // the highest. The six empty octants give no point set.
    const Sections corners = {{CPoint3f(0, 0, 0), CPoint3f(0.1f, 0, 0), CPoint3f(4, 4, 4)}};
    // Nine points at x = 0 to 8 in three layers, each about 2.67 wide, give 3, 3, 3. Four at x =
    // 20 to 23 give layers 1 wide and counts 1, 1, 2, because the largest value belongs to the
    // last layer. The layer number is asked once for all sources; the patch number once for each
    // usable source, which leaves "9" unused.
    const Case cases[] = {
        {"scans",
         runOf(&GUI_PointSet::SegmentScans, {}, &left),
         {{{Row(3), Row(4, 0, -1, 1), Row(5, 0, -1, 2)}, 4.0f, RENDER_POLYLINES}, {{Row(6)}, 2.0f, RENDER_POINTS}},
         {{3, 4, 5}, {}},
         true,
         {"Point set has fewer than two sections"},
         0},
        {"octants",
         runOf(&GUI_PointSet::SegmentOctants, {}, &left),
         {{corners, 4.0f, RENDER_POLYLINES}, {corners, 7.0f, RENDER_POINTS}},
         {{2, 1}, {2, 1}},
         false,
         {},
         0},
        // The number is asked per single-section point set; the two-section one asks nothing.
        {"patches",
         runOf(&GUI_PointSet::FindPatches, {"2", "2", "9"}, &left),
         {{patchy, 4.0f, RENDER_POLYLINES}, {{Row(3), Row(3)}, 1.0f, RENDER_POINTS}, {patchy, 2.0f, RENDER_POINTS}},
         {{2, 2}, {}, {2, 2}},
         false,
         {"This routine works with single sectioned point set(s) only"},
         1},
        {"layers in x",
         runOf(&GUI_PointSet::SegmentLayersX, {"3"}, &left),
         {{{Row(9)}, 4.0f, RENDER_POLYLINES}, {{Row(4, 20)}, 2.0f, RENDER_POINTS}},
         {{3, 3, 3}, {1, 1, 2}},
         true,
         {},
         0},
        {"layers in y",
         runOf(&GUI_PointSet::SegmentLayersY, {"2"}, &left),
         {{{Row(3), Row(3, 0, -1, 1), Row(3, 0, -1, 2)}, 4.0f, RENDER_POLYLINES}},
         {{3, 6}},
         true,
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        std::vector<CPointSet*> sources;
        for (const Source& s : c.sources)
            sources.push_back(Points(s.sections, s.size, s.type));
        c.run(*this);
        EXPECT_EQ(left, c.argumentsLeft);
        EXPECT_EQ(h.Warnings(), c.warnings);
        EXPECT_TRUE(h.Errors().empty()) << h.Errors()[0];
        const std::vector<CPointSet*> made = Made<CPointSet>();
        // Runs on across the sources: results must come in source order, with the parts of one
        // source next to each other.
        std::size_t k = 0;
        for (std::size_t s = 0; s < sources.size(); ++s) {
            const bool cut = !c.pointsOfResults[s].empty();
            // A source is gone only if it was cut and the command replaces what it cuts; octants
            // and patches keep theirs.
            EXPECT_EQ(Alive(sources[s]), !(cut && c.replaced)) << s;
            for (int n : c.pointsOfResults[s]) {
                // A missing result stops the test before made[k] is read past the end.
                ASSERT_LT(k, made.size());
                EXPECT_EQ(made[k]->GetNumPts(), n) << s << " " << k;
                EXPECT_EQ(made[k]->GetRenderSize(), static_cast<int>(c.sources[s].size)) << k;
                EXPECT_EQ(made[k]->GetRenderType(), c.sources[s].type) << k;
                EXPECT_FALSE(shell_test::HeldByCreator(made[k]));
                ++k;
            }
        }
        // All results have been matched with a source, so no additional set was made.
        EXPECT_EQ(k, made.size());
    }
}

TEST_F(PointSetCreateCommands, LayersAlongAVector)
{
    // Without a vector the number is taken first, then the check fails and nothing is cut.
    CPointSet* source = Points({Row(6)}, 3.0f);
    // "2" has been taken and "extra" is left: this command asks before it checks the selection,
    // unlike the cylinder, whose answers both stay queued on a bad selection.
    EXPECT_EQ(Run(&GUI_PointSet::SegmentLayersByVector, {"2", "extra"}), 1);
    const Lines help = {"This command will segment the selected point set(s) into layers.",
                        "Entity requirements and order:",
                        HelpLine(CSelectionList::PointSet, " Min 1", "On which segmentation will occur."),
                        HelpLine(CSelectionList::Vector, " 1", "Segment along this vector.")};
    EXPECT_EQ(h.Texts(), help);
    EXPECT_TRUE(Alive(source));
    EXPECT_TRUE(Made<CPointSet>().empty());

    Vector(CPoint3f(0.0f), CPoint3f::PosX(), 1);
    h.ClearOutput();
    // Now that a vector is selected, the selection is complete and no answer is left over.
    EXPECT_EQ(Run(&GUI_PointSet::SegmentLayersByVector, {"2"}), 0);
    EXPECT_TRUE(h.Errors().empty()) << h.Errors()[0];
    EXPECT_FALSE(Alive(source));
    const std::vector<CPointSet*> made = Made<CPointSet>();
    ASSERT_EQ(made.size(), 2u);
    // Points at x = 0 to 5 in two layers of width 2.5: 0, 1, 2 and 3, 4, 5.
    EXPECT_EQ(made[0]->GetNumPts(), 3);
    EXPECT_EQ(made[1]->GetNumPts(), 3);
    EXPECT_EQ(made[0]->GetRenderSize(), 3);

    // A refused number leaves through the frame; the source stays.
    Reset();
    source = Points({Row(6)});
    // The answer is consumed, then the operation refuses zero layers. The source must be neither
    // removed nor left held.
    EXPECT_EQ(Run(&GUI_PointSet::SegmentLayersZ, {"0"}), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("num_layers"), std::string::npos) << h.Errors()[0];
    EXPECT_TRUE(Alive(source));
    EXPECT_FALSE(shell_test::HeldByCreator(source));
}

TEST_F(PointSetCreateCommands, SegmentByVectors)
{
    // Internal: behind both planes (x < 3 and y < 1).
    CPointSet* source = Points({{CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(5, 0, 0), CPoint3f(1, 4, 0)}}, 5.0f,
                               RENDER_POLYLINES);
    // The plane x = 3 facing +x puts (5, 0, 0) in front of it.
    Vector(CPoint3f(3, 0, 0), CPoint3f::PosX(), 1);
    // The plane y = 1 facing +y puts (1, 4, 0) in front of it, although that point is behind the
    // first plane.
    Vector(CPoint3f(0, 1, 0), CPoint3f::PosY(), 1);
    EXPECT_EQ(Run(&GUI_PointSet::SegmentByVectors), 0);
    EXPECT_TRUE(h.Errors().empty()) << h.Errors()[0];
    EXPECT_FALSE(Alive(source));
    std::vector<CPointSet*> made = Made<CPointSet>();
    ASSERT_EQ(made.size(), 2u);
    // The first set holds the points in front of at least one plane, the second those behind both.
    // Within each, the source's order is kept.
    EXPECT_EQ(PointsOf(*made[0]), (std::vector<CPoint3f>{CPoint3f(5, 0, 0), CPoint3f(1, 4, 0)}));
    EXPECT_EQ(PointsOf(*made[1]), (std::vector<CPoint3f>{CPoint3f(0, 0, 0), CPoint3f(1, 0, 0)}));
    for (CPointSet* p : made) {
        EXPECT_EQ(p->GetRenderSize(), 5);
        EXPECT_EQ(p->GetRenderType(), RENDER_POLYLINES);
    }

    // Every point on one side: nothing new, the source kept.
    Reset();
    source = Points({Row(4)});
    // All x values from 0 to 3 lie in front of the plane x = -1, so one of the two parts would be
    // empty.
    Vector(CPoint3f(-1, 0, 0), CPoint3f::PosX(), 1);
    EXPECT_EQ(Run(&GUI_PointSet::SegmentByVectors), 0);
    EXPECT_TRUE(Alive(source));
    EXPECT_TRUE(Made<CPointSet>().empty());
}

TEST_F(PointSetCreateCommands, MergeReplacesItsSources)
{
    // NotVerified means that the selection check stopped the command, so no error is raised and
    // nothing is made. Refused means that the join itself failed, with an error and an empty point
    // set left over.
    enum EOutcome { Merged, NotVerified, Refused };
    struct Case {
        const char* what;
        std::vector<Sections> sources;
        std::vector<int> sections; // of the merged point set
        EOutcome outcome;
    };
    // Five sets of one point each become one section of 5. In the second case the sections stay
    // separate, the one with a single point included, and follow in source order.
    const Case cases[] = {
        {"single points join into one scan",
         {{{CPoint3f(1.0f)}}, {{CPoint3f(2.0f)}}, {{CPoint3f(3.0f)}}, {{CPoint3f(4.0f)}}, {{CPoint3f(5.0f)}}},
         {5},
         Merged},
        {"sections follow one another",
         {{Row(1), Row(2), Row(3)}, {Row(4), Row(5), Row(6), Row(7)}},
         {1, 2, 3, 4, 5, 6, 7},
         Merged},
        {"one point set", {{Row(3)}}, {}, NotVerified},
        // Nothing to join: the join refuses, and the sources stay beside the empty result.
        {"no points", {{}, {}}, {}, Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        std::vector<CPointSet*> sources;
        std::vector<CPoint3f> all;
        for (std::size_t s = 0; s < c.sources.size(); ++s) {
            // Sizes count up from 2, and the first source alone uses polylines, so the merged
            // set's settings show that they come from the first source.
            sources.push_back(Points(c.sources[s], static_cast<float>(s + 2), s ? RENDER_POINTS : RENDER_POLYLINES));
            for (const CPoint3f& p : PointsOf(*sources.back()))
                all.push_back(p);
        }
        // Selected in reverse: the order is still that of creation.
        for (auto it = sources.rbegin(); it != sources.rend(); ++it)
            (*it)->SetSelected(true);
        EXPECT_EQ(Run(&GUI_PointSet::Merge), 0);
        EXPECT_EQ(h.Errors().size(), c.outcome == Refused ? 1u : 0u);
        const std::vector<CPointSet*> made = Made<CPointSet>();
        for (CPointSet* s : sources) {
            // The sources disappear only after a completed merge; in both other outcomes all of
            // them must still be there.
            EXPECT_EQ(Alive(s), c.outcome != Merged);
            if (c.outcome != Merged) {
                // No lock may be left on a kept source, or later commands could not use it.
                EXPECT_EQ(s->LockedBy(), nullptr);
            }
        }
        if (c.outcome == NotVerified) {
            // One point set is below the minimum of two, so the user gets the full request in
            // place of a merge.
            EXPECT_EQ(h.Texts(), (Lines{"This command will merge all the selected point sets to one.",
                                        "Entity requirements and order:",
                                        " Min 2 " + std::string(CSelectionList::KindName(CSelectionList::PointSet)) +
                                            "s => To be merged."}));
            EXPECT_TRUE(made.empty());
            continue;
        }
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(SectionSizes(*made[0]), c.sections);
        // Equal order as well as equal content: the points of the first source come first, then
        // those of the next.
        EXPECT_EQ(PointsOf(*made[0]), all);
        EXPECT_EQ(made[0]->GetRenderSize(), 2);
        EXPECT_EQ(made[0]->GetRenderType(), RENDER_POLYLINES);
        EXPECT_EQ(made[0]->LockedBy(), nullptr);
    }
}

TEST_F(PointSetCreateCommands, AMergeThatFailsInTheMiddleKeepsEverySource)
{
    // One allocation refused after k good ones, k counting up from 0 until the failure falls on
    // the copy of the last section: the merged point set stays as far as it got, every source stays,
    // and nothing is left locked.
    int failedWhileMerging = 0;
    // The limit only keeps the loop from running on for ever; the normal way out is the break at
    // the last section.
    for (int k = 0; k < 20000; ++k) {
        Reset();
        // Two, one and two sections make five in the merged set, so a count of 4 means that the
        // copy of the last one failed.
        const std::vector<CPointSet*> sources = {Points({Row(5), Row(6)}), Points({Row(7)}), Points({Row(8), Row(9)})};
        // Armed after the sources are built and disarmed right after the command, so neither the
        // setup nor the checks can hit the refused allocation.
        SetAllocationFailureCountdown(k);
        Run(&GUI_PointSet::Merge);
        SetAllocationFailureCountdown(-1);
        ASSERT_FALSE(h.Errors().empty()) << k; // the merge never gets past the last section here
        const std::vector<CPointSet*> made = Made<CPointSet>();
        if (made.empty())
            continue; // refused before the merged point set was made
        // Counts the failures that fall after the merged set exists, which are the ones this test
        // is about.
        ++failedWhileMerging;
        ASSERT_EQ(made.size(), 1u);
        for (CPointSet* s : sources) {
            ASSERT_TRUE(Alive(s)) << k;
            EXPECT_EQ(s->LockedBy(), nullptr) << k;
        }
        EXPECT_EQ(made[0]->LockedBy(), nullptr) << k;
        // All five sections would mean the copying had finished, and then the failure did not fall
        // in the middle.
        EXPECT_LT(made[0]->GetNumSec(), 5) << k;
        if (made[0]->GetNumSec() == 4)
            break; // later failures would fall after the merge
    }
    // Requires at least two such failures, so a loop that stopped at its first hit or never
    // reached the merge does not pass unnoticed.
    EXPECT_GT(failedWhileMerging, 1);
}

} // namespace

} // namespace pointset_create_test
