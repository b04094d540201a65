/*
 * Runs the commands of GUI_Triangulation on small meshes and checks points, error values, marks,
 * render state, new objects and printed lines. Many tests get their expected result by building a
 * twin from the same mesh data outside the model, calling the underlying operation on it directly
 * and comparing the two; the others use formulas, worked numbers or fixed texts. Inputs are
 * created first, then Run feeds the prompts their answers, and the harness h hands back the
 * captured output. Loops that build new meshes in each pass end it with Restart, so that nothing
 * carries over. The error scale, the ini file and the text callback outlive a single mesh, so
 * tests that depend on them set them up themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation.h"
#include "VUZ/Commands/GUI_Handlers/tests/extraction_fixture.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "testing/beside_test.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Utils/VUZ_Ini.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "platform/win/win_test.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace gui_triangulation_shape_view_test {

using namespace VUZ;

namespace {

using command_test::CommandHarness;
using Lines = command_test::Lines;

// Copies the points into a vector, so that a mesh can be compared with a twin, with its source
// data or with its own earlier state in one equality. The copy stays as it was when a command
// later moves the mesh.
std::vector<CPoint3f> Points(const CTriangulation& t)
{
    std::vector<CPoint3f> out;
    for (int i = 0; i < t.GetNumPts(); ++i)
        out.push_back(t.get_Pts(i));
    return out;
}

// Asks for one value per point, so the mesh must have been measured before; the tests below expect
// get_Error() without an index to be null on a mesh that was not.
std::vector<double> Errors(const CTriangulation& t)
{
    std::vector<double> out;
    for (int i = 0; i < t.GetNumPts(); ++i)
        out.push_back(t.get_Error(i));
    return out;
}

// A grid whose points rise and fall, so that smoothing and offsets move them.
tri_test::MeshData Bumpy(int n, float height = 0.3f)
{
    tri_test::MeshData m = tri_test::Grid(n, n, {});
    // The heights repeat every six points. With the default height they are 0.3, 0.05, 0, 0.35, 0,
    // 0.05: multiples of three get the height, odd indices a further 0.05.
    for (std::size_t i = 0; i < m.pts.size(); ++i)
        m.pts[i].z = (i % 3 == 0 ? height : 0.0f) + 0.05f * static_cast<float>(i % 2);
    return m;
}

// Works on its own copy of the data, so the caller's mesh stays in place and can serve as the
// target or reference. Triangles hold indices and need no change.
tri_test::MeshData Shifted(tri_test::MeshData m, CPoint3f by)
{
    for (CPoint3f& p : m.pts)
        p = p + by;
    return m;
}

bool Contains(const Lines& lines, const std::string& part)
{
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos)
            return true;
    return false;
}

// Counts lines that fit the pattern from end to end, since regex_match does not search inside a
// line. A pattern meant as a beginning therefore has to end in ".*".
int Matching(const Lines& lines, const std::string& pattern)
{
    const std::regex form(pattern);
    int n = 0;
    for (const std::string& l : lines)
        n += std::regex_match(l, form) ? 1 : 0;
    return n;
}

// Adds mesh and vector inputs to the extraction fixture, which supplies Run, Input, Results and
// Made. The order in which a test creates its meshes matters: the commands that take two of them
// move or measure the older one.
class TriangulationShapeView : public extraction_test::ExtractionCommands<GUI_Triangulation> {
protected:
    // The triangles are built before the mesh is handed to Input. Tests do not delete the result
    // themselves; Restart clears it away with the model.
    CTriangulation* Mesh(const tri_test::MeshData& data)
    {
        auto* t = new CTriangulation;
        tri_test::Build(*t, data);
        return Input(t);
    }
    // The same mesh outside the model, for what the operation itself gives.
    static CTriangulation* Twin(const tri_test::MeshData& data)
    {
        // The cast selects the constructor that takes a list header, and the null header keeps the
        // mesh out of the model, so a command under test does not pick it up. The caller has to
        // delete the result.
        auto* t = new CTriangulation(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
        tri_test::Build(*t, data);
        return t;
    }
    CVector* Vec(CPoint3f origin, CPoint3f direction, float magnitude = 1.0f)
    {
        return Input(new CVector(origin, direction, magnitude));
    }
    // Model and inputs are cleared together, so that the next pass neither selects nor counts
    // objects of the last one. Pointers from Mesh or Vec are not to be used afterwards. Twins, the
    // ini file and the error scale are not touched here.
    void Restart()
    {
        h.ClearModel();
        inputs.clear();
        h.ClearOutput();
    }
    // A switch of the global Viewport, not of a mesh, so it keeps its state from one command to
    // the next. A test has to switch it off before it can show that a command switched it on.
    static CSwitch& ErrorScale() { return Viewport.GetSwitches().m_ErrorScale; }
};

// ---- smoothing ----

TEST_F(TriangulationShapeView, SmoothingRowsDoWhatTheirOperationDoesOnEveryMesh)
{
    // One row pairs a handler and its typed answers with the direct call that must have the same
    // effect on a twin.
    struct Case {
        const char* name;
        Handler member;
        std::vector<std::string> args;
        std::function<void(const CTriangulation_Modify&)> reference;
    };
    // The two depth rows answer the iterations first and the depth second; the refusal test
    // further down shows that order, where "2", "0" is turned down for a depth of 0.
    const Case cases[] = {
        {"All", &GUI_Triangulation::Smooth, {"3"}, [](const CTriangulation_Modify& m) { m.Smooth(3, false); }},
        {"FixedEdges", &GUI_Triangulation::SmoothFixedEdges, {"3"},
         [](const CTriangulation_Modify& m) { m.Smooth(3, true); }},
        {"NDeep", &GUI_Triangulation::SmoothUsingNDeep, {"2", "2"},
         [](const CTriangulation_Modify& m) { m.SmoothUsingRecursionDepth(2, 2); }},
        {"OnlyNDeep", &GUI_Triangulation::SmoothUsingOnlyNDeep, {"2", "2"},
         [](const CTriangulation_Modify& m) { m.SmoothUsingOnlyRecursionDepth(2, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The meshes differ in size and height, so a result computed for one and applied to the
        // other would show up.
        const tri_test::MeshData a = Bumpy(6), b = Bumpy(8, 0.5f);
        CTriangulation* first = Mesh(a);
        CTriangulation* second = Mesh(b);
        std::vector<std::string> args = c.args;
        args.push_back("9"); // asked once for all meshes: one spare stays
        // Run returns how many answers were left unread. For the first row the list is "3", "9":
        // one prompt for both meshes leaves 1, while a prompt for each mesh would use up the "9"
        // and leave 0.
        EXPECT_EQ(Run(c.member, args), 1);
        EXPECT_TRUE(h.Errors().empty());
        for (auto [mesh, data] : {std::pair{first, a}, std::pair{second, b}}) {
            CTriangulation* twin = Twin(data);
            c.reference(twin->Modify);
            EXPECT_EQ(Points(*mesh), Points(*twin));
            // Without this check the comparison with the twin would also hold if neither mesh had
            // moved.
            EXPECT_NE(Points(*mesh), data.pts);
            delete twin;
        }
        // Exactly one timing line is expected for the whole command, although two meshes were
        // smoothed.
        EXPECT_EQ(Matching(h.Texts(), "Time to smooth:  +[0-9]+\\.[0-9]{3} seconds"), 1);
        // Smoothing changes its inputs in place and must not add objects to the model.
        EXPECT_EQ(Made(), 0u);
        Restart();
    }
}

// A script without the depth: the prompt fails before any mesh is touched.
TEST_F(TriangulationShapeView, SmoothingWithoutItsAnswersLeavesThroughTheFrame)
{
    CTriangulation* mesh = Mesh(Bumpy(4));
    const std::vector<CPoint3f> before = Points(*mesh);
    // The "3" answers the iterations, and nothing is left for the depth prompt that follows.
    Run(&GUI_Triangulation::SmoothUsingNDeep, {"3"});
    EXPECT_FALSE(h.Errors().empty());
    EXPECT_EQ(Points(*mesh), before);
    EXPECT_EQ(Matching(h.Texts(), "Time to smooth:.*"), 0);
}

// ---- offsets ----

TEST_F(TriangulationShapeView, OffsetAsksEachMeshItsOwnDistance)
{
    const tri_test::MeshData data = tri_test::OctahedronData();
    // Three equal meshes, so any difference between the results can only come from the distances.
    CTriangulation* meshes[] = {Mesh(data), Mesh(data), Mesh(data)};
    // Three prompts read three of the four answers and leave 1, in contrast to smoothing, which
    // asks once for all meshes.
    EXPECT_EQ(Run(&GUI_Triangulation::Offset, {"0.1", "0.2", "0.3", "9"}), 1);
    EXPECT_TRUE(h.Errors().empty());
    const float distances[] = {0.1f, 0.2f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        CTriangulation* twin = Twin(data);
        twin->Modify.OffsetTrianglesByDistance(distances[i], nullptr);
        EXPECT_EQ(Points(*meshes[i]), Points(*twin)) << i;
        delete twin;
    }
    // Shows that the first answer was not simply used again for the last mesh.
    EXPECT_NE(Points(*meshes[0]), Points(*meshes[2]));
}

// A distance the offset does not take (none, or one against the normals) is refused in words with
// the value and the range; the meshes before it keep their offset, the rest are not asked.
TEST_F(TriangulationShapeView, OffsetRefusalKeepsWhatWentBefore)
{
    // The warning prints the number as parsed, not the text as typed, hence the second column:
    // "2e9" comes back as "2e+09". That row lies above the upper limit of 1000000000, the other
    // two below the lower one.
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {{"0", "0"}, {"-0.5", "-0.5"}, {"2e9", "2e+09"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        const tri_test::MeshData data = tri_test::OctahedronData();
        CTriangulation* first = Mesh(data);
        CTriangulation* second = Mesh(data);
        CTriangulation* third = Mesh(data);
        // "0.1" goes to the first mesh and the refused value to the second. The "0.3" is never
        // asked for, which leaves 1.
        EXPECT_EQ(Run(&GUI_Triangulation::Offset, {"0.1", c.given, "0.3"}), 1);
        // The streamed h.Errors()[0] is evaluated only when the check fails, and then the list has
        // at least one entry. On success the empty list is not indexed.
        EXPECT_TRUE(h.Errors().empty()) << h.Errors()[0];
        EXPECT_EQ(h.Warnings(), Lines{std::string("The distance to offset must be from 0.000001 to 1000000000 (the offset "
                                                  "goes along the normals): ") +
                                      c.shown + " was given"});
        EXPECT_NE(Points(*first), data.pts);
        EXPECT_EQ(Points(*second), data.pts);
        EXPECT_EQ(Points(*third), data.pts);
        Restart();
    }
}

// Counts the smoothing cannot take are refused with the value and the range before any mesh
// moves, and no time is shown.
TEST_F(TriangulationShapeView, SmoothingRefusesCountsOutOfRange)
{
    const struct {
        const char* name;
        Handler member;
        std::vector<std::string> args;
        const char* warning;
    } cases[] = {
        {"All -3", &GUI_Triangulation::Smooth, {"-3"}, "The number of iterations must be from 0 to 1000000: -3 was given"},
        {"FixedEdges -1", &GUI_Triangulation::SmoothFixedEdges, {"-1"},
         "The number of iterations must be from 0 to 1000000: -1 was given"},
        {"NDeep 2 0", &GUI_Triangulation::SmoothUsingNDeep, {"2", "0"},
         "The depth of points must be from 1 to 10: 0 was given"},
        {"OnlyNDeep -2 2", &GUI_Triangulation::SmoothUsingOnlyNDeep, {"-2", "2"},
         "The number of iterations must be from 0 to 1000000: -2 was given"},
        {"OnlyNDeep 1 50", &GUI_Triangulation::SmoothUsingOnlyNDeep, {"1", "50"},
         "The depth of points must be from 1 to 10: 50 was given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTriangulation* mesh = Mesh(Bumpy(5));
        const std::vector<CPoint3f> before = Points(*mesh);
        // Nothing is left over, so both answers are read before the range is judged. In the row
        // "-2", "2" the depth is still asked for although the iterations are already out of range.
        EXPECT_EQ(Run(c.member, c.args), 0);
        EXPECT_TRUE(h.Errors().empty());
        // The whole list is compared, so a refusal has to give one warning and no second one.
        EXPECT_EQ(h.Warnings(), Lines{c.warning});
        EXPECT_EQ(Points(*mesh), before);
        EXPECT_EQ(Matching(h.Texts(), "Time to smooth:.*"), 0);
        Restart();
    }
}

// With two curves in the model the request for exactly one fails before the distance is asked.
// That is why "0.1" stays unread, Run returns 1 and the mesh keeps its points.
TEST_F(TriangulationShapeView, ProximityOffsetTakesExactlyOneCurve)
{
    const tri_test::MeshData data = tri_test::OctahedronData();
    CTriangulation* mesh = Mesh(data);
    Input(new CNURBS_Curve);
    Input(new CNURBS_Curve);
    EXPECT_EQ(Run(&GUI_Triangulation::OffsetUsingProximityCurve, {"0.1"}), 1);
    EXPECT_EQ(Points(*mesh), data.pts);
    EXPECT_TRUE(Contains(h.Texts(), "The proximity curve."));
}

// ---- projection and registration ----

TEST_F(TriangulationShapeView, ProjectionMovesTheOlderMesh)
{
    const tri_test::MeshData big = tri_test::OctahedronData();
    // The grid is four unit cells wide, so moving it back by 2 lays it around the octahedron
    // instead of beside it. The height 0.5 makes it cut through the solid between its middle and
    // its top.
    const tri_test::MeshData grid = Shifted(tri_test::Grid(4, 4, {}), {-2.0f, -2.0f, 0.5f});
    CTriangulation* moved = Mesh(grid);
    CTriangulation* limit = Mesh(big);
    EXPECT_EQ(Run(&GUI_Triangulation::ProjectToTriangulation), 0);
    EXPECT_TRUE(h.Errors().empty());
    CTriangulation* twin = Twin(grid);
    // The limiting mesh gets a twin as well, so the direct call works on fresh data and does not
    // depend on what the command did to the model.
    CTriangulation* limitTwin = Twin(big);
    twin->Modify.ProjectToLimitingTriangles(*limitTwin);
    EXPECT_EQ(Points(*moved), Points(*twin));
    // The limiting mesh is only read; its points must still be those it was built from.
    EXPECT_EQ(Points(*limit), big.pts);
    delete twin;
    delete limitTwin;
}

TEST_F(TriangulationShapeView, ProjectionThatWouldFoldIsRefusedInWords)
{
    // The CAD gear and a copy of it shrunk by 3% about its centre: relaxing the copy's points runs
    // them across the gear's long cap faces, which would turn its triangles against the gear.
    // The older mesh is the one moved.
    auto* moved = new CTriangulation;
    // Created after moved although it is filled first, because the age of the two meshes decides
    // which one is projected.
    auto* limit = new CTriangulation;
    // ASSERT ends the test here if the gear cannot be read, since an empty mesh would give the
    // projection nothing to refuse.
    ASSERT_TRUE(CTriangulationParser().ReadSTLFile(suite_testing::BesideTest(VUZ_GEAR_STL).c_str(), limit));
    moved->Copy(*limit);
    // Each point keeps 97% of its distance from (0, 0, 4). A point at z = 14, for example, moves
    // to 4 + 10 * 0.97 = 13.7.
    for (int i = 0; i < moved->GetNumPts(); ++i)
        moved->set_Pts(i, CPoint3f(0.0f, 0.0f, 4.0f) + (moved->get_Pts(i) - CPoint3f(0.0f, 0.0f, 4.0f)) * 0.97f);
    const std::vector<CPoint3f> before = Points(*moved);
    Input(moved);
    Input(limit);
    Run(&GUI_Triangulation::ProjectToTriangulation);
    // The number of bad triangles depends on the gear, so the pattern accepts any count but fixes
    // the rest of the sentence.
    EXPECT_EQ(Matching(h.Texts(), "Cannot project the triangulation onto the other: [0-9]+ of its triangles would "
                                  "end up facing against the surface they were moved onto, without area, "
                                  "spanning its inside, or through or on another of its triangles; the "
                                  "triangulation is unchanged"),
              1);
    EXPECT_EQ(Points(*moved), before);
}

TEST_F(TriangulationShapeView, RegistrationKeepsItsMotionAndSetsTheErrors)
{
    const tri_test::MeshData target = Bumpy(6);
    const tri_test::MeshData start = Shifted(target, {0.1f, -0.05f, 0.08f});
    ErrorScale().SwitchOff();
    // The key has to be missing at the start; only then does finding it at the end show that the
    // command itself wrote it.
    EXPECT_EQ(h.home.Read("halvo.ini").find("TriToTriDistTol"), std::string::npos);

    // No rounds at all and a few rounds: the first must leave the mesh in place and still deliver
    // a transform and errors.
    for (const char* rounds : {"0", "4"}) {
        SCOPED_TRACE(rounds);
        CTriangulation* moved = Mesh(start);
        CTriangulation* fixed = Mesh(target);
        EXPECT_EQ(Run(&GUI_Triangulation::RegisterToTriangulation, {rounds}), 0);
        EXPECT_TRUE(h.Errors().empty());

        CTriangulation* twin = Twin(start);
        CTriangulation* targetTwin = Twin(target);
        CMatrix4 expected;
        // The call fills expected with the motion it found. The last argument is the tolerance, 0
        // to match what the command uses while the ini file holds no other value.
        twin->Modify.RegisterToTriangulation(targetTwin, std::atoi(rounds), expected, 0.0f);
        // Has to follow the registration, because the errors are distances from the final position
        // of the points.
        twin->Analyse.ErrorFromTriangulation(*targetTwin);
        EXPECT_EQ(Points(*moved), Points(*twin));
        EXPECT_EQ(Errors(*moved), Errors(*twin));
        EXPECT_EQ(Points(*fixed), target.pts);
        const bool none = std::string(rounds) == "0";
        // Compares with the start data directly, since the twin only shows that command and
        // operation agree, not that zero rounds move nothing.
        if (none) {
            EXPECT_EQ(Points(*moved), start.pts);
        }

        const auto kept = Results<CTransform>();
        // ASSERT rather than EXPECT, because kept[0] is used right below.
        ASSERT_EQ(kept.size(), 1u);
        // The command must have let go of the transform it made, otherwise the object would stay
        // held after the command has ended.
        EXPECT_FALSE(shell_test::HeldByCreator(kept[0]));
        CMatrix4 held;
        kept[0]->ExtractMatrix(&held);
        EXPECT_TRUE(held == expected);
        if (none) {
            // Without any motion the kept matrix must equal a default-built one.
            EXPECT_TRUE(held == CMatrix4());
        }
        // Registration fills in the errors but leaves their display off, unlike the
        // ErrorFromTriangulation command, which turns the scale on.
        EXPECT_TRUE(ErrorScale().IsOff());
        delete twin;
        delete targetTwin;
        Restart();
    }
    // The command leaves the default tolerance in the ini file, where a later run will read it.
    EXPECT_NE(h.home.Read("halvo.ini").find("TriToTriDistTol=0"), std::string::npos);
}

TEST_F(TriangulationShapeView, RefusedRegistrationMakesNoTransform)
{
    struct Case {
        const char* rounds;
        const char* ini; // the tolerance written beforehand, or none
        const char* parameter;
    };
    // The row that writes no tolerance has to come first. Nothing in the loop takes the "-2" out
    // of the ini file again, so it would also apply to any row after it.
    for (const Case& c : {Case{"-1", nullptr, "num_iters"}, Case{"3", "-2", "max_registration_tol"}}) {
        SCOPED_TRACE(c.parameter);
        if (c.ini)
            CIni::SetString(Info.GetAppIniFile(), "Registration", "TriToTriDistTol", c.ini);
        const tri_test::MeshData data = Bumpy(4);
        CTriangulation* moved = Mesh(Shifted(data, {0.1f, 0, 0}));
        Mesh(data);
        const std::vector<CPoint3f> before = Points(*moved);
        Run(&GUI_Triangulation::RegisterToTriangulation, {c.rounds});
        // The error names the parameter that was refused, which tells a bad number of rounds from
        // a bad tolerance.
        EXPECT_TRUE(Contains(h.Errors(), c.parameter));
        EXPECT_TRUE(Results<CTransform>().empty());
        EXPECT_EQ(Points(*moved), before);
        Restart();
    }
}

TEST_F(TriangulationShapeView, SignedErrorsFollowTheFlag)
{
    // Points above and below the plane of the reference grid.
    tri_test::MeshData measured = Shifted(tri_test::Grid(2, 2, {}), {0.5f, 0.5f, 0.0f});
    // Points with an odd index lie at 0.25, those with an even one at -0.25. The measured grid
    // spans 0.5 to 2.5 inside the reference's 0 to 3, so the nearest point is straight above or
    // below and the distance is exactly 0.25.
    for (std::size_t i = 0; i < measured.pts.size(); ++i)
        measured.pts[i].z = i % 2 ? 0.25f : -0.25f;
    // Created before the reference grid, which makes it the mesh that is measured.
    CTriangulation* mesh = Mesh(measured);
    Mesh(tri_test::Grid(3, 3, {}));

    EXPECT_EQ(Run(&GUI_Triangulation::SetErrorsSigned), 0);
    EXPECT_TRUE(mesh->IsSignedErrors());
    ErrorScale().SwitchOff();
    EXPECT_EQ(Run(&GUI_Triangulation::ErrorFromTriangulation), 0);
    EXPECT_TRUE(ErrorScale().IsOn());
    // Below the grid (against its normals) the distance is negative.
    for (int i = 0; i < mesh->GetNumPts(); ++i)
        EXPECT_NEAR(mesh->get_Error(i), mesh->get_Pts(i).z, 1e-5) << i;

    EXPECT_EQ(Run(&GUI_Triangulation::SetErrorsUnsigned), 0);
    EXPECT_FALSE(mesh->IsSignedErrors());
    // The errors are computed afresh after the flag has changed; the values checked next come from
    // this run, not from the signed one.
    EXPECT_EQ(Run(&GUI_Triangulation::ErrorFromTriangulation), 0);
    for (double e : Errors(*mesh))
        EXPECT_NEAR(e, 0.25, 1e-5);

    // A third mesh makes the choice of a pair ambiguous. The command then prints which two it
    // needs instead of measuring.
    Mesh(tri_test::OctahedronData());
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_Triangulation::ErrorFromTriangulation), 0);
    EXPECT_TRUE(Contains(h.Texts(), "The triangulation for which the error should be calculated and the triangulation"));
}

// ---- measurements ----

TEST_F(TriangulationShapeView, MeasurementsPrintOneLinePerMesh)
{
    // The 2 by 3 grid has an area of 6 and 2 * (2 + 3) = 10 open edges. The octahedron is closed
    // and has a volume of 4/3.
    CTriangulation* grid = Mesh(tri_test::Grid(2, 3, {}));
    CTriangulation* solid = Mesh(tri_test::OctahedronData());
    EXPECT_EQ(Run(&GUI_Triangulation::ComputeArea), 0);
    EXPECT_EQ(Run(&GUI_Triangulation::ComputeVolume), 0);
    char area[2][64];
    std::snprintf(area[0], 64, "Area of triangulation = %f", static_cast<double>(grid->Analyse.ComputeArea()));
    std::snprintf(area[1], 64, "Area of triangulation = %f", static_cast<double>(solid->Analyse.ComputeArea()));
    // Six significant digits; the open grid's volume says that it encloses none.
    EXPECT_EQ(h.Texts(), (Lines{area[0], area[1],
                                "Volume of the triangulation = 0 mm^3 (the mesh is open, with 10 open edges: it "
                                "encloses no volume)",
                                "Volume of the triangulation = 1.33333 mm^3"}));
    // The expected lines above take their number from ComputeArea itself, so one of them is pinned
    // to a value worked out by hand.
    EXPECT_EQ(std::string(area[0]), "Area of triangulation = 6.000000");
}

TEST_F(TriangulationShapeView, MarkEdgeTrianglesAsTheOperation)
{
    const tri_test::MeshData data = tri_test::Grid(5, 5, {});
    CTriangulation* mesh = Mesh(data);
    EXPECT_EQ(Run(&GUI_Triangulation::MarkEdgeTriangles), 0);
    CTriangulation* twin = Twin(data);
    twin->Modify.MarkEdgeTriangles();
    int marked = 0;
    for (int i = 0; i < mesh->GetNumTris(); ++i) {
        EXPECT_EQ(mesh->get_Tris(i).get_type(), twin->get_Tris(i).get_type()) << i;
        // Type 2 is what the operation gives the triangles at the edge.
        marked += mesh->get_Tris(i).get_type() == 2 ? 1 : 0;
    }
    // A 5 by 5 grid has triangles at its edge and inside. Some but not all must be marked, or the
    // comparison above would also hold if nothing or everything were.
    EXPECT_GT(marked, 0);
    EXPECT_LT(marked, mesh->GetNumTris());
    delete twin;
}

// Two stacked grids: the lower one hides from above, the upper one from below.
TEST_F(TriangulationShapeView, ReentrancyAnswersMapToDirections)
{
    tri_test::MeshData stack = tri_test::Grid(1, 1, {});
    const tri_test::MeshData upper = Shifted(stack, {0, 0, 1});
    // The triangles of the upper grid count their points from 0. Once these are appended behind
    // the 4 points of the lower grid, index 2 has to become 6.
    const int base = static_cast<int>(stack.pts.size());
    stack.pts.insert(stack.pts.end(), upper.pts.begin(), upper.pts.end());
    for (const tri_test::Tri& t : upper.tris)
        stack.tris.push_back({t[0] + base, t[1] + base, t[2] + base});
    // A far vertex in no triangle keeps the search grid's cells per triangle few (and the test quick).
    stack.pts.emplace_back(100.0f, 100.0f, 0.5f);

    // Reads the integer per point in which ComputeReentrancy leaves its finding.
    const auto marks = [](const CTriangulation& t) {
        std::vector<int> out;
        for (int i = 0; i < t.GetNumPts(); ++i)
            out.push_back(t.get_Ptx(i).i2);
        return out;
    };
    std::vector<std::vector<int>> byDirection;
    for (int d = 0; d < 3; ++d) {
        CTriangulation* twin = Twin(stack);
        twin->Analyse.ComputeReentrancy(static_cast<CTriangulation_Analyse::EMachiningDirection>(d), 0.01f);
        byDirection.push_back(marks(*twin));
        delete twin;
    }
    // Neighbouring directions must give different marks, otherwise a handler that was off by one
    // would pass the mapping check below.
    ASSERT_NE(byDirection[0], byDirection[1]);
    ASSERT_NE(byDirection[1], byDirection[2]);

    struct Case {
        const char* answer;
        int direction;
        bool warns;
    };
    // The answers count from 1 and the directions from 0, so "2" stands for direction 1. "7"
    // matches none and falls back to direction 0 with a warning.
    for (const Case& c : {Case{"1", 0, false}, Case{"2", 1, false}, Case{"3", 2, false}, Case{"7", 0, true}}) {
        SCOPED_TRACE(c.answer);
        CTriangulation* mesh = Mesh(stack);
        EXPECT_EQ(Run(&GUI_Triangulation::HighlightReentrant, {"0.01", c.answer}), 0);
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_EQ(marks(*mesh), byDirection[static_cast<std::size_t>(c.direction)]);
        EXPECT_EQ(h.Warnings(), c.warns ? Lines{"Unknown input. Using NegZ"} : Lines{});
        Restart();
    }

    // A zero tolerance is an error, not a warning with a fallback as for an unknown direction.
    Mesh(stack);
    Run(&GUI_Triangulation::HighlightReentrant, {"0", "1"});
    EXPECT_TRUE(Contains(h.Errors(), "Tolerance cannot be zero."));
}

TEST_F(TriangulationShapeView, ConsistencyReportsInSelectionOrderTimedOnTheDebugChannel)
{
    CTriangulation* first = Mesh(tri_test::Grid(2, 2, {}));
    tri_test::MeshData twice = tri_test::OctahedronData();
    // The repeated triangle gives both checks a duplicate to find. Appending an element of the
    // same vector is allowed, even when the vector has to grow.
    twice.tris.push_back(twice.tris[0]);
    CTriangulation* second = Mesh(twice);
    // FullTest has to come last, because the duplicates counted after the loop are taken from the
    // output of its final pass.
    for (Handler member : {&GUI_Triangulation::CheckTriangle, &GUI_Triangulation::FullTest}) {
        h.ClearOutput();
        EXPECT_EQ(Run(member), 0);
        Lines heads;
        for (const std::string& l : h.Texts())
            if (l.find("Triangulation integrity result of") != std::string::npos)
                heads.push_back(l);
        EXPECT_EQ(heads, (Lines{std::string(" Triangulation integrity result of ") + first->GetName().GetString(),
                                std::string(" Triangulation integrity result of ") + second->GetName().GetString()}));
        // One timing line covers both meshes, and it goes to the debug channel only; the next
        // check makes sure that it does not appear among the texts.
        EXPECT_EQ(Matching(h.Debugs(), "Checking triangulation consistency took =  +[0-9]+\\.[0-9]{3} seconds"), 1);
        EXPECT_EQ(Matching(h.Texts(), "Checking triangulation consistency.*"), 0);
    }
    // The full test adds its own search for duplicates to the quick one's findings.
    const int full = Matching(h.Texts(), ".*is a duplicate of triangle.*");
    // Clears the lines of the full test, which are already counted, so that the quick check is
    // compared on its own output.
    h.ClearOutput();
    Run(&GUI_Triangulation::CheckTriangle);
    EXPECT_GT(full, Matching(h.Texts(), ".*is a duplicate of triangle.*"));
}

// ---- error values ----

TEST_F(TriangulationShapeView, ErrorsFromVectorsMeasureEveryMeshAndShowTheScale)
{
    // Expected gives the error from the point alone. For (1, 0, 0) the planar one is 0 - 1 = -1,
    // the cylindrical one 1 and the spherical one sqrt(2) - 2, about -0.586. The magnitude counts
    // only for the sphere, as its radius.
    struct Case {
        const char* name;
        Handler member;
        std::function<double(const CPoint3f&)> expected;
    };
    // Vector: origin (0, 0, 1), direction +z, magnitude 2.
    const Case cases[] = {
        {"Planar", &GUI_Triangulation::ErrorFromVecPla, [](const CPoint3f& p) { return p.z - 1.0; }},
        {"Cylindrical", &GUI_Triangulation::ErrorFromVecCyl,
         [](const CPoint3f& p) { return std::sqrt(double(p.x) * p.x + double(p.y) * p.y); }},
        {"Spherical", &GUI_Triangulation::ErrorFromVecSph,
         [](const CPoint3f& p) {
             return std::sqrt(double(p.x) * p.x + double(p.y) * p.y + (p.z - 1.0) * (p.z - 1.0)) - 2.0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTriangulation* grid = Mesh(Shifted(tri_test::Grid(4, 4, {}), {-2, -2, 0}));
        CTriangulation* solid = Mesh(tri_test::OctahedronData());
        Vec({0, 0, 1}, {0, 0, 1}, 2.0f);
        // Needed in each pass, since the command of the previous one left the scale on.
        ErrorScale().SwitchOff();
        EXPECT_EQ(Run(c.member), 0);
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_TRUE(ErrorScale().IsOn());
        for (CTriangulation* t : {grid, solid})
            for (int i = 0; i < t->GetNumPts(); ++i)
                EXPECT_NEAR(t->get_Error(i), c.expected(t->get_Pts(i)), 1e-5) << i;
        Restart();
    }
    // The point (0, 0, -1) lies 2 from the vector's origin: error 0 on the sphere.
    CTriangulation* solid = Mesh(tri_test::OctahedronData());
    Vec({0, 0, 1}, {0, 0, 1}, 2.0f);
    Run(&GUI_Triangulation::ErrorFromVecSph);
    EXPECT_NEAR(solid->get_Error(5), 0.0, 1e-6);
}

TEST_F(TriangulationShapeView, ErrorFromVectorNeedsExactlyOneVector)
{
    CTriangulation* mesh = Mesh(tri_test::OctahedronData());
    Vec({0, 0, 0}, {0, 0, 1});
    Vec({0, 0, 0}, {1, 0, 0});
    ErrorScale().SwitchOff();
    // With two vectors the command prints what it needs and returns before measuring, so the scale
    // stays off and no error values are created.
    EXPECT_EQ(Run(&GUI_Triangulation::ErrorFromVecPla), 0);
    EXPECT_TRUE(Contains(h.Texts(), "The vector defining the plane."));
    EXPECT_TRUE(ErrorScale().IsOff());
    EXPECT_EQ(mesh->get_Error(), nullptr);
}

TEST_F(TriangulationShapeView, ErrorsFromASurfaceOnEveryMesh)
{
    auto* plane = Input(new CNURBS_Surface);
    // The patch lies at z = 0 and reaches from 0 to 10 both ways. Both meshes stand over its
    // inside, so the distance of a point is simply its height.
    surface_test::FlatPatch(*plane, 3, 0.0, 10.0, 0.0, 10.0, 0.0);
    const tri_test::MeshData low = Shifted(Bumpy(4), {2, 2, 0.5f}), high = Shifted(Bumpy(3), {5, 5, 1.0f});
    CTriangulation* meshes[] = {Mesh(low), Mesh(high)};
    ErrorScale().SwitchOff();
    EXPECT_EQ(Run(&GUI_Triangulation::ErrorFromSurface), 0);
    EXPECT_TRUE(h.Errors().empty());
    EXPECT_TRUE(ErrorScale().IsOn());
    const tri_test::MeshData* data[] = {&low, &high};
    for (int m = 0; m < 2; ++m) {
        CTriangulation* twin = Twin(*data[m]);
        twin->Analyse.ErrorFromSurface(*plane);
        EXPECT_EQ(Errors(*meshes[m]), Errors(*twin));
        // The sign depends on which way the surface faces, so only the size of the error is
        // compared with the height.
        for (int i = 0; i < twin->GetNumPts(); ++i)
            EXPECT_NEAR(std::fabs(twin->get_Error(i)), twin->get_Pts(i).z, 1e-3) << i;
        delete twin;
    }

    // A second surface: the request of exactly one refuses, nothing is measured.
    Restart();
    surface_test::FlatPatch(*Input(new CNURBS_Surface), 3, 0.0, 1.0, 0.0, 1.0, 0.0);
    surface_test::FlatPatch(*Input(new CNURBS_Surface), 3, 0.0, 1.0, 0.0, 1.0, 1.0);
    CTriangulation* alone = Mesh(low);
    Run(&GUI_Triangulation::ErrorFromSurface);
    EXPECT_EQ(alone->get_Error(), nullptr);
}

// ---- display ----

TEST_F(TriangulationShapeView, RenderTypesAndToggles)
{
    CTriangulation* a = Mesh(tri_test::OctahedronData());
    CTriangulation* b = Mesh(tri_test::Grid(2, 2, {}));
    struct Case {
        Handler member;
        ERenderType type;
    };
    for (const Case& c : {Case{&GUI_Triangulation::ViewWireframe, RENDER_WIREFRAME},
                          Case{&GUI_Triangulation::ViewRenderedWithWireframe, RENDER_SOLID_WIREFRAME},
                          Case{&GUI_Triangulation::ViewRendered, RENDER_SOLID}}) {
        EXPECT_EQ(Run(c.member), 0);
        EXPECT_EQ(a->GetRenderType(), c.type);
        EXPECT_EQ(b->GetRenderType(), c.type);
    }
    // The meshes start with opposite settings, which shows that the command flips each one for
    // itself and does not give all of them the same state.
    b->SetTransparent(true);
    Run(&GUI_Triangulation::ViewTransparent);
    EXPECT_TRUE(a->IsTransparent());
    EXPECT_FALSE(b->IsTransparent());
    Run(&GUI_Triangulation::ViewTransparent);
    EXPECT_FALSE(a->IsTransparent());
    EXPECT_TRUE(b->IsTransparent());
    // The starting state is read rather than assumed; two toggles have to bring it back.
    const bool details = a->GetRenderDetails();
    Run(&GUI_Triangulation::ViewDetails);
    EXPECT_NE(a->GetRenderDetails(), details);
    Run(&GUI_Triangulation::ViewDetails);
    EXPECT_EQ(a->GetRenderDetails(), details);
    EXPECT_TRUE(h.Errors().empty());
}

TEST_F(TriangulationShapeView, SetColourTakesTheChooserAnswer)
{
    CTriangulation* a = Mesh(tri_test::OctahedronData());
    CTriangulation* b = Mesh(tri_test::Grid(2, 2, {}));
    float before[4];
    a->GetDisplayMatFront(before);
    // A cancelled chooser and a red of 300, above the 255 a channel can hold, must both leave the
    // colour as it was.
    for (const char* answer : {"Cancel", "300 0 0"}) {
        // The answer has to be queued before Run, because the chooser opens and takes it while the
        // command is running.
        platform::test::PushAnswer(answer);
        EXPECT_EQ(Run(&GUI_Triangulation::SetColour), 0);
        float now[4];
        a->GetDisplayMatFront(now);
        EXPECT_EQ(std::vector<float>(now, now + 4), std::vector<float>(before, before + 4)) << answer;
    }
    platform::test::PushAnswer("255 0 0");
    EXPECT_EQ(Run(&GUI_Triangulation::SetColour), 0);
    for (CTriangulation* t : {a, b}) {
        float front[4];
        t->GetDisplayMatFront(front);
        // 255 becomes 1.0, and the fourth value is 0.5. Both meshes get the colour from a single
        // answer.
        EXPECT_EQ(std::vector<float>(front, front + 4), (std::vector<float>{1.0f, 0.0f, 0.0f, 0.5f}));
    }
    platform::test::PushAnswer("0 128 255");
    Run(&GUI_Triangulation::SetColour);
    float front[4];
    b->GetDisplayMatFront(front);
    // 128 of 255 gives about 0.502.
    EXPECT_FLOAT_EQ(front[1], static_cast<float>(128 / 255.0));
    EXPECT_FLOAT_EQ(front[2], 1.0f);
    const auto log = platform::test::MessageBoxLog();
    // Four runs on two meshes open four choosers, one per command and not one per mesh. The
    // entries follow the order of the runs, so index 2 is the first accepted colour.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].caption, "Color");
    EXPECT_EQ(log[2].answer, "255 0 0");

    // Nothing selected: no chooser opens.
    h.ClearModel();
    inputs.clear();
    // Forgets the four choosers from above, so that an empty log means this last run opened none.
    platform::test::ClearMessageBoxLog();
    Run(&GUI_Triangulation::SetColour);
    EXPECT_TRUE(platform::test::MessageBoxLog().empty());
}

// ---- properties ----

TEST_F(TriangulationShapeView, PropertiesAndSizePerMesh)
{
    Mesh(tri_test::OctahedronData());
    Mesh(tri_test::Grid(3, 3, {}));
    EXPECT_EQ(Run(&GUI_Triangulation::Size), 0);
    EXPECT_EQ(Matching(h.Texts(), "Triangulation-[0-9]{3} has size\\(Bytes\\): [0-9]+"), 2);
    for (Handler member : {&GUI_Triangulation::PropertiesShort, &GUI_Triangulation::PropertiesLong}) {
        h.ClearOutput();
        EXPECT_EQ(Run(member), 0);
        EXPECT_FALSE(h.Texts().empty());
        EXPECT_TRUE(h.Errors().empty());
    }
}

// ---- boundary lines ----

TEST_F(TriangulationShapeView, BoundaryLinesOnePerOpenSide)
{
    // A closed mesh has no open side. Neither search may leave an empty line set behind.
    Mesh(tri_test::OctahedronData());
    EXPECT_EQ(Run(&GUI_Triangulation::FindBoundingLinesFromNullPointers), 0);
    EXPECT_EQ(Run(&GUI_Triangulation::FindNonEdgeBoundingLinesFromNullPointers), 0);
    EXPECT_EQ(Made(), 0u);
    Restart();

    // A 3 x 3 grid without its middle square: 12 outer and 4 inner open sides.
    CTriangulation* holed = Mesh(tri_test::Grid(3, 3, {{1, 1}}));
    const int redraws = Viewport.GetRedrawRequests();
    EXPECT_EQ(Run(&GUI_Triangulation::FindBoundingLinesFromNullPointers), 0);
    // No triangle has been marked yet, so this search finds the same 12 + 4 = 16 sides as the
    // first one.
    EXPECT_EQ(Run(&GUI_Triangulation::FindNonEdgeBoundingLinesFromNullPointers), 0);
    auto made = Results<CLineSet>();
    ASSERT_EQ(made.size(), 2u);
    ExpectAllReleased();
    for (CLineSet* l : made)
        EXPECT_EQ(l->GetNumLines(), 16);
    EXPECT_TRUE(std::regex_match(std::string(made[0]->GetName().GetString()), std::regex("Lines-[0-9]{3}")));
    // Only a lower bound is checked, because the number of redraw requests may grow by more than
    // one.
    EXPECT_GE(Viewport.GetRedrawRequests(), redraws + 1);

    // Triangles of type 2 are left out by the second search.
    holed->Modify.MarkEdgeTriangles();
    // Each open side of this small grid belongs to a triangle that is now marked, so nothing
    // remains to be drawn and the count stays at the two earlier line sets.
    EXPECT_EQ(Run(&GUI_Triangulation::FindNonEdgeBoundingLinesFromNullPointers), 0);
    EXPECT_EQ(Results<CLineSet>().size(), 2u);
}

// The first text line fails; later ones are captured as usual.
bool g_failNextText = false;
// Clears the flag before it throws, so only one line fails and later ones pass on to the normal
// capture.
void FailingOnceText(CZPK_String s)
{
    if (g_failNextText) {
        g_failNextText = false;
        throw std::runtime_error("text channel failed");
    }
    command_test::Captured::Text(s);
}

// The search's own timing line is made to fail: the line set it filled stays, released.
TEST_F(TriangulationShapeView, FailedBoundarySearchLeavesItsLineSetUnlocked)
{
    Mesh(tri_test::Grid(3, 3, {{1, 1}}));
    g_failNextText = true;
    // Installed only after the mesh exists, so that the failure hits the command, and replaced
    // right after Run, because Output is shared with the other tests.
    Output.InstallCallback_ShowText(&FailingOnceText);
    Run(&GUI_Triangulation::FindBoundingLinesFromNullPointers);
    Output.InstallCallback_ShowText(&command_test::Captured::Text);
    // A cleared flag proves that a text line was really sent and failed.
    EXPECT_FALSE(g_failNextText);
    EXPECT_TRUE(Contains(h.Errors(), "text channel failed"));
    const auto made = Results<CLineSet>();
    ASSERT_EQ(made.size(), 1u);
    // The lines were already in the set when the text failed, so the result is complete in spite
    // of the error.
    EXPECT_EQ(made[0]->GetNumLines(), 16);
    ExpectAllReleased();
}

} // namespace

} // namespace gui_triangulation_shape_view_test
