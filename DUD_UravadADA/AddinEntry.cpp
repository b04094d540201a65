// The entry points by which the host program takes the library in as an add-in.
#include "DUD_UravadADA/AddinMenu.h"
#include "DUD_UravadADA/DUD_Export.h"
#include "VUZ/System/Globals.h"

extern "C" {

// 1: an add-in that installs command handlers.
DUD_API int GetAddinType() { return 1; }

// Adds the "RodereRAD" menu; before the application has started (no translator) it adds nothing.
DUD_API int InstallHandlers()
{
    if (VUZ::CCommandTranslator* table = VUZ::vuz_app.GetMenu())
        RuraraZuvoda::InstallRodereRADMenu(*table);
    return 0;
}

} // extern "C"
