/*
 * Tests the system services: modules, performance counters, files and folders, thread priority,
 * local time and the tick count. The tests are independent of each other; those that change
 * process-wide state, such as the current folder or the clock, put it back.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/win_dialogs.h"
#include "platform/win/win_system.h"
#include "platform/win/win_test.h"
#include "platform/win/win_thread.h"
#include "platform/win/win_version.h"

namespace pw = platform::win;
namespace fs = std::filesystem;

TEST(SystemServices, ModulesByName)
{
    EXPECT_NE(pw::GetModuleHandleA(nullptr), nullptr);
    pw::HMODULE libc = pw::GetModuleHandleA("libc.so.6");
    ASSERT_NE(libc, nullptr);
    EXPECT_EQ(pw::GetModuleHandleA("C.DLL"), libc); // the Windows name of the same module
    char path[4096];
    ASSERT_GT(pw::GetModuleFileName(libc, path, sizeof path), 0u);
    EXPECT_NE(std::string(path).find("libc.so"), std::string::npos);
    EXPECT_EQ(pw::GetModuleHandleA("VUZ.dll"), nullptr); // not loaded by this program
    EXPECT_EQ(pw::GetModuleHandleA("nosuch.dll"), nullptr);
}

TEST(SystemServices, CountersRecordTheirPaths)
{
    pw::PDH_HQUERY q = nullptr;
    ASSERT_EQ(pw::PdhOpenQueryA(nullptr, 0, &q), 0);
    pw::PDH_HCOUNTER c = nullptr;
    EXPECT_EQ(pw::PdhAddCounterA(q, "\\\\host\\Memory\\Committed Bytes", 0, &c), 0);
    EXPECT_EQ(pw::PdhCounterPaths(q), (std::vector<std::string>{"\\\\host\\Memory\\Committed Bytes"}));
    EXPECT_EQ(pw::PdhCloseQuery(q), 0);
    // q keeps its old value after closing; closing or using it again has to report an error.
    EXPECT_NE(pw::PdhCloseQuery(q), 0);
    EXPECT_NE(pw::PdhAddCounterA(q, "x", 0, &c), 0);
}

TEST(SystemServices, FoldersFilesAndSharedAppend)
{
    const fs::path dir = fs::temp_directory_path() / ("win_sys_" + std::to_string(getpid()));
    fs::remove_all(dir);
    ASSERT_TRUE(pw::CreateDirectoryA(dir.c_str(), nullptr));
    EXPECT_FALSE(pw::CreateDirectoryA(dir.c_str(), nullptr));
    // The error number is the system's own errno value, here EEXIST, and FormatMessageA gives the
    // same text as strerror.
    EXPECT_EQ(pw::GetLastError(), static_cast<uint32_t>(EEXIST));
    char text[128];
    EXPECT_GT(pw::FormatMessageA(EEXIST, text, sizeof text), 0u);
    EXPECT_STREQ(text, std::strerror(EEXIST));
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const std::string before = fs::current_path().string();
    char small[2];
    // A buffer that is too small yields the size needed, with the NUL. On success the length comes
    // without it, which is why cwd is cut to the returned length below.
    EXPECT_EQ(pw::GetCurrentDirectoryA(sizeof small, small), before.size() + 1);
    ASSERT_TRUE(pw::SetCurrentDirectoryA(dir.c_str()));
    char cwd[4096];
    EXPECT_EQ(std::string(cwd, pw::GetCurrentDirectoryA(sizeof cwd, cwd)), fs::current_path().string());
    // Go back before the folder is removed, or later tests would run in a folder that no longer
    // exists.
    ASSERT_TRUE(pw::SetCurrentDirectoryA(before.c_str()));

    // Four threads append 200 lines each to one file, 800 in all. A line is "EditDelete " (11
    // characters) and one digit, so 12; appends that mixed or overwrote each other would change a
    // length or the count.
    const std::string file = (dir / "script.csf").string();
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i)
                pw::AppendToFile(file.c_str(), "EditDelete " + std::to_string(t) + "\n");
        });
    for (auto& w : writers)
        w.join();
    std::ifstream in(file);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        EXPECT_EQ(line.rfind("EditDelete ", 0), 0u);
        EXPECT_EQ(line.size(), 12u);
    }
    EXPECT_EQ(lines, 800);
    EXPECT_TRUE(pw::DeleteFileA(file.c_str()));
    EXPECT_FALSE(pw::DeleteFileA(file.c_str()));
    fs::remove_all(dir);
}

TEST(SystemServices, PriorityLocalTimeAndTestClock)
{
    int before = 0;
    int after = 0;
    bool set = false;
    // Runs on a thread of its own, because an unprivileged thread may not be able to raise its
    // priority again. On Linux the nice value belongs to the thread, hence the thread id.
    std::thread([&] {
        const auto tid = static_cast<id_t>(syscall(SYS_gettid));
        before = getpriority(PRIO_PROCESS, tid);
        set = pw::SetThreadPriority(pw::THREAD_PRIORITY_BELOW_NORMAL);
        after = getpriority(PRIO_PROCESS, tid);
    }).join();
    // 19 is the highest nice value, so one step lower in priority can be seen only below it, for
    // example from 0 to 1.
    if (before < 19) {
        EXPECT_TRUE(set);
        EXPECT_EQ(after, before + 1);
    }
    EXPECT_TRUE(pw::SetThreadPriority(pw::THREAD_PRIORITY_NORMAL));

    pw::SYSTEMTIME t;
    pw::GetLocalTime(&t);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, while wYear is the full year.
    EXPECT_EQ(t.wYear, local.tm_year + 1900);
    EXPECT_GE(t.wMonth, 1);
    EXPECT_LE(t.wMonth, 12);
    EXPECT_LT(t.wMilliseconds, 1000);

    {
        // Replaces the tick count for this block only: 5000 + 2001 = 7001, and the end of the
        // scope restores the system's clock.
        platform::test::Clock clock(5000);
        EXPECT_EQ(pw::GetTickCount(), 5000u);
        clock.Advance(2001);
        EXPECT_EQ(platform::test::Clock::Tick(), 7001u);
    }
    EXPECT_NE(pw::GetTickCount(), 7001u); // back on the system's clock
}
