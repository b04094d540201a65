#include "VUZ/Commands/Import/tests/import_test_support.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Support/General/Parsers/ModelFileReader.h"
#include "VUZ/Viewport/VUZ_Viewport.h"

#include <sys/stat.h>

using namespace VUZ;
using namespace import_test;
using command_test::CommandHarness;
using command_test::Lines;

namespace {

struct ImportFixture : ::testing::Test {
    CommandHarness h;
    std::string Path(const char* name) const { return h.home.File(name); }
    // One import on a kept object.
    void ImportKept(const std::string& name)
    {
        CImport import;
        import.Import(name);
    }
    void SetUp() override
    {
        CommandHarness::ClearModel();
        CommandHarness::ClearOutput();
        Viewport.GetSwitches().m_ZoomOnImport.SwitchOn();
    }
};

} // namespace

TEST_F(ImportFixture, EveryExtensionOfTheTable)
{
    struct Case {
        const char* extension;
        int points, triangles, vectors, curves, surfaces, transforms;
        const char* firstName; // of the new point set or triangulation, when any
    } cases[] = {
        {"bin", 1, 0, 0, 0, 0, 0, "Points-000"},
        {"dat", 1, 0, 0, 0, 0, 0, "Points-000"},
        {"txt", 1, 0, 0, 0, 0, 0, "Points-000"},
        {"asc", 1, 0, 0, 0, 0, 0, "Points-000"},
        {"asd", 1, 0, 0, 0, 0, 0, "Points-000"},
        {"cut", 1, 0, 0, 0, 0, 0, "Points-000"},
        {"tri", 0, 1, 0, 0, 0, 0, "Triangulation-000"},
        {"stl", 0, 1, 0, 0, 0, 0, "Triangulation-000"},
        {"raw", 0, 1, 0, 0, 0, 0, "Triangulation-000"},
        {"igs", 0, 0, 0, 1, 0, 0, nullptr},
        {"vuv", 1, 1, 0, 0, 0, 0, nullptr},
        {"vec", 0, 0, 2, 0, 0, 0, nullptr},
        {"nrb", 0, 0, 0, 2, 1, 0, nullptr},
        {"tra", 0, 0, 0, 0, 0, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        const std::string path = Path((std::string("model.") + c.extension).c_str());
        WriteFixture(path, c.extension);
        CommandHarness::ClearModel();
        CommandHarness::ClearOutput();
        ImportKept(path);
        EXPECT_EQ(CountOf<CPointSet>(), c.points);
        EXPECT_EQ(CountOf<CTriangulation>(), c.triangles);
        EXPECT_EQ(CountOf<CVector>(), c.vectors);
        EXPECT_EQ(CountOf<CNURBS_Curve>(), c.curves);
        EXPECT_EQ(CountOf<CNURBS_Surface>(), c.surfaces);
        EXPECT_EQ(CountOf<CTransform>(), c.transforms);
        const Lines texts = CommandHarness::Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0], "Reading file: " + path);
        EXPECT_TRUE(CommandHarness::Errors().empty());
        if (c.firstName) {
            const auto names = c.points ? NamesOf<CPointSet>() : NamesOf<CTriangulation>();
            EXPECT_EQ(names[0], c.firstName);
        }
        // Every new entity is let go.
        detail::EntityAccessGuard lock;
        for (auto* p = CParallelLinkListElement<CRealEntity>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
            EXPECT_FALSE(shell_test::HeldByCreator(p->GetPtr())) << p->GetPtr()->GetName().GetString();
    }
}

TEST_F(ImportFixture, NurbsTextCountsAndEmptyFile)
{
    const std::string path = Path("two.nrb");
    WriteFixture(path, "nrb");
    CommandHarness::ClearModel();
    ImportKept(path);
    EXPECT_EQ(CommandHarness::Texts(), (Lines{"Reading file: " + path, "   number of surfaces imported = 1",
                                              "   number of curves imported = 2"}));
    const std::string empty = Path("empty.nrb");
    WriteText(empty, "");
    CommandHarness::ClearOutput();
    ImportKept(empty);
    EXPECT_EQ(CommandHarness::Errors(), Lines{"Error opening/parsing the input file"});
}

TEST_F(ImportFixture, NamesAndTheirExtensions)
{
    WriteFixture(Path("C:\\data\\part.STL"), "stl");
    std::filesystem::create_directories(Path("data"));
    WriteFixture(Path("data/part.STL"), "stl");
    WriteFixture(Path("part.stl.bak"), "stl");
    WriteFixture(Path("part"), "stl");
    struct Case {
        std::string name;
        std::string shown; // the name as reported
        int triangles;
    } cases[] = {
        {"C:\\data\\part.STL", "C:\\data\\part.STL", 1}, // one name in the working folder
        {Path("data/part.STL"), Path("data/part.STL"), 1},
        {"\"" + Path("data/part.STL") + "\"", Path("data/part.STL"), 1},
        {"\"" + Path("data/part.STL"), Path("data/part.STL"), 1},
        {Path("part.stl.bak"), Path("part.stl.bak"), 0},
        {Path("part"), Path("part"), 0},
    };
    std::filesystem::current_path(h.home.path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandHarness::ClearModel();
        CommandHarness::ClearOutput();
        ImportKept(c.name);
        EXPECT_EQ(CountOf<CTriangulation>(), c.triangles);
        const Lines texts = CommandHarness::Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0], "Reading file: " + c.shown);
        if (c.triangles == 0) {
            // A name no reader takes is refused by name, and the view is left alone.
            EXPECT_EQ(texts.size(), 1u);
            const std::string ending = c.shown.substr(c.shown.size() - 3);
            EXPECT_EQ(CommandHarness::Errors(),
                      Lines{"Cannot import " + c.shown + ": no reader takes a name ending \"" + ending + "\""});
            EXPECT_TRUE(CommandHarness::Warnings().empty());
        } else {
            EXPECT_TRUE(CommandHarness::Errors().empty());
        }
    }
}

TEST_F(ImportFixture, FailuresOfTheImport)
{
    const int live = CImport::LiveCount();
    WriteFixture(Path("part.stl"), "stl");
    std::filesystem::current_path(h.home.path);
    // Without a folder, the door refuses the name and its object goes.
    // A file named at start-up is a job: its failure is the one line that stops the job.
    ImportFile("part.stl");
    EXPECT_EQ(CommandHarness::Errors(),
              Lines{"nothing was imported from part.stl: its name gives no folder; the job stops"});
    EXPECT_TRUE(CImport::JobStopped());
    EXPECT_EQ(CImport::LiveCount(), live);
    EXPECT_EQ(CountOf<CTriangulation>(), 0);
    // Kept, the same name is read from the working folder.
    ImportKept("part.stl");
    EXPECT_EQ(CountOf<CTriangulation>(), 1);

    CommandHarness::ClearOutput();
    ImportFile(Path("missing.stl"));
    EXPECT_EQ(CommandHarness::Errors(),
              Lines{"nothing was imported from " + Path("missing.stl") + ": the file cannot be read; the job stops"});
    EXPECT_TRUE(CommandHarness::Texts().empty());
    EXPECT_EQ(CImport::LiveCount(), live);

    // A refused file adds nothing: a .tri block whose corner lies outside its points.
    const int before = CountOf<CTriangulation>();
    std::string bad(8 + 3 * 12 + 24, '\0');
    bad[0] = 3;
    bad[4] = 1;
    bad[8 + 36] = 7;
    WriteText(Path("bad.tri"), bad);
    CommandHarness::ClearOutput();
    ImportKept(Path("bad.tri"));
    EXPECT_EQ(CountOf<CTriangulation>(), before);
    // The command window has the reader's words without the library's location.
    const Lines errors = CommandHarness::Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Cannot import " + Path("bad.tri") +
                                  ": block 1: triangle 1 names point 7, and the block holds 3 points",
                              0),
              0u)
        << errors[0];
    EXPECT_EQ(errors[0].find(" IN "), std::string::npos) << errors[0];
}

// A FIFO would keep a reader waiting, a link to /dev/zero reading for ever: whatever the ending,
// each is refused by what it is before it is opened, and the readers called alone refuse it too.
TEST_F(ImportFixture, OnlyRegularFilesAreImported)
{
    const std::string fifo = Path("pipe"), zero = Path("zero");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", zero);
    struct Kind {
        const std::string& target;
        const char* what;
    };
    for (const char* extension :
         {"bin", "dat", "txt", "asc", "asd", "cut", "tri", "stl", "raw", "igs", "vuv", "vec", "nrb", "tra", "csf"})
        for (const Kind& k : {Kind{fifo, "a FIFO"}, Kind{zero, "a device"}}) {
            SCOPED_TRACE(std::string(extension) + " " + k.what);
            const std::string name = Path(
                (std::string("input_") + (k.what[2] == 'F' ? "fifo." : "zero.") + extension).c_str());
            std::filesystem::remove(name);
            std::filesystem::create_symlink(k.target, name);
            CommandHarness::ClearModel();
            CommandHarness::ClearOutput();
            ImportKept(name);
            EXPECT_EQ(CommandHarness::Errors(),
                      Lines{"Cannot import " + name + ": " + name + " is not a regular file (" + k.what + ")"});
            EXPECT_EQ(CountOf<CRealEntity>(), 0);
        }
    auto* mesh = new CTriangulation(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    auto* points = new CPointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    for (const std::string& path : {fifo, zero}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(CTriangulationParser().ReadSTLFile(path.c_str(), mesh));
        EXPECT_FALSE(CTriangulationParser().ReadRAWFile(path.c_str(), mesh));
        EXPECT_FALSE(CTriangulationParser().ReadBINFile(path.c_str(), mesh));
        EXPECT_FALSE(CPointSetParser().ReadDATFile(CZPK_String(path.c_str()), points));
        EXPECT_FALSE(CPointSetParser().ReadASCFile(CZPK_String(path.c_str()), points));
        EXPECT_FALSE(CIgesParser().ImportIGS(path.c_str()));
    }
    delete mesh;
    delete points;
}

TEST_F(ImportFixture, CutFilesAreLinesAndRepeatsTakeTheNextNames)
{
    const std::string path = Path("path.cut");
    WriteFixture(path, "cut");
    CommandHarness::ClearModel();
    ImportKept(path);
    ImportKept(path);
    ASSERT_EQ(NamesOf<CPointSet>(), (std::vector<std::string>{"Points-000", "Points-001"}));
    CPointSet* p = FirstOf<CPointSet>();
    EXPECT_EQ(p->GetRenderType(), RENDER_POLYLINES);
    EXPECT_EQ(p->GetRenderSize(), 1);
}

TEST_F(ImportFixture, ZoomOnImportSwitch)
{
    const std::string dat = Path("far.dat");
    {
        CPointSet* p = MakePoints(600, 500.0f);
        CPointSetParser().WriteDATFile(CZPK_String(dat.c_str()), *p, false);
        delete p;
    }
    const std::string nrb = Path("far.nrb");
    WriteFixture(nrb, "nrb");
    CViewport_Orientation& view = Viewport.GetOrientation();
    struct Case {
        std::string file;
        bool zoomSwitch;
        bool fitted;
    } cases[] = {{dat, true, true}, {dat, false, false}, {nrb, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + (c.zoomSwitch ? " on" : " off"));
        CommandHarness::ClearModel();
        if (c.zoomSwitch)
            Viewport.GetSwitches().m_ZoomOnImport.SwitchOn();
        else
            Viewport.GetSwitches().m_ZoomOnImport.SwitchOff();
        view.ZoomSetZoom(0.123);
        view.PanSetPan(CPoint3f(7.0f, 7.0f, 7.0f));
        ImportKept(c.file);
        const bool same = view.ZoomGetZoom() == 0.123 && view.PanGetPan().x == 7.0f;
        EXPECT_EQ(!same, c.fitted);
    }
    Viewport.GetSwitches().m_ZoomOnImport.SwitchOn();
}

TEST(InitPoints, ThinsOnlyVeryLargeSets)
{
    CommandHarness h;
    struct Case {
        int sections;
        int perSection;
        int renderSize;
        int step;           // 0: every point drawn, no statuses set
        const char* report; // the rendered-count line, or null
    } cases[] = {
        {1, 499, 2, 0, nullptr},
        {1, 500, 1, 0, nullptr},
        {2, 500000, 1, 0, nullptr},
        {1, 1000001, 1, 2, "   of which approximately 500000 have been rendered."},
        {2, 1000000, 1, 3, "   of which approximately 666666 have been rendered."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sections * c.perSection);
        CPointSet* p = new CPointSet;
        p->CheckSpace(c.sections, c.perSection, PTS_DATA_PTS);
        CommandHarness::ClearOutput();
        InitPoints(p);
        EXPECT_EQ(p->GetRenderSize(), c.renderSize);
        const Lines texts = CommandHarness::Texts();
        if (c.report) {
            EXPECT_EQ(texts, Lines{c.report});
        } else {
            EXPECT_TRUE(texts.empty());
        }
        for (int k = 0; k < p->GetNumSec(); ++k) {
            const CPointSet_Section& s = p->GetSection(k);
            if (c.step == 0) {
                for (int i = 0; i < s.GetNumPts() && s.get_Sta(); ++i)
                    ASSERT_EQ(s.get_Sta(i), 0);
                continue;
            }
            ASSERT_NE(s.get_Sta(), nullptr);
            for (int i = 0; i < s.GetNumPts(); ++i)
                ASSERT_EQ(s.get_Sta(i), i % c.step == 0 ? 0 : 1) << k << " " << i;
        }
        delete p;
    }
}

TEST_F(ImportFixture, OnlyTheMenuImportQueuesItsNamesForRecording)
{
    WriteFixture(Path("a.stl"), "stl");
    WriteFixture(Path("b b.dat"), "dat");
    ImportKept(Path("a.stl"));
    EXPECT_EQ(vuz_app.ArgumentCount(), 0); // a drop, hand-over or command line queues nothing

    Info.SetScriptFilename(CZPK_String(Path("rec.csf").c_str()));
    Viewport.SetRecording(true);
    platform::test::PushAnswer(Path("a.stl") + "\t" + Path("b b.dat"));
    ASSERT_TRUE(h.Run("FileImport"));
    Viewport.SetRecording(false);
    EXPECT_EQ(ReadText(Path("rec.csf")), "FileImport \"" + Path("a.stl") + "\" \"" + Path("b b.dat") + "\"\n");
    EXPECT_EQ(FileImportsUnderWay(), 0); // the menu's importer is kept, and runs nothing
    EndKeptImporters();
}

// The menu keeps its importer for the session; once its import has ended, no import runs, and
// every door imports as before: a name given at start-up, a drop, a hand-over from another
// instance, and a script started through a door, whose own line imports.
TEST_F(ImportFixture, EveryDoorImportsAfterAMenuImport)
{
    WriteFixture(Path("menu.stl"), "stl");
    WriteFixture(Path("door.stl"), "stl");
    WriteText(Path("door.csf"), "SetSleepInterval 0\nFileImport \"" + Path("door.stl") + "\"\n");
    platform::test::PushAnswer(Path("menu.stl"));
    ASSERT_TRUE(h.Run("FileImport"));
    ASSERT_EQ(CountOf<CTriangulation>(), 1);
    ASSERT_EQ(CImport::LiveCount(), 1);
    EXPECT_EQ(FileImportsUnderWay(), 0);
    const struct {
        const char* door;
        const char* file;
        EFileDoor how;
    } cases[] = {{"command line", "door.stl", EFileDoor::Job},
                 {"drop", "door.stl", EFileDoor::Dropped},
                 {"hand-over", "door.stl", EFileDoor::HandedOver},
                 {"script", "door.csf", EFileDoor::HandedOver}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.door);
        const int before = CountOf<CTriangulation>();
        CommandHarness::ClearOutput();
        EXPECT_TRUE(ImportFile(Path(c.file), c.how));
        ASSERT_TRUE(WaitForScripts(1));
        EXPECT_EQ(CountOf<CTriangulation>(), before + 1);
        EXPECT_TRUE(CommandHarness::Errors().empty());
        EXPECT_EQ(CImport::LiveCount(), 1); // the door's own objects are gone
        EXPECT_EQ(FileImportsUnderWay(), 0);
    }
    EndKeptImporters();
}
