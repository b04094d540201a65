// The four ways a file name reaches the application (named at start-up, by the host, dropped,
// handed over) go through one door: the same mesh for a good file, the same words for a bad one,
// nothing left alive, and a failure that escapes the importer said once instead of leaving the
// window's message handler.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "VUZ/System/VUZ_FileDoor.h"
#include "VUZ/System/tests/shell_app.h"
#include "testing/beside_test.h"

namespace file_door_test {

namespace {

using namespace VUZ;
using shell_test::App;
namespace win = platform::win;

enum class Door { StartUp, Host, Dropped, HandedOver };

const char* DoorName(Door d)
{
    switch (d) {
    case Door::StartUp: return "start-up";
    case Door::Host: return "host";
    case Door::Dropped: return "dropped";
    case Door::HandedOver: return "handed over";
    }
    return "";
}

// Hands the name to the application by the door, as its caller does.
void Enter(App& app, Door door, const std::string& name)
{
    switch (door) {
    case Door::StartUp: ProcessCommandLine(name.c_str()); break;
    case Door::Host: // what the host's idle pass does with each file after the first
        ImportFile(name);
        break;
    case Door::Dropped:
        platform::test::DropFiles({name}, app.Main());
        platform::test::RunUntilIdle();
        break;
    case Door::HandedOver: {
        win::COPYDATASTRUCT data;
        data.dwData = 100;
        data.cbData = static_cast<uint32_t>(name.size() + 1);
        data.lpData = const_cast<char*>(name.c_str());
        app.Send(win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&data));
        break;
    }
    }
}

// The errors of the command window from its line `from` on, without their prefix.
std::vector<std::string> ErrorLines(const App& app, int from = 0)
{
    std::vector<std::string> out;
    for (int i = from; i < app.Lines(); ++i)
        if (app.Line(i).rfind("Error - ", 0) == 0)
            out.push_back(app.Line(i).substr(8));
    return out;
}

bool StartsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string GearBytes()
{
    std::ifstream in(suite_testing::BesideTest(VUZ_GEAR_STL), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int GearTriangles()
{
    CTriangulation t(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    EXPECT_TRUE(CTriangulationParser().ReadSTLFile(suite_testing::BesideTest(VUZ_GEAR_STL).c_str(), &t));
    return t.GetNumTris();
}

// Output handlers that stand in for the window's: the reader's lines pass through a hook.
std::function<void(const std::string&)> g_onText;

void OnText(CZPK_String text)
{
    if (g_onText)
        g_onText(text.GetString());
}

struct TextHook {
    explicit TextHook(std::function<void(const std::string&)> f)
    {
        g_onText = std::move(f);
        Output.InstallCallback_ShowText(&OnText);
    }
    ~TextHook()
    {
        g_onText = nullptr;
        InstallOutputHandlers(); // the window's again
    }
    TextHook(const TextHook&) = delete;
    TextHook& operator=(const TextHook&) = delete;
};

constexpr Door kDoors[] = {Door::StartUp, Door::Host, Door::Dropped, Door::HandedOver};

} // namespace

TEST(FileDoor, EveryDoorGivesTheSameImportAndTheSameFailures)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    const int gearTriangles = GearTriangles();
    ASSERT_GT(gearTriangles, 1000);
    const std::string facet =
        "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 1 1 0\nendloop\nendfacet\n";
    app.home.Write("gear.stl", GearBytes());
    app.home.Write("bad.stl", "solid b\n" + facet +
                                  "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nendloop\nendfacet\n"
                                  "endsolid b\n");
    ASSERT_EQ(mkfifo(app.home.File("pipe.stl").c_str(), 0600), 0);

    struct Case {
        const char* file;
        int triangles;           // of the one new mesh; 0 for none
        const char* jobWhy;      // after "nothing was imported from NAME: ", before "; the job stops"
        const char* droppedHead; // the dropped file's error, up to the name
    } cases[] = {
        {"gear.stl", gearTriangles, nullptr, nullptr},
        {"bad.stl", 0, "not an STL file: ", "Cannot import "},
        {"pipe.stl", 0, "", "Cannot import "},
        {"missing.stl", 0, "the file cannot be read", "Cannot read file "},
    };
    for (const Case& c : cases) {
        for (Door door : kDoors) {
            SCOPED_TRACE(std::string(c.file) + " " + DoorName(door));
            const std::string name = app.home.File(c.file);
            vuz_test::NewEntities made;
            const int linesBefore = app.Lines();
            Enter(app, door, name);
            EXPECT_EQ(CImport::LiveCount(), 0); // nothing of the import outlives it

            const std::vector<CTriangulation*> meshes = made.Of<CTriangulation>();
            const std::vector<std::string> errors = ErrorLines(app, linesBefore);
            if (c.triangles > 0) {
                ASSERT_EQ(meshes.size(), 1u);
                EXPECT_EQ(meshes[0]->GetNumTris(), c.triangles);
                EXPECT_FALSE(vuz_test::HeldByCreator(meshes[0]));
                EXPECT_TRUE(errors.empty()) << errors.front();
                continue;
            }
            EXPECT_TRUE(meshes.empty());
            ASSERT_EQ(errors.size(), 1u);
            const std::string& e = errors.front();
            if (door == Door::Dropped) {
                // No job: the words the import uses outside one; nothing stops.
                EXPECT_TRUE(StartsWith(e, std::string(c.droppedHead) + name)) << e;
            } else {
                const std::string head = "nothing was imported from " + name + ": " + c.jobWhy;
                EXPECT_TRUE(StartsWith(e, head)) << e;
                EXPECT_TRUE(EndsWith(e, "; the job stops")) << e;
                EXPECT_GT(e.size(), ("nothing was imported from " + name + ": ; the job stops").size())
                    << e; // with why
                EXPECT_TRUE(CImport::JobStopped());
            }
            EXPECT_EQ(e.find(" IN "), std::string::npos) << e; // the reader's location goes to the log
        }
    }
}

TEST(FileDoor, AFailureThatEscapesTheImporterIsSaidOnceAtEveryDoor)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    app.home.Write("a.dat", "1 2 3\n4 5 6\n");
    for (Door door : kDoors) {
        SCOPED_TRACE(DoorName(door));
        const std::string name = app.home.File("a.dat");
        vuz_test::NewEntities made;
        const std::size_t errorsBefore = ErrorLines(app).size();
        {
            // The output fails on the import's first line (no room for it, say).
            TextHook hook([](const std::string& text) {
                if (StartsWith(text, "Reading file: "))
                    throw std::runtime_error("the command window is full");
            });
            EXPECT_NO_THROW(Enter(app, door, name));
        }
        EXPECT_EQ(CImport::LiveCount(), 0);
        EXPECT_TRUE(made.Of<CPointSet>().empty());
        const std::vector<std::string> errors = ErrorLines(app);
        ASSERT_EQ(errors.size(), errorsBefore + 1);
        const std::string& e = errors.back();
        // Said where it failed, by the import command's frame.
        EXPECT_NE(e.find("VUZ::CImport::Import IN Commands/Import/Import"), std::string::npos) << e;
        EXPECT_NE(e.find("the command window is full"), std::string::npos) << e;
    }
    // A drop of several files: a failed one leaves the others.
    app.home.Write("b.dat", "7 8 9\n");
    vuz_test::NewEntities made;
    {
        TextHook hook([&](const std::string& text) {
            if (text == "Reading file: " + app.home.File("a.dat"))
                throw std::runtime_error("the command window is full");
        });
        platform::test::DropFiles({app.home.File("a.dat"), app.home.File("b.dat")}, app.Main());
        EXPECT_NO_THROW(platform::test::RunUntilIdle());
    }
    EXPECT_EQ(made.Of<CPointSet>().size(), 1u);
    EXPECT_EQ(CImport::LiveCount(), 0);
}

TEST(FileDoor, TheNewMeshIsPublishedOnce)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    app.home.Write("gear.stl", GearBytes());
    for (Door door : kDoors) {
        SCOPED_TRACE(DoorName(door));
        vuz_test::NewEntities made;
        // A frame's snapshot takes the mesh as soon as its reader has published it.
        std::optional<CEntityList<CTriangulation>> snapshot;
        {
            TextHook hook([&](const std::string& text) {
                if (StartsWith(text, "  Number of triangles = ") && !snapshot)
                    snapshot.emplace();
            });
            Enter(app, door, app.home.File("gear.stl"));
        }
        ASSERT_TRUE(snapshot.has_value());
        const std::vector<CTriangulation*> meshes = made.Of<CTriangulation>();
        ASSERT_EQ(meshes.size(), 1u);
        // The importer did not unlock it a second time under the snapshot.
        EXPECT_EQ(meshes[0]->LockedBy(), &*snapshot);
        snapshot.reset();
        EXPECT_EQ(meshes[0]->LockedBy(), nullptr);
    }
}

} // namespace file_door_test
