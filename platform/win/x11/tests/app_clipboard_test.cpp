// What the application exchanges with other clients on the desktop: the clipboard's text and
// large blocks, files dropped by another client, a typed answer and a paste into the input line,
// and entities copied in another instance of the program.
#include "platform/win/x11/tests/app_fixture.h"

#include <unistd.h>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/System/Globals.h"
#include "VUZ/Viewport/tests/input_fixture.h"
#include "VUZ/Window/VUZ_CommandWindow.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/clipboard/clipboard.h"
#include "platform/win/platform_init.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialogs.h"
#include "testing/beside_test.h"

using namespace VUZ;

namespace {

namespace pc = platform::clip;

// What a Paste gives on this thread: the block's bytes, or none.
bool Paste(uint32_t format, std::vector<uint8_t>* out)
{
    if (!pc::OpenClipboard(nullptr))
        return false;
    pc::HGLOBAL block = pc::GetClipboardData(format);
    if (block != nullptr) {
        const auto* p = static_cast<const uint8_t*>(pc::GlobalLock(block));
        out->assign(p, p + pc::GlobalSize(block));
        pc::GlobalUnlock(block);
    }
    pc::CloseClipboard();
    return block != nullptr;
}

void Copy(const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& formats)
{
    ASSERT_TRUE(pc::OpenClipboard(nullptr));
    pc::EmptyClipboard();
    for (const auto& [format, bytes] : formats) {
        pc::HGLOBAL block = pc::GlobalAlloc(pc::GMEM_MOVEABLE, bytes.size());
        std::memcpy(pc::GlobalLock(block), bytes.data(), bytes.size());
        pc::GlobalUnlock(block);
        pc::SetClipboardData(format, block);
    }
    pc::CloseClipboard();
}

} // namespace

TEST_F(X11App, ClipboardCarriesTextAndLargeBlocksBetweenClientsAndSurvivesASilentOwner)
{
    const uint32_t vuv = pc::RegisterClipboardFormatA("TavimoreClipboardVUV");
    const Atom clipboard = XInternAtom(xs->Dpy(), "CLIPBOARD", False);
    const std::string dir = std::filesystem::temp_directory_path() / ("vuz_clip_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::vector<uint8_t> big(300 * 1024);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint8_t>((i * 7919) >> 3);
    std::ofstream(dir + "/big", std::ios::binary).write(reinterpret_cast<const char*>(big.data()), big.size());

    // Runs a program while this thread serves the window thread's messages.
    auto runServing = [&](const std::vector<std::string>& argv) {
        std::atomic<int> code{-2};
        std::thread t([&] { code = xs->Run(argv); });
        PumpUntil([&] { return code.load() != -2; }, 15000);
        t.join();
        return code.load();
    };
    // Pastes on a worker while this thread serves: the window thread is never blocked by it.
    auto pasteOnWorker = [&](uint32_t format, std::vector<uint8_t>* out) {
        std::atomic<int> got{-1};
        std::thread t([&] { got = Paste(format, out) ? 1 : 0; });
        EXPECT_TRUE(PumpUntil([&] { return got.load() != -1; }, 10000));
        t.join();
        return got.load() == 1;
    };

    // Text another client put on the clipboard.
    ASSERT_EQ(runServing({"sh", "-c", "printf 'from xclip' | xclip -selection clipboard"}), 0);
    ASSERT_TRUE(PumpUntil([&] {
        const ::Window owner = XGetSelectionOwner(xs->Dpy(), clipboard);
        return owner != None && owner != frame;
    }));
    std::vector<uint8_t> text;
    ASSERT_TRUE(pasteOnWorker(pc::CF_TEXT, &text));
    EXPECT_EQ(std::string(text.begin(), text.end()), std::string("from xclip", 11)); // with its terminator

    // Our copy: text and a block larger than one request, which goes in pieces.
    Copy({{pc::CF_TEXT, {'o', 'u', 'r', 's', 0}}, {vuv, big}});
    EXPECT_EQ(runServing({"sh", "-c", "xclip -o -selection clipboard > " + dir + "/text"}), 0);
    EXPECT_EQ(ReadFile(dir + "/text"), "ours");
    EXPECT_EQ(runServing({"sh", "-c", "xclip -o -selection clipboard -t TavimoreClipboardVUV > " + dir + "/out"}), 0);
    EXPECT_EQ(ReadFile(dir + "/out"), ReadFile(dir + "/big"));

    // The same large block from another client.
    ASSERT_EQ(runServing({"sh", "-c", "xclip -selection clipboard -t TavimoreClipboardVUV < " + dir + "/big"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return XGetSelectionOwner(xs->Dpy(), clipboard) != frame; }));
    std::vector<uint8_t> back;
    ASSERT_TRUE(pasteOnWorker(vuv, &back));
    EXPECT_EQ(back, big);

    // An owner that never answers: the paste gives nothing after its time-out.
    const ::Window silent = XCreateSimpleWindow(xs->Dpy(), DefaultRootWindow(xs->Dpy()), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(xs->Dpy(), clipboard, silent, CurrentTime);
    xs->Flush();
    ASSERT_TRUE(PumpUntil([&] { return XGetSelectionOwner(xs->Dpy(), clipboard) == silent; }));
    std::vector<uint8_t> none;
    EXPECT_FALSE(pasteOnWorker(pc::CF_TEXT, &none));
    EXPECT_TRUE(none.empty());
    XDestroyWindow(xs->Dpy(), silent);
    xs->Flush();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST_F(X11App, FilesDroppedByAnotherClientReachTheDropHandlerAsPaths)
{
    Display* d = xs->Dpy();
    auto atom = [&](const char* name) { return XInternAtom(d, name, False); };
    const ::Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, atom("XdndSelection"), source, CurrentTime);
    auto send = [&](const char* type, long l1, long l2, long l3, long l4) {
        px::SendClientMessage(d, frame, atom(type), {static_cast<long>(source), l1, l2, l3, l4});
    };
    const std::string list = "file:///tmp/some%20dir/a%23b.stl\r\n# a comment\r\nhttp://example.com/x.stl\r\n";
    bool accepted = false;
    bool finished = false;
    // The drag source's side: the target's status and finish, and its request for the list.
    auto serve = [&] {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == ClientMessage && e.xclient.message_type == atom("XdndStatus"))
                accepted = (e.xclient.data.l[1] & 1) != 0;
            else if (e.type == ClientMessage && e.xclient.message_type == atom("XdndFinished"))
                finished = true;
            else if (e.type == SelectionRequest) {
                const XSelectionRequestEvent& r = e.xselectionrequest;
                XChangeProperty(d, r.requestor, r.property, r.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
                XEvent n{};
                n.xselection.type = SelectionNotify;
                n.xselection.requestor = r.requestor;
                n.xselection.selection = r.selection;
                n.xselection.target = r.target;
                n.xselection.property = r.property;
                n.xselection.time = r.time;
                XSendEvent(d, r.requestor, False, NoEventMask, &n);
                XFlush(d);
            }
        }
    };
    // Each dropped entry reaches the import as one name; neither file exists here.
    auto reported = [&](const std::string& name) {
        for (int i = 0; i < app->Lines(); ++i)
            if (app->Line(i).find("Cannot read file " + name) != std::string::npos)
                return true;
        return false;
    };
    send("XdndEnter", 5L << 24, static_cast<long>(atom("text/uri-list")), 0, 0);
    send("XdndPosition", 0, (100L << 16) | 100L, CurrentTime, static_cast<long>(atom("XdndActionCopy")));
    ASSERT_TRUE(PumpUntil([&] {
        serve();
        return accepted;
    }));
    send("XdndDrop", 0, CurrentTime, 0, 0);
    ASSERT_TRUE(PumpUntil([&] {
        serve();
        return finished && reported("http://example.com/x.stl");
    }));
    EXPECT_TRUE(reported("/tmp/some dir/a#b.stl"));
    XDestroyWindow(d, source);
    xs->Flush();
}

TEST(X11Drop, UriListEntriesBecomePaths)
{
    struct Case {
        const char* list;
        std::vector<std::string> paths;
    } const cases[] = {
        {"file:///a/b.stl\r\n", {"/a/b.stl"}},
        {"file://host/a%20b/c%2Fd.vuv", {"/a b/c/d.vuv"}},
        {"file:///x%zz%4", {"/x%zz%4"}},         // broken escapes stay as they are
        {"file:///nul%00here", {"/nul%00here"}}, // no zero inside a path
        {"# only a comment\r\n\r\n", {}},
        {"file://nohost", {"file://nohost"}},
        {"ftp://h/f\nfile:///g", {"ftp://h/f", "/g"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(px::DroppedPaths(c.list), c.paths) << c.list;
}

TEST_F(X11App, TypedAnswerReachesAWaitingPromptAndPasteFillsTheInputLine)
{
    CZPK_CommandWindow& console = VUZ::Window.GetCommandWindow();
    // The prompt runs its own loop on this thread: the user types from a thread of theirs.
    std::atomic<bool> typed{false};
    std::thread user([&] {
        if (xs->WaitFor([&] { return vuz_app.IsPromptActive(); }, 10000)) {
            xs->Type("20");
            xs->Tap("Return");
            typed = true;
        } else {
            pw::PostMessageA(console.GetHwnd(), pw::WM_CHAR, 13, 0); // let the prompt go
        }
    });
    const int answer = Input.GetInt("Iterations");
    user.join();
    EXPECT_TRUE(typed.load());
    EXPECT_EQ(answer, 20);
    EXPECT_EQ(app->Line(app->Lines() - 1), "Iterations: 20");

    // Text another client put on the clipboard arrives in the input line with Ctrl+V.
    std::atomic<int> code{-2};
    std::thread clip([&] { code = xs->Run({"sh", "-c", "printf 'pasted text' | xclip -selection clipboard"}); });
    ASSERT_TRUE(PumpUntil([&] { return code.load() != -2; }, 15000));
    clip.join();
    ASSERT_EQ(code.load(), 0);
    const Atom clipboard = XInternAtom(xs->Dpy(), "CLIPBOARD", False);
    ASSERT_TRUE(PumpUntil([&] {
        const ::Window owner = XGetSelectionOwner(xs->Dpy(), clipboard);
        return owner != None && owner != frame;
    }));
    xs->Key("Control_L", true);
    xs->Tap("v");
    xs->Key("Control_L", false);
    EXPECT_TRUE(PumpUntil([&] { return std::string(console.GetInputLine().GetString()) == "pasted text"; }, 10000))
        << console.GetInputLine().GetString();
}

namespace {

// A binary STL of one triangle.
void WriteTriangle(const std::string& path, float shift)
{
    std::ofstream out(path, std::ios::binary);
    const char header[80] = {};
    out.write(header, sizeof header);
    const uint32_t count = 1;
    out.write(reinterpret_cast<const char*>(&count), 4);
    const float values[12] = {0, 0, 1, shift, 0, 0, shift + 1, 0, 0, shift, 1, 0};
    out.write(reinterpret_cast<const char*>(values), sizeof values);
    const uint16_t attributes = 0;
    out.write(reinterpret_cast<const char*>(&attributes), 2);
}

int RealEntityCount()
{
    CEntityListAll<CRealEntity> all;
    return all.Size();
}

} // namespace

TEST_F(X11App, EntitiesCopiedInAnotherInstancePasteHere)
{
    const std::string dir = std::filesystem::temp_directory_path() / ("vuz_two_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    WriteTriangle(dir + "/a.stl", 0.0f);
    WriteTriangle(dir + "/b.stl", 5.0f);
    std::ofstream(dir + "/copy.csf") << "SetSleepInterval 0\nFileImport " << dir << "/a.stl\nFileImport " << dir
                                     << "/b.stl\nEditSelectAllEntities\n";
    const std::string title = Info.GetApplicationName();
    const pid_t other = xs->Spawn(
        {"env", "HOME=" + dir, suite_testing::BesideTest(VUZ_HOST_PROGRAM), "--x11", dir + "/copy.csf"}, dir);
    ASSERT_GT(other, 0);
    unsigned long second = 0;
    ASSERT_TRUE(PumpUntil([&] { return (second = xs->FindClient(title, frame)) != 0; }, 20000));

    // Ctrl+C in the other instance once it has its two triangulations selected; it then owns the clipboard.
    const Atom clipboard = XInternAtom(xs->Dpy(), "CLIPBOARD", False);
    const std::string id = std::to_string(second);
    bool owned = false;
    for (int attempt = 0; attempt < 20 && !owned; ++attempt) {
        xs->Run({"xdotool", "windowactivate", "--sync", id});
        if (!PumpUntil([&] { return xs->HasFocus(second); }, 2000))
            continue;
        xs->Key("Control_L", true);
        xs->Tap("c");
        xs->Key("Control_L", false);
        owned = PumpUntil([&] { return XGetSelectionOwner(xs->Dpy(), clipboard) == second; }, 1000);
    }
    ASSERT_TRUE(owned);

    // Ctrl+V here makes the two entities of the other instance.
    const int before = RealEntityCount();
    xs->Run({"xdotool", "windowactivate", "--sync", std::to_string(frame)});
    ASSERT_TRUE(PumpUntil([&] { return xs->HasFocus(frame); }));
    xs->Key("Control_L", true);
    xs->Tap("v");
    xs->Key("Control_L", false);
    EXPECT_TRUE(PumpUntil([&] { return RealEntityCount() == before + 2; }, 10000)) << RealEntityCount() - before;

    xs->Run({"wmctrl", "-i", "-c", id});
    EXPECT_EQ(x_test::WaitExit(other, 20000), 0);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
