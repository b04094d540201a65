/*
 * Finds where a ball moving along a line first touches a point set, moves mesh vertices to such
 * positions, and pairs two point arrays by mutual closeness. The constructor sorts the points into
 * a CSurface of boxes; Search then feeds boxes to a COffsetQuery, which keeps the contact with the
 * smallest line parameter. Visited marks live in the shared boxes, so queries on one calculator
 * must not overlap. ProjectAndOffset runs one query per vertex. The anchor functions are
 * independent of this: ComputeClosestIndices fills the two index arrays that ComputeAnchors then
 * matches.
 */
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_Offset.h"

#include "VUZ/Containers/SubDivision.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_OffsetBoxes.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_VectorArraySearch.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <vector>

// Explicit instantiation generates the members of both array templates for sAnchor in this source.
template class VUZ::CZPK_Array_Base<VUZ::sAnchor>;
template class VUZ::CZPK_Array<VUZ::sAnchor>;

namespace VUZ {

namespace {

// A repeated closing point takes no part in the pairing.
int Searched(const CPoint3f* p, int n) { return (n > 1 && p[n - 1] == p[0]) ? n - 1 : n; }

// The query's running best and the boxes it marked; the marks are cleared however the query ends.
class COffsetQuery {
public:
    // m_dd is the squared length of the direction, which therefore need not be normalised. It is
    // the divisor in Param, so Search rejects a zero direction before building a query.
    COffsetQuery(CPoint3f start, CPoint3f direction, float radius, bool bothCrossings)
        : m_o(start), m_d(direction), m_r(radius), m_both(bothCrossings),
          m_dd(static_cast<double>(direction.x) * direction.x + static_cast<double>(direction.y) * direction.y +
               static_cast<double>(direction.z) * direction.z)
    {}
    // A mark left behind would make later queries skip that box, so the destructor resets them
    // even when an exception ends the search.
    ~COffsetQuery()
    {
        for (CBoxes* b : m_visited)
            b->m_bVisited = false;
    }
    COffsetQuery(const COffsetQuery&) = delete;
    COffsetQuery& operator=(const COffsetQuery&) = delete;

    // Marks the box and tests its points; improvements name `owner`. True when the best improved.
    bool Visit(CBoxes* box, CBoxes* owner)
    {
        box->m_bVisited = true;
        m_visited.push_back(box);
        bool improved = false;
        // The compound assignment does not short-circuit: every point is tested even after an
        // improvement, since a later one may give an earlier contact.
        for (int i = 0; i < box->m_iNumPts; ++i)
            improved |= Test(box->m_pPts[i], owner);
        return improved;
    }

    CBoxes* m_pBestBox = nullptr;
    CPoint3f m_Best;

private:
    // Position along the line in multiples of the direction vector, 0 at the start. For direction
    // (2, 0, 0) and a point 6 further along x, dot is 12, m_dd is 4 and the result is 3.
    float Param(const CPoint3f& p) const
    {
        const double dot = (static_cast<double>(p.x) - m_o.x) * m_d.x + (static_cast<double>(p.y) - m_o.y) * m_d.y +
                           (static_cast<double>(p.z) - m_o.z) * m_d.z;
        return static_cast<float>(dot / m_dd);
    }
    bool Test(const CPoint3f& p, CBoxes* owner)
    {
        // Only the point must not be behind the start; the contact computed from it may still get
        // a negative parameter and win.
        if (Param(p) < 0.0f)
            return false;
        CPoint3f h1, h2;
        const int n = CIntersect::LineToSphere(m_o, m_d, p, m_r, &h1, m_both ? &h2 : nullptr);
        if (n < 1)
            return false;
        float t = Param(h1);
        CPoint3f h = h1;
        // h2 is read only when it was requested and two crossings were reported. The smaller
        // parameter is the entry: for 7 and 3, the position at 3 is kept.
        if (m_both && n == 2) {
            const float t2 = Param(h2);
            if (t2 < t) {
                t = t2;
                h = h2;
            }
        }
        // Equal parameters keep the earlier contact, and the negated test also turns away a
        // parameter that is not a number.
        if (!(t < m_fBest))
            return false;
        m_fBest = t;
        m_Best = h;
        m_pBestBox = owner;
        return true;
    }

    CPoint3f m_o, m_d;
    float m_r;
    bool m_both;
    double m_dd;
    // Contacts at or beyond this parameter are never accepted; as it counts direction lengths, the
    // reach in space scales with the direction passed in.
    float m_fBest = 1.0e9f;
    std::vector<CBoxes*> m_visited;
};

} // namespace

CPointSet_Analyse_Offset::CPointSet_Analyse_Offset(const CPointSet& points, float radius) : m_pPointSet(&points)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse_Offset::CPointSet_Analyse_Offset")
    m_pSurface = new CSurface(&points);
    // The destructor does not run for an object whose constructor throws, so the surface has to be
    // deleted here before rethrowing.
    try {
        m_pSurface->FindBoundingBox();
        // The grid depends on the radius given here, while each query passes its own; radius 5
        // expands the box by 10.
        m_pSurface->ExpandBoundingBox(2.0f * radius);
        m_pSurface->SetRangeResolution(0.05f);
        m_pSurface->MainSubDivide();
        m_pSurface->CalculateCentreOfMass();
        m_pSurface->ConnectMainSubDivision();
    } catch (...) {
        delete m_pSurface;
        m_pSurface = nullptr;
        throw;
    }
    VUZ_FRAME_END
}

CPointSet_Analyse_Offset::~CPointSet_Analyse_Offset() { delete m_pSurface; }

CBoxes* CPointSet_Analyse_Offset::CalcOffsetPoint(CPoint3f start, CPoint3f direction, float radius, CPoint3f* result,
                                                  CBoxes* startBox) const
{
    return Search(start, direction, radius, result, startBox, false, "VUZ::CPointSet_Analyse_Offset::CalcOffsetPoint");
}

CBoxes* CPointSet_Analyse_Offset::CalcOffsetPoin_(CPoint3f start, CPoint3f direction, float radius, CPoint3f* result,
                                                  CBoxes* startBox) const
{
    return Search(start, direction, radius, result, startBox, true, "VUZ::CPointSet_Analyse_Offset::CalcOffsetPoin_");
}

CBoxes* CPointSet_Analyse_Offset::Search(CPoint3f start, CPoint3f direction, float radius, CPoint3f* result,
                                         CBoxes* startBox, bool bothCrossings, const char* function) const
{
    // Declared ahead of the frame because the return that reads it follows VUZ_FRAME_END.
    CBoxes* found = nullptr;
    VUZ_FRAME_BEGIN(function)
    if (direction.x == 0.0f && direction.y == 0.0f && direction.z == 0.0f)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, function, "direction", "Invalid direction");
    if (!result)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, "result", "Null Pointer");
    COffsetQuery q(start, direction, radius, bothCrossings);
    const CSurface& s = *m_pSurface;
    if (startBox) {
        q.Visit(startBox, startBox);
        CBoxes* c = startBox;
        int at = 0;
        // Greedy climb: the first unvisited neighbour that improves the best becomes the current
        // box and its neighbours are scanned from 0. Marked boxes are not tested again, so the
        // climb ends, at a box with no improving unvisited neighbour. The owner recorded for an
        // improvement is c, the box climbed from.
        while (at < c->m_iNumNeighbours) {
            CBoxes* n = c->m_pNeighbours[at].box;
            if (!n->m_bVisited && q.Visit(n, c)) {
                c = n;
                at = 0;
                continue;
            }
            ++at;
        }
    } else if (s.GetGrid()) {
        // A flat axis keeps one box; the walker wants a positive size for it.
        float inc[3];
        for (int a = 0; a < 3; ++a)
            inc[a] = s.GetInc(a) > 0.0f ? s.GetInc(a) : 1.0f;
        const CVectorArraySearch::CellArrayProps grid(s.GetMin(), inc[0], inc[1], inc[2], s.GetNumBoxes(0),
                                                      s.GetNumBoxes(1), s.GetNumBoxes(2));
        CVectorArraySearch walk;
        walk.Setup(start, direction, &grid, 0.5);
        int i, j, k;
        // The walk does not stop at the first contact, because a later box may hold one with a
        // smaller parameter. Cells without a box are skipped.
        while (walk.GetIndex(&i, &j, &k)) {
            CBoxes* b = s.GetBox(i, j, k);
            if (b && !b->m_bVisited)
                q.Visit(b, b);
        }
    }
    *result = q.m_Best;
    found = q.m_pBestBox;
    VUZ_FRAME_END
    return found;
}

void CProjPtsAndOffset::ProjectAndOffset(float radius, const CPointSet& points, CTriangulation* mesh)
{
    static constexpr const char* kFunc = "VUZ::CProjPtsAndOffset::ProjectAndOffset";
    VUZ_FRAME_BEGIN(kFunc)
    if (!mesh)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "mesh", "Null Pointer");
    CDiagnostics clock;
    const int np = mesh->GetNumPts();
    std::vector<CPoint3f> normals(static_cast<std::size_t>(np));
    CPoint3f* base = mesh->get_Pts();
    for (int t = 0; t < mesh->GetNumTris(); ++t) {
        const CTriangle& tri = mesh->get_Tris(t);
        const CPoint3f n = tri.ComputeNormal();
        // The pointer difference gives the vertex index, which requires triangle corners to point
        // into the mesh's own point array; a corner at base + 7 adds to normals[7]. All normals
        // are summed before any vertex moves, as moved corners would change them.
        for (int c = 0; c < 3; ++c)
            normals[static_cast<std::size_t>(tri.get_pt(c) - base)] += n;
    }
    const CPointSet_Analyse_Offset offset(points, radius);
    for (int v = 0; v < np; ++v) {
        CPoint3f dir = normals[static_cast<std::size_t>(v)];
        dir.Normalise();
        if (dir.x == 0.0f && dir.y == 0.0f && dir.z == 0.0f)
            continue; // a vertex of no triangle has no direction to move along
        CPoint3f q;
        // The returned box must be tested, since q is written even without a contact and would
        // send the vertex to the origin.
        if (offset.CalcOffsetPoint(mesh->get_Pts(v), dir, radius, &q, nullptr))
            mesh->set_Pts(v, q);
    }
    clock.ShowClock("Offsetting operation took = ");
    VUZ_FRAME_END
}

void CAnchorPoints::ComputeClosestIndices(const CPoint3f* a, int na, const CPoint3f* b, int nb, int* toB, int* toA)
{
    static constexpr const char* kFunc = "VUZ::CAnchorPoints::ComputeClosestIndices";
    VUZ_FRAME_BEGIN(kFunc)
    if (!toB && na > 0)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "toB", "Null Pointer");
    if (!toA && nb > 0)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "toA", "Null Pointer");
    // Both the searched structures and the loops use the reduced counts, so a closing duplicate is
    // neither a query nor an answer.
    const int sa = Searched(a, na);
    const int sb = Searched(b, nb);
    const CClosestPointVector inA(a, sa, 0);
    const CClosestPointVector inB(b, sb, 0);
    for (int i = 0; i < sa; ++i)
        toB[i] = inB.FindClosestQuick(a[i], nullptr);
    for (int j = 0; j < sb; ++j)
        toA[j] = inA.FindClosestQuick(b[j], nullptr);
    VUZ_FRAME_END
}

// With toB {0, 0, 1} and toA {1, 2}, point 0 fails because toA[0] is 1, while (1, 0) and (2, 1)
// are appended. Entries of toB that were not filled must be preset to a negative value, and toA
// must cover every index found in toB.
void CAnchorPoints::ComputeAnchors(const int* toB, int count, const int* toA, CZPK_Array<sAnchor>* anchors,
                                   bool* increasing)
{
    static constexpr const char* kFunc = "VUZ::CAnchorPoints::ComputeAnchors";
    VUZ_FRAME_BEGIN(kFunc)
    if (!anchors)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "anchors", "Null Pointer");
    if (count > 0 && !toB)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "toB", "Null Pointer");
    if (count > 0 && !toA)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "toA", "Null Pointer");
    for (int i = 0; i < count; ++i) {
        const int j = toB[i];
        if (j >= 0 && toA[j] == i)
            anchors->PushBack(sAnchor{i, j});
    }
    if (increasing) {
        int score = 0;
        // Each step votes +1 for a rise and -1 otherwise, so one wrap in a closed loop does not
        // decide: 4, 5, 6, 0 scores 1 and gives true. A draw, or fewer than two anchors, gives
        // false.
        for (int k = 0; k + 1 < anchors->Count(); ++k)
            score += ((*anchors)[k + 1].b - (*anchors)[k].b >= 1) ? 1 : -1;
        *increasing = score > 0;
    }
    VUZ_FRAME_END
}

} // namespace VUZ
