// The program's dialog templates: the action dialog and the wizard's pages. Progress bars are
// made by their pages (they carry a model), the rest comes from here.
#include <iterator>
#include <utility>
#include <vector>

#include "MobrelDiags/Wizard/ActionDialog.h"
#include "MobrelDiags/Wizard/Pages.h"
#include "platform/win/Constants.h"

namespace pw = platform::win;

namespace {

constexpr uint32_t kVisible = pw::WS_VISIBLE;
constexpr uint32_t kReadOnly = pw::ES_READONLY;
constexpr uint32_t kCentre = pw::ES_CENTER;
constexpr uint32_t kMultiLine = pw::ES_MULTILINE;

const pw::ControlTemplate kAction[] = {
    {CActionDialog::kTitleEdit, "EDIT", "", 7, 7, 296, 14, kVisible | kReadOnly | kCentre},
    {CActionDialog::kTextEdit, "EDIT", "", 7, 26, 296, 120, kVisible | kReadOnly | kMultiLine},
    {-1, "STATIC", "", 7, 152, 296, 2, kVisible},
    {CActionDialog::kLeftButton, "BUTTON", "", 7, 160, 60, 14, 0},
    {CActionDialog::kMiddleButton, "BUTTON", "", 125, 160, 60, 14, 0},
    {CActionDialog::kRightButton, "BUTTON", "", 243, 160, 60, 14, 0},
};
const pw::ControlTemplate kWelcome[] = {
    {134, "STATIC", "", 0, 0, 80, 193, kVisible},
    {1010, "STATIC", "", 90, 10, 220, 180, kVisible},
};
const pw::ControlTemplate kProgress[] = {
    {1015, "SysListView32", "", 7, 7, 300, 100, kVisible | pw::LVS_REPORT},
    {1022, "STATIC", "", 7, 112, 300, 10, kVisible},
    {1023, "STATIC", "", 7, 142, 300, 10, kVisible},
};
const pw::ControlTemplate kCustData[] = {
    {-1, "STATIC", "Serial Number:", 7, 9, 80, 10, kVisible},
    {1024, "COMBOBOX", "", 90, 7, 150, 14, kVisible | pw::CBS_DROPDOWN | pw::CBS_SORT},
    {-1, "STATIC", "Contact Name:", 7, 27, 80, 10, kVisible},
    {1025, "EDIT", "", 90, 25, 150, 14, kVisible},
    {-1, "STATIC", "Company Name:", 7, 45, 80, 10, kVisible},
    {1026, "EDIT", "", 90, 43, 150, 14, kVisible},
    {-1, "STATIC", "Company Address:", 7, 63, 80, 10, kVisible},
    {1027, "EDIT", "", 90, 61, 150, 40, kVisible | kMultiLine},
    {-1, "STATIC", "Country:", 7, 107, 80, 10, kVisible},
    {1028, "EDIT", "", 90, 105, 150, 14, kVisible},
    {-1, "STATIC", "Telephone:", 7, 125, 80, 10, kVisible},
    {1029, "EDIT", "", 90, 123, 150, 14, kVisible},
    {-1, "STATIC", "E-mail:", 7, 143, 80, 10, kVisible},
    {1030, "EDIT", "", 90, 141, 150, 14, kVisible},
};
const pw::ControlTemplate kDataPack[] = {
    {1031, "STATIC", "", 7, 40, 300, 10, kVisible},
    {1030, "BUTTON", "Ship By Email", 7, 70, 120, 12, kVisible | pw::BS_AUTORADIOBUTTON},
    {1028, "BUTTON", "Ship By File", 7, 86, 120, 12, kVisible | pw::BS_AUTORADIOBUTTON},
};
const pw::ControlTemplate kDataPackDezida[] = {
    {-1, "STATIC", "Packing Data", 7, 7, 300, 10, kVisible},
    {1031, "STATIC", "", 7, 40, 300, 10, kVisible},
};
const pw::ControlTemplate kEmailWarning[] = {{1032, "STATIC", "", 7, 7, 300, 150, kVisible}};
const pw::ControlTemplate kFinished[] = {{1009, "STATIC", "", 7, 7, 300, 150, kVisible}};

#define DIAGS_TEMPLATE(id, controls) \
    pw::DialogTemplate { id, "", 317, 193, pw::WS_CHILD, controls, static_cast<int>(std::size(controls)) }

const pw::DialogTemplate kTemplates[] = {
    pw::DialogTemplate{CActionDialog::kTemplate, "", 310, 181, pw::WS_POPUP | pw::WS_CAPTION, kAction,
                       static_cast<int>(std::size(kAction))},
    DIAGS_TEMPLATE(133, kWelcome),
    DIAGS_TEMPLATE(135, kProgress),
    DIAGS_TEMPLATE(146, kCustData),
    DIAGS_TEMPLATE(147, kDataPack),
    DIAGS_TEMPLATE(150, kDataPackDezida),
    DIAGS_TEMPLATE(148, kEmailWarning),
    DIAGS_TEMPLATE(149, kFinished),
};

// The progress list's status pictures, 16 x 16: waiting, running, passed, failed, not run.
const std::pair<uintptr_t, uint32_t> kStatusBitmaps[] = {
    {139, 0xC0C0C0}, {145, 0x2060E0}, {138, 0x20A040}, {140, 0xD02020}, {146, 0x808080}};

} // namespace

void RegisterDiagsTemplates()
{
    static const bool registered = [] {
        for (const pw::DialogTemplate& t : kTemplates)
            pw::RegisterDialogTemplate(&t);
        for (const auto& [id, colour] : kStatusBitmaps)
            pw::RegisterBitmap(id, 16, 16, std::vector<uint32_t>(16 * 16, colour));
        return true;
    }();
    (void)registered;
}
