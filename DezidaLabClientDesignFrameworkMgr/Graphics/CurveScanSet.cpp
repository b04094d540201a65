/*
 * Supplies the curve-specific parts of a section block scan: argument checks, the required counts
 * and the choice of seed block. The work itself goes to shared helpers, which receive the unit and
 * function names with each call.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/CurveScanSet.h"

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr const char* kUnit = "CurveScanSet";
#define CURVE_FN(op) DEZIDA_FN("CCurveScanSet", op)
} // namespace

CCurveScanSet::CCurveScanSet(float sectionSeparation) : CSectionBlockScanSet(eScanSetCurve, sectionSeparation) {}

CCurveScanSet::~CCurveScanSet() = default;

HRESULT CCurveScanSet::Infill(const float& infillPitch, const float& maxGap, const float&, bool* pOutStoppedByObserver,
                              ESurfacingError* pError)
{
    const HRESULT hr = CheckInfillArguments(pOutStoppedByObserver, pError, kUnit, CURVE_FN("Infill"));
    if (Failed(hr))
        return hr;
    // The stitch flag is read at this call, so it has to be set before infilling. The third
    // parameter is unnamed and has no effect.
    return InfillBlocks(infillPitch, maxGap, pOutStoppedByObserver, m_stitchToBottomPlane, false,
                        "Failed to prepare section set 1 for infilling.", kUnit, CURVE_FN("Infill"));
}

HRESULT CCurveScanSet::GetCopy(CScanSet** ppScanSet)
{
    // The lambda passes on just the section separation.
    return HandOutNewCopy(
        ppScanSet, [this] { return new CCurveScanSet(m_sectionSeparation); }, kUnit, CURVE_FN("GetCopy"));
}

HRESULT CCurveScanSet::SetPickPoints(const CDynamicArray<CPoint3<float>>& pickPoints)
{
    return SetCheckedPickPoints(pickPoints, pickPoints.GetElementCount() == 2, kUnit, CURVE_FN("SetPickPoints"));
}

HRESULT CCurveScanSet::GetIntersectionSeedPoint(CPoint3<float>* pIntPoint)
{
    // Block 1 is the second block, so with none or one the index below would run past the end.
    if (m_blocks.GetElementCount() < 2)
        return Fail(*this, E_FAIL, "Not enough section blocks.", kUnit, CURVE_FN("GetIntersectionSeedPoint"));
    return SeedOfSections(m_blocks[1], pIntPoint, kUnit, CURVE_FN("GetIntersectionSeedPoint"));
}

} // namespace Tavimore::Dezida::Graphics
