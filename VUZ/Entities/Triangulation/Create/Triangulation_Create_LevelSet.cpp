/*
 * Samples the distance to a point set on a regular grid and triangulates the surface where that
 * distance equals the threshold. Construct sets up the grids, then floods from a start cell near
 * the seed through cells the surface crosses. Node values are computed only when the flood or the
 * start search reaches a cell. Triangles leave the cells through a per-thread sink, which collects
 * them in a construction object that finally fills the caller's mesh. Threshold, cell size, seed
 * and termination vectors must be set before Construct.
 */
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_LevelSet.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_LevelSetConstruction.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <typeinfo>

namespace VUZ {

namespace {

// Clears the per-thread sink however the construction ends.
struct SinkScope {
    explicit SinkScope(CTriangulationConstruction* sink) { CLevelSetCell::SetSink(sink); }
    ~SinkScope() { CLevelSetCell::SetSink(nullptr); }
};

} // namespace

// Keeps a pointer to the point set, which must therefore outlive this object. The search structure
// is owned here and deleted by the destructor.
CTrisLevelSet::CTrisLevelSet(const CPointSet& points)
{
    if (points.GetNumSec() != 1)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CTrisLevelSet::CTrisLevelSet", "", "Multi-section pointset.");
    m_pPointSet = &points;
    const CPointSet_Section& sec = points.GetSection(0);
    m_pSearch = new CClosestPointVector(sec.get_Pts(), sec.GetNumPts(), 0);
}

CTrisLevelSet::~CTrisLevelSet()
{
    FreeGrids();
    delete m_pSearch;
}

// Null grids are skipped and both pointers are cleared, so a second call does nothing.
void CTrisLevelSet::FreeGrids()
{
    if (m_pNodes)
        Free3D(m_pNodes, m_iNodes[0], m_iNodes[1]);
    if (m_pCells)
        Free3D(m_pCells, m_iCells[0], m_iCells[1]);
    m_pNodes = nullptr;
    m_pCells = nullptr;
}

void CTrisLevelSet::SetTermVector(CPoint3f point, CPoint3f direction)
{
    // Points and directions alternate in one array, and CheckCellValid reads them back two at a
    // time.
    m_TermVectors.PushBack(point);
    m_TermVectors.PushBack(direction);
}

void CTrisLevelSet::SetProgressCallback(int (*callback)(Point3f, Point3f, Point3f))
{
    CLevelSetCell::SetTriangleCallback(callback);
}

void CTrisLevelSet::CalcIndexes()
{
    static constexpr const char* kFunc = "VUZ::CTrisLevelSet::CalcIndexes";
    // The negated comparison also refuses NaN, which a plain test for <= 0 would let through.
    if (!(m_fCellSize > 0.0f))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "cell_size", "Parameter out of range");
    CPointSet& ps = const_cast<CPointSet&>(*m_pPointSet); // the extent queries only read
    const CPoint3f mn = ps.GetMin(), mx = ps.GetMax();
    const float lo[3] = {mn.x, mn.y, mn.z}, hi[3] = {mx.x, mx.y, mx.z};
    double nodes[3];
    for (int a = 0; a < 3; ++a) {
        // Worked out in double and checked in full before any member is written, so a refused size
        // leaves the earlier values in place. An extent of 10 with cell size 1 gives 10 nodes and
        // 9 cells.
        nodes[a] = std::trunc((static_cast<double>(hi[a]) - lo[a]) / m_fCellSize);
        if (!(nodes[a] >= 2.0))
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "", "Point set extent must be at least twice the cell size.");
    }
    if ((nodes[0] - 1.0) * (nodes[1] - 1.0) * (nodes[2] - 1.0) > static_cast<double>(INT32_MAX) ||
        nodes[0] * nodes[1] * nodes[2] > 1.0e18)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "cell_size", "Parameter out of range");
    for (int a = 0; a < 3; ++a) {
        m_fMin[a] = lo[a];
        m_fMax[a] = hi[a];
        m_iNodes[a] = static_cast<int>(nodes[a]);
        m_iCells[a] = m_iNodes[a] - 1;
        // The nodes span the box exactly, so the spacing comes out larger than the requested cell
        // size: an extent of 10 with 10 nodes gives 10 / 9, about 1.11. Two nodes are the least
        // that avoid a division by zero.
        m_fSpacing[a] = (hi[a] - lo[a]) / static_cast<float>(m_iNodes[a] - 1);
    }
}

// Runs CalcIndexes first, so it throws the same errors, but allocates nothing. For 10 nodes per
// axis it gives 32 * 1000 + 96 * 729 = 101984 bytes.
uint64_t CTrisLevelSet::GetApproxMemUsage()
{
    CalcIndexes();
    // The cast on the first factor makes the whole product 64-bit.
    const uint64_t nodes = static_cast<uint64_t>(m_iNodes[0]) * m_iNodes[1] * m_iNodes[2];
    const uint64_t cells = static_cast<uint64_t>(m_iCells[0]) * m_iCells[1] * m_iCells[2];
    return 32 * nodes + 96 * cells;
}

void CTrisLevelSet::Initialise()
{
    CalcIndexes();
    FreeGrids();
    Alloc3D(m_pNodes, m_iNodes[0], m_iNodes[1], m_iNodes[2]);
    try {
        Alloc3D(m_pCells, m_iCells[0], m_iCells[1], m_iCells[2]);
    } catch (...) {
        // If the cells cannot be allocated, the node grid is given back before the exception goes
        // on.
        FreeGrids();
        throw;
    }
    const int64_t count = static_cast<int64_t>(m_iCells[0]) * m_iCells[1] * m_iCells[2];
    Output.DebugOut("Number of cells in level set = %d", static_cast<int>(count));
    for (int i = 0; i < m_iNodes[0]; ++i)
        for (int j = 0; j < m_iNodes[1]; ++j)
            for (int k = 0; k < m_iNodes[2]; ++k) {
                CLevelSetNode& n = m_pNodes[i][j][k];
                n.m_Position = CPoint3f(m_fSpacing[0] * i + m_fMin[0], m_fSpacing[1] * j + m_fMin[1],
                                        m_fSpacing[2] * k + m_fMin[2]);
                // 1.0e9 marks a node as not evaluated. CalcNodeValues skips any node with another
                // value, so each shared node is measured once.
                n.m_dValue = 1.0e9;
                n.m_pNearest = nullptr;
            }
    for (int i = 0; i < m_iCells[0]; ++i)
        for (int j = 0; j < m_iCells[1]; ++j)
            for (int k = 0; k < m_iCells[2]; ++k) {
                CLevelSetCell& c = m_pCells[i][j][k];
                c.m_bQueued = c.m_bBorder = false;
                c.m_dLevel = m_fThreshold;
                // This is the requested size, not the spacing; CalcNodeValues takes a tenth of it
                // as its tolerance.
                c.m_dCellSize = m_fCellSize;
                c.m_Centre = CPoint3f((i + 0.5f) * m_fSpacing[0] + m_fMin[0], (j + 0.5f) * m_fSpacing[1] + m_fMin[1],
                                      (k + 0.5f) * m_fSpacing[2] + m_fMin[2]);
                // The bits of s select the corner: 4 for x, 2 for y, 1 for z, so s = 5 is node (i
                // + 1, j, k + 1). The tetrahedron and face tables rely on this numbering. Adjacent
                // cells point to the same nodes and so see the same values.
                for (int s = 0; s < 8; ++s)
                    c.m_pNodes[s] = &m_pNodes[i + (s >> 2)][j + ((s >> 1) & 1)][k + (s & 1)];
                // The order -x, -y, -z, +x, +y, +z must match the rows of kLevelSetFaces, since
                // PushNeighbours uses one index for both.
                c.m_pNeighbours[0] = i > 0 ? &m_pCells[i - 1][j][k] : nullptr;
                c.m_pNeighbours[1] = j > 0 ? &m_pCells[i][j - 1][k] : nullptr;
                c.m_pNeighbours[2] = k > 0 ? &m_pCells[i][j][k - 1] : nullptr;
                c.m_pNeighbours[3] = i + 1 < m_iCells[0] ? &m_pCells[i + 1][j][k] : nullptr;
                c.m_pNeighbours[4] = j + 1 < m_iCells[1] ? &m_pCells[i][j + 1][k] : nullptr;
                c.m_pNeighbours[5] = k + 1 < m_iCells[2] ? &m_pCells[i][j][k + 1] : nullptr;
            }
}

// Finds a cell that the surface crosses, starting with the cell containing the seed, and leaves
// null if none is found. Each cell tried has its node values computed, and those stay valid for
// the flood.
void CTrisLevelSet::GetStartCell(CLevelSetCell** out)
{
    *out = nullptr;
    const float seed[3] = {m_SeedPoint.x, m_SeedPoint.y, m_SeedPoint.z};
    int idx[3];
    for (int a = 0; a < 3; ++a) {
        // Clamped while still a double, so a seed far outside the box lands in an edge cell
        // instead of overflowing the int.
        const double v = std::trunc((static_cast<double>(seed[a]) - m_fMin[a]) / m_fSpacing[a]);
        idx[a] = static_cast<int>(std::clamp(v, 0.0, static_cast<double>(m_iCells[a] - 1)));
    }
    const CPointSet_Section& sec = m_pPointSet->GetSection(0);
    auto tryCell = [&](int i, int j, int k) {
        CLevelSetCell* c = &m_pCells[i][j][k];
        c->CalcNodeValues(*m_pSearch, sec);
        return c->IsBorder() ? c : nullptr;
    };
    if ((*out = tryCell(idx[0], idx[1], idx[2])))
        return;
    const int rings = std::max({m_iCells[0], m_iCells[1], m_iCells[2]});
    // Step r tries the cells offset by r on all three axes at once: from (4, 4, 4), r = 1 tries
    // (3, 3, 3) to (5, 5, 5), eight in all. From r = rings on, every such cell would lie outside
    // the grid.
    for (int r = 1; r < rings; ++r)
        for (int x : {idx[0] - r, idx[0] + r})
            for (int y : {idx[1] - r, idx[1] + r})
                for (int z : {idx[2] - r, idx[2] + r}) {
                    if (x < 0 || y < 0 || z < 0 || x >= m_iCells[0] || y >= m_iCells[1] || z >= m_iCells[2])
                        continue;
                    if ((*out = tryCell(x, y, z)))
                        return;
                }
}

bool CTrisLevelSet::CheckCellValid(const CLevelSetCell* cell) const
{
    for (int v = 0; v + 1 < m_TermVectors.Count(); v += 2) {
        const CPoint3f& o = m_TermVectors[v];
        const CPoint3f& d = m_TermVectors[v + 1];
        const CPoint3f rel = cell->m_Centre - o;
        // Position of the cell centre along the direction, of which only the sign counts. With o
        // at the origin, d = (0, 0, 2) and centre (1, 1, -3), t is -6 / 4 = -1.5 and the cell is
        // dropped. A cell must pass every vector.
        const double t =
            (static_cast<double>(rel.x) * d.x + static_cast<double>(rel.y) * d.y + static_cast<double>(rel.z) * d.z) /
            (static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y + static_cast<double>(d.z) * d.z);
        if (t < 0.0) // a zero direction gives NaN and keeps the cell
            return false;
    }
    return true;
}

// Depth-first flood. A cell is marked as queued when pushed, so it enters the stack at most once.
int CTrisLevelSet::CreateField()
{
    CDiagnostics clock;
    CLevelSetCell* start = nullptr;
    GetStartCell(&start);
    if (!start) {
        Output.Warning("No start cell found from seed point");
        return 1;
    }
    const CPointSet_Section& sec = m_pPointSet->GetSection(0);
    CZPK_Array<CLevelSetCell*> stack;
    stack.PushBack(start);
    start->m_bQueued = true;
    int active = 0;
    while (stack.Count() > 0) {
        CLevelSetCell* c = stack[stack.Count() - 1];
        stack.PopBack();
        // A rejected cell is neither triangulated nor expanded, which stops the flood there. If
        // the start cell is rejected, the result is still 0, with no triangles.
        if (!CheckCellValid(c))
            continue;
        ++active;
        // Must come before the border test, EvaluateTets and PushNeighbours, which all read the
        // node values.
        c->CalcNodeValues(*m_pSearch, sec);
        if (c->IsBorder()) {
            c->EvaluateTets();
            c->PushNeighbours(&stack);
        }
    }
    clock.ShowClock("Time taken setting up implicit surface model = ");
    Output.DebugOut("Number of active cells = %d", active);
    return 0;
}

int CTrisLevelSet::Construct(CTriangulation* pRetTris)
{
    static constexpr const char* kFunc = "VUZ::CTrisLevelSet::Construct";
    int result = 0;
    VUZ_FRAME_BEGIN(kFunc)
    if (!pRetTris)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "pRetTris", "Null Pointer");
    if (typeid(*pRetTris) != typeid(CTriangulation))
        VUZ_THROW_P(ZPK_INVALID_POINTER, kFunc, "pRetTris", "Invalid Pointer");
    // The flood needs fresh grids: queued marks or node values from an earlier run would keep it
    // from visiting cells.
    Initialise();
    CDiagnostics clock;
    auto construction = std::make_unique<CTriangulationConstruction>();
    // Declared after the construction and so destroyed before it, which means the thread's sink
    // never points to a deleted object.
    SinkScope sink(construction.get());
    // The hint is an index kept per thread and may come from a run over another point set. It must
    // be reset before CreateField makes the first search.
    CLevelSetCell::ResetSearchHint();
    construction->SetFieldDistances(m_fMin[0], m_fMin[1], m_fMin[2], m_fMax[0], m_fMax[1], m_fMax[2]);
    if (CreateField() == 1) {
        result = 1;
    } else {
        CDiagnostics build;
        construction->ConstructFinalTriangulation(pRetTris);
        build.ShowClock("Time taken to build the triangulation = ");
    }
    VUZ_FRAME_END
    return result;
}

} // namespace VUZ
