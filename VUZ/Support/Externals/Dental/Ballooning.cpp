/*
 * Raises mesh points where a ball pushed up from below cannot follow the surface, working on a
 * grid of height samples. Balloon fixes the order: rays fill channel 0, MachineModel finds the
 * highest ball positions, ComputeStock turns these into the surface the ball leaves, and the
 * remaining steps derive a raise per node that MoveSurface applies to the mesh. The steps share
 * m_main and hand results on by channel number; ComputeStock also writes channel 3 and Smooth
 * channel 8, whatever channels the caller names. Nodes without a value hold kUnset and are
 * skipped.
 */
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Support/Externals/Dental/Ballooning.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_LinearSystem.h"
#include "VUZ/Structures/Triangulation/VUZ_PointExClaim.h"
#include "VUZ/Support/General/Intersection/TriangulationIntersection.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"

#include <cmath>
#include <vector>

namespace VUZ {

namespace {

constexpr double kUnset = sBalloonCell::kUnset;

// Exact equality also works for tool values read back from float, because -1e9 has an exact float
// representation.
inline bool HasValue(double v) { return v != kUnset; }

} // namespace

// The reach is ten percent above the radius given: a radius of 0.5 gives about 0.55. Refusing null
// here lets the other methods use m_mesh without testing it.
CBallooning::CBallooning(CTriangulation* mesh, float toolRadius) : m_mesh(mesh), m_toolReach(1.1f * toolRadius)
{
    VUZ_FRAME_BEGIN("VUZ::CBallooning::CBallooning")
    if (!mesh)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "mesh", "Null Pointer");
    VUZ_FRAME_END
}

CBallooning::~CBallooning() { FreeArrays(); }

// Free2D gets the row count the array was made with, so the counts must not change before the
// array they describe is released.
void CBallooning::FreeArrays()
{
    if (m_tool)
        Free2D(m_tool, m_num_tool[0]);
    if (m_main)
        Free2D(m_main, m_num_main[0]);
}

void CBallooning::Balloon()
{
    VUZ_FRAME_BEGIN("VUZ::CBallooning::Balloon")
    // Also refuses a negative or NaN reach: there is no ball to emulate.
    if (!(m_toolReach > 0.0) || m_mesh->GetNumTris() == 0)
        return;

    // Both arrays are built again on each run, since the grid follows the mesh's current box and
    // Balloon itself moves the mesh.
    InitialiseMainArray();
    InitialiseToolArray();
    ComputeModel();

    MachineModel(0, 1);
    ComputeStock(1, 2);

    // Channel 2 can hold values beside the model, where a ball overlaps it only partly. Sub clears
    // those because channel 0 is empty there, so ComputeDistToModel measures only nodes with a
    // model height. It then replaces the differences in channel 7 with its own distances.
    Sub(0, 2, 7);
    ComputeDistToModel(2, 7);

    // The mean over 7 x 7 nodes pulls isolated distances towards zero before those within 0.025 of
    // zero are dropped. Only nodes that keep a value in channel 7 are lifted by BalloonSurface.
    Smooth(7, 7, 3, 0.0);
    Filter(7, -0.025, 0.025, 7);

    // Channel 3 holds the horizontal distances from ComputeStock. They become lift heights in
    // BalloonSurface, so they have to be smoothed before it runs.
    Smooth(3, 3, 2, 0.0);

    BalloonSurface(7, 0, 5);
    // Channel 5 is the model height or higher, so the raise in channel 6 is zero where no ball
    // rose above the model. Smoothing then gives the raised areas a gradual edge.
    Sub(5, 0, 6);
    Smooth(6, 6, 3, 0.0);

    MoveSurface(6);

    m_mesh->Modify.Smooth(1, false);
    VUZ_FRAME_END
}

void CBallooning::InitialiseMainArray()
{
    VUZ_FRAME_BEGIN("VUZ::CBallooning::InitialiseMainArray")
    if (m_main)
        Free2D(m_main, m_num_main[0]);

    CPoint3f lo = m_mesh->GetMin();
    CPoint3f hi = m_mesh->GetMax();
    const float r = static_cast<float>(m_toolReach);
    // The box grows by the reach so that the grid has nodes for ball positions beside the mesh,
    // from which the ball still touches its edge.
    lo = lo - CPoint3f(r);
    hi = hi + CPoint3f(r);
    m_grid.SetExtents(lo, hi);
    m_grid.SetDivisions(m_cellSize, m_cellSize, m_cellSize);

    // Values sit on the grid lines, so each axis has one node more than divisions; GetOffset
    // relies on this when it reads node i + 1.
    m_num_main[0] = m_grid.GetNumDivX() + 1;
    m_num_main[1] = m_grid.GetNumDivY() + 1;
    Alloc2D(m_main, m_num_main[0], m_num_main[1]);
    Output.DebugOut("m_num_main %d x %d", m_num_main[0], m_num_main[1]);
    VUZ_FRAME_END
}

// Stores the upper half of the ball as heights relative to its top: 0 at the centre, falling
// towards -R at the rim. For a radius of 0.5 and a cell of 0.05, c is 11 and the array 23 x 23; at
// distance 0.3 the value is sqrt(0.3025 - 0.09) - 0.55, about -0.089.
void CBallooning::InitialiseToolArray()
{
    VUZ_FRAME_BEGIN("VUZ::CBallooning::InitialiseToolArray")
    if (m_tool)
        Free2D(m_tool, m_num_tool[0]);

    const double R = m_toolReach;
    const int c = static_cast<int>(R / m_cellSize);
    m_cen_tool[0] = m_cen_tool[1] = c;
    m_num_tool[0] = m_num_tool[1] = 2 * c + 1;
    Alloc2D(m_tool, m_num_tool[0], m_num_tool[1]);
    for (int i = 0; i < m_num_tool[0]; ++i) {
        for (int j = 0; j < m_num_tool[1]; ++j) {
            const double x = (i - c) * m_cellSize;
            const double y = (j - c) * m_cellSize;
            const double d = std::sqrt(x * x + y * y);
            // R * sin(acos(d / R)) equals sqrt(R * R - d * d). The test d < R keeps the argument
            // of acos below 1 and leaves the corners of the square unset.
            m_tool[i][j] = d < R ? static_cast<float>(R * std::sin(std::acos(d / R)) - R) : static_cast<float>(kUnset);
        }
    }
    Output.DebugOut("m_num_tool %d x %d", m_num_tool[0], m_num_tool[1]);
    Output.DebugOut("m_cen_tool %d x %d", m_cen_tool[0], m_cen_tool[1]);
    VUZ_FRAME_END
}

void CBallooning::ComputeModel()
{
    VUZ_FRAME_BEGIN("VUZ::CBallooning::ComputeModel")
    if (!m_main)
        return;
    CTriangulation* meshes[1] = {m_mesh};
    CTriIntersectOrtho rays(meshes, 1);
    // Starting 1 below the lowest point puts the ray origins under the whole mesh, so the closest
    // hit upwards is the lowest surface there. A ray without a hit leaves channel 0 as it was.
    const float z0 = m_mesh->GetMin().z - 1.0f;
    sIntersect hit;
    for (int i = 0; i < m_num_main[0]; ++i) {
        for (int j = 0; j < m_num_main[1]; ++j) {
            const CPoint3f origin(static_cast<float>(m_grid.GetLowestX(i)), static_cast<float>(m_grid.GetLowestY(j)),
                                  z0);
            if (rays.GetClosestIntersection(origin, CPoint3f::PosZ(), &hit))
                m_main[i][j].value[0] = hit.point.z;
        }
    }
    VUZ_FRAME_END
}

namespace {

// The tool nodes inside the ball, as offsets from the tool centre.
struct sToolNode {
    int du, dv;
    // Height of the ball's surface at this offset relative to its top, zero or negative.
    double t;
};

// An array not yet built gives an empty list, and then MachineModel finds no position for any
// node.
std::vector<sToolNode> ToolNodes(float** tool, const int num[2], const int cen[2])
{
    std::vector<sToolNode> nodes;
    if (!tool)
        return nodes;
    for (int u = 0; u < num[0]; ++u)
        for (int v = 0; v < num[1]; ++v)
            if (HasValue(tool[u][v]))
                nodes.push_back({u - cen[0], v - cen[1], static_cast<double>(tool[u][v])});
    return nodes;
}

} // namespace

void CBallooning::MachineModel(int src, int dst)
{
    VUZ_FRAME_BEGIN("VUZ::CBallooning::MachineModel")
    if (!m_main)
        return;
    const std::vector<sToolNode> tool = ToolNodes(m_tool, m_num_tool, m_cen_tool);
    const int nx = m_num_main[0], ny = m_num_main[1];
    // All results first: src and dst may be the same channel.
    std::vector<double> out(static_cast<size_t>(nx) * ny);
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            double best = 1.0e9;
            bool found = false;
            for (const sToolNode& n : tool) {
                const int a = i + n.du, b = j + n.dv;
                if (a < 0 || a >= nx || b < 0 || b >= ny)
                    continue;
                const double s = m_main[a][b].value[src];
                if (!HasValue(s))
                    continue;
                const double h = s - n.t;
                if (h < best)
                    best = h;
                found = true;
            }
            out[static_cast<size_t>(i) * ny + j] = found ? best : kUnset;
        }
    }
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            m_main[i][j].value[dst] = out[static_cast<size_t>(i) * ny + j];
    VUZ_FRAME_END
}

void CBallooning::ComputeStock(int src, int dst)
{
    VUZ_FRAME_BEGIN("VUZ::CBallooning::ComputeStock")
    if (!m_main)
        return;
    const std::vector<sToolNode> tool = ToolNodes(m_tool, m_num_tool, m_cen_tool);
    const int nx = m_num_main[0], ny = m_num_main[1];
    std::vector<double> source(static_cast<size_t>(nx) * ny);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            // The copy keeps the input intact while dst is filled, even if both are one channel.
            // dst is cleared because only greater heights are stored below.
            source[static_cast<size_t>(i) * ny + j] = m_main[i][j].value[src];
            m_main[i][j].value[dst] = kUnset;
        }
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            const double s = source[static_cast<size_t>(i) * ny + j];
            if (!HasValue(s))
                continue;
            const double cx = m_grid.GetCentreX(i), cy = m_grid.GetCentreY(j);
            for (const sToolNode& n : tool) {
                const int a = i + n.du, b = j + n.dv;
                if (a < 0 || a >= nx || b < 0 || b >= ny || !HasValue(source[static_cast<size_t>(a) * ny + b]))
                    continue;
                sBalloonCell& target = m_main[a][b];
                const double h = s + n.t;
                // Height, source indices and channel 3 change together, so they describe the same
                // ball position. On equal heights the first position in row order stays.
                if (h > target.value[dst]) {
                    target.value[dst] = h;
                    target.srcRow = i;
                    target.srcCol = j;
                    const double dx = m_grid.GetCentreX(a) - cx, dy = m_grid.GetCentreY(b) - cy;
                    target.value[3] = std::sqrt(dx * dx + dy * dy);
                }
            }
        }
    }
    VUZ_FRAME_END
}

// Besides subtracting, this makes both inputs agree on which nodes are empty: if one is unset the
// other is cleared too, and a separate dst keeps its former content.
void CBallooning::Sub(int a, int b, int dst)
{
    VUZ_FRAME_BEGIN("VUZ::CBallooning::Sub")
    if (!m_main)
        return;
    for (int i = 0; i < m_num_main[0]; ++i) {
        for (int j = 0; j < m_num_main[1]; ++j) {
            double* v = m_main[i][j].value;
            if (!HasValue(v[a]) || !HasValue(v[b])) {
                v[a] = kUnset;
                v[b] = kUnset;
            } else {
                v[dst] = v[a] - v[b];
            }
        }
    }
    VUZ_FRAME_END
}

// The errors are read back with a running index, so both loops must visit the nodes in the same
// order with the same test, or distances land on the wrong nodes.
void CBallooning::ComputeDistToModel(int src, int dst)
{
    VUZ_FRAME_BEGIN("VUZ::CBallooning::ComputeDistToModel")
    if (!m_main)
        return;
    CPointSet pts(kFreeEntity);
    bool first = true;
    for (int i = 0; i < m_num_main[0]; ++i)
        for (int j = 0; j < m_num_main[1]; ++j) {
            const double v = m_main[i][j].value[src];
            if (!HasValue(v))
                continue;
            pts.Modify.AddPoint(CPoint3f(static_cast<float>(m_grid.GetLowestX(i)),
                                         static_cast<float>(m_grid.GetLowestY(j)), static_cast<float>(v)),
                                first);
            first = false;
        }
    if (first)
        return;
    pts.Analyse.ErrorFromTriangulation(*m_mesh);
    const CPointSet_Section& s = pts.GetSection(0);
    int k = 0;
    for (int i = 0; i < m_num_main[0]; ++i)
        for (int j = 0; j < m_num_main[1]; ++j)
            if (HasValue(m_main[i][j].value[src]))
                m_main[i][j].value[dst] = s.get_Err(k++);
    VUZ_FRAME_END
}

// Takes the mean over a square of 2 * half + 1 nodes a side, cut off at the grid edge. An empty
// neighbour counts as fill, or is left out if fill is kUnset. A lone 0.09 inside the grid, with
// half 1 and fill 0, becomes 0.09 / 9 = 0.01.
void CBallooning::Smooth(int src, int dst, int half, double fill)
{
    VUZ_FRAME_BEGIN("VUZ::CBallooning::Smooth")
    if (!m_main)
        return;
    const int nx = m_num_main[0], ny = m_num_main[1];
    const bool useFill = HasValue(fill);
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            if (!HasValue(m_main[i][j].value[src]))
                continue;
            double sum = 0.0;
            int count = 0;
            for (int a = std::max(0, i - half); a <= std::min(nx - 1, i + half); ++a)
                for (int b = std::max(0, j - half); b <= std::min(ny - 1, j + half); ++b) {
                    const double v = m_main[a][b].value[src];
                    if (HasValue(v)) {
                        sum += v;
                        ++count;
                    } else if (useFill) {
                        sum += fill;
                        ++count;
                    }
                }
            // Channel 8 holds the means until all are done, so src and dst may be the same
            // channel, but src must not be 8. count is at least 1 because the node itself has a
            // value.
            m_main[i][j].value[8] = sum / count;
        }
    }
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            if (HasValue(m_main[i][j].value[src]))
                m_main[i][j].value[dst] = m_main[i][j].value[8];
    VUZ_FRAME_END
}

// Both limits belong to the range that is cleared. src is only tested, so it keeps its values when
// dst is another channel.
void CBallooning::Filter(int src, double low, double high, int dst)
{
    VUZ_FRAME_BEGIN("VUZ::CBallooning::Filter")
    if (!m_main)
        return;
    for (int i = 0; i < m_num_main[0]; ++i)
        for (int j = 0; j < m_num_main[1]; ++j) {
            double* v = m_main[i][j].value;
            if (HasValue(v[src]) && v[src] >= low && v[src] <= high)
                v[dst] = kUnset;
        }
    VUZ_FRAME_END
}

void CBallooning::BalloonSurface(int a, int b, int dst)
{
    VUZ_FRAME_BEGIN("VUZ::CBallooning::BalloonSurface")
    if (!m_main)
        return;
    const std::vector<sToolNode> tool = ToolNodes(m_tool, m_num_tool, m_cen_tool);
    const int nx = m_num_main[0], ny = m_num_main[1];
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            m_main[i][j].value[dst] = m_main[i][j].value[b];
    // The lifts come from a and b as they were: dst may be one of them.
    std::vector<double> lift(static_cast<size_t>(nx) * ny, kUnset);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            const sBalloonCell& cell = m_main[i][j];
            // ComputeStock writes channel 3 together with the source indices, so this test also
            // ensures that srcRow and srcCol have been set.
            if (HasValue(cell.value[a]) && HasValue(cell.value[b]) && HasValue(cell.value[3]))
                lift[static_cast<size_t>(i) * ny + j] = cell.value[b] + cell.value[3];
        }
    std::vector<char> hasB(static_cast<size_t>(nx) * ny);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            hasB[static_cast<size_t>(i) * ny + j] = HasValue(m_main[i][j].value[b]);
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            const double h = lift[static_cast<size_t>(i) * ny + j];
            if (!HasValue(h))
                continue;
            const int ti = m_main[i][j].srcRow, tj = m_main[i][j].srcCol;
            for (const sToolNode& n : tool) {
                const int p = ti + n.du, q = tj + n.dv;
                if (p < 0 || p >= nx || q < 0 || q >= ny || !hasB[static_cast<size_t>(p) * ny + q])
                    continue;
                double& d = m_main[p][q].value[dst];
                if (h + n.t > d)
                    d = h + n.t;
            }
        }
    }
    VUZ_FRAME_END
}

void CBallooning::MoveSurface(int channel)
{
    VUZ_FRAME_BEGIN("VUZ::CBallooning::MoveSurface")
    const CPointExClaim raised(*m_mesh, {PTX_I2}, "VUZ::CBallooning::MoveSurface");
    CPointEx* ptx = m_mesh->get_Ptx();
    const int n = m_mesh->GetNumPts();
    for (int k = 0; k < n; ++k) {
        CPoint3f p = m_mesh->get_Pts(k);
        // The raise depends on x and y alone, so points above one another get the same one.
        const double r = GetOffset(channel, p);
        // Without extra data nothing is excluded and there is no mark to keep.
        if (ptx)
            ptx[k].i2 = 0;
        // The mark is cleared before these tests, so a skipped point does not keep one from an
        // earlier run.
        if (!HasValue(r))
            continue;
        if (ptx && ptx[k].f1 < m_exclusionRadius)
            continue;
        p.z = static_cast<float>(p.z + r);
        m_mesh->set_Pts(k, p);
        if (ptx && r > m_includeDist)
            ptx[k].i2 = 1;
    }
    VUZ_FRAME_END
}

double CBallooning::GetOffset(int channel, const CPoint3f& p) const
{
    if (!m_main)
        return kUnset;
    const double x = p.x, y = p.y;
    // Truncation would take points just below the grid's minimum into cell 0.
    if (!(x >= m_grid.GetLowestX(0)) || !(y >= m_grid.GetLowestY(0)))
        return kUnset;
    // Indices address cells, one fewer than nodes along each axis, so the reads at i + 1 and j + 1
    // stay inside the array.
    const int i = m_grid.GetIndexX(x), j = m_grid.GetIndexY(y);
    if (i < 0 || i >= m_grid.GetNumDivX() || j < 0 || j >= m_grid.GetNumDivY())
        return kUnset;
    const double a = m_main[i][j].value[channel];
    const double b = m_main[i + 1][j].value[channel];
    const double c = m_main[i][j + 1].value[channel];
    const double d = m_main[i + 1][j + 1].value[channel];
    if (HasValue(a) && HasValue(b) && HasValue(c) && HasValue(d)) {
        const double u = (x - m_grid.GetLowestX(i)) / m_grid.GetIncX();
        const double v = (y - m_grid.GetLowestY(j)) / m_grid.GetIncY();
        return CInterpolate::FourGridPoints(u, v, a, b, c, d);
    }
    // With a corner missing, the mean of those present is used for the whole cell: 0.1 and 0.3
    // give 0.2 wherever p lies in it.
    double sum = 0.0;
    int count = 0;
    for (double w : {a, b, c, d})
        if (HasValue(w)) {
            sum += w;
            ++count;
        }
    return count ? sum / count : kUnset;
}

} // namespace VUZ
