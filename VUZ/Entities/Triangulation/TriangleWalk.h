// The triangles of a mesh in index order, with what the triangles a little further on will read
// asked for early. A scan's points lie in another order than its triangles (the weld numbers them
// as it meets them), so in a plain loop nearly every corner read waits on memory, and the next
// one waits behind it; asked kAhead triangles before they are used, the reads overlap. The
// records themselves, read once, are asked for twice as far on and marked as not to be kept, so
// that they push fewer points out of the cache. Asking reads nothing: a null, index-form or stale
// address costs no more than a good one.
#pragma once

#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"

namespace VUZ::tri_walk {

constexpr int kAhead = 24;

// The asks are forced inline: a call to a function that only asks has no effect that the
// compiler keeps, and GCC dropped such calls whole, prefetches and all, from some of the walks.
[[gnu::always_inline]] inline void AskFor(const void* p) { __builtin_prefetch(p); }

[[gnu::always_inline]] inline void AskCorners(const CTriangle& t)
{
    AskFor(t.get_pt1());
    AskFor(t.get_pt2());
    AskFor(t.get_pt3());
}

[[gnu::always_inline]] inline void AskNeighbours(const CTriangle& t)
{
    AskFor(t.get_t1());
    AskFor(t.get_t2());
    AskFor(t.get_t3());
}

// The records of tris[0 .. n) that the walk at triangle i reads further on, for a walk that asks
// for what the corners lead to itself.
[[gnu::always_inline]] inline void AskRecordsAhead(const CTriangle* tris, int i, int n)
{
    if (i + 2 * kAhead < n) {
        const char* record = reinterpret_cast<const char*>(tris + i + 2 * kAhead);
        __builtin_prefetch(record, 0, 0);
        __builtin_prefetch(record + 64, 0, 0); // with the next records', every line on the way
    }
}

// What triangle i of tris[0 .. n) is about to need: the records further on, the corners of the
// one kAhead on.
[[gnu::always_inline]] inline void AskAhead(const CTriangle* tris, int i, int n)
{
    AskRecordsAhead(tris, i, n);
    if (i + kAhead < n)
        AskCorners(tris[i + kAhead]);
}

// f(i, tris[i]) for i = 0 .. n - 1, asking ahead.
template <class F>
void EachTriangle(const CTriangle* tris, int n, F&& f)
{
    for (int i = 0; i < n; ++i) {
        AskAhead(tris, i, n);
        f(i, tris[i]);
    }
}

} // namespace VUZ::tri_walk
