// Construction, lifetime and the three ways of filling a mesh (from a triangulation, from arrays,
// from another mesh), and the way back into a triangulation.
#include "VUZ/Entities/TriMesh/VUZ_TriMesh_Internal.h"

#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_IndexInBlock.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "VUZ/Entities/Triangulation/TriangleSlots.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CTriMesh);
template class CRenderCallbacks<CTriMesh>;

using namespace mesh_detail;

namespace {
using ListPart = CParallelLinkListElement<CTriMesh>;
constexpr int32_t kBoundaryFlag = 500;

// A fresh chunk hands out its records in order: the q-th object New made from it, first being the
// one it made first.
template <class T>
T* MadeAt(T* first, size_t q)
{
    using Record = typename CSingleObjects<T>::Record;
    return (Record::Of(first) + q)->Object();
}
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

CTriMesh::~CTriMesh()
{
    LeaveDrawnList();
    Reset();
}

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
    const CPoint3f* pts = tri.get_Pts();
    const CTriangle* tris = tri.get_Tris();

    // Every corner and neighbour is looked up before anything changes: a foreign or missing corner
    // leaves the mesh as it was. The lookups fail as the analysis does, which is asked only then.
    auto pointIndex = [&](const CPoint3f* p) {
        return detail::IndexInBlock(p, pts, n, [&](const CPoint3f* q) { return analyse.GetPointIndex(q); });
    };
    auto triangleIndex = [&](const CTriangle* nb) {
        return !nb ? -1 : detail::IndexInBlock(nb, tris, t, [&](const CTriangle* u) { return analyse.GetTriangleIndex(u); });
    };
    const size_t slots = static_cast<size_t>(t) * 3;
    std::unique_ptr<int32_t[]> corner(new int32_t[slots]);
    for (int k = 0; k < t; ++k)
        for (int c = 0; c < 3; ++c) {
            corner[3 * k + c] = pointIndex(tris[k].get_pt(c));
            (void)triangleIndex(tris[k].get_t(c));
        }

    // The links as records, by position: half-edge j of triangle k is record 3k + j of the first
    // chunk. e0 runs from the first to the second corner and faces the first neighbour, and so
    // on. It pairs with the first half-edge of the neighbour, in its cycle from its first, that
    // runs the other way; an edge without neighbour gets a boundary twin, made in this order after
    // the triangles' half-edges. Later pairings overwrite earlier ones as they would in records.
    // twin: -1 none, -2 - b the b-th boundary half-edge. A vertex starts the first half-edge from it.
    std::unique_ptr<int32_t[]> twin(new int32_t[slots]);
    std::fill_n(twin.get(), slots, -1);
    std::vector<int32_t> open;
    std::vector<int32_t> firstOut(static_cast<size_t>(n), -1);
    for (size_t q = 0; q < slots; ++q) {
        const int32_t to = corner[q];
        const int32_t from = corner[q % 3 == 2 ? q - 2 : q + 1];
        if (firstOut[static_cast<size_t>(to)] < 0)
            firstOut[static_cast<size_t>(to)] = static_cast<int32_t>(q);
        const int32_t nb = triangleIndex(tris[q / 3].get_t(static_cast<int>(q % 3)));
        if (nb >= 0) {
            const size_t at = 3 * static_cast<size_t>(nb);
            for (int j = 0; j < 3; ++j)
                if (corner[at + j] == from && corner[at + (j + 1) % 3] == to) {
                    twin[q] = static_cast<int32_t>(at + j);
                    twin[at + j] = static_cast<int32_t>(q);
                    break;
                }
        } else {
            twin[q] = -2 - static_cast<int32_t>(open.size());
            open.push_back(static_cast<int32_t>(q));
        }
    }

    m_iReserved = 0;
    FreeAllAuxData();
    m_Points.Reset();
    m_Vertices.Reset();
    m_HalfEdges.Reset();
    m_Faces.Reset();
    CVertex* vertex0 = nullptr;
    CHalfEdge* edge0 = nullptr;
    CTriFace* face0 = nullptr;
    if (n > 0) {
        m_Points.CreateNewChunk(n);
        m_Vertices.CreateNewChunk(n);
        vertex0 = m_Vertices.LastChunkObject(0);
    }
    if (t > 0) {
        m_HalfEdges.CreateNewChunk(3 * t);
        m_Faces.CreateNewChunk(t);
        edge0 = m_HalfEdges.LastChunkObject(0);
        face0 = m_Faces.LastChunkObject(0);
    }
    auto edge = [edge0](size_t q) { return MadeAt(edge0, q); };

    // Each record is written once, in the order New would hand it out.
    if (n > 0) {
        CPoint3f* point0 = m_Points.LastChunkObject(0);
        m_Points.TakeLastChunk([pts](CPoint3f* p, size_t i) { SetRaw(*p, pts[i].x, pts[i].y, pts[i].z); });
        const int32_t* out = firstOut.data();
        m_Vertices.TakeLastChunk([&](CVertex* v, size_t i) {
            v->point = MadeAt(point0, i);
            v->edge = out[i] >= 0 ? edge(static_cast<size_t>(out[i])) : nullptr;
            v->aux = nullptr;
            v->flag = 0;
        });
    }
    CWalkScope scope(*this);
    if (t > 0) {
        m_Faces.TakeLastChunk([&](CTriFace* f, size_t k) {
            f->edge = edge(3 * k);
            f->index = 0;
            f->reserved = 0;
            f->type = CMeshFace::TRI_EDGE_FACE;
            f->mark = 0;
            SetRaw(f->normal, 0.0f, 0.0f, 0.0f);
        });
        const int32_t* pair = twin.get();
        const int32_t* from = corner.get();
        m_HalfEdges.TakeLastChunk([&](CHalfEdge* h, size_t q) {
            h->vertex = MadeAt(vertex0, static_cast<size_t>(from[q]));
            h->face = MadeAt(face0, q / 3);
            h->next = edge(q % 3 == 2 ? q - 2 : q + 1);
            h->twin = pair[q] >= 0 ? edge(static_cast<size_t>(pair[q])) : nullptr;
            h->aux = nullptr;
            h->flag = 0;
        });
        m_iWalkCap += 3 * t;
    }
    for (size_t b = 0; b < open.size(); ++b) {
        const size_t q = static_cast<size_t>(open[b]);
        CHalfEdge* e = edge(q);
        CHalfEdge* h = NewHalfEdge(MadeAt(vertex0, static_cast<size_t>(corner[q % 3 == 2 ? q - 2 : q + 1])), nullptr,
                                   nullptr, e, kBoundaryFlag);
        if (twin[q] == -2 - static_cast<int32_t>(b))
            e->twin = h;
    }

    // The first chunk holds the triangles' half-edges alone; boundary ones come after it.
    int loops = 0;
    {
        CSingleObjects_Iterator<CHalfEdge> it(&m_HalfEdges);
        for (CHalfEdge* h = it.FirstFrom(1); h; h = it.Next())
            if (!h->face && !h->next) {
                SetConnectivityForBoundaryWithSeed(h);
                ++loops;
            }
    }
    m_iNumHoles = loops > 0 ? loops - 1 : 0;
    // Vertices and faces were made with clear flags, auxiliary records and scratch indices.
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
                tri_slots::SetCorner(tr, c, e->vertex ? pts + e->vertex->flag : nullptr);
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
    CVertex* vertex0 = nullptr;
    for (int32_t i = 0; i < numPts; ++i) {
        CVertex* v = NewVertex(CPoint3f(coordinates[3 * i], coordinates[3 * i + 1], coordinates[3 * i + 2]), nullptr);
        if (i == 0)
            vertex0 = v;
    }
    auto vertex = [vertex0](int32_t i) { return MadeAt(vertex0, static_cast<size_t>(i)); };

    m_HalfEdges.Reset();
    m_Faces.Reset();
    m_HalfEdges.CreateNewChunk(3 * numTris);
    m_Faces.CreateNewChunk(numTris);
    CWalkScope scope(*this);

    // Half-edge q is corner q % 3 of triangle q / 3; it runs from indices[q] to the next corner.
    CHalfEdge* edge0 = nullptr;
    std::vector<int32_t> start(static_cast<size_t>(numPts) + 1, 0);
    for (int32_t k = 0; k < numTris; ++k) {
        CTriFace* f = NewFace(nullptr);
        CHalfEdge* e[3];
        for (int c = 0; c < 3; ++c)
            e[c] = NewHalfEdge(vertex(indices[3 * k + c]), f, nullptr, nullptr, 0);
        if (k == 0)
            edge0 = e[0];
        for (int c = 0; c < 3; ++c) {
            e[c]->next = e[(c + 1) % 3];
            if (!e[c]->vertex->edge)
                e[c]->vertex->edge = e[c];
            ++start[static_cast<size_t>(indices[3 * k + c]) + 1];
        }
        f->edge = e[0];
    }
    auto edge = [edge0](size_t q) { return MadeAt(edge0, q); };
    auto endOf = [indices](size_t q) { return indices[q % 3 == 2 ? q - 2 : q + 1]; };

    // The outgoing half-edges of each vertex, newest first, as rows of one block.
    for (int32_t v = 0; v < numPts; ++v)
        start[static_cast<size_t>(v) + 1] += start[static_cast<size_t>(v)];
    std::unique_ptr<int32_t[]> rows(new int32_t[numIndices]);
    {
        // each row filled from its end, so the newest half-edge comes first
        std::vector<int32_t> fill(start.begin() + 1, start.end());
        for (size_t q = 0; q < numIndices; ++q)
            rows[static_cast<size_t>(--fill[static_cast<size_t>(indices[q])])] = static_cast<int32_t>(q);
    }

    // Each open half-edge (one without twin yet) pairs with the first half-edge back along it in
    // its end's row, whatever that one's state, or gets a boundary twin.
    for (int32_t vi = 0; vi < numPts; ++vi) {
        for (int32_t r = start[static_cast<size_t>(vi)]; r < start[static_cast<size_t>(vi) + 1]; ++r) {
            const size_t q = static_cast<size_t>(rows[static_cast<size_t>(r)]);
            CHalfEdge* h = edge(q);
            if (h->twin)
                continue;
            const int32_t w = endOf(q);
            int32_t match = -1;
            for (int32_t m = start[static_cast<size_t>(w)]; m < start[static_cast<size_t>(w) + 1]; ++m)
                if (endOf(static_cast<size_t>(rows[static_cast<size_t>(m)])) == vi) {
                    match = rows[static_cast<size_t>(m)];
                    break;
                }
            if (match >= 0) {
                CHalfEdge* t = edge(static_cast<size_t>(match));
                h->twin = t;
                t->twin = h;
            } else {
                h->twin = NewHalfEdge(vertex(w), nullptr, nullptr, h, 0);
            }
        }
    }

    // Only the loop of the first boundary half-edge in pool order is linked. The first chunk holds
    // the triangles' half-edges alone, so the search starts after it.
    CHalfEdge* first = nullptr;
    {
        CSingleObjects_Iterator<CHalfEdge> it(&m_HalfEdges);
        for (CHalfEdge* h = it.FirstFrom(1); h; h = it.Next())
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
    // Vertices and faces were made with clear flags and scratch indices; neither was needed here.
    return true;
}

void CTriMesh::Copy(const CTriMesh* source)
{
    if (!source)
        return;
    std::unique_ptr<CTriangulation> temp(new CTriangulation(kFreeEntity));
    source->ConvertTo(temp.get());
    ConvertFrom(temp.get());
}

} // namespace VUZ
