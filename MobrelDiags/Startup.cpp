// The program's start (CDiagsApp::InitInstance): what decides whether it runs, its folders,
// its log and its wizard.
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <filesystem>
#include <memory>
#include <system_error>

#include "MobrelDiags/CustData.h"
#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/ModeSwitches.h"
#include "MobrelDiags/StringTable.h"
#include "MobrelDiags/Threads/ThreadLogFile.h"
#include "MobrelDiags/Wizard/Pages.h"
#include "platform/registry/registry.h"
#include "platform/sys/system_drive.h"
#include "platform/win/Constants.h"
#include "platform/win/win_dialogs.h"
#include "platform/win/win_event.h"
#include "platform/win/win_named_mutex.h"
#include "platform/win/win_version.h"

namespace fs = std::filesystem;
namespace pr = platform::reg;
namespace pw = platform::win;

namespace {

constexpr const char* kAppId = "{D6E8EC71-AB2B-477D-9448-5DD0A27F1BE4}";
constexpr const char* kControllerKey = "SOFTWARE\\Tavimore\\VEXMAR_CONTROLLER\\VxUsb";

enum class ComSwitch { None, Embedding, Register, Unregister };

// The framework's own switches: "/" or "-" and the word, in any case.
ComSwitch ParseComSwitch(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (a == nullptr || (a[0] != '/' && a[0] != '-'))
            continue;
        const char* word = a + 1;
        if (strcasecmp(word, "Embedding") == 0 || strcasecmp(word, "Automation") == 0)
            return ComSwitch::Embedding;
        if (strcasecmp(word, "RegServer") == 0)
            return ComSwitch::Register;
        if (strcasecmp(word, "UnregServer") == 0)
            return ComSwitch::Unregister;
    }
    return ComSwitch::None;
}

std::string ProgramFile()
{
    char path[4096];
    return pw::GetModuleFileName(nullptr, path, sizeof path) > 0 ? std::string(path) : std::string();
}

bool SetText(pr::HKEY root, const std::string& path, const char* name, const std::string& value)
{
    pr::HKEY key = nullptr;
    if (pr::RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, pr::KEY_WRITE, nullptr, &key, nullptr) !=
        pr::ERROR_SUCCESS)
        return false;
    const long rc = pr::RegSetValueExA(key, name, 0, pr::REG_SZ, reinterpret_cast<const uint8_t*>(value.c_str()),
                                       static_cast<uint32_t>(value.size() + 1));
    pr::RegCloseKey(key);
    return rc == pr::ERROR_SUCCESS;
}

// The registry script: HKCR\AppID\<APPID> = "Selbrin" and HKCR\AppID\<program file> with
// AppID = <APPID>; the AppID key itself is never removed.
void RegisterAppId(bool install)
{
    const std::string programName = fs::path(ProgramFile()).filename().string();
    const std::string idKey = "AppID\\" + std::string(kAppId);
    const std::string nameKey = "AppID\\" + (programName.empty() ? std::string("MobrelDiags") : programName);
    if (install) {
        SetText(pr::HKEY_CLASSES_ROOT, idKey, "", "Selbrin");
        SetText(pr::HKEY_CLASSES_ROOT, nameKey, "AppID", kAppId);
    } else {
        pr::RegDeleteKeyA(pr::HKEY_CLASSES_ROOT, idKey.c_str());
        pr::RegDeleteKeyA(pr::HKEY_CLASSES_ROOT, nameKey.c_str());
    }
}

// The folder that MOBRELDIAGS_HOME names (an absolute path), without a trailing "/"; empty when unset.
std::string HomeFolder()
{
    if (const char* home = std::getenv("MOBRELDIAGS_HOME"); home != nullptr && home[0] == '/') {
        std::string folder = home;
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return folder;
    }
    return std::string();
}

// Where the results folder goes without "/dezida2": the program folder of an installation set up
// by MOBRELDIAGS_HOME; on a direct run the working folder, not the folder the program was built in.
std::string ResultsParent(const std::string& programFolder)
{
    if (!HomeFolder().empty())
        return programFolder;
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    return ec ? programFolder : here.string();
}

// Whether a file can be made in the folder: made exclusively under a name of its own and removed.
// *why says what stops it otherwise.
bool CanWriteTo(const std::string& folder, std::string* why)
{
    const std::string probe = folder + "/.MobrelDiags-write-check-" + std::to_string(::getpid());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        *why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

std::string ProgramFolder()
{
    if (std::string home = HomeFolder(); !home.empty())
        return home;
    const std::string file = ProgramFile();
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

// HomeDir of the controller installation; false when the key or the value cannot be read.
bool ReadControllerHome(std::string* home)
{
    pr::HKEY key = nullptr;
    if (pr::RegCreateKeyExA(pr::HKEY_LOCAL_MACHINE, kControllerKey, 0, nullptr, 0, pr::KEY_READ, nullptr, &key,
                            nullptr) != pr::ERROR_SUCCESS)
        return false;
    char value[260] = {};
    uint32_t size = sizeof value;
    uint32_t type = 0;
    const long rc = pr::RegQueryValueExA(key, "HomeDir", nullptr, &type, reinterpret_cast<uint8_t*>(value), &size);
    pr::RegCloseKey(key);
    if (rc != pr::ERROR_SUCCESS)
        return false;
    value[sizeof value - 1] = '\0';
    std::string text = value;
    for (char& c : text)
        if (c == '\\')
            c = '/';
    *home = text;
    return true;
}

void EmptyFolder(const std::string& folder)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), stop; !ec && it != stop; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_directory(typeError))
            fs::remove(it->path(), typeError);
    }
}

void RunWizard(CCustData& record)
{
    RegisterDiagsTemplates();
    const bool dezida = (ModeFlags & ModeDezida) != 0;
    CRTWizard wizard;
    CPageWelcome welcome;
    CPageDiagProgress progress(&record);
    CPageCustData custData(&record);
    CPageDataPack dataPack(&record);
    CPageDataPack_Dezida dataPackDezida(&record);
    CPageEmailWarning emailWarning(&record);
    CPageFinished finished(&record);
    wizard.SetWizardMode();
    wizard.AddPage(&welcome);
    wizard.AddPage(&progress);
    if (!dezida)
        wizard.AddPage(&custData);
    if (dezida)
        wizard.AddPage(&dataPackDezida);
    else
        wizard.AddPage(&dataPack);
    wizard.AddPage(&emailWarning);
    if (!dezida)
        wizard.AddPage(&finished);
    wizard.DoModal();
    // The pages go here, and with them the pack thread (joined) and the running test.
}

} // namespace

bool CDiagsApp::InitInstance(int argc, char** argv)
{
    programFolder.clear();
    resultsFolder.clear();
    logFolder.clear();
    controllerFolder.clear();
    controllerConfigFile.clear();
    allTestsPassed = true;
    couldNotRun = false;
    startFailure.clear();
    CCustData record;
    platform::win::NamedMutex dezidaMutex;
    platform::win::NamedMutex lunderMutex;
    try {
        bool existed = false;
        if (!dezidaMutex.Create("DezidaNamedMutex", &existed) || existed)
            return false;
        if (!lunderMutex.Create("LunderNamedMutex", &existed) || existed)
            return false;
        record.shipByEmail = true;
        record.packed = false;
        record.mailSent = false;
        switch (ParseComSwitch(argc, argv)) {
        case ComSwitch::Embedding: return true;
        case ComSwitch::Unregister: RegisterAppId(false); return false;
        case ComSwitch::Register: RegisterAppId(true); return false;
        case ComSwitch::None: break;
        }
        ParseModeSwitches(argc, argv);
        programFolder = ProgramFolder();
        if (!ReadControllerHome(&controllerFolder)) {
            controllerFolder.clear();
            couldNotRun = true;
            pw::MessageBoxA(nullptr, "Unable to detect any scanning machine controller installation on this system",
                            "MobrelDiags", pw::MB_OK);
            pw::PostQuitMessage(0);
        }
        if (ModeFlags & ModeDezida2) {
            logFolder = platform::sys::SystemDriveRoot() + "/Users/Public/Tavimore/Dezida/Log";
            resultsFolder = logFolder + "/MobrelDiagsResults";
        } else {
            resultsFolder = ResultsParent(programFolder) + "/MobrelDiagsResults";
        }
        std::error_code ec;
        fs::create_directories(resultsFolder, ec);
        // A folder that cannot take the results stops the run before a test: said in words, and
        // the run ends as one that could not run.
        std::string why = ec ? ec.message() : std::string();
        if (ec || !CanWriteTo(resultsFolder, &why)) {
            couldNotRun = true;
            startFailure = "cannot write to " + resultsFolder + ": " + why;
            std::fprintf(stderr, "MobrelDiags: %s\n", startFailure.c_str());
            ReportEnd(record);
            return false;
        }
        EmptyFolder(resultsFolder);
        LogOpenRequest open{resultsFolder + "/Log.txt", 0, false, nullptr};
        log = std::make_unique<CLogWriter>(open);
        log->Write("Log Opened by ", LoadDiagString(1208));
        RunWizard(record);
    } catch (...) {
        couldNotRun = true;
        pw::MessageBoxA(nullptr, "A serious error has occured. The application will now close.", "MobrelDiags",
                        pw::MB_OK);
    }
    if (log) {
        log->Flush();
        log->Close();
        log.reset();
    }
    // A quit that ended the wizard is not left for anyone else.
    pw::MSG m;
    while (pw::PeekMessageA(&m, nullptr, pw::WM_QUIT, pw::WM_QUIT, pw::PM_REMOVE)) {
    }
    if (!resultsFolder.empty())
        ReportEnd(record);
    return false;
}

void CDiagsApp::ReportEnd(const CCustData& record) const
{
    if (couldNotRun)
        DiagReport(std::string("Verdict: NOT RUN (") +
                   (!startFailure.empty()      ? startFailure
                    : controllerFolder.empty() ? "no scanning machine controller installation found"
                                               : "start-up failed") +
                   ")");
    else if (allTestsPassed)
        DiagReport("Verdict: PASSED (every test passed)");
    else
        DiagReport("Verdict: FAILED (a test failed or the run was cancelled)");
    const std::string logFile = resultsFolder + "/Log.txt";
    DiagReport("Log: " + (fs::exists(logFile) ? logFile : std::string("none written")));
    DiagReport("Results: " + resultsFolder);
    DiagReport("Data pack: " + (record.packed ? record.dataFile : std::string("none written")));
}

int CDiagsApp::ExitInstance()
{
    if (couldNotRun)
        return 1;
    return allTestsPassed ? 0 : -1;
}
