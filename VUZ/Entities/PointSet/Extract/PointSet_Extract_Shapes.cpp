// Shapes derived from a whole point set: box corners, principal axes, fitted circle and sphere.
#include "VUZ/Entities/PointSet/Extract/PointSet_Extract.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/Extract/PointSet_Extract_Targets.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/Vectors/Extract/Vector_Extract.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Types/VUZ_Matrix4.h"

namespace VUZ {

namespace {

// The axes are stored as columns, so the row index varies here and the column stays fixed. The
// double entries are narrowed to float.
CPoint3f Column(const CMatrix3& m, int i)
{
    return CPoint3f(static_cast<float>(m.m[0][i]), static_cast<float>(m.m[1][i]), static_cast<float>(m.m[2][i]));
}

// Runs the analysis anew on each call and returns the full matrix; callers wanting several axes
// should keep it and take columns from it.
CMatrix3 Axes(CPointSet& ps)
{
    CMatrix3 m;
    ps.Analyse.ComputePrincipalAxes(&m);
    return m;
}

void CheckPointer(const void* p, const char* function, const char* param)
{
    if (!p)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, param, "Null Pointer");
}

CPoint3f Side(const CVector& v)
{
    const CPoint3d s = v.m_Direction * v.m_dMagnitude;
    return CPoint3f(s);
}

// Adds in double and rounds to float at the end, so a large origin does not swallow a short side
// before the sum is made.
CPoint3f Offset(const CPoint3d& o, const CPoint3f& by) { return CPoint3f(o + CPoint3d(by)); }

} // namespace

void CPointSet_Extract::BoundingBoxPoints(CPointSet* pExtractedBoundingBoxPts) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Extract::BoundingBoxPoints";
    VUZ_FRAME_BEGIN(kFunc)
    CPointSet* const target = pExtractedBoundingBoxPts;
    extract_detail::CheckTarget(target, kFunc, "pExtractedBoundingBoxPts");
    // Read before the target is emptied, so that the source may be the target.
    const CPoint3f m = m_pointSet.GetMin(), M = m_pointSet.GetMax();
    // Each face is walked round its edge, so neighbours in the list share a box edge, and corner i
    // + 4 lies above corner i. For x in 0 to 1 and y in 0 to 2 the lower face runs (0, 0), (0, 2),
    // (1, 2), (1, 0).
    const CPoint3f corners[8] = {{m.x, m.y, m.z}, {m.x, M.y, m.z}, {M.x, M.y, m.z}, {M.x, m.y, m.z},
                                 {m.x, m.y, M.z}, {m.x, M.y, M.z}, {M.x, M.y, M.z}, {M.x, m.y, M.z}};
    target->Reset();
    // One section of eight points must exist before the indexed writes below.
    target->CheckSpace(1, 8, PTS_DATA_PTS);
    CPointSet_Section& to = target->GetSection(0);
    for (int i = 0; i < 8; ++i)
        to.set_Pts(i, corners[i]);
    VUZ_FRAME_END
}

void CPointSet_Extract::OrientedBoundingBoxPts(CPointSet* pOBBPts) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Extract::OrientedBoundingBoxPts";
    VUZ_FRAME_BEGIN(kFunc)
    CheckPointer(pOBBPts, kFunc, "pOBBPts");
    // Holders for the three side vectors the analysis fills in; they last for this call only.
    const Working<CVector> v1, v2, v3;
    m_pointSet.Analyse.ComputeOrientedBoundingBox(v1.Get(), v2.Get(), v3.Get());
    const CPoint3f s1 = Side(*v1), s2 = Side(*v2), s3 = Side(*v3);
    // The sides start from a common corner, so the origin of the first is enough. With the sides
    // and origin copied out, the target may be emptied even if it is the point set being measured.
    const CPoint3d o = v1->m_Origin;
    pOBBPts->Reset();
    // This order is not a walk round a face: index 3 is the corner diagonal to index 0, and index
    // 5 is s2 + s3, ahead of s1 + s3. Code that joins corners by index cannot share its table with
    // BoundingBoxPoints.
    const CPoint3f corners[8] = {CPoint3f(o),   Offset(o, s1),      Offset(o, s2),      Offset(o, s1 + s2),
                                 Offset(o, s3), Offset(o, s2 + s3), Offset(o, s1 + s3), Offset(o, (s1 + s2) + s3)};
    for (const CPoint3f& p : corners)
        pOBBPts->Modify.AddPoint(p, false);
    VUZ_FRAME_END
}

CPoint3f CPointSet_Extract::PrincipalAxis(int32_t which_axis) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Extract::PrincipalAxis")
    if (which_axis < 0 || which_axis > 2)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "which_axis", "Parameter out of range");
    // The index is checked first because Column does not check it.
    return Column(Axes(m_pointSet), which_axis);
    VUZ_FRAME_END
}

void CPointSet_Extract::PrincipalAxes(CLineSet* pExtractedPrincipalAxes) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Extract::PrincipalAxes";
    VUZ_FRAME_BEGIN(kFunc)
    CLineSet* const lines = pExtractedPrincipalAxes;
    CheckPointer(lines, kFunc, "pExtractedPrincipalAxes");
    if (!IsLineSetType(lines))
        VUZ_THROW_P(ZPK_INVALID_POINTER, kFunc, "pExtractedPrincipalAxes", "Invalid Pointer");
    const CMatrix3 M = Axes(m_pointSet);
    const CPoint3f c = m_pointSet.GetCenMass();
    CPoint3f a[3];
    // Both ends start at the centre, so lo is never above 0 and hi never below it. One parameter
    // therefore cannot move both, which is why the else below loses nothing.
    double lo[3] = {0.0, 0.0, 0.0}, hi[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < 3; ++i)
        a[i] = Column(M, i);
    for (int k = 0; k < m_pointSet.GetNumSec(); ++k) {
        const CPointSet_Section& section = m_pointSet.GetSection(k);
        for (int j = 0; j < section.GetNumPts(); ++j)
            for (int i = 0; i < 3; ++i) {
                // The parameter counts along the axis from the centre. Projections -2, 1 and 4
                // leave lo at -2 and hi at 4, and the line runs from c - 2a to c + 4a.
                const double t = CIntersect::LineParameterOfPoint(section.get_Pts(j), c, a[i]);
                if (t < lo[i])
                    lo[i] = t;
                else if (t > hi[i])
                    hi[i] = t;
            }
    }
    // Uses the double matrix entries and not the float copies in a, so rounding happens once, at
    // the end.
    auto along = [&](int i, double t) {
        return CPoint3f(static_cast<float>(c.x + t * M.m[0][i]), static_cast<float>(c.y + t * M.m[1][i]),
                        static_cast<float>(c.z + t * M.m[2][i]));
    };
    for (int i = 0; i < 3; ++i) {
        // The new line's index is needed to colour it, as the set may already hold other lines.
        const int index = lines->Modify.AddLine(along(i, lo[i]), along(i, hi[i]));
        lines->Modify.SetColour(index, i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f);
    }
    VUZ_FRAME_END
}

// Reduces the fit to two dimensions: points become coordinates along the first two axes, a circle
// is fitted to those, and its centre is carried back into space. The outputs are written after the
// fit, and pReference may be null.
void CPointSet_Extract::Circle(CPoint3f* pCentreFittedCircle, double* p_radius, CPoint3f* pNormal,
                               CPoint3f* pReference) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Extract::Circle";
    VUZ_FRAME_BEGIN(kFunc)
    CheckPointer(pCentreFittedCircle, kFunc, "pCentreFittedCircle");
    CheckPointer(p_radius, kFunc, "p_radius");
    CheckPointer(pNormal, kFunc, "pNormal");
    const CMatrix3 M = Axes(m_pointSet);
    const CPoint3f a0 = Column(M, 0), a1 = Column(M, 1);
    const CPoint3f c = m_pointSet.GetCenMass();
    // Sized once for the points of all sections; next runs on across section ends so that each
    // point gets its own slot.
    CZPK_Array<CPoint2f> uv(m_pointSet.GetNumPts());
    int next = 0;
    for (int k = 0; k < m_pointSet.GetNumSec(); ++k) {
        const CPointSet_Section& section = m_pointSet.GetSection(k);
        for (int j = 0; j < section.GetNumPts(); ++j, ++next) {
            const CPoint3f& p = section.get_Pts(j);
            uv[next] = CPoint2f(static_cast<float>(CIntersect::LineParameterOfPoint(p, c, a0)),
                                static_cast<float>(CIntersect::LineParameterOfPoint(p, c, a1)));
        }
    }
    // Receives the centre along axis 0, the centre along axis 1, and the radius, in that order.
    double fit[3];
    CMisc::BestFitCircle(uv.Count(), uv.GetArray(), fit);
    // Moves one coordinate along one axis, rounding to float after each move. With c.x = 10,
    // fit[0] = 2, a0.x = 1, fit[1] = 3 and a1.x = 0, the centre's x goes from 10 to 12 and stays
    // there.
    auto step = [](float from, double t, float along) { return static_cast<float>(from + t * along); };
    *pCentreFittedCircle = CPoint3f(step(step(c.x, fit[0], a0.x), fit[1], a1.x),
                                    step(step(c.y, fit[0], a0.y), fit[1], a1.y),
                                    step(step(c.z, fit[0], a0.z), fit[1], a1.z));
    *p_radius = fit[2];
    *pNormal = Column(M, 2);
    if (pReference)
        *pReference = a0;
    VUZ_FRAME_END
}

void CPointSet_Extract::Sphere(CPoint3f* pCentrePt, double* p_radius) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Extract::Sphere";
    VUZ_FRAME_BEGIN(kFunc)
    CheckPointer(pCentrePt, kFunc, "pCentrePt");
    CheckPointer(p_radius, kFunc, "p_radius");
    // Holds the centre's x, y and z, then the radius.
    double fit[4];
    // The fit wants one contiguous array. Several sections are gathered into a temporary, while a
    // single section is passed directly without a copy.
    if (m_pointSet.GetNumSec() > 1) {
        CZPK_Array<CPoint3f> pts;
        pts.SetMemStep(m_pointSet.GetNumPts());
        for (int k = 0; k < m_pointSet.GetNumSec(); ++k) {
            const CPointSet_Section& section = m_pointSet.GetSection(k);
            for (int j = 0; j < section.GetNumPts(); ++j)
                pts.PushBack(section.get_Pts(j));
        }
        // An empty array refuses GetArray, so null is passed with a count of 0 and the fit decides
        // what to do.
        CMisc::BestFitSphere(pts.Count(), pts.Count() ? pts.GetArray() : nullptr, fit);
    } else {
        // This branch also takes a point set with no sections, where GetSection(0) raises the
        // error.
        const CPointSet_Section& section = m_pointSet.GetSection(0);
        CMisc::BestFitSphere(section.GetNumPts(), section.get_Pts(), fit);
    }
    *pCentrePt = CPoint3f(static_cast<float>(fit[0]), static_cast<float>(fit[1]), static_cast<float>(fit[2]));
    *p_radius = fit[3];
    VUZ_FRAME_END
}

} // namespace VUZ
