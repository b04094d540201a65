// The modify family of the point-set entity: in-place edits of one point set. This cut holds the
// point and section additions, the section reversal and the reduction to basic form; the point-set
// operations add the rest of the family.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CPointSet;
class CPointSet_Section;

class VUZ_API CPointSet_Modify {
public:
    explicit CPointSet_Modify(CPointSet& pointSet) : m_pointSet(pointSet) {}

    // A copy of the section after `after` (null: at the end); an empty section is not added and
    // warns "Attempting to add section with zero points"; a foreign `after` adds nothing.
    void AddSection(const CPointSet_Section& section, const CPointSet_Section* after);
    // Appends to the last section; a new section with the point when the set holds no point or the
    // flag is set and the last section holds points. An empty last section takes the point itself.
    void AddPoint(CPoint3f point, bool newSection);
    void AddPoint(float x, float y, float z, bool newSection);
    // Reverses one section (points and per-point data); reason 5 "section_index" outside the list.
    void ReverseScanDirectionAtSection(int section_index);
    // One section holding all points in global order and nothing else.
    void MakeBasic();
    // Every section gets evenly spaced points on its gaps longer than the tolerance; the points it
    // had stay, in order. The gap from the last point back to the first is not filled. Tolerance
    // outside 1e-6 .. 1e9: reason 5 "tolerance".
    void InFillMaxDistance(float tolerance);
    // Every open section gets a copy of its first point, with its per-point data, at the end.
    // An empty section: reason 4.
    void CloseProfile();

    // ---- section edits ----
    // One section only (else reason 5 "m_pointSet.GetNumSec()"): point_index becomes the first
    // point, every per-point value moving with its point; a closed section is rotated over its
    // distinct points and closed again. Outside the section: reason 5 "point_index".
    void SetStartPoint(int point_index);
    // Every section reversed, per-point data included.
    void ReverseScanDirection();
    void ProjectToPlaneXY();
    void Translate(CPoint3f offset);
    // Points 1 ... n-2 whose corner angle is below the angle move to the mean of themselves and
    // their neighbours (in place); a closed section's seam is averaged every sweep. single: one
    // sweep; else sweeps repeat while an interior point moved.
    void SmoothMinAngle(float min_angle, bool single);
    // Passes of three-point averaging (double sums) from a copy per pass; open ends stay, a closed
    // section wraps. Reason 5 "section_index" outside the list.
    void SmoothScansAveAtSection(int passes, int section_index);
    // Drops every point closer than the distance to the last kept one; the last point survives.
    // Returns the number removed. Reason 5 "section_index" outside the list.
    int ReduceDataDistBasedAtSection(float min_distance, int section_index);
    // Every section re-spaced evenly along its polyline, keeping its count and end points.
    void SpacePointsUniformly();

private:
    CPointSet& m_pointSet;
};

} // namespace VUZ
