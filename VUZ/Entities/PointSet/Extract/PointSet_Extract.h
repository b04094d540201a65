// The extraction family of the point-set entity: values read out of the point set (centre,
// extremes, flat arrays of one per-point kind over all sections), subsets and samples copied into
// another point set, and derived shapes: boxes, principal axes, fitted circle and sphere.
//
// The array members empty the result and fill it in section and point order. With skip_flagged the
// flagged points (status non-zero) are left out, so two arrays taken with the same flag stay paired
// point by point. Every refusal comes before the result is touched: a null result (ZPK_NULL_PARAMETER
// "pExtracted"), a first section without the kind (ZPK_NULL_PARAMETER "m_pointSet.GetHead()->Nms", ...; for
// the points a count outside [1, 1e9], ZPK_PARAMETER_OUT_OF_RANGE "m_pointSet.GetNumPts()"), a later section holding
// fewer values than points (ZPK_INDEX_OUT_OF_RANGE).
#pragma once

#include "VUZ/Entities/PointSet/Cache/PointSet_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/Types/VUZ_ValueArrays.h"

#include <cstdint>

namespace VUZ {

class CLineSet;
class CPlane3f;
template <class T>
class CZPK_ObjectList;

class VUZ_API CPointSet_Extract : private CEntity_Family<CPointSet_Support> {
public:
    using CEntity_Family::CEntity_Family;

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

    // ---- subsets and samples ----
    // Target checks first (null: ZPK_NULL_PARAMETER with the target's name; not exactly a point set: reason
    // 1 "Invalid Pointer"), except SubsetPoints, which checks step_over first. A target that is the
    // source itself is served from a working copy of the source. A refused call leaves the target
    // as it was.
    //
    // Every step_over-th point of every step_over-th section, coordinates only, one section each
    // (an empty one is not added). step_over outside [1, points]: ZPK_PARAMETER_OUT_OF_RANGE "step_over".
    void SubsetPoints(int32_t step_over, CPointSet* pExtractedPts) const;
    // Every step_over-th point of every section (counting from each section's first) in one
    // section with the kinds of the source's first section.
    void EveryNthPoint(int32_t step_over, CPointSet* pExtractedPts) const;
    // Copies of every step_over-th section (outside [1, sections]: ZPK_PARAMETER_OUT_OF_RANGE "step_over").
    void EveryNthScan(int32_t step_over, CPointSet* pExtractedPts) const;
    // Into the target's first section, resized to twice the sections: the first points of the
    // sections in order, then their last points. An empty source section: ZPK_INDEX_OUT_OF_RANGE.
    void ScanStartAndEndPoints(CPointSet* pExtractedScanStartAndEndPts) const;
    // The crossings of the section polylines with the plane, in one section (none without any).
    // A segment crosses when one end lies below the plane and the other on or above it.
    void CrossSectionPoints(const CPlane3f& plane, CPointSet* pExtractedCrossSectionPts) const;
    // One section of points per source section, appended: the stored closest points. A first
    // section without them: ZPK_NULL_PARAMETER "m_pointSet.GetHead()->CPt"; a later section holding points
    // but not their closest points: ZPK_INDEX_OUT_OF_RANGE. Nothing is appended before both checks pass.
    void ClosestPoints(CPointSet* pClosestPts) const;
    // Appends to the target's last section, in order, every point of the one section nearer the
    // plane than the tolerance (strictly). Tolerance outside 1e-6 ... 1e9: ZPK_PARAMETER_OUT_OF_RANGE "tolerance";
    // not one section: ZPK_PARAMETER_OUT_OF_RANGE "m_pointSet.GetNumSec()".
    void PointsOnPlane(const CPlane3f& plane, float tolerance, CPointSet* pExtractedPtsOnPlane) const;
    // The sections cut into runs of equal x, y or z (which_axis 0, 1, 2, else ZPK_PARAMETER_OUT_OF_RANGE
    // "which_axis"), each a new point set of the list with every kind of its section. Null list:
    // ZPK_NULL_PARAMETER "pScansList".
    void ScansInXYZ(int32_t which_axis, CZPK_ObjectList<CPointSet>* pScansList) const;
    // num_pts unflagged points of the one section, drawn without repetition by the library's
    // generator (not seeded here), in drawing order. The first draw is discarded, so at most the
    // unflagged points less one can be drawn: more, or num_pts outside [0, points], ZPK_PARAMETER_OUT_OF_RANGE
    // "num_pts"; not one section: ZPK_PARAMETER_OUT_OF_RANGE "m_pointSet.GetNumSec()".
    void RandomPoints(int32_t num_pts, CPointSet* pExtractedPts) const;

    // ---- boxes, principal axes and fitted shapes ----
    // The eight corners of the axis-aligned box in one section, the lower z face first, each face
    // from the minimum corner. A target not exactly a point set: ZPK_INVALID_POINTER.
    void BoundingBoxPoints(CPointSet* pExtractedBoundingBoxPts) const;
    // The eight corners of the oriented box in one section: o, o + s1, o + s2, o + s1 + s2, o + s3,
    // o + s2 + s3, o + s1 + s3, o + s1 + s2 + s3. The box is computed before the target is emptied.
    void OrientedBoundingBoxPts(CPointSet* pOBBPts) const;
    // Column which_axis (0 ... 2, else ZPK_PARAMETER_OUT_OF_RANGE "which_axis") of the principal axes: 0 the direction
    // of largest spread, 2 that of least.
    CPoint3f PrincipalAxis(int32_t which_axis) const;
    // Appends three lines, red, green and blue along axes 0, 1, 2, each from the centre of mass to
    // the extreme projections of the points on either side. A target not exactly a line set:
    // ZPK_INVALID_POINTER.
    void PrincipalAxes(CLineSet* pExtractedPrincipalAxes) const;
    // The circle fitted in the plane of the first two principal axes: centre, radius, the plane's
    // normal (axis 2) and, when asked for, the reference direction (axis 0).
    void Circle(CPoint3f* pCentreFittedCircle, double* p_radius, CPoint3f* pNormal, CPoint3f* pReference) const;
    // The sphere fitted to all points. No section: ZPK_INDEX_OUT_OF_RANGE.
    void Sphere(CPoint3f* pCentrePt, double* p_radius) const;
};

} // namespace VUZ
