#include "VUZ/Commands/GUI_Handlers/TrisAndOffset_GUI.h"

namespace VUZ {

CTrisAndOffset_GUI::~CTrisAndOffset_GUI() = default;

void CTrisAndOffset_GUI::TrisAndOffset() {}
void CTrisAndOffset_GUI::TrisAndOffsetUsingBoundaryCurves() {}

} // namespace VUZ
