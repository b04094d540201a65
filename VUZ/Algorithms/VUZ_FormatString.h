// printf into a fixed character buffer that never writes past it and says when the text was cut.
#pragma once

#include <cstdarg>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

// printf into the fixed buffer: the text and its zero must fit in N characters. A longer text is
// cut to N - 1 characters and the result is negative; otherwise the length of the text.
VUZ_API int FormatStringV(char* buffer, int size, const char* format, va_list args);
template <int N>
int FormatString(char (&buffer)[N], const char* format, ...) __attribute__((format(printf, 2, 3)));
template <int N>
int FormatString(char (&buffer)[N], const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = FormatStringV(buffer, N, format, args);
    va_end(args);
    return n;
}

} // namespace VUZ
