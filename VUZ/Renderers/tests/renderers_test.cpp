/*
 * Draws point sets, line sets, triangulations, vectors, curves and surfaces through their
 * renderers and checks the primitives, colours and OpenGL state that come out. The cases wrap
 * render calls in a feedback capture and count or measure the result; one reads pixels instead,
 * since feedback mode writes none. Error and velocity colours are compared with the error scale of
 * the global viewport, which the fixture sets to 0 to 10 before a test and initialises again
 * afterwards. Some cases assign one entity's settings to another through the base class to give it
 * a render type its own setter is not asked for.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Renderers/VUZ_Renderers.h"
#include "VUZ/Renderers/tests/render_fixture.h"
#include "VUZ/Types/VUZ_Matrix4.h"

using namespace VUZ;
using namespace render_test;

namespace {

// Creates a section that the point set draws from then on, and returns it so the caller can fill
// in more data. kinds must name the further arrays a test writes, such as PTS_DATA_ERR before
// set_Err. The section receives its point set in the constructor and is not deleted here.
CPointSet_Section* AddSection(CPointSet& ps, std::initializer_list<CPoint3f> pts, unsigned long kinds = 0)
{
    auto* s = new CPointSet_Section(static_cast<int>(pts.size()), PTS_DATA_PTS | kinds, &ps, nullptr);
    int i = 0;
    for (const CPoint3f& p : pts)
        s->set_Pts(i++, p);
    return s;
}

// The expected colour is asked of the viewport's own scale, so this checks which value was
// coloured and not the scale itself. factor is the share of light in a lit drawing, 0.3 with
// ambient light alone.
void ExpectErrorColour(const FbVertex& v, double value, float factor = 1.0f)
{
    double r, g, b;
    Viewport.GetErrorScale().CalcColour(value, r, g, b);
    ExpectColour(v, static_cast<float>(r) * factor, static_cast<float>(g) * factor, static_cast<float>(b) * factor);
}

class Renderers : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        Viewport.GetErrorScale().SetRange(0.0, 10.0);
    }
    void TearDown() override
    {
        // The error scale belongs to the global viewport and outlives the fixture, so a range left
        // in it would carry over to later tests in the same process.
        Viewport.GetErrorScale().Init();
        RenderFixture::TearDown();
    }
};

} // namespace

TEST_F(Renderers, PointColoursComeFromColourThenErrorThenVelocity)
{
    CPointSet ps(nullptr);
    CPointSet_Section* col = AddSection(ps, {{1, 1, 0}, {2, 1, 0}}, PTS_DATA_COL | PTS_DATA_STA);
    col->set_Col(0, CPoint3f(0.1f, 0.2f, 0.3f));
    col->set_Col(1, CPoint3f(0.9f, 0.8f, 0.7f));
    CPointSet_Section* err = AddSection(ps, {{3, 1, 0}, {4, 1, 0}}, PTS_DATA_ERR | PTS_DATA_VEL);
    err->set_Err(0, 2.5);
    err->set_Err(1, 7.0);
    err->set_Vel(0, 9.0);
    err->set_Vel(1, 9.0);
    CPointSet_Section* vel = AddSection(ps, {{5, 1, 0}}, PTS_DATA_VEL);
    vel->set_Vel(0, 4.0);
    AddSection(ps, {{6, 1, 0}});
    col->set_Sta(1, 3); // skipped

    const auto pts = Only(Capture([&] { CRenderer_PointSet::Render(&ps); }), FbPrim::POINT);
    // Six points were added and the one with a status is left out. The velocity 9.0 must not show,
    // because that section has errors as well.
    ASSERT_EQ(pts.size(), 5u);
    ExpectColour(pts[0].v[0], 0.1f, 0.2f, 0.3f);
    ExpectErrorColour(pts[1].v[0], 2.5);
    ExpectErrorColour(pts[2].v[0], 7.0);
    ExpectErrorColour(pts[3].v[0], 4.0);
    ExpectErrorColour(pts[4].v[0], 4.0); // no colours of its own: keeps the last one
    ExpectAt(pts[4].v[0], 6, 1);

    // Drawn by itself, a section without colour data comes out in the starting cyan; above, the
    // same sort of section took the colour left by the one before it.
    CPointSet plain(nullptr);
    AddSection(plain, {{0, 0, 0}});
    const auto cyan = Only(Capture([&] { CRenderer_PointSet::Render(&plain); }), FbPrim::POINT);
    ASSERT_EQ(cyan.size(), 1u);
    ExpectColour(cyan[0].v[0], 0, 1, 1);

    ps.SetSelected(true);
    for (const FbPrim& p : Only(Capture([&] { CRenderer_PointSet::Render(&ps); }), FbPrim::POINT))
        ExpectColour(p.v[0], 1, 0, 0);
}

TEST_F(Renderers, SectionLinesMarkersAndJoins)
{
    CPointSet ps(nullptr);
    ps.SetRenderSize(4.0f);
    AddSection(ps, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    ASSERT_TRUE(ps.SetRenderType(RENDER_POLYLINES_AND_FIRST_POINTS));
    // One section: diamond marker (4 segments) and the strip (2), no joining line.
    auto lines = Only(Capture([&] { CRenderer_PointSet::Render(&ps); }), FbPrim::LINE);
    ASSERT_EQ(lines.size(), 6u);
    ExpectColour(lines[0].v[0], 0, 1, 0);
    ExpectColour(lines[4].v[0], 0, 0, 1);           // gradient starts blue
    ExpectColour(lines[5].v[1], 0, 2.0f / 3.0f, 1); // point 2 of 3

    // Every point with a status: markers only.
    CPointSet hidden(nullptr);
    for (int k = 0; k < 2; ++k) {
        CPointSet_Section* s = AddSection(hidden, {{0, 10.0f * k, 0}, {5, 10.0f * k, 0}}, PTS_DATA_STA);
        s->set_Sta(0, 1);
        s->set_Sta(1, 1);
    }
    for (ERenderType type : {RENDER_POINTS, RENDER_POLYLINES, RENDER_POLYLINES_AND_FIRST_POINTS}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(hidden.SetRenderType(type));
        const auto all = Capture([&] { CRenderer_PointSet::Render(&hidden); });
        EXPECT_TRUE(Only(all, FbPrim::POINT).empty());
        // Each of the two sections gets a diamond of 4 lines, 4 * 2 = 8, even though its points
        // are hidden. The joining line between the sections comes only with the first-points type.
        const size_t markers = type == RENDER_POINTS ? 0 : 8;
        const size_t join = type == RENDER_POLYLINES_AND_FIRST_POINTS ? 1 : 0;
        EXPECT_EQ(Only(all, FbPrim::LINE).size(), markers + join);
    }

    // A one-point section is a point of the render size.
    CPointSet one(nullptr);
    one.SetRenderSize(6.0f);
    AddSection(one, {{3, 4, 0}});
    ASSERT_TRUE(one.SetRenderType(RENDER_POLYLINES));
    const auto single = Capture([&] { CRenderer_PointSet::Render(&one); });
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].kind, FbPrim::POINT);
    GLfloat size = 0;
    // Feedback vertices carry no point size, so it is read from the state the renderer left
    // behind.
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 6.0f);
}

TEST_F(Renderers, DetailNeedlesFromClosestNormals)
{
    CPointSet ps(nullptr);
    CPointSet_Section* s = AddSection(ps, {{1, 2, 0}}, PTS_DATA_CNM);
    s->get_CNm(0) = CPoint3f(0, 0, 5);
    ps.SetRenderDetails(true);
    const auto lines = Only(Capture([&] { CRenderer_PointSet::Render(&ps); }), FbPrim::LINE);
    ASSERT_EQ(lines.size(), 1u);
    ExpectColour(lines[0].v[0], 0.5f, 0.5f, 1.0f);
    // Depth runs from 0 to 1 and falls towards the viewer, so the normal of length 5 gives -5 /
    // 2000 = -0.0025. It is drawn at its full length, not scaled to a unit.
    EXPECT_NEAR(lines[0].v[1].z - lines[0].v[0].z, -5.0f / kExtent / 2.0f, 1e-6f); // depth range maps 2000 to 1
}

TEST_F(Renderers, SectionIndexAndShortStripFaults)
{
    CPointSet ps(nullptr);
    AddSection(ps, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    AddSection(ps, {{0, 1, 0}, {1, 1, 0}});
    const int lines = app.Lines();
    // Two sections have indexes 0 and 1, so 2 is the first bad one. It costs one logged line and
    // draws nothing, and no exception comes out.
    const auto drawn = Capture([&] { CRenderer_PointSet::RenderSection(&ps, 2); });
    EXPECT_TRUE(drawn.empty());
    ASSERT_EQ(app.Lines(), lines + 1);
    EXPECT_NE(app.Line(lines).find("section index out of bounds"), std::string::npos);
    EXPECT_EQ(Only(Capture([&] { CRenderer_PointSet::RenderSection(&ps, 1); }), FbPrim::LINE).size(), 1u);

    // Render type 3 reaches a point set only through copied settings.
    CTriangulation solid(nullptr);
    ASSERT_TRUE(solid.SetRenderType(RENDER_SOLID));
    // Assigning through the base type copies the shared settings and leaves the points alone, so
    // the type gets in without passing the point set's own setter.
    static_cast<CRealEntity&>(ps) = solid;
    ASSERT_EQ(ps.GetRenderType(), RENDER_SOLID);
    int reason = -1;
    // The exception has to be caught inside the lambda. If it escaped from Capture, the context
    // would stay in feedback mode, pointing at a buffer that is already freed.
    Capture([&] {
        try {
            CRenderer_PointSet::Render(&ps);
        } catch (const CZPK_Exception& e) {
            reason = e.GetReasonCode();
        }
    });
    EXPECT_EQ(reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

namespace {
// Two triangles side by side, errors 0, 2.5, 5, 10 on the points.
void ErrorMesh(CTriangulation& t)
{
    tri_test::Build(t, {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {{0, 1, 2}, {0, 2, 3}}});
    t.AllocErr();
    const double e[4] = {0.0, 2.5, 5.0, 10.0};
    for (int i = 0; i < 4; ++i)
        t.set_Error(i, e[i]);
}
} // namespace

TEST_F(Renderers, TriangulationWireframeWithErrors)
{
    CTriangulation t(nullptr);
    ErrorMesh(t);
    ASSERT_TRUE(t.SetRenderType(RENDER_WIREFRAME));
    auto lines = Only(Capture([&] { CRenderer_Triangulation::Render(&t); }), FbPrim::LINE);
    ASSERT_EQ(lines.size(), 6u);
    ExpectErrorColour(lines[0].v[0], 0.0);
    ExpectErrorColour(lines[0].v[1], 2.5);
    ExpectErrorColour(lines[1].v[1], 5.0);
    ExpectErrorColour(lines[5].v[0], 10.0);
    t.SetSelected(true);
    for (const FbPrim& l : Only(Capture([&] { CRenderer_Triangulation::Render(&t); }), FbPrim::LINE))
        ExpectColour(l.v[0], 1.0f, 0.4f, 0.0f);
    t.get_Tris(1).set_flag(false);
    EXPECT_EQ(Only(Capture([&] { CRenderer_Triangulation::Render(&t); }), FbPrim::LINE).size(), 3u);
}

TEST_F(Renderers, TriangulationSolidErrorsAndSelection)
{
    CTriangulation t(nullptr);
    ErrorMesh(t);
    ASSERT_TRUE(t.SetRenderType(RENDER_SOLID));
    // This takes away the error colours, not the triangle: it is still drawn, in a grey of 0.4
    // that the ambient light turns into 0.4 * 0.3 = 0.12.
    t.get_Tris(1).GetTriShow().m_bShow = false;
    // Without lights the lit colour is the colour material times the ambient 0.3.
    glDisable(GL_LIGHT0);
    auto polys = Only(Capture([&] { CRenderer_Triangulation::Render(&t); }), FbPrim::POLYGON);
    ASSERT_EQ(polys.size(), 2u);
    ExpectErrorColour(polys[0].v[1], 2.5, 0.3f);
    for (const FbVertex& v : polys[1].v)
        ExpectColour(v, 0.12f, 0.12f, 0.12f);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));

    const float select[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    t.SetSelectMatFront(select);
    t.SetSelected(true);
    polys = Only(Capture([&] { CRenderer_Triangulation::Render(&t); }), FbPrim::POLYGON);
    ASSERT_EQ(polys.size(), 2u);
    GLfloat front[4];
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, front);
    EXPECT_EQ(front[0], 0.25f);
    EXPECT_EQ(front[2], 0.75f);
    // The selection material lit by the 0.3 ambient alone, not an error colour.
    ExpectColour(polys[0].v[0], 0.075f, 0.15f, 0.225f);
}

TEST_F(Renderers, TransparentPassSortsFarthestFirstAndSkipsClearedTriangles)
{
    CTriangulation t(nullptr);
    // Three triangles at depths 0, -5 and 5 along the viewing direction (into the screen is -z).
    tri_test::Build(t, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -5}, {1, 0, -5}, {0, 1, -5}, {0, 0, 5}, {1, 0, 5},
                         {0, 1, 5}},
                        {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}});
    t.SetTransparent(true);
    ASSERT_TRUE(t.SetRenderType(RENDER_SOLID));
    // Feedback keeps the drawing order, so an index in polys is a place in the sorted sequence.
    // The triangles are stored at depths 0, -5, 5, so neither the stored order nor its reverse
    // would pass.
    auto polys = Only(Capture([&] { CRenderer_Triangulation::Render(&t); }), FbPrim::POLYGON);
    ASSERT_EQ(polys.size(), 3u);
    // Window depth grows into the screen: z = -5 first, then 0, then 5.
    EXPECT_GT(polys[0].v[0].z, polys[1].v[0].z);
    EXPECT_GT(polys[1].v[0].z, polys[2].v[0].z);
    t.get_Tris(1).set_flag(false);
    polys = Only(Capture([&] { CRenderer_Triangulation::Render(&t); }), FbPrim::POLYGON);
    EXPECT_EQ(polys.size(), 2u);
    // Blending is still on after the pass, whereas the opaque case leaves lighting switched off.
    // Whatever draws next has to set blending for itself.
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(Renderers, MovingThinningBoundaries)
{
    for (int n : {CRenderer_Triangulation::kMovingThinning - 1, CRenderer_Triangulation::kMovingThinning}) {
        SCOPED_TRACE(n);
        CTriangulation t(nullptr);
        // The space is made first because the triangles store pointers into the point array, which
        // would dangle if the array moved later. Three points serve all n triangles.
        t.CheckSpace(3, n);
        t.set_Pts(0, CPoint3f(0, 0, 0));
        t.set_Pts(1, CPoint3f(3, 0, 0));
        t.set_Pts(2, CPoint3f(0, 3, 0));
        for (int i = 0; i < n; ++i) {
            CTriangle& tri = t.get_Tris(i);
            for (int k = 0; k < 3; ++k)
                tri.set_pt(k, t.get_Pts() + k);
        }
        t.get_Tris(0).set_flag(false);
        // Render type 0 (copied from a point set) draws nothing at rest: points appear only in the
        // thinned form.
        CPointSet points(nullptr);
        static_cast<CRealEntity&>(t) = points;
        ASSERT_EQ(t.GetRenderType(), RENDER_POINTS);
        const auto pts = Only(Capture([&] { CRenderer_Triangulation::RenderMoving(&t); }, 1 << 21), FbPrim::POINT);
        // One point for five triangles, rounded up: 11 triangles would give 15 / 5 = 3. The full
        // count is expected although triangle 0 is cleared. The point is the centroid, (0 + 3 + 0)
        // / 3 = 1 in x and in y.
        EXPECT_EQ(pts.size(), n < CRenderer_Triangulation::kMovingThinning ? 0u : static_cast<size_t>((n + 4) / 5));
        if (!pts.empty()) {
            ExpectAt(pts[0].v[0], 1, 1);
            ExpectColour(pts[0].v[0], 0.8f, 0.8f, 0.8f);
        }
    }
}

TEST_F(Renderers, LineSetThinningWhileMoving)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Half a million appends lean on realloc extending in place; the sanitizers' realloc always copies.
    GTEST_SKIP() << "growth by realloc is not measurable under the address or thread sanitizer";
#endif
    for (int n : {CRenderer_LineSet::kMovingThinning - 1, CRenderer_LineSet::kMovingThinning}) {
        SCOPED_TRACE(n);
        CLineSet l(nullptr);
        // The remainder keeps x between 0 and 499.5, inside the view; segments clipped away would
        // not reach the feedback buffer.
        for (int i = 0; i < n; ++i)
            l.Modify.AddLine(CPoint3f(static_cast<float>(i % 1000) * 0.5f, 0, 0), CPoint3f(0, 1, 0));
        ASSERT_EQ(l.GetRenderType(), RENDER_SOLID);
        // A line takes a token and two vertices of 7 floats, 15 in all, so 8 << 20 floats hold
        // 559,240 lines. A smaller buffer would overflow and fail in Capture.
        const auto lines = Only(Capture([&] { CRenderer_LineSet::RenderMoving(&l); }, 8 << 20), FbPrim::LINE);
        if (n < CRenderer_LineSet::kMovingThinning) {
            EXPECT_EQ(lines.size(), static_cast<size_t>(n));
        } else {
            ASSERT_EQ(lines.size(), static_cast<size_t>((n + 5) / 6));
            ExpectAt(lines[1].v[0], 3.0f, 0.0f); // segment 6
            ExpectAt(lines[2].v[0], 6.0f, 0.0f); // segment 12
        }
    }
}

TEST_F(Renderers, VectorLineLabelAndViewPlane)
{
    CVector v(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), 2.0f);
    v.SetViewScale(0.5f);
    v.Annotate(true);
    ASSERT_TRUE(v.SetRenderType(RENDER_SOLID));
    const auto all = Capture([&] { CRenderer_Vector::Render(&v); });
    const auto lines = Only(all, FbPrim::LINE);
    ASSERT_EQ(lines.size(), 21u); // circle of 20, then the arrow
    ExpectAt(lines[20].v[0], 0, 0);
    // The drawn length is 2.0 * 0.5 = 1, while the label keeps the unscaled 2.000, one bitmap for
    // each character.
    ExpectAt(lines[20].v[1], 1, 0);
    ExpectColour(lines[20].v[0], 1, 1, 0);
    EXPECT_EQ(Only(all, FbPrim::BITMAP).size(), 5u); // "2.000"

    v.Annotate(false);
    v.SetViewPlane(true);
    glDisable(GL_LIGHT0);
    // Measures the height of the plane as drawn. The fixture's projection ignores the viewport's
    // zoom, so a change here comes from the renderer, which makes the plane 1 / zoom high.
    auto side = [&] {
        const auto polys = Only(Capture([&] { CRenderer_Vector::Render(&v); }), FbPrim::POLYGON);
        EXPECT_EQ(polys.size(), 2u);
        float lo = 1e9f, hi = -1e9f;
        for (const FbPrim& p : polys)
            for (const FbVertex& q : p.v) {
                lo = std::min(lo, q.y);
                hi = std::max(hi, q.y);
            }
        return hi - lo;
    };
    Viewport.GetOrientation().ZoomSetZoom(1.0);
    const float s1 = side();
    Viewport.GetOrientation().ZoomSetZoom(2.0);
    const float s2 = side();
    // The zoom lives in the global viewport, so it is put back before the checks.
    Viewport.GetOrientation().ZoomSetZoom(1.0);
    EXPECT_NEAR(s1, 1.0f, 1e-4f);
    EXPECT_NEAR(s2, 0.5f, 1e-4f);
}

TEST_F(Renderers, SurfaceBoundaryKnotLinesOfTheOpenDirection)
{
    auto s = surface_test::Loose<CNURBS_Surface>();
    surface_test::Build(*s, 4, 4, 3, 3, [](int u, int v) { return CPoint3d(u, v, 0.0); });
    s->SetClosedU(true);
    s->SetFitEdgeClamp(true);
    ASSERT_TRUE(s->SetRenderType(RENDER_WIREFRAME));
    const auto lines = Only(Capture([&] { CRenderer_NURBS_Surface::Render(s.get()); }), FbPrim::LINE);
    const CPointSet* u = s->Cache.GetKnotLinesU();
    ASSERT_NE(u, nullptr);
    // A clamped knot vector with upper index n and order k has n + 2 - k spans, so its knot lines
    // run from 0 to that number. With n = 3 and k = 3 the last would be 2.
    const int last = s->GetUpperIndexV() + 2 - s->GetOrderV();
    ASSERT_LT(last, u->GetNumSec());
    // Only the first and the last knot line are drawn as boundary, and a line through p points
    // gives p - 1 segments.
    const size_t want = static_cast<size_t>(u->GetSection(0).GetNumPts() - 1 + u->GetSection(last).GetNumPts() - 1);
    size_t cyan = 0;
    for (const FbPrim& l : lines)
        if (l.v[0].r == 0.0f && l.v[0].g == 1.0f && l.v[0].b == 1.0f)
            ++cyan;
    EXPECT_EQ(cyan, want);
    EXPECT_GT(lines.size(), cyan);
}

TEST_F(Renderers, CurveDrawsOnlyInRenderTypeThree)
{
    CNURBS_Curve c(static_cast<CParallelLinkListHeader<CNURBS_Curve>*>(nullptr));
    CPointSet net(nullptr);
    AddSection(net, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}});
    c.Create.FromCtrlNet(net, 2);
    c.SetRenderDetails(true);
    ASSERT_EQ(c.GetRenderType(), RENDER_SOLID);
    EXPECT_FALSE(Only(Capture([&] { CRenderer_NURBS_Curve::Render(&c); }), FbPrim::LINE).empty());
    CRealEntity& settings = c;
    CPointSet other(nullptr);
    settings = other; // render type 0 copied
    ASSERT_NE(c.GetRenderType(), RENDER_SOLID);
    // The capture is empty altogether, so the details switched on above are not drawn either.
    EXPECT_TRUE(Capture([&] { CRenderer_NURBS_Curve::Render(&c); }).empty());
}

TEST_F(Renderers, KnotLinesDrawnWhileAnotherThreadTransformsTheSurface)
{
    auto s = surface_test::Loose<CNURBS_Surface>();
    surface_test::Build(*s, 5, 5, 3, 3, [](int u, int v) { return CPoint3d(u, v, 0.0); });
    ASSERT_TRUE(s->SetRenderType(RENDER_WIREFRAME));
    s->SetFitEdgeClamp(true);
    std::atomic<bool> done{false};
    // Only the transforms move to a second thread. Rendering stays on this one, where the fixture
    // made the OpenGL context current.
    std::thread mover([&] {
        CMatrix4 m;
        m.SetIdentity();
        m.m[3][0] = 0.001;
        for (int i = 0; i < 200; ++i)
            s->Transform(m);
        done = true;
    });
    int frames = 0;
    // Runs until the mover has finished and at least 5 frames are drawn, so a fast mover cannot
    // leave the loop empty. A fatal assertion in here would return with the thread still joinable,
    // which ends the program.
    while (!done.load() || frames < 5) {
        Capture([&] { CRenderer_NURBS_Surface::Render(s.get()); });
        ++frames;
    }
    mover.join();
    EXPECT_GE(frames, 5);
}

TEST_F(Renderers, CaptureShowsTheColoursAtKnownPixels)
{
    UnitSquareView();
    CPointSet cyan(nullptr), red(nullptr);
    cyan.SetRenderSize(9.0f);
    red.SetRenderSize(9.0f);
    AddSection(cyan, {{-0.5f, -0.5f, 0}});
    AddSection(red, {{0.5f, -0.5f, 0}});
    red.SetSelected(true);
    CTriangulation wire(nullptr);
    tri_test::Build(wire, {{{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.0f, 0.9f, 0}}, {{0, 1, 2}}});
    ASSERT_TRUE(wire.SetRenderType(RENDER_WIREFRAME));
    wire.SetRenderSize(3.0f);
    wire.SetSelected(true);
    // These calls stay outside Capture so that they reach the frame. A coordinate maps to pixel (x
    // + 1) * 100: -0.5 is 50, 0 is 100 and 0.5 is 150. The wire's green of 0.4 reads as 0.4 * 255
    // = 102.
    CRenderer_PointSet::Render(&cyan);
    CRenderer_PointSet::Render(&red);
    CRenderer_Triangulation::Render(&wire);
    EXPECT_EQ(Pixel(50, 50), (std::array<int, 3>{0, 255, 255}));
    EXPECT_EQ(Pixel(150, 50), (std::array<int, 3>{255, 0, 0}));
    const auto edge = Pixel(100, 150); // the base of the triangle
    EXPECT_EQ(edge[0], 255);
    EXPECT_NEAR(edge[1], 102, 1);
    EXPECT_EQ(edge[2], 0);
    EXPECT_EQ(Pixel(100, 100), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(Renderers, StartUpFillsTheRenderSlots)
{
    // The render slots live in the library once: a call on the entity base (the scene drawing's
    // road) and a direct call compiled into this program both reach the installed renderer.
    CPointSet ps(nullptr);
    AddSection(ps, {{1, 2, 0}});
    CLineSet l(nullptr);
    l.Modify.AddLine(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0));
    CTriangulation t(nullptr);
    tri_test::Build(t, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}});
    ASSERT_TRUE(t.SetRenderType(RENDER_WIREFRAME));
    struct Case {
        CRealEntity* entity;
        FbPrim::Kind kind;
        size_t count;
    };
    const Case cases[] = {{&ps, FbPrim::POINT, 1}, {&l, FbPrim::LINE, 1}, {&t, FbPrim::LINE, 3}};
    for (const Case& c : cases) {
        // A volatile pointer is read again at each use, so the compiler cannot settle the call
        // from the concrete type it saw in the table.
        CRealEntity* volatile e = c.entity;
        EXPECT_EQ(Only(Capture([&] { e->Render(); }), c.kind).size(), c.count);
        EXPECT_EQ(Only(Capture([&] { e->RenderMoving(); }), c.kind).size(), c.count);
    }
    EXPECT_EQ(Only(Capture([&] { ps.Render(); }), FbPrim::POINT).size(), 1u);
    EXPECT_EQ(Only(Capture([&] { l.Render(); }), FbPrim::LINE).size(), 1u);
    EXPECT_EQ(Only(Capture([&] { t.Render(); }), FbPrim::LINE).size(), 3u);
    EXPECT_EQ(Only(Capture([&] { t.RenderMoving(); }), FbPrim::LINE).size(), 3u);
}

TEST_F(Renderers, FlippedNormalsReverseTheStripRows)
{
    auto s = surface_test::Loose<CNURBS_Surface>();
    surface_test::FlatPatch(*s, 3, 0.0, 10.0, 0.0, 10.0, 0.0);
    ASSERT_TRUE(s->SetRenderType(RENDER_SOLID));
    // The strips' winding (signed area in window coordinates) follows the row order.
    auto winding = [&] {
        const auto polys = Only(Capture([&] { CRenderer_NURBS_Surface::Render(s.get()); }), FbPrim::POLYGON);
        EXPECT_FALSE(polys.empty());
        // Sums the cross products of neighbouring vertices, which is twice the signed area: a unit
        // square gives 2 counterclockwise and -2 clockwise. The factor is left in because only the
        // sign and the ratio matter.
        double area = 0.0;
        for (const FbPrim& p : polys)
            for (size_t i = 0; i < p.v.size(); ++i) {
                const FbVertex& a = p.v[i];
                const FbVertex& b = p.v[(i + 1) % p.v.size()];
                area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
            }
        return area;
    };
    const double plain = winding();
    s->Modify.FlipNormals();
    const double flipped = winding();
    // Without this check an area of 0 would satisfy the next one, since 0 equals its own negative.
    EXPECT_NE(plain, 0.0);
    EXPECT_NEAR(flipped, -plain, 1e-3 * std::abs(plain));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}
