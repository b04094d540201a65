/*
 * Fills the gaps in a scan that winds in towards its last point, and outlines its first turn.
 * Infill stands a fan of vertical planes on the axis through the last point, puts steps between
 * neighbouring path points and notes on each plane where the path crosses it. Each crossed plane
 * is then filled from the bottom plane through its crossings to the centre. The path is walked in
 * stored order and its last point taken as the centre, so both depend on the order in which points
 * were added.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/SpiralScanSet.h"

#include <algorithm>
#include <cmath>

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr const char* kUnit = "SpiralScanSet";
#define SPIRAL_FN(op) DEZIDA_FN("CSpiralScanSet", op)

constexpr double kTwoPi = 6.283185307179586;
// This float lies just above kTwoPi, so an angle that reaches it also passes the tests against
// kTwoPi made in double.
constexpr float kTwoPiF = 6.2831854820251465f;
constexpr float kSliceTolerance = 0.02f;
// Consecutive path points closer than this (squared) are one point to the outline.
constexpr double kSamePointSquared = 9.999999747378752e-06;

// Shifts the negative half of the ATan2 range up by a full turn, so -pi/2 becomes 3pi/2. Infill
// divides the result by the slice angle to get a slice index, which must not be negative.
float AngleAround(const CPoint3<float>& p, const CPoint3<float>& centre)
{
    float a = ATan2(p.y - centre.y, p.x - centre.x);
    if (a < 0.0f)
        a += kTwoPiF;
    return a;
}
} // namespace

CSpiralScanSet::CSpiralScanSet() : CScanSet(eScanSetSpiral) {}

CSpiralScanSet::~CSpiralScanSet() = default;

// Cuts the gap into n + 1 equal parts and appends the n inner points; a and b are not added. From
// 0 to 10 with n = 4 the step is 2, giving 2, 4, 6 and 8. With n = 0 nothing is added.
void CSpiralScanSet::AppendSteps(const CPoint3<float>& a, const CPoint3<float>& b, uint32_t n)
{
    const CVector3<float> step = (b - a) / float(n + 1);
    CPoint3<float> p = a;
    for (uint32_t k = 0; k < n; ++k) {
        p += step;
        AppendPoint(p);
    }
}

HRESULT CSpiralScanSet::GetCopy(CScanSet** ppScanSet)
{
    if (!ppScanSet)
        return Fail(*this, E_POINTER, "ppScanSet must not be null.", kUnit, SPIRAL_FN("GetCopy"));
    // The copy is handed out before it is filled, so after a failure below the caller still holds
    // it, perhaps without its points.
    auto* copy = new CSpiralScanSet;
    *ppScanSet = copy;
    copy->SetScanDirection(m_scanDirection);
    if (const unsigned count = m_points.GetElementCount()) {
        // Reads the point array as plain floats, which relies on CPoint3<float> being three packed
        // floats; count is in points, not floats.
        const HRESULT hr = copy->AddPoints(reinterpret_cast<const float*>(m_points.GetData()), count);
        if (Failed(hr)) {
            AppendDescription(*copy);
            return Fail(*this, hr, "Failed to add scan points to copy scanset.", kUnit, SPIRAL_FN("GetCopy"));
        }
    }
    if (m_pickPoints.GetElementCount() > 0)
        copy->SetPickPoints(m_pickPoints);
    return S_OK;
}

HRESULT CSpiralScanSet::GetSurfacingBoundingBox(const float& offsetDistance, CPoint3<float>* pMinPoint,
                                                CPoint3<float>* pMaxPoint)
{
    return WidenedSurfacingBox(offsetDistance, pMinPoint, pMaxPoint,
                               [&](CPoint3<float>& low, CPoint3<float>&) { low.z -= 2.0f * offsetDistance; });
}

HRESULT CSpiralScanSet::SetPickPoints(const CDynamicArray<CPoint3<float>>& pickPoints)
{
    // The condition passed on holds for exactly two pick points; GetLimitingPolygon takes the
    // first as its centre.
    return SetCheckedPickPoints(pickPoints, pickPoints.GetElementCount() == 2, kUnit, SPIRAL_FN("SetPickPoints"));
}

void CSpiralScanSet::IntersectSlice(const CLine3<float>& line, SSlice& slice)
{
    CPoint3<float> crossing;
    if (slice.plane.IntersectLine(line, kSliceTolerance, crossing))
        slice.points.AddElement(crossing);
}

HRESULT CSpiralScanSet::IntersectSectionsBetweenScanPoints(const CLine3<float>& line, const int& first, const int& last,
                                                           CSliceList* pOutSections)
{
    if (!pOutSections)
        return Fail(*this, E_FAIL, "pOutSections is null.", kUnit, SPIRAL_FN("IntersectSectionsBetweenScanPoints"));
    // With 64-bit indices ++s cannot overflow, even when last is the largest int.
    const int64_t count = pOutSections->GetElementCount();
    for (int64_t s = std::max<int64_t>(first, 0); s <= last && s < count; ++s)
        IntersectSlice(line, (*pOutSections)[uint32_t(s)]);
    return S_OK;
}

// Takes a range that runs over the zero angle: a negative first counts back from the end of the
// list. With 65 slices, -2 to 1 visits 63, 64, 0 and 1.
HRESULT CSpiralScanSet::IntersectSectionsBetweenScanPointsWithRollOver(const CLine3<float>& line, const int& first,
                                                                       const int& last, CSliceList* pOutSections)
{
    if (!pOutSections)
        return Fail(*this, E_FAIL, "pOutSections is null.", kUnit,
                    SPIRAL_FN("IntersectSectionsBetweenScanPointsWithRollOver"));
    const int64_t count = pOutSections->GetElementCount();
    for (int64_t s = first; s <= last; ++s) {
        const int64_t slice = s < 0 ? s + count : s;
        if (slice >= 0 && slice < count)
            IntersectSlice(line, (*pOutSections)[uint32_t(slice)]);
    }
    return S_OK;
}

// Appends steps between neighbouring slicePoints, not the slicePoints themselves. A gap above
// maxGap still returns S_OK and is told only through pError, so callers must check both; steps
// added before that gap stay.
HRESULT CSpiralScanSet::InfillSection(const CDynamicArray<CPoint3<float>>& slicePoints, const float& pitch,
                                      const float& maxGap, ESurfacingError* pError)
{
    if (!pError)
        return Fail(*this, E_FAIL, "pError cannot be null.", kUnit, SPIRAL_FN("InfillSection"));
    *pError = eSurfacingErrorNone;
    const float maxGap2 = maxGap * maxGap;
    for (uint32_t k = 1; k < slicePoints.GetElementCount(); ++k) {
        const CPoint3<float>& a = slicePoints[k - 1];
        const CPoint3<float>& b = slicePoints[k];
        const float d2 = DistanceSquared(a, b);
        // The drop from the bottom point to the first crossing may be as long as it is.
        if (maxGap2 < d2 && k != 1) {
            *pError = eSurfacingErrorGapTooLarge;
            return S_OK;
        }
        AppendSteps(a, b, PointsForGap(d2, pitch));
    }
    return S_OK;
}

HRESULT CSpiralScanSet::Infill(const float& infillPitch, const float& maxGap, const float& tolerance,
                               bool* pOutStoppedByObserver, ESurfacingError* pError)
{
    const char* fn = SPIRAL_FN("Infill");
    HRESULT hr = CheckInfillArguments(pOutStoppedByObserver, pError, kUnit, fn);
    if (Failed(hr))
        return hr;
    const uint32_t n = m_points.GetElementCount();
    if (n == 0)
        return Fail(*this, E_FAIL, "No points in scan set.", kUnit, fn);
    const float pitch = infillPitch;

    const CPoint3<float> centre = m_points[n - 1];
    const CLine3<float> axis(centre, CVector3<float>(0.0f, 0.0f, 1.0f));
    float radius = 0.0f;
    for (const CPoint3<float>& p : m_points) {
        float d = 0.0f;
        axis.DistanceToPoint(p, tolerance, d);
        radius = std::max(radius, d);
    }
    const float r2 = radius * radius;
    // The angle whose tangent is pitch / radius, so neighbouring slices are about one pitch apart
    // at the outermost point. Radius 10 and pitch 1 give about 0.0997, and a fan of 65 slices: one
    // at 0 and 64 more until the angle reaches a full turn.
    const float theta = ACos(Sqrt(r2 / (pitch * pitch + r2)));
    // A slice angle that no longer moves a float near a full turn would never close the fan.
    if (!(pitch > 0.0f) || !(theta > 0.0f) || kTwoPiF + theta == kTwoPiF)
        return Fail(*this, E_INVALIDARG, "Infill pitch is too small for the radius of the scan.", kUnit, fn);

    CSliceList slices(0, 1000);
    auto addSlice = [&](float angle) {
        SSlice slice;
        slice.plane.point = centre;
        slice.plane.normal = CVector3<float>(-Sin(angle), Cos(angle), 0.0f); // (0, 1, 0) turned by angle
        slices.AddElement(std::move(slice));
    };
    addSlice(0.0f);
    float angle = 0.0f;
    do {
        angle += theta;
        addSlice(angle);
        if (ObserverStops(pOutStoppedByObserver))
            return S_OK;
    } while (double(angle) < kTwoPi);
    const float sliceCount = float(slices.GetElementCount());

    float previous = AngleAround(m_points[0], centre);
    for (uint32_t k = 1; k < n; ++k) {
        // Copied, not referenced, because AppendSteps grows m_points. The loop runs to the n taken
        // before, so the added steps are not walked as path points.
        const CPoint3<float> a = m_points[k - 1];
        const CPoint3<float> b = m_points[k];
        const float d2 = DistanceSquared(a, b);
        AppendSteps(a, b, PointsForGap(d2, pitch));
        const float current = AngleAround(b, centre);
        // A segment without length has no direction to cross a slice with.
        if (d2 > 0.0f) {
            const CLine3<float> line(a, b - a);
            const float lo = std::min(previous, current) / theta;
            const float hi = std::max(previous, current) / theta;
            // Each plane extends to both sides of the axis, so the index range picks the slices on
            // the segment's own side. A span above half the fan means the segment passes the zero
            // angle. With 65 slices, lo = 1.5 and hi = 62.2 give -2 to 1 instead of 2 to 62.
            if (hi - lo <= sliceCount * 0.5f)
                hr = IntersectSectionsBetweenScanPoints(line, int(Ceil(lo)), int(Floor(hi)), &slices);
            else
                hr = IntersectSectionsBetweenScanPointsWithRollOver(line, int(Ceil(hi) - sliceCount), int(Floor(lo)),
                                                                    &slices);
            if (Failed(hr))
                return Fail(*this, hr, "Failed to intersect sections.", kUnit, fn);
        }
        // A stop is no failure: the call returns S_OK and the steps added so far stay in the set.
        if (ObserverStops(pOutStoppedByObserver))
            return S_OK;
        previous = current;
    }

    for (SSlice& slice : slices) {
        if (slice.points.GetElementCount() == 0)
            continue;
        const CPoint3<float> foot = Project(slice.points[0], m_bottomPlane);
        slice.points.AddElement(foot);
        // Brings the foot to the front: crossings c0, c1 become foot, c0, c1, and with the centre
        // added below the slice runs from the bottom plane to the centre. InfillSection exempts
        // the first gap from maxGap, so the foot must come first.
        std::rotate(slice.points.begin(), slice.points.end() - 1, slice.points.end());
        hr = AddPoint(foot);
        if (Failed(hr))
            return Fail(*this, hr, "Failed to add point on bottom plane.", kUnit, fn);
        slice.points.AddElement(centre);
        hr = InfillSection(slice.points, pitch, maxGap, pError);
        if (Failed(hr))
            return Fail(*this, hr, "Failed to infill section.", kUnit, fn);
        if (*pError != eSurfacingErrorNone)
            return S_OK;
        if (ObserverStops(pOutStoppedByObserver))
            return S_OK;
    }
    return S_OK;
}

// Follows the path from its first point and adds up the angle turned around the centre, stopping
// at one full turn. The point that completes the turn is left out. Without points the polygon is
// empty.
SLimitingPolygon CSpiralScanSet::GetLimitingPolygon()
{
    SLimitingPolygon polygon;
    const uint32_t count = m_points.GetElementCount();
    if (count == 0)
        return polygon;
    const CPoint3<float> p0 = m_points[0];
    polygon.Add(p0.x, p0.y);
    CPoint3<float> m = m_pickPoints.GetElementCount() ? m_pickPoints[0] : m_centreOfMass;
    // The centre takes the height of each point in turn, so the radii are level and a change in
    // height does not count as turning.
    m.z = p0.z;
    CVector3<float> previous = p0 - m;
    float turned = 0.0f;
    for (uint32_t k = 1; k < count; ++k) {
        const CPoint3<float>& p = m_points[k];
        if (!(double(DistanceSquared(m_points[k - 1], p)) > kSamePointSquared))
            continue;
        m.z = p.z;
        const CVector3<float> r = p - m;
        // Rounding can carry the cosine of nearly parallel radii just past 1.
        const float cosine = std::clamp(float((previous % r) / (previous.GetLength() * r.GetLength())), -1.0f, 1.0f);
        float phi = ACos(cosine);
        // ACos gives the angle but not its sense, which the scan direction decides. A step of 0.1
        // against the expected sense counts as about 6.18, so it nearly uses up the turn at once.
        if (!(r % (previous * m_scanDirection) > 0.0f))
            phi = kTwoPiF - phi;
        turned += phi;
        if (double(turned) >= kTwoPi)
            break;
        polygon.Add(p.x, p.y);
        previous = r;
    }
    return polygon;
}

} // namespace Tavimore::Dezida::Graphics
