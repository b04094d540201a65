// The View menu's handlers: switches, views, error scale, scripting, view files and layers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_Viewport.h"
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Structures/PointSet/VUZ_PointSet_Section.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Viewport/VUZ_ErrorScale.h"
#include "VUZ/Viewport/VUZ_ViewportCapture.h"
#include "VUZ/Viewport/VUZ_ViewportOrientation.h"
#include "VUZ/Viewport/VUZ_ViewportState.h"
#include "VUZ/Window/VUZ_ManageLayersDlg.h"
#include "platform/win/win_test.h"

namespace {

using VUZ::CPoint3f;
using VUZ::GUI_Viewport;
using VUZ::Viewport;
using command_test::CommandHarness;
using command_test::Lines;

using ViewHandler = void (GUI_Viewport::*)();

// These switches belong to the global Viewport and outlive a test, so a test that changes them
// should put them back.
VUZ::CViewport_Switches& Sw() { return Viewport.GetSwitches(); }

// Reads in binary so that line ends arrive as they were written. A file that cannot be opened
// gives an empty string, which makes a comparison fail instead of throwing.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Pane numbers start at 0, so index 2 is the third pane.
std::string Pane3() { return platform::test::StatusText(VUZ::Window.GetStatusBar().GetHwnd(), 2); }

// Where the view takes the three unit axes.
std::vector<CPoint3f> AxesShown()
{
    const VUZ::CMatrix4 r = CommandHarness::View().GetRotationMatrix();
    return {CPoint3f(1, 0, 0) * r, CPoint3f(0, 1, 0) * r, CPoint3f(0, 0, 1) * r};
}

// Compares the images of the three axes one by one and prints the index of an axis that differs.
// Both lists need three entries, as AxesShown gives.
void ExpectSameView(const std::vector<CPoint3f>& a, const std::vector<CPoint3f>& b, float tol = 1e-5f)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, tol) << i;
        EXPECT_NEAR(a[i].y, b[i].y, tol) << i;
        EXPECT_NEAR(a[i].z, b[i].z, tol) << i;
    }
}

// The previous-view stack.
auto& PreviousViews() { return Viewport.GetState().Get_previous_views(); }
// The stack is part of the global viewport state, so views from earlier steps would otherwise be
// counted. The popped views are dropped, not shown.
void EmptyViewStack()
{
    while (!PreviousViews().IsEmpty())
        PreviousViews().GetAndPop();
}

} // namespace

TEST(ViewHandlers, EachSwitchToggledTwiceIsRestored)
{
    // Pairs a handler with the switch it must flip. A new toggle needs only a row in the table
    // below.
    struct Row {
        ViewHandler handler;
        VUZ::CSwitch VUZ::CViewport_Switches::*sw;
    };
    const Row kRows[] = {
        {&GUI_Viewport::ToggleUCS, &VUZ::CViewport_Switches::m_UCS},
        {&GUI_Viewport::ToggleMenu, &VUZ::CViewport_Switches::m_Menu},
        {&GUI_Viewport::ToggleOrigin, &VUZ::CViewport_Switches::m_Origin},
        {&GUI_Viewport::ToggleClippingPlanes, &VUZ::CViewport_Switches::m_ClippingPlanes},
        {&GUI_Viewport::ToggleSnapPoints, &VUZ::CViewport_Switches::m_SnapPoints},
        {&GUI_Viewport::ToggleZoomOnImport, &VUZ::CViewport_Switches::m_ZoomOnImport},
        {&GUI_Viewport::ToggleZoomFromCentre, &VUZ::CViewport_Switches::m_ZoomFromCentre},
        {&GUI_Viewport::ToggleErrorScaleRendering, &VUZ::CViewport_Switches::m_ErrorScale},
        {&GUI_Viewport::ToggleInteractive, &VUZ::CViewport_Switches::m_Interactive},
    };
    CommandHarness h;
    for (const Row& r : kRows) {
        // A reference to the live switch, so each IsOn below reads the state after the launch.
        // Checking against the earlier state lets a switch start either way.
        VUZ::CSwitch& s = Sw().*r.sw;
        const bool before = s.IsOn();
        h.Launch<GUI_Viewport>(r.handler);
        EXPECT_NE(s.IsOn(), before);
        h.Launch<GUI_Viewport>(r.handler);
        EXPECT_EQ(s.IsOn(), before);
    }
    // Called directly, as a host program calls it.
    const bool interactive = Sw().m_Interactive.IsOn();
    GUI_Viewport direct;
    direct.ToggleInteractive();
    direct.ToggleInteractive();
    EXPECT_EQ(Sw().m_Interactive.IsOn(), interactive);

    // Both starting states are tried because these commands must set the switch and not flip it:
    // started on, "On" has to leave it on.
    for (bool start : {false, true}) {
        start ? Sw().m_ClippingPlanes.SwitchOn() : Sw().m_ClippingPlanes.SwitchOff();
        ASSERT_TRUE(h.Run("ViewToggleClippingPlanesOn"));
        EXPECT_TRUE(Sw().m_ClippingPlanes.IsOn());
        ASSERT_TRUE(h.Run("ViewToggleClippingPlanesOff"));
        EXPECT_FALSE(Sw().m_ClippingPlanes.IsOn());
    }
    EXPECT_TRUE(h.Errors().empty());
}

TEST(ViewHandlers, DocumentFriendlyAlternatesWhiteAndFaded)
{
    CommandHarness h;
    // The test needs the menu on, and an earlier test may have left the global switches in another
    // state.
    Sw().ResetAll();
    Viewport.SetBackgroundColour(VUZ::BACKGROUND_FADED);
    ASSERT_TRUE(Sw().m_Menu.IsOn());
    h.Launch<GUI_Viewport>(&GUI_Viewport::ToggleDocFriendly);
    EXPECT_EQ(Viewport.GetBackgroundColour(), VUZ::BACKGROUND_WHITE);
    EXPECT_FALSE(Sw().m_Menu.IsOn());
    EXPECT_FALSE(Sw().m_ClippingPlanes.IsOn());
    // Switched on by hand to show that the way back turns the clipping planes off too. The menu
    // returns with the faded background, but they do not.
    Sw().m_ClippingPlanes.SwitchOn();
    h.Launch<GUI_Viewport>(&GUI_Viewport::ToggleDocFriendly);
    EXPECT_EQ(Viewport.GetBackgroundColour(), VUZ::BACKGROUND_FADED);
    EXPECT_TRUE(Sw().m_Menu.IsOn());
    EXPECT_FALSE(Sw().m_ClippingPlanes.IsOn());
    // Only a faded background turns white. From black or grey, as from white, the handler goes to
    // faded.
    for (ViewHandler background : {&GUI_Viewport::SetBackgroundBlack, &GUI_Viewport::SetBackgroundGrey}) {
        h.Launch<GUI_Viewport>(background);
        EXPECT_NE(Viewport.GetBackgroundColour(), VUZ::BACKGROUND_FADED);
        h.Launch<GUI_Viewport>(&GUI_Viewport::ToggleDocFriendly);
        EXPECT_EQ(Viewport.GetBackgroundColour(), VUZ::BACKGROUND_FADED);
    }
    Sw().ResetAll();
}

TEST(ViewHandlers, ClosestAxisKeepsAnAlignedViewAndCanBeUndone)
{
    CommandHarness h;
    CommandHarness::View().PredefinedFront();
    // Emptied after the front view is set, so that the count below covers the alignment alone.
    EmptyViewStack();
    const std::vector<CPoint3f> aligned = AxesShown();
    ASSERT_TRUE(h.Run("ViewAlignToClosestAxis"));
    ExpectSameView(AxesShown(), aligned);
    // A view is stored even when the alignment changes nothing, so one step back always matches
    // one alignment.
    ASSERT_EQ(PreviousViews().Count(), 1);
    ASSERT_TRUE(h.Run("ViewZoomPrevious"));
    ExpectSameView(AxesShown(), aligned);

    // A slightly turned view comes back onto the principal axes.
    CommandHarness::View().RotateAboutScreenX(0.1f);
    // The turns are small enough for the front view to remain the closest one, so the alignment
    // must give the first axes again.
    CommandHarness::View().RotateAboutScreenY(-0.05f);
    const std::vector<CPoint3f> turned = AxesShown();
    ASSERT_TRUE(h.Run("ViewAlignToClosestAxis"));
    ExpectSameView(AxesShown(), aligned);
    // Going back must show the turned view, which means the alignment stored it before it rotated
    // anything.
    ASSERT_TRUE(h.Run("ViewZoomPrevious"));
    ExpectSameView(AxesShown(), turned);

    // Aligning to a vector keeps no previous view.
    EmptyViewStack();
    VUZ::CVector* v = new VUZ::CVector(VUZ::CPoint3d(1, 2, 3), VUZ::CPoint3d(0, 0, 1), 1.0);
    v->SetSelected(true);
    v->Unlock();
    ASSERT_TRUE(h.Run("ViewAlignToVector"));
    EXPECT_TRUE(PreviousViews().IsEmpty());
    // Entry 2 is where the z axis lands, which is also the vector's own direction. It points along
    // the view's -Z.
    EXPECT_NEAR(AxesShown()[2].z, -1.0f, 1e-5f) << "the reversed direction lies along the view's +Z";
}

TEST(ViewHandlers, ErrorPrecisionAndRangeAboutZero)
{
    CommandHarness h;
    // 16 is the largest value accepted, and it must reach the settings file as well as the error
    // scale.
    ASSERT_TRUE(h.Run("ViewErrorScaleSetPrecision", {"16"}));
    EXPECT_EQ(Viewport.GetErrorScale().GetPrecision(), 16);
    EXPECT_NE(h.home.Read("halvo.ini").find("ErrorScalePrecision=16"), std::string::npos);
    // The values just outside the range on either side. Each is answered with a text and not an
    // error, and the 16 set above must survive.
    for (const char* bad : {"17", "-1"}) {
        h.ClearOutput();
        ASSERT_TRUE(h.Run("ViewErrorScaleSetPrecision", {bad}));
        EXPECT_EQ(h.Texts(), Lines{"Invalid precision. Precision must be in the range 0-16."});
        EXPECT_EQ(Viewport.GetErrorScale().GetPrecision(), 16);
        EXPECT_TRUE(h.Errors().empty());
    }

    // No error values are in the model yet, so the range falls back to -1 to 1.
    ASSERT_TRUE(h.Run("ViewErrorScaleSetRangeAboutZero"));
    EXPECT_EQ(Viewport.GetErrorScale().GetRangeMin(), -1.0);
    EXPECT_EQ(Viewport.GetErrorScale().GetRangeMax(), 1.0);
    VUZ::CPointSet* ps = new VUZ::CPointSet();
    VUZ::CPointSet_Section* sec =
        new VUZ::CPointSet_Section(2, VUZ::PTS_DATA_PTS | VUZ::PTS_DATA_ERR, ps, nullptr);
    // The range is symmetric about zero and reaches the largest size: |-0.2| < |0.5|, so it
    // becomes -0.5 to 0.5.
    sec->set_Err(0, -0.2);
    sec->set_Err(1, 0.5);
    ps->Unlock();
    ASSERT_TRUE(h.Run("ViewErrorScaleSetRangeAboutZero"));
    EXPECT_DOUBLE_EQ(Viewport.GetErrorScale().GetRangeMin(), -0.5);
    EXPECT_DOUBLE_EQ(Viewport.GetErrorScale().GetRangeMax(), 0.5);
    EXPECT_TRUE(Viewport.GetErrorScale().IsRangeExplicitlySet());
    // The explicit range sits in the global viewport and would carry over into later tests.
    Viewport.GetErrorScale().Reset();
}

TEST(ViewHandlers, RecordAppendsToScriptFileButNeverItself)
{
    CommandHarness h;
    const std::string script = h.home.File("script.csf");
    // Recording appends, so lines left from an earlier run would break the exact comparison at the
    // end.
    std::filesystem::remove(script);
    ASSERT_TRUE(h.Run("ViewScriptingRecord"));
    EXPECT_EQ(h.Texts(), Lines{"Recording will append all view manipulations, commands and mouse events to "
                               "'script.csf' in the working directory."});
    EXPECT_EQ(std::string(VUZ::Info.GetScriptFilename()), "script.csf");
    EXPECT_EQ(Pane3(), "RECORDING");
    ASSERT_TRUE(h.Run("ViewZoomFactor", {"2"}));
    ASSERT_TRUE(h.Run("ViewScriptingRecord"));
    EXPECT_EQ(Pane3(), "");
    ASSERT_TRUE(h.Run("ViewToggleUCS")); // not recorded
    ASSERT_TRUE(h.Run("ViewScriptingRecord"));
    EXPECT_EQ(Pane3(), "RECORDING");
    ASSERT_TRUE(h.Run("ViewToggleUCS"));
    ASSERT_TRUE(h.Run("ViewScriptingRecord"));
    // The second recording is added after the first. The toggle made between them leaves no line,
    // and neither do the four record commands.
    EXPECT_EQ(FileText(script), "ViewZoomFactor\nViewToggleUCS\n");
    EXPECT_FALSE(Viewport.IsRecording());
}

TEST(ViewHandlers, ViewFilesImportAndExport)
{
    CommandHarness h;
    const std::string file = h.home.File("front.zod");
    CommandHarness::View().PredefinedFront();
    const std::vector<CPoint3f> front = AxesShown();
    // The answer is queued before the command runs, because the dialog opens and closes inside it.
    // Cancelling must leave no file.
    platform::test::PushAnswer("Cancel");
    ASSERT_TRUE(h.Run("ViewExport"));
    EXPECT_FALSE(std::filesystem::exists(file));
    // The dialog adds the view files' extension.
    platform::test::PushAnswer(h.home.File("front"));
    ASSERT_TRUE(h.Run("ViewExport"));
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(FileText(file).rfind("didedizoz", 0), 0u);

    // Moves away from the exported view, so that an import that did nothing would be noticed.
    CommandHarness::View().PredefinedTop();
    ASSERT_TRUE(h.Run("ViewImport", {file}));
    EXPECT_EQ(h.ArgumentsLeft(), 0);
    ExpectSameView(AxesShown(), front);

    // Outside a script the dialog asks, and the chosen name follows the command into the script.
    const std::string script = h.home.File("script.csf");
    std::filesystem::remove(script);
    ASSERT_TRUE(h.Run("ViewScriptingRecord"));
    CommandHarness::View().PredefinedTop();
    platform::test::PushAnswer(file);
    // Executed through the table and not by h.Run, so no argument is supplied and the dialog takes
    // the queued answer.
    CommandHarness::Table().Execute(CommandHarness::Find("ViewImport"));
    ExpectSameView(AxesShown(), front);
    ASSERT_TRUE(h.Run("ViewScriptingRecord"));
    // The name is written in quotes on the command's own line. The direct change to the top view,
    // made while recording, leaves no line.
    EXPECT_EQ(FileText(script), "ViewImport \"" + file + "\"\n");

    const std::string bad = h.home.File("bad.zod");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // import reads it.
    std::ofstream(bad) << "no view!!!"; // one record's magic, wrong
    h.ClearOutput();
    GUI_Viewport().ImportView(bad.c_str());
    EXPECT_EQ(h.Warnings(), Lines{"Invalid view file"});
}

TEST(ViewHandlers, CaptureRowWritesAPng)
{
    CommandHarness h;
    // The file name carries a running number, which must start again at 0 for capture-0000.png to
    // be the one written.
    VUZ::ViewportCapture.ResetCaptureCount();
    ASSERT_TRUE(h.Run("ViewCaptureViewport"));
    EXPECT_TRUE(h.Errors().empty());
    ASSERT_TRUE(h.home.Exists("capture-0000.png"));
    // A PNG file starts with a byte that is not text, followed by the letters PNG, so the check
    // skips one. The assertion above matters here: substr(1, 3) throws on an empty string.
    EXPECT_EQ(FileText(h.home.File("capture-0000.png")).substr(1, 3), "PNG");
}

TEST(ViewHandlers, AnnotationScalesAndLayers)
{
    CommandHarness h;
    // No row binds it: run through the launcher alone, in script mode.
    h.Launch<GUI_Viewport>(&GUI_Viewport::SetAnnotationText, {"Upper jaw, left"});
    EXPECT_EQ(std::string(Viewport.GetAnnotationText().GetString()), "Upper jaw, left");

    ASSERT_TRUE(h.Run("ViewPortScaleSetX", {"2.5"}));
    EXPECT_EQ(Viewport.GetScaleX(), 2.5);
    ASSERT_TRUE(h.Run("ViewPortScaleReset"));
    EXPECT_EQ(Viewport.GetScaleX(), 1.0);
    h.ClearOutput();
    ASSERT_TRUE(h.Run("ViewZoomFactor", {"0"}));
    EXPECT_FALSE(h.Warnings().empty());

    VUZ::CLayer* before = VUZ::CLayer::GetCurrentLayer();
    ASSERT_TRUE(h.Run("ViewLayersNewCurrent"));
    VUZ::CLayer* made = VUZ::CLayer::GetCurrentLayer();
    ASSERT_NE(made, before);
    EXPECT_EQ(std::string(made->GetName().GetString()).rfind("Layer-", 0), 0u);
    // "Layer-" takes 6 of the 9 characters, which leaves 3 for the rest of the name.
    EXPECT_EQ(made->GetName().Length(), 9);
    EXPECT_EQ(made->LockedBy(), nullptr);
    // The old layer has to be current again before the new one is deleted, or the current layer
    // would be a deleted object.
    before->SetCurrentLayer();
    delete made;

    ASSERT_TRUE(h.Run("ViewLayersManage"));
    const platform::win::HWND dialog = VUZ::CManageLayersDlgWrapper::GetDialogWindow();
    ASSERT_NE(dialog, nullptr);
    // A second run while the dialog is open must keep the same window and not open another.
    ASSERT_TRUE(h.Run("ViewLayersManage"));
    EXPECT_EQ(VUZ::CManageLayersDlgWrapper::GetDialogWindow(), dialog);
    ASSERT_TRUE(platform::test::PressButton(platform::win::GetDlgItem(dialog, platform::win::IDOK)));
    // The window is expected to be gone only after the pending messages have been handled.
    platform::test::RunUntilIdle();
    EXPECT_EQ(VUZ::CManageLayersDlgWrapper::GetDialogWindow(), nullptr);
}
