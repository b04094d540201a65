// The decimation's costs: a vertex's cost from its ring, the queue of all vertices by cost built
// in pool order, and one vertex's entry moved when its cost changes. All costs are computed in
// double precision.
#include "VUZ/Entities/TriMesh/VUZ_TriMesh_DecimationRun.h"

#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Misc/VUZ_SharedWork.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace VUZ {

using namespace mesh_detail;

namespace {

// Vertices a thread costs at least: for fewer, starting it costs more than it saves.
constexpr long long kSharedCostVertices = 65536;

// The distance, rounded up to a float.
float RoundedUp(double squared)
{
    const double d = std::sqrt(squared);
    float f = static_cast<float>(d);
    if (static_cast<double>(f) < d)
        f = std::nextafter(f, HUGE_VALF);
    return f;
}

} // namespace

double CTriMesh::GetVertexCost(const CVertex* vertex) const
{
    float reach = 0.0f;
    return GetVertexCost(vertex, reach);
}

double CTriMesh::GetVertexCost(const CVertex* vertex, float& reach) const
{
    CWalkScope scope(*this);
    return RingCost(vertex, reach, WalkCap());
}

double CTriMesh::RingCost(const CVertex* vertex, float& reach, int32_t cap) const
{
    reach = HUGE_VALF;
    if (!vertex || !vertex->point)
        return 0.0;
    bool reachKnown = true;
    double farthest = 0.0;
    const Vec x = ToVec(*vertex->point);
    Vec neighbours, N, W;
    double A = 0.0, sharpness = 0.0;
    int count = 0;
    const CHalfEdge* e = vertex->edge;
    for (int32_t steps = 0; e && steps <= cap; ++steps) {
        const CVertex* end = e->GetEnd();
        if (end && end->point) {
            neighbours.x += end->point->x;
            neighbours.y += end->point->y;
            neighbours.z += end->point->z;
            ++count;
            const Vec d = Sub(ToVec(*end->point), x);
            const double squared = Dot(d, d);
            if (squared > farthest)
                farthest = squared;
            else if (!(squared <= farthest))
                reachKnown = false; // not a number
        } else {
            reachKnown = false;
        }
        CPoint3f p1, p2, p3;
        if (e->face && e->face->GetCorners(p1, p2, p3)) {
            const Vec n = ToVec(e->face->normal);
            const double area = TriangleArea(p1, p2, p3);
            N.x += n.x;
            N.y += n.y;
            N.z += n.z;
            A += area;
            W.x += area * n.x;
            W.y += area * n.y;
            W.z += area * n.z;
            if (e->twin && e->twin->face) {
                const double d = Dot(n, ToVec(e->twin->face->normal));
                sharpness += d > 1.0 ? 0.0 : (d >= 0.0 ? 1.0 - d : 1.0);
            } else {
                sharpness += 1.0;
            }
        }
        if (!e->twin)
            break;
        e = e->twin->next;
        if (e == vertex->edge)
            break;
        if (steps == cap)
            reachKnown = false; // the walk stops short of its end
    }
    if (reachKnown)
        reach = RoundedUp(farthest);
    Vec c;
    if (count > 0)
        c = Vec{neighbours.x / count, neighbours.y / count, neighbours.z / count};
    const double flatness = A != 0.0 ? std::fabs(1.0 - Length(Vec{W.x / A, W.y / A, W.z / A})) : 0.0;
    const Vec diff{x.x - c.x, x.y - c.y, x.z - c.z};
    return std::fabs(Dot(N, diff)) + flatness + sharpness + static_cast<double>(vertex->flag);
}

double CTriMesh::CDecimationRun::InsertCost(double cost, CVertex* vertex)
{
    return m_index.Insert(m_queue, UsableKey(cost), vertex);
}

void CTriMesh::CDecimationRun::EraseCost(const CVertex* vertex, const CVertexCost* record)
{
    if (!record)
        return;
    auto it = m_queue.find(record->cost);
    if (it != m_queue.end() && it->second == vertex) {
        m_index.Remove(it->first);
        m_queue.erase(it);
    }
}

void CTriMesh::CDecimationRun::CreateVtxCostPriorityQueue()
{
    m_longestReach = HUGE_VALF;
    m_wholeRingSteps = -1;
    m_queue.clear();
    m_index.Clear();
    CTriMesh& mesh = m_mesh;
    if (!mesh.UpdateTriangles())
        return;
    CWalkScope scope(mesh);
    const int32_t cap = mesh.WalkCap();
    // The vertices in pool order, each with its record, so that what a vertex's walk reads first
    // can be asked for a few vertices ahead, a step further each time.
    std::vector<CVertex*> order;
    order.reserve(static_cast<size_t>(mesh.m_Vertices.NumUsed()));
    ForEach(mesh.m_Vertices, [&](CVertex* v) {
        (void)EnsureCostRecord(v, kNoCost);
        order.push_back(v);
    });
    // A vertex's cost only reads the mesh and is written to its own record: on a large mesh
    // consecutive parts of the vertices are costed on threads of their own.
    auto costs = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            if (i + 8 < to)
                __builtin_prefetch(order[i + 8]->edge);
            if (i + 4 < to) {
                if (const CHalfEdge* h = order[i + 4]->edge) {
                    __builtin_prefetch(h->twin);
                    __builtin_prefetch(h->face);
                }
                __builtin_prefetch(order[i + 4]->point);
            }
            CVertex* v = order[i];
            CVertexCost* r = static_cast<CVertexCost*>(v->aux);
            r->cost = mesh.RingCost(v, r->reach, cap);
        }
    };
    const int parts = WorkParts(static_cast<long long>(order.size()), kSharedCostVertices);
    RunParts(parts, [&](int k) {
        costs(order.size() * static_cast<size_t>(k) / static_cast<size_t>(parts),
              order.size() * static_cast<size_t>(k + 1) / static_cast<size_t>(parts));
    });
    float longest = 0.0f;
    for (const CVertex* v : order)
        longest = std::max(longest, static_cast<const CVertexCost*>(v->aux)->reach);
    m_longestReach = longest;

    // Every vertex has its record now: taken without a type check.
    auto own = [](const CVertex* x) { return static_cast<CVertexCost*>(x->aux); };
    // The keys are found in pool order by the raising rule, then the queue is built from them at
    // once.
    CKeyRaiser raiser(static_cast<size_t>(mesh.m_Vertices.NumUsed()));
    std::vector<CostPriorityQueue::value_type> entries;
    entries.reserve(static_cast<size_t>(mesh.m_Vertices.NumUsed()));
    // Whether every ring is whole, as the walks go: each stays at its vertex and comes back to its
    // start, and together they pass every half-edge.
    int64_t ringSteps = 0;
    bool ringsWhole = true;
    ForEach(mesh.m_Vertices, [&](CVertex* v) {
        CVertexCost* record = own(v);
        double sum = 2.0 * record->cost;
        int k = 0;
        const CHalfEdge* e = v->edge;
        bool closed = !e;
        for (int32_t steps = 0; e && steps <= cap; ++steps) {
            const CVertex* end = e->GetEnd();
            if (end) {
                if (const CVertexCost* r = own(end))
                    sum += r->cost;
                ++k;
            }
            ringsWhole &= e->vertex == v;
            ++ringSteps;
            if (!e->twin)
                break;
            e = e->twin->next;
            if (e == v->edge) {
                closed = true;
                break;
            }
        }
        ringsWhole &= closed;
        record->cost = k >= 1 ? sum / k : record->cost;
        record->cost = raiser.Take(UsableKey(record->cost));
        entries.push_back(CostPriorityQueue::value_type{record->cost, v});
    });
    std::sort(entries.begin(), entries.end(),
              [](const CostPriorityQueue::value_type& a, const CostPriorityQueue::value_type& b) {
                  return a.first < b.first;
              });
    m_queue.AssignSorted(entries);
    m_wholeRingSteps = ringsWhole ? ringSteps : -1;
}

void CTriMesh::CDecimationRun::UpdateCostPriorityQueue(CVertex* vertex, double addedCost)
{
    if (!vertex)
        return;
    CVertexCost* record = CostRecord(vertex);
    if (!record)
        record = EnsureCostRecord(vertex, 0.0);
    const double cost = m_mesh.GetVertexCost(vertex, record->reach) + record->cost + addedCost;
    if (cost > -1.0) {
        EraseCost(vertex, record);
        record->cost = InsertCost(cost, vertex);
    }
}

} // namespace VUZ
