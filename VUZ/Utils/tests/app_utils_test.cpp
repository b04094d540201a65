/*
 * Runs the commands of CAppUtils against a simulated desktop and checks what they show, write,
 * delete or start. Answers to questions are pushed before the command that asks, and its output is
 * read afterwards from a capture object or the console history. The application, viewport,
 * settings and test hooks are shared by the whole process, so the tests put back much of what they
 * change. Fixtures do this for the release check and the coping commands, where a hook also stands
 * in for the beep or looks into the generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Support/Externals/Dental/tests/coping_test_access.h"
#include "testing/meshes/dental_fixtures.h"
#include "VUZ/Support/General/Parsers/VUVParser_IMP.h"
#include "VUZ/System/VUZ_AppUtils.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Utils/VUZ_Ini.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "platform/sys/process.h"
#include "platform/win/win_test.h"
#include "platform/win/win_version.h"
#include "testing/loopback_http.h"
#include "testing/message_box.h"
#include "testing/new_entities.h"
#include "testing/output_capture.h"

using namespace VUZ;
using shell_test::App;

namespace {

// A new entity starts out locked by its creator, and New leaves locked entities alone, so these
// are unlocked to become candidates for deletion.
CPointSet* NewPoints()
{
    auto* p = new CPointSet();
    p->Unlock();
    return p;
}

// Looks the pointer up among the existing entities without following it, so it may be asked about
// an entity that has been deleted.
bool Alive(const CRealEntity* e) { return vuz_test::AllEntities().count(const_cast<CRealEntity*>(e)) > 0; }

} // namespace

// ---- New ----

TEST(AppUtilsNew, AsksOnlyWithVisibleEntitiesAndOutsideScripts)
{
    vuz_test::NewEntities made;
    platform::test::ClearMessageBoxLog();
    platform::test::ClearAnswers();

    // Nothing to delete: no question, the numbering starts again.
    CParallelLinkListElement<CPointSet>::m_current_number.store(5);
    CAppUtils().New();
    EXPECT_TRUE(platform::test::MessageBoxLog().empty());
    EXPECT_EQ(CParallelLinkListElement<CPointSet>::m_current_number.load(), 0);

    CPointSet* a = NewPoints();
    CPointSet* b = NewPoints();
    // Kept to show that a refused question leaves the numbering as it was, whereas a deletion sets
    // it back to 0.
    const int counter = CParallelLinkListElement<CPointSet>::m_current_number.load();
    platform::test::PushAnswer("No");
    CAppUtils().New();
    EXPECT_TRUE(vuz_test::OneMessageBox("Halvo", "Delete all entities and start new session?"));
    EXPECT_TRUE(Alive(a) && Alive(b));
    EXPECT_EQ(CParallelLinkListElement<CPointSet>::m_current_number.load(), counter);
    // The snapshot gave its entities back.
    EXPECT_EQ(a->LockedBy(), nullptr);

    // A running script deletes without asking.
    platform::test::ClearMessageBoxLog();
    // The flag is set only around this one call; left on, it would silence the question in later
    // tests too.
    vuz_app.SetScriptRunning(true);
    CAppUtils().New();
    vuz_app.SetScriptRunning(false);
    EXPECT_TRUE(platform::test::MessageBoxLog().empty());
    EXPECT_FALSE(Alive(a) || Alive(b));
    EXPECT_EQ(CParallelLinkListElement<CPointSet>::m_current_number.load(), 0);
}

TEST(AppUtilsNew, HiddenAndHeldEntitiesStay)
{
    vuz_test::NewEntities made;
    platform::test::ClearAnswers();
    auto* hidden = new CLayer();
    hidden->Unlock();
    hidden->SetVisible(false);
    // These points are visible themselves; only their layer is hidden, and that alone must keep
    // them.
    CPointSet* onHidden = NewPoints();
    onHidden->SetLayer(hidden);
    CPointSet* held = NewPoints();
    CPointSet* creatorsOwn = new CPointSet(); // still locked by its creator
    CPointSet* free1 = NewPoints();
    CPointSet* free2 = NewPoints();
    // Both are candidates, yet the second is already gone once the first is deleted, so the
    // deletion has to cope with an entity that disappears on the way.
    free1->CParentChildLinkListElement<CEntity>::Adopt(free2); // free1's destruction takes free2 along

    {
        held->SetSelected(true);
        // The list holds the selected points until the block ends, so New runs while they are
        // locked by someone else.
        CEntityListSelected<CPointSet> holder; // another command holds the selected one
        ASSERT_EQ(holder.Size(), 1);
        platform::test::PushAnswer("Yes");
        CAppUtils().New();
        EXPECT_TRUE(Alive(held));
    }
    EXPECT_TRUE(Alive(onHidden));
    EXPECT_TRUE(Alive(creatorsOwn));
    EXPECT_FALSE(Alive(free1));
    EXPECT_FALSE(Alive(free2));
    delete creatorsOwn;
    // The points let go of the layer first, so that they don't refer to it after its deletion.
    onHidden->SetLayer(nullptr);
    delete hidden;
}

// ---- scripting, keys and the release check ----

namespace {

// A one-shot launcher as the command table uses them: a fresh object for each command.
void OneShot(CCommandHandler handler)
{
    CAppUtils utils;
    (utils.*HandlerOf<CAppUtils>(handler))();
}

// Handed to the translator before the application starts, since the tests then find these commands
// by name and run them by their row.
void Rows(CCommandTranslator& t)
{
    t.Item("AddVUVKey", 1, true, 0, nullptr, &OneShot, MakeHandler(&CAppUtils::AddVUVKey));
    t.Item("NewTestScript", 1, true, 0, nullptr, &OneShot, MakeHandler(&CAppUtils::NewTestScript));
    t.Item("TestDataEncryption", 1, true, 0, nullptr, &OneShot, MakeHandler(&CAppUtils::TestDataEncryption));
}

// The carriage return ends the line as the Enter key would. The cast keeps a byte above 127 from
// being passed on as a negative number.
void TypeLine(const App& app, const std::string& line)
{
    for (char c : line + "\r")
        platform::test::Char(static_cast<unsigned char>(c), app.Console());
}

std::vector<std::string> History(const App& app)
{
    std::vector<std::string> lines;
    for (int i = 0; i < app.Lines(); ++i)
        lines.push_back(app.Line(i));
    return lines;
}

} // namespace

TEST(AppUtilsScripts, NewTestScriptWritesTheHeaderAndRecords)
{
    App app;
    CCommandTranslator::SetStandardMenuBuilder(&Rows);
    ASSERT_EQ(app.Start(), 0);
    vuz_test::OutputCapture out;
    // The space in the name checks that the path passes through the command in one piece.
    const std::string file = app.home.File("test one.csf");

    // Cancelled: nothing changes.
    platform::test::PushAnswer("Cancel");
    CAppUtils().NewTestScript();
    EXPECT_FALSE(Viewport.IsRecording());
    EXPECT_FALSE(app.home.Exists("test one.csf"));

    platform::test::PushAnswer(file);
    CAppUtils().NewTestScript();
    EXPECT_TRUE(Viewport.IsRecording());
    EXPECT_TRUE(vuz_app.IsWorkingFolderSet());
    EXPECT_STREQ(Info.GetScriptFilename(), file.c_str());
    EXPECT_EQ(platform::test::StatusText(Window.GetStatusBar().GetHwnd(), 2), "RECORDING");
    // The file is compared as a whole, so a change to the header or to its blank lines shows here.
    EXPECT_EQ(app.home.Read("test one.csf"), "' HEADER\n\nSetSleepInterval 100\nStartCaptureAllFrames\n"
                                             "ViewCaptureSetExtents 640 480\n\n'CaptureCompare\n\n' RECORDING\n\n");
    ASSERT_FALSE(out.shown.empty());
    EXPECT_EQ(out.shown.back(), "Script commands will be sent to file " + file);

    // Again while recording: the warning alone.
    out.Clear();
    CAppUtils().NewTestScript();
    EXPECT_EQ(out.warnings, std::vector<std::string>{"Script already recording."});
    EXPECT_TRUE(out.shown.empty());
    // Recording and the argument queue outlive this test, so both are cleared for the next one.
    Viewport.SetRecording(false);
    while (vuz_app.ArgumentCount() > 0)
        vuz_app.PopArgument();
}

TEST(AppUtilsScripts, KeysAreMaskedAndNeverRecorded)
{
    App app;
    CCommandTranslator::SetStandardMenuBuilder(&Rows);
    ASSERT_EQ(app.Start(), 0);
    const int row = vuz_app.FindCommand("AddVUVKey");
    ASSERT_GE(row, 0);
    const std::string script = app.home.File("script.csf");
    Info.SetScriptFilename(script.c_str());
    Viewport.SetRecording(true);

    // The key store is global and may already hold keys, so the checks count from here instead of
    // from 0.
    const int held = CWMQKeyStore::Global().Count();
    // 31 characters is the longest key accepted; the loop further down tries 32, the first length
    // refused, and the empty line at the other end.
    const std::string key31(31, 'k');
    // The line is typed ahead of the command, so it is already waiting when the command asks for
    // the key.
    TypeLine(app, key31);
    app.Send(platform::win::WM_COMMAND, 1000 + row);
    EXPECT_EQ(CWMQKeyStore::Global().Count(), held + 1);
    EXPECT_TRUE(app.home.Exists("VUVKeys.ini"));

    // 32 characters and an empty line are refused.
    for (const std::string& bad : {std::string(32, 'x'), std::string()}) {
        TypeLine(app, bad);
        app.Send(platform::win::WM_COMMAND, 1000 + row);
        EXPECT_EQ(CWMQKeyStore::Global().Count(), held + 1);
        EXPECT_EQ(History(app).back(), "Invalid length key - keys should be less than 32 characters");
    }
    Viewport.SetRecording(false);

    const std::vector<std::string> lines = History(app);
    // The prompt stays readable and each of the 31 characters shows as one star.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Enter new VUV key: : " + std::string(31, '*')), lines.end());
    const std::string dump = Window.GetCommandWindow().GetHistory().GetString();
    // The whole history is searched as one string, so a key that shows up anywhere in it is found,
    // refused keys included.
    EXPECT_EQ(dump.find(key31), std::string::npos);
    EXPECT_EQ(dump.find(std::string(32, 'x')), std::string::npos);
    // One accepted and two refused attempts were made; each leaves the bare command name in the
    // script, with no key behind it.
    EXPECT_EQ(app.home.Read("script.csf"), "AddVUVKey\nAddVUVKey\nAddVUVKey\n");
    EXPECT_EQ(vuz_app.ArgumentCount(), 0);

    // A script still gives the key through the queue.
    vuz_app.PushArgument("from the script");
    vuz_app.AutoExecute(row);
    EXPECT_EQ(CWMQKeyStore::Global().Count(), held + 2);
}

TEST(AppUtilsScripts, EncryptionRoundTripOfGeneratedText)
{
    App app;
    CCommandTranslator::SetStandardMenuBuilder(&Rows);
    ASSERT_EQ(app.Start(), 0);
    const int row = vuz_app.FindCommand("TestDataEncryption");
    vuz_test::OutputCapture out;
    for (const char* size : {"6", "6.9", "300"}) {
        out.Clear();
        vuz_app.PushArgument(size);
        vuz_app.AutoExecute(row);
        // The size is cut to a whole number, and the text shown is one character shorter: 6 and
        // 6.9 both give five letters, 300 gives 299.
        const int n = static_cast<int>(std::stof(size));
        EXPECT_EQ(out.warnings, std::vector<std::string>{std::string(n - 1, 'A')}) << size;
    }
    // A pass phrase and vector of the settings' own: the same round trip.
    CIni::SetString(Info.GetAppIniFile(), "Application", "TestPassPhrase", "Other12");
    CIni::SetString(Info.GetAppIniFile(), "Application", "TestIV", "not hex");
    // The text nan parses as a number but compares false with any bound, so a plain test for less
    // than 1 would let it through. That is why it stands beside 0 and -3.
    for (const char* size : {"0", "-3", "nan"}) {
        out.Clear();
        vuz_app.PushArgument(size);
        vuz_app.AutoExecute(row);
        EXPECT_EQ(out.warnings, std::vector<std::string>{"Size must be at least 1"}) << size;
    }
    out.Clear();
    vuz_app.PushArgument("3");
    vuz_app.AutoExecute(row);
    EXPECT_EQ(out.warnings, std::vector<std::string>{"AA"});
}

namespace {

struct ReleaseCheck : ::testing::Test {
    shell_test::ShellHome home;
    vuz_test::OutputCapture out;
    // Static because the beep hook is a plain function without an object; SetUp therefore has to
    // set it back to 0 for each test.
    static int beeps;
    static void CountBeep() { ++beeps; }
    void SetUp() override
    {
        beeps = 0;
        SetBeepSoundFunction(&CountBeep);
        platform::test::SetProgramVersion("1.4B");
    }
    void TearDown() override
    {
        // The hook and the program version are global; null removes both settings before another
        // test runs.
        SetBeepSoundFunction(nullptr);
        platform::test::SetProgramVersion(nullptr);
    }
    // Runs the check against a server that answers with body; what was shown after the first line.
    std::vector<std::string> Check(const std::string& body)
    {
        // Each check has its own server, and its address must be in the settings before the query,
        // which reads the host from there.
        vuz_test::OneShotServer server(vuz_test::Answer(body));
        CIni::SetString(Info.GetAppIniFile(), "Application", "ReleaseHost", server.Host().c_str());
        out.Clear();
        CAppUtils().QueryWebservice();
        // A search from the end limited to position 0 matches only at the start, so this tests the
        // request line and leaves the headers open.
        EXPECT_EQ(server.Request().rfind("GET /release/latest.txt HTTP/1.1\r\n", 0), 0u);
        EXPECT_FALSE(out.shown.empty());
        // The expectation above doesn't stop the test, so an empty list has to be caught before
        // its first line is read.
        if (out.shown.empty())
            return {};
        EXPECT_EQ(out.shown[0], "   Checking for latest release information");
        return std::vector<std::string>(out.shown.begin() + 1, out.shown.end());
    }
};
int ReleaseCheck::beeps = 0;

} // namespace

TEST_F(ReleaseCheck, AnswersOfTheWrongFormEndSilently)
{
    // The bodies are one too short, one of 10 characters, one with its point in the wrong place
    // and an empty one.
    for (const char* body : {"1.4", "1.4b567890", "14.b", ""})
        EXPECT_TRUE(Check(body).empty()) << body;
    EXPECT_TRUE(out.warnings.empty());
    EXPECT_EQ(beeps, 0);
}

TEST_F(ReleaseCheck, LatestOrLaterRelease)
{
    EXPECT_EQ(Check("1.4b"), std::vector<std::string>{"   This application is the latest release"});
    // Only the first four characters count, so 1.4B-rc is read as 1.4B; the lower-case form above
    // shows that case doesn't matter.
    EXPECT_EQ(Check("1.4B-rc"), std::vector<std::string>{"   This application is the latest release"});
    EXPECT_EQ(beeps, 0);
    CIni::SetString(Info.GetAppIniFile(), "Application", "ProductWebAddress", "http://downloads.example/lab");
    EXPECT_EQ(Check("2.0a"), std::vector<std::string>{"   There is a later version of Kestrane available - please "
                                                      "visit http://downloads.example/lab"});
    // The beep comes with the news of a later release alone: the two checks before it left the
    // count at 0.
    EXPECT_EQ(beeps, 1);
}

TEST_F(ReleaseCheck, AnEmptyHostCannotConnect)
{
    CAppUtils().QueryWebservice();
    EXPECT_EQ(out.warnings, std::vector<std::string>{"InternetConnect failure."});
    EXPECT_EQ(out.shown, std::vector<std::string>{"   Checking for latest release information"});
    // Nine characters are still accepted and cut to four; the tenth, on the next line, makes the
    // whole answer invalid.
    EXPECT_EQ(CAppUtils::ReleaseOfAnswer("1.2345678"), "1.23");
    EXPECT_EQ(CAppUtils::ReleaseOfAnswer("1.23456789"), "");
}

// ---- small commands ----

TEST(AppUtilsSmall, IdentifierAdaptersAndProfiling)
{
    vuz_test::OutputCapture out;
    CAppUtils().CreateNewUUID();
    ASSERT_EQ(out.debug.size(), 1u);
    EXPECT_EQ(out.debug[0].rfind("New GUID: ", 0), 0u);
    // The prefix takes 10 characters and the identifier 36, which is 32 hexadecimal digits with 4
    // hyphens.
    EXPECT_EQ(out.debug[0].size(), 10u + 36u);

    // The address begins with a zero byte to show that leading zeros are kept in the text.
    platform::test::Adapters({{"eth0", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}}});
    CAppUtils().DisplayMacAddress();
    platform::test::RealAdapters();
    EXPECT_EQ(out.shown, std::vector<std::string>{"001A2B3C4D5E"});

    out.Clear();
    CAppUtils().ResetProfiling();
    CAppUtils().ShowProfiling();
    auto has = [&](const std::string& line) {
        return std::find(out.debug.begin(), out.debug.end(), line) != out.debug.end();
    };
    EXPECT_TRUE(has("  Times - over 100 ms:"));
    EXPECT_TRUE(has("  Function call results - (100 <= number of calls <= 1000000000):"));
}

TEST(AppUtilsSmall, EditIniFileQuotesItsPath)
{
    shell_test::ShellHome home;
    // The folder name has a space: without quotes the path would be split there, and the editor's
    // first argument would end at "lab".
    const std::filesystem::path folder = home.path / "lab home";
    std::filesystem::create_directories(folder);
    Info.SetHomeDir(folder.string().c_str());
    const std::string editor = home.File("editor.sh");
    const std::string seen = home.File("seen.txt");
    // The script writes to a second name and then renames it, so once the awaited file exists its
    // content is complete. A direct write could be seen while still empty.
    home.Write("editor.sh",
               "#!/bin/sh\nprintf '%s' \"$1\" > '" + seen + ".part' && mv '" + seen + ".part' '" + seen + "'\n");
    std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
    // The editor is chosen through the environment, so this must be set before the command starts
    // it.
    setenv("VISUAL", editor.c_str(), 1);
    setenv("DISPLAY", ":0", 1);
    CAppUtils().EditApplicationIniFile();
    // The editor runs on by itself; its one argument arrives once it has run.
    for (int i = 0; i < 500 && !std::filesystem::exists(seen); ++i)
        platform::win::Sleep(20);
    // The wait above ends after at most 500 sleeps of 20 ms, ten seconds, so an editor that never
    // ran fails the comparison below instead of hanging the test.
    unsetenv("VISUAL");
    EXPECT_EQ(home.Read("seen.txt"), (folder / "halvo.ini").string());
}

// ---- coping commands ----

namespace {

// What the generator held once the coping was built: the sizes of its input copies by name.
struct CopingInputs {
    // The observer is a plain function with no object to write to, so the list is static; tests
    // clear it before each build whose inputs they compare.
    static std::vector<std::pair<std::string, int>>& Seen()
    {
        static std::vector<std::pair<std::string, int>> seen;
        return seen;
    }
    // The inputs the generator holds (free entities, in no model list).
    static void Observe(CCopingGenerator& g)
    {
        CCopingGeneratorTestAccess a{g};
        for (CTriangulation* t : {a.Prep().Get(), a.WaxModel()})
            if (t)
                Seen().emplace_back(t->GetName().GetString(), t->GetNumTris());
        for (CPointSet* p : {a.Margin().Get(), a.WaxMargin()})
            if (p)
                Seen().emplace_back(p->GetName().GetString(), p->GetNumPts());
        // Sorted by name so that the expected lists don't depend on the order in which the inputs
        // are read.
        std::sort(Seen().begin(), Seen().end());
    }
};

struct CopingCommands : ::testing::Test {
    shell_test::ShellHome home;
    vuz_test::NewEntities made;
    vuz_test::OutputCapture out;
    void SetUp() override
    {
        CopingInputs::Seen().clear();
        CAppUtils::SetCopingObserver(&CopingInputs::Observe);
    }
    void TearDown() override { CAppUtils::SetCopingObserver(nullptr); }

    // A grid of width w has 2 * w * w triangles, so the count tells which grid became which input:
    // width 4 gives 32 and width 2 gives 8. It is selected because the commands work on the
    // selection.
    CTriangulation* Grid(int w)
    {
        auto* t = new CTriangulation();
        tri_test::Build(*t, tri_test::Grid(w, w, {}));
        t->Unlock();
        t->SetSelected(true);
        return t;
    }
    // The generator's copy has one point more than n: 8 gives 9 and 12 gives 13 in the expected
    // lists.
    CPointSet* Margin(int n)
    {
        auto* p = new CPointSet();
        dental_test::MakeCircle(*p, 1.0f, 0.0f, n);
        p->Unlock();
        p->SetSelected(true);
        return p;
    }
    using Seen = std::vector<std::pair<std::string, int>>;
};

} // namespace

TEST_F(CopingCommands, SecondSelectionsBecomeWaxInputsOnlyInPairs)
{
    Grid(4);
    Margin(8);
    Margin(12);
    CAppUtils().BuildCoping2();
    // One surface and two margins: the first margin is the preparation's and the second becomes
    // the wax margin, with no wax surface needed.
    EXPECT_EQ(CopingInputs::Seen(), (Seen{{"marginline", 9}, {"prep_surface", 32}, {"waxmarginline", 13}}));
    ASSERT_FALSE(out.shown.empty());
    // The time differs from run to run, so only the start of the line is compared.
    EXPECT_EQ(out.shown.back().rfind("Time to build the coping = ", 0), 0u);
    // The settings stand in their file with their defaults.
    EXPECT_NE(home.Read("CopingParams.ini").find("ExtraThickness=0.000"), std::string::npos);
    EXPECT_NE(home.Read("CopingParams.ini").find("SmoothsPerExpansion=0"), std::string::npos);

    // Entities of the previous case still exist and would count as selected, so they are
    // deselected before the next selection is made.
    for (CRealEntity* e : made.Collect())
        e->SetSelected(false);
    CopingInputs::Seen().clear();
    Grid(4)->SetSelected(true);
    // With this grid and the next there are three surfaces. No second one can be told apart as the
    // wax surface, so both are left out and only the first is used.
    Grid(2);
    Grid(3);
    Margin(8);
    CAppUtils().BuildCoping2();
    EXPECT_EQ(CopingInputs::Seen(), (Seen{{"marginline", 9}, {"prep_surface", 32}}));

    for (CRealEntity* e : made.Collect())
        e->SetSelected(false);
    CopingInputs::Seen().clear();
    Grid(4);
    Grid(2);
    Margin(8);
    CAppUtils().BuildCoping2();
    // Exactly two surfaces: the second, with its 8 triangles, is now taken as the wax surface.
    EXPECT_EQ(CopingInputs::Seen(), (Seen{{"marginline", 9}, {"prep_surface", 32}, {"wax_surface", 8}}));
}

TEST_F(CopingCommands, SelectionsThatDoNotFitBuildNothing)
{
    const std::string some =
        "This routine expects at least one triangulated prep surface and one margin line point set";
    const std::string one = "This routine expects one triangulated prep surface and one margin line point set";
    // Nothing is selected here, and the next call has a surface but no margin; both get the same
    // warning.
    CAppUtils().BuildCoping2();
    Grid(3);
    CAppUtils().BuildCoping2();
    Grid(3);
    Margin(8);
    // The same selection would do for BuildCoping2, which takes the second surface as wax; the
    // collar form wants exactly one of each and has its own wording.
    CAppUtils().BuildCopingWithCollar(); // two triangulations
    EXPECT_EQ(out.warnings, (std::vector<std::string>{some, some, one}));
    EXPECT_TRUE(CopingInputs::Seen().empty());
    // The selection is given back.
    for (CRealEntity* e : made.Collect())
        EXPECT_EQ(e->LockedBy(), nullptr);
}

TEST_F(CopingCommands, CollarFormTakesOnePairAndAsksForTheCollar)
{
    Grid(4);
    Margin(8);
    out.Clear();
    CAppUtils().BuildCopingWithCollar(); // no command window: every answer is 0
    EXPECT_EQ(CopingInputs::Seen(), (Seen{{"marginline", 9}, {"prep_surface", 32}}));
    // Other warnings may appear; only a refusal of the selection would mean that the pair wasn't
    // accepted.
    EXPECT_TRUE(std::none_of(out.warnings.begin(), out.warnings.end(),
                             [](const std::string& w) { return w.find("This routine expects") != std::string::npos; }));
}

// File > Exit picked while a script's command runs is the user's own: the busy question is asked
// and No keeps the window. Only the script's own FileExit closes unasked.
TEST(AppUtilsSmall, ExitFromTheMenuWhileAScriptsCommandRunsAsksTheBusyQuestion)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    const HWND main = app.Main();
    const int zoom = vuz_app.FindCommand(CZPK_String("ViewZoomAll"));
    const int exit = vuz_app.FindCommand(CZPK_String("FileExit"));
    ASSERT_GE(zoom, 0);
    ASSERT_GE(exit, 0);
    // The script's command waits, inside its run, on the extents that this thread holds.
    EnterCriticalSection(vuz_app.GetExtentLock());
    // Atomic because the two threads write them while this one reads them.
    std::atomic<bool> scriptDone{false}, exitDone{false};
    std::thread script([&] {
        vuz_app.AutoExecute(zoom);
        scriptDone = true;
    });
    // Without this wait the exit could come before the script's command has begun, and there would
    // be nothing to be busy with.
    while (!vuz_app.IsInScript())
        platform::win::Sleep(1);
    platform::test::PushAnswer("No");
    // The exit runs on a thread of its own because it sends its close to the window and waits,
    // while this thread has to keep handling messages to answer it.
    std::thread user([&] {
        vuz_app.GetMenu()->Execute(exit);
        exitDone = true;
    });
    while (!exitDone) {
        platform::test::RunUntilIdle(); // the window answers the close that the exit sends
        platform::win::Sleep(1);
    }
    user.join();
    // Read while the lock is still held; after the release the command may finish at any moment,
    // and the value would no longer show that it was running during the exit.
    const bool scriptRanThrough = scriptDone.load();
    // The lock must go before the join, as the script's thread is waiting for it and would
    // otherwise never end.
    LeaveCriticalSection(vuz_app.GetExtentLock());
    script.join();
    EXPECT_FALSE(scriptRanThrough) << "the script's command was not running when the user exited";
    platform::test::RunUntilIdle(); // a close posted unasked would end the window here
    const std::vector<platform::test::BoxRecord> boxes = platform::test::MessageBoxLog();
    // Stops the test here when the count is wrong, since the next lines read the first box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The application is busy - are you sure you want to exit?");
    EXPECT_EQ(boxes[0].answer, "No");
    EXPECT_TRUE(platform::win::IsWindow(main));
}

TEST(AppUtilsSmall, ExitClosesTheMainWindow)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    // The handle is taken while the window exists, so the same window can be asked for after the
    // loop has ended.
    const HWND main = app.Main();
    CAppUtils().ExitApplication();
    app.Run(); // the loop ends as when the user closes the window
    EXPECT_FALSE(platform::win::IsWindow(main));
}
