/*
 * Fits planes to the outer edges of a group of sections and drives the infilling that ends on
 * them. Infill passes PrepareForInfillingBetweenSections to InfillOwnSections as a callback, and
 * goes on to the two outermost sections when that call has neither failed nor been stopped.
 * EndPlane and SidePlane do the fitting for the four Calculate methods. Both read m_sections as
 * lists of indices into m_points, so a plane reflects the points held at the moment it is asked
 * for. Between two vectors, * is the cross product.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/RasterScanSet.h"

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr const char* kUnit = "RasterScanSet";
// Joins string literals at compile time, so op must itself be a literal and not a variable.
#define RASTER_FN(op) DEZIDA_FN("CRasterScanSet", op)

} // namespace

CRasterScanSet::CRasterScanSet() : CSectionScanSet(eScanSetRaster) {}

CRasterScanSet::~CRasterScanSet() = default;

HRESULT CRasterScanSet::GetCopy(CScanSet** ppScanSet)
{
    return HandOutNewCopy(
        ppScanSet, [] { return new CRasterScanSet; }, kUnit, RASTER_FN("GetCopy"));
}

// The count test is made here and its result handed on; with any number but three the call fails
// and the pick points already held stay as they were.
HRESULT CRasterScanSet::SetPickPoints(const CDynamicArray<CPoint3<float>>& pickPoints)
{
    return SetCheckedPickPoints(pickPoints, pickPoints.GetElementCount() == 3, kUnit, RASTER_FN("SetPickPoints"));
}

// The plane passes through one end of the middle section with its normal pointing inward, towards
// the other end. The caller's name comes in as function, so a failure is logged under the public
// operation.
HRESULT CRasterScanSet::EndPlane(CPlane3<float>* pPlane, bool back, const char* function)
{
    if (!pPlane)
        return Fail(*this, E_POINTER, "pPlane is null.", kUnit, function);
    const uint32_t count = m_sections.GetElementCount();
    if (count == 0)
        return Fail(*this, E_FAIL, "No sections exist.", kUnit, function);
    // Integer division picks the middle: index 2 of 5 sections, index 2 of 4, index 0 of a single
    // one.
    const CSection& middle = m_sections[count / 2];
    const uint32_t n = middle.GetElementCount();
    if (n < 2)
        return Fail(*this, E_FAIL, "Insufficient points in section.", kUnit, function);
    const CPoint3<float> first = m_points[middle[0]];
    const CPoint3<float> last = m_points[middle[n - 1]];
    const CVector3<float> u = back ? Unit(first - last) : Unit(last - first);
    const CVector3<float>& d = m_scanDirection;
    pPlane->point = back ? last : first;
    // The double cross product removes from u its part along the scan direction d, which leaves
    // the plane parallel to d. With u = (1,0,0) and d = (0,0,1), u * d is (0,-1,0) and d *
    // (0,-1,0) is (1,0,0) again; a slanting u loses its z part first.
    pPlane->normal = Unit(d * Unit(u * d));
    const HRESULT hr = MovePlaneToIncludeAllPoints(pPlane);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to move termination plane.", kUnit, function);
    return S_OK;
}

HRESULT CRasterScanSet::CalculateBackPlane(CPlane3<float>* pPlane)
{
    return EndPlane(pPlane, true, RASTER_FN("CalculateBackPlane"));
}

HRESULT CRasterScanSet::CalculateFrontPlane(CPlane3<float>* pPlane)
{
    return EndPlane(pPlane, false, RASTER_FN("CalculateFrontPlane"));
}

// The plane contains the scan direction and the line from the first to the last point of the outer
// section, so it stands along that section like a wall.
HRESULT CRasterScanSet::SidePlane(CPlane3<float>* pPlane, bool first, const char* function)
{
    if (!pPlane)
        return Fail(*this, E_POINTER, "pPlane is null.", kUnit, function);
    const uint32_t count = m_sections.GetElementCount();
    if (count == 0)
        return Fail(*this, E_FAIL, "No sections exist.", kUnit, function);
    const CSection& own = m_sections[first ? 0 : count - 1];
    const CSection& opposite = m_sections[first ? count - 1 : 0];
    const uint32_t n = own.GetElementCount();
    if (n < 2 || opposite.GetElementCount() == 0)
        return Fail(*this, E_FAIL, "Insufficient points in section.", kUnit, function);
    const CPoint3<float> p0 = m_points[own[0]];
    pPlane->point = p0;
    pPlane->normal = Unit(Unit(m_points[own[n - 1]] - p0) * m_scanDirection);
    // The cross product's sign depends on which way the section was scanned. The first point of
    // the section at the far side settles it: if that point lies below the plane, the normal is
    // turned to face the other sections.
    if (Above(m_points[opposite[0]], *pPlane) < 0.0f)
        pPlane->normal = -pPlane->normal;
    const HRESULT hr = MovePlaneToIncludeAllPointsOnSection(&own, pPlane);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to move plane.", kUnit, function);
    return S_OK;
}

HRESULT CRasterScanSet::CalculateSidePlaneForFirstSection(CPlane3<float>* pPlane)
{
    return SidePlane(pPlane, true, RASTER_FN("CalculateSidePlaneForFirstSection"));
}

HRESULT CRasterScanSet::CalculateSidePlaneForLastSection(CPlane3<float>* pPlane)
{
    return SidePlane(pPlane, false, RASTER_FN("CalculateSidePlaneForLastSection"));
}

// Planes and flags are added in pairs, so entry i of one array belongs to entry i of the other.
// When a side plane fails, the pairs added before it remain in the outputs.
HRESULT CRasterScanSet::GetTerminationPlanes(CDynamicArray<CPlane3<float>>* pPlanes,
                                             CDynamicArray<bool>* pSmoothPlaneFlags)
{
    const char* fn = RASTER_FN("GetTerminationPlanes");
    HRESULT hr = AddBaseTerminationPlanes(pPlanes, pSmoothPlaneFlags, kUnit, fn);
    // The helper has already logged its failure, so the code goes back without a second entry.
    if (Failed(hr))
        return hr;
    CPlane3<float> side;
    hr = CalculateSidePlaneForFirstSection(&side);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to get side plane for first section.", kUnit, fn);
    pPlanes->AddElement(side);
    pSmoothPlaneFlags->AddElement(true);
    hr = CalculateSidePlaneForLastSection(&side);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to get side plane for last section.", kUnit, fn);
    pPlanes->AddElement(side);
    pSmoothPlaneFlags->AddElement(true);
    return S_OK;
}

HRESULT CRasterScanSet::PrepareForInfillingBetweenSections(const float& pitch, const float& maxGap)
{
    const char* fn = RASTER_FN("PrepareForInfillingBetweenSections");
    CPlane3<float> plane;
    HRESULT hr = CalculateBackPlane(&plane);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to get back plane.", kUnit, fn);
    hr = StitchSectionsToFrontOrBackPlane(plane);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to stich sections to back plane.", kUnit, fn);
    // Reuses the same variable, since EndPlane overwrites both point and normal. The front plane
    // is computed after the back stitch and so sees the sections as that stitch left them.
    hr = CalculateFrontPlane(&plane);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to get front plane.", kUnit, fn);
    hr = StitchSectionsToFrontOrBackPlane(plane);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to stich sections to front plane.", kUnit, fn);
    return StitchToBottomPlaneAndPrepare(true, true, pitch, maxGap, kUnit, fn);
}

// The third argument is not used by this kind of scan set.
HRESULT CRasterScanSet::Infill(const float& infillPitch, const float& maxGap, const float&, bool* pOutStoppedByObserver,
                               ESurfacingError* pError)
{
    const char* fn = RASTER_FN("Infill");
    const auto prepare = [&] { return PrepareForInfillingBetweenSections(infillPitch, maxGap); };
    HRESULT hr = InfillOwnSections(prepare, infillPitch, maxGap, pOutStoppedByObserver, pError, kUnit, fn);
    // Failure is tested first, so the flag is read only after InfillOwnSections has succeeded.
    if (Failed(hr) || *pOutStoppedByObserver)
        return hr;
    CPlane3<float> side;
    hr = CalculateSidePlaneForFirstSection(&side);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to get side plane for first section.", kUnit, fn);
    hr = InfillSectionToPlane(&m_sections[0], side, infillPitch);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to infill first section to side plane.", kUnit, fn);
    if (ObserverStops(pOutStoppedByObserver))
        return S_OK;
    hr = CalculateSidePlaneForLastSection(&side);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to get side plane for last section.", kUnit, fn);
    // The index cannot wrap below zero, because computing the side plane has already failed for a
    // set without sections.
    hr = InfillSectionToPlane(&m_sections[m_sections.GetElementCount() - 1], side, infillPitch);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to infill last section to side plane.", kUnit, fn);
    // The return value is not needed here: a stop is reported through the flag, and the work is
    // done either way.
    ObserverStops(pOutStoppedByObserver);
    return S_OK;
}

} // namespace Tavimore::Dezida::Graphics
