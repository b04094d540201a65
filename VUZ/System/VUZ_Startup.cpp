// The main initialisation, the command line, the message loop and the shutdown.
#include <cstring>
#include <string>

#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Renderers/VUZ_Renderers.h"
#include "VUZ/System/Globals.h"
#include "VUZ/System/VUZ_Core.h"
#include "VUZ/System/VUZ_FileDoor.h"
#include "VUZ/Utils/VUZ_Ini.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/Internals/WindowFunc.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_Operation.h"
#include "VUZ/Window/VUZ_OutputHandlers.h"
#include "VUZ/Window/VUZ_Window.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "platform/win/win_event.h"
#include "platform/win/win_input.h"
#include "platform/win/win_thread.h"

namespace VUZ {

namespace win = platform::win;

namespace detail {
extern std::atomic<bool> g_quitRefused;
extern std::atomic<uint32_t> g_loopThread;
extern std::atomic<bool> g_ending;
} // namespace detail

namespace {

// Counts the shutdown's waiting passes for as long as the library lives.
int g_scriptWaitPasses = 0;

constexpr const char* kBusyQuestion = "The application is busy - are you sure you want to exit?";
// The user said Yes when the window was asked to close: the quit it leads to is not asked again.
std::atomic<bool> g_closeConfirmed{false};

// Hands the command line to a running instance; true when it did (or only activated it).
bool HandOverToRunningInstance(const char* commandLine)
{
    if (ReadIniLong(IniKey::SingleInst) == 0)
        return false;
    win::HWND running = win::FindWindowA(kMainWindowClass, nullptr);
    if (!running)
        return false;
    if (win::IsIconic(running))
        win::ShowWindow(running, win::SW_RESTORE);
    win::SetForegroundWindow(running);
    if (*commandLine == '\0')
        return true;
    const std::string copy(commandLine); // sent with its terminating zero
    win::COPYDATASTRUCT data;
    data.dwData = 100;
    data.cbData = static_cast<uint32_t>(copy.size() + 1);
    data.lpData = copy.c_str();
    win::SendMessageA(running, win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&data));
    return true;
}

bool RegisterMainClass(win::HINSTANCE instance)
{
    win::WNDCLASSEXA wc;
    wc.style = 0;
    wc.lpfnWndProc = &WindowFunc;
    wc.hInstance = instance;
    wc.hIcon = win::LoadIconA(instance, 106);
    wc.hIconSm = win::LoadIconA(instance, 106);
    wc.hCursor = win::LoadCursorA(nullptr, win::IDC_ARROW);
    wc.hbrBackground = nullptr;
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = kMainWindowClass;
    return win::RegisterClassExA(&wc) != 0;
}

void CreateLayers()
{
    win::HWND main = vuz_app.GetMainHwnd();
    win::SetActiveWindow(main);
    win::DragAcceptFiles(main, true);
    CLayer* recycler = new CLayer;
    recycler->SetName("recycler");
    recycler->SetVisible(false);
    recycler->SetRecycleLayer();
    recycler->SetMaxEntityCount(ReadIniLong(IniKey::RecycleCount));
    CLayer* current = new CLayer;
    current->SetCurrentLayer();
    current->UnlockIfCreator();
    recycler->UnlockIfCreator();
}

void Shutdown()
{
    // Prompts still waiting end with an empty line.
    detail::g_ending.store(true);
    Window.GetCommandWindow().CancelWait();

    // A paused or long script ends at its next line or wait.
    StopFileImports();
    while (vuz_app.IsScriptRunning() || FileImportsUnderWay() > 0) {
        if (vuz_app.IsScriptRunning() && g_scriptWaitPasses++ % 10 == 0)
            Output.ShowText("Waiting for script to complete.");
        win::Sleep(100);
    }
    COperation::DestroyCurrent();
    // Workers still use the translator until their call returns; a completion's prompts have
    // ended with the empty line like a command worker's.
    while (GetLiveCommandWorkerCount() > 0 || COperation::GetLiveCompletionCount() > 0)
        win::Sleep(10);
    vuz_app.DestroyMenu();
    Viewport.Uninitialise();
    if (vuz_app.IsLeakReport()) {
        const std::string path = std::string(Info.GetHomeDir()) + "memory_leakage.txt";
        vuz_core.CheckMemoryStatus(path.c_str());
    }
    Window.Uninitialise();
    if (win::HWND main = vuz_app.GetMainHwnd(); main && win::IsWindow(main))
        win::DestroyWindow(main);
    vuz_app.SetMainHwnd(nullptr);
    win::UnregisterClassA(kMainWindowClass);
    // The main window's WM_DESTROY may have left a quit for a loop that has ended.
    win::MSG msg;
    win::PeekMessageA(&msg, nullptr, win::WM_QUIT, win::WM_QUIT, win::PM_REMOVE);
}

void MessageLoop()
{
    detail::g_loopThread.store(win::GetCurrentThreadId());
    win::MSG msg;
    for (;;) {
        if (win::GetMessageA(&msg, nullptr, 0, 0) != 0) {
            win::TranslateMessage(&msg);
            win::DispatchMessageA(&msg);
            continue;
        }
        if (vuz_app.GetBusyCount() == 0 || g_closeConfirmed.exchange(false))
            break;
        if (CZPK_Input::MsgBoxYesNo(kBusyQuestion, "Note"))
            break;
        detail::g_quitRefused.store(true);
        // The counter may have reached 0 while the box was up.
        if (vuz_app.GetBusyCount() == 0 && detail::g_quitRefused.exchange(false))
            break;
    }
    detail::g_quitRefused.store(false);
    g_closeConfirmed.store(false);
}

} // namespace

int InitialiseApplication(win::HINSTANCE instance, win::HINSTANCE, const char* commandLine, int)
{
    const char* line = commandLine ? commandLine : "";
    CZPK_App& app = vuz_app;
    detail::g_ending.store(false);
    app.SetMainHinst(instance);

    DumpTestReferences.store(ReadIniLong(IniKey::DumpVUV) != 0);
    Info.SetDevelopmentMachine(ReadIniLong(IniKey::DevelopmentMachine) != 0);
    int32_t precision = ReadIniLong(IniKey::ErrorScalePrecision);
    if (static_cast<uint32_t>(precision) > 16u)
        precision = 3;
    Viewport.GetErrorScale().SetPrecision(precision);
    Viewport.GetErrorScale().SetErrorInExponential(ReadIniLong(IniKey::ErrorScaleExponential) != 0);
    if (std::strstr(line, "runtime_tests") != nullptr)
        Info.SetDevelopmentMachine(true);

    if (HandOverToRunningInstance(line))
        return 1;

    if (!RegisterMainClass(instance))
        return 1;
    win::HWND main = win::CreateWindowExA(win::WS_EX_ACCEPTFILES, kMainWindowClass, Info.GetApplicationName(),
                                          win::WS_OVERLAPPEDWINDOW | win::WS_MAXIMIZE | win::WS_CLIPCHILDREN,
                                          win::CW_USEDEFAULT, win::CW_USEDEFAULT, win::CW_USEDEFAULT,
                                          win::CW_USEDEFAULT, nullptr, 0, instance, nullptr);
    if (!main) {
        win::UnregisterClassA(kMainWindowClass);
        return 1;
    }
    app.SetMainHwnd(main);

    Window.Initialise();
    Viewport.Initialise();
    app.m_pCommandTranslator = new CCommandTranslator;
    Window.OnSize();
    win::ShowWindow(main, win::SW_SHOWMAXIMIZED);

    InstallOutputHandlers();

    Output.ShowText("%s", Info.GetApplicationName());
    Output.ShowText("%s", Info.GetBuildTimeDate());
    app.SetMultiThread(ReadIniLong(IniKey::MultiThread) != 0);
    if (!app.IsMultiThread())
        Output.ShowText("NB: Application running in single-threaded mode.");

    InstallRenderers();
    CreateLayers();

    if (ProcessCommandLine(line))
        app.PostToMessagePump(win::WM_QUIT);
    return 0;
}

bool ProcessCommandLine(const char* commandLine)
{
    const char* line = commandLine ? commandLine : "";
    if (*line == '\0')
        return false;
    if (std::strcmp(line, "runtime_tests") == 0) {
        Output.ShowText("Performing automated runtime tests");
        CCommandTranslator* translator = vuz_app.GetMenu();
        const int index = translator ? translator->FindCommand("TestsRUNALLTESTS") : -1;
        if (index >= 0) {
            TestFailureCount.store(0);
            ResetTestRunFailures();
            translator->Execute(index);
            if (TestFailureCount.load() == 0 && TestRunFailures().empty())
                return true;
            CZPK_Input::MsgBoxOk("Test failures encountered", "Note");
            return false;
        }
        Output.Warning("Command not found - TestsRUNALLTESTS");
    }
    // No command frame reports a reader's failure at start-up: the door says it, the application
    // runs on.
    ImportFile(line);
    vuz_app.Invalidate();
    return false;
}

void RunApplication()
{
    MessageLoop();
    Shutdown();
}

bool ConfirmClose()
{
    if (vuz_app.GetBusyCount() == 0 || g_closeConfirmed.load())
        return true;
    if (!CZPK_Input::MsgBoxYesNo(kBusyQuestion, "Note"))
        return false;
    g_closeConfirmed.store(true);
    return true;
}

void CloseUnasked()
{
    g_closeConfirmed.store(true);
    win::PostMessageA(vuz_app.GetMainHwnd(), win::WM_CLOSE, 0, 0);
}

void CloseWhenIdle()
{
    win::HWND main = vuz_app.GetMainHwnd();
    if (!main || !win::IsWindow(main))
        return;
    if (!vuz_app.IsScriptRunning() && GetLiveCommandWorkerCount() == 0 && FileImportsUnderWay() == 0) {
        win::DestroyWindow(main);
        return;
    }
    // Nothing else may wake the loop when the work ends: look again shortly.
    win::Sleep(20);
    win::PostMessageA(main, win::WM_NULL, 0, 0);
}

void CZPK_App::StartHalvo()
{
    vuz_app.SetLeakReport(false);
    win::HMODULE module = win::GetModuleHandleA("VUZ.dll");
    if (!module)
        return; // no window would ever end the loop
    if (InitialiseApplication(module, nullptr, "", 5) == 0)
        RunApplication();
}

} // namespace VUZ
