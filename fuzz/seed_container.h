// Shared by the seed writers of the container readers: the seed folder named on the command line,
// and a container writer loaded with entities and an encryption key.
#pragma once

#include "VUZ/Support/General/Parsers/VUVParser.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace vuz_seed {

// The folder of argv[1], created; empty (after the usage text) when none is named.
inline std::filesystem::path SeedFolder(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return {};
    }
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    return folder;
}

// The entities pushed in order; the key set from the text unless it is null.
struct Container {
    VUZ::CWMQParser parser;
    VUZ::CWMQ_Encryption_Key key;

    Container(const std::vector<VUZ::CRealEntity*>& entities, const char* keyText)
    {
        for (VUZ::CRealEntity* e : entities)
            parser.PushEnts(e);
        if (keyText)
            key.SetKey(keyText);
    }
};

} // namespace vuz_seed
