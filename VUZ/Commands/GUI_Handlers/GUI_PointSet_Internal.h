// Shared by the sources of GUI_PointSet only: the frame that every point-set command opens, named
// for the class and its source, the iterations prompt of registration and smoothing, and the look
// that extracted and segmented point sets take.
#pragma once

#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Entities/PointSet/PointSet.h"

#define POINTSET_HANDLER_BEGIN(method) VUZ_GUI_HANDLER_BEGIN(GUI_PointSet, method)

namespace VUZ {

namespace {

constexpr const char* kIterationsPrompt = "Please enter the required number of iterations";

// How an extracted point set is drawn.
enum class EDisplay {
    Copied,   // the source's render size and type
    Scans,    // size 3, drawn as scans
    Corners,  // size 3, the source's type
    Defaults, // as a new point set
};

inline void SetDisplay(CPointSet& result, const CPointSet& source, EDisplay display)
{
    switch (display) {
    case EDisplay::Copied:
        result.SetRenderSize(static_cast<float>(source.GetRenderSize()));
        result.SetRenderType(source.GetRenderType());
        break;
    case EDisplay::Scans:
        result.SetRenderSize(3.0f);
        result.SetRenderType(RENDER_POLYLINES);
        break;
    case EDisplay::Corners:
        result.SetRenderSize(3.0f);
        result.SetRenderType(source.GetRenderType());
        break;
    case EDisplay::Defaults: break;
    }
}

} // namespace

} // namespace VUZ
