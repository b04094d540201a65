// The debug family of the point-set entity. This cut holds the collinearity test that surface
// creation needs; the point-set operations add the rest of the family.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CPointSet;

class VUZ_API CPointSet_Debug {
public:
    explicit CPointSet_Debug(CPointSet& pointSet) : m_pointSet(pointSet) {}
    CPointSet_Debug(const CPointSet_Debug&) = delete;
    CPointSet_Debug& operator=(const CPointSet_Debug&) = delete;

    // True when every point lies on the line through the first point and the first later point
    // that differs from it (no tolerance), so also when all points coincide. No points: reason 15
    // "No points in pointset"; an empty first section: reason 4.
    bool AllPointsCollinear() const;

private:
    CPointSet& m_pointSet;
};

} // namespace VUZ
