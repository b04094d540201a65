#include "platform/clipboard/clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "platform/win/win_dialogs.h"

namespace pc = platform::clip;

namespace {

pc::HGLOBAL Block(const void* bytes, size_t n)
{
    pc::HGLOBAL h = pc::GlobalAlloc(pc::GMEM_MOVEABLE, n);
    std::memcpy(pc::GlobalLock(h), bytes, n);
    pc::GlobalUnlock(h);
    return h;
}

TEST(Clipboard, FormatsAndRoundTrips)
{
    uint32_t a = pc::RegisterClipboardFormatA("TavimoreClipboardVUV");
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(pc::RegisterClipboardFormatA("TavimoreClipboardVUV"), a);
    uint32_t b = pc::RegisterClipboardFormatA("OtherFormat");
    EXPECT_NE(a, b);
    EXPECT_GE(b, 0xC000u);

    ASSERT_TRUE(pc::OpenClipboard(nullptr));
    ASSERT_TRUE(pc::EmptyClipboard());
    const uint8_t bytes[] = {6, 0, 0, 0, 'a', 'b'};
    ASSERT_NE(pc::SetClipboardData(a, Block(bytes, sizeof bytes)), nullptr);
    ASSERT_NE(pc::SetClipboardData(pc::CF_TEXT, Block("hi", 3)), nullptr);
    ASSERT_TRUE(pc::CloseClipboard());

    EXPECT_TRUE(pc::IsClipboardFormatAvailable(a));
    EXPECT_TRUE(pc::IsClipboardFormatAvailable(pc::CF_TEXT));
    EXPECT_FALSE(pc::IsClipboardFormatAvailable(b));
    ASSERT_TRUE(pc::OpenClipboard(nullptr));
    pc::HGLOBAL h = pc::GetClipboardData(a);
    ASSERT_NE(h, nullptr);
    // The true size lets a reader refuse a stored count above size - 4.
    EXPECT_EQ(pc::GlobalSize(h), sizeof bytes);
    EXPECT_EQ(std::memcmp(pc::GlobalLock(h), bytes, sizeof bytes), 0);
    pc::GlobalUnlock(h);
    EXPECT_STREQ(static_cast<const char*>(pc::GlobalLock(pc::GetClipboardData(pc::CF_TEXT))), "hi");
    EXPECT_EQ(pc::GetClipboardData(b), nullptr);
    EXPECT_NE(platform::win::GetLastError(), 0u);
    ASSERT_TRUE(pc::CloseClipboard());
}

TEST(Clipboard, OneHolderAtATimeAndInjectedFailures)
{
    ASSERT_TRUE(pc::OpenClipboard(nullptr));
    bool otherOpened = true;
    uint32_t otherError = 0;
    std::thread t([&] {
        otherOpened = pc::OpenClipboard(nullptr);
        otherError = platform::win::GetLastError();
    });
    t.join();
    EXPECT_FALSE(otherOpened);
    EXPECT_NE(otherError, 0u);
    char text[128] = {};
    EXPECT_GT(platform::win::FormatMessageA(otherError, text, sizeof text), 0u);
    ASSERT_TRUE(pc::CloseClipboard());
    EXPECT_FALSE(pc::CloseClipboard()); // not open

    platform::test::FailClipboardCalls(1, 5);
    EXPECT_FALSE(pc::OpenClipboard(nullptr));
    EXPECT_EQ(platform::win::GetLastError(), 5u);
    EXPECT_TRUE(pc::OpenClipboard(nullptr));
    EXPECT_TRUE(pc::CloseClipboard());
}

} // namespace
