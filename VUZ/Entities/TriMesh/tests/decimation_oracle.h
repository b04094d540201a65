// The decimation written the plain way, as the oracle the library's decimation is held to: keys
// raised one step at a time on an ordered map, the split fans found by a search of the pools on
// every mesh, and a loop that restarts from the cheapest entry after each removal and judges every
// entry again (passing by only a vertex whose cheapest collapse would fold, pinch or leave the surface,
// until something within two steps of it changes). Only the mesh's own steps (costs, legality,
// collapse, removal of a vertex of valence three) are shared with the library. A removal whose new
// faces would cross a face of the mesh (searched among all of them) is refused and judged again
// after each removal.
#pragma once

#include "mesh_test_support.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace mesh_test {

// What the oracle did; the same counts as the library's outcome.
inline CTriMesh::sDecimationOutcome OracleDecimation(CTriMesh& m, float percent)
{
    using Access = VUZ::CTriMeshTestAccess;
    using VUZ::CVertexCost;
    CTriMesh::sDecimationOutcome outcome;
    if (!(percent >= 1.0f && percent <= 99.0f) || !m.IsMeshnetSane())
        return outcome;
    const Access::WalkScope scope(m);
    const int32_t cap = Access::WalkCap(m);
    m.MarkBoundaryEdgesAndVertices();
    std::map<double, CVertex*> queue;
    auto record = [](const CVertex* x) { return x ? dynamic_cast<CVertexCost*>(x->aux) : nullptr; };
    auto insert = [&](double cost, CVertex* v) {
        double key = std::isfinite(cost) ? cost : 1e300;
        while (queue.count(key)) {
            const double raised = key + 1e-6;
            key = raised > key ? raised : std::nextafter(key, HUGE_VAL);
        }
        queue.emplace(key, v);
        return key;
    };
    auto erase = [&](const CVertex* v, const CVertexCost* r) {
        if (!r)
            return;
        auto it = queue.find(r->cost);
        if (it != queue.end() && it->second == v)
            queue.erase(it);
    };
    auto ring = [&](const CVertex* c, auto each) {
        const CHalfEdge* e = c->edge;
        for (int32_t steps = 0; e && steps <= cap; ++steps) {
            each(e);
            if (!e->twin)
                break;
            e = e->twin->next;
            if (e == c->edge)
                break;
        }
    };
    const std::vector<CVertex*> vertices = Vertices(m);
    if (m.UpdateTriangles()) {
        float reach = 0.0f;
        for (CVertex* v : vertices) {
            delete v->aux;
            v->aux = new CVertexCost(Access::Cost(m, v, reach));
        }
        for (CVertex* v : vertices) {
            double sum = 2.0 * record(v)->cost;
            int k = 0;
            ring(v, [&](const CHalfEdge* e) {
                if (const CVertex* end = e->GetEnd()) {
                    sum += record(end)->cost;
                    ++k;
                }
            });
            record(v)->cost = insert(k >= 1 ? sum / k : record(v)->cost, v);
        }
    }
    auto update = [&](CVertex* v, double added) {
        if (!v)
            return;
        if (!record(v)) {
            delete v->aux;
            v->aux = new CVertexCost(0.0);
        }
        CVertexCost* r = record(v);
        float reach = 0.0f;
        const double cost = Access::Cost(m, v, reach) + r->cost + added;
        if (cost > -1.0) {
            erase(v, r);
            r->cost = insert(cost, v);
        }
    };

    // The split fans: vertices whose ring misses some of their half-edges or strays off them.
    std::unordered_map<const CVertex*, int> outgoing;
    for (CHalfEdge* h : HalfEdges(m))
        ++outgoing[h->vertex];
    std::unordered_set<const CVertex*> splitFans;
    for (CVertex* v : vertices) {
        int steps = 0;
        bool strays = false;
        ring(v, [&](const CHalfEdge* e) {
            strays |= e->vertex != v;
            ++steps;
        });
        if (strays || steps != outgoing[v])
            splitFans.insert(v);
    }

    const int n = static_cast<int>(vertices.size());
    int target = static_cast<int>(n * static_cast<double>(percent) / 100.0);
    if (n - target < 3)
        target = n - 3;
    std::unordered_set<const CVertex*> refused, passed;
    int removed = 0;
    auto unpass = [&](const CVertex* x) {
        if (!x)
            return;
        passed.erase(x);
        ring(x, [&](const CHalfEdge* e) {
            if (const CVertex* y = e->GetEnd()) {
                passed.erase(y);
                ring(y, [&](const CHalfEdge* f) { passed.erase(f->GetEnd()); });
            }
        });
    };
    // A triangle whose three sides are open, and the third corners a collapse leaves on bare edges.
    auto open = [](const CHalfEdge* s) { return s->twin && !s->twin->face; };
    auto lone = [&](const CHalfEdge* h) {
        const CHalfEdge* f = h->face ? h : h->twin;
        return f && f->face && open(f) && open(f->next) && open(f->next->next);
    };
    auto takes = [](const CHalfEdge* h) {
        int k = 1;
        if (h->face && h->twin->face) {
            const CHalfEdge* pairs[2][2] = {{h->next->next->twin, h->next->twin},
                                            {h->twin->next->next->twin, h->twin->next->twin}};
            for (auto& p : pairs)
                k += p[0] && p[1] && !p[0]->face && !p[1]->face && p[0]->next == p[1] ? 1 : 0;
        }
        return k;
    };
    // Whether a triangle, corners as vertices at the given places, crosses a face of the mesh that is
    // not among those replaced and has none of its corners.
    using Vec3 = VUZ::fold_detail::Vec3;
    auto crosses = [&](const std::vector<const VUZ::CTriFace*>& replaced, const CVertex* const* c, const Vec3* at) {
        for (const VUZ::CTriFace* g : FacePointers(m)) {
            if (std::find(replaced.begin(), replaced.end(), g) != replaced.end())
                continue;
            const CVertex* d[3] = {g->edge->vertex, g->edge->next->vertex, g->edge->next->next->vertex};
            bool shares = false;
            for (const CVertex* x : d)
                shares |= x == c[0] || x == c[1] || x == c[2];
            const Vec3 q[3] = {VUZ::fold_detail::Corner(*d[0]->point), VUZ::fold_detail::Corner(*d[1]->point),
                               VUZ::fold_detail::Corner(*d[2]->point)};
            if (!shares && VUZ::fold_detail::TrianglesCross(at, q))
                return true;
        }
        return false;
    };
    auto facesRound = [&](const CVertex* x, std::vector<const VUZ::CTriFace*>& out) {
        ring(x, [&](const CHalfEdge* e) {
            if (e->face && std::find(out.begin(), out.end(), e->face) == out.end())
                out.push_back(e->face);
        });
    };
    // The surface the decimation began with, which no place may leave by more than the reach.
    const auto source = Access::Run(m);
    source->KeepSource({0.0, 0.0, 0.0}, 1.0);
    // The collapse of best with its end put at place.
    auto collapseCrosses = [&](const CHalfEdge* best, const float* place) {
        const CVertex* v = best->vertex;
        const CVertex* w = best->twin->vertex;
        std::vector<const VUZ::CTriFace*> replaced;
        facesRound(v, replaced);
        facesRound(w, replaced);
        for (const VUZ::CTriFace* f : replaced) {
            if (f == best->face || f == best->twin->face)
                continue;
            const CVertex* c[3] = {f->edge->vertex, f->edge->next->vertex, f->edge->next->next->vertex};
            Vec3 at[3];
            for (int k = 0; k < 3; ++k) {
                const bool end = c[k] == v || c[k] == w;
                at[k] = end ? Vec3{place[0], place[1], place[2]} : VUZ::fold_detail::Corner(*c[k]->point);
                c[k] = end ? w : c[k];
            }
            if (crosses(replaced, c, at))
                return true;
        }
        return false;
    };
    // The removal of v of valence three: the triangle it leaves keeps the surface and its side and crosses
    // nothing.
    auto removable = [&](CVertex* v, int pass, double& error) {
        Access::ValenceThreeFan fan;
        if (!Access::FanOfThree(m, v, fan) || Access::RemovalRefusal(m, fan, pass, &error) != Access::kOk)
            return false;
        std::vector<const VUZ::CTriFace*> replaced;
        facesRound(v, replaced);
        const CVertex* c[3] = {fan.A, fan.B, fan.C};
        const Vec3 at[3] = {VUZ::fold_detail::Corner(*fan.A->point), VUZ::fold_detail::Corner(*fan.B->point),
                            VUZ::fold_detail::Corner(*fan.C->point)};
        if (crosses(replaced, c, at)) {
            refused.insert(v);
            return false;
        }
        return true;
    };
    if (target >= 1) {
        outcome.asked = target;
        auto it = queue.begin();
        int pass = 0;
        bool boundaryRound = false;
        auto markedLeft = [&] {
            for (const auto& entry : queue)
                if (entry.second->flag >= CVertex::FLAG_MARKED_BOUNDARY)
                    return true;
            return false;
        };
        while (removed < target) {
            // A pass that judged every vertex in vain gives way to the next, wider one; the marked
            // boundary's round of passes comes after the interior's.
            if (it == queue.end()) {
                if (++pass >= Access::kSurfacePasses) {
                    if (boundaryRound || !markedLeft())
                        break;
                    boundaryRound = true;
                    pass = 0;
                }
                passed.clear();
                it = queue.begin();
                continue;
            }
            CVertex* v = it->second;
            if (passed.count(v) || splitFans.count(v) || (!boundaryRound && v->flag >= CVertex::FLAG_MARKED_BOUNDARY)) {
                ++it;
                continue;
            }
            CHalfEdge* e = nullptr;
            double error = 0.0;
            if (removable(v, pass, error) && Access::DeleteVertexWithoutCollapse(m, v, e)) {
                queue.erase(it);
                CVertex* around[3] = {e->vertex, e->next->vertex, e->next->next->vertex};
                for (CVertex* x : around)
                    record(x)->error = std::max(record(x)->error, static_cast<float>(error));
                for (CVertex* x : around)
                    update(x, 0.0);
                for (CVertex* x : around)
                    unpass(x);
                ++removed;
                it = queue.begin();
                continue;
            }
            CHalfEdge* best = nullptr;
            double bestCost = 1e300;
            ring(v, [&](const CHalfEdge* h) {
                const CVertexCost* r = record(h->GetEnd());
                if (r && r->cost < bestCost) {
                    bestCost = r->cost;
                    best = const_cast<CHalfEdge*>(h);
                }
            });
            // The cheapest neighbour first; from the second pass on the others after it, cheapest first.
            std::vector<std::pair<double, CHalfEdge*>> tries{{0.0, best}};
            if (pass >= Access::kOtherEdgesFrom)
                ring(v, [&](const CHalfEdge* h) {
                    const CVertexCost* r = record(h->GetEnd());
                    if (h != best && r && r->cost < 1e300)
                        tries.emplace_back(r->cost, const_cast<CHalfEdge*>(h));
                });
            std::stable_sort(tries.begin() + 1, tries.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            bool collapsed = false;
            bool pass_by = false;
            for (const auto& t : tries) {
                best = t.second;
                float place[3] = {0.0f, 0.0f, 0.0f};
                if (!best || !best->twin || !best->next || splitFans.count(best->twin->vertex) || lone(best) ||
                    removed + takes(best) > target)
                    continue;
                const auto refusal = Access::CollapseRefusal(m, best, place, pass, &error);
                if (refusal == Access::kLink || refusal == Access::kFold) {
                    refused.insert(v);
                    pass_by |= &t == &tries.front();
                } else if (refusal == Access::kOffSurface) {
                    pass_by |= &t == &tries.front();
                } else if (refusal == Access::kOk && source->OffTheSource(place)) {
                    pass_by |= &t == &tries.front();
                } else if (refusal == Access::kOk &&
                           (Access::CollapseFoldsBeyond(m, best, place) || collapseCrosses(best, place))) {
                    refused.insert(v);
                } else if (refusal == Access::kOk) {
                    CVertex* w = best->twin->vertex;
                    const double c = record(v)->cost;
                    CTriMesh::VertexList gone;
                    if (Access::FaceEdgeCollapseAt(m, best, &gone, place) >= 1) {
                        removed += static_cast<int>(gone.size());
                        const bool wKept = std::find(gone.begin(), gone.end(), w) == gone.end();
                        if (wKept)
                            ring(w, [&](const CHalfEdge* h) {
                                if (h->face)
                                    m.UpdateTriangleNormal(h->face);
                            });
                        for (CVertex* x : gone) {
                            erase(x, record(x));
                            passed.erase(x);
                            delete x->aux;
                            x->aux = nullptr;
                        }
                        if (wKept) {
                            record(w)->error = static_cast<float>(error);
                            update(w, c);
                            unpass(w);
                        }
                        collapsed = true;
                        break;
                    }
                }
            }
            if (collapsed) {
                it = queue.begin();
                continue;
            }
            if (pass_by)
                passed.insert(v);
            ++it;
        }
        outcome.removed = removed;
        outcome.refused = static_cast<int32_t>(refused.size());
    }
    Access::DeleteVtxAuxData(m);
    m.ResetVertexFlags();
    m.ResetEdgeFlags();
    return outcome;
}

} // namespace mesh_test
