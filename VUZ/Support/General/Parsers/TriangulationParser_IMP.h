// The parts of the triangle-file reader that have their own files: the text STL scanner
// (TriangulationParser_Text.cpp) and the welding of corners into distinct points
// (TriangulationParser_Weld.cpp). Internal to the library.
#pragma once

#include "VUZ/Misc/VUZ_ScratchBlock.h"
#include "VUZ/Types/VUZ_Points.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace VUZ {

class CTriangulation;

namespace triangulation_parser {

// Every facet of a text file: "vertex" (any case) starts one, its nine numbers with one word
// between the corners; one short of them is no facet, and reading goes on where the numbers failed.
// The vertices up to each "endloop" or "endfacet" (any case), "vertex" words that a number follows,
// are counted: other than three throws CZPK_Exception ZPK_GENERAL "not an STL file: facet N has K
// vertices" (N from 1), with the path as its parameter and func as its place.
std::vector<CPoint3f> TextCorners(const char* text, std::size_t size, const char* path, const char* func);

// Sends the point and triangle notices once after stores that send none.
void NotifyBulk(CTriangulation& t);

// A position by the bit patterns of its coordinates. For sorting each word has its sign bit
// flipped: unsigned order of the words is then the order of the patterns read as signed integers,
// x, then y, then z, which is the order the points are stored in.
struct SKey {
    uint32_t v[3];
    int32_t id;
};

constexpr uint32_t kFlip = 0x80000000u;

inline uint32_t Bits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

inline bool SamePlace(const SKey& a, const SKey& b)
{
    uint64_t xa, xb;
    std::memcpy(&xa, a.v, 8);
    std::memcpy(&xb, b.v, 8);
    return xa == xb && a.v[2] == b.v[2];
}

// Multiplicative: the high bits of each product depend on every bit of its word, and the table
// takes its slot from the high bits, so patterns of round values (long runs of low zeros) spread.
inline uint64_t KeyHash(const SKey& k)
{
    return (k.v[0] * 0x9E3779B97F4A7C15ull) ^ (k.v[1] * 0xC2B2AE3D27D4EB4Full) ^ (k.v[2] * 0x165667B19E3779F9ull);
}

// The distinct positions of the corners, numbered in the order they first appear, and each
// corner's number. The open-addressed table holds the keys themselves, so a look-up touches one slot.
class CCornerWeld {
public:
    explicit CCornerWeld(std::size_t corners)
        : m_ofCorner(corners), m_slots(TableSize(corners)), m_distinct(Room(TableSize(corners)))
    {
        SetSize(TableSize(corners));
        Empty(m_slots, m_mask + 1);
    }

    // Corners 0 .. corners - 1 in runs of kRun; keys(f, n, key) fills in the words of the corners
    // of facets f .. f + n - 1. Where the table is larger than a core's cache, the
    // slots of the next run are asked for while this one is looked up, so that the look-ups overlap
    // the memory's answers; a table in cache is looked up a facet at a time.
    static constexpr std::size_t kRun = 24;
    template <class Keys>
    void AddAll(std::size_t corners, Keys keys)
    {
        constexpr std::size_t kCachedSlots = 16384;
        if (m_mask < kCachedSlots) {
            for (std::size_t q = 0; q < corners; q += 3) {
                SKey key[3];
                keys(q / 3, 1, key);
                for (std::size_t j = 0; j < 3; ++j)
                    m_ofCorner[q + j] = Find(key[j], static_cast<std::size_t>(KeyHash(key[j]) >> m_shift));
            }
            return;
        }
        SKey key[2][kRun] = {};
        std::size_t slot[2][kRun];
        // A growth moves every key: the slots taken for both runs are taken again.
        m_asked = &key[0][0];
        m_askedSlots = &slot[0][0];
        auto ask = [&](std::size_t q0, int b) {
            const std::size_t n = std::min(kRun, corners - q0);
            keys(q0 / 3, n / 3, key[b]);
            for (std::size_t j = 0; j < n; ++j) {
                slot[b][j] = static_cast<std::size_t>(KeyHash(key[b][j]) >> m_shift);
                __builtin_prefetch(&m_slots[slot[b][j]]);
            }
        };
        if (corners > 0)
            ask(0, 0);
        int b = 0;
        for (std::size_t q0 = 0; q0 < corners; q0 += kRun, b ^= 1) {
            if (q0 + kRun < corners)
                ask(q0 + kRun, b ^ 1);
            const std::size_t n = std::min(kRun, corners - q0);
            for (std::size_t j = 0; j < n; ++j)
                m_ofCorner[q0 + j] = Find(key[b][j], slot[b][j]);
        }
        m_asked = nullptr;
    }

    // Points in position order, each corner of facet c / 3 set to its point, neighbours linked as
    // the neighbour rebuild links them.
    void Store(std::size_t corners, CTriangulation* target);

private:
    // A closed mesh has about one point to six corners: its table ends up a quarter to a half full.
    static std::size_t TableSize(std::size_t corners)
    {
        std::size_t slots = 1024;
        while (slots < corners / 3)
            slots *= 2;
        return slots;
    }

    // The distinct points a table of that many slots holds before it grows, and the one that makes it.
    static std::size_t Room(std::size_t slots) { return 3 * slots / 4 + 1; }

    static void Empty(const CScratchBlock<SKey>& slots, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i)
            slots[i].id = -1;
    }

    void SetSize(std::size_t slots)
    {
        m_mask = slots - 1;
        m_shift = 64 - std::countr_zero(slots);
    }

    // Inlined into the look-up loop; the rare growth is not.
    [[gnu::always_inline]] int32_t Find(const SKey& key, std::size_t slot)
    {
        for (std::size_t i = slot;; i = (i + 1) & m_mask) {
            SKey& k = m_slots[i];
            if (k.id < 0) {
                const int32_t id = static_cast<int32_t>(m_count);
                k = key;
                k.id = id;
                m_distinct[m_count++] = k;
                if (4 * m_count > 3 * (m_mask + 1))
                    Grow();
                return id;
            }
            if (SamePlace(k, key))
                return k.id;
        }
    }

    [[gnu::noinline]] void Grow();

    CScratchBlock<int32_t> m_ofCorner;
    CScratchBlock<SKey> m_slots;
    std::size_t m_mask;
    int m_shift; // the slot of a key: its hash's top bits
    CScratchBlock<SKey> m_distinct;
    std::size_t m_count = 0;
    // While runs are looked up ahead: their keys and slots, both runs one after the other.
    const SKey* m_asked = nullptr;
    std::size_t* m_askedSlots = nullptr;
};

} // namespace triangulation_parser

} // namespace VUZ
