#include "VUZ/Commands/GUI_Handlers/GUI_Viewport.h"

#include <cmath>

#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_InFrame.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/Globals.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Quaternion.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array_Sortable.h"
#include "VUZ/Viewport/VUZ_ErrorScale.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Viewport/VUZ_ViewportCapture.h"
#include "VUZ/Viewport/VUZ_ViewportOrientation.h"
#include "VUZ/Viewport/VUZ_ViewportState.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_ManageLayersDlg.h"
#include "VUZ/Window/VUZ_StatusBar.h"
#include "VUZ/Window/VUZ_Window.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

GUI_Viewport::~GUI_Viewport() = default;

namespace {

// Where this file's handlers say they are.
constexpr CFrameSite kSite{"Commands/GUI_Handlers/GUI_Viewport", VUZ_SOURCE_STAMP};

constexpr const char* kViewExtension = "zod";
constexpr const char* kViewFilter = "View Files (*.zod)|*.zod||";

CViewport_Orientation& View() { return Viewport.GetOrientation(); }
CViewport_Switches& Switches() { return Viewport.GetSwitches(); }
CErrorScale& ErrorScale() { return Viewport.GetErrorScale(); }

// One principal direction and its angle to the direction the view is measured against.
struct sViewDirection {
    double angle;
    CPoint3f direction;
    bool operator<(const sViewDirection& other) const { return angle < other.angle; }
};

void MeasureFrom(CZPK_Array_Sortable<sViewDirection>& records, const CPoint3f& reference)
{
    for (int i = 0; i < records.Count(); ++i)
        records[i].angle = CAngle::FromTwoVecs(reference, records[i].direction);
    records.Sort();
}

// Turns the view so that the first record's direction, as the view now shows it, lies on target.
void TurnFirstOnto(const CZPK_Array_Sortable<sViewDirection>& records, const CPoint3f& target)
{
    const CPoint3f shown = records[0].direction * View().GetRotationMatrix();
    View().AddRotation(CQuaternion(shown, target));
}

} // namespace

void GUI_Viewport::NewLayerSetCurrent()
{
    InHandlerFrame<"VUZ::GUI_Viewport::NewLayerSetCurrent">(kSite, [&] {
        CLayer* layer = new CLayer();
        layer->SetCurrentLayer();
        layer->UnlockIfCreator();
    });
}

void GUI_Viewport::ManageLayers()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ManageLayers">(kSite, [&] { CManageLayersDlgWrapper::ShowDialog(); });
}

void GUI_Viewport::ZoomAll()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ZoomAll">(kSite, [&] { View().ZoomAll(true, false); });
}

void GUI_Viewport::ZoomSelected()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ZoomSelected">(kSite, [&] { View().ZoomAll(true, true); });
}

void GUI_Viewport::ZoomWindow()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ZoomWindow">(kSite, [&] { Viewport.StartWindowZoom(); });
}

void GUI_Viewport::ZoomPrevious()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ZoomPrevious">(kSite, [&] { View().ZoomPrevious(); });
}

void GUI_Viewport::ZoomFactor() { View().ZoomFactor(Input.GetFloat("Please enter the required zoom factor")); }
void GUI_Viewport::ZoomCircleDia()
{
    View().ZoomCircleDia(Input.GetFloat("Please enter the required circle diameter"));
}

void GUI_Viewport::ToggleZoomFromCentre() { Switches().m_ZoomFromCentre.Toggle(); }
void GUI_Viewport::ZoomSetIncrement()
{
    Output.ShowText("Current zoom increment is %lf", View().ZoomGetIncrement());
    View().ZoomSetIncrement(Input.GetFloat("  Please enter the new increment"));
}

void GUI_Viewport::ViewDefinedTop()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ViewDefinedTop">(kSite, [&] { View().PredefinedTop(); });
}

void GUI_Viewport::ViewDefinedBottom()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ViewDefinedBottom">(kSite, [&] { View().PredefinedBottom(); });
}

void GUI_Viewport::ViewDefinedFront()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ViewDefinedFront">(kSite, [&] { View().PredefinedFront(); });
}

void GUI_Viewport::ViewDefinedBack()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ViewDefinedBack">(kSite, [&] { View().PredefinedBack(); });
}

void GUI_Viewport::ViewDefinedLeft()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ViewDefinedLeft">(kSite, [&] { View().PredefinedLeft(); });
}

void GUI_Viewport::ViewDefinedRight()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ViewDefinedRight">(kSite, [&] { View().PredefinedRight(); });
}

void GUI_Viewport::ViewPortScaleX()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ViewPortScaleX">(kSite, [&] {
        Viewport.SetScaleX(Input.GetFloat("Please enter the required scale factor"));
    });
}

void GUI_Viewport::ViewPortScaleY()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ViewPortScaleY">(kSite, [&] {
        Viewport.SetScaleY(Input.GetFloat("Please enter the required scale factor"));
    });
}

void GUI_Viewport::ViewPortScaleReset()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ViewPortScaleReset">(kSite, [&] { Viewport.ResetScale(); });
}

// The principal axis nearest the viewing axis becomes the viewing axis, then the one nearest the
// view's vertical becomes its X axis; zoom and centre stay.
void GUI_Viewport::ViewAlign()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ViewAlign">(kSite, [&] {
        View().SaveCurrentView();
        const CPoint3f v = -View().GetNormalToScreen();
        CZPK_Array_Sortable<sViewDirection> records(6);
        const CPoint3f axes[6] = {CPoint3f(1, 0, 0),  CPoint3f(-1, 0, 0), CPoint3f(0, 1, 0),
                                  CPoint3f(0, -1, 0), CPoint3f(0, 0, 1),  CPoint3f(0, 0, -1)};
        for (int i = 0; i < 6; ++i)
            records[i] = sViewDirection{0.0, axes[i]};
        MeasureFrom(records, v);
        TurnFirstOnto(records, CPoint3f(0, 0, 1));
        MeasureFrom(records, View().GetNormalVertical());
        TurnFirstOnto(records, CPoint3f(1, 0, 0));
    });
}

// Unlike the closest axis, keeps no previous view.
void GUI_Viewport::ViewAlignToVector()
{
    CSelectionList sel("This command will orient the view port to a specific vector direction.");
    sel.SetMultipleEntityRequest(CSelectionList::Vector, "The vector to align to.", 1);
    if (!sel.VerifyRequestedEntities())
        return;
    const CVector& v = *sel.Vecs(0);
    View().ViewAlign(CPoint3f(v.GetDirection()), CPoint3f(v.GetOrigin()));
}

void GUI_Viewport::ViewNormal()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ViewNormal">(kSite, [&] {
        if (Viewport.ViewportExists()) {
            Viewport.SetViewType(VIEW_NORMAL);
            Viewport.RequestRedraw();
        }
    });
}

void GUI_Viewport::ViewHidden()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ViewHidden">(kSite, [&] {
        if (Viewport.ViewportExists()) {
            Viewport.SetViewType(VIEW_HIDDEN);
            Viewport.RequestRedraw();
        }
    });
}

void GUI_Viewport::ToggleClippingPlanes() { Switches().m_ClippingPlanes.Toggle(); }
void GUI_Viewport::SwitchOnClippingPlanes() { Switches().m_ClippingPlanes.SwitchOn(); }
void GUI_Viewport::SwitchOffClippingPlanes() { Switches().m_ClippingPlanes.SwitchOff(); }
void GUI_Viewport::ToggleUCS() { Switches().m_UCS.Toggle(); }
void GUI_Viewport::ToggleOrigin() { Switches().m_Origin.Toggle(); }
void GUI_Viewport::ToggleMenu() { Switches().m_Menu.Toggle(); }
void GUI_Viewport::ToggleZoomOnImport() { Switches().m_ZoomOnImport.Toggle(); }
void GUI_Viewport::ToggleSnapPoints() { Switches().m_SnapPoints.Toggle(); }
void GUI_Viewport::ToggleInteractive() { Switches().m_Interactive.Toggle(); }
void GUI_Viewport::ToggleDocFriendly()
{
    Switches().m_ClippingPlanes.SwitchOff();
    Switches().m_Menu.Toggle();
    Viewport.SetBackgroundColour(Viewport.GetBackgroundColour() == BACKGROUND_FADED ? BACKGROUND_WHITE
                                                                                      : BACKGROUND_FADED);
}

void GUI_Viewport::SetBackgroundFaded() { Viewport.SetBackgroundColour(BACKGROUND_FADED); }
void GUI_Viewport::SetBackgroundBlack() { Viewport.SetBackgroundColour(BACKGROUND_BLACK); }
void GUI_Viewport::SetBackgroundWhite() { Viewport.SetBackgroundColour(BACKGROUND_WHITE); }
void GUI_Viewport::SetBackgroundGrey() { Viewport.SetBackgroundColour(BACKGROUND_GREY); }

void GUI_Viewport::SetAnnotationText()
{
    Viewport.SetAnnotationText(Input.GetString("Please enter the annotation text required"));
}

void GUI_Viewport::ToggleErrorScaleRendering()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ToggleErrorScaleRendering">(kSite, [&] {
        Switches().m_ErrorScale.Toggle();
        Viewport.RequestRedraw();
    });
}

void GUI_Viewport::ToggleErrorInExponential()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ToggleErrorInExponential">(kSite, [&] {
        ErrorScale().SetErrorInExponential(!ErrorScale().IsErrorExponential());
    });
}

void GUI_Viewport::SetErrorMinMax()
{
    InHandlerFrame<"VUZ::GUI_Viewport::SetErrorMinMax">(kSite, [&] {
        const float minimum = Input.GetFloat("Please enter the minimum error value");
        const float maximum = Input.GetFloat("Please enter the maximum error value");
        ErrorScale().SetRange(minimum, maximum);
    });
}

void GUI_Viewport::SetErrorPrecision()
{
    InHandlerFrame<"VUZ::GUI_Viewport::SetErrorPrecision">(kSite, [&] {
        const int digits = Input.GetInt("Please enter the precision (decimal places) of error required");
        if (static_cast<unsigned>(digits) > 16u) {
            const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
            Output.ShowText("Invalid precision. Precision must be in the range 0-16.");
            return;
        }
        ErrorScale().SetPrecision(digits);
    });
}

void GUI_Viewport::SetErrorScaleNormal()
{
    InHandlerFrame<"VUZ::GUI_Viewport::SetErrorScaleNormal">(kSite, [&] {
        ResetErrorScale();
        const double low = std::fabs(ErrorScale().GetRangeMin());
        const double high = std::fabs(ErrorScale().GetRangeMax());
        const double m = low > high ? low : high;
        ErrorScale().SetRange(-m, m);
    });
}

void GUI_Viewport::ResetErrorScale()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ResetErrorScale">(kSite, [&] { ErrorScale().ResetErrorScale(); });
}

void GUI_Viewport::SetErrorScaleColour() { ErrorScale().SetColour(); }
void GUI_Viewport::SetErrorScaleBAW() { ErrorScale().SetBlackWhite(); }

void GUI_Viewport::ToggleRecord()
{
    CSwitch& recording = Switches().m_Recording;
    recording.Toggle();
    if (recording.IsOn()) {
        Info.SetScriptFilename(CZPK_String("script.csf"));
        Output.ShowText("Recording will append all view manipulations, commands and mouse events to "
                        "'script.csf' in the working directory.");
        Window.GetStatusBar().SetPane3(CZPK_String("RECORDING"));
    } else {
        Window.GetStatusBar().SetPane3(CZPK_String(""));
    }
}

void GUI_Viewport::Capture()
{
    InHandlerFrame<"VUZ::GUI_Viewport::Capture">(kSite, [&] { ViewportCapture.Capture(); });
}

void GUI_Viewport::SetCaptureScale()
{
    ViewportCapture.SetCaptureScale(Input.GetFloat("Please enter the required scale (0.5 is half viewport size)"));
}

void GUI_Viewport::SetCaptureWH()
{
    const int width = Input.GetInt("Enter the capture width");
    const int height = Input.GetInt("Enter the capture height");
    ViewportCapture.SetCaptureWH(width, height);
}

// In a script the file is the next argument; otherwise the dialog asks for it.
void GUI_Viewport::ImportView()
{
    if (vuz_app.IsInScript()) {
        const CZPK_String name = CZPK_Input::ScriptAnswer("the name of the view file to read");
        ImportView(name.GetString());
    } else {
        ImportView(nullptr);
    }
}

void GUI_Viewport::ImportView(const char* file)
{
    VUZ_HANDLER_BEGIN("VUZ::GUI_Viewport::ImportView", "Commands/GUI_Handlers/GUI_Viewport")
    if (file) {
        View().ScriptedImport(file);
        return;
    }
    // The dialog leaves the chosen name in the argument queue, so a recording translator writes
    // it behind the command and a replay hands it back as the script argument.
    CZPK_String name;
    CZPK_Input::InputFileDlg(CZPK_String(kViewExtension), CZPK_String(kViewFilter), &name, nullptr);
    if (name.Length() > 0)
        View().Import(name.GetString());
    VUZ_HANDLER_END
}

// Opens its dialog in a script too: a view file is always chosen by the user.
void GUI_Viewport::ExportView()
{
    InHandlerFrame<"VUZ::GUI_Viewport::ExportView">(kSite, [&] {
        CZPK_String name;
        CZPK_Input::OutputFileDlg(CZPK_String(kViewExtension), CZPK_String(kViewFilter), &name, nullptr);
        if (name.Length() > 0)
            View().Export(name.GetString(), false);
    });
}

} // namespace VUZ
