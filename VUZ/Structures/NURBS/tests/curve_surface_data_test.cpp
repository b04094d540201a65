/*
 * Pins down how the curve and surface records size themselves, report bad states, compute a
 * tolerance and copy. Most tests start from an unsized record, let CheckSpace build the knots and
 * the control points, then read both back through the accessors. Failures are caught and compared
 * by reason, while warnings and debug text land in an OutputCapture that must exist before the
 * call it observes. The maximum deviation is state shared by all records of a kind, so the last
 * test puts it back.
 */
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_Surface_Base.h"
#include "VUZ/vuz_test/tests/entity_test_support.h"
#include "testing/inert_entity.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VUZ;
using entity_test::Catch;

namespace {

// Lets the surface record be built without a full entity; the null pointer selects the void*
// constructor, which enters it in no list.
struct FakeSurface : vuz_test::Inert<CNURBS_Surface_Base> {
    FakeSurface() : Inert(static_cast<void*>(nullptr)) {}
};

// Copies the knots out so that whole vectors can be compared at once.
std::vector<double> Knots(const CNURBS_KnotVector& k)
{
    std::vector<double> v;
    for (int i = 0; i < k.Count(); ++i)
        v.push_back(k[i]);
    return v;
}

TEST(CurveData, CheckSpaceBuildsAClampedUniformVector)
{
    CNURBS_Curve c(nullptr);
    EXPECT_EQ(c.GetOrder(), -1);
    const auto t = Catch([&] { c.Validate(); });
    EXPECT_EQ(t.reason, ZPK_GEOMETRY_UNHANDLED);
    EXPECT_TRUE(t.Says("This is an invalid curve"));

    c.CheckSpace(5, 4);
    // 5 points of order 4 need 5 + 4 = 9 knots: four at each end and 5 - 4 = 1 inside, at 1/2.
    EXPECT_EQ(Knots(c.GetKnotVector()), (std::vector<double>{0, 0, 0, 0, 0.5, 1, 1, 1, 1}));
    EXPECT_EQ(c.GetNumCtrl(), 5);
    EXPECT_EQ(c.GetUpperIndex(), 4);
    EXPECT_EQ(c.GetNumKnotSpans(), 2);
    EXPECT_EQ(c.GetStartU(), 0.0);
    EXPECT_EQ(c.GetEndU(), 1.0);
    EXPECT_FALSE(Catch([&] { c.Validate(); }).thrown);

    for (int i = 0; i < 5; ++i)
        c.set_CtrlPts(i, CCtrlPoint(i, 0, 0, 1));
    // Growing to 7 points gives 11 knots with three inside, at quarters. The curve keeps its old
    // points when it grows, unlike the surface net further down.
    c.CheckSpace(7, 4);
    EXPECT_EQ(Knots(c.GetKnotVector()), (std::vector<double>{0, 0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1, 1}));
    EXPECT_EQ(c.get_CtrlPts(4).get_x(), 4.0);

    // An equal knot count keeps the knots.
    CNURBS_Curve d(nullptr);
    d.CheckSpace(5, 4);
    // 0.3 marks the vector: a rebuild would put 0.5 back at index 4.
    d.set_Knots(4, 0.3);
    d.CheckSpace(5, 4);
    EXPECT_EQ(d.get_Knots(4), 0.3);
    // Single precision: a third is the float third.
    CNURBS_Curve e(nullptr);
    // 6 points of order 4 make 3 spans, so knot 4 is 1/3 computed as float and then widened; the
    // double 1.0 / 3.0 would not compare equal.
    e.CheckSpace(6, 4);
    EXPECT_EQ(e.get_Knots(4), static_cast<double>(1.0f / 3.0f));
}

TEST(CurveData, CheckSpaceRefusals)
{
    CNURBS_Curve c(nullptr);
    c.CheckSpace(5, 4);
    const std::vector<double> before = Knots(c.GetKnotVector());
    struct Case {
        unsigned n, k;
    };
    // Covers fewer points than the order, order 0, a sum 0x7FFFFFFF + 4 that leaves the signed
    // 32-bit range, and an order of all ones.
    for (const Case& bad : {Case{2, 4}, Case{5, 0}, Case{3, 4}, Case{0x7FFFFFFFu, 4}, Case{5, 0xFFFFFFFFu}}) {
        const auto t = Catch([&] { c.CheckSpace(bad.n, bad.k); });
        EXPECT_EQ(t.reason, ZPK_INDEX_OUT_OF_RANGE) << bad.n << " " << bad.k;
        EXPECT_EQ(c.GetOrder(), 4);
        EXPECT_EQ(Knots(c.GetKnotVector()), before);
        EXPECT_EQ(c.GetNumCtrl(), 5);
    }

    // Knots present with the order unset: a warning, nothing else.
    c.GetKnotVector().SetOrder(-1);
    entity_test::OutputCapture out;
    EXPECT_FALSE(Catch([&] { c.CheckSpace(7, 3); }).thrown);
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Member functions modified illegally");
    // Still 5 + 4 = 9 from the first call; 7 points of order 3 would have needed 10.
    EXPECT_EQ(c.GetNumKnots(), 9);
}

TEST(CurveData, ToleranceAndSize)
{
    CNURBS_Curve c(nullptr);
    // An unsized curve has no farthest point to measure. The surface reports the same state with a
    // different reason, ZPK_PARAMETER_OUT_OF_RANGE.
    EXPECT_EQ(Catch([&] { c.CalculateTolerance(); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    c.CheckSpace(4, 2);
    c.set_CtrlPts(0, CCtrlPoint(1, 0, 0, 1));
    c.set_CtrlPts(1, CCtrlPoint(0, 9, 0, 1)); // the farthest, not the first
    c.set_CtrlPts(2, CCtrlPoint(3, 4, 0, 1));
    c.set_CtrlPts(3, CCtrlPoint(0, 0, 2, 1));
    entity_test::OutputCapture out;
    // The farthest point is 9 from the origin and the smallest weight is 1, so the result is the
    // class-wide deviation divided by 1 + 9. (3, 4, 0) is only 5 away.
    EXPECT_FLOAT_EQ(c.CalculateTolerance(), 0.005f);
    ASSERT_EQ(out.debug.size(), 1u);
    EXPECT_EQ(out.debug[0], "new tolerance :0.005000");
    // The smallest weight scales it (weighted storage: (2, 0, 0, 2) is (1, 0, 0)).
    c.set_CtrlPts(0, CCtrlPoint(0.5, 0, 0, 0.5));
    // The farthest distance is still 9, so halving the smallest weight halves the result: 0.005 *
    // 0.5 = 0.0025.
    EXPECT_FLOAT_EQ(c.CalculateTolerance(), 0.0025f);

    // Points count by capacity rather than by Count, and the knots add nothing to the figure.
    EXPECT_EQ(c.GetApproxSize(), c.CEntity::GetApproxSize() + c.GetCtrlPtArray().GetCapacity() * static_cast<int>(sizeof(CCtrlPoint)));
    c.Reset();
    EXPECT_EQ(c.GetOrder(), -1);
    EXPECT_EQ(c.GetNumKnots(), 0);
    EXPECT_EQ(c.get_CtrlPts(), nullptr);
}

TEST(SurfaceData, NewSurfaceAndPresets)
{
    FakeSurface s;
    // Compared exactly with the double 0.1. A value that went through SetAlpha(0.1f) would be a
    // widened float and differ, so the presets have to store doubles directly.
    EXPECT_EQ(s.GetAlpha(), 0.1);
    EXPECT_EQ(s.GetBeta(), 1e-6);
    EXPECT_EQ(s.GetGamma(), 0.1);
    EXPECT_EQ(s.GetDelta(), 0.0);
    EXPECT_EQ(s.GetOmega(), 0.1);
    EXPECT_EQ(s.GetOrderU(), -1);
    EXPECT_EQ(s.GetOrderV(), -1);
    const auto t = Catch([&] { s.Validate(); });
    EXPECT_EQ(t.reason, ZPK_INVALID_SURFACE);
    EXPECT_TRUE(t.Says("This is an invalid surface"));

    s.SetFitType(2);
    // Preset 2 must survive both out-of-range types, so the values read below are still its own.
    s.SetFitType(7);
    s.SetFitType(-1);
    EXPECT_EQ(s.GetBeta(), 0.001);
    EXPECT_EQ(s.GetGamma(), 0.5);
    EXPECT_EQ(s.GetOmega(), 3.0);
    s.SetFitType05();
    EXPECT_EQ(s.GetBeta(), 0.01);
    s.SetAlpha(0.25f);
    EXPECT_EQ(s.GetAlpha(), 0.25);
}

TEST(SurfaceData, CheckSpace)
{
    FakeSurface s;
    s.CheckSpace(4, 3, 4, 3);
    EXPECT_EQ(Knots(s.GetKnotVectorU()), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(Knots(s.GetKnotVectorV()), (std::vector<double>{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(s.GetNumCtrl(), 12);
    EXPECT_EQ(s.GetUpperIndexU(), 3);
    EXPECT_EQ(s.GetUpperIndexV(), 2);
    EXPECT_FALSE(Catch([&] { s.Validate(); }).thrown);

    s.set_CtrlPts(1, 1, CCtrlPoint(5, 5, 5, 1));
    // U goes from 8 to 9 knots and is rebuilt; V still needs 3 + 3 = 6 and keeps its vector.
    s.CheckSpace(5, 3, 4, 3);
    EXPECT_EQ(Knots(s.GetKnotVectorU()), (std::vector<double>{0, 0, 0, 0, 0.5, 1, 1, 1, 1}));
    EXPECT_EQ(Knots(s.GetKnotVectorV()), (std::vector<double>{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(s.get_CtrlPts(1, 1).get_w(), 0.0); // a new net

    // Refused before anything changes.
    for (auto dims : {std::vector<unsigned>{3, 3, 4, 3}, {5, 2, 4, 3}, {5, 3, 0, 3}, {70000, 70000, 4, 3}}) {
        // In turn: 3 points under order 4, 2 under order 3, order 0, and a net of 4.9e9 points,
        // which passes 32 bits.
        EXPECT_EQ(Catch([&] { s.CheckSpace(dims[0], dims[1], dims[2], dims[3]); }).reason, ZPK_INDEX_OUT_OF_RANGE);
        EXPECT_EQ(s.GetNumCtrlU(), 5);
        EXPECT_EQ(s.GetOrderU(), 4);
        EXPECT_EQ(s.GetNumKnotsU(), 9);
    }
    entity_test::OutputCapture out;
    // All ones is -1 as a signed int, the mark of an unset order. With V set this is an
    // inconsistent surface, not the range error the curve gives for the same value.
    const auto t = Catch([&] { s.CheckSpace(5, 3, 0xFFFFFFFFu, 3); });
    EXPECT_EQ(t.reason, ZPK_INVALID_SURFACE);
    EXPECT_TRUE(t.Says("Invalid surface"));
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Member functions modified illegally");
    EXPECT_EQ(s.GetOrderU(), 4);
}

TEST(SurfaceData, ToleranceCopyAndReset)
{
    FakeSurface s;
    EXPECT_EQ(Catch([&] { s.CalculateTolerance(); }).reason, ZPK_PARAMETER_OUT_OF_RANGE);
    s.CheckSpace(2, 2, 2, 2);
    s.set_CtrlPts(0, 0, CCtrlPoint(0, 0, 0, 1));
    s.set_CtrlPts(1, 0, CCtrlPoint(9, 0, 0, 1));
    s.set_CtrlPts(0, 1, CCtrlPoint(0, 4, 0, 1));
    s.set_CtrlPts(1, 1, CCtrlPoint(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(s.CalculateTolerance(), 0.005f);
    // GetAllocatedSize includes the grid object itself, so the surface figure contains more than
    // the points, unlike the curve's.
    EXPECT_EQ(s.GetApproxSize(), s.CEntity::GetApproxSize() + static_cast<int>(s.GetCtrlPtGrid().GetAllocatedSize()));

    s.SetClosedU(true);
    s.SetFitEdgeClamp(true);
    s.SetFitType(3);
    FakeSurface copy;
    // The cast picks the record's own assignment operator, which is the one under test.
    static_cast<CNURBS_Surface_Base&>(copy) = s;
    EXPECT_TRUE(copy.IsClosedU());
    EXPECT_TRUE(copy.IsFitEdgeClamp());
    EXPECT_EQ(copy.GetBeta(), 0.0001);
    EXPECT_EQ(copy.get_CtrlPts(1, 0).get_x(), 9.0);
    EXPECT_EQ(copy.GetOrderV(), 2);

    s.Reset();
    EXPECT_EQ(s.GetOrderU(), -1);
    EXPECT_EQ(s.GetNumCtrl(), 0);
    EXPECT_FALSE(s.IsClosedU());
    EXPECT_EQ(s.GetAlpha(), 0.1);
}

// The two records share the code of the class-wide deviation, not its value: each kind keeps its
// own, and a tolerance scales only with its kind's.
TEST(RecordParts, EachRecordKindKeepsItsOwnMaxDeviation)
{
    // These values belong to the classes and outlive the test; without restoring them the exact
    // tolerances expected elsewhere would shift.
    const float curveSaved = CNURBS_Curve_Base::GetMaxDeviation();
    const float surfaceSaved = CNURBS_Surface_Base::GetMaxDeviation();
    CNURBS_Curve c(nullptr);
    c.CheckSpace(2, 2);
    c.set_CtrlPts(0, CCtrlPoint(0, 9, 0, 1));
    c.set_CtrlPts(1, CCtrlPoint(1, 0, 0, 1));
    entity_test::OutputCapture out;

    CNURBS_Curve_Base::SetMaxDeviation(0.5f);
    EXPECT_EQ(CNURBS_Surface_Base::GetMaxDeviation(), surfaceSaved);
    // 0.5 * 1 / (1 + 9) = 0.05, with 9 the farthest distance and 1 the smallest weight.
    EXPECT_FLOAT_EQ(c.CalculateTolerance(), 0.05f);
    CNURBS_Surface_Base::SetMaxDeviation(2.0f);
    EXPECT_EQ(CNURBS_Curve_Base::GetMaxDeviation(), 0.5f);
    EXPECT_FLOAT_EQ(c.CalculateTolerance(), 0.05f);

    CNURBS_Curve_Base::SetMaxDeviation(curveSaved);
    CNURBS_Surface_Base::SetMaxDeviation(surfaceSaved);
}

} // namespace
