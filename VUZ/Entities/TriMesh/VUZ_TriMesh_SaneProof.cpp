// A proof that every walk of IsMeshnetSane passes, made in passes over the pools in their own
// order: the walks chase pointers one ring step after another, a miss of the cache each step on a
// scan-size mesh, where these reads are independent and the processor overlaps their misses.
//
// Let L be the half-edges in use. When every h of L has its twin and its next in L, twin(twin(h))
// = h, next is one to one on L and next(h) starts where twin(h) does (so, twin being one to one
// on L, next(twin(h)) starts where h does), the ring step h -> next(twin(h)) is a permutation of
// L that keeps the origin: the ring walked from a vertex's edge in L that starts at the vertex
// stays on half-edges of L starting there and comes back to its start within |L| steps. The
// half-edge conditions of IsMeshnetSane are checked on the way.
#include "VUZ/Entities/TriMesh/VUZ_TriMesh_Internal.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace VUZ {

namespace {

// The place of a pool's record among all its chunks' records, from its address alone: nothing
// is read through a pointer before it is known to be a record in use.
template <class T>
class CRecordPlaces {
public:
    static constexpr size_t kNone = SIZE_MAX;

    explicit CRecordPlaces(const CSingleObjects<T>& pool)
    {
        size_t first = 0;
        for (int i = 0; i < pool.GetChunkCount(); ++i) {
            const T* object = pool.ChunkFirstObject(i);
            const size_t n = static_cast<size_t>(pool.ChunkRecordCount(i));
            if (object && n > 0) {
                const auto begin = reinterpret_cast<std::uintptr_t>(object);
                m_ranges.push_back(sRange{begin, begin + n * kStride, first});
            }
            first += n;
        }
        m_count = first;
        std::sort(m_ranges.begin(), m_ranges.end(), [](const sRange& a, const sRange& b) { return a.begin < b.begin; });
        for (const sRange& r : m_ranges)
            if (r.end - r.begin > m_largest.end - m_largest.begin)
                m_largest = r;
    }

    size_t Count() const { return m_count; }

    size_t Of(const T* object) const
    {
        const auto at = reinterpret_cast<std::uintptr_t>(object);
        if (at - m_largest.begin < m_largest.end - m_largest.begin)
            return In(m_largest, at);
        auto next = std::upper_bound(m_ranges.begin(), m_ranges.end(), at,
                                     [](std::uintptr_t a, const sRange& r) { return a < r.begin; });
        if (next == m_ranges.begin())
            return kNone;
        const sRange& r = *std::prev(next);
        return at < r.end ? In(r, at) : kNone;
    }

private:
    static constexpr size_t kStride = sizeof(typename CSingleObjects<T>::Record);
    struct sRange {
        std::uintptr_t begin = 0, end = 0;
        size_t first = 0;
    };

    static size_t In(const sRange& r, std::uintptr_t at)
    {
        const std::uintptr_t offset = at - r.begin;
        return offset % kStride == 0 ? r.first + offset / kStride : kNone;
    }

    std::vector<sRange> m_ranges;
    sRange m_largest;
    size_t m_count = 0;
};

struct sBits {
    explicit sBits(size_t n) : words((n + 63) / 64, 0) {}
    bool Test(size_t i) const { return (words[i >> 6] >> (i & 63)) & 1u; }
    void Set(size_t i) { words[i >> 6] |= uint64_t(1) << (i & 63); }
    std::vector<uint64_t> words;
};

} // namespace

bool CTriMesh::ProvedSane() const
{
    CWalkScope scope(*this);
    CTriMesh& self = const_cast<CTriMesh&>(*this);
    const CRecordPlaces<CHalfEdge> places(m_HalfEdges);
    sBits used(places.Count()), led(places.Count());
    size_t inUse = 0;
    bool placed = true;
    mesh_detail::ForEach(self.m_HalfEdges, [&](const CHalfEdge* h) {
        const size_t q = places.Of(h);
        if (q == CRecordPlaces<CHalfEdge>::kNone)
            placed = false;
        else
            used.Set(q);
        ++inUse;
    });
    // A ring comes back within |L| steps; a walk gives up after its cap.
    if (!placed || inUse > static_cast<size_t>(WalkCap()) + 1)
        return false;
    auto inL = [&](const CHalfEdge* h) {
        const size_t q = places.Of(h);
        return q != CRecordPlaces<CHalfEdge>::kNone && used.Test(q);
    };
    const bool edgesHold = mesh_detail::ForEachAskedAhead(
        self.m_HalfEdges,
        [&](const CHalfEdge* h) {
            const CHalfEdge* t = h->twin;
            const CHalfEdge* n = h->next;
            if (!t || !n || !h->vertex || t == n || !inL(t) || !inL(n) || t->twin != h)
                return false;
            // The origin of next(twin(g)) is that of g for every g of L, g being twin(h) here:
            // next(h) lies beside h, where next(twin(h)) lies beside the twin.
            if (n->vertex != t->vertex)
                return false;
            const size_t q = places.Of(n);
            if (led.Test(q))
                return false; // next is not injective
            led.Set(q);
            return true;
        },
        [](const CHalfEdge* h) { __builtin_prefetch(h->twin); });
    if (!edgesHold)
        return false;
    return mesh_detail::ForEachAskedAhead(
        self.m_Vertices, [&](const CVertex* v) { return v->edge && inL(v->edge) && v->edge->vertex == v; },
        [](const CVertex* v) { __builtin_prefetch(v->edge); });
}

} // namespace VUZ
