// The tests play the design front end: they hold the facade, set its events, read the log the
// bridge writes and script the outside libraries' stand-ins. BridgeTest starts and ends every
// test with no facade, no framework, no options, an empty spy log and no scripted failures.
#pragma once

#include "RuraraZuvoda.Mixed/CRodereRAD.h"
#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "RuraraZuvoda.Mixed/DezidaZUDE.h"
#include "RuraraZuvoda.Mixed/ProcessFactories.h"
#include "outside/design_adaptor/Managers.h"
#include "outside/design_model/Files.h"
#include "outside/design_element_model/Framework.h"
#include "outside/design_element_model/Script.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace RuraraZuvoda::Mixed {

// The state a case opening leaves, for the tests that need it before that part exists.
struct CRodereRADProbe {
    static void Forget() { CRodereRAD::m_refRodereRAD.reset(); }
    static void TakeOptions(CRodereRAD& f) { f.m_pDezidaOptions = Framework::DezidaOptions::InitDezidaOptions(); }
    static void InitOptions(CRodereRAD& f) { f.InitDezidaOptions(); }
    static void SpreadEmergenceRadius(CRodereRAD& f) { f.SetDefaultValueForEmeProfRad(); }
    static void SetFrameworkDefined(CRodereRAD& f, bool on) { f.m_bFrameworkDefined = on; }
    static void SetCase(CRodereRAD& f, std::shared_ptr<Model::DezidaFile> data) { f.m_Framework = std::move(data); }
    static Framework::IDentalFramework* Framework(CRodereRAD& f) { return f.m_pDF; }
    // What the first complete activation of a saved case does to the load flag.
    static void SetProcessMetaXML(CRodereRAD& f, bool on) { f.m_bProcessMetaXML = on; }
    static bool PostProcess(CRodereRAD& f) { return f.PostProcessRodereRAD(); }
};

} // namespace RuraraZuvoda::Mixed

namespace bridge_test {

namespace mx = RuraraZuvoda::Mixed;
namespace rzf = RuraraZuvoda::Framework;
namespace rzm = RuraraZuvoda::Model;
namespace rza = RuraraZuvoda::Adaptor;

// A ZUDE facade that does only what the frame and the progress callbacks reach.
class TestZude final : public mx::DezidaZUDE {
public:
    static void Forget() { Instance().reset(); }

    bool loadCompleted = true;
    bool HasLoadCompleted() override { return loadCompleted; }

    void SetDezidaFile(std::shared_ptr<rzm::DezidaFile>) override {}
    void SetBackGroundColor(uint32_t, uint32_t) override {}
    bool IsDezidaFileWellDefined() override { return false; }
    float CurrentFrameworkHeight() override { return 0.0f; }
    bool IsFinalFrameworkGenerated() override { return false; }
    bool SaveFramework() override { return false; }
    void SetVisibility(rzm::eDentalElement, bool) override {}
    bool SetStandardView(mx::ePreDefinedView) override { return false; }
    void ClearRodereRAD() override {}
    void NudgeElement(rzm::eDentalElement, mx::eNudgeType, float) override {}
    void ResetElementPosition(rzm::eDentalElement) override {}
    void FireOnOperatonStarted(rzm::eOperationInProgress operation) override
    {
        mx::Framed(mx::Label("Event::FireOnOperatonStarted", operation), [&] { m_CaptureOperationStarted(operation); });
    }
    void FireOnOperatonEnded() override
    {
        mx::Framed("Event::FireOnOperatonEnded", [&] { m_CaptureOperationEnded(); });
    }
};

inline void ClearEverything()
{
    rza::Spy::Reset();
    rzf::testing::ResetScript();
    mx::CRodereRADProbe::Forget();
    TestZude::Forget();
    mx::DezidaZUDE::SetInterfaceFactory(nullptr);
    mx::SetMarginProcessFactory(nullptr);
    mx::SetDesignProcessFactory(nullptr);
    mx::SetElementProcessFactory(nullptr);
    rzf::IFramework::ReleaseFramework();
    rzf::DezidaOptions::ReleaseDezidaOptions();
    rza::IDentalManager::DeleteDentalManager();
    rza::Spy::Reset();
}

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearEverything();
        rzm::APILogger::SetSink([this](const std::string& line) { log.push_back(line); });
        // Never the user's own options: an empty folder of this test.
        optionsFolder = std::filesystem::path(::testing::TempDir()) /
                        ("bridge_options_" + std::to_string(::getpid()) + "_" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(optionsFolder);
        rzm::FileReaderWriter::SetOptionsFolder(optionsFolder.string());
    }
    void TearDown() override
    {
        rzm::APILogger::SetSink(nullptr);
        ClearEverything();
        std::error_code ec;
        std::filesystem::remove_all(optionsFolder, ec);
    }

    // The facade as its implementation, so that the raisers can be called as the observers do.
    std::shared_ptr<mx::CRodereRAD> Facade()
    {
        return std::dynamic_pointer_cast<mx::CRodereRAD>(mx::RodereRAD::RodereRADInterface());
    }

    // The model's life-cycle calls go into the spy's log beside the managers' calls.
    static void TraceModelCalls()
    {
        rzf::testing::SetCallTrace([](const char* name) { rza::Spy::Record(name); });
    }

    // Records the frame's two events of a facade as "OnException(n)" and "OnEndOperation".
    template <class F>
    void WatchFailureEvents(F& facade, std::vector<std::string>& seen)
    {
        facade.m_CaptureExceptionOccurred.Add([&seen](mx::eExceptionReason r) {
            seen.push_back("OnException(" + std::to_string(static_cast<int>(r)) + ")");
        });
        facade.m_CaptureOperationEnded.Add([&seen] { seen.push_back("OnEndOperation"); });
    }

    std::vector<std::string> log;
    std::filesystem::path optionsFolder;
};

// Runs f and gives the DezidaException it threw; fails the test when it threw none.
inline mx::DezidaException CatchDezida(const std::function<void()>& f)
{
    try {
        f();
    } catch (const mx::DezidaException& e) {
        return e;
    }
    ADD_FAILURE() << "no DezidaException";
    return mx::DezidaException(mx::eExceptionReason::eUnknownError, "none thrown");
}

inline int ReasonOf(const mx::DezidaException& e) { return static_cast<int>(e.GetReason()); }

} // namespace bridge_test
