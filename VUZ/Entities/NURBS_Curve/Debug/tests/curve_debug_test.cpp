// The curve checksum, the container dump and its comparison, and the diagnostic line sets.
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/Entities/tests/entities_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace VUZ;
using curve_test::Build;
using entities_test::Catch;
using entities_test::ListCount;
using entities_test::OutputCapture;

namespace {

// A rational cubic with one interior knot.
void Rational(CNURBS_Curve& c)
{
    // Order 4 with five control points and 9 knots. The coordinates are stored multiplied by the
    // weight: {2, 2, 0, 2} is the Cartesian point (1, 1, 0).
    Build(c, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 4,
          {{0, 0, 0, 1}, {2, 2, 0, 2}, {3, 1.5, 0.5, 0.5}, {4, 1, 0, 1}, {6, 0, 3, 1}});
    // The flag goes into the checksum, and the expected message below has a 0 in its place.
    c.SetNonRational(false);
}

// A line set for the tests to draw into; the typed null selects the constructor that takes a list
// header.
struct WorkLines : CLineSet {
    WorkLines() : CLineSet(static_cast<CParallelLinkListHeader<CLineSet>*>(nullptr)) {}
};

// Appends the bytes of v in memory order, so the type of the argument sets the width: 8 for a
// double, 1 for a uint8_t. The result is little-endian only on a little-endian machine.
template <class T>
void Put(std::vector<uint8_t>& m, T v)
{
    const auto* b = reinterpret_cast<const uint8_t*>(&v);
    m.insert(m.end(), b, b + sizeof(T));
}

// The process id keeps test runs that share a temporary directory from using the same file.
std::string TempFile(const char* name) { return std::string(::testing::TempDir()) + std::to_string(getpid()) + name; }

TEST(CurveDebug, ChecksumOverTheDocumentedMessage)
{
    CNURBS_Curve c(nullptr);
    Rational(c);
    c.SetClosed(true);
    // Control points as stored, knots, a zero byte, closed, non-rational, periodic, start, end.
    std::vector<uint8_t> m;
    for (int i = 0; i < c.GetNumCtrl(); ++i) {
        const CCtrlPoint& q = c.get_CtrlPts(i);
        for (double v : {q.x, q.y, q.z, q.w})
            Put(m, v);
    }
    for (int k = 0; k < c.GetNumKnots(); ++k)
        Put(m, c.get_Knots(k));
    // In order: the fixed zero byte, closed set, non-rational clear, periodic clear.
    for (uint8_t b : {0, 1, 0, 0})
        Put(m, b);
    // The domain ends are knots 3 and 5 of the vector, written a second time as doubles.
    Put(m, 0.0);
    Put(m, 1.0);
    // 160 + 72 + 4 + 16 = 252 bytes. A wrong length stops the test here, before a less telling
    // checksum mismatch.
    ASSERT_EQ(m.size(), 5u * 32 + 9 * 8 + 4 + 16);
    CMD5CheckSum expected;
    expected.Append(m.data(), static_cast<int>(m.size()));
    EXPECT_EQ(c.Debug.GetCRC(), expected.CalculateCheckSum());

    CNURBS_Curve copy(nullptr);
    copy.Copy(c);
    // The checksum depends on the curve's data, not on which object holds it.
    EXPECT_EQ(copy.Debug.GetCRC(), c.Debug.GetCRC());

    // Every part of the message counts.
    const std::vector<std::pair<const char*, std::function<void(CNURBS_Curve&)>>> changes = {
        {"weight", [](CNURBS_Curve& k) { k.get_CtrlPts(2).set_w(0.75); }},
        {"knot", [](CNURBS_Curve& k) { k.set_Knots(4, 0.4); }},
        {"closed", [](CNURBS_Curve& k) { k.SetClosed(false); }},
        {"non-rational", [](CNURBS_Curve& k) { k.SetNonRational(true); }},
        {"periodic", [](CNURBS_Curve& k) { k.SetPeriodic(true); }},
        {"end", [](CNURBS_Curve& k) { k.set_Knots(5, 0.9); }},
    };
    // Each change is made to a fresh copy, so one cannot hide another. Moving knot 5 to 0.9 alters
    // the message twice, as a knot and as the domain end.
    for (const auto& [what, change] : changes) {
        CNURBS_Curve k(nullptr);
        k.Copy(c);
        change(k);
        EXPECT_NE(k.Debug.GetCRC(), c.Debug.GetCRC()) << what;
    }

    OutputCapture out;
    c.Debug.OutputCRC();
    ASSERT_EQ(out.debug.size(), 1u);
    // "0x" and four groups of eight hex digits make 34 characters.
    EXPECT_EQ(out.debug[0].size(), 34u);
    EXPECT_EQ(out.debug[0], entities_test::Str(c.Debug.GetCRC().ToString()));
}

TEST(CurveDebug, DumpAndCompare)
{
    const std::string path = TempFile("curve_core_dump.vuv");
    CNURBS_Curve c(nullptr);
    Rational(c);
    c.Debug.CoreDump(path.c_str());

    // One edit to a copy of the dumped curve and the exact lines the comparison must then print;
    // an empty list demands silence.
    struct Case {
        const char* what;
        std::function<void(CNURBS_Curve&)> change;
        std::vector<std::string> findings;
    };
    // The edits use steps that binary holds exactly, so the printed digits are exact: x from 2 to
    // 2.25 gives 0.25, the knot from 0.5 to 0.625 gives 0.125. Inserting a knot changes both
    // counts, but the comparison returns after the first finding.
    const std::vector<Case> cases = {
        {"unchanged", [](CNURBS_Curve&) {}, {}},
        {"count", [](CNURBS_Curve& k) { k.Modify.InsertKnot(0.25, 1); }, {"Curve number of control points differ."}},
        {"point",
         [](CNURBS_Curve& k) { k.get_CtrlPts(1).set_x(2.25); },
         {"Curve control points differ - maximum deviation = 0.2500000000000000"}},
        {"weight only", [](CNURBS_Curve& k) { k.get_CtrlPts(3).set_w(2.0); }, {"Curve control point weights differ"}},
        {"knot",
         [](CNURBS_Curve& k) { k.set_Knots(4, 0.625); },
         {"Curve knots differ - maximum deviation = 0.1250000000000000"}},
        {"knot count",
         [](CNURBS_Curve& k) {
             // The same five control points at order 3 need 8 knots instead of 9, so the point
             // checks pass silently and the knot count is the only finding.
             Build(k, {0, 0, 0, 0.3, 0.6, 1, 1, 1}, 3,
                   {{0, 0, 0, 1}, {2, 2, 0, 2}, {3, 1.5, 0.5, 0.5}, {4, 1, 0, 1}, {6, 0, 3, 1}});
         },
         {"Curve number of knots differ."}},
    };
    for (const Case& k : cases) {
        CNURBS_Curve other(nullptr);
        other.Copy(c);
        k.change(other);
        // Counted just before the comparison, so a curve left behind by the import would show up
        // as one more.
        const int curves = ListCount<CNURBS_Curve>();
        // A new capture for each case keeps the findings of earlier cases out of this one.
        OutputCapture out;
        other.Debug.CoreDump_Compare(path.c_str());
        EXPECT_EQ(out.tests, k.findings) << k.what;
        // The curve read for the comparison does not stay in the model.
        EXPECT_EQ(ListCount<CNURBS_Curve>(), curves) << k.what;
    }

    OutputCapture out;
    c.Debug.CoreDump_Compare("/nonexistent/dir/curve.vuv");
    EXPECT_EQ(out.tests, (std::vector<std::string>{"No curve found in VUV file."}));
    // The checks above are EXPECTs, which do not leave the test on failure, so the file is still
    // removed.
    std::remove(path.c_str());
}

TEST(CurveDebug, ControlAndGrevilleNets)
{
    CNURBS_Curve c(nullptr);
    Rational(c);
    WorkLines control, greville;
    c.Debug.ControlNet(&control);
    c.Debug.GrevilleNet(&greville);
    ASSERT_EQ(control.GetNumLines(), 4);
    ASSERT_EQ(greville.GetNumLines(), 4);
    // Cartesian control points: the stored ones divided by their weights.
    EXPECT_EQ(control.get_Lines(0).end, CPoint3f(1, 1, 0));
    // The third control point (3, 1.5, 0.5) divided by its weight 0.5.
    EXPECT_EQ(control.get_Lines(1).end, CPoint3f(6, 3, 1));
    EXPECT_EQ(control.get_Lines(3).start, control.get_Lines(2).end);
    // Through the curve points at the Greville abscissae: the clamped ends are the curve's ends.
    const float* g = c.Analyse.GetGrevPts();
    EXPECT_EQ(greville.get_Lines(0).start, c.Analyse.ComputePoint(0.0));
    EXPECT_EQ(greville.get_Lines(1).start, c.Analyse.ComputePoint(g[1]));
    EXPECT_EQ(greville.get_Lines(3).end, c.Analyse.ComputePoint(1.0));

    CNURBS_Curve zero(nullptr);
    // The second control point has weight 0, which cannot be divided out, so drawing the net must
    // throw.
    Build(zero, {0, 0, 1, 1}, 2, {{0, 0, 0, 1}, {1, 0, 0, 0}});
    WorkLines none;
    EXPECT_TRUE(Catch([&] { zero.Debug.ControlNet(&none); }).thrown);
}

TEST(CurveDebug, VectorNormals)
{
    // A planar curve in z = 0: the carried normal stays on the z axis.
    CNURBS_Curve c(nullptr);
    // The first tangent runs along y; crossed with the x axis it gives a normal along negative z,
    // which is why the z extent is compared by its absolute value below.
    Build(c, {0, 0, 0, 0, 1, 1, 1, 1}, 4, {{0, 0, 0, 1}, {0, 3, 0, 1}, {3, 6, 0, 1}, {6, 6, 0, 1}});
    WorkLines lines;
    c.Debug.VectorNormals(&lines);
    // One first normal, then three lines for each of the other 99 samples.
    ASSERT_EQ(lines.GetNumLines(), 298);
    const float L = (c.GetMax() - c.GetMin()).Mag() / 10.0f;
    const CLineSegment3f& first = lines.get_Lines(0);
    EXPECT_EQ(first.start, c.Analyse.ComputePoint(0.0));
    EXPECT_NEAR((first.end - first.start).Mag(), L, 1e-5);
    // The first line is added without a colour. Red and green both at 1 match none of the three
    // colours set on the later lines.
    EXPECT_EQ(first.colour.get_r(), 1.0f);
    EXPECT_EQ(first.colour.get_g(), 1.0f);
    const float rgb[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 1; i < 298; ++i) {
        const CLineSegment3f& l = lines.get_Lines(i);
        const float* want = rgb[(i - 1) % 3];
        EXPECT_EQ(l.colour.get_r(), want[0]) << i;
        EXPECT_EQ(l.colour.get_g(), want[1]) << i;
        EXPECT_EQ(l.colour.get_b(), want[2]) << i;
        if ((i - 1) % 3 == 1) {
            EXPECT_NEAR(std::fabs(l.end.z - l.start.z), L, 1e-4) << i;
        }
    }
    // The last tangent line runs along the end tangent from the end point.
    const CLineSegment3f& last = lines.get_Lines(295);
    EXPECT_LT(PointDistance(last.start, c.Analyse.ComputePoint(1.0)), 1e-5);
    EXPECT_NEAR(last.end.x - last.start.x, L, 1e-4);

    // A first tangent along x: every normal and binormal line has zero length.
    CNURBS_Curve x(nullptr);
    Build(x, {0, 0, 0, 1, 1, 1}, 3, {{0, 0, 0, 1}, {2, 0, 0, 1}, {3, 2, 0, 1}});
    WorkLines xl;
    x.Debug.VectorNormals(&xl);
    ASSERT_EQ(xl.GetNumLines(), 298);
    for (int i : {0, 2, 3, 200, 201, 296, 297})
        EXPECT_EQ(xl.get_Lines(i).start, xl.get_Lines(i).end) << i;
    EXPECT_NE(xl.get_Lines(1).start, xl.get_Lines(1).end);
}

TEST(CurveDebug, SquaredControlPointDistanceKeepsTheWeights)
{
    // 1 + 4 + 4 = 9; the weights 2 and 7 do not enter.
    EXPECT_EQ(CCtrlPoint_SquaredDistance(CCtrlPoint(1, 2, 3, 2), CCtrlPoint(2, 4, 5, 7)), 9.0);
    EXPECT_EQ(CCtrlPoint_SquaredDistance(CCtrlPoint(1, 2, 3, 2), CCtrlPoint(1, 2, 3, 5)), 0.0);
}

} // namespace
