// The triangles of a mesh in index order, with what the triangle a little further on will read
// asked for early. A scan's points lie in another order than its triangles (the weld numbers them
// as it meets them), so in a plain loop nearly every corner read waits on memory, and the next
// one waits behind it; asked kAhead triangles before they are used, the reads overlap. Asking
// reads nothing: a null, index-form or stale address costs no more than a good one.
#pragma once

#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"

namespace VUZ::tri_walk {

constexpr int kAhead = 24;

inline void AskFor(const void* p) { __builtin_prefetch(p); }

inline void AskCorners(const CTriangle& t)
{
    AskFor(t.get_pt1());
    AskFor(t.get_pt2());
    AskFor(t.get_pt3());
}

inline void AskNeighbours(const CTriangle& t)
{
    AskFor(t.get_t1());
    AskFor(t.get_t2());
    AskFor(t.get_t3());
}

// f(i, tris[i]) for i = 0 .. n - 1, the corners asked for ahead.
template <class F>
void EachTriangle(const CTriangle* tris, int n, F&& f)
{
    for (int i = 0; i < n; ++i) {
        if (i + kAhead < n)
            AskCorners(tris[i + kAhead]);
        f(i, tris[i]);
    }
}

} // namespace VUZ::tri_walk
