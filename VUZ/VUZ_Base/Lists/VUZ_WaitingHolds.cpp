#include "VUZ/VUZ_Base/Lists/VUZ_WaitingHolds.h"

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

namespace VUZ {

namespace {

// Both lists change and are read only inside the entity-access lock. They stay short: a command
// holds a snapshot or two, and few threads wait at once.
struct Registry {
    std::vector<std::pair<const void*, std::thread::id>> holders;
    std::vector<std::pair<std::thread::id, int>> waiting; // thread, depth of its waits
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry; // the entity lists end with the other statics
    return *registry;
}

} // namespace

namespace detail {

void NoteHolder(const void* snapshot) { TheRegistry().holders.emplace_back(snapshot, std::this_thread::get_id()); }

void ForgetHolder(const void* snapshot)
{
    auto& holders = TheRegistry().holders;
    holders.erase(std::remove_if(holders.begin(), holders.end(), [&](const auto& h) { return h.first == snapshot; }),
                  holders.end());
}

bool HolderWaits(const void* owner)
{
    const Registry& r = TheRegistry();
    const auto holder = std::find_if(r.holders.begin(), r.holders.end(),
                                     [&](const auto& h) { return h.first == owner; });
    return holder != r.holders.end() &&
           std::any_of(r.waiting.begin(), r.waiting.end(), [&](const auto& w) { return w.first == holder->second; });
}

} // namespace detail

CWaitingForUser::CWaitingForUser()
{
    detail::EntityAccessGuard lock;
    auto& waiting = TheRegistry().waiting;
    const std::thread::id self = std::this_thread::get_id();
    const auto it = std::find_if(waiting.begin(), waiting.end(), [&](const auto& w) { return w.first == self; });
    if (it != waiting.end())
        ++it->second;
    else
        waiting.emplace_back(self, 1);
}

CWaitingForUser::~CWaitingForUser()
{
    // Waits for a frame that draws what this thread holds.
    detail::EntityAccessGuard lock;
    auto& waiting = TheRegistry().waiting;
    const std::thread::id self = std::this_thread::get_id();
    const auto it = std::find_if(waiting.begin(), waiting.end(), [&](const auto& w) { return w.first == self; });
    if (it != waiting.end() && --it->second == 0)
        waiting.erase(it);
}

} // namespace VUZ
