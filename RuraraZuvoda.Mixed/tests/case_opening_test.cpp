// Opening a crown and bridge case: teeth by unit type, files and library folders, observers on
// every element, the case object's handlers, the options, and where each refused opening stops.
#include "RuraraZuvoda.Mixed/FileNaming.h"
#include "support/case_folder.h"

#include <cmath>
#include <fstream>

namespace case_opening_test {
namespace {

using namespace bridge_test;
namespace fs = std::filesystem;
using mx::eExceptionReason;

rzm::Unit UnitOn(int tooth, int type)
{
    rzm::Unit u;
    u.ToothNumber = tooth;
    u.Type = rzm::eUnitType(type);
    const int surface = type == 2 || type == 3 ? 2 : 0;
    u.Surfaces.push_back({rzm::eSurfaceType(surface), "/scans/unit" + std::to_string(tooth) + ".stl"});
    return u;
}

class CaseOpening : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        folder = fs::path(::testing::TempDir()) / ("opening_" + std::to_string(::getpid()) + "_" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        facade = Facade();
        rzf::testing::SetToothMaker(MakeUnitElements);
        Framework().SetFinalFramework(new rzf::IElement(rzf::eFinalBridge));
        WatchFailureEvents(*facade, seen);
    }
    void TearDown() override
    {
        BridgeTest::TearDown();
        fs::remove_all(folder);
    }

    static rzf::IFramework& Framework() { return *rzf::IFramework::GetFramework(); }

    // Copings on 11 and 13, a pontic on 12.
    std::shared_ptr<rzm::DezidaFile> Bridge(std::vector<int> copings = {11, 13}, int pontic = 12) const
    {
        auto file = std::make_shared<rzm::DezidaFile>();
        file->Units.emplace();
        file->Units->push_back(UnitOn(copings.at(0), 0));
        file->Units->push_back(UnitOn(pontic, 2));
        for (std::size_t i = 1; i < copings.size(); ++i)
            file->Units->push_back(UnitOn(copings[i], 0));
        file->SaveFilePath = (folder / "case.xml").string();
        file->ToolDiameter = 1.2f;
        return file;
    }

    std::string Folder() const { return folder.string() + "/"; }
    static int Observers(const rzf::ISubject* s) { return s ? s->GetNumOfObservers() : -1; }

    std::shared_ptr<mx::CRodereRAD> facade;
    fs::path folder;
    std::vector<std::string> seen;
};

TEST_F(CaseOpening, ThreeUnitBridgeOpensWithFilesObserversAndHandlers)
{
    auto file = Bridge();
    EXPECT_TRUE(facade->HasLoadCompleted());
    facade->SetDezidaFile(file);

    EXPECT_EQ(facade->GetDezidaFile(), file);
    EXPECT_FALSE(facade->HasLoadCompleted());
    EXPECT_TRUE(facade->IsDezidaFileWellDefined());
    rzf::IFramework& fw = Framework();
    ASSERT_EQ(fw.GetNumOfTeeth(), 3);
    EXPECT_EQ(fw.GetTooth(12)->GetToothType(), rzf::eRidgePonticTooth);
    EXPECT_EQ(fw.GetToolDiameter(), 1.2f);
    EXPECT_EQ(fw.GetWorkingDirectory(), Folder());
    EXPECT_EQ(std::string(fw.GetFinalFramework()->GetFilePath()), Folder() + "Bridge.vuv");
    EXPECT_EQ(std::string(fw.GetTooth(11)->GetCoping()->GetFilePath()), Folder() + "Coping_11.vuv");
    EXPECT_EQ(file->PonticLibraryPath, mx::GetProgramDirectory() + "Pontics/");
    EXPECT_EQ(file->AnatomicalLibraryPath, mx::GetProgramDirectory() + "Anatomicals/");
    EXPECT_EQ(std::string(fw.GetAnalogPinsPath()), mx::GetProgramDirectory() + "AnalogPins/");

    EXPECT_EQ(Observers(&fw), 1);
    EXPECT_EQ(Observers(fw.GetFinalFramework()), 1);
    for (int n : {11, 13}) {
        rzf::ITooth* t = fw.GetTooth(n);
        for (const rzf::ISubject* s : std::initializer_list<const rzf::ISubject*>{
                 t, t->GetBasePreparation(), t->GetMarginLine(), t->GetCoping(), t->GetOuterSurface()})
            EXPECT_EQ(Observers(s), 1) << n;
    }
    rzf::ITooth* p = fw.GetTooth(12);
    for (const rzf::ISubject* s :
         std::initializer_list<const rzf::ISubject*>{p, p->GetPontic(), p->GetRidge(), p->GetOuterSurface()})
        EXPECT_EQ(Observers(s), 1);

    // The units' selection handlers follow the unit list.
    std::vector<int> selected;
    for (std::size_t i = 0; i < file->Units->size(); ++i)
        (*file->Units)[i].OnSelectUnit = [&selected, i](int, rzm::eUnitType) { selected.push_back(int(i)); };
    std::vector<int> completed;
    file->OnCompleteUnit = [&](int n) { completed.push_back(n); };
    facade->FireOnSelectUnit(11, rzm::eUnitType(0));
    facade->FireOnGenerateCoping(11);
    facade->FireOnLoadPontic(12);
    EXPECT_EQ(selected, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(completed, (std::vector<int>{11, 12}));
    EXPECT_EQ(facade->m_CaptureActivateMarginView.Count(), 2u); // the two copings
    EXPECT_FALSE(facade->m_CapturePartitionSetLocked.IsSet());  // no full wax-up
    EXPECT_FALSE(facade->m_CaptureGenerateAnatPontic.IsSet());  // no anatomical tooth
    const auto calls = rza::Spy::Log();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "InitFullWaxup"), 0);
    EXPECT_FALSE(fw.IsFullWaxupPresent());
}

TEST_F(CaseOpening, ShrinkageFactorMustLieInRangeAndBeANumber)
{
    const struct {
        float factor;
        bool accepted;
    } rows[] = {{2.0f, true}, {0.0f, true}, {2.0001f, false}, {-0.0001f, false}, {std::nanf(""), false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.factor);
        ClearEverything();
        facade = Facade();
        rzf::testing::SetToothMaker(MakeUnitElements);
        Framework().SetFinalFramework(new rzf::IElement(rzf::eFinalBridge));
        auto file = Bridge();
        file->ShrinkageFactor = row.factor;
        if (row.accepted) {
            facade->SetDezidaFile(file);
            EXPECT_EQ(Framework().GetShrinkageFactor(), row.factor);
        } else {
            EXPECT_EQ(CatchDezida([&] { facade->SetDezidaFile(file); }).GetReason(),
                      eExceptionReason::eInvalidShrinkageFactor);
            EXPECT_EQ(Framework().GetToolDiameter(), 1.2f);
            EXPECT_EQ(Framework().GetShrinkageFactor(), 1.0f);
            EXPECT_EQ(Framework().GetNumOfTeeth(), 0);
        }
    }
}

TEST_F(CaseOpening, RefusedCasesStopWhereTheyFailAndTakeNoCase)
{
    struct Row {
        const char* name;
        std::function<void(rzm::DezidaFile&)> spoil;
        int reason;
        int teeth;
    };
    const std::vector<Row> rows = {
        {"invalid", [](rzm::DezidaFile& f) { f.Valid = false; }, 28, 0},
        {"no units", [](rzm::DezidaFile& f) { f.Units.reset(); }, 2, 0},
        {"empty save path", [](rzm::DezidaFile& f) { f.SaveFilePath.clear(); }, 5, 3},
        {"unit type 4", [](rzm::DezidaFile& f) { f.Units->insert(f.Units->begin() + 2, UnitOn(14, 4)); }, 0, 2},
        {"empty bite index path", [](rzm::DezidaFile& f) { f.BiteIndex = rzm::Neighbour{}; }, 5, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClearEverything();
        facade = Facade();
        rzf::testing::SetToothMaker(MakeUnitElements);
        Framework().SetFinalFramework(new rzf::IElement(rzf::eFinalBridge));
        auto file = Bridge();
        row.spoil(*file);
        EXPECT_EQ(ReasonOf(CatchDezida([&] { facade->SetDezidaFile(file); })), row.reason);
        EXPECT_EQ(Framework().GetNumOfTeeth(), row.teeth);
        EXPECT_FALSE(facade->GetDezidaFile());
        EXPECT_TRUE(facade->HasLoadCompleted());
    }
}

TEST_F(CaseOpening, MissingCaseFolderFailsAfterThePonticLibraryWasNamed)
{
    auto file = Bridge();
    file->SaveFilePath = (folder / "gone" / "case.xml").string();
    seen.clear();
    EXPECT_EQ(CatchDezida([&] { facade->SetDezidaFile(file); }).GetReason(), eExceptionReason::eInvalidFilePath);
    EXPECT_EQ(file->PonticLibraryPath, mx::GetProgramDirectory() + "Pontics/");
    EXPECT_TRUE(file->AnatomicalLibraryPath.empty());
    // Raised in the step's own frame and again in the opening's.
    EXPECT_EQ(seen, (std::vector<std::string>{"OnException(5)", "OnEndOperation", "OnException(5)", "OnEndOperation"}));
}

TEST_F(CaseOpening, UndefinedFrameworkFailsAtTheObserverStep)
{
    Framework().SetFrameworkDefined(false);
    EXPECT_EQ(CatchDezida([&] { facade->SetDezidaFile(Bridge()); }).GetReason(), eExceptionReason::eInvalidSituation);
    EXPECT_FALSE(facade->GetDezidaFile());
    EXPECT_EQ(Observers(Framework().GetTooth(11)->GetCoping()), 0);
    EXPECT_EQ(std::string(Framework().GetTooth(11)->GetCoping()->GetFilePath()), Folder() + "Coping_11.vuv");
}

TEST_F(CaseOpening, BiteIndexNeighboursAndFullWaxup)
{
    const std::string source = (folder / "bite.stl").string();
    std::ofstream(source) << "x";
    const fs::path decimated = folder / "dc_bite.vuv";
    std::ofstream(decimated) << "x";
    fs::last_write_time(decimated, fs::last_write_time(source) + std::chrono::seconds(5));
    const std::string neighbour = (folder / "n21.stl").string();
    std::ofstream(neighbour) << "x";
    rzm::Decimation d;
    d.BiteIndxDecFactor = 6;
    d.NbrDecFactor = 7;
    rzm::Settings::SetDecimation(d);

    auto file = Bridge();
    file->BiteIndex = rzm::Neighbour{0, source};
    file->Neighbours.emplace();
    file->Neighbours->push_back({0, "/nowhere.stl"});
    file->Neighbours->push_back({21, neighbour});
    file->Surfaces.emplace();
    file->Surfaces->push_back({rzm::eSurfaceType(7), "/scans/waxup.stl"});
    file->Surfaces->push_back({rzm::eSurfaceType(7), "/scans/second.stl"});
    // The manager prepares the wax-up's design: its partition set.
    rza::Spy::OnCall("InitFullWaxup", [](const rza::Call&) {
        Framework().GetFullWaxup()->SetPartitionSet(new rzf::IElement(rzf::ePartitionSetElement));
    });
    facade->SetDezidaFile(file);
    rzm::Settings::SetDecimation({});

    rzf::IFramework& fw = Framework();
    EXPECT_EQ(std::string(fw.GetBiteIndex()->GetFilePath()), decimated.string());
    EXPECT_EQ(fw.GetBiteIndex()->GetDecimationFactor(), 0);
    EXPECT_EQ(Observers(fw.GetBiteIndex()), 1);
    EXPECT_EQ(fw.GetNumOfTeeth(), 4); // the neighbour without a number is skipped
    rzf::IElement* reference = fw.GetTooth(21)->GetRefTooth();
    EXPECT_EQ(std::string(reference->GetFilePath()), neighbour);
    EXPECT_EQ(reference->GetDecimationFactor(), 7);
    EXPECT_EQ(Observers(reference), 1);
    ASSERT_TRUE(fw.IsFullWaxupPresent());
    EXPECT_EQ(std::string(fw.GetFullWaxup()->GetFilePath()), "/scans/waxup.stl");
    EXPECT_EQ(Observers(fw.GetFullWaxup()), 1);
    EXPECT_EQ(Observers(fw.GetFullWaxup()->GetPartitionSet()), 1);
    EXPECT_EQ(Observers(fw.GetTooth(12)->GetPonticTop()), 1);
    const auto calls = rza::Spy::Log();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "InitFullWaxup"), 1);
    EXPECT_TRUE(facade->m_CapturePartitionSetLocked.IsSet());
}

TEST_F(CaseOpening, MissingNeighbourFileIsRefused)
{
    auto file = Bridge();
    file->Neighbours.emplace();
    file->Neighbours->push_back({21, (folder / "missing.stl").string()});
    EXPECT_EQ(CatchDezida([&] { facade->SetDezidaFile(file); }).GetReason(), eExceptionReason::eFileNotFoundInPath);
    EXPECT_FALSE(facade->GetDezidaFile());
}

TEST_F(CaseOpening, StoredToolCompensationPreferenceIsAnnouncedAndKept)
{
    rzm::DezidaOptionsFile options;
    options.ToolCompensationPreference = true;
    options.MarginThickness = 0.4f;
    rzm::FileReaderWriter::WriteDezidaOptionsFile(options);
    std::vector<bool> raised;
    facade->m_CaptureToolCompensationPreference.Add([&](bool on) { raised.push_back(on); });
    facade->SetDezidaFile(Bridge());
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_TRUE(facade->IsToolCompensationPreferenceOn());
    auto back = rzm::FileReaderWriter::ReadDezidaOptionsFile();
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, options);
}

TEST_F(CaseOpening, SecondCaseOnTheSameFacadeAddsItsHandlersBesideTheFirst)
{
    auto first = Bridge();
    auto second = Bridge({21, 23}, 22);
    std::vector<std::string> completed;
    first->OnCompleteUnit = [&](int n) { completed.push_back("first " + std::to_string(n)); };
    second->OnCompleteUnit = [&](int n) { completed.push_back("second " + std::to_string(n)); };
    facade->SetDezidaFile(first);
    facade->SetDezidaFile(second);
    EXPECT_EQ(facade->GetDezidaFile(), second);
    EXPECT_EQ(Observers(&Framework()), 2);
    first.reset(); // the handlers keep the earlier case object alive
    facade->FireOnLoadCoping(11);
    EXPECT_EQ(completed, (std::vector<std::string>{"first 11", "second 11"}));
}

TEST_F(CaseOpening, NothingHappensWithoutACaseObject)
{
    log.clear();
    facade->SetDezidaFile(nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"CRodereRAD::SetDezidaFile()"});
    EXPECT_EQ(Framework().GetNumOfTeeth(), 0);
    EXPECT_TRUE(seen.empty());
}

} // namespace
} // namespace case_opening_test
