/*
 * Turns the lines of a line set into points or into connected polylines. PolyLines copies the
 * lines to a work line set, drops those without length, lets ChainSegments order the rest and
 * writes one new line set per chain. ChainSegments is static and works on plain segments alone, so
 * other code can chain segments without a line set. The source line set is only read.
 */
#include "VUZ/Entities/LineSet/Extract/LineSet_Extract.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <deque>

namespace VUZ {

// Greedy chaining on exactly equal end points. The last untaken segment starts a chain, which then
// grows at either end until a full scan finds nothing that fits. With 0-1, 2-1 and 2-3, the chain
// starts as 2-3, takes 2-1 turned round to 1-2 at the front, then 0-1 before it, giving 0-1-2-3.
std::vector<std::vector<CLineSegment3f>> CLineSet_Extract::ChainSegments(std::vector<CLineSegment3f>& remaining)
{
    // Segments taken are only marked: erasing them from the middle moved every later one, each move
    // a store that asks the range records for its array. The scan still meets the untaken segments
    // in the erasing loop's order, so the chains are the same.
    std::vector<std::vector<CLineSegment3f>> chains;
    std::deque<CLineSegment3f> chain;
    const std::size_t n = remaining.size();
    std::vector<char> taken(n, 0);
    std::size_t left = n;
    std::size_t first = 0; // no untaken segment before it
    std::size_t end = n;   // none at or after it
    // Marks segment i and draws in both bounds past taken segments. While any segment is left,
    // first and end - 1 therefore both name untaken ones, which makes end - 1 a valid start for
    // the next chain.
    const auto take = [&](std::size_t i) {
        taken[i] = 1;
        --left;
        while (first < end && taken[first])
            ++first;
        while (end > first && taken[end - 1])
            --end;
    };
    while (left > 0) {
        if (chain.empty()) {
            chain.push_back(remaining[end - 1]);
            take(end - 1);
        }
        bool joined = false;
        do {
            joined = false;
            // Fetched again for each scan, since every join replaces one of the two end segments.
            const CLineSegment3f& F = chain.front();
            const CLineSegment3f& K = chain.back();
            for (std::size_t i = first; i < end; ++i) {
                if (taken[i])
                    continue;
                CLineSegment3f c = remaining[i];
                int where = 0; // 1 back, 2 front
                // The second half of each test turns away a segment that would run straight back
                // over the end segment, such as B-A after A-B, or repeat it.
                if (c.start == K.end && c.end != K.start)
                    where = 1;
                else if (c.end == F.start && c.start != F.end)
                    where = 2;
                else if (c.end == K.end && c.start != K.start) {
                    c.SwapPoints();
                    where = 1;
                } else if (c.start == F.start && c.end != F.end) {
                    c.SwapPoints();
                    where = 2;
                }
                if (where) {
                    take(i);
                    if (where == 1)
                        chain.push_back(c);
                    else
                        chain.push_front(c);
                    // The scan starts over after a join, because a segment passed over earlier may
                    // fit the new end.
                    joined = true;
                    break;
                }
            }
        } while (joined && left > 0);
        chains.emplace_back(chain.begin(), chain.end());
        chain.clear();
    }
    remaining.clear();
    return chains;
}

void CLineSet_Extract::PointSet(CPointSet* pts) const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Extract::PointSet")
    if (!pts)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pts", "Null Pointer");
    const int n = m_lineSet.GetNumLines();
    pts->Reset();
    // Lines joined end to end share their inner points, so three lines need four points. The
    // starts of later lines are not stored.
    pts->CheckSpace(1, n + 1, 1);
    CPointSet_Section& s = pts->GetSection(0);
    // Without lines the one point stays at the origin.
    if (n > 0) {
        s.set_Pts(0, m_lineSet.get_Lines(0).start);
        for (int i = 0; i < n; ++i)
            s.set_Pts(i + 1, m_lineSet.get_Lines(i).end);
    }
    VUZ_FRAME_END
}

void CLineSet_Extract::PointSet_MidPoint(CPointSet* pts) const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Extract::PointSet_MidPoint")
    if (!pts)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pts", "Null Pointer");
    const int n = m_lineSet.GetNumLines();
    pts->Reset();
    pts->CheckSpace(1, n, 1);
    CPointSet_Section& s = pts->GetSection(0);
    for (int i = 0; i < n; ++i) {
        const CLineSegment3f& l = m_lineSet.get_Lines(i);
        s.set_Pts(i,
                  CPoint3f((l.start.x + l.end.x) / 2.0f, (l.start.y + l.end.y) / 2.0f, (l.start.z + l.end.z) / 2.0f));
    }
    VUZ_FRAME_END
}

int CLineSet_Extract::PolyLines(CZPK_ObjectList<CLineSet>* polylines, bool remove_duplicates) const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Extract::PolyLines")
    if (!polylines)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "polylines", "Null Pointer");
    // Declared outside the block so that the chains outlive the work line set, which is gone
    // before the first output line set is made.
    std::vector<std::vector<CLineSegment3f>> chains;
    {
        // An ordinary listed line set: it takes a name while it lives.
        CLineSet work;
        // The branches carry different data: removing duplicates passes on the points alone, while
        // Copy keeps colours and end values as well.
        if (remove_duplicates)
            m_lineSet.Modify.RemoveDuplicateLines(&work);
        else
            work.Copy(m_lineSet);
        std::vector<CLineSegment3f> remaining;
        remaining.reserve(static_cast<std::size_t>(work.GetNumLines()));
        for (int i = 0; i < work.GetNumLines(); ++i) {
            const CLineSegment3f& l = work.get_Lines(i);
            // A segment without length would pass the join tests at a chain end it touches and add
            // a piece that leads nowhere.
            if (l.start != l.end)
                remaining.push_back(l);
        }
        chains = ChainSegments(remaining);
    }
    for (const auto& chain : chains) {
        CLineSet* out = polylines->New();
        for (const CLineSegment3f& s : chain)
            out->Modify.AddLine(s);
    }
    // The list is not emptied first, so line sets it already held are counted too.
    return polylines->Count();
    VUZ_FRAME_END
}

} // namespace VUZ
