// Stand-in for the registry calls (RegCreateKeyExA, RegOpenKeyExA, RegSetValueExA,
// RegQueryValueExA, RegEnumKeyExA, RegDeleteKeyA, RegCloseKey). Each key is one text file under $VUZ_REGISTRY_ROOT
// (default $XDG_CONFIG_HOME/vuz/registry/<hive>/...), with lines "name=dword:0000000a",
// "name=hex:01,02" and "name=sz:text"; key paths and value names match ignoring case. Key paths are kept in
// lower case on disk; each key's name as created is kept beside it ("<key>.name").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win/win_api.h"

namespace platform::reg {

struct Key;
using HKEY = Key*;

PLATFORM_WIN_API extern const HKEY HKEY_LOCAL_MACHINE;
PLATFORM_WIN_API extern const HKEY HKEY_CURRENT_USER;
PLATFORM_WIN_API extern const HKEY HKEY_CLASSES_ROOT;

constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr long ERROR_ACCESS_DENIED = 5;
constexpr long ERROR_INVALID_HANDLE = 6;
constexpr long ERROR_INVALID_PARAMETER = 87;
constexpr long ERROR_MORE_DATA = 234;
constexpr long ERROR_WRITE_FAULT = 29;
constexpr long ERROR_NO_MORE_ITEMS = 259;

constexpr uint32_t REG_SZ = 1;
constexpr uint32_t REG_BINARY = 3;
constexpr uint32_t REG_DWORD = 4;
constexpr uint32_t REG_OPTION_NON_VOLATILE = 0;
constexpr uint32_t REG_CREATED_NEW_KEY = 1;
constexpr uint32_t REG_OPENED_EXISTING_KEY = 2;
constexpr uint32_t KEY_READ = 0x20019;
constexpr uint32_t KEY_WRITE = 0x20006;
constexpr uint32_t KEY_ALL_ACCESS = 0xF003F;

PLATFORM_WIN_API long RegCreateKeyExA(HKEY root, const char* path, uint32_t reserved, const char* keyClass,
                                      uint32_t options, uint32_t access, void* security, HKEY* key,
                                      uint32_t* disposition);
// Creates nothing: a missing key gives ERROR_FILE_NOT_FOUND.
PLATFORM_WIN_API long RegOpenKeyExA(HKEY root, const char* path, uint32_t options, uint32_t access, HKEY* key);
PLATFORM_WIN_API long RegSetValueExA(HKEY key, const char* name, uint32_t reserved, uint32_t type, const uint8_t* data,
                                     uint32_t size);
// data null: size query. A buffer smaller than the value gives ERROR_MORE_DATA and the size.
PLATFORM_WIN_API long RegQueryValueExA(HKEY key, const char* name, uint32_t* reserved, uint32_t* type, uint8_t* data,
                                       uint32_t* size);
// The subkey at the index among the keys one level below, in the order of their names ignoring
// case, named as created. size: the buffer's characters in, the name's length out (without the
// NUL). A short buffer gives ERROR_MORE_DATA; past the last key, ERROR_NO_MORE_ITEMS.
PLATFORM_WIN_API long RegEnumKeyExA(HKEY key, uint32_t index, char* name, uint32_t* size);
// Removes the key and all its subkeys.
PLATFORM_WIN_API long RegDeleteKeyA(HKEY root, const char* path);
PLATFORM_WIN_API long RegCloseKey(HKEY key);

// The stored form of one key, for the reader and its writer.
struct Value {
    std::string name;
    uint32_t type = REG_BINARY;
    std::vector<uint8_t> data; // REG_SZ with its NUL
};
// Unreadable lines are skipped; the rest kept, in order.
PLATFORM_WIN_API std::vector<Value> ParseKeyFile(std::string_view text);
PLATFORM_WIN_API std::string FormatKeyFile(const std::vector<Value>& values);
// The name kept beside a key, when it is that key's file name ignoring case and holds no
// separator, NUL or line break; else the file name.
PLATFORM_WIN_API std::string KeptKeyName(std::string_view kept, std::string_view fileName);

} // namespace platform::reg
