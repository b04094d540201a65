// Arc length, the parameter at a length and the knot spans by length.
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/vuz_test/tests/entity_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace curve_length_test {

using namespace VUZ;
using curve_test::Build;
using entity_test::Catch;
using entity_test::OutputCapture;

namespace {

// The degree-1 line (0,0,0)-(10,0,0) on [a, b].
void Line(CNURBS_Curve& c, double a = 0.0, double b = 1.0) { Build(c, {a, a, b, b}, 2, {{0, 0, 0, 1}, {10, 0, 0, 1}}); }

// Picks the per-span lines out of the captured debug output by their prefix, in the order printed,
// so other messages don't disturb the counts.
std::vector<std::string> SpanLines(const OutputCapture& out)
{
    std::vector<std::string> lines;
    for (const std::string& s : out.debug)
        if (s.rfind("span: ", 0) == 0)
            lines.push_back(s);
    return lines;
}

TEST(CurveLength, StraightLine)
{
    CNURBS_Curve c(nullptr);
    Line(c);
    // On a straight line the chord is the arc, so even a tolerance of 5, half the length, must not
    // shorten the result.
    for (float tol : {1e-4f, 0.01f, 5.0f})
        EXPECT_NEAR(c.Analyse.ComputeDistanceAlongCurve(tol, 0.0, 1.0), 10.0f, 1e-5) << tol;
    EXPECT_EQ(c.Analyse.ComputeDistanceAlongCurve(0.01f, 0.4, 0.4), 0.0f);
    // An interval of 5e-7 counts as empty and gives exactly 0, although the line covers 5e-6
    // there.
    EXPECT_EQ(c.Analyse.ComputeDistanceAlongCurve(0.01f, 0.4, 0.4000005), 0.0f);

    // Length grows evenly here, so 2.5 of 10 is u = 0.25. Lengths within the tolerance of either
    // end snap to it: 0.0005 gives exactly 0 and 9.9995, which is 0.0005 short of 10, gives
    // exactly 1.
    EXPECT_EQ(c.Analyse.ComputeParameterAtLength(0.001f, 2.5f, 100), 0.25f);
    EXPECT_EQ(c.Analyse.ComputeParameterAtLength(0.001f, 0.0005f, 100), 0.0f);
    EXPECT_EQ(c.Analyse.ComputeParameterAtLength(0.001f, 0.0f, 100), 0.0f);
    EXPECT_EQ(c.Analyse.ComputeParameterAtLength(0.001f, 9.9995f, 100), 1.0f);
    EXPECT_EQ(c.Analyse.ComputeParameterAtLength(0.001f, 10.0f, 100), 1.0f);
}

TEST(CurveLength, ParameterAtLengthOnACurvedCurve)
{
    // The quarter circle of radius 4 is not parameterised by arc length.
    CNURBS_Curve c(nullptr);
    curve_test::QuarterCircle(c, 4.0);
    const float total = c.Analyse.ComputeDistanceAlongCurve(1e-4f, 0.0, 1.0);
    // A quarter of the circumference is (pi / 2) * 4, about 6.283; atan(1) supplies pi / 4. All
    // lengths tried below stay under this total.
    EXPECT_NEAR(total, 2.0 * std::atan(1.0) * 4.0, 1e-3);
    for (float length : {0.3f, 1.7f, 3.1f, 5.9f}) {
        const float u = c.Analyse.ComputeParameterAtLength(1e-4f, length, 100);
        EXPECT_GT(u, 0.0f);
        EXPECT_LT(u, 1.0f);
        // Measuring back from the start to the found parameter checks the inverse without knowing
        // the parameter in advance.
        EXPECT_NEAR(c.Analyse.ComputeDistanceAlongCurve(1e-4f, 0.0, u), length, 1e-3) << length;
    }

    // A domain whose start float cannot hold (0.7 rounds down) is searched too.
    CNURBS_Curve shifted(nullptr);
    Line(shifted, 0.7, 1.7);
    // The line has length 10 over a domain of width 1, so 2.5 lies at 0.7 + 0.25 = 0.95.
    EXPECT_NEAR(shifted.Analyse.ComputeParameterAtLength(0.001f, 2.5f, 100), 0.95f, 1e-6);
    EXPECT_NEAR(shifted.Analyse.ComputeDistanceAlongCurve(0.001f, 0.7, 1.7), 10.0f, 1e-5);
}

TEST(CurveLength, Refusals)
{
    CNURBS_Curve c(nullptr), empty(nullptr);
    Line(c);
    int index = 0;
    struct Case {
        const char* what;
        std::function<void()> call;
        EZPKExceptionReason reason;
        const char* param;
        const char* message;
    };
    // Each entry breaks one condition and keeps the rest valid, so the reason and message can only
    // come from that check. The line is 10 long, which makes 10.5 too long.
    const Case cases[] = {
        {"no knots", [&] { empty.Analyse.ComputeParameterAtLength(0.01f, 1.0f, 10); }, ZPK_GEOMETRY_UNHANDLED, nullptr,
         "This is an invalid curve"},
        {"tolerance", [&] { c.Analyse.ComputeParameterAtLength(0.0f, 1.0f, 10); }, ZPK_INVALID_PARAMETER,
         "chordal_tolerance", "chordal_tolerance must be greater than 0"},
        {"too long", [&] { c.Analyse.ComputeParameterAtLength(0.01f, 10.5f, 10); }, ZPK_INVALID_PARAMETER, "length",
         "length must be greater than 0 and less than curve length"},
        {"negative", [&] { c.Analyse.ComputeParameterAtLength(0.01f, -1.0f, 10); }, ZPK_INVALID_PARAMETER, "length",
         "length must be greater than 0 and less than curve length"},
        // No iteration allowed: the first step already counts as one too many.
        {"iterations", [&] { c.Analyse.ComputeParameterAtLength(0.001f, 2.5f, 0); }, ZPK_STD_EXCEPTION, "",
         "ComputeParameterAtGivenLength() - solution not able to converge."},
        {"null max", [&] { c.Analyse.FindMaxLengthKnotSpan(nullptr, 0.01); }, ZPK_NULL_PARAMETER, "span_index",
         "Null Pointer"},
        {"null min", [&] { c.Analyse.FindMinLengthKnotSpan(nullptr, 0.01); }, ZPK_NULL_PARAMETER, "span_index",
         "Null Pointer"},
        {"span tolerance", [&] { c.Analyse.FindMaxLengthKnotSpan(&index, -1.0); }, ZPK_INVALID_PARAMETER,
         "chordal_tolerance", "chordal_tolerance must be greater than 0"},
        {"empty spans", [&] { empty.Analyse.FindMinLengthKnotSpan(&index, 0.01); }, ZPK_GEOMETRY_UNHANDLED, nullptr,
         "This is an invalid curve"},
    };
    for (const Case& k : cases) {
        const auto t = Catch(k.call);
        EXPECT_TRUE(t.thrown) << k.what;
        EXPECT_EQ(t.reason, k.reason) << k.what;
        // A null entry leaves the parameter name unchecked, as for the curves without knots.
        if (k.param) {
            EXPECT_EQ(t.Param(), k.param) << k.what;
        }
        EXPECT_TRUE(t.Says(k.message)) << k.what << ": " << t.text;
    }
}

TEST(CurveLength, LongestAndShortestKnotSpans)
{
    struct Case {
        const char* what;
        std::vector<double> knots;
        std::vector<CCtrlPoint> pts;
        int maxIndex, minIndex;
        double maxLen, minLen;
        // Empty spans are not measured and print nothing, so this also shows how many spans had a
        // width.
        std::size_t lines; // spans measured with a line, per search
    };
    // At degree 1 the curve passes through its control points at the knots, so a span's length is
    // the distance between two neighbours. In the first case spans 1, 2 and 4 measure 2, 3 and 1,
    // making 2 the longest and 4 the shortest. In the tie both spans measure 2, and index 1 wins
    // both searches.
    const std::vector<Case> cases = {
        // The empty span [0.5, 0.5] is skipped.
        {"repeated knot",
         {0, 0, 0.2, 0.5, 0.5, 1, 1},
         {{0, 0, 0, 1}, {2, 0, 0, 1}, {5, 0, 0, 1}, {5, 0, 0, 1}, {6, 0, 0, 1}},
         2,
         4,
         3,
         1,
         3},
        {"tie keeps the first", {0, 0, 0.5, 1, 1}, {{0, 0, 0, 1}, {0, 2, 0, 1}, {0, 4, 0, 1}}, 1, 1, 2, 2, 2},
        {"one span", {0, 0, 1, 1}, {{0, 0, 0, 1}, {10, 0, 0, 1}}, 1, 1, 10, 10, 1},
    };
    for (const Case& k : cases) {
        CNURBS_Curve c(nullptr);
        Build(c, k.knots, 2, k.pts);
        int index = -1;
        OutputCapture out;
        EXPECT_NEAR(c.Analyse.FindMaxLengthKnotSpan(&index, 0.001), k.maxLen, 1e-5) << k.what;
        EXPECT_EQ(index, k.maxIndex) << k.what;
        EXPECT_EQ(SpanLines(out).size(), k.lines) << k.what;
        // Both searches print their spans, so without this the second count would include the
        // lines of the first.
        out.Clear();
        EXPECT_NEAR(c.Analyse.FindMinLengthKnotSpan(&index, 0.001), k.minLen, 1e-5) << k.what;
        EXPECT_EQ(index, k.minIndex) << k.what;
        EXPECT_EQ(SpanLines(out).size(), k.lines) << k.what;
    }

    // The span's index and length as printed.
    CNURBS_Curve c(nullptr);
    Build(c, cases[0].knots, 2, cases[0].pts);
    int index = 0;
    OutputCapture out;
    c.Analyse.FindMaxLengthKnotSpan(&index, 0.001);
    // The longest span is not marked: each measured span prints its own line in knot order, and
    // the gap between 2 and 4 is the empty span.
    EXPECT_EQ(SpanLines(out),
              (std::vector<std::string>{"span: 1, len=2.000000", "span: 2, len=3.000000", "span: 4, len=1.000000"}));
}

} // namespace

} // namespace curve_length_test
