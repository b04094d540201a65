#include "platform/win/win_system.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <unordered_set>

#include "platform/file/file_write.h"

namespace platform::win {

namespace {

struct Query {
    std::vector<std::string> paths;
};

std::mutex& PdhLock()
{
    static auto* m = new std::mutex;
    return *m;
}

std::unordered_set<Query*>& Queries()
{
    static auto* q = new std::unordered_set<Query*>;
    return *q;
}

bool NameMatches(const char* file, const std::string& wanted, const std::string& stem)
{
    const char* base = std::strrchr(file, '/');
    base = base ? base + 1 : file;
    if (strcasecmp(base, wanted.c_str()) == 0)
        return true;
    if (stem.empty())
        return false;
    const std::string so = "lib" + stem + ".so";
    return strncasecmp(base, so.c_str(), so.size()) == 0 && (base[so.size()] == '\0' || base[so.size()] == '.');
}

struct Search {
    std::string wanted;
    std::string stem;
    HMODULE found = nullptr;
};

} // namespace

HMODULE GetModuleHandleA(const char* name)
{
    Search s;
    if (name == nullptr) {
        s.wanted.clear();
    } else {
        s.wanted = name;
        const std::size_t n = s.wanted.size();
        if (n > 4 && strcasecmp(s.wanted.c_str() + n - 4, ".dll") == 0)
            s.stem = s.wanted.substr(0, n - 4);
    }
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            auto* s = static_cast<Search*>(data);
            const bool isExe = info->dlpi_name == nullptr || info->dlpi_name[0] == '\0';
            if (s->wanted.empty() ? !isExe : (isExe || !NameMatches(info->dlpi_name, s->wanted, s->stem)))
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_LOAD) {
                    s->found = reinterpret_cast<const void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
                    return 1;
                }
            return 0;
        },
        &s);
    return s.found;
}

long PdhOpenQueryA(const char*, uintptr_t, PDH_HQUERY* query)
{
    if (query == nullptr)
        return -1;
    std::lock_guard<std::mutex> g(PdhLock());
    auto* q = new Query;
    Queries().insert(q);
    *query = q;
    return 0;
}

long PdhAddCounterA(PDH_HQUERY query, const char* path, uintptr_t, PDH_HCOUNTER* counter)
{
    std::lock_guard<std::mutex> g(PdhLock());
    auto* q = static_cast<Query*>(query);
    if (Queries().count(q) == 0 || path == nullptr)
        return -1;
    q->paths.emplace_back(path);
    if (counter)
        *counter = reinterpret_cast<PDH_HCOUNTER>(q->paths.size());
    return 0;
}

long PdhCloseQuery(PDH_HQUERY query)
{
    std::lock_guard<std::mutex> g(PdhLock());
    auto* q = static_cast<Query*>(query);
    if (Queries().erase(q) == 0)
        return -1;
    delete q;
    return 0;
}

std::vector<std::string> PdhCounterPaths(PDH_HQUERY query)
{
    std::lock_guard<std::mutex> g(PdhLock());
    auto* q = static_cast<Query*>(query);
    return Queries().count(q) ? q->paths : std::vector<std::string>{};
}

bool CreateDirectoryA(const char* path, const void*) { return path != nullptr && mkdir(path, 0700) == 0; }

uint32_t GetCurrentDirectoryA(uint32_t size, char* buffer)
{
    std::vector<char> cwd(4096);
    while (getcwd(cwd.data(), cwd.size()) == nullptr) {
        if (errno != ERANGE || cwd.size() > (1u << 20))
            return 0;
        cwd.resize(cwd.size() * 2);
    }
    const std::size_t n = std::strlen(cwd.data());
    if (buffer == nullptr || size <= n)
        return static_cast<uint32_t>(n + 1);
    std::memcpy(buffer, cwd.data(), n + 1);
    return static_cast<uint32_t>(n);
}

bool SetCurrentDirectoryA(const char* path) { return path != nullptr && chdir(path) == 0; }

bool DeleteFileA(const char* path) { return path != nullptr && unlink(path) == 0; }

bool AppendToFile(const char* path, const std::string& text)
{
    if (path == nullptr)
        return false;
    // Never through a link: the name may sit in a folder others can write.
    return platform::file::AppendText(path, text);
}

} // namespace platform::win
