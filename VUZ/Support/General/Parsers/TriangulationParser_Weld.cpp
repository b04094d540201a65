// Corners welded into distinct points by the bit patterns of their coordinates, the points stored
// in position order and the neighbours linked.
#include "VUZ/Support/General/Parsers/TriangulationParser_IMP.h"

#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SideNeighbours.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <algorithm>
#include <climits>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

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

// Stable: copies of one position stay in the order they were kept.
void InsertionSort(SKey* a, std::size_t n)
{
    for (std::size_t i = 1; i < n; ++i) {
        const SKey k = a[i];
        std::size_t j = i;
        for (; j > 0 && KeyBefore(k, a[j - 1]); --j)
            a[j] = a[j - 1];
        a[j] = k;
    }
}

// The keys are sorted by their leading digits, most significant first: each step spreads a run of
// keys by the next bits that differ within it, keeping their order, and the runs it leaves are
// sorted the same way in the other buffer, until they are short enough to sort where they lie (a
// run of one position is done). The first step takes up to 14 bits, so that its runs are small
// enough to stay in a core's cache for all further steps.
constexpr std::size_t kShortRun = 32;
constexpr int kDigitBits = 11;
constexpr int kFirstDigitBits = 14;

struct SDigit {
    int word, shift;
    uint32_t mask;
    uint32_t Of(const SKey& k) const { return (k.v[word] >> shift) & mask; }
};

// At most `bits` bits from the top of the first word in which keys differ, as all (the bits every
// key has) and any (the bits some key has) tell; false when no word differs.
bool TopDigit(const uint32_t* all, const uint32_t* any, int bits, SDigit& d)
{
    for (int w = 0; w < 3; ++w) {
        const uint32_t differ = all[w] ^ any[w];
        if (differ == 0)
            continue;
        const int high = 32 - std::countl_zero(differ);
        const int width = std::min(bits, high - std::countr_zero(differ));
        d = SDigit{w, high - width, (1u << width) - 1u};
        return true;
    }
    return false;
}

// Up to about a key a bucket.
int DigitBits(std::size_t n) { return std::clamp(static_cast<int>(std::bit_width(n)) - 1, 1, kDigitBits); }

bool LeadingDigit(const SKey* a, std::size_t n, SDigit& d)
{
    uint32_t all[3] = {~0u, ~0u, ~0u}, any[3] = {0, 0, 0};
    for (std::size_t i = 0; i < n; ++i)
        for (int w = 0; w < 3; ++w) {
            all[w] &= a[i].v[w];
            any[w] |= a[i].v[w];
        }
    return TopDigit(all, any, DigitBits(n), d);
}

// Moves from[0 .. n) into to[] by their digits; count[b] holds the keys of digit b and ends as
// the end of bucket b in to (bucket b starts where b - 1 ends).
void Spread(const SKey* from, SKey* to, std::size_t n, const SDigit& d, uint32_t* count)
{
    uint32_t at = 0;
    for (uint32_t b = 0; b <= d.mask; ++b) {
        const uint32_t k = count[b];
        count[b] = at;
        at += k;
    }
    for (std::size_t i = 0; i < n; ++i)
        to[count[d.Of(from[i])]++] = from[i];
}

// Sorts keys[0 .. n): where they lie, or with into into other[0 .. n); the other buffer is work
// space.
void SortRun(SKey* keys, SKey* other, std::size_t n, bool into)
{
    SDigit d;
    if (n <= kShortRun || !LeadingDigit(keys, n, d)) {
        if (n <= kShortRun)
            InsertionSort(keys, n);
        if (into)
            std::copy(keys, keys + n, other);
        return;
    }
    uint32_t count[1u << kDigitBits];
    std::fill(count, count + d.mask + 1, 0u);
    for (std::size_t i = 0; i < n; ++i)
        ++count[d.Of(keys[i])];
    Spread(keys, other, n, d, count);
    for (uint32_t b = 0, begin = 0; b <= d.mask; begin = count[b++])
        SortRun(other + begin, keys + begin, count[b] - begin, !into);
}

// Multiplicative: the high bits of each product depend on every bit of its word, and the table
// takes its lines from the high bits, so patterns of round values (long runs of low zeros) spread.
inline uint64_t KeyHash(const uint32_t* v)
{
    return (v[0] * 0x9E3779B97F4A7C15ull) ^ (v[1] * 0xC2B2AE3D27D4EB4Full) ^ (v[2] * 0x165667B19E3779F9ull);
}

inline bool SameWords(const SKey& a, const SKey& b) { return a.v[0] == b.v[0] && a.v[1] == b.v[1] && a.v[2] == b.v[2]; }

} // namespace

void NotifyBulk(CTriangulation& t)
{
    if (t.GetNumPts() > 0)
        t.set_Pts(0, CPoint3f(t.get_Pts(0)));
    if (t.GetNumTris() > 0)
        t.get_Tris(0).set_pt1(t.get_Tris(0).get_pt1());
}

// Corners are numbered in 31 bits: more would not fit in memory. One key more than corners: the
// kept block holds the links and their work memory afterwards.
std::size_t CCornerWeld::Checked(std::size_t corners)
{
    if (corners > static_cast<std::size_t>(INT32_MAX))
        throw std::bad_alloc();
    return corners;
}

CCornerWeld::CCornerWeld(std::size_t corners) : m_ofCorner(Checked(corners)), m_kept(corners + 1)
{
    // All ones: every line empty (id -1).
    std::memset(static_cast<void*>(m_recent), 0xFF, sizeof m_recent);
}

bool CCornerWeld::AddAll(const unsigned char* first, std::size_t facetBytes, std::size_t facets, uint32_t limit)
{
    // A magnitude beyond the limit carries into the top bit.
    const uint32_t carry = ~kFlip - limit;
    uint32_t beyond = 0;
    int32_t* of = m_ofCorner.get();
    SKey* const kept = m_kept.get();
    int32_t count = 0;
    uint32_t all[3] = {~0u, ~0u, ~0u}, any[3] = {0, 0, 0};
    // A facet's words flipped and the lines of its corners, asked for while the facet before is
    // answered.
    auto ahead = [&](const unsigned char* p, uint32_t* w, std::size_t* line) {
        // Eight words and one: a loop of eight the compiler does in vector registers.
        std::memcpy(w, p, 9 * sizeof(uint32_t));
        for (int i = 0; i < 8; ++i) {
            beyond |= (w[i] & ~kFlip) + carry;
            w[i] ^= kFlip;
        }
        beyond |= (w[8] & ~kFlip) + carry;
        w[8] ^= kFlip;
        for (int k = 0; k < 3; ++k) {
            line[k] = static_cast<std::size_t>(KeyHash(w + 3 * k) >> kRecentShift);
            __builtin_prefetch(&m_recent[line[k]]);
        }
    };
    uint32_t next[9];
    std::size_t nextLine[3];
    if (facets > 0)
        ahead(first, next, nextLine);
    for (std::size_t f = 0; f < facets; ++f, of += 3) {
        uint32_t w[9];
        std::size_t line[3];
        std::copy(next, next + 9, w);
        std::copy(nextLine, nextLine + 3, line);
        if (f + 1 < facets)
            ahead(first + (f + 1) * facetBytes, next, nextLine);
        for (int k = 0; k < 3; ++k) {
            // The line as two 64-bit halves: x and y, then z in the low word (the host is little-
            // endian, as every reader here takes it) and the number, negative when empty.
            const uint32_t* v = w + 3 * k;
            SKey& last = m_recent[line[k]];
            uint64_t xy, zn, vxy;
            std::memcpy(&xy, &last, 8);
            std::memcpy(&zn, reinterpret_cast<const unsigned char*>(&last) + 8, 8);
            std::memcpy(&vxy, v, 8);
            if (xy == vxy && static_cast<uint32_t>(zn) == v[2] && static_cast<int64_t>(zn) >= 0) {
                of[k] = static_cast<int32_t>(zn >> 32);
                continue;
            }
            const SKey key{{v[0], v[1], v[2]}, count};
            last = key;
            kept[count] = key;
            of[k] = count++;
            for (int i = 0; i < 3; ++i) {
                all[i] &= v[i];
                any[i] |= v[i];
            }
        }
    }
    m_count = static_cast<std::size_t>(count);
    std::copy(all, all + 3, m_all);
    std::copy(any, any + 3, m_any);
    return (beyond & kFlip) != 0;
}

void CCornerWeld::Store(std::size_t corners, CTriangulation* target)
{
    const std::size_t kept = m_count;
    SKey* const keys = m_kept.get();
    // Sorted with the rest of the block as the second buffer where it is as large.
    std::unique_ptr<CScratchBlock<SKey>> ownSpare;
    if (2 * kept > corners)
        ownSpare = std::make_unique<CScratchBlock<SKey>>(kept);
    SKey* const spare = ownSpare ? ownSpare->get() : keys + kept;
    SDigit d;
    if (kept > kShortRun && TopDigit(m_all, m_any, kFirstDigitBits, d)) {
        std::vector<uint32_t> count(static_cast<std::size_t>(d.mask) + 1, 0u);
        for (std::size_t i = 0; i < kept; ++i)
            ++count[d.Of(keys[i])];
        Spread(keys, spare, kept, d, count.data());
        for (uint32_t b = 0, begin = 0; b <= d.mask; begin = count[b++])
            SortRun(spare + begin, keys + begin, count[b] - begin, true);
    } else if (kept <= kShortRun) {
        InsertionSort(keys, kept);
    }

    // The first copy of each position becomes its point, moved to the front; every kept number
    // learns its point (rank) and its position's first kept number.
    const CScratchBlock<int32_t> numbers(2 * kept);
    int32_t* const rank = numbers.get();
    int32_t* const firstOf = rank + kept;
    std::size_t points = 0;
    SKey group{};
    for (std::size_t i = 0; i < kept; ++i) {
        const SKey k = keys[i];
        if (i == 0 || !SameWords(k, group)) {
            group = k;
            keys[points++] = k;
        }
        rank[static_cast<std::size_t>(k.id)] = static_cast<int32_t>(points - 1);
        firstOf[static_cast<std::size_t>(k.id)] = group.id;
    }

    const int facets = static_cast<int>(corners / 3);
    target->Reset();
    // Every point and triangle is written below, and nothing there throws.
    try {
        target->CheckSpaceForOverwrite(static_cast<int>(points), facets);
    } catch (...) {
        target->ConstructFrom(0, 0);
        throw;
    }
    CPoint3f* const pts = target->get_Pts();
    for (std::size_t i = 0; i < points; ++i) {
        const uint32_t b[3] = {keys[i].v[0] ^ kFlip, keys[i].v[1] ^ kFlip, keys[i].v[2] ^ kFlip};
        ::new (static_cast<void*>(pts + i)) CPoint3f();
        std::memcpy(&pts[i].x, &b[0], 4);
        std::memcpy(&pts[i].y, &b[1], 4);
        std::memcpy(&pts[i].z, &b[2], 4);
    }
    // Links depend on which corners are the same point, not on how points are numbered: by the
    // first kept numbers, which follow the order of the corners, the sides of a group lie near
    // each other. The corners take those numbers as the sides are counted. The kept block is done
    // with and holds the links and their work memory (12 of its 16 bytes a corner, 4 a kept
    // number and 4 more).
    static_assert(alignof(SKey) >= alignof(int32_t));
    int32_t* const of = m_ofCorner.get();
    int32_t* const across = reinterpret_cast<int32_t*>(keys);
    detail::SideNeighbours(of, firstOf, facets, static_cast<int>(kept), across, across + corners);
    CTriangle* const tris = target->get_Tris();
    auto link = [tris](int32_t t) { return t < 0 ? nullptr : tris + t; };
    const int32_t* c = of;
    const int32_t* a = across;
    for (int f = 0; f < facets; ++f, c += 3, a += 3) {
        CTriangle* t = ::new (static_cast<void*>(tris + f)) CTriangle();
        t->RawSetPt1(pts + rank[static_cast<std::size_t>(c[0])]);
        t->RawSetPt2(pts + rank[static_cast<std::size_t>(c[1])]);
        t->RawSetPt3(pts + rank[static_cast<std::size_t>(c[2])]);
        t->set_t1(link(a[0]));
        t->set_t2(link(a[1]));
        t->set_t3(link(a[2]));
    }
    NotifyBulk(*target);
    // What the neighbour rebuild leaves: the point rows are made again when asked for.
    target->PtsToPts.Clear();
    target->PtsToTris.Clear();
}

} // namespace VUZ::triangulation_parser
