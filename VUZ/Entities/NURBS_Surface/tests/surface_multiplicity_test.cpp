// Knot multiplicity lowering: rows dropped, knots kept or passed through float, refusals.
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VUZ;
using surface_test::Build;
using surface_test::SetKnots;
using vuz_test::Catch;

namespace {

// Capture appends to this from a plain function pointer, which can carry no state of its own, so
// the lines have to live at namespace scope. The tests clear it before each capture.
std::vector<std::string> g_debug;
void Capture(CZPK_String s) { g_debug.emplace_back(s.GetString()); }

// Cubic in U with 0.3 single and 0.5 threefold (8 columns), linear in V with the knot 0.1.
void Sample(CNURBS_Surface& s)
{
    // Each control point has x equal to its column index, so after a removal the x values tell
    // which columns survived. The knot lists below must fit this net: 8 columns + order 4 = 12
    // knots in U, 3 rows + order 2 = 5 in V.
    Build(s, 8, 3, 4, 2, [](int u, int v) { return CPoint3d(u, v, u * v * 0.5); });
    SetKnots(s.GetKnotVectorU(), {0, 0, 0, 0, 0.3, 0.5, 0.5, 0.5, 1, 1, 1, 1});
    SetKnots(s.GetKnotVectorV(), {0, 0, 0.1, 1, 1});
}

// Keeps just the knot removal messages, so other debug output cannot upset the counts.
std::vector<std::string> Lowered(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.find("knot has been removed at") != std::string::npos)
            out.push_back(l);
    return out;
}

} // namespace

TEST(SurfaceMultiplicity, LowerOnceDropsOneRowAndPassesTheOtherKnotsThroughFloat)
{
    CNURBS_Surface s(nullptr);
    Sample(s);
    g_debug.clear();
    Output.InstallCallback_DebugOut(&Capture);
    s.Modify.LowerKnotMultiplicityAtU(0.5);
    Output.InstallCallback_DebugOut(nullptr);
    EXPECT_EQ(Lowered(g_debug), std::vector<std::string>{"knot has been removed at u=0.500000"});
    EXPECT_EQ(s.GetNumCtrlU(), 7);
    EXPECT_EQ(s.Analyse.ComputeKnotMultiplicityU(0.5), 2);
    // Column 4 (before the first 0.5) went; the others moved down unchanged.
    for (int j = 0; j < 3; ++j) {
        // New column 4 holds the old column 5 (x = 5), while column 3 is still the old one.
        EXPECT_EQ(s.get_CtrlPts(3, j).x, 3.0);
        EXPECT_EQ(s.get_CtrlPts(4, j).x, 5.0);
    }
    EXPECT_EQ(s.GetKnotVectorU()[4], 0.3);
    // 0.1 has no exact binary form, so the float cast differs from the double 0.1 and an exact
    // comparison can tell the two paths apart.
    EXPECT_EQ(s.GetKnotVectorV()[2], static_cast<double>(0.1f));

    // To single multiplicity: two lowerings, two lines.
    Sample(s);
    g_debug.clear();
    Output.InstallCallback_DebugOut(&Capture);
    // The knot 0.5 goes from threefold to single, which costs two of the 8 columns.
    s.Modify.RemoveKnotMultiplicitiesInU();
    Output.InstallCallback_DebugOut(nullptr);
    EXPECT_EQ(Lowered(g_debug).size(), 2u);
    EXPECT_EQ(s.GetNumCtrlU(), 6);
    EXPECT_EQ(s.Analyse.ComputeKnotMultiplicityU(0.5), 1);

    // Nothing to lower: nothing changes, nothing is written.
    g_debug.clear();
    Output.InstallCallback_DebugOut(&Capture);
    s.Modify.RemoveKnotMultiplicitiesInUV();
    Output.InstallCallback_DebugOut(nullptr);
    EXPECT_TRUE(Lowered(g_debug).empty());
    EXPECT_EQ(s.GetNumCtrlU(), 6);

    // The V twin keeps the V knots in double and passes the U knots through float.
    Sample(s);
    // The knot 0.1 is single, so lowering it removes it altogether and takes one of the three rows
    // with it.
    s.Modify.LowerKnotMultiplicityAtV(0.1);
    EXPECT_EQ(s.GetNumCtrlV(), 2);
    EXPECT_EQ(s.GetKnotVectorU()[4], static_cast<double>(0.3f));
}

TEST(SurfaceMultiplicity, DomainEndAndRefusals)
{
    CNURBS_Surface s(nullptr);
    Sample(s);
    // At the end of the domain the last column is the one dropped: column 6 still has x = 6, and
    // the fourfold end knot is left threefold.
    s.Modify.LowerKnotMultiplicityAtU(1.0);
    EXPECT_EQ(s.GetNumCtrlU(), 7);
    ASSERT_EQ(s.GetNumKnotsU(), 11);
    int ones = 0;
    for (int i = 0; i < 11; ++i)
        ones += s.GetKnotVectorU()[i] == 1.0;
    EXPECT_EQ(ones, 3);
    EXPECT_EQ(s.get_CtrlPts(6, 0).x, 6.0);

    Sample(s);
    struct Case {
        double u;
        EZPKExceptionReason reason;
        std::string param;
    } cases[] = {
        {1.5, ZPK_PARAMETER_OUT_OF_RANGE, "u_value"},
        {0.4, ZPK_INVALID_PARAMETER, "u_value"},
        {0.0, ZPK_INDEX_OUT_OF_RANGE, "<none>"},
    };
    // One surface serves all the cases, since a refused call must leave it whole. The V knot is
    // still the double 0.1, so the pass through float has not happened before the refusal either.
    for (const Case& c : cases) {
        const auto t = Catch([&] { s.Modify.LowerKnotMultiplicityAtU(c.u); });
        EXPECT_TRUE(t.thrown) << c.u;
        EXPECT_EQ(t.reason, c.reason) << c.u << t.text;
        EXPECT_EQ(t.Param(), c.param) << c.u;
        EXPECT_EQ(s.GetNumCtrlU(), 8);
        EXPECT_EQ(s.GetKnotVectorV()[2], 0.1);
    }
    EXPECT_TRUE(Catch([&] { s.Modify.LowerKnotMultiplicityAtU(0.4); }).Says("Value does not exist in knot vector"));
    CNURBS_Surface empty(nullptr);
    EXPECT_EQ(Catch([&] { empty.Modify.LowerKnotMultiplicityAtV(0.5); }).reason, ZPK_INVALID_SURFACE);
}
