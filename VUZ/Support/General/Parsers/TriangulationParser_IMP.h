// The parts of the triangle-file reader that have their own files: the text STL scanner
// (TriangulationParser_Text.cpp) and the welding of corners into distinct points
// (TriangulationParser_Weld.cpp). Internal to the library.
#pragma once

#include "VUZ/Misc/VUZ_ScratchBlock.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace VUZ {

class CTriangulation;

namespace triangulation_parser {

// Every facet of a text file: "vertex" (any case) starts one, its nine numbers with one word
// between the corners; one short of them is no facet, and reading goes on where the numbers failed.
// The vertices up to each "endloop" or "endfacet" (any case), "vertex" words that a number follows,
// are counted: other than three throws CZPK_Exception ZPK_GENERAL "not an STL file: facet N has K
// vertices" (N from 1), with the path as its parameter and func as its place; so does a coordinate
// written with a decimal comma ("line N: '0,5' is not a number: the decimal mark is a point"), or
// one not finite or beyond +-1e9 ("not an STL file: facet N has the coordinate nan, beyond ...").
std::vector<CPoint3f> TextCorners(const char* text, std::size_t size, const char* path, const char* func);

// Sends the point and triangle notices once after stores that send none.
void NotifyBulk(CTriangulation& t);

// A position by the bit patterns of its coordinates, each word with its sign bit flipped: unsigned
// order of the words is then the order of the patterns read as signed integers, x, then y, then z,
// which is the order the points are stored in. Equal positions have equal words. id: which corner
// it stands for, as the weld numbers them.
struct SKey {
    uint32_t v[3];
    int32_t id;
};

constexpr uint32_t kFlip = 0x80000000u;

// The distinct positions of the corners, stored in position order, each corner set to its point
// and the neighbours linked, in one pass over the file, one sort and one pass over the triangles,
// with work memory sized once from the corner count. The pass over the file answers each corner
// from a small table of the positions met last, in a core's cache: a scan's facets come in rows
// that share their corners, and most corners are met again within a few facets. A corner the table
// does not hold is kept, with its number among those kept; the sort of the kept positions then
// brings the copies of one position together, in the order they were kept, and in position order,
// which is the order of the points. A position is named by the first corner kept of it, whose
// number follows the order in which the points first appear: the triangles are written with their
// links in one pass that meets each side among the few sides of its lower end's name, and the
// names met together lie together.
class CCornerWeld {
public:
    explicit CCornerWeld(std::size_t corners);

    // The corners of facets 0 .. facets - 1 (once), each facet's three corners (nine 32-bit words
    // of the host's order) at first + f * facetBytes. True when a word's magnitude (its sign bit
    // cleared) is beyond limit (at most 0x7FFFFFFF): for the caller's range check.
    bool AddAll(const unsigned char* first, std::size_t facetBytes, std::size_t facets, uint32_t limit);

    // Points in position order, each corner of facet c / 3 set to its point, neighbours linked as
    // the neighbour rebuild links them; the target is reset and sized first.
    void Store(std::size_t corners, CTriangulation* target);

private:
    // The corner count, refused (std::bad_alloc) where it could not be numbered.
    static std::size_t Checked(std::size_t corners);

    // 8192 positions (128 KiB, in a core's second-level cache) by the top bits of their hash.
    static constexpr int kRecentBits = 13;
    static constexpr int kRecentShift = 64 - kRecentBits;

    // Each corner's number among the kept ones, later the number of its position's first.
    CScratchBlock<int32_t> m_ofCorner;
    // The kept positions, room for every corner.
    CScratchBlock<SKey> m_kept;
    std::size_t m_count = 0;
    // The bits every kept key has, and those some key has (set by AddAll): the sort's first digit.
    uint32_t m_all[3];
    uint32_t m_any[3];
    SKey m_recent[std::size_t(1) << kRecentBits];
};

} // namespace triangulation_parser

} // namespace VUZ
