/*
 * Turns the grid cells of a distance field into triangles by cutting each cell into six tetrahedra
 * and looking up each one's inside pattern in a table of 16 cases. Two kinds of cell share the
 * tables and the lookup: one works in double and appends new triangles to a list, the other works
 * in float and hands them to a thread's sink and a global callback. Both pass a flood on through
 * faces that the surface crosses. In the float kind, CalcNodeValues must run before the cell is
 * evaluated or expanded.
 */
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_LevelSetCell.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_LevelSetConstruction.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/PointSet/VUZ_PointSet_Section.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"

#include <atomic>
#include <cmath>

// Explicit instantiation emits the members of these containers in this translation unit.
template class VUZ::CZPK_Array_Base<VUZ::CLevelSetCellNew*>;
template class VUZ::CZPK_Array<VUZ::CLevelSetCellNew*>;
template class VUZ::CZPK_Array_Base<VUZ::CLevelSetCell*>;
template class VUZ::CZPK_Array<VUZ::CLevelSetCell*>;

namespace VUZ {

// Corner numbers use the x = 4, y = 2, z = 1 bits set up with the grid. The six tetrahedra fill
// the cell and share one handedness, so a single case table orients them all; swapping two corners
// in a row would flip its triangles. Opposite faces are cut along matching diagonals (0-3 and 4-7,
// 0-5 and 2-7, 2-4 and 3-5), so adjacent cells meet without cracks.
const int kLevelSetTetrahedra[6][4] = {
    {0, 5, 3, 1}, {0, 3, 5, 2}, {7, 5, 3, 2}, {0, 4, 2, 5}, {7, 4, 5, 2}, {7, 4, 2, 6},
};

// Rows follow the neighbour order -x, -y, -z, +x, +y, +z. Row 0 holds the corners without the x
// bit, row 3 those with it.
const int kLevelSetFaces[6][4] = {
    {0, 1, 2, 3}, {0, 1, 4, 5}, {0, 2, 4, 6}, {4, 5, 6, 7}, {2, 3, 6, 7}, {1, 3, 5, 7},
};

// Row e belongs to the enumerator with value e, so E12 = 3 is the edge between corners 1 and 2.
// DumpTet stores its crossing points under the same index.
const int kLevelSetTetEdges[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};

namespace {

enum { E01, E02, E03, E12, E13, E23 };

// Neighbour visiting order of the growth: -x, +x, -y, +y, -z, +z.
constexpr int kPushOrder[6] = {0, 3, 1, 4, 2, 5};

const char kTetError[] = "Tetrahedra cell triangle evaluation error";

// The tetrahedron's triangles for the inside pattern of its corners, shared by both cell kinds.
// Edge(i, j) gives the crossing point of a crossed edge; Emit takes three points.
template <class Point, class Crossed, class Edge, class Emit>
void DumpTet(const bool inside[4], Crossed&& crossed, Edge&& edge, Emit&& emit)
{
    // Corner 0 is the highest bit. With corners 0 and 1 inside, k = 8 + 4 = 12, whose two
    // triangles form a quad over the edges 03, 02, 12 and 13.
    const int k = 8 * inside[0] + 4 * inside[1] + 2 * inside[2] + inside[3];
    const sLevelSetTetCase& c = kLevelSetTetCases[k];
    // Patterns 0 and 15 have no crossing. EvaluateTets filters them out beforehand, so only a
    // direct call can get here with one.
    if (c.count == 0) {
        Output.Error("%s", kTetError);
        return;
    }
    Point p[6];
    // Uncrossed edges are skipped because their two values may be equal, and the interpolation
    // divides by the difference.
    for (int e = 0; e < 6; ++e)
        if (crossed(kLevelSetTetEdges[e][0], kLevelSetTetEdges[e][1]))
            p[e] = edge(kLevelSetTetEdges[e][0], kLevelSetTetEdges[e][1]);
    for (int t = 0; t < c.count; ++t)
        emit(p[c.tris[t][0]], p[c.tris[t][1]], p[c.tris[t][2]]);
}

// A value equal to the level counts as inside, here as in TwoWay and in the inside flags. The
// three must agree, or the table would ask for an edge that was not computed.
bool FourWay(double t, double a, double b, double c, double d)
{
    const bool someIn = a <= t || b <= t || c <= t || d <= t;
    const bool someOut = a > t || b > t || c > t || d > t;
    return someIn && someOut;
}

// Half-open test: at t = 1 the pair (1, 2) is crossed, while (1, 1) and (0.5, 1) are not. A
// crossed pair therefore always has different values.
bool TwoWay(double t, double a, double b) { return (a <= t && t < b) || (b <= t && t < a); }

// Sink and search hint belong to the thread, so constructions on different threads do not mix
// their triangles. The callback is shared by all threads and hence atomic.
thread_local CTriangulationConstruction* t_pSink = nullptr;
thread_local int t_iSearchHint = -1;
std::atomic<CLevelSetCell::TriangleCallback> g_fpTriangleCallback{nullptr};

} // namespace

// Indexed by the inside pattern, with corner 0 as the highest bit. Complementary patterns have
// reversed winding: 8 gives 01, 03, 02 and 7 gives 01, 02, 03. This keeps the facing tied to the
// inside whichever corners are in it.
const sLevelSetTetCase kLevelSetTetCases[16] = {
    {0, {}},
    {1, {{E13, E23, E03}}},
    {1, {{E02, E23, E12}}},
    {2, {{E03, E13, E12}, {E03, E12, E02}}},
    {1, {{E01, E12, E13}}},
    {2, {{E03, E01, E12}, {E03, E12, E23}}},
    {2, {{E01, E02, E23}, {E01, E23, E13}}},
    {1, {{E01, E02, E03}}},
    {1, {{E01, E03, E02}}},
    {2, {{E01, E13, E23}, {E01, E23, E02}}},
    {2, {{E01, E03, E23}, {E01, E23, E12}}},
    {1, {{E01, E13, E12}}},
    {2, {{E03, E02, E12}, {E03, E12, E13}}},
    {1, {{E23, E02, E12}}},
    {1, {{E13, E03, E23}}},
    {0, {}},
};

// ---- CLevelSetCellNew ----

void CLevelSetCellNew::SetNeighbourMinus(int axis, CLevelSetCellNew* cell)
{
    // Any other axis is ignored without a message.
    if (axis >= 0 && axis < 3)
        m_pMinus[axis] = cell;
}

void CLevelSetCellNew::SetNeighbourPlus(int axis, CLevelSetCellNew* cell)
{
    if (axis >= 0 && axis < 3)
        m_pPlus[axis] = cell;
}

bool CLevelSetCellNew::IsBorder(double level, double a, double b)
{
    // 1.0e9 is the mark of a node without a value, so an edge that touches one is not treated as
    // crossed.
    if (a == 1.0e9 || b == 1.0e9)
        return false;
    return TwoWay(level, a, b);
}

bool CLevelSetCellNew::IsBorder(double level, double a, double b, double c, double d)
{
    return FourWay(level, a, b, c, d);
}

CPoint3d CLevelSetCellNew::CalcEdgePosition(const CLevelSetNodeNew* a, const CLevelSetNodeNew* b, double level)
{
    // Always interpolates from the smaller value to the larger, so the order of the arguments does
    // not change the result and cells sharing an edge get the same point. With level 2 between
    // values 1 and 5, f = 0.25.
    const CLevelSetNodeNew* lo = b->GetValue() < a->GetValue() ? b : a;
    const CLevelSetNodeNew* hi = lo == a ? b : a;
    const double f = (level - lo->GetValue()) / (hi->GetValue() - lo->GetValue());
    const CPoint3d& L = lo->m_Position;
    const CPoint3d& H = hi->m_Position;
    return CPoint3d(L.x + (H.x - L.x) * f, L.y + (H.y - L.y) * f, L.z + (H.z - L.z) * f);
}

void CLevelSetCellNew::CreateTriangle(const CPoint3d& p1, const CPoint3d& p2, const CPoint3d& p3,
                                      CZPK_Array<CTriangle*>* list)
{
    static constexpr const char* kFunc = "VUZ::CLevelSetCellNew::CreateTriangle";
    VUZ_FRAME_BEGIN(kFunc)
    if (!list)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "list", "Null Pointer");
    // Each triangle gets three points of its own, not shared with its neighbours. Nothing
    // allocated here is freed here; the list only receives the raw pointer.
    CTriangle* t = new CTriangle();
    t->set_pt1(new CPoint3f(p1));
    t->set_pt2(new CPoint3f(p2));
    t->set_pt3(new CPoint3f(p3));
    list->PushBack(t);
    VUZ_FRAME_END
}

void CLevelSetCellNew::DumpTriangles(double level, CLevelSetNodeNew* const tet[4], CZPK_Array<CTriangle*>* list)
{
    bool inside[4];
    for (int i = 0; i < 4; ++i)
        inside[i] = tet[i]->GetValue() <= level;
    DumpTet<CPoint3d>(
        inside, [&](int i, int j) { return IsBorder(level, tet[i]->GetValue(), tet[j]->GetValue()); },
        [&](int i, int j) { return CalcEdgePosition(tet[i], tet[j], level); },
        [&](const CPoint3d& a, const CPoint3d& b, const CPoint3d& c) { CreateTriangle(a, b, c, list); });
}

void CLevelSetCellNew::EvaluateTets(CZPK_Array<CTriangle*>* list, double level) const
{
    for (const auto& t : kLevelSetTetrahedra) {
        CLevelSetNodeNew* const tet[4] = {m_pNodes[t[0]], m_pNodes[t[1]], m_pNodes[t[2]], m_pNodes[t[3]]};
        // The corner order from the table is kept in tet, because both the case number and the
        // winding depend on it.
        if (IsBorder(level, tet[0]->GetValue(), tet[1]->GetValue(), tet[2]->GetValue(), tet[3]->GetValue()))
            DumpTriangles(level, tet, list);
    }
}

void CLevelSetCellNew::PushNeighbours(double level, CZPK_Array<CLevelSetCellNew*>* list) const
{
    for (int n : kPushOrder) {
        // Indices 0 to 2 are the minus sides and 3 to 5 the plus sides, while n itself still
        // selects the face row.
        CLevelSetCellNew* c = n < 3 ? m_pMinus[n] : m_pPlus[n - 3];
        if (!c || c->m_bQueued)
            continue;
        const int* f = kLevelSetFaces[n];
        if (IsBorder(level, m_pNodes[f[0]]->GetValue(), m_pNodes[f[1]]->GetValue(), m_pNodes[f[2]]->GetValue(),
                     m_pNodes[f[3]]->GetValue())) {
            list->PushBack(c);
            // Marked on pushing rather than on popping, so two neighbours cannot both add the same
            // cell.
            c->m_bQueued = true;
        }
    }
}

// ---- CLevelSetCell ----

void CLevelSetCell::SetSink(CTriangulationConstruction* sink) { t_pSink = sink; }
CTriangulationConstruction* CLevelSetCell::GetSink() { return t_pSink; }
void CLevelSetCell::SetTriangleCallback(TriangleCallback callback) { g_fpTriangleCallback.store(callback); }
CLevelSetCell::TriangleCallback CLevelSetCell::GetTriangleCallback() { return g_fpTriangleCallback.load(); }
void CLevelSetCell::ResetSearchHint() { t_iSearchHint = -1; }

bool CLevelSetCell::IsBorder(double a, double b) const { return TwoWay(m_dLevel, a, b); }

bool CLevelSetCell::IsBorder(double a, double b, double c, double d) const { return FourWay(m_dLevel, a, b, c, d); }

CPoint3f CLevelSetCell::CalcEdgePosition(const CLevelSetNode* a, const CLevelSetNode* b) const
{
    // The same ordering by value as in the double version, for the same reason: the point on a
    // shared edge comes out identical in each cell.
    const CLevelSetNode* lo = b->m_dValue < a->m_dValue ? b : a;
    const CLevelSetNode* hi = lo == a ? b : a;
    const float f = static_cast<float>((m_dLevel - lo->m_dValue) / (hi->m_dValue - lo->m_dValue));
    return lo->m_Position + (hi->m_Position - lo->m_Position) * f;
}

void CLevelSetCell::CreateTriangle(CPoint3f& p1, CPoint3f& p2, CPoint3f& p3)
{
    // Sink and callback are independent, and either may be missing. The callback is loaded once,
    // so a change on another thread cannot come between the test and the call.
    if (CTriangulationConstruction* sink = t_pSink)
        sink->AddTriangle(p1, p2, p3);
    if (TriangleCallback cb = g_fpTriangleCallback.load())
        cb(p1, p2, p3);
}

void CLevelSetCell::DumpTriangles(CLevelSetNode* const tet[4]) const
{
    bool inside[4];
    for (int i = 0; i < 4; ++i)
        inside[i] = tet[i]->m_dValue <= m_dLevel;
    // The points are taken by value because CreateTriangle needs modifiable references; a crossing
    // point used by two triangles stays unchanged between them.
    DumpTet<CPoint3f>(
        inside, [&](int i, int j) { return IsBorder(tet[i]->m_dValue, tet[j]->m_dValue); },
        [&](int i, int j) { return CalcEdgePosition(tet[i], tet[j]); },
        [](CPoint3f a, CPoint3f b, CPoint3f c) { CreateTriangle(a, b, c); });
}

void CLevelSetCell::EvaluateTets() const
{
    for (const auto& t : kLevelSetTetrahedra) {
        CLevelSetNode* const tet[4] = {m_pNodes[t[0]], m_pNodes[t[1]], m_pNodes[t[2]], m_pNodes[t[3]]};
        if (IsBorder(tet[0]->m_dValue, tet[1]->m_dValue, tet[2]->m_dValue, tet[3]->m_dValue))
            DumpTriangles(tet);
    }
}

void CLevelSetCell::PushNeighbours(CZPK_Array<CLevelSetCell*>* list) const
{
    for (int n : kPushOrder) {
        CLevelSetCell* c = m_pNeighbours[n];
        if (!c || c->m_bQueued)
            continue;
        const int* f = kLevelSetFaces[n];
        // Only a face with corners on both sides of the level passes the flood on, so cells away
        // from the surface are not visited.
        if (IsBorder(m_pNodes[f[0]]->m_dValue, m_pNodes[f[1]]->m_dValue, m_pNodes[f[2]]->m_dValue,
                     m_pNodes[f[3]]->m_dValue)) {
            list->PushBack(c);
            c->m_bQueued = true;
        }
    }
}

// Measures the distance from each node to its nearest point and sets the border flag when the
// nodes lie on both sides of the level. Nodes are shared, so one already measured for another cell
// is skipped.
void CLevelSetCell::CalcNodeValues(const CClosestPointVector& search, const CPointSet_Section& section)
{
    VUZ_FRAME_BEGIN("VUZ::CLevelSetCell::CalcNodeValues")
    const double t = m_dLevel;
    const double h = m_dCellSize / 10.0;
    const CPoint3f* pts = section.get_Pts();
    for (CLevelSetNode* node : m_pNodes) {
        if (node->m_dValue != 1.0e9)
            continue;
        int idx = search.FindClosestQuick(node->m_Position, &t_iSearchHint);
        // Such a node keeps 1.0e9 and thus counts as outside for any smaller level.
        if (idx < 0 || !pts)
            continue;
        double d = PointDistance(pts[idx], node->m_Position);
        node->m_pNearest = &pts[idx];
        // A node almost on the surface would yield needle-thin triangles, so it is pushed away
        // from the level by h. With cell size 1 and level 2, h is 0.1: a node at distance 1.95
        // moves towards its nearest point to about 1.85, and one at exactly 2 moves outwards. The
        // shared node itself moves, so all its cells stay consistent.
        if (std::fabs(t - d) < h) {
            const CPoint3f dir = d < t ? (pts[idx] - node->m_Position).GetNormalised()
                                       : (node->m_Position - pts[idx]).GetNormalised();
            node->m_Position = node->m_Position + dir * static_cast<float>(h);
            // Measured again because another point may now be the nearest. Passing null leaves the
            // thread's hint alone.
            idx = search.FindClosestQuick(node->m_Position, nullptr);
            d = PointDistance(pts[idx], node->m_Position);
            node->m_pNearest = &pts[idx];
        }
        node->m_dValue = d;
    }
    bool someIn = false, someOut = false;
    for (const CLevelSetNode* node : m_pNodes) {
        someIn |= node->m_dValue <= t;
        someOut |= node->m_dValue > t;
    }
    // The flag is only ever raised here; Initialise is what clears it.
    if (someIn && someOut)
        m_bBorder = true;
    VUZ_FRAME_END
}

} // namespace VUZ
