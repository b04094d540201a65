#include "VUZ/Window/VUZ_Input.h"

#include <unistd.h>

#include <string>

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/Globals.h"
#include "VUZ/System/VUZ_ScriptFolder.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/win_dialogs.h"

namespace VUZ {

namespace win = platform::win;

CZPK_Input Input;

CZPK_String CZPK_Input::Prompt(const CZPK_String& prompt, const char* none, bool masked)
{
    if (vuz_app.IsInScript()) {
        const CZPK_String answer = vuz_app.PopArgument();
        CZPK_CommandWindow::Observe(CZPK_CommandWindow::eObserved::ScriptAnswer,
                                    (prompt + ": " + (masked ? CZPK_String("***") : answer)).GetString());
        return answer;
    }
    CZPK_CommandWindow& console = Window.GetCommandWindow();
    if (!console.GetHwnd())
        return CZPK_String(none);
    vuz_app.SetPromptActive(true);
    return console.GetString(prompt + ": ", masked);
}

int CZPK_Input::GetInt(CZPK_String prompt)
{
    return Prompt(prompt, "0").GetInt();
}

float CZPK_Input::GetFloat(CZPK_String prompt)
{
    return static_cast<float>(Prompt(prompt, "0").GetDouble());
}

char CZPK_Input::GetChar(CZPK_String prompt)
{
    if (!vuz_app.IsInScript() && !Window.GetCommandWindow().GetHwnd())
        return 0;
    const CZPK_String answer = Prompt(prompt, "");
    if (answer.Length() == 0)
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Input::GetChar");
    return answer.GetString()[0];
}

CZPK_String CZPK_Input::GetString(CZPK_String prompt, bool masked)
{
    return Prompt(prompt, "0", masked);
}

void CZPK_Input::MsgBoxOk(CZPK_String text, CZPK_String caption)
{
    CZPK_CommandWindow::Observe(CZPK_CommandWindow::eObserved::Box, text.GetString());
    win::MessageBoxA(vuz_app.GetMainHwnd(), text.GetString(), caption.GetString(), win::MB_OK);
}

bool CZPK_Input::MsgBoxOkCancel(CZPK_String text, CZPK_String caption)
{
    return win::MessageBoxA(vuz_app.GetMainHwnd(), text.GetString(), caption.GetString(), win::MB_OKCANCEL) !=
           win::IDCANCEL;
}

bool CZPK_Input::MsgBoxYesNo(CZPK_String text, CZPK_String caption)
{
    return win::MessageBoxA(vuz_app.GetMainHwnd(), text.GetString(), caption.GetString(), win::MB_YESNO) ==
           win::IDYES;
}

bool CZPK_Input::FileDlg(bool open, const CZPK_String& title, const CZPK_String& defaultExtension,
                         const CZPK_String& filter, CZPK_String* path, CZPK_String* extension,
                         CZPK_Array<CZPK_String>* paths)
{
    std::string folder;
    char buffer[261];
    if (::getcwd(buffer, sizeof buffer))
        folder = buffer;
    else
        Output.Warning("Unable to obtain current directory - %s", "");

    uint32_t flags = win::OFN_HIDEREADONLY | win::OFN_OVERWRITEPROMPT;
    if (paths)
        flags |= win::OFN_ALLOWMULTISELECT | win::OFN_EXPLORER;
    // The filter goes over whole: the dialog's parser takes any length and a missing last "|".
    win::FileDialog dialog(open, defaultExtension.GetString(), nullptr, flags, filter.GetString(),
                           vuz_app.GetMainHwnd());
    dialog.m_initialFolder = folder;
    dialog.m_title = title.Length() > 0 ? title.GetString() : (open ? "Import" : "Export");
    if (dialog.DoModal() != win::IDOK)
        return false;
    if (!open && dialog.Answered()) {
        // A name from an answers file or standard input may come with a case folder: it is kept
        // where the run's own words may write, or nothing is written.
        const std::string what = dialog.m_title + " dialog's answer";
        win::FileDialog::POSITION position = dialog.GetStartPosition();
        while (position != 0)
            if (!AnsweredNameMayWrite(what.c_str(), dialog.GetNextPathName(position)))
                return false;
    }
    if (paths) {
        win::FileDialog::POSITION position = dialog.GetStartPosition();
        while (position != 0)
            paths->PushBack(CZPK_String(dialog.GetNextPathName(position).c_str()));
        return true;
    }
    const CZPK_String chosen(dialog.GetPathName().c_str());
    if (path)
        *path = chosen;
    if (extension)
        *extension = CZPK_String(dialog.GetFileExt().c_str());
    vuz_app.PushArgument(chosen);
    return true;
}

bool CZPK_Input::InputFileDlg(const CZPK_String& title, const CZPK_String& ext, const CZPK_String& filter,
                              CZPK_String* path, CZPK_String* extension)
{
    return FileDlg(true, title, ext, filter, path, extension, nullptr);
}

bool CZPK_Input::InputFileDlg(const CZPK_String& ext, const CZPK_String& filter, CZPK_String* path,
                              CZPK_String* extension)
{
    return FileDlg(true, CZPK_String(), ext, filter, path, extension, nullptr);
}

bool CZPK_Input::InputFileDlg(const CZPK_String& title, const CZPK_String& ext, const CZPK_String& filter,
                              CZPK_Array<CZPK_String>* paths)
{
    return FileDlg(true, title, ext, filter, nullptr, nullptr, paths);
}

bool CZPK_Input::InputFileDlg(const CZPK_String& ext, const CZPK_String& filter, CZPK_Array<CZPK_String>* paths)
{
    return FileDlg(true, CZPK_String(), ext, filter, nullptr, nullptr, paths);
}

bool CZPK_Input::OutputFileDlg(const CZPK_String& title, const CZPK_String& ext, const CZPK_String& filter,
                               CZPK_String* path, CZPK_String* extension)
{
    return FileDlg(false, title, ext, filter, path, extension, nullptr);
}

bool CZPK_Input::OutputFileDlg(const CZPK_String& ext, const CZPK_String& filter, CZPK_String* path,
                               CZPK_String* extension)
{
    return FileDlg(false, CZPK_String(), ext, filter, path, extension, nullptr);
}

bool CZPK_Input::OutputFileDlg(const CZPK_String& title, const CZPK_String& ext, const CZPK_String& filter,
                               CZPK_Array<CZPK_String>* paths)
{
    return FileDlg(false, title, ext, filter, nullptr, nullptr, paths);
}

bool CZPK_Input::OutputFileDlg(const CZPK_String& ext, const CZPK_String& filter, CZPK_Array<CZPK_String>* paths)
{
    return FileDlg(false, CZPK_String(), ext, filter, nullptr, nullptr, paths);
}

} // namespace VUZ
