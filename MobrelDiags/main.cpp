// The scanner diagnostics wizard.
#include <cstdio>
#include <cstring>

#include "MobrelDiags/DiagsApp.h"
#include "platform/win/platform_init.h"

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
    "                  instead of MobrelDiagsResults in the program folder\n"
    "  /RegServer, /UnregServer  register or unregister the program, and end\n"
    "  --help          this text\n"
    "\n"
    "Exit codes: 0 every test passed (also a start that only registered, or that ended at once\n"
    "without a word because another program of the suite was running); 1 the tests could not\n"
    "run (no controller installation found, or start-up failed); 255 a test failed or the run\n"
    "was cancelled.\n";

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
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
