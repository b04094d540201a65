// Nearest-point search over a fixed copy of a point array: the copies are sorted along one axis
// and a query sweeps outwards from its place on that axis. A bounding-box tree over the copies,
// built at the first quick search, finds the sweep's own answer without walking the slab.
#pragma once

#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/Types/VUZ_ValueArrays.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace VUZ {

namespace detail {
class CClosestPointIndex;
}

// One stored point, rotated so that the sort-axis coordinate comes first: axis 0 keeps
// (x, y, z), axis 1 stores (y, z, x), axis 2 (z, x, y).
class VUZ_API CVectorElement {
public:
    CVectorElement() : key(0.0f), second(0.0f), third(0.0f) {}

    float key;
    float second;
    float third;
    int32_t index;     // position in the caller's array
    uint8_t available; // used by the k-nearest search
};

class VUZ_API CClosestPointVector {
public:
    // Copies and sorts the points. Null points: ZPK_NULL_PARAMETER "pPts"; a count outside
    // [1, 1000000000]: ZPK_PARAMETER_OUT_OF_RANGE "num_pts". The axis is not checked.
    CClosestPointVector(const CPoint3f* pPts, int num_pts, int axis);
    ~CClosestPointVector();
    CClosestPointVector(const CClosestPointVector&) = delete;
    CClosestPointVector& operator=(const CClosestPointVector&) = delete;

    // Index, in the array given at construction, of the stored point nearest to (x, y, z). A hint
    // in [0, number of points) is the sorted position to start from, and receives the sorted
    // position of the answer; another hint value is ignored. -1 for a sort axis other than 0-2.
    int FindClosestQuick(float x, float y, float z, int* hint) const;
    int FindClosestQuick(const CPoint3f& p, int* hint) const;
    // The same by comparing the query with every stored point; of equally near points the first
    // in sorted order. -1 for a sort axis other than 0-2.
    int FindClosestExhaustive(float x, float y, float z) const;
    // Appends, for each query in order, the indices of its k nearest stored points, nearest first.
    // The result is not emptied first. k above the number of points: a warning, nothing appended.
    // Null result: ZPK_NULL_PARAMETER "pResult". Rewrites the availability flags: not to run beside any
    // other use of this structure.
    void FindKClosest(const CZPK_Array<CPoint3f>& queries, int k, CZPK_Array<int>* pResult);

    int GetNumPts() const { return m_iNumPts; }
    int GetAxis() const { return m_iAxis; }
    // The sorted elements (read by the searches).
    const CVectorElement* GetElements() const { return m_pElements; }

private:
    friend struct CClosestPointVectorTestAccess;

    void CreateVectorSpace(const CPoint3f* pts);
    // A sorted position next to where the key falls (an exact match when one is met); 0 for none.
    static int BinarySearch(const CVectorElement* elements, int count, float key);
    // The searches on a query already rotated into stored order (a is the key).
    int FindClosestQuickInternal(float a, float b, float c, int* hint, bool useIndex = true) const;
    int FindClosestExhaustiveInternal(float a, float b, float c) const;
    // The quick search by the outward sweep alone, which the tree's answers must equal.
    int FindClosestSweep(float x, float y, float z, int* hint) const;
    // Times both searches over every stored point moved by 0.0003 and writes their answers,
    // quick, exhaustive and a blank line per point, to "debug.txt".
    void TestClassSpeed();

    // The tree behind the quick search, built at its first use.
    const detail::CClosestPointIndex* Index() const;

    CVectorElement* m_pElements;
    int32_t m_iNumPts;
    int32_t m_iAxis;
    CDiagnostics m_Clock;
    mutable std::once_flag m_IndexOnce;
    mutable detail::CClosestPointIndex* m_pIndex = nullptr;
    // Set once the tree is made (or found not to be made): a search then skips the once-only call.
    mutable std::atomic<bool> m_IndexMade{false};
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CVectorElement, "class VUZ::CVectorElement")
VUZ_DECLARE_TYPE_NAME(VUZ::CClosestPointVector, "class VUZ::CClosestPointVector")
