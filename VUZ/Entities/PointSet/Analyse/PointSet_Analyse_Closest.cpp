// The analysis of a point set: closest points to points, lines and sections, the farthest point
// along a direction, and the registration transform.
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse.h"

#include <climits>
#include <cmath>
#include <utility>

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_Internal.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_BestFit.h"
#include "VUZ/Solvers/VUZ_Solvers.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleBoxTree.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"

namespace VUZ {

namespace {

// Raises ZPK_NULL_PARAMETER under the caller's own function and parameter names. The callers run
// it ahead of their search, so a refused call has not written any result.
void CheckNull(const void* p, const char* function, const char* param)
{
    if (!p)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, param, "Null Pointer");
}

// The line searches run this before their null checks, so a call with both a zero direction and a
// null pointer reports the direction.
void CheckDirection(const CPoint3f& dir, const char* function, const char* param)
{
    if (!CMisc::IsValidDirection(dir))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, function, param, "Invalid direction");
}

// The first point of the set, in global order, with the strictly smallest distance below 1e9; its
// global index, or -1.
template <class Distance>
int NearestPoint(const CPointSet& ps, Distance distance)
{
    // Starting at kFar makes it a cut-off as well: a point at that distance or beyond is not
    // found. A NaN distance fails the comparison below and is passed over too.
    double best = kFar;
    int found = -1;
    int g = 0;
    for (int k = 0; k < ps.GetNumSec(); ++k) {
        const CPointSet_Section& s = ps.GetSection(k);
        // g advances only with a point and is not reset between sections, so empty sections use up
        // no index. With sections of 3, 0 and 2 points, local point 1 of the third section has g =
        // 4.
        for (int i = 0; i < s.GetNumPts(); ++i, ++g) {
            const double d = distance(s.get_Pts(i));
            if (d < best) {
                best = d;
                found = g;
            }
        }
    }
    return found;
}

// The same for the distance to the line through ptOnLine along lineDir.
int NearestToLine(const CPointSet& ps, CPoint3f ptOnLine, CPoint3f lineDir)
{
    return NearestPoint(ps, [&](const CPoint3f& p) { return CDistance::PointToLine(p, ptOnLine, lineDir, nullptr); });
}

// Writes the point of global index g and, when the set holds normals and a pointer is given, its
// normal; nothing for -1.
void WriteFound(const CPointSet& ps, const CPointSet_Analyse& analyse, int g, CPoint3f* pPt, CPoint3f* pNormal)
{
    // The caller gets no other sign that nothing was found, so it must set its variables
    // beforehand if it needs to tell.
    if (g < 0)
        return;
    const CPoint3f p = ps.get_Pts(g);
    // ContainsData judges by the first section alone, so that section decides for the whole set
    // whether a normal is read. Without normals *pNormal keeps its old value.
    if (pNormal && analyse.ContainsData(PTS_DATA_NMS))
        *pNormal = ps.get_Nms(g);
    *pPt = p;
}

} // namespace

void CPointSet_Analyse::ComputeClosestPointToPoint(CPoint3f point, CPoint3f* pClosestPt, CPoint3f* pClosestNormal) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ComputeClosestPointToPoint";
    VUZ_FRAME_BEGIN(kFunc)
    CheckNull(pClosestPt, kFunc, "pClosestPt");
    // The distance is the only thing that differs between the nearest searches; the walk, the tie
    // rule and the cut-off all come from NearestPoint.
    const int g = NearestPoint(m_pointSet, [&](const CPoint3f& p) { return PointDistance(p, point); });
    WriteFound(m_pointSet, *this, g, pClosestPt, pClosestNormal);
    VUZ_FRAME_END
}

void CPointSet_Analyse::ComputeClosestPointToLine(CPoint3f ptOnLine, CPoint3f lineDir, int* p_sec_index,
                                                  int* p_pt_index) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ComputeClosestPointToLine";
    VUZ_FRAME_BEGIN(kFunc)
    CheckDirection(lineDir, kFunc, "lineDir");
    // Both indices are required here, unlike the normal of the other overload, which may be null.
    CheckNull(p_sec_index, kFunc, "p_sec_index");
    CheckNull(p_pt_index, kFunc, "p_pt_index");
    const int g = NearestToLine(m_pointSet, ptOnLine, lineDir);
    // The search counts across sections, so its answer is split back into section and local index.
    // With sections of 3 and 4 points, g = 5 becomes section 1, point 2. For -1 both outputs stay
    // as they were.
    if (g >= 0)
        m_pointSet.GetLocalFromGlobalIndices(g, *p_sec_index, *p_pt_index);
    VUZ_FRAME_END
}

void CPointSet_Analyse::ComputeClosestPointToLine(CPoint3f ptOnLine, CPoint3f lineDir, CPoint3f* pClosestPt,
                                                  CPoint3f* pClosestNormal) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ComputeClosestPointToLine";
    VUZ_FRAME_BEGIN(kFunc)
    CheckDirection(lineDir, kFunc, "lineDir");
    CheckNull(pClosestPt, kFunc, "pClosestPt");
    const int g = NearestToLine(m_pointSet, ptOnLine, lineDir);
    // pClosestNormal goes on unchecked because WriteFound tests it and skips the normal when it is
    // null.
    WriteFound(m_pointSet, *this, g, pClosestPt, pClosestNormal);
    VUZ_FRAME_END
}

void CPointSet_Analyse::ComputeClosestPointToLine(const CLine3f& line, int* p_sec_index, int* p_pt_index) const
{
    // The pointer types select the overload that does the work, and that overload makes the
    // direction and null checks.
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ComputeClosestPointToLine")
    ComputeClosestPointToLine(line.get_PtOnLine(), line.get_Direction(), p_sec_index, p_pt_index);
    VUZ_FRAME_END
}

void CPointSet_Analyse::ComputeClosestPointToLine(const CLine3f& line, CPoint3f* pClosestPt,
                                                  CPoint3f* pClosestNormal) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ComputeClosestPointToLine")
    ComputeClosestPointToLine(line.get_PtOnLine(), line.get_Direction(), pClosestPt, pClosestNormal);
    VUZ_FRAME_END
}

// Takes each point of the first section, finds its nearest point in the second and keeps the
// closest such pair. One direction is enough, since the closest pair of all is also the nearest
// match of its own first point. Given the same section twice, a point matches itself or a
// coincident one at distance 0.
void CPointSet_Analyse::ComputeClosestPointsBetweenSections(int section1_index, int section2_index,
                                                            int* p_closest_pt1_index, int* p_closest_pt2_index) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ComputeClosestPointsBetweenSections";
    VUZ_FRAME_BEGIN(kFunc)
    const int last = m_pointSet.GetNumSec() - 1;
    // Without sections last is -1, so even index 0 is refused.
    if (section1_index < 0 || section1_index > last)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "section1_index", "Parameter out of range");
    if (section2_index < 0 || section2_index > last)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "section2_index", "Parameter out of range");
    CheckNull(p_closest_pt1_index, kFunc, "p_closest_pt1_index");
    CheckNull(p_closest_pt2_index, kFunc, "p_closest_pt2_index");
    const CPointSet_Section& first = m_pointSet.GetSection(section1_index);
    const CPointSet_Section& second = m_pointSet.GetSection(section2_index);
    // Built once over the second section and used again for each point of the first.
    const CClosestPointVector search(second.get_Pts(), second.GetNumPts(), 0);
    float best = static_cast<float>(kFar);
    for (int i = 0; i < first.GetNumPts(); ++i) {
        const CPoint3f& p = first.get_Pts(i);
        const int j = search.FindClosestQuick(p, nullptr);
        // Distances are compared after rounding to float, so nearly equal pairs count as ties and
        // the earlier i stays. For example, 1000.00001 and 1000.0 both become 1000.
        const float d = static_cast<float>(PointDistance(p, second.get_Pts(j)));
        if (d < best) {
            best = d;
            *p_closest_pt1_index = i;
            *p_closest_pt2_index = j;
        }
    }
    VUZ_FRAME_END
}

CPoint3f CPointSet_Analyse::ComputeFarthestPointAlongDirection(CPoint3f dir)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ComputeFarthestPointAlongDirection";
    VUZ_FRAME_BEGIN(kFunc)
    CheckDirection(dir, kFunc, "dir");
    // The farthest point is the nearest under the negated projection (best -1e9 becoming 1e9).
    const CPoint3f origin;
    // With projections 2, 5 and -1 the search sees -2, -5 and 1 and returns index 1, the point at
    // 5. The fixed origin shifts all projections equally, so it does not affect their ranking.
    const int g = NearestPoint(m_pointSet,
                               [&](const CPoint3f& p) { return -CIntersect::LineParameterOfPoint(p, origin, dir); });
    // The fallback for an empty set cannot be told from a real point at the origin.
    return g < 0 ? CPoint3f() : m_pointSet.get_Pts(g);
    VUZ_FRAME_END
}

// Finds nearest indices in both directions, then keeps the pairs that agree. If toSecond is {0, 0}
// and toFirst is {1}, only the pair (1, 0) is mutual.
void CPointSet_Analyse::ComputeClosestIndices(const CPoint3f* pts1, int num_pts1, const CPoint3f* pts2, int num_pts2,
                                              CZPK_Array<sAnchor>* pAnchors, bool* pSameDirection)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ComputeClosestIndices";
    VUZ_FRAME_BEGIN(kFunc)
    CheckNull(pAnchors, kFunc, "pAnchors");
    // Entries of a left-out closing point stay -1 and take no part.
    CZPK_Array<int> toSecond(num_pts1 > 0 ? num_pts1 : 0), toFirst(num_pts2 > 0 ? num_pts2 : 0);
    // The filler has to be negative, because 0 would read as a match with the first point.
    toSecond.Set(-1);
    toFirst.Set(-1);
    CAnchorPoints::ComputeClosestIndices(pts1, num_pts1, pts2, num_pts2, toSecond.GetArray(), toFirst.GetArray());
    CAnchorPoints::ComputeAnchors(toSecond.GetArray(), num_pts1, toFirst.GetArray(), pAnchors, pSameDirection);
    VUZ_FRAME_END
}

// ---- registration transform ----

bool CPointSet_Analyse::ComputeTransformationMatrix(CMatrix4* pMatrix, double max_dist) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ComputeTransformationMatrix";
    VUZ_FRAME_BEGIN(kFunc)
    CheckNull(pMatrix, kFunc, "pMatrix");
    // Parallel arrays: entry i of one is paired with entry i of the other, so whatever drops a
    // point must drop its closest point too. The closest points are those already stored in the
    // set, so they must have been computed beforehand.
    CZPK_Array<CPoint3f> pts, closest;
    // An exact match switches the filter off. Any other value, even a larger one such as 2e9, goes
    // through the distance test.
    if (max_dist == kFar) {
        m_pointSet.Extract.PointArray(&pts, true);
        m_pointSet.Extract.ClosestPointArray(&closest, true);
    } else {
        // Squared once so the loop needs no roots. The test is strict: with max_dist 2 the limit
        // is 4, a pair 1.9 apart (3.61) stays and one exactly 2 apart goes. With max_dist 0 even
        // coincident pairs go.
        const double limit = max_dist * max_dist;
        CZPK_Array<CPoint3f> allPts, allClosest;
        m_pointSet.Extract.PointArray(&allPts, true);
        m_pointSet.Extract.ClosestPointArray(&allClosest, true);
        // The full count is the most the filter can push.
        pts.SetMemStep(allPts.Count());
        closest.SetMemStep(allPts.Count());
        for (int i = 0; i < allPts.Count(); ++i) {
            if (DistanceSquared(allPts[i], allClosest[i]) < limit) {
                pts.PushBack(allPts[i]);
                closest.PushBack(allClosest[i]);
            }
        }
    }
    const int n = pts.Count();
    // Counted after filtering, so a small max_dist can end here even for a large set. Two pairs
    // would leave the rotation about the line joining them open.
    if (n < 3) {
        Output.Warning("Too few points included for CalcTransformationMatrix(...)");
        return false;
    }
    // A false from here comes with the identity written, while the false above leaves the matrix
    // alone, so callers should not use the matrix after false.
    return ComputeBestFitTransform(pts.GetArray(), closest.GetArray(), n, pMatrix);
    VUZ_FRAME_END
}

} // namespace VUZ
