// The extraction family of the point-set entity: values read out of the point set without new
// geometry (centre, extremes, flat arrays of one per-point kind over all sections) and the principal
// axes.
//
// The array members empty the result and fill it in section and point order. With skip_flagged the
// flagged points (status non-zero) are left out, so two arrays taken with the same flag stay paired
// point by point. Every refusal comes before the result is touched: a null result (reason 0
// "pExtracted"), a first section without the kind (reason 0 "m_pointSet.GetHead()->Nms", ...; for
// the points a count outside [1, 1e9], reason 5 "m_pointSet.GetNumPts()"), a later section holding
// fewer values than points (reason 4).
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/Types/VUZ_ValueArrays.h"

#include <cstdint>

namespace VUZ {

class CPlane3f;
class CPointSet;

class VUZ_API CPointSet_Extract {
public:
    explicit CPointSet_Extract(CPointSet& pointSet) : m_pointSet(pointSet) {}

    // The mean of all points (the point set's cached centre).
    CPoint3f CentreOfMass() const;
    // The first point (in section order) with the least or greatest coordinate; (0, 0, 0) without
    // points.
    CPoint3f LowestPointX() const;
    CPoint3f LowestPointY() const;
    CPoint3f LowestPointZ() const;
    CPoint3f HighestPointX() const;
    CPoint3f HighestPointY() const;
    CPoint3f HighestPointZ() const;

    void PointArray(CZPK_Array<CPoint3f>* pExtracted, bool skip_flagged) const;
    void NormalsArray(CZPK_Array<CPoint3f>* pExtracted, bool skip_flagged) const;
    void ClosestPointArray(CZPK_Array<CPoint3f>* pExtracted, bool skip_flagged) const;
    void ClosestNormalArray(CZPK_Array<CPoint3f>* pExtracted, bool skip_flagged) const;
    void ColourArray(CZPK_Array<CPoint3f>* pExtracted, bool skip_flagged) const;
    void ClosestUVsArray(CZPK_Array<CPoint2f>* pExtracted, bool skip_flagged) const;
    void ErrorArray(CZPK_Array<double>* pExtracted, bool skip_flagged) const;
    void VelocitiesArray(CZPK_Array<double>* pExtracted, bool skip_flagged) const;
    // Every point's status.
    void StatusArray(CZPK_Array<short>* pExtracted) const;
    void IndexArray(CZPK_Array<int>* pExtracted, bool skip_flagged) const;

    // Column which_axis (0 ... 2, else reason 5 "which_axis") of the principal axes: 0 the direction
    // of largest spread, 2 that of least.
    CPoint3f PrincipalAxis(int32_t which_axis) const;
    // Appends, in order, every point of the first
    // section nearer the plane than the tolerance (strictly). Tolerance outside 1e-6 .. 1e9: reason
    // 5 "tolerance".
    void PointsOnPlane(const CPlane3f& plane, float tolerance, CPointSet* pExtractedPtsOnPlane) const;

private:
    CPointSet& m_pointSet;
};

} // namespace VUZ
