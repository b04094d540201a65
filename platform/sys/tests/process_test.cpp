#include "platform/sys/process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>

namespace ps = platform::sys;

namespace {

TEST(Process, ExitCodesMissingProgramAndTimeout)
{
    struct Case {
        const char* line;
        int exit;
    };
    for (Case c : {Case{"true", 0}, Case{"false", 1}, Case{"sh -c \"exit 7\"", 7}}) {
        auto p = ps::StartProcess(c.line);
        ASSERT_NE(p, nullptr) << c.line;
        EXPECT_EQ(p->Wait(60000), ps::WaitResult::Ended) << c.line;
        EXPECT_EQ(p->ExitCode(), c.exit) << c.line;
    }
    EXPECT_EQ(ps::StartProcess("no-such-program-vuz"), nullptr);
    EXPECT_EQ(ps::StartProcess("   "), nullptr);

    auto sleeper = ps::StartProcess("sleep 5");
    ASSERT_NE(sleeper, nullptr);
    EXPECT_EQ(sleeper->Wait(200), ps::WaitResult::TimedOut);
    EXPECT_EQ(kill(sleeper->Pid(), 0), 0); // still running
    EXPECT_EQ(sleeper->ExitCode(), -1);
    kill(sleeper->Pid(), SIGKILL);
    EXPECT_EQ(sleeper->Wait(60000), ps::WaitResult::Ended);
    EXPECT_EQ(sleeper->ExitCode(), 128 + SIGKILL);
}

TEST(Process, CommandLineSplitting)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* line;
        V args;
    };
    const Case cases[] = {
        {"a \"b c\" d", {"a", "b c", "d"}},  {R"(a\\\"b)", {"a\\\"b"}}, // 3 backslashes: one, then a literal quote
        {R"("a\\" b)", {"a\\", "b"}},                                   // 2: one, and the quote closes
        {R"(a\b c\\d)", {"a\\b", "c\\\\d"}},                            // not before a quote: literal
        {R"(\\\\"x y")", {"\\\\x y"}},                                  // 4: two, the quote opens
        {"  x\t\"\"  ", {"x", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ps::SplitCommandLine(c.line), c.args) << c.line;
}

TEST(Process, NotepadMapsToTheEditorAndIsNotStartedHeadless)
{
    setenv("VISUAL", "myeditor", 1);
    EXPECT_EQ(ps::MapEditor("notepad.exe my home/halvo.ini"),
              (std::vector<std::string>{"myeditor", "my home/halvo.ini"}));
    EXPECT_EQ(ps::MapEditor("NOTEPAD.EXE \"a b.ini\""), (std::vector<std::string>{"myeditor", "a b.ini"}));
    unsetenv("VISUAL");
    const char* display = std::getenv("DISPLAY");
    std::string saved = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(ps::StartProcess("notepad.exe halvo.ini"), nullptr);
    if (!saved.empty())
        setenv("DISPLAY", saved.c_str(), 1);
}

TEST(Uuid, SequentialIdentifiers)
{
    std::string a = ps::NewSequentialUuid(), b = ps::NewSequentialUuid();
    ASSERT_EQ(a.size(), 36u);
    EXPECT_NE(a, b);
    for (size_t i = 0; i < a.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(a[i], '-');
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(a[i])) &&
                        !std::isupper(static_cast<unsigned char>(a[i])));
    }
    EXPECT_EQ(a[14], '1');
}

} // namespace

namespace {

namespace pw = platform::win;

// The handle form that the run-process utility waits on through the event layer's calls.
TEST(ProcessHandle, WaitExitCodeAndClose)
{
    struct Case {
        const char* line;
        uint32_t exit;
    };
    for (Case c : {Case{"true", 0}, Case{"false", 1}}) {
        pw::HANDLE h = ps::CreateProcessHandle(c.line);
        ASSERT_NE(h, nullptr) << c.line;
        EXPECT_EQ(pw::WaitForSingleObject(h, pw::INFINITE), pw::WAIT_OBJECT_0) << c.line;
        uint32_t code = 99;
        EXPECT_TRUE(ps::GetExitCodeProcess(h, &code));
        EXPECT_EQ(code, c.exit) << c.line;
        EXPECT_TRUE(pw::CloseHandle(h));
        EXPECT_FALSE(ps::GetExitCodeProcess(h, &code)); // closed
    }
    EXPECT_EQ(ps::CreateProcessHandle("no-such-program-vuz"), nullptr);

    pw::HANDLE sleeper = ps::CreateProcessHandle("sleep 5");
    ASSERT_NE(sleeper, nullptr);
    EXPECT_EQ(pw::WaitForSingleObject(sleeper, 200), pw::WAIT_TIMEOUT);
    uint32_t code = 0;
    EXPECT_TRUE(ps::GetExitCodeProcess(sleeper, &code));
    EXPECT_EQ(code, ps::STILL_ACTIVE);
    pw::HANDLE both[2] = {sleeper, pw::CreateEvent(true, true)};
    EXPECT_EQ(pw::WaitForMultipleObjects(2, both, 0), pw::WAIT_FAILED); // any-of waits take events only
    EXPECT_TRUE(pw::CloseHandle(both[1]));
    EXPECT_TRUE(pw::CloseHandle(sleeper)); // the child runs on and is reaped when it ends
}

TEST(Adapters, InjectedAndRealLists)
{
    const std::vector<ps::Adapter> injected = {{"eth0", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}},
                                               {"wlan0", {0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x01}}};
    platform::test::Adapters(injected);
    auto got = ps::GetAdaptersInfo();
    ASSERT_EQ(got.size(), injected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].name, injected[i].name);
        EXPECT_EQ(got[i].address, injected[i].address);
    }
    platform::test::RealAdapters();
    got = ps::GetAdaptersInfo();
    EXPECT_LE(got.size(), 16u);
    for (const auto& a : got) {
        EXPECT_NE(a.name, "lo");
        EXPECT_EQ(a.address.size(), 6u) << a.name;
    }
}

} // namespace
