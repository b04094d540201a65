// The call frame: the conversion of every failure, the events it raises on the way out and on
// which facade, the log line before the body, and the element model's progress callbacks.
#include "support/bridge_fixture.h"

#include <new>
#include <stdexcept>

namespace frame_test {
namespace {

using namespace bridge_test;
using mx::eExceptionReason;

class CallFrame : public BridgeTest {
protected:
    // A crown and bridge framework and its facade, whose failure events go to seen.
    std::shared_ptr<mx::CRodereRAD> DentalCase()
    {
        auto facade = Facade();
        WatchFailureEvents(*facade, seen);
        return facade;
    }
    std::vector<std::string> seen;
};

TEST_F(CallFrame, EveryElementModelCodeConvertsByTheTable)
{
    // Element model code -> reason.
    const int expected[50] = {0,  0,  1,  0,  0,  0,  0,  0,  0,  2,  0,  3,  4,  0,  0,  40, 5,
                              0,  6,  7,  8,  9,  0,  0,  17, 0,  22, 23, 24, 25, 26, 27, 28, 29,
                              30, 31, 32, 39, 18, 19, 20, 21, 33, 34, 35, 36, 37, 38, 41, 42};
    for (int code = 0; code < 50; ++code)
        EXPECT_EQ(static_cast<int>(mx::GetDezidaException(rzf::eXception(code))), expected[code]) << code;
    for (int code : {-1, 50, 1000})
        EXPECT_EQ(mx::GetDezidaException(rzf::eXception(code)), eExceptionReason::eUnknownError) << code;
}

TEST_F(CallFrame, ElementModelFailureArrivesWithoutMessageAfterBothEventsOnce)
{
    DentalCase();
    const mx::DezidaException e = CatchDezida(
        [] { mx::Framed("Test::Body()", []() -> int { throw rzf::CXception(rzf::eXception(12)); }); });
    EXPECT_EQ(e.GetReason(), eExceptionReason::eFileNotFoundInPath);
    EXPECT_FALSE(e.HasMessage());
    EXPECT_EQ(seen, (std::vector<std::string>{"OnException(4)", "OnEndOperation"}));
}

TEST_F(CallFrame, ReasonsOfTheFrameByWhatTheBodyThrew)
{
    DentalCase();
    struct Case {
        std::function<void()> body;
        int reason;
        const char* message; // null: none
    };
    const Case cases[] = {
        {[] { throw rzf::CXception(rzf::eXception(15)); }, 40, nullptr},
        {[] { throw rzf::CXception(rzf::eXception(37)); }, 39, nullptr},
        {[] { throw rzf::CXception(rzf::eXception(50)); }, 0, nullptr},
        {[] { throw rzf::CXception(rzf::eXception(-1)); }, 0, nullptr},
        {[] { throw mx::DezidaException(eExceptionReason::eCorruptMetaFile); }, 13, nullptr},
        {[] { throw mx::DezidaException(eExceptionReason::eMissingElements, "kept"); }, 16, "kept"},
        {[] { throw std::runtime_error("bad allocation"); }, 0, "bad allocation"},
        {[] { throw 7; }, 0, nullptr},
    };
    for (const Case& c : cases) {
        seen.clear();
        const mx::DezidaException e = CatchDezida([&] { mx::Framed("Test::Body()", c.body); });
        EXPECT_EQ(ReasonOf(e), c.reason);
        EXPECT_EQ(e.HasMessage(), c.message != nullptr);
        if (c.message) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"OnException(" + std::to_string(c.reason) + ")", "OnEndOperation"}));
    }
}

TEST_F(CallFrame, NestedFailureIsRaisedInEveryFrameItPasses)
{
    DentalCase();
    const mx::DezidaException e = CatchDezida([] {
        mx::Framed("Outer::Step()",
                   [] { mx::Framed("Inner::Step()", [] { throw rzf::CXception(rzf::eInvalidFilePath); }); });
    });
    EXPECT_EQ(e.GetReason(), eExceptionReason::eInvalidFilePath);
    EXPECT_EQ(seen, (std::vector<std::string>{"OnException(5)", "OnEndOperation", "OnException(5)", "OnEndOperation"}));
    EXPECT_EQ(log, (std::vector<std::string>{"Outer::Step()", "Inner::Step()"}));
}

TEST_F(CallFrame, FailureArrivesWithoutHandlersAndWithoutAFramework)
{
    Facade();
    EXPECT_EQ(CatchDezida([] { mx::Framed("A()", [] { throw rzf::CXception(rzf::eInvalidFramework); }); }).GetReason(),
              eExceptionReason::eInvalidFramework);

    auto facade = DentalCase();
    rzf::IFramework::ReleaseFramework();
    EXPECT_EQ(CatchDezida([] { mx::Framed("B()", [] { throw rzf::CXception(rzf::eToDoFeature); }); }).GetReason(),
              eExceptionReason::eToDoFeature);
    EXPECT_TRUE(seen.empty());
}

TEST_F(CallFrame, ZudeFrameworkSendsTheEventsToTheZudeFacade)
{
    mx::DezidaZUDE::SetInterfaceFactory([] { return std::make_shared<TestZude>(); });
    auto dental = DentalCase();
    rzf::IFramework::ReleaseFramework();
    ASSERT_TRUE(rzf::IFramework::InitFramework(rzf::eZUDEFramework));
    std::vector<std::string> zudeSeen;
    WatchFailureEvents(*mx::DezidaZUDE::DezidaZUDEInterface(), zudeSeen);

    CatchDezida([] { mx::Framed("Z()", [] { throw rzf::CXception(rzf::eInvalidToothNumber); }); });
    EXPECT_EQ(zudeSeen, (std::vector<std::string>{"OnException(1)", "OnEndOperation"}));
    EXPECT_TRUE(seen.empty());

    // A kind the bridge does not serve raises nothing.
    rzf::IFramework::ReleaseFramework();
    ASSERT_TRUE(rzf::IFramework::InitFramework(rzf::eDentalFrameworkType(3)));
    zudeSeen.clear();
    CatchDezida([] { mx::Framed("K()", [] { throw rzf::CXception(rzf::eInvalidToothNumber); }); });
    EXPECT_TRUE(zudeSeen.empty());
    EXPECT_TRUE(seen.empty());
}

TEST_F(CallFrame, FrontEndHandlerThatThrowsReplacesTheConvertedFailure)
{
    auto facade = DentalCase();
    facade->m_CaptureExceptionOccurred.Add([](mx::eExceptionReason) { throw std::logic_error("front end"); });
    EXPECT_THROW(mx::Framed("A()", [] { throw rzf::CXception(rzf::eInvalidFilePath); }), std::logic_error);
    EXPECT_EQ(seen, (std::vector<std::string>{"OnException(5)"}));
}

TEST_F(CallFrame, LogsBeforeTheBodyAndLeavesAFailingLoggerUnconverted)
{
    DentalCase();
    EXPECT_EQ(mx::Framed("C::M(1,True)", [this] { return static_cast<int>(log.size()); }), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"C::M(1,True)"}));

    bool ran = false;
    rzm::APILogger::SetSink([](const std::string&) { throw std::runtime_error("log full"); });
    EXPECT_THROW(mx::Framed("C::M()", [&] { ran = true; }), std::runtime_error);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(seen.empty());
}

TEST_F(CallFrame, LabelsWriteArgumentsAsTheFrontEndReadsThem)
{
    auto file = std::make_shared<rzm::DezidaFile>();
    EXPECT_EQ(mx::Label("C::M"), "C::M()");
    EXPECT_EQ(mx::Label("C::M", 12, true, false, -3), "C::M(12,True,False,-3)");
    EXPECT_EQ(mx::Label("C::M", eExceptionReason::eToothNotCoping, mx::eISTProcess::eSTATE_NO_PROCESS,
                        mx::eGridState::eVisibleAtForeground),
              "C::M(eToothNotCoping,eSTATE_NO_PROCESS,eVisibleAtForeground)");
    EXPECT_EQ(mx::Label("C::M", rzm::eUnitType(13), rzm::eDentalElement(19), 0.5f, 1u), "C::M(13,19,0.5,1)");
    EXPECT_EQ(mx::Label("C::M", file), "C::M(RuraraZuvoda.Model.DezidaFile)");
    EXPECT_EQ(mx::NameOf(eExceptionReason::eToDoFeature), "eToDoFeature");
    EXPECT_EQ(mx::NameOf(eExceptionReason::eUnknownError), "eUnknownError");
    EXPECT_EQ(mx::NameOf(eExceptionReason(43)), "43");
}

TEST_F(CallFrame, OperationCodesTranslateToTheFrontEndsNumbers)
{
    for (int code = 0; code <= 13; ++code)
        EXPECT_EQ(static_cast<int>(mx::GetCorrespondingMessage(rzf::eCurrentOperation(code))), code);
    EXPECT_EQ(static_cast<int>(mx::GetCorrespondingMessage(rzf::eCurrentOperation(14))), 16);
    for (int code : {15, 16, 100, -1})
        EXPECT_EQ(static_cast<int>(mx::GetCorrespondingMessage(rzf::eCurrentOperation(code))), 0) << code;
}

TEST_F(CallFrame, ProgressCallbacksRaiseTheFacadesOperationEvents)
{
    auto facade = DentalCase();
    std::vector<int> started;
    facade->m_CaptureOperationStarted.Add(
        [&](rzm::eOperationInProgress op) { started.push_back(static_cast<int>(op)); });

    mx::OnStartProgressBar(rzf::eCurrentOperation(14));
    mx::OnStartProgressBar(rzf::eCurrentOperation(15));
    mx::OnEndProgressBar();
    EXPECT_EQ(started, (std::vector<int>{16, 0}));
    EXPECT_EQ(seen, (std::vector<std::string>{"OnEndOperation"}));
    EXPECT_EQ(log, (std::vector<std::string>{"Event::FireOnOperatonStarted(16)", "Event::FireOnOperatonStarted(0)",
                                             "Event::FireOnOperatonEnded"}));

    // The ZUDE kind reaches the ZUDE facade's raisers; no framework reaches none.
    mx::DezidaZUDE::SetInterfaceFactory([] { return std::make_shared<TestZude>(); });
    rzf::IFramework::ReleaseFramework();
    rzf::IFramework::InitFramework(rzf::eZUDEFramework);
    std::vector<int> zudeStarted;
    mx::DezidaZUDE::DezidaZUDEInterface()->m_CaptureOperationStarted.Add(
        [&](rzm::eOperationInProgress op) { zudeStarted.push_back(static_cast<int>(op)); });
    mx::OnStartProgressBar(rzf::eCurrentOperation(3));
    rzf::IFramework::ReleaseFramework();
    mx::OnStartProgressBar(rzf::eCurrentOperation(4));
    EXPECT_EQ(zudeStarted, (std::vector<int>{3}));
    EXPECT_EQ(started, (std::vector<int>{16, 0}));
}

} // namespace
} // namespace frame_test
