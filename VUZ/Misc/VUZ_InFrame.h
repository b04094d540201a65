// The standard frame as a function template, for members whose whole body is one step:
//
//     constexpr CFrameSite kSite = VUZ_FRAME_SITE;   // once per source file
//     void CFoo::Bar() { InFrame<"VUZ::CFoo::Bar">(kSite, [&] { Step(); }); }
//
// The name is given once, as a template argument; the body may take it (const char*) to name the
// frame in its own failures. Each frame has its own accumulator, and what leaves it is what leaves
// VUZ_FRAME_BEGIN/END (InHandlerFrame: VUZ_HANDLER_BEGIN/END), with a location naming the site's
// file and stamp and the line of the call.
#pragma once

#include <cstddef>
#include <type_traits>

#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

// A frame's name as a template argument: a copy of the literal with static storage.
template <std::size_t N>
struct FrameName {
    char text[N]{};
    constexpr FrameName(const char (&name)[N]) noexcept
    {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = name[i];
    }
};

// What a location says of the source a frame is in: its file name and build stamp. Defined once
// per source file (the stamp is the file's own: a header cannot know it).
struct CFrameSite {
    const char* file;
    const char* stamp;
};

namespace detail {

// body(name), or body() when it takes no name, inside the frame's trace and timing (an accumulator
// of its own); whatever it throws leaves with the frame's name, the site and the line of the call.
template <FrameName Name, bool Handler, class Body>
decltype(auto) RunFramed(const CFrameSite& site, long line, Body& body)
{
    VUZ_FRAME_TRACE(Name.text)
    try {
        if constexpr (std::is_invocable_v<Body&, const char*>)
            return body(static_cast<const char*>(Name.text));
        else
            return body();
    } catch (...) {
        if constexpr (Handler)
            HandlerRethrow(Name.text, site.file, line, site.stamp);
        else
            FrameRethrow(Name.text, site.file, line, site.stamp);
    }
}

} // namespace detail

// The standard frame of a library function, named Name, round body. The line a failure names is
// the call's: __builtin_LINE() as a default argument (std::source_location wants a newer clang than
// the fuzz build's).
template <FrameName Name, class Body>
decltype(auto) InFrame(const CFrameSite& site, Body&& body, const long line = __builtin_LINE())
{
    return detail::RunFramed<Name, false>(site, line, body);
}

// The frame of a command handler, named Name, round body (see HandlerFrame.h).
template <FrameName Name, class Body>
decltype(auto) InHandlerFrame(const CFrameSite& site, Body&& body, const long line = __builtin_LINE())
{
    return detail::RunFramed<Name, true>(site, line, body);
}

} // namespace VUZ

// The site of the current source file, as its VUZ_FRAME_BEGIN frames name it.
#define VUZ_FRAME_SITE (::VUZ::CFrameSite{VUZ_SOURCE_FILE, VUZ_SOURCE_STAMP})
