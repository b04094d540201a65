// The "RodereRAD" menu of dental commands, registered in the application's command translator.
#pragma once

#include <cstddef>

#include "DUD_UravadADA/DUD_Export.h"
#include "VUZ/Commands/MenuTable.h"

namespace RuraraZuvoda {

// The menu's rows in order, "RodereRAD" itself included (exported for its tests).
DUD_API const VUZ::sMenuRow* RodereRADRows(std::size_t* count);
// Adds the rows to the translator and redraws the menu bar.
void InstallRodereRADMenu(VUZ::CCommandTranslator& table);

} // namespace RuraraZuvoda
