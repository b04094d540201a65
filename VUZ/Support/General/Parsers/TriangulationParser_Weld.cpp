// Corners welded into distinct points by the bit patterns of their coordinates, the points stored
// in position order and the neighbours linked.
#include "VUZ/Support/General/Parsers/TriangulationParser_IMP.h"

#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SideNeighbours.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace VUZ::triangulation_parser {

namespace {

bool KeyBefore(const SKey& a, const SKey& b)
{
    if (a.v[0] != b.v[0])
        return a.v[0] < b.v[0];
    if (a.v[1] != b.v[1])
        return a.v[1] < b.v[1];
    return a.v[2] < b.v[2];
}

// The keys, their sign bits flipped, in KeyBefore order, in keys or in spare (the one returned).
// Many keys go by their digits, least significant first, at most 11 bits a digit, over only the
// bits that differ between keys: the others order nothing.
const SKey* SortKeys(SKey* keys, SKey* spare, std::size_t n)
{
    constexpr std::size_t kByDigits = 1024;
    uint32_t all[3] = {~0u, ~0u, ~0u}, any[3] = {0, 0, 0};
    for (std::size_t i = 0; i < n; ++i)
        for (int w = 0; w < 3; ++w) {
            const uint32_t v = keys[i].v[w] ^ kFlip;
            keys[i].v[w] = v;
            all[w] &= v;
            any[w] |= v;
        }
    if (n < kByDigits) {
        std::sort(keys, keys + n, KeyBefore);
        return keys;
    }
    // A few thousand keys: spread by the leading differing bits (at most 11), each bucket then
    // sorted whole. Every key of a bucket lies before every key of the next.
    constexpr std::size_t kByBuckets = 16384;
    if (n < kByBuckets) {
        int w = 0;
        while (w < 2 && all[w] == any[w])
            ++w;
        const uint32_t differ = all[w] ^ any[w];
        const int high = 32 - std::countl_zero(differ);
        const int bits = std::min(11, high - std::countr_zero(differ));
        const int shift = high - bits;
        const uint32_t mask = (1u << bits) - 1u;
        uint32_t start[2049] = {};
        for (std::size_t i = 0; i < n; ++i)
            ++start[((keys[i].v[w] >> shift) & mask) + 1];
        for (uint32_t b = 1; b <= mask + 1; ++b)
            start[b] += start[b - 1];
        uint32_t at[2048];
        std::copy(start, start + mask + 1, at);
        for (std::size_t i = 0; i < n; ++i)
            spare[at[(keys[i].v[w] >> shift) & mask]++] = keys[i];
        for (uint32_t b = 0; b <= mask; ++b)
            if (start[b + 1] - start[b] > 1)
                std::sort(spare + start[b], spare + start[b + 1], KeyBefore);
        return spare;
    }
    struct SDigit {
        int word, shift;
        uint32_t mask;
    };
    SDigit digits[9];
    int numDigits = 0;
    for (int w = 2; w >= 0; --w) {
        const uint32_t differ = all[w] ^ any[w];
        if (differ == 0)
            continue;
        const int low = std::countr_zero(differ), high = 32 - std::countl_zero(differ);
        const int count = (high - low + 10) / 11;
        const int width = (high - low + count - 1) / count;
        for (int d = 0; d < count; ++d) {
            const int shift = low + d * width;
            const int bits = std::min(width, high - shift);
            digits[numDigits++] = SDigit{w, shift, (1u << bits) - 1u};
        }
    }
    // Each pass counts the next digit while it moves the keys by this one; two count blocks of
    // the widest digit's size take turns.
    uint32_t widest = 0;
    for (int d = 0; d < numDigits; ++d)
        widest = std::max(widest, digits[d].mask + 1);
    std::unique_ptr<uint32_t[]> counts(new uint32_t[2 * static_cast<std::size_t>(widest)]);
    uint32_t* c = counts.get();
    uint32_t* next = c + widest;
    auto digitOf = [](const SKey& k, const SDigit& g) { return (k.v[g.word] >> g.shift) & g.mask; };
    if (numDigits > 0) {
        std::fill(c, c + widest, 0u);
        for (std::size_t i = 0; i < n; ++i)
            ++c[digitOf(keys[i], digits[0])];
    }
    SKey* from = keys;
    SKey* to = spare;
    for (int d = 0; d < numDigits; ++d) {
        const SDigit g = digits[d];
        uint32_t at = 0;
        for (uint32_t b = 0; b <= g.mask; ++b) {
            const uint32_t k = c[b];
            c[b] = at;
            at += k;
        }
        if (d + 1 < numDigits) {
            const SDigit h = digits[d + 1];
            std::fill(next, next + h.mask + 1, 0u);
            for (std::size_t i = 0; i < n; ++i) {
                const SKey k = from[i];
                to[c[digitOf(k, g)]++] = k;
                ++next[digitOf(k, h)];
            }
        } else {
            for (std::size_t i = 0; i < n; ++i)
                to[c[digitOf(from[i], g)]++] = from[i];
        }
        std::swap(c, next);
        std::swap(from, to);
    }
    return from;
}

} // namespace

void NotifyBulk(CTriangulation& t)
{
    if (t.GetNumPts() > 0)
        t.set_Pts(0, CPoint3f(t.get_Pts(0)));
    if (t.GetNumTris() > 0)
        t.get_Tris(0).set_pt1(t.get_Tris(0).get_pt1());
}

void CCornerWeld::Store(std::size_t corners, CTriangulation* target)
{
    const std::size_t n = m_count;
    // The table is done with: at most three quarters full, it holds the sort's second buffer and
    // the ranks after it.
    SKey* spare = m_slots.get();
    const SKey* order = SortKeys(m_distinct.get(), spare, n);
    int32_t* rank = reinterpret_cast<int32_t*>(spare + n);
    for (std::size_t i = 0; i < n; ++i)
        rank[static_cast<std::size_t>(order[i].id)] = static_cast<int32_t>(i);
    const int facets = static_cast<int>(corners / 3);
    // Links depend on which corners are the same point, not on how points are numbered.
    const CScratchBlock<int32_t> across(corners);
    detail::SideNeighbours(m_ofCorner.get(), facets, static_cast<int>(n), across.get());
    target->Reset();
    target->CheckSpace(static_cast<int>(n), facets);
    CPoint3f* pts = target->get_Pts();
    for (std::size_t i = 0; i < n; ++i) {
        const uint32_t b[3] = {order[i].v[0] ^ kFlip, order[i].v[1] ^ kFlip, order[i].v[2] ^ kFlip};
        std::memcpy(&pts[i].x, &b[0], 4);
        std::memcpy(&pts[i].y, &b[1], 4);
        std::memcpy(&pts[i].z, &b[2], 4);
    }
    CTriangle* tris = target->get_Tris();
    auto link = [tris](int32_t t) { return t < 0 ? nullptr : tris + t; };
    for (int f = 0; f < facets; ++f) {
        const std::size_t q = 3 * static_cast<std::size_t>(f);
        const int32_t* c = &m_ofCorner[q];
        CTriangle& t = tris[f];
        t.RawSetPt1(pts + rank[static_cast<std::size_t>(c[0])]);
        t.RawSetPt2(pts + rank[static_cast<std::size_t>(c[1])]);
        t.RawSetPt3(pts + rank[static_cast<std::size_t>(c[2])]);
        t.set_t1(link(across[q]));
        t.set_t2(link(across[q + 1]));
        t.set_t3(link(across[q + 2]));
    }
    NotifyBulk(*target);
    // What the neighbour rebuild leaves: the point rows are made again when asked for.
    target->PtsToPts.Clear();
    target->PtsToTris.Clear();
}

void CCornerWeld::Grow()
{
    CScratchBlock<SKey> grown(2 * (m_mask + 1));
    SetSize(2 * (m_mask + 1));
    Empty(grown, m_mask + 1);
    for (std::size_t j = 0; j < m_count; ++j) {
        const SKey& k = m_distinct[j];
        std::size_t i = static_cast<std::size_t>(KeyHash(k) >> m_shift);
        while (grown[i].id >= 0)
            i = (i + 1) & m_mask;
        grown[i] = k;
    }
    m_slots.swap(grown);
    if (m_asked)
        for (std::size_t j = 0; j < 2 * kRun; ++j)
            m_askedSlots[j] = static_cast<std::size_t>(KeyHash(m_asked[j]) >> m_shift);
    CScratchBlock<SKey> more(Room(m_mask + 1));
    std::copy(m_distinct.get(), m_distinct.get() + m_count, more.get());
    m_distinct.swap(more);
}

} // namespace VUZ::triangulation_parser
