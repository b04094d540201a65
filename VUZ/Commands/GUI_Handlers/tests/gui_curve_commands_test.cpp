/*
 * Drives the curve commands of GUI_NURBS_Curve the way a script does and checks what each leaves
 * in the model, in the output and on its input curves. A test builds selected inputs through the
 * fixture, runs a handler with a list of typed answers, and compares the number of answers left,
 * the messages and the new curves. Snapshots taken before a run show whether a curve was changed
 * or left alone. Tests that loop over a table clear the model and the set of inputs together after
 * a round that built its own, because the count of new entities is the difference between the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_NURBS_Curve.h"
#include "VUZ/Commands/GUI_Handlers/tests/extraction_fixture.h"
#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Debug.h"

using namespace VUZ;
using command_test::Lines;

namespace {

class CurveCommands : public extraction_test::ExtractionCommands<GUI_NURBS_Curve> {
protected:
    // The maximum deviation is static state shared by all curves, so it outlives a test. The
    // destructor puts back the value that m_deviation read when the fixture was built; otherwise
    // the 1000 set in one test would still apply in the next.
    ~CurveCommands() override { CNURBS_Curve_Base::SetMaxDeviation(m_deviation); }

    // A straight cubic of one span from a to b: four control points at thirds.
    CNURBS_Curve* Straight(CPoint3f a = {0, 0, 0}, CPoint3f b = {10, 0, 0})
    {
        // Control points at equal distances give the curve uniform speed: from x = 0 to x = 10
        // they lie at 0, 3.33, 6.67 and 10, and the point at parameter u is at 10u. The length
        // tests below rely on this.
        auto* c = new CNURBS_Curve;
        const CPoint3f d = b - a;
        std::vector<CCtrlPoint> pts;
        for (int i = 0; i < 4; ++i) {
            const CPoint3f p = a + d * (static_cast<float>(i) / 3.0f);
            pts.push_back({p.x, p.y, p.z, 1});
        }
        // The third argument is the order, one more than the degree. The number of knots is the
        // number of control points plus the order, here 4 + 4 = 8; the other two builders keep the
        // same rule with 3 + 3 = 6 and 5 + 4 = 9.
        curve_test::Build(*c, {0, 0, 0, 0, 1, 1, 1, 1}, 4, pts);
        return Input(c);
    }
    // A quadratic arch from (0, 0, 0) to (10, 0, 0).
    CNURBS_Curve* Quadratic()
    {
        auto* c = new CNURBS_Curve;
        curve_test::Build(*c, {0, 0, 0, 1, 1, 1}, 3, {{0, 0, 0, 1}, {5, 5, 0, 1}, {10, 0, 0, 1}});
        return Input(c);
    }
    // A cubic of two spans whose control points go up and down in z.
    CNURBS_Curve* Wavy()
    {
        auto* c = new CNURBS_Curve;
        // The single inner knot at 0.5 separates the two spans. The z values -2, 1, -1, 3 and -0.5
        // lie on both sides of zero, so limits and projections in z have something to change.
        curve_test::Build(*c, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 4,
                          {{0, 0, -2, 1}, {2, 1, 1, 1}, {5, 0, -1, 1}, {8, 1, 3, 1}, {10, 0, -0.5, 1}});
        return Input(c);
    }
    CPointSet* Points(const std::vector<CPoint3f>& pts)
    {
        auto* ps = new CPointSet;
        for (const CPoint3f& p : pts)
            ps->Modify.AddPoint(p, false);
        return Input(ps);
    }

    static std::vector<CPoint3f> ControlPoints(const CNURBS_Curve& c)
    {
        std::vector<CPoint3f> out;
        for (int i = 0; i < c.GetNumCtrl(); ++i) {
            // Control points are held in homogeneous form, so each coordinate is divided by the
            // weight to get a position that can be compared with typed points.
            const CCtrlPoint& q = c.get_CtrlPts(i);
            out.emplace_back(static_cast<float>(q.x / q.w), static_cast<float>(q.y / q.w),
                             static_cast<float>(q.z / q.w));
        }
        return out;
    }
    static float Length(const CNURBS_Curve& c)
    {
        // Measures the full parameter range, so the result is the length of the whole curve
        // whatever its start and end parameters are.
        return c.Analyse.ComputeDistanceAlongCurve(1e-4f, c.GetStartU(), c.GetEndU());
    }
    // The number in the one text line the command wrote, read with the given format.
    static double Number(const Lines& texts, const char* format, int* index = nullptr)
    {
        // Expects exactly one line of text, so output left from an earlier run must be cleared
        // first.
        EXPECT_EQ(texts.size(), 1u);
        // A missing or unreadable line leaves -1 here, which also fails the caller's comparison
        // with a positive length.
        double value = -1;
        int i = -1;
        if (!texts.empty()) {
            // When an index is asked for, the format must read it before the value, as %d and then
            // %lf, and both must be found.
            const int read = index ? std::sscanf(texts[0].c_str(), format, &i, &value)
                                   : std::sscanf(texts[0].c_str(), format, &value);
            EXPECT_EQ(read, index ? 2 : 1) << texts[0];
        }
        if (index)
            *index = i;
        return value;
    }
    // A failed verification: the help message and nothing else, no argument taken.
    void ExpectRefusedSelection(int argsLeft, int argsGiven)
    {
        // Run returns the number of answers not used, so equal counts prove that the command
        // stopped before its first prompt.
        EXPECT_EQ(argsLeft, argsGiven);
        const Lines texts = h.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Entity requirements and order:"), texts.end());
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_TRUE(h.Warnings().empty());
        // Made() is the number of entities in the model less the number of inputs, so a refused
        // command must not have left even an empty result.
        EXPECT_EQ(Made(), 0u);
    }

    float m_deviation = CNURBS_Curve_Base::GetMaxDeviation();
};

// ---- creation and fitting ----

TEST_F(CurveCommands, PointCountsMustMatchOverAllPointSets)
{
    struct Case {
        const char* name;
        Handler member;
        std::vector<std::vector<CPoint3f>> sets;
        const char* warning; // null: a curve through the points
    };
    // The number of points is taken over all the sets together: 2 + 3 points are refused as five,
    // while two sets of one point each satisfy the two-point command.
    const std::vector<Case> cases = {
        {"two of three",
         &GUI_NURBS_Curve::CreateCurvTwoPoints,
         {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
         "Function requires 2 points"},
        {"two of one", &GUI_NURBS_Curve::CreateCurvTwoPoints, {{{1, 2, 3}}}, "Function requires 2 points"},
        {"four of five",
         &GUI_NURBS_Curve::CreateCurvFourPoints,
         {{{0, 0, 0}, {1, 0, 0}}, {{2, 0, 0}, {3, 1, 0}, {4, 0, 0}}},
         "Function requires 4 points"},
        {"four of three",
         &GUI_NURBS_Curve::CreateCurvFourPoints,
         {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
         "Function requires 4 points"},
        {"two over two sets", &GUI_NURBS_Curve::CreateCurvTwoPoints, {{{4, 0, 0}}, {{0, 3, 0}}}, nullptr},
        {"four over two sets",
         &GUI_NURBS_Curve::CreateCurvFourPoints,
         {{{0, 0, 0}, {1, 2, 0}}, {{3, 2, 1}, {4, 0, 0}}},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gathers the points in selection order, oldest set first, which is the order the new
        // curve must follow.
        std::vector<CPoint3f> all;
        for (const auto& set : c.sets) {
            Points(set);
            all.insert(all.end(), set.begin(), set.end());
        }
        h.ClearOutput();
        EXPECT_EQ(Run(c.member), 0);
        EXPECT_TRUE(h.Errors().empty());
        const auto made = Results<CNURBS_Curve>();
        if (c.warning) {
            EXPECT_EQ(h.Warnings(), Lines{c.warning});
            EXPECT_EQ(Made(), 0u);
        } else {
            EXPECT_TRUE(h.Warnings().empty());
            ASSERT_EQ(made.size(), 1u);
            const CNURBS_Curve& curve = *made[0];
            // The name starts at 000 in every round that makes a curve, because the model was
            // cleared and the inputs here are point sets, not curves.
            EXPECT_STREQ(curve.GetName().GetString(), "Curve-000");
            // Two points also give a cubic with four control points, not a line of degree one.
            EXPECT_EQ(curve.GetDegree(), 3);
            EXPECT_EQ(curve.GetNumCtrl(), 4);
            // With four points the points themselves become the control points, unchanged and in
            // order. The curve is therefore only sure to pass through the first and the last,
            // which are checked below.
            if (all.size() == 4) {
                EXPECT_EQ(ControlPoints(curve), all);
            }
            // From the older point set's point to the newer one's.
            EXPECT_LT(PointDistance(curve.Analyse.ComputePoint(curve.GetStartU()), all.front()), 1e-5);
            EXPECT_LT(PointDistance(curve.Analyse.ComputePoint(curve.GetEndU()), all.back()), 1e-5);
            ExpectAllReleased();
        }
        // The two calls belong together: clearing the model alone would leave pointers in inputs
        // to entities that are gone, and Made() would subtract them in the next round.
        h.ClearModel();
        inputs.clear();
    }
}

TEST_F(CurveCommands, ControlNetTakesTheOrder)
{
    Points({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}});
    // The typed value is the order, so 4 gives degree 3, and each of the six points becomes one
    // control point.
    EXPECT_EQ(Run(&GUI_NURBS_Curve::CreateCurvControlNet, {"4"}), 0);
    auto made = Results<CNURBS_Curve>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->GetDegree(), 3);
    EXPECT_EQ(made[0]->GetNumCtrl(), 6);
    ExpectAllReleased();

    // Refused by the operation: the curve it was given stays, empty, released.
    struct Refusal {
        const char* order;
        bool twoSections;
        const char* message;
    };
    // With six points, order 7 means degree 6, and six points are not more than the degree. Order
    // 1 means degree 0. Order 3 would suit the points, so in the last row only the second section
    // is the reason for the refusal.
    const Refusal refusals[] = {
        {"7", false, "Number of points less than or equal to degree"},
        {"1", false, "Degree must be greater than zero"},
        {"3", true, "Pointset has mutliple sections"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        h.ClearModel();
        inputs.clear();
        CPointSet* net = Points({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}});
        // Adds a copy of the set's own first section, which is enough to make it a set of two
        // sections.
        if (r.twoSections)
            net->AddSection(*net->GetHead());
        h.ClearOutput();
        EXPECT_EQ(Run(&GUI_NURBS_Curve::CreateCurvControlNet, {r.order}), 0);
        // The search is for a part of the text only, because the error line may carry more than
        // the message.
        ASSERT_EQ(h.Errors().size(), 1u);
        EXPECT_NE(h.Errors()[0].find(r.message), std::string::npos) << h.Errors()[0];
        made = Results<CNURBS_Curve>();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->GetNumKnots(), 0);
        ExpectAllReleased();
    }
}

TEST_F(CurveCommands, CircularArcIsMadeBeforeItsPrompts)
{
    // The answers are the start angle and the end angle in degrees and then the radius, as the end
    // points (10, 0, 0) and (0, 10, 0) below confirm.
    EXPECT_EQ(Run(&GUI_NURBS_Curve::CreateCircularArc, {"0", "90", "10"}), 0);
    auto made = Results<CNURBS_Curve>();
    ASSERT_EQ(made.size(), 1u);
    const CNURBS_Curve& arc = *made[0];
    EXPECT_LT(PointDistance(arc.Analyse.ComputePoint(arc.GetStartU()), CPoint3f(10, 0, 0)), 1e-5);
    EXPECT_LT(PointDistance(arc.Analyse.ComputePoint(arc.GetEndU()), CPoint3f(0, 10, 0)), 1e-5);
    // The parameters between the ends show that the curve is a true arc: every point has to lie at
    // distance 10 from the origin and inside the first quadrant, not only the two ends.
    for (double t : {0.1, 0.37, 0.5, 0.8}) {
        const CPoint3f p = arc.Analyse.ComputePoint(arc.GetStartU() + t * (arc.GetEndU() - arc.GetStartU()));
        EXPECT_NEAR(p.Mag(), 10.0, 1e-4);
        EXPECT_GT(p.x, 0);
        EXPECT_GT(p.y, 0);
        EXPECT_EQ(p.z, 0);
    }

    // A sweep of nothing fails after the prompts; the empty curve stays, released.
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Curve::CreateCircularArc, {"30", "30", "10"}), 0);
    EXPECT_EQ(h.Errors().size(), 1u);
    made = Results<CNURBS_Curve>();
    // The arc from the first run is still in the model, so the failed one is the second result in
    // creation order.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->GetNumKnots(), 0);
    ExpectAllReleased();
}

// The fits need points that carry their parameters on the curve; without them the curve stays.
TEST_F(CurveCommands, FitsMoveTheCurveTowardsParameterisedPoints)
{
    for (Handler fit : {&GUI_NURBS_Curve::FitToPoints1, &GUI_NURBS_Curve::FitToPoints2}) {
        for (bool parameters : {true, false}) {
            SCOPED_TRACE(parameters ? "with parameters" : "without");
            CNURBS_Curve* c = Straight();
            const curve_test::Snapshot before(*c);
            // Built by hand and not with Points(), because the set must reserve room for the curve
            // parameters before any are stored.
            auto* ps = Input(new CPointSet);
            ps->CheckSpace(1, 21, parameters ? PTS_DATA_PTS | PTS_DATA_CUV : PTS_DATA_PTS);
            for (int i = 0; i <= 20; ++i) {
                // The 21 points run along y = 1 from x = 0 to x = 10, above a curve on the x axis.
                // Point i carries the parameter i / 20, so point 10 at (5, 1, 0) belongs to
                // parameter 0.5, where the curve is at (5, 0, 0).
                ps->GetSection(0).set_Pts(i, CPoint3f(0.5f * static_cast<float>(i), 1.0f, 0.0f));
                if (parameters)
                    ps->GetSection(0).set_CUV(i, CPoint2f(static_cast<float>(i) / 20.0f, -1.0f));
            }
            h.ClearOutput();
            EXPECT_EQ(Run(fit), 0);
            EXPECT_TRUE(h.Errors().empty());
            // A fit changes the selected curve in place and adds nothing to the model.
            EXPECT_EQ(Made(), 0u);
            if (parameters) {
                EXPECT_TRUE(h.Warnings().empty());
                // The direct fit reaches the points; the smoothed one only moves towards them.
                const float y = c->Analyse.ComputePoint(0.5).y;
                // At 0.5 the curve starts at y = 0 and the data lies at y = 1. The first fit must
                // arrive there, while the second must end strictly between 0.05 and 1.
                if (fit == &GUI_NURBS_Curve::FitToPoints1)
                    EXPECT_NEAR(y, 1.0f, 1e-4f);
                else
                    EXPECT_TRUE(y > 0.05f && y < 1.0f) << y;
            } else {
                EXPECT_EQ(h.Warnings(), Lines{"Point set has no parameter values - please do the registration first"});
                // The warning has to come before any change, so the curve is compared as a whole
                // with its earlier state.
                EXPECT_TRUE(curve_test::Snapshot(*c) == before);
            }
            h.ClearModel();
            inputs.clear();
        }
    }
}

TEST_F(CurveCommands, FitsTakeOneCurveAndOnePointSet)
{
    CNURBS_Curve* a = Straight();
    // The second selected curve is what breaks the requirement; the point set alone would be
    // accepted.
    Straight({0, 1, 0}, {10, 1, 0});
    Points({{0, 1, 0}, {5, 1, 0}, {10, 1, 0}});
    const curve_test::Snapshot before(*a);
    for (Handler fit : {&GUI_NURBS_Curve::FitToPoints1, &GUI_NURBS_Curve::FitToPoints2}) {
        h.ClearOutput();
        // One answer is offered although none should be read, so a prompt reached by mistake would
        // show as a count of 0.
        ExpectRefusedSelection(Run(fit, {"1"}), 1);
        EXPECT_TRUE(curve_test::Snapshot(*a) == before);
    }
}

// ---- modification ----

// Each command does to each curve what its operation does: the commands on several curves act on
// two with the value asked once, those on one curve on one.
TEST_F(CurveCommands, EachModificationDoesWhatItsOperationDoes)
{
    using Op = std::function<void(CNURBS_Curve&)>;
    // In a row, reference is the operation called directly on a curve, and prepare brings the
    // curve into the state the command needs, such as closed before Open or unclamped before
    // Clamp. A row marked single gets one curve, since its command refuses two.
    struct Case {
        const char* name;
        Handler member;
        std::vector<std::string> args;
        Op reference;
        bool single = false;
        Op prepare = nullptr;
    };
    const Case cases[] = {
        {"Reparameterise",
         &GUI_NURBS_Curve::Reparameterise,
         {"2", "5"},
         [](CNURBS_Curve& c) { c.Modify.Reparameterise(2.0, 5.0); }},
        {"CloseSmooth", &GUI_NURBS_Curve::CloseSmooth, {}, [](CNURBS_Curve& c) { c.Modify.CloseSmooth(); }},
        {"Close", &GUI_NURBS_Curve::Close, {}, [](CNURBS_Curve& c) { c.Modify.Close(); }},
        {"Open",
         &GUI_NURBS_Curve::Open,
         {},
         [](CNURBS_Curve& c) { c.Modify.Open(); },
         false,
         [](CNURBS_Curve& c) { c.SetClosed(true); }},
        {"DegreeElevation", &GUI_NURBS_Curve::DegreeElevation, {}, [](CNURBS_Curve& c) { c.Modify.ElevateDegree(); }},
        {"RemoveRedundantKnots",
         &GUI_NURBS_Curve::RemoveRedundantKnots,
         {},
         [](CNURBS_Curve& c) { c.Modify.RemoveRedundantKnots(); }},
        {"RemoveMultipleKnots",
         &GUI_NURBS_Curve::RemoveMultipleKnots,
         {},
         [](CNURBS_Curve& c) { c.Modify.RemoveKnotMultiplicities(); }},
        {"ExtrapolateStart",
         &GUI_NURBS_Curve::ExtrapolateStart,
         {"2"},
         [](CNURBS_Curve& c) { c.Modify.ExtrapolateStart(2.0); }},
        {"ExtrapolateEnd",
         &GUI_NURBS_Curve::ExtrapolateEnd,
         {"1.5"},
         [](CNURBS_Curve& c) { c.Modify.ExtrapolateEnd(1.5); }},
        {"ProjectXY", &GUI_NURBS_Curve::ProjectToPlaneXY, {}, [](CNURBS_Curve& c) { c.Modify.ProjectToPlaneXY(); }},
        {"ProjectYZ", &GUI_NURBS_Curve::ProjectToPlaneYZ, {}, [](CNURBS_Curve& c) { c.Modify.ProjectToPlaneYZ(); }},
        {"ProjectZX", &GUI_NURBS_Curve::ProjectToPlaneZX, {}, [](CNURBS_Curve& c) { c.Modify.ProjectToPlaneZX(); }},
        {"MinX", &GUI_NURBS_Curve::ForceMinX, {"3"}, [](CNURBS_Curve& c) { c.Modify.ForceMinX(3); }},
        {"MinY", &GUI_NURBS_Curve::ForceMinY, {"0.5"}, [](CNURBS_Curve& c) { c.Modify.ForceMinY(0.5f); }},
        {"MinZ", &GUI_NURBS_Curve::ForceMinZ, {"0"}, [](CNURBS_Curve& c) { c.Modify.ForceMinZ(0); }},
        {"MaxX", &GUI_NURBS_Curve::ForceMaxX, {"6"}, [](CNURBS_Curve& c) { c.Modify.ForceMaxX(6); }},
        {"MaxY", &GUI_NURBS_Curve::ForceMaxY, {"0.5"}, [](CNURBS_Curve& c) { c.Modify.ForceMaxY(0.5f); }},
        {"MaxZ", &GUI_NURBS_Curve::ForceMaxZ, {"1"}, [](CNURBS_Curve& c) { c.Modify.ForceMaxZ(1); }},
        {"Smooth", &GUI_NURBS_Curve::Smooth, {"2"}, [](CNURBS_Curve& c) { c.Modify.Smooth(2); }, true},
        {"Reverse", &GUI_NURBS_Curve::Reverse, {}, [](CNURBS_Curve& c) { c.Modify.Reverse(); }, true},
        {"InsertKnot",
         &GUI_NURBS_Curve::InsertKnot,
         {"0.75"},
         [](CNURBS_Curve& c) { c.Modify.InsertKnot(0.75, 1); },
         true},
        {"RemoveKnot", &GUI_NURBS_Curve::RemoveKnot, {"0.5"}, [](CNURBS_Curve& c) { c.Modify.RemoveKnot(0.5); }, true},
        {"Unclamp", &GUI_NURBS_Curve::Unclamp, {}, [](CNURBS_Curve& c) { c.Modify.Unclamp(); }, true},
        {"Clamp",
         &GUI_NURBS_Curve::Clamp,
         {},
         [](CNURBS_Curve& c) { c.Modify.Clamp(); },
         true,
         [](CNURBS_Curve& c) { c.Modify.Unclamp(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CNURBS_Curve*> curves = {Wavy()};
        // The doubled knot is inserted before the expected results are worked out, so the command
        // and the direct operation start from the same curve.
        curves[0]->Modify.InsertKnot(0.25, 2); // a multiple knot to remove
        // The second curve has another degree and one span only, so a command that carried over
        // values from the first would give a wrong result here.
        if (!c.single)
            curves.push_back(Quadratic());
        std::vector<curve_test::Snapshot> expected;
        for (CNURBS_Curve* curve : curves) {
            // Preparation must come before the copy; otherwise the reference would start from a
            // different state than the curve the command sees.
            if (c.prepare)
                c.prepare(*curve);
            // The direct operation runs on this copy, so the expected state is known while the
            // selected curve is still untouched.
            CNURBS_Curve reference(nullptr);
            reference.Copy(*curve);
            c.reference(reference);
            expected.emplace_back(reference);
        }
        // A row whose operation changed nothing would also pass with a handler that does nothing,
        // so the first curve must differ. The second is not held to this: the arch already lies in
        // z = 0, where ProjectXY has nothing to move.
        ASSERT_FALSE(curve_test::Snapshot(*curves[0]) == expected[0]);
        h.ClearOutput();
        std::vector<std::string> args = c.args;
        args.push_back("99"); // a value is asked once, not per curve
        // Only the extra 99 may be left. A command that asked again for the second curve would use
        // it up and return 0.
        EXPECT_EQ(Run(c.member, args), 1);
        EXPECT_TRUE(h.Errors().empty()) << (h.Errors().empty() ? "" : h.Errors()[0]);
        EXPECT_EQ(Made(), 0u);
        for (std::size_t i = 0; i < curves.size(); ++i)
            EXPECT_TRUE(curve_test::Snapshot(*curves[i]) == expected[i]) << i;
        h.ClearModel();
        inputs.clear();
    }
}

TEST_F(CurveCommands, SingleCurveCommandsRefuseTwoCurves)
{
    struct Case {
        const char* name;
        Handler member;
        // The number of answers a successful run would read, used to offer one more than that.
        int prompts;
    };
    const Case cases[] = {
        {"Smooth", &GUI_NURBS_Curve::Smooth, 1},
        {"Reverse", &GUI_NURBS_Curve::Reverse, 0},
        {"InsertKnot", &GUI_NURBS_Curve::InsertKnot, 1},
        {"RemoveKnot", &GUI_NURBS_Curve::RemoveKnot, 1},
        {"Clamp", &GUI_NURBS_Curve::Clamp, 0},
        {"Unclamp", &GUI_NURBS_Curve::Unclamp, 0},
        {"ComputeDistanceAlongCurve", &GUI_NURBS_Curve::ComputeDistanceAlongCurve, 3},
        {"ComputeKnotSpan", &GUI_NURBS_Curve::ComputeKnotSpan, 1},
        {"FindMaxLengthKnotSpan", &GUI_NURBS_Curve::FindMaxLengthKnotSpan, 0},
        {"FindMinLengthKnotSpan", &GUI_NURBS_Curve::FindMinLengthKnotSpan, 0},
        {"SplitCurveAtU", &GUI_NURBS_Curve::SplitCurveAtU, 1},
    };
    CNURBS_Curve* a = Wavy();
    Wavy();
    const curve_test::Snapshot before(*a);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.ClearOutput();
        // With three prompts, four answers are offered and all four must remain. Even a command
        // without prompts gets one, so a prompt that should not be there would be noticed.
        const std::vector<std::string> args(static_cast<std::size_t>(c.prompts) + 1, "0.5");
        ExpectRefusedSelection(Run(c.member, args), c.prompts + 1);
        EXPECT_TRUE(curve_test::Snapshot(*a) == before);
    }
}

// The Restrict rows make their texts from the bound and the axis.
TEST_F(CurveCommands, RestrictRowsNameTheirBoundAndAxis)
{
    struct Case {
        Handler member;
        const char* description;
        const char* request;
    };
    const char* const tail = " value of the control points of the selected curve(s) to a specified ";
    const Case cases[] = {
        {&GUI_NURBS_Curve::ForceMinX, "minimum X", "min x"}, {&GUI_NURBS_Curve::ForceMinY, "minimum Y", "min y"},
        {&GUI_NURBS_Curve::ForceMinZ, "minimum Z", "min z"}, {&GUI_NURBS_Curve::ForceMaxX, "maximum X", "max x"},
        {&GUI_NURBS_Curve::ForceMaxY, "maximum Y", "max y"}, {&GUI_NURBS_Curve::ForceMaxZ, "maximum Z", "max z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        h.ClearOutput();
        // No curve is selected, so the command stops at its requirement check and writes the help
        // text that this test reads. The answer 1 stays unused.
        EXPECT_EQ(Run(c.member, {"1"}), 1);
        // In both "minimum X" and "maximum X" the axis letter stands at index 8, after seven
        // letters and a space.
        const std::string axis(1, c.description[8]);
        EXPECT_EQ(h.Texts(),
                  (Lines{"This command will force the " + std::string(c.description) + tail + axis + " value.",
                         "Entity requirements and order:",
                         " Min 1 NURBS Curve => For whom " + std::string(c.request) + " is to be set."}));
    }
}

TEST_F(CurveCommands, RebuildGivesEveryCurveTheTypedNumberOfControlPoints)
{
    CNURBS_Curve* cubic = Straight();
    CNURBS_Curve* quadratic = Quadratic();
    // The 10 is asked once for both curves, and the 4 is there to be left over.
    EXPECT_EQ(Run(&GUI_NURBS_Curve::Rebuild, {"10", "4"}), 1);
    EXPECT_TRUE(h.Errors().empty()) << (h.Errors().empty() ? "" : h.Errors()[0]);
    // The number of spans is the number of control points less the degree, so 10 gives 7 spans for
    // the cubic and 8 for the quadratic.
    EXPECT_EQ(cubic->GetNumKnotSpans(), 7);
    EXPECT_EQ(quadratic->GetNumKnotSpans(), 8);
    EXPECT_EQ(cubic->GetNumCtrl(), 10);
    EXPECT_EQ(quadratic->GetNumCtrl(), 10);
}

// A curve that refuses ends the command there: the older curve keeps its change, none is made.
TEST_F(CurveCommands, ARefusingCurveEndsTheCommandAtThatCurve)
{
    CNURBS_Curve* quadratic = Quadratic(); // 3 - 2: one span
    CNURBS_Curve* cubic = Straight();      // 3 - 3: none
    CNURBS_Curve* last = Quadratic();
    const curve_test::Snapshot cubicBefore(*cubic), lastBefore(*last);
    // The extra knot gives the first curve two spans, so that its rebuild to one span is a visible
    // change.
    quadratic->Modify.InsertKnot(0.5, 1);
    EXPECT_EQ(quadratic->GetNumKnotSpans(), 2);
    EXPECT_EQ(Run(&GUI_NURBS_Curve::Rebuild, {"3"}), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("Insufficient number of knot spans specified."), std::string::npos);
    // The curves are handled from oldest to newest: the first has been rebuilt, the second
    // refuses, and the third is never reached. There is no return to the earlier state for the
    // first.
    EXPECT_EQ(quadratic->GetNumKnotSpans(), 1);
    EXPECT_TRUE(curve_test::Snapshot(*cubic) == cubicBefore);
    EXPECT_TRUE(curve_test::Snapshot(*last) == lastBefore);
}

TEST_F(CurveCommands, ProjectToPlaneUsesTheVectorsOriginAndDirection)
{
    CNURBS_Curve* a = Wavy();
    // The z values of this line run from -3 to 8, so its control points lie on both sides of the
    // plane z = 5 and have to move in both directions.
    CNURBS_Curve* b = Straight({0, 0, -3}, {4, 4, 8});
    // The vector stands along z with its origin at height 5, which makes the plane z = 5.
    auto* v = Input(new CVector(CPoint3d(0, 0, 5), CPoint3d(0, 0, 9)));
    EXPECT_EQ(Run(&GUI_NURBS_Curve::ProjectToPlane), 0);
    EXPECT_TRUE(h.Errors().empty());
    for (CNURBS_Curve* c : {a, b})
        for (const CPoint3f& p : ControlPoints(*c))
            EXPECT_NEAR(p.z, 5.0f, 1e-5);

    // Two vectors: refused before anything changes.
    auto* w = Input(new CVector(CPoint3d(0, 0, 1), CPoint3d(1, 0, 1)));
    const curve_test::Snapshot before(*a);
    h.ClearOutput();
    ExpectRefusedSelection(Run(&GUI_NURBS_Curve::ProjectToPlane), 0);
    EXPECT_TRUE(curve_test::Snapshot(*a) == before);

    // A vector without direction: the plane is refused before any curve changes.
    delete v;
    delete w;
    auto* flat = Input(new CVector);
    // Only the origin is given, so the plane has a position but no normal.
    flat->m_Origin = CPoint3d(0, 0, 1);
    // The state of the first curve in before is still valid, as the refused run did not change it;
    // only the second needs a new snapshot.
    const curve_test::Snapshot bBefore(*b);
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Curve::ProjectToPlane), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("Invalid direction"), std::string::npos);
    EXPECT_TRUE(curve_test::Snapshot(*a) == before);
    EXPECT_TRUE(curve_test::Snapshot(*b) == bBefore);
}

TEST_F(CurveCommands, MinZMovesOnlyThePointsBelow)
{
    CNURBS_Curve* c = Wavy();
    const auto before = ControlPoints(*c);
    EXPECT_EQ(Run(&GUI_NURBS_Curve::ForceMinZ, {"0"}), 0);
    const auto after = ControlPoints(*c);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].x, before[i].x);
        EXPECT_EQ(after[i].y, before[i].y);
        // The heights -2, 1, -1, 3 and -0.5 become 0, 1, 0, 3 and 0: the limit raises what lies
        // below it and leaves the rest exactly as it was.
        EXPECT_EQ(after[i].z, before[i].z < 0 ? 0.0f : before[i].z);
    }
}

TEST_F(CurveCommands, MakeCurvesCompatibleCountsTheCurves)
{
    CNURBS_Curve* a = Straight();
    CNURBS_Curve* b = Wavy();
    h.ClearOutput();
    // With this curve deselected only one is left, which is too few to be made compatible.
    b->SetSelected(false);
    ExpectRefusedSelection(Run(&GUI_NURBS_Curve::MakeCurvesCompatible), 0);

    b->SetSelected(true);
    CNURBS_Curve* c = Straight({0, 1, 0}, {5, 5, 5});
    // The three curves now have different inner knots: none, 0.5 once, and 0.3 twice. Equal knot
    // vectors afterwards mean that all of them were really brought together.
    c->Modify.InsertKnot(0.3, 2);
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Curve::MakeCurvesCompatible), 0);
    EXPECT_TRUE(h.Errors().empty()) << (h.Errors().empty() ? "" : h.Errors()[0]);
    EXPECT_EQ(h.Texts(), Lines{"3 curves are made compatible now"});
    EXPECT_EQ(curve_test::Knots(*a), curve_test::Knots(*b));
    EXPECT_EQ(curve_test::Knots(*a), curve_test::Knots(*c));
}

// Stored unchecked, also beyond the range the prompt names; later reductions follow it.
TEST_F(CurveCommands, SetMaximumDeviationStoresTheTypedValue)
{
    EXPECT_EQ(Run(&GUI_NURBS_Curve::SetMaximumDeviation, {"5"}), 0);
    EXPECT_EQ(CNURBS_Curve_Base::GetMaxDeviation(), 5.0f);
    EXPECT_TRUE(h.Texts().empty());
    EXPECT_EQ(Run(&GUI_NURBS_Curve::SetMaximumDeviation, {"-1"}), 0);
    EXPECT_EQ(CNURBS_Curve_Base::GetMaxDeviation(), -1.0f);

    // A negative tolerance only makes the reduction refuse; the curve is kept.
    CNURBS_Curve* c = Wavy();
    const curve_test::Snapshot before(*c);
    h.ClearOutput();
    // The deviation of -1 stored above is still in force here, so the order of these steps is part
    // of the test.
    EXPECT_EQ(Run(&GUI_NURBS_Curve::DegreeReduction), 0);
    EXPECT_EQ(h.Warnings(), Lines{"Cannot reduce degree, the curve will change its shape beyond tolerance."});
    EXPECT_TRUE(curve_test::Snapshot(*c) == before);

    // Raised far enough, the same reduction goes through.
    EXPECT_EQ(Run(&GUI_NURBS_Curve::SetMaximumDeviation, {"1000"}), 0);
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Curve::DegreeReduction), 0);
    EXPECT_TRUE(h.Warnings().empty());
    // The earlier refusal left the cubic as it was, so one reduction takes it from degree 3 to
    // degree 2.
    EXPECT_EQ(c->GetDegree(), 2);
}

// No frame: what the operation throws reaches the translator with the operation's own location.
TEST_F(CurveCommands, UnframedCommandsPassTheOperationsFailure)
{
    CNURBS_Curve* c = Straight();
    const curve_test::Snapshot before(*c);
    // An extension by 0 is refused by the operation itself, and the command adds no check of its
    // own.
    EXPECT_EQ(Run(&GUI_NURBS_Curve::ExtrapolateEnd, {"0"}), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    // A frame would have put the handler's name into the error line, so the absence of the class
    // name shows that none was passed.
    EXPECT_EQ(h.Errors()[0].find("GUI_NURBS_Curve"), std::string::npos) << h.Errors()[0];
    EXPECT_TRUE(curve_test::Snapshot(*c) == before);

    // The failure released the curve: the next command verifies it again.
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Curve::ExtrapolateStart, {"2"}), 0);
    EXPECT_TRUE(h.Errors().empty());
    // The line starts at the origin and runs along x, so an extension of 2 moves its start to (-2,
    // 0, 0) and its length from 10 to 12.
    EXPECT_LT(PointDistance(c->Analyse.ComputePoint(c->GetStartU()), CPoint3f(-2, 0, 0)), 1e-4);
    EXPECT_NEAR(Length(*c), 12.0f, 1e-3);
}

// ---- analysis, merge, split, view and properties ----

TEST_F(CurveCommands, DistanceAndKnotSpansAreWritten)
{
    Straight();
    // The answers are the tolerance, the start parameter and the end parameter, in this order.
    EXPECT_EQ(Run(&GUI_NURBS_Curve::ComputeDistanceAlongCurve, {"0.001", "0", "1"}), 0);
    EXPECT_NEAR(Number(h.Texts(), "The distance along the curve is: %lf"), 10.0, 1e-3);

    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Curve::ComputeDistanceAlongCurve, {"0.001", "0.25", "0.75"}), 0);
    // Uniform speed makes the part from 0.25 to 0.75 half of the length 10.
    EXPECT_NEAR(Number(h.Texts(), "The distance along the curve is: %lf"), 5.0, 1e-3);

    // One span: its index (that of its first knot) and the whole length.
    for (Handler find : {&GUI_NURBS_Curve::FindMaxLengthKnotSpan, &GUI_NURBS_Curve::FindMinLengthKnotSpan}) {
        h.ClearOutput();
        EXPECT_EQ(Run(find), 0);
        int index = -1;
        const char* format = find == &GUI_NURBS_Curve::FindMaxLengthKnotSpan
                                 ? "max length knot span index is %d and curve length is %lf"
                                 : "min length knot span index is %d and curve length is %lf";
        EXPECT_NEAR(Number(h.Texts(), format, &index), 10.0, 1e-3);
        // The knots are 0, 0, 0, 0, 1, 1, 1, 1. The one span that is not empty starts at the last
        // of the zeros, which has index 3.
        EXPECT_EQ(index, 3);
    }

    // The knot span is computed and nothing is written.
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Curve::ComputeKnotSpan, {"0.5"}), 0);
    EXPECT_TRUE(h.Texts().empty());
    EXPECT_TRUE(h.Errors().empty());
}

TEST_F(CurveCommands, KnotSpansOfTwoSpansPickTheLongerAndTheShorter)
{
    // For degree 2 each abscissa is the mean of two neighbouring inner knots: 0, 0.1, 0.6 and 1,
    // which times 10 gives the x values 0, 1, 6 and 10. The point at u then lies at x = 10u.
    auto* c = Input(new CNURBS_Curve);
    // Control points at the Greville abscissae of 0, 0, 0, 0.2, 1, 1, 1 times 10: uniform speed.
    curve_test::Build(*c, {0, 0, 0, 0.2, 1, 1, 1}, 3, {{0, 0, 0, 1}, {1, 0, 0, 1}, {6, 0, 0, 1}, {10, 0, 0, 1}});
    int index = -1;
    EXPECT_EQ(Run(&GUI_NURBS_Curve::FindMaxLengthKnotSpan), 0);
    // The span from 0.2 to 1 has length 8 and starts at knot index 3.
    EXPECT_NEAR(Number(h.Texts(), "max length knot span index is %d and curve length is %lf", &index), 8.0, 1e-3);
    EXPECT_EQ(index, 3);
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Curve::FindMinLengthKnotSpan), 0);
    // The span from 0 to 0.2 has length 2 and starts at index 2, the last of the three zeros.
    EXPECT_NEAR(Number(h.Texts(), "min length knot span index is %d and curve length is %lf", &index), 2.0, 1e-3);
    EXPECT_EQ(index, 2);
}

TEST_F(CurveCommands, MergesMakeAThirdCurveAndKeepBoth)
{
    struct Case {
        const char* name;
        Handler member;
        CPoint3f secondStart, secondEnd;
    };
    const Case cases[] = {
        {"regular", &GUI_NURBS_Curve::MergeRegular, {10, 0, 0}, {20, 0, 0}},
        // The nearer ends meet: the second curve runs backwards.
        {"closest", &GUI_NURBS_Curve::MergeAtClosestPoints, {20, 0, 0}, {10, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNURBS_Curve* a = Straight();
        h.ClearOutput();
        // With the first curve alone the merge must refuse, so this check runs before the second
        // curve is made.
        ExpectRefusedSelection(Run(c.member), 0);

        CNURBS_Curve* b = Straight(c.secondStart, c.secondEnd);
        const curve_test::Snapshot aBefore(*a), bBefore(*b);
        h.ClearOutput();
        EXPECT_EQ(Run(c.member), 0);
        EXPECT_TRUE(h.Errors().empty()) << (h.Errors().empty() ? "" : h.Errors()[0]);
        const auto made = Results<CNURBS_Curve>();
        ASSERT_EQ(made.size(), 1u);
        // The two inputs are curves too and took the numbers 000 and 001.
        EXPECT_STREQ(made[0]->GetName().GetString(), "Curve-002");
        // Both inputs are 10 long and touch at x = 10, so a correct join is 20 long. A join from
        // the wrong end of the second curve would add the way to x = 20 and come out longer.
        EXPECT_NEAR(Length(*made[0]), 20.0f, 1e-3);
        ExpectAllReleased();
        EXPECT_TRUE(curve_test::Snapshot(*a) == aBefore);
        EXPECT_TRUE(curve_test::Snapshot(*b) == bBefore);
        h.ClearModel();
        inputs.clear();
    }
}

// No frame: the join's refusal passes unchanged; the new curve stays, empty and released.
TEST_F(CurveCommands, AMergeOfAnUnclampedCurveLeavesItsResultReleased)
{
    Straight();
    CNURBS_Curve* b = Straight({10, 0, 0}, {20, 0, 0});
    b->Modify.Unclamp();
    EXPECT_EQ(Run(&GUI_NURBS_Curve::MergeRegular), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("Curve is unclamped"), std::string::npos) << h.Errors()[0];
    EXPECT_EQ(h.Errors()[0].find("GUI_NURBS_Curve"), std::string::npos) << h.Errors()[0];
    EXPECT_EQ(Made(), 1u);
    ExpectAllReleased();

    // Both curves were released: clamped again, they merge.
    b->Modify.Clamp();
    // The empty result is removed so that Made() counts only the curve of the next merge.
    // Results() returns its own vector, so the loop does not walk the model's list while it
    // deletes from it.
    for (CNURBS_Curve* c : Results<CNURBS_Curve>())
        delete c;
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Curve::MergeRegular), 0);
    EXPECT_TRUE(h.Errors().empty()) << (h.Errors().empty() ? "" : h.Errors()[0]);
    EXPECT_EQ(Made(), 1u);
}

TEST_F(CurveCommands, SplitGivesTwoCurvesWhoseLengthsAddUp)
{
    CNURBS_Curve* source = Wavy();
    // A size set on purpose, so that the check further down shows the new curves take it from the
    // source.
    source->SetRenderSize(4.0f);
    const curve_test::Snapshot before(*source);
    const float whole = Length(*source);
    EXPECT_EQ(Run(&GUI_NURBS_Curve::SplitCurveAtU, {"0.3"}), 0);
    EXPECT_TRUE(h.Errors().empty()) << (h.Errors().empty() ? "" : h.Errors()[0]);
    EXPECT_TRUE(h.Warnings().empty());
    const auto made = Results<CNURBS_Curve>();
    ASSERT_EQ(made.size(), 2u);
    // The two parts keep the parameters of the source: the first ends exactly where the second
    // starts, so the values are compared without a tolerance.
    EXPECT_EQ(made[0]->GetEndU(), made[1]->GetStartU());
    EXPECT_LT(PointDistance(made[0]->Analyse.ComputePoint(made[0]->GetEndU()), source->Analyse.ComputePoint(0.3)),
              1e-4);
    // The tolerance covers the numerical length measurement, which is done separately for the
    // whole and for the two parts.
    EXPECT_NEAR(Length(*made[0]) + Length(*made[1]), whole, 1e-3);
    ExpectLook({made[0], made[1]}, 4, RENDER_SOLID);
    EXPECT_TRUE(curve_test::Snapshot(*source) == before);
    ExpectAllReleased();
}

// No frame: a parameter at the end of the range is refused by the split and passes unchanged;
// the two new curves stay as far as they were filled (empty), released.
TEST_F(CurveCommands, ARefusedSplitLeavesItsEmptyCurvesReleased)
{
    CNURBS_Curve* source = Wavy();
    const curve_test::Snapshot before(*source);
    // The curve's range ends at 1, so nothing would be left for the second part.
    EXPECT_EQ(Run(&GUI_NURBS_Curve::SplitCurveAtU, {"1"}), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_EQ(h.Errors()[0].find("GUI_NURBS_Curve"), std::string::npos) << h.Errors()[0];
    const auto made = Results<CNURBS_Curve>();
    // Both curves are made before the split checks the parameter, so the refusal finds them
    // already in the model.
    ASSERT_EQ(made.size(), 2u);
    for (CNURBS_Curve* c : made)
        EXPECT_EQ(c->GetUpperIndex(), 0);
    ExpectAllReleased();
    EXPECT_TRUE(curve_test::Snapshot(*source) == before);
}

TEST_F(CurveCommands, DetailsSwitchesTheDetailedDrawingOfEachCurve)
{
    CNURBS_Curve* a = Wavy();
    CNURBS_Curve* b = Quadratic();
    // The two curves start in opposite states. A command that set one common value for all of them
    // would be caught, because each has to change to its own opposite.
    b->SetRenderDetails(true);
    EXPECT_EQ(Run(&GUI_NURBS_Curve::ViewDetails), 0);
    EXPECT_TRUE(a->GetRenderDetails());
    EXPECT_FALSE(b->GetRenderDetails());
    const Lines once = h.Texts();
    // The heading appears for both curves, including the one whose detailed drawing was just
    // switched off.
    EXPECT_EQ(std::count(once.begin(), once.end(), "Curve details:-"), 2);
    EXPECT_EQ(Run(&GUI_NURBS_Curve::ViewDetails), 0);
    EXPECT_FALSE(a->GetRenderDetails());
    EXPECT_TRUE(b->GetRenderDetails());
}

TEST_F(CurveCommands, PropertiesAndSizeArePerCurve)
{
    Wavy();
    Quadratic();
    EXPECT_EQ(Run(&GUI_NURBS_Curve::PropertiesShort), 0);
    // The lines are kept in a copy because the output is cleared before the long form runs, and
    // the two are compared at the end.
    const Lines shortLines = h.Texts();
    EXPECT_EQ(std::count(shortLines.begin(), shortLines.end(), "Curve properties:-"), 2);
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Curve::PropertiesLong), 0);
    const Lines longLines = h.Texts();
    EXPECT_EQ(std::count(longLines.begin(), longLines.end(), "Curve properties:-"), 2);
    EXPECT_GT(longLines.size(), shortLines.size());

    // The size depends on the host's element sizes: only its form is checked.
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Curve::Size), 0);
    const Lines sizes = h.Texts();
    // One line per curve, oldest first, so the names 000 and 001 are expected in this order.
    ASSERT_EQ(sizes.size(), 2u);
    // The first digit must not be zero, which rules out a size of 0 as well as padded numbers.
    EXPECT_TRUE(std::regex_match(sizes[0], std::regex("Curve-000 has size\\(Bytes\\): [1-9][0-9]*"))) << sizes[0];
    EXPECT_TRUE(std::regex_match(sizes[1], std::regex("Curve-001 has size\\(Bytes\\): [1-9][0-9]*"))) << sizes[1];
}

// ---- frames ----

// The calls counted on the handler's profiling record (0 without one).
int RecordedCalls(const std::string& name)
{
    int calls = 0;
    // Walks the global list of debug records and takes those of the accumulator kind with this
    // exact name. The counts go on growing for the whole run of the program, so callers compare
    // two readings and do not rely on one.
    for (auto* p = CParallelLinkListElement<CDebug>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
        if (p->GetPtr()->GetDebugType() == DEBUG_ACCUMULATOR && name == p->GetPtr()->GetFunctionName().GetString())
            calls = p->GetPtr()->GetCalls();
    return calls;
}

// Framed handlers count their calls under their own name; the six without a frame leave no
// record; a fit runs in its own frame and in that of FitToPoints.
TEST_F(CurveCommands, EachHandlerRunsInItsOwnFrameOrInNone)
{
    struct Row {
        const char* name;
        Handler member;
        // Says whether a call has to be counted under the handler's own name. The six rows with
        // false are the two extrapolations, the deviation setter, the two merges and the split.
        bool framed;
    };
    using G = GUI_NURBS_Curve;
    const Row rows[] = {
        {"CreateCurvTwoPoints", &G::CreateCurvTwoPoints, true},
        {"CreateCurvFourPoints", &G::CreateCurvFourPoints, true},
        {"CreateCurvControlNet", &G::CreateCurvControlNet, true},
        {"CreateCircularArc", &G::CreateCircularArc, true},
        {"FitToPoints1", &G::FitToPoints1, true},
        {"FitToPoints2", &G::FitToPoints2, true},
        {"Smooth", &G::Smooth, true},
        {"Reverse", &G::Reverse, true},
        {"InsertKnot", &G::InsertKnot, true},
        {"RemoveKnot", &G::RemoveKnot, true},
        {"Clamp", &G::Clamp, true},
        {"Unclamp", &G::Unclamp, true},
        {"Rebuild", &G::Rebuild, true},
        {"Reparameterise", &G::Reparameterise, true},
        {"CloseSmooth", &G::CloseSmooth, true},
        {"Close", &G::Close, true},
        {"Open", &G::Open, true},
        {"DegreeElevation", &G::DegreeElevation, true},
        {"DegreeReduction", &G::DegreeReduction, true},
        {"RemoveRedundantKnots", &G::RemoveRedundantKnots, true},
        {"RemoveMultipleKnots", &G::RemoveMultipleKnots, true},
        {"ExtrapolateStart", &G::ExtrapolateStart, false},
        {"ExtrapolateEnd", &G::ExtrapolateEnd, false},
        {"ProjectToPlaneXY", &G::ProjectToPlaneXY, true},
        {"ProjectToPlaneYZ", &G::ProjectToPlaneYZ, true},
        {"ProjectToPlaneZX", &G::ProjectToPlaneZX, true},
        {"ProjectToPlane", &G::ProjectToPlane, true},
        {"ForceMinX", &G::ForceMinX, true},
        {"ForceMinY", &G::ForceMinY, true},
        {"ForceMinZ", &G::ForceMinZ, true},
        {"ForceMaxX", &G::ForceMaxX, true},
        {"ForceMaxY", &G::ForceMaxY, true},
        {"ForceMaxZ", &G::ForceMaxZ, true},
        {"MakeCurvesCompatible", &G::MakeCurvesCompatible, true},
        {"SetMaximumDeviation", &G::SetMaximumDeviation, false},
        {"ComputeDistanceAlongCurve", &G::ComputeDistanceAlongCurve, true},
        {"ComputeKnotSpan", &G::ComputeKnotSpan, true},
        {"FindMaxLengthKnotSpan", &G::FindMaxLengthKnotSpan, true},
        {"FindMinLengthKnotSpan", &G::FindMinLengthKnotSpan, true},
        {"MergeRegular", &G::MergeRegular, false},
        {"MergeAtClosestPoints", &G::MergeAtClosestPoints, false},
        {"SplitCurveAtU", &G::SplitCurveAtU, false},
        {"ViewDetails", &G::ViewDetails, true},
        {"PropertiesShort", &G::PropertiesShort, true},
        {"PropertiesLong", &G::PropertiesLong, true},
        {"Size", &G::Size, true},
    };
    const std::string prefix = "VUZ::GUI_NURBS_Curve::";
    // Read before the loop, since the other fit tests may already have added calls to this shared
    // record.
    const int fitsBefore = RecordedCalls(prefix + "FitToPoints");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Read again for each row, because the records still hold the calls of tests that ran
        // earlier.
        const int before = RecordedCalls(prefix + r.name);
        // Nothing selected: every handler with a selection list refuses; the others get answers.
        for (int k = 0; k < 2; ++k)
            Run(r.member, {"0", "90", "1"});
        // Each handler ran twice, so a framed one must have gained exactly 2. A refused selection
        // counts as well, because the check takes place inside the frame.
        EXPECT_EQ(RecordedCalls(prefix + r.name) - before, r.framed ? 2 : 0);
        // The arc command needs no selection and makes its curves from the answers 0, 90 and 1.
        // They are removed so that the following rows again start from an empty model.
        h.ClearModel();
    }
    // Two fit commands, each run twice, give four calls in the frame they share, in addition to
    // the two that each counts under its own name.
    EXPECT_EQ(RecordedCalls(prefix + "FitToPoints") - fitsBefore, 4);
}

} // namespace
