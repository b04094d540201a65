// The strip between two polylines.
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_JoinList.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Parts.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Structures/PointSet/VUZ_PointSet_Section.h"

#include <cstring>

namespace VUZ {

namespace {

// Compares bit patterns, not values: 0.0 and -0.0 count as different, while a NaN equals itself if
// its bits agree.
bool SameBits(const CPoint3f& p, const CPoint3f& q)
{
    return std::memcmp(&p.x, &q.x, sizeof(float)) == 0 && std::memcmp(&p.y, &q.y, sizeof(float)) == 0 &&
           std::memcmp(&p.z, &q.z, sizeof(float)) == 0;
}

// Nearest index of the other line; ties keep the lowest index.
int Nearest(const CPoint3f& p, int count, const CJoinListElement* other)
{
    // Element 0 is read before the loop, so the other line needs at least one point.
    int best = 0;
    double bestDist = PointDistance(p, *other[0].point);
    for (int j = 1; j < count; ++j) {
        const double d = PointDistance(p, *other[j].point);
        if (d < bestDist) {
            bestDist = d;
            best = j;
        }
    }
    return best;
}

// Chains the elements by rising index. For four elements next becomes 1, 2, 3, -1 on an open line
// and 1, 2, 3, 0 on a closed one; -1 marks an end. The count must be at least 1.
void OrderForwards(int count, CJoinListElement* E, bool closed)
{
    for (int i = 0; i < count; ++i) {
        E[i].next = i + 1;
        E[i].previous = i - 1;
    }
    E[0].previous = closed ? count - 1 : -1;
    E[count - 1].next = closed ? 0 : -1;
}

// The reversed ring: for four elements next becomes 3, 0, 1, 2 and previous 1, 2, 3, 0. It has no
// open form.
void OrderBackwards(int count, CJoinListElement* E)
{
    for (int j = 0; j < count; ++j) {
        E[j].next = j - 1;
        E[j].previous = j + 1;
    }
    E[0].next = count - 1;
    E[count - 1].previous = 0;
}

// The walk state shared by both strips: the current points and the rule choosing the next step.
struct Walk {
    CJoinListElement* A;
    CJoinListElement* B;
    int ia;
    int ib;
    // Set once a line has reached the end of the current section, normally its next mutual point;
    // from then on only the other line advances.
    bool doneA = false;
    bool doneB = false;

    bool StepAlongA() const
    {
        // Both candidate triangles share the edge between the current points, so the shorter new
        // cross edge wins: 2.0 to A's next point against 3.0 to B's next point steps along A, and
        // a tie does too. Both next indices must be valid here.
        if (!doneA && !doneB)
            return PointDistance(*B[ib].point, *A[A[ia].next].point) <=
                   PointDistance(*A[ia].point, *B[B[ib].next].point);
        // With one line done the other must move. Callers stop when both are done, so that case
        // does not reach this line.
        return doneB;
    }
};

// Sizes the list to n elements, element i at point(i); the first element.
template <class Point>
CJoinListElement* Elements(CZPK_Array<CJoinListElement>& list, int n, Point point)
{
    // The elements store addresses, not copies, so the source lines must outlive the list.
    list.CheckSpace(n);
    CJoinListElement* e = list.GetArray();
    for (int i = 0; i < list.Count(); ++i)
        e[i].point = point(i);
    return e;
}

} // namespace

CJoinList::CJoinList(){VUZ_FRAME_TRACE("VUZ::CJoinList::CJoinList")}

CJoinList::~CJoinList()
{
    VUZ_FRAME_TRACE("VUZ::CJoinList::~CJoinList")
}

void CJoinList::TriangulateBetweenClosedPolyLines(const CLineSet& a, const CLineSet& b, CTriangulation* out)
{
    VUZ_FRAME_BEGIN("VUZ::CJoinList::TriangulateBetweenClosedPolyLines")
    CZPK_Array<CJoinListElement> A, B;
    // Only the start of each line is taken; the ring closes through the links, not through a
    // repeated point.
    CJoinListElement* pa = Elements(A, a.GetNumLines(), [&a](int i) { return &a.get_Lines(i).start; });
    CJoinListElement* pb = Elements(B, b.GetNumLines(), [&b](int j) { return &b.get_Lines(j).start; });
    int direction = 0;
    // Must come before the strip is built, which relies on the mutual marks and the next indices
    // set here.
    CalculateLinks(A.Count(), pa, B.Count(), pb, &direction, true);
    CreateTriangulationClosed(A.Count(), pa, B.Count(), pb, out);
    out->SetRenderType(RENDER_SOLID);
    VUZ_FRAME_END
}

void CJoinList::TriangulateBetweenOpenPolyLines(const CPointSet_Section& a, const CPointSet_Section& b,
                                                CTriangulation* out)
{
    VUZ_FRAME_BEGIN("VUZ::CJoinList::TriangulateBetweenOpenPolyLines")
    CZPK_Array<CJoinListElement> A, B;
    CJoinListElement* pa = Elements(A, a.GetNumPts(), [&a](int i) { return &a.get_Pts(i); });
    CJoinListElement* pb = Elements(B, b.GetNumPts(), [&b](int j) { return &b.get_Pts(j); });
    int direction = 0;
    // The direction found has no effect on open lines: both are walked from index 0 upwards.
    CalculateLinks(A.Count(), pa, B.Count(), pb, &direction, false);
    CreateTriangulationOpen(A.Count(), pa, B.Count(), pb, out);
    out->SetRenderType(RENDER_SOLID);
    VUZ_FRAME_END
}

void CJoinList::CalculateLinks(int countA, CJoinListElement* A, int countB, CJoinListElement* B, int* pDirection,
                               bool closed)
{
    VUZ_FRAME_BEGIN("VUZ::CJoinList::CalculateLinks")
    for (int i = 0; i < countA; ++i) {
        A[i].link = Nearest(*A[i].point, countB, B);
        A[i].mutual = false;
    }
    for (int j = 0; j < countB; ++j) {
        B[j].link = Nearest(*B[j].point, countA, A);
        B[j].mutual = false;
    }
    for (int i = 0; i < countA; ++i) {
        // A pair is mutual when each point is the other's nearest. These pairs cut the strip into
        // sections, and a point belongs to at most one.
        if (B[A[i].link].link == i) {
            A[i].mutual = true;
            B[A[i].link].mutual = true;
        }
    }
    // Successive mutual pairs vote on whether B runs the same way as A. Links 0, 2, 5, 1 give +1,
    // +1, -1, a sum of 1 and so direction 1. A tie, or fewer than two pairs, gives -1.
    int sum = 0;
    for (int i = 0, last = -1; i < countA; ++i) {
        if (!A[i].mutual)
            continue;
        if (last >= 0)
            sum += A[i].link - A[last].link >= 1 ? 1 : -1;
        last = i;
    }
    *pDirection = sum >= 1 ? 1 : -1;

    OrderForwards(countA, A, closed);
    if (closed && *pDirection == -1)
        OrderBackwards(countB, B);
    else
        OrderForwards(countB, B, closed);
    VUZ_FRAME_END
}

void CJoinList::CreateTriangulationClosed(int countA, CJoinListElement* A, int countB, CJoinListElement* B,
                                          CTriangulation* out)
{
    VUZ_FRAME_BEGIN("VUZ::CJoinList::CreateTriangulationClosed")
    CTriangulation_Merge_Parts merger(countA + countB);
    const auto add = [&merger](const CPoint3f& p, const CPoint3f& q, const CPoint3f& r) {
        // Drops triangles with two coinciding corners, as where the polylines touch; the walk
        // still advances.
        if (!SameBits(p, q) && !SameBits(q, r) && !SameBits(r, p))
            merger.Add(p, q, r);
    };
    // Starting on a mutual pair lets both lines begin a section together.
    int start = 0;
    while (start < countA && !A[start].mutual)
        ++start;
    Walk w{A, B, start, A[start].link};
    int stepsA = 0, stepsB = 0;
    // One pass covers one section. Both lines have equally many mutual points, so they complete
    // their rounds in the same pass.
    while (stepsA < countA && stepsB < countB) {
        w.doneA = false;
        w.doneB = false;
        while (!(w.doneA && w.doneB)) {
            if (w.StepAlongA()) {
                const int na = A[w.ia].next;
                // The corner order here and in the B step makes consecutive triangles run through
                // their common edge in opposite directions, which keeps the winding uniform.
                add(*A[w.ia].point, *B[w.ib].point, *A[na].point);
                w.ia = na;
                ++stepsA;
                if (A[na].mutual)
                    w.doneA = true;
            } else {
                const int nb = B[w.ib].next;
                add(*B[nb].point, *A[w.ia].point, *B[w.ib].point);
                w.ib = nb;
                ++stepsB;
                if (B[nb].mutual)
                    w.doneB = true;
            }
        }
    }
    merger.ConstructTriangulation(out);
    VUZ_FRAME_END
}

void CJoinList::CreateTriangulationOpen(int countA, CJoinListElement* A, int countB, CJoinListElement* B,
                                        CTriangulation* out)
{
    VUZ_FRAME_BEGIN("VUZ::CJoinList::CreateTriangulationOpen")
    out->CheckSpace(countA + countB, countA + countB - 2);
    CPoint3f* pts = out->get_Pts();
    CTriangle* tris = out->get_Tris();
    // Cleared first because the walk links only neighbours within the strip; its outer sides stay
    // null.
    for (int t = 0; t < countA + countB - 2; ++t)
        for (int k = 0; k < 3; ++k)
            tris[t].set_t(k, nullptr);
    for (int i = 0; i < countA; ++i)
        pts[i] = *A[i].point;
    // B's points follow A's, hence the countA offset in the indices passed to write.
    for (int j = 0; j < countB; ++j)
        pts[countA + j] = *B[j].point;

    Walk w{A, B, 0, 0};
    int made = 0;
    bool prevAlongA = false;
    const auto write = [&](int p, int q, int r, bool alongA) {
        CTriangle& t = tris[made];
        t.set_pt1(pts + p);
        t.set_pt2(pts + q);
        t.set_pt3(pts + r);
        t.set_flag(true);
        if (made > 0) {
            CTriangle& prev = tris[made - 1];
            // An A step meets its predecessor on side 0 and leaves side 1 for its successor; a B
            // step does the reverse. prevAlongA therefore picks the side on the previous triangle.
            t.set_t(alongA ? 0 : 1, &prev);
            prev.set_t(prevAlongA ? 1 : 0, &t);
        }
        prevAlongA = alongA;
        ++made;
    };
    for (;;) {
        if (w.ia >= countA - 1 && w.ib >= countB - 1)
            break;
        // A new section reopens a line only at an inner point. At its last point it stays done,
        // because next is -1 there and must not be followed.
        if (w.ia != 0 && w.ia != countA - 1)
            w.doneA = false;
        // A single point has no next, so the strip becomes a fan around it.
        if (countA == 1)
            w.doneA = true;
        if (w.ib != 0 && w.ib != countB - 1)
            w.doneB = false;
        if (countB == 1)
            w.doneB = true;
        while (!(w.doneA && w.doneB)) {
            if (w.StepAlongA()) {
                const int na = A[w.ia].next;
                // With three points in A, the first step from 0, 0 writes 0, 3, 1 along A, or 4,
                // 0, 3 along B.
                write(w.ia, countA + w.ib, na, true);
                w.ia = na;
                // The end of the line closes a section too, since the last point need not be
                // mutual.
                if (A[na].mutual || A[na].next == -1)
                    w.doneA = true;
            } else {
                const int nb = B[w.ib].next;
                write(countA + nb, w.ia, countA + w.ib, false);
                w.ib = nb;
                if (B[nb].mutual || B[nb].next == -1)
                    w.doneB = true;
            }
        }
    }
    VUZ_FRAME_END
}

} // namespace VUZ
