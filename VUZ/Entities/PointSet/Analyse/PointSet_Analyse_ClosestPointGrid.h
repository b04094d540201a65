// A uniform grid over the sorted elements of the closest-point vector, so that a quick search need
// not walk its whole slab along the sort axis. It answers exactly as the outward sweep does: it finds
// the least sweep distance over all elements and, among equal ones, the element the sweep meets first,
// and says so only where it can prove that the sweep meets that element before it stops. Otherwise
// (and for non-finite or huge coordinates, where the grid is not built) the caller runs the sweep.
// The linked search uses one too: its sweep meets only the elements present in its list, which keeps
// them in sorted order, so the grid passes over the others.
#pragma once

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VUZ {
class CLinkedElement;
}

namespace VUZ::detail {

class VUZ_API CClosestPointGrid {
public:
    // Null when the elements have a coordinate that is not finite or too large to square safely.
    static CClosestPointGrid* Build(const CVectorElement* elements, int count);
    static CClosestPointGrid* Build(const CLinkedElement* elements, int count);

    // The sorted position of the sweep's answer for the rotated query (a, b, c) started at sorted
    // position s, or -1 where the sweep must decide.
    int Find(const CVectorElement* elements, float a, float b, float c, int s) const;
    // The same over the present elements of a linked search (those linked, and the root), s present.
    int Find(const CLinkedElement* elements, const CLinkedElement* root, float a, float b, float c, int s) const;

private:
    struct Slot {
        float a, b, c;
        int32_t pos;
    };
    double m_lo[3] = {0, 0, 0};
    double m_size[3] = {0, 0, 0}; // of a cell
    double m_inv[3] = {0, 0, 0};
    int m_dim[3] = {1, 1, 1};
    std::vector<int32_t> m_start; // per cell, into m_slots; one more at the end
    // Blocks of 2 x 2 x 2 cells and their element counts, so that a far search passes over empty
    // space a block at a time.
    int m_blockDim[3] = {1, 1, 1};
    std::vector<int32_t> m_blockCount;
    std::unique_ptr<Slot[]> m_slots; // by cell; left uninitialised until filled

    int Cell(int axis, double v) const;
    template <class E>
    static CClosestPointGrid* BuildFrom(const E* elements, int count);
    template <class Order>
    int FindWith(const Order& order, float a, float b, float c, int s) const;
};

} // namespace VUZ::detail
