#include "platform/win/win_version.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#ifndef VUZ_PRODUCT_VERSION_TEXT
#define VUZ_PRODUCT_VERSION_TEXT "0.0.0.0"
#endif

namespace platform::win {

namespace {

constexpr uint16_t kLanguage = 0x0409; // U.S. English
constexpr uint16_t kCodePage = 0x04B0; // Unicode

struct VersionBlock {
    char magic[4];
    uint16_t translation[2];
    char productVersion[64];
};

// The running program's product version while a test has given one; empty: it has none.
std::mutex g_programLock;
std::string g_programVersion;

std::string ProgramVersion()
{
    std::lock_guard<std::mutex> lock(g_programLock);
    return g_programVersion;
}

bool SameFile(const char* a, const char* b)
{
    char ra[PATH_MAX];
    char rb[PATH_MAX];
    if (realpath(a, ra) == nullptr || realpath(b, rb) == nullptr)
        return false;
    return std::strcmp(ra, rb) == 0;
}

bool IsProgram(const char* file) { return !ProgramVersion().empty() && SameFile(file, "/proc/self/exe"); }

// The product version of a sidecar "<file>.version" (its first line); false without one.
bool SidecarVersion(const char* file, std::string* version)
{
    std::FILE* f = std::fopen((std::string(file) + ".version").c_str(), "r");
    if (f == nullptr)
        return false;
    char line[64] = {};
    if (std::fgets(line, sizeof line, f) == nullptr)
        line[0] = '\0';
    std::fclose(f);
    line[std::strcspn(line, "\r\n")] = '\0';
    if (version)
        *version = line;
    return true;
}

bool IsOwnModule(const char* file)
{
    const char* base = std::strrchr(file, '/');
    base = base ? base + 1 : file;
    if (strcasecmp(base, "vuz.dll") == 0)
        return true;
    char own[PATH_MAX];
    if (GetModuleFileName(reinterpret_cast<const void*>(&IsOwnModule), own, sizeof own) == 0)
        return false;
    return SameFile(file, own);
}

bool HasVersionInfo(const char* file)
{
    if (file == nullptr)
        return false;
    if (IsProgram(file) || IsOwnModule(file))
        return true;
    return SidecarVersion(file, nullptr);
}

// The product version of a file that has a block.
std::string ProductVersionOf(const char* file)
{
    if (IsProgram(file))
        return ProgramVersion();
    if (IsOwnModule(file))
        return VUZ_PRODUCT_VERSION_TEXT;
    std::string version;
    SidecarVersion(file, &version);
    return version;
}

} // namespace

uint32_t GetFileVersionInfoSize(const char* file)
{
    return HasVersionInfo(file) ? static_cast<uint32_t>(sizeof(VersionBlock)) : 0u;
}

bool GetFileVersionInfo(const char* file, uint32_t size, void* block)
{
    if (block == nullptr || size < sizeof(VersionBlock) || !HasVersionInfo(file))
        return false;
    VersionBlock v{};
    std::memcpy(v.magic, "VSVI", 4);
    v.translation[0] = kLanguage;
    v.translation[1] = kCodePage;
    std::snprintf(v.productVersion, sizeof v.productVersion, "%s", ProductVersionOf(file).c_str());
    std::memcpy(block, &v, sizeof v);
    return true;
}

bool VerQueryValue(const void* block, const char* subBlock, const void** value, uint32_t* length)
{
    if (block == nullptr || subBlock == nullptr || value == nullptr)
        return false;
    const auto* v = static_cast<const VersionBlock*>(block);
    if (std::memcmp(v->magic, "VSVI", 4) != 0)
        return false;
    if (std::strcmp(subBlock, "\\VarFileInfo\\Translation") == 0) {
        *value = v->translation;
        if (length)
            *length = sizeof v->translation;
        return true;
    }
    char key[64];
    std::snprintf(key, sizeof key, "\\StringFileInfo\\%04x%04x\\ProductVersion", v->translation[0], v->translation[1]);
    if (strcasecmp(subBlock, key) == 0) {
        *value = v->productVersion;
        if (length)
            *length = static_cast<uint32_t>(std::strlen(v->productVersion) + 1);
        return true;
    }
    return false;
}

uint32_t GetModuleFileName(const void* moduleAddress, char* buffer, uint32_t size)
{
    if (buffer == nullptr || size == 0)
        return 0;
    if (moduleAddress == nullptr) {
        ssize_t n = readlink("/proc/self/exe", buffer, size - 1);
        if (n <= 0)
            return 0;
        buffer[n] = '\0';
        return static_cast<uint32_t>(n);
    }
    Dl_info info{};
    if (dladdr(moduleAddress, &info) == 0 || info.dli_fname == nullptr)
        return 0;
    std::snprintf(buffer, size, "%s", info.dli_fname);
    return static_cast<uint32_t>(std::strlen(buffer));
}

std::string GetProductVersion(const char* file)
{
    const uint32_t size = GetFileVersionInfoSize(file);
    if (size == 0)
        return {};
    std::string block(size, '\0');
    if (!GetFileVersionInfo(file, size, block.data()))
        return {};
    const void* value = nullptr;
    uint32_t length = 0;
    if (!VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &value, &length) || length < 4)
        return {};
    const auto* pair = static_cast<const uint16_t*>(value);
    char key[64];
    std::snprintf(key, sizeof key, "\\StringFileInfo\\%04x%04x\\ProductVersion", pair[0], pair[1]);
    if (!VerQueryValue(block.data(), key, &value, &length))
        return {};
    return static_cast<const char*>(value);
}

} // namespace platform::win

namespace platform::test {

void SetProgramVersion(const char* version)
{
    std::lock_guard<std::mutex> lock(platform::win::g_programLock);
    platform::win::g_programVersion = version ? version : "";
}

} // namespace platform::test
