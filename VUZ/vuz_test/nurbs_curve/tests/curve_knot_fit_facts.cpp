// The facts behind the knot, basis, inflexion, sweep-chain, scan-fitting, from-points and
// transformation tests of the curve: each member runs from its menu row, what it leaves is read
// back, and each case ends with the digests it checked against the constants the test holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/vuz_test/nurbs_curve/tests/curve_harness.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_KnotTestCommon.h"
#include "VUZ/vuz_test/nurbs_curve/tests/curve_checks_support.h"
#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_References.h"
#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_References.h"
#include "VUZ/vuz_test/tests/dump_root.h"
#include "VUZ/vuz_test/tests/test_rows.h"
#include "VUZ/vuz_test/tests/transformation_within.h"
#include "VUZ/vuz_test/triangulation/Triangulation_References.h"
#include "testing/new_entities.h"
#include "testing/output_capture.h"

namespace curve_knot_fit_facts {
namespace {

namespace refs = vuz_refs::nurbs_curve;
using VUZ::CNURBS_Curve;
using VUZ::CPoint3f;

using nc_checks::Dist;
using nc_checks::Dot;
using Run = nc_checks::MemberRun;
using vuz_test::Digest;

// Length of the diagonal between the GetMin and GetMax corners. It turns a tolerance into one
// relative to the curve: 1e-5 * Size accepts 0.001 on a curve whose diagonal is 100.
double Size(CNURBS_Curve& c) { return Dist(c.GetMin(), c.GetMax()); }

// For i == n the end parameter itself is returned, so rounding in the sum cannot put the last
// sample beside or beyond the end. On a range of 0 to 1 with n = 50, i = 25 gives 0.5.
double At(const CNURBS_Curve& c, int i, int n) { return i == n ? c.GetEndU() : c.GetStartU() + c.GetRangeU() * i / n; }

// A curve for comparison that is built with a null list header and owned by the returned
// unique_ptr, so it ends with the test's scope.
std::unique_ptr<CNURBS_Curve> Working()
{
    // The cast gives make_unique a typed pointer to forward; a bare nullptr would reach the
    // constructor as std::nullptr_t.
    return std::make_unique<CNURBS_Curve>(static_cast<VUZ::CParallelLinkListHeader<CNURBS_Curve>*>(nullptr));
}

// The parameter of the curve point nearest p, sampled densely.
double ClosestU(const CNURBS_Curve& c, CPoint3f p) { return nc_checks::ClosestU(c, p, 2000, 80); }

// Copies the points of one section in index order; an empty section gives an empty vector.
std::vector<CPoint3f> SectionPoints(const VUZ::CPointSet& s, int section)
{
    std::vector<CPoint3f> out;
    for (int i = 0; i < s.GetSection(section).GetNumPts(); ++i)
        out.push_back(s.GetSection(section).get_Pts(i));
    return out;
}

// End minus start of line i. The place where the frame stands drops out, so length and angles can
// be tested apart from the position.
CPoint3f Axis(const VUZ::CLineSet& lines, int i)
{
    const VUZ::CLineSegment3f& l = lines.get_Lines(i);
    return CPoint3f(l.end.x - l.start.x, l.end.y - l.start.y, l.end.z - l.start.z);
}

} // namespace
} // namespace curve_knot_fit_facts

namespace ckf = curve_knot_fit_facts;
namespace ckf_refs = vuz_refs::nurbs_curve;

// The checksum text: the four state words, each with its most significant digit first; the
// comparison keeps case.
TEST(CurveKnotFitFacts, ChecksumTextAndItsComparison)
{
    // No terminating zero: the array has exactly three characters, and the checksum below covers
    // these three.
    const char abc[3] = {'a', 'b', 'c'};
    VUZ::CZPK_Array<char> text(3, abc);
    const std::string digest = text.GetCRC().ToString().GetString();
    // The customary MD5 text of "abc" begins 90015098. Read as a little-endian word its four bytes
    // give 98500190, the first eight digits here, so a digest from a usual MD5 tool has to be
    // reversed byte by byte within each word before it is compared.
    EXPECT_EQ(digest, "0x98500190b04fd23c7d3f96d6727fe128");
    vuz_test::OutputCapture out;
    // The counter is global and may already hold failures of earlier tests, so the check below is
    // for one more than this value and not for one.
    const int failures = VUZ::TestFailureCount.load();
    EXPECT_TRUE(VUZ::CheckMD5CRC("0x98500190b04fd23c7d3f96d6727fe128", text.GetCRC(), "f", 1, "T::abc"));
    // The text differs from the accepted one in a single character, the capital B that opens the
    // second word.
    EXPECT_FALSE(VUZ::CheckMD5CRC("0x98500190B04fd23c7d3f96d6727fe128", text.GetCRC(), "f", 2, "T::abc"));
    EXPECT_EQ(VUZ::TestFailureCount.load(), failures + 1);
    // The whole list is compared, so the passing check must have written nothing to this channel.
    // The message gives the expected text first and the computed one second.
    EXPECT_EQ(out.tests,
              std::vector<std::string>{"Test failed (T::abc): CRC mis-match (0x98500190B04fd23c7d3f96d6727fe128 != "
                                       "0x98500190b04fd23c7d3f96d6727fe128)"});
}

// Shows what the two holders leave behind. A ModelEntity is held by its creator while the holder
// lives and stays in the model, released, when the holder goes; a Working entity is gone with its
// holder.
TEST(CurveKnotFitFacts, HolderModesByName)
{
    // Has to stand before the block, because it picks up the entities made after it.
    vuz_test::NewEntities made;
    {
        VUZ::ModelEntity<VUZ::CNURBS_Curve> test;
        VUZ::Working<VUZ::CNURBS_Curve> working;
        EXPECT_TRUE(vuz_test::HeldByCreator(test.Get()));
    }
    // Two curves were made but one is left, the one of the ModelEntity.
    auto curves = made.Of<VUZ::CNURBS_Curve>();
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_FALSE(vuz_test::HeldByCreator(curves[0]));
}

// Inserting and lowering again leaves 0.25 once and 0.45 twice. Lowering is a plain deletion: of
// the knot's first occurrence i and of control point i - order / 2, none recomputed, so the
// shape is not kept.
TEST(CurveKnotFitFacts, LoweredKnotsAreDeletedWithTheirControlPoints)
{
    ckf::Run run("LowerKnotMultiplicityAtU_000");
    auto* c = run.Need<VUZ::CNURBS_Curve>("Curve");
    // Fourteen knots: three fewer than the seventeen present after the insertions, since one 0.25
    // and two 0.45 were lowered away.
    const std::vector<double> want = {0, 0, 0, 0, 0, 0.25, 0.45, 0.45, 0.5, 1, 1, 1, 1, 1};
    std::vector<double> knots(c->get_Knots(), c->get_Knots() + c->GetNumKnots());
    EXPECT_EQ(knots, want);
    // A second curve receives the insertions without the lowering. The deletion is then done by
    // hand on plain vectors, so the expected result does not depend on the operation under test.
    auto inserted = ckf::Working();
    CTestingSupport::Curv_CreateTestObject_001(inserted.get(), 1.0f, 1.0f, 1.0f, 4);
    inserted->Modify.InsertKnot(0.25, 1);
    inserted->Modify.InsertKnot(0.25, 1);
    inserted->Modify.InsertKnot(0.45, 4);
    std::vector<double> u(inserted->get_Knots(), inserted->get_Knots() + inserted->GetNumKnots());
    std::vector<VUZ::CCtrlPoint> ctrl(inserted->get_CtrlPts(), inserted->get_CtrlPts() + inserted->GetNumCtrl());
    for (double value : {0.25, 0.45, 0.45}) {
        // An exact search works because the knots were inserted from the same literals. The index
        // is looked up again in each round, as the erase before it has shifted the later knots.
        const auto i = std::find(u.begin(), u.end(), value) - u.begin();
        u.erase(u.begin() + i);
        // GetOrder() / 2 is 2 here. The first 0.25 is knot 5, so control point 3 goes; after that
        // the first 0.45 is knot 6 in both rounds, and control point 4 goes twice.
        ctrl.erase(ctrl.begin() + (i - inserted->GetOrder() / 2));
    }
    EXPECT_EQ(knots, u);
    ASSERT_EQ(c->GetNumCtrl(), int(ctrl.size()));
    for (int i = 0; i < c->GetNumCtrl(); ++i) {
        const VUZ::CCtrlPoint& p = c->get_CtrlPts(i);
        // Compared with == and no tolerance, weight included: the remaining control points must be
        // the inserted curve's own values, untouched by the lowering.
        EXPECT_TRUE(p.x == ctrl[i].x && p.y == ctrl[i].y && p.z == ctrl[i].z && p.w == ctrl[i].w) << i;
    }
    EXPECT_EQ(run.Count("knot has been removed at u=0.450000"), 2);
    EXPECT_EQ(ckf::Digest(c), ckf_refs::kLowerKnotMultiplicityAtU_000);
}

// No digest is compared here for these two rows; what counts is that the pass message appears
// exactly once in each run. The first row writes it without its name, the second with it.
TEST(CurveKnotFitFacts, SpanAndMultiplicityPassOnTheDebugChannel)
{
    ckf::Run span("ComputeKnotSpan_000");
    EXPECT_EQ(span.Count("Test passed!"), 1);
    ckf::Run multiplicity("FindMultiplicity_000");
    EXPECT_EQ(multiplicity.Count("FindMultiplicity_000 - Test passed!"), 1);
}

// The four cubic functions sum to one at every sample and are 0, 0, 0, 1 at the end; the graphs
// hold them scaled by 20; one timing line.
TEST(CurveKnotFitFacts, BasisFunctionsPartitionUnity)
{
    ckf::Run run("CalcBasisFunctions_000");
    auto sets = run.made.Of<VUZ::CPointSet>();
    ASSERT_EQ(sets.size(), 1u);
    const VUZ::CPointSet& graphs = *sets[0];
    ASSERT_EQ(graphs.GetNumSec(), 4);
    auto c = ckf::Working();
    CTestingSupport::Curv_CreateTestObject_000(c.get(), 1.0f, 1.0f, 1.0f);
    // Room for the four values of a cubic at one parameter; a fixture of higher degree would need
    // a longer array.
    double N[4];
    for (int i = 0; i < 1000; ++i) {
        // Dividing by 999 makes the 1000 samples include both ends of the range. The values are
        // compared with the stored graph below, so this sampling has to agree with the row's own.
        const double u = c->GetStartU() + (double(i) / 999) * (c->GetEndU() - c->GetStartU());
        c->GetKnotVector().CalcBasisFuns(u, N);
        EXPECT_NEAR(N[0] + N[1] + N[2] + N[3], 1.0, 1e-12) << i;
        for (int j = 0; j < 4; ++j) {
            ASSERT_EQ(graphs.GetSection(j).GetNumPts(), 1000);
            // Section j is the graph of function j. The x axis is the sample number times 0.06, so
            // the last point stands at 59.94, and a function value of 1 is drawn at a height of
            // 20.
            EXPECT_EQ(graphs.GetSection(j).get_Pts(i), VUZ::CPoint3f(float(i * 0.06), float(N[j] * 20), 0.0f)) << i;
        }
        // At the end parameter the values are tested exactly, not within a tolerance: the last
        // function alone carries the curve's end point.
        if (i == 999) {
            EXPECT_EQ(N[0], 0.0);
            EXPECT_EQ(N[1], 0.0);
            EXPECT_EQ(N[2], 0.0);
            EXPECT_EQ(N[3], 1.0);
        }
    }
    int timing = 0;
    // The measured time changes from run to run, so the line is recognised by its beginning and
    // its end.
    for (const std::string& line : run.out.debug)
        if (line.starts_with("Time to calculate basis functions: ") && line.ends_with(" seconds"))
            ++timing;
    EXPECT_EQ(timing, 1);
}

// Each inflexion point lies on the curve and the bending sense (z of C' x C'') flips there.
TEST(CurveKnotFitFacts, InflexionPointsLieWhereTheBendingFlips)
{
    ckf::Run run("ExtractInflexionPoints_000");
    auto* c = run.Need<VUZ::CNURBS_Curve>("Curve");
    auto* pts = run.Need<VUZ::CPointSet>("Points-Inflexion");
    ASSERT_GT(pts->GetNumPts(), 0);
    // The sign tells to which side the curve turns as seen along z. The z parts of both
    // derivatives are left out, so this measures bending in the XY plane.
    auto bend = [&c](double u) {
        const VUZ::CPoint3f d1 = c->Analyse.ComputeTangent(u);
        VUZ::CPoint3f d2;
        c->Analyse.ComputeCurvature(u, &d2);
        return double(d1.x) * d2.y - double(d1.y) * d2.x;
    };
    // The points may be spread over several sections, so the sections are walked one after the
    // other.
    for (int s = 0; s < pts->GetNumSec(); ++s)
        for (const VUZ::CPoint3f& p : ckf::SectionPoints(*pts, s)) {
            const double u = ckf::ClosestU(*c, p);
            EXPECT_LE(ckf::Dist(p, c->Analyse.ComputePoint(u)), 1e-5 * ckf::Size(*c));
            // The bend is taken a thousandth of the range on either side of u, for example at
            // 0.399 and 0.401 for u = 0.4 on a range of 0 to 1, and held inside the curve's ends.
            // A negative product means opposite signs; a zero on either side fails.
            const double h = 1e-3 * c->GetRangeU();
            EXPECT_LT(bend(std::max(c->GetStartU(), u - h)) * bend(std::min(c->GetEndU(), u + h)), 0.0) << u;
        }
    // As the two digests differ, exchanging the two constants below would make the checks fail.
    EXPECT_NE(ckf::Digest(c), ckf::Digest(pts));
    EXPECT_EQ(ckf::Digest(c), ckf_refs::kExtractInflexionPoints_000_Curve);
    EXPECT_EQ(ckf::Digest(pts), ckf_refs::kExtractInflexionPoints_000_Points);
}

// Every frame of the four chains is orthonormal and stands at the curve point of its parameter;
// 51 frames named in order; the first frame is the one of the single-step sweep tests.
TEST(CurveKnotFitFacts, SweepChainsStayOrthonormalOnTheCurve)
{
    const struct {
        const char* member;
        const char* last;
    } chains[] = {{"ComputeMultipleSweepRotations_000", ckf_refs::kComputeMultipleSweepRotations_000},
                  {"ComputeMultipleSweepRotations_001", ckf_refs::kComputeMultipleSweepRotations_001},
                  {"ComputeMultipleSweepTransformations_000", ckf_refs::kComputeMultipleSweepTransformations_000},
                  {"ComputeMultipleSweepTransformations_001", ckf_refs::kComputeMultipleSweepTransformations_001}};
    // Collects the last digest of each chain, to compare the chains with one another after the
    // loop.
    std::set<std::string> lasts;
    for (const auto& chain : chains) {
        SCOPED_TRACE(chain.member);
        ckf::Run run(chain.member);
        auto* c = run.Need<VUZ::CNURBS_Curve>("Curve");
        auto frames = run.made.Of<VUZ::CLineSet>();
        ASSERT_EQ(frames.size(), 51u);
        for (int k = 0; k <= 50; ++k) {
            const VUZ::CLineSet& f = *frames[static_cast<std::size_t>(k)];
            // Names count from 1 while k counts from 0: frame 0 is LocalAxis1 and frame 50 is
            // LocalAxis51. The comparison therefore also fixes the order in which the frames were
            // made.
            EXPECT_EQ(std::string(f.GetName().GetString()), "LocalAxis" + std::to_string(k + 1));
            ASSERT_EQ(f.GetNumLines(), 3);
            // The parameter is formed in single precision and then widened, so k = 1 gives the
            // float nearest 0.02 and not the double. At k = 50 the product still rounds to exactly
            // 1.
            const VUZ::CPoint3f at = c->Analyse.ComputePoint(double(k * (1.0f / 50)));
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(std::sqrt(ckf::Dot(ckf::Axis(f, i), ckf::Axis(f, i))), 1.0, 1e-5) << k;
                EXPECT_LE(ckf::Dist(f.get_Lines(i).start, at), 1e-5) << "frame " << k;
            }
            EXPECT_NEAR(ckf::Dot(ckf::Axis(f, 0), ckf::Axis(f, 1)), 0.0, 1e-5) << k;
            EXPECT_NEAR(ckf::Dot(ckf::Axis(f, 0), ckf::Axis(f, 2)), 0.0, 1e-5) << k;
            EXPECT_NEAR(ckf::Dot(ckf::Axis(f, 1), ckf::Axis(f, 2)), 0.0, 1e-5) << k;
        }
        // The four chains share their first frame, and the last one is specific to the chain, so
        // the two checks cover the start and what has built up over the 50 steps.
        EXPECT_EQ(ckf::Digest(frames.front()), ckf_refs::kFirstSweepFrame);
        EXPECT_EQ(ckf::Digest(frames.back()), chain.last);
        lasts.insert(ckf::Digest(frames.back()));
    }
    // Four different texts, none of them the first frame's: a chain that stood still, or two that
    // gave the same end frame, would fail here.
    EXPECT_EQ(lasts.size(), 4u);
    EXPECT_EQ(lasts.count(ckf_refs::kFirstSweepFrame), 0u);

    // Each rotation is the upper 3 x 3 of the matching transformation.
    auto c = ckf::Working();
    nurbs_curve_test::SweepCurve(c.get());
    // Both ways of building the chain are run, so the agreement of rotations and transformations
    // is tested for each.
    for (bool incremental : {true, false}) {
        VUZ::CZPK_Array<VUZ::CMatrix4> rotations, transformations;
        c->Analyse.ComputeMultipleSweepRotations(0.0, 1.0, 50, &rotations, incremental);
        c->Analyse.ComputeMultipleSweepTransformations(0.0, 1.0, 50, &transformations, incremental);
        // Fifty steps give fifty matrices, one fewer than the 51 frames of a chain, which also
        // include the start frame.
        ASSERT_EQ(rotations.Count(), 50);
        ASSERT_EQ(transformations.Count(), 50);
        for (int k = 0; k < 50; ++k)
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    EXPECT_NEAR(rotations[k].m[i][j], transformations[k].m[i][j], 1e-12) << k << " " << i << j;
    }
}

// The four tent curves are curve 0 moved up by 0, 1, 2 and 3.
TEST(CurveKnotFitFacts, StackedScansGiveStackedCurves)
{
    ckf::Run run("CreateCurvApproximateScans_000");
    const char* const refsOf[4] = {
        ckf_refs::kCreateCurvApproximateScans_000_0, ckf_refs::kCreateCurvApproximateScans_000_1,
        ckf_refs::kCreateCurvApproximateScans_000_2, ckf_refs::kCreateCurvApproximateScans_000_3};
    VUZ::CNURBS_Curve* curves[4];
    std::set<std::string> digests;
    for (int k = 0; k < 4; ++k) {
        curves[k] = run.Named<VUZ::CNURBS_Curve>(("Section" + std::to_string(k) + "Curve").c_str());
        ASSERT_TRUE(curves[k]);
        ASSERT_EQ(curves[k]->GetNumCtrl(), 4);
        // Eight knots for four control points is a cubic without inner knots.
        ASSERT_EQ(curves[k]->GetNumKnots(), 8);
        for (int i = 0; i < 4; ++i) {
            // Curve 0 is the yardstick, so k = 0 compares it with itself; for k = 3 the control
            // points must have the same x and y and lie 3 higher in z.
            const VUZ::CCtrlPoint &p = curves[k]->get_CtrlPts(i), &q = curves[0]->get_CtrlPts(i);
            EXPECT_NEAR(p.x, q.x, 1e-9);
            EXPECT_NEAR(p.y, q.y, 1e-9);
            EXPECT_NEAR(p.z, q.z + k, 1e-9);
        }
        EXPECT_EQ(ckf::Digest(curves[k]), refsOf[k]);
        digests.insert(ckf::Digest(curves[k]));
    }
    EXPECT_EQ(digests.size(), 4u);
    ckf::Run single("CreateCurvApproximateScan_000");
    auto* fit = single.Need<VUZ::CNURBS_Curve>("ApproximateScan");
    EXPECT_EQ(fit->GetNumCtrl(), 5);
    std::vector<double> knots(fit->get_Knots(), fit->get_Knots() + fit->GetNumKnots());
    // One inner knot at 0.5 between two groups of four end knots: nine knots, which is what five
    // control points need at degree 3.
    EXPECT_EQ(knots, (std::vector<double>{0, 0, 0, 0, 0.5, 1, 1, 1, 1}));
    EXPECT_EQ(ckf::Digest(fit), ckf_refs::kCreateCurvApproximateScan_000);
}

namespace curve_knot_fit_facts {
namespace {
// The library's fit, with only the first two curves kept.
void TwoCurves(const VUZ::CPointSet& points, int n, VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve>* list, int degree)
{
    // Receives the complete fit; it goes out of scope at the end of the function, which is why the
    // kept curves are copied into the caller's list.
    VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve> all(1);
    VUZ::CNURBS_Curve_Create::ApproximateScans(points, n, &all, degree);
    // Positions 0 and 1 are filled and 2 and 3 stay missing, which is the case the test below
    // looks for.
    for (int i = 0; i < 2; ++i)
        list->New()->Copy(*all.GetAt(i));
}
} // namespace
} // namespace curve_knot_fit_facts

// Fewer curves than sections: the missing positions are reported and skipped, the others checked.
TEST(CurveKnotFitFacts, MissingScanCurvesAreReportedNotChecked)
{
    vuz_test::TestDumpRoot dumps{false, false, "vuz_curve_knot_stub_"};
    vuz_test::NewEntities made;
    // The capture has to be in place before the call, since the messages themselves are what is
    // tested.
    vuz_test::OutputCapture out;
    // The stub takes the place of the library's fit through the function parameter, so the rest of
    // the test body runs as it stands.
    nurbs_curve_test::CreateCurvApproximateScansWith(&ckf::TwoCurves);
    // The complete list is compared: one message for index 2, one for index 3, and none for the
    // two curves that are present.
    EXPECT_EQ(out.tests,
              (std::vector<std::string>{
                  "Test failed (CNURBS_Curve_tests::CreateCurvApproximateScans_000): no entity at list index 2",
                  "Test failed (CNURBS_Curve_tests::CreateCurvApproximateScans_000): no entity at list index 3"}));
    const std::string passed = "Test passed: CNURBS_Curve_tests::CreateCurvApproximateScans_000";
    // The two copies still match their stored references, so one missing position does not shift
    // which reference the others are compared with.
    EXPECT_EQ(std::count(out.debug.begin(), out.debug.end(), passed), 2);
    EXPECT_EQ(made.Of<VUZ::CNURBS_Curve>().size(), 2u);
}

// Each interpolation has 16 control points and passes through the 16 points at its height.
TEST(CurveKnotFitFacts, InterpolationsPassThroughTheScan)
{
    ckf::Run run("InterpolateScan_001");
    auto sets = run.made.Of<VUZ::CPointSet>();
    ASSERT_EQ(sets.size(), 1u);
    const std::vector<VUZ::CPoint3f> scan = ckf::SectionPoints(*sets[0], 0);
    ASSERT_EQ(scan.size(), 16u);
    // The height is how far above the scan each curve lies in z.
    const struct {
        const char* name;
        float height;
        const char* reference;
    } curves[] = {{"Chord length", 0, ckf_refs::kInterpolateScan_001_ChordLength},
                  {"Centripetal", 5, ckf_refs::kInterpolateScan_001_Centripetal},
                  {"Universal", 10, ckf_refs::kInterpolateScan_001_Universal},
                  {"Uniform", 15, ckf_refs::kInterpolateScan_001_Uniform},
                  {"Greville", 15, ckf_refs::kInterpolateScan_001_Greville}};
    std::set<std::string> digests;
    for (const auto& k : curves) {
        SCOPED_TRACE(k.name);
        auto* c = run.Need<VUZ::CNURBS_Curve>(k.name);
        EXPECT_EQ(c->GetNumCtrl(), 16);
        for (const VUZ::CPoint3f& p : scan) {
            // The scan point is lifted to the height of the curve before the search: for
            // "Universal" a point with z = 0 is looked for at z = 10.
            const VUZ::CPoint3f q(p.x, p.y, p.z + k.height);
            // This measures the distance to the nearest place on the curve, so it shows that the
            // curve passes through the point but not at which parameter.
            EXPECT_LE(ckf::Dist(q, c->Analyse.ComputePoint(ckf::ClosestU(*c, q))), 1e-5);
        }
        EXPECT_EQ(ckf::Digest(c), k.reference);
        digests.insert(ckf::Digest(c));
    }
    EXPECT_EQ(digests.size(), 5u);
}

// Straight curves run at uniform speed from the origin to (1, 1, 1), shifted by their x move.
TEST(CurveKnotFitFacts, StraightCurvesRunAtUniformSpeed)
{
    ckf::Run run("CreateCurveTwoPoints_000");
    const struct {
        const char* name;
        double shift;
        int ctrl;
        const char* reference;
    } curves[] = {{"CurveFromPoints", 0.2, 4, ckf_refs::kCreateCurveTwoPoints_000_Points},
                  {"CurveFromPointList", 0.4, 4, ckf_refs::kCreateCurveTwoPoints_000_PointList},
                  {"CurveWithNonDefaultParams", 0.6, 8, ckf_refs::kCreateCurveTwoPoints_000_NonDefault}};
    std::set<std::string> digests;
    for (const auto& k : curves) {
        SCOPED_TRACE(k.name);
        auto* c = run.Need<VUZ::CNURBS_Curve>(k.name);
        EXPECT_EQ(c->GetNumCtrl(), k.ctrl);
        for (int i = 0; i <= 50; ++i) {
            const double u = ckf::At(*c, i, 50);
            const VUZ::CPoint3f p = c->Analyse.ComputePoint(u);
            // The parameter doubles as the coordinate, which holds for a range of 0 to 1. At i =
            // 25 the first curve must be at (0.7, 0.5, 0.5).
            EXPECT_NEAR(p.x, k.shift + u, 1e-6);
            EXPECT_NEAR(p.y, u, 1e-6);
            EXPECT_NEAR(p.z, u, 1e-6);
        }
        EXPECT_EQ(ckf::Digest(c), k.reference);
        digests.insert(ckf::Digest(c));
    }
    EXPECT_EQ(digests.size(), 3u);
    auto *a = run.Named<VUZ::CNURBS_Curve>("CurveFromPoints"), *b = run.Named<VUZ::CNURBS_Curve>("CurveFromPointList");
    ASSERT_TRUE(a && b);
    for (int i = 0; i < 4; ++i) {
        const VUZ::CCtrlPoint &p = a->get_CtrlPts(i), &q = b->get_CtrlPts(i);
        // The shifts 0.2 and 0.4 leave a difference of 0.2, with a small tolerance because x went
        // through different sums; y, z and the weight were not moved and must be equal exactly.
        EXPECT_NEAR(q.x - p.x, 0.2, 1e-12);
        EXPECT_EQ(p.y, q.y);
        EXPECT_EQ(p.z, q.z);
        EXPECT_EQ(p.w, q.w);
    }

    ckf::Run four("CreateCurvFourPoints_000");
    auto* c = four.Need<VUZ::CNURBS_Curve>("Curve");
    // The literal pins the digest independently of the constant, so changing the constant alone
    // does not make the test pass.
    EXPECT_EQ(ckf::Digest(c), "0xabb25d7774103b9a505b1fb7bdd8c49f");
    EXPECT_EQ(ckf::Digest(c), ckf_refs::kCreateCurvFourPoints_000);
}

namespace curve_knot_fit_facts {
namespace {
// Tells the shared transformation check how to read, copy and digest a curve, so that the template
// itself needs no knowledge of control points.
struct CurveKind {
    using Entity = VUZ::CNURBS_Curve;
    using sPoint = transformation_within::sPoint;
    static std::vector<sPoint> Points(const VUZ::CNURBS_Curve& c)
    {
        std::vector<sPoint> out;
        for (int i = 0; i < c.GetNumCtrl(); ++i) {
            // Control points are stored multiplied by their weight, so x, y and z are divided by w
            // to get the point in space: x = 4 with w = 2 stands at 2. The weight must not be
            // zero.
            const VUZ::CCtrlPoint& p = c.get_CtrlPts(i);
            out.push_back({p.x / p.w, p.y / p.w, p.z / p.w});
        }
        return out;
    }
    // Hands the point back as it is; no rounding step is applied for curves.
    static sPoint Round(sPoint p) { return p; }
    // Works on a fresh curve of its own, so transforming the copy leaves the source as it was.
    static std::unique_ptr<VUZ::CNURBS_Curve> CopyOf(const VUZ::CNURBS_Curve& c)
    {
        auto copy = Working();
        copy->Copy(c);
        return copy;
    }
    static std::string Digest(const VUZ::CNURBS_Curve& c) { return c.Debug.GetCRC().ToString().GetString(); }
};
} // namespace
} // namespace curve_knot_fit_facts

// Checks the copies by geometry as well as by digest: each moved control point may be off by at
// most the 1e-9 passed here.
TEST(CurveKnotFitFacts, TransformedCopiesAreTheCurveMovedByTheirMatrix)
{
    auto base = ckf::Working();
    CTestingSupport::Curv_CreateTestObject_000(base.get(), 1.0f, 1.0f, 1.0f);
    transformation_within::ExpectCopiesWithin<ckf::CurveKind>(*base, ckf_refs::kTransformations, 1e-9);
    // No reference of one transformation test is one of another's.
    std::set<std::string> all;
    // The set holds strings, not pointers, so two tables with the same text count once even if the
    // literals lie at different addresses.
    for (const auto* table : {&ckf_refs::kTransformations, &vuz_refs::nurbs_surface::kTransformations,
                              &vuz_refs::triangulation::kTransformations})
        for (const char* r : *table)
            all.insert(r);
    // A reference that appears twice brings the count below 60, and a new operation with
    // references of its own raises it, so this number has to follow the tables.
    EXPECT_EQ(all.size(), 60u);
}

// The row leaves the source and its 21 copies in the model, named in order and unlocked.
TEST(CurveKnotFitFacts, TransformationRowLeavesTwentyOneNamedCopies)
{
    ckf::Run run("TransformationTests_000");
    // One pass line for each copy; the source has none.
    EXPECT_EQ(run.Count("Test passed: CNURBS_Curve_tests::TransformationTests_000"), 21);
    std::vector<std::string> names, expected{"OriginalCurve"};
    for (int i = 1; i <= 21; ++i)
        expected.push_back("TransformedCurve" + std::to_string(i));
    // The names are gathered in the order in which the run's curves are listed. The comparison
    // with the 22 expected names, source first, therefore fails on a missing, extra or misplaced
    // curve.
    for (VUZ::CNURBS_Curve* c : run.made.Of<VUZ::CNURBS_Curve>()) {
        EXPECT_FALSE(vuz_test::HeldByCreator(c));
        names.emplace_back(c->GetName().GetString());
    }
    EXPECT_EQ(names, expected);
    auto fixture = ckf::Working();
    CTestingSupport::Curv_CreateTestObject_000(fixture.get(), 1.0f, 1.0f, 1.0f);
    // The fixture here is not called "OriginalCurve" and the digests must still agree, so the name
    // does not enter the checksum. It also shows that the 21 operations left the source unchanged.
    EXPECT_EQ(ckf::Digest(run.Named<VUZ::CNURBS_Curve>("OriginalCurve")), ckf::Digest(fixture.get()));
}
