// Where the crown and bridge facade gets its process objects from: one factory per stage, set by
// the library part that builds the processes. An empty factory makes nothing, so the accessor
// keeps answering null.
#pragma once

#include "RuraraZuvoda.Mixed/Processes.h"

#include <functional>
#include <memory>

namespace RuraraZuvoda::Mixed {

using MarginProcessFactory = std::function<std::shared_ptr<IMarginProcess>()>;
// singleUnit: the case has exactly one unit (else it is a bridge).
using DesignProcessFactory = std::function<std::shared_ptr<IDesignProcess>(bool singleUnit)>;
using ElementProcessFactory = std::function<std::shared_ptr<IElementProcess>()>;

RZMX_API void SetMarginProcessFactory(MarginProcessFactory factory);
RZMX_API void SetDesignProcessFactory(DesignProcessFactory factory);
RZMX_API void SetElementProcessFactory(ElementProcessFactory factory);

} // namespace RuraraZuvoda::Mixed
