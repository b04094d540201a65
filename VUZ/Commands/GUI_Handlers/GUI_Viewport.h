// Commands of the View menu: view, layers, error scale, scripting and capture. The command table
// runs each handler on a fresh object that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API GUI_Viewport : public CAbstractEntity {
public:
    GUI_Viewport() = default;
    ~GUI_Viewport() override;

    void NewLayerSetCurrent();
    void ManageLayers();
    void ZoomAll();
    void ZoomSelected();
    void ZoomWindow();
    void ZoomPrevious();
    void ZoomFactor();
    void ZoomCircleDia();
    void ToggleZoomFromCentre();
    void ZoomSetIncrement();
    void ViewDefinedTop();
    void ViewDefinedBottom();
    void ViewDefinedFront();
    void ViewDefinedBack();
    void ViewDefinedLeft();
    void ViewDefinedRight();
    void ViewPortScaleX();
    void ViewPortScaleY();
    void ViewPortScaleReset();
    void ViewAlign();
    void ViewAlignToVector();
    void ViewNormal();
    void ViewHidden();
    void ToggleClippingPlanes();
    void SwitchOnClippingPlanes();
    void SwitchOffClippingPlanes();
    void ToggleUCS();
    void ToggleOrigin();
    void ToggleMenu();
    void ToggleZoomOnImport();
    void ToggleSnapPoints();
    void ToggleDocFriendly();
    void SetBackgroundFaded();
    void SetBackgroundBlack();
    void SetBackgroundWhite();
    void SetBackgroundGrey();
    void ToggleErrorScaleRendering();
    void ToggleErrorInExponential();
    void SetErrorMinMax();
    void SetErrorPrecision();
    void SetErrorScaleNormal();
    void ResetErrorScale();
    void SetErrorScaleColour();
    void SetErrorScaleBAW();
    void ToggleRecord();
    void Capture();
    void SetCaptureScale();
    void SetCaptureWH();
    // The menu's form: the next script argument in a script, else the open dialog.
    void ImportView();
    // A named file is imported as a script imports it; null asks with the open dialog.
    void ImportView(const char* file);
    void ExportView();
    // Bound by no menu row: a host program calls them directly.
    void SetAnnotationText();
    void ToggleInteractive();
};

} // namespace VUZ
