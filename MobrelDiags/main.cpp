// The scanner diagnostics wizard.
#include "MobrelDiags/DiagsApp.h"
#include "platform/win/platform_init.h"

int main(int argc, char** argv)
{
    platform::Options options = platform::ParseOptions(argc, argv);
    // The wizard shows in a window only when asked with --x11; else it drives itself from its
    // answers (--answers FILE) on the headless back-end, as a service script runs it.
    if (!options.x11)
        options.headless = true;
    platform::Init(options);
    CDiagsApp& app = TheApp();
    app.InitInstance(argc, argv);
    return app.ExitInstance() & 0xFF;
}
