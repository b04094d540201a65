// Shared by the stage-manager tests: the short names they go by, a scratch root for the lab
// client's case folders, and files written into them. A test takes them all with
// `using namespace dezida_api_fixtures;`.
#pragma once

#include "outside/labclient/LabClient.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Declared here so the short names below stand without the managers' and geometry headers.
namespace Dezida::LabClient::API {}
namespace Tavimore::Dezida::Graphics {}

namespace dezida_api_fixtures {

namespace API = Dezida::LabClient::API;
namespace LC = Dezida::LabClient;
namespace G = Tavimore::Dezida::Graphics;
namespace fs = std::filesystem;

// Points the lab client's folder utility at a fresh folder, removed afterwards; the error store
// starts empty.
struct ScratchRoot {
    std::filesystem::path root;
    ScratchRoot()
        : root(std::filesystem::temp_directory_path() /
               ("dezida_api_" + std::to_string(getpid()) + "_" + std::to_string(Counter()++)))
    {
        std::filesystem::create_directories(root);
        Dezida::LabClient::DezidaFolderStructureWrapper::SetRoot(root.string() + "/");
        Dezida::LabClient::Data::ErrorsDALC::Clear();
    }
    ~ScratchRoot() { std::filesystem::remove_all(root); }
    static int& Counter()
    {
        static int n = 0;
        return n;
    }
};

inline void Touch(const std::filesystem::path& p, const std::string& text = "x")
{
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

} // namespace dezida_api_fixtures
