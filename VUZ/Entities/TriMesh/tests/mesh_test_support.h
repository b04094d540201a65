// Fixtures of the mesh tests: meshes from index lists, grids with holes, triangulations with their
// neighbour links, and access to the mesh's private steps.
#pragma once

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh_DecimationRun.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace VUZ {
// The mesh's private steps, for the tests that need them.
struct CTriMeshTestAccess {
    static bool DeleteVertexWithoutCollapse(CTriMesh& m, CVertex* v, CHalfEdge*& e)
    {
        return m.DeleteVertexWithoutCollapse(v, e);
    }
    using ValenceThreeFan = CTriMesh::sValenceThreeFan;
    static bool FanOfThree(const CTriMesh& m, CVertex* v, ValenceThreeFan& fan) { return m.ValenceThreeFan(v, fan); }
    static CTriMesh::ECollapseRefusal RemovalRefusal(const CTriMesh& m, const ValenceThreeFan& fan, int pass,
                                                     double* error = nullptr)
    {
        CTriMesh::sSurfaceBound bound;
        const CTriMesh::ECollapseRefusal refusal = m.RemovalRefusal(fan, pass, &bound);
        if (error)
            *error = bound.error;
        return refusal;
    }
    // A decimation's run on the mesh, for its queue's steps.
    static std::unique_ptr<CTriMesh::CDecimationRun> Run(CTriMesh& m)
    {
        return std::make_unique<CTriMesh::CDecimationRun>(m);
    }
    static double Cost(CTriMesh& m, const CVertex* v) { return m.GetVertexCost(v); }
    static double Cost(CTriMesh& m, const CVertex* v, float& reach) { return m.GetVertexCost(v, reach); }
    using WalkScope = CTriMesh::CWalkScope;
    static int32_t WalkCap(const CTriMesh& m) { return m.WalkCap(); }
    static bool CanFlip(CTriMesh& m, CHalfEdge* e) { return m.CanFlipEdge(e); }
    static CHalfEdge* Previous(CTriMesh& m, const CHalfEdge* e) { return m.GetPreviousEdge(e); }
    static void DecimateTriangles2D(CTriMesh& m, float percent, bool skip) { m.DecimateTriangles2D(percent, skip); }
    static int FaceEdgeCollapse(CTriMesh& m, CHalfEdge* e, CTriMesh::VertexList* removed)
    {
        return m.FaceEdgeCollapse(e, removed);
    }
    static int FaceEdgeCollapseAt(CTriMesh& m, CHalfEdge* e, CTriMesh::VertexList* removed, const float* at)
    {
        return m.FaceEdgeCollapseAt(e, removed, at);
    }
    static void DeleteVtxAuxData(CTriMesh& m) { m.DeleteVtxAuxData(); }
    static bool ProvedSane(const CTriMesh& m) { return m.ProvedSane(); }
    static void PlainSplitFans(CTriMesh& m, bool on) { m.m_bPlainSplitFans = on; }
    static bool CollapseFoldsBeyond(const CTriMesh& m, const CHalfEdge* e, const float* at)
    {
        const CTriFace* across = nullptr;
        return m.CollapseFoldsBeyond(e, at, across);
    }
    static CTriMesh::ECollapseRefusal CollapseRefusal(const CTriMesh& m, const CHalfEdge* e, float* at = nullptr,
                                                      int pass = -1, double* error = nullptr)
    {
        CTriMesh::sSurfaceBound bound;
        const CTriMesh::ECollapseRefusal refusal = m.CollapseRefusal(e, at, pass, &bound);
        if (error)
            *error = bound.error;
        return refusal;
    }
    static constexpr int kSurfacePasses = CTriMesh::kSurfacePasses;
    static constexpr int kOtherEdgesFrom = CTriMesh::kOtherEdgesFrom;
    static bool CollapseKeepsLink(const CTriMesh& m, const CHalfEdge* e) { return m.CollapseKeepsLink(e); }
    static constexpr CTriMesh::ECollapseRefusal kOk = CTriMesh::COLLAPSE_OK;
    static constexpr CTriMesh::ECollapseRefusal kLink = CTriMesh::COLLAPSE_LINK;
    static constexpr CTriMesh::ECollapseRefusal kFold = CTriMesh::COLLAPSE_FOLD;
    static constexpr CTriMesh::ECollapseRefusal kOffSurface = CTriMesh::COLLAPSE_OFF_SURFACE;
    static bool CanCollapseCauseOverlapTris(const CTriMesh& m, const CHalfEdge* e, CHalfEdge*& f)
    {
        return m.CanCollapseCauseOverlapTris(e, f);
    }
};
} // namespace VUZ

namespace mesh_test {

using VUZ::CHalfEdge;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangle;
using VUZ::CTriangulation;
using VUZ::CTriFace;
using VUZ::CTriMesh;
using VUZ::CVertex;
using vuz_test::Catch;
using vuz_test::OutputCapture;

struct Shape {
    std::vector<float> xyz;    // three per point
    std::vector<int32_t> tris; // three per triangle
    int NumPts() const { return static_cast<int>(xyz.size() / 3); }
    int NumTris() const { return static_cast<int>(tris.size() / 3); }
};

// One triangle in the xy plane with its right angle at the origin.
inline Shape OneTriangle()
{
    Shape s;
    s.xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    s.tris = {0, 1, 2};
    return s;
}

// A mesh outside every list, freed with the pointer.
inline std::unique_ptr<CTriMesh> NewMesh()
{
    return std::unique_ptr<CTriMesh>(new CTriMesh(static_cast<VUZ::CParallelLinkListHeader<CTriMesh>*>(nullptr)));
}

// A point set outside every list, freed with the pointer.
inline std::unique_ptr<CPointSet> NewPointSet()
{
    return std::unique_ptr<CPointSet>(new CPointSet(static_cast<VUZ::CParallelLinkListHeader<CPointSet>*>(nullptr)));
}

// An orthonormal frame of a tilted plane: n its normal, u and v across it.
struct TiltedFrame {
    CPoint3f n, u, v;
};
inline TiltedFrame TiltedPlane()
{
    TiltedFrame f;
    f.n = CPoint3f(1.0f, 2.0f, 2.0f);
    f.n.Normalise();
    f.u = CPoint3f(2.0f, -1.0f, 0.0f).GetNormalised();
    f.v.Cross(f.n, f.u);
    return f;
}

inline std::unique_ptr<CTriangulation> NewTriangulation()
{
    return std::unique_ptr<CTriangulation>(
        new CTriangulation(static_cast<VUZ::CParallelLinkListHeader<CTriangulation>*>(nullptr)));
}

inline std::unique_ptr<CTriMesh> MeshOf(const Shape& s)
{
    auto m = NewMesh();
    EXPECT_TRUE(m->ScratchPopulate(s.xyz.data(), s.NumPts(), s.tris.data(), s.NumTris()));
    return m;
}

// nx x ny points on the unit spacing grid (z from the height function), two triangles per cell
// split along the diagonal; the cells listed in `holes` (cell index j * (nx - 1) + i) are left out.
template <class Height>
Shape Grid(int nx, int ny, Height height, const std::set<int>& holes = {})
{
    Shape s;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            s.xyz.push_back(static_cast<float>(i));
            s.xyz.push_back(static_cast<float>(j));
            s.xyz.push_back(height(i, j));
        }
    for (int j = 0; j + 1 < ny; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            if (holes.count(j * (nx - 1) + i))
                continue;
            const int a = j * nx + i, b = a + 1, c = a + nx, d = c + 1;
            s.tris.insert(s.tris.end(), {a, b, d, a, d, c});
        }
    return s;
}

inline Shape FlatGrid(int nx, int ny, const std::set<int>& holes = {})
{
    return Grid(
        nx, ny, [](int, int) { return 0.0f; }, holes);
}

inline Shape Tetrahedron()
{
    Shape s;
    s.xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    s.tris = {0, 2, 1, 0, 1, 3, 1, 2, 3, 2, 0, 3};
    return s;
}

// An octahedron: closed, every vertex of valence four.
inline Shape Octahedron()
{
    Shape s;
    s.xyz = {1, 0, 0, -1, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 1, 0, 0, -1};
    s.tris = {0, 2, 4, 2, 1, 4, 1, 3, 4, 3, 0, 4, 2, 0, 5, 1, 2, 5, 3, 1, 5, 0, 3, 5};
    return s;
}

// A triangulation of the shape with every neighbour link set (t1 across pt1-pt2 and so on).
inline std::unique_ptr<CTriangulation> TriangulationOf(const Shape& s)
{
    auto t = NewTriangulation();
    t->CheckSpace(s.NumPts(), s.NumTris());
    for (int i = 0; i < s.NumPts(); ++i)
        t->set_Pts(i, CPoint3f(s.xyz[3 * i], s.xyz[3 * i + 1], s.xyz[3 * i + 2]));
    CPoint3f* pts = t->get_Pts();
    CTriangle* tris = t->get_Tris();
    std::map<std::pair<int, int>, std::pair<int, int>> edges; // (from, to) -> (triangle, side)
    for (int k = 0; k < s.NumTris(); ++k)
        for (int c = 0; c < 3; ++c) {
            tris[k].set_pt(c, pts + s.tris[3 * k + c]);
            edges[{s.tris[3 * k + c], s.tris[3 * k + (c + 1) % 3]}] = {k, c};
        }
    for (int k = 0; k < s.NumTris(); ++k)
        for (int c = 0; c < 3; ++c) {
            auto it = edges.find({s.tris[3 * k + (c + 1) % 3], s.tris[3 * k + c]});
            tris[k].set_t(c, it == edges.end() ? nullptr : tris + it->second.first);
        }
    return t;
}

// A mesh converted from the shape's triangulation, as the commands make theirs.
inline std::unique_ptr<CTriMesh> Converted(const Shape& s)
{
    auto t = TriangulationOf(s);
    auto m = NewMesh();
    m->ConvertFrom(t.get());
    return m;
}

template <class T, class F>
void Each(VUZ::CSingleObjects<T>& pool, F f)
{
    VUZ::CSingleObjects_Iterator<T> it(&pool);
    for (T* e = it.First(); e; e = it.Next())
        f(e);
}

inline std::vector<CHalfEdge*> HalfEdges(CTriMesh& m)
{
    std::vector<CHalfEdge*> out;
    Each(m.GetHalfEdgePool(), [&](CHalfEdge* h) { out.push_back(h); });
    return out;
}

inline std::vector<VUZ::CTriFace*> FacePointers(CTriMesh& m)
{
    std::vector<VUZ::CTriFace*> out;
    Each(m.GetFacePool(), [&](VUZ::CTriFace* f) { out.push_back(f); });
    return out;
}

inline std::vector<CVertex*> Vertices(CTriMesh& m)
{
    std::vector<CVertex*> out;
    Each(m.GetVertexPool(), [&](CVertex* v) { out.push_back(v); });
    return out;
}

inline int CountFlags(CTriMesh& m, bool vertices, int32_t value)
{
    int n = 0;
    if (vertices)
        Each(m.GetVertexPool(), [&](CVertex* v) { n += v->flag == value; });
    else
        Each(m.GetHalfEdgePool(), [&](CHalfEdge* h) { n += h->flag == value; });
    return n;
}

inline int BoundaryLoops(CTriMesh& m)
{
    std::set<CHalfEdge*> seen;
    int loops = 0;
    for (CHalfEdge* h : HalfEdges(m)) {
        if (h->face || seen.count(h))
            continue;
        ++loops;
        for (CHalfEdge* e = h; e && !seen.count(e); e = e->next)
            seen.insert(e);
    }
    return loops;
}

// The half-edge from the vertex at point a to the vertex at point b (by position).
inline CHalfEdge* EdgeBetween(CTriMesh& m, const CPoint3f& a, const CPoint3f& b)
{
    for (CHalfEdge* h : HalfEdges(m))
        if (h->vertex && *h->vertex->point == a && h->GetEnd() && *h->GetEnd()->point == b)
            return h;
    return nullptr;
}

// Ends the process when the scope lasts longer than the limit: a walk that never ends would
// otherwise hang the whole run.
class Watchdog {
public:
    explicit Watchdog(int seconds, const char* what)
        : m_thread([this, seconds, what] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_cv.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; })) {
                  std::fprintf(stderr, "watchdog: %s did not finish within %d s\n", what, seconds);
                  std::_Exit(3);
              }
          })
    {}
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    std::thread m_thread;
};

inline bool SameDigest(const VUZ::sMD5CheckSumValue& a, const VUZ::sMD5CheckSumValue& b)
{
    return a.A == b.A && a.B == b.B && a.C == b.C && a.D == b.D;
}

} // namespace mesh_test
