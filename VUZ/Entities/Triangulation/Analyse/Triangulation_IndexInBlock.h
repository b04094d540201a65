// The position of a point or triangle in its triangulation's array from its address, as
// CTriangulation_Analyse's index lookups give it, without a call per element: an address outside
// the array is handed to the lookup, which fails for it as it always did.
#pragma once

#include <cstdint>

namespace VUZ::detail {

template <class T, class Lookup>
int32_t IndexInBlock(const T* p, const T* start, int count, Lookup lookup)
{
    const intptr_t diff = reinterpret_cast<intptr_t>(p) - reinterpret_cast<intptr_t>(start);
    // Truncated toward zero, as the lookup's address arithmetic is.
    const intptr_t index = diff / static_cast<intptr_t>(sizeof(T));
    if (p && start && diff >= 0 && index < count)
        return static_cast<int32_t>(index);
    return lookup(p);
}

} // namespace VUZ::detail
