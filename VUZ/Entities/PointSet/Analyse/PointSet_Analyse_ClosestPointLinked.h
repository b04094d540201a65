// Nearest-point search over a point array from which points can be taken away while it is
// searched: the points sorted along one axis as a doubly linked list, with a binary search tree
// over the same elements to find where a sweep starts. Removed points are in neither. The nearest
// search asks a bounding-box tree over all elements, built at its first use and told of every
// removal, for the sweep's own answer.
#pragma once

#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/Types/VUZ_ValueArrays.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace VUZ {

namespace detail {
class CClosestPointIndex;
}

// One stored point, rotated so that the sort-axis coordinate (the key) comes first: axis 0 keeps
// (x, y, z), axis 1 stores (y, z, x), axis 2 (z, x, y). With axis 0 it reads as the point.
class VUZ_API CLinkedElement {
public:
    CLinkedElement() : key(0.0f), second(0.0f), third(0.0f) {}
    // A search's elements are made in one array and constructed at once: a large one is to take its
    // huge-page hint before that first write, or each 4 KiB page faults on its own.
    static void* operator new[](std::size_t bytes);
    static void operator delete[](void* block) noexcept;

    CPoint3f AsPoint() const { return CPoint3f(key, second, third); }

    float key;
    float second;
    float third;
    int32_t index = 0;              // position in the caller's array
    CLinkedElement* prev = nullptr; // sorted list
    CLinkedElement* next = nullptr;
    CLinkedElement* parent = nullptr; // search tree
    CLinkedElement* left = nullptr;
    CLinkedElement* right = nullptr;
    // Chain of elements of equal key; members after the first have no tree links.
    CLinkedElement* chainPrev = nullptr;
    CLinkedElement* chainNext = nullptr;
};

class VUZ_API CClosestPointLinked {
public:
    // The array is borrowed: it must outlive the structure unchanged. Null points: ZPK_NULL_PARAMETER
    // "pPoints"; a count outside [1, 1000000000]: ZPK_PARAMETER_OUT_OF_RANGE "num". The axis is not checked.
    CClosestPointLinked(const CPoint3f* pPoints, int num, int axis);
    ~CClosestPointLinked();
    CClosestPointLinked(const CClosestPointLinked&) = delete;
    CClosestPointLinked& operator=(const CClosestPointLinked&) = delete;

    // The tree node whose key equals the key or lies next to it; null for a null start.
    CLinkedElement* BinarySearch(CLinkedElement* pNode, float key) const;
    // The present element nearest to (x, y, z); null when none is present. A start, when given,
    // must be present.
    CLinkedElement* FindClosestQuick(float x, float y, float z, CLinkedElement* pStart) const;
    // A present element at exactly (x, y, z), else null.
    CLinkedElement* FindIdenticalQuick(float x, float y, float z, CLinkedElement* pStart) const;
    // A present element drawn with the library's generator (not seeded here); null when none is present.
    CLinkedElement* FindRandom();
    // Appends the indices of the k present elements nearest to (x, y, z), nearest first; the start
    // serves the first search only. Stops early when nothing is left. The present set is unchanged.
    void FindKClosest(float x, float y, float z, int k, CZPK_Array<int>* pResults, CLinkedElement* pStart);
    // For a present element: out of the list and the tree.
    void Remove(CLinkedElement* e);
    // For a removed element: back into the tree and the list.
    void ReInsert(CLinkedElement* e);
    // Of each group of present points with equal coordinates keeps the first of its chain.
    void RemoveIdenticalPoints();
    // Appends the subtree to "treelist.txt": right subtree, left subtree, then the node.
    void PrintTree(const CLinkedElement* pNode, int depth) const;

    int GetNumPts() const { return m_iNumPts; }
    int GetNumPresent() const { return m_iNumPresent; }
    int GetAxis() const { return m_iAxis; }
    const CLinkedElement* GetElements() const { return m_pElements; }

    CLinkedElement* m_pTreeRoot = nullptr;

private:
    friend struct CClosestPointLinkedTestAccess;

    void CreateLinkedList();
    // Inserts the segment of the sorted array from its end e to its other end far; deeper is the
    // element inserted last next to e, outside the segment.
    void CreateSubTree(CLinkedElement* pRoot, CLinkedElement* e, CLinkedElement* far, CLinkedElement* deeper, int step);
    void InsertIntoTree(CLinkedElement* pNode, CLinkedElement* e);
    void RemoveFromTree(const CLinkedElement* e);
    // The nearest present element at or after (before) the sorted position; null when none.
    CLinkedElement* FindNextValidElement(int pos) const;
    CLinkedElement* FindPrevValidElement(int pos) const;
    void CheckTree(const CLinkedElement* pNode) const;
    CPoint3f FindClosestExhaustive(float x, float y, float z);
    void RemoveIdentical(const CLinkedElement* pNode);
    void TestClassSpeed();
    // The shared sweep of the two quick searches.
    CLinkedElement* Sweep(float x, float y, float z, CLinkedElement* pStart, bool identical) const;
    // Present elements are linked, or the root when alone.
    bool IsPresent(const CLinkedElement* e) const;
    // The nearest search by the sweep alone, which the tree's answers must equal.
    CLinkedElement* FindClosestSweep(float x, float y, float z, CLinkedElement* pStart) const;
    const detail::CClosestPointIndex* Index() const;

    const CPoint3f* m_pPoints = nullptr;
    int32_t m_iNumPts = 0;
    CPoint3f m_ExhaustiveResult;
    CLinkedElement* m_pElements = nullptr;
    int32_t m_iAxis = 0;
    int32_t m_iNumPresent = 0;
    CDiagnostics m_Clock;
    mutable std::once_flag m_IndexOnce;
    mutable detail::CClosestPointIndex* m_pIndex = nullptr;
    // Set once the tree is made (or found not to be made): a search then skips the once-only call.
    mutable std::atomic<bool> m_IndexMade{false};
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CLinkedElement, "class VUZ::CLinkedElement")
VUZ_DECLARE_TYPE_NAME(VUZ::CClosestPointLinked, "class VUZ::CClosestPointLinked")
