#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_NURBS_Curve.h"
#include "VUZ/Commands/GUI_Handlers/tests/extraction_fixture.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace gui_curve_extract_test {

using namespace VUZ;

namespace {

using Fixture = extraction_test::ExtractionCommands<GUI_NURBS_Curve>;
using extraction_test::PointsOf;
using extraction_test::Working;

class CurveExtraction : public Fixture {
protected:
    // A cubic through (x0, y0) ... its control points rise monotonically, so its extent is the
    // box of its end points: the diagonal of (0, 0)-(60, 80) is 100.
    CNURBS_Curve* Cubic(double scale = 1.0)
    {
        auto* c = new CNURBS_Curve;
        curve_test::Build(*c, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 4,
                          {{0, 0, 0, 1},
                           {10 * scale, 30 * scale, 0, 1},
                           {30 * scale, 35 * scale, 0, 1},
                           {45 * scale, 70 * scale, 0, 1},
                           {60 * scale, 80 * scale, 0, 1}});
        return Input(c);
    }
    // A straight cubic from the origin to (x, y, 0).
    CNURBS_Curve* Straight(double x, double y)
    {
        auto* c = new CNURBS_Curve;
        curve_test::Build(*c, {0, 0, 0, 0, 1, 1, 1, 1}, 4,
                          {{0, 0, 0, 1}, {x / 3, y / 3, 0, 1}, {2 * x / 3, 2 * y / 3, 0, 1}, {x, y, 0, 1}});
        return Input(c);
    }
};

// Every extraction on two curves: one result of its kind per curve, drawn as its row says, each
// the operation's own result, released at the end; the curves are unchanged.
TEST_F(CurveExtraction, EachRowMakesOneResultPerCurve)
{
    const sExtractionRow<CNURBS_Curve> cases[] = {
        {"StartPoint",
         &GUI_NURBS_Curve::ExtractStartPoint,
         {},
         PointSets,
         3,
         0,
         [](CNURBS_Curve& c, CPointSet& p) { p.Modify.AddPoint(c.Analyse.ComputePoint(c.GetStartU()), false); }},
        {"EndPoint",
         &GUI_NURBS_Curve::ExtractEndPoint,
         {},
         PointSets,
         3,
         0,
         [](CNURBS_Curve& c, CPointSet& p) { p.Modify.AddPoint(c.Analyse.ComputePoint(c.GetEndU()), false); }},
        {"ControlPoints",
         &GUI_NURBS_Curve::ExtractControlPoints,
         {},
         PointSets,
         2,
         0,
         [](CNURBS_Curve& c, CPointSet& p) { c.Extract.CtrlPoints(&p); }},
        {"GrevillePoints",
         &GUI_NURBS_Curve::ExtractGrevillePoints,
         {},
         PointSets,
         2,
         0,
         [](CNURBS_Curve& c, CPointSet& p) { c.Extract.GrevillePoints(&p); }},
        {"Mesh",
         &GUI_NURBS_Curve::ExtractMesh,
         {},
         PointSets,
         1,
         0,
         [](CNURBS_Curve& c, CPointSet& p) { p.Copy(*c.Extract.GetMesh()); }},
        {"RenderMesh",
         &GUI_NURBS_Curve::ExtractRenderMesh,
         {},
         PointSets,
         1,
         0,
         [](CNURBS_Curve& c, CPointSet& p) { p.Copy(*c.Extract.GetRenderMesh()); }},
        {"Regular",
         &GUI_NURBS_Curve::CreateRegularMesh,
         {"7"},
         PointSets,
         1,
         0,
         [](CNURBS_Curve& c, CPointSet& p) { c.Extract.RegularPointMesh(7, &p); }},
        {"KnotBased",
         &GUI_NURBS_Curve::CreateKnotBasedMesh,
         {"3"},
         PointSets,
         -1,
         -1,
         [](CNURBS_Curve& c, CPointSet& p) { c.Extract.KnotBasedPointMesh(3, &p); }},
        {"StartTangent", &GUI_NURBS_Curve::ExtractStartTangent, {}, Vectors, -1, -1, nullptr},
        {"ControlNet", &GUI_NURBS_Curve::ExtractControlNet, {}, LineSets, 2, -1, nullptr},
        {"GrevilleNet", &GUI_NURBS_Curve::ExtractGrevilleNet, {}, LineSets, 2, -1, nullptr},
        {"FrenetFrame", &GUI_NURBS_Curve::ExtractVectorNormals, {}, LineSets, 2, -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CNURBS_Curve* a = Cubic();
        CNURBS_Curve* b = Cubic(0.5);
        const curve_test::Snapshot before(*a);
        // Ask-once rows take one argument for both curves.
        ExpectOneResultEach(c, {a, b}, 0);
        EXPECT_TRUE(curve_test::Snapshot(*a) == before);
        h.ClearModel();
        inputs.clear();
    }
}

TEST_F(CurveExtraction, StartPointsAreOnePointSetsOfSizeThree)
{
    Cubic();
    Straight(30, 40);
    EXPECT_EQ(Run(&GUI_NURBS_Curve::ExtractStartPoint), 0);
    const auto made = Results<CPointSet>();
    ASSERT_EQ(made.size(), 2u);
    for (CPointSet* p : made) {
        EXPECT_EQ(p->GetNumPts(), 1);
        EXPECT_EQ(p->GetNumSec(), 1);
        EXPECT_EQ(p->GetRenderSize(), 3);
        EXPECT_EQ(p->GetRenderType(), RENDER_POINTS);
        EXPECT_EQ(p->get_Pts(0), CPoint3f(0, 0, 0));
    }
}

TEST_F(CurveExtraction, InflexionPointsOfAStraightCurveLeaveNothing)
{
    Straight(30, 0);
    EXPECT_EQ(Run(&GUI_NURBS_Curve::ExtractInflexionPoints), 0);
    EXPECT_EQ(h.Warnings(), command_test::Lines{"Curve has no inflection points"});
    EXPECT_EQ(Made(), 0u);
}

TEST_F(CurveExtraction, TangentVectorsHaveATenthOfTheDiagonal)
{
    CNURBS_Curve* c = Straight(30, 40); // diagonal 50
    EXPECT_EQ(Run(&GUI_NURBS_Curve::ExtractStartTangent), 0);
    EXPECT_EQ(Run(&GUI_NURBS_Curve::ExtractEndTangent), 0);
    const auto made = Results<CVector>();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NEAR(made[0]->GetMagnitude(), 5.0, 1e-5);
    EXPECT_NEAR(made[0]->GetOrigin().x, 0.0, 1e-6);
    EXPECT_NEAR(made[0]->GetOrigin().y, 0.0, 1e-6);
    EXPECT_NEAR(made[0]->GetDirection().x, 0.6, 1e-6);
    EXPECT_NEAR(made[0]->GetDirection().y, 0.8, 1e-6);
    EXPECT_NEAR(made[1]->GetOrigin().x, 30.0, 1e-4);
    EXPECT_NEAR(made[1]->GetOrigin().y, 40.0, 1e-4);
    EXPECT_NEAR(made[1]->GetDirection().x, 0.6, 1e-6);
    EXPECT_NEAR(made[1]->GetMagnitude(), 5.0, 1e-5);
    (void)c;
}

TEST_F(CurveExtraction, CurvatureMeshFollowsEachCurveUnlessCtrlIsHeld)
{
    CNURBS_Curve* big = Cubic();       // diagonal 100: tolerance 0.2
    CNURBS_Curve* small = Cubic(0.25); // diagonal 25: tolerance 0.05
    const auto reference = [](CNURBS_Curve& c, float tolerance, float distance) {
        CPointSet p = Working();
        c.Extract.CurvaturePointMesh(tolerance, distance, &p);
        return PointsOf(p);
    };
    // Without Ctrl nothing is asked: a queued value stays.
    EXPECT_EQ(Run(&GUI_NURBS_Curve::CreateCurvatureMesh, {"0.05"}), 1);
    auto made = Results<CPointSet>();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(PointsOf(*made[0]), reference(*big, 0.2f, 1e9f));
    EXPECT_EQ(PointsOf(*made[1]), reference(*small, 0.05f, 1e9f));
    EXPECT_NE(PointsOf(*made[0]), reference(*big, 0.05f, 2.0f));

    struct Case {
        const char* tolerance;
        const char* distance;
        float bigTolerance, smallTolerance, used;
    };
    const Case cases[] = {
        {"0.05", "2", 0.05f, 0.05f, 2.0f},
        {"1e9", "2", 0.2f, 0.05f, 2.0f}, // the default typed still follows each curve
    };
    h.SetCtrl(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tolerance);
        for (CPointSet* p : Results<CPointSet>())
            delete p;
        EXPECT_EQ(Run(&GUI_NURBS_Curve::CreateCurvatureMesh, {c.tolerance, c.distance}), 0);
        made = Results<CPointSet>();
        ASSERT_EQ(made.size(), 2u);
        EXPECT_EQ(PointsOf(*made[0]), reference(*big, c.bigTolerance, c.used));
        EXPECT_EQ(PointsOf(*made[1]), reference(*small, c.smallTolerance, c.used));
    }
    h.SetCtrl(false);
}

TEST_F(CurveExtraction, RegularMeshAsksOnceForAllCurves)
{
    Cubic();
    Cubic(2.0);
    Straight(3, 4);
    EXPECT_EQ(Run(&GUI_NURBS_Curve::CreateRegularMesh, {"5", "9"}), 1);
    const auto made = Results<CPointSet>();
    ASSERT_EQ(made.size(), 3u);
    for (CPointSet* p : made)
        EXPECT_EQ(p->GetNumPts(), 5);
}

TEST_F(CurveExtraction, SegmentTakesOneCurve)
{
    CNURBS_Curve* a = Cubic();
    EXPECT_EQ(Run(&GUI_NURBS_Curve::ExtractSegment, {"0.25", "0.75"}), 0);
    auto made = Results<CNURBS_Curve>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(shell_test::HeldByCreator(made[0]));
    EXPECT_EQ(made[0]->GetStartU(), 0.25);
    EXPECT_EQ(made[0]->GetEndU(), 0.75);
    const CPoint3f mid = made[0]->Analyse.ComputePoint(0.5);
    EXPECT_LT(PointDistance(mid, a->Analyse.ComputePoint(0.5)), 1e-4);

    // Two curves: the help message, nothing asked or made.
    a->SetSelected(false);
    made[0]->SetSelected(true);
    Cubic();
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Curve::ExtractSegment, {"0.25", "0.75"}), 2);
    EXPECT_EQ(Results<CNURBS_Curve>().size(), 1u); // the earlier segment
    EXPECT_FALSE(h.Texts().empty());
    EXPECT_TRUE(h.Errors().empty());
}

// An operation that refuses its values leaves through the frame; the result made so far stays,
// released.
TEST_F(CurveExtraction, ARefusedSegmentLeavesItsCurveReleased)
{
    Cubic();
    EXPECT_EQ(Run(&GUI_NURBS_Curve::ExtractSegment, {"0.5", "7"}), 0);
    EXPECT_EQ(h.Errors().size(), 1u);
    const auto made = Results<CNURBS_Curve>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(shell_test::HeldByCreator(made[0]));
}

} // namespace

} // namespace gui_curve_extract_test
