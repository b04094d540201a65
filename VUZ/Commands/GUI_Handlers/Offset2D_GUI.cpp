#include "VUZ/Commands/GUI_Handlers/Offset2D_GUI.h"

namespace VUZ {

COffset2D_GUI::~COffset2D_GUI() = default;

void COffset2D_GUI::Offset2D() {}
void COffset2D_GUI::Offset2DInDir() {}

} // namespace VUZ
