/*
 * Connects the global Output object to the user interface. InstallOutputHandlers registers the
 * file-local handlers, which pass what they receive to the command window, status bar, viewport or
 * layer manager. Atomic switches, read as each message arrives, can silence text, warnings, errors
 * and test output; debug output has no switch. Errors are also appended to a log file once the
 * handlers are installed.
 */
#include "VUZ/Window/VUZ_OutputHandlers.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_ManageLayersDlg.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/file/file_write.h"

namespace VUZ {

namespace {

// Atomic because output also comes from worker threads, such as an operation's completion, while
// another thread may be changing a switch.
std::atomic<bool> g_showText{true};
std::atomic<bool> g_showWarning{true};
std::atomic<bool> g_showError{true};
std::atomic<bool> g_showTest{true};
std::atomic<bool> g_installed{false};

CZPK_CommandWindow& Console()
{
    return Window.GetCommandWindow();
}

void OnShowText(CZPK_String text)
{
    if (g_showText.load())
        Console().PrintText(text);
}

void OnWarning(CZPK_String text)
{
    if (g_showWarning.load())
        Console().PrintText(CZPK_String("Warning - ") + text);
}

void OnError(CZPK_String text)
{
    // Switched-off errors are dropped whole: no console line, no beep and no log entry.
    if (!g_showError.load())
        return;
    Console().PrintText(CZPK_String("Error - ") + text);
    Output.Beep();
    // Building a std::string from a null pointer is undefined, hence the empty literal. The
    // temporary lives until the call returns, so its c_str() stays valid throughout.
    AppendErrorLog(std::string(text.GetBuffer() ? text.GetBuffer() : "", static_cast<std::size_t>(text.Length())).c_str());
}

void OnDebugOut(CZPK_String text)
{
    Console().DebugText(text);
}

void OnTestOut(CZPK_String text)
{
    if (g_showTest.load())
        Console().PrintText(text);
}

void OnDebugStatus(CZPK_String text)
{
    Window.GetStatusBar().SetPane4(text.GetString());
}

void OnRedraw()
{
    Viewport.RequestRedraw();
}

void OnLayerChange()
{
    CManageLayersDlgWrapper::UpdateDialog();
    // Without a current layer the pane keeps its previous text.
    if (CLayer* layer = CLayer::GetCurrentLayer())
        Window.GetStatusBar().SetPane2(layer->GetName());
}

void OnSetAnnotationText(CZPK_String text)
{
    if (Viewport.ViewportExists())
        Viewport.SetAnnotationText(text);
    Viewport.RequestRedraw();
}

void OnShowProgressBar(int32_t minimum, int32_t maximum, int32_t step)
{
    Window.GetStatusBar().ShowProgressBar(minimum, maximum, step);
    // The observer gets the three numbers as one text: 0, 100 and 5 become "0 100 5".
    const std::string range = std::to_string(minimum) + " " + std::to_string(maximum) + " " + std::to_string(step);
    CZPK_CommandWindow::Observe(CZPK_CommandWindow::eObserved::ProgressShown, range.c_str());
}

void OnStepProgressBar()
{
    Window.GetStatusBar().StepProgressBar();
    CZPK_CommandWindow::Observe(CZPK_CommandWindow::eObserved::ProgressStepped, "");
}

void OnRemoveProgressBar()
{
    Window.GetStatusBar().RemoveProgressBar();
    CZPK_CommandWindow::Observe(CZPK_CommandWindow::eObserved::ProgressRemoved, "");
}

} // namespace

void SetShowTextOutput(bool on)
{
    g_showText.store(on);
}

void SetShowWarningOutput(bool on)
{
    g_showWarning.store(on);
}

void SetShowErrorOutput(bool on)
{
    g_showError.store(on);
}

void SetShowTestOutput(bool on)
{
    g_showTest.store(on);
}

namespace {

// The text as one line of the log: a script or a file chooses it, and a line break in it must
// not make a line of its own (or a command, when the log is read as one).
std::string LogLine(const char* text) { return PrintableText(text ? text : "") + '\n'; }

} // namespace

void AppendErrorLog(const char* text)
{
    // Before InstallOutputHandlers has run, the text is dropped and no file is touched.
    if (!g_installed.load())
        return;
    const std::string line = LogLine(text);
    // A log that is a link, a folder or a FIFO is refused: the line goes to standard error.
    std::string why;
    // The line already ends in a line break, so the format adds none.
    if (!platform::file::AppendText(kErrorLogFile, line, &why))
        std::fprintf(stderr, "Error log not written (%s): %s", why.c_str(), line.c_str());
}

void InstallOutputHandlers()
{
    // Set before the callbacks, so that an error arriving as soon as OnError is registered already
    // reaches the log.
    g_installed.store(true);
    Output.InstallCallback_ShowText(&OnShowText);
    Output.InstallCallback_Warning(&OnWarning);
    Output.InstallCallback_Error(&OnError);
    Output.InstallCallback_DebugOut(&OnDebugOut);
    Output.InstallCallback_Test(&OnTestOut);
    Output.InstallCallback_DebugStatus(&OnDebugStatus);
    Output.InstallCallback_Redraw(&OnRedraw);
    Output.InstallCallback_LayerChange(&OnLayerChange);
    Output.InstallCallback_SetAnnotationText(&OnSetAnnotationText);
    Output.InstallCallback_ShowProgressBar(&OnShowProgressBar);
    Output.InstallCallback_StepProgressBar(&OnStepProgressBar);
    Output.InstallCallback_RemoveProgressBar(&OnRemoveProgressBar);
}

} // namespace VUZ
