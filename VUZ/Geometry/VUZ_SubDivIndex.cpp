// Grid index, point list and offset-search record.
#include "VUZ/Geometry/VUZ_SubDivIndex.h"
#include "VUZ/Geometry/VUZ_Distance.h"

namespace VUZ {

namespace {

// Keeps points on the upper faces in the last cell: for 0 to 10 in 10 cells, x = 10 would
// otherwise give index 10. It also leaves a flat box an extent of about 2e-6 to divide.
constexpr double kBoxMargin = 1e-6;
constexpr double kStartBound = 1e9;

// Whole cells of the given size, centred on the old box; halves round up.
void FitAxis(double inc, int32_t& count, double& min, double& max, double& ext, double& incOut)
{
    incOut = inc;
    const double n = ext / inc;
    const int f = static_cast<int>(n);
    // An extent of 10 with cells of 4 gives n = 2.5, so 3 cells, and the box grows to 12. Cells of
    // 3 give 3 and shrink it to 9, so points near the old faces can fall outside. Below half a
    // cell the count is 0.
    count = n - f >= 0.5 ? f + 1 : f;
    const double newExt = count * inc;
    // Uses the old extent, so it must run before ext is replaced.
    min -= (newExt - ext) / 2;
    ext = newExt;
    max = min + ext;
}

inline double PointToPointSq(const CPoint3f& a, const CPoint3f& b)
{
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double dz = static_cast<double>(a.z) - b.z;
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

// ------------------------------------------------------------------------------------------------

void CSubDivIndex::SetExtents(CPoint3f minCorner, CPoint3f maxCorner)
{
    // Held in double because float would lose the margin: near 100, neighbouring floats are about
    // 7.6e-6 apart.
    minX = static_cast<double>(minCorner.x) - kBoxMargin;
    minY = static_cast<double>(minCorner.y) - kBoxMargin;
    minZ = static_cast<double>(minCorner.z) - kBoxMargin;
    maxX = static_cast<double>(maxCorner.x) + kBoxMargin;
    maxY = static_cast<double>(maxCorner.y) + kBoxMargin;
    maxZ = static_cast<double>(maxCorner.z) + kBoxMargin;
    extX = maxX - minX;
    extY = maxY - minY;
    extZ = maxZ - minZ;
}

// Reads the extents, so it has to be called again after SetExtents; unlike the overload by cell
// size it leaves the box alone.
void CSubDivIndex::SetDivisions(int nx, int ny, int nz)
{
    numDivX = nx;
    numDivY = ny;
    numDivZ = nz;
    incX = extX / numDivX;
    incY = extY / numDivY;
    incZ = extZ / numDivZ;
}

void CSubDivIndex::SetDivisions(double sizeX, double sizeY, double sizeZ)
{
    FitAxis(sizeX, numDivX, minX, maxX, extX, incX);
    FitAxis(sizeY, numDivY, minY, maxY, extY, incY);
    FitAxis(sizeZ, numDivZ, minZ, maxZ, extZ, incZ);
}

void CSubDivIndex::GetIndex(CPoint3f p, int* i, int* j, int* k) const
{
    *i = GetIndexX(p.x);
    *j = GetIndexY(p.y);
    *k = GetIndexZ(p.z);
}

// ------------------------------------------------------------------------------------------------

CZPK_Points::CZPK_Points() : CZPK_Array<CPoint3f>() {}

CZPK_Points::CZPK_Points(const CZPK_Points& other) : CZPK_Array<CPoint3f>(other) {}

CZPK_Points::~CZPK_Points() = default;

int CZPK_Points::FindClosest(CPoint3f p) const
{
    double best = kStartBound;
    int index = -1;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        const double d = PointToPointSq((*this)[i], p);
        // The strict comparison keeps the earlier of equal points and skips NaN distances.
        if (d < best) {
            best = d;
            index = i;
        }
    }
    return index;
}

int CZPK_Points::FindClosest(CPoint3f origin, CPoint3f direction) const
{
    double best = kStartBound;
    int index = -1;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        // A squared distance, so it compares with the same starting bound as the point search.
        const double d = CDistance::PointToLineSq((*this)[i], origin, direction, nullptr);
        if (d < best) {
            best = d;
            index = i;
        }
    }
    return index;
}

} // namespace VUZ
