// Shared by the scanning-stage and stage-owner tests: the world a scanning stage runs in (a
// scratch case root and registry, the seeded simulator as the process's controller with two
// calibrated styli, a clean renderer and data store, the machine's default limits), frameworks
// with given scan units, and a recorder of a scanning stage's events from whichever thread
// raises them. A test takes them, and the stage-manager fixtures, with
// `using namespace dezida_scan_fixtures;`.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkMgr.h"
#include "api_fixtures.h"
#include "outside/dezida_renderer/Renderer.h"
#include "outside/travex/TravexSimulator.h"
#include "platform/registry/registry.h"
#include "platform/win/win_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dezida_scan_fixtures {

using namespace dezida_api_fixtures;

inline CRenderer& TheRenderer()
{
    CRenderer* r = nullptr;
    CRendererFactory::GetInstance(&r, L"ScanStat");
    return *r;
}

struct ScanWorld {
    dezida_api_fixtures::ScratchRoot scratch;
    CTravexSimulator sim{7};

    ScanWorld()
    {
        setenv("VUZ_REGISTRY_ROOT", (scratch.root / "registry").c_str(), 1);
        CTravexConfiguration::Set(L"Simulated scanner", 60, 0, 0, 100);
        CTravexFactory::SetInstance(&sim);
        sim.SetStyli({{L"Stylus 0", true}, {L"Stylus 1", true}});
        LC::Data::CalibrationDALC::Clear();
        for (const char* name : {"Stylus 0", "Stylus 1"})
            LC::Data::CalibrationDALC::Store(name, "Simulated scanner", std::chrono::system_clock::now());
        LC::Data::FrameworkDALC::Instance().Reset();
        TheRenderer().Reset();
    }
    ~ScanWorld()
    {
        sim.WaitIdle();
        CTravexFactory::SetInstance(nullptr);
        unsetenv("VUZ_REGISTRY_ROOT");
    }

    // A text value under HKEY_LOCAL_MACHINE.
    static void SetMachineText(const char* key, const char* name, const std::string& value)
    {
        namespace reg = platform::reg;
        reg::HKEY k = nullptr;
        reg::RegCreateKeyExA(reg::HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, reg::KEY_ALL_ACCESS, nullptr, &k, nullptr);
        reg::RegSetValueExA(k, name, 0, reg::REG_SZ, reinterpret_cast<const uint8_t*>(value.c_str()),
                            uint32_t(value.size() + 1));
        reg::RegCloseKey(k);
    }
};

struct UnitSpec {
    int type;
    int tooth = 0; // 0: none
    int stage = 0;
};

// A framework whose framework-level scan units are the given ones, in order.
inline std::shared_ptr<LC::Common::Framework> FrameworkWith(const std::vector<UnitSpec>& units, int devStage = 1)
{
    auto f = std::make_shared<LC::Common::Framework>();
    f->FrameworkDevStage = devStage;
    for (const UnitSpec& u : units) {
        LC::Common::ScanUnit s;
        s.UnitType = u.type;
        s.Stage = u.stage;
        if (u.tooth)
            s.Tooth = LC::Common::ToothNumber::GetToothNumber(u.tooth);
        f->ScanUnits.push_back(s);
    }
    return f;
}

inline std::vector<LC::Common::Guid> IdsOf(const std::vector<LC::Common::ScanUnit>& units, std::vector<int> indices)
{
    std::vector<LC::Common::Guid> ids;
    for (int i : indices)
        ids.push_back(units.at(i).ID);
    return ids;
}

// What a scanning stage raised, in order.
struct Recorder {
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> stages;
    std::vector<std::vector<std::string>> options;
    std::vector<std::string> errors;
    std::vector<std::pair<int, int>> unitStages; // type, stage
    std::vector<std::string> events;             // the events without a record, by name
    std::vector<API::PositionEventArgs> positions;
    std::vector<std::thread::id> threads;

    // Waits (at most 5 s) until what was recorded satisfies done; done runs under the lock.
    bool WaitUntil(const std::function<bool()>& done)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), done);
    }

    void Attach(API::ScanFrameworkMgr& m)
    {
        m.ScanStageChanged.Add([this](API::FrameworkMgr*, const API::ScanStageChangedEventArgs& e) {
            std::lock_guard lock(mutex);
            stages.push_back(int(e.NewScanStage()));
            options.push_back(e.Options());
            threads.push_back(std::this_thread::get_id());
            changed.notify_all();
        });
        m.ErrorOccured.Add([this](API::FrameworkMgr*, const API::ScanErrorEventArgs& e) {
            std::lock_guard lock(mutex);
            errors.push_back(e.Instructions());
            changed.notify_all();
        });
        m.ScanUnitStageChanged.Add([this](API::FrameworkMgr*, const API::ScanUnitEventArgs& e) {
            std::lock_guard lock(mutex);
            unitStages.push_back({e.AssociatedScanUnit().UnitType, e.AssociatedScanUnit().Stage});
            changed.notify_all();
        });
        m.CurrentPositionTaken.Add([this](API::FrameworkMgr*, const API::PositionEventArgs& e) {
            std::lock_guard lock(mutex);
            positions.push_back(e);
        });
        const auto named = [this](const char* name) {
            return [this, name](API::FrameworkMgr*, const API::EventArgs&) {
                std::lock_guard lock(mutex);
                events.push_back(name);
                changed.notify_all();
            };
        };
        m.ScannerIsAvailable.Add(named("ScannerIsAvailable"));
        m.ScannerIsUnavilable.Add(named("ScannerIsUnavilable"));
        m.ReadyForCAD.Add(named("ReadyForCAD"));
        m.NotReadyForCAD.Add(named("NotReadyForCAD"));
        m.PickPointNextAllowed.Add(named("PickPointNextAllowed"));
        m.PickPointBackDisallowed.Add(named("PickPointBackDisallowed"));
        m.FrameworkModelChanged.Add(named("FrameworkModelChanged"));
    }
    void Clear()
    {
        std::lock_guard lock(mutex);
        stages.clear(), options.clear(), errors.clear(), unitStages.clear(), events.clear(), positions.clear();
        threads.clear();
    }
    template <class T>
    T Copy(const T& field) const
    {
        std::lock_guard lock(mutex);
        return field;
    }
};

// A scanning stage over a framework of the given framework-level scan units, loaded, with its
// events recorded; the test clock drives its position timer. Its jobs only record what was asked
// unless the stage's own background jobs are wanted.
struct StageTest : ::testing::Test {
    platform::test::Clock clock;
    ScanWorld world;
    std::shared_ptr<LC::Common::Framework> framework;
    std::unique_ptr<API::ScanFrameworkMgr> mgr;
    Recorder rec;

    void Make(const std::vector<UnitSpec>& units, bool ownJobs = false)
    {
        framework = FrameworkWith(units);
        mgr = std::make_unique<API::ScanFrameworkMgr>(framework, ownJobs ? nullptr : std::make_unique<API::ScanJobs>());
        rec.Attach(*mgr);
        mgr->Load();
    }
    std::vector<LC::Common::Guid> Ids(std::vector<int> indices) { return IdsOf(mgr->GetScanUnits(), indices); }
};

} // namespace dezida_scan_fixtures
