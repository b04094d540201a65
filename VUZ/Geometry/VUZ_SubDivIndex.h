// Regular axis-aligned grid index over a box and a point list with a linear closest-point search.
#pragma once

#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/Types/VUZ_ValueArrays.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

// Cell i along x spans [minX + i incX, minX + (i + 1) incX], likewise y and z. Callers set the
// box first and then the divisions; the type keeps nothing consistent by itself.
class VUZ_API CSubDivIndex {
public:
    CSubDivIndex() {}
    CSubDivIndex(const CSubDivIndex&) = default;
    CSubDivIndex& operator=(const CSubDivIndex&) = default;

    // The box widened by 1e-6 on every side; counts and cell sizes untouched.
    void SetExtents(CPoint3f minCorner, CPoint3f maxCorner);
    // Cell size = extent / count (no check for zero counts).
    void SetDivisions(int nx, int ny, int nz);
    // A whole number of cells of exactly these sizes (halves round up), centred on the old box.
    void SetDivisions(double incX, double incY, double incZ);

    // Truncated toward zero, not clamped: outside the box gives < 0 or >= the count.
    void GetIndex(CPoint3f p, int* i, int* j, int* k) const;
    int GetIndexX(double x) const { return static_cast<int>((x - minX) / incX); }
    int GetIndexY(double y) const { return static_cast<int>((y - minY) / incY); }
    int GetIndexZ(double z) const { return static_cast<int>((z - minZ) / incZ); }

    int GetNumDivX() const { return numDivX; }
    int GetNumDivY() const { return numDivY; }
    int GetNumDivZ() const { return numDivZ; }
    double GetIncX() const { return incX; }
    double GetIncY() const { return incY; }
    double GetIncZ() const { return incZ; }

    double GetCentreX(int i) const { return (i + 0.5) * incX + minX; }
    double GetCentreY(int i) const { return (i + 0.5) * incY + minY; }
    double GetCentreZ(int i) const { return (i + 0.5) * incZ + minZ; }
    double GetLowestX(int i) const { return i * incX + minX; }
    double GetLowestY(int i) const { return i * incY + minY; }
    double GetLowestZ(int i) const { return i * incZ + minZ; }

    int32_t numDivX, numDivY, numDivZ;
    double minX, minY, minZ;
    double maxX, maxY, maxZ;
    double extX, extY, extZ;
    double incX, incY, incZ;
};

// A list of points with a linear closest-point search.
class VUZ_API CZPK_Points : public CZPK_Array<CPoint3f> {
public:
    CZPK_Points();
    CZPK_Points(const CZPK_Points& other);
    CZPK_Points& operator=(const CZPK_Points& other) = default;
    ~CZPK_Points() override;

    // Index of the point nearest p by squared distance; -1 when the list is empty or no point
    // lies within a squared distance of 1e9. Ties keep the earlier point.
    int FindClosest(CPoint3f p) const;
    // The same against the infinite line through origin along direction.
    int FindClosest(CPoint3f origin, CPoint3f direction) const;
};

} // namespace VUZ
