// Sides are grouped by their lower end point, each group in table order; within a group the sides
// with the same upper end are the ones that have both ends in common, and a triangle holds both ends
// of a side exactly when one of its own sides joins them. So a side's neighbour is the first other
// triangle with a side of its group to the same upper end: one pass over each group finds it, with
// no search through whole point rows. The groups are a counting sort of the sides, the only work
// memory.
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SideNeighbours.h"

#include "VUZ/Misc/VUZ_ScratchBlock.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace VUZ::detail {

namespace {

// By value: the standard pair, through references, keeps the corners in memory.
inline int32_t Lower(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t Upper(int32_t a, int32_t b) { return a < b ? b : a; }

// A side as triangle << 2 | side: its triangle without a division.
inline uint32_t TriangleOf(uint32_t side) { return side >> 2; }
inline uint32_t SideOf(uint32_t side) { return side & 3u; }
inline std::size_t AcrossOf(uint32_t side) { return 3 * static_cast<std::size_t>(TriangleOf(side)) + SideOf(side); }

// Sides take 32 bits: a mesh of more triangles would not fit in memory.
std::size_t CornersOf(int triangles)
{
    if (triangles >= (1 << 30))
        throw std::bad_alloc();
    return 3 * static_cast<std::size_t>(triangles);
}

// Group ends first ((points + 1) counts), then the sides as (upper end, side) pairs; the point
// sides reuse the start.
std::size_t WorkWords(std::size_t numCorners, int points)
{
    const std::size_t p = static_cast<std::size_t>(points);
    return std::max(p + 1 + 2 * numCorners, 2 * p);
}

// Sides whose two ends are one point: the first other triangle at that point.
void LinkPointSides(const int32_t* corners, std::size_t numCorners, int points, int32_t* first, int32_t* second,
                    int32_t* across)
{
    std::fill(first, first + points, -1);
    std::fill(second, second + points, -1);
    for (std::size_t q = 0; q < numCorners; ++q) {
        const int32_t v = corners[q];
        const int32_t t = static_cast<int32_t>(q / 3);
        if (first[v] < 0)
            first[v] = t;
        else if (second[v] < 0 && first[v] != t)
            second[v] = t;
    }
    for (std::size_t q = 0; q < numCorners; ++q) {
        const int32_t v = corners[q];
        if (v != corners[q % 3 == 2 ? q - 2 : q + 1])
            continue;
        const int32_t t = static_cast<int32_t>(q / 3);
        across[q] = first[v] != t ? first[v] : second[v];
    }
}

// A group ordered by (upper end, side), where the meetings below cannot tell its upper ends apart:
// the sides with the same two ends then stand together in table order. The first triangle's sides
// of such a run are linked to the run's first other triangle (none without one), every other
// triangle's to the first. All of the first triangle's sides come before any other's.
template <class Side>
void LinkSorted(Side* side, std::size_t n, int32_t* across)
{
    std::sort(side, side + n,
              [](const Side& a, const Side& b) { return a.upper != b.upper ? a.upper < b.upper : a.side < b.side; });
    for (std::size_t i = 0; i < n;) {
        std::size_t end = i + 1;
        while (end < n && side[end].upper == side[i].upper)
            ++end;
        const int32_t first = static_cast<int32_t>(TriangleOf(side[i].side));
        int32_t other = -1;
        for (std::size_t j = i + 1; j < end && other < 0; ++j)
            if (static_cast<int32_t>(TriangleOf(side[j].side)) != first)
                other = static_cast<int32_t>(TriangleOf(side[j].side));
        for (std::size_t j = i; j < end; ++j) {
            const int32_t t = static_cast<int32_t>(TriangleOf(side[j].side));
            across[AcrossOf(side[j].side)] = t == first ? other : first;
        }
        i = end;
    }
}

// Per upper end, while one group is linked: the group that last met it, the upper end itself, the
// first triangle of the group with a side to it, and the first other triangle with one (or -1).
// A small table by the upper end's low bits: the upper ends of a group are near each other in a
// mesh's numbering, and a group where two of them share a line is linked by LinkSorted instead.
struct SMeeting {
    uint32_t group;
    uint32_t upper;
    int32_t first;
    int32_t other;
};
constexpr uint32_t kNone = ~0u;
constexpr int kMeetingBits = 10;

// Every side's entry of across is written (a side whose ends are one point twice).
// rename, where given, renames the corners in the pass that counts the sides.
void LinkAll(int32_t* corners, const int32_t* rename, std::size_t numCorners, int points, uint32_t* work,
             int32_t* across)
{
    // Counts, then starts, then (after the fill) ends of the groups; ends[v - 1] is where group v
    // starts. A side whose ends are one point joins that point's group and is linked at the end.
    uint32_t* const ends = work;
    // The upper end beside each side: the pass over the groups reads no corner.
    struct SSide {
        uint32_t upper, side;
    };
    SSide* const side = reinterpret_cast<SSide*>(work + static_cast<std::size_t>(points) + 1);
    std::fill(ends, ends + points + 1, 0u);
    bool pointSides = false;
    auto count = [&](int32_t a, int32_t b, int32_t c) {
        ++ends[static_cast<std::size_t>(Lower(a, b)) + 1];
        ++ends[static_cast<std::size_t>(Lower(b, c)) + 1];
        ++ends[static_cast<std::size_t>(Lower(c, a)) + 1];
        pointSides |= (a == b) | (b == c) | (c == a);
    };
    if (rename) {
        for (std::size_t q = 0; q < numCorners; q += 3) {
            const int32_t a = rename[corners[q]], b = rename[corners[q + 1]], c = rename[corners[q + 2]];
            corners[q] = a;
            corners[q + 1] = b;
            corners[q + 2] = c;
            count(a, b, c);
        }
    } else {
        for (std::size_t q = 0; q < numCorners; q += 3)
            count(corners[q], corners[q + 1], corners[q + 2]);
    }
    for (int v = 0; v < points; ++v)
        ends[v + 1] += ends[v];
    for (std::size_t q = 0; q < numCorners; q += 3) {
        const int32_t a = corners[q], b = corners[q + 1], c = corners[q + 2];
        const uint32_t s = static_cast<uint32_t>(q / 3) << 2;
        side[ends[Lower(a, b)]++] = SSide{static_cast<uint32_t>(Upper(a, b)), s};
        side[ends[Lower(b, c)]++] = SSide{static_cast<uint32_t>(Upper(b, c)), s | 1u};
        side[ends[Lower(c, a)]++] = SSide{static_cast<uint32_t>(Upper(c, a)), s | 2u};
    }
    constexpr uint32_t kLines = 1u << kMeetingBits;
    SMeeting meeting[kLines];
    std::fill(meeting, meeting + kLines, SMeeting{kNone, 0, -1, -1});
    // Two passes over each group: the first finds each upper end's first and first other
    // triangle, the second links every side by them.
    uint32_t begin = 0;
    for (int v = 0; v < points; ++v) {
        const uint32_t end = ends[v];
        const uint32_t group = static_cast<uint32_t>(v);
        bool apart = true;
        for (uint32_t j = begin; j < end; ++j) {
            const uint32_t u = side[j].upper;
            const int32_t t = static_cast<int32_t>(TriangleOf(side[j].side));
            // Field by field: a line is often read right after it was written, and a read of
            // the whole line would wait for the four writes.
            SMeeting& m = meeting[u & (kLines - 1)];
            const bool met = m.group == group;
            apart &= !met || m.upper == u;
            const int32_t first = met ? m.first : t;
            const int32_t other = met ? (m.other < 0 && t != m.first ? t : m.other) : -1;
            m.group = group;
            m.upper = u;
            m.first = first;
            m.other = other;
        }
        if (!apart) [[unlikely]] {
            LinkSorted(side + begin, end - begin, across);
        } else {
            for (uint32_t j = begin; j < end; ++j) {
                const SMeeting& m = meeting[side[j].upper & (kLines - 1)];
                const int32_t t = static_cast<int32_t>(TriangleOf(side[j].side));
                across[AcrossOf(side[j].side)] = t == m.first ? m.other : m.first;
            }
        }
        begin = end;
    }
    if (pointSides) {
        int32_t* first = reinterpret_cast<int32_t*>(work);
        LinkPointSides(corners, numCorners, points, first, first + points, across);
    }
}

} // namespace

void SideNeighbours(const int32_t* corners, int triangles, int points, int32_t* across)
{
    if (triangles <= 0)
        return;
    const CScratchBlock<uint32_t> work(WorkWords(CornersOf(triangles), points));
    SideNeighbours(corners, triangles, points, across, work.get());
}

std::size_t SideNeighboursWork(int triangles, int points)
{
    return triangles <= 0 ? 0 : 4 * WorkWords(CornersOf(triangles), points);
}

void SideNeighbours(const int32_t* corners, int triangles, int points, int32_t* across, void* work)
{
    if (triangles <= 0)
        return;
    // Read only: without a renaming the corners are not written.
    LinkAll(const_cast<int32_t*>(corners), nullptr, CornersOf(triangles), points, static_cast<uint32_t*>(work), across);
}

void SideNeighbours(int32_t* corners, const int32_t* rename, int triangles, int points, int32_t* across, void* work)
{
    if (triangles <= 0)
        return;
    LinkAll(corners, rename, CornersOf(triangles), points, static_cast<uint32_t*>(work), across);
}

} // namespace VUZ::detail
