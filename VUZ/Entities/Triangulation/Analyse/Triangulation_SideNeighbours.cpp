// Sides are grouped by their lower end point, each group in table order; within a group the sides
// with the same upper end are the ones that have both ends in common, and a triangle holds both ends
// of a side exactly when one of its own sides joins them. So a side's neighbour is the first other
// triangle with a side of its group to the same upper end: one pass over each group finds it, with
// no search through whole point rows. The groups are a counting sort of the sides, the only work
// memory. A small mesh meets its sides through a table of end pairs instead, with the same outcome.
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SideNeighbours.h"

#include "VUZ/Misc/VUZ_ScratchBlock.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <new>

namespace VUZ::detail {

namespace {

// By value: the standard pair, through references, keeps the corners in memory.
inline int32_t Lower(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t Upper(int32_t a, int32_t b) { return a < b ? b : a; }

// A side by its first corner's number, 3 * triangle + side: where its link is kept.
inline uint32_t TriangleOf(uint32_t side) { return side / 3; }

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
    if (pointSides) {
        const CScratchBlock<int32_t> firsts(2 * static_cast<std::size_t>(points));
        LinkPointSides(corners, numCorners, points, firsts.get(), firsts.get() + points, across);
    }
}

// Up to this many sides the table of LinkSmall stays within a core's cache.
constexpr std::size_t kSmallSides = 12288;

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
            across[side[j].side] = t == first ? other : first;
        }
        i = end;
    }
}

// Per upper end, while one group is linked: the group that last met it (its top bit set once
// another triangle came), the upper end itself, the first side of the group to it, and a second
// side of that same triangle to it (a triangle with two equal corners) or kNone. A small table by
// the upper end's low bits: the upper ends of a group are near each other in a mesh's numbering,
// and a group where two of them share a line is linked by LinkSorted instead.
struct SMeeting {
    uint32_t group;
    uint32_t upper;
    uint32_t first;
    uint32_t pending;
};
constexpr uint32_t kNone = ~0u;
constexpr uint32_t kMet = 0x80000000u;
constexpr int kMeetingBits = 10;

// Every side's entry of across is written (a side whose ends are one point twice).
// rename, where given, renames the corners in the pass that counts the sides.
void LinkAll(int32_t* corners, const int32_t* rename, std::size_t numCorners, int points, uint32_t* work,
             int32_t* across)
{
    if (numCorners <= kSmallSides) {
        if (rename)
            for (std::size_t q = 0; q < numCorners; ++q)
                corners[q] = rename[corners[q]];
        LinkSmall(corners, static_cast<int>(numCorners / 3), points, across);
        return;
    }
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
        const uint32_t s = static_cast<uint32_t>(q);
        side[ends[Lower(a, b)]++] = SSide{static_cast<uint32_t>(Upper(a, b)), s};
        side[ends[Lower(b, c)]++] = SSide{static_cast<uint32_t>(Upper(b, c)), s + 1};
        side[ends[Lower(c, a)]++] = SSide{static_cast<uint32_t>(Upper(c, a)), s + 2};
    }
    constexpr uint32_t kLines = 1u << kMeetingBits;
    SMeeting meeting[kLines];
    std::fill(meeting, meeting + kLines, SMeeting{kNone, 0, 0, kNone});
    // One pass a group in table order: the first triangle met at an upper end is the neighbour of
    // every later one there, and the first later one is the first triangle's neighbour. All of the
    // first triangle's sides come before any other's.
    uint32_t begin = 0;
    for (int v = 0; v < points; ++v) {
        const uint32_t end = ends[v];
        const uint32_t group = static_cast<uint32_t>(v);
        for (uint32_t j = begin; j < end; ++j) {
            const uint32_t s = side[j].side;
            const uint32_t u = side[j].upper;
            const int32_t t = static_cast<int32_t>(TriangleOf(s));
            SMeeting& m = meeting[u & (kLines - 1)];
            if ((m.group & ~kMet) != group) {
                m.group = group;
                m.upper = u;
                m.first = s;
                m.pending = kNone;
                across[s] = -1;
            } else if (m.upper != u) {
                LinkSorted(side + begin, end - begin, across);
                break;
            } else if (t == static_cast<int32_t>(TriangleOf(m.first))) {
                m.pending = s;
                across[s] = -1;
            } else {
                across[s] = static_cast<int32_t>(TriangleOf(m.first));
                if (!(m.group & kMet)) {
                    m.group |= kMet;
                    across[m.first] = t;
                    if (m.pending != kNone)
                        across[m.pending] = t;
                }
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
