/*
 * Checks the commands that build cuboids, cylinders, circles, cones, tori and spheres as
 * triangulations, by comparing the mesh a command leaves with one made by calling the Create
 * operation directly. A test puts its selection into the model with Input, starts a handler
 * through Run with the typed answers, then reads back the results and the captured texts, warnings
 * and errors. Run returns how many answers were left unasked, which shows how far a handler got
 * before it stopped. Rows of a table share the model, the captured output and the list of inputs,
 * so a row has to end with Reset.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_RegularSolids.h"
#include "VUZ/Commands/GUI_Handlers/tests/extraction_fixture.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace gui_regular_solids_test {

using namespace VUZ;

namespace {

using Lines = command_test::Lines;

// Copies the points into a vector so that one EXPECT_EQ covers both their count and their order.
// The same points in another order do not match.
std::vector<CPoint3f> PointsOf(const CTriangulation& t)
{
    return std::vector<CPoint3f>(t.get_Pts(), t.get_Pts() + t.GetNumPts());
}

// The cast gives the null its pointer type, so the call resolves to the constructor that takes a
// list header.
CTriangulation WorkingMesh() { return CTriangulation(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr)); }

// Matches a whole line, not a part of one, so a message with changed wording or punctuation counts
// as absent.
bool Says(const Lines& lines, const std::string& text)
{
    for (const std::string& line : lines)
        if (line == text)
            return true;
    return false;
}

class RegularSolids : public extraction_test::ExtractionCommands<GUI_RegularSolids> {
protected:
    // The length comes from the magnitude alone, not from the direction's own length: in the
    // cylinder row of PlacementFromTheSelectedVector, origin (1,0,0), direction (0,2,0) and
    // magnitude 1.5 end at (1,1.5,0).
    CVector* Vec(CPoint3d origin, CPoint3d direction, double magnitude)
    {
        return Input(new CVector(origin, direction, magnitude));
    }
    // The one solid the command left, drawn rendered, released, and as the operation itself builds it.
    void ExpectOneSolid(const std::function<void(CTriangulation&)>& reference)
    {
        const auto made = Results<CTriangulation>();
        // made[0] is read below, so a wrong count has to stop here. ASSERT returns from this
        // helper only; the calling test goes on with its next line.
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(Made(), 1u); // nothing else, no default vector either
        ExpectAllReleased();
        EXPECT_EQ(made[0]->GetRenderType(), RENDER_SOLID);
        EXPECT_STREQ(made[0]->GetName().GetString(), "Triangulation-000");
        // The comparison mesh is built after the entities were counted, so it cannot affect the
        // count above.
        CTriangulation expected = WorkingMesh();
        reference(expected);
        // Without this, two meshes that both came out empty would compare as equal.
        EXPECT_GT(expected.GetNumTris(), 0);
        EXPECT_EQ(made[0]->GetNumTris(), expected.GetNumTris());
        EXPECT_EQ(PointsOf(*made[0]), PointsOf(expected));
    }
    void Reset()
    {
        h.ClearModel();
        h.ClearOutput();
        // Has to be emptied together with the model: SizeChecks compares the size of this list
        // with the number of entities left, and a stale entry would upset the next row.
        inputs.clear();
    }
};

// Nothing selected: the help message, the note on the defaults, the solid at its default place, the view
// zoomed onto it.
TEST_F(RegularSolids, DefaultPlacementWhenNothingIsSelected)
{
    // Named variables, because Circle takes the address of its start direction and the lambdas
    // below hold both by reference.
    const CPoint3f zAxis = CPoint3f::PosZ(), yAxis = CPoint3f::PosY();
    struct Case {
        Handler member;
        std::vector<std::string> args;
        const char* description;
        const char* note;
        std::function<void(CTriangulation&)> reference;
    };
    // The strings are the answers in the order in which the command asks for them, and the lambda
    // repeats them as numbers. For the cylinder, radius 0.5 and size 0.25 on the default height 1
    // pass the size checks, since 0.25 is below both 0.5 and a third of 1.
    const Case cases[] = {
        {&GUI_RegularSolids::CreateCuboid,
         {"1"},
         "This command will create a cuboid as triangulation.",
         "No Vector selected for inputing cube diagonal. Considering the default diagonal from Pt1 (-1,-1,-1) to "
         "Pt2 (1,1,1).",
         [](CTriangulation& t) { t.Create.Cuboid(CPoint3f(-1, -1, -1), CPoint3f(1, 1, 1), 1); }},
        {&GUI_RegularSolids::CreateCylinder,
         {"0.5", "0.25"},
         "This command will create a cylinder as triangulation.",
         "No Vector selected for inputing Cylinder Axis. Considering defaults, magnitude(height) is 1, origin "
         "(0,0,0) & direction (0,0,1)",
         [&](CTriangulation& t) { t.Create.Cylinder(CPoint3f::Origin(), zAxis, 0.5f, 0.25f); }},
        {&GUI_RegularSolids::CreateCircle,
         {"1", "0.25"},
         "This command will create a circle as triangulation.",
         "No Vector selected as normal for the circle. Considering default origin (0,0,0) & default normal (0,0,1)",
         [&](CTriangulation& t) { t.Create.Circle(CPoint3f::Origin(), zAxis, 1.0f, 0.25f, &yAxis); }},
        {&GUI_RegularSolids::CreateCone,
         {"1", "0.25"},
         "This command will create a cone as triangulation.",
         "No Vector selected for inputing cone axis. defaulting magnitude (height) is 1, origin (0,0,0) & "
         "direction (0,0,1)",
         [&](CTriangulation& t) { t.Create.Cone(CPoint3f::Origin(), zAxis, 1.0f, 0.25f); }},
        {&GUI_RegularSolids::CreateTorus,
         {"2", "0.5", "0.25"},
         "This command will create a torus as triangulation.",
         "No Vector selected as normal for the torus. defaulting origin (0,0,0) direction (0,0,1)",
         [&](CTriangulation& t) { t.Create.Torus(CPoint3f::Origin(), zAxis, 2.0f, 0.5f, 0.25f); }},
        {&GUI_RegularSolids::CreateSphere,
         {"1", "2"},
         "This command will create a sphere as triangulation.",
         "No point selected as origin - using default origin as (0,0,0)",
         [](CTriangulation& t) { t.Create.Sphere(CPoint3f::Origin(), 1.0f, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // A recognisable start value, so that a command which never touches the zoom is noticed
        // below.
        h.View().ZoomSetZoom(123.0);
        EXPECT_EQ(Run(c.member, c.args), 0);
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_TRUE(h.Warnings().empty());
        const Lines texts = h.Texts();
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts.front(), c.description); // the help message comes first
        EXPECT_TRUE(Says(texts, c.note));
        ExpectOneSolid(c.reference);
        const double zoomed = h.View().ZoomGetZoom();
        EXPECT_NE(zoomed, 123.0);
        h.View().ZoomAllEntities();
        // Zooming to everything once more must not change the factor, which shows that the command
        // zoomed after the solid was complete.
        EXPECT_EQ(h.View().ZoomGetZoom(), zoomed);
        Reset();
    }
}

// The checks of the entered sizes: a failing one warns and leaves nothing, not even an empty mesh;
// the comparisons are strict as stated, a third of the length itself passes.
TEST_F(RegularSolids, SizeChecks)
{
    struct Case {
        const char* name;
        Handler member;
        double magnitude; // 0: no vector
        std::vector<std::string> args;
        const char* warning; // null: the solid is made
    };
    const char* axisOrRadius = "Step length must be smaller than cylinder radius and/or length";
    const char* third = "Step length must be smaller than a third of the cylinder length";
    const char* cone = "meshsize must be smaller than radius and smaller than height of the cone";
    // The rows are chosen to tell the checks apart. Size 0.4 is below radius 0.5 but above a third
    // of the default length 1. Radius 0.25 equals the size, which is itself below a third. Size 2
    // on length 2 breaks both length rules and yet gives the first text alone, so that check runs
    // first. Size 1 on length 3 is exactly a third and passes.
    const Case cases[] = {
        {"cylinder size above a third", &GUI_RegularSolids::CreateCylinder, 0, {"0.5", "0.4"}, third},
        {"cylinder radius equal to size", &GUI_RegularSolids::CreateCylinder, 0, {"0.25", "0.25"}, axisOrRadius},
        {"cylinder size equal to length", &GUI_RegularSolids::CreateCylinder, 2, {"5", "2"}, axisOrRadius},
        {"cylinder size a third of the length", &GUI_RegularSolids::CreateCylinder, 3, {"2", "1"}, nullptr},
        {"circle radius equal to size",
         &GUI_RegularSolids::CreateCircle,
         0,
         {"0.5", "0.5"},
         "meshsize must be smaller than circle radius"},
        {"cone lower than its mesh size", &GUI_RegularSolids::CreateCone, 0.2, {"5", "0.5"}, cone},
        {"cone radius equal to size", &GUI_RegularSolids::CreateCone, 0, {"0.5", "0.5"}, cone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.magnitude > 0)
            Vec(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), c.magnitude);
        // Zero left over means that both values were asked before the check refused them.
        EXPECT_EQ(Run(c.member, c.args), 0);
        EXPECT_TRUE(h.Errors().empty());
        if (c.warning) {
            // Compares the complete list, so a second warning would fail the row as well.
            EXPECT_EQ(h.Warnings(), Lines{c.warning});
            EXPECT_EQ(Made(), 0u);
            // The selected vector, where the row has one, must be the only entity remaining.
            EXPECT_TRUE(vuz_test::AllEntities().size() == inputs.size());
        } else {
            EXPECT_TRUE(h.Warnings().empty());
            EXPECT_EQ(Results<CTriangulation>().size(), 1u);
        }
        Reset();
    }
}

// A selected vector places the solid: the cuboid's corners are its ends, the cylinder runs along it,
// the disc's start direction follows from the normal alone.
TEST_F(RegularSolids, PlacementFromTheSelectedVector)
{
    struct Case {
        const char* name;
        Handler member;
        CPoint3d origin, direction;
        double magnitude;
        std::vector<std::string> args;
        std::function<void(CTriangulation&)> reference;
    };
    const CPoint3f negY(0, -1, 0), posY(0, 1, 0);
    // The circle and torus references take just the origin and direction from the vector, so the
    // magnitude 5 of the circle along z must have no effect. The cone runs from (0,1,0) over 2
    // along x to (2,1,0). The circle normal to x starts along -y, the one normal to z along +y.
    const Case cases[] = {
        {"cuboid",
         &GUI_RegularSolids::CreateCuboid,
         {1, 2, 3},
         {1, 1, 1},
         2.0,
         {"0"},
         [](CTriangulation& t) {
             // The corners are taken from an equal vector instead of being written out, because
             // the far one is not a round number: 2 along (1,1,1) adds about 1.155 to each
             // coordinate. Rounding is then the same on both sides.
             CVector v(CPoint3d(1, 2, 3), CPoint3d(1, 1, 1), 2.0);
             t.Create.Cuboid(v.Extract.GetStartPoint(), v.Extract.GetEndPoint(), 0);
         }},
        {"cylinder",
         &GUI_RegularSolids::CreateCylinder,
         {1, 0, 0},
         {0, 2, 0},
         1.5,
         {"0.4", "0.25"},
         [](CTriangulation& t) { t.Create.Cylinder(CPoint3f(1, 0, 0), CPoint3f(1, 1.5f, 0), 0.4f, 0.25f); }},
        {"circle along x",
         &GUI_RegularSolids::CreateCircle,
         {0, 0, 0},
         {1, 0, 0},
         1.0,
         {"1", "0.3"},
         [&](CTriangulation& t) { t.Create.Circle(CPoint3f::Origin(), CPoint3f::PosX(), 1.0f, 0.3f, &negY); }},
        {"circle along z",
         &GUI_RegularSolids::CreateCircle,
         {0, 0, 2},
         {0, 0, 1},
         5.0,
         {"1", "0.3"},
         [&](CTriangulation& t) { t.Create.Circle(CPoint3f(0, 0, 2), CPoint3f::PosZ(), 1.0f, 0.3f, &posY); }},
        {"cone",
         &GUI_RegularSolids::CreateCone,
         {0, 1, 0},
         {1, 0, 0},
         2.0,
         {"1", "0.25"},
         [](CTriangulation& t) { t.Create.Cone(CPoint3f(0, 1, 0), CPoint3f(2, 1, 0), 1.0f, 0.25f); }},
        {"torus",
         &GUI_RegularSolids::CreateTorus,
         {0, 0, 1},
         {0, 1, 0},
         1.0,
         {"2", "0.5", "0.25"},
         [](CTriangulation& t) { t.Create.Torus(CPoint3f(0, 0, 1), CPoint3f::PosY(), 2.0f, 0.5f, 0.25f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVector* v = Vec(c.origin, c.direction, c.magnitude);
        EXPECT_EQ(Run(c.member, c.args), 0);
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_FALSE(Says(h.Texts(), "Entity requirements and order:")); // no help message with a vector
        const auto made = Results<CTriangulation>();
        ASSERT_EQ(made.size(), 1u);
        ExpectAllReleased();
        EXPECT_EQ(made[0]->GetRenderType(), RENDER_SOLID);
        CTriangulation expected = WorkingMesh();
        c.reference(expected);
        EXPECT_EQ(PointsOf(*made[0]), PointsOf(expected));
        // The command may read the selected vector but must leave it as it was.
        EXPECT_EQ(v->GetMagnitude(), c.magnitude);
        Reset();
    }
    // The disc with normal x really differs from one started along +y.
    CTriangulation a = WorkingMesh(), b = WorkingMesh();
    a.Create.Circle(CPoint3f::Origin(), CPoint3f::PosX(), 1.0f, 0.3f, &negY);
    b.Create.Circle(CPoint3f::Origin(), CPoint3f::PosX(), 1.0f, 0.3f, &posY);
    // Shows that the point comparison notices the start direction; otherwise the circle rows above
    // would prove nothing about it.
    EXPECT_NE(PointsOf(a), PointsOf(b));
}

// A second vector makes the request fail, instead of the first one being used. All three answers
// are left over.
TEST_F(RegularSolids, TwoVectorsGiveTheHelpMessageOnly)
{
    Vec(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), 1.0);
    Vec(CPoint3d(1, 0, 0), CPoint3d(0, 0, 1), 1.0);
    EXPECT_EQ(Run(&GUI_RegularSolids::CreateTorus, {"2", "0.5", "0.25"}), 3); // asks nothing
    EXPECT_EQ(Made(), 0u);
    ASSERT_FALSE(h.Texts().empty());
    EXPECT_EQ(h.Texts().front(), "This command will create a torus as triangulation.");
}

TEST_F(RegularSolids, SphereCentredAtTheFirstPointOfTheSelectedSet)
{
    // Three distinct points, so a sphere centred on any but the first would not match the
    // reference.
    const CPoint3f pts[] = {{1, 2, 3}, {5, 5, 5}, {-4, 0, 0}};
    Input(new CPointSet(3, pts));
    EXPECT_EQ(Run(&GUI_RegularSolids::CreateSphere, {"0.5", "1"}), 0);
    EXPECT_EQ(h.Warnings(), Lines{"The selected point set contains multiple points - using first point"});
    EXPECT_FALSE(Says(h.Texts(), "No point selected as origin - using default origin as (0,0,0)"));
    const auto made = Results<CTriangulation>();
    ASSERT_EQ(made.size(), 1u);
    CTriangulation expected = WorkingMesh();
    expected.Create.Sphere(CPoint3f(1, 2, 3), 0.5f, 1);
    EXPECT_EQ(PointsOf(*made[0]), PointsOf(expected));

    // One point: no warning.
    Reset();
    // pts + 2 makes a set of the third point alone, (-4,0,0).
    Input(new CPointSet(1, pts + 2));
    EXPECT_EQ(Run(&GUI_RegularSolids::CreateSphere, {"0.5", "0"}), 0);
    EXPECT_TRUE(h.Warnings().empty());
    ASSERT_EQ(Results<CTriangulation>().size(), 1u);
    // With 0 as the second value the sphere has eight triangles, as an octahedron has.
    EXPECT_EQ(Results<CTriangulation>()[0]->GetNumTris(), 8);
}

// A point set without a point: the warning, then the checked access fails; nothing is made and
// no value is asked.
TEST_F(RegularSolids, SphereFromAnEmptyPointSetFails)
{
    Input(new CPointSet());
    EXPECT_EQ(Run(&GUI_RegularSolids::CreateSphere, {"0.5", "1"}), 2);
    EXPECT_EQ(h.Warnings(), Lines{"The selected point set contains multiple points - using first point"});
    ASSERT_EQ(h.Errors().size(), 1u);
    // Searches for a part of the message, so text around it does not matter.
    EXPECT_NE(h.Errors()[0].find("Index out of range!"), std::string::npos) << h.Errors()[0];
    EXPECT_EQ(Made(), 0u);
}

// The operation's refusal leaves through the frame; the mesh made for it
// stays in the model, empty and released.
TEST_F(RegularSolids, OperationRefusalLeavesThroughTheFrame)
{
    Vec(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 0.0); // corners that span no volume
    // The answer is used up, so the refusal comes from the operation and not from the selection or
    // the prompt.
    EXPECT_EQ(Run(&GUI_RegularSolids::CreateCuboid, {"1"}), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("Points do not describe a volume."), std::string::npos) << h.Errors()[0];
    const auto made = Results<CTriangulation>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->GetNumTris(), 0);
    ExpectAllReleased();
}

// A solid that comes out without a triangle is destroyed at once with the command's warning. Far from
// the origin the float ends of the axis lie closer than the entered length, too close for two rings.
TEST_F(RegularSolids, EmptyResultIsDestroyed)
{
    // Between 2^23 and 2^24 neighbouring floats are 1 apart, and ties round to the even one. The
    // start 10000001.5 becomes 10000002 and the end 10000004.5 becomes 10000004, so the axis is 2
    // long instead of 3. The size checks still pass on the entered 3: size 1 is exactly a third of
    // it and below radius 1.49.
    Vec(CPoint3d(10000001.5, 0, 0), CPoint3d(1, 0, 0), 3.0);
    EXPECT_EQ(Run(&GUI_RegularSolids::CreateCylinder, {"1.49", "1"}), 0);
    EXPECT_TRUE(h.Errors().empty());
    ASSERT_FALSE(h.Warnings().empty());
    // The command's own warning has to come last, after the one the operation gave.
    EXPECT_EQ(h.Warnings().back(), "Cylinder creation failed.");
    EXPECT_TRUE(Says(h.Warnings(), "Cylinder length is below two ring spacings"));
    EXPECT_EQ(Made(), 0u);
}

} // namespace

} // namespace gui_regular_solids_test
