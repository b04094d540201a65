#include "platform/win/win_dialogs.h"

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
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <map>
#include <mutex>
#include <thread>

#include "platform/win/win_display.h"
#include "platform/win/win_event.h"
#include "platform/win/win_internal.h"
#include "platform/win/win_test.h"
#include "platform/win/win_thread.h"

namespace platform::win {

namespace {

struct Answers {
    std::mutex lock;
    std::deque<std::string> queue;
    std::vector<platform::test::BoxRecord> log;
};

Answers& Script()
{
    static auto* a = new Answers;
    return *a;
}

bool TakeAnswer(std::string& out)
{
    std::lock_guard<std::mutex> g(Script().lock);
    if (Script().queue.empty())
        return false;
    out = Script().queue.front();
    Script().queue.pop_front();
    return true;
}

void Log(const std::string& caption, const std::string& text, const std::string& answer)
{
    std::fprintf(stderr, "[box] %s: %s -> %s\n", caption.c_str(), text.c_str(), answer.c_str());
    std::lock_guard<std::mutex> g(Script().lock);
    Script().log.push_back(platform::test::BoxRecord{caption, text, answer});
}

const char* AnswerText(int id)
{
    switch (id) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDYES:
        return "Yes";
    default:
        return "No";
    }
}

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

const ControlTemplate kLayerControls[] = {
    {1127, "SysListView32", "", 5, 5, 250, 120, WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS},
    {1133, "BUTTON", "New", 5, 130, 45, 14, WS_VISIBLE},
    {1121, "BUTTON", "Make Current", 55, 130, 60, 14, WS_VISIBLE},
    {1132, "BUTTON", "Show", 120, 130, 40, 14, WS_VISIBLE},
    {1052, "BUTTON", "Hide", 167, 130, 40, 14, WS_VISIBLE},
    {1045, "BUTTON", "Delete", 210, 130, 45, 14, WS_VISIBLE},
    {1135, "BUTTON", "Move Selected", 5, 150, 110, 14, WS_VISIBLE},
    {1, "BUTTON", "Done", 120, 150, 135, 14, WS_VISIBLE},
};

const ControlTemplate kAboutControls[] = {
    {1002, "STATIC", "", 10, 7, 550, 307, WS_VISIBLE},
    {1, "BUTTON", "OK", 493, 319, 67, 14, WS_VISIBLE},
};

const DialogTemplate kTemplates[] = {
    {207, "Manage Layers", 263, 172, WS_POPUP | WS_CAPTION | WS_SYSMENU, kLayerControls,
     static_cast<int>(std::size(kLayerControls))},
    {195, "", 570, 341, WS_POPUP | WS_CAPTION, kAboutControls, static_cast<int>(std::size(kAboutControls))},
};

const char kDialogClass[] = "#32770";

void EnsureDialogClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSEXA c;
        c.lpszClassName = kDialogClass;
        c.lpfnWndProc = [](HWND w, uint32_t m, WPARAM wp, LPARAM lp) -> LRESULT {
            return DefWindowProcA(w, m, wp, lp);
        };
        RegisterClassExA(&c);
    });
}

struct ListModel : detail::ControlModel {
    struct Column {
        std::string heading;
        int format = 0;
        int width = 0;
    };
    struct Row {
        std::vector<std::string> texts;
        uintptr_t data = 0;
        bool selected = false;
        int image = -1;
    };
    std::vector<Column> columns;
    std::vector<Row> rows;
    int redraws = 0;
    ImageList* smallImages = nullptr;
};

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

std::map<uintptr_t, Bitmap>& Bitmaps()
{
    static auto* bitmaps = new std::map<uintptr_t, Bitmap>;
    return *bitmaps;
}

using Guard = std::lock_guard<std::recursive_mutex>;

// The row of a list model, null when out of range. Under the control lock.
ListModel::Row* RowAt(const std::shared_ptr<ListModel>& m, int item)
{
    if (!m || item < 0 || static_cast<std::size_t>(item) >= m->rows.size())
        return nullptr;
    return &m->rows[static_cast<std::size_t>(item)];
}

} // namespace

int MessageBoxA(HWND, const char* text, const char* caption, uint32_t type)
{
    const uint32_t kind = type & MB_TYPEMASK;
    int result = kind == MB_OK ? IDOK : (kind == MB_OKCANCEL ? IDCANCEL : IDNO);
    std::string a;
    if (TakeAnswer(a)) {
        int wanted = 0;
        if (a == "OK")
            wanted = IDOK;
        else if (a == "Cancel")
            wanted = IDCANCEL;
        else if (a == "Yes")
            wanted = IDYES;
        else if (a == "No")
            wanted = IDNO;
        const bool fits = (kind == MB_OK && wanted == IDOK) ||
                          (kind == MB_OKCANCEL && (wanted == IDOK || wanted == IDCANCEL)) ||
                          (kind == MB_YESNO && (wanted == IDYES || wanted == IDNO));
        if (fits)
            result = wanted;
        else
            std::fprintf(stderr, "[box] answer \"%s\" does not fit the box; default taken\n", a.c_str());
    } else if (detail::DisplayBackend* d = detail::Display()) {
        // On the desktop the user answers; a worker waits while the window thread shows the box.
        const intptr_t shown = RunOnWindowThread([&]() -> intptr_t {
            int r = 0;
            return d->AskBox(caption ? caption : "", text ? text : "", kind, &r) ? r : -1;
        });
        if (shown > 0)
            result = static_cast<int>(shown);
    }
    Log(caption ? caption : "", text ? text : "", AnswerText(result));
    return result;
}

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

int FileDialog::DoModal()
{
    const std::string caption = !m_title.empty() ? m_title : (m_open ? "Open" : "Save As");
    std::string filterText;
    for (const auto& f : m_filters)
        filterText += (filterText.empty() ? "" : ";") + f.second;
    std::string a;
    std::vector<std::string> paths;
    if (TakeAnswer(a)) {
        if (a != "Cancel" && a != "OK" && a != "Yes" && a != "No")
            paths = SplitTabs(a);
    } else {
        paths = AskOnDesktop(caption); // the user chooses where there is a desktop
    }
    if (paths.size() > 1 && (m_flags & OFN_ALLOWMULTISELECT) == 0)
        paths.resize(1);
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
    Log(caption, filterText, paths.empty() ? "Cancel" : shown);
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

std::mutex g_templateLock;
std::vector<const DialogTemplate*> g_programTemplates;

const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate& t : kTemplates)
        if (t.id == id)
            return &t;
    std::lock_guard<std::mutex> g(g_templateLock);
    for (auto it = g_programTemplates.rbegin(); it != g_programTemplates.rend(); ++it)
        if ((*it)->id == id)
            return *it;
    return nullptr;
}

bool RegisterDialogTemplate(const DialogTemplate* dialogTemplate)
{
    if (dialogTemplate == nullptr)
        return false;
    std::lock_guard<std::mutex> g(g_templateLock);
    g_programTemplates.push_back(dialogTemplate);
    return true;
}

bool TakeScriptedAnswer(std::string* answer)
{
    std::string a;
    if (!TakeAnswer(a))
        return false;
    if (answer != nullptr)
        *answer = a;
    return true;
}

void LogScriptedBox(const std::string& caption, const std::string& text, const std::string& answer)
{
    Log(caption, text, answer);
}

Dialog::~Dialog()
{
    if (m_hWnd != nullptr && IsWindow(m_hWnd)) {
        {
            std::lock_guard<std::mutex> g(detail::WindowLock());
            if (HWND__* o = detail::LiveLocked(m_hWnd))
                o->userData = nullptr; // no virtual calls during destruction
        }
        win::DestroyWindow(m_hWnd);
    }
}

bool Dialog::Create(int templateId, HWND parent)
{
    const DialogTemplate* t = FindDialogTemplate(templateId);
    if (t == nullptr || m_hWnd != nullptr || (parent != nullptr && !IsWindow(parent)))
        return false;
    EnsureDialogClass();
    HWND w = CreateWindowExA(0, kDialogClass, t->caption, t->style, 0, 0, t->width, t->height, parent, templateId,
                             nullptr, nullptr);
    if (w == nullptr)
        return false;
    {
        std::lock_guard<std::mutex> g(detail::WindowLock());
        if (HWND__* o = detail::LiveLocked(w)) {
            o->proc = &Dialog::Procedure;
            o->userData = this;
        }
    }
    m_hWnd = w;
    m_result = 0;
    for (int i = 0; i < t->controlCount; ++i) {
        const ControlTemplate& c = t->controls[i];
        HWND child = CreateWindowExA(0, c.className, c.text, c.style | WS_CHILD, c.x, c.y, c.width, c.height, w, c.id,
                                     nullptr, nullptr);
        if (child != nullptr && std::strcmp(c.className, "SysListView32") == 0)
            detail::SetModel(child, std::make_shared<ListModel>());
    }
    OnInitDialog();
    return true;
}

HWND Dialog::GetDlgItem(int id) const
{
    return win::GetDlgItem(m_hWnd, id);
}

bool Dialog::ShowWindow(int command)
{
    return win::ShowWindow(m_hWnd, command);
}

bool Dialog::IsWindowVisible() const
{
    return win::IsWindowVisible(m_hWnd);
}

bool Dialog::SetWindowText(const char* text)
{
    return SetWindowTextA(m_hWnd, text);
}

bool Dialog::DestroyWindow()
{
    return m_hWnd != nullptr && win::DestroyWindow(m_hWnd);
}

void Dialog::EndDialog(int result)
{
    m_result = result;
    DestroyWindow();
    // A click that a desktop back-end fed while the modal loop waited for a message ended the
    // dialog: the loop wakes and sees it gone.
    if (detail::Display() != nullptr)
        PostThreadMessage(GetCurrentThreadId(), WM_NULL, 0, 0);
}

int Dialog::RunModalLoop()
{
    MSG m;
    while (m_hWnd != nullptr && IsWindow(m_hWnd)) {
        m_bInLoop = true;
        const int got = GetMessageA(&m, nullptr, 0, 0);
        m_bInLoop = false;
        if (got == 0) {
            PostQuitMessage(static_cast<int>(m.wParam)); // the application's quit: leave it for the outer loop
            break;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return m_result;
}

LRESULT Dialog::Procedure(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam)
{
    Dialog* d = nullptr;
    {
        std::lock_guard<std::mutex> g(detail::WindowLock());
        if (HWND__* o = detail::LiveLocked(window))
            d = static_cast<Dialog*>(o->userData);
    }
    if (d == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND: {
        const int id = LoWord(wParam);
        const uint32_t code = HiWord(wParam);
        if (id == IDOK && code == BN_CLICKED)
            d->OnOK();
        else if (id == IDCANCEL && code == BN_CLICKED)
            d->OnCancel();
        else
            d->OnCommand(id, code, reinterpret_cast<HWND>(lParam));
        return 0;
    }
    case WM_NOTIFY: {
        intptr_t result = 0;
        d->OnNotify(reinterpret_cast<const NMHDR*>(lParam), &result);
        return result;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            d->OnCancel();
        else if (wParam == VK_RETURN)
            d->OnOK();
        return 0;
    case WM_CLOSE:
        d->OnCancel();
        return 0;
    case WM_DESTROY:
        d->m_hWnd = nullptr;
        // A destruction run inside GetMessage (sent by another thread) returns nothing: wake the loop.
        if (d->m_bInLoop)
            PostThreadMessage(GetCurrentThreadId(), WM_NULL, 0, 0);
        return 0;
    default: {
        LRESULT result = 0;
        if (d->OnWindowMessage(message, wParam, lParam, &result))
            return result;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    }
}

int ListCtrl::InsertColumn(int column, const char* heading, int format, int width)
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m || column < 0)
        return -1;
    const std::size_t at = std::min(static_cast<std::size_t>(column), m->columns.size());
    m->columns.insert(m->columns.begin() + static_cast<std::ptrdiff_t>(at),
                      ListModel::Column{heading ? heading : "", format, width});
    for (auto& r : m->rows)
        if (r.texts.size() > at)
            r.texts.insert(r.texts.begin() + static_cast<std::ptrdiff_t>(at), std::string());
    return static_cast<int>(at);
}

int ListCtrl::GetColumnCount() const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    return m ? static_cast<int>(m->columns.size()) : 0;
}

std::string ListCtrl::GetColumnHeading(int column) const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m || column < 0 || static_cast<std::size_t>(column) >= m->columns.size())
        return "";
    return m->columns[static_cast<std::size_t>(column)].heading;
}

int ListCtrl::GetColumnWidth(int column) const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m || column < 0 || static_cast<std::size_t>(column) >= m->columns.size())
        return 0;
    return m->columns[static_cast<std::size_t>(column)].width;
}

int ListCtrl::InsertItem(int item, const char* text)
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m || item < 0)
        return -1;
    const std::size_t at = std::min(static_cast<std::size_t>(item), m->rows.size());
    ListModel::Row r;
    r.texts.push_back(text ? text : "");
    m->rows.insert(m->rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(r));
    return static_cast<int>(at);
}

bool ListCtrl::SetItemText(int item, int subItem, const char* text)
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    ListModel::Row* row = RowAt(m, item);
    if (row == nullptr || subItem < 0 || subItem > 255)
        return false;
    auto& texts = row->texts;
    if (texts.size() <= static_cast<std::size_t>(subItem))
        texts.resize(static_cast<std::size_t>(subItem) + 1);
    texts[static_cast<std::size_t>(subItem)] = text ? text : "";
    return true;
}

std::string ListCtrl::GetItemText(int item, int subItem) const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    const ListModel::Row* row = RowAt(m, item);
    if (row == nullptr || subItem < 0)
        return "";
    const auto& texts = row->texts;
    return static_cast<std::size_t>(subItem) < texts.size() ? texts[static_cast<std::size_t>(subItem)] : "";
}

bool ListCtrl::SetItemData(int item, uintptr_t data)
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    ListModel::Row* row = RowAt(m, item);
    if (row != nullptr)
        row->data = data;
    return row != nullptr;
}

uintptr_t ListCtrl::GetItemData(int item) const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    const ListModel::Row* row = RowAt(m, item);
    return row ? row->data : 0;
}

ImageList* ListCtrl::SetImageList(ImageList* images, int kind)
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m || kind != LVSIL_SMALL)
        return nullptr;
    return std::exchange(m->smallImages, images);
}

ImageList* ListCtrl::GetImageList(int kind) const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    return m && kind == LVSIL_SMALL ? m->smallImages : nullptr;
}

bool ListCtrl::SetItemImage(int item, int image)
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    ListModel::Row* row = RowAt(m, item);
    if (row != nullptr)
        row->image = image;
    return row != nullptr;
}

int ListCtrl::GetItemImage(int item) const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    const ListModel::Row* row = RowAt(m, item);
    return row ? row->image : -1;
}

void RegisterBitmap(uintptr_t id, int width, int height, std::vector<uint32_t> pixels)
{
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return;
    Guard g(detail::ControlLock());
    Bitmaps()[id] = Bitmap{width, height, std::move(pixels)};
}

bool FindBitmap(uintptr_t id, int* width, int* height, std::vector<uint32_t>* pixels)
{
    Guard g(detail::ControlLock());
    auto it = Bitmaps().find(id);
    if (it == Bitmaps().end())
        return false;
    *width = it->second.width;
    *height = it->second.height;
    *pixels = it->second.pixels;
    return true;
}

bool ImageList::Create(int cx, int cy, uint32_t flags, int, int)
{
    if (cx <= 0 || cy <= 0)
        return false;
    m_cx = cx;
    m_cy = cy;
    m_flags = flags;
    m_images.clear();
    return true;
}

int ImageList::Add(uintptr_t bitmapId)
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    if (m_cx <= 0 || !FindBitmap(bitmapId, &width, &height, &pixels) || width < m_cx || height < m_cy)
        return -1;
    const int first = GetImageCount();
    for (int left = 0; left + m_cx <= width; left += m_cx) {
        std::vector<uint32_t> image;
        image.reserve(static_cast<std::size_t>(m_cx) * static_cast<std::size_t>(m_cy));
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x)
                image.push_back(pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(left + x)]);
        m_images.push_back(std::move(image));
    }
    return first;
}

std::vector<uint32_t> ImageList::Pixels(int image) const
{
    if (image < 0 || image >= GetImageCount())
        return {};
    return m_images[static_cast<std::size_t>(image)];
}

bool ListCtrl::DeleteItem(int item)
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (RowAt(m, item) == nullptr)
        return false;
    m->rows.erase(m->rows.begin() + item);
    return true;
}

bool ListCtrl::DeleteAllItems()
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m)
        return false;
    m->rows.clear();
    return true;
}

int ListCtrl::GetItemCount() const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    return m ? static_cast<int>(m->rows.size()) : 0;
}

bool ListCtrl::SetItemSelected(int item, bool selected)
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    ListModel::Row* row = RowAt(m, item);
    if (row != nullptr)
        row->selected = selected;
    return row != nullptr;
}

bool ListCtrl::IsItemSelected(int item) const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    const ListModel::Row* row = RowAt(m, item);
    return row != nullptr && row->selected;
}

int ListCtrl::GetSelectedCount() const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m)
        return 0;
    return static_cast<int>(std::count_if(m->rows.begin(), m->rows.end(), [](const auto& r) { return r.selected; }));
}

int ListCtrl::GetNextSelectedItem(int after) const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m)
        return -1;
    for (std::size_t i = static_cast<std::size_t>(std::max(after + 1, 0)); i < m->rows.size(); ++i)
        if (m->rows[i].selected)
            return static_cast<int>(i);
    return -1;
}

bool ListCtrl::RedrawItems(int first, int last)
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m)
        return false;
    if (last >= first)
        m->redraws += last - first + 1;
    return true;
}

int ListCtrl::RedrawCount() const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    return m ? m->redraws : 0;
}

bool ListCtrl::UpdateWindow()
{
    return win::UpdateWindow(m_hWnd);
}

uint32_t GetLastError()
{
    return static_cast<uint32_t>(errno);
}

void SetLastError(uint32_t code)
{
    errno = static_cast<int>(code);
}

uint32_t FormatMessageA(uint32_t code, char* buffer, uint32_t size)
{
    if (buffer == nullptr || size == 0)
        return 0;
    char text[256];
    const char* s = strerror_r(static_cast<int>(code), text, sizeof text);
    std::snprintf(buffer, size, "%s", s);
    return static_cast<uint32_t>(std::strlen(buffer));
}

} // namespace platform::win

namespace platform::test {

using namespace platform::win;

void PushAnswer(const std::string& answer)
{
    std::lock_guard<std::mutex> g(Script().lock);
    Script().queue.push_back(answer);
}

bool LoadAnswers(const char* path)
{
    std::ifstream in(path ? path : "");
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        PushAnswer(line);
    }
    return true;
}

void ClearAnswers()
{
    std::lock_guard<std::mutex> g(Script().lock);
    Script().queue.clear();
}

std::vector<BoxRecord> MessageBoxLog()
{
    std::lock_guard<std::mutex> g(Script().lock);
    return Script().log;
}

void ClearMessageBoxLog()
{
    std::lock_guard<std::mutex> g(Script().lock);
    Script().log.clear();
}

bool PressButton(HWND button)
{
    HWND parent = GetParent(button);
    if (parent == nullptr || !IsWindowEnabled(button))
        return false;
    // An automatic radio button takes the check before its parent hears of the click.
    if (IsAutoRadioButton(button))
        CheckRadioOf(button);
    SendMessageA(parent, WM_COMMAND, MakeWParam(static_cast<uint32_t>(GetDlgCtrlID(button)), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    return true;
}

bool ClickList(HWND list, int item, bool doubleClick, bool addToSelection)
{
    ListCtrl l(list);
    HWND parent = GetParent(list);
    if (parent == nullptr || item < -1 || item >= l.GetItemCount())
        return false;
    if (!addToSelection)
        for (int i = 0; i < l.GetItemCount(); ++i)
            l.SetItemSelected(i, false);
    if (item >= 0)
        l.SetItemSelected(item, true);
    NMITEMACTIVATE n;
    n.hdr = NMHDR{list, static_cast<uintptr_t>(GetDlgCtrlID(list)), doubleClick ? NM_DBLCLK : NM_CLICK};
    n.iItem = item;
    SendMessageA(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID(list)), reinterpret_cast<LPARAM>(&n));
    return true;
}

intptr_t EndLabelEdit(HWND list, int item, const char* text)
{
    HWND parent = GetParent(list);
    if (parent == nullptr)
        return 0;
    NMLVDISPINFOA n;
    n.hdr = NMHDR{list, static_cast<uintptr_t>(GetDlgCtrlID(list)), LVN_ENDLABELEDITA};
    n.item.iItem = item;
    n.item.pszText = text;
    n.item.cchTextMax = text ? static_cast<int>(std::strlen(text)) + 1 : 0;
    return SendMessageA(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID(list)), reinterpret_cast<LPARAM>(&n));
}

} // namespace platform::test

// ---- colour chooser ----

namespace platform::win {

bool ParseColourAnswer(const std::string& answer, COLORREF* colour)
{
    int channels[3];
    int count = 0;
    std::size_t i = 0;
    const auto separator = [&answer](std::size_t at) { return answer[at] == ' ' || answer[at] == ','; };
    while (i < answer.size()) {
        if (separator(i)) {
            ++i;
            continue;
        }
        if (count == 3 || answer[i] < '0' || answer[i] > '9')
            return false;
        int value = 0;
        // At most three digits: no number of a channel is longer, and nothing can overflow.
        for (int digits = 0; i < answer.size() && answer[i] >= '0' && answer[i] <= '9'; ++i, ++digits) {
            if (digits == 3)
                return false;
            value = value * 10 + (answer[i] - '0');
        }
        if (value > 255 || (i < answer.size() && !separator(i)))
            return false;
        channels[count++] = value;
    }
    if (count != 3)
        return false;
    if (colour)
        *colour = RGB(static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
                      static_cast<uint8_t>(channels[2]));
    return true;
}

ColorDialog::ColorDialog(COLORREF initial, uint32_t flags, HWND) : m_colour(initial), m_flags(flags) {}

int ColorDialog::DoModal()
{
    std::string a;
    COLORREF chosen = 0;
    bool answered = TakeAnswer(a);
    if (!answered) {
        // On the desktop the user types the colour.
        if (detail::DisplayBackend* d = detail::Display()) {
            char now[64];
            std::snprintf(now, sizeof now, "Now: %d %d %d", GetRValue(m_colour), GetGValue(m_colour), GetBValue(m_colour));
            const std::vector<std::string> lines = {"Red, green and blue, 0 to 255 each:", now};
            answered = RunOnWindowThread([&]() -> intptr_t { return d->AskLine("Color", lines, &a) ? 1 : 0; }) != 0;
        }
    }
    const bool ok = answered && ParseColourAnswer(a, &chosen);
    if (!ok && !a.empty() && a != "Cancel")
        std::fprintf(stderr, "[box] answer \"%s\" is no colour; Cancel taken\n", a.c_str());
    if (!ok) {
        Log("Color", "", "Cancel");
        return IDCANCEL;
    }
    m_colour = chosen;
    char shown[16];
    std::snprintf(shown, sizeof shown, "%d %d %d", GetRValue(chosen), GetGValue(chosen), GetBValue(chosen));
    Log("Color", "", shown);
    return IDOK;
}

} // namespace platform::win
