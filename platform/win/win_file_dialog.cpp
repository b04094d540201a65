// The open and save dialogs of the window framework: a filter text parsed into its pairs, the
// scripted answer taken when there is one, else the user's choice in the desktop back-end's
// browsing dialog, the default extension added, and the outcome logged as a box's.
#include <atomic>

#include "platform/win/win_dialogs.h"
#include "platform/win/win_display.h"
#include "platform/win/win_event.h"
#include "platform/win/win_file_browser.h"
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

std::vector<std::string> FileDialog::AskOnDesktop(const std::string& caption) const
{
    detail::DisplayBackend* d = detail::Display();
    if (d == nullptr)
        return {};
    FileBrowser browser(m_open, m_filters, m_initialFolder, m_fileName, m_defExt); // no folder: the current one
    bool chosen = false;
    if (RunOnWindowThread([&]() -> intptr_t { return d->AskFile(caption.c_str(), browser, &chosen) ? 1 : 0; }) == 0 ||
        !chosen)
        return {};
    return {browser.Chosen()};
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
