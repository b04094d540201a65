// The design managers the bridge's operations pass their requests to. Each is fetched anew on
// every call and checked: a missing manager throws the element model's eInvalidPtrExp, which the
// call frame converts like any other failure.
#pragma once

#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "outside/design_adaptor/Managers.h"

namespace RuraraZuvoda::Mixed {

inline Adaptor::IDentalManager& TheDentalManager() { return Required(Adaptor::IDentalManager::FetchDentalManager()); }
inline Adaptor::IZudeManager& TheZudeManager() { return Required(Adaptor::IZudeManager::FetchZudeManager()); }

} // namespace RuraraZuvoda::Mixed
