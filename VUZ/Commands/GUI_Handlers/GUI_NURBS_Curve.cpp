#include "VUZ/Commands/GUI_Handlers/GUI_NURBS_Curve.h"

namespace VUZ {

GUI_NURBS_Curve::~GUI_NURBS_Curve() = default;

} // namespace VUZ
