// Triangle sketching and loop extraction: the pick rule, the trail of a drag, the replacement on
// completion and the breadth-first walk to the first open side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Viewport/VUZ_TrianglesSketch.h"
#include "VUZ/Viewport/tests/mesh_tools_fixture.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace triangle_sketch_test {

using namespace mesh_tools_test;
namespace pw = platform::win;

namespace {

CTriangulation* Selected(const tri_test::MeshData& data, float scale = 1.0f, CPoint3f shift = CPoint3f(0, 0, 0))
{
    tri_test::MeshData scaled = data;
    for (CPoint3f& p : scaled.pts)
        p = p * scale + shift;
    auto* t = new CTriangulation;
    tri_test::Build(*t, scaled);
    t->SetSelected(true);
    t->Unlock();
    return t;
}

// Flat triangles, one centred on each point: their centres come out exactly.
tri_test::MeshData Separate(const std::vector<CPoint3f>& centres)
{
    tri_test::MeshData m;
    const float h = 0.0625f;
    for (const CPoint3f& c : centres) {
        const int first = static_cast<int>(m.pts.size());
        m.pts.push_back(c + CPoint3f(-h, -h, 0));
        m.pts.push_back(c + CPoint3f(h, -h, 0));
        m.pts.push_back(c + CPoint3f(0, 2 * h, 0));
        m.tris.push_back({first, first + 1, first + 2});
    }
    return m;
}

std::vector<bool> Flags(const CTriangulation* t)
{
    std::vector<bool> out;
    for (int i = 0; i < t->GetNumTris(); ++i)
        out.push_back(t->get_Tris(i).get_flag());
    return out;
}

bool AllShown(const CTriangulation* t)
{
    const std::vector<bool> f = Flags(t);
    return std::all_of(f.begin(), f.end(), [](bool b) { return b; });
}

} // namespace

TEST(TriangleSketch, WrongSelectionRefuses)
{
    ToolFixture f;
    const std::vector<std::pair<const char*, std::function<void()>>> tools = {
        {"delete", [] { COperation::Launch<CTrianglesDeleteBySketching>()->Start(); }},
        {"loop", [] { COperation::Launch<CTrianglesExtractLoopBySelection>()->Start(); }},
    };
    for (int count : {0, 2}) {
        std::vector<CTriangulation*> made;
        for (int i = 0; i < count; ++i)
            made.push_back(Selected(tri_test::Grid(2, 2, {})));
        for (const auto& [name, start] : tools) {
            SCOPED_TRACE(testing::Message() << name << " " << count);
            start();
            EXPECT_EQ(f.Last(), "This routine requires one selected triangulation - routine exiting");
            EXPECT_EQ(COperation::GetCurrent(), nullptr);
            for (CTriangulation* t : made) {
                EXPECT_TRUE(t->IsSelected());
                EXPECT_TRUE(AllShown(t));
            }
        }
    }
}

TEST(TriangleSketch, PickWidthIsFixedOnTheScreen)
{
    ToolFixture f;
    // Centres 0.01, 0.02 and exactly 0.25 from the pick line, one of them far behind.
    CTriangulation* t = Selected(Separate({{0.01f, 0, 0}, {0, 0.02f, -5.0f}, {0.25f, 0, 0}, {3, 3, 0}}));
    struct Case {
        double zoom;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {1.0, {false, false, true, true}},
        {2.0, {false, true, true, true}},  // half as wide
        {0.03 * 4.0, {false, false, true, true}}, // the width is exactly 0.25: equal does not pick
        {0.03 * 2.0, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        Viewport.GetOrientation().ZoomSetZoom(c.zoom);
        t->SetSelected(true); // every end deselects it
        auto* op = COperation::Launch<CTrianglesDeleteBySketching>();
        op->Start();
        ASSERT_EQ(f.Last(), "Delete triangles - click right button when finished or ESC to abort");
        EXPECT_FALSE(PressAt(op, 0.0f, 0.0f));
        EXPECT_EQ(Flags(t), c.shown);
        op->imp_OnCancel();
        EXPECT_TRUE(AllShown(t));
    }
    EXPECT_EQ(0.03 / (0.03 * 4.0), 0.25);
    Viewport.GetOrientation().ZoomSetZoom(1.0);
}

TEST(TriangleSketch, DragHidesABandAndEscapeShowsItAgain)
{
    ToolFixture f;
    // 40 x 20 squares of 0.05 over x -1 ... 1, y -0.5 ... 0.5: a grid line runs along y = 0.
    CTriangulation* t = Selected(tri_test::Grid(40, 20, {}), 0.05f, CPoint3f(-1.0f, -0.5f, 0.0f));
    const int triangles = t->GetNumTris();
    auto* op = COperation::Launch<CTrianglesDeleteBySketching>();
    op->Start();
    // From x = -0.75 to 0.75 along y = 0 in steps of 8 pixels, each more than the 7 of a repeat.
    f.Post(pw::WM_LBUTTONDOWN, 250, 200, pw::MK_LBUTTON);
    for (int x = 258; x <= 550; x += 8)
        f.Post(pw::WM_MOUSEMOVE, x, 200, pw::MK_LBUTTON);
    f.Post(pw::WM_LBUTTONUP, 550, 200);
    int hidden = 0;
    for (int i = 0; i < triangles; ++i) {
        const CPoint3f c = t->TrisCoM[i];
        const bool shown = t->get_Tris(i).get_flag();
        hidden += !shown;
        if (std::fabs(c.y) > 0.03f || std::fabs(c.x) > 0.8f) {
            EXPECT_TRUE(shown) << i;
        } else if (std::fabs(c.y) < 0.02f && std::fabs(c.x) < 0.7f) {
            EXPECT_FALSE(shown) << i;
        }
    }
    EXPECT_GE(hidden, 2 * 28);
    f.Key(pw::VK_ESCAPE, true);
    EXPECT_EQ(f.Last(), "Operation cancelled");
    EXPECT_TRUE(AllShown(t));
    EXPECT_FALSE(t->IsSelected());
    EXPECT_EQ(Listed<CTriangulation>(), std::vector<CTriangulation*>{t});
    EXPECT_EQ(t->GetNumTris(), triangles);
}

TEST(TriangleSketch, CompletionReplacesTheTriangulation)
{
    ToolFixture f;
    // Nothing hidden: an equal new triangulation.
    CTriangulation* t = Selected(tri_test::Grid(4, 2, {}), 0.1f);
    std::vector<CPoint3f> points(t->get_Pts(), t->get_Pts() + t->GetNumPts());
    auto* op = COperation::Launch<CTrianglesDeleteBySketching>();
    op->Start();
    op->imp_OnComplete();
    EXPECT_EQ(f.Last(), "Done");
    std::vector<CTriangulation*> now = Listed<CTriangulation>();
    ASSERT_EQ(now.size(), 1u);
    ASSERT_NE(now[0], t);
    CTriangulation* copy = now[0];
    EXPECT_EQ(copy->GetNumTris(), 16);
    EXPECT_EQ(std::vector<CPoint3f>(copy->get_Pts(), copy->get_Pts() + copy->GetNumPts()), points);
    EXPECT_FALSE(copy->IsSelected());

    // A replayed press hides the two triangles of square (0, 0); a right click keeps the rest.
    copy->SetSelected(true);
    op = COperation::Launch<CTrianglesDeleteBySketching>();
    op->Start();
    EXPECT_TRUE(COperation::Replay("SimLButtonD", copy->TrisCoM[0]));
    EXPECT_TRUE(COperation::Replay("SimLButtonD", copy->TrisCoM[1]));
    EXPECT_EQ(Flags(copy)[0], false);
    EXPECT_EQ(Flags(copy)[2], true);
    f.RightClick(700, 300);
    EXPECT_EQ(f.Last(), "Done");
    now = Listed<CTriangulation>();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0]->GetNumTris(), 14);
    EXPECT_EQ(now[0]->GetNumPts(), 15 - 1); // the corner point (0, 0) went with them

    // Deleting every triangle leaves no triangulation.
    CTriangulation* two = now[0];
    std::vector<CPoint3f> centres;
    for (int i = 0; i < two->GetNumTris(); ++i)
        centres.push_back(two->TrisCoM[i]);
    two->SetSelected(true);
    op = COperation::Launch<CTrianglesDeleteBySketching>();
    op->Start();
    for (const CPoint3f& c : centres)
        PressAt(op, c.x, c.y);
    op->imp_OnComplete();
    EXPECT_TRUE(Listed<CTriangulation>().empty());
}

TEST(TriangleSketch, LoopToolFindsNothingOnAClosedMesh)
{
    ToolFixture f;
    CTriangulation* t = Selected(tri_test::OctahedronData());
    auto* op = COperation::Launch<CTrianglesExtractLoopBySelection>();
    op->Start();
    EXPECT_EQ(f.Last(), "Extract Loop Points - click right button when finished or ESC to abort");
    const CPoint3f c = t->TrisCoM[0];
    EXPECT_FALSE(PressAt(op, c.x, c.y));
    EXPECT_TRUE(AllShown(t));
    EXPECT_TRUE(Listed<CPointSet>().empty());
    // A press that picks nothing changes nothing either.
    EXPECT_FALSE(PressAt(op, 9.0f, 9.0f));
    EXPECT_TRUE(Listed<CPointSet>().empty());
    op->imp_OnComplete();
    EXPECT_FALSE(t->IsSelected());
    EXPECT_EQ(Listed<CTriangulation>(), std::vector<CTriangulation*>{t});
}

TEST(TriangleSketch, LoopToolExtractsTheLoopTheSearchReachesFirst)
{
    ToolFixture f;
    // Holes at squares (2, 2) and (5, 2) inside a 9 x 5 grid, scaled by 0.1 into the view.
    CTriangulation* t = Selected(tri_test::Grid(9, 5, {{2, 2}, {5, 2}}), 0.1f);
    auto* op = COperation::Launch<CTrianglesExtractLoopBySelection>();
    op->Start();
    // The upper triangle of square (4, 2): its lower neighbour lies on hole (5, 2), two squares
    // away from hole (2, 2) and farther from the border.
    const CPoint3f pick(0.1f * (4.0f + 1.0f / 3.0f), 0.1f * (2.0f + 2.0f / 3.0f), 0.0f);
    EXPECT_TRUE(COperation::Replay("SimLButtonD", pick));
    std::vector<CPointSet*> loops = Listed<CPointSet>();
    ASSERT_EQ(loops.size(), 1u);
    const CPointSet_Section& s = loops[0]->GetSection(0);
    ASSERT_EQ(loops[0]->GetNumSec(), 1);
    ASSERT_EQ(s.GetNumPts(), 5);
    EXPECT_EQ(s.get_Pts(0), s.get_Pts(4)); // closed
    std::set<std::pair<int, int>> corners;
    for (int k = 0; k < 4; ++k)
        corners.insert({static_cast<int>(std::lround(s.get_Pts(k).x * 10)), static_cast<int>(std::lround(s.get_Pts(k).y * 10))});
    EXPECT_EQ(corners, (std::set<std::pair<int, int>>{{5, 2}, {6, 2}, {5, 3}, {6, 3}}));
    EXPECT_TRUE(AllShown(t));
    EXPECT_EQ(std::string(loops[0]->GetName().GetString()).rfind("Points-", 0), 0u);

    // Each click extracts afresh; the same loop may be made again.
    EXPECT_TRUE(COperation::Replay("SimLButtonD", pick));
    EXPECT_EQ(Listed<CPointSet>().size(), 2u);
    f.Key(pw::VK_ESCAPE, true);
    EXPECT_EQ(Listed<CPointSet>().size(), 2u);
    EXPECT_FALSE(t->IsSelected());
    EXPECT_TRUE(AllShown(t));
}

} // namespace triangle_sketch_test
