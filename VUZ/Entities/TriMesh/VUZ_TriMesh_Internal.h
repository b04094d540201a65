// Shared by the mesh's own sources only.
#pragma once

#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"

#include <cmath>
#include <unordered_set>

namespace VUZ {

// Fixes the step limit of ring and loop walks for the outermost mesh operation in progress: the
// half-edges in use when it started, raised by every half-edge made meanwhile. The scale of the
// collapse checks is measured once per outermost operation.
class CTriMesh::CWalkScope {
public:
    explicit CWalkScope(const CTriMesh& mesh) : m_mesh(mesh)
    {
        if (mesh.m_iWalkDepth++ == 0) {
            mesh.m_iWalkCap = const_cast<CTriMesh&>(mesh).m_HalfEdges.NumUsed();
            mesh.m_dCollapseSize = -1.0; // measured again when first needed
        }
    }
    ~CWalkScope() { --m_mesh.m_iWalkDepth; }
    CWalkScope(const CWalkScope&) = delete;
    CWalkScope& operator=(const CWalkScope&) = delete;

private:
    const CTriMesh& m_mesh;
};

namespace mesh_detail {

inline constexpr float kMarker = 1.0e12f;

// Vectors in double for the geometric tests of the collapse and the costs.
struct Vec {
    double x = 0.0, y = 0.0, z = 0.0;
};

inline Vec ToVec(const CPoint3f& p) { return Vec{p.x, p.y, p.z}; }
inline double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Length(const Vec& a) { return std::sqrt(Dot(a, a)); }
inline Vec Sub(const Vec& a, const Vec& b) { return Vec{a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec Cross(const Vec& a, const Vec& b)
{
    return Vec{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Twice the area, over the squared box diagonal, below which a face counts as flat: rounding.
inline constexpr double kFlatFace = 2e-10;

// How far, over the box diagonal, a collapse may put the kept vertex from the plane of any face
// round either end (the surface it replaces), and a decimation from the surface it began with.
inline constexpr double kCollapseReach = 1e-2;

// The squared distance from p to the triangle (a, b, c).
double TriangleDistance2(const Vec& p, const Vec& a, const Vec& b, const Vec& c);

struct sPosition {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    Vec normal; // the mean of the faces' normals round both ends, as the collapse sums it
};

// Where collapsing h (twin and both vertices with points present) puts its end w: the mean of the
// ends of v's and w's half-edges (v counting as w, so that w enters twice and v not at all) moved
// along the mean normal of their faces onto the plane through the edge's midpoint. Judged before
// anything changes, so that the legality test and the collapse agree to the bit.
sPosition CollapsePosition(const CHalfEdge* h, int32_t cap);

// CHalfEdge::GetEnd, inline for the walks of the collapse and the decimation.
inline CVertex* EndOf(const CHalfEdge* h)
{
    if (h->twin)
        return h->twin->vertex;
    return h->next ? h->next->vertex : nullptr;
}

inline bool IsMarker(const CPoint3f& p) { return p.x == kMarker && p.y == kMarker && p.z == kMarker; }

// Mesh points live in the pools, not in tracked arrays: written without change notices.
inline void SetRaw(CPoint3f& p, float x, float y, float z)
{
    p.x = x;
    p.y = y;
    p.z = z;
}

// The triangle's b - a cross c - a as the point type computes it (sides in float, each component
// in double stored as float), without the change notices the point type's temporaries send.
inline void TriangleCross(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c, float& x, float& y, float& z)
{
    const double ux = static_cast<float>(b.x - a.x), uy = static_cast<float>(b.y - a.y),
                 uz = static_cast<float>(b.z - a.z);
    const double vx = static_cast<float>(c.x - a.x), vy = static_cast<float>(c.y - a.y),
                 vz = static_cast<float>(c.z - a.z);
    x = static_cast<float>(uy * vz - uz * vy);
    y = static_cast<float>(uz * vx - ux * vz);
    z = static_cast<float>(ux * vy - uy * vx);
}

// The point type's length: the squares summed in double, stored as float, its root in float.
inline float PointLength(float x, float y, float z)
{
    return std::sqrt(
        static_cast<float>(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z));
}

// CMisc::CalcAreaOfTriangle to the bit.
inline double TriangleArea(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c)
{
    float x, y, z;
    TriangleCross(a, b, c, x, y, z);
    return 0.5 * PointLength(x, y, z);
}

// CVectorOps::GetVectorNormal to the bit, written into n.
inline void TriangleNormal(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c, CPoint3f& n)
{
    float x, y, z;
    TriangleCross(a, b, c, x, y, z);
    const float m = PointLength(x, y, z);
    if (m != 0.0f) {
        x /= m;
        y /= m;
        z /= m;
    }
    SetRaw(n, x, y, z);
}

template <class T, class F>
void ForEach(CSingleObjects<T>& pool, F f)
{
    CSingleObjects_Iterator<T> it(&pool);
    for (T* e = it.First(); e; e = it.Next())
        f(e);
}

template <class T, class F>
void ForEach(const CSingleObjects<T>& pool, F f)
{
    ForEach(const_cast<CSingleObjects<T>&>(pool), f);
}

// ask(e) for the face's half-edges, its first and the two after it, as far as they go.
template <class Ask>
void EachSideOf(const CTriFace* f, Ask ask)
{
    const CHalfEdge* e = f->edge;
    for (int c = 0; c < 3 && e; ++c, e = e->next)
        ask(e);
}

// each(x) over the pool in its order, in batches: every ask is called on the whole batch, one
// ask after the other, before each is, so that what a record leads to, scattered over a
// scan-size mesh, is asked for ahead of its use. each returns false to stop; the result is
// whether it never did.
template <class T, class Each, class... Asks>
bool ForEachAskedAhead(CSingleObjects<T>& pool, Each each, Asks... asks)
{
    constexpr int kBatch = 16;
    T* batch[kBatch];
    CSingleObjects_Iterator<T> it(&pool);
    for (T* x = it.First(); x;) {
        int n = 0;
        for (; x && n < kBatch; x = it.Next())
            batch[n++] = x;
        (
            [&] {
                for (int k = 0; k < n; ++k)
                    asks(batch[k]);
            }(),
            ...);
        for (int k = 0; k < n; ++k)
            if (!each(batch[k]))
                return false;
    }
    return true;
}

// The vertices whose ring, walked from their half-edge, misses some of their outgoing half-edges
// (two fans meeting in one vertex), or strays onto another vertex's half-edges (a broken mesh): a
// collapse there would repoint only part of them and leave the rest pointing at a deleted vertex,
// so the collapse passes leave them alone.
std::unordered_set<const CVertex*> SplitFanVertices(CSingleObjects<CHalfEdge>& halfEdges,
                                                    CSingleObjects<CVertex>& vertices, int32_t cap);
// One vertex of that set, given how many half-edges of the pool start at it.
bool IsSplitFan(const CVertex* v, int outgoing, int32_t cap);

} // namespace mesh_detail

} // namespace VUZ
