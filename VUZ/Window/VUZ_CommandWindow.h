// The command window: the text console across the lower part of the main window. It shows the
// command history (output, echoed commands, entered lines) or the debug history above a
// one-line input that starts with a prompt, and hands a finished line to a waiting prompt.
#pragma once

#include <cstdint>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_window.h"

namespace VUZ {

class CZPK_Window;

class VUZ_API CZPK_CommandWindow {
public:
    using HWND = platform::win::HWND;
    using History = CZPK_Array<CZPK_String>;

    // What an observer is shown: a line added to the command history, the answer a script gave
    // a prompt ("prompt: answer"; the window does not show it), the text of an OK message box,
    // the bounds of the lines with which a command says it could not do its job (it refuses the
    // selection it found, its input or its data; the lines between them come on the same thread,
    // the texts of the bounds are empty), or the time a command of the menus took ("<command>
    // took = N seconds"), or the progress bar of the output channel shown ("minimum maximum
    // step"), stepped or removed (empty texts).
    enum class eObserved {
        Line, ScriptAnswer, Box, StepFailed, StepFailedEnd, CommandTime,
        ProgressShown, ProgressStepped, ProgressRemoved
    };
    // Sees each of them as it is written, on the writing thread (a host copies the window to
    // its standard output); null removes it. The window's lock is held during the call.
    using LineObserver = void (*)(eObserved kind, const char* text);
    static void SetLineObserver(LineObserver observer);
    static void Observe(eObserved kind, const char* text);

    // Bounds the lines of one failed step while it lives: a command that could not do its job
    // writes why (in its own words, on whatever channel) inside one, and a host counts the step
    // as failed. Bounds met inside others count as the outer one.
    class CFailedStep {
    public:
        CFailedStep() { Observe(eObserved::StepFailed, ""); }
        ~CFailedStep() { Observe(eObserved::StepFailedEnd, ""); }
        CFailedStep(const CFailedStep&) = delete;
        CFailedStep& operator=(const CFailedStep&) = delete;
    };

    CZPK_CommandWindow(const CZPK_CommandWindow&) = delete;
    CZPK_CommandWindow& operator=(const CZPK_CommandWindow&) = delete;

    // Registers "CommandWindow" and creates the window in the parent; null on failure.
    HWND Initialise(HWND parent);
    void FreeInstance();
    void Show();
    void Hide();
    HWND GetHwnd() const { return m_hWnd; }

    void PrintText(const CZPK_String& text) { Print(text, 0); }
    void DebugText(const CZPK_String& text) { Print(text, 1); }
    // 0 the command history, 1 the debug history; a lone backspace removes the newest command line.
    void Print(const CZPK_String& text, int channel);

    // Shows the prompt and waits for an entered line (the caller has set the prompt-active flag).
    // The line is pushed onto the application's argument queue too. An ending application ends
    // the wait with an empty line. Masked (a key): the input line and its history line show one
    // "*" a character, and the line is not queued, so no dump or recorded script holds it.
    CZPK_String GetString(const CZPK_String& prompt, bool masked = false);
    // Ends a waiting GetString with an empty line (shutdown).
    void CancelWait();

    // Each history keeps its last kHistoryLines lines or so: past them the oldest tenth is
    // dropped, and the first time the window says so in a line of its own.
    static constexpr int kHistoryLines = 200000;
    void AddHistory(History& history, const char* text);
    void AddHistory_Command(const char* text) { AddHistory(m_CommandHistory, text); }
    void AddHistory_Debug(const char* text) { AddHistory(m_DebugHistory, text); }
    CZPK_String GetHistory();
    CZPK_String GetHistory_Command();
    CZPK_String GetHistory_Debug();
    // ZPK_INDEX_OUT_OF_RANGE outside the history.
    CZPK_String GetHistory_Command(int line);
    CZPK_String GetHistory_Debug(int line);
    const History& GetHistoryList_Command() const { return m_CommandHistory; }
    const History& GetHistoryList_Debug() const { return m_DebugHistory; }
    int GetHistoryCount_Command() const;
    int GetHistoryCount_Debug() const;
    int GetHistoryCount();
    void ClearHistory_Command();
    void ClearHistory_Debug();
    void ToggleDisplayMode();

    int GetDisplayMode() const { return m_iDisplayMode; }
    int GetScrollOffset() const { return m_iScrollOffset; }
    CZPK_String GetPrompt();
    CZPK_String GetInputLine();
    // Appends to the characters typed after the prompt (a paste).
    void AppendInputLine(const CZPK_String& text);

    // The window rectangle for the parent's client rectangle.
    void GetSizeRect(const platform::win::RECT& client, platform::win::RECT* rect) const;

    static platform::win::LRESULT WindowProc(HWND window, uint32_t message, platform::win::WPARAM w,
                                             platform::win::LPARAM l);

private:
    friend class CZPK_Window;
    CZPK_CommandWindow();
    ~CZPK_CommandWindow();

    void SetPosition();
    void ResetScrollRangeAndPos();
    void Redraw(platform::win::HDC dc);
    void Repaint();
    void OnChar(uint32_t character);
    void OnVScroll(int code, int position);
    void DumpToEditor();
    History& Shown() { return m_iDisplayMode == 0 ? m_CommandHistory : m_DebugHistory; }
    static CZPK_String Join(const History& history);
    // The input line as painted and kept in the history: asterisks while masked.
    CZPK_String ShownInput() const;

    HWND m_hParent = nullptr;
    HWND m_hWnd = nullptr;
    int32_t m_iDisplayMode = 0;
    History m_CommandHistory;
    History m_DebugHistory;
    mutable CRITICAL_SECTION m_Lock; // guards the histories, the lines and the wait flags
    int32_t m_iScrollOffset = 0;
    platform::win::SCROLLINFO m_ScrollInfo;
    CZPK_String m_Prompt;
    CZPK_String m_InputLine;
    CZPK_String m_EnteredLine;
    int32_t m_iTop = 90;
    int32_t m_iBottom = 5;
    int32_t m_iLeft = 18;
    int32_t m_iRight = 18;
    bool m_bHistoryCut = false; // the oldest lines were dropped, and said so
    bool m_bWaitCancelled = false;
    bool m_bMasked = false;
};

} // namespace VUZ
