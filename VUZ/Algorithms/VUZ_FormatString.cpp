/*
 * Wraps vsnprintf so that a null buffer, a size below 1, an encoding error and a cut text give -1.
 */
#include "VUZ/Algorithms/VUZ_FormatString.h"

#include <cstdio>

namespace VUZ {

int FormatStringV(char* buffer, int size, const char* format, va_list args)
{
    if (!buffer || size < 1)
        return -1;
    const int n = std::vsnprintf(buffer, static_cast<std::size_t>(size), format ? format : "", args);
    return n < 0 || n >= size ? -1 : n;
}

} // namespace VUZ
