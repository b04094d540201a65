/*
 * Checks the commands that create and reshape NURBS surfaces, by requiring the same bits as the
 * matching Create or Modify operation called directly. Small builders put curves, point sets,
 * vectors or bumped surfaces into the model as the selection; Run then starts the handler with the
 * typed answers and returns how many of them were not asked for. Creation results are compared
 * with a loose reference surface, and changes in place with copies taken before the run. Rows
 * share the model and the captured output, which Reset clears. The maximum deviation is static, so
 * a test that may change it saves and restores it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_NURBS_Surface.h"
#include "VUZ/Commands/GUI_Handlers/tests/extraction_fixture.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_modify_support.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace gui_surface_create_shape_test {

using namespace VUZ;

namespace {

using Fixture = extraction_test::ExtractionCommands<GUI_NURBS_Surface>;
using extraction_test::PointsOf;
using Lines = command_test::Lines;
using Loose = std::unique_ptr<CNURBS_Surface>;

// Matches a whole line; a line that merely contains the text does not count.
bool Has(const Lines& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// Adds to the shared fixture the builders for a selection and the loose surfaces to compare with.
// What goes through Input counts as selected, and the order of those calls is the selection order
// the tests rely on.
class SurfaceCommands : public Fixture {
protected:
    // The straight cubic from a to b.
    CNURBS_Curve* Line(CPoint3f a, CPoint3f b)
    {
        // Built before it is handed to the model, so that no frame draws it half made.
        auto* c = new CNURBS_Curve;
        std::vector<CCtrlPoint> pts;
        for (int i = 0; i < 4; ++i) {
            // Evenly spaced control points keep the cubic straight: from x = 0 to x = 10 they lie
            // at 0, 3.33, 6.67 and 10. Dividing by 3.0f avoids an integer division, which would
            // give 0 for the first three.
            const CPoint3f p = a + (b - a) * (i / 3.0f);
            pts.push_back(CCtrlPoint(p.x, p.y, p.z, 1.0));
        }
        // Four control points of order 4 need 4 + 4 = 8 knots. Repeating each end value four times
        // makes the curve start exactly at a and end exactly at b, which the edges of the
        // four-curve surface need in order to meet.
        curve_test::Build(*c, {0, 0, 0, 0, 1, 1, 1, 1}, 4, pts);
        return Input(c);
    }
    CPointSet* Points(std::vector<CPoint3f> pts)
    {
        return Input(new CPointSet(static_cast<int>(pts.size()), pts.data()));
    }
    // sections x points of a gently curved grid, one scan per section.
    CPointSet* Grid(int sections, int points)
    {
        // The constructor takes the points per scan first and the number of scans second, the
        // reverse of this function's own order. The index runs along a scan before it moves on: in
        // Grid(4, 5), section 1 and point 2 give index 7 and the point (4, 3, 0.2).
        auto* set = new CPointSet(points, sections, PTS_DATA_PTS);
        for (int s = 0; s < sections; ++s)
            for (int k = 0; k < points; ++k)
                set->set_Pts(s * points + k, CPoint3f(2.0f * k, 3.0f * s, 0.1f * (k - 2) * (k - 2) + 0.2f * s));
        return Input(set);
    }
    // Takes the two ends, not a direction and a length: (1,2,0) to (1,2,7) is a vector of length 7
    // along z.
    CVector* Axis(CPoint3f start, CPoint3f end) { return Input(new CVector(start, end)); }

    // An n x n degree-3 bumped surface over [0, 10 s]^2.
    CNURBS_Surface* Bumped(double s = 1.0, int n = 8)
    {
        // The height takes one of the three values -0.4 s, 0 and 0.4 s, from the remainder of u *
        // v by 3. With s = 1, u = 2 and v = 4 the remainder is 2 and the height 0.4. The
        // unevenness gives smoothing and projection something to change, and s makes surfaces of
        // different size for the rows that select several.
        auto* surface = new CNURBS_Surface;
        surface_test::Build(*surface, n, n, 4, 4, [s, n](int u, int v) {
            return CPoint3d(10.0 * s * u / (n - 1), 10.0 * s * v / (n - 1), ((u * v) % 3 - 1) * 0.4 * s);
        });
        return Input(surface);
    }
    static Loose CopyOf(const CNURBS_Surface& s)
    {
        Loose c = surface_test::Loose<CNURBS_Surface>();
        c->Copy(s);
        // Set explicitly, so that comparing the flag later does not depend on whether Copy carries
        // it over.
        c->SetNormalsReversed(s.IsNormalsReversed());
        return c;
    }
    // Runs one operation on a fresh loose surface. The caller owns the result, and it is deleted
    // when the Loose goes out of scope.
    static Loose Reference(const std::function<void(CNURBS_Surface&)>& make)
    {
        Loose c = surface_test::Loose<CNURBS_Surface>();
        make(*c);
        return c;
    }

    // The surfaces the command made: as many as asked, rendered, released.
    std::vector<CNURBS_Surface*> NewSurfaces(std::size_t count)
    {
        const auto made = Results<CNURBS_Surface>();
        // Does not stop on a wrong count but returns whatever was found, so a caller has to check
        // the size before it reads an element.
        EXPECT_EQ(made.size(), count);
        for (CNURBS_Surface* s : made) {
            EXPECT_EQ(s->GetRenderType(), RENDER_SOLID);
            EXPECT_FALSE(shell_test::HeldByCreator(s));
        }
        return made;
    }
    void ExpectNoError() const
    {
        const Lines errors = h.Errors();
        // The message is evaluated only when the expectation fails, and then the list has a first
        // element.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
    // Drops the selection together with the results, so that the next row's command meets nothing
    // but what that row builds. Pointers to the row's entities must not be used after it.
    void Reset()
    {
        h.ClearModel();
        h.ClearOutput();
        inputs.clear();
    }
};

// The handler's profiling records under its trace name: one once a framed handler has run, none
// for a plain one.
int Records(const std::string& name)
{
    CEntityListAll<CDebug> all;
    int n = 0;
    // The ^= serves as the string class's match test here; nothing is assigned.
    for (int i = 0; i < all.Size(); ++i)
        if (all[i]->GetDebugType() == DEBUG_ACCUMULATOR && (all[i]->GetFunctionName() ^= name.c_str()))
            ++n;
    return n;
}

TEST_F(SurfaceCommands, FramesAsMarked)
{
    struct Case {
        const char* method;
        Handler member;
        bool framed;
    };
// Builds the name and the member pointer from one token, so the two cannot drift apart; the name
// has to equal the end of the handler's trace name.
#define SURFACE_ROW(method, framed)                 \
    {                                               \
#method, &GUI_NURBS_Surface::method, framed \
    }
    const Case cases[] = {
        SURFACE_ROW(CreateSurfFourPts, true),
        SURFACE_ROW(CreateSurfTwoCurves, true),
        SURFACE_ROW(CreateSurfFourCurves, true),
        SURFACE_ROW(CreateSurfInterpolate, true),
        SURFACE_ROW(CreateSurfExtrude, true),
        SURFACE_ROW(CreateSurfRevolve, true),
        SURFACE_ROW(CreateSurfRevolveNonRational, true),
        SURFACE_ROW(CreateSurfSweep1Curve, true),
        SURFACE_ROW(CreateSurfLoft, true),
        SURFACE_ROW(CreateSurfApproxLoft, true),
        SURFACE_ROW(CreateSurfPlanarPoints, true),
        SURFACE_ROW(CreateSurfControlNet, true),
        SURFACE_ROW(CreateSurfApproximateScans, true),
        SURFACE_ROW(CreateSphere, true),
        SURFACE_ROW(CreateTorus, true),
        SURFACE_ROW(CreateCylinder, false),
        SURFACE_ROW(CreateCone, false),
        SURFACE_ROW(SmoothMoveAve, true),
        SURFACE_ROW(SmoothMoveAveW, true),
        SURFACE_ROW(ProjectToPointSet, true),
        SURFACE_ROW(AddNoise, false),
        SURFACE_ROW(SwitchNormal, false),
        SURFACE_ROW(RebuildU, false),
        SURFACE_ROW(RebuildV, false),
        SURFACE_ROW(RebuildUV, false),
        SURFACE_ROW(SwapUV, false),
        SURFACE_ROW(ReverseU, false),
        SURFACE_ROW(ReverseV, false),
        SURFACE_ROW(ReparameteriseU, false),
        SURFACE_ROW(ReparameteriseV, false),
        SURFACE_ROW(SetMaxDeviation, false),
        SURFACE_ROW(IterativeFittingOpen, false),
        SURFACE_ROW(IterativeFittingClosed, false),
        SURFACE_ROW(ExtrapolateStartU, false),
        SURFACE_ROW(ExtrapolateEndU, false),
        SURFACE_ROW(ExtrapolateStartV, false),
        SURFACE_ROW(ExtrapolateEndV, false),
        SURFACE_ROW(RegisterToPoints, false),
        SURFACE_ROW(OffsetApproximate, true),
    };
#undef SURFACE_ROW
    // The SetMaxDeviation row really stores its answer, in a value shared by all surfaces, so the
    // old one is put back after the loop.
    const float deviation = CNURBS_Surface_Base::GetMaxDeviation();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.method);
        // The return value is ignored, because the handlers ask for different numbers of answers.
        // Those that fall back on a default axis do run to the end here.
        Run(k.member, {"1", "1"}); // nothing selected: most refuse at once
        EXPECT_EQ(Records(std::string("VUZ::GUI_NURBS_Surface::") + k.method), k.framed ? 1 : 0);
        Reset();
    }
    CNURBS_Surface_Base::SetMaxDeviation(deviation);
}

// ---- creation ----

TEST_F(SurfaceCommands, FourCornersAreCountedOverEveryPointSet)
{
    // Row by row, not round the outline: the third corner lies above the first. Each has its own
    // height, so exchanged corners change the surface.
    const CPoint3f c[] = {{0, 0, 0}, {10, 0, 1}, {0, 10, 2}, {10, 10, 3}};
    const Loose expected = Reference(
        [&](CNURBS_Surface& s) { s.Create.FromFourPoints(c[0], c[1], c[2], c[3], 8, 3, false); });
    struct Case {
        const char* name;
        std::vector<std::vector<CPoint3f>> sets;
        bool made;
    };
    // Only the total decides, not how the points are split up: 2 + 2 is accepted, while 2 + 1 and
    // 4 + 1 are refused although the latter holds a complete set of four.
    const Case cases[] = {
        {"one set of four", {{c[0], c[1], c[2], c[3]}}, true},
        {"four sets of one", {{c[0]}, {c[1]}, {c[2]}, {c[3]}}, true},
        {"two and two", {{c[0], c[1]}, {c[2], c[3]}}, true},
        {"three points", {{c[0], c[1]}, {c[2]}}, false},
        {"five points", {{c[0], c[1], c[2], c[3]}, {c[3]}}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (const auto& set : k.sets)
            Points(set);
        EXPECT_EQ(Run(&GUI_NURBS_Surface::CreateSurfFourPts), 0);
        ExpectNoError();
        // The message and a surface exclude each other; a refused row shows the text, an accepted
        // one must not.
        EXPECT_EQ(Has(h.Texts(), "Function requires four corner points"), !k.made);
        const auto made = NewSurfaces(k.made ? 1 : 0);
        if (k.made && made.size() == 1) {
            EXPECT_TRUE(surface_test::SameBits(*made[0], *expected));
            EXPECT_EQ(made[0]->GetNumCtrlU(), 8);
            EXPECT_EQ(made[0]->GetDegreeU(), 3);
        }
        Reset();
    }
}

TEST_F(SurfaceCommands, InterpolatedScansCheckOrderThenMethod)
{
    struct Case {
        std::vector<std::string> args;
        const char* text; // null: a surface is made
        int left;
    };
    // Order 1 is refused before the second prompt, so one answer is left. With a valid order both
    // answers are used up, and methods 3 and -1 are refused afterwards.
    const Case cases[] = {
        {{"1", "0"}, "Invalid surface order provided.", 1}, // the method is not asked
        {{"3", "3"}, "Invalid parameterisation method provided.", 0},
        {{"3", "-1"}, "Invalid parameterisation method provided.", 0},
        {{"3", "1"}, nullptr, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args[0] + " " + k.args[1]);
        CPointSet* grid = Grid(4, 5);
        EXPECT_EQ(Run(&GUI_NURBS_Surface::CreateSurfInterpolate, k.args), k.left);
        ExpectNoError();
        const auto made = NewSurfaces(k.text ? 0 : 1);
        if (k.text) {
            EXPECT_TRUE(Has(h.Texts(), k.text));
        } else if (made.size() == 1) {
            // The user types an order, the operation takes a degree: order 3 becomes 2. The method
            // 1 is passed on unchanged.
            const Loose expected = Reference([&](CNURBS_Surface& s) { s.Create.InterpolateScans(*grid, 2, 1); });
            EXPECT_TRUE(surface_test::SameBits(*made[0], *expected));
        }
        Reset();
    }
}

TEST_F(SurfaceCommands, LoftsNeedAsManyCurvesAsTheOrder)
{
    struct Case {
        const char* name;
        Handler member;
        std::vector<std::string> args;
        int order;
        double factor;
    };
    const Case cases[] = {
        {"order equal to the count", &GUI_NURBS_Surface::CreateSurfLoft, {"3"}, 3, 0.0},
        {"order above the count", &GUI_NURBS_Surface::CreateSurfLoft, {"4"}, 4, 0.0},
        {"approximate", &GUI_NURBS_Surface::CreateSurfApproxLoft, {"3", "0.5"}, 3, 0.5},
        {"approximate, order above the count", &GUI_NURBS_Surface::CreateSurfApproxLoft, {"4", "0.5"}, 4, 0.5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CZPK_ObjectList<CNURBS_Curve> curves(0);
        // Three curves at y = 0, 5 and 10. The middle one starts at height 2, so the loft is not
        // flat.
        for (int i = 0; i < 3; ++i)
            curves.Add(Line(CPoint3f(0, 5.0f * i, i == 1 ? 2.0f : 0.0f), CPoint3f(10, 5.0f * i, 0)), OBJLIST_KEEP);
        EXPECT_EQ(Run(k.member, k.args), 0); // every prompt comes before the check
        ExpectNoError();
        // Each row has exactly three curves, so order 3 is still accepted and order 4 is the first
        // to be refused.
        const bool tooFew = k.order > 3;
        EXPECT_EQ(Has(h.Warnings(), "Too few curves to satisfy the requested order"), tooFew);
        const auto made = NewSurfaces(tooFew ? 0 : 1);
        if (!tooFew && made.size() == 1) {
            // The plain loft goes through the same operation as the approximate one, with factor
            // 0.
            const Loose expected = Reference([&](CNURBS_Surface& s) { s.Create.Lofted(curves, k.order, k.factor); });
            EXPECT_TRUE(surface_test::SameBits(*made[0], *expected));
        }
        Reset();
    }
    // Two curves fail the request.
    Line(CPoint3f(0, 0, 0), CPoint3f(10, 0, 0));
    Line(CPoint3f(0, 5, 0), CPoint3f(10, 5, 0));
    // Two curves would satisfy order 2, yet the answer is left unasked: the selection itself is
    // refused, before the order can be compared with the count.
    EXPECT_EQ(Run(&GUI_NURBS_Surface::CreateSurfLoft, {"2"}), 1);
    NewSurfaces(0);
}

// The vector is the same for every curve; the angle or order is asked once.
TEST_F(SurfaceCommands, OneSurfacePerCurveAlongOneVector)
{
    using Make = std::function<void(CNURBS_Surface&, const CNURBS_Curve&)>;
    // The extrusion uses both ends, the revolutions only the start and the unit direction (0,0,1),
    // so the length 7 matters to the first row alone. The lambdas hold these by reference.
    const CPoint3f start(1, 2, 0), end(1, 2, 7);
    struct Case {
        const char* name;
        Handler member;
        std::vector<std::string> args;
        Make reference;
    };
    const Case cases[] = {
        {"extruded",
         &GUI_NURBS_Surface::CreateSurfExtrude,
         {"3"},
         [&](CNURBS_Surface& s, const CNURBS_Curve& c) { s.Create.Extruded(c, start, end, 3); }},
        {"revolved",
         &GUI_NURBS_Surface::CreateSurfRevolve,
         {"90"},
         [&](CNURBS_Surface& s, const CNURBS_Curve& c) { s.Create.Revolved(c, start, CPoint3f(0, 0, 1), 90.0f); }},
        {"non rational",
         &GUI_NURBS_Surface::CreateSurfRevolveNonRational,
         {},
         [&](CNURBS_Surface& s, const CNURBS_Curve& c) { s.Create.RevolvedNonRational(c, start, CPoint3f(0, 0, 1)); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Axis(start, end);
        std::vector<CNURBS_Curve*> curves;
        // Each curve is moved on by 1 in x, so a surface made from the wrong curve, or returned in
        // the wrong order, does not match its reference.
        for (int i = 0; i < 3; ++i)
            curves.push_back(Line(CPoint3f(3.0f + i, 2, 0), CPoint3f(5.0f + i, 2, 4)));
        EXPECT_EQ(Run(k.member, k.args), 0);
        ExpectNoError();
        const auto made = NewSurfaces(3);
        for (std::size_t i = 0; i < made.size(); ++i) {
            const Loose expected = Reference([&](CNURBS_Surface& s) { k.reference(s, *curves[i]); });
            EXPECT_TRUE(surface_test::SameBits(*made[i], *expected)) << i;
        }
        Reset();
    }
}

TEST_F(SurfaceCommands, CurveSurfacesTakeTheCurvesInSelectionOrder)
{
    CNURBS_Curve* rail = Line(CPoint3f(0, 0, 0), CPoint3f(0, 0, 10));
    CNURBS_Curve* profile = Line(CPoint3f(-2, 0, 0), CPoint3f(2, 1, 0));
    EXPECT_EQ(Run(&GUI_NURBS_Surface::CreateSurfSweep1Curve), 0);
    ExpectNoError();
    auto made = NewSurfaces(1);
    // The rail is selected first and the profile second, while the operation takes the profile
    // first; the command has to exchange them.
    const Loose swept = Reference([&](CNURBS_Surface& s) { s.Create.SweptOnOneRail(*profile, *rail); });
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(surface_test::SameBits(*made[0], *swept));
    // Removed so that the next count finds the new surface alone. The two curves stay selected and
    // serve the next command as well.
    delete made[0];

    EXPECT_EQ(Run(&GUI_NURBS_Surface::CreateSurfTwoCurves), 0);
    made = NewSurfaces(1);
    // Here the operation takes the curves just as they were selected, without an exchange.
    const Loose ruled = Reference([&](CNURBS_Surface& s) { s.Create.FromTwoCurves(*rail, *profile); });
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(surface_test::SameBits(*made[0], *ruled));
    Reset();

    // Coons: exactly four edge curves; three fail the request and make nothing.
    const CPoint3f q[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 1}, {0, 10, 0}};
    std::vector<CNURBS_Curve*> edges;
    // The edges run round the outline, each starting where the one before ended: q0 to q1, q1 to
    // q2, q2 to q3. The fourth, added later, closes it from q3 back to q0.
    for (int i = 0; i < 3; ++i)
        edges.push_back(Line(q[i], q[i + 1]));
    EXPECT_EQ(Run(&GUI_NURBS_Surface::CreateSurfFourCurves), 0);
    NewSurfaces(0);
    EXPECT_TRUE(Has(h.Texts(), "Entity requirements and order:"));
    // Joins the three curves still selected from the refused attempt, so the same command now
    // finds its four.
    edges.push_back(Line(q[3], q[0]));
    EXPECT_EQ(Run(&GUI_NURBS_Surface::CreateSurfFourCurves), 0);
    made = NewSurfaces(1);
    const Loose coons = Reference(
        [&](CNURBS_Surface& s) { s.Create.FromFourCurves(*edges[0], *edges[1], *edges[2], *edges[3]); });
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(surface_test::SameBits(*made[0], *coons));
}

TEST_F(SurfaceCommands, PointSetSurfaces)
{
    // Two different layouts, 4 scans of 5 and 5 scans of 4, so that neither the sets nor the two
    // directions can be confused unnoticed.
    CPointSet* a = Grid(4, 5);
    CPointSet* b = Grid(5, 4);
    EXPECT_EQ(Run(&GUI_NURBS_Surface::CreateSurfControlNet), 0);
    EXPECT_EQ(Run(&GUI_NURBS_Surface::CreateSurfPlanarPoints), 0);
    ExpectNoError();
    // Each command makes one surface per point set, and there is no Reset between the two runs: 2
    // + 2 = 4.
    const auto made = NewSurfaces(4);
    ASSERT_EQ(made.size(), 4u);
    // The order in which the surfaces were made: both sets for the control net, then both again
    // for the planar points.
    const CPointSet* sources[] = {a, b, a, b};
    for (int i = 0; i < 4; ++i) {
        const Loose expected = Reference([&](CNURBS_Surface& s) {
            if (i < 2)
                s.Create.FromControlNet(*sources[i], 3);
            else
                s.Create.FromPlanarPoints(*sources[i]);
        });
        EXPECT_TRUE(surface_test::SameBits(*made[static_cast<std::size_t>(i)], *expected)) << i;
    }
}

TEST_F(SurfaceCommands, ApproximateScansWorkOnACopy)
{
    CPointSet* scans = Grid(4, 8);
    const auto before = PointsOf(*scans);
    EXPECT_EQ(Run(&GUI_NURBS_Surface::CreateSurfApproximateScans, {"5", "3", "3"}), 0);
    ExpectNoError();
    EXPECT_EQ(PointsOf(*scans), before);
    EXPECT_EQ(Made(), 1u); // the working copy is gone
    const auto made = NewSurfaces(1);
    // Works on the selected set itself, but only after the check that the command left it
    // unchanged, so nothing the operation does to it can blur that result.
    const Loose expected = Reference([&](CNURBS_Surface& s) { s.Create.ApproximateScans(*scans, 5, 3, 3); });
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(surface_test::SameBits(*made[0], *expected));
}

// Without a vector: the help message, the default text, the Z axis from the origin (3 high).
TEST_F(SurfaceCommands, PrimitivesDefaultToTheZAxis)
{
    using Make = std::function<void(CNURBS_Surface&, CPoint3f, CPoint3f)>;
    // The reference takes both ends of the axis, so one lambda serves the default axis as well as
    // a selected vector.
    struct Case {
        const char* name;
        Handler member;
        std::vector<std::string> args;
        const char* defaultText; // null: no vector is asked for
        Make reference;          // (start, end) of the vector, or of the default axis
    };
    const Case cases[] = {
        {"sphere",
         &GUI_NURBS_Surface::CreateSphere,
         {"2"},
         nullptr,
         [](CNURBS_Surface& s, CPoint3f, CPoint3f) { s.Create.Sphere(CPoint3f(0, 0, 0), 2.0f); }},
        {"torus",
         &GUI_NURBS_Surface::CreateTorus,
         {"5", "3"},
         "No Vector selected for inputing Torus axis. defaulting origin (0,0,0) & direction (0,0,1)",
         [](CNURBS_Surface& s, CPoint3f a, CPoint3f b) { s.Create.Torus(a, (b - a).GetNormalised(), 5.0f, 3.0f); }},
        {"cylinder",
         &GUI_NURBS_Surface::CreateCylinder,
         {"1.5"},
         "No Vector selected for inputing Cylinder axis. defaulting magnitude (height) is 3, origin (0,0,0) & "
         "direction (0,0,1)",
         [](CNURBS_Surface& s, CPoint3f a, CPoint3f b) { s.Create.Cylinder(a, b, 1.5f); }},
        {"cone",
         &GUI_NURBS_Surface::CreateCone,
         {"1.5"},
         "No Vector selected for inputing Cone axis. defaulting magnitude (height) is 3, origin (0,0,0) & "
         "direction (0,0,1)",
         [](CNURBS_Surface& s, CPoint3f a, CPoint3f b) { s.Create.Cone(a, b, 1.5f); }},
    };
    // The default axis that the texts describe: height 3 along z from the origin.
    const CPoint3f origin(0, 0, 0), top(0, 0, 3);
    // Differs from the default in start, direction and length (4 instead of 3), so any default
    // value still used would show.
    const CPoint3f from(1, 1, 1), to(1, 5, 1); // a vector along +Y
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(Run(k.member, k.args), 0);
        ExpectNoError();
        const Lines texts = h.Texts();
        if (k.defaultText) {
            ASSERT_GE(texts.size(), 2u);
            // The default text comes last, after the help message with the selection list.
            EXPECT_EQ(texts.back(), k.defaultText);
            EXPECT_TRUE(Has(texts, "Entity requirements and order:"));
        }
        auto made = NewSurfaces(1);
        if (made.size() == 1) {
            const Loose expected = Reference([&](CNURBS_Surface& s) { k.reference(s, origin, top); });
            EXPECT_TRUE(surface_test::SameBits(*made[0], *expected));
        }
        // The sphere asks for no vector, so there is no second half to test. It still needs its
        // own Reset before the next row.
        if (!k.defaultText) {
            Reset();
            continue;
        }
        // With a vector: its own axis, and no default text.
        Reset();
        Axis(from, to);
        EXPECT_EQ(Run(k.member, k.args), 0);
        ExpectNoError();
        // Means something only because Reset emptied the output; the first half of this row did
        // write that text.
        EXPECT_FALSE(Has(h.Texts(), k.defaultText));
        made = NewSurfaces(1);
        if (made.size() == 1) {
            const Loose expected = Reference([&](CNURBS_Surface& s) { k.reference(s, from, to); });
            EXPECT_TRUE(surface_test::SameBits(*made[0], *expected));
        }
        Reset();
    }
}

// The plain primitives hold their surface from its making on: a throwing operation leaves it
// in the model and unlocked, and its exception reaches the translator.
TEST_F(SurfaceCommands, PlainPrimitiveThatThrowsLeavesItsSurfaceUnlocked)
{
    // Both appear as not framed in FramesAsMarked.
    const Handler plain[] = {&GUI_NURBS_Surface::CreateCone, &GUI_NURBS_Surface::CreateCylinder};
    for (Handler member : plain) {
        // With magnitude 0 the end falls on the start, so the axis has no direction to normalise.
        // The radius is still asked for, as the 0 returned by Run shows.
        Input(new CVector(CPoint3f(1, 1, 1), CPoint3f(0, 0, 1), 0.0f)); // start and end alike
        EXPECT_EQ(Run(member, {"2"}), 0);
        const Lines errors = h.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Invalid direction"), std::string::npos) << errors[0];
        const auto made = Results<CNURBS_Surface>();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->LockedBy(), nullptr);
        // No control point exists yet: the operation threw before it built anything.
        EXPECT_EQ(made[0]->GetNumCtrl(), 0);
        Reset();
    }
}

// ---- shape ----

// Each row on its surfaces does what the operation does on copies, with its values asked once.
TEST_F(SurfaceCommands, ShapeRowsMatchTheirOperations)
{
    using Op = std::function<void(CNURBS_Surface&)>;
    // One selects a single surface. Each selects three and expects all of them changed. FirstOnly
    // selects three as well but expects the second and third to stay as they were.
    enum ETargets { One, Each, FirstOnly };
    struct Case {
        const char* name;
        Handler member;
        std::vector<std::string> args;
        ETargets targets;
        Op reference;
    };
    // The rebuild rows type a number of control points, while the operation takes knot spans,
    // which is the count less the degree 3: 10 becomes 7, 6 becomes 3, and 7 with 9 becomes 4 and
    // 6. The noise row can match only if the same surface and value give the same noise on both
    // calls.
    const Case cases[] = {
        {"Smooth - Average",
         &GUI_NURBS_Surface::SmoothMoveAve,
         {"2"},
         Each,
         [](CNURBS_Surface& s) { s.Modify.SmoothUsingMovingAverage(2); }},
        {"Smooth - Weighted Ave",
         &GUI_NURBS_Surface::SmoothMoveAveW,
         {"2"},
         Each,
         [](CNURBS_Surface& s) { s.Modify.SmoothUsingMovingAverageWeighted(2); }},
        {"Add Noise to CPts",
         &GUI_NURBS_Surface::AddNoise,
         {"50"},
         One,
         [](CNURBS_Surface& s) { s.Modify.AddNoiseToControlPoints(50.0f, false); }},
        {"Switch Normal",
         &GUI_NURBS_Surface::SwitchNormal,
         {},
         Each,
         [](CNURBS_Surface& s) { s.Modify.FlipNormals(); }},
        {"Rebuild - Surface in U",
         &GUI_NURBS_Surface::RebuildU,
         {"10"},
         One,
         [](CNURBS_Surface& s) { s.Modify.RebuildSurfaceInU(7); }},
        {"Rebuild - Surface in V",
         &GUI_NURBS_Surface::RebuildV,
         {"6"},
         One,
         [](CNURBS_Surface& s) { s.Modify.RebuildSurfaceInV(3); }},
        {"Rebuild - Surface in U && V",
         &GUI_NURBS_Surface::RebuildUV,
         {"7", "9"},
         One,
         [](CNURBS_Surface& s) { s.Modify.RebuildSurfaceInUV(4, 6); }},
        {"Swap U && V", &GUI_NURBS_Surface::SwapUV, {}, Each, [](CNURBS_Surface& s) { s.Modify.SwapUV(); }},
        {"Reverse U", &GUI_NURBS_Surface::ReverseU, {}, Each, [](CNURBS_Surface& s) { s.Modify.ReverseU(); }},
        {"Reverse V", &GUI_NURBS_Surface::ReverseV, {}, Each, [](CNURBS_Surface& s) { s.Modify.ReverseV(); }},
        {"Reparameterise U",
         &GUI_NURBS_Surface::ReparameteriseU,
         {"2", "5"},
         Each,
         [](CNURBS_Surface& s) { s.Modify.ReparameteriseU(2.0, 5.0); }},
        {"Reparameterise V",
         &GUI_NURBS_Surface::ReparameteriseV,
         {"-1", "1"},
         Each,
         [](CNURBS_Surface& s) { s.Modify.ReparameteriseV(-1.0, 1.0); }},
        {"Extrapolate Start U",
         &GUI_NURBS_Surface::ExtrapolateStartU,
         {"1.5"},
         Each,
         [](CNURBS_Surface& s) { s.Modify.ExtrapolateStartU(1.5); }},
        {"Extrapolate End U",
         &GUI_NURBS_Surface::ExtrapolateEndU,
         {"1.5"},
         Each,
         [](CNURBS_Surface& s) { s.Modify.ExtrapolateEndU(1.5); }},
        {"Extrapolate Start V",
         &GUI_NURBS_Surface::ExtrapolateStartV,
         {"1.5"},
         Each,
         [](CNURBS_Surface& s) { s.Modify.ExtrapolateStartV(1.5); }},
        {"Extrapolate End V",
         &GUI_NURBS_Surface::ExtrapolateEndV,
         {"1.5"},
         Each,
         [](CNURBS_Surface& s) { s.Modify.ExtrapolateEndV(1.5); }},
        {"Offset",
         &GUI_NURBS_Surface::OffsetApproximate,
         {"0.5"},
         FirstOnly,
         [](CNURBS_Surface& s) { s.Modify.ApproximateOffset(0.5f); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<CNURBS_Surface*> surfaces{Bumped()};
        if (k.targets != One) {
            surfaces.push_back(Bumped(0.5));
            surfaces.push_back(Bumped(2.0));
        }
        std::vector<Loose> expected;
        // The copies are taken and changed before Run, because the handler changes the selected
        // surfaces in place and their first state is then gone.
        for (std::size_t i = 0; i < surfaces.size(); ++i) {
            expected.push_back(CopyOf(*surfaces[i]));
            if (i == 0 || k.targets == Each)
                k.reference(*expected.back());
        }
        const Loose before = CopyOf(*surfaces[0]);
        EXPECT_EQ(Run(k.member, k.args), 0);
        ExpectNoError();
        // The handlers must work on the selected surfaces and add none of their own.
        EXPECT_EQ(Made(), 0u);
        for (std::size_t i = 0; i < surfaces.size(); ++i) {
            EXPECT_TRUE(surface_test::SameBits(*surfaces[i], *expected[i])) << i;
            // Compared separately from the bits, since the orientation of the normals is what the
            // Switch Normal row is about.
            EXPECT_EQ(surfaces[i]->IsNormalsReversed(), expected[i]->IsNormalsReversed()) << i;
        }
        // Fails only if both the bits and the flag are as before, so a row that changes just the
        // flag counts as having worked. Without this check a handler and an operation that both
        // did nothing would agree.
        EXPECT_FALSE(surface_test::SameBits(*surfaces[0], *before) &&
                     surfaces[0]->IsNormalsReversed() == before->IsNormalsReversed()); // the row did something
        Reset();
    }
}

TEST_F(SurfaceCommands, RebuildCountsControlPointsLessTheDegree)
{
    CNURBS_Surface* s = Bumped(1.0, 6);
    EXPECT_EQ(Run(&GUI_NURBS_Surface::RebuildU, {"8"}), 0);
    // For 8 control points of order 4 there are 12 knots, and 12 - 2 * 4 + 1 = 5 spans, which is
    // the typed 8 less the degree 3.
    EXPECT_EQ(s->GetNumKnotsU() - 2 * s->GetOrderU() + 1, 5); // knot spans
    EXPECT_EQ(s->GetNumCtrlU(), 8);

    // Not above the degree: no span left, which the operation refuses; the surface stays.
    const Loose before = CopyOf(*s);
    // 3 - 3 = 0 spans. The copy above was taken after the rebuild in U, so it is the rebuilt
    // surface that must survive the refusal.
    EXPECT_EQ(Run(&GUI_NURBS_Surface::RebuildV, {"3"}), 0);
    const Lines errors = h.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("num_knot_spans"), std::string::npos) << errors[0];
    EXPECT_TRUE(surface_test::SameBits(*s, *before));
}

// The one-surface rows refuse two surfaces before they ask anything.
TEST_F(SurfaceCommands, OneSurfaceRowsRefuseTwo)
{
    CNURBS_Surface* a = Bumped();
    CNURBS_Surface* b = Bumped(0.5);
    const Loose ca = CopyOf(*a), cb = CopyOf(*b);
    const Handler members[] = {&GUI_NURBS_Surface::RebuildU, &GUI_NURBS_Surface::RebuildV,
                               &GUI_NURBS_Surface::RebuildUV, &GUI_NURBS_Surface::AddNoise};
    for (Handler m : members) {
        // Only the output is cleared: both surfaces stay selected for the next handler, but its
        // help message must not be mistaken for the one before.
        h.ClearOutput();
        // Both answers are left over, also for the handlers that ask for just one value.
        EXPECT_EQ(Run(m, {"7", "7"}), 2);
        EXPECT_TRUE(Has(h.Texts(), "Entity requirements and order:"));
    }
    EXPECT_TRUE(surface_test::SameBits(*a, *ca));
    EXPECT_TRUE(surface_test::SameBits(*b, *cb));
}

// A refusal in a plain row ends it with the surfaces before the failing one changed.
TEST_F(SurfaceCommands, PlainRowStopsAtTheFailingSurface)
{
    CNURBS_Surface* a = Bumped();
    CNURBS_Surface* b = Bumped(0.5);
    CNURBS_Surface* c = Bumped(2.0);
    // Makes the middle surface the one that is refused, with one surface before it and one after
    // it. The copies are taken after this, so they include the flag.
    b->SetPeriodicInU(true);
    const Loose cb = CopyOf(*b), cc = CopyOf(*c);
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ReparameteriseU, {"2", "5"}), 0);
    EXPECT_EQ(h.Errors().size(), 1u);
    EXPECT_DOUBLE_EQ(a->GetStartU(), 2.0);
    EXPECT_DOUBLE_EQ(a->GetEndU(), 5.0);
    EXPECT_TRUE(surface_test::SameBits(*b, *cb));
    EXPECT_TRUE(surface_test::SameBits(*c, *cc));
    // The lock has to be gone on the changed surface, on the refused one and on the one never
    // reached.
    for (CNURBS_Surface* s : {a, b, c})
        EXPECT_EQ(s->LockedBy(), nullptr);

    // Start above the end: refused on the first surface already.
    b->SetPeriodicInU(false);
    // Taken now, so it holds the range 2 to 5 from the first run; the refused second run must
    // leave exactly that.
    const Loose ca = CopyOf(*a);
    // Empties the error list, so that the count of 1 below belongs to the second run.
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ReparameteriseU, {"5", "2"}), 0);
    EXPECT_EQ(h.Errors().size(), 1u);
    EXPECT_TRUE(surface_test::SameBits(*a, *ca));
}

TEST_F(SurfaceCommands, MaximumDeviationIsStoredAsTyped)
{
    const float before = CNURBS_Surface_Base::GetMaxDeviation();
    // No range is enforced: even -1 is stored. Reading the text with stof gives the float to
    // compare with.
    for (const char* typed : {"2", "0.01", "-1"}) {
        EXPECT_EQ(Run(&GUI_NURBS_Surface::SetMaxDeviation, {typed}), 0);
        EXPECT_EQ(CNURBS_Surface_Base::GetMaxDeviation(), std::stof(typed));
    }
    EXPECT_TRUE(h.Texts().empty()); // no selection list
    // The value is static and would otherwise stay at -1 for later tests.
    CNURBS_Surface_Base::SetMaxDeviation(before);
}

// The surface-and-points rows; the fittings warn below one iteration and change nothing.
TEST_F(SurfaceCommands, SurfaceToPointsRows)
{
    using Op = std::function<void(CNURBS_Surface&, CPointSet&)>;
    struct Case {
        const char* name;
        Handler member;
        std::vector<std::string> args;
        Op reference; // null: warns and changes nothing
    };
    // Iteration counts of 0 and -3 are below the lowest accepted value 1, so those rows have no
    // reference and expect the surface untouched.
    const Case cases[] = {
        {"Smooth - Project to Points",
         &GUI_NURBS_Surface::ProjectToPointSet,
         {},
         [](CNURBS_Surface& s, CPointSet& p) { s.Modify.ProjectToPointSet(p); }},
        {"Iterative Fitting - Open",
         &GUI_NURBS_Surface::IterativeFittingOpen,
         {"2"},
         [](CNURBS_Surface& s, CPointSet& p) { s.Modify.FitOpenSurfaceToPoints(&p, 2); }},
        {"Iterative Fitting - Open, none", &GUI_NURBS_Surface::IterativeFittingOpen, {"0"}, nullptr},
        {"Iterative Fitting - Closed, none", &GUI_NURBS_Surface::IterativeFittingClosed, {"-3"}, nullptr},
        {"Register to Points",
         &GUI_NURBS_Surface::RegisterToPoints,
         {"3"},
         [](CNURBS_Surface& s, CPointSet& p) { s.Modify.RegisterToPoints(p, 3, nullptr, 1e9); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CNURBS_Surface* s = Bumped();
        std::vector<CPoint3f> pts;
        // Samples 7 x 7 = 49 points of the surface at steps of 1/6 and moves them off it: by 0.1
        // in x, by -0.05 in y, and every other one by 0.2 in z. Points lying on the surface would
        // leave the operations little to do.
        for (int i = 0; i <= 6; ++i)
            for (int j = 0; j <= 6; ++j) {
                const CPoint3f p = s->Analyse.ComputePointAtUV(i / 6.0, j / 6.0, nullptr);
                pts.push_back(CPoint3f(p.x + 0.1f, p.y - 0.05f, p.z + 0.2f * ((i + j) % 2)));
            }
        CPointSet* points = Points(pts);
        const Loose expected = CopyOf(*s);
        const Loose before = CopyOf(*s);
        // The reference operation runs before the command, so it gets its own copy of the points;
        // the command must find the selected set as it was built.
        CPointSet target = extraction_test::Working();
        target.Copy(*points);
        // Without a reference the expected surface stays the plain copy, so the comparison below
        // then demands no change.
        if (k.reference)
            k.reference(*expected, target);
        EXPECT_EQ(Run(k.member, k.args), 0);
        ExpectNoError();
        EXPECT_EQ(Has(h.Warnings(), "Number of iterations should be 1 or higher"), !k.reference);
        EXPECT_TRUE(surface_test::SameBits(*s, *expected));
        // Changed exactly when a reference exists. This keeps a fitting that does nothing from
        // passing beside a reference that also did nothing.
        EXPECT_EQ(surface_test::SameBits(*s, *before), !k.reference);
        Reset();
    }
}

// Values the operations refuse reach the translator with the operation's text; the surface stays.
TEST_F(SurfaceCommands, RefusedValuesLeaveTheSurface)
{
    struct Case {
        const char* name;
        Handler member;
        std::vector<std::string> args;
        const char* text;
    };
    // Each text is only a part of the expected message. The last row gives an empty range, its
    // start equal to its end; an ordinary one, from -1 to 1, is accepted in
    // ShapeRowsMatchTheirOperations.
    const Case cases[] = {
        {"Smooth - Average", &GUI_NURBS_Surface::SmoothMoveAve, {"-1"}, "number_of_iterations"},
        {"Add Noise to CPts", &GUI_NURBS_Surface::AddNoise, {"0.5"}, "std_deviation"},
        {"Extrapolate End V", &GUI_NURBS_Surface::ExtrapolateEndV, {"0"}, "distance"},
        {"Reparameterise V", &GUI_NURBS_Surface::ReparameteriseV, {"1", "1"}, "ReparameteriseV"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CNURBS_Surface* s = Bumped();
        const Loose before = CopyOf(*s);
        // The values are taken as typed and all used up; it is the operation that refuses them,
        // not the prompt.
        EXPECT_EQ(Run(k.member, k.args), 0);
        const Lines errors = h.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(k.text), std::string::npos) << errors[0];
        EXPECT_TRUE(surface_test::SameBits(*s, *before));
        EXPECT_EQ(s->LockedBy(), nullptr);
        Reset();
    }

    // A refused revolution angle: the surface being made stays as the operation left it, unlocked.
    Axis(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1));
    Line(CPoint3f(2, 0, 0), CPoint3f(3, 0, 2));
    // 400 degrees is refused, where OneSurfacePerCurveAlongOneVector has 90 accepted.
    EXPECT_EQ(Run(&GUI_NURBS_Surface::CreateSurfRevolve, {"400"}), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("revolution_angle"), std::string::npos) << h.Errors()[0];
    const auto made = Results<CNURBS_Surface>();
    // Unlike the rows above, the command had already created its surface when the operation
    // refused, so one surface is found here, with no control points.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(shell_test::HeldByCreator(made[0]));
    EXPECT_EQ(made[0]->GetNumCtrl(), 0);
}

} // namespace

} // namespace gui_surface_create_shape_test
