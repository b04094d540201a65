#include "VUZ/Commands/GUI_Handlers/GUI_Transform.h"

namespace VUZ {

GUI_Transform::~GUI_Transform() = default;

} // namespace VUZ
