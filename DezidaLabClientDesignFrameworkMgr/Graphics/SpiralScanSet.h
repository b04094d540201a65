// CSpiralScanSet: one continuous path that winds around a vertical axis and ends at the centre of
// the winding; no sections. Its infill cuts the path with a fan of vertical planes (slices) through
// the last point, about one pitch apart at the outermost point, and turns each slice into a line of
// points from the bottom plane up across every winding to the centre; a gap wider than the largest
// gap on a slice is reported as a surfacing error, not a failure. The limiting polygon is the first
// full turn of the path. Two pick points, the first the centre of the winding.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/ScanSet.h"

namespace Tavimore::Dezida::Graphics {

class DEZIDA_API CSpiralScanSet : public CScanSet {
public:
    // The crossings of one slice plane with the path, in path order.
    struct SSlice {
        CDynamicArray<CPoint3<float>> points{0, 1000};
        CPlane3<float> plane;
    };
    using CSliceList = CDynamicArray<SSlice>;

    CSpiralScanSet();
    // The infill fails on a scan set without points; the copy carries every point, scanned and
    // infilled.
    DEZIDA_SCAN_SET_KIND(CSpiralScanSet);

    // The box with its floor lowered by twice the offset distance.
    HRESULT GetSurfacingBoundingBox(const float& offsetDistance, CPoint3<float>* pMinPoint,
                                    CPoint3<float>* pMaxPoint) override;
    SLimitingPolygon GetLimitingPolygon() override;

    // Joins consecutive slice points closer than the pitch; a gap above maxGap after the first pair
    // sets the error and stops.
    HRESULT InfillSection(const CDynamicArray<CPoint3<float>>& slicePoints, const float& pitch, const float& maxGap,
                          ESurfacingError* pError);
    // Adds the line's crossing with each slice first ... last that it meets; indices outside the
    // list are skipped.
    HRESULT IntersectSectionsBetweenScanPoints(const CLine3<float>& line, const int& first, const int& last,
                                               CSliceList* pOutSections);
    // The same for a segment across the angle 0: a negative index s stands for s + slice count.
    HRESULT IntersectSectionsBetweenScanPointsWithRollOver(const CLine3<float>& line, const int& first, const int& last,
                                                           CSliceList* pOutSections);

private:
    // n points from a towards b, each one step further than the one before.
    void AppendSteps(const CPoint3<float>& a, const CPoint3<float>& b, uint32_t n);
    static void IntersectSlice(const CLine3<float>& line, SSlice& slice);
};

} // namespace Tavimore::Dezida::Graphics
