// The open and save dialogs of the window framework: a filter text parsed into its pairs, the
// scripted answer taken when there is one, else the user's choice on the desktop (zenity when it
// is on PATH, the back-end's one-line question otherwise), the default extension added, and the
// outcome logged as a box's.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

#include "platform/win/win_dialogs.h"
#include "platform/win/win_display.h"
#include "platform/win/win_event.h"
#include "platform/win/win_internal.h"
#include "platform/win/win_thread.h"

namespace platform::win {

namespace {


std::vector<std::string> SplitTabs(const std::string& s)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = s.find('\t', start);
        std::string piece = s.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (!piece.empty())
            out.push_back(piece);
        if (tab == std::string::npos)
            return out;
        start = tab + 1;
    }
}

} // namespace

std::vector<std::pair<std::string, std::string>> ParseFileFilter(const char* filter)
{
    std::vector<std::pair<std::string, std::string>> out;
    if (filter == nullptr)
        return out;
    std::vector<std::string> parts;
    std::string cur;
    for (const char* p = filter; *p; ++p) {
        if (*p == '|') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += *p;
        }
    }
    if (!cur.empty())
        parts.push_back(cur);
    // An empty description ends the list ("||").
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty())
            break;
        out.emplace_back(parts[i], parts[i + 1]);
    }
    return out;
}

FileDialog::FileDialog(bool open, const char* defaultExtension, const char* fileName, uint32_t flags,
                       const char* filter, HWND)
    : m_flags(flags), m_open(open), m_defExt(defaultExtension ? defaultExtension : ""),
      m_fileName(fileName ? fileName : ""), m_filters(ParseFileFilter(filter))
{
}

namespace {

// The first executable of the name on PATH; empty when there is none.
std::string OnPath(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        const std::string file = (dir.empty() ? "." : dir) + "/" + name;
        struct stat st{};
        if (stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(file.c_str(), X_OK) == 0)
            return file;
        start = end + 1;
    }
    return "";
}

// Runs the program without a shell and collects its standard output; its exit code, -1 when it
// could not run.
int RunAndRead(std::vector<std::string> args, std::string* output)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (failed != 0) {
        close(fds[0]);
        return -1;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            output->append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the task on a thread of its own; on the window thread the messages are served meanwhile,
// so the application keeps drawing while the user chooses.
void ServedWhile(const std::function<void()>& task)
{
    const uint32_t self = GetCurrentThreadId();
    const bool serve = self == GetWindowThreadId();
    std::atomic<bool> done{false};
    std::thread worker([&] {
        task();
        done = true;
        if (serve)
            PostThreadMessage(self, WM_NULL, 0, 0);
    });
    if (serve)
        ServeMessagesUntil([&] { return done.load(); });
    worker.join();
}

std::vector<std::string> SplitAt(const std::string& text, char separator)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (c == separator) {
            if (!cur.empty())
                out.push_back(cur);
            cur.clear();
        } else if (c != '\n' && c != '\r') {
            cur += c;
        }
    }
    if (!cur.empty())
        out.push_back(cur);
    return out;
}

} // namespace

std::vector<std::string> FileDialog::AskOnDesktop(const std::string& caption) const
{
    detail::DisplayBackend* d = detail::Display();
    if (d == nullptr)
        return {};
    std::string folder = m_initialFolder;
    if (folder.empty()) {
        char buffer[4096];
        if (::getcwd(buffer, sizeof buffer))
            folder = buffer;
    }
    const bool multiple = (m_flags & OFN_ALLOWMULTISELECT) != 0;
    const std::string zenity = OnPath("zenity");
    if (!zenity.empty()) {
        std::vector<std::string> args = {zenity, "--file-selection", "--title=" + caption,
                                         "--filename=" + folder + "/" + m_fileName};
        if (!m_open)
            args.push_back("--save");
        if (multiple) {
            args.push_back("--multiple");
            args.push_back("--separator=\t");
        }
        for (const auto& [description, pattern] : m_filters) {
            std::string patterns = pattern;
            std::replace(patterns.begin(), patterns.end(), ';', ' ');
            args.push_back("--file-filter=" + description + " | " + patterns);
        }
        std::string out;
        int code = -1;
        ServedWhile([&] { code = RunAndRead(args, &out); });
        if (code >= 0)
            return code == 0 ? SplitAt(out, multiple ? '\t' : '\n') : std::vector<std::string>{};
    }
    std::string filters;
    for (const auto& f : m_filters)
        filters += (filters.empty() ? "" : ", ") + f.first;
    const std::vector<std::string> lines = {"Files of type: " + (filters.empty() ? std::string("All files") : filters),
                                            "Look in: " + folder, m_open ? "Open file name:" : "Save as file name:"};
    std::string typed;
    const intptr_t asked = RunOnWindowThread([&]() -> intptr_t { return d->AskLine(caption.c_str(), lines, &typed) ? 1 : 0; });
    if (asked == 0)
        return {};
    const std::size_t first = typed.find_first_not_of(' ');
    const std::size_t last = typed.find_last_not_of(' ');
    if (first == std::string::npos)
        return {};
    typed = typed.substr(first, last - first + 1);
    return {typed[0] == '/' ? typed : folder + "/" + typed};
}

namespace {
std::atomic<DialogAnswerSource> g_answerSource{nullptr};
} // namespace

void SetDialogAnswerSource(DialogAnswerSource source)
{
    g_answerSource.store(source);
}

int FileDialog::DoModal()
{
    const std::string caption = !m_title.empty() ? m_title : (m_open ? "Open" : "Save As");
    std::string filterText;
    for (const auto& f : m_filters)
        filterText += (filterText.empty() ? "" : ";") + f.second;
    std::string a;
    std::vector<std::string> paths;
    const DialogAnswerSource source = g_answerSource.load();
    m_answered = TakeScriptedAnswer(&a) || (source && source(caption, &a));
    if (m_answered) {
        if (a != "Cancel" && a != "OK" && a != "Yes" && a != "No")
            paths = SplitTabs(a);
    } else {
        paths = AskOnDesktop(caption); // the user chooses where there is a desktop
    }
    if (paths.size() > 1 && (m_flags & OFN_ALLOWMULTISELECT) == 0)
        paths.erase(paths.begin() + 1, paths.end());
    if (paths.size() == 1 && !m_defExt.empty()) {
        const std::string& p = paths[0];
        const std::size_t slash = p.find_last_of('/');
        const std::size_t dot = p.find_last_of('.');
        if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
            paths[0] += (m_defExt[0] == '.' ? "" : ".") + m_defExt;
    }
    std::string shown;
    for (const auto& p : paths)
        shown += (shown.empty() ? "" : "\t") + p;
    LogScriptedBox(caption, filterText, paths.empty() ? "Cancel" : shown);
    if (paths.empty())
        return IDCANCEL;
    m_paths = std::move(paths);
    return IDOK;
}

std::string FileDialog::GetPathName() const
{
    return m_paths.empty() ? std::string() : m_paths.front();
}

std::string FileDialog::GetFileExt() const
{
    const std::string p = GetPathName();
    const std::size_t slash = p.find_last_of('/');
    const std::size_t dot = p.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    return p.substr(dot + 1);
}

FileDialog::POSITION FileDialog::GetStartPosition() const
{
    return m_paths.empty() ? 0 : 1;
}

std::string FileDialog::GetNextPathName(POSITION& position) const
{
    if (position == 0 || position > m_paths.size()) {
        position = 0;
        return "";
    }
    std::string p = m_paths[position - 1];
    position = position < m_paths.size() ? position + 1 : 0;
    return p;
}

} // namespace platform::win
