// What both facades do when a case opens besides their own framework steps: observers on
// elements, and the bite index and the reference teeth read from the case record with their
// decimated twins or decimation factors. Failures are the element model's.
#pragma once

#include "RuraraZuvoda.Mixed/RZMX_Export.h"
#include "outside/design_model/Model.h"

namespace RuraraZuvoda::Framework {
class IElement;
class IFramework;
} // namespace RuraraZuvoda::Framework

namespace RuraraZuvoda::Mixed {

// One new element observer on an element that must be there.
void ObserveElement(Framework::IElement* element);

// The record's bite index (an empty path: eInvalidFilePath) and its neighbours (tooth number 0
// skipped; a missing file without a twin: eFileNotFoundInPath), each with an element observer.
void LoadBiteIndexAndNeighbours(Framework::IFramework& framework, const Model::DezidaFile& data);

} // namespace RuraraZuvoda::Mixed
