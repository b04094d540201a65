/*
 * Supplies the grid-specific choices to the shared section block code: the pick point count, the
 * infill flags and the limit on joining points. The constructor derives that limit from the
 * section separation, and InsertIntermediaryPoints tests each pair of points against it.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/GridScanSet.h"

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr const char* kUnit = "GridScanSet";
#define GRID_FN(op) DEZIDA_FN("CGridScanSet", op)
} // namespace

CGridScanSet::CGridScanSet(float sectionSeparation)
    : CSectionBlockScanSet(eScanSetGrid, sectionSeparation),
      m_maxJoinDistanceSquared((2.0f * sectionSeparation) * (2.0f * sectionSeparation))
{}

CGridScanSet::~CGridScanSet() = default;

HRESULT CGridScanSet::Infill(const float& infillPitch, const float& maxGap, const float&, bool* pOutStoppedByObserver,
                             ESurfacingError* pError)
{
    // Both output pointers are checked before any block is infilled.
    const HRESULT hr = CheckInfillArguments(pOutStoppedByObserver, pError, kUnit, GRID_FN("Infill"));
    if (Failed(hr))
        return hr;
    return InfillBlocks(infillPitch, maxGap, pOutStoppedByObserver, true, true,
                        "Failed to prepare section set for infilling.", kUnit, GRID_FN("Infill"));
}

HRESULT CGridScanSet::GetCopy(CScanSet** ppScanSet)
{
    // The separation is enough to build the copy, since the constructor works out the join limit
    // from it again.
    return HandOutNewCopy(
        ppScanSet, [this] { return new CGridScanSet(m_sectionSeparation); }, kUnit, GRID_FN("GetCopy"));
}

HRESULT CGridScanSet::SetPickPoints(const CDynamicArray<CPoint3<float>>& pickPoints)
{
    return SetCheckedPickPoints(pickPoints, pickPoints.GetElementCount() == 2, kUnit, GRID_FN("SetPickPoints"));
}

HRESULT CGridScanSet::GetTerminationPlanes(CDynamicArray<CPlane3<float>>* pPlanes,
                                           CDynamicArray<bool>* pSmoothPlaneFlags)
{
    return AddBaseTerminationPlanes(pPlanes, pSmoothPlaneFlags, kUnit, GRID_FN("GetTerminationPlanes"));
}

HRESULT CGridScanSet::InsertIntermediaryPoints(const CPoint3<float>& pointA, const CPoint3<float>& pointB,
                                               const float& pitch)
{
    const float d2 = DistanceSquared(pointA, pointB);
    // Squared values are compared, which saves a square root. With a separation of 1.5 the limit
    // is 9, so points exactly 3 apart stay unjoined, and a skipped pair still returns S_OK.
    if (d2 < m_maxJoinDistanceSquared)
        AppendBetween(pointA, pointB, PointsForGap(d2, pitch), nullptr);
    return S_OK;
}

} // namespace Tavimore::Dezida::Graphics
