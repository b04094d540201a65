// The scanner diagnostics wizard.
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "MobrelDiags/DiagsApp.h"
#include "platform/file/file_read.h"
#include "platform/win/platform_init.h"
#include "platform/win/win_test.h"

namespace {

const char kUsage[] =
    "usage: MobrelDiags [--headless | --x11] [--answers FILE] [/dezida] [/dezida2]\n"
    "       MobrelDiags /RegServer | /UnregServer\n"
    "\n"
    "Runs the scanner diagnostics wizard: the connection, mechanism and probe tests that\n"
    "\"MobrelDiags.ini\" of the program folder enables, on the controller whose installation the\n"
    "registry names, then packs the log and the results into a data file.\n"
    "\n"
    "  --headless      no window (the default): the wizard moves on by itself, each message box\n"
    "                  and dialog takes the next answer of --answers or else its default, and the\n"
    "                  tests, their results and the verdict are printed as they come\n"
    "  --x11           the wizard in a window on the display\n"
    "  --answers FILE  answers for the message boxes and dialogs, one a line (OK, Cancel, Yes, No;\n"
    "                  \"Text <id> <value>\" types a value into a field of the customer details)\n"
    "  /dezida         the suite's own start: no customer details, the data pack kept as a file\n"
    "  /dezida2        the results in <system drive>/Users/Public/Tavimore/Dezida/Log/MobrelDiagsResults\n"
    "                  instead of MobrelDiagsResults in the program folder (MOBRELDIAGS_HOME), or\n"
    "                  in the working folder on a direct run\n"
    "  /RegServer, /UnregServer  register or unregister the program, and end\n"
    "  --help          this text\n"
    "\n"
    "Exit codes: 0 every test passed (also a start that only registered, or that ended at once\n"
    "without a word because another program of the suite was running); 1 the tests could not\n"
    "run (no controller installation found, the results folder cannot be written, or start-up\n"
    "failed); 2 an option or argument not understood, or an answers file that cannot be read\n"
    "(a regular file of at most 1 MB); 255 a test failed or the run was cancelled.\n";

int Refuse(const std::string& why)
{
    std::fprintf(stderr, "MobrelDiags: %s\n\n%s", why.c_str(), kUsage);
    return 2;
}

// The program's own switches and the framework's COM switches: "/" or "-" and the word, any case.
bool IsSwitch(const char* a)
{
    if (a[0] != '/' && a[0] != '-')
        return false;
    const char* word = a + 1;
    for (const char* known : {"dezida", "dezida2", "RegServer", "UnregServer", "Embedding", "Automation"})
        if (strcasecmp(word, known) == 0)
            return true;
    return false;
}

// What the command line asks for, checked before anything runs: an unknown option or argument and
// an answers file that cannot be read give the usage and exit code 2, as the host program does.
// 0 when the run may go on; -1 when --help printed the usage.
int CheckArguments(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--help") == 0) {
            std::fputs(kUsage, stdout);
            return -1;
        }
        if (std::strcmp(a, "--headless") == 0 || std::strcmp(a, "--x11") == 0 || IsSwitch(a))
            continue;
        if (std::strcmp(a, "--answers") == 0) {
            if (i + 1 >= argc)
                return Refuse("option --answers needs a value");
            // Checked without waiting: a FIFO or a device is refused before it is read.
            std::string bytes, why;
            if (!platform::file::ReadWholeFile(argv[++i], &bytes, platform::test::kLargestAnswersFile, &why)) {
                const bool there = std::filesystem::exists(argv[i]);
                return Refuse(std::string("cannot read the answers file ") + argv[i] + (there ? ": " + why : ""));
            }
            continue;
        }
        return Refuse(std::string(a[0] == '-' || a[0] == '/' ? "unknown option " : "unknown argument ") + a);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (const int refused = CheckArguments(argc, argv); refused != 0)
        return refused < 0 ? 0 : refused;
    platform::Options options = platform::ParseOptions(argc, argv);
    // The wizard shows in a window only when asked with --x11; else it drives itself from its
    // answers (--answers FILE) on the headless back-end, as a service script runs it.
    if (!options.x11)
        options.headless = true;
    platform::Init(options);
    CDiagsApp& app = TheApp();
    app.reportProgress = true;
    app.InitInstance(argc, argv);
    return app.ExitInstance() & 0xFF;
}
