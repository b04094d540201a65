/*
 * Builds type names at run time: a demangled, cached one for undeclared types, and the composed
 * one for templates.
 */
#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"

#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <mutex>
#include <unordered_map>

namespace VUZ::detail {

const char* FallbackTypeName(const char* mangled)
{
    static std::mutex lock;
    static std::unordered_map<std::string, std::string> names; // nodes never move
    std::lock_guard<std::mutex> guard(lock);
    // Entries are never erased, so a returned pointer outlives the lock.
    auto it = names.find(mangled);
    if (it != names.end())
        return it->second.c_str();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string text = std::string("class ") + (status == 0 && demangled ? demangled : mangled);
    // The demangler's buffer comes from malloc; on failure it is null, which free ignores.
    std::free(demangled);
    return names.emplace(mangled, std::move(text)).first->second.c_str();
}

std::string TemplateTypeName(const char* outer, const char* inner)
{
    std::string s(outer);
    s += '<';
    s += inner;
    const std::size_t n = std::strlen(inner);
    // Outer "A" with inner "B<C>" gives "A<B<C> >".
    if (n > 0 && inner[n - 1] == '>')
        s += ' ';
    s += '>';
    return s;
}

} // namespace VUZ::detail
