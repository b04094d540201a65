#include "VUZ/Commands/GUI_Handlers/GUI_Viewport.h"

#include <cmath>

#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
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

// Handlers in the frame: whatever fails leaves as one exception naming the handler.
#define VIEW_FRAMED(method, ...)                                                                   \
    void GUI_Viewport::method()                                                                    \
    {                                                                                              \
        VUZ_HANDLER_BEGIN("VUZ::GUI_Viewport::" #method, "Commands/GUI_Handlers/GUI_Viewport")      \
        __VA_ARGS__;                                                                               \
        VUZ_HANDLER_END                                                                            \
    }
// Handlers without it: an exception passes unchanged.
#define VIEW_PLAIN(method, ...)                                                                    \
    void GUI_Viewport::method() { __VA_ARGS__; }

namespace VUZ {

GUI_Viewport::~GUI_Viewport() = default;

namespace {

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

VIEW_FRAMED(NewLayerSetCurrent, {
    CLayer* layer = new CLayer();
    layer->SetCurrentLayer();
    layer->Unlock();
})
VIEW_FRAMED(ManageLayers, CManageLayersDlgWrapper::ShowDialog())

VIEW_FRAMED(ZoomAll, View().ZoomAll(true, false))
VIEW_FRAMED(ZoomSelected, View().ZoomAll(true, true))
VIEW_FRAMED(ZoomWindow, Viewport.StartWindowZoom())
VIEW_FRAMED(ZoomPrevious, View().ZoomPrevious())
VIEW_PLAIN(ZoomFactor, View().ZoomFactor(Input.GetFloat("Please enter the required zoom factor")))
VIEW_PLAIN(ZoomCircleDia, View().ZoomCircleDia(Input.GetFloat("Please enter the required circle diameter")))
VIEW_PLAIN(ToggleZoomFromCentre, Switches().m_ZoomFromCentre.Toggle())
VIEW_PLAIN(ZoomSetIncrement, {
    Output.ShowText("Current zoom increment is %lf", View().ZoomGetIncrement());
    View().ZoomSetIncrement(Input.GetFloat("  Please enter the new increment"));
})

VIEW_FRAMED(ViewDefinedTop, View().PredefinedTop())
VIEW_FRAMED(ViewDefinedBottom, View().PredefinedBottom())
VIEW_FRAMED(ViewDefinedFront, View().PredefinedFront())
VIEW_FRAMED(ViewDefinedBack, View().PredefinedBack())
VIEW_FRAMED(ViewDefinedLeft, View().PredefinedLeft())
VIEW_FRAMED(ViewDefinedRight, View().PredefinedRight())

VIEW_FRAMED(ViewPortScaleX, Viewport.SetScaleX(Input.GetFloat("Please enter the required scale factor")))
VIEW_FRAMED(ViewPortScaleY, Viewport.SetScaleY(Input.GetFloat("Please enter the required scale factor")))
VIEW_FRAMED(ViewPortScaleReset, Viewport.ResetScale())

// The principal axis nearest the viewing axis becomes the viewing axis, then the one nearest the
// view's vertical becomes its X axis; zoom and centre stay.
VIEW_FRAMED(ViewAlign, {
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
})

// Unlike the closest axis, keeps no previous view.
VIEW_PLAIN(ViewAlignToVector, {
    CSelectionList sel("This command will orient the view port to a specific vector direction.");
    sel.SetMultipleEntityRequest(CSelectionList::Vector, "The vector to align to.", 1);
    if (!sel.VerifyRequestedEntities())
        return;
    const CVector& v = *sel.Vecs(0);
    View().ViewAlign(CPoint3f(v.GetDirection()), CPoint3f(v.GetOrigin()));
})

VIEW_FRAMED(ViewNormal, {
    if (Viewport.ViewportExists()) {
        Viewport.SetViewType(VIEW_NORMAL);
        Viewport.RequestRedraw();
    }
})
VIEW_FRAMED(ViewHidden, {
    if (Viewport.ViewportExists()) {
        Viewport.SetViewType(VIEW_HIDDEN);
        Viewport.RequestRedraw();
    }
})

VIEW_PLAIN(ToggleClippingPlanes, Switches().m_ClippingPlanes.Toggle())
VIEW_PLAIN(SwitchOnClippingPlanes, Switches().m_ClippingPlanes.SwitchOn())
VIEW_PLAIN(SwitchOffClippingPlanes, Switches().m_ClippingPlanes.SwitchOff())
VIEW_PLAIN(ToggleUCS, Switches().m_UCS.Toggle())
VIEW_PLAIN(ToggleOrigin, Switches().m_Origin.Toggle())
VIEW_PLAIN(ToggleMenu, Switches().m_Menu.Toggle())
VIEW_PLAIN(ToggleZoomOnImport, Switches().m_ZoomOnImport.Toggle())
VIEW_PLAIN(ToggleSnapPoints, Switches().m_SnapPoints.Toggle())
VIEW_PLAIN(ToggleInteractive, Switches().m_Interactive.Toggle())
VIEW_PLAIN(ToggleDocFriendly, {
    Switches().m_ClippingPlanes.SwitchOff();
    Switches().m_Menu.Toggle();
    Viewport.SetBackgroundColour(Viewport.GetBackgroundColour() == BACKGROUND_FADED ? BACKGROUND_WHITE
                                                                                      : BACKGROUND_FADED);
})

VIEW_PLAIN(SetBackgroundFaded, Viewport.SetBackgroundColour(BACKGROUND_FADED))
VIEW_PLAIN(SetBackgroundBlack, Viewport.SetBackgroundColour(BACKGROUND_BLACK))
VIEW_PLAIN(SetBackgroundWhite, Viewport.SetBackgroundColour(BACKGROUND_WHITE))
VIEW_PLAIN(SetBackgroundGrey, Viewport.SetBackgroundColour(BACKGROUND_GREY))

VIEW_PLAIN(SetAnnotationText,
           Viewport.SetAnnotationText(Input.GetString("Please enter the annotation text required")))

VIEW_FRAMED(ToggleErrorScaleRendering, {
    Switches().m_ErrorScale.Toggle();
    Viewport.RequestRedraw();
})
VIEW_FRAMED(ToggleErrorInExponential, ErrorScale().SetErrorInExponential(!ErrorScale().IsErrorExponential()))
VIEW_FRAMED(SetErrorMinMax, {
    const float minimum = Input.GetFloat("Please enter the minimum error value");
    const float maximum = Input.GetFloat("Please enter the maximum error value");
    ErrorScale().SetRange(minimum, maximum);
})
VIEW_FRAMED(SetErrorPrecision, {
    const int digits = Input.GetInt("Please enter the precision (decimal places) of error required");
    if (static_cast<unsigned>(digits) > 16u) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        Output.ShowText("Invalid precision. Precision must be in the range 0-16.");
        return;
    }
    ErrorScale().SetPrecision(digits);
})
VIEW_FRAMED(SetErrorScaleNormal, {
    ResetErrorScale();
    const double low = std::fabs(ErrorScale().GetRangeMin());
    const double high = std::fabs(ErrorScale().GetRangeMax());
    const double m = low > high ? low : high;
    ErrorScale().SetRange(-m, m);
})
VIEW_FRAMED(ResetErrorScale, ErrorScale().ResetErrorScale())
VIEW_PLAIN(SetErrorScaleColour, ErrorScale().SetColour())
VIEW_PLAIN(SetErrorScaleBAW, ErrorScale().SetBlackWhite())

VIEW_PLAIN(ToggleRecord, {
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
})

VIEW_FRAMED(Capture, ViewportCapture.Capture())
VIEW_PLAIN(SetCaptureScale,
           ViewportCapture.SetCaptureScale(Input.GetFloat("Please enter the required scale (0.5 is half viewport size)")))
VIEW_PLAIN(SetCaptureWH, {
    const int width = Input.GetInt("Enter the capture width");
    const int height = Input.GetInt("Enter the capture height");
    ViewportCapture.SetCaptureWH(width, height);
})

// In a script the file is the next argument; otherwise the dialog asks for it.
VIEW_PLAIN(ImportView, {
    if (vuz_app.IsInScript()) {
        const CZPK_String name = vuz_app.PopArgument();
        ImportView(name.GetString());
    } else {
        ImportView(nullptr);
    }
})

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
VIEW_FRAMED(ExportView, {
    CZPK_String name;
    CZPK_Input::OutputFileDlg(CZPK_String(kViewExtension), CZPK_String(kViewFilter), &name, nullptr);
    if (name.Length() > 0)
        View().Export(name.GetString(), false);
})

} // namespace VUZ
