#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Misc/VUZ_Troubles.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "platform/win/win_debug.h"
#include "platform/win/win_sound.h"
#include "platform/win/win_thread.h"
#include "platform/file/file_write.h"

namespace VUZ {

#if defined(__clang__) && __clang_major__ < 15
// This clang cannot evaluate the standard library's constexpr string constructor: the channel is
// initialised dynamically instead, ahead of every other object of the library.
__attribute__((init_priority(101))) CZPK_Output Output;
#else
constinit CZPK_Output Output;
#endif

namespace {

std::atomic<BeepTickFunction> g_beepTick{nullptr};
std::atomic<BeepSoundFunction> g_beepSound{nullptr};
std::atomic<uint32_t> g_lastBeepTick{0};
std::atomic<int32_t> g_testTexts{0};
std::atomic<int64_t> g_troubles{0};

// printf into a fixed buffer, cut at its end; returns the length written.
size_t FormatBounded(char* buffer, size_t size, const char* format, va_list args)
{
    buffer[0] = '\0';
    if (!format)
        return 0;
    const int n = std::vsnprintf(buffer, size, format, args);
    if (n < 0) {
        buffer[0] = '\0';
        return 0;
    }
    return static_cast<size_t>(n) < size ? static_cast<size_t>(n) : size - 1;
}

using Kind = CZPK_OutputRecord::Kind;

// The record of the capture living on this thread; null when none.
thread_local CZPK_OutputRecord* t_capture = nullptr;

} // namespace

// Kept in the capture's record: true. Without a capture, or with no heap left for the entry (which
// then goes out at once), false.
bool CZPK_Output::Keep(Kind kind, const char* text, int32_t a, int32_t b, int32_t c)
{
    CZPK_OutputRecord* record = t_capture;
    if (!record)
        return false;
    try {
        record->m_entries.push_back(CZPK_OutputRecord::Entry{this, kind, text ? text : "", {a, b, c}});
    } catch (...) {
        return false;
    }
    return true;
}

bool CZPK_Output::Emit(Kind kind, TextHandler handler, const char* format, va_list args)
{
    // One byte beyond the text's buffer for the end of line of the fallback.
    char buffer[CZPK_Output::kTextBufferSize + 1];
    const size_t length = FormatBounded(buffer, CZPK_Output::kTextBufferSize, format, args);
    if (kind == Kind::Warning || kind == Kind::Error)
        g_troubles.fetch_add(1);
    if (Keep(kind, buffer))
        return handler != nullptr;
    if (kind == Kind::Test)
        g_testTexts.fetch_add(1);
    if (handler) {
        bool made = false;
        CZPK_String text;
        try {
            text = buffer;
            made = true;
        } catch (...) {
            // no heap for the text: the fallback below still reports it
        }
        if (made) {
            handler(text);
            return true;
        }
    }
    buffer[length] = '\n';
    buffer[length + 1] = '\0';
    std::fwrite(buffer, 1, length + 1, stdout);
    platform::win::OutputDebugString(buffer);
    return false;
}

#define VUZ_OUTPUT_TEXT_OPERATION(Name, kind, slot)          \
    bool CZPK_Output::Name(const char* format, ...)          \
    {                                                        \
        va_list args;                                        \
        va_start(args, format);                              \
        const bool handled = Emit(kind, slot, format, args); \
        va_end(args);                                        \
        return handled;                                      \
    }

VUZ_OUTPUT_TEXT_OPERATION(ShowText, Kind::ShowText, m_fpShowText)
VUZ_OUTPUT_TEXT_OPERATION(Warning, Kind::Warning, m_fpWarning)
VUZ_OUTPUT_TEXT_OPERATION(Error, Kind::Error, m_fpError)
VUZ_OUTPUT_TEXT_OPERATION(DebugOut, Kind::DebugOut, m_fpDebugOut)
// Counted when it goes out, not when kept.
VUZ_OUTPUT_TEXT_OPERATION(TestOut, Kind::Test, m_fpTest)

#undef VUZ_OUTPUT_TEXT_OPERATION

int32_t TestChannelTextCount() noexcept { return g_testTexts.load(); }

int64_t TroubleCount() noexcept { return g_troubles.load(); }

void NoteTrouble() noexcept { g_troubles.fetch_add(1); }

bool CZPK_Output::DebugStatus(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Emit(Kind::DebugStatus, m_fpDebugStatus, format, args);
    va_end(args);
    return true;
}

#define VUZ_OUTPUT_NOTICE(Name, kind, slot) \
    void CZPK_Output::Name()                \
    {                                       \
        if (!Keep(kind) && slot)            \
            slot();                         \
    }

VUZ_OUTPUT_NOTICE(Redraw, Kind::Redraw, m_fpRedraw)
VUZ_OUTPUT_NOTICE(LayerChange, Kind::LayerChange, m_fpLayerChange)
VUZ_OUTPUT_NOTICE(StepProgressBar, Kind::StepProgressBar, m_fpStepProgressBar)
VUZ_OUTPUT_NOTICE(RemoveProgressBar, Kind::RemoveProgressBar, m_fpRemoveProgressBar)

#undef VUZ_OUTPUT_NOTICE

void CZPK_Output::SetAnnotationText(const CZPK_String& text)
{
    if (!Keep(Kind::SetAnnotationText, text.GetString()) && m_fpSetAnnotationText)
        m_fpSetAnnotationText(text);
}

void CZPK_Output::ShowProgressBar(int32_t minimum, int32_t maximum, int32_t step)
{
    if (!Keep(Kind::ShowProgressBar, nullptr, minimum, maximum, step) && m_fpShowProgressBar)
        m_fpShowProgressBar(minimum, maximum, step);
}

void CZPK_Output::Beep()
{
    if (Keep(Kind::Beep))
        return;
    const BeepTickFunction tick = g_beepTick.load();
    const uint32_t now = tick ? tick() : platform::win::GetTickCount();
    // Measured as a difference, so the rule holds across the tick's wrap at 2^32.
    if (now - g_lastBeepTick.load(std::memory_order_relaxed) <= 2000u)
        return;
    g_lastBeepTick.store(now, std::memory_order_relaxed);
    if (const BeepSoundFunction sound = g_beepSound.load())
        sound();
    else
        platform::win::MessageBeep(0xFFFFFFFFu);
}

void CZPK_Output::DebugLibrarySetFile(const char* name) { m_DebugLibraryFile = name ? name : ""; }

void CZPK_Output::DebugLibrary(const char* format, ...)
{
    if (m_DebugLibraryFile.empty())
        return;
    char buffer[kDebugLibraryBufferSize];
    va_list args;
    va_start(args, format);
    FormatBounded(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (Keep(Kind::DebugLibrary, buffer))
        return;
    // Appended in one write; a file that is a link is refused.
    platform::file::AppendText(m_DebugLibraryFile, std::string(buffer) + "\n");
}

void CZPK_Output::DebugLibraryTruncFile()
{
    if (!m_DebugLibraryFile.empty())
        FileTruncate(m_DebugLibraryFile.c_str());
}

void FileTruncate(const char* path)
{
    if (!path || !*path)
        return;
    // An empty file in its place, never through a link.
    platform::file::WriteWholeFile(path, "");
}

void CZPK_Output::FileTruncate(const char* path) { VUZ::FileTruncate(path); }

void CZPK_OutputRecord::Replay()
{
    std::vector<Entry> entries;
    entries.swap(m_entries);
    for (const Entry& e : entries) {
        CZPK_Output& c = *e.channel;
        const char* t = e.text.c_str();
        switch (e.kind) {
        case Kind::ShowText: c.ShowText("%s", t); break;
        case Kind::Warning: c.Warning("%s", t); break;
        case Kind::Error: c.Error("%s", t); break;
        case Kind::DebugOut: c.DebugOut("%s", t); break;
        case Kind::Test: c.TestOut("%s", t); break;
        case Kind::DebugStatus: c.DebugStatus("%s", t); break;
        case Kind::Redraw: c.Redraw(); break;
        case Kind::LayerChange: c.LayerChange(); break;
        case Kind::StepProgressBar: c.StepProgressBar(); break;
        case Kind::RemoveProgressBar: c.RemoveProgressBar(); break;
        case Kind::SetAnnotationText: c.SetAnnotationText(CZPK_String(t)); break;
        case Kind::ShowProgressBar: c.ShowProgressBar(e.values[0], e.values[1], e.values[2]); break;
        case Kind::Beep: c.Beep(); break;
        case Kind::DebugLibrary: c.DebugLibrary("%s", t); break;
        }
    }
}

CZPK_OutputCapture::CZPK_OutputCapture(CZPK_OutputRecord& record) noexcept : m_previous(t_capture)
{
    t_capture = &record;
}

CZPK_OutputCapture::~CZPK_OutputCapture() { t_capture = m_previous; }

void SetBeepTickFunction(BeepTickFunction tick) noexcept { g_beepTick.store(tick); }

void SetBeepSoundFunction(BeepSoundFunction sound) noexcept { g_beepSound.store(sound); }

std::string PrintableText(const std::string& text)
{
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\n')
            shown += "\\n";
        else if (c == '\r')
            shown += "\\r";
        else if ((u < 0x20 && c != '\t') || u == 0x7f) {
            static const char kHex[] = "0123456789abcdef";
            ((shown += "\\x") += kHex[u >> 4]) += kHex[u & 15];
        } else
            shown += c;
    }
    return shown;
}

} // namespace VUZ
