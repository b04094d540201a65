/*
 * Builds the process-wide core, application, window and viewport objects and implements the
 * application object and the functions a host calls. The four objects live in one function-local
 * static, and the global references are bound to its members. Commands reach the translator by way
 * of the application object, either directly from the host or through AutoExecute, which marks
 * them as script commands. A busy counter works together with a flag for a refused quit: the
 * decrement that reaches zero sends the quit again to the thread of the message loop.
 */
#include "VUZ/System/Globals.h"

#include <string>

#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/System/VUZ_AppUtils.h"
#include "VUZ/System/VUZ_Core.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/win_event.h"
#include "platform/win/win_gdi.h"

namespace VUZ {

namespace detail {

// The shell's process-wide objects, built at the first use (the library's load step) after the
// foundation's constant-initialised ones and Info, destroyed in reverse order.
struct CProcessObjects {
    // Members are constructed in this order and destroyed in reverse, so changing the order
    // changes which object can rely on which.
    CZPK_Core core;
    CZPK_App app;
    CZPK_Window window;
    CZPK_Viewport viewport;

    static CProcessObjects& Get()
    {
        // Built once by whichever caller comes first, even if several threads arrive together.
        static CProcessObjects objects;
        return objects;
    }
};

} // namespace detail

CZPK_Core& vuz_core = detail::CProcessObjects::Get().core;
CZPK_App& vuz_app = detail::CProcessObjects::Get().app;
CZPK_Window& Window = detail::CProcessObjects::Get().window;
CZPK_Viewport& Viewport = detail::CProcessObjects::Get().viewport;

std::atomic<bool> DumpTestReferences{true};

namespace detail {
void SetLoadInstance(platform::win::HINSTANCE instance)
{
    // Goes through Get() rather than vuz_app, because that reference may not be bound yet when the
    // library is being loaded.
    CProcessObjects::Get().app.SetMainHinst(instance);
}
} // namespace detail

// ---- performance monitor ----

CPerformanceMonitor::CPerformanceMonitor() : m_nCounters(3), m_hQuery(nullptr), m_phCounters(nullptr)
{
    // A null data source selects live data rather than a log file.
    platform::win::PdhOpenQueryA(nullptr, 0, &m_hQuery);
    // The parentheses set the handles to null until a counter is added.
    m_phCounters = new platform::win::PDH_HCOUNTER[3]();
    static const char* const kPaths[3] = {"\\Processor(_Total)\\% Processor Time", "\\Memory\\Committed Bytes",
                                          "\\Memory\\Available Bytes"};
    for (int i = 0; i < 3; ++i) {
        // Puts the computer name in front of the counter path: on a computer named PC the last one
        // is \\PC\Memory\Available Bytes.
        const std::string path = std::string("\\\\") + Info.GetCompName() + kPaths[i];
        platform::win::PdhAddCounterA(m_hQuery, path.c_str(), 0, &m_phCounters[i]);
    }
}

CPerformanceMonitor::~CPerformanceMonitor()
{
    // Closing the query also closes its counters, so just the array of handles is left to free.
    platform::win::PdhCloseQuery(m_hQuery);
    delete[] m_phCounters;
}

// ---- application object ----

namespace detail {
// Set by the loop when a quit was refused; the thread that runs the loop.
std::atomic<bool> g_quitRefused{false};
// The thread to which DecrementBusyCount sends the repeated quit.
std::atomic<uint32_t> g_loopThread{0};
std::atomic<bool> g_ending{false};
} // namespace detail

bool CZPK_App::IsEnding()
{
    return detail::g_ending.load();
}

void CZPK_App::DestroyMenu()
{
    CCommandTranslator* translator = m_pCommandTranslator;
    // Cleared before the delete, so GetMenu returns null while the translator's destructor runs. A
    // second call deletes null and does nothing.
    m_pCommandTranslator = nullptr;
    delete translator;
}

void CZPK_App::PushArgument(CZPK_String argument)
{
    m_ArgumentQueue.Push(argument);
}

CZPK_String CZPK_App::PopArgument()
{
    return m_ArgumentQueue.GetAndPop();
}

namespace {
// One flag per thread: m_bInScript tells that some thread runs a script command, this one tells
// whether it is the calling thread.
thread_local bool t_scriptCommand = false;
} // namespace

bool CZPK_App::IsScriptCommandThread() { return t_scriptCommand; }

// Runs a command with both script flags set. They are cleared on the normal path and before an
// exception is passed on; otherwise later commands on this thread would still count as script
// commands. Without a translator nothing is executed.
void CZPK_App::AutoExecute(int index)
{
    m_bInScript.store(true);
    t_scriptCommand = true;
    try {
        if (m_pCommandTranslator)
            m_pCommandTranslator->Execute(index);
    } catch (...) {
        m_bInScript.store(false);
        t_scriptCommand = false;
        throw;
    }
    m_bInScript.store(false);
    t_scriptCommand = false;
}

// -1 stands for no translator here, so callers have to check the index before using it.
int CZPK_App::FindCommand(CZPK_String name) const
{
    return m_pCommandTranslator ? m_pCommandTranslator->FindCommand(name) : -1;
}

void CZPK_App::ResetApp()
{
    CAppUtils utils;
    utils.New();
    Viewport.Reset();
}

// Numbering is kept per entity type, so a type not listed here goes on counting from its old
// number.
void CZPK_App::ResetCounters()
{
    CParallelLinkListElement<CLineSet>::ResetEntityNumber();
    CParallelLinkListElement<CNURBS_Curve>::ResetEntityNumber();
    CParallelLinkListElement<CPointSet>::ResetEntityNumber();
    CParallelLinkListElement<CNURBS_Surface>::ResetEntityNumber();
    CParallelLinkListElement<CTriangulation>::ResetEntityNumber();
    CParallelLinkListElement<CVector>::ResetEntityNumber();
    CParallelLinkListElement<CTransform>::ResetEntityNumber();
}

void CZPK_App::Invalidate()
{
    // The window may not exist yet or may be gone; the menu bar is redrawn in either case. Passing
    // false leaves the background unerased.
    if (HWND window = GetMainHwnd())
        platform::win::InvalidateRect(window, nullptr, false);
    VUZ::Window.GetMenu().DrawMenuBar();
}

void CZPK_App::SetActive()
{
    if (HWND window = GetMainHwnd()) {
        platform::win::SetForegroundWindow(window);
        platform::win::SetActiveWindow(window);
    }
}

void CZPK_App::PostToMessagePump(unsigned message)
{
    // Posted rather than sent, so the caller does not wait until the message is handled.
    platform::win::PostMessageA(GetMainHwnd(), message, 0, 0);
}

void CZPK_App::IncrementBusyCount()
{
    SectionGuard lock(&m_csBusy);
    ++m_iBusyCount;
}

void CZPK_App::DecrementBusyCount()
{
    // Decided under the lock but carried out after it, so the busy lock is not held while the
    // message is posted.
    bool post = false;
    {
        SectionGuard lock(&m_csBusy);
        --m_iBusyCount;
        // The flag is taken only when the count is 0. With a count of 2 and a refused quit, the
        // first decrement gives 1 and leaves the flag set; the second gives 0, clears it and
        // posts. Since exchange clears the flag as it reads it, one refusal leads to one repeated
        // quit.
        post = m_iBusyCount == 0 && detail::g_quitRefused.exchange(false);
    }
    // The main window is gone after a refused quit: the loop's thread gets the quit again.
    if (post)
        platform::win::PostThreadMessage(detail::g_loopThread.load(), platform::win::WM_QUIT, 0, 0);
}

int32_t CZPK_App::GetBusyCount()
{
    // The counter is a plain integer, so reading it needs the lock as well.
    SectionGuard lock(&m_csBusy);
    return m_iBusyCount;
}

} // namespace VUZ

// ---- exported functions ----

using VUZ::vuz_app;

long VUZ_InitialiseApp(platform::win::HINSTANCE instance, platform::win::HINSTANCE previous, char* commandLine,
                       int showState)
{
    // Replaces the instance stored at load time with the host's own before initialisation starts.
    vuz_app.SetMainHinst(instance);
    return VUZ::InitialiseApplication(instance, previous, commandLine, showState);
}

void VUZ_StartApp()
{
    VUZ::RunApplication();
}

void VUZ_StartPopupMenu(char* name)
{
    // The menu functions here do nothing while there is no command translator, that is before it
    // is created and after DestroyMenu.
    if (VUZ::CCommandTranslator* menu = vuz_app.GetMenu())
        menu->StartPopup(VUZ::CZPK_String(name));
}

void VUZ_EndPopupMenu()
{
    if (VUZ::CCommandTranslator* menu = vuz_app.GetMenu())
        menu->EndPopup();
}

void VUZ_AddSeparator()
{
    if (VUZ::CCommandTranslator* menu = vuz_app.GetMenu())
        menu->Separator(0);
}

void VUZ_InstallHandler(char* label, char* toolTip, void (*function)())
{
    if (VUZ::CCommandTranslator* menu = vuz_app.GetMenu()) {
        menu->CreateAdditional(label, toolTip, function);
        // Redraws the menu bar so that the added command shows.
        VUZ_InvalidateMenu();
    }
}

void VUZ_InvalidateMenu()
{
    VUZ::Window.GetMenu().DrawMenuBar();
}

// Unlike AutoExecute this sets no script flags, so the command counts as one started by the user.
void VUZ_ExecuteCommand(int index)
{
    if (VUZ::CCommandTranslator* menu = vuz_app.GetMenu())
        menu->Execute(index);
}
