#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Viewport/VUZ_ScrollBarViews.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Viewport/tests/input_fixture.h"
#include "VUZ/Viewport/tests/scroll_tool_support.h"
#include "VUZ/Window/VUZ_ScrollBars.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/win_test.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace scrollbar_views_test {

using namespace VUZ;
using namespace scroll_test;

namespace {

template <class T>
void DestroyAll()
{
    for (T* e : Listed<T>())
        delete e;
}

// The application on this thread; every entity of the kinds used here gone again at the end.
struct ViewsApp : shell_test::App {
    ViewsApp()
    {
        EXPECT_EQ(Start(), 0);
        // The view outlives each test: no text left by an earlier one.
        Viewport.SetAnnotationText("");
    }
    ~ViewsApp()
    {
        COperation::DestroyCurrent();
        platform::test::RunUntilIdle();
        detail::EntityAccessGuard guard;
        DestroyAll<CPointSet>();
        DestroyAll<CTriangulation>();
        DestroyAll<CNURBS_Curve>();
        DestroyAll<CNURBS_Surface>();
        DestroyAll<CVector>();
    }
    std::string Last() const { return Line(Lines() - 1); }
};

std::string Annotation() { return Viewport.GetAnnotationText().GetString(); }

template <class T>
T* Selected(T* e)
{
    e->SetSelected(true);
    e->Unlock();
    return e;
}

CPointSet* PointsOfSections(const std::vector<int>& counts)
{
    auto* p = new CPointSet;
    for (int count : counts)
        for (int i = 0; i < count; ++i)
            p->Modify.AddPoint(CPoint3f(static_cast<float>(i), static_cast<float>(count), 0.0f), i == 0);
    return Selected(p);
}

std::vector<int> Statuses(CPointSet* p)
{
    std::vector<int> out;
    for (int s = 0; s < p->GetNumSec(); ++s)
        for (int i = 0; i < p->GetSection(s).GetNumPts(); ++i)
            out.push_back(p->GetSection(s).GetStatus(i));
    return out;
}

// Status 0 from first to last, 2 before, 1 after.
std::vector<int> ShownFrom(int n, int first, int last)
{
    std::vector<int> out;
    for (int k = 0; k < n; ++k)
        out.push_back(k < first ? 2 : (k > last ? 1 : 0));
    return out;
}

// Small triangles in the plane z = c for each c, one after the other.
CTriangulation* TrianglesAt(const std::vector<float>& z)
{
    auto* t = new CTriangulation;
    const int n = static_cast<int>(z.size());
    t->CheckSpace(3 * n, n);
    for (int i = 0; i < n; ++i) {
        t->set_Pts(3 * i, CPoint3f(0.0f, 0.0f, z[i]));
        t->set_Pts(3 * i + 1, CPoint3f(0.001f, 0.0f, z[i]));
        t->set_Pts(3 * i + 2, CPoint3f(0.0f, 0.001f, z[i]));
    }
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k)
            t->get_Tris(i).set_pt(k, t->get_Pts() + 3 * i + k);
    return Selected(t);
}

std::vector<int> Flags(CTriangulation* t)
{
    std::vector<int> out;
    for (int i = 0; i < t->GetNumTris(); ++i)
        out.push_back(t->get_Tris(i).get_flag() ? 1 : 0);
    return out;
}

// Flags set from first to last.
std::vector<int> Range(int n, int first, int last)
{
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        out.push_back(first <= i && i <= last ? 1 : 0);
    return out;
}

// The segment from a to b, parameterised over [2, 5].
CNURBS_Curve* LineCurve(CPoint3f a, CPoint3f b)
{
    auto* c = new CNURBS_Curve;
    c->CheckSpace(2, 2);
    c->set_CtrlPts(0, CCtrlPoint(a.x, a.y, a.z, 1.0));
    c->set_CtrlPts(1, CCtrlPoint(b.x, b.y, b.z, 1.0));
    const double knots[] = {2.0, 2.0, 5.0, 5.0};
    for (int i = 0; i < 4; ++i)
        c->set_Knots(i, knots[i]);
    return Selected(c);
}

// The unit square scaled by (2, 4) over u in [1, 3] and v in [0, 2].
CNURBS_Surface* PlaneSurface()
{
    auto* s = new CNURBS_Surface;
    s->CheckSpace(2, 2, 2, 2);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            s->set_CtrlPts(i, j, CCtrlPoint(2.0 * i, 4.0 * j, 0.0, 1.0));
    const double u[] = {1.0, 1.0, 3.0, 3.0}, v[] = {0.0, 0.0, 2.0, 2.0};
    for (int i = 0; i < 4; ++i) {
        s->GetKnotVectorU().Set(i, u[i]);
        s->GetKnotVectorV().Set(i, v[i]);
    }
    return Selected(s);
}

CPoint3d At(CVector* v) { return v->GetOrigin(); }

} // namespace

TEST(ScrollBarViews, StartRefusesTheWrongSelection)
{
    ViewsApp app;
    struct Tool {
        const char* kind;
        std::function<void()> start;
        std::function<CRealEntity*()> make;
    };
    const std::vector<Tool> tools = {
        {"point set", [] { COperation::Launch<CPointsViewPartOf>()->Start(); }, [] { return PointsOfSections({3}); }},
        {"triangulation", [] { COperation::Launch<CTrianglesViewPartOf>()->Start(); },
         [] {
             return TrianglesAt({0, 1});
         }},
        {"triangulation", [] { COperation::Launch<CTrianglesViewCrossSection>()->Start(); },
         [] {
             return TrianglesAt({0, 1});
         }},
        {"curve", [] { COperation::Launch<CCurveViewPoint>()->Start(); },
         [] {
             return LineCurve({0, 0, 0}, {1, 0, 0});
         }},
        {"surface", [] { COperation::Launch<CSurfaceViewPoint>()->Start(); }, [] { return PlaneSurface(); }},
    };
    for (const Tool& tool : tools) {
        for (int count : {0, 2}) {
            SCOPED_TRACE(std::string(tool.kind) + " x " + std::to_string(count));
            std::vector<CRealEntity*> made;
            for (int i = 0; i < count; ++i)
                made.push_back(tool.make());
            const int vectors = static_cast<int>(Listed<CVector>().size());
            tool.start();
            EXPECT_EQ(app.Last(),
                      std::string("This routine requires one selected ") + tool.kind + " - routine exiting");
            EXPECT_EQ(COperation::GetCurrent(), nullptr);
            // The curve tool's bar, made before the check, is gone with it.
            for (auto bar : {CZPK_ScrollBars::H0, CZPK_ScrollBars::H1, CZPK_ScrollBars::V0})
                EXPECT_FALSE(HasBar(bar));
            EXPECT_EQ(static_cast<int>(Listed<CVector>().size()), vectors);
            for (CRealEntity* e : made) {
                EXPECT_TRUE(e->IsSelected());
                e->SetSelected(false);
            }
        }
    }
    platform::test::RunUntilIdle();
}

TEST(ScrollBarViews, PointsPartOfShowsAWindowOfRunningIndices)
{
    ViewsApp app;
    // Two sections: the running index goes on across them.
    CPointSet* set = PointsOfSections({6, 4});
    COperation::Launch<CPointsViewPartOf>()->Start();
    EXPECT_EQ(app.Last(), "Drag the scroll bars to alter the number of points rendered - press escape when done.");
    EXPECT_EQ(Statuses(set), ShownFrom(10, 2, 7)); // trunc(10 / 4) to trunc(10 / 2) + trunc(10 / 4)
    EXPECT_EQ(Annotation(), "Viewing point number 3 to point number 8");

    Drag(CZPK_ScrollBars::H0, 1000);
    EXPECT_EQ(Bars().GetH0ScrollPos(), 1000);
    EXPECT_EQ(Statuses(set), ShownFrom(10, 0, 10));
    Drag(CZPK_ScrollBars::H0, 0); // one point, where V0 puts the window
    EXPECT_EQ(Statuses(set), ShownFrom(10, 5, 5));
    EXPECT_EQ(Annotation(), "Viewing point number 6 to point number 6");
    Drag(CZPK_ScrollBars::V0, 1000);
    EXPECT_EQ(Bars().GetV0ScrollPos(), 1000);
    EXPECT_EQ(Statuses(set), ShownFrom(10, 10, 10));
    Drag(CZPK_ScrollBars::H0, 500);
    EXPECT_EQ(Statuses(set), ShownFrom(10, 5, 10));

    Escape();
    EXPECT_EQ(app.Last(), "Operation cancelled");
    EXPECT_EQ(Statuses(set), ShownFrom(10, 0, 9));
    EXPECT_EQ(Annotation(), "");
    EXPECT_FALSE(HasBar(CZPK_ScrollBars::H0));
    EXPECT_FALSE(HasBar(CZPK_ScrollBars::V0));
    // A change that arrives after the end changes nothing.
    CPointsViewPartOf::OnH0Scroll(0);
    EXPECT_EQ(Statuses(set), ShownFrom(10, 0, 9));
}

TEST(ScrollBarViews, TrianglesPartOfShowsARangeByIndex)
{
    ViewsApp app;
    CTriangulation* t = TrianglesAt({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    COperation::Launch<CTrianglesViewPartOf>()->Start();
    EXPECT_EQ(app.Last(), "Drag the scroll bars to alter the number of triangles rendered - press escape when done.");
    EXPECT_EQ(Flags(t), Range(10, 5, 5));
    EXPECT_EQ(Annotation(), "Viewing triangle number 6 to triangle number 6");
    EXPECT_TRUE(HasBar(CZPK_ScrollBars::H1));

    const struct {
        CZPK_ScrollBars::Bar bar;
        int position;
        int first, last; // shown
        const char* text;
    } steps[] = {
        {CZPK_ScrollBars::V0, 1000, 5, 5, "Viewing triangle number 6 to triangle number 6"},
        {CZPK_ScrollBars::H0, 200, 2, 5, "Viewing triangle number 3 to triangle number 6"},
        {CZPK_ScrollBars::H1, 1000, 2, 9, "Viewing triangle number 3 to triangle number 11"},
        {CZPK_ScrollBars::V0, 500, 2, 6, "Viewing triangle number 3 to triangle number 11"},
        {CZPK_ScrollBars::V0, 0, 2, 2, "Viewing triangle number 3 to triangle number 11"},
        // H0 to the right of H1: nothing, but for the first at V0 0.
        {CZPK_ScrollBars::H1, 100, 2, 2, "Viewing triangle number 3 to triangle number 2"},
        {CZPK_ScrollBars::V0, 600, 2, 1, "Viewing triangle number 3 to triangle number 2"},
        {CZPK_ScrollBars::H0, 1000, 10, 9, "Viewing triangle number 11 to triangle number 2"},
        {CZPK_ScrollBars::H1, 1000, 10, 10, "Viewing triangle number 11 to triangle number 11"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.bar) + " at " + std::to_string(step.position));
        Drag(step.bar, step.position);
        EXPECT_EQ(Flags(t), Range(10, step.first, step.last));
        EXPECT_EQ(Annotation(), step.text);
    }

    Escape();
    EXPECT_EQ(Flags(t), Range(10, 0, 9));
    EXPECT_EQ(Annotation(), "");
    EXPECT_FALSE(HasBar(CZPK_ScrollBars::H1));
}

TEST(ScrollBarViews, CrossSectionIsASlabAcrossTheViewOfTheStart)
{
    ViewsApp app;
    Viewport.GetOrientation().PredefinedTop();
    const CPoint3f normal = Viewport.GetOrientation().GetNormalToScreen();
    ASSERT_NEAR(std::fabs(normal.z), 1.0f, 1e-6f);
    // The extent runs 10 along the view; the half thickness is 10 / 200.
    CTriangulation* t = TrianglesAt({0, 4.9f, 5.0f, 5.04f, 5.1f, 10});
    COperation::Launch<CTrianglesViewCrossSection>()->Start();
    EXPECT_EQ(app.Last(), "Drag the scroll bar to alter the cross-section - press escape when done.");
    EXPECT_EQ(CTrianglesViewCrossSection::GetDivisor(), 200);
    EXPECT_EQ(Flags(t), (std::vector<int>{0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(Annotation(), ""); // the cross section writes no text

    // Turning the view leaves the slab's normal alone.
    Viewport.GetOrientation().PredefinedFront();
    Drag(CZPK_ScrollBars::V0, 0); // half a diagonal along the normal
    EXPECT_EQ(CTrianglesViewCrossSection::GetNormal(), normal);
    EXPECT_EQ(Flags(t), normal.z > 0 ? (std::vector<int>{0, 0, 0, 0, 0, 1}) : (std::vector<int>{1, 0, 0, 0, 0, 0}));
    Drag(CZPK_ScrollBars::H0, 0); // unbounded
    EXPECT_EQ(Flags(t), (std::vector<int>{1, 1, 1, 1, 1, 1}));
    Drag(CZPK_ScrollBars::V0, 500);
    Drag(CZPK_ScrollBars::H0, 50); // half thickness 0.2
    EXPECT_EQ(Flags(t), (std::vector<int>{0, 1, 1, 1, 1, 0}));

    Escape();
    EXPECT_EQ(Flags(t), Range(6, 0, 5));
    EXPECT_FALSE(HasBar(CZPK_ScrollBars::H0));
    EXPECT_EQ(CTrianglesViewCrossSection::GetTriangulation(), nullptr);
}

TEST(ScrollBarViews, CrossSectionOfAFlatMeshAtDivisorZeroShowsEverything)
{
    ViewsApp app;
    // One triangle of three equal corners: 0 / 0 is unordered and still shows it.
    CTriangulation* t = TrianglesAt({3});
    t->set_Pts(1, t->get_Pts(0));
    t->set_Pts(2, t->get_Pts(0));
    COperation::Launch<CTrianglesViewCrossSection>()->Start();
    Drag(CZPK_ScrollBars::H0, 0);
    EXPECT_EQ(Flags(t), (std::vector<int>{1}));
}

TEST(ScrollBarViews, PointOnCurveMarksAndExtracts)
{
    ViewsApp app;
    LineCurve({0, 0, 0}, {3, 0, 6});
    auto* op = COperation::Launch<CCurveViewPoint>();
    EXPECT_TRUE(HasBar(CZPK_ScrollBars::H0)); // made by the constructor
    op->Start();
    EXPECT_EQ(app.Last(), "Drag the scroll bar to move along the curve. Left click to extract a point at the current "
                          "position. Press escape when done.");
    CVector* marker = CCurveViewPoint::GetMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_STREQ(marker->GetName().GetString(), "");
    EXPECT_EQ(marker->GetMagnitude(), 0.0);
    EXPECT_FALSE(input_test::HeldByCreator(marker)); // a frame's snapshot may hold it for a moment
    EXPECT_EQ(Bars().GetH0ScrollPos(), 0);
    EXPECT_EQ(At(marker), CPoint3d(0, 0, 0));
    EXPECT_EQ(Annotation(), "Viewing point at u=2.000000 ");

    Drag(CZPK_ScrollBars::H0, 1000); // StartU + RangeU
    EXPECT_EQ(At(marker), CPoint3d(3, 0, 6));
    EXPECT_EQ(Annotation(), "Viewing point at u=5.000000 ");
    // The thumb lands where it was dragged; clicks take the bar's position.
    platform::test::Scroll(Bars().GetHwnd(CZPK_ScrollBars::H0), pw::SB_THUMBPOSITION, 500);
    platform::test::RunUntilIdle();
    EXPECT_TRUE(COperation::Replay("SimLButtonD", CPoint3f(0.1f, 0.1f, 0.0f)));
    EXPECT_TRUE(COperation::Replay("SimLButtonD", CPoint3f(-0.3f, 0.2f, 0.0f)));
    CPointSet* extracted = op->GetExtracted();
    ASSERT_NE(extracted, nullptr);
    EXPECT_EQ(extracted->GetRenderSize(), 4);
    ASSERT_EQ(extracted->GetNumPts(), 2); // the same point twice
    EXPECT_EQ(extracted->get_Pts(0), CPoint3f(1.5f, 0.0f, 3.0f));
    EXPECT_EQ(extracted->get_Pts(1), CPoint3f(1.5f, 0.0f, 3.0f));

    Escape();
    EXPECT_TRUE(Listed<CVector>().empty());
    EXPECT_EQ(Listed<CPointSet>().size(), 1u);
    EXPECT_EQ(Annotation(), "");
    EXPECT_FALSE(HasBar(CZPK_ScrollBars::H0));
}

TEST(ScrollBarViews, PointOnSurfaceFollowsBothBarsAndEndsOnARightClick)
{
    ViewsApp app;
    PlaneSurface();
    auto* op = COperation::Launch<CSurfaceViewPoint>();
    op->Start();
    EXPECT_EQ(app.Last(), "Drag the scroll bars to move along the surface. Left click to extract a point at the "
                          "current position. Press escape when done.");
    CVector* marker = CSurfaceViewPoint::GetMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(At(marker), CPoint3d(0, 0, 0));
    EXPECT_EQ(Annotation(), "Viewing point at u=1.000000, v=0.000000");
    Drag(CZPK_ScrollBars::H0, 1000); // EndU
    EXPECT_EQ(At(marker), CPoint3d(2, 0, 0));
    EXPECT_EQ(Annotation(), "Viewing point at u=3.000000, v=0.000000");
    Drag(CZPK_ScrollBars::V0, 250);
    EXPECT_EQ(At(marker), CPoint3d(2, 1, 0));
    EXPECT_EQ(Annotation(), "Viewing point at u=3.000000, v=0.500000");

    // A click in the view, through the window procedure, is the tool's alone.
    const int inputs = Viewport.GetLastInput().count;
    platform::test::Mouse(pw::WM_LBUTTONDOWN, 300, 200, pw::MK_LBUTTON);
    platform::test::RunUntilIdle();
    EXPECT_EQ(Viewport.GetLastInput().count, inputs);
    platform::test::Mouse(pw::WM_LBUTTONUP, 300, 200);
    platform::test::RunUntilIdle();
    ASSERT_NE(op->GetExtracted(), nullptr);
    EXPECT_EQ(op->GetExtracted()->GetNumPts(), 1);
    EXPECT_EQ(op->GetExtracted()->get_Pts(0), CPoint3f(2, 1, 0));

    RightClick();
    EXPECT_EQ(COperation::GetCurrent(), nullptr);
    EXPECT_TRUE(Listed<CVector>().empty());
    EXPECT_EQ(Listed<CPointSet>().size(), 1u);
    EXPECT_EQ(Annotation(), "");
    platform::test::RunUntilIdle();
    EXPECT_FALSE(HasBar(CZPK_ScrollBars::H0));
    EXPECT_FALSE(HasBar(CZPK_ScrollBars::V0));
}

TEST(ScrollBarViews, ANewToolReplacesTheRunningOneAndRestoresIt)
{
    ViewsApp app;
    CPointSet* set = PointsOfSections({8});
    COperation::Launch<CPointsViewPartOf>()->Start();
    EXPECT_EQ(Statuses(set), ShownFrom(8, 2, 6));
    // Replaced without a message: the points show again and the new tool has its own bars.
    const int lines = app.Lines();
    set->SetSelected(false);
    CTriangulation* t = TrianglesAt({0, 1, 2, 3});
    COperation::Launch<CTrianglesViewPartOf>()->Start();
    EXPECT_EQ(Statuses(set), ShownFrom(8, 0, 7));
    EXPECT_EQ(app.Lines(), lines + 1); // the new prompt only
    EXPECT_EQ(CPointsViewPartOf::GetPointSet(), nullptr);
    EXPECT_EQ(Flags(t), Range(4, 2, 2));
    Drag(CZPK_ScrollBars::H0, 0);
    EXPECT_EQ(Flags(t), Range(4, 0, 1));
    EXPECT_EQ(Statuses(set), ShownFrom(8, 0, 7));
}

} // namespace scrollbar_views_test
