#include "VUZ/Commands/GUI_Handlers/GUI_Viewport.h"

namespace VUZ {

GUI_Viewport::~GUI_Viewport() = default;

// Not built yet: the rows run and change nothing.
void GUI_Viewport::NewLayerSetCurrent() {}
void GUI_Viewport::ManageLayers() {}
void GUI_Viewport::ZoomAll() {}
void GUI_Viewport::ZoomSelected() {}
void GUI_Viewport::ZoomWindow() {}
void GUI_Viewport::ZoomPrevious() {}
void GUI_Viewport::ZoomFactor() {}
void GUI_Viewport::ZoomCircleDia() {}
void GUI_Viewport::ToggleZoomFromCentre() {}
void GUI_Viewport::ZoomSetIncrement() {}
void GUI_Viewport::ViewDefinedTop() {}
void GUI_Viewport::ViewDefinedBottom() {}
void GUI_Viewport::ViewDefinedFront() {}
void GUI_Viewport::ViewDefinedBack() {}
void GUI_Viewport::ViewDefinedLeft() {}
void GUI_Viewport::ViewDefinedRight() {}
void GUI_Viewport::ViewPortScaleX() {}
void GUI_Viewport::ViewPortScaleY() {}
void GUI_Viewport::ViewPortScaleReset() {}
void GUI_Viewport::ViewAlign() {}
void GUI_Viewport::ViewAlignToVector() {}
void GUI_Viewport::ViewNormal() {}
void GUI_Viewport::ViewHidden() {}
void GUI_Viewport::ToggleClippingPlanes() {}
void GUI_Viewport::SwitchOnClippingPlanes() {}
void GUI_Viewport::SwitchOffClippingPlanes() {}
void GUI_Viewport::ToggleUCS() {}
void GUI_Viewport::ToggleOrigin() {}
void GUI_Viewport::ToggleMenu() {}
void GUI_Viewport::ToggleZoomOnImport() {}
void GUI_Viewport::ToggleSnapPoints() {}
void GUI_Viewport::ToggleDocFriendly() {}
void GUI_Viewport::SetBackgroundFaded() {}
void GUI_Viewport::SetBackgroundBlack() {}
void GUI_Viewport::SetBackgroundWhite() {}
void GUI_Viewport::SetBackgroundGrey() {}
void GUI_Viewport::ToggleErrorScaleRendering() {}
void GUI_Viewport::ToggleErrorInExponential() {}
void GUI_Viewport::SetErrorMinMax() {}
void GUI_Viewport::SetErrorPrecision() {}
void GUI_Viewport::SetErrorScaleNormal() {}
void GUI_Viewport::ResetErrorScale() {}
void GUI_Viewport::SetErrorScaleColour() {}
void GUI_Viewport::SetErrorScaleBAW() {}
void GUI_Viewport::ToggleRecord() {}
void GUI_Viewport::Capture() {}
void GUI_Viewport::SetCaptureScale() {}
void GUI_Viewport::SetCaptureWH() {}
void GUI_Viewport::ImportView() {}
void GUI_Viewport::ExportView() {}

} // namespace VUZ
