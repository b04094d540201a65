// The File menu.
#include "VUZ/Commands/Export/Export.h"
#include "VUZ/Commands/Import/Import.h"
#include "VUZ/Commands/Launchers.inl"
#include "VUZ/Commands/MenuTable.h"
#include "VUZ/System/VUZ_AppUtils.h"

namespace VUZ {

void CCommandTranslator::FileCreateItems()
{
    static const sMenuRow kRows[] = {
        MenuPopup("&File"),
        MenuItem("New", &LaunchCommand<CAppUtils>, MakeHandler<CAppUtils>(&CAppUtils::New), 67, "New"),
        MenuItem("Import...", &LaunchAndKeep<CImport>, MakeHandler<CImport>(&CImport::Import), 1, "Import"),
        MenuItem("Export All...", &LaunchCommand<CExport>, MakeHandler<CExport>(&CExport::ExportAll), 2,
                 "Export selected entities"),
        MenuItem("Export By Type...", &LaunchCommand<CExport>, MakeHandler<CExport>(&CExport::ExportByType)),
        MenuSeparator(),
        MenuItem("E&xit", &LaunchCommand<CAppUtils>, MakeHandler<CAppUtils>(&CAppUtils::ExitApplication)),
        MenuPopupEnd(),
    };
    BuildMenu(*this, kRows);
}

} // namespace VUZ
