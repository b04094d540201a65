// The View menu: the only menu whose rows name help pages of their own.
#include "VUZ/Commands/GUI_Handlers/GUI_Viewport.h"
#include "VUZ/Commands/Help/VUZ_HelpText.h"
#include "VUZ/Commands/Launchers.inl"
#include "VUZ/Commands/MenuTable.h"
#include "VUZ/System/VUZ_AppUtils.h"
#include "VUZ/Viewport/VUZ_ErrorRangeDynamic.h"

namespace VUZ {

namespace {

// Works on its own copy of the row and returns it, so calls can be nested inside the table's
// initialiser without a named variable for each row.
sMenuRow WithHelp(sMenuRow row, CHelpPage help)
{
    // Null is a valid value here and means that the row has no page of its own; registration puts
    // CHelpText::Default in its place.
    row.help = help;
    return row;
}

// Image, tool tip and help page are optional but positional, so a row with a help page and no
// button, such as "Factor", passes 0 and nullptr first. An image above 0 needs a tool tip as well,
// otherwise Item shows a message box while the menu is being built. Image numbers start at 1 here:
// 6 for "All" selects tool-bar image 5.
template <void (GUI_Viewport::*member)()>
sMenuRow View(const char* caption, int32_t bitmap = 0, const char* toolTip = nullptr, CHelpPage help = nullptr)
{
    // The help page is added afterwards, since CommandRow is given only caption, image and tool
    // tip.
    return WithHelp(CommandRow<GUI_Viewport, member>(caption, bitmap, toolTip), help);
}

// Registered for scripts only: above every menu level, so no item and no button.
template <void (GUI_Viewport::*member)()>
sMenuRow ScriptOnly(const char* caption)
{
    // Made like an ordinary View row, so the handler, the launcher and the command string follow
    // the same rules; only the level differs.
    sMenuRow row = View<member>(caption);
    // The constructor sets the menu level to 3 or 4, so 5 is above both. Item adds the row to the
    // table before it compares levels, which keeps the command findable: "Clipping Planes On" is
    // still reached as "ViewToggleClippingPlanesOn". Raising the menu level to 5 would make these
    // rows appear as items.
    row.level = 5;
    return row;
}

// A member of each real entity of the launcher's snapshot.
template <void (CRealEntity::*member)()>
sMenuRow Visibility(const char* caption, CCommandLauncher::Thunk launcher, CHelpPage help, int32_t bitmap = 0,
                    const char* toolTip = nullptr)
{
    // The launcher decides which entities are visited and the handler what is done to each, so
    // Hide can serve the all, selected and non-selected rows. The launcher must be instantiated
    // for CRealEntity too: MakeHandler turns the member into a CEntity member, after which the
    // compiler can no longer see a mismatch between the two.
    return WithHelp(MenuItem(caption, launcher, MakeHandler<CRealEntity>(member), bitmap, toolTip), help);
}

} // namespace

// Used by both CreateStandardMenus and CreateModellingMenus. Record knows two of these rows by
// their command strings, "ViewScriptingRecord" and "ViewScriptingNewTestScript", and leaves them
// out of recorded scripts. Those strings come from the captions "&View", "Scripting", "Record" and
// "New Test Script", so changing one of them means changing the comparison in Record as well.
void CCommandTranslator::ViewCreateItems()
{
    // Initialised once, on the first call, and reused on later builds. Popups must be balanced,
    // since the open ones form the front of each command string: "Reset" occurs under "Port Scale"
    // and under "Error Scale" and becomes "ViewPortScaleReset" and "ViewErrorScaleReset". Tool
    // tips of rows with an image must differ from those in the other menus too, ignoring case,
    // because CheckToolTips compares them all together after the standard build. Rows that call
    // MenuItem directly must name the same class in the launcher and in MakeHandler, as "Set Range
    // Dynamic" does.
    static const sMenuRow kRows[] = {
        MenuPopup("&View"),
        MenuPopup("Layers"),
        View<&GUI_Viewport::NewLayerSetCurrent>("New Current", 41, "New layer"),
        View<&GUI_Viewport::ManageLayers>("Manage...", 42, "Manage layers"),
        MenuPopupEnd(),
        MenuSeparator(),
        MenuPopup("Zoom"),
        View<&GUI_Viewport::ZoomAll>("All", 6, "Zoom all", &CHelpText::ViewZoomAll),
        View<&GUI_Viewport::ZoomSelected>("Selected", 69, "Zoom selected"),
        View<&GUI_Viewport::ZoomWindow>("Window", 7, "Zoom window", &CHelpText::ViewZoomWindow),
        View<&GUI_Viewport::ZoomPrevious>("Previous", 8, "Restore previous view", &CHelpText::ViewZoomPrevious),
        MenuSeparator(),
        View<&GUI_Viewport::ZoomFactor>("Factor", 0, nullptr, &CHelpText::ViewZoomFactor),
        View<&GUI_Viewport::ZoomCircleDia>("Diameter"),
        MenuSeparator(),
        View<&GUI_Viewport::ToggleZoomFromCentre>("From Centre"),
        View<&GUI_Viewport::ZoomSetIncrement>("Set Increment"),
        MenuPopupEnd(),
        MenuPopup("Defined"),
        View<&GUI_Viewport::ViewDefinedTop>("Top", 9, "View top", &CHelpText::ViewDefinedTop),
        View<&GUI_Viewport::ViewDefinedBottom>("Bottom", 10, "View bottom", &CHelpText::ViewDefinedBottom),
        View<&GUI_Viewport::ViewDefinedFront>("Front", 13, "View front", &CHelpText::ViewDefinedFront),
        View<&GUI_Viewport::ViewDefinedBack>("Back", 14, "View back", &CHelpText::ViewDefinedBack),
        View<&GUI_Viewport::ViewDefinedLeft>("Left", 11, "View left", &CHelpText::ViewDefinedLeft),
        View<&GUI_Viewport::ViewDefinedRight>("Right", 12, "View right", &CHelpText::ViewDefinedRight),
        MenuPopupEnd(),
        MenuPopup("Port Scale"),
        View<&GUI_Viewport::ViewPortScaleX>("Set X"),
        View<&GUI_Viewport::ViewPortScaleY>("Set Y"),
        View<&GUI_Viewport::ViewPortScaleReset>("Reset"),
        MenuPopupEnd(),
        MenuPopup("Align To"),
        View<&GUI_Viewport::ViewAlign>("Closest Axis"),
        View<&GUI_Viewport::ViewAlignToVector>("Vector"),
        MenuPopupEnd(),
        MenuSeparator(),
        MenuPopup("Switch"),
        View<&GUI_Viewport::ViewNormal>("Normal", 19, "View normal", &CHelpText::ViewSwitchNormal),
        View<&GUI_Viewport::ViewHidden>("Hidden", 20, "View hidden", &CHelpText::ViewSwitchHidden),
        MenuPopupEnd(),
        MenuSeparator(),
        MenuPopup("Visibility"),
        Visibility<&CRealEntity::Show>("Show All", &LaunchOnAll<CRealEntity>, &CHelpText::ViewVisibilityShowAll, 15,
                                       "Show all entities"),
        Visibility<&CRealEntity::Hide>("Hide All", &LaunchOnAll<CRealEntity>, &CHelpText::ViewVisibilityHideAll, 16,
                                       "Hide all entities"),
        Visibility<&CRealEntity::Hide>("Hide Selected", &LaunchOnSelected<CRealEntity>,
                                       &CHelpText::ViewVisibilityHideSelected, 17, "Hide selected entities"),
        Visibility<&CRealEntity::Hide>("Hide Non Selected", &LaunchOnNonSelected<CRealEntity>,
                                       &CHelpText::ViewVisibilityHideNonSelected, 18, "Hide non-selected entities"),
        // Shows every entity, selected or not, as "Show All" does.
        Visibility<&CRealEntity::Show>("Show Selected", &LaunchOnAll<CRealEntity>,
                                       &CHelpText::ViewVisibilityShowSelected),
        Visibility<&CRealEntity::Show>("Show Non Selected", &LaunchOnNonSelected<CRealEntity>,
                                       &CHelpText::ViewVisibilityShowNonSelected),
        MenuPopupEnd(),
        MenuSeparator(),
        MenuPopup("Toggle"),
        View<&GUI_Viewport::ToggleClippingPlanes>("Clipping Planes", 5, "Toggle clipping planes"),
        ScriptOnly<&GUI_Viewport::SwitchOnClippingPlanes>("Clipping Planes On"),
        ScriptOnly<&GUI_Viewport::SwitchOffClippingPlanes>("Clipping Planes Off"),
        MenuSeparator(),
        View<&GUI_Viewport::ToggleUCS>("UCS", 4, "Toggle UCS"),
        View<&GUI_Viewport::ToggleOrigin>("Origin", 4, "Toggle origin"),
        View<&GUI_Viewport::ToggleMenu>("Entity List"),
        View<&GUI_Viewport::ToggleZoomOnImport>("Zoom On Import"),
        View<&GUI_Viewport::ToggleSnapPoints>("Snap Grid", 75, "Toggle snap grid"),
        MenuSeparator(),
        View<&GUI_Viewport::ToggleDocFriendly>("Document Friendly"),
        MenuPopupEnd(),
        MenuPopup("Background"),
        View<&GUI_Viewport::SetBackgroundFaded>("Faded"),
        View<&GUI_Viewport::SetBackgroundBlack>("Black"),
        View<&GUI_Viewport::SetBackgroundWhite>("White"),
        View<&GUI_Viewport::SetBackgroundGrey>("Grey"),
        MenuPopupEnd(),
        MenuSeparator(),
        MenuPopup("Error Scale"),
        View<&GUI_Viewport::ToggleErrorScaleRendering>("Show", 72, "Toggle error scale"),
        View<&GUI_Viewport::ToggleErrorInExponential>("Exponential Form (Toggle)"),
        View<&GUI_Viewport::SetErrorMinMax>("Set Range"),
        View<&GUI_Viewport::SetErrorPrecision>("Set Precision"),
        MenuItem("Set Range Dynamic", &LaunchAndKeep<CViewErrorRangeDynamic>,
                 MakeHandler<CViewErrorRangeDynamic>(&CViewErrorRangeDynamic::Start), 74,
                 "Dynamically modify error scale"),
        View<&GUI_Viewport::SetErrorScaleNormal>("Set Range About Zero"),
        View<&GUI_Viewport::ResetErrorScale>("Reset", 73, "Reset error scale range"),
        MenuSeparator(),
        View<&GUI_Viewport::SetErrorScaleColour>("Colour Scale"),
        View<&GUI_Viewport::SetErrorScaleBAW>("Grey Scale"),
        MenuPopupEnd(),
        MenuPopup("Scripting"),
        View<&GUI_Viewport::ToggleRecord>("Record", 71, "Record script"),
        CommandRow<CAppUtils, &CAppUtils::NewTestScript>("New Test Script"),
        MenuPopupEnd(),
        MenuPopup("Capture"),
        View<&GUI_Viewport::Capture>("Viewport", 70, "Capture screen"),
        MenuSeparator(),
        View<&GUI_Viewport::SetCaptureScale>("Set Scale"),
        View<&GUI_Viewport::SetCaptureWH>("Set Extents"),
        MenuPopupEnd(),
        MenuSeparator(),
        View<&GUI_Viewport::ImportView>("Import..."),
        View<&GUI_Viewport::ExportView>("Export..."),
        MenuPopupEnd(),
    };
    // Table order is menu order, and row indices follow the order of registration. Inserting a row
    // shifts the index of the rows after it, so code should look commands up by string and not
    // keep an index.
    BuildMenu(*this, kRows);
}

} // namespace VUZ
