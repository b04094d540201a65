/*
 * Holds the points of a scan and keeps their box, centre of mass and bottom plane up to date as
 * each one arrives. The AddPoint and AddPoints overloads defined here end in AppendPoint, and so
 * do the points that AppendBetween creates, so infilled points count in those figures too. The
 * remaining methods give out these results or serve as shared argument checks, which log failures
 * under the unit and function their caller passes. Above gives the signed distance from a plane
 * along its normal, and negative means below.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/ScanSet.h"

#include <algorithm>

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr const char* kUnit = "ScanSet";
#define SCANSET_FN(op) DEZIDA_FN("CScanSet", op)
} // namespace

CScanSetObserver::~CScanSetObserver() = default;

void SLimitingPolygon::Add(float x, float y)
{
    // The first pair sets the bounds outright, so no starting values can leak into them. The test
    // has to run before the pair is added.
    if (pairs.GetElementCount() == 0) {
        minX = maxX = x;
        minY = maxY = y;
    } else {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    pairs.AddElement(SXYPair{x, y});
}

CScanSet::CScanSet(uint32_t type) : m_type(type)
{
    // The plane starts far out along the scan direction, so that points nearer than that lie below
    // it and the first of them pulls it down to itself.
    m_bottomPlane.normal = m_scanDirection;
    m_bottomPlane.point = {float(double(m_scanDirection.x) * kFarDistance),
                           float(double(m_scanDirection.y) * kFarDistance),
                           float(double(m_scanDirection.z) * kFarDistance)};
}

CScanSet::~CScanSet() = default;

void CScanSet::AppendPoint(const CPoint3<float>& point)
{
    const CPoint3<float> p = point; // the source may lie in the storage that grows
    AppendGrowing(m_points, p);
    m_min = {std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z)};
    m_max = {std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z)};
    // A running mean, which needs the count to include p already. For x values 0, 6 and 3 it goes
    // 0, then 0 + 6/2 = 3, then 3 + 0/3 = 3.
    m_centreOfMass += (p - m_centreOfMass) / float(m_points.GetElementCount());
    // The plane moves down to the lowest point so far and keeps its normal; a higher point leaves
    // it alone.
    if (Above(p, m_bottomPlane) < 0.0f)
        m_bottomPlane.point = p;
}

// Takes the squared distance and returns how many points to put between two ends so that the steps
// become shorter than the pitch. For d2 = 100 and pitch 3 it gives 3 points, hence four steps of
// 2.5. A gap no longer than the pitch gives 0.
uint32_t CScanSet::PointsForGap(float d2, float pitch)
{
    // The negated tests also turn away a NaN in either argument.
    if (!(pitch > 0.0f) || !(pitch * pitch < d2))
        return 0;
    const float n = Floor(Sqrt(d2) / pitch);
    // A pitch too small for the gap to count out in 32 bits is no pitch to infill with.
    return n < 4294967296.0f ? uint32_t(n) : 0u;
}

// Both ends are taken by value, since they may come from m_points, whose storage can move as it
// grows. The ends themselves are not added again: from 0 to 8 with n = 3 the new points lie at 2,
// 4 and 6. pNewIndices may be null.
void CScanSet::AppendBetween(CPoint3<float> a, CPoint3<float> b, uint32_t n, CDynamicArray<unsigned>* pNewIndices)
{
    const CVector3<float> ab = b - a;
    for (uint32_t k = 1; k <= n; ++k) {
        AppendPoint(a + (ab * float(k)) / float(n + 1));
        if (pNewIndices)
            pNewIndices->AddElement(m_points.GetElementCount() - 1);
    }
}

// Exact only for a normal of length 1. With the plane z = 2 facing up, a point at z = 5 is 3 above
// and lands on z = 2.
CPoint3<float> CScanSet::Project(const CPoint3<float>& p, const CPlane3<float>& plane)
{
    return p - plane.normal * Above(p, plane);
}

HRESULT CScanSet::AddPoint(const CPoint3<float>& point)
{
    AppendPoint(point);
    return S_OK;
}

HRESULT CScanSet::AddPoint(const float& x, const float& y, const float& z)
{
    const HRESULT hr = AddPoint(CPoint3<float>(x, y, z));
    if (Failed(hr))
        return Fail(*this, hr, "Failed to add point.", kUnit, SCANSET_FN("AddPoint"));
    return S_OK;
}

// Narrows to float before storing, so fine detail in large coordinates is lost: 16777217 becomes
// 16777216.
HRESULT CScanSet::AddPoint(const double& x, const double& y, const double& z)
{
    const HRESULT hr = AddPoint(CPoint3<float>(float(x), float(y), float(z)));
    if (Failed(hr))
        return Fail(*this, hr, "Failed to add point.", kUnit, SCANSET_FN("AddPoint"));
    return S_OK;
}

namespace {
// Stops at the first point that fails and keeps those before it. A null array is refused even for
// a count of 0, and before add can read from it.
template <class Add>
HRESULT AddEach(CScanSet& set, const void* pPoints, unsigned count, Add add)
{
    set.ClearDescription();
    if (!pPoints)
        return Fail(set, E_FAIL, "pPoints is null", kUnit, SCANSET_FN("AddPoints"));
    for (unsigned i = 0; i < count; ++i) {
        const HRESULT hr = add(i);
        if (Failed(hr))
            return Fail(set, hr, "Failed to add point in array of points.", kUnit, SCANSET_FN("AddPoints"));
    }
    return S_OK;
}
} // namespace

HRESULT CScanSet::AddPoints(const CPoint3<float>* pPoints, const unsigned& count)
{
    return AddEach(*this, pPoints, count, [&](unsigned i) { return AddPoint(pPoints[i]); });
}

// count is in points, not floats: 2 points read the six values at 0 to 5.
HRESULT CScanSet::AddPoints(const float* pPoints, const unsigned& count)
{
    return AddEach(*this, pPoints, count,
                   [&](unsigned i) { return AddPoint(pPoints[3 * i], pPoints[3 * i + 1], pPoints[3 * i + 2]); });
}

HRESULT CScanSet::AddPoints(const double* pPoints, const unsigned& count)
{
    return AddEach(*this, pPoints, count,
                   [&](unsigned i) { return AddPoint(pPoints[3 * i], pPoints[3 * i + 1], pPoints[3 * i + 2]); });
}

HRESULT CScanSet::ScanSetComplete() { return S_OK; }

HRESULT CScanSet::GetBoundingBox(CPoint3<float>* pMinPoint, CPoint3<float>* pMaxPoint)
{
    ClearDescription();
    if (!pMinPoint)
        return Fail(*this, E_FAIL, "pMinPoint is null.", kUnit, SCANSET_FN("GetBoundingBox"));
    if (!pMaxPoint)
        return Fail(*this, E_FAIL, "pMaxPoint is null.", kUnit, SCANSET_FN("GetBoundingBox"));
    *pMinPoint = m_min;
    *pMaxPoint = m_max;
    return S_OK;
}

// The first argument is ignored here, so the result is the plain bounding box.
HRESULT CScanSet::GetSurfacingBoundingBox(const float&, CPoint3<float>* pMinPoint, CPoint3<float>* pMaxPoint)
{
    ClearDescription();
    if (!pMinPoint)
        return Fail(*this, E_FAIL, "pMinPoint is null.", kUnit, SCANSET_FN("GetSurfacingBoundingBox"));
    if (!pMaxPoint)
        return Fail(*this, E_FAIL, "pMaxPoint is null.", kUnit, SCANSET_FN("GetSurfacingBoundingBox"));
    *pMinPoint = m_min;
    *pMaxPoint = m_max;
    return S_OK;
}

HRESULT CScanSet::GetCentreOfMass(CPoint3<float>* pCentreOfMass)
{
    ClearDescription();
    if (!pCentreOfMass)
        return Fail(*this, E_FAIL, "pCentreOfMass is null.", kUnit, SCANSET_FN("GetCentreOfMass"));
    *pCentreOfMass = m_centreOfMass;
    return S_OK;
}

void CScanSet::SetScanDirection(const CVector3<float>& direction)
{
    // The direction must not be zero, since it is divided by its length; Above and Project rely on
    // the unit normal this gives.
    m_scanDirection = direction / direction.GetLength();
    m_bottomPlane.normal = m_scanDirection;
    // Points that were above the plane may lie below it once it has turned, so all of them are
    // tested again. This loop can only lower the plane.
    for (const CPoint3<float>& p : m_points)
        if (Above(p, m_bottomPlane) < 0.0f)
            m_bottomPlane.point = p;
}

CDynamicArray<CPoint3<float>> CScanSet::GetPickPoints()
{
    return CDynamicArray<CPoint3<float>>(m_pickPoints, m_pickPoints.GetGrowthStep());
}

HRESULT CScanSet::SetPickPoints(const CDynamicArray<CPoint3<float>>& pickPoints)
{
    // Without this test, passing the set's own array would empty it before it was copied.
    if (&pickPoints == &m_pickPoints)
        return S_OK;
    m_pickPoints.RemoveAll(false);
    m_pickPoints.AddElements(pickPoints);
    return S_OK;
}

HRESULT CScanSet::SetCheckedPickPoints(const CDynamicArray<CPoint3<float>>& pickPoints, bool countFits,
                                       const char* unit, const char* function)
{
    if (!countFits)
        return Fail(*this, E_FAIL, "Incorrect number of pick points.", unit, function);
    // The qualified name calls the base version directly. A virtual call would return to the
    // override that called this helper and never end.
    const HRESULT hr = CScanSet::SetPickPoints(pickPoints);
    if (Failed(hr))
        return Fail(*this, hr, "Base failed to add pick points.", unit, function);
    return S_OK;
}

// Both outputs are checked before either is filled, so the two arrays cannot get out of step
// through a null.
HRESULT CScanSet::CheckPlaneOutputs(const CDynamicArray<CPlane3<float>>* pPlanes,
                                    const CDynamicArray<bool>* pSmoothPlaneFlags, const char* unit,
                                    const char* function)
{
    if (!pPlanes)
        return Fail(*this, E_POINTER, "pPlanes is null.", unit, function);
    if (!pSmoothPlaneFlags)
        return Fail(*this, E_POINTER, "pSmoothPlaneFlags is null.", unit, function);
    return S_OK;
}

HRESULT CScanSet::AddBaseTerminationPlanes(CDynamicArray<CPlane3<float>>* pPlanes,
                                           CDynamicArray<bool>* pSmoothPlaneFlags, const char* unit,
                                           const char* function)
{
    HRESULT hr = CheckPlaneOutputs(pPlanes, pSmoothPlaneFlags, unit, function);
    if (Failed(hr))
        return hr;
    // Qualified for the same reason as in SetCheckedPickPoints: overrides reach this line
    // themselves.
    hr = CScanSet::GetTerminationPlanes(pPlanes, pSmoothPlaneFlags);
    if (Failed(hr))
        return Fail(*this, hr, "Base failed to add termination planes.", unit, function);
    return S_OK;
}

HRESULT CScanSet::GetTerminationPlanes(CDynamicArray<CPlane3<float>>* pPlanes, CDynamicArray<bool>* pSmoothPlaneFlags)
{
    const HRESULT hr = CheckPlaneOutputs(pPlanes, pSmoothPlaneFlags, kUnit, SCANSET_FN("GetTerminationPlanes"));
    if (Failed(hr))
        return hr;
    pPlanes->AddElement(m_bottomPlane);
    pSmoothPlaneFlags->AddElement(true);
    return S_OK;
}

SLimitingPolygon CScanSet::GetLimitingPolygon() { return {}; }

// A positive distance moves the plane down, against its normal, and a negative one raises it. With
// the normal (0,0,1) and the point at z = 2, a distance of 3 gives z = -1.
void CScanSet::MoveBottomPlane(const float& distance) { m_bottomPlane.point -= m_bottomPlane.normal * distance; }

HRESULT CScanSet::GetIntersectionParams(CDynamicArray<CPoint3<float>>* pSeedPoints,
                                        CDynamicArray<CVector3<float>>* pIntersectVectors)
{
    const HRESULT hr = CheckSeedOutputs(pSeedPoints, pIntersectVectors, kUnit, SCANSET_FN("GetIntersectionParams"));
    if (Failed(hr))
        return hr;
    // The seed is the foot of the centre of mass on the bottom plane, so a line from it along the
    // normal passes through that centre.
    pSeedPoints->AddElement(Project(m_centreOfMass, m_bottomPlane));
    pIntersectVectors->AddElement(m_bottomPlane.normal);
    return S_OK;
}

HRESULT CScanSet::CheckSeedOutputs(const CDynamicArray<CPoint3<float>>* pSeedPoints,
                                   const CDynamicArray<CVector3<float>>* pIntersectVectors, const char* unit,
                                   const char* function)
{
    if (!pSeedPoints)
        return Fail(*this, E_POINTER, "pSeedPoints is null.", unit, function);
    if (!pIntersectVectors)
        return Fail(*this, E_POINTER, "pIntersectVectors is null.", unit, function);
    return S_OK;
}

// Each output is reset as soon as it is known to exist, so a later failure still leaves no stale
// error or stop flag behind.
HRESULT CScanSet::CheckInfillArguments(bool* pOutStoppedByObserver, ESurfacingError* pError, const char* unit,
                                       const char* function)
{
    if (!pError)
        return Fail(*this, E_FAIL, "pError cannot be null.", unit, function);
    *pError = eSurfacingErrorNone;
    if (!pOutStoppedByObserver)
        return Fail(*this, E_FAIL, "pOutStoppedByObserver cannot be null.", unit, function);
    *pOutStoppedByObserver = false;
    // ObserverStops uses the observer without a null test and depends on this check having passed.
    if (!m_observer)
        return Fail(*this, E_FAIL, "Observer must be set before infilling.", unit, function);
    return S_OK;
}

// Writes the flag only on a stop and does not clear it; CheckInfillArguments sets it to false
// beforehand.
bool CScanSet::ObserverStops(bool* pOutStoppedByObserver)
{
    if (m_observer->ShouldContinue())
        return false;
    *pOutStoppedByObserver = true;
    return true;
}

} // namespace Tavimore::Dezida::Graphics
