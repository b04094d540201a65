// The command-script runner of the import object.
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <new>

#include <unistd.h>
#include <thread>
#include <vector>

#include "VUZ/Commands/Import/Import.h"
#include "VUZ/System/VUZ_ScriptFolder.h"
#include "VUZ/Commands/Import/ScriptReader.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_FaultTranslator.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Misc/VUZ_Troubles.h"
#include "VUZ/System/Globals.h"
#include "VUZ/Utils/VUZ_Ini.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Viewport/VUZ_ViewportCapture.h"
#include "VUZ/Window/VUZ_CommandWindow.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_Operation.h"
#include "VUZ/Window/VUZ_OutputHandlers.h"
#include "platform/win/win_window.h"

extern char** environ;

namespace VUZ {

namespace {

enum EKeyword {
    KW_FileImport,
    KW_FileRemove,
    KW_FileCompare,
    KW_System,
    KW_Sleep,
    KW_SetSleepInterval,
    KW_Pause,
    KW_ReDraw,
    KW_ToggleInteractive,
    KW_ResetCounters,
    KW_SimLButtonU,
    KW_SimLButtonD,
    KW_SimRButtonU,
    KW_SimRButtonD,
    KW_StartCaptureAllFrames,
    KW_StopCaptureAllFrames,
    KW_CaptureCompare,
    KW_Quit,
    KW_Exit,
    KW_None
};

constexpr const char* kKeywords[] = {
    "FileImport",
    "FileRemove",
    "FileCompare",
    "System",
    "Sleep",
    "SetSleepInterval",
    "Pause",
    "ReDraw",
    "ToggleInteractive",
    "ResetCounters",
    "SimLButtonU",
    "SimLButtonD",
    "SimRButtonU",
    "SimRButtonD",
    "StartCaptureAllFrames",
    "StopCaptureAllFrames",
    "CaptureCompare",
    "Quit",
    "Exit",
};
static_assert(sizeof kKeywords / sizeof kKeywords[0] == KW_None, "one text per keyword");

EKeyword FindKeyword(const std::string& word)
{
    for (int i = 0; i < KW_None; ++i)
        if (strcasecmp(word.c_str(), kKeywords[i]) == 0)
            return static_cast<EKeyword>(i);
    return KW_None;
}

int WordAsInt(const std::string& word) { return static_cast<int>(std::strtol(word.c_str(), nullptr, 10)); }

float WordAsFloat(const std::string& word) { return static_cast<float>(std::strtod(word.c_str(), nullptr)); }

// Waits, waking early when the stop flag is set.
void WaitFor(int milliseconds, const std::atomic<bool>& stop)
{
    using namespace std::chrono;
    const auto end = steady_clock::now() + milliseconds * 1ms;
    while (!stop.load()) {
        const auto now = steady_clock::now();
        if (now >= end)
            return;
        std::this_thread::sleep_for(std::min<steady_clock::duration>(end - now, 100ms));
    }
}

// The "System" line: a program and its arguments by the script's word rules, never a shell.
void RunSystemCommand(const std::string& commandLine, bool enabled)
{
    if (!enabled) {
        Output.Warning("System command disabled: %s", commandLine.c_str());
        return;
    }
    std::vector<std::string> words = SplitScriptWords(commandLine);
    if (words.empty())
        return;
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    Output.ShowText("System command: %s", commandLine.c_str());
    std::fflush(stdout);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        Output.Warning("System command could not be started: %s", commandLine.c_str());
        return;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

namespace fs = std::filesystem;

// The "FileRemove" line: a file of the script's folder or the working folder, any file only when
// the setting allows it.
void RemoveScriptFile(const std::string& name, const fs::path& scriptFolder, bool anywhere)
{
    if (!anywhere && !ScriptMayChange(name, scriptFolder)) {
        Output.Warning("FileRemove outside the script's folder refused: %s", PrintableText(name).c_str());
        return;
    }
    std::remove(name.c_str());
}

} // namespace

namespace {

// The words a line's command left end with the line, none reaching the next line's command; they
// are warned, unless the command took none of them and said what went wrong: a command that
// refuses its selection asks nothing, and leaves its words by that.
void SayWordsLeft(const std::string& where, const std::vector<std::string>& left, std::size_t given, bool troubleSaid)
{
    while (vuz_app.ArgumentCount() > 0)
        vuz_app.PopArgument();
    if (left.empty() || (left.size() >= given && troubleSaid))
        return;
    std::string words;
    for (const std::string& word : left)
        words += (words.empty() ? "'" : ", '") + PrintableText(word) + "'";
    Output.Warning("%s: the words %s were not used", where.c_str(), words.c_str());
}

// What ended a script (the exception being handled), said without letting a second failure out of
// the thread: a report that cannot be made, for want of memory, falls back to a fixed line on
// standard error, and the job counts as stopped either way.
void ReportScriptEnd(const std::string& script) noexcept
{
    try {
        try {
            throw;
        } catch (const CZPK_Exception& e) {
            if (e.GetReasonCode() == ZPK_ALLOCATION_FAILURE) {
                CImport::StopJob();
                Output.Error("not enough memory for the script %s: it stops", script.c_str());
            } else {
                // The user reads what went wrong; where the library found it goes to the error log.
                AppendErrorLog(e.what());
                Output.Error("The script %s ended: %s", script.c_str(), GetExceptionMessage(e).GetString());
            }
        } catch (const std::bad_alloc&) {
            CImport::StopJob();
            Output.Error("not enough memory for the script %s: it stops", script.c_str());
        } catch (const std::exception& e) {
            Output.Error("%s", e.what());
        } catch (...) {
            Output.Error("An unknown error has occurred in the script!");
        }
    } catch (...) {
        CImport::StopJob();
        static constexpr char kLine[] = "Error - not enough memory to say why the script stopped\n";
        [[maybe_unused]] const ssize_t written = ::write(2, kLine, sizeof kLine - 1);
    }
}

} // namespace

void CImport::ScriptThreadProc(CImport* import)
{
    // A fault of this thread (its stack overflowed, say) is reported as a library thread's is.
    EnableFaultTranslation();
    vuz_app.SetScriptRunning(true);
    std::string script;
    try {
        script = import->GetFileName(); // the script's own name: its imports change the object's
        import->ParseCommandFile();
    } catch (...) {
        ReportScriptEnd(script);
    }
    try {
        if (import->m_bDeleteWhenDone.load()) // a door's object: this thread owns it
            SDelete()(import);
    } catch (...) {
        ReportScriptEnd("");
    }
    vuz_app.SetScriptRunning(false);
}

void CImport::ParseCommandFile()
{
    VUZ_FRAME_BEGIN("VUZ::CImport::ParseCommandFile")
    struct Depth {
        CImport& import;
        explicit Depth(CImport& i, std::string script) : import(i)
        {
            import.m_ScriptChain.push_back(std::move(script));
            ++import.m_iScriptDepth;
        }
        ~Depth()
        {
            --import.m_iScriptDepth;
            import.m_ScriptChain.pop_back();
        }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } depth(*this, ResolvedScriptPath(m_FileName).string());
    RunScriptLines();
    VUZ_FRAME_END
}

bool CImport::ShortLine(const std::vector<std::string>& words, std::size_t needed, const char* what,
                        const std::string& script, int line)
{
    if (words.size() > needed)
        return false;
    CZPK_Input::SayScriptNeeds(script + ", line " + std::to_string(line), words[0].c_str(), what);
    m_bStop.store(true);
    return true;
}

void CImport::RunScriptLines()
{
    std::ifstream in(m_FileName);
    if (!in)
        return;
    int sleepInterval = 500;
    bool captureAll = false;
    const bool systemEnabled = ReadIniLong(IniKey::ScriptSystemCommands) == 1;
    const bool removeAnywhere = ReadIniLong(IniKey::ScriptFileRemoveAnywhere) == 1;
    const fs::path scriptFolder = ResolvedScriptPath(m_FileName).parent_path();
    const CScriptFolderScope writesStayIn(scriptFolder);
    // The script's own name for its messages: a "FileImport" line replaces the file name field.
    const std::string script = fs::path(m_FileName).filename().string();
    CScriptReader reader(in);
    std::vector<std::string> words;
    for (;;) {
        while (m_bPaused.load()) {
            if (m_bStop.load())
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        if (m_bStop.load())
            return;
        if (!reader.NextLine(&words)) {
            if (reader.TooLong()) {
                const CZPK_CommandWindow::CFailedStep failedStep;
                Output.Error("%s, line %d: the line is longer than %d bytes; the script stops", script.c_str(),
                             reader.LineNumber(), CScriptReader::kMaxLineLength);
            }
            return;
        }
        const std::string& first = words[0];
        const int line = reader.LineNumber();
        const EKeyword keyword = FindKeyword(first);
        switch (keyword) {
        case KW_FileImport:
            if (!ShortLine(words, 1, "a file name", script, line) && !words[1].empty())
                ImportOne(words[1], false, false); // a failed import stops the script
            continue;
        case KW_FileRemove:
            if (!ShortLine(words, 1, "a file name", script, line) && !words[1].empty())
                RemoveScriptFile(words[1], scriptFolder, removeAnywhere);
            continue;
        case KW_FileCompare: ShortLine(words, 1, "a file name", script, line); continue;
        case KW_System:
            if (!ShortLine(words, 1, "a command line", script, line) && !words[1].empty())
                RunSystemCommand(words[1], systemEnabled);
            continue;
        case KW_Sleep:
            if (!ShortLine(words, 1, "the milliseconds to wait", script, line) && !words[1].empty())
                WaitFor(WordAsInt(words[1]), m_bStop);
            continue;
        case KW_SetSleepInterval:
            if (!ShortLine(words, 1, "the milliseconds to wait after each command", script, line) && !words[1].empty())
                sleepInterval = WordAsInt(words[1]);
            continue;
        case KW_Pause:
            if (IsUnattended()) {
                // Nothing could resume it: the run would never end.
                Output.Warning("%s, line %d: Pause refused, as nobody can resume a script in a --batch run; "
                               "the script goes on",
                               script.c_str(), line);
                continue;
            }
            m_bPaused.store(true);
            continue;
        case KW_ReDraw: Viewport.RequestRedraw(); continue;
        case KW_ToggleInteractive: Viewport.GetSwitches().m_Interactive.Toggle(); continue;
        case KW_ResetCounters: vuz_app.ResetCounters(); continue;
        case KW_SimLButtonU:
        case KW_SimLButtonD:
        case KW_SimRButtonU:
        case KW_SimRButtonD: {
            if (ShortLine(words, 3, "three numbers, the point x y z", script, line))
                continue;
            const CPoint3f point(WordAsFloat(words[1]), WordAsFloat(words[2]), WordAsFloat(words[3]));
            COperation::Replay(kKeywords[keyword], point);
            continue;
        }
        case KW_StartCaptureAllFrames: captureAll = true; continue;
        case KW_StopCaptureAllFrames: captureAll = false; continue;
        case KW_CaptureCompare: vuz_app.SetCaptureCompare(true); continue;
        case KW_Quit: return;
        case KW_Exit: vuz_app.PostToMessagePump(platform::win::WM_QUIT); return;
        case KW_None: break;
        }
        const int index = vuz_app.FindCommand(CZPK_String(first.c_str()));
        if (index < 0) {
            char text[1100];
            std::snprintf(text, sizeof text, "Unknown command in import script - %s (line %d of %s)", first.c_str(),
                          line, script.c_str());
            CZPK_Input::MsgBoxOk(CZPK_String(text), CZPK_String("Note"));
            m_bStop.store(true);
            continue;
        }
        std::size_t given = 0;
        for (std::size_t i = 1; i < words.size(); ++i)
            if (!words[i].empty()) {
                vuz_app.PushArgument(CZPK_String(words[i].c_str()));
                ++given;
            }
        const std::string where = script + ", line " + std::to_string(line);
        CZPK_Input::SetScriptLine(where);
        CZPK_Input::TakeWordsLeft();
        const int64_t troubles = TroubleCount();
        vuz_app.AutoExecute(index);
        CZPK_Input::SetScriptLine({});
        SayWordsLeft(where, CZPK_Input::TakeWordsLeft(), given, TroubleCount() != troubles);
        Viewport.ForceRedraw();
        if (captureAll)
            ViewportCapture.Capture();
        WaitFor(sleepInterval, m_bStop);
    }
}

} // namespace VUZ
