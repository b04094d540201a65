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
#pragma once

#include "VUZ/Entities/TriMesh/VUZ_TriMesh_CostKeys.h"

#include <cmath>
#include <cstdint>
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

    // ---- the passed-by vertices ----
    static CVertexCost* Record(const CVertex* x) { return x ? static_cast<CVertexCost*>(x->aux) : nullptr; }
    bool PassedBy(const CVertex* x) const;
    bool IsSplitFan(const CVertex* x) const;
    void Push(const CVertex* x);
    void Settle(CVertex* x);
    void Unsettle(const CVertex* x);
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
    // The pass under way (CTriMesh::kSurfacePasses).
    int m_pass = 0;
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
};

} // namespace VUZ
