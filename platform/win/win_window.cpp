#include "platform/win/win_window.h"

#include <mutex>
#include <unordered_set>

namespace platform::win {

struct HWND__ {
    int unused;
};

namespace {

struct WindowTable {
    std::mutex lock;
    std::unordered_set<HWND> live;
};

WindowTable& Table()
{
    static WindowTable* table = new WindowTable; // never destroyed: windows may end in static destructors
    return *table;
}

} // namespace

HWND CreateWindowHandle()
{
    HWND window = new HWND__{0};
    WindowTable& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    t.live.insert(window);
    return window;
}

bool DestroyWindow(HWND window)
{
    if (!window)
        return false;
    WindowTable& t = Table();
    {
        std::lock_guard<std::mutex> guard(t.lock);
        if (t.live.erase(window) == 0)
            return false;
    }
    delete window;
    return true;
}

bool IsWindow(HWND window)
{
    if (!window)
        return false;
    WindowTable& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    return t.live.count(window) != 0;
}

int GetLiveWindowCount()
{
    WindowTable& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    return static_cast<int>(t.live.size());
}

} // namespace platform::win
