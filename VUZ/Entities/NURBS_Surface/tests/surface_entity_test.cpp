/*
 * Checks the surface as an entity in the program: default names and list membership, reset,
 * copying, render types, extents, static entry points, printed reports and the model file format.
 * A surface built without arguments joins the global list, takes a numbered name and lands on the
 * current layer, while one built with a null argument does none of this, so most tests use the
 * latter as a neutral object. The name counter, the entity list and the current layer are shared
 * state, so tests that depend on them reset the counter, take a baseline or make a layer current
 * first. Control points hold x, y and z already multiplied by the weight, which explains many
 * expected numbers.
 */
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/Parser/NURBS_Surface_Parser.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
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
using surface_test::Build;
using vuz_test::Catch;
using vuz_test::OutputCapture;

namespace {

// 4 x 5 control points of orders 3 and 4, every flag set but closed in V, normals flipped.
void Source(CNURBS_Surface& s)
{
    // The counts differ in U and V, so swapped directions show up: 4 + 3 = 7 knots in U and 5 + 4
    // = 9 in V.
    Build(
        s, 4, 5, 3, 4, [](int u, int v) { return CPoint3d(u, v, u * v * 0.5); },
        [](int u, int v) { return 1.0 + 0.25 * ((u + v) % 3); });
    // Closed in V stays false on purpose of the checks: with one flag off, a copy that merely sets
    // every flag, or mixes up U and V, is caught.
    s.SetClosedU(true);
    s.SetNonRational(true);
    s.SetPeriodicInU(true);
    s.SetPeriodicInV(true);
    s.SetNormalsReversed(true);
}

// Exact comparison is right because the colours are copied, not computed.
bool SameColour(const float a[4], const float b[4])
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

} // namespace

TEST(SurfaceEntity, DefaultNamesCountAndHeaderBuiltSurfacesStayOutside)
{
    // Naming depends on a counter shared by the whole process, so it has to be reset before fixed
    // names can be expected.
    CParallelLinkListElement<CNURBS_Surface>::ResetEntityNumber();
    // The list may already hold surfaces, so the test counts from this baseline and expects it to
    // grow by two, not three.
    const int listed = CParallelLinkListElement<CNURBS_Surface>::m_GlobalListHeader.m_count;
    CNURBS_Surface first;
    // Built between the two listed surfaces to show that it uses up no number: the next one is
    // still Surface-001.
    CNURBS_Surface loose(nullptr);
    CNURBS_Surface second;
    EXPECT_EQ(std::string(first.GetName()), "Surface-000");
    EXPECT_EQ(std::string(second.GetName()), "Surface-001");
    EXPECT_EQ(loose.GetName().Length(), 0);
    EXPECT_EQ(loose.GetLayer(), nullptr);
    EXPECT_EQ(CParallelLinkListElement<CNURBS_Surface>::m_GlobalListHeader.m_count, listed + 2);
    // The reset does not look at living entities: the first surface still exists, and its name is
    // handed out again.
    CParallelLinkListElement<CNURBS_Surface>::ResetEntityNumber();
    CNURBS_Surface again;
    EXPECT_EQ(std::string(again.GetName()), "Surface-000");
}

TEST(SurfaceEntity, ResetAlsoResetsTheRealEntityPart)
{
    CLayer layer(nullptr);
    // Default-built surfaces join the current layer, so this has to come before the surface is
    // created. The layer is declared first and is therefore destroyed last.
    layer.SetCurrentLayer();
    CNURBS_Surface s;
    Source(s);
    // A precondition: without a layer to begin with, the later check for a null layer would prove
    // nothing.
    ASSERT_EQ(s.GetLayer(), &layer);
    s.SetRenderType(RENDER_WIREFRAME);
    s.SetRenderSize(4.0f);
    s.SetColour(0.1f, 0.2f, 0.3f);
    const std::string name = s.GetName().GetString();

    // Reset clears the geometry, flags, layer, render settings and colour, but the name survives.
    // The cleared orders are -1, not 0.
    s.Reset();
    EXPECT_EQ(s.GetNumCtrl(), 0);
    EXPECT_EQ(s.GetNumKnotsU(), 0);
    EXPECT_EQ(s.GetNumKnotsV(), 0);
    EXPECT_EQ(s.GetOrderU(), -1);
    EXPECT_EQ(s.GetOrderV(), -1);
    EXPECT_FALSE(s.IsClosedU() || s.IsClosedV() || s.IsNonRational() || s.IsPeriodicInU() || s.IsPeriodicInV() ||
                 s.IsNormalsReversed());
    EXPECT_EQ(s.GetRenderType(), RENDER_SOLID);
    EXPECT_EQ(s.GetRenderSize(), 1);
    EXPECT_EQ(s.GetLayer(), nullptr);
    EXPECT_EQ(std::string(s.GetName()), name);
    // A newly built surface supplies the default colour, so no colour values are written into the
    // test.
    CNURBS_Surface fresh(nullptr);
    float a[4], b[4];
    s.GetDisplayMatFront(a);
    fresh.GetDisplayMatFront(b);
    EXPECT_TRUE(SameColour(a, b));
}

// Copy takes geometry, flags and colours. Name, layer, render type and render size are not taken
// from the source.
TEST(SurfaceEntity, CopyTakesDataFlagsAndThreeColours)
{
    CLayer layer(nullptr);
    layer.SetCurrentLayer();
    CNURBS_Surface source;
    Source(source);
    source.SetColour(0.9f, 0.1f, 0.4f);
    source.SetRenderSize(3.0f);
    CNURBS_Surface target;
    const std::string name = target.GetName().GetString();

    // The target was built while a layer was current, so the null layer expected below shows that
    // Copy also takes the target off its own layer.
    target.Copy(source);
    EXPECT_EQ(target.GetNumCtrlU(), 4);
    EXPECT_EQ(target.GetNumCtrlV(), 5);
    EXPECT_EQ(target.GetNumKnotsU(), 7);
    EXPECT_EQ(target.GetNumKnotsV(), 9);
    EXPECT_TRUE(target.IsClosedU());
    EXPECT_FALSE(target.IsClosedV());
    EXPECT_TRUE(target.IsNonRational() && target.IsPeriodicInU() && target.IsPeriodicInV() &&
                target.IsNormalsReversed());
    for (int v = 0; v < 5; ++v)
        for (int u = 0; u < 4; ++u) {
            const CCtrlPoint& a = target.get_CtrlPts(u, v);
            const CCtrlPoint& b = source.get_CtrlPts(u, v);
            // The stored, weighted coordinates are compared exactly: a copy that divided by the
            // weight and multiplied again could differ in the last bits.
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) << u << "," << v;
        }
    EXPECT_EQ(std::string(target.GetName()), name);
    EXPECT_EQ(target.GetLayer(), nullptr);
    EXPECT_EQ(target.GetRenderType(), RENDER_SOLID);
    // The source has size 3, so a 1 here means that the size was not carried over.
    EXPECT_EQ(target.GetRenderSize(), 1);
    float a[4], b[4];
    source.GetDisplayMatFront(a);
    target.GetDisplayMatFront(b);
    EXPECT_TRUE(SameColour(a, b));
    source.GetSelectMatFront(a);
    target.GetSelectMatFront(b);
    EXPECT_TRUE(SameColour(a, b));
    source.GetMatBack(a);
    target.GetMatBack(b);
    EXPECT_TRUE(SameColour(a, b));
    // The extent has to be valid on the copy too, not left over from the empty target.
    EXPECT_EQ(target.GetMax(), source.GetMax());

    // The copy constructor gives the next name and the same data, on no layer.
    CNURBS_Surface copy(source);
    EXPECT_NE(std::string(copy.GetName()), std::string(source.GetName()));
    EXPECT_EQ(copy.GetNumKnotsV(), 9);
    EXPECT_EQ(copy.GetLayer(), nullptr);

    // Self-assignment must keep all 4 x 5 = 20 points; an assignment that emptied the target
    // before reading the source would lose them.
    CNURBS_Surface& alias = target;
    target = alias;
    EXPECT_EQ(target.GetNumCtrl(), 20);
}

// A surface accepts wireframe and solid only. A refused type returns false and leaves the current
// one in force.
TEST(SurfaceEntity, RenderTypesTwoAndThree)
{
    CNURBS_Surface s(nullptr);
    const struct {
        ERenderType type;
        bool accepted;
    } cases[] = {{RENDER_WIREFRAME, true},
                 {RENDER_SOLID_WIREFRAME, false},
                 {RENDER_SOLID, true},
                 {RENDER_POINTS, false},
                 {RENDER_POLYLINES, false},
                 {RENDER_WIREFRAME, true},
                 {RENDER_POLYLINES_AND_FIRST_POINTS, false}};
    ERenderType current = s.GetRenderType();
    // current follows the last accepted type. Wireframe comes up again after several refusals to
    // show that these do not block later changes.
    for (const auto& c : cases) {
        EXPECT_EQ(s.SetRenderType(c.type), c.accepted) << c.type;
        if (c.accepted)
            current = c.type;
        EXPECT_EQ(s.GetRenderType(), current);
    }
}

// The extent is taken from Cartesian control points, so the weights have to be divided out first.
// It must also follow a transform.
TEST(SurfaceEntity, ExtentAndCentreComeFromTheControlNet)
{
    CNURBS_Surface s(nullptr);
    // x from -1 to 4, y from 0 to 2, z 3; the weights do not matter.
    Build(
        s, 3, 3, 2, 3, [](int u, int v) { return CPoint3d(-1.0 + 2.5 * u, v, 3.0); },
        [](int u, int v) { return 1.0 + u + 2.0 * v; });
    EXPECT_EQ(s.GetMin(), CPoint3f(-1.0f, 0.0f, 3.0f));
    EXPECT_EQ(s.GetMax(), CPoint3f(4.0f, 2.0f, 3.0f));

    CMatrix4 m;
    // The shift moves x from -1..4 to 0..5, y from 0..2 to 2..4 and z from 3 to 0.
    m.Translate(1.0, 2.0, -3.0);
    s.Transform(m);
    EXPECT_EQ(s.GetMin(), CPoint3f(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(s.GetMax(), CPoint3f(5.0f, 4.0f, 0.0f));
    // The weight at (2, 2) is 1 + 2 + 4 = 7 and must not change. The stored x is 4 * 7 = 28, so a
    // shift by 1 has to add 7 to it, giving 35.
    EXPECT_EQ(s.get_CtrlPts(2, 2).w, 7.0);
    // Point (1, 2) starts at (1.5, 2, 3) with weight 6 and ends at (2.5, 4, 0).
    const CPoint3d p = s.get_CtrlPts(1, 2).GetCartesianPt();
    EXPECT_NEAR(p.x, 2.5, 1e-6);
    EXPECT_NEAR(p.y, 4.0, 1e-6);
    EXPECT_NEAR(p.z, 0.0, 1e-6);
}

// The static functions take the surface as their first argument, so they can be passed as plain
// function pointers, as the parameter search does with the distance.
TEST(SurfaceEntity, StaticHooks)
{
    CNURBS_Surface s(nullptr);
    Build(s, 3, 3, 3, 3, [](int u, int v) { return CPoint3d(u, v, 0.3 * u * v); });
    const CPoint3f onSurface = s.Analyse.ComputePointAtUV(0.3, 0.6, nullptr);
    CPoint3f above = onSurface + CPoint3f(0.0f, 0.0f, 2.0f);
    // The result is the squared distance to the point at the given u and v: an offset of 2 gives
    // 4. No closest point is searched.
    EXPECT_NEAR(CNURBS_Surface::DistToSurfaceStatic(&s, 0.3, 0.6, &above), 4.0f, 1e-5f);
    EXPECT_EQ(Catch([&] { CNURBS_Surface::DistToSurfaceStatic(nullptr, 0.3, 0.6, &above); }).Param(), "surface");
    EXPECT_EQ(Catch([&] { CNURBS_Surface::DistToSurfaceStatic(&s, 0.3, 0.6, nullptr); }).Param(), "p");

    double viaHook[9], direct[9];
    // Different start values make sure that equality later means both calls wrote the index.
    int first = -1, first2 = -2;
    CNURBS_Surface::CalcCoefUnweightedStatic(&s, 0.3, 0.6, viaHook, &first);
    s.Analyse.ComputeCoefficiantUnweighted(0.3, 0.6, direct, &first2);
    EXPECT_EQ(first, first2);
    // Orders 3 and 3 give 3 * 3 = 9 coefficients. They must match exactly, since the hook is to
    // add no arithmetic of its own.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(viaHook[i], direct[i]) << i;
}

TEST(SurfaceEntity, DetailsAndProperties)
{
    CNURBS_Surface s(nullptr);
    // Only the middle column has weight 2, which makes the weighted storage visible in the printed
    // points.
    Build(
        s, 3, 2, 2, 2, [](int u, int v) { return CPoint3d(u, v, 0.0); }, [](int u, int) { return u == 1 ? 2.0 : 1.0; });
    s.SetPeriodicInV(true);
    {
        OutputCapture out;
        s.Details();
        // The total line count is checked along with chosen lines by position, so an added,
        // dropped or moved line fails.
        ExpectShown(out.shown, 16u,
                    {{0, "Surface details:-"},
                     {1, "  UpperIndexU = 2"},
                     {6, "  NumCtrlPtsV = 2"},
                     {11, "  PeriodicV = 1"},
                     {15, "  EndV = 1.000000"}});
    }
    {
        OutputCapture out;
        s.Properties(false);
        ExpectShown(out.shown, 1u + 6u + 15u,
                    {{7, "  Number of control points U: 3 "}, {8, "  Number of control points V: 2 "}});
    }
    {
        OutputCapture out;
        s.Properties(true);
        // 5 knots in U, 4 in V, then 6 control points with v outer.
        ASSERT_NO_FATAL_FAILURE(ExpectShown(out.shown, 22u + 5u + 4u + 6u,
                                            {{22, "  KnotsU[0] = 0.000000"}, {27, "  KnotsV[0] = 0.000000"}}));
        // The points start after 22 + 5 + 4 = 31 lines. The fatal check above stops the test first
        // if the helper fails fatally, before this iterator is formed.
        const std::vector<std::string> points(out.shown.begin() + 31, out.shown.end());
        // The values are printed as stored: point 4 is (1, 1, 0) with weight 2 and appears as 2 2
        // 0 2. Index = v * 3 + u.
        const std::vector<std::string> expected = {"  pCtrlPts[0] = 0.000000 0.000000 0.000000 1.000000",
                                                   "  pCtrlPts[1] = 2.000000 0.000000 0.000000 2.000000",
                                                   "  pCtrlPts[2] = 2.000000 0.000000 0.000000 1.000000",
                                                   "  pCtrlPts[3] = 0.000000 1.000000 0.000000 1.000000",
                                                   "  pCtrlPts[4] = 2.000000 2.000000 0.000000 2.000000",
                                                   "  pCtrlPts[5] = 2.000000 1.000000 0.000000 1.000000"};
        EXPECT_EQ(points, expected);
    }
}

// The object's data, then its index records in the same stream: ImportVUV starts on the first.
TEST(SurfaceEntity, ModelFileObjectRoundTrip)
{
    CNURBS_Surface s(nullptr);
    Build(s, 3, 2, 2, 2, [](int u, int v) { return CPoint3d(u, v, 0.1 * u); });
    std::stringstream io(std::ios::in | std::ios::out | std::ios::binary);
    CZPK_Array<sVUV_IndexBlock> index;
    s.ExportVUV(io, &index, -1);
    // 40 + 36 + 96 + 9 = 181 bytes. A knot takes 4 bytes and a point 16, so both are written in
    // single precision.
    EXPECT_EQ(io.str().size(), 40u + 4u * (5 + 4) + 16u * 6 + 9); // data, then the render settings
    // Remembers where the data ends, because the index records are appended from here and the
    // import has to start at them.
    const std::streamoff at = io.tellp();
    for (int i = 0; i < index.Count(); ++i)
        io.write(reinterpret_cast<const char*>(&index[i]), sizeof(sVUV_IndexBlock));
    ASSERT_EQ(index[0].code, 13u);
    EXPECT_EQ(index[index.Count() - 1].code, 14u);

    CNURBS_Surface back(nullptr);
    io.seekg(at);
    // A copy, because the import takes the record by reference and moves it on; afterwards it
    // holds the closing record with code 14.
    sVUV_IndexBlock block = index[0];
    back.ImportVUV(io, block, 3);
    EXPECT_EQ(block.code, 14u);
    ASSERT_EQ(back.GetNumCtrlU(), 3);
    ASSERT_EQ(back.GetNumCtrlV(), 2);
    // The expected value is rounded through float, as the file keeps no more than that.
    for (int v = 0; v < 2; ++v)
        for (int u = 0; u < 3; ++u)
            EXPECT_EQ(back.get_CtrlPts(u, v).x, static_cast<double>(static_cast<float>(s.get_CtrlPts(u, v).x)));
}
