#include "VUZ/Commands/Export/Export.h"
#include "VUZ/Commands/Import/tests/import_test_support.h"
#include "testing/container_count.h"

using namespace VUZ;
using namespace import_test;
using command_test::CommandHarness;
using command_test::Lines;

namespace {

constexpr const char* kPointsDialog = "Export: *.vuv;*.bin;*.dat;*.asc;*.asd;*.cut";
constexpr const char* kTrianglesDialog = "Export: *.vuv;*.tri;*.stl;*.raw";
constexpr const char* kNurbsDialog = "Export: *.vuv;*.igs;*.nrb";
constexpr const char* kContainerDialog = "Export: *.vuv";

struct ExportFixture : ::testing::Test {
    CommandHarness h;
    void SetUp() override
    {
        CommandHarness::ClearModel();
        CommandHarness::ClearOutput();
        platform::test::ClearMessageBoxLog();
        platform::test::ClearAnswers();
    }
    void TearDown() override { CommandHarness::ClearModel(); }
    std::string Path(const char* name) const { return h.home.File(name); }
    template <class T>
    static T* Select(T* e)
    {
        e->SetSelected(true);
        return e;
    }
    static CNURBS_Curve* Curve()
    {
        auto* c = new CNURBS_Curve;
        FillCurve(c);
        c->Unlock();
        return Select(c);
    }
    static CNURBS_Surface* Surface()
    {
        auto* s = new CNURBS_Surface;
        FillSurface(s);
        s->Unlock();
        return Select(s);
    }
    // The dialogs shown since the last call: caption and patterns.
    static std::vector<std::string> Dialogs()
    {
        std::vector<std::string> out;
        for (const auto& b : platform::test::MessageBoxLog())
            out.push_back(b.caption + ": " + b.text);
        platform::test::ClearMessageBoxLog();
        return out;
    }
    // An interactive command: the dialogs answered in order; the names they queued are dropped.
    template <class F>
    static void Interactive(std::initializer_list<std::string> answers, F f)
    {
        for (const std::string& a : answers)
            platform::test::PushAnswer(a);
        CExport e;
        f(e);
        while (vuz_app.ArgumentCount() > 0)
            vuz_app.PopArgument();
    }
    static int ContainerCount(const std::string& path) { return vuz_test::ContainerEntityCount(path.c_str()); }
};

// Points read back from a point file; -1 when it cannot be read.
int PointsIn(const std::string& path, bool bin)
{
    CPointSet back(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    CPointSetParser reader;
    const CZPK_String name(path.c_str());
    if (!(bin ? reader.ReadBINFile(name, &back) : reader.ReadDATFile(name, &back)))
        return -1;
    return back.GetNumPts();
}

} // namespace

TEST_F(ExportFixture, ExportAllChoosesTheDialogByKinds)
{
    Select(MakePoints(3));
    Interactive({Path("one.dat")}, [](CExport& e) { e.ExportAll(); });
    EXPECT_EQ(Dialogs(), std::vector<std::string>{kPointsDialog});
    EXPECT_EQ(CommandHarness::Texts(), Lines{"Exporting points to " + Path("one.dat")});
    EXPECT_EQ(PointsIn(Path("one.dat"), false), 3);

    Select(MakeTriangle());
    Interactive({Path("both.vuv")}, [](CExport& e) { e.ExportAll(); });
    EXPECT_EQ(Dialogs(), std::vector<std::string>{kContainerDialog});
    EXPECT_EQ(ContainerCount(Path("both.vuv")), 2);

    // Curves and surfaces are one kind.
    CommandHarness::ClearModel();
    Surface();
    Curve();
    Interactive({"Cancel"}, [](CExport& e) { e.ExportAll(); });
    EXPECT_EQ(Dialogs(), std::vector<std::string>{kNurbsDialog});
}

TEST_F(ExportFixture, ExportByTypeOneDialogPerKind)
{
    Select(MakePoints(3));
    Select(MakeTriangle());
    // The triangles dialog first; cancelled, it writes nothing, and the points dialog follows.
    Interactive({"Cancel", Path("pts.dat")}, [](CExport& e) { e.ExportByType(); });
    EXPECT_EQ(Dialogs(), (std::vector<std::string>{kTrianglesDialog, kPointsDialog}));
    EXPECT_TRUE(std::filesystem::exists(Path("pts.dat")));
    EXPECT_EQ(CommandHarness::Texts(), Lines{"Exporting points to " + Path("pts.dat")});

    // Nothing selected: no dialog, nothing written.
    CommandHarness::ClearModel();
    Interactive({}, [](CExport& e) { e.ExportByType(); });
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(ExportFixture, NurbsCurvesFirstAndUnknownEnding)
{
    Surface();
    CNURBS_Curve* c = Curve();
    c->SetName(CZPK_String("the curve"));
    Interactive({Path("nurbs.vuv")}, [](CExport& e) { e.ExportByType(); });
    // Read back into an empty model, the entities are made in stored order.
    CommandHarness::ClearModel();
    {
        CWMQParser reader;
        ASSERT_TRUE(reader.ImportVUV(Path("nurbs.vuv").c_str()));
        reader.UnlockAll();
    }
    const auto names = NamesOf<CRealEntity>();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "the curve");
    CommandHarness::ClearModel();

    // A script's "nrb" name writes the surface as a NURBS text file.
    Surface();
    ASSERT_TRUE(h.Run("FileExportByType", {Path("s.nrb")}));
    EXPECT_GT(std::filesystem::file_size(Path("s.nrb")), 0u);
    CommandHarness::ClearModel();

    CommandHarness::ClearOutput();
    Surface();
    Interactive({Path("x.abc")}, [](CExport& e) { e.ExportByType(); });
    EXPECT_FALSE(std::filesystem::exists(Path("x.abc")));
    EXPECT_EQ(CommandHarness::Warnings(), Lines{"Unknown NURBS file type: " + Path("x.abc")});
}

TEST_F(ExportFixture, VectorTextLine)
{
    auto* v = new CVector(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), 2.5);
    v->Unlock();
    Select(v);
    Interactive({Path("v.vec")}, [](CExport& e) { e.ExportByType(); });
    EXPECT_EQ(ReadText(Path("v.vec")), "0 0 0 0 0 1 2.5\n");
}

TEST_F(ExportFixture, ScriptNamesChooseTheWriter)
{
    // "Export All..." in a script writes a container whatever the ending.
    Select(MakePoints(3));
    ASSERT_TRUE(h.Run("FileExportAll", {Path("all.stl")}));
    EXPECT_EQ(ContainerCount(Path("all.stl")), 1);
    CommandHarness::ClearModel();

    // Point sets under any other ending are a DAT file; three point sets go into one BIN file.
    for (const char* name : {"p.vec", "p.tra"}) {
        ASSERT_TRUE(h.Run("FileExportByType", {Path(name)}));
        EXPECT_FALSE(std::filesystem::exists(Path(name))) << name;
    }
    Select(MakePoints(2));
    Select(MakePoints(3));
    Select(MakePoints(4));
    // "nrb" is the NURBS writer's, as "igs" is: it finds no surface and writes nothing.
    CommandHarness::ClearOutput();
    ASSERT_TRUE(h.Run("FileExportByType", {Path("p.nrb")}));
    EXPECT_FALSE(std::filesystem::exists(Path("p.nrb")));
    EXPECT_EQ(CommandHarness::Errors(),
              Lines{"Nothing exported to " + Path("p.nrb") +
                    ": the ending \"nrb\" writes NURBS curves and surfaces as a NURBS text file, and the selection "
                    "holds 3 point sets"});
    EXPECT_EQ(CommandHarness::Texts().back(), "Exporting NURBS to " + Path("p.nrb"));
    for (const char* name : {"p.vec", "p.tra"}) {
        ASSERT_TRUE(h.Run("FileExportByType", {Path(name)}));
        EXPECT_EQ(PointsIn(Path(name), false), 9) << name;
    }
    ASSERT_TRUE(h.Run("FileExportByType", {Path("three.bin")}));
    EXPECT_EQ(PointsIn(Path("three.bin"), true), 9);
    CommandHarness::ClearModel();

    // Several triangulations under one STL name: the last is kept, with a warning.
    Select(MakeTriangle(1.0f));
    Select(MakeTriangle(2.0f));
    Select(MakeTriangle(3.0f));
    CommandHarness::ClearOutput();
    ASSERT_TRUE(h.Run("FileExportByType", {Path("three.stl")}));
    EXPECT_EQ(CommandHarness::Warnings(), Lines{"Only the last of 3 triangulations is kept in " + Path("three.stl")});
    {
        CTriangulation* t = new CTriangulation;
        ASSERT_TRUE(CTriangulationParser().ReadSTLFile(Path("three.stl").c_str(), t));
        ASSERT_EQ(t->GetNumTris(), 1);
        EXPECT_EQ(t->get_Pts(0).z, 3.0f);
        delete t;
    }

    // No name queued: the translator reports the failure.
    CommandHarness::ClearOutput();
    ASSERT_TRUE(h.Run("FileExportByType"));
    EXPECT_EQ(CommandHarness::Errors().size(), 1u);
}
