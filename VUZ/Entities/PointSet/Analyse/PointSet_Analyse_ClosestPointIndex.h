// A bounding-box tree over the sorted elements of a closest-point search, so that a quick search need
// not walk its slab along the sort axis. It answers exactly as the outward sweep does: it finds the
// least sweep distance over all elements and, among equal ones, the element the sweep meets first,
// and says so only where it can prove that the sweep meets that element before it stops. Otherwise
// (and for non-finite or huge coordinates, where no tree is built) the caller runs the sweep.
//
// The sweep's start decides only ties and the start element's own rounding, so it is asked for only
// when the least distance is shared or nearly so: a search without a hint mostly skips the binary
// search along the sort axis.
//
// The linked search uses one too: its sweep meets only the elements present in its list, which keeps
// them in sorted order; the tree marks the others and passes over them.
#pragma once

#include "VUZ/Algorithms/VUZ_WideBoxTree.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_KeySort.h"

#include <cstdint>

namespace VUZ {
class CLinkedElement;
}

namespace VUZ::detail {

class VUZ_API CClosestPointIndex {
public:
    // Null when the elements have a coordinate that is not finite or too large to square safely.
    static CClosestPointIndex* Build(const CVectorElement* elements, int count);
    // Marks the elements that are not present (linked, or the root) as such.
    static CClosestPointIndex* Build(const CLinkedElement* elements, int count, const CLinkedElement* root);
    ~CClosestPointIndex();
    CClosestPointIndex(const CClosestPointIndex&) = delete;
    CClosestPointIndex& operator=(const CClosestPointIndex&) = delete;

    // The sorted position at which the sweep starts: known (a hint, a start element) or computed on
    // demand, at most once.
    struct Start {
        int pos;
        int (*compute)(const void* owner, float key);
        const void* owner;
        int Get(float key)
        {
            if (pos < 0)
                pos = compute(owner, key);
            return pos;
        }
    };

    // The sorted position of the sweep's answer for the rotated query (a, b, c), or -1 where the
    // sweep must decide.
    int Find(const CVectorElement* elements, float a, float b, float c, Start& start) const;
    // The same over the present elements of a linked search.
    int Find(const CLinkedElement* elements, float a, float b, float c, Start& start) const;

    // For the linked search: an element taken out or put back.
    void SetPresent(int pos, bool present);

private:
    struct Slot {
        float a, b, c;
        int32_t pos; // sorted position; ~pos while the element is not present
    };
    RecordBlock<Slot> m_slots;     // in tree order, and three absent ones past the end: leaves are read four at a time
    WideTree m_tree;               // over the slots
    RecordBlock<int32_t> m_slotOf; // by sorted position; the linked search only

    CClosestPointIndex() = default;
    // root: the linked search's tree root, which counts as present when alone.
    template <class E>
    static CClosestPointIndex* BuildFrom(const E* elements, int count, const void* root);
    template <class Order>
    int FindWith(const Order& order, float a, float b, float c, Start& start) const;
};

} // namespace VUZ::detail
