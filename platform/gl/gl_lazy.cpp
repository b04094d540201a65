// The resolver behind the GL entry points of gl_lazy_stubs.cmake: on the first call of any GL,
// GLU, EGL, GLX or OSMesa function the libraries open, in the order the link used to name them
// (OSMesa first: its entry points go through Mesa's shared dispatch, which serves the EGL context
// as well), and the function's slot takes the first definition found.
#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

extern "C" {
extern const char* const vuz_gl_libraries[];
extern void* vuz_gl_slots[];
extern const uint32_t vuz_gl_name_offsets[];
extern const char vuz_gl_names[];
void* vuz_gl_resolve(std::size_t index);
}

namespace {

const std::vector<void*>& Libraries()
{
    static const std::vector<void*>* handles = [] {
        auto* v = new std::vector<void*>;
        for (const char* const* name = vuz_gl_libraries; *name != nullptr; ++name)
            if (void* h = dlopen(*name, RTLD_NOW | RTLD_GLOBAL))
                v->push_back(h);
            else
                std::fprintf(stderr, "platform_gl: %s\n", dlerror());
        return v;
    }();
    return *handles;
}

} // namespace

extern "C" void* vuz_gl_resolve(std::size_t index)
{
    const char* name = vuz_gl_names + vuz_gl_name_offsets[index];
    for (void* h : Libraries())
        if (void* f = dlsym(h, name)) {
            __atomic_store_n(&vuz_gl_slots[index], f, __ATOMIC_RELEASE);
            return f;
        }
    std::fprintf(stderr, "platform_gl: no library defines %s\n", name);
    std::abort();
}
