// The process-wide objects of the application and the application object that the window
// procedure, the prompts, the command translator and the script runner share; the start, loop
// and shutdown of the application and the functions a host calls.
#pragma once

#include <atomic>
#include <cstdint>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Queue.h"
#include "platform/win/win_system.h"
#include "platform/win/win_window.h"

namespace VUZ {

class CCommandTranslator;

namespace detail {
struct CProcessObjects;
// The library's load step: the module becomes the main instance.
VUZ_API void SetLoadInstance(platform::win::HINSTANCE instance);
} // namespace detail

// The window class of the main window; the single-instance check searches for it.
constexpr const char* kMainWindowClass = "VUZ_3D";

// Performance counters of the local computer (nobody in the library creates one).
class VUZ_API CPerformanceMonitor {
public:
    CPerformanceMonitor();
    ~CPerformanceMonitor();
    CPerformanceMonitor(const CPerformanceMonitor&) = delete;
    CPerformanceMonitor& operator=(const CPerformanceMonitor&) = delete;
    int GetCounterCount() const { return m_nCounters; }
    platform::win::PDH_HQUERY GetQuery() const { return m_hQuery; }

private:
    int m_nCounters;
    platform::win::PDH_HQUERY m_hQuery;
    platform::win::PDH_HCOUNTER* m_phCounters;
};

class VUZ_API CZPK_App {
public:
    using HWND = platform::win::HWND;
    using HINSTANCE = platform::win::HINSTANCE;

    CZPK_App(const CZPK_App&) = delete;
    CZPK_App& operator=(const CZPK_App&) = delete;

    // Initialisation, loop and shutdown on this library's own module, without a leak report.
    static void StartHalvo();

    CCommandTranslator* GetMenu() const { return m_pCommandTranslator; }
    // Destroys the command translator and clears the pointer (shutdown).
    void DestroyMenu();
    HWND GetMainHwnd() const { return m_hMainWnd.load(); }
    void SetMainHwnd(HWND window) { m_hMainWnd.store(window); }
    HINSTANCE GetMainHinst() const { return m_hMainInst.load(); }
    void SetMainHinst(HINSTANCE instance) { m_hMainInst.store(instance); }

    void PushArgument(CZPK_String argument);
    // ZPK_NULL_PARAMETER on an empty queue.
    CZPK_String PopArgument();
    int ArgumentCount() const { return m_ArgumentQueue.Count(); }

    void AutoExecute(int index);
    int FindCommand(CZPK_String name) const;
    void ResetApp();
    void ResetCounters();
    void Invalidate();
    void SetActive();
    void PostToMessagePump(unsigned message);

    // The busy counter, under the busy lock. Reaching 0 after a refused quit ends the loop.
    void IncrementBusyCount();
    void DecrementBusyCount();
    int32_t GetBusyCount();

    bool IsMultiThread() const { return m_bMultiThread.load(); }
    void SetMultiThread(bool on) { m_bMultiThread.store(on); }
    bool IsScriptRunning() const { return m_bScriptRunning.load(); }
    void SetScriptRunning(bool on) { m_bScriptRunning.store(on); }
    bool IsCaptureCompare() const { return m_bCaptureCompare.load(); }
    void SetCaptureCompare(bool on) { m_bCaptureCompare.store(on); }
    bool IsDragging() const { return m_bDrag.load(); }
    void SetDragging(bool on) { m_bDrag.store(on); }
    bool IsLeakReport() const { return m_bLeakReport.load(); }
    void SetLeakReport(bool on) { m_bLeakReport.store(on); }
    bool IsWorkingFolderSet() const { return m_bWorkingFolder.load(); }
    void SetWorkingFolderSet(bool on) { m_bWorkingFolder.store(on); }
    bool IsInScript() const { return m_bInScript.load(); }
    // Whether the calling thread runs a script's command: a command the user starts meanwhile
    // (File > Exit from the menu) runs on a thread of its own.
    static bool IsScriptCommandThread();
    bool IsPromptActive() const { return m_bPromptActive.load(); }
    void SetPromptActive(bool on) { m_bPromptActive.store(on); }
    CRITICAL_SECTION* GetExtentLock() { return &m_csExtent; }

    // True from the accepted quit until the next initialisation: prompts stop waiting.
    static bool IsEnding();

private:
    friend struct detail::CProcessObjects;
    friend int InitialiseApplication(HINSTANCE, HINSTANCE, const char*, int);
    friend void RunApplication();
    CZPK_App() = default;

    CRITICAL_SECTION m_csExtent;
    CRITICAL_SECTION m_csBusy;
    std::atomic<bool> m_bMultiThread{true};
    int32_t m_iBusyCount = 0;
    std::atomic<bool> m_bScriptRunning{false};
    std::atomic<bool> m_bCaptureCompare{false};
    std::atomic<bool> m_bDrag{false};
    std::atomic<bool> m_bLeakReport{true};
    std::atomic<bool> m_bWorkingFolder{false};
    CPerformanceMonitor* m_pPerformanceMonitor = nullptr;
    CCommandTranslator* m_pCommandTranslator = nullptr;
    std::atomic<HWND> m_hMainWnd{nullptr};
    std::atomic<HINSTANCE> m_hMainInst{nullptr};
    std::atomic<bool> m_bInScript{false};
    CZPK_Queue<CZPK_String> m_ArgumentQueue;
    std::atomic<bool> m_bPromptActive{false};
};

extern VUZ_API CZPK_App& vuz_app;

// The built-in tests' reference-dump switch ([RuntimeTests] DumpVUV).
extern VUZ_API std::atomic<bool> DumpTestReferences;

// The main initialisation: 0 when the loop is to run, 1 when the application must not run.
VUZ_API int InitialiseApplication(platform::win::HINSTANCE instance, platform::win::HINSTANCE previous,
                                  const char* commandLine, int showState);
// The command line: true when the application is to end (a passing test run).
VUZ_API bool ProcessCommandLine(const char* commandLine);
// The message loop, then the shutdown.
VUZ_API void RunApplication();
// Idle hook of batch runs: closes the main window once no script, command worker or
// delete-when-done import is left; otherwise it comes back soon.
VUZ_API void CloseWhenIdle();
// A request to close the main window (File > Exit, the window's close box): while the
// application is busy the user is asked first, before the window goes, so that No keeps it.
// True when the window is to close; a Yes is not asked again when the quit reaches the loop.
VUZ_API bool ConfirmClose();
// A close that nobody is asked about: a script's File > Exit, whose script has decided.
VUZ_API void CloseUnasked();

} // namespace VUZ

extern "C" {
VUZ_API long VUZ_InitialiseApp(platform::win::HINSTANCE instance, platform::win::HINSTANCE previous,
                               char* commandLine, int showState);
VUZ_API void VUZ_StartApp();
VUZ_API void VUZ_StartPopupMenu(char* name);
VUZ_API void VUZ_EndPopupMenu();
VUZ_API void VUZ_AddSeparator();
VUZ_API void VUZ_InstallHandler(char* label, char* toolTip, void (*function)());
VUZ_API void VUZ_InvalidateMenu();
VUZ_API void VUZ_ExecuteCommand(int index);
}
