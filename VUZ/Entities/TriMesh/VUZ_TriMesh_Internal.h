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

struct sPosition {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    Vec normal; // the mean of the faces' normals round both ends, as the collapse sums it
};

// Where collapsing h (twin and both vertices with points present) puts its end w: the mean of the
// ends of v's and w's half-edges (v counting as w, so that w enters twice and v not at all) moved
// along the mean normal of their faces onto the plane through the edge's midpoint. Judged before
// anything changes, so that the legality test and the collapse agree to the bit.
sPosition CollapsePosition(const CHalfEdge* h, int32_t cap);

inline bool IsMarker(const CPoint3f& p) { return p.x == kMarker && p.y == kMarker && p.z == kMarker; }

// Mesh points live in the pools, not in tracked arrays: written without change notices.
inline void SetRaw(CPoint3f& p, float x, float y, float z)
{
    p.x = x;
    p.y = y;
    p.z = z;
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
