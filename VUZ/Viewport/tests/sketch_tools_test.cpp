// Vector and curve sketching, driven by the operation drivers, by events posted to the main
// window and by replayed script points, in an 800 x 400 view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Viewport/VUZ_SketchTools.h"
#include "VUZ/Viewport/tests/tool_test_helpers.h"
#include "VUZ/Viewport/tests/input_fixture.h"
#include "platform/win/win_sync.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace sketch_tools_test {

using namespace VUZ;
namespace pw = platform::win;

namespace {

template <class T>
std::vector<T*> All()
{
    std::vector<T*> out;
    CEntityListAll<T> list;
    for (int i = 0; i < list.Size(); ++i)
        out.push_back(list[i]);
    return out;
}

// Listed and not in the recycle layer.
template <class T>
std::vector<T*> InModel()
{
    std::vector<T*> out;
    for (T* e : All<T>())
        if (e->GetLayer() != CLayer::GetRecycleLayer())
            out.push_back(e);
    return out;
}

// The application of the input fixture; the tool and what it made are gone before it ends.
struct SketchApp : input_test::Fixture {
    ~SketchApp()
    {
        COperation::DestroyCurrent();
        Viewport.GetOrientation().ZoomSetZoom(1.0);
        detail::EntityAccessGuard guard;
        CEntityListAll<CRealEntity> all;
        for (int i = 0; i < all.Size(); ++i)
            delete all[i];
    }
    std::string Last() const { return app.Line(app.Lines() - 1); }
    void RightClick(int x, int y)
    {
        Post(pw::WM_RBUTTONDOWN, x, y, pw::MK_RBUTTON);
        Post(pw::WM_RBUTTONUP, x, y);
        tool_test::WaitForCompletions();
        platform::test::RunUntilIdle();
    }
};

CPoint3f Pick(int x, int y, CPoint3f* direction = nullptr)
{
    CPoint3f p(0.0f);
    Viewport.GetOrientation().GetNormThroughXY(x, y, &p, direction);
    return p;
}

void ExpectNear(const CPoint3f& a, const CPoint3f& b, float tol = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

CPoint3f Cartesian(const CNURBS_Curve& c, int i)
{
    const CCtrlPoint& q = c.get_CtrlPts(i);
    return CPoint3f(static_cast<float>(q.get_x() / q.get_w()), static_cast<float>(q.get_y() / q.get_w()),
                    static_cast<float>(q.get_z() / q.get_w()));
}

} // namespace

TEST(SketchTools, VectorsSketchHasTheSameScreenLengthAtEveryZoom)
{
    SketchApp f;
    auto* op = COperation::Launch<CVectorsSketch>();
    op->Start();
    EXPECT_EQ(f.Last(), "Place vectors - click right button when finished");
    Viewport.GetOrientation().ZoomSetZoom(2.0);
    CPoint3f direction;
    const CPoint3f at = Pick(300, 150, &direction);
    f.Click(300, 150);
    std::vector<CVector*> made = InModel<CVector>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_DOUBLE_EQ(made[0]->GetMagnitude(), 0.25);
    EXPECT_FALSE(input_test::HeldByCreator(made[0]));
    EXPECT_FLOAT_EQ(static_cast<float>(made[0]->GetOrigin().x), at.x);
    EXPECT_FLOAT_EQ(static_cast<float>(made[0]->GetOrigin().y), at.y);
    EXPECT_FLOAT_EQ(static_cast<float>(made[0]->GetDirection().z), direction.z);
    char expected[256];
    std::snprintf(expected, sizeof expected, "Vector created at x=%f, y=%f, z=%f with direction x=%f, y=%f, z=%f", at.x,
                  at.y, at.z, direction.x, direction.y, direction.z);
    EXPECT_EQ(f.Last(), expected);

    // A drag repeats the press only beyond 12 pixels from the last one.
    f.Post(pw::WM_LBUTTONDOWN, 100, 100, pw::MK_LBUTTON);
    f.Post(pw::WM_MOUSEMOVE, 112, 100, pw::MK_LBUTTON);
    EXPECT_EQ(InModel<CVector>().size(), 2u);
    f.Post(pw::WM_MOUSEMOVE, 112, 101, pw::MK_LBUTTON);
    EXPECT_EQ(InModel<CVector>().size(), 3u);
    f.Post(pw::WM_LBUTTONUP, 112, 101);

    // Ending the tool removes nothing.
    f.RightClick(10, 10);
    EXPECT_EQ(f.Last(), "Done");
    EXPECT_EQ(COperation::GetCurrent(), nullptr);
    EXPECT_EQ(InModel<CVector>().size(), 3u);
}

TEST(SketchTools, VectorsSketchTwoPointsJoinsEachPairOfPresses)
{
    SketchApp f;
    auto* op = COperation::Launch<CVectorsSketchTwoPoints>();
    op->Start();
    EXPECT_EQ(f.Last(), "Place vectors - click right button when finished");
    const int lines = f.app.Lines();
    const CPoint3f p[4] = {Pick(100, 100), Pick(300, 100), Pick(300, 300), Pick(500, 200)};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(COperation::Replay("SimLButtonD", p[i]));
    std::vector<CVector*> made = InModel<CVector>();
    ASSERT_EQ(made.size(), 1u);
    const CPoint3f start(static_cast<float>(made[0]->GetOrigin().x), static_cast<float>(made[0]->GetOrigin().y),
                         static_cast<float>(made[0]->GetOrigin().z));
    ExpectNear(start, p[0]);
    EXPECT_NEAR(made[0]->GetMagnitude(), (p[1] - p[0]).Mag(), 1e-5);
    EXPECT_NEAR(made[0]->GetDirection().x, 1.0, 1e-6);

    ASSERT_TRUE(COperation::Replay("SimLButtonD", p[3]));
    made = InModel<CVector>();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NEAR(made[1]->GetMagnitude(), (p[3] - p[2]).Mag(), 1e-5);
    EXPECT_EQ(f.app.Lines(), lines); // nothing is shown per vector
}

TEST(SketchTools, CurveFromSketchPointsSnapsAndCompletesACubic)
{
    SketchApp f;
    auto* op = COperation::Launch<CCurveFromSketchPoints>();
    op->Start();
    EXPECT_EQ(f.Last(), "Left click to create curve points - right click when done");
    CPointSet* working = op->GetWorkingPoints();
    ASSERT_NE(working, nullptr);
    EXPECT_TRUE(input_test::HeldByCreator(working));

    const std::vector<CPoint3f> snaps = {
        {-1.0f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {1.0f, -0.5f, 0.0f}};
    {
        // No frame may replace the snap points meanwhile.
        SectionGuard lock(Viewport.GetViewportLock());
        for (const CPoint3f& s : snaps)
            Viewport.GetState().GetSnapPoints().PushBack(s);
        for (const CPoint3f& s : snaps) {
            int x = 0, y = 0;
            Viewport.GetOrientation().GetXYfromPoint(s + CPoint3f(0.03f, -0.02f, 0.0f), &x, &y);
            op->imp_LButtonDown(x, y);
            op->imp_LButtonUp(x, y);
        }
        Viewport.GetState().GetSnapPoints().Clear();
    }
    EXPECT_FALSE(input_test::HeldByCreator(working));
    EXPECT_EQ(working->GetRenderType(), RENDER_POLYLINES);
    ASSERT_EQ(working->GetNumPts(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(working->get_Pts(i), snaps[i]);

    f.RightClick(10, 10);
    EXPECT_EQ(f.Last(), "Done");
    const std::vector<CNURBS_Curve*> curves = InModel<CNURBS_Curve>();
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_FALSE(input_test::HeldByCreator(curves[0]));
    EXPECT_EQ(curves[0]->GetDegree(), 3);
    ASSERT_EQ(curves[0]->GetNumCtrl(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Cartesian(*curves[0], i), snaps[i]);
    // The sketched points went to the recycle layer.
    EXPECT_TRUE(InModel<CPointSet>().empty());
    EXPECT_EQ(working->GetLayer(), CLayer::GetRecycleLayer());
}

TEST(SketchTools, CurveFromSketchPointsMakesNothingWhenCancelledOrShort)
{
    SketchApp f;
    // Escape after four points, and completion after three.
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        auto* op = COperation::Launch<CCurveFromSketchPoints>();
        op->Start();
        CPointSet* working = op->GetWorkingPoints();
        for (int i = 0; i < (complete ? 3 : 4); ++i)
            f.Click(200 + 100 * i, 100 + 50 * (i % 2));
        EXPECT_EQ(working->GetNumPts(), complete ? 3 : 4);
        if (complete) {
            f.RightClick(10, 10);
            EXPECT_EQ(f.Last(), "Done");
        } else {
            f.Key(pw::VK_ESCAPE, true);
            f.Key(pw::VK_ESCAPE, false);
            EXPECT_EQ(f.Last(), "Operation cancelled");
        }
        EXPECT_EQ(COperation::GetCurrent(), nullptr);
        EXPECT_TRUE(InModel<CNURBS_Curve>().empty());
        EXPECT_EQ(working->GetLayer(), CLayer::GetRecycleLayer());
    }
}

TEST(SketchTools, InterpolateShowsAPreviewFromTheFourthPress)
{
    SketchApp f;
    auto* op = COperation::Launch<CInterpolateFromSketchPoints>();
    op->Start();
    EXPECT_EQ(f.Last(), "Left click to create curve points - right click when done");
    const int xs[5] = {150, 300, 450, 600, 700};
    const int ys[5] = {300, 100, 300, 100, 250};
    f.Click(xs[0], ys[0]);
    EXPECT_EQ(op->GetLineSet(), nullptr);
    // A press on the same spot adds no line.
    f.Click(xs[0], ys[0]);
    EXPECT_EQ(op->GetLineSet(), nullptr);
    f.Click(xs[1], ys[1]);
    f.Click(xs[2], ys[2]);
    ASSERT_NE(op->GetLineSet(), nullptr);
    CLineSet* lines = op->GetLineSet();
    ASSERT_EQ(lines->GetNumLines(), 2);
    EXPECT_FALSE(input_test::HeldByCreator(lines));
    EXPECT_FLOAT_EQ(lines->get_Lines(1).colour.get_r(), 0.8f);
    EXPECT_FLOAT_EQ(lines->get_Lines(1).colour.get_g(), 0.3f);
    EXPECT_FLOAT_EQ(lines->get_Lines(1).colour.get_b(), 0.3f);
    f.Post(pw::WM_MOUSEMOVE, 500, 350);
    EXPECT_EQ(op->GetPreview(), nullptr);
    EXPECT_TRUE(All<CNURBS_Curve>().empty());

    f.Click(xs[3], ys[3]);
    CNURBS_Curve* first = op->GetPreview();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNumCtrl(), 4); // the cursor stands on the last press
    f.Post(pw::WM_MOUSEMOVE, xs[4], ys[4]);
    CNURBS_Curve* moved = op->GetPreview();
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, first);
    EXPECT_EQ(moved->GetNumCtrl(), 5);
    ExpectNear(moved->Analyse.ComputePoint(moved->GetEndU()), Pick(xs[4], ys[4]), 1e-4f);
    EXPECT_EQ(first->GetLayer(), CLayer::GetRecycleLayer());
    EXPECT_EQ(InModel<CNURBS_Curve>(), std::vector<CNURBS_Curve*>{moved});

    // Completed with the cursor elsewhere: through the four presses only.
    f.RightClick(xs[4], ys[4]);
    EXPECT_EQ(f.Last(), "Done");
    const std::vector<CNURBS_Curve*> kept = InModel<CNURBS_Curve>();
    ASSERT_EQ(kept.size(), 1u);
    const CNURBS_Curve& c = *kept[0];
    EXPECT_FALSE(input_test::HeldByCreator(&c));
    EXPECT_EQ(c.GetDegree(), 3);
    EXPECT_EQ(c.GetNumCtrl(), 4);
    ExpectNear(c.Analyse.ComputePoint(c.GetStartU()), Pick(xs[0], ys[0]), 1e-4f);
    ExpectNear(c.Analyse.ComputePoint(c.GetEndU()), Pick(xs[3], ys[3]), 1e-4f);
    EXPECT_EQ(moved->GetLayer(), CLayer::GetRecycleLayer());
    EXPECT_EQ(lines->GetLayer(), CLayer::GetRecycleLayer());
}

TEST(SketchTools, InterpolateCancelledOrShortLeavesNoCurve)
{
    SketchApp f;
    for (const int presses : {4, 3}) {
        SCOPED_TRACE(presses);
        auto* op = COperation::Launch<CInterpolateFromSketchPoints>();
        op->Start();
        for (int i = 0; i < presses; ++i) {
            int x = 0, y = 0;
            Viewport.GetOrientation().GetXYfromPoint(CPoint3f(-1.5f + i, 0.3f * (i % 2), 0.0f), &x, &y);
            ASSERT_TRUE(COperation::Replay("SimLButtonD", Pick(x, y)));
        }
        EXPECT_EQ(op->GetPreview() != nullptr, presses == 4);
        if (presses == 4)
            op->imp_OnCancel();
        else
            op->imp_OnComplete();
        EXPECT_TRUE(InModel<CNURBS_Curve>().empty());
        EXPECT_TRUE(InModel<CLineSet>().empty());
    }
}

} // namespace sketch_tools_test
