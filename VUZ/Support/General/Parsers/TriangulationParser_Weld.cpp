// Corners welded into distinct points by the bit patterns of their coordinates, the points stored
// in position order and the neighbours linked.
#include "VUZ/Support/General/Parsers/TriangulationParser_IMP.h"

#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SideNeighbours.h"
#include "VUZ/Entities/Triangulation/TriangleSlots.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_SharedWork.h"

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

// A run of keys is sorted by its leading digits, most significant first: each step spreads the run
// by the next bits that differ within it, keeping their order, and the runs it leaves are sorted
// the same way in the other buffer, until they are short enough to sort where they lie (a run of
// one position is done).
constexpr std::size_t kShortRun = 32;
constexpr int kDigitBits = 11;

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

// Sorts keys[0 .. n) with other[0 .. n) as work space; the sorted keys end in one of the two,
// which is returned. all and any: the bits every key has and those some key has. By the x words
// first, least significant digit first over the bits in which they differ, in a few passes that
// each spread into few enough buckets to stay in a core's cache; each pass keeps the order of the
// keys it does not tell apart. Keys whose x words are equal (copies of one position and points in
// one plane of x) are then sorted by the rest where they lie.
constexpr int kXDigitBits = 11;

SKey* SortKeys(SKey* keys, SKey* other, std::size_t n, const uint32_t* all, const uint32_t* any)
{
    if (n <= kShortRun) {
        InsertionSort(keys, n);
        return keys;
    }
    SKey* from = keys;
    SKey* to = other;
    const uint32_t differ = all[0] ^ any[0];
    if (differ != 0) {
        const int low = std::countr_zero(differ);
        const int width = 32 - std::countl_zero(differ) - low;
        const int passes = (width + kXDigitBits - 1) / kXDigitBits;
        const int bits = (width + passes - 1) / passes;
        const uint32_t mask = (1u << bits) - 1u;
        uint32_t count[3][1u << kXDigitBits];
        for (int p = 0; p < passes; ++p)
            std::fill(count[p], count[p] + mask + 1, 0u);
        for (std::size_t i = 0; i < n; ++i) {
            const uint32_t w = keys[i].v[0] >> low;
            for (int p = 0; p < passes; ++p)
                ++count[p][(w >> (p * bits)) & mask];
        }
        for (int p = 0; p < passes; ++p) {
            const int shift = low + p * bits;
            uint32_t* const c = count[p];
            if (c[(from[0].v[0] >> shift) & mask] == n)
                continue;
            uint32_t at = 0;
            for (uint32_t b = 0; b <= mask; ++b) {
                const uint32_t k = c[b];
                c[b] = at;
                at += k;
            }
            for (std::size_t i = 0; i < n; ++i)
                to[c[(from[i].v[0] >> shift) & mask]++] = from[i];
            std::swap(from, to);
        }
    }
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        while (j < n && from[j].v[0] == from[i].v[0])
            ++j;
        if (j - i > 1)
            SortRun(from + i, to + i, j - i, false);
        i = j;
    }
    return from;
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

namespace {

// What a kept number stands for: its point (rank in position order) and the name its position
// goes by in the links (its first kept number), side by side, so that a corner takes both in one
// read.
struct SPointOf {
    int32_t rank;
    int32_t name;
};

// A side as the links meet it: its upper end's name (kMetSide set once another triangle came) and
// the first triangle with a side to it, as triangle << 2 | side.
struct SSideSlot {
    uint32_t upper;
    uint32_t side;
};
constexpr uint32_t kMetSide = 0x80000000u;

// Sides met beyond a name's slots, by both ends, in a table of a fixed size.
struct SMoreSide {
    uint64_t ends;
    SSideSlot slot;
};

// The triangles written with their corners and their links in one pass in table order, the rule of
// the neighbour rebuild kept: the first triangle with a side to two ends is the neighbour of every
// later one there, and the first later one is the first triangle's. A side is looked up by its
// lower end's name among the few slots of that name: names follow the order in which the points
// first appear, so the slots in use lie together. Sides beyond a name's slots go to a small table
// of their own; when that runs full the pass gives up (false), for the caller to link otherwise.
// Sides whose two ends are one point, and the second side of a triangle to the same two ends, are
// left for the pass over the triangles with a repeated corner (repeated comes back set).
class CLinkedWrite {
public:
    static constexpr uint32_t kSlots = 4;

    // Bytes of slots for that many names.
    static std::size_t SlotBytes(std::size_t names) { return names * kSlots * sizeof(SSideSlot); }

    // The table beyond the slots is made here, before anything is written: an entry for every 64
    // names, at least 1024 (a scan has about one side beyond its slots for a thousand names).
    explicit CLinkedWrite(std::size_t names)
        : m_moreBits(std::max(10, static_cast<int>(std::bit_width(names / 64)))),
          m_more(std::size_t(1) << m_moreBits, SMoreSide{~uint64_t(0), SSideSlot{0, 0}})
    {}

    // Corner q of triangle q / 3 is pointOf[of[q]], every name below names; slotRoom:
    // SlotBytes(names) bytes, aligned for 32-bit words.
    bool Write(const int32_t* of, const SPointOf* pointOf, int facets, CPoint3f* pts, CTriangle* tris, void* slotRoom,
               std::size_t names, bool& repeated)
    {
        m_slots = static_cast<SSideSlot*>(slotRoom);
        std::memset(slotRoom, 0, SlotBytes(names));
        bool pointSide = false;
        for (int f = 0; f < facets; ++f, of += 3) {
            const SPointOf p0 = pointOf[of[0]], p1 = pointOf[of[1]], p2 = pointOf[of[2]];
            CTriangle* t = ::new (static_cast<void*>(tris + f)) CTriangle();
            t->RawSetPt1(pts + p0.rank);
            t->RawSetPt2(pts + p1.rank);
            t->RawSetPt3(pts + p2.rank);
            const uint32_t a = static_cast<uint32_t>(p0.name), b = static_cast<uint32_t>(p1.name),
                           c = static_cast<uint32_t>(p2.name);
            pointSide |= (a == b) | (b == c) | (c == a);
            const uint32_t at = static_cast<uint32_t>(f) << 2;
            if (!Meet<0>(a, b, at, tris) || !Meet<1>(b, c, at, tris) || !Meet<2>(c, a, at, tris))
                return false;
        }
        repeated = pointSide;
        return true;
    }

private:
    // Side K of the triangle at (triangle << 2). A slot in use has an upper end above its lower
    // one: an upper end of 0 is a free slot.
    template <uint32_t K>
    [[gnu::always_inline]] bool Meet(uint32_t a, uint32_t b, uint32_t at, CTriangle* tris)
    {
        if (a == b)
            return true;
        const uint32_t lower = a < b ? a : b, upper = a < b ? b : a;
        SSideSlot* const slots = m_slots + std::size_t(lower) * kSlots;
        SSideSlot* hit = nullptr;
        for (uint32_t i = 0; i < kSlots; ++i) {
            const uint32_t u = slots[i].upper & ~kMetSide;
            if (u == upper) {
                hit = slots + i;
                break;
            }
            if (u == 0) {
                slots[i] = SSideSlot{upper, at | K};
                return true;
            }
        }
        if (!hit) {
            bool met = false;
            hit = More(lower, upper, at | K, met);
            if (!hit || !met)
                return hit != nullptr;
        }
        const uint32_t first = hit->side >> 2, t = at >> 2;
        if (first == t)
            return true;
        tri_slots::SetNbr(tris[t], K, tris + first);
        if (!(hit->upper & kMetSide)) {
            hit->upper |= kMetSide;
            tri_slots::SetNbr(tris[first], static_cast<int>(hit->side & 3), tris + t);
        }
        return true;
    }

    // The side's entry in the table beyond the slots (met: it was there), made for it if it had
    // none; null when the table is half full.
    SSideSlot* More(uint32_t lower, uint32_t upper, uint32_t side, bool& met)
    {
        const uint64_t ends = static_cast<uint64_t>(lower) << 32 | upper;
        const std::size_t mask = m_more.size() - 1;
        std::size_t i = static_cast<std::size_t>((ends * 0x9E3779B97F4A7C15ull) >> (64 - m_moreBits));
        while (m_more[i].ends != ends && m_more[i].ends != ~uint64_t(0))
            i = (i + 1) & mask;
        met = m_more[i].ends == ends;
        if (met)
            return &m_more[i].slot;
        if (2 * ++m_moreUsed > mask)
            return nullptr;
        m_more[i] = SMoreSide{ends, SSideSlot{upper, side}};
        return &m_more[i].slot;
    }

    SSideSlot* m_slots = nullptr;
    int m_moreBits;
    std::vector<SMoreSide> m_more;
    std::size_t m_moreUsed = 0;
};

// Sides whose two ends are one point: the first other triangle at that point (first and second:
// room for two numbers a point). The second side of a triangle to the same two ends (two of its
// corners equal) has the link of the first.
void LinkRepeatedCorners(CTriangle* tris, int facets, CPoint3f* pts, int points, int32_t* first, int32_t* second)
{
    std::fill(first, first + points, -1);
    std::fill(second, second + points, -1);
    for (int f = 0; f < facets; ++f)
        for (int k = 0; k < 3; ++k) {
            const std::size_t v = static_cast<std::size_t>(tri_slots::Corner(tris[f], k) - pts);
            if (first[v] < 0)
                first[v] = f;
            else if (second[v] < 0 && first[v] != f)
                second[v] = f;
        }
    for (int f = 0; f < facets; ++f) {
        CTriangle& t = tris[f];
        CPoint3f* const c[3] = {t.get_pt1(), t.get_pt2(), t.get_pt3()};
        if (c[0] != c[1] && c[1] != c[2] && c[2] != c[0])
            continue;
        int open[2], n = 0;
        for (uint32_t k = 0; k < 3; ++k) {
            if (c[k] != c[(k + 1) % 3]) {
                open[n++] = static_cast<int>(k);
                continue;
            }
            const std::size_t v = static_cast<std::size_t>(c[k] - pts);
            const int32_t across = first[v] != f ? first[v] : second[v];
            tri_slots::SetNbr(t, static_cast<int>(k), across < 0 ? nullptr : tris + across);
        }
        if (n == 2)
            tri_slots::SetNbr(t, open[1], tri_slots::Nbr(t, open[0]));
    }
}

} // namespace

void CCornerWeld::Store(std::size_t corners, CTriangulation* target)
{
    const std::size_t kept = m_count;
    // Sorted with the rest of the block as the second buffer where it is as large.
    std::unique_ptr<CScratchBlock<SKey>> ownSpare;
    if (2 * kept > corners)
        ownSpare = std::make_unique<CScratchBlock<SKey>>(kept);
    SKey* const keys = SortKeys(m_kept.get(), ownSpare ? ownSpare->get() : m_kept.get() + kept, kept, m_all, m_any);

    // The first copy of each position becomes its point, moved to the front; every kept number
    // learns its point and its position's first kept number.
    const CScratchBlock<SPointOf> pointBlock(kept);
    SPointOf* const pointOf = pointBlock.get();
    std::size_t points = 0;
    SKey group{};
    // The records are written in position order, scattered over the kept numbers: each asked for
    // ahead.
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < kept; ++i) {
        if (i + kAhead < kept)
            __builtin_prefetch(pointOf + keys[i + kAhead].id, 1);
        const SKey k = keys[i];
        if (i == 0 || !SameWords(k, group)) {
            group = k;
            keys[points++] = k;
        }
        pointOf[static_cast<std::size_t>(k.id)] = SPointOf{static_cast<int32_t>(points - 1), group.id};
    }

    // The kept block is done with once the points are written: it holds the links' slots where
    // they fit (a scan keeps about a fifth of its corners), and the work of the other way of
    // linking otherwise, which takes no memory beyond it.
    const bool slotsFit = CLinkedWrite::SlotBytes(kept) <= sizeof(SKey) * (corners + 1);
    CLinkedWrite linked(slotsFit ? kept : 0);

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
    CTriangle* const tris = target->get_Tris();
    // The points are written first, then the triangles.
    const CPrefaultBeside prefault(
        {{pts, points * sizeof(CPoint3f)}, {tris, static_cast<std::size_t>(facets) * sizeof(CTriangle)}});
    for (std::size_t i = 0; i < points; ++i) {
        const uint32_t b[3] = {keys[i].v[0] ^ kFlip, keys[i].v[1] ^ kFlip, keys[i].v[2] ^ kFlip};
        ::new (static_cast<void*>(pts + i)) CPoint3f();
        std::memcpy(&pts[i].x, &b[0], 4);
        std::memcpy(&pts[i].y, &b[1], 4);
        std::memcpy(&pts[i].z, &b[2], 4);
    }
    int32_t* const of = m_ofCorner.get();
    bool repeated = false;
    if (!slotsFit || !linked.Write(of, pointOf, facets, pts, tris, m_kept.get(), kept, repeated)) {
        // Links depend on which corners are the same point, not on how points are numbered: by
        // the names, which follow the order of the corners, the sides of a group lie near each
        // other. The kept block holds the links and their work memory (12 of its 16 bytes a
        // corner, 4 a kept number and 4 more).
        for (std::size_t q = 0; q < corners; ++q)
            of[q] = pointOf[static_cast<std::size_t>(of[q])].name;
        static_assert(alignof(SKey) >= alignof(int32_t));
        int32_t* const across = reinterpret_cast<int32_t*>(m_kept.get());
        detail::SideNeighbours(of, facets, static_cast<int>(kept), across, across + corners);
        auto link = [tris](int32_t t) { return t < 0 ? nullptr : tris + t; };
        const int32_t* c = of;
        const int32_t* a = across;
        for (int f = 0; f < facets; ++f, c += 3, a += 3) {
            CTriangle* t = ::new (static_cast<void*>(tris + f)) CTriangle();
            t->RawSetPt1(pts + pointOf[static_cast<std::size_t>(c[0])].rank);
            t->RawSetPt2(pts + pointOf[static_cast<std::size_t>(c[1])].rank);
            t->RawSetPt3(pts + pointOf[static_cast<std::size_t>(c[2])].rank);
            t->set_t1(link(a[0]));
            t->set_t2(link(a[1]));
            t->set_t3(link(a[2]));
        }
    } else if (repeated) {
        int32_t* const firsts = reinterpret_cast<int32_t*>(m_kept.get());
        LinkRepeatedCorners(tris, facets, pts, static_cast<int>(points), firsts, firsts + points);
    }
    NotifyBulk(*target);
    // What the neighbour rebuild leaves: the point rows are made again when asked for.
    target->PtsToPts.Clear();
    target->PtsToTris.Clear();
}

} // namespace VUZ::triangulation_parser
