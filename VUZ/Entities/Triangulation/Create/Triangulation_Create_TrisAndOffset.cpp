/*
 * Grows a triangle mesh at a set distance from a point set and can afterwards report where its
 * edge met a given curve. The Triangulate overloads form a chain: one turns curves into
 * termination sets, the next derives a start point, and the last checks arguments, stores the
 * borrowed sets and runs the growth. TriangulateAndOffset lays a hexagon, then repeatedly takes
 * the front's sharpest active node, which Stopped may freeze and PushFront otherwise works on. The
 * front outlives the run, so GetTerminationPoints can read the marks that Stopped left on its
 * nodes.
 */
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_TrisAndOffset.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_Offset.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_WaveFront.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Intersection/ProfileIntersection.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <cmath>
#include <numbers>
#include <typeinfo>

namespace VUZ {

namespace {

// Parameter of the point along the normal from the origin, in units of the normal's length.
double PlaneParameter(const CPoint3f& p, const CPoint3f& origin, const CPoint3f& normal)
{
    // Dividing by the squared length gives a multiple of the normal, which is a distance only for
    // unit normals: with normal (0, 0, 2) and a point 1 above the origin the result is 2 / 4 =
    // 0.5.
    return CVectorOps::Dot(p - origin, normal) / CVectorOps::Dot(normal, normal);
}

bool HasPointsAndNormals(const CPointSet* set)
{
    // A null set, or one without a head section, ends up with no flags and is refused. The flags
    // come from the head section alone.
    const CPointSet_Section* head = set ? set->GetHead() : nullptr;
    const unsigned long kinds = head ? head->FindFlags() : 0;
    return (kinds & PTS_DATA_PTS) && (kinds & PTS_DATA_NMS);
}

bool AllHavePointsAndNormals(const CZPK_ObjectList<CPointSet>* list)
{
    // A null or empty list passes, so a caller can leave out a kind of termination.
    for (int i = 0; list && i < list->Count(); ++i)
        if (!HasPointsAndNormals(list->GetAt(i)))
            return false;
    return true;
}

// Every point of the set's first section gets the normal.
void SetAllNormals(CPointSet* set, const CPoint3f& normal)
{
    if (!set->GetNumSec())
        return;
    CPointSet_Section& s = set->GetSection(0);
    const int n = s.GetNumPts();
    // Room for normals is requested beside the points before set_Nms writes into it.
    s.CheckSpace(n, PTS_DATA_PTS | PTS_DATA_NMS);
    for (int i = 0; i < n; ++i)
        s.set_Nms(i, normal);
}

} // namespace

// The front exists from construction on, so a callback can be handed to it before the first run.
CTrisAndOffset::CTrisAndOffset(CPointSet* points, float offset, float triangleSize, int maxIterations)
    : m_fTriangleSize(triangleSize), m_fOffset(offset), m_iMaxIterations(maxIterations), m_pPointSet(points),
      m_pWaveFront(new CWaveFront())
{}

CTrisAndOffset::~CTrisAndOffset() { delete m_pWaveFront; }

void CTrisAndOffset::SetWaveFrontCallback(TriangleCallback callback)
{
    // Kept here as well as in the front, because a repeated run replaces the front and must give
    // the new one the same callback.
    m_fpCallback = callback;
    m_pWaveFront->SetTriangleCallback(callback);
}

int CTrisAndOffset::Triangulate(CTriangulation* out, CZPK_ObjectList<CNURBS_Curve>* curves, bool keepOffset)
{
    VUZ_FRAME_BEGIN("VUZ::CTrisAndOffset::Triangulate")
    CZPK_ObjectList<CPointSet> planeSets(1);
    CZPK_ObjectList<CPointSet> curveSets(1);
    // The order of the curves matters: position i selects the normal and is also the index that
    // GetTerminationPoints takes. With another count the list stays empty but is still passed as
    // non-null, so the box rule in Stopped is off either way.
    if (curves && curves->Count() == 4) {
        static const CPoint3f kNormals[4] = {CPoint3f(0, -1, 0), CPoint3f(0, 1, 0), CPoint3f(0, 0, 1),
                                             CPoint3f(0, 0, 1)};
        for (int i = 0; i < 4; ++i) {
            CPointSet* set = curveSets.New();
            curves->GetAt(i)->Extract.KnotBasedPointMesh(3, set);
            SetAllNormals(set, kNormals[i]);
        }
    }
    CPointSet* plane = planeSets.New();
    // With the 0.1 margin in Stopped this plane freezes nodes close to the bottom of the points:
    // for a minimum z of -5, those below -4.9.
    plane->Modify.AddPoint(m_pPointSet->GetMin(), true);
    SetAllNormals(plane, CPoint3f(0, 0, 1));
    Triangulate(out, &planeSets, &curveSets, nullptr, keepOffset);
    // The lists die here: the borrowed pointers must not outlive them.
    m_pTermPlanes = m_pTermCurves = nullptr;
    VUZ_FRAME_END
    return 0;
}

int CTrisAndOffset::Triangulate(CTriangulation* out, CZPK_ObjectList<CPointSet>* planes,
                                CZPK_ObjectList<CPointSet>* curves, CZPK_ObjectList<CPointSet>* profiles,
                                bool keepOffset)
{
    VUZ_FRAME_BEGIN("VUZ::CTrisAndOffset::Triangulate")
    CDiagnostics clock;
    // Seeded from the first point, so the set must hold at least one. The strict comparison keeps
    // the first of several equally high points.
    CPoint3f top = m_pPointSet->get_Pts(0);
    for (int s = 0; s < m_pPointSet->GetNumSec(); ++s) {
        const CPointSet_Section& sec = m_pPointSet->GetSection(s);
        for (int i = 0; i < sec.GetNumPts(); ++i)
            if (sec.get_Pts(i).z > top.z)
                top = sec.get_Pts(i);
    }
    const CPoint3f start(top.x, top.y, top.z - 1.0f);
    Triangulate(out, planes, curves, profiles, start, CPoint3f(0, 0, 1), keepOffset);
    clock.StopClock();
    clock.ShowClock("Time to triangulate = ");
    VUZ_FRAME_END
    return 0;
}

int CTrisAndOffset::Triangulate(CTriangulation* out, CZPK_ObjectList<CPointSet>* planes,
                                CZPK_ObjectList<CPointSet>* curves, CZPK_ObjectList<CPointSet>* profiles,
                                CPoint3f start, CPoint3f direction, bool keepOffset)
{
    static constexpr const char* kFunc = "VUZ::CTrisAndOffset::Triangulate";
    int result = 0;
    VUZ_FRAME_BEGIN(kFunc)
    if (!out)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "out", "Null Pointer");
    if (typeid(*out) != typeid(CTriangulation))
        VUZ_THROW_P(ZPK_INVALID_POINTER, kFunc, "out", "Invalid Pointer");
    if (!AllHavePointsAndNormals(planes) || !AllHavePointsAndNormals(curves)) {
        Output.Warning("Termination points must have both point and normal");
        return 1;
    }
    // Stored only once the checks have passed. Stopped reads these borrowed lists for every node
    // it tests, so they must live through the whole run.
    m_pTermPlanes = planes;
    m_pTermCurves = curves;
    m_pTermProfiles = profiles;
    // Saved before the member is scaled, because the projection needs the full value: an offset of
    // 2.0 grows at 1.4 and is then projected at 2.0.
    const float fullOffset = m_fOffset;
    // Grown nearer the points, then moved out: the object keeps the reduced offset.
    if (!keepOffset)
        m_fOffset = m_fOffset * 7.0f / 10.0f;
    if (TriangulateAndOffset(start, direction, out))
        return 1;
    if (!keepOffset) {
        CProjPtsAndOffset projector;
        projector.ProjectAndOffset(fullOffset, *m_pPointSet, out);
    }
    result = 0;
    VUZ_FRAME_END
    return result;
}

// The first rule that hits wins, in the order box, planes, curves, profiles. A node that meets
// both a plane and a curve therefore gets no curve index from this call. The method is const for
// the object, yet it changes the node.
bool CTrisAndOffset::Stopped(CWaveFrontNode* node, const CPoint3f& lo, const CPoint3f& hi) const
{
    const CPoint3f& p = node->m_Position;
    if (!m_pTermPlanes && !m_pTermCurves && !m_pTermProfiles) {
        // No top bound: the front starts there.
        if (p.z < lo.z + 0.1 || p.y < lo.y + 0.1 || p.y > hi.y - 0.1 || p.x < lo.x + 0.1 || p.x > hi.x - 0.1) {
            node->m_bActive = false;
            return true;
        }
    }
    for (int i = 0; m_pTermPlanes && i < m_pTermPlanes->Count(); ++i) {
        const CPointSet_Section& s = m_pTermPlanes->GetAt(i)->GetSection(0);
        // The margin counts in lengths of the normal: with a normal of length 2 a node stops below
        // a distance of 0.2. The first point and normal of the first section define the plane.
        if (PlaneParameter(p, s.get_Pts(0), s.get_Nms(0)) < 0.1) {
            node->m_bActive = false;
            return true;
        }
    }
    // Square of twice the offset, so 1.5 gives 9.0. Without this reach, the half-space behind a
    // curve point would stop nodes anywhere in the mesh, however far from the curve.
    const double reach2 = 4.0 * static_cast<double>(m_fOffset) * m_fOffset;
    for (int j = 0; m_pTermCurves && j < m_pTermCurves->Count(); ++j) {
        const CPointSet* set = m_pTermCurves->GetAt(j);
        for (int s = 0; s < set->GetNumSec(); ++s) {
            const CPointSet_Section& sec = set->GetSection(s);
            for (int i = 0; i < sec.GetNumPts(); ++i) {
                const CPoint3f& q = sec.get_Pts(i);
                const CPoint3f d = p - q;
                if (CVectorOps::Dot(d, d) < reach2 && PlaneParameter(p, q, sec.get_Nms(i)) < 0.0) {
                    node->m_bActive = false;
                    node->m_iTerminationIndex = j;
                    return true;
                }
            }
        }
    }
    if (m_pTermProfiles) {
        CProfileIntersection inside;
        for (int i = 0; i < m_pTermProfiles->Count(); ++i)
            if (inside.IsInnerXY(m_pTermProfiles->GetAt(i), p)) {
                node->m_bActive = false;
                return true;
            }
    }
    return false;
}

int CTrisAndOffset::TriangulateAndOffset(CPoint3f start, CPoint3f direction, CTriangulation* out)
{
    int result = 0;
    VUZ_FRAME_BEGIN("VUZ::CTrisAndOffset::TriangulateAndOffset")
    // A second run starts from an empty front; the old one would otherwise be lost with its nodes.
    if (m_pWaveFront->GetHead()) {
        CWaveFront* fresh = new CWaveFront();
        fresh->SetTriangleCallback(m_fpCallback);
        delete m_pWaveFront;
        m_pWaveFront = fresh;
    }
    CWaveFront& front = *m_pWaveFront;
    CPointSet_Analyse_Offset search(*m_pPointSet, m_fOffset);

    CPoint3f p0;
    if (!search.CalcOffsetPoint(start, direction, m_fOffset, &p0, nullptr)) {
        Output.Warning("No starting offset point found");
        Output.Warning("start %f %f %f, dir %f %f %f, rad %f", start.x, start.y, start.z, direction.x, direction.y,
                       direction.z, m_fOffset);
        return 1;
    }
    CWaveFrontNode* centre = front.AddFirstNode(p0);
    CWaveFrontNode* first = nullptr;
    // The corners lie 60 degrees apart in the XY plane whatever the direction, which only steers
    // the offset search. A triangle size of 2.0 puts the first probe at start + (2, 0, 0) and the
    // second at start + (1, 1.73, 0).
    for (int i = 0; i < 6; ++i) {
        const double a = i * 2.0 * std::numbers::pi / 6.0;
        const CPoint3f q = start + CPoint3f(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0.0f) *
                                       m_fTriangleSize;
        CPoint3f pi;
        if (!search.CalcOffsetPoint(q, direction, m_fOffset, &pi, nullptr)) {
            Output.Warning("No starting offset point found");
            return 1;
        }
        if (i == 0) {
            first = front.AddSecondNode(pi);
            continue;
        }
        CWaveFrontNode* x = new CWaveFrontNode();
        x->m_Position = pi;
        front.InsertBefore(x, centre);
        // The output is attached only after the first insertion, which would otherwise refer to
        // mesh points that do not exist yet. The three-point AddTriangle resets the mesh and
        // stores points 0, 1 and 2, and the node indices must match that order.
        if (i == 1) {
            front.SetOutput(out);
            CAddTris::AddTriangle(out, p0, first->m_Position, pi);
            centre->m_iPointIndex = 0;
            first->m_iPointIndex = 1;
            x->m_iPointIndex = 2;
        }
    }
    // Five insertions made five triangles. Removing the centre adds the sixth, between the last
    // corner and the first, and leaves a ring of six nodes.
    front.Remove(centre);
    front.UpdateAllNodes();

    const CPoint3f lo = m_pPointSet->GetMin();
    const CPoint3f hi = m_pPointSet->GetMax();
    // A pass that only freezes a node counts too, so the limit bounds the nodes chosen, not the
    // triangles made. The loop ends early when no active node is left or the front has fewer than
    // three nodes.
    for (int k = 0; k < m_iMaxIterations; ++k) {
        CWaveFrontNode* node = front.GetMinAngleNode();
        if (!node || m_bAbort.load())
            break;
        if (Stopped(node, lo, hi))
            continue;
        front.PushFront(node, search, m_fTriangleSize, m_fOffset);
        if (k % 1500 == 0) {
            Output.Redraw();
            Output.ShowText("Node number = %d", k);
        }
    }
    // Triangles are appended with null neighbours, so adjacency is built once here, after the last
    // of them.
    if (front.GetOutput())
        front.GetOutput()->Modify.ReComputeAdjacency();
    result = 0;
    VUZ_FRAME_END
    return result;
}

int CTrisAndOffset::GetTerminationPoints(int curveSet, CPointSet* out)
{
    int result = 0;
    VUZ_FRAME_BEGIN("VUZ::CTrisAndOffset::GetTerminationPoints")
    if (!out) {
        Output.Warning("NULL point set argument");
        return 1;
    }
    // For an empty front the total is 0, so the null head is not followed and the call ends at the
    // warning below.
    const int total = m_pWaveFront->Count();
    CWaveFrontNode* x = m_pWaveFront->GetHead();
    int count = 0;
    for (int i = 0; i < total; ++i, x = x->m_pNext)
        count += x->m_iTerminationIndex == curveSet;
    if (!count) {
        Output.Warning("No points terminate on specified curve");
        return 1;
    }
    // Start where a run of matching nodes begins.
    x = m_pWaveFront->GetHead();
    // The head may sit inside a run, so that run is left first and the next start is sought
    // afterwards. In a ring of six where nodes 0, 1, 4 and 5 match, this stops at 2 and the next
    // loop at 4, giving the order 4, 5, 0, 1. If all match, it comes back to the head.
    for (int i = 0; i < total && x->m_iTerminationIndex == curveSet; ++i)
        x = x->m_pNext;
    for (int i = 0; i < total && x->m_iTerminationIndex != curveSet; ++i)
        x = x->m_pNext;
    out->Reset();
    out->CheckSpace(1, count, PTS_DATA_PTS);
    CPointSet_Section& sec = out->GetSection(0);
    int written = 0;
    // One full lap; separate runs follow each other in the same section without a mark between
    // them.
    for (int i = 0; i < total; ++i, x = x->m_pNext)
        if (x->m_iTerminationIndex == curveSet)
            sec.set_Pts(written++, x->m_Position);
    result = 0;
    VUZ_FRAME_END
    return result;
}

} // namespace VUZ
