// Stand-in for the outside host program that starts the modelling application: it hands its
// command line to the library's start functions and runs the application until it ends.
//
//   vuz_host [--headless] [--x11] [--size WxH] [--answers FILE] [--batch] [--echo] [--quiet]
//            [--help-view] [--addin FILE] [--version] [--help] [FILE... | runtime_tests]
//
// Each FILE is imported in turn, the next once the one before has finished (its script
// included); a relative name is made absolute against the working folder first, since the
// import of a start-up file wants a full name. A FILE that does not exist ends the run before
// anything runs or is written. The working folder moves to the folder of the first FILE that is
// no script, so the files a script writes by plain names go beside the scan; with scripts alone
// it moves to the first script's folder. One run at a time writes to that folder (a lock file in
// it): another run ends at once, or waits with --wait; a folder that cannot be written ends the
// run before anything runs.
//
// --batch closes the main window once the application is idle (no script, no command worker,
// no import through the file door) and turns --echo on unless --quiet is given; its last line
// says how many errors and warnings the run reported.
// --echo copies every line of the command window to standard output as it is written (the
// answers a script gives its prompts and the texts of message boxes too); errors and
// warnings go to standard error as well, unless standard error is standard output's own file
// or terminal. A warning repeated more than ten times in one command is folded there into one
// line with the count ("... and N more like it"); the command window keeps every line.
// --headless without --batch reads the command window's input from standard input, a line at a
// time (a command name and the answers to its prompts and file dialogs, or the answer to a
// waiting prompt or dialog), and ends once its input has ended and the work it started is done;
// echo is on unless --quiet. --batch refuses a script's "Pause", which nobody could resume.
// --help-view starts in the help view on its title page (the application leaves entering help
// to its host).
// --addin loads the shared library before the start and, once the application is initialised,
// installs its command handlers when its GetAddinType answers 1.
//
// A FILE that cannot be imported (a reader refuses it, none takes its ending) stops the job there:
// "nothing was imported from FILE: why; the job stops", and no later FILE or script line runs.
//
// Exit codes: 0 after a normal end; 1 when a FILE does not exist ("no such file: FILE", nothing
// run), when a --batch run reported an error (a command that could not do its job, a file that
// was not read; the run itself goes on as far as it goes), or when a "runtime_tests" run left
// test failures (each failed row's command string is printed after "Failed test: "); 2 when the
// application must not run (it went to a running instance, the main window could not be made,
// --x11 found no display, or an option or its value was not understood: said with the usage);
// 3 when the --addin library could not be loaded or is not an add-in (said on standard error).
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <deque>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <strings.h>
#include <vector>

#include "outside/host/help_view.h"
#include "outside/host/run_lock.h"
#include "outside/host/run_report.h"

#include "VUZ/Commands/Import/Import.h"

#include "VUZ/Misc/VUZ_Library.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/Globals.h"
#include "VUZ/System/VUZ_ScriptFolder.h"
#include "VUZ/Utils/VUZ_OutputFile.h"
#include "VUZ/Viewport/VUZ_UnseenFrames.h"
#include "VUZ/Window/Internals/WindowFunc.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "platform/file/file_read.h"
#include "platform/win/Constants.h"
#include "platform/win/platform_init.h"
#include "platform/win/win_event.h"
#include "platform/win/win_system.h"
#include "platform/win/win_test.h"
#include "platform/win/win_thread.h"

namespace {

// The entry points of an add-in library; the library stays loaded until the process ends.
struct sAddin {
    int (*getType)() = nullptr;
    int (*installHandlers)() = nullptr;
};

// False, with the refusal on standard error, when the library lacks the entry point.
bool Resolve(void* library, const char* file, const char* name, int (**slot)())
{
    ::dlerror();
    void* symbol = ::dlsym(library, name);
    if (::dlerror() || !symbol) {
        std::fprintf(stderr, "vuz_host: %s is not an add-in: it has no %s\n", file, name);
        return false;
    }
    *slot = reinterpret_cast<int (*)()>(symbol);
    return true;
}

bool LoadAddin(const char* file, sAddin* addin)
{
    void* library = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "vuz_host: cannot load the add-in: %s\n", ::dlerror());
        return false;
    }
    return Resolve(library, file, "GetAddinType", &addin->getType) &&
           Resolve(library, file, "InstallHandlers", &addin->installHandlers);
}

constexpr char kUsage[] = "usage: vuz_host [options] [FILE... | runtime_tests]\n"
                          "\n"
                          "Starts the modelling application and imports each FILE in turn (a scan, a model, or a\n"
                          "command script .csf, which runs once the files before it are in).\n"
                          "\n"
                          "  --headless       no window on screen; without --batch, commands come from standard input\n"
                          "  --x11            the window on the X display even where CI is set\n"
                          "  --size WxH       the main window's client size\n"
                          "  --batch          end once the application is idle; implies --echo\n"
                          "  --echo           copy the command window to standard output (errors, warnings to stderr\n"
                          "                   too, where that is not the same terminal)\n"
                          "  --quiet          no echo\n"
                          "  --answers FILE   answers for message boxes and file dialogs, one a line\n"
                          "  --wait           wait while another run writes to the same folder (else end at once)\n"
                          "  --addin FILE     load an add-in library and install its commands\n"
                          "  --help-view      start in the help view\n"
                          "  --version        print the library's version and end\n"
                          "  --help           print this text and end\n"
                          "\n"
                          "Files a job writes by plain names go to the folder of the first FILE that is no script\n"
                          "(with scripts alone, the first script's), which one run writes to at a time.\n"
                          "\n"
                          "Exit codes: 0 a normal end; 1 a FILE does not exist, its folder cannot be written or\n"
                          "another run writes to it, a --batch run reported errors, or\n"
                          "runtime_tests failed; 2 the application could not run (no display for --x11, a bad\n"
                          "option or value); 3 the add-in could not be loaded or is not an add-in.\n"
                          "\n"
                          "Example: vuz_host --headless --batch my_scan.stl examples/scan_job.csf\n";

bool IsOption(const char* a, const char* name)
{
    return std::strcmp(a, name) == 0;
}

// The refusal of a command line: what is wrong, the usage, exit code 2.
int Refuse(const std::string& why)
{
    std::fprintf(stderr, "vuz_host: %s\n\n%s", VUZ::PrintableText(why).c_str(), kUsage);
    return 2;
}

bool IsSize(const char* value)
{
    int w = 0, h = 0;
    char tail = 0;
    return std::sscanf(value, "%dx%d%c", &w, &h, &tail) == 2 && w > 0 && h > 0;
}

bool IsScript(const std::string& name)
{
    return name.size() >= 3 && strcasecmp(name.c_str() + name.size() - 3, "csf") == 0;
}

// Each named file exists, or the run ends before anything is written: false, with the name as
// given on standard error.
bool AllThere(const std::vector<std::string>& given, const std::vector<std::string>& files)
{
    bool all = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code failed;
        if (files[i] == "runtime_tests" && given[i] == "runtime_tests")
            continue;
        const std::filesystem::file_status status = std::filesystem::status(files[i], failed);
        if (!std::filesystem::exists(status)) {
            std::fprintf(stderr, "vuz_host: no such file: %s\n", VUZ::PrintableText(given[i]).c_str());
            all = false;
        } else if (std::filesystem::is_directory(status)) {
            std::fprintf(stderr, "vuz_host: a folder, not a file: %s\n", VUZ::PrintableText(given[i]).c_str());
            all = false;
        } else if (std::string why; !platform::file::IsRegularFile(files[i], &why)) {
            // A FIFO or a device (a link to /dev/zero) would make a reader wait or read for ever.
            std::fprintf(stderr, "vuz_host: %s\n", VUZ::PrintableText(why).c_str());
            all = false;
        }
    }
    return all;
}

// The files a job writes by plain names go to the folder of the first scan named, which the
// run's names may then change besides its scripts' own folders: never the folder of a script
// (the examples of a checkout, say) by a plain name. With only scripts named the job stands in
// the first one's folder and may change nothing else: the caller's folder is none of its business.
void SetWorkingFolder(const std::vector<std::string>& files)
{
    if (files.empty() || files.front() == "runtime_tests")
        return;
    const auto scan = std::find_if(files.begin(), files.end(), [](const std::string& f) { return !IsScript(f); });
    const std::filesystem::path folder =
        std::filesystem::path(scan != files.end() ? *scan : files.front()).parent_path();
    std::error_code failed;
    std::filesystem::current_path(folder, failed);
    if (scan != files.end())
        VUZ::SetScanFolder(folder);
    VUZ::vuz_app.SetWorkingFolderSet(true);
}

// Files queued behind the first one; the window thread imports the next once the work before
// it has finished, and with batchEnd closes the application when all is done.
std::deque<std::string> g_pending;
bool g_closeWhenDone = false;

void OnIdle()
{
    // A failed import has stopped the job: nothing after it runs.
    if (VUZ::CImport::JobStopped())
        g_pending.clear();
    const bool busy = VUZ::vuz_app.IsScriptRunning() || VUZ::GetLiveCommandWorkerCount() > 0 ||
                      VUZ::FileImportsUnderWay() > 0;
    if (!g_pending.empty() && !busy) {
        const std::string file = g_pending.front();
        g_pending.pop_front();
        VUZ::ImportFile(file); // a reader's failure is said there; the next file still comes
        VUZ::vuz_app.Invalidate();
    }
    if (!g_pending.empty() || (!g_closeWhenDone && !vuz_host::InputEnded())) {
        if (!g_pending.empty()) { // nothing else may wake the loop when the work ends
            platform::win::Sleep(20);
            platform::win::PostMessageA(VUZ::vuz_app.GetMainHwnd(), platform::win::WM_NULL, 0, 0);
        }
        return;
    }
    VUZ::CloseWhenIdle();
}

} // namespace

int main(int argc, char** argv)
{
    // Beyond the file size limit a write fails with its cause, told by the writer, instead of
    // ending the run without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    timespec started{};
    clock_gettime(CLOCK_REALTIME, &started);
    bool batch = false;
    bool wait = false;
    bool echo = false;
    bool quiet = false;
    bool helpView = false;
    const char* addinFile = nullptr;
    std::vector<std::string> files, given;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (IsOption(a, "--version")) {
            const VUZ::sLibraryBuildInfo info = VUZ::GetLibraryBuildInfo();
            std::printf("%s %s (built %s)\n", info.name, info.version, info.stamp);
            return 0;
        }
        if (IsOption(a, "--help") || IsOption(a, "-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (IsOption(a, "--batch")) {
            batch = true;
        } else if (IsOption(a, "--wait")) {
            wait = true;
        } else if (IsOption(a, "--echo")) {
            echo = true;
        } else if (IsOption(a, "--quiet")) {
            quiet = true;
        } else if (IsOption(a, "--help-view")) {
            helpView = true;
        } else if (IsOption(a, "--headless") || IsOption(a, "--x11")) {
        } else if (IsOption(a, "--addin") || IsOption(a, "--size") || IsOption(a, "--answers")) {
            if (i + 1 >= argc)
                return Refuse(std::string("option ") + a + " needs a value");
            const char* value = argv[++i];
            if (IsOption(a, "--addin"))
                addinFile = value;
            else if (IsOption(a, "--size") && !IsSize(value))
                return Refuse(std::string("--size takes the client size as WxH, e.g. 1280x800, not ") + value);
            else if (IsOption(a, "--answers")) {
                // Checked without waiting: a FIFO or a device is refused before it is read.
                std::string bytes, why;
                if (!platform::file::ReadWholeFile(value, &bytes, platform::test::kLargestAnswersFile, &why)) {
                    // A missing or unreadable file is said as such; a FIFO, a device, a folder or a
                    // file too large with what it is.
                    const bool there = std::filesystem::exists(value);
                    return Refuse(std::string("cannot read the answers file ") + value + (there ? ": " + why : ""));
                }
            }
            // --size and --answers are read by the platform layer.
        } else if (a[0] == '-' && a[1] == '-') {
            return Refuse(std::string("unknown option ") + a);
        } else if (IsOption(a, "runtime_tests")) {
            files.emplace_back(a);
            given.emplace_back(a);
        } else {
            std::error_code failed;
            const std::filesystem::path full = std::filesystem::absolute(a, failed);
            files.push_back(failed ? std::string(a) : full.lexically_normal().string());
            given.emplace_back(a);
        }
    }
    if (!AllThere(given, files))
        return 1;
    sAddin addin;
    if (addinFile && !LoadAddin(addinFile, &addin))
        return 3;
    bool displayOpened = true;
    const platform::Backend backend = platform::Init(platform::ParseOptions(argc, argv), &displayOpened);
    if (!displayOpened)
        return 2;
    // No one sees a headless window: its frames are not drawn (a capture draws its own).
    if (backend == platform::Backend::Headless)
        VUZ::SetDrawUnseenFrames(false);
    const bool fromInput = !batch && backend == platform::Backend::Headless;
    vuz_host::StartRunReport(!quiet && (echo || batch || fromInput));
    g_closeWhenDone = batch;
    VUZ::CImport::SetUnattended(batch);
    if (files.size() > 1)
        g_pending.assign(files.begin() + 1, files.end());
    if (batch || fromInput || !g_pending.empty())
        platform::win::SetIdleHook(&OnIdle);

    SetWorkingFolder(files);
    // One run at a time writes to the folder, and only a folder that can be written is worked in.
    static vuz_host::CRunLock lock; // static: an exit() from the library still removes it
    if (!files.empty() && files.front() != "runtime_tests") {
        std::error_code failed;
        const std::string folder = std::filesystem::current_path(failed).string();
        if (std::string why; !lock.Take(folder, wait, &why)) {
            std::fprintf(stderr, "vuz_host: %s\n", VUZ::PrintableText(why).c_str());
            return 1;
        }
        VUZ::WarnOfResultsChangedSince(started.tv_sec, started.tv_nsec);
    }
    std::string commandLine = files.empty() ? std::string() : files.front();
    if (VUZ_InitialiseApp(platform::win::GetModuleHandleA(nullptr), nullptr, commandLine.data(), 1) != 0)
        return 2;
    if (addin.getType && addin.getType() == 1)
        addin.installHandlers();
    if (helpView)
        std::printf("Help view: %d links\n", vuz_host::EnterHelpView());
    if (fromInput)
        vuz_host::StartInputReader();
    VUZ_StartApp();
    if (commandLine == "runtime_tests") {
        const std::vector<std::string> failed = VUZ::TestRunFailures();
        for (const std::string& command : failed)
            std::printf("Failed test: %s\n", command.c_str());
        std::fflush(stdout);
        if (VUZ::TestFailureCount.load() > 0 || !failed.empty())
            return 1;
    }
    if (!batch)
        return 0;
    if (!quiet)
        std::printf("%s\n", vuz_host::RunSummary().c_str());
    std::fflush(stdout);
    // The built-in tests report errors on purpose; their verdict is the rows'.
    if (commandLine == "runtime_tests")
        return 0;
    // A job that stopped has failed, also where the report of why could not be made.
    return vuz_host::ReportedErrors() > 0 || VUZ::CImport::JobStopped() ? 1 : 0;
}
