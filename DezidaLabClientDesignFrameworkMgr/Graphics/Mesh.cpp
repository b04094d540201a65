/*
 * Edits a triangle mesh one element at a time and derives normals, an infilled point cloud and
 * vertex neighbourhoods from it. A triangle and its connection record are appended together, and
 * the neighbours it names get a link back in the slot of the shared edge. Links that cannot be
 * mirrored this way are noted in m_unlistedLinks, so that removing the last triangle can find what
 * points to it without a full scan. The connectivity calculation walks from triangle to triangle
 * over these links, so they must be in place before it runs.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"

#include <algorithm>
#include <vector>

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr const char* kUnit = "Mesh";
#define MESH_FN(op) DEZIDA_FN("CMesh", op)
} // namespace

// The box starts from the same empty values that Clear restores. The connectivity list borrows the
// capacity and step of the connections.
CMesh::CMesh(uint32_t vertexCapacity, uint32_t vertexStep, uint32_t triangleCapacity, uint32_t triangleStep,
             uint32_t connectionCapacity, uint32_t connectionStep)
    : m_vertices(vertexCapacity, vertexStep), m_triangles(triangleCapacity, triangleStep),
      m_connections(connectionCapacity, connectionStep), m_connectivity(connectionCapacity, connectionStep),
      m_min(EmptyBoxMinimum()), m_max(EmptyBoxMaximum())
{}

CMesh::~CMesh() = default;

// Box and centre only ever take in new vertices here. Removing a vertex does not shrink them;
// DetermineBoundingBox rebuilds the box.
HRESULT CMesh::AddVertex(const CPoint3<float>& position, const CVector3<float>& normal, uint32_t colour)
{
    ClearDescription();
    AppendGrowing(m_vertices, CVertex(position, normal, colour));
    m_min = {std::min(m_min.x, position.x), std::min(m_min.y, position.y), std::min(m_min.z, position.z)};
    m_max = {std::max(m_max.x, position.x), std::max(m_max.y, position.y), std::max(m_max.z, position.z)};
    // Running mean, which needs the vertex to be counted already: the first one divides by 1 and
    // becomes the centre. For x values 0, 4 and 5 the centre goes 0, 0 + 4/2 = 2, 2 + 3/3 = 3.
    m_centre += (position - m_centre) / float(m_vertices.GetElementCount());
    return S_OK;
}

// The pointer is checked before anything is appended, so a failed call leaves the vertices as they
// were.
HRESULT CMesh::AddVertex(const CPoint3<float>& position, const CVector3<float>& normal,
                         uint32_t* pIndexAssignedToVertex, uint32_t colour)
{
    ClearDescription();
    if (!pIndexAssignedToVertex)
        return Fail(*this, E_FAIL, "pIndexAssignedToVertex is null.", kUnit, MESH_FN("AddVertex"));
    AddVertex(position, normal, colour);
    *pIndexAssignedToVertex = m_vertices.GetElementCount() - 1;
    return S_OK;
}

// Writes t into the record of the neighbour, in the slot of the edge v0-v1. A negative neighbour
// means an open edge and needs no link back. Whenever a record ends up linking to a triangle that
// does not link back, that record is noted in m_unlistedLinks under the triangle it points to.
void CMesh::LinkNeighbour(int32_t neighbour, uint32_t v0, uint32_t v1, uint32_t t)
{
    if (neighbour < 0)
        return;
    const uint32_t n = uint32_t(neighbour);
    if (n >= m_triangles.GetElementCount() || n >= m_connections.GetElementCount()) {
        m_unlistedLinks[n].push_back(t); // a triangle that is not there (yet) cannot link back
        return;
    }
    const CTriangle& tri = m_triangles[n];
    auto is = [&](uint32_t p, uint32_t q) { return (p == v0 && q == v1) || (p == v1 && q == v0); };
    // Slots follow the edges: 0 for a-b, 1 for b-c, 2 for c-a. The ends may come in either order,
    // so for triangle (4, 7, 9) and the edge 9-7 the slot is 1.
    const int k = is(tri.a, tri.b) ? 0 : is(tri.b, tri.c) ? 1 : is(tri.c, tri.a) ? 2 : -1;
    if (k < 0) {
        m_unlistedLinks[n].push_back(t); // no such edge to link back across
        return;
    }
    CConnection& c = m_connections[n];
    // A third triangle on the edge takes the link of the second, which still links to n.
    if (c[k] >= 0 && c[k] != int32_t(t))
        m_unlistedLinks[n].push_back(uint32_t(c[k]));
    c[k] = int32_t(t);
}

// Pass -1 for an edge without a neighbour. The vertex indices are stored unchecked; the methods
// that read positions test them later. Both records are appended before the linking, and they
// share the index t only while the two arrays are equally long.
HRESULT CMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c, int32_t nAB, int32_t nBC, int32_t nCA)
{
    ClearDescription();
    const uint32_t t = m_triangles.GetElementCount();
    AppendGrowing(m_triangles, CTriangle(a, b, c));
    AppendGrowing(m_connections, CConnection(nAB, nBC, nCA));
    LinkNeighbour(nAB, a, b, t);
    LinkNeighbour(nBC, b, c, t);
    LinkNeighbour(nCA, a, c, t);
    return S_OK;
}

HRESULT CMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c, int32_t nAB, int32_t nBC, int32_t nCA,
                           uint32_t* pIndexAssignedToTriangle)
{
    ClearDescription();
    if (!pIndexAssignedToTriangle)
        return Fail(*this, E_FAIL, "pIndexAssignedToTriangle is null.", kUnit, MESH_FN("AddTriangle"));
    AddTriangle(a, b, c, nAB, nBC, nCA);
    *pIndexAssignedToTriangle = m_triangles.GetElementCount() - 1;
    return S_OK;
}

// Takes the triangle off first and then clears the links to its index, since the next triangle
// added gets the same index and would inherit them.
HRESULT CMesh::RemoveLastTriangle()
{
    const uint32_t count = m_triangles.GetElementCount();
    if (count == 0)
        return Fail(*this, E_FAIL, "No triangles exist in the mesh.", kUnit, MESH_FN("RemoveLastTriangle"));
    const uint32_t t = count - 1;
    m_triangles.RemoveElement(t);
    // The short way is open only while AddTriangle made all the links and each triangle has a
    // record. With t = 5, own record (2, -1, 3) and unlisted links {1}, just the records 2, 3 and
    // 1 are searched for a 5.
    if (m_linksListed && m_connections.GetElementCount() == count) {
        auto unlink = [&](uint32_t from) {
            // A record may name an index that does not exist yet, or t itself, whose record is
            // already gone.
            if (from < t)
                for (int k = 0; k < 3; ++k)
                    if (m_connections[from][k] == int32_t(t))
                        m_connections[from][k] = -1;
        };
        // Copied, because the removal on the next line takes the record away.
        const CConnection own = m_connections[t];
        m_connections.RemoveElement(t);
        for (int j = 0; j < 3; ++j)
            if (own[j] >= 0)
                unlink(uint32_t(own[j]));
        // These records point to t although its own record does not name them. The entry is erased
        // afterwards so that it does not pass to a later triangle with this index.
        const auto unlisted = m_unlistedLinks.find(t);
        if (unlisted != m_unlistedLinks.end()) {
            for (uint32_t from : unlisted->second)
                unlink(from);
            m_unlistedLinks.erase(unlisted);
        }
        return S_OK;
    }
    // The connection array may be shorter than the triangle array, in which case t has no record
    // to remove.
    if (m_connections.GetElementCount() > t)
        m_connections.RemoveElement(t);
    for (CConnection& c : m_connections)
        for (int k = 0; k < 3; ++k)
            if (c[k] == int32_t(t))
                c[k] = -1;
    return S_OK;
}

HRESULT CMesh::RemoveLastVertex()
{
    const uint32_t count = m_vertices.GetElementCount();
    if (count == 0)
        return Fail(*this, E_FAIL, "No vertices exist in the mesh.", kUnit, MESH_FN("RemoveLastVertex"));
    m_vertices.RemoveElement(count - 1);
    if (m_connectivity.GetElementCount() > count - 1)
        m_connectivity.RemoveElement(count - 1);
    return S_OK;
}

// The flag is cleared before the index is checked, so it is valid after every failure except that
// of a null flag pointer. The vertex is taken out before the triangles are examined.
HRESULT CMesh::RemoveVertex(uint32_t index, bool* pOutLastTriangleRemoved)
{
    if (!pOutLastTriangleRemoved)
        return Fail(*this, E_FAIL, "pOutLastTriangleRemoved is null", kUnit, MESH_FN("RemoveVertex"));
    *pOutLastTriangleRemoved = false;
    if (index >= m_vertices.GetElementCount())
        return Fail(*this, E_FAIL, "Invalid Index.", kUnit, MESH_FN("RemoveVertex"));
    m_vertices.RemoveElement(index);
    if (m_connectivity.GetElementCount() > index)
        m_connectivity.RemoveElement(index);
    // Runs from the back, because only the last triangle can be removed. Indices above the removed
    // one move down by one: after removing vertex 3, triangle (2, 4, 5) becomes (2, 3, 4).
    for (uint32_t t = m_triangles.GetElementCount(); t-- > 0;) {
        CTriangle& tri = m_triangles[t];
        if (!tri.UsesVertex(index)) {
            for (uint32_t* v : {&tri.a, &tri.b, &tri.c})
                if (*v > index)
                    --*v;
            continue;
        }
        // Holds once a later triangle has been kept: this one is then no longer the last, and
        // taking it out would shift the indices that the connections refer to.
        if (t + 1 != m_triangles.GetElementCount())
            return Fail(*this, E_FAIL, "The vertex deleted is connected to a triangle", kUnit, MESH_FN("RemoveVertex"));
        if (Failed(RemoveLastTriangle()))
            return Fail(*this, E_FAIL, "Failed to remove last triangle.", kUnit, MESH_FN("RemoveVertex"));
        *pOutLastTriangleRemoved = true;
    }
    return S_OK;
}

// Rebuilds the box from the positions, which is needed after vertices were moved, removed or
// written straight into the array. Without vertices the old box and centre stay.
HRESULT CMesh::DetermineBoundingBox()
{
    if (m_vertices.GetElementCount() == 0)
        return S_OK;
    m_min = EmptyBoxMinimum();
    m_max = EmptyBoxMaximum();
    for (const CVertex& v : m_vertices) {
        const CPoint3<float>& p = v.position;
        m_min = {std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z)};
        m_max = {std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z)};
    }
    // The running mean is replaced by the middle of the box, and later calls of AddVertex go on
    // from that value.
    m_centre = m_min + (m_max - m_min) * 0.5f;
    return S_OK;
}

// Hands out the stored corners without recomputing them, even when the box is still empty.
HRESULT CMesh::GetBoundingBox(CPoint3<float>* pMinPoint, CPoint3<float>* pMaxPoint)
{
    ClearDescription();
    if (!pMinPoint)
        return Fail(*this, E_FAIL, "pMinPoint is null.", kUnit, MESH_FN("GetBoundingBox"));
    if (!pMaxPoint)
        return Fail(*this, E_FAIL, "pMaxPoint is null.", kUnit, MESH_FN("GetBoundingBox"));
    *pMinPoint = m_min;
    *pMaxPoint = m_max;
    return S_OK;
}

// Computed from the box corners and not from m_centre, which may hold the mean of the vertices
// instead. With x from 0 to 10 the result is 5, wherever the vertices lie in between.
HRESULT CMesh::GetCentreOfMass(CPoint3<float>* pCentreOfMass)
{
    ClearDescription();
    if (!pCentreOfMass)
        return Fail(*this, E_FAIL, "pCentreOfMass is null.", kUnit, MESH_FN("GetCentreOfMass"));
    *pCentreOfMass = m_min + (m_max - m_min) * 0.5f;
    return S_OK;
}

void CMesh::CalculateVertexNormalsUsingTriangles()
{
    for (CVertex& v : m_vertices)
        v.normal = CVector3<float>(0, 0, 0);
    const uint32_t n = m_vertices.GetElementCount();
    for (const CTriangle& t : m_triangles) {
        // A triangle with a missing vertex adds nothing, rather than reading past the end of the
        // array.
        if (t.a >= n || t.b >= n || t.c >= n)
            continue;
        const CPoint3<float>&A = m_vertices[t.a].position, &B = m_vertices[t.b].position, &C = m_vertices[t.c].position;
        // The cross product is as long as twice the triangle's area, which gives the weighting. A
        // = (0, 0, 0), B = (2, 0, 0), C = (0, 2, 0) gives (0, 0, 4) for an area of 2. The winding
        // of the triangle decides the side.
        const CVector3<float> face = (A - B) * (B - C);
        m_vertices[t.a].normal += face;
        m_vertices[t.b].normal += face;
        m_vertices[t.c].normal += face;
    }
    for (CVertex& v : m_vertices)
        v.normal.Normalise();
}

// Relies on normals of length 1 being there already, otherwise the vertices move by another
// distance. The normals are recomputed for the new shape, but the box and the centre are not.
void CMesh::OffsetVertices(float distance)
{
    for (CVertex& v : m_vertices)
        v.position += v.normal * distance;
    CalculateVertexNormalsUsingTriangles();
}

// The unlisted links must go too, or they would be taken for links to new triangles with the same
// indices.
void CMesh::Clear()
{
    m_vertices.RemoveAll(false);
    m_triangles.RemoveAll(false);
    m_connections.RemoveAll(false);
    m_connectivity.RemoveAll(false);
    m_unlistedLinks.clear();
    // True again because no links are left. Do not go on changing links through a reference taken
    // from GetConnections before this call, as the flag would not show it.
    m_linksListed = true;
    m_min = EmptyBoxMinimum();
    m_max = EmptyBoxMaximum();
    m_centre = CPoint3<float>();
}

// Appends the points strictly between p and q, never the ends. The count is rounded up, so gaps do
// not exceed the spacing: length 1 at spacing 0.3 gives 4 steps and points at 1/4, 2/4 and 3/4.
bool CMesh::InfillSegment(const CPoint3<float>& p, const CPoint3<float>& q, float spacing,
                          CDynamicArray<CPoint3<float>>& out)
{
    const float steps = Ceil(float(double((q - p).GetLength()) / double(spacing)));
    // Written as a negated range so that NaN fails as well, for instance from zero length over
    // zero spacing. The upper limit is 2^32, above which the conversion to uint32_t is undefined.
    if (!(steps >= 0.0f && steps < 4294967296.0f))
        return false;
    const uint32_t n = uint32_t(steps);
    if (n <= 1)
        return true;
    const CVector3<float> d = q - p;
    // Each point is computed from p afresh, so rounding errors do not add up along the segment.
    for (uint32_t k = 1; k < n; ++k)
        out.AddElement(p + d * float(double(k) / double(n)));
    return true;
}

// Appends all vertices first, then for each triangle its edge points and its inner points. An edge
// shared by two triangles is infilled for each of them. After a failure, the points appended so
// far stay in out.
HRESULT CMesh::ExtractInfilledPointSet(float spacing, CDynamicArray<CPoint3<float>>& out)
{
    for (const CVertex& v : m_vertices)
        out.AddElement(v.position);
    const uint32_t nv = m_vertices.GetElementCount();
    auto failed = [&] {
        return Fail(*this, E_FAIL, "Failed to infill between points", kUnit, MESH_FN("ExtractInfilledPointSet"));
    };
    for (const CTriangle& t : m_triangles) {
        if (t.a >= nv || t.b >= nv || t.c >= nv)
            return Fail(*this, E_FAIL, "A triangle refers to a vertex that does not exist.", kUnit,
                        MESH_FN("ExtractInfilledPointSet"));
        const CPoint3<float>&A = m_vertices[t.a].position, &B = m_vertices[t.b].position, &C = m_vertices[t.c].position;
        if (!InfillSegment(A, B, spacing, out) || !InfillSegment(B, C, spacing, out) ||
            !InfillSegment(C, A, spacing, out))
            return failed();
        const float ab = (B - A).GetLength(), bc = (C - B).GetLength(), ca = (A - C).GetLength();
        // With all edges shorter than the spacing there is no room for inner points.
        if (!(ab >= spacing || bc >= spacing || ca >= spacing))
            continue;
        const CPoint3<float>*X, *Y, *V;
        // X-Y becomes the shortest edge and V the corner opposite, so the rows below run along the
        // short side and step along the long ones.
        if (ab <= bc && ab <= ca) {
            X = &A, Y = &B, V = &C;
        } else if (ca <= bc) {
            X = &C, Y = &A, V = &B;
        } else {
            X = &B, Y = &C, V = &A;
        }
        // The longer side sets the number of rows, which keeps the row spacing within bounds on
        // both sides.
        const float reach = std::max((*V - *X).GetLength(), (*V - *Y).GetLength());
        const float steps = Ceil(float(double(reach) / double(spacing)));
        if (!(steps >= 0.0f && steps < 4294967296.0f))
            return failed();
        const uint32_t n = uint32_t(steps);
        const CVector3<float> dx = *V - *X, dy = *V - *Y;
        // Each row is parallel to X-Y and shrinks towards V. For a base of 3, sides of 4 and 5 and
        // spacing 1 there are 4 rows of length 2.4, 1.8, 1.2 and 0.6, which add 2, 1, 1 and 0
        // points. The row ends lie on the edges and are not added.
        for (uint32_t k = 1; k < n; ++k) {
            const float f = float(double(k) / double(n));
            if (!InfillSegment(*X + dx * f, *Y + dy * f, spacing, out))
                return failed();
        }
    }
    return S_OK;
}

// Stands in a default record for triangles beyond the end of a shorter connection array.
CConnection CMesh::ConnectionOf(uint32_t t) const
{
    return t < m_connections.GetElementCount() ? m_connections[t] : CConnection();
}

// One step of the fan walk around v: leaves the triangle through one of its two edges at v and
// records the other vertex of that edge. At the start the forward walk takes the first edge, the
// backward walk the second; later steps take the first edge that does not lead back.
HRESULT CMesh::CalculateNextVertexConnection(uint32_t v, uint32_t triangle, int32_t cameFrom, bool firstEdge,
                                             int32_t* pOutNextTriangleIndex,
                                             CDynamicArray<unsigned int>* pOutConnections)
{
    if (!pOutNextTriangleIndex)
        return Fail(*this, E_FAIL, "pOutNextTriangleIndex is null.", kUnit, MESH_FN("CalculateNextVertexConnection"));
    if (!pOutConnections)
        return Fail(*this, E_FAIL, "pOutConnections is null.", kUnit, MESH_FN("CalculateNextVertexConnection"));
    // Also catches a link that leads to a missing triangle or to one that does not touch v.
    if (triangle >= m_triangles.GetElementCount() || !m_triangles[triangle].UsesVertex(v))
        return Fail(*this, E_FAIL, "Could not find the next connected triangle.", kUnit,
                    MESH_FN("CalculateNextVertexConnection"));
    const CTriangle& t = m_triangles[triangle];
    const CConnection c = ConnectionOf(triangle);
    // other[i] is the far end of an edge at v, next[i] the triangle across that same edge. For
    // triangle (4, 7, 9) and v = 7 the pairs are 4 with slot 0 and 9 with slot 1.
    uint32_t other[2];
    int32_t next[2];
    if (t.a == v) {
        other[0] = t.b, next[0] = c[0], other[1] = t.c, next[1] = c[2];
    } else if (t.b == v) {
        other[0] = t.a, next[0] = c[0], other[1] = t.c, next[1] = c[1];
    } else {
        other[0] = t.b, next[0] = c[1], other[1] = t.a, next[1] = c[2];
    }
    int pick;
    // -2 marks the start of a walk. It must differ from -1, which stands for an open edge and
    // would otherwise be mistaken for the way back.
    if (cameFrom == -2)
        pick = firstEdge ? 0 : 1;
    else
        pick = next[0] != cameFrom ? 0 : 1;
    pOutConnections->AddElement(other[pick]);
    *pOutNextTriangleIndex = next[pick];
    return S_OK;
}

// Appends one block to m_connectivity. A closed fan is covered by the forward walk alone; an open
// one lists the forward neighbours and then the backward ones. A lone triangle (4, 7, 9) gives
// vertex 7 the block 2, 4, 9.
HRESULT CMesh::CalculateConnectivitiyOfSingleVertex(uint32_t v, uint32_t firstUse)
{
    const uint32_t nt = m_triangles.GetElementCount();
    auto fail = [&] {
        return Fail(*this, E_FAIL, "Failed to find connection for vertex", kUnit,
                    MESH_FN("CalculateConnectivitiyOfSingleVertex"));
    };
    for (uint32_t t0 = firstUse; t0 < nt; ++t0) {
        if (!m_triangles[t0].UsesVertex(v))
            continue;
        CDynamicArray<unsigned int> list(0, 8);
        // Forward from the start; backward when the fan is open; a backward walk that arrives at
        // the start again is discarded. The step bound ends walks through inconsistent neighbours.
        bool closed = false, discarded = false;
        for (int pass = 0; pass < 2 && !closed && !discarded; ++pass) {
            uint32_t cur = t0;
            int32_t prev = -2;
            for (uint32_t steps = 0;; ++steps) {
                int32_t next = -1;
                if (Failed(CalculateNextVertexConnection(v, cur, prev, pass == 0, &next, &list)))
                    return fail();
                if (next < 0)
                    break;
                if (uint32_t(next) == t0) {
                    (pass == 0 ? closed : discarded) = true;
                    break;
                }
                // A consistent fan cannot have more triangles than the mesh, so a longer walk is
                // going round a loop that misses t0.
                if (steps > nt) {
                    Fail(*this, E_FAIL, "Could not find the next connected triangle.", kUnit,
                         MESH_FN("CalculateNextVertexConnection"));
                    return fail();
                }
                prev = int32_t(cur);
                cur = uint32_t(next);
            }
        }
        // Nothing has been written yet, so the next triangle that uses v can serve as a new start.
        if (discarded)
            continue;
        // Blocks differ in length and have no index, so a reader has to go through them from the
        // front: after counts of 3 and 2, the third block starts at 4 + 3 = 7.
        m_connectivity.AddElement(list.GetElementCount());
        m_connectivity.AddElements(list);
        return S_OK;
    }
    // Reached at once for a vertex that no triangle uses, since firstUse then equals nt. Such a
    // vertex makes the whole calculation fail.
    return fail();
}

HRESULT CMesh::CalculateConnectivitiyOfVertices()
{
    ClearDescription();
    if (m_vertices.GetElementCount() == 0)
        return Fail(*this, E_FAIL, "No Vertices", kUnit, MESH_FN("CalculateConnectivitiyOfVertices"));
    if (m_triangles.GetElementCount() == 0)
        return Fail(*this, E_FAIL, "No Triangles", kUnit, MESH_FN("CalculateConnectivitiyOfVertices"));
    // The first triangle of each vertex, found in one pass instead of one scan per vertex.
    const uint32_t nv = m_vertices.GetElementCount(), nt = m_triangles.GetElementCount();
    // nt means that no triangle uses the vertex.
    std::vector<uint32_t> firstUse(nv, nt);
    // Going backwards, the lowest triangle index is written last and stays.
    for (uint32_t t = nt; t-- > 0;)
        for (uint32_t v : {m_triangles[t].a, m_triangles[t].b, m_triangles[t].c})
            if (v < nv)
                firstUse[v] = t;
    for (uint32_t v = 0; v < nv; ++v)
        if (Failed(CalculateConnectivitiyOfSingleVertex(v, firstUse[v])))
            return Fail(*this, E_FAIL, "Failed to find connections for vertex", kUnit,
                        MESH_FN("CalculateConnectivitiyOfVertices"));
    return S_OK;
}

} // namespace Tavimore::Dezida::Graphics
