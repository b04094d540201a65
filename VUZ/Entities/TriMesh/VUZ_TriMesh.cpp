// Construction, lifetime and the three ways of filling a mesh (from a triangulation, from arrays,
// from another mesh), and the way back into a triangulation.
#include "VUZ/Entities/TriMesh/VUZ_TriMesh_Internal.h"

#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <memory>
#include <vector>

namespace VUZ {

template class CParallelLinkListHeader<CTriMesh>;
template class CParallelLinkListElement<CTriMesh>;
template class CRenderCallbacks<CTriMesh>;

using namespace mesh_detail;

namespace {
using ListPart = CParallelLinkListElement<CTriMesh>;
constexpr int32_t kBoundaryFlag = 500;
} // namespace

CTriMesh::CTriMesh()
    : CRealEntity(), ListPart(&ListPart::m_GlobalListHeader, ListPart::DeferLink{}), m_iReserved(0), m_iNumHoles(0),
      m_iWalkCap(0), m_iWalkDepth(0), m_pPassDeleted(nullptr), m_pCostIndex(nullptr), m_bPlainKeySearch(false)
{
    Init();
    ListPart::LinkToList();
}

CTriMesh::CTriMesh(CParallelLinkListHeader<CTriMesh>* header)
    : CRealEntity(static_cast<void*>(nullptr)), ListPart(header, ListPart::DeferLink{}), m_iReserved(0),
      m_iNumHoles(0), m_iWalkCap(0), m_iWalkDepth(0), m_pPassDeleted(nullptr), m_pCostIndex(nullptr), m_bPlainKeySearch(false)
{
    Init();
    ListPart::LinkToList();
}

CTriMesh::~CTriMesh() { Reset(); }

void CTriMesh::Init()
{
    SetRenderSize(2.0f);
    CZPK_String name;
    name.Format("MeshNet-%.3d", ListPart::GetNextEntityNumber());
    SetDefaultName(name);
    m_iNumHoles = 0;
    SetRaw(m_CenMass, kMarker, kMarker, kMarker);
    SetRaw(m_Min, kMarker, kMarker, kMarker);
    SetRaw(m_Max, kMarker, kMarker, kMarker);
}

void CTriMesh::FreeAllAuxData()
{
    DeleteVtxAuxData();
    DeleteEdgeAuxData();
}

void CTriMesh::Reset()
{
    FreeAllAuxData();
    m_Points.Reset();
    m_Vertices.Reset();
    m_HalfEdges.Reset();
    m_Faces.Reset();
    SetRaw(m_CenMass, kMarker, kMarker, kMarker);
    SetRaw(m_Min, kMarker, kMarker, kMarker);
    SetRaw(m_Max, kMarker, kMarker, kMarker);
    m_iReserved = 0;
}

// ---- element bookkeeping ----------------------------------------------------------------------

CHalfEdge* CTriMesh::NewHalfEdge(CVertex* origin, CTriFace* face, CHalfEdge* next, CHalfEdge* twin, int32_t flag)
{
    CHalfEdge* h = m_HalfEdges.New();
    h->vertex = origin;
    h->face = face;
    h->next = next;
    h->twin = twin;
    h->aux = nullptr;
    h->flag = flag;
    ++m_iWalkCap;
    return h;
}

CTriFace* CTriMesh::NewFace(CHalfEdge* edge)
{
    CTriFace* f = m_Faces.New();
    f->edge = edge;
    f->index = 0;
    f->reserved = 0;
    f->type = CMeshFace::TRI_EDGE_FACE;
    f->mark = 0;
    SetRaw(f->normal, 0.0f, 0.0f, 0.0f);
    return f;
}

CVertex* CTriMesh::NewVertex(const CPoint3f& position, CHalfEdge* edge)
{
    CPoint3f* p = m_Points.New();
    SetRaw(*p, position.x, position.y, position.z);
    CVertex* v = m_Vertices.New();
    v->point = p;
    v->edge = edge;
    v->aux = nullptr;
    v->flag = 0;
    return v;
}

void CTriMesh::DeleteHalfEdge(CHalfEdge* edge)
{
    delete edge->aux;
    edge->aux = nullptr;
    if (m_pPassDeleted)
        m_pPassDeleted->insert(edge);
    m_HalfEdges.Delete(edge);
}

void CTriMesh::DeleteFace(CTriFace* face) { m_Faces.Delete(face); }

void CTriMesh::DeleteVertex(CVertex* vertex, bool keepAux)
{
    if (!keepAux) {
        delete vertex->aux;
        vertex->aux = nullptr;
    }
    if (vertex->point)
        m_Points.Delete(vertex->point);
    m_Vertices.Delete(vertex);
}

void CTriMesh::DeleteVtxAuxData()
{
    ForEach(m_Vertices, [](CVertex* v) {
        delete v->aux;
        v->aux = nullptr;
    });
}

void CTriMesh::DeleteEdgeAuxData()
{
    ForEach(m_HalfEdges, [](CHalfEdge* h) {
        delete h->aux;
        h->aux = nullptr;
    });
}

// ---- conversion from a triangulation ----------------------------------------------------------

void CTriMesh::ConvertFrom(const CTriangulation* triangulation)
{
    if (!triangulation)
        return;
    CTriangulation& tri = const_cast<CTriangulation&>(*triangulation);
    const CTriangulation_Analyse analyse(tri);
    const int n = tri.GetNumPts();
    const int t = tri.GetNumTris();

    // Every corner and neighbour is looked up before anything changes: a foreign or missing corner
    // leaves the mesh as it was.
    std::vector<int32_t> corner(static_cast<size_t>(t) * 3);
    std::vector<int32_t> neighbour(static_cast<size_t>(t) * 3, -1);
    const CTriangle* tris = tri.get_Tris();
    for (int k = 0; k < t; ++k) {
        const CTriangle& tr = tris[k];
        for (int c = 0; c < 3; ++c) {
            corner[3 * k + c] = analyse.GetPointIndex(tr.get_pt(c));
            if (const CTriangle* nb = tr.get_t(c))
                neighbour[3 * k + c] = analyse.GetTriangleIndex(nb);
        }
    }

    m_iReserved = 0;
    FreeAllAuxData();
    m_Points.Reset();
    m_Vertices.Reset();
    if (n > 0) {
        m_Points.CreateNewChunk(n);
        m_Vertices.CreateNewChunk(n);
    }
    std::vector<CVertex*> vertices(static_cast<size_t>(n));
    const CPoint3f* pts = tri.get_Pts();
    for (int i = 0; i < n; ++i) {
        CVertex* v = NewVertex(pts[i], nullptr);
        v->flag = i;
        vertices[i] = v;
    }

    m_HalfEdges.Reset();
    m_Faces.Reset();
    if (t > 0) {
        m_HalfEdges.CreateNewChunk(3 * t);
        m_Faces.CreateNewChunk(t);
    }
    CWalkScope scope(*this);
    std::vector<CTriFace*> faces(static_cast<size_t>(t));
    for (int k = 0; k < t; ++k) {
        CTriFace* f = NewFace(nullptr);
        f->index = k;
        CHalfEdge* e[3];
        for (int c = 0; c < 3; ++c)
            e[c] = NewHalfEdge(vertices[corner[3 * k + c]], f, nullptr, nullptr, 0);
        for (int c = 0; c < 3; ++c) {
            e[c]->next = e[(c + 1) % 3];
            if (!e[c]->vertex->edge)
                e[c]->vertex->edge = e[c];
        }
        f->edge = e[0];
        faces[k] = f;
    }

    // e0 runs from the first to the second corner and faces the first neighbour, and so on.
    for (int k = 0; k < t; ++k) {
        CHalfEdge* e = faces[k]->edge;
        for (int c = 0; c < 3; ++c, e = e->next) {
            const int nb = neighbour[3 * k + c];
            if (nb >= 0) {
                CTriFace::MatchTwins(e, faces[nb], WalkCap());
            } else {
                CHalfEdge* g = NewHalfEdge(e->next->vertex, nullptr, nullptr, e, kBoundaryFlag);
                e->twin = g;
            }
        }
    }

    int loops = 0;
    ForEach(m_HalfEdges, [&](CHalfEdge* h) {
        if (!h->face && !h->next) {
            SetConnectivityForBoundaryWithSeed(h);
            ++loops;
        }
    });
    m_iNumHoles = loops > 0 ? loops - 1 : 0;

    ForEach(m_Vertices, [](CVertex* v) {
        v->aux = nullptr;
        v->flag = 0;
    });
    ForEach(m_Faces, [](CTriFace* f) { f->index = 0; });
}

void CTriMesh::SetConnectivityForBoundaryWithSeed(CHalfEdge* seed)
{
    CWalkScope scope(*this);
    const int32_t cap = WalkCap();
    CHalfEdge* g = seed;
    for (int32_t loopSteps = 0; g && loopSteps <= cap; ++loopSteps) {
        // Turn around g's end, clockwise, to the boundary half-edge leaving it.
        CHalfEdge* c = g->twin;
        int32_t steps = 0;
        while (c && c->flag != kBoundaryFlag) {
            if (!c->next || !c->next->next || ++steps > cap) {
                c = nullptr;
                break;
            }
            c = c->next->next->twin;
        }
        if (!c)
            return;
        g->next = c;
        g = c;
        if (g == seed)
            return;
    }
}

// ---- conversion to a triangulation ------------------------------------------------------------

void CTriMesh::ConvertTo(CTriangulation* triangulation) const
{
    if (!triangulation)
        return;
    CTriMesh& self = const_cast<CTriMesh&>(*this);
    triangulation->Reset();

    std::vector<int32_t> savedFlags;
    savedFlags.reserve(static_cast<size_t>(m_Vertices.NumUsed()));
    int nv = 0;
    ForEach(self.m_Vertices, [&](CVertex* v) {
        savedFlags.push_back(v->flag);
        v->flag = nv++;
    });
    int nf = 0;
    ForEach(self.m_Faces, [&](CTriFace* f) { f->index = nf++; });

    triangulation->CheckSpace(nv, nf);
    CPoint3f* pts = triangulation->get_Pts();
    CTriangle* tris = triangulation->get_Tris();
    {
        // One notice for the whole fill instead of one per write.
        CHaltUpdate halt;
        ForEach(self.m_Vertices, [&](CVertex* v) {
            if (v->point)
                pts[v->flag].RawSet(*v->point);
        });
        ForEach(self.m_Faces, [&](CTriFace* f) {
            CTriangle& tr = tris[f->index];
            CHalfEdge* e = f->edge;
            for (int c = 0; c < 3 && e; ++c, e = e->next) {
                CPoint3f* corner = e->vertex ? pts + e->vertex->flag : nullptr;
                if (c == 0)
                    tr.RawSetPt1(corner);
                else if (c == 1)
                    tr.RawSetPt2(corner);
                else
                    tr.RawSetPt3(corner);
                if (e->twin && e->twin->face)
                    tr.set_t(c, tris + e->twin->face->index);
            }
        });
    }

    ForEach(self.m_Faces, [](CTriFace* f) { f->index = 0; });
    CTriangulation_Modify(*triangulation).SetAllFlags(true);
    triangulation->Cache.OnTrisModify();
    size_t i = 0;
    ForEach(self.m_Vertices, [&](CVertex* v) { v->flag = savedFlags[i++]; });
}

// ---- population from arrays ------------------------------------------------------------------

bool CTriMesh::ScratchPopulate(const float* coordinates, int32_t numPts, const int32_t* indices, int32_t numTris)
{
    if (!coordinates || !indices || numPts <= 0 || numTris < 1)
        return false;
    // Indices come from files: every one is checked before the mesh changes.
    const size_t numIndices = static_cast<size_t>(numTris) * 3;
    for (size_t i = 0; i < numIndices; ++i)
        if (indices[i] < 0 || indices[i] >= numPts)
            return false;

    m_iReserved = 0;
    FreeAllAuxData();
    m_Points.Reset();
    m_Vertices.Reset();
    m_Points.CreateNewChunk(numPts);
    m_Vertices.CreateNewChunk(numPts);
    std::vector<CVertex*> vertices(static_cast<size_t>(numPts));
    for (int32_t i = 0; i < numPts; ++i) {
        CVertex* v = NewVertex(CPoint3f(coordinates[3 * i], coordinates[3 * i + 1], coordinates[3 * i + 2]), nullptr);
        v->flag = i;
        vertices[i] = v;
    }

    m_HalfEdges.Reset();
    m_Faces.Reset();
    m_HalfEdges.CreateNewChunk(3 * numTris);
    m_Faces.CreateNewChunk(numTris);
    CWalkScope scope(*this);

    // The outgoing half-edges of each vertex, newest first, as rows of one block: half-edge q
    // (corner q % 3 of triangle q / 3) runs from indices[q] to the next corner, ends[q].
    std::vector<CHalfEdge*> edges(numIndices);
    std::vector<int32_t> ends(numIndices);
    std::vector<int32_t> start(static_cast<size_t>(numPts) + 1, 0);
    for (int32_t k = 0; k < numTris; ++k) {
        CTriFace* f = NewFace(nullptr);
        f->index = k;
        CHalfEdge* e[3];
        for (int c = 0; c < 3; ++c)
            e[c] = NewHalfEdge(vertices[indices[3 * k + c]], f, nullptr, nullptr, 0);
        for (int c = 0; c < 3; ++c) {
            e[c]->next = e[(c + 1) % 3];
            if (!e[c]->vertex->edge)
                e[c]->vertex->edge = e[c];
            const size_t q = 3 * static_cast<size_t>(k) + c;
            edges[q] = e[c];
            ends[q] = indices[3 * static_cast<size_t>(k) + (c + 1) % 3];
            ++start[static_cast<size_t>(indices[q]) + 1];
        }
        f->edge = e[0];
    }
    for (int32_t v = 0; v < numPts; ++v)
        start[static_cast<size_t>(v) + 1] += start[static_cast<size_t>(v)];
    std::vector<int32_t> rows(numIndices);
    {
        // each row filled from its end, so the newest half-edge comes first
        std::vector<int32_t> fill(start.begin() + 1, start.end());
        for (size_t q = 0; q < numIndices; ++q)
            rows[static_cast<size_t>(--fill[static_cast<size_t>(indices[q])])] = static_cast<int32_t>(q);
    }

    // Each open half-edge pairs with the first half-edge back along it in its end's row (whatever
    // that one's state), or gets a boundary twin.
    std::vector<uint8_t> open(numIndices, 1);
    for (int32_t vi = 0; vi < numPts; ++vi) {
        for (int32_t r = start[static_cast<size_t>(vi)]; r < start[static_cast<size_t>(vi) + 1]; ++r) {
            const size_t q = static_cast<size_t>(rows[static_cast<size_t>(r)]);
            if (!open[q])
                continue;
            const int32_t w = ends[q];
            int32_t match = -1;
            for (int32_t m = start[static_cast<size_t>(w)]; m < start[static_cast<size_t>(w) + 1]; ++m)
                if (ends[static_cast<size_t>(rows[static_cast<size_t>(m)])] == vi) {
                    match = rows[static_cast<size_t>(m)];
                    break;
                }
            open[q] = 0;
            if (match >= 0) {
                edges[q]->twin = edges[static_cast<size_t>(match)];
                edges[static_cast<size_t>(match)]->twin = edges[q];
                open[static_cast<size_t>(match)] = 0;
            } else {
                edges[q]->twin = NewHalfEdge(vertices[w], nullptr, nullptr, edges[q], 0);
            }
        }
    }

    // Only the loop of the first boundary half-edge in pool order is linked.
    CHalfEdge* first = nullptr;
    {
        CSingleObjects_Iterator<CHalfEdge> it(&m_HalfEdges);
        for (CHalfEdge* h = it.First(); h; h = it.Next())
            if (!h->face) {
                first = h;
                break;
            }
    }
    const int32_t cap = WalkCap();
    CHalfEdge* g = first;
    for (int32_t loopSteps = 0; g && loopSteps <= cap; ++loopSteps) {
        CHalfEdge* c = g->twin;
        int32_t steps = 0;
        while (c && c->face) {
            if (!c->next || !c->next->next || ++steps > cap) {
                c = nullptr;
                break;
            }
            c = c->next->next->twin;
        }
        if (!c)
            break;
        g->next = c;
        g = c;
        if (g == first)
            break;
    }

    ForEach(m_Vertices, [](CVertex* v) {
        v->aux = nullptr;
        v->flag = 0;
    });
    ForEach(m_Faces, [](CTriFace* f) { f->index = 0; });
    return true;
}

void CTriMesh::Copy(const CTriMesh* source)
{
    if (!source)
        return;
    std::unique_ptr<CTriangulation> temp(new CTriangulation(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr)));
    source->ConvertTo(temp.get());
    ConvertFrom(temp.get());
}

} // namespace VUZ
