// The scanner diagnostics wizard.
#include "MobrelDiags/DiagsApp.h"
#include "platform/win/platform_init.h"

int main(int argc, char** argv)
{
    platform::Options options = platform::ParseOptions(argc, argv);
    // The desktop back-end does not draw the wizard's sheet yet: the wizard drives itself from
    // its answers (--answers FILE) on the headless back-end.
    options.headless = true;
    options.x11 = false;
    platform::Init(options);
    CDiagsApp& app = TheApp();
    app.InitInstance(argc, argv);
    return app.ExitInstance() & 0xFF;
}
