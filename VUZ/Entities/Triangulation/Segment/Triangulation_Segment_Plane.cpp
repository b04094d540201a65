// Segmentation by a plane: the cut in a half-edge mesh, and the flat caps that close each part.
#include "VUZ/Entities/Triangulation/Segment/Triangulation_Segment.h"

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Parts.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>
#include <typeinfo>

namespace VUZ {

namespace {

constexpr double kSplitTol = 1.0e-5; // an edge end this near the plane is not split
constexpr float kCapTol = 1.0e-5f;   // a boundary point this near lies on the plane
constexpr double kTouchTol = 1.0e-4; // a loop with a point this near touches the plane
constexpr double kNoArea = 1.0e-12;  // of the squared diagonal: a triangle with no area
constexpr double kNearEnd = 1.0e-6;  // of the diagonal: an end that may be taken as on the plane

double Distance(const CPlane3f& plane, const CPoint3f& p)
{
    const CPoint3f o = plane.GetOrigin();
    const CPoint3f n = plane.GetNormal();
    return (static_cast<double>(p.x) - o.x) * n.x + (static_cast<double>(p.y) - o.y) * n.y +
           (static_cast<double>(p.z) - o.z) * n.z;
}

void CheckOutput(const CTriangulation* t, const char* name, const char* function, long line)
{
    if (!t)
        detail::ThrowParam(ZPK_NULL_PARAMETER, function, name, "Null Pointer", VUZ_SOURCE_FILE, line, VUZ_SOURCE_STAMP);
    if (typeid(*t) != typeid(CTriangulation))
        detail::ThrowParam(ZPK_INVALID_POINTER, function, name, "Invalid Pointer", VUZ_SOURCE_FILE, line,
                           VUZ_SOURCE_STAMP);
}

void CheckOutputs(const CTriangulation* upper, const CTriangulation* lower, const char* function, long line)
{
    CheckOutput(upper, "pUpperTris", function, line);
    CheckOutput(lower, "pLowerTris", function, line);
}

using PointKey = std::array<float, 3>;

PointKey KeyOf(const CPoint3f& p) { return {p.x, p.y, p.z}; }

double TwiceArea(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c)
{
    const double u[3] = {static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y,
                         static_cast<double>(b.z) - a.z};
    const double v[3] = {static_cast<double>(c.x) - a.x, static_cast<double>(c.y) - a.y,
                         static_cast<double>(c.z) - a.z};
    const double x = u[1] * v[2] - u[2] * v[1], y = u[2] * v[0] - u[0] * v[2], z = u[0] * v[1] - u[1] * v[0];
    return std::sqrt(x * x + y * y + z * z);
}

// Whether a triangle is thinner than a float's step where it lies: no split point on its sides can
// be placed true to it, and pieces without area are its own fault.
bool ThinnerThanFloats(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c)
{
    const double side = PointDistance(a, b);
    double reach = 0.0;
    for (const CPoint3f* p : {&a, &b, &c})
        reach = std::fmax(reach, std::fmax(std::fabs(p->x), std::fmax(std::fabs(p->y), std::fabs(p->z))));
    const double step = reach * std::numeric_limits<float>::epsilon();
    return !(side > 0.0) || TwiceArea(a, b, c) / side <= 4.0 * step;
}

enum class ESplitPieces { Sound, Sliver, Thin };

// What splitting the half-edge's edge at the point leaves on its two sides: a piece without area
// where the side's triangle had area (Sliver, or Thin where that triangle is thinner than a float's
// step); a triangle that had no area is its own fault.
ESplitPieces SplitPieces(const CHalfEdge& e, const CPoint3f& m, double least)
{
    const CPoint3f& a = *e.vertex->point;
    const CPoint3f& b = *e.twin->vertex->point;
    ESplitPieces worst = ESplitPieces::Sound;
    for (const CHalfEdge* side : {&e, static_cast<const CHalfEdge*>(e.twin)}) {
        if (!side->face || !side->next || !side->next->next || !side->next->next->vertex ||
            !side->next->next->vertex->point)
            continue;
        const CPoint3f& c = *side->next->next->vertex->point;
        if (!(TwiceArea(a, b, c) / 2 > least))
            continue;
        if (!(TwiceArea(a, m, c) / 2 > least) || !(TwiceArea(m, b, c) / 2 > least)) {
            if (!ThinnerThanFloats(a, b, c))
                return ESplitPieces::Sliver;
            worst = ESplitPieces::Thin;
        }
    }
    return worst;
}

// Whether a triangle of the cut mesh has two corners at one new place (no point of the source):
// a triangle that two pairings of one edge's sides both cut, each at its own new point.
bool HasCornersAtOneNewPlace(const CTriangulation& cut, const CTriangulation& source)
{
    std::set<PointKey> old;
    for (int i = 0; i < source.GetNumPts(); ++i)
        old.insert(KeyOf(source.get_Pts(i)));
    for (int i = 0; i < cut.GetNumTris(); ++i) {
        const CTriangle& t = cut.get_Tris(i);
        for (int k = 0; k < 3; ++k) {
            const CPoint3f *p = t.get_pt(k), *q = t.get_pt((k + 1) % 3);
            if (p && q && p != q && *p == *q && !old.count(KeyOf(*p)))
                return true;
        }
    }
    return false;
}

constexpr const char* kSharedEdgeWords = "The plane crosses an edge that more than two triangles share, and the cut "
                                         "there would leave triangles without area: the mesh was not cut.";

// The cut into the two parts. An end so near the plane that the split beside it would leave a
// piece without area (the split point rounds onto a neighbour, or falls within a float's step of
// the end) is taken as lying on the plane, for all its edges alike, and the cut made again; where
// no end is that near, the cut is refused. Returns the farthest such end's distance, 0 for none.
double CutByPlane(const CTriangulation& source, const CPlane3f& sectionPlane, CTriangulation* pUpperTris,
                  CTriangulation* pLowerTris, const char* kFunc)
{
    const double diagonal2 = BoxDiagonal2(source);
    // Below this a triangle has no area against the mesh's size; within kNearEnd of the plane (of
    // the diagonal) an end may be taken as on it.
    const double least = kNoArea * diagonal2;
    const double nearEnd = kNearEnd * std::sqrt(diagonal2);
    std::set<PointKey> onPlane;
    double farthest = 0.0;

    Working<CTriMesh> mesh;
    bool shared = false;
    for (bool again = true; again;) {
        again = false;
        shared = false;
        mesh->ConvertFrom(&source);
        // One walk in pool order meets the half-edges a split makes in later chunks; a split also
        // hands existing records to new pieces, so walks repeat until one splits nothing. Every
        // crossing edge ends split once, at a point fixed by its original ends.
        const auto pass = [&] {
            int splits = 0;
            CSingleObjects_Iterator<CHalfEdge> it(&mesh->GetHalfEdgePool());
            for (CHalfEdge* h = it.First(); h; h = it.Next()) {
                // The split is measured from the origin of the half-edge that carries a face.
                CHalfEdge* e = h->face ? h : h->twin;
                if (!e || !e->face || !e->vertex || !e->twin || !e->twin->vertex)
                    continue;
                const CPoint3f& pa = *e->vertex->point;
                const CPoint3f& pb = *e->twin->vertex->point;
                const double dA = Distance(sectionPlane, pa);
                const double dB = Distance(sectionPlane, pb);
                if (std::fabs(dA) <= kSplitTol || std::fabs(dB) <= kSplitTol)
                    continue;
                if (!(dA / dB < 0.0))
                    continue;
                if (!onPlane.empty() && (onPlane.count(KeyOf(pa)) || onPlane.count(KeyOf(pb))))
                    continue;
                // Where more than two triangles share the edge, the pairing of its sides is not
                // mutual: a split through one pair may cut a triangle that another pair cuts too.
                shared = shared || e->twin->twin != e;
                const float f = static_cast<float>(std::fabs(dA)) /
                                (static_cast<float>(std::fabs(dA)) + static_cast<float>(std::fabs(dB)));
                // The point as the split makes it.
                const double t = f;
                const CPoint3f m(static_cast<float>(pa.x + (static_cast<double>(pb.x) - pa.x) * t),
                                 static_cast<float>(pa.y + (static_cast<double>(pb.y) - pa.y) * t),
                                 static_cast<float>(pa.z + (static_cast<double>(pb.z) - pa.z) * t));
                const ESplitPieces pieces = SplitPieces(*e, m, least);
                const bool aNearer = std::fabs(dA) <= std::fabs(dB);
                const double d = std::fabs(aNearer ? dA : dB);
                if (pieces != ESplitPieces::Sound && d <= nearEnd) {
                    onPlane.insert(KeyOf(aNearer ? pa : pb));
                    farthest = std::fmax(farthest, d);
                    again = true;
                    continue;
                }
                if (pieces == ESplitPieces::Sliver && shared)
                    VUZ_THROW_P(ZPK_INVALID_OPERATION, kFunc, "", kSharedEdgeWords);
                if (pieces == ESplitPieces::Sliver)
                    VUZ_THROW_P(ZPK_INVALID_OPERATION, kFunc, "",
                                "The plane cuts the mesh so near its corners that the cut would leave triangles "
                                "without area: the mesh was not cut.");
                if (mesh->FaceEdgeSplit(e, f))
                    ++splits;
            }
            return splits;
        };
        while (pass() > 0) {
        }
    }

    Working<CTriangulation> work;
    mesh->ConvertTo(work.Get());
    if (shared && HasCornersAtOneNewPlace(*work.Get(), source))
        VUZ_THROW_P(ZPK_INVALID_OPERATION, kFunc, "", kSharedEdgeWords);
    const int nt = work->GetNumTris();
    CTriangle* tris = work->get_Tris();
    for (int i = 0; i < nt; ++i) {
        const double d = Distance(sectionPlane, work->TrisCoM[i]);
        if (d > 0.0)
            tris[i].set_type(1);
        else if (d < 0.0)
            tris[i].set_type(2);
        else
            VUZ_THROW_P(ZPK_INVALID_OPERATION, kFunc, "", "Tris splitting error.");
    }
    CZPK_ObjectList<CTriangulation> parts(1);
    work->Segment.TypeRegions(&parts);
    if (parts.Count() != 2)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "sectionPlane",
                    "Cross section plane not intersecting the triangulation.");
    CTriangulation* first = parts.GetFirst();
    CTriangulation* second = parts.GetNext();
    if (Distance(sectionPlane, first->TrisCoM[0]) > 0.0) {
        pUpperTris->Copy(*first);
        pLowerTris->Copy(*second);
    } else {
        pLowerTris->Copy(*first);
        pUpperTris->Copy(*second);
    }
    return farthest;
}

// The cut in the frame of the public cut, for it and for the closing operations alike.
double FramedCut(const CTriangulation& mesh, const CPlane3f& plane, CTriangulation* upper, CTriangulation* lower)
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Segment::ByPlane";
    double taken = 0.0;
    VUZ_FRAME_BEGIN(kFunc)
    CheckOutputs(upper, lower, kFunc, __LINE__);
    taken = CutByPlane(mesh, plane, upper, lower, kFunc);
    VUZ_FRAME_END
    return taken;
}

// Cap building steps 1 to 6 for one loop (a closed section): the flat cap, or false when the loop
// has too few points on the plane to bound one (a warning is written and the opening stays).
bool BuildCap(const CPlane3f& plane, CPointSet& loop, CTriangulation& cap, float onPlane = kCapTol)
{
    CPointSet_Section& sec = loop.GetSection(0);
    const int closedCount = sec.GetNumPts();
    if (closedCount > 0)
        sec.DecrementNumPts(1);
    const int n = sec.GetNumPts();
    bool allOnPlane = n > 0;
    for (int i = 0; i < n && allOnPlane; ++i)
        allOnPlane = std::fabs(Distance(plane, sec.get_Pts(i))) < onPlane;
    if (n > 0 && std::fabs(Distance(plane, sec.get_Pts(0))) < onPlane) {
        for (int i = 1; i < n; ++i) {
            if (std::fabs(Distance(plane, sec.get_Pts(i))) > onPlane) {
                loop.Modify.SetStartPoint(i);
                break;
            }
        }
    }
    Working<CPointSet> on;
    loop.Extract.PointsOnPlane(plane, onPlane, on.Get());
    const int k = on->GetNumPts();
    if (k < 2) {
        Output.Warning("Cut loop has too few points on the plane, not closed");
        return false;
    }
    CPointSet_Section& c = on->GetSection(0);
    double gaps = 0.0;
    for (int i = 1; i < k; ++i)
        gaps += PointDistance(c.get_Pts(i - 1), c.get_Pts(i));
    const double s = gaps / k;
    // A loop wholly on the plane is its own outline: its closing side is no chord to fill.
    if (!allOnPlane) {
        const CPoint3f first = c.get_Pts(0);
        const CPoint3f last = c.get_Pts(k - 1);
        const CPoint3f g = first - last;
        const double len = g.Mag();
        const int m = static_cast<int>(len / s);
        const CPoint3f step = g / static_cast<float>(len);
        for (int j = 1; j <= m; ++j)
            on->Modify.AddPoint(last + step * static_cast<float>(j * s), false);
    }
    Working<CTriMesh> mesh;
    const CPointSet_Section& outline = on->GetSection(0);
    try {
        (void)mesh->Triangulate2D(outline.GetNumPts(), outline.get_Pts(), nullptr, true);
    } catch (const CZPK_Exception&) {
        // The outline's own axes cannot be told apart (a thin one): it lies on the plane, whose
        // normal is its own.
        const CPoint3f normal = plane.GetNormal();
        (void)mesh->Triangulate2D(outline.GetNumPts(), outline.get_Pts(), &normal, true);
    }
    mesh->ConvertTo(&cap);
    return cap.GetNumTris() > 0;
}

// Turns the cap to run each side it shares with the part against the part's own run of it, so
// that the closed part keeps one orientation: the flat triangulation winds its triangles either
// way. Sides are matched by their exact end points, as the merge welds them.
void WindAgainstPart(const CTriangulation& part, CTriangulation& cap)
{
    using Key = std::array<float, 3>;
    const auto key = [](const CPoint3f* p) { return Key{p->x, p->y, p->z}; };
    std::set<std::pair<Key, Key>> runs;
    for (int i = 0; i < part.GetNumTris(); ++i) {
        const CTriangle& t = part.get_Tris(i);
        for (int k = 0; k < 3; ++k)
            if (t.get_pt(k) && t.get_pt((k + 1) % 3))
                runs.insert({key(t.get_pt(k)), key(t.get_pt((k + 1) % 3))});
    }
    int along = 0, against = 0;
    for (int i = 0; i < cap.GetNumTris(); ++i) {
        const CTriangle& t = cap.get_Tris(i);
        for (int k = 0; k < 3; ++k) {
            const CPoint3f *a = t.get_pt(k), *b = t.get_pt((k + 1) % 3);
            if (!a || !b)
                continue;
            along += static_cast<int>(runs.count({key(a), key(b)}));
            against += static_cast<int>(runs.count({key(b), key(a)}));
        }
    }
    if (along > against)
        cap.Modify.SwitchNormals();
}

// Whether a triangle of the cap has no area against the square of the part's size.
bool HasTriangleWithoutArea(const CTriangulation& cap, CTriangulation& part)
{
    const CPoint3f size = part.GetMax() - part.GetMin();
    const double least = kNoArea * (static_cast<double>(size.x) * size.x + static_cast<double>(size.y) * size.y +
                                    static_cast<double>(size.z) * size.z);
    for (int i = 0; i < cap.GetNumTris(); ++i) {
        const CTriangle& t = cap.get_Tris(i);
        if (!(TwiceArea(*t.get_pt1(), *t.get_pt2(), *t.get_pt3()) / 2 > least))
            return true;
    }
    return false;
}

// Whether the cap (the triangles from index first on) runs through the part: a triangle of it
// crosses one of the part's, or a point where the plane cuts another piece of the part lies inside
// it (where pieces of the part overlap, another piece's cut ends on the cap).
bool CapCrossesPart(const CTriangulation& closed, int first, const CPlane3f& plane, float onPlane)
{
    const CPoint3f* pts = closed.get_Pts();
    const int nt = closed.GetNumTris();
    std::vector<std::array<int, 3>> corners(static_cast<std::size_t>(nt));
    for (int i = 0; i < nt; ++i)
        for (int k = 0; k < 3; ++k) {
            const CPoint3f* p = closed.get_Tris(i).get_pt(k);
            corners[static_cast<std::size_t>(i)][k] = p ? static_cast<int>(p - pts) : -1;
        }
    bool crosses = false;
    ForEachCrossing(
        corners, [pts](int i) -> const CPoint3f& { return pts[i]; }, [first](int t) { return t >= first; },
        [&crosses, first](int t, int u) { crosses = crosses || (t < first) != (u < first); });
    if (crosses)
        return true;
    std::vector<char> onCap(static_cast<std::size_t>(closed.GetNumPts()));
    for (int t = first; t < nt; ++t)
        for (const int i : corners[static_cast<std::size_t>(t)])
            if (i >= 0)
                onCap[static_cast<std::size_t>(i)] = 1;
    const CPoint3f n = plane.GetNormal();
    for (int i = 0; i < closed.GetNumPts(); ++i) {
        if (onCap[static_cast<std::size_t>(i)] || !(std::fabs(Distance(plane, pts[i])) < onPlane))
            continue;
        for (int t = first; t < nt; ++t) {
            const std::array<int, 3>& c = corners[static_cast<std::size_t>(t)];
            if (c[0] < 0 || c[1] < 0 || c[2] < 0)
                continue;
            // Strictly inside: on the same side of each of the three sides, seen along the normal.
            int inside = 0;
            for (int k = 0; k < 3; ++k) {
                const CPoint3f& a = pts[c[k]];
                const CPoint3f& b = pts[c[(k + 1) % 3]];
                const CPoint3f e = b - a, q = pts[i] - a;
                const double side = (static_cast<double>(e.y) * q.z - static_cast<double>(e.z) * q.y) * n.x +
                                    (static_cast<double>(e.z) * q.x - static_cast<double>(e.x) * q.z) * n.y +
                                    (static_cast<double>(e.x) * q.y - static_cast<double>(e.y) * q.x) * n.z;
                inside += side > 0 ? 1 : side < 0 ? -1 : 0;
            }
            if (inside == 3 || inside == -3)
                return true;
        }
    }
    return false;
}

// Whether the loop runs along triangles of the part that lie in the plane themselves (a flat
// piece of the part within the tolerance of it): that opening is no cut's, and a cap there would
// lie on the part's own triangles.
bool LoopBoundsFlatPiece(const CTriangulation& part, const CPointSet& loop, const CPlane3f& plane, float onPlane)
{
    std::set<PointKey> rim;
    const CPointSet_Section& sec = loop.GetSection(0);
    for (int i = 0; i < sec.GetNumPts(); ++i)
        rim.insert(KeyOf(sec.get_Pts(i)));
    for (int i = 0; i < part.GetNumTris(); ++i) {
        const CTriangle& t = part.get_Tris(i);
        bool open = false, flat = true;
        for (int k = 0; k < 3; ++k) {
            const CPoint3f *a = t.get_pt(k), *b = t.get_pt((k + 1) % 3);
            if (!a || !b)
                return false;
            flat = flat && std::fabs(Distance(plane, *a)) < onPlane;
            open = open || (!t.get_t(k) && rim.count(KeyOf(*a)) && rim.count(KeyOf(*b)));
        }
        if (open && flat)
            return true;
    }
    return false;
}

void MergeCap(CTriangulation& part, const CTriangulation& cap)
{
    CTriangulation_Merge_Parts merger;
    merger.Add(part);
    merger.Add(cap);
    merger.ConstructTriangulation(&part);
}

void CloseFirstLoop(const CPlane3f& plane, CTriangulation& part, bool wound, float onPlane)
{
    Working<CPointSet> loop;
    part.Extract.EdgePointsOrdered(loop.Get(), true);
    if (loop->GetNumSec() < 1)
        return;
    if (wound && LoopBoundsFlatPiece(part, *loop, plane, onPlane)) {
        Output.Warning("The opening lies in the plane along a flat piece of the mesh, not across a cut: it is left "
                       "open");
        return;
    }
    Working<CTriangulation> cap;
    if (!BuildCap(plane, *loop, *cap.Get(), onPlane))
        return;
    if (wound) {
        // An outline that crosses itself (a cut through a part that runs through itself) leaves
        // no ear to clip but straight ones: a cap with such triangles, without area, is not made.
        if (HasTriangleWithoutArea(*cap.Get(), part)) {
            Output.Warning("The cut's outline crosses itself: that opening is left open");
            return;
        }
        WindAgainstPart(part, *cap.Get());
        // A cap across a section where the part runs through itself (pieces of it that overlap)
        // would cross the part: that opening stays open.
        Working<CTriangulation> closed;
        CTriangulation_Merge_Parts merger;
        merger.Add(part);
        merger.Add(*cap.Get());
        merger.ConstructTriangulation(closed.Get());
        if (CapCrossesPart(*closed.Get(), part.GetNumTris(), plane, onPlane)) {
            Output.Warning("The cap of the cut would cross the mesh, which runs through itself there: that opening "
                           "is left open");
            return;
        }
        part.Copy(*closed.Get());
        return;
    }
    MergeCap(part, *cap.Get());
}

// ByPlane, then a cap on the first loop of each part; wound: each cap wound against its part.
// The ends the cut took as on the plane bound the cap as the others do.
void CutAndCloseFirstLoops(const CTriangulation& mesh, const char* function, long line, const CPlane3f& plane,
                           CTriangulation* upper, CTriangulation* lower, bool wound)
{
    CheckOutputs(upper, lower, function, line);
    const double taken = FramedCut(mesh, plane, upper, lower);
    const float onPlane = taken > 0.0 ? std::fmax(kCapTol, std::nextafter(static_cast<float>(taken), 1.0f)) : kCapTol;
    for (CTriangulation* part : {upper, lower})
        CloseFirstLoop(plane, *part, wound, onPlane);
}

} // namespace

void CTriangulation_Segment::ByPlane(const CPlane3f& sectionPlane, CTriangulation* pUpperTris,
                                     CTriangulation* pLowerTris) const
{
    (void)FramedCut(m_triangulation, sectionPlane, pUpperTris, pLowerTris);
}

void CTriangulation_Segment::ByPlaneAndClose(const CPlane3f& sectionPlane, CTriangulation* pUpperTris,
                                             CTriangulation* pLowerTris) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Segment::ByPlaneAndClose";
    VUZ_FRAME_BEGIN(kFunc)
    CutAndCloseFirstLoops(m_triangulation, kFunc, __LINE__, sectionPlane, pUpperTris, pLowerTris, false);
    VUZ_FRAME_END
}

void CTriangulation_Segment::ByPlaneAndCloseOriented(const CPlane3f& sectionPlane, CTriangulation* pUpperTris,
                                                     CTriangulation* pLowerTris) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Segment::ByPlaneAndCloseOriented";
    VUZ_FRAME_BEGIN(kFunc)
    CutAndCloseFirstLoops(m_triangulation, kFunc, __LINE__, sectionPlane, pUpperTris, pLowerTris, true);
    VUZ_FRAME_END
}

void CTriangulation_Segment::ByPlaneAndClose_General(const CPlane3f& sectionPlane, CTriangulation* pUpperTris,
                                                     CTriangulation* pLowerTris) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Segment::ByPlaneAndClose_General";
    VUZ_FRAME_BEGIN(kFunc)
    CheckOutputs(pUpperTris, pLowerTris, kFunc, __LINE__);
    ByPlane(sectionPlane, pUpperTris, pLowerTris);
    ByPlaneAndCloseHelper(sectionPlane, pUpperTris, true);
    ByPlaneAndCloseHelper(sectionPlane, pLowerTris, false);
    VUZ_FRAME_END
}

void CTriangulation_Segment::ByPlaneAndCloseHelper(const CPlane3f& plane, CTriangulation* part, bool upper) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Segment::ByPlaneAndCloseHelper")
    Working<CPointSet> loops;
    part->Extract.EdgePointsOrdered(loops.Get(), false);
    const CPoint3f normal = plane.GetNormal();
    for (int s = 0; s < loops->GetNumSec(); ++s) {
        const CPointSet_Section& sec = loops->GetSection(s);
        bool touches = false;
        for (int i = 0; i < sec.GetNumPts() && !touches; ++i)
            touches = std::fabs(Distance(plane, sec.get_Pts(i))) <= kTouchTol;
        if (!touches)
            continue;
        Working<CPointSet> loop;
        loop->Modify.AddSection(sec, nullptr);
        if (loop->GetNumPts() < 4)
            continue;
        Working<CTriangulation> cap;
        if (!BuildCap(plane, *loop, *cap.Get()))
            continue;
        const CPoint3f capNormal = cap->TrisNms[0];
        const double dot = static_cast<double>(capNormal.x) * normal.x + static_cast<double>(capNormal.y) * normal.y +
                           static_cast<double>(capNormal.z) * normal.z;
        if ((upper && dot > 0.0) || (!upper && dot < 0.0))
            cap->Modify.SwitchNormals();
        MergeCap(*part, *cap.Get());
    }
    VUZ_FRAME_END
}

} // namespace VUZ
