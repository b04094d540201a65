// The frame every menu command's handler runs in:
//
//     void GUI_PointSet::RegisterToSurface()
//     {
//         VUZ_HANDLER_BEGIN("VUZ::GUI_PointSet::RegisterToSurface", "Commands\\GUI_Handlers\\GUI_PointSet")
//         ... selection request, verification, prompts, operation, results ...
//         VUZ_HANDLER_END
//     }
//
// It opens the call's trace object, the handler's own profiling record (made on its first call) and
// the call's timing. Whatever the body throws leaves as one CZPK_Exception: a bare reason with the
// handler's location, a CZPK_Exception unchanged (the innermost location is kept), a standard
// exception as ZPK_STD_EXCEPTION with its text, anything else ZPK_UNHANDLED. The location names the handler, the
// source literal given, the line of VUZ_HANDLER_END and this file's build stamp.
#pragma once

#include "VUZ/Misc/VUZ_Frame.h"

#define VUZ_HANDLER_BEGIN(name, file)                 \
    {                                                 \
        const char* const vuz_handler_name_ = (name); \
        const char* const vuz_handler_file_ = (file); \
        VUZ_FRAME_TRACE(vuz_handler_name_)            \
        try {

#define VUZ_HANDLER_END                                                                                              \
    }                                                                                                                \
    catch (...) { ::VUZ::detail::HandlerRethrow(vuz_handler_name_, vuz_handler_file_, __LINE__, VUZ_SOURCE_STAMP); } \
    }

// The frame of a member of one of the GUI_<kind> handler classes, named from the class: the
// qualified member "VUZ::<class>::<member>" and the source literal "Commands\GUI_Handlers\<class>".
#define VUZ_GUI_HANDLER_BEGIN(handlerClass, method) \
    VUZ_HANDLER_BEGIN("VUZ::" #handlerClass "::" #method, "Commands\\GUI_Handlers\\" #handlerClass)
