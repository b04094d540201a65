/*
 * Builds a surface from sections taken over four pick points and works out where that surface
 * ends. Each pair of neighbouring pick points gives a plane containing the scan direction, which
 * is then slid along its normal to the outermost scanned point. Both the planes and the infill
 * work on members filled beforehand: the pick points, scan direction, points and sections.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/QuadScanSet.h"

#include <algorithm>

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr const char* kUnit = "QuadScanSet";
#define QUAD_FN(op) DEZIDA_FN("CQuadScanSet", op)
} // namespace

CQuadScanSet::CQuadScanSet() : CSectionScanSet(eScanSetQuad) {}

CQuadScanSet::~CQuadScanSet() = default;

HRESULT CQuadScanSet::GetCopy(CScanSet** ppScanSet)
{
    return HandOutNewCopy(
        ppScanSet, [] { return new CQuadScanSet; }, kUnit, QUAD_FN("GetCopy"));
}

// With an offset distance of 0.5, a box from (0, 0, 0) to (10, 10, 5) becomes (-1, -1, -1) to (11,
// 11, 5).
HRESULT CQuadScanSet::GetSurfacingBoundingBox(const float& offsetDistance, CPoint3<float>* pMinPoint,
                                              CPoint3<float>* pMaxPoint)
{
    // Not above: the patch's top stays where the points end.
    return WidenedSurfacingBox(offsetDistance, pMinPoint, pMaxPoint, [&](CPoint3<float>& low, CPoint3<float>& high) {
        const float grow = 2.0f * offsetDistance;
        low = {low.x - grow, low.y - grow, low.z - grow};
        high.x += grow;
        high.y += grow;
    });
}

HRESULT CQuadScanSet::SetPickPoints(const CDynamicArray<CPoint3<float>>& pickPoints)
{
    return SetCheckedPickPoints(pickPoints, pickPoints.GetElementCount() == 4, kUnit, QUAD_FN("SetPickPoints"));
}

// Shifts by the lowest signed height: for heights 3, -2 and 5 the plane moves back by 2 and they
// become 5, 0 and 7. This needs a unit normal. Without points the shift would stay at FLT_MAX,
// hence the early failure.
HRESULT CQuadScanSet::MovePlaneToPoints(CPlane3<float>* pPlane)
{
    if (!pPlane)
        return Fail(*this, E_POINTER, "pPlane is null.", kUnit, QUAD_FN("MovePlaneToPoints"));
    if (m_points.GetElementCount() == 0)
        return Fail(*this, E_FAIL, "No points for moving plane.", kUnit, QUAD_FN("MovePlaneToPoints"));
    float lowest = FLT_MAX;
    for (const CPoint3<float>& p : m_points)
        lowest = std::min(lowest, Above(p, *pPlane));
    pPlane->point += pPlane->normal * lowest;
    return S_OK;
}

HRESULT CQuadScanSet::GetTerminationPlanes(CDynamicArray<CPlane3<float>>* pPlanes,
                                           CDynamicArray<bool>* pSmoothPlaneFlags)
{
    const char* fn = QUAD_FN("GetTerminationPlanes");
    if (const HRESULT hr = CheckPlaneOutputs(pPlanes, pSmoothPlaneFlags, kUnit, fn); Failed(hr))
        return hr;
    const uint32_t n = m_pickPoints.GetElementCount();
    for (uint32_t k = 0; k < n; ++k) {
        const CPoint3<float>& p = m_pickPoints[k];
        // The remainder closes the outline: for k = 3 of 4 the edge runs from the last point back
        // to point 0.
        const CPoint3<float>& q = m_pickPoints[(k + 1) % n];
        CPlane3<float> plane;
        plane.point = p;
        // The cross product is square to both edge and scan direction. Edge (10, 0, 0) with scan
        // direction (0, 0, -1) gives (0, 10, 0), so normal (0, 1, 0); reversing the pick order
        // flips it.
        plane.normal = Unit((q - p) * m_scanDirection);
        // This can fail only for want of points, so it does so on the first edge, before either
        // output has gained an entry.
        const HRESULT hr = MovePlaneToPoints(&plane);
        if (Failed(hr))
            return Fail(*this, hr, "Failed to move plane to points", kUnit, fn);
        pPlanes->AddElement(plane);
        pSmoothPlaneFlags->AddElement(true);
    }
    return S_OK;
}

HRESULT CQuadScanSet::Infill(const float& infillPitch, const float& maxGap, const float&, bool* pOutStoppedByObserver,
                             ESurfacingError* pError)
{
    const char* fn = QUAD_FN("Infill");
    // Joined as they came: no stitching to any plane first.
    const auto prepare = [&] {
        return PrepareForInfillingBetweenSections(&m_sections, &m_paramValues, infillPitch, maxGap);
    };
    return InfillOwnSections(prepare, infillPitch, maxGap, pOutStoppedByObserver, pError, kUnit, fn);
}

} // namespace Tavimore::Dezida::Graphics
