#include "VUZ/Commands/GUI_Handlers/GUI_NURBS_Surface.h"

namespace VUZ {

GUI_NURBS_Surface::~GUI_NURBS_Surface() = default;

} // namespace VUZ
