/*
 * Receives the main window's messages and hands each to the running operation, the viewport, the
 * console window, the scroll bars or the command translator. Mouse moves and button events pass
 * through Gate first, where the current operation can keep them from the viewport. Menu commands
 * run directly or on a worker thread, according to the application's setting; two atomic counters
 * carry the last command and the number of live workers between threads. Exceptions end in
 * WindowFunc, which reports them.
 */
#include "VUZ/Window/Internals/WindowFunc.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Misc/VUZ_Thread.h"
#include "VUZ/System/Globals.h"
#include "VUZ/System/VUZ_FileDoor.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Operation.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/win_event.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_input.h"
#include "platform/file/file_write.h"

namespace VUZ {

namespace win = platform::win;

namespace {

// Index of the latest menu command, which a right click repeats. Zero means there is nothing to
// repeat.
std::atomic<int> g_lastCommand{0};
std::atomic<int> g_liveWorkers{0};

using CommandWorkerBase = CSpawnThread<CCommandTranslator, void, int, void*, void*, void*>;

// Counts itself out after the call, once the base has released the object.
class CCommandWorker : public CommandWorkerBase {
protected:
    uint32_t ThreadEntryPoint() override
    {
        // The destructor runs after the base call has returned or thrown. It touches only the
        // global counter, never a member, because the worker object may be gone by then.
        struct CountOut {
            ~CountOut() { --g_liveWorkers; }
        } countOut;
        return CommandWorkerBase::ThreadEntryPoint();
    }
};

// Any current operation is cancelled first, even when the message is then dropped for a nonzero
// high word, which a plain menu choice does not have. Menu identifiers start at 1000, so 1005
// gives index 5.
void MenuCommand(win::HWND, win::WPARAM w)
{
    VUZ_FRAME_BEGIN("VUZ::WindowFunc")
    if (COperationPin op = COperation::PinnedCurrent())
        op->imp_OnCancel();
    if (win::HiWord(w) != 0)
        return;
    const int index = static_cast<int>(win::LoWord(w)) - 1000;
    // Stored before the checks below, so a command refused because another is running still
    // becomes the one a right click repeats.
    g_lastCommand.store(index);
    CCommandTranslator* translator = vuz_app.GetMenu();
    if (!translator)
        return;
    Output.ShowText("%s", translator->GetCommandStr(index));
    if (vuz_app.IsMultiThread()) {
        // The argument queue and the prompt are shared: one command at a time.
        if (g_liveWorkers.load() > 0) {
            Output.Warning("Command ignored - another command is still running");
            return;
        }
        SpawnCommandWorker(translator, index);
    } else {
        translator->Execute(index);
    }
    VUZ_FRAME_END
}

void DeleteKey()
{
    // The operation sees the key first; when KeyDelete returns false the key is used up and the
    // selected entities stay.
    if (COperationPin op = COperation::PinnedCurrent())
        if (!op->KeyDelete())
            return;
    CEntityListSelected<CRealEntity> selected;
    for (int i = 0; i < selected.Size(); ++i)
        if (CRealEntity* entity = selected[i])
            entity->Delete();
    Viewport.RequestRedraw();
    // A recorded script gets the matching command, but only when the deletion was not taken by an
    // operation.
    if (Viewport.IsRecording())
        platform::file::AppendText(Info.GetScriptFilename(), "EditDelete\n");
}

void DroppedFiles(win::HWND window, win::WPARAM w)
{
    win::HDROP drop = reinterpret_cast<win::HDROP>(w);
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const uint32_t count = win::DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0);
    for (uint32_t i = 0; i < count; ++i) {
        char name[1025];
        win::DragQueryFileA(drop, i, name, sizeof name);
        // Each file on its own: a failed one leaves the next.
        ImportFile(name, EFileDoor::Dropped);
    }
    // Releases the drop handle, so it has to come after the last query.
    win::DragFinish(drop);
    vuz_app.Invalidate();
    win::SetForegroundWindow(window);
}

void CopyData(win::LPARAM l)
{
    const auto* data = reinterpret_cast<const win::COPYDATASTRUCT*>(l);
    // Only blocks tagged 100 are taken as a file name; an empty block or a null pointer is
    // ignored.
    if (!data || data->dwData != 100 || data->cbData == 0 || !data->lpData)
        return;
    const char* text = static_cast<const char*>(data->lpData);
    // The terminator must lie within the cbData bytes, or reading the name would run past the
    // block. For "a.zod" a size of 6 is accepted and 5 is dropped.
    if (std::memchr(text, '\0', data->cbData) == nullptr)
        return;
    ImportFile(text, EFileDoor::HandedOver);
    Viewport.RequestRedraw();
}

// The operation's gate: true when the event goes on to the viewport.
template <class Driver>
bool Gate(Driver driver)
{
    COperationPin op = COperation::PinnedCurrent();
    // Without an operation the driver is not called and the event passes. The local pin lasts
    // until the driver has returned, so the operation is held throughout its handler.
    return !op || driver(op.Get());
}

} // namespace

int GetLastCommandIndex() { return g_lastCommand.load(); }

void SetLastCommandIndexForTests(int index) { g_lastCommand.store(index); }

int GetLiveCommandWorkerCount() { return g_liveWorkers.load(); }

void SpawnCommandWorker(CCommandTranslator* translator, int index)
{
    auto* worker = new CCommandWorker;
    worker->SetFunction(translator, &CCommandTranslator::Execute, index);
    // Counted before the thread starts: a quick command could otherwise count itself out first and
    // take the number below zero.
    ++g_liveWorkers;
    try {
        // Once this succeeds the worker belongs to its own thread and may already be released, so
        // it is not touched again. If it throws, no thread will do the cleanup, and the handler
        // below undoes the count and deletes the object.
        worker->BeginThread();
    } catch (...) {
        --g_liveWorkers;
        delete worker;
        throw;
    }
}

win::LRESULT WindowFunc(win::HWND window, uint32_t message, win::WPARAM w, win::LPARAM l)
{
    // These extract signed values, so a position left of or above the window stays negative during
    // a captured drag.
    const int x = win::GetXLParam(l);
    const int y = win::GetYLParam(l);
    win::HWND console = Window.GetCommandWindow().GetHwnd();
    try {
        switch (message) {
        case win::WM_CREATE:
        case win::WM_ENTERIDLE:
        case win::WM_RUN_AND_RETURN: // the layer runs the queued tasks; addresses are never called
        case win::WM_RUN_WITH_ARGUMENT: return 0;
        case win::WM_CLOSE:
            // Asked while the window still stands, so that No leaves the application as it was.
            if (ConfirmClose())
                win::DestroyWindow(window);
            return 0;
        case win::WM_DESTROY: win::PostQuitMessage(0); return 0;
        case win::WM_SIZE:
            Window.OnSize();
            if (console)
                win::SendMessageA(console, win::WM_SIZE, 0, 0);
            Viewport.OnSize();
            return 0;
        case win::WM_PAINT: {
            win::PAINTSTRUCT paint;
            // The BeginPaint and EndPaint pair marks the window as painted; without it Windows
            // would keep sending WM_PAINT.
            win::BeginPaint(window, &paint);
            Viewport.RequestRedraw();
            win::EndPaint(window, &paint);
            return 0;
        }
        case win::WM_COPYDATA: CopyData(l); return 0;
        case win::WM_KEYDOWN:
            switch (w) {
            case win::VK_ESCAPE:
                if (COperationPin op = COperation::PinnedCurrent())
                    op->imp_OnCancel();
                break;
            case win::VK_DELETE: DeleteKey(); break;
            case win::VK_UP:
            case win::VK_DOWN:
            case win::VK_LEFT:
            case win::VK_RIGHT:
                // Arrow keys go to the operation alone; with none running they do nothing and do
                // not reach Viewport.KeyDn.
                if (COperationPin op = COperation::PinnedCurrent()) {
                    if (w == win::VK_UP)
                        op->KeyUp();
                    else if (w == win::VK_DOWN)
                        op->KeyDown();
                    else if (w == win::VK_LEFT)
                        op->KeyLeft();
                    else
                        op->KeyRight();
                }
                break;
            case win::VK_INSERT: break;
            default: Viewport.KeyDn(w, window); break;
            }
            return 0;
        case win::WM_KEYUP: Viewport.KeyUp(w, window); return 0;
        case win::WM_CHAR:
            if (console)
                win::SendMessageA(console, win::WM_CHAR, w, l);
            return 0;
        case win::WM_COMMAND: MenuCommand(window, w); return 0;
        case win::WM_TIMER:
            if (COperationPin op = COperation::PinnedCurrent())
                op->Timer(static_cast<unsigned int>(w));
            return 0;
        case win::WM_HSCROLL:
            Window.GetScrollBars().HorScrollChange(win::LoWord(w), static_cast<int>(win::HiWord(w)),
                                                   reinterpret_cast<win::HWND>(l));
            return 0;
        case win::WM_VSCROLL:
            Window.GetScrollBars().VerScrollChange(win::LoWord(w), static_cast<int>(win::HiWord(w)),
                                                   reinterpret_cast<win::HWND>(l));
            return 0;
        case win::WM_MOUSEMOVE:
            if (Gate([&](COperation* op) { return op->imp_MouseMove(x, y); }))
                Viewport.MouseMove(x, y, w);
            return 0;
        case win::WM_LBUTTONDOWN:
            if (Gate([&](COperation* op) { return op->imp_LButtonDown(x, y); }))
                Viewport.LButtonDn(x, y, w);
            return 0;
        case win::WM_LBUTTONUP: {
            // The viewport gets the release of every press it handled, even one the current
            // operation swallows: the press holds the viewport lock until then.
            const bool open = Viewport.IsPressOpen();
            // Gate stands first so that the operation sees the release even when a press is open.
            // The flag is read beforehand because the handler might change that state.
            if (Gate([&](COperation* op) { return op->imp_LButtonUp(x, y); }) || open)
                Viewport.LButtonUp(x, y, w);
            return 0;
        }
        case win::WM_CAPTURECHANGED: Viewport.CaptureLost(); return 0;
        case win::WM_RBUTTONDOWN:
            // The order decides who gets the press: the current operation, then a completion still
            // running, which swallows it, and only then the repeated command and the viewport.
            if (!Gate([&](COperation* op) { return op->imp_RButtonDown(x, y); }))
                return 0;
            // While a completion runs, its operation is no longer current: the press is its own.
            if (COperation::GetLiveCompletionCount() > 0)
                return 0;
            // Adding 1000 reverses the subtraction in MenuCommand, so index 5 travels as 1005.
            // SendMessageA returns after the message is handled, so MenuCommand has finished
            // before the viewport sees the press.
            if (const int last = g_lastCommand.load(); last != 0)
                win::SendMessageA(window, win::WM_COMMAND, static_cast<win::WPARAM>(last + 1000), 0);
            Viewport.RButtonDn(x, y, w);
            return 0;
        case win::WM_RBUTTONUP:
            // A true result ends the handling here, and neither the operation nor the viewport
            // gets this release.
            if (COperation::ReleaseAfterCompletion(x, y))
                return 0;
            if (Gate([&](COperation* op) { return op->imp_RButtonUp(x, y); }))
                Viewport.RButtonUp(x, y, w);
            return 0;
        // The wheel bypasses Gate, so zooming stays available to the viewport during an operation.
        case win::WM_MOUSEWHEEL: Viewport.MouseWheel(x, y, w); return 0;
        case win::WM_DROPFILES: DroppedFiles(window, w); return 0;
        case win::WM_QUERYNEWPALETTE: Viewport.QueryNewPalette(window); return 0;
        case win::WM_PALETTECHANGED: Viewport.PaletteChanged(w, window); return 0;
        default: return win::DefWindowProcA(window, message, w, l);
        }
    } catch (const std::exception& e) {
        // Nothing may leave a window procedure: the failure is reported instead.
        Output.Error("%s", e.what());
    } catch (...) {
        Output.Error("An unknown error has occurred in the operation!");
    }
    // Reached only after a caught exception, since each case above returns by itself; the message
    // then counts as handled.
    return 0;
}

} // namespace VUZ
