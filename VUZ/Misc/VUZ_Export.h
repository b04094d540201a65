// Export macro, source names and build stamps shared by every VUZ source.
#pragma once

#include <cstddef>

#include "VUZ/Misc/VUZ_MovedSources.h"

#define VUZ_API __attribute__((visibility("default")))

namespace VUZ::detail {

// Source path as location texts name it: relative to the VUZ folder, '/' separated,
// without extension ("VUZ_Base/Containers/Array/VUZ_Array"); a moved source by the name its row of
// kMovedSources gives.
template <std::size_t N>
struct SourceName {
    char text[N]{};
    consteval SourceName(const char (&path)[N])
    {
        std::size_t start = 0;
        for (std::size_t i = 0; i + 5 <= N - 1; ++i)
            if (path[i] == '/' && path[i + 1] == 'V' && path[i + 2] == 'U' && path[i + 3] == 'Z' && path[i + 4] == '/')
                start = i + 5;
        std::size_t end = N - 1;
        for (std::size_t i = N - 1; i > start; --i) {
            if (path[i - 1] == '/')
                break;
            if (path[i - 1] == '.') {
                end = i - 1;
                break;
            }
        }
        std::size_t k = 0;
        for (std::size_t i = start; i < end; ++i)
            text[k++] = path[i];
        text[k] = '\0';
        for (const SMovedSource& row : kMovedSources)
            if (Same(text, row.now))
                Assign(row.reported);
    }

private:
    static consteval bool Same(const char* a, const char* b)
    {
        for (; *a && *a == *b; ++a, ++b) {
        }
        return *a == *b;
    }
    consteval void Assign(const char* name)
    {
        std::size_t k = 0;
        for (; name[k]; ++k) {
            if (k + 1 >= N)
                throw "a moved source's reported name is longer than its path"; // not a constant: fails the build
            text[k] = name[k];
        }
        text[k] = '\0';
    }
};

template <SourceName S>
inline constexpr const char* source_name_v = S.text;

} // namespace VUZ::detail

// Location-text file name of the current source or header.
#define VUZ_SOURCE_FILE (::VUZ::detail::source_name_v<::VUZ::detail::SourceName(__FILE__)>)
// Time stamp of the current source in the compiler's form ("Fri Nov 12 10:25:48 2010").
#define VUZ_SOURCE_STAMP __TIMESTAMP__
