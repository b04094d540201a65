#include "MobrelDiags/ModeSwitches.h"

#include <strings.h>

#include <string>

unsigned ModeFlags = 0;

void ParseModeSwitches(int argc, char** argv)
{
    ModeFlags = 0;
    for (int i = 1; i < argc && argv != nullptr; ++i) {
        const char* arg = argv[i];
        if (arg == nullptr || arg[0] != '/')
            continue;
        std::string word;
        for (const char* c = arg; *c != '\0'; ++c)
            if (*c != '/')
                word += *c;
        if (strcasecmp(word.c_str(), "dezida") == 0)
            ModeFlags |= ModeDezida;
        if (strcasecmp(word.c_str(), "dezida2") == 0)
            ModeFlags |= ModeDezida2;
    }
}
