/*
 * Walks a line through a regular grid of boxes and hands out the box indexes it meets, one per
 * call. CellArrayProps describes the grid; Setup copies it, turns the line into integer error
 * terms and moves to the first box inside. GetIndex is then called until it returns false, and it
 * uses Step to go from box to box. With a non-zero tolerance it also hands out boxes beside the
 * line, taken from the cross-section at right angles to the last step.
 */
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_VectorArraySearch.h"

#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <cmath>

namespace VUZ {

namespace {

// Truncation towards zero; values beyond 32 bits saturate instead of being undefined.
int32_t Trunc(double v)
{
    // Only a value that is not a number differs from itself; it becomes 0.
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int32_t>(v);
}

// Error-term arithmetic wraps like the 32-bit machine terms rather than being undefined.
void Add(int32_t& a, int32_t b) { a = static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
void Sub(int32_t& a, int32_t b) { a = static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

constexpr const char* kPropsName = "VUZ::CVectorArraySearch::CellArrayProps::CellArrayProps";

// Runs before the box sizes are used, so the constructor that divides by the counts cannot divide
// by zero.
void CheckCounts(int numX, int numY, int numZ)
{
    if (numX < 1 || numY < 1 || numZ < 1)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kPropsName, "numberOfBoxes", "Error: The number of boxes must be positive.");
}

// One axis of the grid: its box count, box size and range.
void SetAxis(int32_t& num, float& inc, float& min, float& max, int n, float lo, float hi, float size)
{
    num = n;
    inc = size;
    min = lo;
    max = hi;
}

} // namespace

// Leaves setUp false, which makes Setup refuse the grid; the other constructors set it last, after
// their checks.
CVectorArraySearch::CellArrayProps::CellArrayProps()
    : numX(0), numY(0), numZ(0), incX(0.0f), minX(0.0f), maxX(0.0f), incY(0.0f), minY(0.0f), maxY(0.0f), incZ(0.0f),
      minZ(0.0f), maxZ(0.0f), setUp(false){VUZ_FRAME_TRACE_ONLY(kPropsName)}

      // Derives the box size from the corners: 0 to 10 in 4 boxes gives 2.5. Equal corners on an
      // axis pass here with size 0, but Setup refuses such a grid.
      CVectorArraySearch::CellArrayProps::CellArrayProps(CPoint3f minPoint, CPoint3f maxPoint, int nX, int nY, int nZ)
    : CellArrayProps()
{
    VUZ_FRAME_TRACE_ONLY(kPropsName)
    if (minPoint.x > maxPoint.x || minPoint.y > maxPoint.y || minPoint.z > maxPoint.z)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kPropsName, "minPoint, maxPoint",
                    "Error: The min point is larger than the max point.");
    CheckCounts(nX, nY, nZ);
    SetAxis(numX, incX, minX, maxX, nX, minPoint.x, maxPoint.x, (maxPoint.x - minPoint.x) / static_cast<float>(nX));
    SetAxis(numY, incY, minY, maxY, nY, minPoint.y, maxPoint.y, (maxPoint.y - minPoint.y) / static_cast<float>(nY));
    SetAxis(numZ, incZ, minZ, maxZ, nZ, minPoint.z, maxPoint.z, (maxPoint.z - minPoint.z) / static_cast<float>(nZ));
    setUp = true;
}

// Derives the maximum from the size instead: from 1, 4 boxes of 0.5 end at 3.
CVectorArraySearch::CellArrayProps::CellArrayProps(CPoint3f minPoint, float iX, float iY, float iZ, int nX, int nY,
                                                   int nZ)
    : CellArrayProps()
{
    VUZ_FRAME_TRACE_ONLY(kPropsName)
    CheckCounts(nX, nY, nZ);
    if (!(iX > 0.0f) || !(iY > 0.0f) || !(iZ > 0.0f))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kPropsName, "increment",
                    "Error: The increment of the boxes must be positive.");
    SetAxis(numX, incX, minX, maxX, nX, minPoint.x, minPoint.x + static_cast<float>(nX) * iX, iX);
    SetAxis(numY, incY, minY, maxY, nY, minPoint.y, minPoint.y + static_cast<float>(nY) * iY, iY);
    SetAxis(numZ, incZ, minZ, maxZ, nZ, minPoint.z, minPoint.z + static_cast<float>(nZ) * iZ, iZ);
    setUp = true;
}

CVectorArraySearch::CVectorArraySearch()
    : m_bNoStep(false), m_start{0.0, 0.0, 0.0}, m_tolerance(0.0), m_u{0.0, 0.0, 0.0}, m_absU{0.0, 0.0, 0.0}, m_i(0),
      m_j(0), m_k(0), m_sX(0), m_sY(0), m_sZ(0), m_eXY(0), m_eXZ(0), m_eYZ(0), m_rX(0), m_rY(0), m_rZ(0), m_dI(0),
      m_dJ(0), m_dK(0), m_lastAxis(0), m_dominantAxis(0), m_bNeighbours(false), m_stepX(0), m_stepY(0), m_stepZ(0),
      m_grid()
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CVectorArraySearch::CVectorArraySearch")
}

void CVectorArraySearch::Setup(CPoint3f start, CPoint3f direction, const CellArrayProps* grid, double tolerance)
{
    constexpr const char* name = "VUZ::CVectorArraySearch::Setup";
    VUZ_FRAME_TRACE_ONLY(name)
    if (!grid || !grid->setUp)
        VUZ_THROW_P(ZPK_INVALID_OPERATION, name, "", "Error: Cell Array not set up.");
    const float length = direction.Mag();
    if (!(length > 0.0f))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, name, "direction", "Invalid direction");
    if (!(grid->incX > 0.0f) || !(grid->incY > 0.0f) || !(grid->incZ > 0.0f))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, name, "increment", "Error: The increment of the boxes must be positive.");

    // A copy, so the caller's grid may change or go away during the walk.
    m_grid = *grid;
    m_tolerance = tolerance;
    m_start[0] = start.x;
    m_start[1] = start.y;
    m_start[2] = start.z;
    const double d[3] = {direction.x, direction.y, direction.z};
    for (int a = 0; a < 3; ++a) {
        m_u[a] = d[a] / static_cast<double>(length);
        m_absU[a] = std::fabs(m_u[a]);
    }
    const double inc[3] = {m_grid.incX, m_grid.incY, m_grid.incZ};
    const double mins[3] = {m_grid.minX, m_grid.minY, m_grid.minZ};
    const int32_t nums[3] = {m_grid.numX, m_grid.numY, m_grid.numZ};
    // Lengths are scaled by a million and truncated, so the walk itself needs only integer
    // additions and comparisons.
    m_sX = Trunc(inc[0] * m_absU[0] * 1000000.0);
    m_sY = Trunc(inc[1] * m_absU[1] * 1000000.0);
    m_sZ = Trunc(inc[2] * m_absU[2] * 1000000.0);

    int32_t idx[3];
    double dist[3];
    int32_t step[3];
    for (int a = 0; a < 3; ++a) {
        idx[a] = Trunc((m_start[a] - mins[a]) / inc[a]);
        if (idx[a] == nums[a])
            idx[a] = nums[a] - 1; // the maximum face belongs to the last box
        const double f = m_start[a] - (idx[a] * inc[a] + mins[a]);
        if (m_u[a] > 0.0) {
            step[a] = 1;
            dist[a] = inc[a] - f;
        } else if (m_u[a] < 0.0) {
            step[a] = -1;
            dist[a] = f;
        } else {
            // The line never crosses a face on this axis. Taking the larger distance, at least
            // half a box for a start within it, keeps the axis from looking like the nearest one.
            step[a] = 0;
            dist[a] = f < inc[a] / 2.0 ? inc[a] - f : f;
        }
    }
    m_i = idx[0];
    m_j = idx[1];
    m_k = idx[2];
    m_stepX = step[0];
    m_stepY = step[1];
    m_stepZ = step[2];
    // The sign tells which face comes first, negative meaning the first-named axis. From the
    // centre of a unit box along (0.8, 0.6, 0), m_eXY is (0.5 x 0.6 - 0.5 x 0.8) x 1000000 =
    // -100000, so the x face is nearer.
    m_eXY = Trunc((dist[0] * m_absU[1] - dist[1] * m_absU[0]) * 1000000.0);
    m_eXZ = Trunc((dist[0] * m_absU[2] - dist[2] * m_absU[0]) * 1000000.0);
    m_eYZ = Trunc((dist[1] * m_absU[2] - dist[2] * m_absU[1]) * 1000000.0);

    if (m_absU[1] <= m_absU[0] && m_absU[2] <= m_absU[0])
        m_dominantAxis = 0;
    else if (m_absU[0] <= m_absU[1] && m_absU[2] <= m_absU[1])
        m_dominantAxis = 1;
    else
        m_dominantAxis = 2;
    if (m_tolerance != 0.0) {
        // Reach in boxes to each side, at least 1 for a positive tolerance: 2.5 over boxes of 1
        // gives 3. With tolerance 0 these are not read, so old values do no harm.
        m_rX = Trunc(m_tolerance / inc[0] + 1.0);
        m_rY = Trunc(m_tolerance / inc[1] + 1.0);
        m_rZ = Trunc(m_tolerance / inc[2] + 1.0);
    }
    m_dI = m_dJ = m_dK = 0;
    // The start box counts as reached along the dominant axis, which entitles it to a full
    // cross-section.
    m_lastAxis = m_dominantAxis;
    m_bNeighbours = false;
    m_bNoStep = true;

    int i, j, k;
    // A start outside the grid steps on until a box inside is met, or until the grid can no longer
    // be reached. In that case the caller's first GetIndex returns false.
    while (!GetIndex(&i, &j, &k)) {
        Output.DebugOut("moving index");
        if (CannotComeBack())
            break;
    }
    // The entry box's cross-section is handed out once, from its start, by the caller's calls.
    m_bNeighbours = false;
    m_bNoStep = true;
}

bool CVectorArraySearch::Outside(int32_t i, int32_t j, int32_t k) const
{
    return i < 0 || i >= m_grid.numX || j < 0 || j >= m_grid.numY || k < 0 || k >= m_grid.numZ;
}

// A start at index -3 may still enter when the step is +1, but not when it is -1 or 0. One such
// axis is enough to rule the grid out.
bool CVectorArraySearch::CannotComeBack() const
{
    auto gone = [](int32_t step, int32_t i, int32_t n) {
        if (step < 0)
            return i < 0;
        if (step > 0)
            return i >= n;
        return i < 0 || i >= n;
    };
    return gone(m_stepX, m_i, m_grid.numX) || gone(m_stepY, m_j, m_grid.numY) || gone(m_stepZ, m_k, m_grid.numZ);
}

// Moves one box along the axis whose face comes first and updates the two error terms involving
// that axis; the third stays. In the example with (0.8, 0.6, 0), the x step raises m_eXY from
// -100000 to 500000, so y follows, and subtracting 800000 makes it x again.
void CVectorArraySearch::Step()
{
    // A line without x or y movement never changes these terms: that x step would repeat forever.
    const bool xStalls = m_stepX == 0 && m_sY == 0;
    if (m_eYZ <= 0 && m_eXY <= 0 && !xStalls) {
        Add(m_i, m_stepX);
        Add(m_eXZ, m_sZ);
        Add(m_eXY, m_sY);
        m_lastAxis = 0;
    } else if (m_eYZ <= 0) {
        Add(m_j, m_stepY);
        Sub(m_eXY, m_sX);
        Add(m_eYZ, m_sZ);
        m_lastAxis = 1;
    } else if (m_eXZ <= 0) {
        Add(m_i, m_stepX);
        Add(m_eXY, m_sY);
        Add(m_eXZ, m_sZ);
        m_lastAxis = 0;
    } else {
        Add(m_k, m_stepZ);
        Sub(m_eXZ, m_sX);
        Sub(m_eYZ, m_sY);
        m_lastAxis = 2;
    }
}

// The offset along the last step stays 0, so the neighbours lie in one layer across that axis.
void CVectorArraySearch::StartNeighbours()
{
    m_bNeighbours = true;
    m_dI = m_lastAxis == 0 ? 0 : -m_rX;
    m_dJ = m_lastAxis == 1 ? 0 : -m_rY;
    m_dK = m_lastAxis == 2 ? 0 : -m_rZ;
}

// Counts like an odometer: with a reach of 1 both ways it passes (-1,-1), (-1,0), (-1,1), (0,-1)
// and so on through 9 offsets. After false the offsets are used up and StartNeighbours must set
// them again.
bool CVectorArraySearch::AdvanceNeighbours()
{
    // The last listed offset runs fastest.
    int32_t* outer = m_lastAxis == 0 ? &m_dJ : &m_dI;
    int32_t* inner = m_lastAxis == 2 ? &m_dJ : &m_dK;
    const int32_t outerR = m_lastAxis == 0 ? m_rY : m_rX;
    const int32_t innerR = m_lastAxis == 2 ? m_rY : m_rZ;
    if (++*inner <= innerR)
        return true;
    *inner = -innerR;
    return ++*outer <= outerR;
}

// The box moves only when no cross-section is in progress, so several calls may share one
// position. On false the outputs hold an index outside the grid.
bool CVectorArraySearch::GetIndex(int* i, int* j, int* k)
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CVectorArraySearch::GetIndex")
    for (;;) {
        if (!m_bNeighbours) {
            if (m_bNoStep)
                m_bNoStep = false;
            else
                Step();
        }
        *i = m_i;
        *j = m_j;
        *k = m_k;
        if (Outside(m_i, m_j, m_k))
            return false;
        if (m_tolerance == 0.0)
            return true;
        // A step along the dominant axis hands out the whole layer. Any other step gives at most
        // two results: the first offset, if it lies inside, and then the current box.
        const bool dominant = m_lastAxis == m_dominantAxis;
        if (!m_bNeighbours) {
            StartNeighbours();
        } else if (!dominant) {
            m_bNeighbours = false;
            return true;
        } else if (!AdvanceNeighbours()) {
            m_bNeighbours = false;
            // The layer is finished, so the outer loop goes round again to take the next step.
            continue;
        }
        for (;;) {
            const int32_t a = m_i + m_dI, b = m_j + m_dJ, c = m_k + m_dK;
            if (!Outside(a, b, c)) {
                *i = a;
                *j = b;
                *k = c;
                return true;
            }
            if (!dominant) {
                m_bNeighbours = false;
                return true; // the current box, written above
            }
            // Offsets beyond the grid's edge are passed over here, so the caller receives only
            // indexes that exist.
            if (!AdvanceNeighbours())
                break;
        }
        m_bNeighbours = false;
    }
}

} // namespace VUZ
