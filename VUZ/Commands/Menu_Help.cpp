// The Help menu.
#include "VUZ/Commands/Launchers.inl"
#include "VUZ/Commands/MenuTable.h"
#include "VUZ/System/VUZ_AppUtils.h"

namespace VUZ {

void CCommandTranslator::HelpCreateItems()
{
    static const sMenuRow kRows[] = {
        MenuPopup("&Help"),
        MenuItem("About...", &LaunchCommand<CAppUtils>, MakeHandler<CAppUtils>(&CAppUtils::ShowAboutDlg)),
        MenuPopupEnd(),
    };
    BuildMenu(*this, kRows);
}

} // namespace VUZ
