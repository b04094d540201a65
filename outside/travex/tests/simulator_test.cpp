#include "outside/travex/TravexSimulator.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace travex_sim_test {
namespace {

using Sim = CTravexSimulator;

// Records every callback as a line of text, and the points and threads it saw.
struct Recorder : ITravexOpObserver, ITravexStateObserver {
    std::mutex mutex;
    std::vector<std::string> log;
    std::vector<double> points;
    std::vector<std::thread::id> threads;

    void Add(std::string line)
    {
        std::lock_guard lock(mutex);
        log.push_back(std::move(line));
        threads.push_back(std::this_thread::get_id());
    }
    void OnOperationSucceeded() override { Add("succeeded"); }
    void OnOperationFailed() override { Add("failed"); }
    void OnOperationAborted() override { Add("aborted"); }
    void OnUserInstruction(int instruction, void* args) override
    {
        std::string line = "instruction " + std::to_string(instruction);
        if (instruction == 2)
            line += " " + std::to_string(static_cast<CPickPoint*>(args)->GetType());
        if (instruction == 1)
            line += " " + std::string(std::wstring(static_cast<wchar_t*>(args)).size(), 's');
        Add(line);
    }
    void OnScanData(double* xyz, unsigned count) override
    {
        Add("data " + std::to_string(count));
        std::lock_guard lock(mutex);
        points.insert(points.end(), xyz, xyz + count * 3);
    }
    void OnNotification(int message, void* args) override
    {
        std::string line = "note " + std::to_string(message);
        if (message == 5)
            line += " type " + std::to_string(static_cast<CScanDefinition*>(args)->GetType());
        if (message == 4) {
            double x, y, z;
            static_cast<CPickPoint*>(args)->GetPoint(&x, &y, &z);
            line += " at " + std::to_string(int(x)) + "," + std::to_string(int(z));
        }
        Add(line);
    }
    void OnBossMeasured(double radius, double, double, double, double, double, double) override
    {
        Add("boss " + std::to_string(int(radius)));
    }
    void OnTravexStateChanged(int state) override { Add("state " + std::to_string(state)); }
};

std::vector<Sim::Step> OneUnitScript()
{
    return {Sim::PickPointRequired(0, 3),
            Sim::WaitPickPoints(),
            Sim::NotifyPickPoint(4, 2, 0, 7, 0, 3),
            Sim::NotifyScanStarted(0),
            Sim::Points(Sim::Pattern::SphereCapRaster, 10, 4, 5, 0.1),
            Sim::Notify(6),
            Sim::Boss(3, 0, 0, 0, 0, 0, 1),
            Sim::Succeed()};
}

TEST(TravexSimulator, PlaysAScanOnItsOwnThreadWaitingWhereTheScriptSays)
{
    Sim sim(7);
    Recorder rec;
    sim.SetScanScript(OneUnitScript());
    CScanDefinition defs[1];
    defs[0].SetScanType(7);
    ASSERT_EQ(sim.Scan(defs, 1, &rec), 0);
    EXPECT_EQ(sim.Scan(defs, 1, &rec), Sim::kBusy) << "one scan at a time";
    EXPECT_FALSE(sim.WaitIdle(50)) << "waits for the pick points";
    ASSERT_EQ(sim.CompletePickPoints(), 0);
    ASSERT_TRUE(sim.WaitIdle());
    const std::vector<std::string> expected = {"instruction 2 3", "note 4 at 2,7", "note 5 type 7",
                                               "data 4",          "data 4",        "data 2",
                                               "note 6",          "boss 3",        "succeeded"};
    EXPECT_EQ(rec.log, expected);
    for (std::thread::id id : rec.threads)
        EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(rec.points.size(), 30u);
}

TEST(TravexSimulator, TheSameSeedGivesTheSamePoints)
{
    auto run = [](uint32_t seed) {
        Sim sim(seed);
        Recorder rec;
        sim.SetScanScript({Sim::Points(Sim::Pattern::Spiral, 50, 7, 4, 0.5), Sim::Points(Sim::Pattern::Grid, 9, 9)});
        CScanDefinition def;
        EXPECT_EQ(sim.Scan(&def, 1, &rec), 0);
        EXPECT_TRUE(sim.WaitIdle());
        return rec.points;
    };
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));
}

TEST(TravexSimulator, AbortEndsAWaitingScanAndFailuresSetTheLastError)
{
    Sim sim;
    Recorder rec;
    sim.SetScanScript({Sim::WaitContinue(), Sim::Succeed()});
    CScanDefinition def;
    ASSERT_EQ(sim.Scan(&def, 1, &rec), 0);
    ASSERT_EQ(sim.Abort(), 0);
    ASSERT_TRUE(sim.WaitIdle());
    EXPECT_EQ(rec.log, std::vector<std::string>{"aborted"});
    EXPECT_EQ(sim.GetLastError(), Sim::kAborted);

    sim.SetScanScript({Sim::Fail(42)});
    ASSERT_EQ(sim.Scan(&def, 1, &rec), 0);
    ASSERT_TRUE(sim.WaitIdle());
    EXPECT_EQ(rec.log.back(), "failed");
    EXPECT_EQ(sim.GetLastError(), 42);
}

TEST(TravexSimulator, InjectedErrorsFailTheirOperationOnly)
{
    Sim sim;
    sim.InjectError(Sim::Op::DeleteLastPickPoint, 9);
    EXPECT_EQ(sim.DeleteLastPickPoint(), 9);
    EXPECT_EQ(sim.GetLastError(), 9);
    EXPECT_EQ(sim.Continue(), 0);
    sim.InjectError(Sim::Op::DeleteLastPickPoint, 0);
    EXPECT_EQ(sim.DeleteLastPickPoint(), 0);
    sim.InjectError(Sim::Op::Scan, 5);
    CScanDefinition def;
    EXPECT_EQ(sim.Scan(&def, 1, nullptr), 5);
}

TEST(TravexSimulator, StateChangesReachStateObserversUntilRemoved)
{
    Sim sim;
    Recorder rec;
    sim.AddStateObserver(&rec);
    ASSERT_TRUE(sim.Play({Sim::State(0), Sim::State(7)}));
    ASSERT_TRUE(sim.WaitIdle());
    EXPECT_EQ(sim.GetState(), 7);
    sim.RemoveStateObserver(&rec);
    ASSERT_TRUE(sim.Play({Sim::State(4)}));
    ASSERT_TRUE(sim.WaitIdle());
    EXPECT_EQ(rec.log, (std::vector<std::string>{"state 0", "state 7"}));
}

TEST(TravexSimulator, StyliAreNewObjectsTheCallerOwns)
{
    Sim sim;
    sim.SetStyli({{L"Ruby 1", true}, {L"Disc", false}});
    CStylusDetails** styli = nullptr;
    unsigned count = 0;
    ASSERT_EQ(sim.GetStyli(&styli, &count), 0);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(std::wstring(styli[1]->GetName()), L"Disc");
    EXPECT_TRUE(styli[0]->GetCalibrated());
    EXPECT_FALSE(styli[1]->GetCalibrated());
    for (unsigned i = 0; i < count; ++i)
        delete styli[i];
    delete[] styli;
}

} // namespace
} // namespace travex_sim_test
