// A triangulation sampled once along one of the six axis directions on a square grid centred on
// its bounding box; afterwards the distance of a point from the surface along that direction
// comes from bilinear interpolation between the grid nodes, without casting rays.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>

namespace VUZ {

class CPointSet;
class CTriangulation;

struct VUZ_API sHeightCell {
    uint8_t valid; // all four corner nodes have values
    double spacing;
    double cu, cv; // lower corner on the first and second grid axis
    double* p00;   // node [i][j]
    double* p01;   // node [i][j + 1]
    double* p10;   // node [i + 1][j]
    double* p11;   // node [i + 1][j + 1]
};

class VUZ_API CHeightField {
public:
    // Direction codes 0 +X, 1 +Y, 2 +Z, 3 -X, 4 -Y, 5 -Z. Only flagged triangles are seen. Before
    // anything is allocated: a null mesh ZPK_NULL_PARAMETER "pTris"; a code outside 0 ... 5 ZPK_PARAMETER_OUT_OF_RANGE
    // "direction"; a spacing not above 0, or a grid whose sizes or node count do not fit 32 bits,
    // ZPK_PARAMETER_OUT_OF_RANGE "spacing".
    CHeightField(CTriangulation* mesh, int direction, double spacing);
    ~CHeightField();
    CHeightField(const CHeightField&) = delete;
    CHeightField& operator=(const CHeightField&) = delete;

    // The signed distance of the point from the surface along the direction (positive before it)
    // when the point lies over a valid cell; otherwise false with the height untouched.
    bool GetIntersection(CPoint3f& point, float* height);
    // One line "i j value" per node (fixed, 5 decimals; missing nodes as 0). A file that cannot be
    // opened is not reported.
    void DumpValues(const char* fileName);
    // A model point set tracing the surface along the grid line through the middle of the second
    // axis in steps of 0.01 (for the Z directions); returned unlocked.
    CPointSet* Test();

    int GetNumCellsFirst() const { return m_N; }
    int GetNumCellsSecond() const { return m_M; }
    double GetFirstOrigin() const { return m_u0; }
    double GetFirstEnd() const { return m_u1; }
    double GetSecondOrigin() const { return m_v0; }
    double GetSecondEnd() const { return m_v1; }

private:
    void Free();

    int32_t m_direction;
    double m_start;
    double m_spacing;
    double m_u0, m_u1;
    double m_v0, m_v1;
    double** m_values;
    sHeightCell** m_cells;
    int32_t m_N;
    int32_t m_M;
};

} // namespace VUZ
