/*
 * Tests the hand-over of texts between processes through sockets in a run-time folder: finding a
 * window, sending it WM_COPYDATA, refusing bad requests and parsing the request bytes. The program
 * plays both sides. Spawn starts this same executable with an environment variable set, a static
 * object turns that copy into a listener, and Child reads through a pipe what the listener
 * printed. The HandOver fixture gives its tests a fresh folder, which spawned listeners inherit
 * through the environment, so both processes meet there.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/win/win_handover.h"
#include "platform/win/win_test.h"
#include "recorder.h"

extern char** environ;

using namespace wintest;
namespace pt = platform::test;

namespace {

// A copy of this program started with VUZ_TEST_LISTENER set owns a "VUZ_3D" window, says
// "ready" and prints every handed-over text on a line of its own until it is killed.
pw::LRESULT ListenerProc(pw::HWND w, uint32_t m, pw::WPARAM wp, pw::LPARAM lp)
{
    if (m == pw::WM_COPYDATA) {
        // %s prints up to the first NUL, so the sender has to count the terminator in cbData, as
        // SendText does by default.
        const auto* cds = reinterpret_cast<const pw::COPYDATASTRUCT*>(lp);
        std::printf("%lu %s\n", static_cast<unsigned long>(cds->dwData), static_cast<const char*>(cds->lpData));
        // stdout is a pipe in the child and so fully buffered; without the flush the parent would
        // keep waiting in Line().
        std::fflush(stdout);
        return 1;
    }
    return pw::DefWindowProcA(w, m, wp, lp);
}

// The constructor runs during static initialisation, so a listener copy enters its message loop
// before main and does not get to run the tests. Without the variable it returns at once.
struct ListenWhenAsked {
    ListenWhenAsked()
    {
        if (std::getenv("VUZ_TEST_LISTENER") == nullptr)
            return;
        pw::WNDCLASSEXA c;
        c.lpszClassName = "VUZ_3D";
        c.lpfnWndProc = &ListenerProc;
        pw::RegisterClassExA(&c);
        pw::HWND w = pw::CreateWindowExA(0, "VUZ_3D", "child", 0, 0, 0, 10, 10, nullptr, 0, nullptr, nullptr);
        std::printf("%s\n", w ? "ready" : "failed");
        std::fflush(stdout);
        pw::MSG m;
        while (pw::GetMessageA(&m, nullptr, 0, 0))
            pw::DispatchMessageA(&m);
        // Reached when GetMessageA returns 0 for WM_QUIT. Leaving here keeps the child from going
        // on to main.
        _exit(0);
    }
} s_listenWhenAsked;

// Owns one listener process and the read end of its output pipe. A copy would kill and close the
// same things twice, so pass it by reference.
struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;
    // Blocks until the child has written a line and returns it without its newline. An empty
    // string also stands for end of output or no stream.
    std::string Line()
    {
        char buf[512] = {};
        if (out == nullptr || std::fgets(buf, sizeof buf, out) == nullptr)
            return "";
        std::string s = buf;
        if (!s.empty() && s.back() == '\n')
            s.pop_back();
        return s;
    }
    void Kill()
    {
        // The test on pid matters: kill() with -1 would signal every process it may reach.
        // Resetting pid and out afterwards lets the destructor call this again after an explicit
        // Kill().
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
        if (out)
            std::fclose(out);
        out = nullptr;
    }
    ~Child() { Kill(); }
};

// Starts a listener whose standard output is the pipe and returns once it has said "ready", so its
// window exists by then. False means no pipe, no process, or a child that reported anything else.
bool Spawn(Child& c)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    // Set only around posix_spawn: the child gets a copy of the environment as it is at that
    // moment.
    setenv("VUZ_TEST_LISTENER", "1", 1);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    const int rc = posix_spawn(&c.pid, "/proc/self/exe", &fa, nullptr, argv, environ);
    unsetenv("VUZ_TEST_LISTENER");
    posix_spawn_file_actions_destroy(&fa);
    // The parent's copy of the write end has to go, or Line() would not see end of file when the
    // child dies.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return false;
    }
    c.out = fdopen(fds[0], "r");
    return c.Line() == "ready";
}

// Sends the text with dwData 100. The default extra of 1 counts the NUL behind c_str(): "abc" goes
// out as 4 bytes, and with extra 0 as 3 bytes without a terminator.
pw::LRESULT SendText(pw::HWND w, const std::string& text, uint32_t extra = 1)
{
    pw::COPYDATASTRUCT cds;
    cds.dwData = 100;
    cds.cbData = static_cast<uint32_t>(text.size() + extra);
    cds.lpData = text.c_str();
    return pw::SendMessageA(w, pw::WM_COPYDATA, 0, reinterpret_cast<pw::LPARAM>(&cds));
}

class HandOver : public ::testing::Test {
protected:
    void SetUp() override
    {
        runtime = FreshRuntimeDir();
        Recorder::Get().Clear();
    }
    void TearDown() override
    {
        // -1 ends the pretended peer user, also when a failed ASSERT left a test early.
        pt::SetHandOverPeerUid(-1);
        Recorder::Get().Clear();
    }
    std::string runtime;
};

} // namespace

TEST_F(HandOver, CopyDataReachesTheListenerAndBadRequestsFail)
{
    // Set before the host exists, because its thread reads the hook without a lock. 55 is an
    // answer that RecordingProc does not give by itself, so seeing it in the sender proves the
    // round trip.
    Recorder::Get().hook = [](pw::HWND, uint32_t m, uintptr_t, intptr_t) -> intptr_t {
        return m == pw::WM_COPYDATA ? 55 : 0;
    };
    pt::Host host("VUZ_3D", &RecordingProc);
    const std::string folder = pw::HandOverFolder();
    EXPECT_EQ(folder, runtime + "/vuz/");
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    pw::HWND remote = pt::FindRemoteWindow("VUZ_3D");
    ASSERT_NE(remote, nullptr);
    // The remote handle differs from the local one although both mean the same window, so the
    // sends below take the hand-over path.
    ASSERT_NE(remote, host.Window());
    EXPECT_EQ(SendText(remote, "C:\\scans\\case 7.stl"), 55);
    auto got = Recorder::Get().Of(pw::WM_COPYDATA);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].text, std::string("C:\\scans\\case 7.stl") + '\0');
    EXPECT_EQ(got[0].wParam, 0u);
    EXPECT_EQ(got[0].thread, host.ThreadId());

    // Refused: more than 64 KiB, no terminating NUL, a peer of another user.
    EXPECT_EQ(SendText(remote, std::string(70000, 'x')), 0);
    EXPECT_EQ(SendText(remote, "abc", 0), 0);
    pt::SetHandOverPeerUid(static_cast<long>(getuid()) + 1);
    EXPECT_EQ(SendText(remote, "abc"), 0);
    pt::SetHandOverPeerUid(-1);
    // Still the one message from the first send: none of the refused ones reached the procedure.
    EXPECT_EQ(Recorder::Get().Of(pw::WM_COPYDATA).size(), 1u);

    // The raw answers: 1 refused request, 2 refused peer.
    const std::string path = folder + "VUZ_3D." + std::to_string(getpid());
    // Starts as neither expected answer, so a status left unwritten would fail the check.
    uint32_t status = 9;
    const char text[] = "abc";
    // Length 3 leaves out the NUL of the 4-byte array, which makes the request a refused one.
    auto bad = pw::BuildHandOverRequest(pw::HandOverKind::CopyData, 100, text, 3);
    ASSERT_TRUE(pw::SendHandOverBytes(path, bad, &status, nullptr));
    EXPECT_EQ(status, 1u);
    pt::SetHandOverPeerUid(static_cast<long>(getuid()) + 1);
    ASSERT_TRUE(pw::SendHandOverBytes(path, pw::BuildHandOverRequest(pw::HandOverKind::Probe, 0, nullptr, 0), &status,
                                      nullptr));
    EXPECT_EQ(status, 2u);
    pt::SetHandOverPeerUid(-1);

    // Activation restores a minimised window and brings it forward.
    host.Run([&] { return static_cast<intptr_t>(pw::ShowWindow(host.Window(), pw::SW_MINIMIZE)); });
    EXPECT_TRUE(pw::SetForegroundWindow(remote));
    EXPECT_FALSE(pw::IsIconic(host.Window()));
    EXPECT_EQ(pw::GetForegroundWindow(), host.Window());
}

TEST_F(HandOver, FindWindowReachesTheNewestThatAnswers)
{
    Child older;
    Child newer;
    ASSERT_TRUE(Spawn(older));
    ASSERT_TRUE(Spawn(newer));
    pw::HWND w = pw::FindWindowA("VUZ_3D", nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(SendText(w, "to the newer"), 1);
    EXPECT_EQ(newer.Line(), "100 to the newer");

    // Built before Kill(), which resets pid to -1.
    const std::string newerSocket = runtime + "/vuz/VUZ_3D." + std::to_string(newer.pid);
    EXPECT_TRUE(std::filesystem::exists(newerSocket));
    newer.Kill(); // its socket stays behind, as after a crash
    EXPECT_TRUE(std::filesystem::exists(newerSocket));
    // This search meets the dead listener's socket first, removes the file and goes on to the
    // older window.
    w = pw::FindWindowA("VUZ_3D", nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(std::filesystem::exists(newerSocket));
    EXPECT_EQ(SendText(w, "to the older"), 1);
    EXPECT_EQ(older.Line(), "100 to the older");

    older.Kill();
    EXPECT_EQ(pw::FindWindowA("VUZ_3D", nullptr), nullptr);
}

// Starts from one valid request and spoils one thing at a time, then checks that the parser names
// that very reason. BuildHandOverRequest does not check its input, so it can also build the bad
// requests.
TEST(HandOverRequests, ParseTable)
{
    const char text[] = "file.stl";
    std::string why;
    pw::HandOverRequest r;
    auto ok = pw::BuildHandOverRequest(pw::HandOverKind::CopyData, 100, text, sizeof text);
    ASSERT_TRUE(pw::ParseHandOverRequest(ok.data(), ok.size(), r, &why)) << why;
    EXPECT_EQ(r.dataCode, 100u);
    EXPECT_EQ(r.data.size(), sizeof text);

    struct Case {
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // One byte less or more than the header's length says; both must be refused.
    const std::vector<uint8_t> cut(ok.begin(), ok.end() - 1);
    auto extra = ok;
    extra.push_back(0);
    auto magic = ok;
    magic[0] ^= 1;
    auto kind = ok;
    // Byte 4 lies in the request's kind, and 9 is not a known one.
    kind[4] = 9;
    // All zeros, so the data does end in a NUL and only its size, one byte over the limit, is
    // wrong.
    const std::vector<uint8_t> big(pw::kHandOverMaxData + 1, 0);
    Case cases[] = {
        {{1, 2, 3}, "short header"},
        {magic, "not a hand-over request"},
        {kind, "unknown request"},
        {cut, "length does not match"},
        {extra, "length does not match"},
        {pw::BuildHandOverRequest(pw::HandOverKind::CopyData, 100, "ab", 2), "data not NUL-terminated"},
        {pw::BuildHandOverRequest(pw::HandOverKind::CopyData, 100, nullptr, 0), "data not NUL-terminated"},
        {pw::BuildHandOverRequest(pw::HandOverKind::CopyData, 100, big.data(), static_cast<uint32_t>(big.size())),
         "more than 64 KiB"},
        {pw::BuildHandOverRequest(pw::HandOverKind::Probe, 0, "x", 1), "unexpected data"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(pw::ParseHandOverRequest(c.bytes.data(), c.bytes.size(), r, &why)) << c.reason;
        EXPECT_EQ(why, c.reason);
    }
}

// An existing folder with mode 0755 and a symbolic link both give an empty path. Once nothing is
// in the way, the folder is created and its path returned.
TEST(HandOverFolders, RefusesAFolderOpenToOthers)
{
    const std::string runtime = FreshRuntimeDir();
    std::filesystem::create_directories(runtime + "/vuz");
    ::chmod((runtime + "/vuz").c_str(), 0755);
    EXPECT_EQ(pw::HandOverFolder(), "");
    std::filesystem::remove(runtime + "/vuz");
    std::filesystem::create_directory_symlink("/tmp", runtime + "/vuz");
    EXPECT_EQ(pw::HandOverFolder(), "");
    // Removes the link itself, not the folder it points to; otherwise the last call would meet the
    // link again.
    std::filesystem::remove(runtime + "/vuz");
    EXPECT_EQ(pw::HandOverFolder(), runtime + "/vuz/");
}
