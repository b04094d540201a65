/*
 * Checks the curve entity from outside: naming and list membership, copy and reset,
 * transformation, closest-parameter search, text output and the model-file round trip. Most tests
 * fill a curve through Build, usually with the five-point cubic, whose weight of 2 shows up any
 * mix-up of Cartesian and homogeneous values. Default-built curves share a global list, a name
 * counter and the current layer, so the tests that depend on these set them or measure relative to
 * them. Curves built with a null header stay out of that list.
 */
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Curve/Parser/NURBS_Curve_Parser.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Entities/tests/entities_test_support.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace VUZ;
using entities_test::ExpectShown;
using vuz_test::Catch;
using vuz_test::OutputCapture;

namespace {

// Knots, order and Cartesian control points with their weights (stored homogeneous).
void Build(CNURBS_Curve& c, const std::vector<double>& knots, int order, const std::vector<CCtrlPoint>& cartesian)
{
    // Sizes the arrays before the indexed setters write to them. The knot vector must hold as many
    // values as control points plus order, for example 5 + 4 = 9.
    c.CheckSpace(static_cast<unsigned>(cartesian.size()), static_cast<unsigned>(order));
    for (int i = 0; i < static_cast<int>(knots.size()); ++i)
        c.set_Knots(i, knots[static_cast<std::size_t>(i)]);
    for (int i = 0; i < static_cast<int>(cartesian.size()); ++i) {
        const CCtrlPoint& p = cartesian[static_cast<std::size_t>(i)];
        // Multiplies the coordinates by the weight: (1, 2, 0) of weight 2 is stored as (2, 4, 0,
        // 2).
        c.set_CtrlPts(i, CCtrlPoint(p.x * p.w, p.y * p.w, p.z * p.w, p.w));
    }
}

// Five control points of order 4, one of weight 2, flags closed and periodic.
void FivePointCubic(CNURBS_Curve& c)
{
    Build(c, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 4, {{0, 0, 0, 1}, {1, 2, 0, 2}, {3, -1, 1, 1}, {4, 0, 2, 1}, {6, 1, 0, 1}});
    c.SetClosed(true);
    c.SetPeriodic(true);
}

} // namespace

TEST(CurveEntity, DefaultNamesCountAndHeaderBuiltCurvesStayOutside)
{
    // Restarts the numbering, so the expected names do not depend on curves made by earlier tests.
    CParallelLinkListElement<CNURBS_Curve>::ResetEntityNumber();
    // The global list may already hold curves, so the later check compares against this count and
    // not against zero.
    const int listed = CParallelLinkListElement<CNURBS_Curve>::m_GlobalListHeader.m_count;
    CNURBS_Curve first;
    CNURBS_Curve second;
    CNURBS_Curve loose(nullptr);
    CNURBS_Curve third(first);
    EXPECT_EQ(std::string(first.GetName()), "Curve-000");
    EXPECT_EQ(std::string(second.GetName()), "Curve-001");
    EXPECT_EQ(std::string(third.GetName()), "Curve-002"); // the header form took no number
    EXPECT_EQ(loose.GetName().Length(), 0);
    EXPECT_EQ(loose.GetLayer(), nullptr);
    EXPECT_EQ(static_cast<CParallelLinkListElement<CNURBS_Curve>&>(loose).GetHeader(), nullptr);
    // Three were added: the two default-built curves and the copy, which is listed and numbered in
    // its own right. The null-header curve is not counted.
    EXPECT_EQ(CParallelLinkListElement<CNURBS_Curve>::m_GlobalListHeader.m_count, listed + 3);

    // Declared outside the block, so the header outlives its member and the count can be read
    // after the member's destructor has taken it off the list.
    CParallelLinkListHeader<CNURBS_Curve> own;
    {
        CNURBS_Curve member(&own);
        EXPECT_EQ(own.m_count, 1);
        EXPECT_EQ(member.GetName().Length(), 0);
    }
    EXPECT_EQ(own.m_count, 0);

    // Restarting does not look at names in use: the first curve is still alive under the same name
    // Curve-000, so default names are not unique keys.
    CParallelLinkListElement<CNURBS_Curve>::ResetEntityNumber();
    CNURBS_Curve again;
    EXPECT_EQ(std::string(again.GetName()), "Curve-000");
}

TEST(CurveEntity, ResetAndCopyTouchOnlyTheCurveData)
{
    // Declared before the curves so that it is destroyed after them, as they hold a pointer to it.
    CLayer layer(nullptr);
    layer.SetCurrentLayer();
    CNURBS_Curve source;
    FivePointCubic(source);
    CNURBS_Curve target;
    const std::string targetName = target.GetName().GetString();
    ASSERT_EQ(target.GetLayer(), &layer);

    target.Copy(source);
    EXPECT_EQ(target.GetNumCtrl(), 5);
    EXPECT_EQ(target.GetNumKnots(), 9);
    EXPECT_EQ(target.GetOrder(), 4);
    EXPECT_TRUE(target.IsClosed());
    EXPECT_FALSE(target.IsNonRational());
    EXPECT_TRUE(target.IsPeriodic());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(target.get_Knots(i), source.get_Knots(i)) << i;
    for (int i = 0; i < 5; ++i) {
        const CCtrlPoint& a = target.get_CtrlPts(i);
        const CCtrlPoint& b = source.get_CtrlPts(i);
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) << i;
    }
    // Name and layer belong to the entity and not to the curve data, so Copy must leave them
    // alone, and so must Reset below.
    EXPECT_EQ(std::string(target.GetName()), targetName);
    EXPECT_EQ(target.GetLayer(), &layer);
    // The extents must follow the copied control points, not an earlier state of the target.
    EXPECT_EQ(target.GetMax(), source.GetMax());

    // Self-assignment changes nothing.
    CNURBS_Curve& alias = target;
    target = alias;
    EXPECT_EQ(target.GetNumCtrl(), 5);
    EXPECT_EQ(target.get_CtrlPts(1).w, 2.0);

    target.Reset();
    EXPECT_EQ(target.GetCtrlPtArray().Count(), 0);
    EXPECT_EQ(target.GetNumKnots(), 0);
    // An emptied curve reports order -1, not 0.
    EXPECT_EQ(target.GetOrder(), -1);
    EXPECT_FALSE(target.IsClosed() || target.IsNonRational() || target.IsPeriodic());
    EXPECT_EQ(target.GetRenderType(), RENDER_SOLID);
    EXPECT_EQ(std::string(target.GetName()), targetName);
    EXPECT_EQ(target.GetLayer(), &layer);

    // A copy of an empty curve is empty.
    source.Copy(target);
    EXPECT_EQ(source.GetNumKnots(), 0);
}

TEST(CurveEntity, RenderTypeIsAlwaysThree)
{
    CNURBS_Curve c(nullptr);
    for (ERenderType t : {RENDER_POINTS, RENDER_POLYLINES, RENDER_WIREFRAME, RENDER_SOLID_WIREFRAME,
                          RENDER_POLYLINES_AND_FIRST_POINTS}) {
        // An unsupported type is refused through the return value, without a throw, and the stored
        // type stays as it was.
        EXPECT_FALSE(c.SetRenderType(t)) << t;
        EXPECT_EQ(c.GetRenderType(), RENDER_SOLID);
    }
    EXPECT_TRUE(c.SetRenderType(RENDER_SOLID));
    EXPECT_EQ(c.GetErrorStats(), nullptr);
}

TEST(CurveEntity, TransformMovesCartesianPointsAndKeepsWeights)
{
    CNURBS_Curve c(nullptr);
    FivePointCubic(c);
    // Reading the extents here, before the move, lets the last check catch a cached box that
    // Transform failed to drop.
    const CPoint3f before = c.GetMax();
    CMatrix4 m;
    m.Translate(1.0, -2.0, 0.5);
    c.Transform(m);
    // Each row is the Cartesian point plus (1, -2, 0.5). The weighted point (1, 2, 0) becomes (2,
    // 0, 0.5), which holds only if the translation is scaled by the weight in homogeneous form.
    const double expected[5][3] = {{1, -2, 0.5}, {2, 0, 0.5}, {4, -3, 1.5}, {5, -2, 2.5}, {7, -1, 0.5}};
    for (int i = 0; i < 5; ++i) {
        const CPoint3d p = c.get_CtrlPts(i).GetCartesianPt();
        EXPECT_NEAR(p.x, expected[i][0], 1e-6) << i;
        EXPECT_NEAR(p.y, expected[i][1], 1e-6) << i;
        EXPECT_NEAR(p.z, expected[i][2], 1e-6) << i;
    }
    EXPECT_EQ(c.get_CtrlPts(1).w, 2.0);
    EXPECT_EQ(c.get_Knots(4), 0.5);
    // The cache heard of the change once, at the end.
    EXPECT_EQ(c.GetMax(), CPoint3f(before.x + 1.0f, before.y - 2.0f, before.z + 0.5f));
}

TEST(CurveEntity, ClosestParameterStaysInsideTheRange)
{
    CNURBS_Curve c(nullptr);
    // A single cubic Bézier section with evenly spaced x, so x = 3u and y = 3u(1 - u). The point
    // at u = 0.3 is (0.9, 0.63, 0).
    Build(c, {0, 0, 0, 0, 1, 1, 1, 1}, 4, {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 1, 0, 1}, {3, 0, 0, 1}});
    // Lies past the end point (3, 0, 0), so the nearest parameter is the upper end of the range. A
    // search that overshot would return more than 1.
    CPoint3f beyond(10.0f, -1.0f, 0.0f);
    float u = 0.2f;
    c.CalcClosestU(&beyond, &u, &u); // refined in place
    EXPECT_LE(u, 1.0f);
    EXPECT_GE(u, 1.0f - 1e-3f);

    CPoint3f onCurve = c.Analyse.ComputePoint(0.3);
    // Separate variables this time: the result must be written without altering the start value,
    // which is checked below.
    float start = 0.5f, result = -1.0f;
    c.CalcClosestU(&onCurve, &start, &result);
    EXPECT_NEAR(result, 0.3f, 1e-3f);
    EXPECT_EQ(start, 0.5f);

    // The distance is squared: from the curve's start at the origin to (10, -1, 0) it is 100 + 1 =
    // 101.
    EXPECT_NEAR(CNURBS_Curve::DistToCurvStatic(&c, 0.0, &beyond), 101.0f, 1e-4f);

    // Each row nulls exactly one pointer, so the parameter name in the exception must be that of
    // the row.
    struct {
        const char* name;
        CPoint3f* p;
        float* s;
        float* r;
    } nulls[] = {
        {"p", nullptr, &start, &result}, {"startU", &beyond, nullptr, &result}, {"resultU", &beyond, &start, nullptr}};
    for (const auto& n : nulls) {
        const auto t = Catch([&] { c.CalcClosestU(n.p, n.s, n.r); });
        EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER) << n.name;
        EXPECT_EQ(t.Param(), n.name);
        EXPECT_TRUE(t.Says("Null Pointer"));
    }
    const auto noCurve = Catch([&] { CNURBS_Curve::DistToCurvStatic(nullptr, 0.0, &beyond); });
    EXPECT_EQ(noCurve.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(noCurve.Param(), "curve");
    const auto noPoint = Catch([&] { CNURBS_Curve::DistToCurvStatic(&c, 0.0, nullptr); });
    EXPECT_EQ(noPoint.Param(), "p");
}

TEST(CurveEntity, DetailsAndProperties)
{
    CNURBS_Curve c(nullptr);
    FivePointCubic(c);
    {
        // Each block has its own capture, so the line indices start again from 0.
        OutputCapture out;
        c.Details();
        const std::vector<std::string> expected = {"Curve details:-",     "  NumCtrlPts = 5",   "  iOrder = 4",
                                                   "  bClosed = 1",       "  bNonRational = 0", "  bPeriodic = 1",
                                                   "  fStart = 0.000000", "  fEnd = 1.000000"};
        EXPECT_EQ(out.shown, expected);
    }
    {
        OutputCapture out;
        c.Properties(false);
        ExpectShown(out.shown, 15u,
                    {{0, "Curve properties:-"},
                     {1, "  Extents:"},
                     {7, "  Number of control points : 5 "},
                     {8, "  UpperIndex = 4"},
                     {14, "  End = 1.000000"}});
    }
    {
        OutputCapture out;
        c.Properties(true);
        // Homogeneous values: the point (1, 2, 0) of weight 2 is stored as (2, 4, 0, 2).
        ExpectShown(out.shown, 15u + 9u + 5u,
                    {{15, "  Knots[0] = 0.000000"},
                     {19, "  Knots[4] = 0.500000"},
                     {25, "  CtrlPts[1] = 2.000000 4.000000 0.000000 2.000000"}});
    }
}

// The object's data, then its index records in the same stream: ImportVUV starts on the first.
TEST(CurveEntity, ModelFileObjectRoundTrip)
{
    CNURBS_Curve c(nullptr);
    FivePointCubic(c);
    std::stringstream io(std::ios::in | std::ios::out | std::ios::binary);
    CZPK_Array<sVUV_IndexBlock> index;
    c.ExportVUV(io, &index, -1);
    // The 36 bytes are nine knots of 4 bytes and the 80 are five control points of four 4-byte
    // values, so the file holds single precision.
    EXPECT_EQ(io.str().size(), 148u + 9); // 32 + 36 + 80, then the render settings
    // The write position after the export is where the index records begin; the import is later
    // started from this offset.
    const std::streamoff at = io.tellp();
    for (int i = 0; i < index.Count(); ++i)
        io.write(reinterpret_cast<const char*>(&index[i]), sizeof(sVUV_IndexBlock));

    CNURBS_Curve back(nullptr);
    io.seekg(at);
    sVUV_IndexBlock block = index[0];
    back.ImportVUV(io, block, 3);
    ASSERT_EQ(back.GetNumCtrl(), 5);
    EXPECT_TRUE(back.IsClosed());
    EXPECT_TRUE(back.IsPeriodic());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(back.get_CtrlPts(i).w, c.get_CtrlPts(i).w);
    // Knots come back through single precision. 0.5 is exact in float, so equality holds here; a
    // knot such as 0.1 would return slightly changed.
    EXPECT_EQ(back.get_Knots(4), static_cast<double>(0.5f));
}
