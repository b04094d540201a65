#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation.h"

namespace VUZ {

GUI_Triangulation::~GUI_Triangulation() = default;

} // namespace VUZ
