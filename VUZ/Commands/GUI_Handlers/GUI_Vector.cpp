#include "VUZ/Commands/GUI_Handlers/GUI_Vector.h"

namespace VUZ {

GUI_Vector::~GUI_Vector() = default;

} // namespace VUZ
