#include "VUZ/Commands/GUI_Handlers/RebuildConnectivity_GUI.h"

namespace VUZ {

CRebuildConnectivity_GUI::~CRebuildConnectivity_GUI() = default;

void CRebuildConnectivity_GUI::RebuildConnectivity() {}

} // namespace VUZ
