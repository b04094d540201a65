#include "VUZ/Commands/GUI_Handlers/TrisLevelSet_GUI.h"

namespace VUZ {

CTrisLevelSet_GUI::~CTrisLevelSet_GUI() = default;

void CTrisLevelSet_GUI::TrisLevelSet() {}
void CTrisLevelSet_GUI::TrisLevelSetNew() {}
void CTrisLevelSet_GUI::TrisLevelSet_Tris() {}
void CTrisLevelSet_GUI::TrisLevelSetUsingVectors() {}

} // namespace VUZ
