#include "outside/vxcontroller/ServerLogSource.h"

#include <mutex>
#include <vector>

#include "platform/win/win_window.h"

namespace {

constexpr const char* kServerTitle = "Vexmar Controller - USB Server";
constexpr int kLogControl = 210;

// The server window by its title, its log control by id.
class WindowLogSource : public IServerLogSource {
public:
    bool Present() override { return Control() != nullptr; }
    std::string ReadAndClear(std::size_t maxChars) override
    {
        platform::win::HWND control = Control();
        if (control == nullptr)
            return {};
        std::vector<char> buffer(maxChars + 1, '\0');
        const int n = platform::win::GetWindowTextA(control, buffer.data(), static_cast<int>(buffer.size()));
        platform::win::SetWindowTextA(control, "");
        return std::string(buffer.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
    }

private:
    static platform::win::HWND Control()
    {
        platform::win::HWND server = platform::win::FindWindowA(nullptr, kServerTitle);
        return server ? platform::win::GetDlgItem(server, kLogControl) : nullptr;
    }
};

std::mutex g_lock;
std::shared_ptr<IServerLogSource> g_source;

} // namespace

std::shared_ptr<IServerLogSource> ServerLogSource()
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (!g_source)
        g_source = std::make_shared<WindowLogSource>();
    return g_source;
}

void SetServerLogSource(std::shared_ptr<IServerLogSource> source)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_source = std::move(source);
}
