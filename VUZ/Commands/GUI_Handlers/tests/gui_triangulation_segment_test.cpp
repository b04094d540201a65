// The triangulation commands that split meshes by error value, regions and curvature, the four
// clipping entries, the tube along a curve and the skirts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation.h"
#include "VUZ/Commands/GUI_Handlers/tests/extraction_fixture.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_Skirting.h"
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace gui_triangulation_segment_test {

using namespace VUZ;

namespace {

using Fixture = extraction_test::ExtractionCommands<GUI_Triangulation>;
using Transition = CTriangulation_Create::sRadiusTransition;

constexpr double kPi = 3.14159265358979323846;

// Triangles as point triples, for comparing a result with the operation's own.
using Corners = std::vector<std::array<float, 9>>;
// Reads the corners through the triangles, in list order, so two meshes are equal here only when
// their triangles come in the same order, start at the same corner and have exactly equal float
// coordinates. Tests built on it compare a command with a direct call of the operation, not with a
// geometrically similar mesh.
Corners CornersOf(const CTriangulation& t)
{
    // A mesh without triangles gives an empty list, and two empty lists compare equal. A test that
    // relies on the comparison should also check that there are triangles.
    Corners out;
    for (int i = 0; i < t.GetNumTris(); ++i) {
        std::array<float, 9> c{};
        for (int k = 0; k < 3; ++k) {
            const CPoint3f& p = *t.get_Tris(i).get_pt(k);
            c[3 * k] = p.x;
            c[3 * k + 1] = p.y;
            c[3 * k + 2] = p.z;
        }
        out.push_back(c);
    }
    return out;
}

// Compares the checksums byte by byte. The skirt test uses it to show that a source mesh is the
// same after the command as the copy taken before it.
bool SameCRC(const CTriangulation& a, const CTriangulation& b)
{
    const sMD5CheckSumValue x = a.Debug.GetCRC();
    const sMD5CheckSumValue y = b.Debug.GetCRC();
    return std::memcmp(&x, &y, sizeof x) == 0;
}

// Two triangles on the side (0,0,0)-(1,0,0), the second turned up by the angle about it.
tri_test::Mesh Hinge(double degrees)
{
    // At 0 degrees the fourth point is (0.5, -1, 0) and the two triangles lie flat. At 45 degrees
    // it is about (0.5, -0.707, 0.707), and the normals (0, 0, 1) and (0, 0.707, 0.707) are 45
    // degrees apart.
    const double a = degrees * kPi / 180.0;
    tri_test::Mesh m;
    m.pts = {tri_test::P(0, 0, 0), tri_test::P(1, 0, 0), tri_test::P(0.5f, 1, 0),
             tri_test::P(0.5f, static_cast<float>(-std::cos(a)), static_cast<float>(std::sin(a)))};
    // The shared side runs 0 to 1 in the first triangle and 1 to 0 in the second, so both face the
    // same way. With equal directions one normal would flip and the angle between them would be
    // 180 minus the hinge angle.
    m.tris = {{0, 1, 2}, {1, 0, 3}};
    return m;
}

// Two grids of two triangles each, apart.
tri_test::Mesh TwoPieces()
{
    tri_test::Mesh m = tri_test::Grid(1, 1);
    // The count is taken before the loop because the loop appends to the same vector. It is also
    // the offset that turns a corner index of the first piece into the matching one of the second.
    const int n = static_cast<int>(m.pts.size());
    for (int i = 0; i < n; ++i)
        m.pts.push_back(m.pts[static_cast<std::size_t>(i)] + tri_test::P(5, 0, 0));
    // Fixed before the loop for the same reason: with the growing size as its bound, the loop
    // would go on copying its own copies.
    const std::size_t t = m.tris.size();
    for (std::size_t i = 0; i < t; ++i)
        m.tris.push_back({m.tris[i][0] + n, m.tris[i][1] + n, m.tris[i][2] + n});
    return m;
}

// Keeps the names of the meshes a test puts in, so that whatever else is on the global
// triangulation list after a run counts as a result. Inputs therefore have to be made through
// Mesh, or Made would report them too.
class TriangulationSplits : public Fixture {
protected:
    CTriangulation* Mesh(const tri_test::Mesh& data, ERenderType type = RENDER_WIREFRAME)
    {
        auto* t = new CTriangulation;
        tri_test::Build(*t, data);
        t->SetRenderType(type);
        // Has to happen before the command runs: Made filters by these names, and the command may
        // destroy the mesh.
        names.insert(NameOf(t));
        return Input(t);
    }
    // Grid(2, 2) with the errors x + y at its points.
    CTriangulation* WithErrors()
    {
        CTriangulation* t = Mesh(tri_test::Grid(2, 2));
        // This is what sets the mesh apart from one made by Mesh alone, which the command reports
        // as having no error values. It comes before set_Error, which fills in one value per
        // point.
        t->AllocErr();
        for (int i = 0; i < t->GetNumPts(); ++i)
            t->set_Error(i, t->get_Pts(i).x + t->get_Pts(i).y);
        return t;
    }
    // By name: a destroyed input's address may come back for a later result.
    static bool Alive(const std::string& name)
    {
        // Walks the list of all real entities and compares names only, so it can be asked about a
        // mesh that no longer exists. The name must be read before the run, while the pointer is
        // still good.
        for (auto* p = CParallelLinkListElement<CRealEntity>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
            if (p->GetPtr()->GetName().GetString() == name)
                return true;
        return false;
    }
    // The triangulations the commands made, in creation order, each released by its maker.
    std::vector<CTriangulation*> Made() const
    {
        // Surviving inputs are on the list as well and are left out by name. The order of the list
        // is kept, and tests rely on it to match results with their sources by position.
        std::vector<CTriangulation*> out;
        for (auto* p = CParallelLinkListElement<CTriangulation>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
            if (!names.count(NameOf(p->GetPtr())))
                out.push_back(p->GetPtr());
        for (const CTriangulation* t : out)
            EXPECT_FALSE(shell_test::HeldByCreator(t)) << NameOf(t);
        return out;
    }
    // The number of a default name.
    static int Number(const std::string& name) { return std::atoi(name.substr(name.rfind('-') + 1).c_str()); }
    static std::string NameOf(const CRealEntity* e) { return e->GetName().GetString(); }
    // Summed over all parts, this shows whether a split lost or doubled triangles.
    static int TrianglesOf(const std::vector<CTriangulation*>& made)
    {
        int n = 0;
        for (const CTriangulation* t : made)
            n += t->GetNumTris();
        return n;
    }
    static std::vector<std::string> Timed(const std::string& label)
    {
        std::vector<std::string> out;
        // The whole line must match, for example "Time to add skirt: 0.012 seconds". The label
        // goes into the pattern unescaped, so it must not contain characters that have a meaning
        // in a regular expression.
        const std::regex form(label + " +[0-9]+\\.[0-9]{3} seconds");
        for (const std::string& line : command_test::CommandHarness::Texts())
            if (std::regex_match(line, form))
                out.push_back(line);
        return out;
    }
    // Called at the end of each table case, so that the next one starts with no entities, output
    // or recorded names from the last. Pointers taken before the call should be treated as gone.
    void Reset()
    {
        h.ClearModel();
        h.ClearOutput();
        inputs.clear();
        names.clear();
    }

    std::set<std::string> names; // of the input meshes
};

// ---- by error value ----

TEST_F(TriangulationSplits, ErrorValueSplitsMeshesThatHaveErrorsAndSkipsTheOthers)
{
    // Both names are read now because the mesh with errors is gone after the run. The bare mesh is
    // made first, so the command meets a mesh it has to skip as well as one it splits.
    const std::string bare = NameOf(Mesh(tri_test::Grid(2, 2)));
    const std::string rated = NameOf(WithErrors());
    // Run returns the number of answers left unread. The "9" is still there, so one value served
    // both meshes.
    EXPECT_EQ(Run(&GUI_Triangulation::SegmentErrorValue, {"2.5", "9"}), 1); // asked once
    EXPECT_EQ(h.Warnings(), command_test::Lines{"Triangulation has no error values"});
    EXPECT_TRUE(h.Errors().empty());
    EXPECT_TRUE(Alive(bare));
    EXPECT_FALSE(Alive(rated));
    const auto made = Made();
    ASSERT_EQ(made.size(), 2u);
    // The part below is made first and holds exactly the triangles whose three errors are below.
    EXPECT_EQ(Number(NameOf(made[0])), Number(rated) + 1);
    // The numbers follow directly on the last input, so no part was made for the skipped mesh.
    EXPECT_EQ(Number(NameOf(made[1])), Number(rated) + 2);
    // Every triangle of the source is accounted for: Grid(2, 2) has 8.
    EXPECT_EQ(made[0]->GetNumTris() + made[1]->GetNumTris(), 8);
    for (int i = 0; i < made[0]->GetNumTris(); ++i)
        for (int k = 0; k < 3; ++k) {
            // The errors were set to x + y, so they can be worked out again from the corners of
            // the result.
            const CPoint3f& p = *made[0]->get_Tris(i).get_pt(k);
            EXPECT_LT(p.x + p.y, 2.5f);
        }
    for (int i = 0; i < made[1]->GetNumTris(); ++i) {
        // One corner at or above the value is enough to put a triangle in the upper part: errors
        // 2, 3, 3 go up with 2.5, while 1, 2, 2 stay below.
        bool high = false;
        for (int k = 0; k < 3; ++k)
            high = high || made[1]->get_Tris(i).get_pt(k)->x + made[1]->get_Tris(i).get_pt(k)->y >= 2.5f;
        EXPECT_TRUE(high);
    }
    for (CTriangulation* t : made)
        EXPECT_EQ(t->GetRenderType(), RENDER_WIREFRAME);
}

TEST_F(TriangulationSplits, ErrorValueOutsideTheErrorsKeepsTheMesh)
{
    CTriangulation* rated = WithErrors();
    // 100 is accepted as a parameter but lies above all errors of this mesh, so the outcome is a
    // warning, not an error, and no part is left behind.
    EXPECT_EQ(Run(&GUI_Triangulation::SegmentErrorValue, {"100"}), 0);
    EXPECT_EQ(h.Warnings(), command_test::Lines{"Error value is not within error extents"});
    EXPECT_TRUE(Alive(NameOf(rated)));
    EXPECT_EQ(rated->GetNumTris(), 8);
    EXPECT_TRUE(Made().empty());

    // Refused by the operation: the command ends with its reason, the mesh stays; the two parts
    // made for it stay as they were, empty and released.
    h.ClearOutput();
    // 2e9 fails the operation's own range check, which reports the argument by name. The same mesh
    // can be used again because the run before left it untouched.
    EXPECT_EQ(Run(&GUI_Triangulation::SegmentErrorValue, {"2e9"}), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("Parameter out of range"), std::string::npos) << h.Errors()[0];
    EXPECT_NE(h.Errors()[0].find("error_value"), std::string::npos) << h.Errors()[0];
    EXPECT_TRUE(Alive(NameOf(rated)));
    EXPECT_EQ(rated->GetNumTris(), 8);
    const auto made = Made();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(TrianglesOf(made), 0);
}

// ---- regions and curvature ----

TEST_F(TriangulationSplits, RegionRowsReplaceOrKeepTheSource)
{
    // One row per command and mesh. The number of regions is per source, and each row runs on two
    // sources; kept tells whether the sources outlive the command.
    struct Case {
        const char* name;
        Handler member;
        tri_test::Mesh mesh;
        std::function<void(CTriangulation&)> prepare;
        std::vector<std::string> args;
        std::size_t regions;
        bool kept;
    };
    // Grid(2, 1) has 4 triangles: the first two become red and the last two blue, which gives the
    // two regions expected.
    const auto paint = [](CTriangulation& t) {
        for (int i = 0; i < t.GetNumTris(); ++i)
            t.get_Tris(i).SetColour(i < 2 ? CZPK_Colour(1.0f, 0.0f, 0.0f) : CZPK_Colour(0.0f, 0.0f, 1.0f));
    };
    // Gives the types 0, 1, 2 in turn, so the triangles of one type do not follow one another in
    // the list and still have to end up in one part.
    const auto types = [](CTriangulation& t) {
        for (int i = 0; i < t.GetNumTris(); ++i)
            t.get_Tris(i).set_type(i % 3);
    };
    const auto none = [](CTriangulation&) {};
    // The coloured command keeps its source; the others replace it, except when there are no
    // triangles and so no regions to replace it with. The curvature rows lie on both sides of the
    // real angle: 40 and 50 around the 45 degree hinge, 60 and 90 around the octahedron, whose
    // neighbouring normals are about 70.5 degrees apart.
    const Case cases[] = {
        {"connected, two pieces", &GUI_Triangulation::SegmentConnectedRegions, TwoPieces(), none, {}, 2, false},
        {"connected, one piece", &GUI_Triangulation::SegmentConnectedRegions, tri_test::Cube(), none, {}, 1, false},
        {"connected, no triangles", &GUI_Triangulation::SegmentConnectedRegions, tri_test::Mesh{}, none, {}, 0, true},
        {"coloured, two colours", &GUI_Triangulation::SegmentColouredRegions, tri_test::Grid(2, 1), paint, {}, 2, true},
        {"coloured, one colour", &GUI_Triangulation::SegmentColouredRegions, tri_test::Cube(), none, {}, 1, true},
        {"type, three types", &GUI_Triangulation::SegmentTypeRegions, tri_test::Cube(), types, {}, 3, false},
        {"curvature 40 on a 45 degree hinge", &GUI_Triangulation::SegmentByCurvature, Hinge(45), none, {"40"}, 2,
         false},
        {"curvature 50 on a 45 degree hinge", &GUI_Triangulation::SegmentByCurvature, Hinge(45), none, {"50"}, 1,
         false},
        {"curvature 60 on an octahedron", &GUI_Triangulation::SegmentByCurvature, tri_test::Octahedron(), none,
         {"60"}, 8, false},
        {"curvature 90 on an octahedron", &GUI_Triangulation::SegmentByCurvature, tri_test::Octahedron(), none,
         {"90"}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTriangulation* first = Mesh(c.mesh);
        c.prepare(*first);
        // The second source is drawn differently from the first, so the render type of a part
        // tells which of the two it came from.
        CTriangulation* second = Mesh(c.mesh, RENDER_SOLID_WIREFRAME);
        c.prepare(*second);
        // Names and triangle count are read before the run, since both pointers may be dangling
        // after it.
        const std::string firstName = NameOf(first), secondName = NameOf(second);
        const int tris = first->GetNumTris();
        EXPECT_EQ(Run(c.member, c.args), 0);
        EXPECT_TRUE(h.Errors().empty()) << (h.Errors().empty() ? "" : h.Errors()[0]);
        EXPECT_TRUE(h.Warnings().empty());
        EXPECT_EQ(Alive(firstName), c.kept);
        EXPECT_EQ(Alive(secondName), c.kept);
        const auto made = Made();
        ASSERT_EQ(made.size(), 2 * c.regions);
        // The regions of each source in turn, under new default names, drawn as their source.
        for (std::size_t j = 0; j < made.size(); ++j) {
            // With 2 regions per source, parts 0 and 1 belong to the first mesh and parts 2 and 3
            // to the second, and their numbers run on from the second mesh's name without a gap.
            EXPECT_EQ(Number(NameOf(made[j])), Number(secondName) + 1 + static_cast<int>(j));
            EXPECT_EQ(made[j]->GetRenderType(), j < c.regions ? RENDER_WIREFRAME : RENDER_SOLID_WIREFRAME);
        }
        EXPECT_EQ(TrianglesOf(made), 2 * tris);
        Reset();
    }
}

TEST_F(TriangulationSplits, CurvatureTakesDegrees)
{
    // 200 degrees is beyond a half turn: the operation refuses the converted angle; the mesh stays.
    CTriangulation* hinge = Mesh(Hinge(45));
    EXPECT_EQ(Run(&GUI_Triangulation::SegmentByCurvature, {"200"}), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    // The refusal names the operation's parameter, which shows that the value got as far as the
    // operation.
    EXPECT_NE(h.Errors()[0].find("max_angle"), std::string::npos) << h.Errors()[0];
    EXPECT_TRUE(Alive(NameOf(hinge)));
    EXPECT_TRUE(Made().empty());

    // 90 degrees reaches the operation as pi / 2.
    Reset();
    const std::string octahedron = NameOf(Mesh(tri_test::Octahedron()));
    // The reference works on a mesh of its own, because the command destroys the one it splits.
    tri_test::Work copy;
    tri_test::Build(copy, tri_test::Octahedron());
    CZPK_ObjectList<CTriangulation> expected(1);
    // The angle is computed in double and then narrowed to float. The corners are compared exactly
    // below, so the reference should not be given a differently rounded limit.
    copy.Segment.ByCurvature(static_cast<float>(90.0 * (4.0 * std::atan(1.0) / 180.0)), &expected);
    EXPECT_EQ(Run(&GUI_Triangulation::SegmentByCurvature, {"90"}), 0);
    EXPECT_FALSE(Alive(octahedron));
    const auto made = Made();
    ASSERT_EQ(made.size(), static_cast<std::size_t>(expected.Count()));
    for (std::size_t j = 0; j < made.size(); ++j)
        EXPECT_EQ(CornersOf(*made[j]), CornersOf(*expected.GetAt(static_cast<int>(j))));
}

// ---- tube along a curve ----

class CurveTube : public TriangulationSplits {
protected:
    // A straight cubic of length 10 along x on [0, 1].
    CNURBS_Curve* Line()
    {
        auto* c = Input(new CNURBS_Curve);
        // The knots are clamped, so the curve starts at (0, 0, 0) and ends at (10, 0, 0). Evenly
        // spaced control points with equal weights make x = 10t, so a parameter of 0.5 is also
        // half the length.
        curve_test::Build(*c, {0, 0, 0, 0, 1, 1, 1, 1}, 4,
                          {{0, 0, 0, 1}, {10.0 / 3, 0, 0, 1}, {20.0 / 3, 0, 0, 1}, {10, 0, 0, 1}});
        return c;
    }
};

TEST_F(CurveTube, TransitionsAreAskedUntilNo)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<Transition> transitions;
    };
    // After the four leading answers come groups of three: the two numbers of a transition and
    // whether another follows. In the second row "0.3", "2", "Y" gives {0.3, 2} and "0.6", "0.5",
    // "N" gives {0.6, 0.5} and ends the list.
    const Case cases[] = {
        {"one transition", {"8", "1", "1.5", "0.5", "0.5", "2", "n"}, {{0.5f, 2.0f}}},
        {"capital Y continues", {"8", "1", "1.5", "0.5", "0.3", "2", "Y", "0.6", "0.5", "N"},
         {{0.3f, 2.0f}, {0.6f, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The curve is read again for the reference after the command has run, so this also
        // depends on the command leaving it alone.
        const CNURBS_Curve* curve = Line();
        std::vector<std::string> args = c.args;
        // It must remain unread: a result of 1 shows that the questions stopped at the "n".
        args.push_back("7"); // a spare
        EXPECT_EQ(Run(&GUI_Triangulation::CreateFromCurveAndRadii, args), 1);
        EXPECT_TRUE(h.Errors().empty()) << (h.Errors().empty() ? "" : h.Errors()[0]);
        const auto made = Made();
        ASSERT_EQ(made.size(), 1u);
        // There is no source mesh to take a render type from; a tube is drawn solid.
        EXPECT_EQ(made[0]->GetRenderType(), RENDER_SOLID);
        tri_test::Work expected;
        CZPK_Array<Transition> list;
        for (const Transition& t : c.transitions)
            list.PushBack(t);
        // The arguments are not in the order of the answers: "8", "1", "1.5", "0.5" are passed as
        // 8, 0.5, 1.0, 1.5, the fourth answer coming second.
        expected.Create.UsingVariableRadiusCirclesAlongCurve(8, 0.5f, 1.0f, 1.5f, list, *curve);
        // Without this, two empty tubes would pass the comparison that follows.
        EXPECT_GT(expected.GetNumTris(), 0);
        EXPECT_EQ(CornersOf(*made[0]), CornersOf(expected));
        Reset();
    }
}

TEST_F(CurveTube, RefusedAnswersLeaveNoTube)
{
    // Any other character: a line on the debug channel, nothing made.
    Line();
    // All seven answers are read before the character is refused, and at that point no tube exists
    // yet.
    EXPECT_EQ(Run(&GUI_Triangulation::CreateFromCurveAndRadii, {"8", "1", "1", "0.5", "0.5", "2", "x"}), 0);
    EXPECT_EQ(h.Debugs(), command_test::Lines{"Invalid input!"});
    EXPECT_TRUE(h.Errors().empty());
    EXPECT_TRUE(Made().empty());

    // An empty answer: ZPK_INDEX_OUT_OF_RANGE reaches the translator, nothing made.
    h.ClearOutput();
    // Only the output was cleared, so the curve from the start of the test is still the input here
    // and in the last run.
    EXPECT_EQ(Run(&GUI_Triangulation::CreateFromCurveAndRadii, {"8", "1", "1", "0.5", "0.5", "2", ""}), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("Index out of range"), std::string::npos) << h.Errors()[0];
    EXPECT_TRUE(Made().empty());

    // Two points per circle: the tube's own refusal, its location unchanged (no frame of the
    // command's own); the tube made for it stays empty and unlocked.
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_Triangulation::CreateFromCurveAndRadii, {"2", "1", "1", "0.5", "0.5", "2", "n"}), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("Less than 3 points per circle specified."), std::string::npos) << h.Errors()[0];
    EXPECT_EQ(h.Errors()[0].find("GUI_Triangulation"), std::string::npos) << h.Errors()[0];
    // The two earlier runs left nothing, so the one mesh found here comes from this run. The
    // refusal came from the operation, after the tube had been created.
    const auto made = Made();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->GetNumTris(), 0);
}

// ---- skirts ----

class Skirts : public TriangulationSplits {
protected:
    // A cup open at z = 0, unit radius.
    CTriangulation* Cup() { return Mesh(tri_test::Tube(3, 16, 0.5f, true), RENDER_SOLID_WIREFRAME); }
    // A ring of radius 1.5 at z = -1 as the first section; a second section that must not be used.
    CPointSet* Section()
    {
        std::vector<CPoint3f> ring;
        // Gives 25 points. The last has index 24, which wraps to 0, so it repeats the first
        // exactly and closes the ring without a rounding gap.
        for (int i = 0; i <= 24; ++i) {
            const double a = 2.0 * kPi * (i % 24) / 24;
            ring.push_back(tri_test::P(static_cast<float>(1.5 * std::cos(a)), static_cast<float>(1.5 * std::sin(a)),
                                       -1.0f));
        }
        auto* ps = Input(new CPointSet(static_cast<int>(ring.size()), ring.data()));
        // Starts the second section with a single point far below the ring. A skirt built against
        // it would have other corners than the reference.
        ps->Modify.AddPoint(tri_test::P(0, 0, -5), true);
        return ps;
    }
};

TEST_F(Skirts, OneSkirtPerMeshAgainstTheFirstSection)
{
    using Build = std::function<void(const CSkirtTris&, const CTriangulation&, const CPointSet_Section&, CTriangulation*)>;
    // Pairs each command with a direct call of the operation behind it, using the arguments the
    // command is expected to pass.
    struct Case {
        const char* name;
        Handler member;
        Build reference;
    };
    const Case cases[] = {
        {"anchors", &GUI_Triangulation::SkirtTriangulation,
         [](const CSkirtTris& s, const CTriangulation& m, const CPointSet_Section& p, CTriangulation* o) {
             s.SkirtTriangulation(m, p, o, 0);
         }},
        {"radial", &GUI_Triangulation::SkirtTriangulationRadialCentres,
         [](const CSkirtTris& s, const CTriangulation& m, const CPointSet_Section& p, CTriangulation* o) {
             s.SkirtTriangulationRadialCentres(m, p, CSkirtTris::SECTION_CENTRE, o);
         }},
        {"smooth", &GUI_Triangulation::SkirtTriangulationRadialCentresSmooth,
         [](const CSkirtTris& s, const CTriangulation& m, const CPointSet_Section& p, CTriangulation* o) {
             s.SkirtTriangulationRadialCentresSmooth(m, p, CSkirtTris::SECTION_CENTRE, o);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTriangulation* meshes[] = {Cup(), Cup()};
        // Lifts the second cup by 0.25, so the two skirts differ and a result matched with the
        // wrong mesh would fail.
        meshes[1]->Transform(CMatrix4().Translate(0.0, 0.0, 0.25));
        const CPointSet* section = Section();
        // Copies from before the run serve twice: to check that the sources did not change, and as
        // input for the reference.
        tri_test::Work before[2];
        for (int i = 0; i < 2; ++i)
            before[i].Copy(*meshes[i]);
        EXPECT_EQ(Run(c.member), 0);
        EXPECT_TRUE(h.Errors().empty()) << (h.Errors().empty() ? "" : h.Errors()[0]);
        // One timing line per mesh, so both were worked on separately.
        EXPECT_EQ(Timed("Time to add skirt:").size(), 2u);
        const auto made = Made();
        ASSERT_EQ(made.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(SameCRC(*meshes[i], before[i]));
            tri_test::Work expected;
            c.reference(CSkirtTris(), before[i], section->GetSection(0), &expected);
            // A result that was only a copy of the cup would not have more triangles than it.
            EXPECT_GT(expected.GetNumTris(), meshes[i]->GetNumTris());
            EXPECT_EQ(CornersOf(*made[static_cast<std::size_t>(i)]), CornersOf(expected));
            EXPECT_EQ(made[static_cast<std::size_t>(i)]->GetRenderType(), RENDER_SOLID_WIREFRAME);
        }
        Reset();
    }
}

TEST_F(Skirts, PointSetWithoutSectionsFailsBeforeTheSkirt)
{
    CTriangulation* cup = Cup();
    // A point set made without points has no section 0, so asking for the first section is what
    // fails.
    Input(new CPointSet);
    EXPECT_EQ(Run(&GUI_Triangulation::SkirtTriangulation), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("Index out of range"), std::string::npos) << h.Errors()[0];
    // No timing line was written, so the failure came before a skirt was finished.
    EXPECT_TRUE(Timed("Time to add skirt:").empty());
    EXPECT_TRUE(Alive(NameOf(cup)));
    // The skirt made for the one mesh stays, empty and unlocked.
    const auto made = Made();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->GetNumTris(), 0);
}

} // namespace

} // namespace gui_triangulation_segment_test
