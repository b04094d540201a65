// Annotations: placing one with the mouse and the prompt or a script's argument, drawing it, and
// its leader kept out of every list and layer.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/Renderers/tests/render_fixture.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Viewport/VUZ_Annotation.h"
#include "VUZ/Viewport/tests/tool_test_helpers.h"
#include "VUZ/Viewport/tests/input_fixture.h"
#include "VUZ/Window/VUZ_ManageLayersDlg.h"
#include "platform/win/win_dialogs.h"
#include "platform/win/win_sync.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace annotation_test {

using namespace VUZ;
using tool_test::WaitForCompletions;
namespace pw = platform::win;
namespace pt = platform::test;

namespace {

// Builds a fresh list from the model on every call. The pointers are not owned, so a result taken
// before a deletion must not be used after it.
std::vector<CAnnotation*> Annotations()
{
    std::vector<CAnnotation*> out;
    CEntityListAll<CRealEntity> all;
    for (int i = 0; i < all.Size(); ++i)
        if (auto* a = dynamic_cast<CAnnotation*>(all[i]))
            out.push_back(a);
    return out;
}

// Deletes every real entity. The guard is declared before the list, so it is taken first and, as
// locals are destroyed in reverse order, released last.
void ClearModel()
{
    detail::EntityAccessGuard guard;
    CEntityListAll<CRealEntity> all;
    for (int i = 0; i < all.Size(); ++i)
        delete all[i];
}

// A script's right click: the completion runs while the script's arguments answer its prompt.
CPoint3f g_scriptPress(0.0f);
// A menu function takes no arguments, so the press position comes in through g_scriptPress.
// Waiting here means the completion has taken its text argument before the script row returns, and
// the caller can check results at once.
void ScriptRightClick()
{
    COperation::Replay("SimRButtonD", g_scriptPress);
    WaitForCompletions();
}
// Adds the row under the name that FindCommand looks up later, with ScriptRightClick as the
// function it runs.
void ScriptRows(CCommandTranslator& t) { t.Item("ScriptRightClick", 1, true, 0, nullptr, &ScriptRightClick); }

// Cleans up after each test. This destructor body runs before the base fixture's destructor, so
// the application is still up while the tool and the entities are deleted.
struct AnnotationApp : input_test::Fixture {
    ~AnnotationApp()
    {
        COperation::DestroyCurrent();
        // An argument left behind would answer a prompt in a later test.
        while (vuz_app.ArgumentCount() > 0)
            vuz_app.PopArgument();
        ClearModel();
    }
    // Needs at least one line in the output, as it indexes the last one.
    std::string Last() const { return app.Line(app.Lines() - 1); }
};

// Copy is the entity's own business; the test reaches it through a subclass.
struct Exposed : CAnnotation {
    using CAnnotation::Copy;
};

// Counts its destructions; the count outlives it.
struct Counted : CAnnotation {
    // Keeps a reference, not a copy, so the caller's counter changes when the model deletes the
    // object.
    explicit Counted(int& n) : destroyed(n) {}
    ~Counted() override { ++destroyed; }
    int& destroyed;
};

// Copies the points into a vector so that a whole leader can be compared in one expectation.
std::vector<CPoint3f> Leader(const CAnnotation& a)
{
    std::vector<CPoint3f> out;
    for (int i = 0; i < a.GetLeader().GetNumPts(); ++i)
        out.push_back(a.GetLeader().get_Pts(i));
    return out;
}

// Gives the model point under a window pixel in the current view. It matches a click only while
// the view is the same as when the click was made.
CPoint3f Pick(int x, int y)
{
    CPoint3f p(0.0f);
    Viewport.GetOrientation().GetNormThroughXY(x, y, &p, nullptr);
    return p;
}

// Fills the points and the text first and unlocks last. The caller does not delete the result; the
// fixture's ClearModel does.
CAnnotation* Made(const std::vector<CPoint3f>& points, const char* text)
{
    auto* a = new CAnnotation;
    for (const CPoint3f& p : points)
        a->GetLeader().Modify.AddPoint(p, false);
    a->SetText(text);
    a->Unlock();
    return a;
}

} // namespace

// Follows the whole mouse route: a click, a free move, a press with a drag, a right click, and
// text typed at the prompt.
TEST(Annotations, ClicksAndTypedTextMakeOne)
{
    AnnotationApp f;
    auto* op = COperation::Launch<CViewCreateAnnotation>();
    op->Start();
    EXPECT_EQ(f.Last(), "Place annotations - right click when done.");
    f.Click(200, 100);
    EXPECT_TRUE(COperation::IsLeaderSet(op->GetLeaderStart()));
    // A move with no button down shifts only the loose end of the leader; it adds no point, as the
    // final leader shows.
    f.Post(pw::WM_MOUSEMOVE, 300, 300);
    EXPECT_EQ(op->GetLeaderEnd(), Pick(300, 300));
    // A drag adds a point only beyond 12 pixels from the last press.
    f.Post(pw::WM_LBUTTONDOWN, 400, 200, pw::MK_LBUTTON);
    // The press was at x = 400, so 412 is exactly 12 pixels away and not beyond the limit: the
    // count stays at 2, from the click and the press. The move to 420 is 20 pixels away and adds
    // the third point.
    f.Post(pw::WM_MOUSEMOVE, 412, 200, pw::MK_LBUTTON);
    EXPECT_EQ(op->GetLeaderCount(), 2);
    f.Post(pw::WM_MOUSEMOVE, 420, 200, pw::MK_LBUTTON);
    f.Post(pw::WM_LBUTTONUP, 420, 200);
    ASSERT_EQ(op->GetLeaderCount(), 3);
    // Nothing enters the model until the right click completes the tool.
    EXPECT_TRUE(Annotations().empty());

    f.Post(pw::WM_RBUTTONDOWN, 500, 300, pw::MK_RBUTTON);
    f.Post(pw::WM_RBUTTONUP, 500, 300);
    // The completion waits at the prompt until the text is typed.
    while (std::string(Window.GetCommandWindow().GetPrompt().GetString()) != "Please enter the leader text: ")
        pw::Sleep(1);
    // The tool is no longer current while its completion still waits for text, so op is not used
    // from here on.
    EXPECT_EQ(COperation::GetCurrent(), nullptr);
    // The carriage return ends the typed line and releases the prompt.
    for (char c : std::string("abc\r"))
        pt::Char(static_cast<unsigned char>(c), f.app.Console());
    WaitForCompletions(true);
    EXPECT_EQ(f.Last(), "Done");
    const std::vector<CAnnotation*> made = Annotations();
    ASSERT_EQ(made.size(), 1u);
    // The finished annotation must have been unlocked by the completion, or it would still count
    // as held by its maker.
    EXPECT_FALSE(input_test::HeldByCreator(made[0]));
    EXPECT_STREQ(made[0]->GetText().GetString(), "abc");
    // The points are those of the presses and the long drag; neither the free move to (300, 300)
    // nor the right press at (500, 300) is among them.
    EXPECT_EQ(Leader(*made[0]), (std::vector<CPoint3f>{Pick(200, 100), Pick(400, 200), Pick(420, 200)}));
    // All three points belong to one section, so they draw as one connected line.
    EXPECT_EQ(made[0]->GetLeader().GetNumSec(), 1);
    // Typed text is also left on the argument stack, exactly once; popping it checks the value and
    // empties the stack.
    ASSERT_EQ(vuz_app.ArgumentCount(), 1);
    EXPECT_STREQ(vuz_app.PopArgument().GetString(), "abc");
}

TEST(Annotations, AScriptAnswersThePromptWithOrWithoutClicks)
{
    // Installed before the fixture is built, so that the extra row is in the command table when
    // FindCommand searches it.
    CCommandTranslator::SetStandardMenuBuilder(&ScriptRows);
    AnnotationApp f;
    const int row = vuz_app.FindCommand("ScriptRightClick");
    ASSERT_GE(row, 0);
    struct Case {
        int clicks;
        const char* text;
        size_t made;
    };
    // Two clicks with empty text still make an annotation, no clicks make none although text is
    // supplied, and a single click is enough for a leader of one point.
    for (const Case& c : {Case{2, "", 1u}, Case{0, "unused", 0u}, Case{1, "one", 1u}}) {
        SCOPED_TRACE(c.clicks);
        ClearModel();
        auto* op = COperation::Launch<CViewCreateAnnotation>();
        op->Start();
        for (int i = 0; i < c.clicks; ++i) {
            // Presses land at x = 100 and then x = 300, each followed by its release at the same
            // pixel, so no drag can add a point.
            ASSERT_TRUE(COperation::Replay("SimLButtonD", input_test::AtPixel(100 + 200 * i, 300)));
            ASSERT_TRUE(COperation::Replay("SimLButtonU", input_test::AtPixel(100 + 200 * i, 300)));
        }
        // The text goes on the stack before the row runs, because the prompt is reached inside
        // AutoExecute.
        vuz_app.PushArgument(c.text);
        g_scriptPress = input_test::AtPixel(700, 50);
        vuz_app.AutoExecute(row);
        EXPECT_EQ(vuz_app.ArgumentCount(), 0); // the text argument is taken in every case
        EXPECT_EQ(f.Last(), "Done");
        EXPECT_EQ(COperation::GetCurrent(), nullptr);
        const std::vector<CAnnotation*> made = Annotations();
        ASSERT_EQ(made.size(), c.made);
        if (c.made == 0)
            continue;
        EXPECT_STREQ(made[0]->GetText().GetString(), c.text);
        // Equal to the number of clicks, so the closing right press adds no point of its own.
        EXPECT_EQ(made[0]->GetLeader().GetNumPts(), c.clicks);
    }

    // Escape makes none.
    ClearModel();
    COperation::Launch<CViewCreateAnnotation>();
    // One press already gives the tool a point, so an annotation would be possible; Escape must
    // still discard it.
    ASSERT_TRUE(COperation::Replay("SimLButtonD", input_test::AtPixel(100, 100)));
    f.Key(pw::VK_ESCAPE, true);
    EXPECT_EQ(f.Last(), "Operation cancelled");
    EXPECT_EQ(COperation::GetCurrent(), nullptr);
    EXPECT_TRUE(Annotations().empty());
}

// Covers copying, direct export, direct import and writing through the parser. In each case the
// annotation leaves no trace and takes nothing in.
TEST(Annotations, NeitherCopiedNorWrittenNorRead)
{
    AnnotationApp f;
    Exposed a;
    a.GetLeader().Modify.AddPoint(CPoint3f(1, 2, 3), false);
    a.SetText("note");
    a.Unlock();
    EXPECT_EQ(a.Copy(), nullptr);
    EXPECT_EQ(a.GetErrorStats(), nullptr);

    std::ostringstream out;
    CZPK_Array<sVUV_IndexBlock> index;
    a.ExportVUV(out, &index, -1);
    EXPECT_TRUE(out.str().empty());
    // An index entry without data would also be wrong, so both the stream and the index must stay
    // empty.
    EXPECT_EQ(index.Count(), 0);
    std::istringstream in("some bytes");
    sVUV_IndexBlock block{};
    a.ImportVUV(in, block, 0);
    // The stream has bytes to offer, and position 0 shows that none was consumed; the existing
    // leader point is kept as well.
    EXPECT_EQ(in.tellg(), std::streampos(0));
    EXPECT_EQ(Leader(a), std::vector<CPoint3f>{CPoint3f(1, 2, 3)});

    // A container written with the annotation selected beside a point set holds the point set only.
    CPointSet points(CPoint3f(4, 5, 6));
    points.Unlock();
    points.SetSelected(true);
    a.SetSelected(true);
    // Builds a new writer on each call, so the two images differ only in whether the annotation
    // was pushed. The string is made with an explicit length because the bytes may contain zeros.
    auto image = [&](bool withAnnotation) {
        CWMQParser writer;
        writer.PushEnts(&points);
        if (withAnnotation)
            writer.PushEnts(&a);
        CZPK_Array<char> bytes;
        writer.WriteVUV(bytes, CWMQ_Encryption_Key());
        return std::string(bytes.GetArray(), static_cast<size_t>(bytes.Count()));
    };
    EXPECT_EQ(image(true), image(false));
}

TEST(Annotations, TransformMovesTheLeaderAndExtents)
{
    AnnotationApp f;
    CAnnotation* a = Made({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}, "t");
    // The extents are read once before the transform, so a value cached here and not refreshed
    // would fail the checks after it.
    EXPECT_EQ(a->GetMin(), CPoint3f(0, 0, 0));
    EXPECT_EQ(a->GetMax(), CPoint3f(1, 2, 0));
    CMatrix4 m;
    m.Translate(CPoint3f(10, 20, 30));
    a->Transform(m);
    EXPECT_EQ(Leader(*a), (std::vector<CPoint3f>{{10, 20, 30}, {11, 20, 30}, {11, 22, 30}}));
    EXPECT_EQ(a->GetMin(), CPoint3f(10, 20, 30));
    EXPECT_EQ(a->GetMax(), CPoint3f(11, 22, 30));
    // The centre is the mean of the three moved points: x is (10 + 11 + 11) / 3 = 32/3 and y is
    // (20 + 20 + 22) / 3 = 62/3.
    const CPoint3f c = a->GetCenMass();
    EXPECT_NEAR(c.x, 32.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(c.y, 62.0f / 3.0f, 1e-5f);
}

TEST(Annotations, TheLeaderIsInNoListOrLayerAndNamesStayCounted)
{
    AnnotationApp f;
    ClearModel();
    CPointSet* before = new CPointSet;
    CAnnotation* a = Made({{0, 0, 0}, {1, 1, 0}}, "x");
    CPointSet* after = new CPointSet;
    before->Unlock();
    after->Unlock();
    // Skips the first seven characters of the name and reads the rest as a number, so it works
    // only for the default names of point sets.
    auto number = [](const CPointSet* p) { return std::stoi(std::string(p->GetName().GetString()).substr(7)); };
    // Making the annotation together with its leader moves the numbering on by one: if the first
    // set is n, the last is n + 2. A leader counted separately would give n + 3.
    EXPECT_EQ(number(after), number(before) + 2);
    EXPECT_EQ(a->GetLeader().GetName().Length(), 0);

    const CPointSet* leader = &a->GetLeader();
    EXPECT_EQ(leader->GetLayer(), nullptr);
    // The annotation itself is on a layer; only the point set inside it is not.
    EXPECT_NE(a->GetLayer(), nullptr);
    {
        // The inner block ends the lists before the fixture deletes the entities they point to.
        CEntityListAll<CPointSet> sets;
        for (int i = 0; i < sets.Size(); ++i)
            EXPECT_NE(sets[i], leader);
        // Just the two sets made above; the leader would have been the third.
        EXPECT_EQ(sets.Size(), 2);
        CEntityListAll<CRealEntity> real;
        for (int i = 0; i < real.Size(); ++i)
            EXPECT_NE(real[i], static_cast<const CRealEntity*>(leader));
        CEntityListAll<CEntity> every;
        for (int i = 0; i < every.Size(); ++i)
            EXPECT_NE(every[i], static_cast<const CEntity*>(leader));
        CEntityListAll<CLayer> layers;
        for (int i = 0; i < layers.Size(); ++i) {
            const CZPK_Array<CEntity*> on = layers[i]->GetEntities();
            for (int k = 0; k < on.Count(); ++k)
                EXPECT_NE(on[k], static_cast<const CEntity*>(leader));
        }
    }
}

// Moves an annotation from one layer to another, then deletes both through the dialog. The first
// deletion must leave it whole and the second must destroy it once.
TEST(Annotations, SurvivesItsFirstLayerAndDiesOnceWithItsOwn)
{
    AnnotationApp f;
    ClearModel();
    // The dialog is opened and idle before the live count is taken, so its own allocations do not
    // enter the comparison at the end.
    CManageLayersDlgWrapper::ShowDialog();
    const HWND dlg = CManageLayersDlgWrapper::GetDialogWindow();
    ASSERT_NE(dlg, nullptr);
    pt::RunUntilIdle();
    // Everything made from here on is gone again at the end: both layers too.
    const int32_t live = MemoryTracker.GetLiveCount();
    auto* first = new CLayer;
    auto* second = new CLayer;
    first->Unlock();
    second->Unlock();
    // Names are copied into strings because the dialog rows are looked up by name and the layers
    // are deleted along the way.
    const std::string firstName = first->GetName().GetString(), secondName = second->GetName().GetString();
    int destroyed = 0;
    // Made on the first layer while it is current, as the user would.
    CLayer* home = CLayer::GetCurrentLayer();
    first->SetCurrentLayer();
    auto* a = new Counted(destroyed);
    a->GetLeader().Modify.AddPoint(CPoint3f(0, 0, 0), false);
    a->GetLeader().Modify.AddPoint(CPoint3f(1, 0, 0), false);
    a->Unlock();
    // A point set beside it on the first layer goes with that layer.
    auto* neighbour = new CPointSet;
    neighbour->Unlock();
    // Another layer becomes current before the first is deleted. The annotation stays where it was
    // made, as the next line checks.
    home->SetCurrentLayer();
    EXPECT_EQ(a->GetLayer(), first);
    // From here the first layer must have no hold on the annotation or on the points of its
    // leader.
    a->SetLayer(second);

    const pw::ListCtrl list(pw::GetDlgItem(dlg, CManageLayersDlg::kList));
    // Lets the dialog catch up, then finds the row by its text each time, since deleting a row
    // shifts those below it. A failed ASSERT leaves only this lambda, not the test.
    auto deleteLayer = [&](const std::string& name) {
        pt::RunUntilIdle();
        int row = -1;
        for (int r = 0; r < list.GetItemCount(); ++r)
            if (list.GetItemText(r, 0) == name)
                row = r;
        ASSERT_GE(row, 0) << name;
        pt::ClickList(list.m_hWnd, row);
        ASSERT_TRUE(pt::PressButton(pw::GetDlgItem(dlg, CManageLayersDlg::kDelete)));
    };
    deleteLayer(firstName);
    EXPECT_EQ(destroyed, 0);
    ASSERT_EQ(Annotations().size(), 1u);
    EXPECT_EQ(Annotations()[0]->GetLayer(), second);
    // The leader kept both points, so deleting the first layer did not reach into the annotation.
    EXPECT_EQ(Annotations()[0]->GetLeader().GetNumPts(), 2);
    deleteLayer(secondName);
    // Exactly one destruction: the layer deletes the annotation, and nothing else deletes it
    // again.
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(Annotations().empty());
    pt::RunUntilIdle();
    // Back to the starting count, so the annotation, its leader, the neighbour and both layers
    // have all been freed. Pending messages are handled first, as they may still hold something.
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);
    pt::PressButton(pw::GetDlgItem(dlg, pw::IDOK));
    pt::RunUntilIdle();
}

// ---- drawing ----

using render_test::FbPrim;

class AnnotationDrawing : public render_test::RenderFixture {};

TEST_F(AnnotationDrawing, LinesAndTextGreyOrRedWhenSelected)
{
    CAnnotation a;
    a.GetLeader().Modify.AddPoint(CPoint3f(0, 0, 0), false);
    a.GetLeader().Modify.AddPoint(CPoint3f(100, 0, 0), false);
    a.GetLeader().Modify.AddPoint(CPoint3f(100, 50, 0), false);
    a.SetText("abc");
    a.Unlock();
    // Keeps only the line primitives from the OpenGL feedback; three leader points must give two
    // of them.
    auto lines = [](const std::vector<FbPrim>& all) { return render_test::Only(all, FbPrim::LINE); };
    std::vector<FbPrim> all = Capture([&] { a.Render(); });
    ASSERT_EQ(lines(all).size(), 2u);
    render_test::ExpectAt(lines(all)[0].v[0], 0, 0);
    render_test::ExpectAt(lines(all)[1].v[1], 100, 50);
    render_test::ExpectColour(lines(all)[1].v[0], 0.8f, 0.8f, 0.8f);
    const std::vector<FbPrim> text = render_test::Only(all, FbPrim::BITMAP);
    // One bitmap for each character of "abc". The tolerance of the position check that follows is
    // 0.005, half the text offset of 0.01, so text drawn exactly on the point would fail.
    ASSERT_EQ(text.size(), 3u);
    // At the third point, offset by the text offset.
    render_test::ExpectAt(text[0].v[0], 100.01f, 50.01f, 0.005f);

    a.SetSelected(true);
    all = Capture([&] { a.Render(); });
    ASSERT_EQ(lines(all).size(), 2u);
    for (const FbPrim& p : lines(all))
        render_test::ExpectColour(p.v[0], 1, 0, 0);
    // The text moves with the points.
    CMatrix4 m;
    m.Translate(CPoint3f(-300, 200, 0));
    a.Transform(m);
    const std::vector<FbPrim> moved = render_test::Only(Capture([&] { a.Render(); }), FbPrim::BITMAP);
    ASSERT_EQ(moved.size(), 3u);
    // Compares with the first capture rather than with a fixed position, so the text offset
    // cancels out and only the movement remains.
    EXPECT_NEAR(moved[0].v[0].x - text[0].v[0].x, -300.0f, 0.5f);
    EXPECT_NEAR(moved[0].v[0].y - text[0].v[0].y, 200.0f, 0.5f);

    // Without text only the lines.
    a.SetText("");
    // Empty text must drop the bitmaps without affecting the two lines.
    all = Capture([&] { a.Render(); });
    EXPECT_EQ(lines(all).size(), 2u);
    EXPECT_TRUE(render_test::Only(all, FbPrim::BITMAP).empty());
}

// With ordinary depth testing the square would hide the leader, so red pixels prove that the
// annotation is drawn over the model.
TEST_F(AnnotationDrawing, DrawnInFrontOfTheModel)
{
    UnitSquareView();
    glEnable(GL_DEPTH_TEST);
    // The model: a blue square nearer the viewer than the leader.
    glColor3f(0, 0, 1);
    glBegin(GL_QUADS);
    glVertex3f(-0.9f, -0.9f, 0.5f);
    glVertex3f(0.9f, -0.9f, 0.5f);
    glVertex3f(0.9f, 0.9f, 0.5f);
    glVertex3f(-0.9f, 0.9f, 0.5f);
    glEnd();
    CAnnotation a;
    a.GetLeader().Modify.AddPoint(CPoint3f(-0.5f, 0.005f, -0.5f), false);
    a.GetLeader().Modify.AddPoint(CPoint3f(0.5f, 0.005f, -0.5f), false);
    a.Unlock();
    // Selected only for its colour: pure red is easy to tell from the blue square.
    a.SetSelected(true);
    a.Render();
    // Render has to leave depth testing as it found it, or whatever is drawn next would ignore
    // depth.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    // The first pixel lies on the leader; the second is off it and keeps the blue of the model.
    EXPECT_EQ(Pixel(60, 100), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Pixel(60, 150), (std::array<int, 3>{0, 0, 255}));
    glDisable(GL_DEPTH_TEST);
}

TEST_F(AnnotationDrawing, TheToolDrawsItsLeaderWhileCurrent)
{
    auto* op = COperation::Launch<CViewCreateAnnotation>();
    // Each press passes pixel (0, 0), so the three different points can only come from the model
    // position given as the third argument.
    for (const CPoint3f& p : {CPoint3f(0, 0, 0), CPoint3f(10, 0, 0), CPoint3f(10, 10, 0)})
        op->LButtonDown(0, 0, p, CPoint3f(0, 0, -1));
    const std::vector<FbPrim> lines = render_test::Only(Capture([&] { op->imp_Render(); }), FbPrim::LINE);
    ASSERT_EQ(lines.size(), 2u);
    render_test::ExpectAt(lines[1].v[1], 10, 10);
    render_test::ExpectColour(lines[0].v[0], 0.8f, 0.8f, 0.8f);
    // Ends the tool without a right click, so no completion starts and no prompt waits for text.
    COperation::DestroyCurrent();
}

} // namespace annotation_test
