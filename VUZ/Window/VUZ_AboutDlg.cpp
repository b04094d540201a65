#include "VUZ/Window/VUZ_AboutDlg.h"

#include <cstdio>
#include <string>

#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/System/Globals.h"
#include "platform/win/win_window.h"

namespace VUZ {

namespace win = platform::win;

const char* CAboutDlg::GetNotice()
{
    return "Terms of use\r\n"
           "\r\n"
           "This program is licensed, not sold. It may be used only by the licensee named in the licence "
           "agreement, on the computers that agreement allows, and only for the design of dental restorations "
           "in a dental laboratory.\r\n"
           "\r\n"
           "The program, its libraries, data files and documentation may not be copied, changed, "
           "disassembled or passed on to third parties except as the licence agreement permits.\r\n"
           "\r\n"
           "Every restoration designed with this program must be checked by a qualified dental technician "
           "before it is made and fitted. The program is supplied without any warranty beyond that of the "
           "licence agreement; the maker is not liable for damage arising from its use.\r\n"
           "\r\n"
           "All rights reserved.";
}

namespace {

std::string BoxText() { return std::string(Info.GetApplicationName()) + "\r\n" + CAboutDlg::GetNotice(); }

} // namespace

void CAboutDlg::AnswerHeadless()
{
    std::string answer = "OK";
    if (win::TakeScriptedAnswer(&answer) && answer != "OK" && answer != "Cancel") {
        std::fprintf(stderr, "[box] answer \"%s\" does not fit the box; default taken\n", answer.c_str());
        answer = "OK";
    }
    std::string text = BoxText();
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.replace(at, 2, "\n");
    win::LogScriptedBox(Info.GetApplicationName(), text, answer);
}

void CAboutDlg::Run()
{
    if (!Create(kTemplate, vuz_app.GetMainHwnd()))
        return;
    const char* name = Info.GetApplicationName();
    const std::string text = BoxText();
    SetWindowText(name);
    win::SetWindowTextA(GetDlgItem(kText), text.c_str());
    ShowWindow(win::SW_SHOW);
    RunModalLoop();
}

void CAboutDlg::OnOK()
{
    Dialog::OnOK();
    DestroyWindow();
}

} // namespace VUZ
