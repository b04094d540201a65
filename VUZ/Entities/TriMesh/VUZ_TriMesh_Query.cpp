// Checks, normals, counts, the cached centre and box, transforms, marks, extraction, the checksum,
// the summary and smoothing.
#include "VUZ/Entities/TriMesh/VUZ_TriMesh_Internal.h"

#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

namespace VUZ {

using namespace mesh_detail;

namespace {
// Vertex flags are part of GetCRC, so marking a boundary with this value changes the checksum
// although no point has moved.
constexpr int32_t kBoundaryFlag = 500;
} // namespace

// ---- checks -----------------------------------------------------------------------------------

bool CTriMesh::IsVertexSane(const CVertex* vertex) const
{
    // A null vertex has nothing to contradict and passes. A vertex without an edge does not: h is
    // null at once and the walk below fails it.
    if (!vertex)
        return true;
    CWalkScope scope(*this);
    const int32_t cap = WalkCap();
    const CHalfEdge* h = vertex->edge;
    for (int32_t steps = 0;; ++steps) {
        // Each step goes from a half-edge leaving the vertex to its twin, which comes back, and on
        // to the twin's next, which leaves again. The links are tested before they are followed,
        // and h->vertex must still be this vertex, or the walk has strayed into another ring.
        if (!h || !h->next || !h->next->next || !h->twin || h->twin->twin != h || h->vertex != vertex)
            return false;
        h = h->twin->next;
        if (h == vertex->edge)
            return true;
        // Damaged links can circle without ever meeting vertex->edge again; the cap ends such a
        // walk.
        if (steps >= cap)
            return false;
    }
}

// A known proof of sanity saves the whole check. Otherwise the half-edges are tested one by one
// and then the ring round each vertex, since links that are fine singly can still fail to close
// round a point. Other methods walk rings and loops on the strength of this result.
bool CTriMesh::IsMeshnetSane() const
{
    if (ProvedSane())
        return true;
    CWalkScope scope(*this);
    // The iterators are built from non-const pointers, hence the cast; the loops themselves only
    // read.
    CTriMesh& self = const_cast<CTriMesh&>(*this);
    {
        CSingleObjects_Iterator<CHalfEdge> it(&self.m_HalfEdges);
        for (const CHalfEdge* h = it.First(); h; h = it.Next())
            if (!h->twin || !h->next || !h->vertex || h->twin->twin != h || h->twin == h->next)
                return false;
    }
    CSingleObjects_Iterator<CVertex> it(&self.m_Vertices);
    for (const CVertex* v = it.First(); v; v = it.Next())
        if (!IsVertexSane(v))
            return false;
    return true;
}

// Makes the same tests as IsMeshnetSane in the same sequence, but names the first failure in
// words. An empty string means no fault, so a test added to one method has to be added to the
// other.
std::string CTriMesh::GetMeshnetFault() const
{
    if (ProvedSane())
        return std::string();
    CWalkScope scope(*this);
    CTriMesh& self = const_cast<CTriMesh&>(*this);
    auto at = [](const CVertex* v) {
        // The question mark stays when the vertex or its point is missing, so a message can be
        // built for a broken mesh as well.
        char text[96] = "?";
        if (v && v->point)
            std::snprintf(text, sizeof text, "(%g, %g, %g)", v->point->x, v->point->y, v->point->z);
        return std::string(text);
    };
    {
        CSingleObjects_Iterator<CHalfEdge> it(&self.m_HalfEdges);
        for (const CHalfEdge* h = it.First(); h; h = it.Next()) {
            if (!h->vertex)
                return "a triangle has a corner without a point";
            if (!h->next)
                return "a triangle at " + at(h->vertex) + " is not closed";
            if (!h->twin || h->twin->twin != h)
                return "the edge at " + at(h->vertex) +
                       " is not shared by two triangles facing the same way (more than two triangles meet there, "
                       "or neighbours face opposite ways)";
            if (h->twin == h->next)
                return "an edge at " + at(h->vertex) + " doubles back on itself";
        }
    }
    CSingleObjects_Iterator<CVertex> it(&self.m_Vertices);
    for (const CVertex* v = it.First(); v; v = it.Next())
        if (!IsVertexSane(v))
            return "the triangles round the point " + at(v) + " do not close into one fan";
    return std::string();
}

// Judges the one boundary loop that holds the first faceless half-edge: no vertex on it may have a
// further faceless half-edge leaving it, as happens where two holes touch in a point. A mesh
// without a boundary passes, one that is not sane fails.
bool CTriMesh::IsMeshSinglyConnected() const
{
    if (!IsMeshnetSane())
        return false;
    CWalkScope scope(*this);
    const int32_t cap = WalkCap();
    CTriMesh& self = const_cast<CTriMesh&>(*this);
    const CHalfEdge* first = nullptr;
    {
        CSingleObjects_Iterator<CHalfEdge> it(&self.m_HalfEdges);
        for (const CHalfEdge* h = it.First(); h && !first; h = it.Next())
            if (!h->face)
                first = h;
    }
    if (!first)
        return true;
    // Each loop half-edge b with its predecessor p; the first one is judged last, after the walk has
    // found its predecessor.
    const CHalfEdge* p = first;
    const CHalfEdge* b = first->next;
    for (int32_t loopSteps = 0; b && loopSteps <= cap; ++loopSteps) {
        const CVertex* o = b->vertex;
        const CHalfEdge* e = o ? o->edge : nullptr;
        // The ring visits the half-edges that leave o. The loop itself leaves o through b, so
        // another faceless one means that a boundary passes through this vertex a second time.
        for (int32_t steps = 0; e && steps <= cap; ++steps) {
            if (!e->face && e != b && e != p)
                return false;
            if (!e->twin)
                break;
            e = e->twin->next;
            if (e == o->edge)
                break;
        }
        if (b == first)
            return true;
        p = b;
        b = b->next;
    }
    // Reached when the chain of next links breaks off or outlasts the cap without coming back to
    // first.
    return false;
}

// ---- normals and counts ---------------------------------------------------------------------

bool CTriMesh::UpdateTriangleNormal(CTriFace* face)
{
    // The stored normal is a snapshot of the corners. Scale, the mirrors and Smooth move points
    // without calling this, so code that reads normals after them has to run UpdateTriangles
    // first.
    if (!face)
        return false;
    CPoint3f a, b, c;
    if (!face->GetCorners(a, b, c))
        return false;
    TriangleNormal(a, b, c, face->normal);
    return true;
}

bool CTriMesh::UpdateTriangles()
{
    // The false for a mesh without faces also stops PerformAllEdgeFlips, which depends on this
    // result.
    if (m_Faces.NumUsed() == 0)
        return false;
    // A face's corners and their points lie far apart on a scan-size mesh: the corners' vertices
    // are asked for ahead, then their points.
    return ForEachAskedAhead(
        m_Faces, [this](CTriFace* f) { return UpdateTriangleNormal(f); },
        [](const CTriFace* f) { EachSideOf(f, [](const CHalfEdge* e) { __builtin_prefetch(e->vertex); }); },
        [](const CTriFace* f) {
            // This stage reads e->vertex to find the point, which is why the vertices are fetched
            // a stage earlier. Prefetches are hints and do not affect the normals.
            EachSideOf(f, [](const CHalfEdge* e) {
                if (e->vertex)
                    __builtin_prefetch(e->vertex->point);
            });
        });
}

int CTriMesh::ComputeNumOpenEdges() const
{
    // An edge with a face on one side has exactly one faceless half-edge and so counts once: a
    // lone triangle gives 3.
    int n = 0;
    ForEach(m_HalfEdges, [&](const CHalfEdge* h) {
        if (!h->face)
            ++n;
    });
    return n;
}

// Two half-edges make one edge, so 6 of them give 3; an odd count is cut down by the cast.
int CTriMesh::ComputeTotalNumEdgePairs() const { return static_cast<int>(m_HalfEdges.NumUsed() * 0.5); }

double CTriMesh::GetSurfaceArea() const
{
    // The sum is kept in double so that small triangles are not lost against a large running
    // total.
    double sum = 0.0;
    ForEach(m_Faces, [&](const CTriFace* f) { sum += f->GetArea(); });
    return sum;
}

// ---- centre and box -------------------------------------------------------------------------

CPoint3f CTriMesh::GetCenMass()
{
    // m_CenMass holds a marker until the centre is first needed. The computed value is then
    // returned as it is until the marker is set again.
    VUZ_FRAME_BEGIN("VUZ::CTriMesh::GetCenMass")
    if (IsMarker(m_CenMass))
        ComputeCentreOfMass(&m_CenMass);
    return m_CenMass;
    VUZ_FRAME_END
}

CPoint3f CTriMesh::GetMin()
{
    // The marker in m_Max stands for the whole box, because ComputeMinMaxBox fills both corners
    // together. Anything that discards the box must therefore put the marker in m_Max; one in
    // m_Min alone would not cause a new computation.
    VUZ_FRAME_BEGIN("VUZ::CTriMesh::GetMin")
    if (IsMarker(m_Max))
        ComputeMinMaxBox(&m_Min, &m_Max);
    return m_Min;
    VUZ_FRAME_END
}

CPoint3f CTriMesh::GetMax()
{
    VUZ_FRAME_BEGIN("VUZ::CTriMesh::GetMax")
    if (IsMarker(m_Max))
        ComputeMinMaxBox(&m_Min, &m_Max);
    return m_Max;
    VUZ_FRAME_END
}

void CTriMesh::ExtractCMass(CPoint3f* centre)
{
    // This takes the cached centre, whereas ComputeCentreOfMass goes through the points on every
    // call.
    if (centre)
        *centre = GetCenMass();
}

void CTriMesh::ComputeCentreOfMass(CPoint3f* centre) const
{
    if (!centre)
        return;
    // Each point weighs the same, whatever the area of the triangles round it. The sums are float
    // and GetCRC hashes the result, so another precision or another order of points can change the
    // checksum.
    float sx = 0.0f, sy = 0.0f, sz = 0.0f;
    int n = 0;
    ForEach(m_Points, [&](const CPoint3f* p) {
        sx += p->x;
        sy += p->y;
        sz += p->z;
        ++n;
    });
    if (n == 0) {
        // Without points the centre is the origin, which also avoids a division by zero.
        SetRaw(*centre, 0.0f, 0.0f, 0.0f);
        return;
    }
    const float count = static_cast<float>(n);
    SetRaw(*centre, sx / count, sy / count, sz / count);
}

void CTriMesh::ComputeMinMaxBox(CPoint3f* min, CPoint3f* max) const
{
    if (!min || !max)
        return;
    // The limits start inverted so that the first point replaces both. A mesh without points keeps
    // them, giving a minimum of 1e9 and a maximum of -1e9.
    float lo[3] = {1e9f, 1e9f, 1e9f};
    float hi[3] = {-1e9f, -1e9f, -1e9f};
    ForEach(m_Points, [&](const CPoint3f* p) {
        for (int k = 0; k < 3; ++k) {
            const float v = p->v(k);
            if (v < lo[k])
                lo[k] = v;
            // Not an else branch, since the first point has to set both limits: x values 5 and
            // then 3 give hi 5 and lo 3, while an else would leave hi at -1e9.
            if (v > hi[k])
                hi[k] = v;
        }
    });
    SetRaw(*min, lo[0], lo[1], lo[2]);
    SetRaw(*max, hi[0], hi[1], hi[2]);
}

// ---- transforms -------------------------------------------------------------------------------

void CTriMesh::Translate(double dx, double dy, double dz)
{
    ForEach(m_Points, [&](CPoint3f* p) {
        SetRaw(*p, static_cast<float>(p->x + dx), static_cast<float>(p->y + dy), static_cast<float>(p->z + dz));
    });
}

void CTriMesh::Scale(double sx, double sy, double sz)
{
    // Scaling keeps the centre in place: with a centre at x = 10 and sx = 3, a point at 12 goes to
    // 2, then 6, then 16. The copy taken here ensures that the way back uses the same offset as
    // the way out.
    const CPoint3f c = GetCenMass();
    Translate(-static_cast<double>(c.x), -static_cast<double>(c.y), -static_cast<double>(c.z));
    ForEach(m_Points, [&](CPoint3f* p) {
        SetRaw(*p, static_cast<float>(p->x * sx), static_cast<float>(p->y * sy), static_cast<float>(p->z * sz));
    });
    Translate(c.x, c.y, c.z);
}

void CTriMesh::MirrorX()
{
    // Two signs change, so (1, 2, 3) becomes (1, -2, -3). That is a half-turn about the x axis,
    // and it leaves the orientation of the triangles intact, which a change of one sign would not.
    // The other two methods do the same about their axes.
    ForEach(m_Points, [](CPoint3f* p) { SetRaw(*p, p->x, -p->y, -p->z); });
}

void CTriMesh::MirrorY()
{
    ForEach(m_Points, [](CPoint3f* p) { SetRaw(*p, -p->x, p->y, -p->z); });
}

void CTriMesh::MirrorZ()
{
    ForEach(m_Points, [](CPoint3f* p) { SetRaw(*p, -p->x, -p->y, p->z); });
}

// ---- marks --------------------------------------------------------------------------------------

void CTriMesh::ResetVertexFlags()
{
    ForEach(m_Vertices, [](CVertex* v) { v->flag = 0; });
}

void CTriMesh::ResetEdgeFlags()
{
    // SplitAllEdges, Densimation and PerformAllEdgeFlips use this flag as working space and clear
    // it through here, so boundary marks on edges do not outlive them.
    ForEach(m_HalfEdges, [](CHalfEdge* h) { h->flag = 0; });
}

// Clears the old marks, then marks a single boundary loop, the one through the first edge found
// with a face missing on either side. A closed mesh ends with the cleared flags.
void CTriMesh::MarkBoundaryEdgesAndVertices()
{
    CWalkScope scope(*this);
    ForEach(m_HalfEdges, [](CHalfEdge* h) {
        h->flag = 0;
        if (h->vertex)
            h->vertex->flag = 0;
    });
    CHalfEdge* h = nullptr;
    {
        CSingleObjects_Iterator<CHalfEdge> it(&m_HalfEdges);
        for (CHalfEdge* e = it.First(); e && !h; e = it.Next())
            if (!e->face || (e->twin && !e->twin->face))
                h = e;
    }
    if (!h)
        return;
    auto mark = [](CHalfEdge* e) {
        e->flag = kBoundaryFlag;
        if (e->twin)
            e->twin->flag = kBoundaryFlag;
        if (e->vertex)
            e->vertex->flag = kBoundaryFlag;
    };
    mark(h);
    // The loop can only be followed on the faceless side. When h has a face, the search above has
    // already made sure that its twin exists.
    CHalfEdge* g = !h->face ? h : h->twin;
    // The walk below stops at g without marking it, and mark(h) reached only the start of h. If g
    // is the twin, its start is the other end of the edge and has to be marked here.
    if (g->vertex)
        g->vertex->flag = kBoundaryFlag;
    const int32_t cap = WalkCap();
    CHalfEdge* e = g->next;
    for (int32_t steps = 0; e && e != g && steps <= cap; ++steps) {
        mark(e);
        e = e->next;
    }
}

// ---- extraction ---------------------------------------------------------------------------------

namespace {

// Appends points one after the other as AddPoint(p, false) would, growing the last section once.
void AppendPoints(CPointSet& ps, const std::vector<CPoint3f>& pts)
{
    if (pts.empty())
        return;
    CPointSet_Modify modify(ps);
    size_t from = 0;
    // An empty set may have no section to extend, so its first point goes in through AddPoint and
    // the rest follow it.
    if (ps.GetNumPts() == 0) {
        modify.AddPoint(pts[0], false);
        from = 1;
    }
    if (from == pts.size())
        return;
    CPointSet_Section* tail = ps.GetTail();
    // With 4 points in the tail and 3 to add, room is made for 7 and indices 4 to 6 are written.
    // In an empty set, 3 points leave start and from at 1, and indices 1 and 2 follow.
    const int start = tail->GetNumPts();
    tail->CheckSpace(start + static_cast<int>(pts.size() - from), tail->FindFlags());
    for (size_t i = from; i < pts.size(); ++i)
        tail->set_Pts(start + static_cast<int>(i - from), pts[i]);
}

} // namespace

void CTriMesh::ExtractPointSet(CPointSet* points) const
{
    if (!points || m_Points.NumUsed() == 0)
        return;
    std::vector<CPoint3f> pts;
    pts.reserve(static_cast<size_t>(m_Points.NumUsed()));
    // Reads the point store directly, so the points come in stored order and need not belong to a
    // vertex.
    ForEach(m_Points, [&](const CPoint3f* p) { pts.push_back(*p); });
    AppendPoints(*points, pts);
}

void CTriMesh::ExtractOpenEdgePoints(CPointSet* points) const
{
    if (!points || m_HalfEdges.NumUsed() == 0)
        return;
    std::vector<CPoint3f> pts;
    // Each open edge gives its end point, which is the start of its twin. The order is that of the
    // half-edge store, not that along the boundary; ExtractOrderedEdges gives the latter.
    ForEach(m_HalfEdges, [&](const CHalfEdge* h) {
        if (!h->face && h->twin && h->twin->vertex && h->twin->vertex->point)
            pts.push_back(*h->twin->vertex->point);
    });
    AppendPoints(*points, pts);
}

void CTriMesh::ExtractEdges(CPointSet* points) const
{
    if (!points || m_HalfEdges.NumUsed() == 0)
        return;
    CPointSet_Modify modify(*points);
    ForEach(m_HalfEdges, [&](const CHalfEdge* h) {
        if (h->face || !h->vertex || !h->vertex->point)
            return;
        const CVertex* end = h->GetEnd();
        if (!end || !end->point)
            return;
        // Every open edge gets its own section of two points, so edges that are not neighbours are
        // not joined into one line.
        CPointSet_Section section;
        section.AddPoint(*h->vertex->point);
        section.AddPoint(*end->point);
        modify.AddSection(section, nullptr);
    });
}

void CTriMesh::ExtractOrderedEdges(CPointSet* points) const
{
    if (!points || m_HalfEdges.NumUsed() == 0)
        return;
    CWalkScope scope(*this);
    const int32_t cap = WalkCap();
    CPointSet_Modify modify(*points);
    // Each loop is met once for each of its half-edges. Remembering the vertices already written
    // keeps a hole with 12 edges from being written 12 times.
    std::unordered_set<const CVertex*> written;
    ForEach(m_HalfEdges, [&](const CHalfEdge* h) {
        if (h->face || !h->vertex || !h->vertex->point || written.count(h->vertex))
            return;
        std::vector<CPoint3f> loop;
        const CHalfEdge* e = h;
        for (int32_t steps = 0; e && steps <= cap; ++steps) {
            if (e->vertex) {
                if (e->vertex->point)
                    loop.push_back(*e->vertex->point);
                written.insert(e->vertex);
            }
            e = e->next;
            if (e == h)
                break;
        }
        // Repeating the first point closes the outline: a square hole gives 5 points.
        loop.push_back(*h->vertex->point);
        // The new section has to exist before AppendPoints runs, because that extends the last
        // section. The first point is then removed from loop so that it is not written twice.
        modify.AddPoint(loop[0], true);
        loop.erase(loop.begin());
        AppendPoints(*points, loop);
    });
}

// ---- checksum and summary -------------------------------------------------------------------------

sMD5CheckSumValue CTriMesh::GetCRC() const
{
    CWalkScope scope(*this);
    const int32_t cap = WalkCap();
    CTriMesh& self = const_cast<CTriMesh&>(*this);
    // The sequence and width of the appended values define the checksum: 28 bytes for the mesh and
    // 20 for each vertex, so 88 for three vertices. Any change here alters the result for every
    // mesh.
    CMD5CheckSum md5;
    const int32_t numVertices = m_Vertices.NumUsed();
    md5.Append(&numVertices, 4);
    // GetCenMass may fill the cache and is not const, hence the call through self.
    const CPoint3f c = self.GetCenMass();
    const float centre[3] = {c.x, c.y, c.z};
    md5.Append(centre, 12);
    ForEach(m_Vertices, [&](const CVertex* v) {
        // A vertex without a point is hashed as zeros, so each vertex still contributes the same
        // number of bytes.
        const float pos[3] = {v->point ? v->point->x : 0.0f, v->point ? v->point->y : 0.0f,
                              v->point ? v->point->z : 0.0f};
        md5.Append(pos, 12);
        const int32_t flag = v->flag;
        md5.Append(&flag, 4);
        const int32_t faces = CTriFace::NumFacesSharing(v, cap);
        md5.Append(&faces, 4);
    });
    const int32_t numFaces = m_Faces.NumUsed();
    md5.Append(&numFaces, 4);
    const int32_t numHalfEdges = m_HalfEdges.NumUsed();
    md5.Append(&numHalfEdges, 4);
    // The copy fixes the hashed width at four bytes whatever the type of the member.
    const int32_t reserved = m_iReserved;
    md5.Append(&reserved, 4);
    return md5.CalculateCheckSum();
}

void CTriMesh::Properties() const
{
    Output.ShowText("MeshNet Properties :");
    Output.ShowText("  Number of points = %d", m_Points.NumUsed());
    Output.ShowText("  Number of triangles = %d", m_Faces.NumUsed());
    Output.ShowText("  Number of Open Edges = %d", ComputeNumOpenEdges());
}

// ---- smoothing --------------------------------------------------------------------------------------

bool CTriMesh::Smooth(int iterations, bool keepBoundary, ESmoothType type)
{
    // One check is enough for all passes, since smoothing moves points and leaves the links alone.
    // SmoothPasses does not check for itself.
    if (iterations < 1 || !IsMeshnetSane())
        return false;
    SmoothPasses(iterations, keepBoundary, type);
    return true;
}

void CTriMesh::SmoothPasses(int iterations, bool keepBoundary, ESmoothType type)
{
    CWalkScope scope(*this);
    const int32_t cap = WalkCap();
    // New positions are gathered here and written only after the whole pass, so each average is
    // taken from the old positions and does not depend on the order of the vertices. Both walks
    // must visit the vertices in the same order for the slots to match.
    std::vector<CPoint3f> moved(static_cast<size_t>(m_Vertices.NumUsed()));
    for (int it = 0; it < iterations; ++it) {
        size_t i = 0;
        ForEach(m_Vertices, [&](CVertex* v) {
            CPoint3f p = v->point ? *v->point : CPoint3f(0.0f, 0.0f, 0.0f);
            if (!(keepBoundary && v->IsBoundary(cap))) {
                if (type == SMOOTH_NEIGHBOUR_MEAN)
                    p = v->GetAveragePt(true, cap);
                else if (type == SMOOTH_FACE_CENTRES)
                    p = v->GetAveragePt(false, cap);
            }
            // Vertices that stay put, such as a kept boundary, fill their slot too; skipping one
            // would shift all later positions to the wrong vertex.
            moved[i++] = p;
        });
        i = 0;
        ForEach(m_Vertices, [&](CVertex* v) {
            if (v->point)
                v->point->RawSet(moved[i]);
            ++i;
        });
    }
}

} // namespace VUZ
