// The facade's raisers: the label each logs, the event it raises with which arguments, the case
// object told before the margin-line events, and the raisers that raise nothing.
#include "support/bridge_fixture.h"
#include "support/null_processes.h"

namespace events_test {
namespace {

using namespace bridge_test;
using mx::eExceptionReason;

// Two records are compared in these tests: the inherited log holds the labels the raisers write,
// and raised holds what the handlers were called with. A raiser without a handler shows up in the
// first and not in the second.
class Events : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        facade = Facade();
    }
    std::shared_ptr<mx::CRodereRAD> facade;
    std::vector<std::string> raised;
};

TEST_F(Events, RaisersLogTheirLabelAndRaiseTheirEvent)
{
    auto& f = *facade;
    // Each handler turns its arguments into text, so a single comparison at the end checks that
    // the event was raised, with which values and in which order.
    f.m_CaptureLoadConnector.Add(
        [&](int a, int b) { raised.push_back("connector " + std::to_string(a) + "-" + std::to_string(b)); });
    f.m_CaptureLoadBiteIndex.Add([&] { raised.push_back("bite"); });
    f.m_CaptureChange.Add([&] { raised.push_back("change"); });
    f.m_CaptureLoadOuterSurface.Add([&] { raised.push_back("outer"); });
    f.m_CaptureSelectUnit.Add([&](int n, rzm::eUnitType t) {
        raised.push_back("unit " + std::to_string(n) + " " + std::to_string(static_cast<int>(t)));
    });
    f.m_CaptureToolCompensationState.Add(
        [&](int n, bool on) { raised.push_back("tool " + std::to_string(n) + (on ? " on" : " off")); });
    f.m_CaptureLoadCustomAbutment.Add([&](int n) { raised.push_back("abutment " + std::to_string(n)); });
    f.m_CaptureVisibilityChanged.Add([&](rzm::eDentalElement e, bool v) {
        raised.push_back("visible " + std::to_string(static_cast<int>(e)) + (v ? " yes" : " no"));
    });
    f.m_CaptureOperationEnded.Add([&] { raised.push_back("ended"); });
    f.m_CaptureRefreshRequired.Add([&] { raised.push_back("refresh"); });
    f.m_CaptureVerticleOffsetChanged.Add([&](int n) { raised.push_back("offset " + std::to_string(n)); });

    // The two connector numbers differ, so swapped arguments would read 12-11 and fail the
    // comparison.
    f.FireOnLoadConnector(11, 12);
    f.FireOnLoadBiteIndex();
    f.FireOnChange();
    f.FireOnLoadOuterSurface();
    f.FireOnSelectUnit(3, rzm::eUnitType(13));
    f.FireOnToolCompensationStateChanged(4, false);
    f.FireOnLoadCustomWaxAbutment(5);
    f.FireOnVisibilityChanged(rzm::eDentalElement(19), true);
    f.FireOnOperatonEnded();
    f.FireOnRefreshRequired();
    f.FireOnVerticleOffsetChange(6);
    f.FireOnLoadWaxUpSurface(); // no handler: logged only
    f.FireOnPlaceAllAnatSurf();

    // Thirteen labels stand against eleven raised events, as the last two raisers have no handler.
    // The labels are compared letter by letter and do not follow the method names:
    // FireOnLoadCustomWaxAbutment(5) logs OnLoadCustomAbutment(5), booleans appear as True and
    // False, and some labels without arguments have no parentheses.
    EXPECT_EQ(log,
              (std::vector<std::string>{
                  "Event::OnLoadConnector(11,12)", "Event::OnLoadBiteIndex()", "Event::OnChange",
                  "Event::OnLoadOuterSurface", "Event::OnSelectUnit(3,13)",
                  "Event::FireOnToolCompensationStateChanged(4,False)", "Event::OnLoadCustomAbutment(5)",
                  "Event::OnVisibilityChanged(19,True)", "Event::FireOnOperatonEnded", "Event::FireOnRefreshRequired",
                  "Event::OnVerticleOffsetChanged(6)", "Event::OnLoadWaxUpSurface", "Event::OnPlaceAllAnatSurf()"}));
    EXPECT_EQ(raised, (std::vector<std::string>{"connector 11-12", "bite", "change", "outer", "unit 3 13", "tool 4 off",
                                                "abutment 5", "visible 19 yes", "ended", "refresh", "offset 6"}));
}

TEST_F(Events, MarginLineEventsTellTheOpenCaseFirst)
{
    facade->m_CaptureCreateMarginLine.Add(
        [&](int n, bool p) { raised.push_back("event " + std::to_string(n) + (p ? " P" : " S")); });
    facade->m_CaptureDeleteMarginLine.Add(
        [&](int n, bool p) { raised.push_back("deleted " + std::to_string(n) + (p ? " P" : " S")); });

    // Without an open case the event still reaches its handler; telling the case is an extra step
    // that is left out when there is none.
    facade->FireOnCreateMarginLine(12, true);
    EXPECT_EQ(raised, (std::vector<std::string>{"event 12 P"}));

    auto file = std::make_shared<rzm::DezidaFile>();
    // The case object has a single callback for each kind of change, set by assignment, while the
    // facade's events take added handlers. Both write into the same vector, which is what makes
    // their order visible.
    file->OnCreateMarginForUnit = [&](int n, bool p) {
        raised.push_back("case " + std::to_string(n) + (p ? " P" : " S"));
    };
    file->OnDeleteMarginForUnit = [&](int n, bool p) {
        raised.push_back("case gone " + std::to_string(n) + (p ? " P" : " S"));
    };
    mx::CRodereRADProbe::SetCase(*facade, file);
    // Only the raised entries are cleared here, not the label log. That is why the create label
    // for unit 12 appears twice in the last comparison.
    raised.clear();
    facade->FireOnCreateMarginLine(12, true);
    facade->FireOnDeleteMarginLine(21, false);
    EXPECT_EQ(raised, (std::vector<std::string>{"case 12 P", "event 12 P", "case gone 21 S", "deleted 21 S"}));
    EXPECT_EQ(log, (std::vector<std::string>{"Event::OnCreateMarginLine(12,True)", "Event::OnCreateMarginLine(12,True)",
                                             "Event::OnDeleteMarginLine(21,False)"}));
}

TEST_F(Events, CollarSpanGoesOnlyToItsOwnField)
{
    // The neighbouring span event gets a handler of the same signature, so a collar raiser that
    // used the wrong field would leave "partial" in the record.
    facade->m_CaptureActivePartialSpan.Add([&](int, bool) { raised.push_back("partial"); });
    facade->FireOnActiveCollarSpan(7, true);
    EXPECT_TRUE(raised.empty());
    // Now that the right event has a handler, the same raiser delivers both the number and the
    // state, here 7 and off.
    facade->m_CaptureActiveCollarSpan.Add(
        [&](int n, bool on) { raised.push_back("collar " + std::to_string(n) + (on ? " on" : " off")); });
    facade->FireOnActiveCollarSpan(7, false);
    EXPECT_EQ(raised, (std::vector<std::string>{"collar 7 off"}));
}

TEST_F(Events, BaseSurfaceIsLookedUpButRaisesNothing)
{
    std::vector<std::string> seen;
    // Records the events the facade raises when a frame fails, so an empty vector after the first
    // call means that it went through without a failure.
    WatchFailureEvents(*facade, seen);
    auto* framework = mx::CRodereRADProbe::Framework(*facade);
    ASSERT_NE(framework, nullptr);
    // The lookup needs a tooth of that number in the framework: 8 is found, while 9, asked for
    // further down, is not.
    framework->AddTooth(rzf::ePrepCopingTooth, 8);

    facade->FireOnLoadBaseSurface(8, rzf::eElementType(rzf::eCopingOnPrep));
    // The label shows the tooth and then the element type as its number, so a coping on a
    // preparation appears as 7.
    EXPECT_EQ(log, (std::vector<std::string>{"Event::OnLoadBaseSurface(8,7)"}));
    EXPECT_TRUE(seen.empty());

    // A tooth the case does not hold, or no design manager, fails the null check.
    EXPECT_EQ(
        CatchDezida([&] { facade->FireOnLoadBaseSurface(9, rzf::eElementType(rzf::ePonticOnRidge)); }).GetReason(),
        eExceptionReason::eUnknownError);
    // Tooth 8 is still in the framework, so the missing manager alone makes this call fail where
    // the same call passed before.
    rza::Spy::SetDentalManagerAvailable(false);
    EXPECT_EQ(CatchDezida([&] { facade->FireOnLoadBaseSurface(8, rzf::eElementType(rzf::eCopingOnPrep)); }).GetReason(),
              eExceptionReason::eUnknownError);
    // Two failed calls leave two pairs of events. In each pair the exception is announced before
    // the end of the operation, and the successful call at the top added nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"OnException(0)", "OnEndOperation", "OnException(0)", "OnEndOperation"}));
}

TEST_F(Events, HandlerFailureInsideARaiserIsConvertedByItsFrame)
{
    std::vector<std::string> seen;
    WatchFailureEvents(*facade, seen);
    // The handler throws a plain standard exception, which has no reason of its own. The caller
    // receives a DezidaException with the unknown reason, but the text "view gone" is carried over
    // unchanged.
    facade->m_CaptureGenerateCoping.Add([](int) { throw std::runtime_error("view gone"); });
    const mx::DezidaException e = CatchDezida([&] { facade->FireOnGenerateCoping(4); });
    EXPECT_EQ(e.GetReason(), eExceptionReason::eUnknownError);
    EXPECT_STREQ(e.what(), "view gone");
    EXPECT_EQ(seen, (std::vector<std::string>{"OnException(0)", "OnEndOperation"}));
}

TEST_F(Events, MarginProcessRejectsCopingOnlyWithAHandler)
{
    NullMarginProcess margin;
    // Without a handler the call has to pass quietly and leave just its label. The second call
    // uses another number, so the value 9 can have come from the handler alone.
    margin.FireOnRejectCoping(7);
    EXPECT_EQ(log, (std::vector<std::string>{"Event::FireOnRejectCoping(7)"}));
    int rejected = 0;
    margin.m_CaptureRejectCoping.Add([&](int n) { rejected = n; });
    margin.FireOnRejectCoping(9);
    EXPECT_EQ(rejected, 9);
}

} // namespace
} // namespace events_test
