/*
 * Edits the lines of a line set in place and derives cleaned-up copies of it. Changes to end
 * points finish by marking the cache, since centre and extent depend on them. The projections and
 * clamps pass a small function to ForEachEnd, which does the marking for them.
 * RemoveDuplicateLines and ReduceLineSet leave the source alone and append their result to another
 * line set through its own AddLine.
 */
#include "VUZ/Entities/LineSet/Modify/LineSet_Modify.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/VUZ_ModifyTransforms.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <cmath>
#include <memory>
#include <vector>

namespace VUZ {

namespace {

// The coordinates widen to double before the subtraction, so short segments far from the origin
// keep their precision and the squares of large floats do not overflow.
double Length(const CLineSegment3f& s)
{
    const double dx = static_cast<double>(s.end.x) - s.start.x;
    const double dy = static_cast<double>(s.end.y) - s.start.y;
    const double dz = static_cast<double>(s.end.z) - s.start.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

// Hands f a writable reference to each start and end, then marks the cache once. A point shared by
// two chained lines is stored twice, so f has to treat equal points alike or the chain comes
// apart.
template <class F>
void CLineSet_Modify::ForEachEnd(F&& f) const
{
    const int n = m_lineSet.GetNumLines();
    for (int i = 0; i < n; ++i) {
        CLineSegment3f& l = m_lineSet.get_Lines(i);
        f(l.start);
        f(l.end);
    }
    m_lineSet.Cache.SetModified();
}

VUZ_DEFINE_MODIFY_TRANSFORMS_CONST(CLineSet_Modify, m_lineSet)

void CLineSet_Modify::SetColour(int index, float r, float g, float b) const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Modify::SetColour")
    const int n = m_lineSet.GetNumLines();
    // An index of -1 colours every line. One past the end only gives a warning here, whereas
    // CLineSet::SetColour lets the array throw.
    if (index == -1) {
        for (int i = 0; i < n; ++i) {
            CZPK_Colour& c = m_lineSet.get_Lines(i).colour;
            c.set_r(r);
            c.set_g(g);
            c.set_b(b);
        }
    } else if (index >= n) {
        Output.Warning("Line index out of range");
    } else {
        CZPK_Colour& c = m_lineSet.get_Lines(index).colour;
        c.set_r(r);
        c.set_g(g);
        c.set_b(b);
    }
    VUZ_FRAME_END
}

int CLineSet_Modify::AddLine(const CLineSegment3f& s) const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Modify::AddLine")
    const int n = m_lineSet.GetNumLines();
    // Slot n has to exist before it is written. A resize alone sends no notice, which is why the
    // cache is marked explicitly at the end.
    m_lineSet.CheckSpace(n + 1);
    m_lineSet.set_Lines(n, s);
    m_lineSet.set_Normals(n, CPoint3f(0.0f, 0.0f, 0.0f));
    m_lineSet.Cache.SetModified();
    // The old count is the index of the new line; ReduceLineSet stores it in its map.
    return n;
    VUZ_FRAME_END
}

int CLineSet_Modify::AddLine(CPoint3f a, CPoint3f b, CPoint3f normal) const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Modify::AddLine")
    const int n = m_lineSet.GetNumLines();
    m_lineSet.CheckSpace(n + 1);
    CLineSegment3f& l = m_lineSet.get_Lines(n);
    l.start = a;
    l.end = b;
    m_lineSet.set_Normals(n, normal);
    m_lineSet.Cache.SetModified();
    return n;
    VUZ_FRAME_END
}

int CLineSet_Modify::AddLine(CPoint3f a, CPoint3f b) const { return AddLine(a, b, CPoint3f(0.0f, 0.0f, 0.0f)); }

int CLineSet_Modify::AddLine(float x1, float y1, float z1, float x2, float y2, float z2) const
{
    return AddLine(CPoint3f(x1, y1, z1), CPoint3f(x2, y2, z2), CPoint3f(0.0f, 0.0f, 0.0f));
}

void CLineSet_Modify::AddLinesFromBoundingBox(CPoint3f p, CPoint3f q) const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Modify::AddLinesFromBoundingBox")
    // Corner c takes x, y and z from q where its bits 4, 2 and 1 are set, else from p; the four
    // edges along x, then the four along y, then the four along z, each from the given end.
    static constexpr int kEdges[12][2] = {{1, 5}, {0, 4}, {3, 7}, {2, 6}, {1, 3}, {5, 7},
                                          {0, 2}, {4, 6}, {1, 0}, {5, 4}, {3, 2}, {7, 6}};
    // With p = (0,0,0) and q = (1,2,3), corner 5 (binary 101) is (1,0,3) and corner 1 is (0,0,3),
    // so the edge {1, 5} runs along x. p and q may be any two opposite corners; where they share a
    // coordinate, the edges along that axis have no length.
    auto corner = [&](int c) { return CPoint3f(c & 4 ? q.x : p.x, c & 2 ? q.y : p.y, c & 1 ? q.z : p.z); };
    for (const auto& edge : kEdges) {
        const CPoint3f a = corner(edge[0]), b = corner(edge[1]);
        AddLine(a.x, a.y, a.z, b.x, b.y, b.z);
    }
    VUZ_FRAME_END
}

void CLineSet_Modify::SetLine(int index, CPoint3f a, CPoint3f b) const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Modify::SetLine")
    CLineSegment3f& l = m_lineSet.get_Lines(index);
    // Only the two points change; the line keeps its colour and normal.
    l.start = a;
    l.end = b;
    m_lineSet.Cache.SetModified();
    VUZ_FRAME_END
}

void CLineSet_Modify::ProjectToPlaneXY() const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Modify::ProjectToPlaneXY")
    ForEachEnd([](CPoint3f& p) { p.z = 0.0f; });
    VUZ_FRAME_END
}

void CLineSet_Modify::ProjectToPlaneYZ() const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Modify::ProjectToPlaneYZ")
    ForEachEnd([](CPoint3f& p) { p.x = 0.0f; });
    VUZ_FRAME_END
}

void CLineSet_Modify::ProjectToPlaneZX() const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Modify::ProjectToPlaneZX")
    ForEachEnd([](CPoint3f& p) { p.y = 0.0f; });
    VUZ_FRAME_END
}

void CLineSet_Modify::ProjectToPlane(const CPlane3f& plane) const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Modify::ProjectToPlane")
    const CPoint3f o = plane.GetOrigin();
    const CPoint3f n = plane.GetNormal();
    // Dividing by the squared length lets the normal have any length. For the origin (0,0,1) and
    // normal (0,0,2), the point (3,4,5) gives d = 8, nn = 4 and t = 2, so z becomes 5 - 2 * 2 = 1.
    const double nn = static_cast<double>(n.x) * n.x + static_cast<double>(n.y) * n.y + static_cast<double>(n.z) * n.z;
    // Written as a negation so that a NaN normal is refused along with a zero one, before any
    // point has moved.
    if (!(nn > 0.0))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "plane", "Invalid direction");
    ForEachEnd([&](CPoint3f& p) {
        const double d = (static_cast<double>(p.x) - o.x) * n.x + (static_cast<double>(p.y) - o.y) * n.y +
                         (static_cast<double>(p.z) - o.z) * n.z;
        const float t = static_cast<float>(d / nn);
        p.x = p.x - n.x * t;
        p.y = p.y - n.y * t;
        p.z = p.z - n.z * t;
    });
    VUZ_FRAME_END
}

// Defines one clamp per axis and direction. With < the value is a floor: ForceMinX(2) lifts x = 1
// to 2 and leaves x = 3; with > it is a ceiling. A NaN coordinate fails either test and stays.
#define VUZ_LS_FORCE(NAME, C, OP)                       \
    void CLineSet_Modify::NAME(float v) const           \
    {                                                   \
        VUZ_FRAME_BEGIN("VUZ::CLineSet_Modify::" #NAME) \
        ForEachEnd([v](CPoint3f& p) {                   \
            if (p.C OP v)                               \
                p.C = v;                                \
        });                                             \
        VUZ_FRAME_END                                   \
    }
VUZ_LS_FORCE(ForceMinX, x, <)
VUZ_LS_FORCE(ForceMinY, y, <)
VUZ_LS_FORCE(ForceMinZ, z, <)
VUZ_LS_FORCE(ForceMaxX, x, >)
VUZ_LS_FORCE(ForceMaxY, y, >)
VUZ_LS_FORCE(ForceMaxZ, z, >)
#undef VUZ_LS_FORCE

void CLineSet_Modify::RemoveDuplicateLines(CLineSet* out) const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Modify::RemoveDuplicateLines")
    if (!out)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "out", "Null Pointer");
    std::vector<LineSeg3f> work;
    work.reserve(static_cast<std::size_t>(m_lineSet.GetNumLines()));
    for (int i = 0; i < m_lineSet.GetNumLines(); ++i)
        work.emplace_back(m_lineSet.get_Lines(i).start, m_lineSet.get_Lines(i).end);
    std::vector<LineSeg3f> kept;
    for (std::size_t i = 0; i < work.size(); ++i) {
        const LineSeg3f f = work[i];
        // Closes up the tail in place: w is the next slot to fill and never passes k, so no unread
        // segment is overwritten. The first of several equal lines survives, in either direction
        // and in the original order: A-B, B-A, B-C, A-B leaves A-B, B-C.
        std::size_t w = i + 1;
        for (std::size_t k = i + 1; k < work.size(); ++k) {
            const LineSeg3f& c = work[k];
            const bool same = (c.start == f.start && c.end == f.end) || (c.start == f.end && c.end == f.start);
            if (!same)
                work[w++] = c;
        }
        work.resize(w);
        kept.push_back(f);
    }
    for (const LineSeg3f& s : kept)
        out->Modify.AddLine(s.start, s.end);
    VUZ_FRAME_END
}

// Chains the lines, then copies each chain to out while folding segments shorter than half the
// tolerance into a neighbour. The map needs one entry per source line and receives that line's
// index in out, or -1 if it was folded away. Since out is not emptied, the indices count lines it
// already held.
void CLineSet_Modify::ReduceLineSet(double tolerance, CLineSet* out, int* map) const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Modify::ReduceLineSet")
    if (!out)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "out", "Null Pointer");
    if (!map)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "map", "Null Pointer");
    const double h = tolerance * 0.5;
    std::vector<CLineSegment3f> remaining;
    remaining.reserve(static_cast<std::size_t>(m_lineSet.GetNumLines()));
    for (int i = 0; i < m_lineSet.GetNumLines(); ++i) {
        CLineSegment3f s = m_lineSet.get_Lines(i);
        // Chaining reorders and turns segments, so each one carries its source index along. Both
        // ends get it, which keeps get_StartValue right after SwapPoints.
        s.set_StartValue(i);
        s.set_EndValue(i);
        remaining.push_back(s);
    }
    const auto chains = CLineSet_Extract::ChainSegments(remaining);

    // Each chain is held in an ordinary listed line set while the reduction runs.
    std::vector<std::unique_ptr<CLineSet>> held;
    held.reserve(chains.size());
    for (const auto& chain : chains) {
        held.push_back(std::make_unique<CLineSet>());
        for (const CLineSegment3f& s : chain)
            held.back()->Modify.AddLine(s);
    }

    for (const auto& ls : held) {
        const int m = ls->GetNumLines();
        auto c = [&](int j) -> CLineSegment3f& { return ls->get_Lines(j); };
        // Looked up at each use, because AddLine may move the array and leave a stored reference
        // dangling.
        auto lastOut = [&]() -> CLineSegment3f& { return out->get_Lines(out->GetNumLines() - 1); };
        // The first segment goes out however short it is, so that lastOut has a line of this same
        // chain to stretch.
        map[c(0).get_StartValue()] = out->Modify.AddLine(c(0));
        // Both neighbours exist for these j. After every step the last output line ends where the
        // next held segment starts, which keeps the output connected.
        for (int j = 1; j <= m - 2; ++j) {
            // Measured on the held chain as it now stands, so a start pulled back in the step
            // before counts.
            const double dPrev = Length(c(j - 1));
            const double d = Length(c(j));
            const double dNext = Length(c(j + 1));
            // The shorter neighbour takes up a short segment, the next one on a tie. With
            // tolerance 1, the points 0, 3, 3.2, 5.2 on a line become 0-3 and 3-5.2, while 0, 2,
            // 2.2, 5.2 become 0-2.2 and 2.2-5.2.
            if (!(d < h)) {
                map[c(j).get_StartValue()] = out->Modify.AddLine(c(j));
            } else if (!(dNext > dPrev)) {
                c(j + 1).start = c(j).start;
                map[c(j).get_StartValue()] = -1;
            } else {
                lastOut().end = c(j).end;
                out->Cache.SetModified();
                map[c(j).get_StartValue()] = -1;
            }
        }
        // A chain of one segment is already out. The last segment has no successor, so a short one
        // can only stretch the line before it, which keeps the chain's final point.
        if (m >= 2) {
            CLineSegment3f& last = c(m - 1);
            if (!(Length(last) < h)) {
                map[last.get_StartValue()] = out->Modify.AddLine(last);
            } else {
                lastOut().end = last.end;
                // The end was written through a reference, so out needs its cache marked by hand.
                out->Cache.SetModified();
                map[last.get_StartValue()] = -1;
            }
        }
    }
    VUZ_FRAME_END
}

} // namespace VUZ
