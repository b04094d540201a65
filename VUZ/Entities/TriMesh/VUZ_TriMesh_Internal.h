// Shared by the mesh's own sources only.
#pragma once

#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"

#include <unordered_set>

namespace VUZ {

// Fixes the step limit of ring and loop walks for the outermost mesh operation in progress: the
// half-edges in use when it started, raised by every half-edge made meanwhile.
class CTriMesh::CWalkScope {
public:
    explicit CWalkScope(const CTriMesh& mesh) : m_mesh(mesh)
    {
        if (mesh.m_iWalkDepth++ == 0)
            mesh.m_iWalkCap = const_cast<CTriMesh&>(mesh).m_HalfEdges.NumUsed();
    }
    ~CWalkScope() { --m_mesh.m_iWalkDepth; }
    CWalkScope(const CWalkScope&) = delete;
    CWalkScope& operator=(const CWalkScope&) = delete;

private:
    const CTriMesh& m_mesh;
};

namespace mesh_detail {

inline constexpr float kMarker = 1.0e12f;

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
