// Libraries opened on first use. Each group of libraries (GL, HTTP, fonts, TIFF) is not linked:
// lazy_libraries.cmake writes an entry point of ours for every function the group exports, and the
// first call of any of them opens the group's libraries, in the order given, and binds that entry
// point to the first definition found. A process that never calls into a group loads none of it,
// nor the libraries the group pulls in.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// One group, as the generated source lays it out.
struct vuz_lazy_group {
    const char* name;             // for messages
    const char* const* libraries; // sonames, null-terminated
    void** slots;                 // one per function: where its entry point jumps
    const uint32_t* name_offsets; // into names
    const char* names;            // the functions' names, each ending in a zero byte
};

// Opens the group's libraries (once per group) and fills slot index; aborts with a message when
// no library defines the function, as the dynamic linker would at start.
void* vuz_lazy_resolve(const vuz_lazy_group* group, std::size_t index);
}
