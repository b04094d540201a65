// Inside the scanning stage: what it keeps per scan unit, and the helpers its sources share.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkMgr.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/ScanSet.h"
#include "outside/dezida_renderer/Renderer.h"

#include <memory>

namespace Dezida::LabClient::API {

struct ScanFrameworkMgr::UnitData {
    std::unique_ptr<CScanSet> scanSet;
    PickPoints pickedPoints{0, 1};
    // Bounds the display of the unit's scan.
    SBox pickPointBox;
    int32_t objectId = -1;
};

// Scan-unit types 12 to 92 but 24: pins and limits measured by touching, no surface of their own.
bool IsImplantLocator(int scanUnitType);

// The renderer instance "ScanStat"; throws when the factory refuses it.
CRenderer& Renderer();
// A negative result of a renderer operation writes the renderer's description to the error log
// and throws.
void Check(CRenderer& renderer, int32_t result);

} // namespace Dezida::LabClient::API
