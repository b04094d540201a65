// Where a decimation's collapse puts the end it keeps: the collapse's own place where it keeps the
// surface, else the point nearest the planes round both ends, the end where it stands or the
// origin's place, measured against the planes of the faces round both ends and the faces left
// after the collapse, and held with the changes the ends absorbed before within the pass's bound
// on the distance from the source, none folding a face onto its neighbour; and whether the removal
// of a vertex that three faces surround, the same as a collapse into a neighbour kept where it
// stands, may go.
#include "VUZ/Entities/TriMesh/VUZ_TriMesh_CostKeys.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh_Internal.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace VUZ {

using namespace mesh_detail;

namespace {

// The passes' bounds on the surface's distance from the source, over the box diagonal: doubling,
// so that the count is reached with the least change the passes tell apart; the last pass has none.
constexpr double kSizeShare[] = {1e-4, 2e-4, 4e-4, 8e-4, 1.6e-3, 3.2e-3, 6.4e-3, 1.28e-2};
// The cosine of the largest turn of a face in one collapse.
constexpr double kFaceTurn = 0.5;
// The cosine of the turn between two neighbouring faces past which one is folded onto the other.
constexpr double kFold = -0.866;
// The weight of the edge's midpoint in the place nearest the planes, over the planes' own.
constexpr double kMidpointPull = 1e-3;
// The weight of a plane both ends lie on, over another's.
constexpr double kHeldPlane = 1e6;

Vec Add(const Vec& a, const Vec& b) { return Vec{a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec Scaled(const Vec& a, double s) { return Vec{a.x * s, a.y * s, a.z * s}; }

} // namespace

// By the region of the triangle's plane the point projects into.
double mesh_detail::TriangleDistance2(const Vec& p, const Vec& a, const Vec& b, const Vec& c)
{
    const Vec ab = Sub(b, a), ac = Sub(c, a), ap = Sub(p, a);
    const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    Vec q;
    if (d1 <= 0.0 && d2 <= 0.0) {
        q = a;
    } else {
        const Vec bp = Sub(p, b);
        const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
        const Vec cp = Sub(p, c);
        const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
        const double vc = d1 * d4 - d3 * d2, vb = d5 * d2 - d1 * d6, va = d3 * d6 - d5 * d4;
        if (d3 >= 0.0 && d4 <= d3)
            q = b;
        else if (d6 >= 0.0 && d5 <= d6)
            q = c;
        else if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0)
            q = Add(a, Scaled(ab, d1 / (d1 - d3)));
        else if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0)
            q = Add(a, Scaled(ac, d2 / (d2 - d6)));
        else if (va <= 0.0 && (d4 - d3) >= 0.0 && (d5 - d6) >= 0.0)
            q = Add(b, Scaled(Sub(c, b), (d4 - d3) / ((d4 - d3) + (d5 - d6))));
        else {
            const double denom = va + vb + vc;
            if (!(denom != 0.0))
                q = a;
            else
                q = Add(a, Add(Scaled(ab, vb / denom), Scaled(ac, vc / denom)));
        }
    }
    const Vec d = Sub(p, q);
    return Dot(d, d);
}

namespace {

double SegmentDistance2(const Vec& p, const Vec& a, const Vec& b)
{
    const Vec ab = Sub(b, a);
    const double len2 = Dot(ab, ab);
    double t = len2 > 0.0 ? Dot(Sub(p, a), ab) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const Vec d = Sub(p, Add(a, Scaled(ab, t)));
    return Dot(d, d);
}

// A face round either end: its corners, which of them are the collapse's ends, its plane.
struct sRingFace {
    // Gather fills every member in place: nothing to clear first.
    sRingFace() {}
    Vec corner[3];
    const CVertex* id[3];
    bool end[3];
    bool survives;
    Vec normal; // unit, or zero for a face without area
    const CTriFace* face;
    // For a face round the edge's origin, the side between the two corners that are not ends (its
    // twin, whose face lies across), read only when the folds are judged.
    const CHalfEdge* far;
};

// The neighbourhood of the collapse as it stands.
struct sNeighbourhood {
    std::vector<sRingFace> faces;
    std::vector<Vec> borderNeighbours; // the ends' neighbours along open edges
    bool vOpen = false, wOpen = false;
    double largest = 0.0; // the largest coordinate met, for the rounding of the points
};

// The unit normal of the triangle, or zero where twice its area is not above the floor.
Vec UnitNormal(const Vec& a, const Vec& b, const Vec& c, double floor)
{
    const Vec cross = Cross(Sub(b, a), Sub(c, a));
    const double l = Length(cross);
    return l > floor ? Scaled(cross, 1.0 / l) : Vec{};
}

// The face of the half-edge and its unit normal (zero for a face without area); null without a
// whole face.
const CTriFace* FaceNormal(const CHalfEdge* s, double floor, Vec& normal)
{
    normal = Vec{};
    if (!s || !s->face || !s->next || !s->next->next || !s->vertex || !s->next->vertex || !s->next->next->vertex ||
        !s->vertex->point || !s->next->vertex->point || !s->next->next->vertex->point)
        return nullptr;
    normal = UnitNormal(ToVec(*s->vertex->point), ToVec(*s->next->vertex->point), ToVec(*s->next->next->vertex->point),
                        floor);
    return s->face;
}

void Gather(const CHalfEdge* h, int32_t cap, double floor, sNeighbourhood& n)
{
    const CVertex* v = h->vertex;
    const CVertex* w = h->twin->vertex;
    const CTriFace* gone1 = h->face;
    const CTriFace* gone2 = h->twin->face;
    n.faces.clear();
    n.borderNeighbours.clear();
    n.vOpen = n.wOpen = false;
    n.largest = 0.0;
    auto walk = [&](const CVertex* x, bool& open, bool skipShared) {
        const CHalfEdge* e = x->edge;
        for (int32_t steps = 0; e && steps <= cap; ++steps) {
            const CVertex* end = EndOf(e);
            const bool edgeOpen = !e->face || !e->twin || !e->twin->face;
            open |= edgeOpen;
            if (end && end->point && edgeOpen && end != v && end != w)
                n.borderNeighbours.push_back(ToVec(*end->point));
            const CTriFace* f = e->face;
            if (f && e->next && e->next->next && e->next->vertex && e->next->next->vertex && e->next->vertex->point &&
                e->next->next->vertex->point && !(skipShared && (f == gone1 || f == gone2))) {
                sRingFace& r = n.faces.emplace_back();
                const CVertex* corners[3] = {x, e->next->vertex, e->next->next->vertex};
                for (int k = 0; k < 3; ++k) {
                    const Vec& c = r.corner[k] = ToVec(*corners[k]->point);
                    r.end[k] = corners[k] == v || corners[k] == w;
                    n.largest = std::max(n.largest, std::max(std::fabs(c.x), std::max(std::fabs(c.y), std::fabs(c.z))));
                }
                for (int k = 0; k < 3; ++k)
                    r.id[k] = corners[k];
                r.survives = f != gone1 && f != gone2;
                r.face = f;
                // The far sides of the end's faces are judged by the run (CollapseFoldsBeyond).
                r.far = r.survives && !skipShared ? e->next->twin : nullptr;
                r.normal = UnitNormal(r.corner[0], r.corner[1], r.corner[2], floor);
            }
            if (!e->twin)
                break;
            e = e->twin->next;
            if (e == x->edge)
                break;
        }
    };
    walk(v, n.vOpen, false);
    walk(w, n.wOpen, true);
}

// The farthest the place lies from the plane of a face round either end.
double OffPlanes(const sNeighbourhood& n, const Vec& p)
{
    double off = 0.0;
    for (const sRingFace& f : n.faces)
        off = std::max(off, std::fabs(Dot(f.normal, Sub(p, f.corner[0]))));
    return off;
}

// The farthest a point that goes lies from the faces left round the place (and from the border
// through it, when both ends are on a border), or least, when that is farther; beyond the limit,
// infinity. A face nearer than least ends a point's search.
// A point's own faces are the likeliest to be near: the origin's come first in the neighbourhood,
// the end's last, so the end's point is tried from the back (the answer is the same either way).
double GoneOff(const sNeighbourhood& n, const Vec& p, const Vec* gone, const bool* isEnd, int count, double least,
               double limit)
{
    const double limit2 = limit * limit;
    double off2 = least * least;
    const int faces = static_cast<int>(n.faces.size());
    for (int g = 0; g < count; ++g) {
        double nearest = HUGE_VAL;
        for (int k = 0; k < faces; ++k) {
            const sRingFace& f = n.faces[static_cast<size_t>(isEnd[g] ? faces - 1 - k : k)];
            if (!f.survives)
                continue;
            const Vec a = f.end[0] ? p : f.corner[0];
            const Vec b = f.end[1] ? p : f.corner[1];
            const Vec c = f.end[2] ? p : f.corner[2];
            nearest = std::min(nearest, TriangleDistance2(gone[g], a, b, c));
            if (nearest <= off2)
                break;
        }
        if (n.vOpen && n.wOpen) {
            double along = HUGE_VAL;
            for (const Vec& b : n.borderNeighbours)
                along = std::min(along, SegmentDistance2(gone[g], p, b));
            nearest = std::max(nearest, along);
        }
        if (!(nearest <= limit2))
            return HUGE_VAL;
        off2 = std::max(off2, nearest);
    }
    return std::sqrt(off2);
}

// Whether a face left round the place turns from its own side by more than a collapse may turn
// one (a long thin face turns far for a small move, and many such turns stand it on its edge).
bool TurnsAFace(const sNeighbourhood& n, const Vec& p)
{
    for (const sRingFace& f : n.faces) {
        // A face without area had no side to keep.
        if (!f.survives || !(Dot(f.normal, f.normal) > 0.0))
            continue;
        const Vec a = f.end[0] ? p : f.corner[0];
        const Vec b = f.end[1] ? p : f.corner[1];
        const Vec c = f.end[2] ? p : f.corner[2];
        const Vec after = Cross(Sub(b, a), Sub(c, a));
        if (Dot(after, f.normal) < kFaceTurn * Length(after))
            return true;
    }
    return false;
}

// Whether the collapse folds a face onto its neighbour where none was folded: the sides of the
// faces left round the place whose two faces' normals turn past kFold, against those of the faces
// round both ends as they stand, but for the far sides of the end's faces (CollapseFoldsBeyond).
// The other guards turn each face a little at a time, which two neighbours can add up to a fold; a
// fold the source had may stay.
bool FoldsASide(const sNeighbourhood& n, const Vec& p, double floor)
{
    thread_local std::vector<Vec> after;
    after.assign(n.faces.size(), Vec{});
    for (size_t i = 0; i < n.faces.size(); ++i) {
        const sRingFace& f = n.faces[i];
        if (!f.survives)
            continue;
        after[i] = UnitNormal(f.end[0] ? p : f.corner[0], f.end[1] ? p : f.corner[1], f.end[2] ? p : f.corner[2], 0.0);
    }
    // Each face's end comes first among its corners, its side to the next corner is shared with the
    // face whose last corner that is (the same end before, either end after), and its far side with
    // the face across.
    int before = 0, folds = 0;
    for (size_t i = 0; i < n.faces.size(); ++i) {
        const sRingFace& f = n.faces[i];
        if (!f.survives)
            continue;
        Vec was;
        const CTriFace* acrossFace = FaceNormal(f.far, floor, was);
        Vec across = was;
        for (size_t j = 0; j < n.faces.size(); ++j) {
            const sRingFace& g = n.faces[j];
            if (j == i || !g.survives)
                continue;
            if (g.id[2] == f.id[1]) {
                folds += Dot(after[i], after[j]) < kFold;
                before += g.id[0] == f.id[0] && Dot(f.normal, g.normal) < kFold;
            }
            if (acrossFace && g.face == acrossFace)
                across = after[j];
        }
        folds += Dot(after[i], across) < kFold;
        before += Dot(f.normal, was) < kFold;
    }
    return folds > before;
}

// The rounding of the neighbourhood's points.
double Rounding(const sNeighbourhood& n) { return 8.0 * FLT_EPSILON * std::max(n.largest, 1e-30); }

// The change of the better end's own place: its farthest from the planes round both ends.
double Better(const sNeighbourhood& n, const Vec& v, const Vec& w)
{
    return std::min(OffPlanes(n, v), OffPlanes(n, w));
}

// The tolerance of a measured pass: the rounding of the points where an end's own place keeps
// every plane, else twice the better end's change, at most what is left of the pass's bound.
double Tolerance(const sNeighbourhood& n, double better, double left)
{
    return std::max(Rounding(n), std::min(2.0 * better, left));
}

// How far the surface moves with the end put at p: p from the planes round both ends, and each
// end that p does not keep from the faces left; beyond the limit, infinity.
double Change(const sNeighbourhood& n, const Vec& p, const Vec& v, const Vec& w, double limit)
{
    Vec gone[2];
    bool isEnd[2] = {false, false};
    int going = 0;
    if (p.x != v.x || p.y != v.y || p.z != v.z)
        gone[going++] = v;
    if (p.x != w.x || p.y != w.y || p.z != w.z) {
        isEnd[going] = true;
        gone[going++] = w;
    }
    const double off = OffPlanes(n, p);
    if (!(off <= limit))
        return HUGE_VAL;
    return GoneOff(n, p, gone, isEnd, going, off, limit);
}

double Det3(const double m[3][3])
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// The point nearest, in the sum of squares, to the planes of the faces round both ends: where a
// rim's or a curve's vertices go, it stays between the faces as the ends' places cannot. Drawn
// lightly to the edge's midpoint, which settles the directions the planes leave free. Solved for
// the step from the midpoint, so that a part far from the origin loses nothing to rounding.
bool NearestToPlanes(const sNeighbourhood& n, const Vec& v, const Vec& w, double rounding, Vec& out)
{
    const Vec mid{0.5 * (v.x + w.x), 0.5 * (v.y + w.y), 0.5 * (v.z + w.z)};
    double a[3][3] = {}, b[3] = {};
    for (const sRingFace& f : n.faces) {
        const double u[3] = {f.normal.x, f.normal.y, f.normal.z};
        const double d = Dot(f.normal, Sub(f.corner[0], mid));
        // The plane of a face of one end that the other end lies on too is held: the edge lies in
        // a flat face, which stays flat. (The edge's own faces hold both ends whatever the shape.)
        const bool own = (f.end[0] ? 1 : 0) + (f.end[1] ? 1 : 0) + (f.end[2] ? 1 : 0) == 2;
        const double weight = !own && std::fabs(Dot(f.normal, Sub(v, f.corner[0]))) <= rounding &&
                                      std::fabs(Dot(f.normal, Sub(w, f.corner[0]))) <= rounding
                                  ? kHeldPlane
                                  : 1.0;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                a[i][j] += weight * u[i] * u[j];
            b[i] += weight * u[i] * d;
        }
    }
    const double trace = a[0][0] + a[1][1] + a[2][2];
    if (!(trace > 0.0))
        return false;
    const double pull = kMidpointPull * trace;
    for (int i = 0; i < 3; ++i)
        a[i][i] += pull;
    const double det = Det3(a);
    if (!(std::fabs(det) > 0.0))
        return false;
    double solved[3];
    for (int c = 0; c < 3; ++c) {
        double t[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                t[i][j] = j == c ? b[i] : a[i][j];
        solved[c] = Det3(t) / det;
    }
    out = Vec{mid.x + solved[0], mid.y + solved[1], mid.z + solved[2]};
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

// The ends' own distance from the source, as the run's records hold it (none outside a run).
double Prior(const CVertex* a, const CVertex* b)
{
    const CVertexCost* ra = CostRecord(a);
    const CVertexCost* rb = CostRecord(b);
    return std::max(ra ? ra->error : 0.0f, rb ? rb->error : 0.0f);
}

// What the pass's bound leaves a collapse whose ends lie prior from the source.
double Left(int pass, double size, double prior)
{
    return pass >= 0 && pass < static_cast<int>(std::size(kSizeShare)) ? kSizeShare[pass] * size - prior : HUGE_VAL;
}

// The least bound at which a place that moves the surface by change, refused here, would keep it:
// none where the change is beyond twice the better end's, which no bound lifts.
double Need(double change, double better, double prior) { return change <= 2.0 * better ? prior + change : HUGE_VAL; }

} // namespace

double CTriMesh::PassShare(int pass) { return Left(pass, 1.0, 0.0); }

bool CTriMesh::CollapseFoldsBeyond(const CHalfEdge* edge, const float* at, const CTriFace*& across) const
{
    across = nullptr;
    const CVertex* v = edge->vertex;
    const CVertex* w = edge->twin->vertex;
    const Vec from = ToVec(*w->point), p{at[0], at[1], at[2]};
    // Kept where it stands, the end's faces keep their sides.
    if (from.x == p.x && from.y == p.y && from.z == p.z)
        return false;
    CWalkScope scope(*this);
    const int32_t cap = WalkCap();
    const double size = CollapseSize();
    const double floor = kFlatFace * size * size;
    int before = 0, after = 0;
    const CHalfEdge* e = w->edge;
    for (int32_t steps = 0; e && steps <= cap; ++steps) {
        Vec normal, far;
        const CTriFace* f = e->face;
        const CTriFace* own = f && f != edge->face && f != edge->twin->face ? FaceNormal(e, floor, normal) : nullptr;
        // A face across that has the origin is round it, judged with the collapse.
        if (own && FaceNormal(e->next->twin, floor, far) && e->next->twin->next->next->vertex != v) {
            const Vec b = ToVec(*e->next->vertex->point), c = ToVec(*e->next->next->vertex->point);
            const Vec cross = Cross(Sub(b, p), Sub(c, p));
            const double l = Length(cross);
            const bool was = Dot(normal, far) < kFold;
            const bool is = l > 0.0 && Dot(cross, far) < kFold * l;
            before += was;
            after += is;
            if (is && !was && !across)
                across = e->next->twin->face;
        }
        if (!e->twin)
            break;
        e = e->twin->next;
        if (e == w->edge)
            break;
    }
    return after > before;
}

CTriMesh::ECollapseRefusal CTriMesh::CollapsePlace(const CHalfEdge* edge, int pass, float* at,
                                                   sSurfaceBound* bound) const
{
    static_assert(std::size(kSizeShare) == kSurfacePasses - 1);
    CWalkScope scope(*this);
    const int32_t cap = WalkCap();
    const CPoint3f& pv = *edge->vertex->point;
    const CPoint3f& pw = *edge->twin->vertex->point;
    const sPosition own = CollapsePosition(edge, cap);
    const double size = CollapseSize();
    thread_local sNeighbourhood n;
    Gather(edge, cap, kFlatFace * size * size, n);
    const Vec v = ToVec(pv), w = ToVec(pw);

    // The places in the order they are tried; an end on an open border stays on it.
    const bool measured = pass < kSurfacePasses - 1;
    sPosition places[5];
    int count = 0;
    Vec nearest;
    if (!n.vOpen && !n.wOpen) {
        places[count++] = own;
        if (NearestToPlanes(n, v, w, Rounding(n), nearest))
            places[count++] = sPosition{static_cast<float>(nearest.x), static_cast<float>(nearest.y),
                                        static_cast<float>(nearest.z), own.normal};
    }
    if (n.wOpen || !n.vOpen)
        places[count++] = sPosition{pw.x, pw.y, pw.z, own.normal};
    if (n.vOpen || !n.wOpen)
        places[count++] = sPosition{pv.x, pv.y, pv.z, own.normal};
    // Without a tolerance the edge's midpoint is tried last, where the ends' own places fold.
    if (!measured && !n.vOpen && !n.wOpen)
        places[count++] = sPosition{static_cast<float>(0.5 * (v.x + w.x)), static_cast<float>(0.5 * (v.y + w.y)),
                                    static_cast<float>(0.5 * (v.z + w.z)), own.normal};

    const double prior = Prior(edge->vertex, edge->twin->vertex);
    const double better = measured ? Better(n, v, w) : HUGE_VAL;
    const double tolerance = measured ? Tolerance(n, better, Left(pass, size, prior)) : HUGE_VAL;
    // A refused place is measured as far as it could still tell what it needs.
    const double limit = measured && bound ? std::max(tolerance, 2.0 * better) : tolerance;
    bool kept = false;
    double need = HUGE_VAL;
    for (int k = 0; k < count; ++k) {
        const sPosition& place = places[k];
        const Vec p{place.x, place.y, place.z};
        const double change = Change(n, p, v, w, limit);
        if (measured && !(change <= tolerance)) {
            need = std::min(need, Need(change, better, prior));
            continue;
        }
        kept = true;
        if (TurnsAFace(n, p))
            continue;
        CHalfEdge* folded = nullptr;
        if (!FacesTurnAt(edge, place, folded) && !FoldsASide(n, p, kFlatFace * size * size)) {
            if (at) {
                at[0] = place.x;
                at[1] = place.y;
                at[2] = place.z;
            }
            if (bound) {
                bound->error = prior + change;
                bound->need = need;
            }
            return COLLAPSE_OK;
        }
    }
    if (bound)
        bound->need = need;
    return kept ? COLLAPSE_FOLD : COLLAPSE_OFF_SURFACE;
}

// The removal leaves the triangle the collapse of the vertex into A, kept where it stands, leaves.
CTriMesh::ECollapseRefusal CTriMesh::RemovalRefusal(const sValenceThreeFan& fan, int pass, sSurfaceBound* bound) const
{
    CWalkScope scope(*this);
    const int32_t cap = WalkCap();
    const CPoint3f& pa = *fan.A->point;
    const double size = CollapseSize();
    thread_local sNeighbourhood n;
    Gather(fan.e0, cap, kFlatFace * size * size, n);
    const Vec v = ToVec(*fan.e0->vertex->point), a = ToVec(pa);
    const double prior = Prior(fan.e0->vertex, fan.A);
    const bool measured = pass < kSurfacePasses - 1;
    const double better = measured ? Better(n, v, a) : HUGE_VAL;
    const double tolerance = measured ? Tolerance(n, better, Left(pass, size, prior)) : HUGE_VAL;
    const double change = Change(n, a, v, a, measured && bound ? std::max(tolerance, 2.0 * better) : tolerance);
    if (measured && !(change <= tolerance)) {
        if (bound)
            bound->need = Need(change, better, prior);
        return COLLAPSE_OFF_SURFACE;
    }
    if (bound)
        bound->need = HUGE_VAL;
    CHalfEdge* folded = nullptr;
    const sPosition at{pa.x, pa.y, pa.z, CollapsePosition(fan.e0, cap).normal};
    if (TurnsAFace(n, a) || FacesTurnAt(fan.e0, at, folded) || FoldsASide(n, a, kFlatFace * size * size))
        return COLLAPSE_FOLD;
    if (bound)
        bound->error = prior + change;
    return COLLAPSE_OK;
}

} // namespace VUZ
