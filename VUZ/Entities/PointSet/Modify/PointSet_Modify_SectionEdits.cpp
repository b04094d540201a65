// Per-section edits: restart, reversal, projection, translation, smoothing, thinning and even
// re-spacing of the points.
#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <vector>

namespace VUZ {

namespace {

// Closed means that the last point repeats the first exactly, with no tolerance. The test n > 1
// keeps a single point from counting as closed and an empty section from being read.
bool IsClosed(const CPointSet_Section& s)
{
    const int n = s.GetNumPts();
    return n > 1 && s.get_Pts(n - 1) == s.get_Pts(0);
}

// In a set without sections the upper limit is -1, so every index is refused. The caller passes
// its own name and line, so the exception points there and not to this helper.
void CheckSection(const CPointSet& ps, int section_index, const char* function, long line)
{
    if (section_index < 0 || section_index > ps.GetNumSec() - 1)
        detail::ThrowParam(ZPK_PARAMETER_OUT_OF_RANGE, function, "section_index", "Parameter out of range",
                           VUZ_SOURCE_FILE, line, VUZ_SOURCE_STAMP);
}

} // namespace

// Rotates the points of the only section so that point_index comes first. In the closed section A
// B C D A, index 2 gives C D A B and then C again to close it.
void CPointSet_Modify::SetStartPoint(int point_index)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::SetStartPoint";
    VUZ_FRAME_BEGIN(kFunc)
    if (m_pointSet.GetNumSec() != 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "m_pointSet.GetNumSec()", "Parameter out of range");
    CPointSet_Section& sec = m_pointSet.GetSection(0);
    const int n = sec.GetNumPts();
    if (point_index < 0 || point_index > n - 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "point_index", "Parameter out of range");
    if (point_index == 0)
        return;
    const bool closed = IsClosed(sec);
    // The number of distinct points, without the repeated closing one. Rotating over n instead
    // would carry the duplicate into the middle of the section.
    const int m = closed ? n - 1 : n;
    // Catches the closing point of a closed section: index n - 1 equals m, wraps to 0 and is
    // already the start. m cannot be 0 here, because a single point has only index 0, which
    // returned above.
    if (point_index % m == 0)
        return;
    // The rotation reads from a copy, since writing in place would overwrite points that are still
    // to be read.
    const CPointSet_Section old(sec);
    for (int i = 0; i < m; ++i)
        sec.CopyElement(i, (point_index + i) % m, &old);
    // A null source copies within the section itself, whose element 0 is by now the new start.
    if (closed)
        sec.CopyElement(m, 0, nullptr);
    VUZ_FRAME_END
}

void CPointSet_Modify::ReverseScanDirection()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::ReverseScanDirection")
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s)
        m_pointSet.GetSection(s).Reverse();
    VUZ_FRAME_END
}

void CPointSet_Modify::ProjectToPlaneXY()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::ProjectToPlaneXY")
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        CPointSet_Section& sec = m_pointSet.GetSection(s);
        for (int i = 0; i < sec.GetNumPts(); ++i) {
            CPoint3f p = sec.get_Pts(i);
            p.z = 0.0f;
            sec.set_Pts(i, p);
        }
    }
    VUZ_FRAME_END
}

void CPointSet_Modify::Translate(CPoint3f offset)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::Translate")
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        CPointSet_Section& sec = m_pointSet.GetSection(s);
        for (int i = 0; i < sec.GetNumPts(); ++i)
            sec.set_Pts(i, sec.get_Pts(i) + offset);
    }
    VUZ_FRAME_END
}

// Replaces an interior point by the mean of itself and its neighbours wherever the angle at it is
// below min_angle. Sweeps repeat until one finds no such angle, or stop after the first if single
// is set.
void CPointSet_Modify::SmoothMinAngle(float min_angle, bool single)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::SmoothMinAngle")
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        CPointSet_Section& sec = m_pointSet.GetSection(s);
        const int n = sec.GetNumPts();
        if (n < 3)
            continue;
        const bool closed = IsClosed(sec);
        bool changed = true;
        while (changed) {
            changed = false;
            for (int i = 1; i <= n - 2; ++i) {
                // Points are changed in place, so from the second interior point on, a may already
                // be smoothed in this sweep. The result therefore depends on the direction of the
                // points.
                const CPoint3f a = sec.get_Pts(i - 1), b = sec.get_Pts(i), c = sec.get_Pts(i + 1);
                if (CAngle::FromThreePoints(a, b, c) < min_angle) {
                    sec.set_Pts(i, (a + b + c) / 3.0f);
                    changed = true;
                }
            }
            // Point n - 1 repeats point 0, so the neighbour before the seam is n - 2. Both copies
            // get the same value to keep the section closed, and changed is not set, so the seam
            // alone never causes another sweep.
            if (closed) {
                const CPoint3f seam = (sec.get_Pts(n - 2) + sec.get_Pts(0) + sec.get_Pts(1)) / 3.0f;
                sec.set_Pts(0, seam);
                sec.set_Pts(n - 1, seam);
            }
            if (single)
                break;
        }
    }
    VUZ_FRAME_END
}

void CPointSet_Modify::SmoothScansAveAtSection(int passes, int section_index)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::SmoothScansAveAtSection";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSection(m_pointSet, section_index, kFunc, __LINE__);
    CPointSet_Section& sec = m_pointSet.GetSection(section_index);
    // The point read next is discarded; the read is there for its index check, which an empty
    // section fails with index -1.
    const int n = sec.GetNumPts();
    (void)sec.get_Pts(n - 1);
    const bool closed = IsClosed(sec);
    const int m = closed ? n - 1 : n;
    std::vector<CPoint3f> copy(static_cast<size_t>(m));
    for (int pass = 0; pass < passes; ++pass) {
        // Each pass averages from a snapshot, so no point sees a neighbour already moved in the
        // same pass.
        for (int i = 0; i < m; ++i)
            copy[i] = sec.get_Pts(i);
        // An open section keeps its two end points. A closed one is averaged all round: in A B C D
        // A, m is 4 and point 0 becomes the mean of D, A and B.
        for (int i = closed ? 0 : 1; i < (closed ? m : m - 1); ++i) {
            const CPoint3f& a = copy[CMisc::WrapArrayIndex(i - 1, m)];
            const CPoint3f& b = copy[i];
            const CPoint3f& c = copy[CMisc::WrapArrayIndex(i + 1, m)];
            const double x = (static_cast<double>(a.x) + b.x + c.x) / 3.0;
            const double y = (static_cast<double>(a.y) + b.y + c.y) / 3.0;
            const double z = (static_cast<double>(a.z) + b.z + c.z) / 3.0;
            sec.set_Pts(i, CPoint3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
        }
    }
    // The closing point lies outside the first m and is not touched by the passes, so it is
    // brought back in line with point 0 here.
    if (closed)
        sec.set_Pts(n - 1, sec.get_Pts(0));
    VUZ_FRAME_END
}

// Thins the section in place and returns how many points fewer it has. Point i is the last one
// kept and i + s the one under test, so s - 1 points have been dropped so far. For x = 0, 1, 2, 3,
// 4, 5 and a distance of 2, the loop keeps 0, 2, 4; the last point 5 is then added back, and 2 is
// returned.
int CPointSet_Modify::ReduceDataDistBasedAtSection(float min_distance, int section_index)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::ReduceDataDistBasedAtSection";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSection(m_pointSet, section_index, kFunc, __LINE__);
    CPointSet_Section& sec = m_pointSet.GetSection(section_index);
    const int n = sec.GetNumPts();
    if (n < 1)
        return 0;
    const float D = static_cast<float>(static_cast<double>(min_distance) * min_distance);
    int i = 0, s = 1;
    while (i + s < n) {
        const CPoint3f& p = sec.get_Pts(i);
        const CPoint3f& q = sec.get_Pts(i + s);
        const double dx = static_cast<double>(p.x) - q.x, dy = static_cast<double>(p.y) - q.y,
                     dz = static_cast<double>(p.z) - q.z;
        const float d = static_cast<float>(dx * dx + dy * dy + dz * dz);
        // A point exactly at the minimum distance is kept, and so is one whose distance is not a
        // number.
        if (!(d < D)) {
            if (s > 1)
                sec.CopyElement(i + 1, i + s, nullptr);
            ++i;
        } else {
            ++s;
        }
    }
    // Must be read before the count shrinks. Slot n - 1 still holds the original last point,
    // because elements are only copied to a lower index than they came from.
    const CPoint3f last = sec.get_Pts(n - 1);
    int removed = s - 1;
    if (removed > 0)
        sec.DecrementNumPts(removed);
    // The end of the section is preserved even if it lies closer than the minimum distance to the
    // point before it.
    if (!(sec.get_Pts(sec.GetNumPts() - 1) == last)) {
        sec.AddPoint(last);
        --removed;
    }
    return removed;
    VUZ_FRAME_END
}

// Moves the interior points to equal steps of arc length along the original polyline; the count
// and both end points stay. For x = 0, 1, 4 the total is 4, so the middle point goes to length 2,
// a third of the way from 1 to 4.
void CPointSet_Modify::SpacePointsUniformly()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::SpacePointsUniformly")
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        CPointSet_Section& sec = m_pointSet.GetSection(s);
        const int n = sec.GetNumPts();
        if (n < 3)
            continue;
        // Interpolation reads these original positions while the section is being overwritten.
        std::vector<CPoint3f> pts(static_cast<size_t>(n));
        std::vector<double> len(static_cast<size_t>(n), 0.0);
        for (int i = 0; i < n; ++i)
            pts[i] = sec.get_Pts(i);
        for (int i = 1; i < n; ++i)
            len[i] = len[i - 1] + PointDistance(pts[i - 1], pts[i]);
        const double total = len[n - 1];
        // Skips sections whose points all coincide, and those whose length is not a number.
        if (!(total > 0.0))
            continue;
        int k = 0;
        for (int i = 1; i < n - 1; ++i) {
            float t = static_cast<float>(i / (n - 1.0));
            if (t > 1.0f)
                t = 1.0f;
            const double target = t * total;
            // Targets grow with i, so k never has to go back. The limit n - 2 keeps k + 1 a valid
            // index.
            while (k < n - 2 && len[k + 1] < target)
                ++k;
            // Coinciding neighbours give a zero span; f is then 0 to avoid the division.
            const double span = len[k + 1] - len[k];
            const float f = span > 0.0 ? static_cast<float>((target - len[k]) / span) : 0.0f;
            sec.set_Pts(i, pts[k] + (pts[k + 1] - pts[k]) * f);
        }
    }
    VUZ_FRAME_END
}

} // namespace VUZ
