// Parts of a point set copied into another: thinned copies, section ends, plane crossings, the
// stored closest points, scans of constant coordinate and a random sample.
#include "VUZ/Entities/PointSet/Extract/PointSet_Extract.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointLinked.h"
#include "VUZ/Entities/PointSet/Extract/PointSet_Extract_Targets.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

namespace VUZ {

using extract_detail::CExtractSource;
using extract_detail::CheckTarget;

namespace {

// The lower bound matters as much as the upper: a step of 0 would keep the loops below from
// advancing. With `most` at 0 no step passes, so an empty source is refused too.
void CheckStep(int32_t step, int32_t most, const char* function)
{
    if (step < 1 || step > most)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "step_over", "Parameter out of range");
}

void CheckOneSection(const CPointSet& ps, const char* function)
{
    if (ps.GetNumSec() != 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "m_pointSet.GetNumSec()", "Parameter out of range");
}

// Division rounded up, because index 0 is always taken. Ten points with step 3 give (10 + 2) / 3 =
// 4, the indices 0, 3, 6 and 9; no points give 0.
int TakenCount(int count, int step) { return (count + step - 1) / step; }

} // namespace

// One step thins both the sections and the points within them. With step 2, five sections of 7
// points yield sections 0, 2 and 4 with 4 points each.
void CPointSet_Extract::SubsetPoints(int32_t step_over, CPointSet* pExtractedPts) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Extract::SubsetPoints";
    VUZ_FRAME_BEGIN(kFunc)
    CheckStep(step_over, m_pointSet.GetNumPts(), kFunc);
    // Has to be built before the reset below, which would otherwise empty the data about to be
    // read when source and target are the same.
    const CExtractSource source(m_pointSet, pExtractedPts, kFunc, "pExtractedPts");
    const CPointSet& src = source.Get();
    pExtractedPts->Reset();
    for (int k = 0; k < src.GetNumSec(); k += step_over) {
        const CPointSet_Section& from = src.GetSection(k);
        // Sized exactly, so j runs through the slots without a gap while i jumps by the step.
        CPointSet_Section taken(TakenCount(from.GetNumPts(), step_over), PTS_DATA_PTS, nullptr, nullptr);
        for (int i = 0, j = 0; i < from.GetNumPts(); i += step_over, ++j)
            taken.set_Pts(j, from.get_Pts(i));
        pExtractedPts->Modify.AddSection(taken, nullptr);
    }
    VUZ_FRAME_END
}

namespace {
// The thinning copies check the target, then the step against `most` (points or sections), and
// read from a source that stays valid when the target is the point set itself.
template <class Take>
void ThinnedCopy(const CPointSet& ps, int32_t step_over, int32_t most, CPointSet* pExtractedPts, const char* function,
                 Take take)
{
    CheckTarget(pExtractedPts, function, "pExtractedPts");
    CheckStep(step_over, most, function);
    // The take callback must read from the point set it is handed and not from m_pointSet, since
    // it empties the target before copying.
    const CExtractSource source(ps, pExtractedPts);
    take(source.Get());
}
} // namespace

// Counts first and copies second, so that the single target section can be sized in one step. The
// stride starts again in each section: sizes 5 and 4 with step 3 take indices 0, 3 and 0, 3.
void CPointSet_Extract::EveryNthPoint(int32_t step_over, CPointSet* pExtractedPts) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Extract::EveryNthPoint";
    VUZ_FRAME_BEGIN(kFunc)
    ThinnedCopy(m_pointSet, step_over, m_pointSet.GetNumPts(), pExtractedPts, kFunc, [&](const CPointSet& src) {
        int total = 0;
        for (int k = 0; k < src.GetNumSec(); ++k)
            total += TakenCount(src.GetSection(k).GetNumPts(), step_over);
        pExtractedPts->Reset();
        // An accepted step means there is at least one point, hence a first section to read the
        // kinds from. Points are added to the flags whatever that section reports.
        pExtractedPts->CheckSpace(1, total, src.GetSection(0).FindFlags() | PTS_DATA_PTS);
        CPointSet_Section& to = pExtractedPts->GetSection(0);
        int next = 0;
        for (int k = 0; k < src.GetNumSec(); ++k) {
            const CPointSet_Section& from = src.GetSection(k);
            // The target index next carries on over section ends, while i belongs to the current
            // section.
            for (int i = 0; i < from.GetNumPts(); i += step_over)
                to.CopyElement(next++, i, &from);
        }
    });
    VUZ_FRAME_END
}

// Here the limit is the number of sections, and whole sections are copied with whatever kinds they
// hold. Five sections with step 2 give 0, 2 and 4.
void CPointSet_Extract::EveryNthScan(int32_t step_over, CPointSet* pExtractedPts) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Extract::EveryNthScan";
    VUZ_FRAME_BEGIN(kFunc)
    ThinnedCopy(m_pointSet, step_over, m_pointSet.GetNumSec(), pExtractedPts, kFunc, [&](const CPointSet& src) {
        pExtractedPts->Reset();
        for (int k = 0; k < src.GetNumSec(); k += step_over)
            pExtractedPts->Modify.AddSection(src.GetSection(k), nullptr);
    });
    VUZ_FRAME_END
}

void CPointSet_Extract::ScanStartAndEndPoints(CPointSet* pExtractedScanStartAndEndPts) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Extract::ScanStartAndEndPoints";
    VUZ_FRAME_BEGIN(kFunc)
    CPointSet* const target = pExtractedScanStartAndEndPts;
    const CExtractSource source(m_pointSet, target, kFunc, "pExtractedScanStartAndEndPts");
    const CPointSet& src = source.Get();
    const int s = src.GetNumSec();
    // Every section must have ends before the target is resized.
    for (int i = 0; i < s; ++i)
        (void)src.GetSection(i).get_Pts(0);
    // Slots 0 to s - 1 take the first points and s to 2s - 1 the last ones, so the ends of section
    // i are at i and s + i. With 3 sections, section 1 fills slots 1 and 4. A one-point section
    // supplies that point to both.
    target->CheckSpace(1, 2 * s, PTS_DATA_PTS);
    CPointSet_Section& to = target->GetSection(0);
    for (int i = 0; i < s; ++i) {
        const CPointSet_Section& from = src.GetSection(i);
        to.set_Pts(i, from.get_Pts(0));
        to.set_Pts(s + i, from.get_Pts(from.GetNumPts() - 1));
    }
    VUZ_FRAME_END
}

void CPointSet_Extract::CrossSectionPoints(const CPlane3f& plane, CPointSet* pExtractedCrossSectionPts) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Extract::CrossSectionPoints";
    VUZ_FRAME_BEGIN(kFunc)
    CPointSet* const target = pExtractedCrossSectionPts;
    const CExtractSource source(m_pointSet, target, kFunc, "pExtractedCrossSectionPts");
    const CPointSet& src = source.Get();
    target->Reset();
    const CPoint3f origin = plane.GetOrigin(), normal = plane.GetNormal();
    for (int k = 0; k < src.GetNumSec(); ++k) {
        const CPointSet_Section& section = src.GetSection(k);
        // Each segment joins a point to the one before it, so sections with fewer than two points
        // add nothing, and no segment links one section to the next.
        for (int i = 1; i < section.GetNumPts(); ++i) {
            CPoint3f crossing;
            // The one-sided rule keeps a vertex lying on the plane from counting twice as the
            // polyline passes through. Heights -1, 0, 1 give a crossing for the first segment and
            // none for the second, which has no end below.
            if (CIntersect::LineSegToPlane(section.get_Pts(i - 1), section.get_Pts(i), origin, normal, &crossing) != 0)
                target->Modify.AddPoint(crossing, false);
        }
    }
    VUZ_FRAME_END
}

void CPointSet_Extract::ClosestPoints(CPointSet* pClosestPts) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Extract::ClosestPoints";
    VUZ_FRAME_BEGIN(kFunc)
    CheckTarget(pClosestPts, kFunc, "pClosestPts");
    // Looked up on the point set itself, ahead of the source object, so a refusal here costs no
    // copy.
    const CPointSet_Section* head = m_pointSet.GetHead();
    if (!head || !head->get_CPt())
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "m_pointSet.GetHead()->CPt", "Null Pointer");
    const CExtractSource source(m_pointSet, pClosestPts);
    const CPointSet& src = source.Get();
    // A section holding points must hold a closest point for each before anything is appended.
    for (int k = 0; k < src.GetNumSec(); ++k) {
        const CPointSet_Section& section = src.GetSection(k);
        // Reading the last closest point proves the lower indices as well. Empty sections are
        // passed over because they have no last value.
        if (section.GetNumPts() > 0)
            (void)section.get_CPt(section.GetNumPts() - 1);
    }
    for (int k = 0; k < src.GetNumSec(); ++k) {
        const CPointSet_Section& from = src.GetSection(k);
        // Held by a unique_ptr because the insertion takes a raw pointer and may not adopt the
        // section.
        auto section = std::make_unique<CPointSet_Section>(from.GetNumPts(), PTS_DATA_PTS, nullptr, nullptr);
        for (int i = 0; i < from.GetNumPts(); ++i)
            section->set_Pts(i, from.get_CPt(i));
        pClosestPts->Modify.InsertSection(section.get(), nullptr);
        // An owner shows that the target has taken the section, so the pointer is let go to avoid
        // a double delete. Without an owner the unique_ptr frees it at the end of the pass.
        if (section->GetOwner())
            section.release();
    }
    VUZ_FRAME_END
}

// Splits on consecutive equality and does not sort or merge: z values 1, 1, 2, 1 give three scans
// of 2, 1 and 1 points. A run also ends with its section.
void CPointSet_Extract::ScansInXYZ(int32_t which_axis, CZPK_ObjectList<CPointSet>* pScansList) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Extract::ScansInXYZ";
    VUZ_FRAME_BEGIN(kFunc)
    if (which_axis < 0 || which_axis > 2)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "which_axis", "Parameter out of range");
    if (!pScansList)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "pScansList", "Null Pointer");
    for (int k = 0; k < m_pointSet.GetNumSec(); ++k) {
        const CPointSet_Section& section = m_pointSet.GetSection(k);
        const int n = section.GetNumPts();
        // The run is the half-open range from b to e. As e starts at b + 1, each pass takes at
        // least one point and the loop must end.
        for (int b = 0; b < n;) {
            const float value = section.get_Pts(b).v(which_axis);
            int e = b + 1;
            // The comparison is exact, without a tolerance, so coordinates that differ by a
            // rounding error start a new scan.
            while (e < n && section.get_Pts(e).v(which_axis) == value)
                ++e;
            CPointSet* scan = pScansList->New();
            scan->Reset();
            // The scan gets the same kinds as its section, so CopyElement has somewhere to put
            // each of the point's values.
            scan->CheckSpace(1, e - b, section.FindFlags() | PTS_DATA_PTS);
            CPointSet_Section& to = scan->GetSection(0);
            for (int i = b; i < e; ++i)
                to.CopyElement(i - b, i, &section);
            b = e;
        }
    }
    VUZ_FRAME_END
}

void CPointSet_Extract::RandomPoints(int32_t num_pts, CPointSet* pExtractedPts) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Extract::RandomPoints";
    VUZ_FRAME_BEGIN(kFunc)
    CheckTarget(pExtractedPts, kFunc, "pExtractedPts");
    if (num_pts < 0 || num_pts > m_pointSet.GetNumPts())
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "num_pts", "Parameter out of range");
    CheckOneSection(m_pointSet, kFunc);
    CZPK_Array<CPoint3f> pts;
    // Copies the unflagged points out, which lets the target be the source itself. Indices used
    // from here on refer to pts and not to the section.
    PointArray(&pts, true);
    const CPoint3f* first = pts.GetArray(); // every point flagged: ZPK_NULL_PARAMETER
    // One draw is discarded below and every draw needs a point left.
    if (num_pts > pts.Count() - 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "num_pts", "Parameter out of range");
    // The search starts with the unflagged points as its elements; removing each one drawn is what
    // prevents repeats.
    CClosestPointLinked search(first, pts.Count(), 0);
    // This uses up one element before the sample begins. Of 10 points with 3 flagged, 7 enter the
    // search and at most 6 can be returned.
    search.Remove(search.FindRandom());
    pExtractedPts->Reset();
    pExtractedPts->CheckSpace(1, num_pts, PTS_DATA_PTS);
    CPointSet_Section& to = pExtractedPts->GetSection(0);
    for (int i = 0; i < num_pts; ++i) {
        CLinkedElement* e = search.FindRandom();
        // The element's index is read before the element is removed from the search.
        to.set_Pts(i, pts[e->index]);
        search.Remove(e);
    }
    VUZ_FRAME_END
}

} // namespace VUZ
