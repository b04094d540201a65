// The outside libraries' stand-ins as the bridge's tests drive them: the element model's
// notifications and scripted failures, its walk by tooth number, the spy's answers, failures and
// hooks, and the front end's log.
#include "support/bridge_fixture.h"

#include "outside/design_element_model/testing/CaseBuilder.h"
#include "outside/design_element_model/testing/Drivers.h"

namespace stand_ins_test {
namespace {

using namespace bridge_test;
using rzf::testing::CaseBuilder;

// Hears the attach and detach notifications of the element it is attached to.
class Listener final : public rzf::IElementObserver {
public:
    explicit Listener(std::vector<std::string>& heard) : m_heard(heard) {}
    void OnAttachMetaData(rzf::eMetaDataType type) override
    {
        m_heard.push_back("attach " + std::to_string(type.ToInt()));
    }
    void OnDetachMetaData(rzf::eMetaDataType type) override
    {
        m_heard.push_back("detach " + std::to_string(type.ToInt()));
    }
    void OnSelectUnit() override { m_heard.push_back("select"); }

private:
    // Only a reference is kept, so the caller's vector must outlive the last notification.
    std::vector<std::string>& m_heard;
};

class StandIns : public BridgeTest {};

TEST_F(StandIns, ElementModelDriversReachTheElementsObservers)
{
    CaseBuilder builder;
    rzf::ITooth* t = builder.Tooth(rzf::ePrepCopingTooth, 4);
    rzf::IMarginLine* margin = builder.Margin(t);
    std::vector<std::string> heard;
    margin->AttachObserver(new Listener(heard));

    rzf::testing::AttachMeta(*margin, rzf::eLineStripData);
    // Attaching a type that is already attached first detaches the old data. The two attach calls
    // therefore give three entries: attach 3, detach 3, attach 3.
    rzf::testing::AttachMeta(*margin, rzf::eLineStripData);
    EXPECT_TRUE(rzf::testing::DetachMeta(*margin, rzf::eLineStripData));
    // Nothing is left to detach, so the driver returns false and the observer hears nothing; the
    // list has a single detach after the second attach.
    EXPECT_FALSE(rzf::testing::DetachMeta(*margin, rzf::eLineStripData));
    // Reaches the observers directly, for notifications that have no driver of their own.
    rzf::testing::Tell<rzf::IElementObserver>(*margin, [](rzf::IElementObserver& o) { o.OnSelectUnit(); });
    EXPECT_EQ(heard, (std::vector<std::string>{"attach 3", "detach 3", "attach 3", "detach 3", "select"}));
    // The observer was never told its element by the test; attaching it set the link.
    EXPECT_EQ(dynamic_cast<rzf::IElementObserver*>(margin->GetObserverAt(0))->GetObservedElement(), margin);
}

TEST_F(StandIns, ScriptedModelFailuresAreUsedOnceInOrder)
{
    CaseBuilder builder;
    std::vector<std::string> calls;
    rzf::testing::SetCallTrace([&](const char* name) { calls.push_back(name); });
    // Both failures are queued under one call name and used up one per call: reason 2, then 49,
    // then a normal return.
    rzf::testing::FailNextCall("GetTooth", rzf::eInvalidToothNumber);
    rzf::testing::FailNextCall("GetTooth", rzf::eToDoFeature);
    // Gives the reason's number, or -1 when the call returned normally, so the three outcomes can
    // be compared as plain integers.
    auto codeOf = [&] {
        try {
            builder.Framework().GetTooth(1);
        } catch (const rzf::CXception& e) {
            return e.GetReason().ToInt();
        }
        return -1;
    };
    EXPECT_EQ(codeOf(), 2);
    EXPECT_EQ(codeOf(), 49);
    EXPECT_EQ(codeOf(), -1);
    // Calls that fail are traced too, hence three entries for one success.
    EXPECT_EQ(calls, (std::vector<std::string>{"GetTooth", "GetTooth", "GetTooth"}));
    // The trace writes into the local vector, so the script is reset before that vector goes out
    // of scope.
    rzf::testing::ResetScript();
}

TEST_F(StandIns, FrameworkWalksTeethByNumberAndAnswersItsQuestions)
{
    CaseBuilder builder;
    rzf::IFramework& f = builder.Framework();
    // An arbitrary start value shows that an empty framework returns null and leaves the caller's
    // number alone.
    int32_t n = -5;
    EXPECT_EQ(f.GetFirstTooth(n), nullptr);
    EXPECT_EQ(n, -5);
    EXPECT_FALSE(f.IsFrameworkDefined());
    rzf::ITooth* a = builder.Tooth(rzf::eWaxPrepCopingTooth, 11);
    builder.Tooth(rzf::eRidgeWaxPonticTooth, 12);
    rzf::ITooth* c = builder.Tooth(rzf::eCustomWaxAbutmentTooth, 13);
    builder.Tooth(rzf::eReferenceTooth, 14);
    builder.Tooth(rzf::eAnatomPonticTooth, 15);
    std::vector<int32_t> walked;
    // The number is both input and output: each step looks for the tooth after n and writes its
    // number back, until none follows.
    for (bool more = f.GetFirstTooth(n) != nullptr; more; more = f.GetNextTooth(n, true))
        walked.push_back(n);
    EXPECT_EQ(walked, (std::vector<int32_t>{11, 12, 13, 14, 15}));
    EXPECT_TRUE(f.IsFrameworkDefined());
    // Five teeth were added, but the reference tooth 14 is counted apart: 4 units and 1 reference
    // tooth.
    EXPECT_EQ(f.GetNumOfUnits(), 4);
    EXPECT_EQ(f.GetNumOfRefTeeth(), 1);
    EXPECT_TRUE(f.HasAnatomicalTooth());
    EXPECT_TRUE(a->IsPrepCopingTooth());
    // The kinds overlap: a custom wax abutment answers yes to both questions, so code that
    // branches on them must mind the order.
    EXPECT_TRUE(c->IsPrepCopingTooth() && c->IsCustomAbutmentTooth());
    EXPECT_TRUE(f.GetTooth(12)->IsRidgePonticTooth() && f.GetTooth(12)->HasWaxUpPontic());
    EXPECT_FALSE(f.GetTooth(14)->IsPrepCopingTooth() || f.GetTooth(14)->IsRidgePonticTooth());

    // Prep-coping teeth whose coping is not yet defined.
    builder.Coping(a)->SetDefined(true);
    // With the coping of 11 defined, 13 is the first one open. Pontics and the reference tooth do
    // not count, so nothing follows 13.
    EXPECT_EQ(f.GetFirstIncompletePrepToothNum(), 13);
    EXPECT_EQ(f.GetNextIncompletePrepToothNum(13), -1);
    // A number that no tooth has gives -1 as well, not an error.
    EXPECT_EQ(f.GetNextIncompletePrepToothNum(99), -1);
}

TEST_F(StandIns, SpyRecordsCallsAndAnswersWhatWasScripted)
{
    rzf::testing::CaseBuilder builder;
    rza::IDentalManager* manager = rza::IDentalManager::FetchDentalManager();
    ASSERT_NE(manager, nullptr);
    rza::Spy::Answer("ImportFinalFramework", true);
    // The failure is scripted after the answer but is used first, and it does not use the answer
    // up: the three calls throw, return true, then fall back to false.
    rza::Spy::FailNext("ImportFinalFramework", 12);
    int hooked = 0;
    rza::Spy::OnCall("CPrepMargin::CreateView", [&](const rza::Call& c) { hooked += static_cast<int>(c.args.size()); });

    EXPECT_THROW(manager->ImportFinalFramework(), rzf::CXception);
    EXPECT_TRUE(manager->ImportFinalFramework());
    EXPECT_FALSE(manager->ImportFinalFramework());
    EXPECT_TRUE(manager->GetPrepMargin()->CreateView(77, rza::ViewRect{0, 0, 640, 480}));
    // The view handle and the rectangle's four numbers reach the spy as five separate arguments.
    EXPECT_EQ(hooked, 5);
    // The call that threw is in the log as well, so the import appears three times.
    EXPECT_EQ(rza::Spy::Log(),
              (std::vector<std::string>{"FetchDentalManager", "ImportFinalFramework", "ImportFinalFramework",
                                        "ImportFinalFramework", "CPrepMargin::CreateView(77,0,0,640,480)"}));
    rza::Spy::SetDentalManagerAvailable(false);
    EXPECT_EQ(rza::IDentalManager::FetchDentalManager(), nullptr);
}

} // namespace
} // namespace stand_ins_test
