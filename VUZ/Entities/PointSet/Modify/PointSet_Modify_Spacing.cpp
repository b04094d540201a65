// Thinning of sections, even re-spacing and re-sampling, and filling of long gaps.
#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/PointSet/ParametricSection.h"

#include <cmath>
#include <vector>

namespace VUZ {

namespace {

// Exact comparison: points one rounding step apart count as different, and a NaN coordinate equals
// nothing.
inline bool SamePoint(const CPoint3f& a, const CPoint3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

inline double SqDistD(const CPoint3f& p, const CPoint3f& q)
{
    // Differences and squares are formed in double, so float coordinates neither overflow nor
    // round early.
    const double dx = static_cast<double>(p.x) - q.x, dy = static_cast<double>(p.y) - q.y,
                 dz = static_cast<double>(p.z) - q.z;
    return dx * dx + dy * dy + dz * dz;
}

// Rounded to float to match the float limit in ReduceDataDistBasedAtSection; points exactly
// min_distance apart along one axis then tie with it instead of falling just under.
inline float SqDistF(const CPoint3f& p, const CPoint3f& q) { return static_cast<float>(SqDistD(p, q)); }

// The parameter of sample i of count, limited to 1; a single sample sits at the start.
inline float SampleParam(int i, int count)
{
    // Without this, a single sample would compute 0 / 0.0 and yield NaN.
    if (count < 2)
        return 0.0f;
    float t = static_cast<float>(i / (count - 1.0));
    return t > 1.0f ? 1.0f : t;
}

void LoadParametric(CParametricSection& para, const CPointSet_Section& sec)
{
    para.ResetSection();
    para.SetPoints(sec.get_Pts(), sec.GetNumPts());
}

} // namespace

// Thins in place: slot i holds the last point kept and i + s is the candidate. For x = 0, 1, 2, 3
// and min_distance 1.5, point 1 is dropped, 2 moves to slot 1, and 3 is dropped but put back as
// the end, leaving 0, 2, 3 and a result of 1. An empty section throws.
int CPointSet_Modify::ReduceDataDistBasedAtSection(float min_distance, int section_index)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::ReduceDataDistBasedAtSection";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSectionIndex(section_index, kFunc);
    CPointSet_Section& sec = m_pointSet.GetSection(section_index);
    const int n = sec.GetNumPts();
    if (n < 1)
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, kFunc);
    // The sign of min_distance drops out in the square. At 0 no distance is below the limit, so
    // nothing is removed.
    const float D = static_cast<float>(static_cast<double>(min_distance) * min_distance);
    int i = 0, s = 1;
    while (i + s < n) {
        const float d = SqDistF(sec.get_Pts(i), sec.get_Pts(i + s));
        // The negated test keeps a point whose distance is NaN.
        if (!(d < D)) {
            if (s > 1)
                sec.CopyElement(i + 1, i + s, nullptr);
            ++i;
        } else {
            ++s;
        }
    }
    // Slot n - 1 still holds the original end, because each copy goes to i + 1, below its source i
    // + s. It must be read before the count shrinks.
    const CPoint3f last = sec.get_Pts(n - 1);
    // The loop ends with i + s == n, so i + 1 points are kept and s - 1 slots are surplus.
    int removed = s - 1;
    if (removed > 0)
        sec.DecrementNumPts(removed);
    // The end of the section survives even when it is nearer than min_distance to the point before
    // it.
    if (!SamePoint(sec.get_Pts(sec.GetNumPts() - 1), last)) {
        sec.AddPoint(last);
        --removed;
    }
    return removed;
    VUZ_FRAME_END
}

int CPointSet_Modify::ReduceDataDistBased(float min_distance)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::ReduceDataDistBased";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSectionsHoldPoints(1, kFunc);
    // The check covers all sections first, since the per-section call throws on an empty one, when
    // earlier sections would already be thinned.
    int total = 0;
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s)
        total += ReduceDataDistBasedAtSection(min_distance, s);
    return total;
    VUZ_FRAME_END
}

// Anchor a stays while the span to a + s grows, and each longer span tests all its inner points
// again. For (0,0), (1,0), (2,0), (2,1) and tolerance 0.1, point 1 is flagged under the line to
// point 2; the line to point 3 passes 0.45 from it, so point 2 becomes the anchor and only point 1
// goes. An empty section returns 0.
int CPointSet_Modify::ReduceDataChordBasedAtSection(float chord_tolerance, int section_index)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::ReduceDataChordBasedAtSection";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSectionIndex(section_index, kFunc);
    CPointSet_Section& sec = m_pointSet.GetSection(section_index);
    const int n = sec.GetNumPts();
    CZPK_Array<bool> removedFlag(n);
    for (int k = 0; k < n; ++k)
        removedFlag[k] = false;
    int a = 0, s = 1;
    for (;;) {
        if (a + s >= n)
            break;
        // Flags the inside of the span that last passed. Indices stay above a and below a + s, so
        // the section's first and last points are never flagged.
        for (int k = a + 1; k <= a + s - 1; ++k)
            removedFlag[k] = true;
        ++s;
        if (a + s >= n)
            break;
        const CPoint3f pa = sec.get_Pts(a);
        const CPoint3f dir = sec.get_Pts(a + s) - pa;
        for (int k = a + 1; k <= a + s - 1; ++k) {
            const double d = CDistance::PointToLine(sec.get_Pts(k), pa, dir, nullptr);
            if (d > chord_tolerance) {
                // The longer span failed, so the end of the previous one is kept as the new
                // anchor.
                a = a + s - 1;
                s = 1;
                break;
            }
        }
    }
    // Compaction runs forward with w <= k, so no kept point is overwritten before it has been
    // moved.
    int w = 0, removed = 0;
    for (int k = 0; k < n; ++k) {
        if (removedFlag[k]) {
            ++removed;
            continue;
        }
        if (w != k)
            sec.CopyElement(w, k, nullptr);
        ++w;
    }
    if (removed > 0)
        sec.DecrementNumPts(removed);
    return removed;
    VUZ_FRAME_END
}

int CPointSet_Modify::ReduceDataChordBased(float chord_tolerance)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::ReduceDataChordBased")
    int total = 0;
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s)
        total += ReduceDataChordBasedAtSection(chord_tolerance, s);
    return total;
    VUZ_FRAME_END
}

void CPointSet_Modify::SpacePointsUniformlyAtSection(int section_index)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::SpacePointsUniformlyAtSection";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSectionIndex(section_index, kFunc);
    CPointSet_Section& sec = m_pointSet.GetSection(section_index);
    const int n = sec.GetNumPts();
    // One point has no length to space along.
    if (n < 2)
        return;
    CParametricSection para;
    LoadParametric(para, sec);
    // The count stays n, so positions are overwritten in place; n = 5 samples at 0, 0.25, 0.5,
    // 0.75 and 1.
    for (int i = 0; i < n; ++i)
        sec.set_Pts(i, para.GetPointAtParameter(SampleParam(i, n)));
    VUZ_FRAME_END
}

void CPointSet_Modify::SpacePointsUniformly()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::SpacePointsUniformly")
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s)
        SpacePointsUniformlyAtSection(s);
    VUZ_FRAME_END
}

// One or two samples use only the parameters 0 and 1; from three on, a sample falls between the
// ends, hence the demand for two points per section.
void CPointSet_Modify::SpacePointsUniformly(int num_pts_each_section)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::SpacePointsUniformly";
    VUZ_FRAME_BEGIN(kFunc)
    if (num_pts_each_section < 1 || num_pts_each_section > 1000000000)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "num_pts_each_section", "Parameter out of range");
    // The parametric section cannot read inside an empty or one-point section: refuse before any
    // section changes.
    CheckSectionsHoldPoints(num_pts_each_section >= 3 ? 2 : 1, kFunc);
    CParametricSection para;
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        CPointSet_Section& sec = m_pointSet.GetSection(s);
        LoadParametric(para, sec);
        // The samples come from para, so it has to be loaded before the section is emptied.
        sec.Reset();
        sec.CheckSpace(num_pts_each_section, PTS_DATA_PTS);
        for (int i = 0; i < num_pts_each_section; ++i)
            sec.set_Pts(i, para.GetPointAtParameter(SampleParam(i, num_pts_each_section)));
        para.ResetSection();
    }
    VUZ_FRAME_END
}

// Interpolates by point index, not by length, so uneven spacing carries over. With n = 3 and m =
// 5, r is 0.5 and the result is point 0, the middle of 0 and 1, point 1, the middle of 1 and 2,
// and point 2.
void CPointSet_Modify::UnifyNumberOfPointsAtSection(int num_pts_in_section, int section_index)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::UnifyNumberOfPointsAtSection";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSectionIndex(section_index, kFunc);
    const int m = num_pts_in_section;
    if (m < 2 || m > 1000000000)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "num_pts_in_section", "Parameter out of range");
    CPointSet_Section& sec = m_pointSet.GetSection(section_index);
    const int n = sec.GetNumPts();
    // Two outputs are just the two ends, which one point can supply; with m >= 3 a single point
    // would make k = -1 below.
    if (n < 1 || (n < 2 && m >= 3))
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, kFunc);
    const float r = static_cast<float>((n - 1.0) / (m - 1.0));
    CPointSet_Section temp(m, PTS_DATA_PTS, nullptr, nullptr);
    temp.set_Pts(0, sec.get_Pts(0));
    for (int j = 1; j <= m - 2; ++j) {
        const float t = static_cast<float>(j) * r;
        int k = static_cast<int>(t);
        // Should rounding bring t up to n - 1, this keeps k + 1 a valid index.
        if (k > n - 2)
            k = n - 2;
        const float f = t - static_cast<float>(k);
        temp.set_Pts(j, sec.get_Pts(k) * (1.0f - f) + sec.get_Pts(k + 1) * f);
    }
    temp.set_Pts(m - 1, sec.get_Pts(n - 1));
    sec.Reset();
    sec.Copy(temp);
    VUZ_FRAME_END
}

void CPointSet_Modify::UnifyNumberOfPoints(int num_pts_in_section)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::UnifyNumberOfPoints";
    VUZ_FRAME_BEGIN(kFunc)
    // A bad count fails on the first section, unchanged; short sections fail before any change.
    if (num_pts_in_section >= 2 && num_pts_in_section <= 1000000000)
        CheckSectionsHoldPoints(num_pts_in_section >= 3 ? 2 : 1, kFunc);
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s)
        UnifyNumberOfPointsAtSection(num_pts_in_section, s);
    VUZ_FRAME_END
}

int CPointSet_Modify::RemoveIdenticalConsecutive()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::RemoveIdenticalConsecutive")
    int removed = 0;
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        CPointSet_Section& sec = m_pointSet.GetSection(s);
        // The same place is compared again after a removal, so a run collapses to one point.
        int i = 0;
        while (i < sec.GetNumPts() - 1) {
            if (SamePoint(sec.get_Pts(i), sec.get_Pts(i + 1))) {
                // The earlier of the pair goes, so the later one stays with its other data. A, A,
                // A, B loses two points.
                sec.RemovePoint(i);
                ++removed;
            } else {
                ++i;
            }
        }
    }
    return removed;
    VUZ_FRAME_END
}

// The first pass measures every gap in the set, the second fills the long ones, reading gaps in
// the same order through g. Gaps 1, 1, 1, 9 give mean 3 and deviation 3.46, so only the 9 is
// filled, with int(9 / 9) + 1 = 2 points, at one and two thirds.
void CPointSet_Modify::ReverseDataReduction()
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::ReverseDataReduction";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSectionsHoldPoints(1, kFunc);
    // A section of n points has n - 1 gaps. An empty section would count as -1 and leave the array
    // too short, which is why the check comes first.
    const int G = m_pointSet.GetNumPts() - m_pointSet.GetNumSec();
    CZPK_Array<double> gaps(G > 0 ? G : 0);
    int g = 0;
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        const CPointSet_Section& sec = m_pointSet.GetSection(s);
        for (int i = 0; i + 1 < sec.GetNumPts(); ++i)
            gaps[g++] = std::sqrt(SqDistD(sec.get_Pts(i), sec.get_Pts(i + 1)));
    }
    double mean = 0.0, sd = 0.0;
    if (G > 0) {
        for (int k = 0; k < G; ++k)
            mean += gaps[k];
        mean /= G;
        for (int k = 0; k < G; ++k)
            sd += (gaps[k] - mean) * (gaps[k] - mean);
        sd = std::sqrt(sd / G);
    }
    Output.ShowText("Point spacing mean = %f, standard deviation = %f", mean, sd);

    int added = 0;
    g = 0;
    CZPK_Array<CPoint3f> pts, nms;
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        CPointSet_Section& sec = m_pointSet.GetSection(s);
        const int n = sec.GetNumPts();
        const bool hasNormals = sec.get_Nms() != nullptr;
        pts.Reset();
        nms.Reset();
        // Insertion overwrites slots whose original points are still needed, so the loop below
        // reads from these copies.
        for (int i = 0; i < n; ++i) {
            pts.PushBack(sec.get_Pts(i));
            if (hasNormals)
                nms.PushBack(sec.get_Nms(i));
        }
        int w = 0, inserted = 0;
        for (int i = 0; i + 1 < n; ++i) {
            const double gap = gaps[g++];
            sec.set_Pts(w, pts[i]);
            if (hasNormals)
                sec.set_Nms(w, nms[i]);
            if (gap > sd) {
                // A gap above sd is above 0, so mean cannot be 0 in this division.
                const int c = static_cast<int>(gap / (3.0 * mean)) + 1;
                inserted += c;
                sec.CheckSpace(n + inserted, hasNormals ? (PTS_DATA_PTS | PTS_DATA_NMS) : PTS_DATA_PTS);
                for (int j = 0; j < c; ++j) {
                    const float f = static_cast<float>(j + 1) / static_cast<float>(c + 1);
                    sec.set_Pts(w + j + 1, pts[i] + (pts[i + 1] - pts[i]) * f);
                    // All points put into one gap share the same averaged normal; only the
                    // position follows f.
                    if (hasNormals)
                        sec.set_Nms(w + j + 1, (nms[i] + nms[i + 1]) / 2.0f);
                }
                w += c;
            }
            // w is now the slot of the gap's far end. The next round writes the same point there
            // again; the last round leaves the section's end at n - 1 + inserted.
            ++w;
            sec.set_Pts(w, pts[i + 1]);
            if (hasNormals)
                sec.set_Nms(w, nms[i + 1]);
        }
        added += inserted;
    }
    Output.ShowText("Total number of points added = %d", added);
    VUZ_FRAME_END
}

} // namespace VUZ
