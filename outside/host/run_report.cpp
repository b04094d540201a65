#include "outside/host/run_report.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/Globals.h"
#include "VUZ/Window/Internals/WindowFunc.h"
#include "VUZ/Window/VUZ_CommandWindow.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/Constants.h"
#include "platform/win/win_dialogs.h"
#include "platform/win/win_event.h"
#include "platform/win/win_system.h"
#include "platform/win/win_thread.h"

namespace vuz_host {

namespace {

using Kind = VUZ::CZPK_CommandWindow::eObserved;

constexpr char kErrorPrefix[] = "Error - ";
constexpr char kWarningPrefix[] = "Warning - ";

std::atomic<bool> g_echo{false};
std::atomic<int> g_errors{0};
std::atomic<int> g_warnings{0};
std::atomic<bool> g_inputEnded{false};
std::mutex g_printLock;

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Open while a command writes why it could not do its job; bounds inside bounds count as one.
thread_local int t_failing = 0;

// Errors and warnings are copied to standard error only where that is not the very file or
// terminal of standard output: a terminal would show every such line twice.
bool StderrApart()
{
    struct stat out, err;
    if (::fstat(1, &out) != 0 || ::fstat(2, &err) != 0)
        return true;
    return out.st_dev != err.st_dev || out.st_ino != err.st_ino;
}
const bool g_stderrApart = StderrApart();

// A warning text seen more than this many times in one command is folded in the terminal.
constexpr int kShownRepeats = 10;

// The repeats of each warning text since the last command ended, and the order they came in.
struct sRepeats {
    std::map<std::string, int> seen;
    std::vector<std::string> order;
} g_repeats;

// One line to standard output, and to standard error as well when it is an error or a warning
// and standard error is a file or terminal of its own. Under the print lock.
void Print(const std::string& text, bool alsoStderr)
{
    // A terminal escape or a carriage return in a name would rewrite what the caller sees.
    const std::string line = VUZ::PrintableText(text);
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
    if (alsoStderr && g_stderrApart) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
}

// The folded repeats: one line each with the count of those not shown. Under the print lock.
void FlushRepeats()
{
    for (const std::string& text : g_repeats.order) {
        const int hidden = g_repeats.seen[text] - kShownRepeats;
        if (hidden > 0)
            Print(text + " \u2026 and " + std::to_string(hidden) + " more like it", true);
    }
    g_repeats.seen.clear();
    g_repeats.order.clear();
}

// True when the warning is one too many of its kind to print.
bool Folded(const std::string& line)
{
    int& n = g_repeats.seen[line];
    if (n++ == 0)
        g_repeats.order.push_back(line);
    return n > kShownRepeats;
}

// The output channel's progress bar as one line on a terminal's standard error, redrawn in place.
struct sProgress {
    long minimum = 0, maximum = 0, step = 1, position = 0;
    int shownPercent = -1;
} g_progress;

void OnProgress(Kind kind, const char* text)
{
    if (!g_echo.load() || ::isatty(2) == 0)
        return;
    const std::lock_guard<std::mutex> lock(g_printLock);
    sProgress& p = g_progress;
    if (kind == Kind::ProgressShown) {
        std::sscanf(text, "%ld %ld %ld", &p.minimum, &p.maximum, &p.step);
        p.position = p.minimum;
        p.shownPercent = -1;
    } else if (kind == Kind::ProgressStepped) {
        p.position += p.step;
    } else {
        std::fprintf(stderr, "\r%*s\r", 40, "");
        std::fflush(stderr);
        p.shownPercent = -1;
        return;
    }
    const long span = p.maximum > p.minimum ? p.maximum - p.minimum : 1;
    const int percent = static_cast<int>(std::clamp((p.position - p.minimum) * 100 / span, 0L, 100L));
    if (percent != p.shownPercent) {
        std::fprintf(stderr, "\rProgress: %3d%%", percent);
        std::fflush(stderr);
        p.shownPercent = percent;
    }
}

void OnObserved(Kind kind, const char* text)
{
    if (kind == Kind::ProgressShown || kind == Kind::ProgressStepped || kind == Kind::ProgressRemoved) {
        OnProgress(kind, text);
        return;
    }
    if (kind == Kind::StepFailed) {
        // A job's command that could not do its job has failed: one error for the step,
        // whatever its lines say.
        if (t_failing++ == 0)
            ++g_errors;
        return;
    }
    if (kind == Kind::StepFailedEnd) {
        t_failing = t_failing > 0 ? t_failing - 1 : 0;
        return;
    }
    const bool failing = t_failing > 0;
    bool toStderr = failing;
    bool warning = false;
    std::string line = text;
    if (kind == Kind::Line && StartsWith(text, kErrorPrefix)) {
        g_errors += failing ? 0 : 1;
        toStderr = true;
    } else if (kind == Kind::Line && StartsWith(text, kWarningPrefix)) {
        g_warnings += failing ? 0 : 1;
        toStderr = true;
        warning = !failing;
    } else if (kind == Kind::Box) {
        // Nobody answers a box in a job: one raised by a running script reports its failure.
        // The window layer writes every box to standard error itself.
        ++(VUZ::vuz_app.IsScriptRunning() ? g_errors : g_warnings);
        line = "Note - " + line;
    }
    if (!g_echo.load())
        return;
    const std::lock_guard<std::mutex> lock(g_printLock);
    if (kind == Kind::CommandTime)
        FlushRepeats();
    if (warning && Folded(line))
        return;
    Print(line, toStderr);
}

// True while a command or a script is still at work.
bool Busy()
{
    return VUZ::GetLiveCommandWorkerCount() > 0 || VUZ::vuz_app.IsScriptRunning();
}

void Type(const std::string& text)
{
    const platform::win::HWND console = VUZ::Window.GetCommandWindow().GetHwnd();
    for (const char c : text)
        platform::win::PostMessageA(console, platform::win::WM_CHAR, static_cast<unsigned char>(c), 0);
    platform::win::PostMessageA(console, platform::win::WM_CHAR, 13, 0);
}

// Types the answer and waits until the prompt has taken it.
void Answer(const std::string& text)
{
    Type(text);
    while (VUZ::vuz_app.IsPromptActive() && !VUZ::CZPK_App::IsEnding())
        platform::win::Sleep(10);
}

// A file dialog of a command started from standard input waits here for its answer, which the
// reader gives from the command's line or the lines after it, as it answers a prompt.
struct sDialogWait {
    std::mutex lock;
    std::condition_variable changed;
    bool waiting = false;
    bool answered = false;
    std::string answer;
} g_dialog;

bool DialogWaiting()
{
    const std::lock_guard<std::mutex> lock(g_dialog.lock);
    return g_dialog.waiting;
}

// The dialog's side: false, leaving the dialog cancelled, once the input has ended.
bool DialogAnswer(const std::string&, std::string* answer)
{
    std::unique_lock<std::mutex> lock(g_dialog.lock);
    if (g_inputEnded.load())
        return false;
    g_dialog.waiting = true;
    g_dialog.answered = false;
    while (!g_dialog.answered && !g_inputEnded.load() && !VUZ::CZPK_App::IsEnding())
        g_dialog.changed.wait_for(lock, std::chrono::milliseconds(50));
    g_dialog.waiting = false;
    if (!g_dialog.answered)
        return false;
    *answer = g_dialog.answer.empty() ? std::string("Cancel") : g_dialog.answer;
    return true;
}

// The reader's side.
void AnswerDialog(const std::string& text)
{
    {
        const std::lock_guard<std::mutex> lock(g_dialog.lock);
        g_dialog.answer = text;
        g_dialog.answered = true;
    }
    g_dialog.changed.notify_all();
    while (DialogWaiting() && !VUZ::CZPK_App::IsEnding())
        platform::win::Sleep(10);
}

// A prompt or a file dialog waits for a line.
bool Waiting()
{
    return VUZ::vuz_app.IsPromptActive() || DialogWaiting();
}

// Gives the line to whichever waits.
void Give(const std::string& text)
{
    if (VUZ::vuz_app.IsPromptActive())
        Answer(text);
    else
        AnswerDialog(text);
}

bool NextLine(std::string* line)
{
    const bool terminal = ::isatty(0) != 0;
    if (terminal && VUZ::vuz_app.IsPromptActive()) {
        // Taken before the print lock: the window's observer takes them in the other order.
        const VUZ::CZPK_String prompt = VUZ::Window.GetCommandWindow().GetPrompt();
        const std::lock_guard<std::mutex> lock(g_printLock);
        std::fprintf(stdout, "%s", prompt.GetString());
        std::fflush(stdout);
    }
    return static_cast<bool>(std::getline(std::cin, *line));
}

void ReadInput()
{
    std::string line;
    bool open = true;
    while (open && !VUZ::CZPK_App::IsEnding()) {
        if (!NextLine(&line))
            break;
        if (Waiting()) {
            Give(line);
            continue;
        }
        std::vector<std::string> words = SplitWords(line);
        if (words.empty())
            continue;
        const int index = VUZ::vuz_app.FindCommand(VUZ::CZPK_String(words[0].c_str()));
        if (index < 0) {
            OnObserved(Kind::Line, (kErrorPrefix + std::string("Unknown command - ") + words[0]).c_str());
            continue;
        }
        std::deque<std::string> answers(words.begin() + 1, words.end());
        // As a menu click: the window thread starts the command (on a worker of its own).
        platform::win::SendMessageA(VUZ::vuz_app.GetMainHwnd(), platform::win::WM_COMMAND, index + 1000, 0);
        while (Busy() && !VUZ::CZPK_App::IsEnding()) {
            if (!Waiting()) {
                platform::win::Sleep(10);
                continue;
            }
            if (answers.empty()) {
                if (!open || !NextLine(&line)) {
                    open = false;
                    line.clear(); // the input ended: every later prompt gets an empty line
                }
                answers.push_back(line);
            }
            Give(answers.front());
            answers.pop_front();
        }
    }
    g_inputEnded.store(true);
    g_dialog.changed.notify_all();
    if (const platform::win::HWND main = VUZ::vuz_app.GetMainHwnd())
        platform::win::PostMessageA(main, platform::win::WM_NULL, 0, 0);
}

} // namespace

void StartRunReport(bool echo)
{
    g_echo.store(echo);
    VUZ::CZPK_CommandWindow::SetLineObserver(&OnObserved);
}

int ReportedErrors()
{
    return g_errors.load();
}

int ReportedWarnings()
{
    return g_warnings.load();
}

std::string RunSummary()
{
    if (g_echo.load()) {
        const std::lock_guard<std::mutex> lock(g_printLock);
        FlushRepeats();
    }
    return "Errors: " + std::to_string(ReportedErrors()) + ", warnings: " + std::to_string(ReportedWarnings());
}

std::vector<std::string> SplitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i == line.size())
            break;
        std::string word;
        if (line[i] == '"') {
            const std::size_t end = line.find('"', i + 1);
            word = line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            i = end == std::string::npos ? line.size() : end + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

void StartInputReader()
{
    platform::win::SetDialogAnswerSource(&DialogAnswer);
    std::thread(&ReadInput).detach();
}

bool InputEnded()
{
    return g_inputEnded.load();
}

} // namespace vuz_host
