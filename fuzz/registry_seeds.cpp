// Seed key files for the registry fuzz target, written by the registry's own writer.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/registry/registry.h"

// Creates one key under the seed folder and stores a number, raw bytes and a text through the same
// open handle, closing it at the end.
int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    namespace pr = platform::reg;
    setenv("VUZ_REGISTRY_ROOT", argv[1], 1);
    pr::HKEY key = nullptr;
    if (pr::RegCreateKeyExA(pr::HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavimore\\Dezida", 0, "", pr::REG_OPTION_NON_VOLATILE,
                            pr::KEY_ALL_ACCESS, nullptr, &key, nullptr) != pr::ERROR_SUCCESS)
        return 1;
    uint32_t ten = 10;
    const uint8_t bytes[] = {1, 2, 0xff};
    const char home[] = "C:\\Dezida\nhome=x";
    pr::RegSetValueExA(key, "Value", 0, pr::REG_DWORD, reinterpret_cast<uint8_t*>(&ten), 4);
    pr::RegSetValueExA(key, "Blob", 0, pr::REG_BINARY, bytes, sizeof bytes);
    // The name holds an = and the text a line break and an =; sizeof counts the closing NUL too,
    // so 17 bytes are stored.
    pr::RegSetValueExA(key, "Home=Dir", 0, pr::REG_SZ, reinterpret_cast<const uint8_t*>(home), sizeof home);
    pr::RegCloseKey(key);
    return 0;
}
