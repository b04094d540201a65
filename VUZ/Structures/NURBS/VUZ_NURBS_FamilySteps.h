// The members of the NURBS operation families that only hand over to a step of their source file
// (most of them the U and V twins of one step told the direction). Each is defined in one line yet
// keeps a frame of its own, named from the member itself, so traces and locations name it and a
// twin cannot carry its sibling's name. The step sees that name as vuz_frame_name_.
//
// For the families' sources only (it brings the frame macros along).
#pragma once

#include "VUZ/Misc/VUZ_Frame.h"

// void FAMILY::MEMBER PARAMS, whose whole body, inside its frame, is the statement STEP.
#define VUZ_NURBS_FAMILY_STEP(FAMILY, MEMBER, PARAMS, ...)                                        \
    void FAMILY::MEMBER PARAMS                                                                     \
    {                                                                                              \
        VUZ_FRAME_BEGIN("VUZ::" #FAMILY "::" #MEMBER)                                              \
        __VA_ARGS__;                                                                               \
        VUZ_FRAME_END                                                                              \
    }
