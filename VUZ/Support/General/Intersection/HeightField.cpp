/*
 * Samples a mesh into a table of distances by casting one axis-parallel ray per grid node, then
 * answers point queries from that table. The constructor does all the ray work: it sizes the grid,
 * links each cell to its four corner nodes, fills the nodes and last marks the cells that lack a
 * corner value. GetIntersection then only picks a cell and blends its corners, so later changes to
 * the mesh do not reach it. DumpValues writes the node table out, and Test walks one grid line
 * through GetIntersection.
 */
#include "VUZ/Support/General/Intersection/HeightField.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Support/General/Intersection/TriangulationIntersection.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "VUZ/Utils/VUZ_OutputFile.h"

#include <cmath>
#include <iomanip>

namespace VUZ {

namespace {

// Marks a node whose ray hit nothing. It is assigned and compared as the same constant, so the
// exact == tests on doubles hold.
constexpr double kMissing = -1.0e9;

// Height axis, first and second grid axes of a direction code.
struct Axes {
    int h, u, v;
};
// Codes c and c + 3 share a row because they differ only in sign. The grid axes follow the height
// axis cyclically: height Y (1) gives u = Z (2) and v = X (0).
constexpr Axes kAxes[6] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 1, 2}, {1, 2, 0}, {2, 0, 1}};

float Coord(const CPoint3f& p, int a) { return a == 0 ? p.x : (a == 1 ? p.y : p.z); }

const CPoint3f& Direction(int code)
{
    switch (code) {
    case 0: return CPoint3f::PosX();
    case 1: return CPoint3f::PosY();
    case 2: return CPoint3f::PosZ();
    case 3: return CPoint3f::NegX();
    case 4: return CPoint3f::NegY();
    default: return CPoint3f::NegZ();
    }
}

// trunc(range / spacing + 1), or -1 when it does not fit a 32-bit count of cells.
int32_t CellCount(double range, double spacing)
{
    // Adding 1 before truncating makes the cells reach past the range: range 10 with spacing 3
    // gives 4 cells, range 9 also gives 4, and range 0 gives 1. The negated test below also turns
    // a NaN into -1.
    const double n = std::trunc(range / spacing + 1.0);
    if (!(n >= 1.0 && n < 2147483647.0))
        return -1;
    return static_cast<int32_t>(n);
}

} // namespace

CHeightField::CHeightField(CTriangulation* mesh, int direction, double spacing)
    : m_direction(direction), m_start(0.0), m_spacing(spacing), m_u0(0.0), m_u1(0.0), m_v0(0.0), m_v1(0.0),
      m_values(nullptr), m_cells(nullptr), m_N(0), m_M(0)
{
    VUZ_FRAME_BEGIN("VUZ::CHeightField::CHeightField")
    if (!mesh)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pTris", "Null Pointer");
    if (direction < 0 || direction > 5)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "direction", "Parameter out of range");
    // The negated comparison also rejects NaN; infinity passes it and needs the second test.
    if (!(spacing > 0.0) || !std::isfinite(spacing))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "spacing", "Parameter out of range");
    const Axes ax = kAxes[direction];
    const CPoint3f lo = mesh->GetMin(), hi = mesh->GetMax();
    const double min1 = Coord(lo, ax.u), max1 = Coord(hi, ax.u);
    const double min2 = Coord(lo, ax.v), max2 = Coord(hi, ax.v);
    m_start = direction < 3 ? Coord(lo, ax.h) : Coord(hi, ax.h);
    const int32_t N = CellCount(max1 - min1, spacing), M = CellCount(max2 - min2, spacing);
    // The product is formed in 64 bits, since two counts that each fit 32 bits can overflow when
    // multiplied.
    if (N < 0 || M < 0 || (static_cast<int64_t>(N) + 1) * (static_cast<int64_t>(M) + 1) > 2147483647)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "spacing", "Parameter out of range");
    // Half of the surplus length goes on each side. Range 10 with 4 cells of 3 leaves 12 - 10 = 2,
    // so the grid runs from min - 1 to max + 1.
    const double m1 = (N * spacing - (max1 - min1)) * 0.5;
    const double m2 = (M * spacing - (max2 - min2)) * 0.5;
    m_u0 = min1 - m1;
    m_u1 = max1 + m1;
    m_v0 = min2 - m2;
    m_v1 = max2 + m2;

    try {
        // Each count is stored only after its allocation because Free takes the row counts from
        // m_N. If the node table fails, the cells are released with the right number of rows.
        Alloc2D(m_cells, N, M);
        m_N = N;
        Alloc2D(m_values, N + 1, M + 1);
        m_M = M;
    } catch (...) {
        Free();
        throw;
    }
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < M; ++j)
            m_cells[i][j] = sHeightCell{1,
                                        spacing,
                                        i * spacing + m_u0,
                                        j * spacing + m_v0,
                                        &m_values[i][j],
                                        &m_values[i][j + 1],
                                        &m_values[i + 1][j],
                                        &m_values[i + 1][j + 1]};

    // The intersector keeps the address of this array, so the array must live as long as rays
    // does.
    CTriangulation* meshes[1] = {mesh};
    CTriIntersectOrtho rays(meshes, 1);
    const CPoint3f& d = Direction(direction);
    // The rays start one spacing behind the start plane: the intersector sees only hits strictly
    // in front of a ray's origin, and a face lying in the start plane itself (a flat top) must
    // count.
    const double back = spacing;
    const double origin = m_start - Coord(d, ax.h) * back;
    for (int i = 0; i <= N; ++i)
        for (int j = 0; j <= M; ++j) {
            float c[3];
            c[ax.u] = static_cast<float>(i * spacing + m_u0);
            c[ax.v] = static_cast<float>(j * spacing + m_v0);
            // The cast can round the origin. The offset below is computed from the rounded value,
            // so the rounding does not end up in the stored distance.
            c[ax.h] = static_cast<float>(origin);
            sIntersect hit;
            // The distance from the start plane: the hit's less the origin's offset behind it.
            const double behind = (m_start - static_cast<double>(c[ax.h])) * Coord(d, ax.h);
            m_values[i][j] = rays.GetClosestIntersection(CPoint3f(c[0], c[1], c[2]), d, &hit) ? hit.t - behind : kMissing;
        }
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < M; ++j) {
            sHeightCell& cell = m_cells[i][j];
            // Blending with the marker would give a huge false height, so one missing corner rules
            // out the whole cell. Nodes in the margin beyond the mesh box are among those that can
            // be missing.
            if (*cell.p00 == kMissing || *cell.p01 == kMissing || *cell.p10 == kMissing || *cell.p11 == kMissing)
                cell.valid = 0;
        }
    VUZ_FRAME_END
}

CHeightField::~CHeightField() { Free(); }

// Serves the destructor and the constructor's catch block, as a constructor that throws never gets
// its destructor run.
void CHeightField::Free()
{
    if (m_cells)
        Free2D(m_cells, m_N);
    if (m_values)
        Free2D(m_values, m_N + 1);
}

bool CHeightField::GetIntersection(CPoint3f& p, float* height)
{
    // One lookup per query point of a seating search: only the accumulator, no per-call frame
    // (nothing here can throw).
    VUZ_FRAME_TRACE_ONLY("VUZ::CHeightField::GetIntersection")
    if (!height || !m_cells)
        return false;
    const Axes ax = kAxes[m_direction];
    const double u = Coord(p, ax.u), v = Coord(p, ax.v);
    // Written as a negation so that NaN coordinates are refused too.
    if (!(u >= m_u0 && u <= m_u1 && v >= m_v0 && v <= m_v1))
        return false;
    int32_t i = static_cast<int32_t>((u - m_u0) / m_spacing);
    int32_t j = static_cast<int32_t>((v - m_v0) / m_spacing);
    // A point exactly on the upper edge divides to m_N, one past the last cell; it belongs to the
    // last cell with s = 1.
    if (i >= m_N)
        i = m_N - 1;
    if (j >= m_M)
        j = m_M - 1;
    const sHeightCell& cell = m_cells[i][j];
    if (!cell.valid)
        return false;
    // Corners p00 = 2, p10 = 4, p01 = 6, p11 = 8 with s = 0.5 and w = 0.25 give a = 3, b = 7 and a
    // value of 4.
    const double s = (u - cell.cu) / m_spacing;
    const double a = *cell.p00 + (*cell.p10 - *cell.p00) * s;
    const double b = *cell.p01 + (*cell.p11 - *cell.p01) * s;
    const double w = (v - cell.cv) / m_spacing;
    const double value = a + (b - a) * w;
    *height = static_cast<float>(value + (Coord(p, ax.h) - m_start));
    return true;
}

void CHeightField::DumpValues(const char* fileName)
{
    VUZ_FRAME_BEGIN("VUZ::CHeightField::DumpValues")
    if (!fileName || !m_values)
        return;
    COutputFileStream out;
    if (!out.Open(fileName))
        return;
    out << std::fixed << std::setprecision(5);
    for (int i = 0; i <= m_N; ++i)
        for (int j = 0; j <= m_M; ++j) {
            const double value = m_values[i][j] == kMissing ? 0.0 : m_values[i][j];
            out << static_cast<float>(i) << ' ' << static_cast<float>(j) << ' ' << value << '\n';
        }
    out.Commit();
    VUZ_FRAME_END
}

CPointSet* CHeightField::Test()
{
    VUZ_FRAME_BEGIN("VUZ::CHeightField::Test")
    CPointSet* trace = new CPointSet(1, 1, PTS_DATA_PTS);
    CPointSet_Section& section = *trace->GetHead();
    const float y = static_cast<float>((m_v0 + m_v1) / 2.0);
    // For the Z directions the query point lies in the start plane, so its offset is zero and h is
    // the blended node value itself.
    const float z = static_cast<float>(m_start);
    int k = 0;
    for (float x = static_cast<float>(m_u0); x < m_u1;) {
        CPoint3f p(x, y, z);
        float h;
        if (GetIntersection(p, &h)) {
            // k counts the points stored so far; samples over invalid cells are skipped, so the
            // trace joins across gaps.
            ++k;
            section.CheckSpace(k, PTS_DATA_PTS);
            section.set_Pts(k - 1, CPoint3f(x, y, z - h));
        }
        const float next = x + 0.01f;
        if (next == x) // the step no longer moves x: stop rather than loop for ever
            break;
        x = next;
    }
    trace->UnlockIfCreator();
    return trace;
    VUZ_FRAME_END
}

} // namespace VUZ
