// Sides are grouped by their lower end point, each group in table order; within a group the sides
// with the same upper end are the ones that have both ends in common, and a triangle holds both ends
// of a side exactly when one of its own sides joins them. So a side's neighbour is the first other
// triangle with a side of its group to the same upper end: two passes over each group find it,
// with no search through whole point rows.
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SideNeighbours.h"

#include "VUZ/Misc/VUZ_ScratchBlock.h"

#include <algorithm>
#include <cstddef>

namespace VUZ::detail {

namespace {

struct SSide {
    int32_t upper; // the side's higher point number
    int32_t slot;  // 3 * triangle + side
};

// Per upper end, while one group is linked: the group that last met it, the first triangle of that
// group with a side to it and that side's slot, a second side of that same triangle to it (a
// triangle with two equal corners) or -1, and whether another triangle has been met.
struct SMeeting {
    int32_t group;
    int32_t first;
    int32_t firstSlot;
    int32_t pending;
    int32_t metOther;
};

// Sides whose two ends are one point: the first other triangle at that point.
void LinkPointSides(const int32_t* corners, std::size_t numCorners, int points, int32_t* across)
{
    const CScratchBlock<int32_t> first(static_cast<std::size_t>(points));
    const CScratchBlock<int32_t> second(static_cast<std::size_t>(points));
    std::fill(first.get(), first.get() + points, -1);
    std::fill(second.get(), second.get() + points, -1);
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

} // namespace

void SideNeighbours(const int32_t* corners, int triangles, int points, int32_t* across)
{
    if (triangles <= 0)
        return;
    const std::size_t numCorners = 3 * static_cast<std::size_t>(triangles);
    // Counts, then starts, then (after the fill) ends of the groups; ends[v - 1] is where group v
    // starts. A side whose ends are one point joins that point's group and is linked at the end.
    const CScratchBlock<int32_t> ends(static_cast<std::size_t>(points) + 1);
    std::fill(ends.get(), ends.get() + points + 1, 0);
    bool pointSides = false;
    for (std::size_t q = 0; q < numCorners; q += 3) {
        const int32_t a = corners[q], b = corners[q + 1], c = corners[q + 2];
        ++ends[static_cast<std::size_t>(std::min(a, b)) + 1];
        ++ends[static_cast<std::size_t>(std::min(b, c)) + 1];
        ++ends[static_cast<std::size_t>(std::min(c, a)) + 1];
        pointSides |= (a == b) | (b == c) | (c == a);
    }
    for (int v = 0; v < points; ++v)
        ends[v + 1] += ends[v];
    const CScratchBlock<SSide> side(numCorners);
    for (std::size_t q = 0; q < numCorners; q += 3) {
        const int32_t a = corners[q], b = corners[q + 1], c = corners[q + 2];
        const int32_t slot = static_cast<int32_t>(q);
        side[static_cast<std::size_t>(ends[std::min(a, b)]++)] = SSide{std::max(a, b), slot};
        side[static_cast<std::size_t>(ends[std::min(b, c)]++)] = SSide{std::max(b, c), slot + 1};
        side[static_cast<std::size_t>(ends[std::min(c, a)]++)] = SSide{std::max(c, a), slot + 2};
    }
    // One pass a group in table order: the first triangle met at an upper end is the neighbour of
    // every later one there, and the first later one is the first triangle's neighbour. All of the
    // first triangle's sides come before any other's.
    const CScratchBlock<SMeeting> meeting(static_cast<std::size_t>(points));
    for (int v = 0; v < points; ++v)
        meeting[static_cast<std::size_t>(v)].group = -1;
    int32_t begin = 0;
    for (int32_t v = 0; v < points; ++v) {
        const int32_t end = ends[static_cast<std::size_t>(v)];
        for (int32_t j = begin; j < end; ++j) {
            const SSide s = side[static_cast<std::size_t>(j)];
            const int32_t t = static_cast<int32_t>(static_cast<uint32_t>(s.slot) / 3u);
            SMeeting& m = meeting[static_cast<std::size_t>(s.upper)];
            if (m.group != v) {
                m = SMeeting{v, t, s.slot, -1, 0};
                across[s.slot] = -1;
            } else if (t == m.first) {
                m.pending = s.slot;
                across[s.slot] = -1;
            } else {
                across[s.slot] = m.first;
                if (!m.metOther) {
                    m.metOther = 1;
                    across[m.firstSlot] = t;
                    if (m.pending >= 0)
                        across[m.pending] = t;
                }
            }
        }
        begin = end;
    }
    if (pointSides)
        LinkPointSides(corners, numCorners, points, across);
}

} // namespace VUZ::detail
