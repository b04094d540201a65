/*
 * Keeps a top plane in step with the points of a section scan set and hands that plane out as the
 * termination plane for surfacing. Points reach it through AddPoint, or again through
 * SetScanDirection, and both pass them to FollowTop, which alone decides whether the plane moves.
 * Infilling, stitching, copying and pick point checks go through base class helpers, which get
 * this set's sections, its plane or a small callable.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/FreeBoundScanSet.h"

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr const char* kUnit = "FreeBoundScanSet";
#define FREEBOUND_FN(op) DEZIDA_FN("CFreeBoundScanSet", op)
} // namespace

CFreeBoundScanSet::CFreeBoundScanSet() : CSectionScanSet(eScanSetFreeBound)
{
    m_topPlane.normal = -m_scanDirection;
    // The plane starts kFarDistance from the origin, against the scan direction: a direction of
    // (0, 0, -1) puts it at z = +kFarDistance. The product is formed in double and narrowed to
    // float last.
    m_topPlane.point = {float(-kFarDistance * double(m_scanDirection.x)),
                        float(-kFarDistance * double(m_scanDirection.y)),
                        float(-kFarDistance * double(m_scanDirection.z))};
}

CFreeBoundScanSet::~CFreeBoundScanSet() = default;

void CFreeBoundScanSet::FollowTop(const CPoint3<float>& point)
{
    // Only the plane's point moves; the normal belongs to the scan direction. A point for which
    // Above gives exactly zero changes nothing.
    if (Above(point, m_topPlane) < 0.0f)
        m_topPlane.point = point;
}

HRESULT CFreeBoundScanSet::AddPoint(const CPoint3<float>& point)
{
    ClearDescription();
    // The copy keeps the coordinates valid for FollowTop even if the argument refers to storage
    // that the base call changes.
    const CPoint3<float> p = point;
    const HRESULT hr = CSectionScanSet::AddPoint(p);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to add point to base scan set.", kUnit, FREEBOUND_FN("AddPoint"));
    // Runs only once the base has accepted the point, so a failed add leaves the plane where it
    // was.
    FollowTop(p);
    return S_OK;
}

void CFreeBoundScanSet::SetScanDirection(const CVector3<float>& direction)
{
    CSectionScanSet::SetScanDirection(direction);
    // The new normal must be in place before the loop, because FollowTop measures each stored
    // point against m_topPlane.
    m_topPlane.normal = -m_scanDirection;
    for (const CPoint3<float>& p : m_points)
        FollowTop(p);
}

HRESULT CFreeBoundScanSet::GetCopy(CScanSet** ppScanSet)
{
    const auto make = [this] {
        auto* copy = new CFreeBoundScanSet;
        // The constructor has just given the copy its far starting plane, so the current one
        // replaces it here.
        copy->m_topPlane = m_topPlane;
        return copy;
    };
    return HandOutNewCopy(ppScanSet, make, kUnit, FREEBOUND_FN("GetCopy"));
}

HRESULT CFreeBoundScanSet::GetSurfacingBoundingBox(const float& offsetDistance, CPoint3<float>* pMinPoint,
                                                   CPoint3<float>* pMaxPoint)
{
    return WidenedSurfacingBox(offsetDistance, pMinPoint, pMaxPoint, [&](CPoint3<float>& low, CPoint3<float>& high) {
        // An offset of 0.5 gives a grow of 2, so each side of the box becomes 4 longer.
        const float grow = 4.0f * offsetDistance;
        low = {low.x - grow, low.y - grow, low.z - grow};
        high = {high.x + grow, high.y + grow, high.z + grow};
    });
}

HRESULT CFreeBoundScanSet::SetPickPoints(const CDynamicArray<CPoint3<float>>& pickPoints)
{
    return SetCheckedPickPoints(pickPoints, pickPoints.GetElementCount() >= 4, kUnit, FREEBOUND_FN("SetPickPoints"));
}

HRESULT CFreeBoundScanSet::GetTerminationPlanes(CDynamicArray<CPlane3<float>>* pPlanes,
                                                CDynamicArray<bool>* pSmoothPlaneFlags)
{
    const HRESULT hr = CheckPlaneOutputs(pPlanes, pSmoothPlaneFlags, kUnit, FREEBOUND_FN("GetTerminationPlanes"));
    if (Failed(hr))
        return hr;
    // Plane and flag are added as a pair, so each array gains one entry.
    pPlanes->AddElement(m_topPlane);
    pSmoothPlaneFlags->AddElement(true);
    return S_OK;
}

HRESULT CFreeBoundScanSet::PrepareForInfillingBetweenSections(const float& pitch, const float& maxGap)
{
    // Resolves to the inherited four-argument overload, which works on the sections and parameter
    // values passed by address.
    const HRESULT hr = PrepareForInfillingBetweenSections(&m_sections, &m_paramValues, pitch, maxGap);
    if (Failed(hr))
        return Fail(*this, hr, "Base failed to prepare for infilling.", kUnit,
                    FREEBOUND_FN("PrepareForInfillingBetweenSections"));
    return S_OK;
}

HRESULT CFreeBoundScanSet::StitchSectionsToTopPlane(const bool& start, const bool& end)
{
    StitchSectionsToPlane(m_sections, m_topPlane, start, end);
    return S_OK;
}

HRESULT CFreeBoundScanSet::Infill(const float& infillPitch, const float& maxGap, const float&,
                                  bool* pOutStoppedByObserver, ESurfacingError* pError)
{
    const char* fn = FREEBOUND_FN("Infill");
    // Wrapped in a callable so that InfillOwnSections can run the preparation itself. It captures
    // by reference and is valid only during this call.
    const auto prepare = [&] { return PrepareForInfillingBetweenSections(infillPitch, maxGap); };
    return InfillOwnSections(prepare, infillPitch, maxGap, pOutStoppedByObserver, pError, kUnit, fn);
}

} // namespace Tavimore::Dezida::Graphics
