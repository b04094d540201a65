#include "platform/clipboard/clipboard.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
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

// Opens the clipboard and finds the block in the format, at its true size, and the text.
void ExpectHeld(uint32_t format, const uint8_t* bytes, size_t size, const char* text)
{
    ASSERT_TRUE(pc::OpenClipboard(nullptr));
    pc::HGLOBAL h = pc::GetClipboardData(format);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(pc::GlobalSize(h), size);
    EXPECT_EQ(std::memcmp(pc::GlobalLock(h), bytes, size), 0);
    pc::GlobalUnlock(h);
    EXPECT_STREQ(static_cast<const char*>(pc::GlobalLock(pc::GetClipboardData(pc::CF_TEXT))), text);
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
    // The true size lets a reader refuse a stored count above size - 4.
    ASSERT_NO_FATAL_FAILURE(ExpectHeld(a, bytes, sizeof bytes, "hi"));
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

// A child process sets the blocks in the shared folder; the parent reads them, and the files
// are private to the user.
TEST(Clipboard, SharedFolderExchangesBetweenProcesses)
{
    const std::string root = ::testing::TempDir() + "clip-" + std::to_string(getpid());
    std::filesystem::create_directories(root);
    setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    setenv("VUZ_SHARED_CLIPBOARD", "1", 1);
    const uint32_t fmt = pc::RegisterClipboardFormatA("SharedTestFormat");
    const uint8_t bytes[] = {3, 0, 0, 0, 'x', 'y', 'z'};

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool ok = pc::OpenClipboard(nullptr) && pc::EmptyClipboard() &&
                  pc::SetClipboardData(fmt, Block(bytes, sizeof bytes)) != nullptr &&
                  pc::SetClipboardData(pc::CF_TEXT, Block("hello", 6)) != nullptr && pc::CloseClipboard();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_TRUE(pc::IsClipboardFormatAvailable(fmt));
    ASSERT_NO_FATAL_FAILURE(ExpectHeld(fmt, bytes, sizeof bytes, "hello"));

    int files = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(root)) {
        struct stat st {};
        ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
        if (S_ISREG(st.st_mode)) {
            ++files;
            EXPECT_EQ(st.st_mode & 0777, 0600u) << e.path();
        } else {
            EXPECT_EQ(st.st_mode & 0077, 0u) << e.path(); // the folder is the user's alone
        }
    }
    EXPECT_EQ(files, 3); // two formats and the lock

    ASSERT_TRUE(pc::EmptyClipboard());
    EXPECT_FALSE(pc::IsClipboardFormatAvailable(fmt));
    ASSERT_TRUE(pc::CloseClipboard());
    unsetenv("VUZ_SHARED_CLIPBOARD");
    unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(root);
}

} // namespace
