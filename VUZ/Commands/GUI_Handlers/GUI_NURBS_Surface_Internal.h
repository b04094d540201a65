// Shared by the sources of GUI_NURBS_Surface only: the frame that every surface command opens, named
// for the class and its source.
#pragma once

#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"

#define SURFACE_HANDLER_BEGIN(method)                                                              \
    VUZ_HANDLER_BEGIN("VUZ::GUI_NURBS_Surface::" #method, "Commands\\GUI_Handlers\\GUI_NURBS_Surface")
