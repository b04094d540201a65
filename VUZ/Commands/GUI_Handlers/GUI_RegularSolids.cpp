#include "VUZ/Commands/GUI_Handlers/GUI_RegularSolids.h"

namespace VUZ {

GUI_RegularSolids::~GUI_RegularSolids() = default;

} // namespace VUZ
