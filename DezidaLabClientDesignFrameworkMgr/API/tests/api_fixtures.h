// Shared by the stage-manager tests: a scratch root for the lab client's case folders, and files
// written into them.
#pragma once

#include "outside/labclient/LabClient.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace dezida_api_fixtures {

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
