// Shared by the sources of GUI_NURBS_Surface only: the frame that every surface command opens, named
// for the class and its source.
#pragma once

#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"

#define SURFACE_HANDLER_BEGIN(method) VUZ_GUI_HANDLER_BEGIN(GUI_NURBS_Surface, method)
