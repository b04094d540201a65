// Construction, lifetime and the three ways of filling a mesh (from a triangulation, from arrays,
// from another mesh), and the way back into a triangulation.
#include "VUZ/Entities/TriMesh/VUZ_TriMesh_Internal.h"

#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_IndexInBlock.h"
#include "VUZ/Entities/Triangulation/TriangleSlots.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Misc/VUZ_ScratchBlock.h"
#include "VUZ/Misc/VUZ_SharedWork.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CTriMesh);
template class CRenderCallbacks<CTriMesh>;

using namespace mesh_detail;
using tri_slots::Corner;
using tri_slots::Nbr;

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
      m_iWalkCap(0), m_iWalkDepth(0), m_pPassDeleted(nullptr)
{
    Init();
    ListPart::LinkToList();
}

CTriMesh::CTriMesh(CParallelLinkListHeader<CTriMesh>* header)
    : CRealEntity(static_cast<void*>(nullptr)), ListPart(header, ListPart::DeferLink{}), m_iReserved(0), m_iNumHoles(0),
      m_iWalkCap(0), m_iWalkDepth(0), m_pPassDeleted(nullptr)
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
    if (!m_EdgeAux.empty()) {
        const auto at = m_EdgeAux.find(edge);
        if (at != m_EdgeAux.end()) {
            delete at->second;
            m_EdgeAux.erase(at);
        }
    }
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
    for (const auto& [edge, aux] : m_EdgeAux)
        delete aux;
    m_EdgeAux.clear();
}

void CTriMesh::SetEdgeAux(const CHalfEdge* edge, CMeshAuxData* aux)
{
    if (!edge)
        return;
    CMeshAuxData*& held = m_EdgeAux[edge];
    if (held != aux)
        delete held;
    held = aux;
    if (!aux)
        m_EdgeAux.erase(edge);
}

CMeshAuxData* CTriMesh::GetEdgeAux(const CHalfEdge* edge) const
{
    const auto at = m_EdgeAux.find(edge);
    return at == m_EdgeAux.end() ? nullptr : at->second;
}

// ---- conversion from a triangulation ----------------------------------------------------------

void CTriMesh::ConvertFrom(const CTriangulation* triangulation)
{
    if (!triangulation)
        return;
    // The triangulation is only read.
    const CTriangulation& tri = *triangulation;
    const CTriangulation_Analyse analyse(const_cast<CTriangulation&>(tri));
    const int n = tri.GetNumPts();
    const int t = tri.GetNumTris();
    const CPoint3f* pts = tri.get_Pts();
    const CTriangle* tris = tri.get_Tris();

    // Every corner and neighbour is looked up before anything changes: a foreign or missing one
    // fails as the analysis fails for it, and leaves the mesh as it was. The corners are kept as
    // point numbers, where the pairing below reads the neighbours' corners.
    auto triangleIndex = [&](const CTriangle* nb) {
        return !nb ? -1
                   : detail::IndexInBlock(nb, tris, t, [&](const CTriangle* u) { return analyse.GetTriangleIndex(u); });
    };
    const CScratchBlock<int32_t> corner(3 * static_cast<size_t>(t));
    for (int k = 0; k < t; ++k)
        for (int c = 0; c < 3; ++c) {
            corner[3 * static_cast<size_t>(k) + c] = detail::IndexInBlock(
                Corner(tris[k], c), pts, n, [&](const CPoint3f* q) { return analyse.GetPointIndex(q); });
            (void)triangleIndex(Nbr(tris[k], c));
        }
    // Half-edge q = 3k + c runs from corner c to the next one and faces neighbour c. It pairs
    // with the first half-edge of the neighbour, in that one's cycle, that runs back along it.
    auto endOf = [&corner](size_t q) { return corner[q % 3 == 2 ? q - 2 : q + 1]; };
    auto pairOf = [&](size_t q, int32_t nb) -> int32_t {
        const size_t at = 3 * static_cast<size_t>(nb);
        for (size_t j = 0; j < 3; ++j)
            if (corner[at + j] == endOf(q) && endOf(at + j) == corner[q])
                return static_cast<int32_t>(at + j);
        return -1;
    };

    FreeAllAuxData();
    m_Points.Reset();
    m_Vertices.Reset();
    m_HalfEdges.Reset();
    m_Faces.Reset();
    try {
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
        // The pools in the order they are filled below. The helpers are joined before the pools
        // can be reset.
        const auto chunk = [](auto& pool, bool made) {
            return CPrefaultBeside::sBlock{made ? pool.LastChunkStorage() : nullptr, made ? pool.LastChunkBytes() : 0};
        };
        const CPrefaultBeside prefault(
            {chunk(m_Points, n > 0), chunk(m_Vertices, n > 0), chunk(m_Faces, t > 0), chunk(m_HalfEdges, t > 0)});
        auto edge = [edge0](size_t q) { return MadeAt(edge0, q); };

        // Each record is written once, in the order New would hand it out: point and vertex i for
        // point i, face k and half-edges 3k, 3k + 1, 3k + 2 for triangle k.
        if (n > 0) {
            CPoint3f* point0 = m_Points.LastChunkObject(0);
            m_Points.TakeLastChunk([pts](CPoint3f* p, size_t i) { SetRaw(*p, pts[i].x, pts[i].y, pts[i].z); });
            m_Vertices.TakeLastChunk([&](CVertex* v, size_t i) {
                v->point = MadeAt(point0, i);
                v->edge = nullptr;
                v->aux = nullptr;
                v->flag = 0;
            });
        }
        CWalkScope scope(*this);
        // Half-edges without neighbour, in order: each gets a boundary twin after the triangles'.
        std::vector<int32_t> open;
        if (t > 0) {
            m_Faces.TakeLastChunk([&](CTriFace* f, size_t k) {
                f->edge = edge(3 * k);
                f->index = 0;
                f->reserved = 0;
                f->type = CMeshFace::TRI_EDGE_FACE;
                f->mark = 0;
                SetRaw(f->normal, 0.0f, 0.0f, 0.0f);
            });
            // Pairings are written both ways in order of q, a later one overwriting an earlier one.
            // A half-edge whose neighbour holds none keeps the last pairing made to it before it
            // was made: the latest such, found for all at once when first needed (a sound mesh
            // never needs it).
            std::vector<int32_t> waiting;
            auto waitingFor = [&](size_t q) {
                if (waiting.empty()) {
                    waiting.assign(3 * static_cast<size_t>(t), -1);
                    for (size_t p = 0; p < waiting.size(); ++p) {
                        const int32_t nb = triangleIndex(Nbr(tris[p / 3], static_cast<int>(p % 3)));
                        const int32_t m = nb < 0 ? -1 : pairOf(p, nb);
                        if (m >= 0 && static_cast<size_t>(m) > p)
                            waiting[static_cast<size_t>(m)] = static_cast<int32_t>(p);
                    }
                }
                return waiting[q];
            };
            m_HalfEdges.TakeLastChunk([&](CHalfEdge* h, size_t q) {
                const size_t k = q / 3;
                const int c = static_cast<int>(q % 3);
                CVertex* origin = MadeAt(vertex0, static_cast<size_t>(corner[q]));
                h->vertex = origin;
                h->face = MadeAt(face0, k);
                h->next = edge(c == 2 ? q - 2 : q + 1);
                h->twin = nullptr;
                h->flag = 0;
                if (!origin->edge)
                    origin->edge = h; // a vertex starts the first half-edge from it
                const int32_t nb = triangleIndex(Nbr(tris[k], c));
                if (nb < 0) {
                    open.push_back(static_cast<int32_t>(q));
                    return;
                }
                const int32_t m = pairOf(q, nb);
                if (m < 0) {
                    const int32_t w = waitingFor(q);
                    h->twin = w < 0 ? nullptr : edge(static_cast<size_t>(w));
                    return;
                }
                h->twin = edge(static_cast<size_t>(m));
                if (static_cast<size_t>(m) <= q)
                    edge(static_cast<size_t>(m))->twin = h; // m is made later otherwise, and pairs itself
            });
            m_iWalkCap += 3 * t;
        }
        for (const int32_t q : open) {
            CHalfEdge* e = edge(static_cast<size_t>(q));
            const bool unpaired = !e->twin; // no later half-edge paired with it
            CHalfEdge* g = NewHalfEdge(e->next->vertex, nullptr, nullptr, e, kBoundaryFlag);
            if (unpaired)
                e->twin = g;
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
    } catch (...) {
        m_Points.Reset();
        m_Vertices.Reset();
        m_HalfEdges.Reset();
        m_Faces.Reset();
        throw;
    }
    m_iReserved = 0;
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

    // Every point and triangle is written once below, the triangle made whole before its corners
    // and neighbours are set.
    triangulation->CheckSpaceForOverwrite(nv, nf);
    CPoint3f* pts = triangulation->get_Pts();
    CTriangle* tris = triangulation->get_Tris();
    {
        // One notice for the whole fill instead of one per write.
        CHaltUpdate halt;
        ForEach(self.m_Vertices, [&](CVertex* v) {
            CPoint3f& p = pts[v->flag];
            if (v->point)
                p.RawSet(*v->point);
            else
                ::new (static_cast<void*>(&p)) CPoint3f();
        });
        // What a triangle is made of lies far apart on a scan-size mesh: the faces' half-edges
        // are asked for ahead, then their origins and twins, then the twins' faces.
        ForEachAskedAhead(
            self.m_Faces,
            [&](CTriFace* f) {
                CTriangle& tr = *::new (static_cast<void*>(tris + f->index)) CTriangle();
                CHalfEdge* e = f->edge;
                for (int c = 0; c < 3 && e; ++c, e = e->next) {
                    tri_slots::SetCorner(tr, c, e->vertex ? pts + e->vertex->flag : nullptr);
                    if (e->twin && e->twin->face)
                        tri_slots::SetNbr(tr, c, tris + e->twin->face->index);
                }
                return true;
            },
            [](const CTriFace* f) { __builtin_prefetch(f->edge); },
            [](const CTriFace* f) {
                EachSideOf(f, [](const CHalfEdge* e) {
                    __builtin_prefetch(e->vertex);
                    __builtin_prefetch(e->twin);
                });
            },
            [](const CTriFace* f) {
                EachSideOf(f, [](const CHalfEdge* e) {
                    if (e->twin)
                        __builtin_prefetch(e->twin->face);
                });
            });
    }

    ForEach(self.m_Faces, [](CTriFace* f) { f->index = 0; });
    // Every triangle was made with its flag set; the extent follows the flags.
    if (nf > 0)
        triangulation->Cache.SetMinMaxBoxModified();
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
