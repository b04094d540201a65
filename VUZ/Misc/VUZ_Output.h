// The library's output channel: every text, warning, debug and test line, status text, progress bar
// and redraw request of library code goes through the one object `Output`. The application installs
// a handler per kind; without one, texts go to standard output and to the debugger output. Work on a
// helper thread can keep what it sends in a record (CZPK_OutputCapture) for the thread that started
// it to send on, in the order a run on one thread would have sent it.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CZPK_String;
class CZPK_Output;

// What a thread sent through output channels while a CZPK_OutputCapture of this record lived on it:
// each formatted text, notification and debug-library line with its channel, in order. Filled by one
// thread at a time; Replay may run on another thread once the capture has ended.
class VUZ_API CZPK_OutputRecord {
public:
    enum class Kind : int32_t {
        ShowText,
        Warning,
        Error,
        DebugOut,
        Test,
        DebugStatus,
        Redraw,
        LayerChange,
        StepProgressBar,
        RemoveProgressBar,
        SetAnnotationText,
        ShowProgressBar,
        Beep,
        DebugLibrary
    };
    struct Entry {
        CZPK_Output* channel;
        Kind kind;
        std::string text;
        int32_t values[3];
    };

    bool IsEmpty() const noexcept { return m_entries.empty(); }
    const std::vector<Entry>& Entries() const noexcept { return m_entries; }
    // Sends every entry through its channel's handlers (or their fallbacks) on the calling thread,
    // as the first call would have, then empties the record. Under a capture, into that one's record.
    void Replay();

private:
    friend class CZPK_Output;
    std::vector<Entry> m_entries;
};

// Scope guard: while one lives on a thread, whatever that thread sends through an output channel is
// kept in the record instead of reaching a handler. Text calls return whether the handler installed
// now would take the text. Nested guards: the innermost record takes the entries.
class VUZ_API CZPK_OutputCapture {
public:
    explicit CZPK_OutputCapture(CZPK_OutputRecord& record) noexcept;
    ~CZPK_OutputCapture();
    CZPK_OutputCapture(const CZPK_OutputCapture&) = delete;
    CZPK_OutputCapture& operator=(const CZPK_OutputCapture&) = delete;

private:
    CZPK_OutputRecord* m_previous;
};

class VUZ_API CZPK_Output {
public:
    using TextHandler = void (*)(CZPK_String text);
    using VoidHandler = void (*)();
    using ProgressHandler = void (*)(int32_t minimum, int32_t maximum, int32_t step);

    // Buffer sizes of the formatted texts, terminator included; longer texts are cut.
    static constexpr int kTextBufferSize = 4096;
    static constexpr int kDebugLibraryBufferSize = 2048;

    constexpr CZPK_Output() = default;
    CZPK_Output(const CZPK_Output&) = default;
    CZPK_Output& operator=(const CZPK_Output&) = default;

    // Each stores the handler; null uninstalls it.
    void InstallCallback_ShowText(TextHandler handler) noexcept { m_fpShowText = handler; }
    void InstallCallback_Warning(TextHandler handler) noexcept { m_fpWarning = handler; }
    void InstallCallback_Error(TextHandler handler) noexcept { m_fpError = handler; }
    void InstallCallback_DebugOut(TextHandler handler) noexcept { m_fpDebugOut = handler; }
    void InstallCallback_Test(TextHandler handler) noexcept { m_fpTest = handler; }
    void InstallCallback_DebugStatus(TextHandler handler) noexcept { m_fpDebugStatus = handler; }
    void InstallCallback_Redraw(VoidHandler handler) noexcept { m_fpRedraw = handler; }
    void InstallCallback_LayerChange(VoidHandler handler) noexcept { m_fpLayerChange = handler; }
    void InstallCallback_SetAnnotationText(TextHandler handler) noexcept { m_fpSetAnnotationText = handler; }
    void InstallCallback_ShowProgressBar(ProgressHandler handler) noexcept { m_fpShowProgressBar = handler; }
    void InstallCallback_StepProgressBar(VoidHandler handler) noexcept { m_fpStepProgressBar = handler; }
    void InstallCallback_RemoveProgressBar(VoidHandler handler) noexcept { m_fpRemoveProgressBar = handler; }

    // printf-style texts. True when the installed handler took the text; false when it went to
    // standard output and the debugger output (text and end of line). A CZPK_String format converts.
    bool ShowText(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool Warning(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool Error(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool DebugOut(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool TestOut(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // As the others, but true either way.
    bool DebugStatus(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Call the handler when installed; nothing otherwise.
    void Redraw();
    void LayerChange();
    void StepProgressBar();
    void RemoveProgressBar();
    void SetAnnotationText(const CZPK_String& text);
    void ShowProgressBar(int32_t minimum, int32_t maximum, int32_t step);

    // Sounds the system beep unless the last beep (process-wide) was at most 2000 ms ago.
    void Beep();

    // The debug-library file: a plain log of its own, one line per DebugLibrary call, emptied at load.
    void DebugLibrarySetFile(const char* name);
    const char* GetDebugLibraryFile() const noexcept { return m_DebugLibraryFile.c_str(); }
    // Appends the formatted text and an end of line to the file; nothing without a file name.
    void DebugLibrary(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Empties (creates) the file when a name is set.
    void DebugLibraryTruncFile();
    // Empties the file, creating it when missing (VUZ::FileTruncate).
    static void FileTruncate(const char* path);

private:
    // Into the capture's record of this thread (see CZPK_OutputCapture); false when not kept.
    bool Keep(CZPK_OutputRecord::Kind kind, const char* text = nullptr, int32_t a = 0, int32_t b = 0, int32_t c = 0);
    bool Emit(CZPK_OutputRecord::Kind kind, TextHandler handler, const char* format, va_list args);

    TextHandler m_fpShowText = nullptr;
    TextHandler m_fpWarning = nullptr;
    TextHandler m_fpError = nullptr;
    TextHandler m_fpDebugOut = nullptr;
    TextHandler m_fpTest = nullptr;
    TextHandler m_fpDebugStatus = nullptr;
    VoidHandler m_fpRedraw = nullptr;
    VoidHandler m_fpLayerChange = nullptr;
    TextHandler m_fpSetAnnotationText = nullptr;
    ProgressHandler m_fpShowProgressBar = nullptr;
    VoidHandler m_fpStepProgressBar = nullptr;
    VoidHandler m_fpRemoveProgressBar = nullptr;
    std::string m_DebugLibraryFile;
};

// The library's one output channel (constant-initialised: usable from any static initialiser).
extern VUZ_API CZPK_Output Output;

// Empties the named file, creating it when missing; a file that cannot be opened is skipped.
VUZ_API void FileTruncate(const char* path);

// The text with its control characters shown as escapes ("\\n", "\\r", "\\x1b"; a tab stays), so
// that a name from outside (a file's, a header's) can neither make a line of its own nor drive a
// terminal.
VUZ_API std::string PrintableText(const std::string& text);

// Sources of Beep's millisecond tick and of its sound; null restores the system's. Tests replace them.
using BeepTickFunction = uint32_t (*)();
using BeepSoundFunction = void (*)();
VUZ_API void SetBeepTickFunction(BeepTickFunction tick) noexcept;
VUZ_API void SetBeepSoundFunction(BeepSoundFunction sound) noexcept;

} // namespace VUZ
