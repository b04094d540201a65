#include "VUZ/Misc/VUZ_Output.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "platform/win/win_debug.h"
#include "platform/win/win_sound.h"
#include "platform/win/win_thread.h"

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

bool Emit(CZPK_Output::TextHandler handler, const char* format, va_list args)
{
    // One byte beyond the text's buffer for the end of line of the fallback.
    char buffer[CZPK_Output::kTextBufferSize + 1];
    const size_t length = FormatBounded(buffer, CZPK_Output::kTextBufferSize, format, args);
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

} // namespace

#define VUZ_OUTPUT_TEXT_OPERATION(Name, slot)                                                      \
    bool CZPK_Output::Name(const char* format, ...)                                                \
    {                                                                                              \
        va_list args;                                                                              \
        va_start(args, format);                                                                    \
        const bool handled = Emit(slot, format, args);                                             \
        va_end(args);                                                                              \
        return handled;                                                                            \
    }

VUZ_OUTPUT_TEXT_OPERATION(ShowText, m_fpShowText)
VUZ_OUTPUT_TEXT_OPERATION(Warning, m_fpWarning)
VUZ_OUTPUT_TEXT_OPERATION(Error, m_fpError)
VUZ_OUTPUT_TEXT_OPERATION(DebugOut, m_fpDebugOut)

#undef VUZ_OUTPUT_TEXT_OPERATION

namespace {
std::atomic<int32_t> g_testTexts{0};
} // namespace

int32_t TestChannelTextCount() noexcept
{
    return g_testTexts.load();
}

bool CZPK_Output::TestOut(const char* format, ...)
{
    g_testTexts.fetch_add(1);
    va_list args;
    va_start(args, format);
    const bool handled = Emit(m_fpTest, format, args);
    va_end(args);
    return handled;
}

bool CZPK_Output::DebugStatus(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Emit(m_fpDebugStatus, format, args);
    va_end(args);
    return true;
}

void CZPK_Output::Redraw()
{
    if (m_fpRedraw)
        m_fpRedraw();
}

void CZPK_Output::LayerChange()
{
    if (m_fpLayerChange)
        m_fpLayerChange();
}

void CZPK_Output::StepProgressBar()
{
    if (m_fpStepProgressBar)
        m_fpStepProgressBar();
}

void CZPK_Output::RemoveProgressBar()
{
    if (m_fpRemoveProgressBar)
        m_fpRemoveProgressBar();
}

void CZPK_Output::SetAnnotationText(const CZPK_String& text)
{
    if (m_fpSetAnnotationText)
        m_fpSetAnnotationText(text);
}

void CZPK_Output::ShowProgressBar(int32_t minimum, int32_t maximum, int32_t step)
{
    if (m_fpShowProgressBar)
        m_fpShowProgressBar(minimum, maximum, step);
}

void CZPK_Output::Beep()
{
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

void CZPK_Output::DebugLibrarySetFile(const char* name)
{
    m_DebugLibraryFile = name ? name : "";
}

void CZPK_Output::DebugLibrary(const char* format, ...)
{
    if (m_DebugLibraryFile.empty())
        return;
    char buffer[kDebugLibraryBufferSize];
    va_list args;
    va_start(args, format);
    FormatBounded(buffer, sizeof(buffer), format, args);
    va_end(args);
    std::FILE* file = std::fopen(m_DebugLibraryFile.c_str(), "a");
    if (!file)
        return;
    std::fprintf(file, "%s\n", buffer);
    std::fclose(file);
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
    if (std::FILE* file = std::fopen(path, "w"))
        std::fclose(file);
}

void CZPK_Output::FileTruncate(const char* path)
{
    VUZ::FileTruncate(path);
}

void SetBeepTickFunction(BeepTickFunction tick) noexcept
{
    g_beepTick.store(tick);
}

void SetBeepSoundFunction(BeepSoundFunction sound) noexcept
{
    g_beepSound.store(sound);
}

} // namespace VUZ
