// A bounding-box tree over the triangles of a triangle array, answering which triangle is nearest
// a point. The answer is exact: the least point-to-triangle distance over all triangles
// (CDistance::PointToTriangleSq), the lowest index among equal distances, as a search over every
// triangle would give it. The tree borrows the triangles and their corners; it is built once for
// a batch of queries and stays valid while neither moves. Triangles without all three corners
// are left out.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <vector>

namespace VUZ {

class CTriangle;

class VUZ_API CTriangleBoxTree {
public:
    CTriangleBoxTree(const CTriangle* tris, int count);

    // Index of the nearest triangle, -1 when the tree holds none; sqDist (when given) receives
    // its squared distance. hint, a triangle index or -1, is measured first: a good guess (the
    // answer of a nearby query) makes the search shorter, never different.
    int FindNearest(const CPoint3f& p, double* sqDist, int hint = -1) const;

    int GetNumTris() const { return static_cast<int>(m_order.size()); }

private:
    struct Node {
        float lo[3], hi[3];
        int first; // leaf: first slot in m_order; inner: index of the first child (the second follows)
        int count; // leaf: number of triangles; inner: 0
    };
    int Build(int begin, int end, std::vector<float>& centres, std::vector<float>& boxes);

    const CTriangle* m_tris;
    int m_count;
    std::vector<int> m_order; // triangle indices, leaves' runs in order
    std::vector<Node> m_nodes;
};

} // namespace VUZ
