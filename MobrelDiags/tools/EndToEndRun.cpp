// The end-to-end run of the diagnostics on the controller simulator, before and
// after the program itself:
//   setup WORK SAMPLES  fresh run, data, registry and program folders under WORK,
//                       the samples copied into the program folder, the sample
//                       controller home as the registry's HomeDir and the
//                       controller's USB device registered;
//   check WORK          the program's log holds the tests' entries in order and
//                       its data pack the log and the support data.
// Run with VUZ_REGISTRY_ROOT set to WORK/registry.
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MobrelDiags/Tests/ConnectionTest.h"
#include "platform/registry/registry.h"

namespace fs = std::filesystem;
namespace pr = platform::reg;

namespace {

bool SetValue(const std::string& path, const char* name, const std::string& value)
{
    pr::HKEY key = nullptr;
    if (pr::RegCreateKeyExA(pr::HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, pr::KEY_WRITE, nullptr, &key,
                            nullptr) != pr::ERROR_SUCCESS)
        return false;
    bool ok = true;
    if (name != nullptr)
        ok = pr::RegSetValueExA(key, name, 0, pr::REG_SZ, reinterpret_cast<const uint8_t*>(value.c_str()),
                                static_cast<uint32_t>(value.size() + 1)) == pr::ERROR_SUCCESS;
    pr::RegCloseKey(key);
    return ok;
}

int Setup(const fs::path& work, const fs::path& samples)
{
    std::error_code ec;
    fs::remove_all(work, ec);
    try {
        for (const char* folder : {"run", "data", "registry", "program"})
            fs::create_directories(work / folder);
        fs::permissions(work / "run", fs::perms::owner_all, fs::perm_options::replace);
        for (const char* file : {"MobrelDiags.ini", "PWMVolume.txt"})
            fs::copy_file(samples / file, work / "program" / file);
        fs::copy(samples / "controller", work / "controller", fs::copy_options::recursive);
    } catch (const fs::filesystem_error& e) {
        // A folder that cannot be written (read-only, on a full disc): said in words, not thrown.
        std::fprintf(stderr, "cannot write to %s: %s\n", work.c_str(), e.code().message().c_str());
        return 1;
    }
    if (!SetValue("SOFTWARE\\Tavimore\\VEXMAR_CONTROLLER\\VxUsb", "HomeDir", (work / "controller").string()) ||
        !SetValue(UsbDeviceKey() + "\\5&1A2B", nullptr, "")) {
        std::fprintf(stderr, "cannot write the registry under %s\n", (work / "registry").c_str());
        return 1;
    }
    return 0;
}

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int Check(const fs::path& work)
{
    const fs::path results = work / "program" / "MobrelDiagsResults";
    const std::string log = ReadWhole(results / "Log.txt");
    const std::vector<std::string> expected{"Connection Test = Success",
                                            "Sub Test \"Axes Enable\"",
                                            "Sub Test \"Axis Move\"",
                                            "Sub Test \"Axis Move\"",
                                            "Sub Test \"Axis Move\"",
                                            "Sub Test \"PQR Home\"",
                                            "Sub Test \"PQR Home\"",
                                            "Sub Test \"Axes Length\"",
                                            "Sub Test \"PWM Traverse\"",
                                            "Sub Test \"XYZ Home\"",
                                            "Sub Test \"PWM Volume\"",
                                            "Probe Calibration",
                                            "Sphere Location",
                                            "Probe Damping",
                                            "Measure Sphere"};
    std::size_t at = 0;
    for (const std::string& text : expected) {
        const std::size_t found = log.find(text, at);
        if (found == std::string::npos) {
            std::fprintf(stderr, "Log.txt lacks \"%s\" after offset %zu:\n%s\n", text.c_str(), at, log.c_str());
            return 1;
        }
        at = found + text.size();
    }
    if (log.find("Failed") != std::string::npos) {
        std::fprintf(stderr, "a sub-test failed:\n%s\n", log.c_str());
        return 1;
    }
    int error = 0;
    zip_t* pack = zip_open((results / "Data.zip").c_str(), ZIP_RDONLY, &error);
    if (pack == nullptr) {
        std::fprintf(stderr, "no Data.zip in %s\n", results.c_str());
        return 1;
    }
    // Entries are named by the results folder's name and their own.
    bool logged = false, support = false;
    for (zip_int64_t i = 0; i < zip_get_num_entries(pack, 0); ++i) {
        const std::string name = zip_get_name(pack, static_cast<zip_uint64_t>(i), 0);
        logged = logged || name.ends_with("/Log.txt");
        support = support || name.ends_with("/SupportData.txt");
    }
    const bool complete = logged && support;
    zip_close(pack);
    if (!complete) {
        std::fprintf(stderr, "Data.zip lacks Log.txt or SupportData.txt\n");
        return 1;
    }
    std::printf("end-to-end run complete\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 2 ? argv[1] : "";
    if (mode == "setup" && argc == 4)
        return Setup(argv[2], argv[3]);
    if (mode == "check" && argc == 3)
        return Check(argv[2]);
    std::fprintf(stderr, "usage: %s setup WORK SAMPLES | check WORK\n", argv[0]);
    return 2;
}
