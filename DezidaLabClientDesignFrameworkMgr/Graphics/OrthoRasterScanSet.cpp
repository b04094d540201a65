/*
 * Adds a back plane to the section scan set and uses it wherever the base class works with its
 * bottom plane. The plane is derived from the two pick points and the scan direction when the
 * points are set, and is then handed out as a further termination plane and as a further seed.
 * Infilling ties the sections to the back plane at one end and to the bottom plane at the other,
 * joins them to each other, and finally closes the two outer sections downwards.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/OrthoRasterScanSet.h"

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr const char* kUnit = "OrthoRasterScanSet";
#define ORTHO_FN(op) DEZIDA_FN("COrthoRasterScanSet", op)
} // namespace

COrthoRasterScanSet::COrthoRasterScanSet() : CSectionScanSet(eScanSetOrthoRaster) {}

COrthoRasterScanSet::~COrthoRasterScanSet() = default;

// The lambda keeps its own typed pointer to the new object, because ppScanSet only gives access to
// the base type and m_backPlane belongs to this class.
HRESULT COrthoRasterScanSet::GetCopy(CScanSet** ppScanSet)
{
    COrthoRasterScanSet* copy = nullptr;
    const HRESULT hr = HandOutNewCopy(
        ppScanSet, [&copy] { return copy = new COrthoRasterScanSet; }, kUnit, ORTHO_FN("GetCopy"));
    // After the filling: the pick points it sets recompute the copy's back plane.
    if (copy)
        copy->m_backPlane = m_backPlane;
    return hr;
}

// The points must be stored first, as CalculateBackPlane reads them from m_pickPoints. If that
// step fails, the new points stay and m_backPlane may already be overwritten.
HRESULT COrthoRasterScanSet::SetPickPoints(const CDynamicArray<CPoint3<float>>& pickPoints)
{
    const char* fn = ORTHO_FN("SetPickPoints");
    HRESULT hr = SetCheckedPickPoints(pickPoints, pickPoints.GetElementCount() == 2, kUnit, fn);
    if (Failed(hr))
        return hr;
    hr = CalculateBackPlane(&m_backPlane);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to update back plane.", kUnit, fn);
    return S_OK;
}

HRESULT COrthoRasterScanSet::CalculateBackPlane(CPlane3<float>* pPlane)
{
    const char* fn = ORTHO_FN("CalculateBackPlane");
    if (!pPlane)
        return Fail(*this, E_POINTER, "pPlane is null.", kUnit, fn);
    if (m_pickPoints.GetElementCount() != 2)
        return Fail(*this, E_FAIL, "Incorrect number of pick points.", kUnit, fn);
    const CPoint3<float> a = m_pickPoints[0];
    // The two pick points must differ and must not lie along the scan direction, since the cross
    // product is zero in either case and gives no normal.
    const CVector3<float> u = Unit(m_pickPoints[1] - a);
    pPlane->point = a;
    // The double cross product leaves the part of u that is square to the scan direction. With u =
    // (0.6, 0, 0.8) and scan direction (0, 0, 1), the inner product gives (0, -1, 0) and the outer
    // one (1, 0, 0).
    pPlane->normal = Unit(m_scanDirection * Unit(u * m_scanDirection));
    // Comes last, as the plane is moved with the normal just set.
    const HRESULT hr = MovePlaneToIncludeAllPoints(pPlane);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to move termination plane.", kUnit, fn);
    return S_OK;
}

HRESULT COrthoRasterScanSet::GetTerminationPlanes(CDynamicArray<CPlane3<float>>* pPlanes,
                                                  CDynamicArray<bool>* pSmoothPlaneFlags)
{
    const HRESULT hr = AddBaseTerminationPlanes(pPlanes, pSmoothPlaneFlags, kUnit, ORTHO_FN("GetTerminationPlanes"));
    if (Failed(hr))
        return hr;
    // Plane and flag are appended as a pair, so that both lists keep matching indices.
    pPlanes->AddElement(m_backPlane);
    pSmoothPlaneFlags->AddElement(false);
    return S_OK;
}

void COrthoRasterScanSet::MoveBottomPlane(const float& distance)
{
    // A positive distance moves the plane against its normal: with normal (1, 0, 0) a point at x =
    // 5 goes to x = 3 for a distance of 2.
    m_backPlane.point -= m_backPlane.normal * distance;
    CSectionScanSet::MoveBottomPlane(distance);
}

HRESULT COrthoRasterScanSet::GetIntersectionParams(CDynamicArray<CPoint3<float>>* pSeedPoints,
                                                   CDynamicArray<CVector3<float>>* pIntersectVectors)
{
    const char* fn = ORTHO_FN("GetIntersectionParams");
    if (const HRESULT hr = CheckSeedOutputs(pSeedPoints, pIntersectVectors, kUnit, fn); Failed(hr))
        return hr;
    const HRESULT hr = CSectionScanSet::GetIntersectionParams(pSeedPoints, pIntersectVectors);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to get intersect params from base.", kUnit, fn);
    // The centre of mass dropped onto the back plane is the seed, and the plane's normal is the
    // vector at the same index.
    pSeedPoints->AddElement(Project(m_centreOfMass, m_backPlane));
    pIntersectVectors->AddElement(m_backPlane.normal);
    return S_OK;
}

HRESULT COrthoRasterScanSet::PrepareForInfillingBetweenSections(const float& pitch, const float& maxGap)
{
    const char* fn = ORTHO_FN("PrepareForInfillingBetweenSections");
    HRESULT hr = StitchSectionsToFrontOrBackPlane(m_backPlane);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to stich sections to back plane.", kUnit, fn);
    // When the section starts lie nearest the back plane, the call below gets false and true,
    // which picks the section ends for the bottom plane.
    bool startClosest = false;
    hr = FindSectionSideClosestToPlane(m_backPlane, &startClosest);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to find side closest to back plane.", kUnit, fn);
    // The ends away from the back plane go down to the bottom plane.
    return StitchToBottomPlaneAndPrepare(!startClosest, startClosest, pitch, maxGap, kUnit, fn);
}

// The third distance is not used here. A stop by the observer is not an error: the call returns
// success with the flag set, and the infill done up to then remains.
HRESULT COrthoRasterScanSet::Infill(const float& infillPitch, const float& maxGap, const float&,
                                    bool* pOutStoppedByObserver, ESurfacingError* pError)
{
    const char* fn = ORTHO_FN("Infill");
    HRESULT hr = CheckInfillArguments(pOutStoppedByObserver, pError, kUnit, fn);
    if (Failed(hr))
        return hr;
    // Checked before the first and last sections are addressed below.
    if (m_sections.GetElementCount() == 0)
        return Fail(*this, E_FAIL, "There are no sections to infill.", kUnit, fn);
    hr = JoinOwnSectionsAfter(PrepareForInfillingBetweenSections(infillPitch, maxGap), infillPitch, maxGap,
                              pOutStoppedByObserver, kUnit, fn);
    if (Failed(hr) || *pOutStoppedByObserver)
        return hr;
    // The outer sections have a neighbour on one side only, so they are led down to the bottom
    // plane. A single section is both first and last and goes through both calls.
    hr = InfillSectionToPlane(&m_sections[0], m_bottomPlane, infillPitch);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to infill first section to bottom plane.", kUnit, fn);
    if (ObserverStops(pOutStoppedByObserver))
        return S_OK;
    hr = InfillSectionToPlane(&m_sections[m_sections.GetElementCount() - 1], m_bottomPlane, infillPitch);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to infill last section to bottom plane.", kUnit, fn);
    // Only updates the flag, as no work is left to break off.
    ObserverStops(pOutStoppedByObserver);
    return S_OK;
}

} // namespace Tavimore::Dezida::Graphics
