// Sides are grouped by their lower end point, each group in table order; within a group the sides
// with the same upper end are the ones that have both ends in common, and a triangle holds both ends
// of a side exactly when one of its own sides joins them. So a side's neighbour is the first other
// triangle with a side of its group to the same upper end: two passes over each group find it,
// with no search through whole point rows. A small mesh meets its sides through a table of end
// pairs instead, with the same outcome.
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SideNeighbours.h"

#include "VUZ/Misc/VUZ_ScratchBlock.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace VUZ::detail {

namespace {

// By value: the standard pair, through references, keeps the corners in memory.
inline int32_t Lower(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t Upper(int32_t a, int32_t b) { return a < b ? b : a; }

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

// A pair of side ends met in the table: the lower end in the high word (kEmpty, all ones, is no
// pair), and what is known of the pair: the first triangle with a side to it, whether another
// triangle has come, which side of the first triangle it was and which other side of it has the
// same ends (kNoSide if none).
struct SEdge {
    uint64_t ends;
    uint32_t info; // first triangle << 5 | met << 4 | side << 2 | second side
};

constexpr uint64_t kEmpty = ~uint64_t(0);
constexpr uint32_t kNoSide = 3;
constexpr uint32_t kMetBit = 16;

// Meshes whose sides fit in cache: the same meetings in one pass over the sides in table order,
// each side's ends looked up in an open-addressed table. A meeting concerns only the sides with
// the same two ends, and they come in the same order as within their group. A side whose ends are
// one point goes in as well (its pair is its own, and its link is set at the end).
void LinkSmall(const int32_t* corners, int triangles, int points, int32_t* across)
{
    const std::size_t numCorners = 3 * static_cast<std::size_t>(triangles);
    std::size_t slots = 16;
    while (slots < numCorners + numCorners / 4)
        slots *= 2;
    const std::size_t mask = slots - 1;
    const int shift = 64 - std::countr_zero(slots);
    const CScratchBlock<SEdge> block(slots);
    SEdge* const table = block.get();
#pragma GCC unroll 8
    for (std::size_t i = 0; i < slots; ++i)
        table[i].ends = kEmpty;
    auto meet = [&](int32_t a, int32_t b, uint32_t t, uint32_t k, int32_t q) {
        const uint64_t ends = static_cast<uint64_t>(static_cast<uint32_t>(Lower(a, b))) << 32 |
                              static_cast<uint32_t>(Upper(a, b));
        std::size_t i = static_cast<std::size_t>((ends * 0x9E3779B97F4A7C15ull) >> shift);
        while (table[i].ends != ends && table[i].ends != kEmpty)
            i = (i + 1) & mask;
        SEdge& e = table[i];
        if (e.ends == kEmpty) {
            e = SEdge{ends, t << 5 | k << 2 | kNoSide};
            across[q + static_cast<int32_t>(k)] = -1;
            return;
        }
        const uint32_t info = e.info;
        const uint32_t first = info >> 5;
        if (first == t) {
            e.info = (info & ~kNoSide) | k;
            across[q + static_cast<int32_t>(k)] = -1;
            return;
        }
        across[q + static_cast<int32_t>(k)] = static_cast<int32_t>(first);
        if (!(info & kMetBit)) {
            e.info = info | kMetBit;
            const int32_t firstQ = 3 * static_cast<int32_t>(first);
            across[firstQ + static_cast<int32_t>((info >> 2) & 3)] = static_cast<int32_t>(t);
            if ((info & 3) != kNoSide)
                across[firstQ + static_cast<int32_t>(info & 3)] = static_cast<int32_t>(t);
        }
    };
    bool pointSides = false;
    for (int32_t t = 0; t < triangles; ++t) {
        const int32_t q = 3 * t;
        const int32_t a = corners[q], b = corners[q + 1], c = corners[q + 2];
        const uint32_t u = static_cast<uint32_t>(t);
        meet(a, b, u, 0, q);
        meet(b, c, u, 1, q);
        meet(c, a, u, 2, q);
        pointSides |= (a == b) | (b == c) | (c == a);
    }
    if (pointSides)
        LinkPointSides(corners, numCorners, points, across);
}

// Up to this many sides the table of LinkSmall stays within a core's cache.
constexpr std::size_t kSmallSides = 12288;

} // namespace

void SideNeighbours(const int32_t* corners, int triangles, int points, int32_t* across)
{
    if (triangles <= 0)
        return;
    const std::size_t numCorners = 3 * static_cast<std::size_t>(triangles);
    if (numCorners <= kSmallSides) {
        LinkSmall(corners, triangles, points, across);
        return;
    }
    // Counts, then starts, then (after the fill) ends of the groups; ends[v - 1] is where group v
    // starts. A side whose ends are one point joins that point's group and is linked at the end.
    const CScratchBlock<int32_t> ends(static_cast<std::size_t>(points) + 1);
    std::fill(ends.get(), ends.get() + points + 1, 0);
    bool pointSides = false;
    for (std::size_t q = 0; q < numCorners; q += 3) {
        const int32_t a = corners[q], b = corners[q + 1], c = corners[q + 2];
        ++ends[static_cast<std::size_t>(Lower(a, b)) + 1];
        ++ends[static_cast<std::size_t>(Lower(b, c)) + 1];
        ++ends[static_cast<std::size_t>(Lower(c, a)) + 1];
        pointSides |= (a == b) | (b == c) | (c == a);
    }
    for (int v = 0; v < points; ++v)
        ends[v + 1] += ends[v];
    const CScratchBlock<SSide> side(numCorners);
    for (std::size_t q = 0; q < numCorners; q += 3) {
        const int32_t a = corners[q], b = corners[q + 1], c = corners[q + 2];
        const int32_t slot = static_cast<int32_t>(q);
        side[static_cast<std::size_t>(ends[Lower(a, b)]++)] = SSide{Upper(a, b), slot};
        side[static_cast<std::size_t>(ends[Lower(b, c)]++)] = SSide{Upper(b, c), slot + 1};
        side[static_cast<std::size_t>(ends[Lower(c, a)]++)] = SSide{Upper(c, a), slot + 2};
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
