/*
 * Smooths points, normals and closest-point parameters by averaging each value with its two
 * neighbours in the same section. The averaging methods copy all values before each sweep, so the
 * order of the points has no influence, while the minimum angle methods work in place and do
 * depend on it. The methods for the whole set that call a per-section one first check that all
 * sections hold enough points, so that no section fails after others have changed. Point smoothing
 * runs across the seam of a closed section; normals and parameters keep their first and last
 * values in each section.
 */
#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <vector>

namespace VUZ {

namespace {

// Without this bound a minimum angle of pi or more keeps every interior point eligible forever.
constexpr int kMaxMinAngleSweeps = 1000;

// Sums in double precision, so that rounding to float happens once, at the end.
CPoint3f Mean3(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c)
{
    CPoint3d sum(a);
    sum += CPoint3d(b);
    sum += CPoint3d(c);
    return CPoint3f(static_cast<float>(sum.x / 3.0), static_cast<float>(sum.y / 3.0), static_cast<float>(sum.z / 3.0));
}

// The normals, else the closest normals, of a section; null with neither.
CPoint3f* NormalsOf(CPointSet_Section& section)
{
    // The pointer leads into the section's own array, so SmoothNormals changes the section by
    // writing through it.
    if (CPoint3f* n = section.get_Nms())
        return n;
    return section.get_CNm();
}

} // namespace

void CPointSet_Modify::SmoothScansAveAtSection(int passes, int section_index)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::SmoothScansAveAtSection";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSectionIndex(section_index, kFunc);
    CPointSet_Section& section = m_pointSet.GetSection(section_index);
    const int n = section.GetNumPts();
    const bool closed = section.get_Pts(n - 1) == section.get_Pts(0); // empty: ZPK_INDEX_OUT_OF_RANGE
    // A single point equals itself and counts as closed, so m is 0, no pass does anything and the
    // point is written back unchanged.
    const int m = closed ? n - 1 : n;
    std::vector<CPoint3f> copy(static_cast<std::size_t>(m));
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = 0; i < m; ++i)
            copy[static_cast<std::size_t>(i)] = section.get_Pts(i);
        // Open sections keep both ends; closed ones wrap round, with the last distinct point as
        // the neighbour of point 0. Open heights 0, 3, 0 become 0, 1, 0 after one pass.
        for (int i = closed ? 0 : 1; i < (closed ? m : m - 1); ++i)
            section.set_Pts(i, Mean3(copy[static_cast<std::size_t>(CMisc::WrapArrayIndex(i - 1, m))],
                                     copy[static_cast<std::size_t>(i)],
                                     copy[static_cast<std::size_t>(CMisc::WrapArrayIndex(i + 1, m))]));
    }
    // The closing duplicate is left out of the passes and has to follow point 0 for the section to
    // stay closed.
    if (closed)
        section.set_Pts(n - 1, section.get_Pts(0));
    VUZ_FRAME_END
}

// The sections are independent of each other. Checking them all first matters because an empty one
// would otherwise throw after earlier sections had been smoothed.
void CPointSet_Modify::SmoothScansAve(int passes)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::SmoothScansAve";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSectionsHoldPoints(1, kFunc);
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s)
        SmoothScansAveAtSection(passes, s);
    VUZ_FRAME_END
}

// Pulls an interior point to the mean of itself and its neighbours wherever the angle at it is
// below min_angle. Each move changes the angles of the neighbouring points, which is why the
// sweeps repeat until one finds nothing to do, unless once is set.
void CPointSet_Modify::SmoothMinAngleAtSection(float min_angle, int section_index, bool once)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::SmoothMinAngleAtSection";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSectionIndex(section_index, kFunc);
    // Compared in radians against a range written in degrees, as callers pass it; NaN passes.
    if (static_cast<double>(min_angle) < 0.000001 || static_cast<double>(min_angle) > 180.0 - 0.000001)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "min_angle", "Parameter out of range");
    CPointSet_Section& section = m_pointSet.GetSection(section_index);
    const int n = section.GetNumPts();
    const bool closed = section.get_Pts(n - 1) == section.get_Pts(0); // empty: ZPK_INDEX_OUT_OF_RANGE
    for (int sweep = 1;; ++sweep) {
        bool changed = false;
        for (int i = 1; i + 1 < n; ++i) {
            // From the second interior point on, a may already have been moved in this sweep, so
            // sharp corners are flattened progressively along the section.
            const CPoint3f& a = section.get_Pts(i - 1);
            const CPoint3f& b = section.get_Pts(i);
            const CPoint3f& c = section.get_Pts(i + 1);
            if (CAngle::FromThreePoints(a, b, c) < min_angle) {
                section.set_Pts(i, (a + b + c) / 3.0f);
                changed = true;
            }
        }
        // Point n - 2 is the neighbour before the seam, since n - 1 repeats point 0. Both copies
        // are set alike to keep the section closed, and changed stays as it was, so the seam does
        // not prolong the loop.
        if (closed) {
            // The seam is averaged in every sweep, without the angle test.
            const CPoint3f seam = (section.get_Pts(n - 2) + section.get_Pts(0) + section.get_Pts(1)) / 3.0f;
            section.set_Pts(0, seam);
            section.set_Pts(n - 1, seam);
        }
        if (once || !changed)
            break;
        // Comes after the test for an unchanged sweep, so settling in the very last sweep gives no
        // warning. The points keep the positions reached so far.
        if (sweep == kMaxMinAngleSweeps) {
            Output.Warning("Minimum angle smoothing stopped after %d sweeps", kMaxMinAngleSweeps);
            break;
        }
    }
    VUZ_FRAME_END
}

void CPointSet_Modify::SmoothMinAngle(float min_angle, bool once)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::SmoothMinAngle";
    VUZ_FRAME_BEGIN(kFunc)
    // Every section is closed or holds two points, else the seam step fails half-way.
    CheckSectionsHoldPoints(2, kFunc);
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s)
        SmoothMinAngleAtSection(min_angle, s, once);
    VUZ_FRAME_END
}

void CPointSet_Modify::SmoothNormals(int passes)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::SmoothNormals";
    VUZ_FRAME_BEGIN(kFunc)
    CPointSet_Section* head = m_pointSet.GetHead();
    if (!head)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "m_pointSet.GetHead()", "Null Pointer");
    // Only the first section must have normals of either kind; later ones without are skipped in
    // both loops below.
    if (!head->get_Nms() && !head->get_CNm())
        VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED_15, kFunc, "", "Point set section has no normals or closest normals info.");
    const int ns = m_pointSet.GetNumSec();
    // One buffer for the whole set: the point i of a section is at base + i, where base is the
    // number of points in the sections before it.
    std::vector<CPoint3f> work(static_cast<std::size_t>(m_pointSet.GetNumPts()));
    // Each requested pass is ten sweeps, so passes = 2 runs 20.
    for (int iter = 0; iter < passes * 10; ++iter) {
        // In the step expression base has to grow before s does, as it needs the count of the
        // section just finished. Sections of 3 and 4 points start at 0 and 3.
        for (int s = 0, base = 0; s < ns; base += m_pointSet.GetSection(s).GetNumPts(), ++s) {
            CPointSet_Section& section = m_pointSet.GetSection(s);
            if (const CPoint3f* nm = NormalsOf(section))
                for (int i = 0; i < section.GetNumPts(); ++i)
                    work[static_cast<std::size_t>(base + i)] = nm[i];
        }
        for (int s = 0, base = 0; s < ns; base += m_pointSet.GetSection(s).GetNumPts(), ++s) {
            CPointSet_Section& section = m_pointSet.GetSection(s);
            CPoint3f* nm = NormalsOf(section);
            if (!nm)
                continue;
            // Leaving out the first and last normal also keeps k - 1 and k + 1 inside this
            // section's part of the buffer.
            for (int i = 1; i + 1 < section.GetNumPts(); ++i) {
                const std::size_t k = static_cast<std::size_t>(base + i);
                CPoint3d sum(work[k - 1]);
                sum += CPoint3d(work[k]);
                sum += CPoint3d(work[k + 1]);
                sum /= 3.0;
                // The mean of unit vectors is shorter than one unless they agree: (1,0,0), (1,0,0)
                // and (0,1,0) average to a length of about 0.75. Without normalising, the normals
                // would shrink from sweep to sweep.
                nm[i] = CPoint3f(sum).Normalise();
            }
        }
    }
    VUZ_FRAME_END
}

// Changes the stored parameters only; the points stay where they are. The buffer is laid out as in
// SmoothNormals, but one pass is a single sweep.
void CPointSet_Modify::SmoothParameters(int passes)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::SmoothParameters";
    VUZ_FRAME_BEGIN(kFunc)
    CPointSet_Section* head = m_pointSet.GetHead();
    if (!head)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "m_pointSet.GetHead()", "Null Pointer");
    if (!head->get_CUV())
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "m_pointSet.GetHead()->CUV", "Null Pointer");
    const int ns = m_pointSet.GetNumSec();
    // A later section with points but no parameters fails in the first fill, before any change.
    for (int s = 0; s < ns; ++s)
        if (m_pointSet.GetSection(s).GetNumPts() > 0 && !m_pointSet.GetSection(s).get_CUV())
            VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, kFunc);
    std::vector<CPoint2f> work(static_cast<std::size_t>(m_pointSet.GetNumPts()));
    for (int pass = 0; pass < passes; ++pass) {
        // The whole set is copied before anything is written, so each average uses values from the
        // previous pass only.
        for (int s = 0, base = 0; s < ns; base += m_pointSet.GetSection(s).GetNumPts(), ++s) {
            const CPointSet_Section& section = m_pointSet.GetSection(s);
            for (int i = 0; i < section.GetNumPts(); ++i)
                work[static_cast<std::size_t>(base + i)] = section.get_CUV(i);
        }
        for (int s = 0, base = 0; s < ns; base += m_pointSet.GetSection(s).GetNumPts(), ++s) {
            CPointSet_Section& section = m_pointSet.GetSection(s);
            // The end parameters of each section stay fixed, and sections with fewer than three
            // points are left as they are. For u = 0, 0.6, 0.3 the middle value becomes 0.3.
            for (int i = 1; i + 1 < section.GetNumPts(); ++i) {
                const std::size_t k = static_cast<std::size_t>(base + i);
                section.set_CUV(i, CPoint2f((work[k - 1].u + work[k].u + work[k + 1].u) / 3.0f,
                                            (work[k - 1].v + work[k].v + work[k + 1].v) / 3.0f));
            }
        }
    }
    VUZ_FRAME_END
}

} // namespace VUZ
