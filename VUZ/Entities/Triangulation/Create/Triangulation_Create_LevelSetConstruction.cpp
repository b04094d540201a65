/*
 * Stores separate triangles as flat records and later welds them into one linked mesh. AddTriangle
 * writes corner, edge and triangle records, and gives each corner and edge a scalar key that
 * depends on the box set beforehand. ConstructFinalTriangulation sorts pointers to these records
 * so that equal corners and equal midpoints become adjacent, then fills the output in arrival
 * order. The records stay unchanged, so more triangles can be added and the mesh built again.
 */
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_LevelSetConstruction.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"

#include <algorithm>
#include <vector>

namespace VUZ {

namespace {

// Room for one more record: the first block, then count + 1 + a block at every multiple of it.
template <class T>
void Grow(T*& buffer, int count)
{
    constexpr int block = CTriangulationConstruction::kBlock;
    // Index count is valid after the call: the buffer starts with 15000 records, grows to 30001 at
    // count 15000 and to 45001 at count 30000.
    if (!buffer)
        Alloc1D(buffer, block);
    else if (count % block == 0)
        Realloc1D(buffer, count, count + 1 + block);
}

// Float addition gives the same bits in either order, so two triangles that run along an edge in
// opposite directions get the same midpoint.
CPoint3f Mid(const CPoint3f& a, const CPoint3f& b) { return (a + b) / 2.0f; }

} // namespace

CTriangulationConstruction::~CTriangulationConstruction()
{
    if (m_pNodes)
        Free1D(m_pNodes);
    if (m_pEdges)
        Free1D(m_pEdges);
    if (m_pTris)
        Free1D(m_pTris);
}

void CTriangulationConstruction::SetFieldDistances(float minX, float minY, float minZ, float maxX, float maxY,
                                                   float maxZ)
{
    m_dMin[0] = minX;
    m_dMin[1] = minY;
    m_dMin[2] = minZ;
    // Widened before the subtraction, so the extent is not rounded to float.
    m_dExtent[0] = static_cast<double>(maxX) - minX;
    m_dExtent[1] = static_cast<double>(maxY) - minY;
    m_dExtent[2] = static_cast<double>(maxZ) - minZ;
}

double CTriangulationConstruction::CalcPositionID(CPoint3f p) const
{
    const double dx = p.x - m_dMin[0], dy = p.y - m_dMin[1], dz = p.z - m_dMin[2];
    // Different positions can share a key: with an x extent of 10, the offsets (10, 0, 0) and (0,
    // 1, 0) both give 10. A key match therefore has to be confirmed by comparing positions.
    return dx + m_dExtent[0] * dy + m_dExtent[0] * m_dExtent[1] * dz;
}

void CTriangulationConstruction::AddTriangle(const CPoint3f& p1, const CPoint3f& p2, const CPoint3f& p3)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationConstruction::AddTriangle")
    const int t = m_iNumTris;
    const CPoint3f* corner[3] = {&p1, &p2, &p3};
    const CPoint3f mid[3] = {Mid(p1, p2), Mid(p2, p3), Mid(p3, p1)};
    int nodeIndex[3];
    for (int c = 0; c < 3; ++c) {
        // Growing may move the buffer, so the reference is taken only afterwards.
        Grow(m_pNodes, m_iNumNodes);
        sNode& n = m_pNodes[m_iNumNodes];
        n.m_Position.RawSet(*corner[c]);
        n.m_dKey = CalcPositionID(*corner[c]);
        n.m_iTriangle = t;
        n.m_iCorner = c;
        nodeIndex[c] = m_iNumNodes++;
    }
    for (int e = 0; e < 3; ++e) {
        Grow(m_pEdges, m_iNumEdges);
        sEdge& r = m_pEdges[m_iNumEdges++];
        r.m_dKey = CalcPositionID(mid[e]);
        r.m_iTriangle = t;
        r.m_iEdge = e;
        r.m_Mid.RawSet(mid[e]);
    }
    Grow(m_pTris, m_iNumTris);
    sTriangle& tri = m_pTris[m_iNumTris++];
    for (int c = 0; c < 3; ++c) {
        tri.m_iPts[c] = nodeIndex[c];
        tri.m_iNeighbours[c] = -1;
    }
    VUZ_FRAME_END
}

void CTriangulationConstruction::ConstructFinalTriangulation(CTriangulation* output) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulationConstruction::ConstructFinalTriangulation";
    VUZ_FRAME_BEGIN(kFunc)
    if (!output)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "output", "Null Pointer");
    // This comes before Reset, so without triangles the output keeps its old content.
    if (m_iNumNodes == 0 || m_iNumEdges == 0)
        return;

    // Colliding keys are told apart by the (bit-pattern) positions: only bit-equal corners merge and
    // only bit-equal midpoints pair.
    std::vector<const sNode*> nodes(static_cast<std::size_t>(m_iNumNodes));
    for (int i = 0; i < m_iNumNodes; ++i)
        nodes[static_cast<std::size_t>(i)] = &m_pNodes[i];
    std::sort(nodes.begin(), nodes.end(), [](const sNode* a, const sNode* b) {
        if (a->m_dKey != b->m_dKey)
            return a->m_dKey < b->m_dKey;
        return a->m_Position < b->m_Position;
    });
    std::vector<const sEdge*> edges(static_cast<std::size_t>(m_iNumEdges));
    for (int i = 0; i < m_iNumEdges; ++i)
        edges[static_cast<std::size_t>(i)] = &m_pEdges[i];
    std::sort(edges.begin(), edges.end(), [](const sEdge* a, const sEdge* b) {
        if (a->m_dKey != b->m_dKey)
            return a->m_dKey < b->m_dKey;
        return a->m_Mid < b->m_Mid;
    });

    std::vector<int> pointOf(static_cast<std::size_t>(m_iNumNodes));
    std::vector<CPoint3f> points;
    points.reserve(static_cast<std::size_t>(m_iNumNodes));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const sNode* n = nodes[i];
        // Equal corners are adjacent after the sort, so a look at the predecessor is enough. The
        // empty test comes first because i = 0 has no predecessor.
        if (points.empty() || n->m_dKey != nodes[i - 1]->m_dKey || !(n->m_Position == nodes[i - 1]->m_Position))
            points.push_back(n->m_Position);
        // Slot 3 t + c leads from corner c of triangle t to its merged point; corner 2 of triangle
        // 4 uses slot 14.
        pointOf[static_cast<std::size_t>(n->m_iTriangle * 3 + n->m_iCorner)] = static_cast<int>(points.size()) - 1;
    }

    std::vector<int> neighbour(static_cast<std::size_t>(m_iNumTris) * 3, -1);
    for (std::size_t j = 0; j < edges.size();) {
        const sEdge* a = edges[j];
        // Records pair off two at a time: of three with the same midpoint, the first two become
        // neighbours and the third stays alone.
        if (j + 1 < edges.size() && edges[j + 1]->m_dKey == a->m_dKey && edges[j + 1]->m_Mid == a->m_Mid) {
            const sEdge* b = edges[j + 1];
            neighbour[static_cast<std::size_t>(a->m_iTriangle * 3 + a->m_iEdge)] = b->m_iTriangle;
            neighbour[static_cast<std::size_t>(b->m_iTriangle * 3 + b->m_iEdge)] = a->m_iTriangle;
            j += 2;
        } else {
            j += 1;
        }
    }

    const int w = static_cast<int>(points.size());
    output->Reset();
    // Space for both counts is requested first, because the triangles below store addresses of the
    // output's points and triangles.
    output->CheckSpace(w, m_iNumTris);
    for (int i = 0; i < w; ++i)
        output->set_Pts(i, points[static_cast<std::size_t>(i)]);
    for (int t = 0; t < m_iNumTris; ++t) {
        CTriangle& tri = output->get_Tris(t);
        for (int c = 0; c < 3; ++c) {
            tri.set_pt(c, &output->get_Pts(pointOf[static_cast<std::size_t>(t * 3 + c)]));
            const int n = neighbour[static_cast<std::size_t>(t * 3 + c)];
            tri.set_t(c, n >= 0 ? &output->get_Tris(n) : nullptr);
        }
    }
    Output.ShowText("Number of points in new triangulation = %d", w);
    Output.ShowText("Number of triangles in new triangulation = %d", m_iNumTris);
    VUZ_FRAME_END
}

} // namespace VUZ
