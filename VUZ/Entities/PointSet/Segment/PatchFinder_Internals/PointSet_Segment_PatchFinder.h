// Single-linkage clustering of the points of a one-section point set into a requested number of
// patches: the limit on a step between two points of one patch rises through the sorted pairwise
// squared distances until the points fall into that many groups. Quadratic in memory and time.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>

namespace VUZ {

class CPointSet;
template <class T>
class CZPK_Array_Sortable;
template <class T>
class CZPK_ObjectList;

class VUZ_API CPatchFinder {
public:
    class CPatchPointList;

    // One neighbour of a point: its entry and the squared distance.
    class VUZ_API CPointDistance {
    public:
        CPointDistance() : other(nullptr), distance(1.0e9) {}
        CPointDistance(CPatchPointList* o, double d) : other(o), distance(d) {}
        bool operator<(const CPointDistance& b) const { return distance < b.distance; }

        CPatchPointList* other;
        double distance;
    };

    // One point of the section: its patch (0 unassigned) and its neighbours, nearest first.
    class VUZ_API CPatchPointList {
    public:
        CPatchPointList();
        CPatchPointList(const CPatchPointList& other);
        CPatchPointList& operator=(const CPatchPointList& other);
        ~CPatchPointList();

        const CPoint3f* point;
        int32_t patch;
        CZPK_Array_Sortable<CPointDistance>* neighbours;
    };

    // True when the points fall into exactly `count` patches; the list then ends with one new point
    // set per patch (patch 1 the group of the first point), each one section in section order.
    // Not one section, or fewer than 2 patches: a warning and false. A null list: ZPK_NULL_PARAMETER
    // "pSegmentedPointSets"; more than 65536 points: ZPK_PARAMETER_OUT_OF_RANGE "m_pointSet.GetNumPts()", both before
    // anything is allocated. Fewer than 3 points have no second pair distance (ZPK_INDEX_OUT_OF_RANGE or ZPK_NULL_PARAMETER).
    bool FindPatches(const CPointSet& pointSet, int count, CZPK_ObjectList<CPointSet>* pSegmentedPointSets);

private:
    friend struct CPatchFinderTestAccess;

    // Marks the group of the seed: every entry reached by steps of squared length at most the
    // threshold. An explicit stack: the depth of a chain does not reach the call stack.
    static void MarkPatches(CPatchPointList* seed, double threshold, int patch);
};

} // namespace VUZ
