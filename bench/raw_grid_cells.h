// The cells of a square block of grid points as two triangles each, set raw (no neighbours, no
// range bookkeeping): the file benchmarks' meshes.
#pragma once

#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"
#include "VUZ/Types/VUZ_Points.h"

namespace bench_mesh {

// The block has side + 1 points a row from p on; its triangles go to tri[n], tri[n + 1], ...
inline void SetRawGridCells(VUZ::CPoint3f* p, int side, VUZ::CTriangle* tri, int& n)
{
    const int w = side + 1;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            VUZ::CPoint3f* q = p + j * w + i;
            tri[n].RawSetPt1(q);
            tri[n].RawSetPt2(q + 1);
            tri[n++].RawSetPt3(q + w);
            tri[n].RawSetPt1(q + 1);
            tri[n].RawSetPt2(q + w + 1);
            tri[n++].RawSetPt3(q + w);
        }
}

} // namespace bench_mesh
