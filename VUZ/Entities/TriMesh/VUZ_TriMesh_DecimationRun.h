// One decimation's run: its cost queue and the index of the queue's keys, the removal loop's front,
// its pending keys and the marks of the vertices it passed by, and what it did. A run is made by
// the mesh's Decimation, works on that mesh alone and is gone when Decimation returns; the mesh
// keeps nothing of it. Shared by the decimation's own sources and its tests only.
//
// The loop's result is that of the plain loop: restart from the cheapest entry after each removal
// and judge every entry again. A failed judgement changes nothing and reads only what lies within
// two steps of the vertex judged (the contract of CollapseRefusal and of the removal of a vertex of
// valence three), so the run passes a failed vertex by until a change comes that near, and keeps a
// front past which nothing has been judged since it last changed.
//
// A removal may also not push the surface through a part of it that lies near but is not joined to
// it (a thin wall, a letter, a part stacked on another): the faces it would make are tested against
// the faces near them, which the run keeps bucketed as removals change them. A vertex refused for
// that is passed by until a face it would cross changes, or its neighbourhood does; so is one whose
// collapse would fold a face onto one past the two rings the judgement read. And since each
// collapse measures its reach against the faces as they stand, which earlier collapses moved, the
// place must also lie within that reach of the surface the run began with (which never changes).
#pragma once

#include "VUZ/Entities/TriMesh/VUZ_TriMesh_CostKeys.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace VUZ {

class CTriMesh::CDecimationRun {
public:
    explicit CDecimationRun(CTriMesh& mesh) : m_mesh(mesh) {}
    CDecimationRun(const CDecimationRun&) = delete;
    CDecimationRun& operator=(const CDecimationRun&) = delete;

    // Empties the queue and fills it with every vertex, each with its cost record.
    void CreateVtxCostPriorityQueue();
    // Recomputes one vertex's cost (added to what it held, plus addedCost) and moves its entry.
    void UpdateCostPriorityQueue(CVertex* vertex, double addedCost);
    // The removal loop: percent of the vertices, cheapest first.
    void DecimateBasedOnQueue(float percent);
    // Inserts with the raising rule; the key used.
    double InsertCost(double cost, CVertex* vertex);
    // Erases the vertex's entry, found by its record's cost; an entry under that key that belongs
    // to another vertex stays.
    void EraseCost(const CVertex* vertex, const CVertexCost* record);

    // The faces as they stand kept as the surface the run began with (cells of the given side).
    void KeepSource(const fold_detail::Vec3& lo, double cell);
    // Whether the place lies farther than the collapse's reach from every face the run began with
    // (false before KeepSource).
    bool OffTheSource(const float* place) const;

    CostPriorityQueue& Queue() { return m_queue; }
    const sDecimationOutcome& Outcome() const { return m_outcome; }

private:
    using Entry = CostPriorityQueue::iterator;
    // ---- the loop's steps ----
    // The vertices to remove; false when there is nothing to do.
    bool TakeTarget(float percent);
    // Marks the split fans, which are never judged.
    void MarkSplitFans();
    // The entry judged next: the cheapest pending one before the front, else the front (fromFront
    // set); the queue's end when none is left.
    Entry NextEntry(bool& fromFront);
    // What the judgements of the entries after the front read first, asked for ahead.
    void AskAhead() const;
    // The vertex of the entry removed with its three faces when only three surround it.
    bool RemoveValenceThree(Entry it);
    // The outgoing half-edge towards the cheapest neighbour; the first wins a tie.
    CHalfEdge* CheapestEdge(const CVertex* v) const;
    // Why the collapse of best is refused; place receives where an accepted one puts its end.
    ECollapseRefusal Judge(const CVertex* v, const CHalfEdge* best, float* place);
    // The accepted collapse made and the queue brought up to date; false when it did nothing.
    bool Collapse(Entry it, CHalfEdge* best, const float* place);
    // After a removal: the front at its key again (its entry may have gone).
    void Resume();
    // Every vertex judged again from the cheapest, with the next pass's wider tolerance.
    void NextPass();
    // In the last pass, where the cheapest collapse is refused: the collapses towards v's other
    // neighbours, cheapest first (ties in ring order); whether one was made.
    bool CollapseAnother(Entry it, const CHalfEdge* cheapest);

    // ---- the faces near a removal ----
    // A bucketed face with its corners and where they stood, which change only when the face is
    // bucketed again (a removal takes out the faces it changes first): the search reads the
    // corners' places here, beside the face, not through the vertices.
    struct sBucketed {
        CTriFace* face;
        const CVertex* corner[3];
        float at[3][3];
        bool operator==(const sBucketed& o) const { return face == o.face; }
    };
    using Buckets = CCrossingBuckets<sBucketed>;
    // Every face bucketed by its box, in cells fit for the faces as they stand.
    void BucketFaces();
    void BucketAgainWhenFacesGrew();
    void BucketFace(CTriFace* f);
    // The faces round x taken out of the buckets, or put back in.
    void Unbucket(const CVertex* x);
    void Bucket(const CVertex* x);
    // Whether a face the collapse of best (its end put at place) would make crosses a face near it.
    bool CollapseCrosses(const CHalfEdge* best, const float* place);
    // Whether the triangle (A, B, C) left by removing v of valence three crosses a face near it.
    bool RemovalCrosses(const CVertex* v, const std::array<const CVertex*, 3>& corners);
    // Whether the triangles (corners as vertices, at the given places) cross a face near them that
    // has none of their corners nor the vertex that goes (every face replaced has one of these);
    // the first one met is kept.
    bool Cross(const std::array<const CVertex*, 3>* corners, const std::array<fold_detail::Vec3, 3>* at, int count,
               const CVertex* gone);
    // v, refused because its removal would cross m_crossed, judged again once that face changes.
    void PassByUntilCrossedChanges(const CVertex* v);

    // ---- the passed-by vertices ----
    static CVertexCost* Record(const CVertex* x) { return x ? static_cast<CVertexCost*>(x->aux) : nullptr; }
    bool PassedBy(const CVertex* x) const;
    // Whether a vertex of the marked boundary is still queued.
    bool MarkedLeft() const;
    bool IsSplitFan(const CVertex* x) const;
    void Push(const CVertex* x);
    void Settle(CVertex* x);
    void Unsettle(const CVertex* x);
    // x judged again.
    void Clear(const CVertex* x);
    template <class Each>
    void Ring(const CVertex* c, Each each) const;

    CTriMesh& m_mesh;
    CostPriorityQueue m_queue;
    mesh_detail::CCostKeyIndex m_index;
    // The longest reach of the vertices when the queue was built (CVertexCost::reach).
    float m_longestReach = HUGE_VALF;
    // The half-edges the queue's walks passed when every ring was whole, else -1.
    int64_t m_wholeRingSteps = -1;
    sDecimationOutcome m_outcome;
    // The vertices whose cheapest collapse would fold the surface or join it to itself.
    std::unordered_set<const CVertex*> m_refused;
    int m_target = 0;
    // What the last judgement of a collapse found of the surface.
    sSurfaceBound m_bound;
    // The least bound a later pass must give for the vertex judged to go otherwise.
    double m_need = 0.0;
    // The pass under way (CTriMesh::kSurfacePasses).
    int m_pass = 0;
    // The passes run again for the marked boundary once the interior's have ended.
    bool m_boundaryRound = false;
    // The vertices actually removed, which a collapse may take more than one of.
    int m_removedCount = 0;
    // Keys of the entries before the front that may pass their test, cheapest on top (some stale).
    std::vector<double> m_pending;
    Entry m_front;
    // The front's key while a removal runs (its entry may go); the front reaches every key from it.
    bool m_frontAtEnd = false;
    double m_frontKey = 0.0;
    int m_settled = 0;
    VertexList m_removed;
    std::vector<std::pair<double, CHalfEdge*>> m_others;
    // The faces as they stand, bucketed; the faces a collapse judged replaces; the face the last
    // refused one would have crossed; the vertices refused for crossing a face, by that face.
    std::unique_ptr<Buckets> m_buckets;
    int m_bucketedFaces = 0; // the faces when the buckets were made
    std::vector<const CTriFace*> m_replaced;
    const CTriFace* m_crossed = nullptr;
    std::unordered_multimap<const CTriFace*, const CVertex*> m_crossing;
    // The vertices of m_crossing still there (a removed one is taken out).
    std::unordered_set<const CVertex*> m_crossers;
    // The faces the run began with, bucketed by their boxes, and how far a place may lie from them.
    std::unique_ptr<CCrossingBuckets<int32_t>> m_source;
    std::vector<std::array<CPoint3f, 3>> m_sourceFaces; // as the points stood, widened when read
    double m_sourceReach = 0.0;
};

} // namespace VUZ
