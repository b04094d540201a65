// The scanning stage's background jobs with the simulator: scan, save, surface and show; the
// parameter slot; stopping and letting go of jobs; the load job; the display built on them.
#include "DezidaLabClientDesignFrameworkMgr/API/ScanConfiguration.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFiles.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkUnitData.h"
#include "DezidaLabClientDesignFrameworkMgr/API/StylusStatus.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/VUVFile.h"
#include "scan_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <sstream>

namespace scan_jobs_test {
namespace {

using namespace dezida_scan_fixtures;
using Sim = CTravexSimulator;

std::string ReadText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A small closed-ish patch: a square of two triangles at height z, offset in x.
G::CMesh Patch(float x, float z)
{
    G::CMesh m(0, 10, 0, 10, 0, 10);
    m.AddVertex(CPoint3<float>(x, 0, z), CVector3<float>(0, 0, 1));
    m.AddVertex(CPoint3<float>(x + 1, 0, z), CVector3<float>(0, 0, 1));
    m.AddVertex(CPoint3<float>(x + 1, 1, z), CVector3<float>(0, 0, 1));
    m.AddVertex(CPoint3<float>(x, 1, z), CVector3<float>(0, 0, 1));
    // Both triangles share the diagonal 0-2 and run counter-clockwise seen from +z, in agreement
    // with the vertex normals. The centre lies at x + 0.5, which the view tests depend on.
    m.AddTriangle(0, 1, 2, -1, -1, -1);
    m.AddTriangle(0, 2, 3, -1, -1, -1);
    return m;
}

// Runs the stage's own jobs; the raster-scanning unit types surface in a fraction of a second.
struct Jobs : StageTest {
    // The scan configuration is one object for the whole process, so it is copied before the
    // constructor changes it and put back by the destructor; otherwise a test's overrides would
    // reach the tests after it.
    std::vector<API::SScanUnitType> savedConfiguration = API::CScanConfiguration::GetInstance().ScanUnitTypes();
    std::vector<std::string> loads;

    Jobs()
    {
        for (const char* type : {"4", "10", "11"})
            API::CScanConfiguration::GetInstance().AddScanUnitOverrides(
                {type, {std::make_shared<const API::SSetting>(API::SSetting{"ScanType", "1"})}});
    }
    ~Jobs() override
    {
        // The manager's handlers point at loads and rec, and both would be destroyed before the
        // manager if it were left to the base class.
        mgr.reset();
        API::CScanConfiguration::GetInstance().SetScanUnitTypes(savedConfiguration);
    }

    // Pass load as false when files must be stored first: their names come from the manager, so it
    // has to exist before they can be written, and Load has to come after.
    void Own(const std::vector<UnitSpec>& units, int frameworkType = 0, bool load = true)
    {
        framework = FrameworkWith(units);
        framework->Type = frameworkType;
        Open(load);
    }
    // A manager of its own over the framework as it stands.
    void Open(bool load = true)
    {
        mgr.reset();
        mgr = std::make_unique<API::ScanFrameworkMgr>(framework);
        mgr->SetJobStopTimeouts(50, 50);
        rec.Attach(*mgr);
        mgr->LoadComplete.Add([this](API::FrameworkMgr*, const API::EventArgs&) { loads.push_back("LoadComplete"); });
        mgr->LoadFailed.Add([this](API::FrameworkMgr*, const API::EventArgs&) { loads.push_back("LoadFailed"); });
        // The save job does not create this folder: without it the save fails, as
        // ASaveThatCannotWriteReportsAnEmptyErrorAndStartsTheUnitOver shows.
        fs::create_directories(mgr->GetFrameworkDataPath());
        if (load)
            mgr->Load();
    }
    // Scans the unit: three pick points at the corners, then by default a raster of 30 rows of 30
    // points over [-2, 2]^2, done.
    void Scan(int unit, Sim::Step points = Sim::Points(Sim::Pattern::SphereCapRows, 900, 30, 2))
    {
        world.sim.SetScanScript({Sim::NotifyPickPoint(4, -2, -2, 0, 0, 0), Sim::NotifyPickPoint(4, 2, -2, 0, 0, 1),
                                 Sim::NotifyPickPoint(4, 2, 2, 0, 0, 2), Sim::Notify(12), Sim::NotifyScanStarted(0),
                                 points, Sim::Notify(6), Sim::Succeed()});
        mgr->ScanUnits(Ids({unit}));
        // Idle means only that the controller has finished. Saving and surfacing go on in jobs, so
        // a test must still pump the manager until the stage it expects.
        ASSERT_TRUE(world.sim.WaitIdle());
    }
    int Stage(int unit) { return mgr->GetScanUnits().at(unit).Stage; }
    static void Configure(const char* type, std::vector<std::pair<const char*, const char*>> settings)
    {
        API::SScanUnitType entry{type, {}};
        for (auto [name, value] : settings)
            entry.Settings.push_back(std::make_shared<const API::SSetting>(API::SSetting{name, value}));
        API::CScanConfiguration::GetInstance().AddScanUnitOverrides(entry);
    }
    // Runs the manager's queued work on the test's thread until done holds, with a limit of 10000.
    // Unlike Recorder::WaitUntil it does not hold the recorder's lock, so conditions read the
    // recorder through Copy. On a timeout the logged errors and the unit stages are added as
    // failures to show where the work stopped.
    bool PumpUntil(const std::function<bool()>& done)
    {
        const bool ok = mgr->Control().RunUntil(done, 10000);
        if (!ok) {
            for (const auto& r : LC::Data::ErrorsDALC::Records())
                ADD_FAILURE() << "logged: " << r.description;
            for (auto [type, stage] : rec.Copy(rec.unitStages))
                ADD_FAILURE() << "unit of type " << type << " in stage " << stage;
        }
        return ok;
    }
    // Finds an object of the manager's model by its ID, or gives null. The result points at one
    // shared copy that the next successful call overwrites, so finish with one object before
    // asking for another; and it is a snapshot, so ask again after a change.
    const CRenderer::Object* ObjectOf(int32_t id)
    {
        static CRenderer::Object copy;
        const auto models = TheRenderer().Models();
        auto m = models.find(mgr->ModelID());
        if (m == models.end())
            return nullptr;
        auto o = m->second.objects.find(id);
        if (o == m->second.objects.end())
            return nullptr;
        copy = o->second;
        return &copy;
    }
    static bool Logged(const std::string& text)
    {
        for (const auto& r : LC::Data::ErrorsDALC::Records())
            if (r.description.find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(Jobs, AScanIsSavedSurfacedShownAndItsCentreWritten)
{
    Own({{4, 7}});
    Scan(0);
    // Stage 5 is reached after the scan file, the surface file and the display are all done, so
    // the files can be read without a further wait.
    ASSERT_TRUE(PumpUntil([&] { return Stage(0) == 5; }));
    const auto unit = mgr->GetScanUnits()[0];
    EXPECT_TRUE(fs::is_regular_file(mgr->GetScanFileName(unit)));
    std::unique_ptr<G::CScanSet> saved;
    API::LoadScanSetFromVUV(&saved, mgr->GetScanFileName(unit));
    EXPECT_EQ(saved->GetPoints().GetElementCount(), 900u);
    EXPECT_EQ(saved->GetPickPoints().GetElementCount(), 3u);

    G::CMesh mesh(0, 1000, 0, 1000, 0, 1000);
    API::LoadMeshFromVUV(mesh, mgr->GetSurfaceFileName(unit));
    ASSERT_GT(mesh.GetTriangles().GetElementCount(), 100u);
    const CRenderer::Object* shown = ObjectOf(mgr->UnitObjectID(0));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->kind, CRenderer::Kind::TwoSidedMesh);
    const auto lo = mesh.GetMinimum(), hi = mesh.GetMaximum();
    EXPECT_EQ(shown->box, SBox(lo.x, lo.y, lo.z, hi.x, hi.y, hi.z)) << "the finished surface is bounded by its mesh";
    EXPECT_EQ(shown->colour, API::ScanColours::SurfaceBack);
    EXPECT_EQ(shown->vertices.at(0).colour, API::ScanColours::Surface);
    const auto calls = TheRenderer().Calls();
    EXPECT_GT(std::count(calls.begin(), calls.end(), "CreateTwoSidedMeshObject"), 1) << "the growing surface was shown";
    EXPECT_EQ(calls.back(), "RefreshModel");

    CPoint3<float> centre;
    mesh.GetCentreOfMass(&centre);
    EXPECT_EQ(ReadText(fs::path(mgr->GetFrameworkDataPath()) / "unit_7.dat"), API::PointText(centre) + "\n");
    EXPECT_EQ(rec.Copy(rec.unitStages).back(), (std::pair<int, int>{4, 5}));
    EXPECT_TRUE(rec.Copy(rec.errors).empty());
    EXPECT_FALSE(mgr->Jobs().HasUnitJob(0));
}

TEST_F(Jobs, AnImplantBridgeScanEndsInStageSixWithItsUnalignedCopy)
{
    // Framework type 3 makes the bridge wait in stage 6 for its alignment instead of going on to
    // 5. The _unaligned copy keeps the scanned position, which the alignment fixture also
    // provides.
    Own({{11}}, 3);
    Scan(0);
    ASSERT_TRUE(PumpUntil([&] { return Stage(0) == 6; }));
    const std::string surface = mgr->GetSurfaceFileName(mgr->GetScanUnits()[0]);
    EXPECT_TRUE(fs::is_regular_file(surface));
    EXPECT_TRUE(fs::is_regular_file(API::InsertFileSuffix(surface, "_unaligned")));
}

TEST_F(Jobs, AFullWaxBridgeWithoutASecondStylusScanIsSurfacedFromItsOwnScan)
{
    Own({{10}});
    Scan(1);
    ASSERT_TRUE(PumpUntil([&] { return Stage(1) == 5; }));
    EXPECT_EQ(Stage(0), 0) << "the initial unit was not scanned";
    EXPECT_GE(mgr->UnitObjectID(1), 0);
    EXPECT_LT(mgr->UnitObjectID(0), 0);
}

// The initial scan of a full wax-up bridge (type 24, the small stylus) and the bridge's own (type
// 10, the large one) become one surface: the small stylus's surface grown over the large one's. The
// large stylus's centres stand 1 higher over the same cap, as its radius is 1 larger.
TEST_F(Jobs, AFullWaxBridgeWithASecondStylusScanIsSurfacedFromBothScans)
{
    // The fixture's constructor gives the raster to types 4, 10 and 11 only, so type 24 needs it
    // here.
    Configure("24", {{"ScanType", "1"}});
    Own({{10}});
    Scan(0);
    ASSERT_TRUE(PumpUntil([&] { return Stage(0) == 5; }));
    Sim::Step raised = Sim::Points(Sim::Pattern::SphereCapRows, 900, 30, 2);
    raised.z = 1.0;
    Scan(1, raised);
    ASSERT_TRUE(PumpUntil([&] { return Stage(1) == 5; }));
    EXPECT_TRUE(rec.Copy(rec.errors).empty());
    EXPECT_LT(mgr->UnitObjectID(0), 0) << "the initial scan's display went with its scan set";
    const CRenderer::Object* shown = ObjectOf(mgr->UnitObjectID(1));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->kind, CRenderer::Kind::TwoSidedMesh);
    G::CMesh mesh(0, 1000, 0, 1000, 0, 1000);
    API::LoadMeshFromVUV(mesh, mgr->GetSurfaceFileName(mgr->GetScanUnits()[1]));
    ASSERT_GT(mesh.GetTriangles().GetElementCount(), 500u);
    // Inside its snapped open edge, on the small stylus's spheres about the initial scan's points:
    // never inside one.
    std::map<std::pair<uint32_t, uint32_t>, int> edgeUses;
    // Each edge is stored with its smaller index first, so both triangles beside it count towards
    // one entry. In Patch, 2-0 of the first triangle and 0-2 of the second give {0, 2} a count of
    // 2, while the four outer sides have 1 and are the open edge.
    for (const G::CTriangle& t : mesh.GetTriangles())
        for (auto [a, b] : {std::pair{t.a, t.b}, {t.b, t.c}, {t.c, t.a}})
            ++edgeUses[{std::min(a, b), std::max(a, b)}];
    std::set<uint32_t> onEdge;
    for (const auto& [edge, uses] : edgeUses)
        if (uses == 1)
            onEdge.insert({edge.first, edge.second});
    std::unique_ptr<G::CScanSet> initial;
    API::LoadScanSetFromVUV(&initial, mgr->GetScanFileName(mgr->GetScanUnits()[0]));
    const auto& points = initial->GetPoints();
    // Takes each inner vertex's distance to the closest initial scan point, a stylus centre. A
    // distance under the radius of 0.5 would put the surface inside the stylus; 1e-3 allows for
    // float rounding.
    for (uint32_t v = 0; v < mesh.GetVertices().GetElementCount(); ++v) {
        if (onEdge.count(v))
            continue;
        float nearest = 1e30f;
        for (const CPoint3<float>& p : points)
            nearest = std::min(nearest, (p - mesh.GetVertices()[v].position).GetLength());
        ASSERT_GE(nearest, 0.5f - 1e-3f) << "vertex " << v;
    }
}

// Windings 2.5 apart are more than the spiral's infill bridges: the unit goes back for a rescan.
TEST_F(Jobs, ASpiralWithWindingsTooFarApartAsksForARescan)
{
    Configure("4", {{"ScanType", "0"}});
    Own({{4, 7}});
    // A spiral's pick points: its centre and a point on its rim.
    world.sim.SetScanScript({Sim::NotifyPickPoint(4, 0, 0, 0, 0, 0), Sim::NotifyPickPoint(4, 20, 0, 0, 0, 1),
                             Sim::Notify(12), Sim::NotifyScanStarted(0),
                             Sim::Points(Sim::Pattern::Spiral, 2000, 100, 20), Sim::Notify(6), Sim::Succeed()});
    mgr->ScanUnits(Ids({0}));
    ASSERT_TRUE(world.sim.WaitIdle());
    // Stage 2 is the rescan stage, which the next request sends as scan type 4. It is an outcome
    // and not an error, so nothing is raised, but the display, the surface file and the job are
    // gone.
    ASSERT_TRUE(PumpUntil([&] { return Stage(0) == 2; }));
    EXPECT_TRUE(rec.Copy(rec.errors).empty());
    EXPECT_LT(mgr->UnitObjectID(0), 0);
    EXPECT_FALSE(fs::exists(mgr->GetSurfaceFileName(mgr->GetScanUnits()[0])));
    EXPECT_FALSE(mgr->Jobs().HasUnitJob(0));
}

// Surfaces of unit types 5 and 7 come back from their files 0.01 inwards along their normals;
// others as they were stored.
TEST_F(Jobs, StoredSurfacesOfTypesFiveAndSevenLoadOffsetInwards)
{
    Configure("5", {{"ScanType", "1"}});
    Configure("7", {{"ScanType", "1"}});
    Own({{5, 7}, {7, 8}, {4, 9}});
    for (int unit = 0; unit < 3; ++unit) {
        Scan(unit);
        ASSERT_TRUE(PumpUntil([&] { return Stage(unit) == 5; }));
    }
    // A second manager over the same framework finds the three units in stage 5 and reads their
    // surfaces from the files. The first one had nothing stored when it loaded, so loads is still
    // empty here.
    Open();
    ASSERT_TRUE(PumpUntil([&] { return !loads.empty(); }));
    EXPECT_EQ(loads, (std::vector<std::string>{"LoadComplete"}));
    for (int unit = 0; unit < 3; ++unit) {
        SCOPED_TRACE(unit);
        G::CMesh stored(0, 1000, 0, 1000, 0, 1000);
        API::LoadMeshFromVUV(stored, mgr->GetSurfaceFileName(mgr->GetScanUnits()[unit]));
        const CRenderer::Object* shown = ObjectOf(mgr->UnitObjectID(unit));
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->vertices.size(), stored.GetVertices().GetElementCount());
        ASSERT_GT(shown->vertices.size(), 100u);
        const float offset = unit < 2 ? -0.01f : 0.0f;
        for (uint32_t v = 0; v < stored.GetVertices().GetElementCount(); ++v) {
            const G::CVertex& s = stored.GetVertices()[v];
            const CPoint3<float> expected = s.position + s.normal * offset;
            const CPoint3<float>& p = shown->vertices[v].position;
            // Compared for exact equality, since the expected value uses the same float steps.
            // With a normal of (0, 0, 1) and z 2, types 5 and 7 must show 1.99. The vectors let a
            // failure print all three coordinates.
            ASSERT_EQ(std::vector<float>({p.x, p.y, p.z}), (std::vector<float>{expected.x, expected.y, expected.z}))
                << "vertex " << v;
        }
    }
}

TEST_F(Jobs, ASaveThatCannotWriteReportsAnEmptyErrorAndStartsTheUnitOver)
{
    Own({{4, 7}});
    // Open has just made this folder; taking it away lets the scan succeed and its save fail.
    fs::remove_all(mgr->GetFrameworkDataPath());
    Scan(0);
    ASSERT_TRUE(PumpUntil([&] { return !rec.Copy(rec.errors).empty(); }));
    EXPECT_EQ(rec.Copy(rec.errors), (std::vector<std::string>{""}));
    EXPECT_EQ(Stage(0), 0);
    EXPECT_LT(mgr->UnitObjectID(0), 0);
}

TEST_F(Jobs, WritingParametersWaitsUntilTheLastJobHasTakenItsOwn)
{
    Own({{4, 7}, {4, 8}});
    std::promise<void> release;
    auto released = release.get_future().share();
    std::promise<void> waiting;
    // The hook is called with false before a job takes its parameters. The first such call blocks,
    // so job 0's parameters stay in the slot and the second StartSave finds it occupied.
    mgr->SetJobHook([&, released](const std::string&, bool taken) {
        static std::atomic<int> first{0};
        if (!taken && first++ == 0) {
            waiting.set_value();
            released.wait();
        }
    });
    mgr->Jobs().StartSave(0, "first.vuv");
    waiting.get_future().wait();
    // StartSave itself blocks while the slot is full, so it runs on another thread; here it would
    // hold up the release that ends the wait.
    auto second = std::async(std::launch::async, [&] { mgr->Jobs().StartSave(1, "second.vuv"); });
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << "the writer waits for the slot";
    release.set_value();
    EXPECT_EQ(second.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    mgr->Jobs().StopAll();
}

TEST_F(Jobs, AJobThatDoesNotStopIsLetGoLoggedAndTheStageGoesOn)
{
    Own({{4, 7}});
    auto release = std::make_shared<std::promise<void>>();
    auto released = release->get_future().share();
    // With taken true the job already has its parameters, so it blocks while running and cannot
    // react to the stop request.
    mgr->SetJobHook([released](const std::string& job, bool taken) {
        if (taken && job == "SaveScanData")
            released.wait();
    });
    mgr->Jobs().StartSave(0, (fs::path(mgr->GetFrameworkDataPath()) / "stubborn.vuv").string());
    mgr->Jobs().StopUnit(0);
    EXPECT_FALSE(mgr->Jobs().HasUnitJob(0));
    EXPECT_TRUE(Logged("Background job SaveScanData did not stop and was abandoned."));
    // Lets the abandoned job run on. It must notice that it was stopped: the check on stubborn.vuv
    // at the end shows that it wrote nothing.
    release->set_value();
    mgr->SetJobHook(nullptr);
    // The stage is still usable: the unit scans and surfaces.
    Scan(0);
    ASSERT_TRUE(PumpUntil([&] { return Stage(0) == 5; }));
    EXPECT_TRUE(rec.Copy(rec.errors).empty());
    EXPECT_FALSE(fs::exists(fs::path(mgr->GetFrameworkDataPath()) / "stubborn.vuv"));
}

TEST_F(Jobs, ASurfacingJobStoppedWhileItGrowsReportsNothing)
{
    Own({{4, 7}});
    Scan(0);
    bool stopped = false;
    // The condition does the work here: it stops the job at the first mesh object, while the
    // surface is still growing.
    ASSERT_TRUE(PumpUntil([&] {
        const auto calls = TheRenderer().Calls();
        if (std::count(calls.begin(), calls.end(), "CreateTwoSidedMeshObject") > 0 && !stopped) {
            mgr->Jobs().StopUnit(0);
            stopped = true;
        }
        return stopped;
    }));
    // Handles what the job may have queued before it stopped; none of it may change the unit or
    // report an error.
    mgr->Control().RunFor(0);
    EXPECT_EQ(Stage(0), 4) << "the stage stays where the surfacing left it";
    EXPECT_TRUE(rec.Copy(rec.errors).empty());
    EXPECT_FALSE(mgr->Jobs().HasUnitJob(0));
}

// Stored surfaces, for the load job.
struct Stored : Jobs {
    void Store(int unit, const G::CMesh& mesh)
    {
        API::SaveMeshToVUV(mesh, mgr->GetSurfaceFileName(mgr->GetScanUnits()[unit]));
    }
    // The CAD program's return record naming the framework mesh.
    void StoreFramework(const G::CMesh& mesh)
    {
        const std::string folder = mgr->GetFrameworkDataPath();
        API::SaveMeshToSTL(mesh, folder + "frame.stl");
        // The record holds the folder and the bare file name separately. The stream is a temporary
        // that closes at the end of its statement, so the file is complete before a test calls
        // Load.
        LC::CADComms::InputFileObject record;
        record.DataDirectory = folder;
        record.FrameworkFile = "frame.stl";
        std::ofstream(folder + "DezidaFrameworkInput.xml") << record.Write();
    }
};

TEST_F(Stored, TheLoadJobShowsStoredSurfacesAndTheFramework)
{
    // Unit 1, of type 4, belongs to the framework group, and unit 0, of type 0, to the basis.
    // Hence the framework hides unit 1, and SetBasisVisibility acts on unit 0.
    Own({{0, 3, 5}, {4, 14, 5}}, 0, false);
    Store(0, Patch(0, 0));
    Store(1, Patch(10, 0));
    StoreFramework(Patch(5, 1));
    EXPECT_TRUE(mgr->Load());
    ASSERT_TRUE(PumpUntil([&] { return !loads.empty(); }));
    EXPECT_EQ(loads, (std::vector<std::string>{"LoadComplete"}));
    ASSERT_GE(mgr->FrameworkObjectID(), 0);
    const CRenderer::Object* framework = ObjectOf(mgr->FrameworkObjectID());
    EXPECT_EQ(framework->kind, CRenderer::Kind::Mesh);
    EXPECT_EQ(framework->vertices.at(0).colour, API::ScanColours::Framework);
    EXPECT_TRUE(mgr->GetIsReadyForExport());
    EXPECT_FALSE(ObjectOf(mgr->UnitObjectID(1))->shown) << "framework-group surfaces hide behind the framework";
    EXPECT_TRUE(ObjectOf(mgr->UnitObjectID(0))->shown);

    mgr->SetFrameworkVisibility(false);
    EXPECT_FALSE(mgr->GetFrameworkVisibility());
    EXPECT_FALSE(ObjectOf(mgr->FrameworkObjectID())->shown);
    mgr->SetFrameworkVisibility(true);
    EXPECT_TRUE(ObjectOf(mgr->FrameworkObjectID())->shown);
    EXPECT_FALSE(ObjectOf(mgr->UnitObjectID(1))->shown);
    mgr->SetBasisVisibility(false);
    EXPECT_FALSE(ObjectOf(mgr->UnitObjectID(0))->shown);

    // The arch runs from the lowest tooth's surface (x 0.5) to the highest's (x 10.5).
    mgr->SnapToOutsideView();
    EXPECT_EQ(TheRenderer().LastView(), (std::vector<float>{-1, 0, 0, 0, 0, 1}));
}

TEST_F(Stored, WithOneCompleteUnitTheViewsRunAlongX)
{
    // Unit 1 is incomplete, so one surface is left and there are not two ends to draw the arch
    // between.
    Own({{0, 3, 5}, {0, 4, 0}}, 0, false);
    Store(0, Patch(0, 0));
    mgr->Load();
    ASSERT_TRUE(PumpUntil([&] { return !loads.empty(); }));
    // A view is two axes, six numbers in all. The four side views have z as the second axis; top
    // and bottom lie in the x-y plane. Opposite views differ in the sign of one axis. Outside is
    // +x here but -x in the two-unit test above.
    const std::vector<std::pair<void (API::ScanFrameworkMgr::*)(), std::vector<float>>> views = {
        {&API::ScanFrameworkMgr::SnapToInsideView, {-1, 0, 0, 0, 0, 1}},
        {&API::ScanFrameworkMgr::SnapToOutsideView, {1, 0, 0, 0, 0, 1}},
        {&API::ScanFrameworkMgr::SnapToLeftView, {0, -1, 0, 0, 0, 1}},
        {&API::ScanFrameworkMgr::SnapToRightView, {0, 1, 0, 0, 0, 1}},
        {&API::ScanFrameworkMgr::SnapToTopView, {1, 0, 0, 0, 1, 0}},
        {&API::ScanFrameworkMgr::SnapToBottomView, {1, 0, 0, 0, -1, 0}},
    };
    for (const auto& [snap, expected] : views) {
        (mgr.get()->*snap)();
        EXPECT_EQ(TheRenderer().LastView(), expected);
    }
}

TEST_F(Stored, ASurfaceFileOfTwoObjectsFailsTheLoad)
{
    Own({{4, 7, 5}}, 0, false);
    Store(0, Patch(0, 0));
    {
        const std::string path = mgr->GetSurfaceFileName(mgr->GetScanUnits()[0]);
        // The file is read twice to get a second object, and both are written back. The added
        // object is then reached through objects too, so deleting that array's objects frees both,
        // and more must not be deleted as well.
        CDynamicArray<G::CWMQObject*> objects(0, 2), more(0, 2);
        G::CWMQFile file;
        ASSERT_EQ(file.Read(path.c_str(), &objects), 0);
        ASSERT_EQ(file.Read(path.c_str(), &more), 0);
        objects.AddElement(more[0]);
        ASSERT_EQ(file.Write(path.c_str(), &objects), 0);
        G::DeleteWMQObjects(objects);
    }
    mgr->Load();
    ASSERT_TRUE(PumpUntil([&] { return !loads.empty(); }));
    EXPECT_EQ(loads, (std::vector<std::string>{"LoadFailed"}));
}

TEST_F(Stored, ImportedScanDataBecomesTheUnitsSurfaceAndOnlyLowerCaseSTLIsTaken)
{
    Own({{4, 7}});
    int completes = 0;
    mgr->ImportScanDataComplete.Add([&](API::FrameworkMgr*, const API::EventArgs&) { ++completes; });
    const std::string folder = mgr->GetFrameworkDataPath();
    API::SaveMeshToSTL(Patch(0, 0), folder + "scan.STL");
    mgr->ImportScanData(mgr->GetScanUnits()[0].ID, folder + "scan.STL");
    ASSERT_TRUE(PumpUntil([&] { return !rec.Copy(rec.errors).empty(); }));
    EXPECT_EQ(rec.Copy(rec.errors), (std::vector<std::string>{""}));
    EXPECT_EQ(Stage(0), 0);

    fs::rename(folder + "scan.STL", folder + "scan.stl");
    mgr->ImportScanData(mgr->GetScanUnits()[0].ID, folder + "scan.stl");
    ASSERT_TRUE(PumpUntil([&] { return completes == 1; }));
    EXPECT_EQ(Stage(0), 5);
    G::CMesh stored(0, 10, 0, 10, 0, 10);
    API::LoadMeshFromVUV(stored, mgr->GetSurfaceFileName(mgr->GetScanUnits()[0]));
    EXPECT_EQ(stored.GetTriangles().GetElementCount(), 2u);
    EXPECT_EQ(stored.GetVertices()[0].colour, API::ScanColours::Surface);
    EXPECT_EQ(ObjectOf(mgr->UnitObjectID(0))->kind, CRenderer::Kind::TwoSidedMesh);
}

TEST_F(Stored, ExportWritesEachSurfaceAsSTLAndEachImplantPinsCylinder)
{
    Own({{0, 11, 5}, {4, 8, 0}}, 0, false);
    EXPECT_THROW(mgr->ExportScanData(), std::runtime_error) << "not before every unit is complete";
    // A new manager over complete units. The pin has no surface file, only geometry, so its centre
    // and axis are set on the framework before Load, and only unit 0 gets a mesh.
    Own({{0, 11, 5}, {12, 4, 5}}, 0, false);
    framework->ScanUnits[1].CentreX = 1.5f;
    framework->ScanUnits[1].AxisK = 1;
    Store(0, Patch(0, 0));
    int completes = 0;
    mgr->ExportScanDataComplete.Add([&](API::FrameworkMgr*, const API::EventArgs&) { ++completes; });
    mgr->Load();
    ASSERT_TRUE(PumpUntil([&] { return !loads.empty(); }));
    mgr->ExportScanData();
    ASSERT_TRUE(PumpUntil([&] { return completes == 1; }));
    const fs::path folder = mgr->GetFrameworkDataPath();
    G::CMesh exported(0, 10, 0, 10, 0, 10);
    // Surface files are named by unit type and tooth, here 0 and 11; a cylinder's file by the
    // tooth alone, with the type as its first line.
    API::LoadMeshFromSTL(exported, (folder / "exported_0_11.stl").string());
    EXPECT_EQ(exported.GetTriangles().GetElementCount(), 2u);
    EXPECT_EQ(ReadText(folder / "exported_cylinder_4.txt"), "12\nCentre 1.5 0 0\nAxis   0 0 1\n");
    EXPECT_TRUE(rec.Copy(rec.errors).empty());
}

TEST_F(Jobs, AStoredScanFileIsSurfacedAgain)
{
    Own({{4, 7}});
    Scan(0);
    ASSERT_TRUE(PumpUntil([&] { return Stage(0) == 5; }));
    const auto unit = mgr->GetScanUnits()[0];
    fs::remove(mgr->GetSurfaceFileName(unit));
    mgr->SurfaceScanFile(unit.ID, mgr->GetScanFileName(unit));
    EXPECT_EQ(TheRenderer().LastView(), (std::vector<float>{1, 0, 0, 0, 1, 0})) << "seen from the top";
    // The unit was in stage 5 before the request, so the stage alone would prove nothing. The
    // surface file was deleted above, and its return shows that the new job ran.
    ASSERT_TRUE(PumpUntil([&] { return fs::exists(mgr->GetSurfaceFileName(unit)) && Stage(0) == 5; }));
    EXPECT_TRUE(rec.Copy(rec.errors).empty());
}

// An implant locator (type 12 on tooth 4) whose boss of radius 2.5 is measured with its top at
// (1, 2, 30) and its axis along (0, 0, 4).
struct Locator : Jobs {
    // Gives the unit as it is when the scan ends. No pumping is needed, because a boss is measured
    // by the controller and starts no surfacing job. EXPECT_TRUE is used since an ASSERT cannot
    // stand in a function that returns a value.
    LC::Common::ScanUnit MeasureBoss()
    {
        mgr.reset();
        Own({{12, 4}});
        world.sim.SetScanScript({Sim::NotifyScanStarted(0), Sim::Boss(2.5, 1, 2, 30, 0, 0, 4), Sim::Succeed()});
        mgr->ScanUnits(Ids({0}));
        EXPECT_TRUE(world.sim.WaitIdle());
        return mgr->GetScanUnits()[0];
    }
};

TEST_F(Locator, AMeasuredBossGivesTheLocatorItsCylinder)
{
    const auto u = MeasureBoss();
    EXPECT_EQ(u.Stage, 5);
    // The centre is the foot of the locator: from the top at z 30 it goes 10 down the axis to 20.
    // The axis (0, 0, 4) is reduced to unit length.
    EXPECT_EQ(std::vector<float>({u.CentreX, u.CentreY, u.CentreZ}), (std::vector<float>{1, 2, 20}));
    EXPECT_EQ(std::vector<float>({u.AxisI, u.AxisJ, u.AxisK}), (std::vector<float>{0, 0, 1}));
    EXPECT_EQ(u.Radius, 2.5f);
    const CRenderer::Object* cylinder = ObjectOf(mgr->UnitObjectID(0));
    ASSERT_NE(cylinder, nullptr);
    EXPECT_EQ(cylinder->kind, CRenderer::Kind::Cylinder);
    // The renderer's cylinder is placed by its middle, so z is 25, half-way between 20 and 30; the
    // axis follows, then the height 10 and the radius 2.5.
    EXPECT_EQ(std::vector<float>(cylinder->cylinder, cylinder->cylinder + 10),
              (std::vector<float>{1, 2, 25, 0, 0, 1, 10, 2.5f, 360, 1}));
    EXPECT_EQ(cylinder->colour, API::ScanColours::Cylinder);
    const auto calls = LC::Data::FrameworkDALC::Instance().Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "UpdateScanUnitGeom 12"), calls.end());
    EXPECT_FALSE(mgr->Jobs().AnyJob()) << "no alignment outside implant bridges";
}

// The locator's height is its type's "ImplantHeight" read whole, as the other settings are, and 10
// otherwise: the boss top (1, 2, 30) puts the centre that far down the axis.
TEST_F(Locator, TheHeightIsTheWholeSettingOrTen)
{
    struct Case {
        const char* text; // null: no "ImplantHeight" for the type
        float centreZ;
    };
    // "12.5" gives 30 - 12.5 = 17.5. In the others a number is followed by something else, or
    // there is none, so the height is 10 and the centre 30 - 10 = 20; "12.5mm" is not cut to 12.5.
    for (const Case& c : {Case{"12.5", 17.5f}, Case{"12.5mm", 20.0f}, Case{"12,5", 20.0f}, Case{"7 8", 20.0f},
                          Case{"", 20.0f}, Case{nullptr, 20.0f}}) {
        SCOPED_TRACE(c.text ? c.text : "no setting");
        std::vector<API::SScanUnitType> types = savedConfiguration;
        for (API::SScanUnitType& type : types)
            if (type.Name == "12") {
                std::erase_if(type.Settings, [](const auto& s) { return s && s->Name == "ImplantHeight"; });
                if (c.text)
                    type.Settings.push_back(
                        std::make_shared<const API::SSetting>(API::SSetting{"ImplantHeight", c.text}));
            }
        API::CScanConfiguration::GetInstance().SetScanUnitTypes(types);
        const auto u = MeasureBoss();
        EXPECT_EQ(u.Stage, 5);
        EXPECT_EQ(std::vector<float>({u.CentreX, u.CentreY, u.CentreZ}), (std::vector<float>{1, 2, c.centreZ}));
    }
}

// An implant bridge over teeth 3 and 6: each unit has an implant pin (12) and a bridge pin (18);
// the model's implants stand at x 0 and 10, the bridge was scanned shifted by -(5, 3, 2). The
// high implant pin is measured last, which starts the alignment.
struct Alignment : Jobs {
    const CVector3<float> shift{5, 3, 2};
    void MakeBridge(bool pinsSwapped, float moved)
    {
        framework = std::make_shared<LC::Common::Framework>();
        framework->FrameworkDevStage = 1;
        framework->Type = 3;
        LC::Common::ScanUnit bridge;
        bridge.UnitType = 11;
        bridge.Stage = 6;
        framework->ScanUnits = {bridge};
        for (int tooth : {3, 6}) {
            LC::Common::FrameworkUnit f(framework->ID, tooth, 1);
            // Says where each bridge pin belongs on the model. In the same order tooth 3 has 0 and
            // tooth 6 has 10; swapped, tooth 3 has 10 and tooth 6 has 0.
            const float x = tooth == 3 ? 0.0f : 10.0f, bx = (tooth == 3) == pinsSwapped ? 10.0f : 0.0f;
            LC::Common::ScanUnit implant, pin;
            implant.UnitType = 12, pin.UnitType = 18;
            implant.UnitID = pin.UnitID = f.ID;
            // Leaves one measurement open: tooth 6's implant pin, which is index 3 in the
            // manager's list after the bridge and tooth 3's two pins.
            implant.Stage = tooth == 3 ? 5 : 0;
            pin.Stage = 5;
            implant.CentreX = x, implant.AxisK = 1;
            // Takes the shift away, so in the same order the pins lie at (-5, -3, -2) and (5, -3,
            // -2), and adding (5, 3, 2) brings them onto the implants. Moving tooth 6's pin by 1
            // makes them 11 apart against 10, which no rigid movement can mend.
            pin.CentreX = bx - shift.x + (tooth == 6 ? moved : 0.0f), pin.CentreY = -shift.y, pin.CentreZ = -shift.z;
            pin.AxisK = -1;
            f.ScanUnits = {implant, pin};
            framework->Units.push_back(f);
        }
        mgr = std::make_unique<API::ScanFrameworkMgr>(framework);
        mgr->SetJobStopTimeouts(50, 50);
        rec.Attach(*mgr);
        mgr->LoadComplete.Add([this](API::FrameworkMgr*, const API::EventArgs&) { loads.push_back("LoadComplete"); });
        fs::create_directories(mgr->GetFrameworkDataPath());
        const std::string surface = mgr->GetSurfaceFileName(mgr->GetScanUnits()[0]);
        API::SaveMeshToVUV(Patch(0, 0), surface);
        API::SaveMeshToVUV(Patch(0, 0), API::InsertFileSuffix(surface, "_unaligned"));
        mgr->Load();
        ASSERT_TRUE(PumpUntil([&] { return !loads.empty(); }));
        // The boss top at z 10 less the default height of 10 puts the pin's centre at (10, 0, 0),
        // where the model's second implant stands.
        world.sim.SetScanScript({Sim::NotifyScanStarted(0), Sim::Boss(1.5, 10, 0, 10, 0, 0, 1), Sim::Succeed()});
        mgr->ScanUnits(Ids({3}));
        ASSERT_TRUE(world.sim.WaitIdle());
    }
    // Patch(0, 0) has its first vertex at x 0, so this value is the x movement itself: 5 after an
    // alignment and 0 without one.
    float FirstVertexX()
    {
        G::CMesh aligned(0, 10, 0, 10, 0, 10);
        API::LoadMeshFromVUV(aligned, mgr->GetSurfaceFileName(mgr->GetScanUnits()[0]));
        return aligned.GetVertices()[0].position.x;
    }
};

TEST_F(Alignment, PinsScannedInEitherOrderAlignTheBridgeOntoTheModel)
{
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "opposite order" : "same order");
        MakeBridge(swapped, 0);
        ASSERT_TRUE(PumpUntil([&] { return Stage(0) == 5; }));
        EXPECT_NEAR(FirstVertexX(), 5.0f, 1e-3f) << "moved by the shift";
        EXPECT_TRUE(rec.Copy(rec.errors).empty());
        // Stage 7 lasts only while the alignment runs, so it is looked for among the recorded
        // changes and not in the unit.
        const auto stages = rec.Copy(rec.unitStages);
        EXPECT_NE(std::find(stages.begin(), stages.end(), std::pair<int, int>{11, 7}), stages.end());
        mgr.reset();
        rec.Clear();
        // MakeBridge waits for loads to be filled; an entry left from the first round would end
        // that wait before the second load was done.
        loads.clear();
    }
}

TEST_F(Alignment, PinsThatMovedFailWithTheImplantBridgeText)
{
    MakeBridge(false, 1.0f);
    ASSERT_TRUE(PumpUntil([&] { return !rec.Copy(rec.errors).empty(); }));
    EXPECT_EQ(rec.Copy(rec.errors), (std::vector<std::string>{API::CUserFacingText::GetText(
                                        API::CUserFacingText::TextID::ImplantBridgeAlignError)}));
    EXPECT_EQ(Stage(0), 6);
    EXPECT_NEAR(FirstVertexX(), 0.0f, 1e-6f) << "the surface stays unaligned";
}

} // namespace
} // namespace scan_jobs_test
