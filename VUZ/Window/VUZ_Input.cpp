#include "VUZ/Window/VUZ_Input.h"

#include "VUZ/System/Globals.h"
#include "platform/win/win_dialogs.h"

namespace VUZ {

CZPK_Input Input;

void CZPK_Input::MsgBoxOk(const char* text, const char* caption)
{
    platform::win::MessageBoxA(vuz_app.GetMainHwnd(), text, caption, platform::win::MB_OK);
}

bool CZPK_Input::MsgBoxYesNo(const char* text, const char* caption)
{
    return platform::win::MessageBoxA(vuz_app.GetMainHwnd(), text, caption, platform::win::MB_YESNO) ==
           platform::win::IDYES;
}

} // namespace VUZ
