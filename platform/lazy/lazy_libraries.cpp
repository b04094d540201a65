/*
 * Finds a function of a library group by name, opening the group's libraries under a lock and
 * keeping their handles for later lookups.
 */
#include "platform/lazy/lazy_libraries.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace {

const std::vector<void*>& Libraries(const vuz_lazy_group* group)
{
    static std::mutex lock;
    // On the heap and never deleted, so calls made during exit still find it. Map entries do not
    // move, so the returned vector stays valid after the lock is released.
    static auto* opened = new std::map<const vuz_lazy_group*, std::vector<void*>>;
    const std::lock_guard<std::mutex> hold(lock);
    const auto found = opened->find(group);
    if (found != opened->end())
        return found->second;
    std::vector<void*>& handles = (*opened)[group];
    // A library that fails to open is reported and skipped, and not tried again for this group.
    for (const char* const* name = group->libraries; *name != nullptr; ++name)
        if (void* h = dlopen(*name, RTLD_NOW | RTLD_GLOBAL))
            handles.push_back(h);
        else
            std::fprintf(stderr, "%s: %s\n", group->name, dlerror());
    return handles;
}

} // namespace

extern "C" void* vuz_lazy_resolve(const vuz_lazy_group* group, std::size_t index)
{
    const char* name = group->names + group->name_offsets[index];
    for (void* h : Libraries(group))
        if (void* f = dlsym(h, name)) {
            __atomic_store_n(&group->slots[index], f, __ATOMIC_RELEASE);
            return f;
        }
    std::fprintf(stderr, "%s: no library defines %s\n", group->name, name);
    std::abort();
}
