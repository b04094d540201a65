// The margin process's clean-up over names found in a case folder: the input is one file name put
// beside a margin-line copy and a file of another program. Promise: no crash or sanitizer
// finding; exactly the names of the temporary margin-line copy form go, every other file stays.
#include "fuzz_core.h"

#include "RuraraZuvoda.Mixed/CMarginProcess.h"
#include "outside/design_element_model/Framework.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace rzf = RuraraZuvoda::Framework;
using RuraraZuvoda::Obscure::CMarginProcess;

bool UsableName(const std::string& name)
{
    return !name.empty() && name.size() < 200 && name != "." && name != ".." &&
           std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\0'; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string name(reinterpret_cast<const char*>(data), size);
    const bool match = CMarginProcess::IsTempMarginFileName(name);
    if (match) {
        const bool primary = name.rfind("~$MarginLine_", 0) == 0;
        const std::size_t digits = name.size() - (primary ? 13 : 14) - 4;
        vuz_fuzz::Require(digits > 0 && name.compare(name.size() - 4, 4, ".asd") == 0, "a copy's name has its form");
    }
    if (!UsableName(name))
        return 0;

    const char* tmp = std::getenv("TMPDIR");
    const fs::path folder = fs::path(tmp && *tmp ? tmp : "/tmp") / ("rz_margin_fuzz_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const std::string& file : {name, std::string("~$MarginLine_1.asd"), std::string("~$notes.txt")})
        std::ofstream(folder / file) << "x";

    rzf::IFramework::InitFramework(rzf::eBridgeFramework);
    rzf::IFramework::GetFramework()->SetWorkingDirectory((folder.string() + "/").c_str());
    {
        CMarginProcess process;
        vuz_fuzz::Require(process.RemoveAllTempFiles(), "the clean-up answers true");
    }
    rzf::IFramework::ReleaseFramework();

    vuz_fuzz::Require(fs::exists(folder / name) != match, "exactly the copies go");
    vuz_fuzz::Require(!fs::exists(folder / "~$MarginLine_1.asd"), "a copy goes");
    vuz_fuzz::Require(fs::exists(folder / "~$notes.txt"), "another program's file stays");
    fs::remove_all(folder);
    return 0;
}
