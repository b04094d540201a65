// The decimation's tests against the surface beyond a removal's rings: that the faces a removal
// would make cross no face near them (the faces bucketed, the buckets kept as the removals change
// the faces), and that a collapse puts its end within the collapse's reach of the surface the run
// began with.
#include "VUZ/Entities/TriMesh/VUZ_TriMesh_DecimationRun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace VUZ {

using namespace mesh_detail;

namespace {

// The three corners of a face; false when its chain is incomplete.
bool CornersOf(const CTriFace* f, const CVertex* (&c)[3])
{
    const CHalfEdge* e = f ? f->edge : nullptr;
    if (!e || !e->next || !e->next->next)
        return false;
    c[0] = e->vertex;
    c[1] = e->next->vertex;
    c[2] = e->next->next->vertex;
    return c[0] && c[1] && c[2] && c[0]->point && c[1]->point && c[2]->point;
}

fold_detail::Vec3 At(const CPoint3f& p) { return {p.x, p.y, p.z}; }

template <class Box>
Box BoxOf(const CVertex* const (&corner)[3])
{
    Box box{{HUGE_VALF, HUGE_VALF, HUGE_VALF}, {-HUGE_VALF, -HUGE_VALF, -HUGE_VALF}};
    for (const CVertex* x : corner)
        for (int j = 0; j < 3; ++j) {
            box.lo[j] = std::min(box.lo[j], x->point->v(j));
            box.hi[j] = std::max(box.hi[j], x->point->v(j));
        }
    return box;
}

template <class Each>
void FacesRound(const CVertex* x, int32_t cap, Each each)
{
    const CHalfEdge* e = x->edge;
    for (int32_t steps = 0; e && steps <= cap; ++steps) {
        if (e->face)
            each(e->face);
        if (!e->twin)
            break;
        e = e->twin->next;
        if (e == x->edge)
            break;
    }
}

} // namespace

void CTriMesh::CDecimationRun::BucketFace(CTriFace* f)
{
    sBucketed item{f, {nullptr, nullptr, nullptr}, {}};
    if (!CornersOf(f, item.corner))
        return;
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j)
            item.at[k][j] = item.corner[k]->point->v(j);
    m_buckets->Insert(item, BoxOf<Buckets::sBox>(item.corner));
}

void CTriMesh::CDecimationRun::BucketFaces()
{
    // Cells of four times the middle of the faces' longest box sides (the keys hold two million a
    // side): a few large faces, a base plate's, would make cells of the mean hold the fine parts'
    // faces by the hundred, and the short side of a sliver would have it reach cells by the dozen.
    // The search reads memory more than it computes, and a scan's buckets outgrow the caches:
    // cells this wide hold each face in fewer of them, which costs less than the more faces a
    // search passes over (half as wide, a scan's decimation took about a fifth longer).
    // As the faces grow a face reaches more cells and a cell holds more faces: the buckets are made
    // again each time the faces have fallen to a quarter, in all no more work than making them.
    fold_detail::Vec3 lo{HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    thread_local std::vector<float> sides;
    sides.clear();
    ForEach(m_mesh.m_Faces, [&](CTriFace* f) {
        const CVertex* c[3];
        if (!CornersOf(f, c))
            return;
        const auto box = BoxOf<Buckets::sBox>(c);
        for (int j = 0; j < 3; ++j) {
            lo[j] = std::min(lo[j], double(box.lo[j]));
            hi[j] = std::max(hi[j], double(box.hi[j]));
        }
        sides.push_back(std::max({box.hi[0] - box.lo[0], box.hi[1] - box.lo[1], box.hi[2] - box.lo[2]}));
    });
    if (sides.empty())
        return;
    const auto middle = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2);
    std::nth_element(sides.begin(), middle, sides.end());
    const double diagonal = Length(Sub(Vec{hi[0], hi[1], hi[2]}, Vec{lo[0], lo[1], lo[2]}));
    const double cell = std::max(4.0 * *middle, diagonal * 1e-6);
    const bool first = !m_buckets;
    m_buckets = std::make_unique<Buckets>(lo, cell);
    ForEach(m_mesh.m_Faces, [&](CTriFace* f) { BucketFace(f); });
    m_bucketedFaces = m_mesh.m_Faces.NumUsed();
    if (first)
        KeepSource(lo, cell);
}

void CTriMesh::CDecimationRun::BucketAgainWhenFacesGrew()
{
    if (m_buckets && m_mesh.m_Faces.NumUsed() < m_bucketedFaces / 4)
        BucketFaces();
}

void CTriMesh::CDecimationRun::KeepSource(const fold_detail::Vec3& lo, double cell)
{
    m_source = std::make_unique<CCrossingBuckets<int32_t>>(lo, cell);
    m_sourceFaces.clear();
    ForEach(m_mesh.m_Faces, [&](CTriFace* f) {
        const CVertex* c[3];
        if (!CornersOf(f, c))
            return;
        m_source->Insert(static_cast<int32_t>(m_sourceFaces.size()), BoxOf<CCrossingBuckets<int32_t>::sBox>(c));
        m_sourceFaces.push_back({*c[0]->point, *c[1]->point, *c[2]->point});
    });
    m_sourceReach = kCollapseReach * m_mesh.CollapseSize();
}

bool CTriMesh::CDecimationRun::OffTheSource(const float* place) const
{
    if (!m_source)
        return false;
    const Vec p{place[0], place[1], place[2]};
    const double limit = m_sourceReach * m_sourceReach;
    const auto near = [&](float reach) {
        const auto r = static_cast<float>(reach);
        const CCrossingBuckets<int32_t>::sBox box{{place[0] - r, place[1] - r, place[2] - r},
                                                  {place[0] + r, place[1] + r, place[2] + r}};
        return m_source->Near(box, [&](int32_t t, const CCrossingBuckets<int32_t>::sBox&) {
            const std::array<CPoint3f, 3>& f = m_sourceFaces[static_cast<size_t>(t)];
            return TriangleDistance2(p, ToVec(f[0]), ToVec(f[1]), ToVec(f[2])) <= limit;
        });
    };
    // As a rule the place lies on a face the run began with, or next to one.
    return !near(0.0f) && !near(static_cast<float>(m_sourceReach));
}

void CTriMesh::CDecimationRun::Unbucket(const CVertex* x)
{
    if (!m_buckets || !x)
        return;
    FacesRound(x, m_mesh.WalkCap(), [&](CTriFace* f) {
        sBucketed item{f, {nullptr, nullptr, nullptr}, {}};
        if (!CornersOf(f, item.corner))
            return;
        m_buckets->Erase(item, BoxOf<Buckets::sBox>(item.corner));
        // The vertices refused for crossing this face are judged again.
        if (m_crossing.empty())
            return;
        const auto [first, last] = m_crossing.equal_range(f);
        for (auto it = first; it != last; ++it)
            if (m_crossers.count(it->second))
                Clear(it->second);
        m_crossing.erase(first, last);
    });
}

void CTriMesh::CDecimationRun::Bucket(const CVertex* x)
{
    if (!m_buckets || !x)
        return;
    FacesRound(x, m_mesh.WalkCap(), [&](CTriFace* f) { BucketFace(f); });
}

bool CTriMesh::CDecimationRun::CollapseCrosses(const CHalfEdge* best, const float* place)
{
    if (!m_buckets)
        return false;
    const CVertex* v = best->vertex;
    const CVertex* w = best->twin->vertex;
    const int32_t cap = m_mesh.WalkCap();
    m_replaced.clear();
    FacesRound(v, cap, [&](const CTriFace* f) { m_replaced.push_back(f); });
    const size_t vFaces = m_replaced.size();
    FacesRound(w, cap, [&](const CTriFace* f) {
        if (std::find(m_replaced.begin(), m_replaced.begin() + static_cast<std::ptrdiff_t>(vFaces), f) ==
            m_replaced.begin() + static_cast<std::ptrdiff_t>(vFaces))
            m_replaced.push_back(f);
    });
    // The faces the collapse leaves round w: every face replaced but the edge's own.
    thread_local std::vector<std::array<const CVertex*, 3>> corners;
    thread_local std::vector<std::array<fold_detail::Vec3, 3>> at;
    corners.clear();
    at.clear();
    const fold_detail::Vec3 to{place[0], place[1], place[2]};
    for (const CTriFace* f : m_replaced) {
        const CVertex* c[3];
        if (f == best->face || f == best->twin->face || !CornersOf(f, c))
            continue;
        std::array<const CVertex*, 3> kept{};
        std::array<fold_detail::Vec3, 3> p{};
        for (int k = 0; k < 3; ++k) {
            const bool end = c[k] == v || c[k] == w;
            kept[static_cast<size_t>(k)] = end ? w : c[k];
            p[static_cast<size_t>(k)] = end ? to : At(*c[k]->point);
        }
        corners.push_back(kept);
        at.push_back(p);
    }
    return Cross(corners.data(), at.data(), static_cast<int>(corners.size()), v);
}

bool CTriMesh::CDecimationRun::RemovalCrosses(const CVertex* v, const std::array<const CVertex*, 3>& corners)
{
    if (!m_buckets)
        return false;
    const std::array<fold_detail::Vec3, 3> at{At(*corners[0]->point), At(*corners[1]->point), At(*corners[2]->point)};
    return Cross(&corners, &at, 1, v);
}

bool CTriMesh::CDecimationRun::Cross(const std::array<const CVertex*, 3>* corners,
                                     const std::array<fold_detail::Vec3, 3>* at, int count, const CVertex* gone)
{
    m_crossed = nullptr;
    // One search over the box of all the triangles, each face met tried against each triangle.
    thread_local std::vector<Buckets::sBox> boxes;
    boxes.assign(static_cast<size_t>(count),
                 Buckets::sBox{{HUGE_VALF, HUGE_VALF, HUGE_VALF}, {-HUGE_VALF, -HUGE_VALF, -HUGE_VALF}});
    Buckets::sBox all = boxes.empty() ? Buckets::sBox{} : boxes.front();
    for (int i = 0; i < count; ++i) {
        Buckets::sBox& box = boxes[static_cast<size_t>(i)];
        for (const fold_detail::Vec3& p : at[i])
            for (int j = 0; j < 3; ++j) {
                box.lo[j] = std::min(box.lo[j], static_cast<float>(p[static_cast<size_t>(j)]));
                box.hi[j] = std::max(box.hi[j], static_cast<float>(p[static_cast<size_t>(j)]));
                all.lo[j] = std::min(all.lo[j], box.lo[j]);
                all.hi[j] = std::max(all.hi[j], box.hi[j]);
            }
    }
    if (count == 0)
        return false;
    thread_local std::vector<fold_detail::sPlaned> planed;
    planed.clear();
    for (int i = 0; i < count; ++i)
        planed.push_back(fold_detail::Planed(at[i].data()));
    return m_buckets->Near(all, [&](const sBucketed& g, const Buckets::sBox& gBox) {
        // The boxes first: the face itself is read only where a triangle's box meets its box.
        int first = 0;
        while (first < count && !boxes[static_cast<size_t>(first)].Meets(gBox))
            ++first;
        if (first == count || g.corner[0] == gone || g.corner[1] == gone || g.corner[2] == gone)
            return false;
        bool read = false;
        fold_detail::Vec3 q[3];
        fold_detail::sPlaned g3{q, {}};
        for (int i = first; i < count; ++i) {
            const std::array<const CVertex*, 3>& own = corners[i];
            if (!boxes[static_cast<size_t>(i)].Meets(gBox))
                continue;
            bool shares = false;
            for (const CVertex* x : g.corner)
                shares |= x == own[0] || x == own[1] || x == own[2];
            if (shares)
                continue;
            if (!read) {
                for (int k = 0; k < 3; ++k)
                    q[k] = {g.at[k][0], g.at[k][1], g.at[k][2]};
                g3 = fold_detail::Planed(q);
                read = true;
            }
            if (fold_detail::TrianglesCross(planed[static_cast<size_t>(i)], g3)) {
                m_crossed = g.face;
                return true;
            }
        }
        return false;
    });
}

void CTriMesh::CDecimationRun::PassByUntilCrossedChanges(const CVertex* v)
{
    if (!m_crossed)
        return;
    m_crossing.emplace(m_crossed, v);
    m_crossers.insert(v);
    m_refused.insert(v);
}

} // namespace VUZ
