/*
 * Gets a command's values from the script's argument queue or from the user, and opens message
 * boxes and file dialogs. The typed getters go through Prompt, which pops a queued word while a
 * script runs and otherwise waits on the command window. An answer that is missing or not a number
 * is recorded under a lock and then thrown. Once the command has ended, ReportRefusedAnswer takes
 * that record and says it with the script line set beforehand. The file dialog overloads all end
 * in FileDlg, which pushes a single chosen path onto the queue.
 */
#include "VUZ/Window/VUZ_Input.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/Globals.h"
#include "VUZ/System/VUZ_ScriptFolder.h"
#include "VUZ/VUZ_Base/Lists/VUZ_WaitingHolds.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/win_dialogs.h"

namespace VUZ {

namespace win = platform::win;

CZPK_Input Input;

namespace {
// While the user answers, the frames draw what the command holds; the next frame shows it again.
struct WaitForUser {
    // The member holds is constructed before this body runs, so the redraw is requested with the
    // hold already in place.
    WaitForUser() { Viewport.RequestRedraw(); }
    CWaitingForUser holds;
};

// A prompt's refusal, said once the command has ended (what it threw is caught on the way).
struct sRefusal {
    bool pending = false;
    bool missing = false; // no answer at all; else no number
    std::string prompt, answer;
};
// Guards both the refusal and the script line below.
std::mutex g_refusalLock;
sRefusal g_refusal;
std::string g_scriptLine;

// Stores the prompt and the answer first, because the exception carries neither. The inner block
// releases the lock before the throw. A newer refusal overwrites one not yet reported.
[[noreturn]] void Refuse(bool missing, const std::string& prompt, const std::string& answer)
{
    {
        const std::lock_guard<std::mutex> lock(g_refusalLock);
        g_refusal = sRefusal{true, missing, prompt, answer};
    }
    VUZ_THROW(ZPK_NULL_PARAMETER, "VUZ::CZPK_Input::Prompt");
}

// "Please enter the Decimation percentage (1 - 99)" -> "the Decimation percentage (1 - 99)";
// "Height" -> "an answer (Height)".
std::string Needed(std::string prompt)
{
    // Each lead is tried once, in this order, so "Please enter the Height: " loses "Please ", then
    // "enter ". The match is case-sensitive.
    for (const char* lead : {"Please ", "please ", "Enter ", "enter "})
        if (prompt.rfind(lead, 0) == 0)
            prompt.erase(0, std::strlen(lead));
    while (!prompt.empty() && (prompt.back() == ' ' || prompt.back() == ':'))
        prompt.pop_back();
    for (const char* article : {"the ", "a ", "an "})
        if (prompt.rfind(article, 0) == 0)
            return prompt;
    return "an answer (" + prompt + ")";
}

// The whole answer is one number (blanks around it allowed): a count takes a whole one.
bool WholeNumber(const char* text, bool integer)
{
    char* end = nullptr;
    // A successful conversion leaves errno as it was, so an old ERANGE would refuse a good number.
    errno = 0;
    if (integer)
        (void)std::strtol(text, &end, 10);
    else
        (void)std::strtod(text, &end);
    // No character was consumed ("" or "abc"), or the value is out of range for the type.
    if (end == text || errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0';
}

} // namespace

CZPK_String CZPK_Input::ScriptAnswer(const CZPK_String& needed)
{
    // Refuse does not return, so the pop below runs only with a word in the queue.
    if (vuz_app.ArgumentCount() == 0)
        Refuse(true, needed.GetString(), "");
    return vuz_app.PopArgument();
}

void CZPK_Input::SetScriptLine(std::string where)
{
    const std::lock_guard<std::mutex> lock(g_refusalLock);
    g_scriptLine = std::move(where);
}

void CZPK_Input::SayScriptNeeds(const std::string& where, const char* command, const std::string& what)
{
    const CZPK_CommandWindow::CFailedStep failedStep;
    Output.Error("%s: %s needs %s; the script stops", where.c_str(), command, what.c_str());
}

bool CZPK_Input::HasRefusedAnswer()
{
    const std::lock_guard<std::mutex> lock(g_refusalLock);
    return g_refusal.pending;
}

namespace {
// The words the last script command of this thread left; its runner takes them.
thread_local std::vector<std::string> t_wordsLeft;
} // namespace

void CZPK_Input::KeepWordsLeft()
{
    // Drops what an earlier command left and nobody took, so its words are not blamed on this one.
    t_wordsLeft.clear();
    // Round the queue once: each word read and put back behind the others, in their order.
    for (int i = vuz_app.ArgumentCount(); i > 0; --i) {
        // The count was read once before the loop, since the queue never shrinks here: "a b"
        // becomes "b a", then "a b" again.
        const CZPK_String word = vuz_app.PopArgument();
        t_wordsLeft.push_back(word.GetString());
        vuz_app.PushArgument(word);
    }
}

// Leaves the list empty, so a second call returns nothing. The list is per thread: call this on
// the thread that ran KeepWordsLeft.
std::vector<std::string> CZPK_Input::TakeWordsLeft() { return std::exchange(t_wordsLeft, {}); }

bool CZPK_Input::ReportRefusedAnswer(const char* command)
{
    // The record is copied and cleared under the lock, and the message is output after the lock is
    // released.
    sRefusal refusal;
    std::string where;
    {
        const std::lock_guard<std::mutex> lock(g_refusalLock);
        if (!g_refusal.pending)
            return false;
        refusal = g_refusal;
        g_refusal = sRefusal{};
        where = g_scriptLine;
    }
    if (refusal.missing) {
        SayScriptNeeds(where.empty() ? std::string("the script") : where, command, Needed(refusal.prompt));
        return true;
    }
    // A bad number is said as an error but returns false, the same as no refusal at all; only a
    // missing answer returns true.
    const CZPK_CommandWindow::CFailedStep failedStep;
    // The joined temporary string lives until the end of this whole statement, so its pointer
    // stays valid during the call.
    Output.Error("%s%s refused: \"%s\" is not a number (%s)", where.empty() ? "" : (where + ": ").c_str(), command,
                 refusal.answer.c_str(), refusal.prompt.c_str());
    return false;
}

CZPK_String CZPK_Input::Prompt(const CZPK_String& prompt, const char* none, bool masked)
{
    if (vuz_app.IsInScript()) {
        const CZPK_String answer = ScriptAnswer(prompt);
        // The observer gets "***" for a masked answer, while the caller still gets the real text.
        CZPK_CommandWindow::Observe(CZPK_CommandWindow::eObserved::ScriptAnswer,
                                    (prompt + ": " + (masked ? CZPK_String("***") : answer)).GetString());
        return answer;
    }
    CZPK_CommandWindow& console = Window.GetCommandWindow();
    // Nobody can answer without a window, so the caller's default is returned and no wait begins.
    if (!console.GetHwnd())
        return CZPK_String(none);
    // Must stay in scope until GetString has returned the answer.
    const WaitForUser wait;
    return console.GetString(prompt + ": ", masked);
}

int CZPK_Input::GetInt(CZPK_String prompt)
{
    // The default "0" passes the check below, so a missing window gives 0 and not a refusal.
    const CZPK_String answer = Prompt(prompt, "0");
    if (!WholeNumber(answer.GetString(), true))
        Refuse(false, prompt.GetString(), answer.GetString());
    return answer.GetInt();
}

float CZPK_Input::GetFloat(CZPK_String prompt)
{
    const CZPK_String answer = Prompt(prompt, "0");
    if (!WholeNumber(answer.GetString(), false))
        Refuse(false, prompt.GetString(), answer.GetString());
    // The answer is read as a double and then narrowed, so 16777217 comes back as 16777216.
    return static_cast<float>(answer.GetDouble());
}

char CZPK_Input::GetChar(CZPK_String prompt)
{
    // Has to come before Prompt: its default here is "", which would raise the empty-answer
    // exception below.
    if (!vuz_app.IsInScript() && !Window.GetCommandWindow().GetHwnd())
        return 0;
    const CZPK_String answer = Prompt(prompt, "");
    // Thrown without going through Refuse, so it leaves no refusal to report.
    if (answer.Length() == 0)
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Input::GetChar");
    return answer.GetString()[0];
}

// Accepts any text, even an empty one; only a script line with no word left is refused.
CZPK_String CZPK_Input::GetString(CZPK_String prompt, bool masked) { return Prompt(prompt, "0", masked); }

void CZPK_Input::MsgBoxOk(CZPK_String text, CZPK_String caption)
{
    // Reported before the box opens, because the call below returns only after the user has
    // answered.
    CZPK_CommandWindow::Observe(CZPK_CommandWindow::eObserved::Box, text.GetString());
    const WaitForUser wait;
    win::MessageBoxA(vuz_app.GetMainHwnd(), text.GetString(), caption.GetString(), win::MB_OK);
}

bool CZPK_Input::MsgBoxOkCancel(CZPK_String text, CZPK_String caption)
{
    const WaitForUser wait;
    return win::MessageBoxA(vuz_app.GetMainHwnd(), text.GetString(), caption.GetString(), win::MB_OKCANCEL) !=
           win::IDCANCEL;
}

bool CZPK_Input::MsgBoxYesNo(CZPK_String text, CZPK_String caption)
{
    const WaitForUser wait;
    // The test runs the other way from MsgBoxOkCancel: any result but IDYES counts as No.
    return win::MessageBoxA(vuz_app.GetMainHwnd(), text.GetString(), caption.GetString(), win::MB_YESNO) == win::IDYES;
}

// A non-null paths selects the multiple-choice form and leaves path and extension untouched. The
// outputs are written only after the dialog was confirmed and the names have passed the check.
bool CZPK_Input::FileDlg(bool open, const CZPK_String& title, const CZPK_String& defaultExtension,
                         const CZPK_String& filter, CZPK_String* path, CZPK_String* extension,
                         CZPK_Array<CZPK_String>* paths)
{
    // Stays empty when getcwd fails, for instance when the path does not fit in 260 characters and
    // a terminator; the dialog opens all the same.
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
    // The wait is declared inside the if, so it ends with this statement and the checks below run
    // without it.
    if (const WaitForUser wait; dialog.DoModal() != win::IDOK)
        return false;
    if (!open && dialog.Answered()) {
        // A name from an answers file or standard input may come with a case folder: it is kept
        // where the run's own words may write, or nothing is written.
        const std::string what = dialog.m_title + " dialog's answer";
        win::FileDialog::POSITION position = dialog.GetStartPosition();
        // Every name is checked before one is handed out, so a rejected name leaves the caller's
        // array as it was.
        while (position != 0)
            if (!AnsweredNameMayWrite(what.c_str(), dialog.GetNextPathName(position)))
                return false;
    }
    if (paths) {
        // The check above used up its own position, so the walk starts afresh.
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

// It is the non-null paths that turns on multiple selection; with a null one FileDlg would act as
// the single form and push the path.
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
