// The element, framework and tooth observers: which facade event each notification of the
// element model becomes, with which tooth numbers, the files margin lines and the jaw curve get,
// the changed mark after loading, and the failures that travel back to the caller.
#include "RuraraZuvoda.Mixed/CMarginProcess.h"
#include "RuraraZuvoda.Mixed/Observers.h"
#include "support/bridge_fixture.h"
#include "support/null_processes.h"

#include "outside/design_element_model/testing/Drivers.h"

namespace observers_test {
namespace {

using namespace bridge_test;
namespace ob = RuraraZuvoda::Obscure;
namespace drv = RuraraZuvoda::Framework::testing;

// The two kinds of meta data nearly all tests here attach: kShape makes an element report that its
// surface arrived, kPoints matters for margin lines alone. Code 7 with kShape gives
// OnGenerateCoping(11), while with kPoints it gives nothing.
constexpr rzf::eMetaDataTypeValue kShape = rzf::eInterMainMeshData;
constexpr rzf::eMetaDataTypeValue kPoints = rzf::eLineStripData;

// Each test starts from a facade, a framework whose case folder is /cases/c1/, and the teeth 11
// and 12. A test then drives the element model directly and reads from the log what the observers
// made of it.
class Observers : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        facade = Facade();
        // The folder ends with a slash because the file names expected later are joined straight
        // onto it, as in /cases/c1/MarginLine_11.asd.
        Framework().SetWorkingDirectory("/cases/c1/");
        tooth = Framework().AddTooth(rzf::ePrepCopingTooth, 11);
        upper = Framework().AddTooth(rzf::eRidgePonticTooth, 12);
    }
    void TearDown() override
    {
        // The held elements were built with raw pointers to the framework's teeth, so they are
        // destroyed before the base fixture is torn down.
        held.clear();
        BridgeTest::TearDown();
    }

    static rzf::IFramework& Framework() { return *rzf::IFramework::GetFramework(); }

    // Starts over with a framework of that kind (teeth 11 and 12 again).
    void Reframe(int kind)
    {
        // Elements go first here too, since they point to teeth of the framework that the next
        // line releases. References obtained from Element() before this call are dead afterwards.
        held.clear();
        rzf::IFramework::ReleaseFramework();
        // The kind comes in as a plain int and is cast, so a test can also ask for a value the
        // bridge refuses, such as 3.
        rzf::IFramework::InitFramework(rzf::eDentalFrameworkType(kind));
        Framework().SetWorkingDirectory("/cases/c1/");
        // Both pointers must be set again, because the old ones referred to teeth of the released
        // framework.
        tooth = Framework().AddTooth(rzf::ePrepCopingTooth, 11);
        upper = Framework().AddTooth(rzf::eRidgePonticTooth, 12);
    }

    void UseZude()
    {
        // The framework is replaced before the factory is set, and elements have to be made after
        // this call, as Reframe drops the earlier ones and renews the teeth. The factory runs when
        // the bridge asks for the interface, so zude stays null until then.
        Reframe(rzf::eZUDEFramework);
        mx::DezidaZUDE::SetInterfaceFactory([this] {
            auto z = std::make_shared<TestZude>();
            zude = z.get();
            return z;
        });
    }

    // An element of that code on tooth 11 with an element observer; the test holds it.
    rzf::IElement& Element(int code)
    {
        // The concrete class has to match the code. Tests cast Element(eMarginLine) to IMarginLine
        // and Element(33) to ICustomAbutment with static_cast, which is valid because the chain
        // below builds exactly those classes. Codes without a class of their own, such as 10, 11
        // or 24, become a plain IElement.
        const rzf::eElementType type(code);
        std::unique_ptr<rzf::IElement> e;
        if ((code >= 1 && code <= 3) || code == 30 || code == 31)
            e = std::make_unique<rzf::IPreparation>(type, tooth);
        else if (code >= 4 && code <= 6)
            e = std::make_unique<rzf::IPontic>(type, tooth);
        else if (code >= 7 && code <= 9)
            e = std::make_unique<rzf::ICoping>(type, tooth);
        else if (code == rzf::eConnector)
            e = std::make_unique<rzf::IConnector>(tooth, upper);
        else if (code == rzf::eMarginLine)
            e = std::make_unique<rzf::IMarginLine>(tooth);
        else if (code == rzf::eCustomAbutmentElement)
            e = std::make_unique<rzf::ICustomAbutment>(tooth);
        else
            e = std::make_unique<rzf::IElement>(type, tooth);
        // A separate observer is attached to every element before it is handed out, so the first
        // notification a test causes already reaches the bridge.
        e->AttachObserver(ob::CElementObserver::NewObserver());
        // The vector stores pointers, so when it grows the elements themselves do not move and
        // references returned earlier stay valid. Tests rely on this when they hold several
        // elements at once.
        held.push_back(std::move(e));
        return *held.back();
    }

    // A custom abutment of tooth 11 (defined or not) and its pin, as the wax abutment's parts see them.
    rzf::ICustomAbutment& Abutment(bool defined)
    {
        // Abutment and pin are handed to tooth 11 and do not go into held. Neither gets an
        // observer here, so calls such as SetDefined on the returned abutment add no event of
        // their own to the log.
        auto* abutment = tooth->SetCustomAbutment(new rzf::ICustomAbutment(tooth));
        abutment->SetDefined(defined);
        tooth->SetCustomAbutmentPin(new rzf::IElement(rzf::eCustomAbutmentPin, tooth));
        return *abutment;
    }

    // The facade's flag tells the observers whether a case is still being read. It decides between
    // two events for the same shape, for example OnLoadPontic(11) while true and
    // OnGeneratePontic(11) while false, and whether the element is marked as changed.
    void LoadDone() { mx::CRodereRADProbe::SetProcessMetaXML(*facade, false); }
    void Loading() { mx::CRodereRADProbe::SetProcessMetaXML(*facade, true); }

    // The events the bridge logged, in order.
    std::vector<std::string> Events() const
    {
        std::vector<std::string> out;
        // rfind with position 0 is a prefix test. Plain method traces such as
        // CRodereRAD::PopulateAccessRadius(11) are dropped, while the ZUDE change call is let
        // through by its full text because it lacks the prefix.
        for (const std::string& line : log)
            if (line.rfind("Event::", 0) == 0 || line == "CDezidaZUDE::FireOnChange()")
                out.push_back(line);
        return out;
    }

    std::shared_ptr<mx::CRodereRAD> facade;
    // tooth and upper belong to the current framework and become invalid when it is released;
    // Reframe renews them. The pair is what makes a connector report (11,12).
    rzf::ITooth* tooth = nullptr;
    rzf::ITooth* upper = nullptr;
    // Not owned: the shared pointer goes to the bridge, and this copy lets a test change the
    // fake's state, such as loadCompleted.
    TestZude* zude = nullptr;
    std::vector<std::unique_ptr<rzf::IElement>> held;
};

int CodeOf(const rzf::CXception& e) { return e.GetCode().ToInt(); }

// Runs f and gives the element model's code it failed with; -1 when it did not fail.
int ModelFailure(const std::function<void()>& f)
{
    // Exceptions of other types are not caught and fail the test. The result -1 shows up as a
    // mismatch wherever a refusal was expected but the call went through.
    try {
        f();
    } catch (const rzf::CXception& e) {
        return CodeOf(e);
    }
    return -1;
}

// An element code with the events expected for it; an empty list means the step must pass without
// raising one.
struct Row {
    int code;
    std::vector<std::string> events;
};

TEST_F(Observers, ShapeAttachedAfterLoadingRaisesTheEventOfItsKind)
{
    // Several codes share one event: 1 and 30, then 2, 31 and 3, then 4 and 5, then 7 and 9. Code
    // 12 raises nothing here because its event depends on the design manager saying that all
    // anatomical surfaces are placed, and no such answer is set in this test.
    const std::vector<Row> rows = {
        {1, {"Event::OnLoadBasePreparation(11)"}},
        {30, {"Event::OnLoadBasePreparation(11)"}},
        {2, {"Event::OnLoadWaxPreparation(11)"}},
        {31, {"Event::OnLoadWaxPreparation(11)"}},
        {3, {"Event::OnLoadWaxPreparation(11)"}},
        {4, {"Event::OnGeneratePontic(11)"}},
        {5, {"Event::OnGeneratePontic(11)"}},
        {6, {"Event::OnGenerateAnatPontic(11)"}},
        {7, {"Event::OnGenerateCoping(11)"}},
        {9, {"Event::OnGenerateCoping(11)"}},
        {10, {"Event::OnLoadOuterSurface"}},
        {11, {"Event::OnLoadRidge(11)"}},
        {12, {}},
        {13, {"Event::OnLoadConnector(11,12)"}},
        {14, {"Event::OnLoadBiteIndex()"}},
        {17, {"Event::OnGenerateFinalFramework()"}},
        {24, {"Event::OnLoadRefTooth(11)"}},
        {32, {"Event::OnLoadBaseCurve(11)"}},
        {33, {"Event::OnGenerateCustomAbutment(11)"}},
    };
    LoadDone();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        rzf::IElement& e = Element(row.code);
        // The abutment is set before the log is cleared, so setting it up cannot disturb the
        // comparison. It stays on tooth 11 for the row with code 33 as well.
        if (row.code == 32)
            Abutment(false);
        log.clear();
        drv::AttachMeta(e, kShape);
        EXPECT_EQ(Events(), row.events);
        // The mark does not depend on an event: code 12 raises none and is still marked as
        // changed.
        EXPECT_TRUE(e.IsChanged());
    }
}

TEST_F(Observers, CopingAndPonticShapesLoadWhileTheCaseLoadsAndAreNotMarked)
{
    // With the flag set, code 4 reports a load, whereas the same attach after loading reports
    // OnGeneratePontic(11). The mark must stay off, or a case would count as changed merely by
    // being opened.
    Loading();
    rzf::IElement& coping = Element(8);
    rzf::IElement& pontic = Element(4);
    drv::AttachMeta(coping, kShape);
    drv::AttachMeta(pontic, kShape);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Event::OnLoadCoping(11)", "Event::OnLoadPontic(11)"}));
    EXPECT_FALSE(coping.IsChanged());
    EXPECT_FALSE(pontic.IsChanged());
}

TEST_F(Observers, AnatomicalShapesAskWhetherAllAreOnTheirPlace)
{
    LoadDone();
    // One answer is set for each of the two attaches below, as both ask the manager.
    rza::Spy::Answer("AreAllAnatomicalSurfacesPlaced", true);
    rza::Spy::Answer("AreAllAnatomicalSurfacesPlaced", true);
    drv::AttachMeta(Element(3), kShape);
    drv::AttachMeta(Element(12), kShape);
    // Code 3 first raises its own load event and then the placement event, in that order. Code 12
    // contributes just the placement event, so two attaches give three events.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Event::OnLoadWaxPreparation(11)", "Event::OnPlaceAllAnatSurf()",
                                                  "Event::OnPlaceAllAnatSurf()"}));
}

TEST_F(Observers, CustomWaxAbutmentPartsSpeakForTheirAbutment)
{
    LoadDone();
    rzf::ICustomAbutment& open = Abutment(false);
    rzf::IElement& skirt = Element(rzf::eCustomWaxAbutmentSkirt);
    // The part reaches its abutment through the parent subject, so this link has to be set before
    // the shape is attached.
    skirt.SetParentSubject(&open);
    rzf::IElement& platform = Element(rzf::eCustomWaxAbutmentPlatform);
    platform.SetParentSubject(&open);
    drv::AttachMeta(skirt, kShape);
    drv::AttachMeta(platform, kShape);
    // Defining the abutment changes what the platform reports. The attach before this line gives
    // OnLoadPlatform(11) alone, the one after it gives OnLoadPlatform(11) followed by
    // OnGenerateCustomAbutment(11).
    open.SetDefined(true);
    drv::AttachMeta(platform, kShape);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Event::OnLoadCustomAbutment(11)", "Event::OnLoadPlatform(11)",
                                                  "Event::OnLoadPlatform(11)", "Event::OnGenerateCustomAbutment(11)"}));

    // Without a custom abutment above it the part has no one to speak for.
    rzf::IElement& lower = Element(rzf::eCustomWaxAbutmentLower);
    lower.SetParentSubject(upper);
    // The parent is tooth 12 here, so there is a parent but not a custom abutment. The attach then
    // fails with eInvalidPtrExp instead of being ignored.
    EXPECT_EQ(ModelFailure([&] { drv::AttachMeta(lower, kShape); }), rzf::eInvalidPtrExp);
}

TEST_F(Observers, RefusedShapesFailBackToTheCaller)
{
    LoadDone();
    // The refusal is thrown inside the observer and passes through the model's notification to
    // whoever attached the shape. Being refused here says nothing about other notifications: 25
    // has a visibility number, and selecting 18 does not fail.
    for (int code : {16, 18, 25, 28}) {
        SCOPED_TRACE(code);
        rzf::IElement& e = Element(code);
        EXPECT_EQ(ModelFailure([&] { drv::AttachMeta(e, kShape); }), rzf::eInvalidElementOperation);
        EXPECT_FALSE(e.IsChanged());
    }
    // The full wax-up counts only while the framework holds one.
    rzf::IElement& waxup = Element(rzf::eFullWaxup);
    // The same element is refused first and accepted once the framework has a wax-up, so the
    // condition is checked at each attach and not when the element is made.
    EXPECT_EQ(ModelFailure([&] { drv::AttachMeta(waxup, kShape); }), rzf::eInvalidElementOperation);
    Framework().SetFullWaxup(new rzf::IFullWaxup());
    drv::AttachMeta(waxup, kShape);
    // The log was never cleared in this test, so the single entry also proves that none of the
    // refused attaches raised an event.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Event::OnLoadWaxUpSurface"}));
}

TEST_F(Observers, MarginPointsNameTheMarginFileInTheCaseFolder)
{
    auto& primary = static_cast<rzf::IMarginLine&>(Element(rzf::eMarginLine));
    auto* second = Framework().AddTooth(rzf::ePrepCopingTooth, 21);
    // Built by hand because Element() puts everything on tooth 11, and this line has to belong to
    // tooth 21. The tooth receives the pointer on the next line.
    auto& secondary = *new rzf::IMarginLine(second);
    second->SetSecondaryMarginLine(&secondary);
    // This flag gives the False in the event and the leading underscore in the file name, which
    // keeps a secondary line from sharing a file with the primary line of the same tooth.
    secondary.SetPrimary(false);
    secondary.AttachObserver(ob::CElementObserver::NewObserver());

    drv::AttachMeta(primary, kPoints);
    drv::AttachMeta(secondary, kPoints);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"Event::OnCreateMarginLine(11,True)", "Event::OnCreateMarginLine(21,False)"}));
    // The path is the case folder, then MarginLine_, the tooth number and .asd. It is written to
    // the element by the observer during the attach above.
    EXPECT_STREQ(primary.GetFilePath(), "/cases/c1/MarginLine_11.asd");
    EXPECT_STREQ(secondary.GetFilePath(), "/cases/c1/_MarginLine_21.asd");

    // Points of another element, and meta data of no interest, pass without an event.
    log.clear();
    drv::AttachMeta(Element(7), kPoints);
    drv::AttachMeta(Element(7), rzf::eMeshNetData);
    EXPECT_EQ(Events(), std::vector<std::string>{});
}

TEST_F(Observers, BaseSurfaceAndAccessRadiusGoToTheFacade)
{
    drv::AttachMeta(Element(5), rzf::eBaseVertexData);
    drv::AttachMeta(Element(11), rzf::eBaseVertexData); // a ridge has none
    EXPECT_EQ(Events(), (std::vector<std::string>{"Event::OnLoadBaseSurface(11,5)"}));
    drv::AttachMeta(Element(8), rzf::eAbutmentCoreData); // only an abutment coping has an access radius
    drv::AttachMeta(Element(9), rzf::eAbutmentCoreData);
    // The raw log is searched because this trace lacks the Event:: prefix and Events() would drop
    // it. A count of exactly 1 over both attaches shows that code 8 did not ask for the radius.
    EXPECT_EQ(std::count(log.begin(), log.end(), "CRodereRAD::PopulateAccessRadius(11)"), 1);
}

TEST_F(Observers, DetachedShapesRaiseTheirEvent)
{
    // Codes 1 and 24 raise an event when a shape arrives but none when it goes. They are marked as
    // changed all the same, which the loop checks for every row.
    const std::vector<Row> rows = {
        {2, {"Event::OnDeleteWaxPreparation(11)"}},
        {4, {"Event::OnDeletePontic(11)"}},
        {6, {"Event::OnRejectAnatCoreUnit(11)"}},
        {7, {}}, // no margin process while the framework is not defined
        {13, {"Event::OnDeleteConnector(11,12)"}},
        {17, {"Event::OnRejectFinalFramework()"}},
        {33, {"Event::OnRejectCustomAbutment(11)"}},
        {1, {}},
        {24, {}},
    };
    LoadDone();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        rzf::IElement& e = Element(row.code);
        drv::AttachMeta(e, kShape);
        log.clear();
        // Attaching has already marked the element, so the mark is taken off here. Without this
        // the check after the detach would pass even if detaching left the mark alone.
        e.SetChanged(false);
        ASSERT_TRUE(drv::DetachMeta(e, kShape));
        EXPECT_EQ(Events(), row.events);
        EXPECT_TRUE(e.IsChanged());
    }
    // A defined custom abutment is not rejected.
    auto& abutment = static_cast<rzf::ICustomAbutment&>(Element(33));
    drv::AttachMeta(abutment, kShape);
    // In the table above, code 33 was not defined and gave OnRejectCustomAbutment(11). The defined
    // flag alone makes the difference.
    abutment.SetDefined(true);
    log.clear();
    drv::DetachMeta(abutment, kShape);
    EXPECT_EQ(Events(), std::vector<std::string>{});

    auto& margin = static_cast<rzf::IMarginLine&>(Element(rzf::eMarginLine));
    margin.SetPrimary(false);
    drv::AttachMeta(margin, kPoints);
    log.clear();
    // For a margin line it is the detached points, not a shape, that raise the delete event, and
    // the event carries the primary flag.
    drv::DetachMeta(margin, kPoints);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Event::OnDeleteMarginLine(11,False)"}));
}

TEST_F(Observers, DetachedCopingShapeReachesTheMarginProcess)
{
    // The margin process has to be registered and the framework defined before the facade is asked
    // for it. The coping row of the previous test stays silent because there the framework is not
    // defined.
    RuraraZuvoda::Obscure::CMarginProcess::Register();
    mx::CRodereRADProbe::SetFrameworkDefined(*facade, true);
    auto process = facade->GetMarginProcess();
    ASSERT_NE(process, nullptr);
    std::vector<int> rejected;
    process->m_CaptureRejectCoping.Add([&](int n) { rejected.push_back(n); });
    LoadDone();
    rzf::IElement& coping = Element(rzf::eCopingOnPrep);
    drv::AttachMeta(coping, kShape);
    log.clear();
    ASSERT_TRUE(drv::DetachMeta(coping, kShape));
    EXPECT_EQ(Events(), (std::vector<std::string>{"Event::FireOnRejectCoping(11)"}));
    // The log shows that the bridge fired the event; this shows that a subscriber received it with
    // the tooth number.
    EXPECT_EQ(rejected, std::vector<int>{11});
}

TEST_F(Observers, SelectionReportsUnitOrSurfaceKinds)
{
    struct Sel {
        int code;
        std::string select, deselect;
    };
    // Units and surfaces are numbered separately, so 0 means one thing for code 7 (a unit) and
    // another for code 1 (a surface). Codes 14, 15 and 17 report -1 as their tooth although
    // Element() builds them on tooth 11, because they do not stand for a single tooth.
    const std::vector<Sel> rows = {
        {1, "Event::OnSelectSurface(11,0)", "Event::OnDeselectSurface(11,0)"},
        {3, "Event::OnSelectSurface(11,1)", "Event::OnDeselectSurface(11,1)"},
        {4, "Event::OnSelectUnit(11,2)", "Event::OnDeselectUnit(11,2)"},
        {6, "Event::OnSelectUnit(11,3)", "Event::OnDeselectUnit(11,3)"},
        {7, "Event::OnSelectUnit(11,0)", "Event::OnDeselectUnit(11,0)"},
        {8, "Event::OnSelectUnit(11,1)", "Event::OnDeselectUnit(11,1)"},
        {9, "Event::OnSelectUnit(11,13)", "Event::OnDeselectUnit(11,13)"},
        {11, "Event::OnSelectSurface(11,2)", "Event::OnDeselectSurface(11,2)"},
        {12, "Event::OnSelectSurface(11,3)", "Event::OnDeselectSurface(11,3)"},
        {13, "Event::OnSelectConnector(11,12)", "Event::OnDeselectConnector(11,12)"},
        {14, "Event::OnSelectSurface(-1,8)", "Event::OnDeselectSurface(-1,8)"},
        {15, "Event::OnSelectSurface(-1,7)", "Event::OnDeselectSurface(-1,7)"},
        {17, "Event::OnSelectUnit(-1,20)", "Event::OnDeselectUnit(-1,20)"},
        {33, "Event::OnSelectUnit(11,15)", "Event::OnDeselectUnit(11,15)"},
        {26, "Event::OnSelectUnit(11,15)", "Event::OnDeselectUnit(11,15)"},
        {30, "Event::OnSelectSurface(11,0)", ""},
        {31, "Event::OnSelectSurface(11,1)", ""},
        {10, "", ""},
        {18, "", ""},
    };
    Abutment(false);
    for (const Sel& row : rows) {
        SCOPED_TRACE(row.code);
        rzf::IElement& e = Element(row.code);
        log.clear();
        e.TriggerSelect();
        e.TriggerDeselect();
        std::vector<std::string> expected;
        // A text left empty is skipped, so that step is expected to raise nothing. The comparison
        // is exact, so an unexpected event fails the row too.
        for (const std::string& s : {row.select, row.deselect})
            if (!s.empty())
                expected.push_back(s);
        EXPECT_EQ(Events(), expected);
    }
}

TEST_F(Observers, VisibilityNamesTheFrontEndElement)
{
    // Each pair is the model's element code and the front end's own number. The mapping cannot be
    // reversed: 1 and 30 both become 5, 2 and 31 both become 8, 27 and 34 both become 18.
    const std::vector<std::pair<int, int>> rows = {{1, 5},  {2, 8},   {3, 15},  {5, 4},  {9, 3},   {10, 17},
                                                   {11, 7}, {12, 16}, {13, 2},  {14, 1}, {15, 11}, {17, 19},
                                                   {24, 6}, {25, 12}, {27, 18}, {30, 5}, {31, 8},  {34, 18}};
    for (const auto& [code, shown] : rows) {
        SCOPED_TRACE(code);
        rzf::IElement& e = Element(code);
        log.clear();
        e.SetVisible(false);
        EXPECT_EQ(Events(),
                  std::vector<std::string>{"Event::OnVisibilityChanged(" + std::to_string(shown) + ",False)"});
    }
    // Code 32 accepts a shape but has no front end number, so hiding it is refused. The failure
    // comes out of SetVisible itself.
    for (int code : {16, 18, 28, 32}) {
        SCOPED_TRACE(code);
        rzf::IElement& e = Element(code);
        EXPECT_EQ(ModelFailure([&] { e.SetVisible(false); }), rzf::eInvalidElementOperation);
    }
}

TEST_F(Observers, ChangesCountOnceLoadedAndRefuseUnknownCodes)
{
    rzf::IElement& coping = Element(7);
    Loading();
    // The element is the same before and after loading. The flag is read at each notification, so
    // the first change is swallowed and the second one counts.
    coping.TriggerChanged();
    EXPECT_EQ(Events(), std::vector<std::string>{});
    LoadDone();
    coping.TriggerChanged();
    EXPECT_EQ(Events(), std::vector<std::string>{"Event::OnChange"});
    for (int code : {16, 28, 29, 37}) {
        SCOPED_TRACE(code);
        rzf::IElement& e = Element(code);
        EXPECT_EQ(ModelFailure([&] { e.TriggerChanged(); }), rzf::eInvalidElementOperation);
    }
}

TEST_F(Observers, SpanAndCollarCallbacksCountForMarginLinesOnly)
{
    auto& margin = static_cast<rzf::IMarginLine&>(Element(rzf::eMarginLine));
    rzf::IElement& coping = Element(7);
    // Tell calls the attached observers directly, so no real span or collar has to be built. Seven
    // callbacks give seven events, with the flag following the tooth number where there is one.
    drv::Tell<rzf::IElementObserver>(margin, [](rzf::IElementObserver& o) {
        o.OnActivePartSpan(true);
        o.OnAcceptPartialNudgePoint();
        o.OnActiveCollarSpan(false);
        o.OnDefineCollar();
        o.OnDeleteCollar();
        o.OnCloseCollar();
        o.OnOpenCollar();
    });
    // Other elements ignore these callbacks without failing, unlike an unsupported shape, which is
    // refused.
    drv::Tell<rzf::IElementObserver>(coping, [](rzf::IElementObserver& o) {
        o.OnActivePartSpan(true);
        o.OnDefineCollar();
    });
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "Event::OnActivePartialSpan(11,True)", "Event::OnAcceptPartialNudgePoint(11)",
                            "Event::OnActiveCollarSpan(11,False)", "Event::OnDefineCollar(11)",
                            "Event::OnDeleteCollar(11)", "Event::OnCloseCollar(11)", "Event::OnOpenCollar(11)"}));
}

TEST_F(Observers, StacksLocksAndToothStatesGoToTheCrownAndBridgeFacade)
{
    rzf::IElement& coping = Element(7);
    drv::Tell<rzf::IElementObserver>(coping, [](rzf::IElementObserver& o) {
        o.OnChangeUndoStack();
        o.OnToolCompensationStateChanged(11, true);
        o.OnEmergenceProfRadStateStateChanged(11, false);
    });
    // Element() attaches an element observer only, so the tooth and framework observers have to be
    // attached by the test before Tell can reach them.
    tooth->AttachObserver(ob::CToothObserver::NewObserver());
    drv::Tell<rzf::IToothObserver>(*tooth, [](rzf::IToothObserver& o) {
        o.OnChangeRedoStack();
        o.OnPartitionSetLocked(11);
        o.OnPartitionSetUnLocked(11);
    });
    // The framework's undo change ends in the same event as the element's, which is why
    // OnChangeUndoStack() appears twice in the expected list.
    Framework().AttachObserver(ob::CFrameworkObserver::NewObserver());
    drv::Tell<rzf::IFrameworkObserver>(Framework(), [](rzf::IFrameworkObserver& o) { o.OnChangeUndoStack(); });
    EXPECT_EQ(Events(), (std::vector<std::string>{"Event::OnChangeUndoStack()",
                                                  "Event::FireOnToolCompensationStateChanged(11,True)",
                                                  "Event::FireOnEmergenceProfRadStateStateChanged(11,False)",
                                                  "Event::OnChangeRedoStack()", "Event::OnPartitionSetLocked(11)",
                                                  "Event::OnPartitionSetUnLocked(11)", "Event::OnChangeUndoStack()"}));
}

TEST_F(Observers, LongOperationsReachTheFacadeAsProgress)
{
    rzf::IElement& coping = Element(7);
    // The model and the facade number their operations differently: the model's 14 arrives as 16.
    // The end carries no number, so a listener has to remember which operation started.
    coping.TriggerOperationStarted(rzf::eCurrentOperation(14));
    coping.TriggerOperationEnded();
    EXPECT_EQ(Events(), (std::vector<std::string>{"Event::FireOnOperatonStarted(16)", "Event::FireOnOperatonEnded"}));
}

TEST_F(Observers, JawCurveFileLiesInTheCaseFolder)
{
    struct Curve final : rzf::IJawCurve {
        using rzf::IJawCurve::IJawCurve;
        // The object deletes itself, so a Curve may be created with new only; one on the stack
        // would be destroyed twice.
        void Dispose() override { delete this; }
    };
    Framework().AttachObserver(ob::CFrameworkObserver::NewObserver());
    auto tellJaw = [] {
        drv::Tell<rzf::IFrameworkObserver>(Framework(), [](rzf::IFrameworkObserver& o) { o.OnSetJawCurve(); });
    };
    EXPECT_NO_THROW(tellJaw()); // no jaw curve yet: nothing to name
    auto* curve = new Curve(rzf::IDentalFramework::GetFramework());
    Framework().SetJawCurve(curve);
    tellJaw();
    // The name is fixed and has no tooth number, as the framework holds one jaw curve: the folder
    // /cases/c1/ followed by JawCurve.vuv.
    EXPECT_STREQ(curve->GetFilePath(), "/cases/c1/JawCurve.vuv");
}

TEST_F(Observers, UnknownFrameworkKindRefusesAttachButSelectsOnCrownAndBridge)
{
    Reframe(3);
    rzf::IElement& coping = Element(7);
    // Attaching and visibility have to pick a facade by framework kind and fail when the kind is
    // unknown. Selection does not fail but goes to the crown and bridge facade. The single event
    // at the end also shows that the two refused calls raised nothing.
    EXPECT_EQ(ModelFailure([&] { drv::AttachMeta(coping, kShape); }), rzf::eInvalidFramework);
    EXPECT_EQ(ModelFailure([&] { coping.SetVisible(false); }), rzf::eInvalidFramework);
    coping.TriggerSelect();
    EXPECT_EQ(Events(), std::vector<std::string>{"Event::OnSelectUnit(11,0)"});
}

TEST_F(Observers, ZudeCaseRaisesOnTheZudeFacade)
{
    // This has to come before the first Element() call, because it replaces the framework and the
    // teeth.
    UseZude();
    rzf::IElement& element = Element(rzf::eZudeElement);
    rzf::IElement& reference = Element(rzf::eReferenceElement);
    rzf::IElement& final = Element(rzf::eFinalBridge);
    drv::AttachMeta(element, kShape);
    // The reference element is accepted but raises nothing, so it has no entry in the expected
    // list.
    drv::AttachMeta(reference, kShape);
    drv::AttachMeta(final, kShape);
    drv::AttachMeta(Element(rzf::eBiteIndex), kShape);
    element.TriggerSelect();
    final.TriggerDeselect();
    final.SetVisible(false);
    final.TriggerChanged();
    // The pointer is set by now, as the attaches above made the bridge fetch the interface. The
    // ZUDE case asks this flag whether changes count: the change before this line gives
    // FireOnChange(), the one after it gives nothing, while the detach still raises its event.
    zude->loadCompleted = false;
    final.TriggerChanged();
    drv::DetachMeta(final, kShape);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"Event::OnLoadZudeElement()", "Event::OnGenerateFinalFramework()",
                                        "Event::OnLoadBiteIndex()", "Event::OnSelectSurface(-1,6)",
                                        "Event::OnDeselectUnit(-1,20)", "Event::OnVisibilityChanged(19,False)",
                                        "CDezidaZUDE::FireOnChange()", "Event::OnRejectFinalFramework()"}));

    rzf::IElement& coping = Element(7);
    // A coping is a valid element in a crown and bridge case but not in this one. The framework
    // kind is known, so the code is eInvalidElementOperation and not eInvalidFramework.
    EXPECT_EQ(ModelFailure([&] { drv::AttachMeta(coping, kShape); }), rzf::eInvalidElementOperation);
    EXPECT_EQ(ModelFailure([&] { coping.TriggerChanged(); }), rzf::eInvalidElementOperation);
    EXPECT_EQ(ModelFailure([&] { coping.SetVisible(false); }), rzf::eInvalidElementOperation);
}

} // namespace
} // namespace observers_test
