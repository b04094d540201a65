/*
 * Turns registered rows into menu items, tool-bar buttons and named commands, and runs them by
 * index. The builders open popups and add items; the popup path at that moment gives each
 * launchable row its command string, and the row's position plus 1000 gives its menu and button
 * id. Execute takes a copy of the row, then either calls a plain launcher, shows a help page, or
 * runs, times and records the command. Exceptions from commands are caught, counted and reported
 * here, so they don't reach Execute's caller.
 */
#include "VUZ/Commands/VUZ_CommandTranslator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <strings.h>
#include <vector>

#include "VUZ/Commands/Help/VUZ_HelpText.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/Globals.h"
#include "VUZ/System/VUZ_FileDoor.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/file/file_write.h"

namespace VUZ {

namespace {

// Shared by all translators and independent of any instance, so a builder set before a translator
// is constructed is already run by its constructor. One set later waits for the next
// CreateStandardMenus.
std::atomic<CCommandTranslator::Builder> g_builder{nullptr};
std::atomic<int32_t> g_caught{0};

// What a call threw, said and counted; a prompt that refused its answer says it instead, once
// the command has ended.
void Caught(const char* text)
{
    // Counted before the check below, so a failure that is left for the refused prompt to report
    // still shows in CommandExceptionCount.
    g_caught.fetch_add(1);
    if (!CZPK_Input::HasRefusedAnswer())
        Output.Error("%s", text);
}

// Runs the call, reporting (and counting) what it throws as the translator does.
template <class F>
void Guarded(F&& call)
{
    // Calls may be nested: an inner Guarded absorbs the exception, so the steps that follow it in
    // the outer call still run.
    try {
        call();
    } catch (const CZPK_Exception& e) {
        Caught(e.what());
    } catch (const std::exception& e) {
        Caught(e.what());
    } catch (...) {
        Caught("An unknown error has occurred in the operation!");
    }
}

} // namespace

// The level has to be set before the build, because the builder table and Item both compare
// against it. Tool tips are checked last, once the items have collected them.
CCommandTranslator::CCommandTranslator() : m_iMenuLevel(Info.IsDevelopmentMachine() ? 4 : 3)
{
    CreateStandardMenus();
    CheckToolTips();
}

CCommandTranslator::~CCommandTranslator() = default;

int32_t CommandExceptionCount() noexcept { return g_caught.load(); }

void CCommandTranslator::SetStandardMenuBuilder(Builder builder) { g_builder.store(builder); }

CZPK_String CCommandTranslator::StripCommandText(const CZPK_String& text)
{
    CZPK_String out(text);
    // Other characters stay: "From User Input (Start, End)" becomes "FromUserInput(Start,End)".
    for (const char* removed : {" ", "&", ".", "-"})
        out.Remove(CZPK_String(removed));
    return out;
}

CZPK_String CCommandTranslator::GetPopupStack() const
{
    // Captions are joined as they were given, for example "&View" and "Zoom" to "&ViewZoom"; Item
    // strips the result together with the label.
    CZPK_String joined;
    for (int i = 0; i < m_PopupPath.Count(); ++i)
        joined += m_PopupPath[i];
    return joined;
}

void CCommandTranslator::AddCommand(const char* label, const CZPK_String& command, CCommandLauncher launcher,
                                    CCommandHandler handler, CHelpPage helpPage)
{
    CCommandElement row;
    row.m_Command = command;
    row.m_Label = label ? label : "";
    row.m_Launcher = launcher;
    row.m_Handler = handler;
    row.m_HelpPage = helpPage ? helpPage : &CHelpText::Default;
    m_Rows.PushBack(row);
}

void CCommandTranslator::Item(const char* label, int level, bool enabled, int bitmap, const char* toolTip,
                              CCommandLauncher launcher, CCommandHandler handler, CHelpPage helpPage)
{
    const bool hasLauncher = static_cast<bool>(launcher);
    // A row without a launcher still takes a place in the table, under a shared name, so that its
    // greyed menu item has an id of its own.
    const CZPK_String command = hasLauncher ? StripCommandText(GetPopupStack() + (label ? label : ""))
                                            : CZPK_String("null_command");
    if (hasLauncher)
        AddCommand(label, command, launcher, handler, helpPage);
    else
        AddCommand(label, command, nullptr, nullptr, nullptr);
    // Must be read after AddCommand, as it is the position of the row just added.
    const int index = m_Rows.Count() - 1;
    // From here on only menu and tool bar are affected. A row that stops here, or at the next
    // check, can still be found and executed.
    if (level > m_iMenuLevel)
        return;
    CZPK_Menu& menu = Window.GetMenu();
    if (menu.GetMenuStackCount() == 0)
        return;
    const unsigned state = (!enabled || !hasLauncher) ? platform::win::MFS_GRAYED : platform::win::MFS_ENABLED;
    // Item and button carry the same id, so row 25 is 1025 in both places.
    menu.AddMenuItem(CZPK_String(label ? label : ""), state, 1000 + index);
    if (bitmap > 0) {
        // A missing tool tip is reported but doesn't stop the build; the button is added with an
        // empty one.
        if (!toolTip)
            CZPK_Input::MsgBoxOk(CZPK_String("Tool tip missing for function: ") + command, "Note");
        else
            m_ToolTips.PushBack(CZPK_String(toolTip));
        Window.GetToolBar().AddButton(1000 + index, bitmap - 1, CZPK_String(toolTip ? toolTip : ""));
    }
}

void CCommandTranslator::CreateAdditional(const char* label, const char* toolTip, Function function)
{
    // Level 1 lies below both possible menu levels, so the item is shown on any machine. The menu
    // bar is redrawn because this can be called after the standard build.
    Item(label, 1, true, 0, toolTip, function);
    Window.GetMenu().DrawMenuBar();
}

void CCommandTranslator::StartPopup(const CZPK_String& name)
{
    CZPK_Menu& menu = Window.GetMenu();
    if (menu.GetMenuStackCount() == 0)
        return;
    // Pushed only after the menu stack check, so path and menu stack grow together; EndPopup makes
    // the same check before it shrinks them.
    m_PopupPath.PushBack(name);
    menu.AddPopupMenu(name);
}

void CCommandTranslator::EndPopup()
{
    CZPK_Menu& menu = Window.GetMenu();
    if (menu.GetMenuStackCount() == 0)
        return;
    if (m_PopupPath.Count() > 0)
        m_PopupPath.PopBack();
    menu.RemovePopupMenu();
}

void CCommandTranslator::Separator(int level)
{
    CZPK_Menu& menu = Window.GetMenu();
    if (menu.GetMenuStackCount() == 0)
        return;
    if (level <= m_iMenuLevel)
        menu.AddSeparator();
    // Not tied to the level: a separator hidden from the menu still divides the tool bar.
    Window.GetToolBar().AddSeparator();
}

void CCommandTranslator::ClearTable()
{
    // Indices and menu ids handed out earlier are void after this, so rows, menus and buttons are
    // cleared together.
    m_Rows.Reset();
    Window.GetMenu().RemoveAllSubMenus();
    Window.GetToolBar().RemoveAllButtons();
}

void CCommandTranslator::CreateStandardMenus()
{
    ClearTable();
    struct Builder {
        int level;
        void (CCommandTranslator::*build)();
    };
    // Order here is the order of the menus on the bar. Level 4 entries are built only on a
    // development machine, where m_iMenuLevel is 4.
    static constexpr Builder kBuilders[] = {
        {3, &CCommandTranslator::FileCreateItems},      {3, &CCommandTranslator::EditCreateItems},
        {3, &CCommandTranslator::ViewCreateItems},      {3, &CCommandTranslator::DrawCreateItems},
        {3, &CCommandTranslator::PointsCreateItems},    {3, &CCommandTranslator::VectorsCreateItems},
        {3, &CCommandTranslator::TrianglesCreateItems}, {3, &CCommandTranslator::CurvesCreateItems},
        {3, &CCommandTranslator::SurfacesCreateItems},  {3, &CCommandTranslator::TransformCreateItems},
        {4, &CCommandTranslator::ToolsCreateItems},     {4, &CCommandTranslator::TestCreateItems},
        {3, &CCommandTranslator::HelpCreateItems},
    };
    for (const Builder& b : kBuilders)
        if (m_iMenuLevel >= b.level)
            (this->*b.build)();
    // Runs last, so its rows come after the standard ones and leave their indices unchanged. The
    // qualified name is needed because the local struct hides the class's Builder.
    if (CCommandTranslator::Builder extra = g_builder.load())
        extra(*this);
    vuz_app.Invalidate();
}

void CCommandTranslator::CreateModellingMenus()
{
    ClearTable();
    if (m_iMenuLevel >= 1) {
        FileCreateItems();
        EditCreateItems();
        ViewCreateItems();
    }
    vuz_app.Invalidate();
}

void CCommandTranslator::ResetMenuStart() { ClearTable(); }

void CCommandTranslator::CheckToolTips()
{
    std::vector<std::string> tips;
    for (int i = 0; i < m_ToolTips.Count(); ++i)
        tips.emplace_back(m_ToolTips[i].GetString());
    // Sorting without regard to case puts equal tips side by side, so comparing neighbours is
    // enough.
    std::stable_sort(tips.begin(), tips.end(),
                     [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    for (std::size_t i = 1; i < tips.size(); ++i) {
        if (tips[i - 1].empty() || tips[i].empty())
            continue;
        if (strcasecmp(tips[i - 1].c_str(), tips[i].c_str()) == 0) {
            CZPK_Input::MsgBoxOk(CZPK_String("Command translator contains duplicate tool tips") + tips[i].c_str(),
                                 "Note");
            // One message box is enough; further duplicates show up once this one is resolved.
            break;
        }
    }
    m_ToolTips.Reset();
}

int CCommandTranslator::FindCommand(const CZPK_String& name) const
{
    // With duplicate command strings the earliest registered row wins and later ones can be run
    // only by index.
    for (int i = 0; i < m_Rows.Count(); ++i)
        if (m_Rows[i].m_Command ^= name)
            return i;
    return -1;
}

const char* CCommandTranslator::GetCommandStr(int index) const { return m_Rows[index].m_Command.GetString(); }

const char* CCommandTranslator::GetCommandName(int index) const { return m_Rows[index].m_Label.GetString(); }

CHelpPage CCommandTranslator::GetHelpFunction(int index) const { return m_Rows[index].m_HelpPage; }

CZPK_String CCommandTranslator::RecordedWord(const CZPK_String& argument)
{
    std::string word = argument.GetString();
    // The length test keeps a lone quote from counting as both opening and closing; it stays in
    // the word and is refused below.
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"')
        word = word.substr(1, word.size() - 2); // the import's queued name, quoted already
    for (const char c : word) {
        // Compared as unsigned, because bytes from 0x80 up may be negative as char and would then
        // pass for control characters. Accented and other UTF-8 text is therefore accepted.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || (u < 0x20 && c != '\t') || u == 0x7f)
            return CZPK_String(); // a quote would end the word, a line break start a command
    }
    // An empty answer becomes two quotes, length 2, which Record can tell from the empty string
    // that means refusal.
    return CZPK_String(("\"" + word + "\"").c_str());
}

void CCommandTranslator::Record(const CCommandElement& row)
{
    const CZPK_String& command = row.m_Command;
    if (Viewport.IsRecording() && !(command ^= "ViewScriptingRecord") && !(command ^= "ViewScriptingNewTestScript")) {
        CZPK_String line = command;
        bool carried = true;
        // Keeps popping after a refused word, so that no argument is left for the next command. A
        // ViewZoomFactor run with the single argument 2 is recorded as: ViewZoomFactor "2".
        while (vuz_app.ArgumentCount() > 0) {
            const CZPK_String word = RecordedWord(vuz_app.PopArgument());
            carried = carried && word.Length() > 0;
            line += CZPK_String(" ") + word;
        }
        // The line is written whole or not at all; without one of its answers a replayed command
        // would put the wrong words to its prompts.
        if (carried)
            platform::file::AppendText(Info.GetScriptFilename(), std::string(line.GetString()) + "\n");
        else
            Output.Warning("%s not recorded: an answer holds a double quote or a control character, which a "
                           "script cannot read back as one word",
                           command.GetString());
        return;
    }
    // Not recording, the arguments are still used up, or the next command would find them.
    while (vuz_app.ArgumentCount() > 0)
        vuz_app.PopArgument();
}

void CCommandTranslator::Execute(int index)
{
    bool setReady = true;
    Guarded([&] {
        // A copy, because the command may rebuild the menus and so empty m_Rows while it runs. The
        // lookup is inside Guarded, so a bad index is reported like any other failure.
        const CCommandElement row = m_Rows[index];
        // What the command's prompts refused. A script line that left a prompt unanswered ends
        // its script: nobody can answer there. The words of a script's line beyond those its
        // command took are kept for the script's runner to say (the recorder takes them next).
        const auto sayAnswers = [&] {
            if (CZPK_Input::ReportRefusedAnswer(row.m_Command.GetString()))
                StopFileImports();
            else if (vuz_app.IsInScript() && CZPK_App::IsScriptCommandThread())
                CZPK_Input::KeepWordsLeft();
        };
        // Rows without a handler run before the viewport and help checks and are neither timed nor
        // recorded. A placeholder has no launcher either and just falls through.
        if (!row.m_Handler) {
            if (row.m_Launcher.m_plain)
                Guarded(row.m_Launcher.m_plain);
            sayAnswers();
            return;
        }
        if (!Viewport.ViewportExists())
            return;
        // In help mode the command isn't run; its page and index go to the single CHelpText
        // entity. Any other number of them is an error, and the status bar is then not set to
        // "Ready".
        if (Viewport.GetViewType() == 2) {
            CEntityList<CHelpText> help;
            if (help.Size() != 1) {
                Output.Error("Multiple help entities");
                setReady = false;
                return;
            }
            help[0]->SetMainFunction(row.m_HelpPage, index);
            return;
        }
        const bool exit = row.m_Command ^= "FileExit";
        if (exit)
            vuz_app.IncrementBusyCount();
        const auto started = std::chrono::steady_clock::now();
        // Guarded separately so that a command that throws still reaches the timing, the matching
        // DecrementBusyCount and Record. A failed command is therefore recorded too.
        Guarded([&] {
            if (row.m_Launcher.m_thunk)
                row.m_Launcher.m_thunk(row.m_Handler);
            else if (row.m_Launcher.m_plain)
                row.m_Launcher.m_plain();
        });
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        char timing[320];
        std::snprintf(timing, sizeof timing, "%s took = %.3f seconds", row.m_Command.GetString(), took.count());
        CZPK_CommandWindow::Observe(CZPK_CommandWindow::eObserved::CommandTime, timing);
        if (exit)
            vuz_app.DecrementBusyCount();
        sayAnswers();
        Record(row);
    });
    if (setReady)
        Window.GetStatusBar().SetPane1("Ready");
}

} // namespace VUZ
