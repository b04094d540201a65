/*
 * Reads and writes single values under one settings key, opening the key afresh in each call
 * through SettingsKey, whose destructor closes it again. The getters write the default back when
 * the value can't be read at the first query, so a later call finds it stored. Numbers with a
 * fraction take the route through the text getter and so share its storing of defaults.
 */
#include "VUZ/Utils/VUZ_Registry.h"

#include <cstring>
#include <vector>

#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "platform/ini/ini_file.h"
#include "platform/registry/registry.h"

namespace VUZ {

namespace reg = platform::reg;

namespace {

// The settings key, created when missing; closed when the object ends. A key that cannot be
// opened stays null, and the calls on it fail like those on a missing value.
class SettingsKey {
public:
    SettingsKey()
    {
        uint32_t disposition = 0;
        if (reg::RegCreateKeyExA(reg::HKEY_LOCAL_MACHINE, CRegistry::kKeyPath, 0, "", reg::REG_OPTION_NON_VOLATILE,
                                 reg::KEY_ALL_ACCESS, nullptr, &m_key, &disposition) != reg::ERROR_SUCCESS)
            m_key = nullptr;
    }
    ~SettingsKey()
    {
        if (m_key)
            reg::RegCloseKey(m_key);
    }
    // A copy would hold the same handle and close it a second time.
    SettingsKey(const SettingsKey&) = delete;
    SettingsKey& operator=(const SettingsKey&) = delete;

    long Set(const char* name, uint32_t type, const void* data, uint32_t size) const
    {
        return reg::RegSetValueExA(m_key, name, 0, type, static_cast<const uint8_t*>(data), size);
    }
    long Query(const char* name, uint8_t* data, uint32_t* size) const
    {
        uint32_t type = 0;
        return reg::RegQueryValueExA(m_key, name, nullptr, &type, data, size);
    }

private:
    reg::HKEY m_key = nullptr;
};

// The text is allocated with Alloc1D, NUL included, so that whoever receives it can release it
// with Free1D.
char* NewText(const char* text)
{
    const std::size_t n = std::strlen(text);
    char* copy = nullptr;
    Alloc1D(copy, static_cast<int>(n + 1));
    std::memcpy(copy, text, n + 1);
    return copy;
}

} // namespace

int CRegistry::SetVal(const char* name, uint32_t value)
{
    VUZ_FRAME_BEGIN("VUZ::CRegistry::SetVal")
    SettingsKey key;
    key.Set(name, reg::REG_DWORD, &value, sizeof value);
    return 0;
    VUZ_FRAME_END
}

int CRegistry::SetVal(const char* name, const void* data, int32_t size)
{
    VUZ_FRAME_BEGIN("VUZ::CRegistry::SetVal")
    SettingsKey key;
    // A negative size counts as 0, so it can't turn into a huge unsigned length.
    key.Set(name, reg::REG_BINARY, data, size > 0 ? static_cast<uint32_t>(size) : 0u);
    return 0;
    VUZ_FRAME_END
}

int CRegistry::GetVal(const char* name, uint32_t& value, uint32_t defaultValue)
{
    VUZ_FRAME_BEGIN("VUZ::CRegistry::GetVal")
    SettingsKey key;
    // Starts as zeros because a stored value may be shorter than 4 bytes: the bytes it doesn't
    // fill stay 0. The stored type isn't checked.
    uint8_t bytes[4] = {};
    uint32_t size = sizeof bytes;
    if (key.Query(name, bytes, &size) != reg::ERROR_SUCCESS) {
        key.Set(name, reg::REG_DWORD, &defaultValue, sizeof defaultValue);
        value = defaultValue;
        return 1;
    }
    std::memcpy(&value, bytes, sizeof value);
    return 0;
    VUZ_FRAME_END
}

int CRegistry::GetVal(const char* name, char** value, const char* defaultText)
{
    VUZ_FRAME_BEGIN("VUZ::CRegistry::GetVal")
    *value = nullptr;
    const char* fallback = defaultText ? defaultText : "";
    SettingsKey key;
    uint32_t size = 0;
    // This first query passes no buffer and only learns the size; the second one below fetches the
    // bytes.
    if (key.Query(name, nullptr, &size) != reg::ERROR_SUCCESS) {
        key.Set(name, reg::REG_SZ, fallback, static_cast<uint32_t>(std::strlen(fallback) + 1));
        *value = NewText(fallback);
        return 1;
    }
    // One byte more than asked for: a stored text without its NUL still ends here.
    std::vector<uint8_t> buffer(static_cast<std::size_t>(size) + 1, 0);
    if (key.Query(name, buffer.data(), &size) != reg::ERROR_SUCCESS)
        return 1;
    const char* text = reinterpret_cast<const char*>(buffer.data());
    if (text[0] != '\0' && text[0] != '\'')
        *value = NewText(text);
    return 0;
    VUZ_FRAME_END
}

int CRegistry::GetVal(const char* name, double& value, double defaultValue)
{
    VUZ_FRAME_BEGIN("VUZ::CRegistry::GetVal")
    char defaultText[128];
    if (platform::ini::_gcvt_s(defaultText, sizeof defaultText, defaultValue, 7) != 0)
        defaultText[0] = '\0';
    char* text = nullptr;
    GetVal(name, &text, defaultText);
    // A missing value yields the stored text read back, not defaultValue itself: a default of 1/3
    // is kept with 7 digits and comes back as 0.3333333. Only when there is no text does the exact
    // default pass through.
    value = text ? platform::ini::atof(text) : defaultValue;
    if (text)
        Free1D(text);
    return 0;
    VUZ_FRAME_END
}

} // namespace VUZ
