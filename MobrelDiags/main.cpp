// The scanner diagnostics wizard.
#include "MobrelDiags/DiagsApp.h"
#include "platform/win/platform_init.h"

int main(int argc, char** argv)
{
    platform::Init(platform::ParseOptions(argc, argv));
    CDiagsApp& app = TheApp();
    app.InitInstance(argc, argv);
    return app.ExitInstance() & 0xFF;
}
