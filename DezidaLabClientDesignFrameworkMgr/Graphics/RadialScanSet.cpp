/*
 * Surfaces sections set out around two pick points: the sections are stitched to the bottom plane,
 * infilled, and finally the last is joined to the first to close the surface. The closing join
 * reads the same sections and parameter values as the main infill, so it must come after it.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/RadialScanSet.h"

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr const char* kUnit = "RadialScanSet";
#define RADIAL_FN(op) DEZIDA_FN("CRadialScanSet", op)
} // namespace

CRadialScanSet::CRadialScanSet() : CSectionScanSet(eScanSetRadial) {}

CRadialScanSet::~CRadialScanSet() = default;

// The lambda supplies just a new object of this class, which the shared helper could not choose
// for itself.
HRESULT CRadialScanSet::GetCopy(CScanSet** ppScanSet)
{
    return HandOutNewCopy(
        ppScanSet, [] { return new CRadialScanSet; }, kUnit, RADIAL_FN("GetCopy"));
}

HRESULT CRadialScanSet::SetPickPoints(const CDynamicArray<CPoint3<float>>& pickPoints)
{
    return SetCheckedPickPoints(pickPoints, pickPoints.GetElementCount() == 2, kUnit, RADIAL_FN("SetPickPoints"));
}

HRESULT CRadialScanSet::PrepareForInfillingBetweenSections(const float& pitch, const float& maxGap)
{
    return StitchToBottomPlaneAndPrepare(true, true, pitch, maxGap, kUnit,
                                         RADIAL_FN("PrepareForInfillingBetweenSections"));
}

HRESULT CRadialScanSet::Infill(const float& infillPitch, const float& maxGap, const float&, bool* pOutStoppedByObserver,
                               ESurfacingError* pError)
{
    const char* fn = RADIAL_FN("Infill");
    const auto prepare = [&] { return PrepareForInfillingBetweenSections(infillPitch, maxGap); };
    HRESULT hr = InfillOwnSections(prepare, infillPitch, maxGap, pOutStoppedByObserver, pError, kUnit, fn);
    // A stop by the observer is not an error: the success code is returned and the closing join is
    // skipped.
    if (Failed(hr) || *pOutStoppedByObserver)
        return hr;
    const uint32_t last = m_sections.GetElementCount() - 1;
    static const bool kReverseLast = true;
    // With 8 sections this joins section 0 to section 7, each with the parameter values at its own
    // index, so both arrays must stay in step.
    hr = InfillBetweenSections(&m_sections[0], &m_sections[last], &m_paramValues[0], &m_paramValues[last], infillPitch,
                               maxGap, pOutStoppedByObserver, &kReverseLast);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to infill between first and last sections.", kUnit, fn);
    return S_OK;
}

} // namespace Tavimore::Dezida::Graphics
