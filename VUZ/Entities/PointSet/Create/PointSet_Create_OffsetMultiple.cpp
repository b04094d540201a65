/*
 * Builds a series of closed outlines that grow from the second profile towards the first. A
 * distance field around the first profile is contoured at rising distances; the pieces inside the
 * first profile and not wholly inside the second are chained, joined to the second profile's loop
 * and added as one section per distance to a shared result set. Geometry is kept in floats, while
 * inside tests and chaining use scaled integer copies, so a changed end point needs Rescale. The
 * result set is found again through the live entity list under a mutex.
 */
#include "VUZ/Entities/PointSet/Create/PointSet_Create_OffsetMultiple.h"

#include "VUZ/Entities/PointSet/Create/PointSet_Create_Offset2D.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <list>
#include <mutex>
#include <vector>

namespace VUZ {

namespace {

// Integer units per unit of length. kLimit is the largest int32_t, 2147483647, divided by this
// scale, so a coordinate within it fits after scaling.
constexpr double kScale = 10000000.0;
constexpr double kLimit = 214.7483647;

using Loop = std::deque<sScaledLineSeg>;

// Held by identity only: looked up among the live point sets before any use.
std::recursive_mutex g_resultMutex;
CPointSet* g_pResult = nullptr;

// Compares addresses only while walking the live list, so a deleted result is never dereferenced.
// Returns null when the result is gone or lies on the recycle layer. Callers hold g_resultMutex.
CPointSet* LiveResult()
{
    detail::EntityAccessGuard lock;
    CLayer* recycle = CLayer::GetRecycleLayer();
    for (auto* p = CParallelLinkListElement<CPointSet>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext()) {
        CPointSet* ps = CParallelLinkListElement<CPointSet>::GetPtr(p);
        if (ps == g_pResult)
            return ps->GetLayer() == recycle && recycle ? nullptr : ps;
    }
    return nullptr;
}

bool Same(int32_t ax, int32_t ay, int32_t bx, int32_t by) { return ax == bx && ay == by; }

// Odd count of crossings of the downward ray from (x, y) to (x, yLow).
bool Inside(int32_t x, int32_t y, int32_t yLow, const std::vector<sScaledLineSeg>& list)
{
    const int32_t p[2] = {x, y}, q[2] = {x, yLow};
    int count = 0;
    for (const sScaledLineSeg& s : list) {
        if ((s.m_iStartX > x && s.m_iEndX > x) || (s.m_iStartX < x && s.m_iEndX < x))
            continue;
        // A segment end on the ray is counted when the other end has the smaller x; other cases go
        // to the crossing test. For a ray at x = 5 from y = 10 to 0, a segment from (5, 3) to (2,
        // 4) counts here.
        const bool startOn = s.m_iStartX == x && yLow <= s.m_iStartY && s.m_iStartY <= y;
        const bool endOn = s.m_iEndX == x && yLow <= s.m_iEndY && s.m_iEndY <= y;
        if (startOn && s.m_iEndX < x)
            ++count;
        else if (endOn && s.m_iStartX < x)
            ++count;
        else {
            const int32_t a[2] = {s.m_iStartX, s.m_iStartY}, b[2] = {s.m_iEndX, s.m_iEndY};
            if (SegmentsCross2D(p, q, a, b))
                ++count;
        }
    }
    return (count & 1) != 0;
}

std::vector<sScaledLineSeg> Segments(const CPointSet& ps)
{
    std::vector<sScaledLineSeg> out;
    for (int s = 0; s < ps.GetNumSec(); ++s) {
        const CPointSet_Section& sec = ps.GetSection(s);
        // A section of n points gives n - 1 segments and sections are not linked, so an outline is
        // closed only if its last point repeats the first.
        for (int k = 0; k + 1 < sec.GetNumPts(); ++k)
            out.emplace_back(sec.get_Pts(k), sec.get_Pts(k + 1));
    }
    return out;
}

// Signed trapezoid sum. The unit square walked (0,0), (0,1), (1,1), (1,0) gives 0 + 1 + 0 + 0 = 1;
// walked the other way it gives -1.
float Area(const Loop& loop)
{
    float sum = 0.0f;
    for (const sScaledLineSeg& s : loop)
        sum += (s.m_End.x - s.m_Start.x) * (s.m_Start.y + s.m_End.y) / 2.0f;
    return sum;
}

void ReverseLoop(Loop& loop)
{
    Loop r;
    for (sScaledLineSeg s : loop) {
        s.Reverse();
        // Pushing to the front reverses the order as well as each segment: A-B, B-C becomes C-B,
        // B-A.
        r.push_front(s);
    }
    loop.swap(r);
}

// Clockwise (x right, y up): a positive sum.
float Clockwise(Loop& loop)
{
    float sum = Area(loop);
    if (sum < 0.0f) {
        ReverseLoop(loop);
        sum = -sum;
    }
    return sum;
}

void CheckRange(const CPointSet& ps, double limit, const char* name)
{
    for (int s = 0; s < ps.GetNumSec(); ++s) {
        const CPointSet_Section& sec = ps.GetSection(s);
        for (int k = 0; k < sec.GetNumPts(); ++k) {
            const CPoint3f& p = sec.get_Pts(k);
            // Written as a negated "within" test so that NaN is refused too. This has to pass
            // before any segment is built, because converting an out-of-range value to int32_t is
            // undefined.
            if (!(std::fabs(p.x) <= limit && std::fabs(p.y) <= limit))
                VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, "VUZ::COffsetMultiple::OffsetMultiple", name,
                            "Parameter out of range");
        }
    }
}

// E's segments from index from to index to (wrapping), the first starting at head and the last
// ending at tail.
std::vector<sScaledLineSeg> Run(const Loop& E, int from, int to, const CPoint3f& head, const CPoint3f& tail)
{
    std::vector<sScaledLineSeg> run;
    const int n = static_cast<int>(E.size());
    // With four segments, from 3 to 1 visits 3, 0, 1. Equal indices give a single segment that
    // takes both new ends.
    for (int i = from;; i = (i + 1) % n) {
        run.push_back(E[i]);
        if (i == to)
            break;
    }
    run.front().m_Start = head;
    run.back().m_End = tail;
    for (sScaledLineSeg& s : run)
        s.Rescale();
    return run;
}

CPoint2f UV(const CPoint3f& p) { return CPoint2f(p.x, p.y); }

} // namespace

sScaledLineSeg::sScaledLineSeg(const CPoint3f& start, const CPoint3f& end) : m_Start(start), m_End(end)
{
    Rescale();
}

void sScaledLineSeg::Rescale()
{
    m_iStartX = static_cast<int32_t>(m_Start.x * kScale);
    m_iStartY = static_cast<int32_t>(m_Start.y * kScale);
    m_iEndX = static_cast<int32_t>(m_End.x * kScale);
    m_iEndY = static_cast<int32_t>(m_End.y * kScale);
}

void sScaledLineSeg::Reverse()
{
    std::swap(m_Start, m_End);
    std::swap(m_iStartX, m_iEndX);
    std::swap(m_iStartY, m_iEndY);
}

CPointSet* COffsetMultiple::GetResultPointSet()
{
    std::lock_guard<std::recursive_mutex> lock(g_resultMutex);
    return LiveResult();
}

void COffsetMultiple::OffsetMultiple(CPointSet* first, CPointSet* second)
{
    static constexpr const char* kFunc = "VUZ::COffsetMultiple::OffsetMultiple";
    VUZ_FRAME_BEGIN(kFunc)
    if (!first)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "first", "Null Pointer");
    if (!second)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "second", "Null Pointer");
    if (first->GetNumSec() < 1 || first->GetNumPts() <= 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "first", "No points in pointset");
    // Contour pieces reach 0.75 beyond the first profile and the rays 1.0 below it.
    CheckRange(*first, kLimit - 1.0, "first");
    CheckRange(*second, kLimit, "second");

    // All later edits are made on these local sets, not on the caller's.
    CPointSet p1(kFreeEntity), p2(kFreeEntity);
    p1 = *first;
    p2 = *second;
    p1.Debug.DisplayIdenticalConsecutive();
    p2.Debug.DisplayIdenticalConsecutive();
    p1.Modify.CloseProfile();
    p2.Modify.CloseProfile();

    COffset2D field;
    {
        // The field measures distance to points, not to segments, so it takes the first section's
        // points before the chord reduction below. Further sections do not shape it.
        const CPointSet_Section& sec = p1.GetSection(0);
        std::vector<CPoint3f> pts;
        for (int k = 0; k < sec.GetNumPts(); ++k)
            pts.push_back(sec.get_Pts(k));
        field.AddPoints(static_cast<int>(pts.size()), pts.data());
    }
    // Changing the cell size frees the grid, so it comes before the nodes are evaluated. The node
    // values then serve every distance in the loop.
    field.SetCellSize(0.05f);
    field.CalcAllNodes();

    // Scales with the first profile and applies to both: an extent diagonal of 100 gives 0.001.
    const float tol = (p1.GetMax() - p1.GetMin()).Mag() / 100000.0f;
    p1.Modify.ReduceDataChordBased(tol);
    p2.Modify.ReduceDataChordBased(tol);
    const std::vector<sScaledLineSeg> A = Segments(p1), B = Segments(p2);
    const int32_t yLow = static_cast<int32_t>((p1.GetMin().y - 1.0) * kScale);
    const float yFirst = p1.GetSection(0).get_Pts(0).y;

    for (int k = 0;; ++k) {
        // Distances run 0.2, 0.225, 0.25 and so on. The loop has no fixed count; it ends when a
        // contour is empty or none of its pieces pass the filters.
        const float d = 0.2f + static_cast<float>(k) * 0.025f;
        field.CalcSegmentsAtValue(d);
        CPointSet_Section pairs;
        field.GetPointPairs(&pairs);
        if (pairs.GetNumPts() == 0)
            break;
        std::list<sScaledLineSeg> C;
        for (int m = 0; m + 1 < pairs.GetNumPts(); m += 2) {
            CPoint3f a = pairs.get_Pts(m), b = pairs.get_Pts(m + 1);
            a.z = b.z = 0.0f;
            const sScaledLineSeg s(a, b);
            // The field has no sign, so contours appear on both sides of the first profile; this
            // keeps the inner ones.
            if (!Inside(s.m_iStartX, s.m_iStartY, yLow, A) || !Inside(s.m_iEndX, s.m_iEndY, yLow, A))
                continue;
            // A piece with just one end inside the second profile stays, because its crossing with
            // that profile is where the chain is joined later.
            if (Inside(s.m_iStartX, s.m_iStartY, yLow, B) && Inside(s.m_iEndX, s.m_iEndY, yLow, B))
                continue;
            C.push_back(s);
        }
        if (C.empty())
            break;

        std::vector<Loop> chains;
        // Each chain starts from one piece and grows at either end, turning a piece round when its
        // direction does not fit. The scan restarts after each match, since the erase invalidates
        // the iterator and the chain's end has moved.
        while (!C.empty()) {
            Loop D{C.front()};
            C.pop_front();
            for (bool grown = true; grown;) {
                grown = false;
                for (auto it = C.begin(); it != C.end(); ++it) {
                    sScaledLineSeg s = *it;
                    const sScaledLineSeg &head = D.front(), &tail = D.back();
                    // Ends must agree exactly in integer units; there is no tolerance.
                    if (Same(s.m_iStartX, s.m_iStartY, tail.m_iEndX, tail.m_iEndY))
                        D.push_back(s);
                    else if (Same(s.m_iEndX, s.m_iEndY, tail.m_iEndX, tail.m_iEndY)) {
                        s.Reverse();
                        D.push_back(s);
                    } else if (Same(s.m_iStartX, s.m_iStartY, head.m_iStartX, head.m_iStartY)) {
                        s.Reverse();
                        D.push_front(s);
                    } else if (Same(s.m_iEndX, s.m_iEndY, head.m_iStartX, head.m_iStartY))
                        D.push_front(s);
                    else
                        continue;
                    C.erase(it);
                    grown = true;
                    break;
                }
            }
            chains.push_back(std::move(D));
        }

        // Every distance starts afresh from the second profile, and the chains of one pass are
        // merged into this loop in turn.
        Loop E(B.begin(), B.end());
        bool result = false;
        for (Loop& chain : chains) {
            if (chain.size() < 3)
                continue;
            int startHit = -1, endHit = -1;
            CPoint2f startAt, endAt;
            // Takes the first loop segment met by the chain's first piece and the first met by its
            // last piece. The search stops once both are found.
            for (int i = 0; i < static_cast<int>(E.size()) && (startHit < 0 || endHit < 0); ++i) {
                const sScaledLineSeg& e = E[i];
                if (e.m_Start == e.m_End)
                    continue;
                CPoint2f at;
                if (startHit < 0 && CIntersect::LineSegToLineSeg2D(UV(e.m_Start), UV(e.m_End), UV(chain.front().m_Start),
                                                                    UV(chain.front().m_End), &at)) {
                    startHit = i;
                    startAt = at;
                }
                if (endHit < 0 && CIntersect::LineSegToLineSeg2D(UV(e.m_Start), UV(e.m_End), UV(chain.back().m_Start),
                                                                  UV(chain.back().m_End), &at)) {
                    endHit = i;
                    endAt = at;
                }
            }
            // Moves the chain's end onto the crossing so that it meets the loop without an
            // overhang.
            if (startHit >= 0) {
                chain.front().m_Start.x = startAt.u;
                chain.front().m_Start.y = startAt.v;
                chain.front().Rescale();
            }
            if (endHit >= 0) {
                chain.back().m_End.x = endAt.u;
                chain.back().m_End.y = endAt.v;
                chain.back().Rescale();
            }
            if (startHit >= 0 && endHit >= 0) {
                // Both ends on one segment leave no run to exchange, so the chain is passed over
                // and the loop stays as it is.
                if (startHit == endHit)
                    continue;
                const CPoint3f firstPt = chain.front().m_Start, lastPt = chain.back().m_End;
                // The two ways round: F returns along the loop's run from startHit to endHit,
                // reversed; G returns along the run from endHit on to startHit. Both are closed
                // through firstPt and lastPt.
                Loop F(chain.begin(), chain.end()), G(chain.begin(), chain.end());
                for (sScaledLineSeg s : Run(E, startHit, endHit, firstPt, lastPt)) {
                    s.Reverse();
                    F.push_front(s);
                }
                for (const sScaledLineSeg& s : Run(E, endHit, startHit, lastPt, firstPt))
                    G.push_back(s);
                // The larger area wins. If a chain adds a bump of 2 to a loop of 10, one candidate
                // measures 12 and the other 2, so the 12 is kept. Either way the new loop is
                // clockwise.
                const float sumF = Clockwise(F), sumG = Clockwise(G);
                E = sumF > sumG ? F : G;
            } else if (startHit < 0 && endHit < 0) {
                // A chain that meets the loop at neither end replaces it, turned clockwise first.
                if (chains.size() > 1)
                    Output.Warning("Profile intersection error");
                Clockwise(chain);
                E = chain;
            } else
                Output.Warning("Odd intersection pairs - on pass %d", k);

            int startSeg = -1;
            // Looks for a segment that does not fall and spans the height of the first profile's
            // first point. The last match wins, and the rotation makes it the loop's first
            // segment.
            for (int i = 0; i < static_cast<int>(E.size()); ++i)
                if (E[i].m_Start.y <= yFirst && yFirst <= E[i].m_End.y)
                    startSeg = i;
            if (startSeg < 0) {
                Output.Warning("Start point not found");
                continue;
            }
            std::rotate(E.begin(), E.begin() + startSeg, E.end());
            result = true;
        }
        // No chain got as far as a start segment, so this distance adds no section and the next
        // one is tried.
        if (!result)
            continue;

        CPointSet_Section section;
        section.AddPoint(E.front().m_Start);
        for (const sScaledLineSeg& s : E)
            section.AddPoint(s.m_End);
        // Held from the look-up to the added section, so two threads cannot each create a result
        // set. While the set is alive, later distances and later calls add to it.
        std::lock_guard<std::recursive_mutex> lock(g_resultMutex);
        CPointSet* out = LiveResult();
        if (!out) {
            out = new CPointSet();
            g_pResult = out;
        }
        out->Modify.AddSection(section, nullptr);
        out->SetRenderType(RENDER_POLYLINES);
        out->UnlockIfCreator();
        Output.Redraw();
    }
    VUZ_FRAME_END
}

} // namespace VUZ
