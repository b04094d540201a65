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

private:
    CPointSet& m_pointSet;
};

} // namespace VUZ
