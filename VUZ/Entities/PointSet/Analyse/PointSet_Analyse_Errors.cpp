// The analysis of a point set: error values from points, planes, lines, point sets,
// triangulations, surfaces and curves.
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

// Runs the body with the progress bar shown, and removes it however the body ends.
class CProgressScope {
public:
    explicit CProgressScope(int steps) { Output.ShowProgressBar(0, steps, 1); }
    ~CProgressScope() { Output.RemoveProgressBar(); }
    CProgressScope(const CProgressScope&) = delete;
    CProgressScope& operator=(const CProgressScope&) = delete;
};

// Every point's error from the measure, in section and point order.
template <class Measure>
void SetErrors(CPointSet& ps, Measure measure)
{
    CPointSet_Analyse::CheckSpaceKeepingFlags(ps, PTS_DATA_ERR);
    for (int k = 0; k < ps.GetNumSec(); ++k) {
        CPointSet_Section& s = ps.GetSection(k);
        for (int i = 0; i < s.GetNumPts(); ++i)
            s.set_Err(i, measure(s.get_Pts(i)));
    }
}

void CheckSingleSection(const CPointSet& ps, const char* function)
{
    if (ps.GetNumSec() != 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "m_pointSet.GetNumSec()", "Parameter out of range");
}

} // namespace

// The segment nearest to one point so far: the working record of ErrorFromLines.
struct LineClosest {
    const CLineSegment3f* m_pLine = nullptr;
    const CPoint3f* m_pPoint = nullptr;
    double m_dBestSq = kFar;
};

void CPointSet_Analyse::ErrorFromPoint(CPoint3f point)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ErrorFromPoint")
    SetErrors(m_pointSet, [&](const CPoint3f& p) { return PointDistance(p, point); });
    VUZ_FRAME_END
}

void CPointSet_Analyse::ErrorFromPlane(const CPlane3f& plane)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ErrorFromPlane")
    const CPoint3f origin = plane.GetOrigin();
    const CPoint3f normal = plane.GetNormal();
    SetErrors(m_pointSet, [&](const CPoint3f& p) { return CIntersect::LineParameterOfPoint(p, origin, normal); });
    VUZ_FRAME_END
}

void CPointSet_Analyse::ErrorFromLine(CPoint3f ptOnLine, CPoint3f lineDir)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ErrorFromLine")
    SetErrors(m_pointSet, [&](const CPoint3f& p) { return CDistance::PointToLine(p, ptOnLine, lineDir, nullptr); });
    VUZ_FRAME_END
}

void CPointSet_Analyse::ErrorFromLine(const CLine3f& line)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ErrorFromLine")
    ErrorFromLine(line.get_PtOnLine(), line.get_Direction());
    VUZ_FRAME_END
}

void CPointSet_Analyse::ErrorFromLines(const CLineSet& lines)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ErrorFromLines";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSingleSection(m_pointSet, kFunc);
    CheckSpaceKeepingFlags(m_pointSet, PTS_DATA_PTS | PTS_DATA_CPT | PTS_DATA_ERR);
    CPointSet_Section& s = m_pointSet.GetSection(0);
    const int n = s.GetNumPts();
    const CProgressScope progress(n);
    CZPK_Array<LineClosest> records(n);
    for (int i = 0; i < n; ++i) {
        LineClosest& r = records[i];
        r.m_pPoint = &s.get_Pts(i);
        // A point with no segment nearer than sqrt(1e9) is its own closest point.
        CPoint3f foot = *r.m_pPoint;
        for (int j = 0; j < lines.GetNumLines(); ++j) {
            const CLineSegment3f& line = lines.get_Lines(j);
            CPoint3f f;
            const double d = CDistance::PointToLineSegSq(*r.m_pPoint, line.start, line.end, &f);
            if (d < r.m_dBestSq) {
                r.m_dBestSq = d;
                r.m_pLine = &line;
                foot = f;
            }
        }
        s.set_Err(i, std::sqrt(r.m_dBestSq));
        s.set_CPt(i, foot);
        Output.StepProgressBar();
    }
    VUZ_FRAME_END
}

void CPointSet_Analyse::ErrorFromPoints(const CPointSet& target)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::ErrorFromPoints";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSingleSection(m_pointSet, kFunc);
    // Built first: a target without points is refused before anything is written.
    const CPointSet_Section* head = target.GetHead();
    const CPoint3f* targetPts = head ? head->get_Pts() : nullptr;
    const CClosestPointVector search(targetPts, head ? head->GetNumPts() : 0, 0);
    CheckSpaceKeepingFlags(m_pointSet, PTS_DATA_PTS | PTS_DATA_CPT | PTS_DATA_ERR);
    CPointSet_Section& s = m_pointSet.GetSection(0);
    const int n = s.GetNumPts();
    const CProgressScope progress(n);
    for (int i = 0; i < n; ++i) {
        const CPoint3f p = s.get_Pts(i);
        const CPoint3f& q = targetPts[search.FindClosestQuick(p.x, p.y, p.z, nullptr)];
        s.set_CPt(i, q);
        s.set_Err(i, PointDistance(p, q));
        Output.StepProgressBar();
    }
    VUZ_FRAME_END
}

namespace {

void MeasureTriangulation(CPointSet& ps, const CTriangulation& mesh)
{
    CHaltUpdate halt;
    // The range-checked accesses refuse a mesh without points or triangles before anything is made.
    (void)mesh.get_Pts(0);
    (void)mesh.get_Tris(0);
    // Every triangle is a candidate: a walk from the nearest vertex's triangles can stop on a
    // triangle whose neighbours are all farther while another part of the mesh is nearer.
    const CTriangle* tris = mesh.get_Tris();
    const CTriangleBoxTree tree(tris, mesh.GetNumTris());
    CDiagnostics clock;
    CPointSet_Analyse::CheckSpaceKeepingFlags(ps, PTS_DATA_PTS | PTS_DATA_CPT | PTS_DATA_ERR | PTS_DATA_IND);
    const CProgressScope progress(ps.GetNumSec());
    int hint = -1;
    for (int k = 0; k < ps.GetNumSec(); ++k) {
        CPointSet_Section& s = ps.GetSection(k);
        const short* flags = s.get_Sta();
        for (int i = 0; i < s.GetNumPts(); ++i) {
            const CPoint3f p = s.get_Pts(i);
            if (flags && flags[i] != 0) {
                s.set_Err(i, 0.0);
                s.set_CPt(i, p);
                continue;
            }
            // Neighbouring points come in runs: the last answer bounds the next search.
            hint = tree.FindNearest(p, nullptr, hint);
            if (hint < 0)
                continue; // no triangle has all its corners
            const CTriangle* tri = tris + hint;
            CPoint3f foot;
            double best = CDistance::PointToTriangle(p, *tri, &foot, nullptr);
            double bestAbs = std::fabs(best);
            const CTriangle* final = mesh.Analyse.ComputeClosestTriangleToPointWithCorrectSign(p, *tri, &best,
                                                                                               &bestAbs);
            s.set_Ind(i, mesh.Analyse.GetTriangleIndex(final));
            s.set_Err(i, best);
            s.set_CPt(i, foot);
        }
        Output.StepProgressBar();
    }
    clock.ShowClock("Time taken for error analysis = ");
}

} // namespace

void CPointSet_Analyse::ErrorFromTriangulation(const CTriangulation& mesh)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ErrorFromTriangulation")
    MeasureTriangulation(m_pointSet, mesh);
    // The writes sent no notices: the point set's error statistics are told once.
    m_pointSet.OnErrorModify();
    VUZ_FRAME_END
}

void CPointSet_Analyse::ErrorFromSurface(const CNURBS_Surface& surface)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ErrorFromSurface")
    ParameteriseFromSurface(surface);
    VUZ_FRAME_END
}

void CPointSet_Analyse::ErrorFromCurve(const CNURBS_Curve& curve)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ErrorFromCurve")
    ParameteriseFromCurve(curve);
    VUZ_FRAME_END
}

} // namespace VUZ
