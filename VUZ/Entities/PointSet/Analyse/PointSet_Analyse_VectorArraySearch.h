// A walk of a straight line through a regular 3-D grid of boxes: hands out, one call at a time, the
// boxes the line passes through in the order it reaches them, and with a tolerance the boxes of a
// cross-section around each. Stepping is an integer digital differential analyser on error terms
// scaled by 1000000; all floating point work happens in Setup.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>

namespace VUZ {

class VUZ_API CVectorArraySearch {
public:
    // Box (i, j, k) covers [min + i * increment, min + (i + 1) * increment) on each axis.
    struct VUZ_API CellArrayProps {
        // Not set up.
        CellArrayProps();
        // Box sizes (max - min) / count. min above max: ZPK_INVALID_PARAMETER "minPoint, maxPoint"; a count
        // below 1: ZPK_INVALID_PARAMETER "numberOfBoxes". Equal min and max pass.
        CellArrayProps(CPoint3f minPoint, CPoint3f maxPoint, int numX, int numY, int numZ);
        // Maxima min + count * size. A count below 1: ZPK_INVALID_PARAMETER "numberOfBoxes"; a size not above 0:
        // ZPK_INVALID_PARAMETER "increment".
        CellArrayProps(CPoint3f minPoint, float incX, float incY, float incZ, int numX, int numY, int numZ);

        int32_t numX, numY, numZ;
        float incX, minX, maxX;
        float incY, minY, maxY;
        float incZ, minZ, maxZ;
        bool setUp;
    };

    CVectorArraySearch();
    ~CVectorArraySearch() {}

    // Prepares the walk from start along direction (any non-zero length) over a copy of the grid;
    // tolerance 0 for none. Afterwards the walk stands in the first grid box the line enters (the
    // start's own box when it lies inside), writing "moving index" on the debug channel for each
    // box met outside. A grid not set up: ZPK_INVALID_OPERATION; a zero direction: ZPK_INVALID_PARAMETER "direction"; a box
    // size not above 0: ZPK_INVALID_PARAMETER "increment"; the walk is left as it was.
    void Setup(CPoint3f start, CPoint3f direction, const CellArrayProps* grid, double tolerance);
    // The next box; false when the box reached lies outside the grid (its indices are written).
    bool GetIndex(int* i, int* j, int* k);

private:
    bool Outside(int32_t i, int32_t j, int32_t k) const;
    bool CannotComeBack() const;
    void Step();
    void StartNeighbours();
    // The next offsets of a dominant-axis cross-section; false when they are used up.
    bool AdvanceNeighbours();

    bool m_bNoStep;
    double m_start[3];
    double m_tolerance;
    double m_u[3];
    double m_absU[3];
    int32_t m_i, m_j, m_k;
    int32_t m_sX, m_sY, m_sZ;
    int32_t m_eXY, m_eXZ, m_eYZ;
    int32_t m_rX, m_rY, m_rZ;
    int32_t m_dI, m_dJ, m_dK;
    int32_t m_lastAxis;
    int32_t m_dominantAxis;
    bool m_bNeighbours;
    int32_t m_stepX, m_stepY, m_stepZ;
    CellArrayProps m_grid;
};

} // namespace VUZ
