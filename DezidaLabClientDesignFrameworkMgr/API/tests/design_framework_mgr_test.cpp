// The stage owner moving frameworks between the definition and scanning stages: loading, the
// moves forward and back, editing, deleting and closing, and the stages that have no manager.
#include "DezidaLabClientDesignFrameworkMgr/API/DesignFrameworkMgr.h"

#include "DezidaLabClientDesignFrameworkMgr/API/CreateFrameworkMgr.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkMgr.h"

#include "scan_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace design_owner_test {
namespace {

using namespace dezida_scan_fixtures;

// Entries match on the whole text, with the recorded argument included: "UpdateFrameworkStage 1"
// does not count an entry "UpdateFrameworkStage 0".
int Count(const std::vector<std::string>& lines, const std::string& line)
{
    return int(std::count(lines.begin(), lines.end(), line));
}

// The world is declared before the owner, so it is built first and destroyed last, and the
// simulated scanner that the tests ask about is still there while the owner goes away.
struct Owner : ::testing::Test {
    ScanWorld world;
    API::DesignFrameworkMgr owner;
    // Plain pointers in the order of entering; they keep no manager alive. After a change of stage
    // an older entry is no longer in the owner's list, so use it for counts and comparisons rather
    // than calls.
    std::vector<API::FrameworkMgr*> entered;
    std::vector<std::string> events;

    Owner()
    {
        owner.FrameworkStageEntered.Add(
            [this](API::DesignFrameworkMgr*, const API::StageEnteredEventArgs& e) { entered.push_back(e.Manager()); });
        // The returned handler copies the pointer to the name. That holds after the constructor
        // ends because the names passed in are string literals. All four events share one list, so
        // their order relative to each other shows too.
        const auto named = [this](const char* name) {
            return [this, name](API::DesignFrameworkMgr*, const API::EventArgs&) { events.push_back(name); };
        };
        owner.SavingData.Add(named("SavingData"));
        owner.LoadingData.Add(named("LoadingData"));
        owner.ClearingData.Add(named("ClearingData"));
        owner.ErrorOccured.Add(named("ErrorOccured"));
    }
    // Adds a unit on tooth 4 to the fixture's framework. Its scan units are created before the
    // push, since the list receives a copy and later changes to the local unit would not reach it.
    // Stage 0 leads to a CreateFrameworkMgr and stage 1 to a ScanFrameworkMgr.
    static std::shared_ptr<LC::Common::Framework> Defined(int devStage)
    {
        auto f = FrameworkWith({{3}}, devStage);
        LC::Common::FrameworkUnit unit(f->ID, 4, 1);
        API::CreateFrameworkMgr::CreateScanUnits(unit);
        f->Units.push_back(unit);
        return f;
    }
    // Each real load of a definition reads the preferences, so this count tells a reload from
    // merely entering the stage again.
    static int Preferences() { return Count(LC::Data::FrameworkDALC::Instance().Calls(), "GetFrameworkPreferences"); }
    template <class M>
    static bool Is(API::FrameworkMgr* m)
    {
        // The cast of a null pointer gives null, so this is also false when there is no current
        // manager.
        return dynamic_cast<M*>(m) != nullptr;
    }
};

TEST_F(Owner, LoadingTheCurrentFrameworkInItsStageAgainOnlyEntersItAgain)
{
    const auto f = Defined(0);
    owner.Load(f);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_TRUE(Is<API::CreateFrameworkMgr>(entered[0]));
    EXPECT_EQ(owner.CurrentManager(), entered[0]);
    owner.Load(f);
    EXPECT_EQ(entered, (std::vector<API::FrameworkMgr*>{entered[0], entered[0]}));
    EXPECT_EQ(Preferences(), 1) << "not reloaded";
    EXPECT_TRUE(events.empty());
}

TEST_F(Owner, NextMovesADefinitionToScanningAndScanningNeverMovesOn)
{
    const auto f = Defined(0);
    owner.Load(f);
    owner.Next();
    EXPECT_EQ(f->FrameworkDevStage, 1);
    const auto calls = LC::Data::FrameworkDALC::Instance().Calls();
    EXPECT_EQ(Count(calls, "UpdateFrameworkStage 1"), 1);
    EXPECT_EQ(Count(calls, "UpdateFrameworkDetails"), 1) << "the definition was saved on the way";
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_TRUE(Is<API::ScanFrameworkMgr>(entered[1]));
    // The list holds just the scanning manager: it took the definition manager's place instead of
    // joining it.
    EXPECT_EQ(owner.Managers(), (std::vector<API::FrameworkMgr*>{entered[1]}));

    // Emptied so that the single record below can come from the refused move alone.
    LC::Data::ErrorsDALC::Clear();
    EXPECT_THROW(owner.Next(), LC::Common::DezidaException);
    EXPECT_EQ(LC::Data::ErrorsDALC::Records().size(), 1u);
    EXPECT_EQ(f->FrameworkDevStage, 1);
    EXPECT_EQ(owner.CurrentManager(), entered[1]);
}

TEST_F(Owner, BackFailsFromTheDefinitionAndFromScanningStoresAndShowsTheDefinition)
{
    const auto f = Defined(0);
    owner.Load(f);
    LC::Data::ErrorsDALC::Clear();
    EXPECT_THROW(owner.Back(), LC::Common::DezidaException);
    EXPECT_EQ(LC::Data::ErrorsDALC::Records().size(), 1u);

    // The first framework stays listed while this one is loaded, which is why two managers remain
    // after the move back.
    const auto scanning = Defined(1);
    owner.Load(scanning);
    ASSERT_TRUE(Is<API::ScanFrameworkMgr>(owner.CurrentManager()));
    // Drops the calls recorded by loading, so the front entry is the first thing Back itself does:
    // it stores the new stage ahead of its other store calls.
    LC::Data::FrameworkDALC::Instance().Reset();
    owner.Back();
    EXPECT_EQ(scanning->FrameworkDevStage, 0);
    EXPECT_EQ(LC::Data::FrameworkDALC::Instance().Calls().front(), "UpdateFrameworkStage 0");
    EXPECT_TRUE(Is<API::CreateFrameworkMgr>(owner.CurrentManager()));
    EXPECT_EQ(entered.back(), owner.CurrentManager());
    EXPECT_EQ(owner.CurrentManager()->AssociatedFramework(), scanning);
    EXPECT_EQ(owner.Managers().size(), 2u) << "one manager per framework";
    EXPECT_EQ(Count(world.sim.Calls(), "RemoveStateObserver"), 1) << "the scanning stage let go of the scanner";
}

TEST_F(Owner, EditingAFrameworkReturnsItToItsDefinition)
{
    const auto scanning = Defined(1);
    owner.Load(scanning);
    owner.EditFramework(scanning);
    EXPECT_EQ(scanning->FrameworkDevStage, 0);
    EXPECT_TRUE(Is<API::CreateFrameworkMgr>(owner.CurrentManager()));

    // This framework was never loaded, so EditFramework has to store stage 0 and create the
    // manager itself.
    const auto other = Defined(1);
    LC::Data::FrameworkDALC::Instance().Reset();
    owner.EditFramework(other); // no manager yet
    EXPECT_EQ(other->FrameworkDevStage, 0);
    EXPECT_EQ(LC::Data::FrameworkDALC::Instance().Calls().front(), "UpdateFrameworkStage 0");
    EXPECT_TRUE(Is<API::CreateFrameworkMgr>(owner.CurrentManager()));
    EXPECT_EQ(owner.CurrentManager()->AssociatedFramework(), other);

    // Stage 0 already applies, so one more entry is expected and the framework simply becomes
    // current again.
    const std::size_t before = entered.size();
    owner.EditFramework(scanning); // in its definition already
    EXPECT_EQ(entered.size(), before + 1);
    EXPECT_EQ(owner.CurrentManager()->AssociatedFramework(), scanning);
}

TEST_F(Owner, LaterStagesHaveNoManagerAndTheFailureIsLoggedAndPassedOn)
{
    for (int stage : {2, 3, 7}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        LC::Data::ErrorsDALC::Clear();
        try {
            owner.Load(Defined(stage));
            // ADD_FAILURE records the miss without leaving the test, so the remaining checks and
            // stages still run.
            ADD_FAILURE() << "no exception";
        } catch (const LC::Common::DezidaException& e) {
            EXPECT_EQ(e.Instructions, "");
        }
        EXPECT_EQ(LC::Data::ErrorsDALC::Records().size(), 1u);
        // A failed load leaves neither a listed nor a current manager, so the next stage in the
        // loop also starts from an empty owner.
        EXPECT_TRUE(owner.Managers().empty());
        EXPECT_EQ(owner.CurrentManager(), nullptr);
    }
}

TEST_F(Owner, AnotherFrameworkBecomesCurrentAndADeletedOneLeavesTheList)
{
    const auto first = Defined(0), second = Defined(1);
    owner.Load(first);
    owner.Load(second);
    EXPECT_EQ(owner.CurrentManager()->AssociatedFramework(), second);
    EXPECT_EQ(owner.Managers().size(), 2u);
    owner.Delete(second);
    // Deleting the current framework does not promote the remaining one; the first must be loaded
    // again to become current.
    EXPECT_EQ(owner.CurrentManager(), nullptr);
    ASSERT_EQ(owner.Managers().size(), 1u);
    EXPECT_EQ(owner.Managers()[0]->AssociatedFramework(), first);
    EXPECT_EQ(Count(world.sim.Calls(), "RemoveStateObserver"), 1);
    owner.Load(first);
    EXPECT_EQ(owner.CurrentManager(), owner.Managers()[0]) << "the listed manager is reused";
}

TEST_F(Owner, AScanningStageWithStoredSurfacesLoadsInTheBackground)
{
    auto f = FrameworkWith({{0, 1, 5}}, 1);
    owner.Load(f);
    EXPECT_EQ(events, (std::vector<std::string>{"LoadingData"}));
    // The test does not wait after Load, so the stage is still loading at this point and also when
    // Close is called.
    EXPECT_TRUE(entered.empty()) << "entered once the load completes";
    owner.Close();
    // Checked before Dispose: Close alone has to detach from the scanner, even with a load under
    // way.
    EXPECT_EQ(Count(world.sim.Calls(), "RemoveStateObserver"), 1);
    owner.Dispose();
    EXPECT_TRUE(owner.Managers().empty());
}

} // namespace
} // namespace design_owner_test
