#include "VUZ/Commands/GUI_Handlers/TrisLevelSet_GUI.h"

namespace VUZ {

CTrisLevelSet_GUI::~CTrisLevelSet_GUI() = default;

} // namespace VUZ
