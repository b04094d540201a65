// Seed kept names for the registry-name fuzz target, written by the registry itself.
#include <cstdlib>

#include "platform/registry/registry.h"

// Creates and closes two keys that share a parent and whose last names mix upper and lower case; a
// failed creation ends the run with 1.
int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    namespace pr = platform::reg;
    // Set before the first registry call, so that both keys land under the seed folder.
    setenv("VUZ_REGISTRY_ROOT", argv[1], 1);
    for (const char* path : {"SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_0000&Pid_0000\\ABC123",
                             "SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_0000&Pid_0000\\aBc.12"}) {
        pr::HKEY key = nullptr;
        if (pr::RegCreateKeyExA(pr::HKEY_LOCAL_MACHINE, path, 0, "", 0, pr::KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
            pr::ERROR_SUCCESS)
            return 1;
        pr::RegCloseKey(key);
    }
    return 0;
}
