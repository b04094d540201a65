// Inside the scanning stage: what it keeps per scan unit, and the helpers its sources share.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkMgr.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/ScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Surface.h"
#include "outside/dezida_renderer/Renderer.h"

#include <memory>

namespace Dezida::LabClient::API {

// Scan set and surface are shared so that a job the stage had to abandon keeps what it works on;
// the stage then gives the unit fresh ones.
struct ScanFrameworkMgr::UnitData {
    std::shared_ptr<CScanSet> scanSet;
    std::shared_ptr<Tavimore::Dezida::Graphics::CSurface> surface;
    PickPoints pickedPoints{0, 1};
    // Bounds the display of the unit's scan.
    SBox pickPointBox;
    int32_t objectId = -1;
};

// The box that bounds the display of a unit's scan, from its picked points by unit type; the
// default box when the type has no rule or too few points were picked.
DEZIDA_API SBox PickPointBoxOf(int unitType, const ScanFrameworkMgr::PickPoints& points);

// The height of an implant locator's cylinder: the type's "ImplantHeight" setting, 10 when there
// is none or its text is not wholly a number.
float LocatorHeight(int scanUnitType);

// Scan-unit types 12 to 92 but 24: pins and limits measured by touching, no surface of their own.
bool IsImplantLocator(int scanUnitType);

// A failure of the stage's own work: std::runtime_error with the text.
[[noreturn]] void Fail(const std::string& text);
// A negative result of a geometry operation logs the object's description and fails with text.
void Check(const CErrorImpl& object, Tavimore::Dezida::Graphics::HRESULT hr, const char* text);

// The renderer instance "ScanStat"; throws when the factory refuses it.
CRenderer& Renderer();
// A negative result of a renderer operation writes the renderer's description to the error log
// and throws.
void Check(CRenderer& renderer, int32_t result);

} // namespace Dezida::LabClient::API
