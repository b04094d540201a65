// A bounding-box tree over the triangles of a triangle array, answering which triangle is nearest
// a point. The answer is exact: the least point-to-triangle distance over all triangles
// (CDistance::PointToTriangleSq), the lowest index among equal distances, as a search over every
// triangle would give it. The tree copies the corners it measures and borrows the triangles; it is
// built once for a batch of queries and stays valid while neither moves. Triangles without all
// three corners are left out.
#pragma once

#include "VUZ/Algorithms/VUZ_RecordBlock.h"
#include "VUZ/Algorithms/VUZ_WideBoxTree.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>
#include <vector>

namespace VUZ {

class CTriangle;

class VUZ_API CTriangleBoxTree {
public:
    CTriangleBoxTree(const CTriangle* tris, int count);
    CTriangleBoxTree(const CTriangleBoxTree&) = delete;
    CTriangleBoxTree& operator=(const CTriangleBoxTree&) = delete;

    // Index of the nearest triangle, -1 when the tree holds none; sqDist (when given) receives
    // its squared distance. hint, a triangle index or -1, is measured first: a good guess (the
    // answer of a nearby query) makes the search shorter, never different.
    int FindNearest(const CPoint3f& p, double* sqDist, int hint = -1) const;

    int GetNumTris() const { return m_numTris; }

private:
    // A triangle's corners, as measured, and its index.
    struct Item {
        float corner[3][3];
        int32_t index;
    };

    const CTriangle* m_tris;
    int m_count;
    int m_numTris = 0;                 // with all corners
    detail::RecordBlock<Item> m_items; // in tree order
    int m_numItems = 0;
    float m_pad = 0.0f; // the widest padding of an item's box
    detail::WideTree m_tree;
    // Triangles with a corner the tree cannot bound in float (not finite, or huge): measured for
    // every query.
    std::vector<int32_t> m_loose;
};

} // namespace VUZ
