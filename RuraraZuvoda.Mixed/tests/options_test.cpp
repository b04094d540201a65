// Design options and preferences: the options file copied into the options singleton, each
// preference change reaching the design manager, the front end and the file (only its own field),
// and the questions asked before any case.
#include "support/bridge_fixture.h"

namespace options_test {
namespace {

using namespace bridge_test;

// Each case takes its facade over BridgeTest's clean state, whose options folder has just been
// removed, so a case that writes no options file really runs without one.
class Options : public BridgeTest {
protected:
    void SetUp() override
    {
        // The base set-up must come first: it drops the static facade and points the file reader
        // at this test's own folder. A facade taken before it would be forgotten again.
        BridgeTest::SetUp();
        facade = Facade();
    }

    // A file whose every field differs from the singleton's defaults.
    static rzm::DezidaOptionsFile Stored()
    {
        // Within each kind of field the numbers differ from one another, so a value copied into
        // the wrong field shows up as a mismatch and not only a value that was not copied.
        rzm::DezidaOptionsFile o;
        o.RedColor = 200, o.GreenColor = 150, o.BlueColor = 100;
        o.AutoLocalThickeningValue = true;
        o.ExtraThickness = 0.25f, o.BaloonIncludeDistance = 1.5f, o.MarginIncludeDistance = 0.75f;
        o.SmoothDistance = 2.0f, o.IsDialViewVisible = true, o.VerticalOffsetDistance = 0.1f;
        o.MarginThickness = 0.3f, o.ToolCompensationPreference = true, o.ToolCompensationLength = 0.6f;
        o.NumOfSubDivisionsForCollar = 7;
        // The order is the active flag, iterations, expansions, expansion depth: 3, 4 and 5 come
        // back from the three collar smoothing getters in the first case below.
        o.CollarSmoothingParameters = {true, 3, 4, 5};
        return o;
    }

    // A missing file fails the test here but still yields a default record, so the caller's
    // comparison runs on instead of dereferencing an empty result.
    static rzm::DezidaOptionsFile Reread()
    {
        auto file = rzm::FileReaderWriter::ReadDezidaOptionsFile();
        EXPECT_TRUE(file);
        return file ? *file : rzm::DezidaOptionsFile{};
    }

    std::shared_ptr<mx::CRodereRAD> facade;
};

TEST_F(Options, OptionsFileGoesIntoTheSingleton)
{
    // The file has to exist before InitOptions, which is the step that copies it into the
    // singleton.
    rzm::FileReaderWriter::WriteDezidaOptionsFile(Stored());
    mx::CRodereRADProbe::InitOptions(*facade);
    const rzf::DezidaOptions& o = *rzf::DezidaOptions::InitDezidaOptions();
    // The index picks the colour channel: 0 is red (200), 1 is green (150), 2 is blue (100).
    EXPECT_EQ(o.GetFullWaxColor(0), 200);
    EXPECT_EQ(o.GetFullWaxColor(1), 150);
    EXPECT_EQ(o.GetFullWaxColor(2), 100);
    EXPECT_TRUE(o.CanUseMarginThickening());
    // These float comparisons are exact. They hold because a value is carried over unchanged from
    // the same literal, even one like 0.1f that has no exact binary form.
    EXPECT_EQ(o.GetBalloonExtraThickness(), 0.25f);
    EXPECT_EQ(o.GetBalloonIncludeDist(), 1.5f);
    EXPECT_EQ(o.GetBalloonMarginIncludeDist(), 0.75f);
    EXPECT_EQ(o.GetBalloonSmoothDist(), 2.0f);
    EXPECT_TRUE(o.IsDialViewVisible());
    EXPECT_EQ(o.GetVerticalOffsetDist(), 0.1f);
    EXPECT_EQ(o.GetMarginThickness(), 0.3f);
    EXPECT_TRUE(o.IsToolCompensationPreferenceOn());
    // This flag has no field of its own in the file; it is the IsActive member of the collar
    // smoothing parameters.
    EXPECT_TRUE(o.IsEmergenceProfileRadiusActive());
    EXPECT_EQ(o.GetToolCompensationLength(), 0.6f);
    EXPECT_EQ(o.GetCollarSmoothingIterations(), 3);
    EXPECT_EQ(o.GetCollarSmoothingExpansions(), 4);
    EXPECT_EQ(o.GetCollarSmoothingExpansionDepth(), 5);
    EXPECT_EQ(o.GetNumOfSubDivisionsForCollar(), 7);
}

TEST_F(Options, WithoutAFileTheSingletonKeepsItsDefaultsAndNothingIsWritten)
{
    // Even without a file this step gives the facade its options: the question on the next line
    // answers false, where a facade that skipped the step raises eInvalidSituation.
    mx::CRodereRADProbe::InitOptions(*facade);
    EXPECT_FALSE(facade->IsToolCompensationPreferenceOn());
    facade->SetToolCompensationPreference(true);
    facade->SetEmergenceProfileRadiusPreference(true);
    EXPECT_TRUE(facade->IsToolCompensationPreferenceOn());
    // Both setters have run by now, so an empty read proves that a preference change updates an
    // existing file but does not create one.
    EXPECT_FALSE(rzm::FileReaderWriter::ReadDezidaOptionsFile());
}

TEST_F(Options, ToolCompensationPreferenceReachesManagerFrontEndAndFile)
{
    rzm::DezidaOptionsFile stored = Stored();
    // Stored() has this preference on. Starting from off makes the switch to true a real change in
    // the file.
    stored.ToolCompensationPreference = false;
    rzm::FileReaderWriter::WriteDezidaOptionsFile(stored);
    mx::CRodereRADProbe::InitOptions(*facade);
    std::vector<bool> raised;
    facade->m_CaptureToolCompensationPreference.Add([&](bool on) { raised.push_back(on); });
    // Clears what the set-up may have logged, so the log compared below holds the setter's calls
    // alone.
    rza::Spy::Reset();

    facade->SetToolCompensationPreference(true);
    // The manager is fetched before it is told, and the spy writes a bool argument as "True".
    EXPECT_EQ(rza::Spy::Log(), (std::vector<std::string>{"FetchDentalManager", "SetToolCompensationPreference(True)"}));
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_TRUE(facade->IsToolCompensationPreferenceOn());
    // Only the changed field is replaced.
    stored.ToolCompensationPreference = true;
    // The whole record is compared. As Stored() avoids the defaults, a setter that rebuilt the
    // file from defaults would lose the other fields and fail here.
    EXPECT_EQ(Reread(), stored);
}

TEST_F(Options, EmergenceProfilePreferenceIsStoredInTheCollarSmoothing)
{
    const rzm::DezidaOptionsFile stored = Stored();
    rzm::FileReaderWriter::WriteDezidaOptionsFile(stored);
    mx::CRodereRADProbe::InitOptions(*facade);
    std::vector<bool> raised;
    facade->m_CaptureEmergenceProfRadPreferenceChanged.Add([&](bool on) { raised.push_back(on); });

    // The stored flag is true, so false is the change that must be seen in the event, the answer
    // and the file.
    facade->SetEmergenceProfileRadiusPreference(false);
    EXPECT_EQ(raised, std::vector<bool>{false});
    EXPECT_FALSE(facade->IsEmergenceProfileRadiusPreferenceOn());
    rzm::DezidaOptionsFile expected = stored;
    // Only the flag inside the nested record changes; the smoothing numbers 3, 4 and 5 beside it
    // must survive the rewrite.
    expected.CollarSmoothingParameters.IsActive = false;
    EXPECT_EQ(Reread(), expected);
}

TEST_F(Options, EdgeThickeningWritesWhatTheModelAllows)
{
    rzm::DezidaOptionsFile stored = Stored();
    stored.AutoLocalThickeningValue = false;
    rzm::FileReaderWriter::WriteDezidaOptionsFile(stored);
    mx::CRodereRADProbe::InitOptions(*facade);
    // Withdraws the model's permission after the options are loaded, so the request below meets a
    // model that does not allow thickening.
    rzf::DezidaOptions::InitDezidaOptions()->SetMarginThickeningAllowed(false);
    rza::Spy::Reset();

    // The argument is true, yet the question answers false and the file keeps false: what gets
    // stored is the model's resulting state, not the requested value.
    facade->SetMarginLineEdgeThickening(true);
    EXPECT_FALSE(facade->IsMarginLineEdgeThickeningOn());
    EXPECT_EQ(Reread(), stored);
    // The same request is repeated with permission given. Now it takes effect, and the file's
    // field turns from false to true with the rest untouched.
    rzf::DezidaOptions::InitDezidaOptions()->SetMarginThickeningAllowed(true);
    facade->SetMarginLineEdgeThickening(true);
    EXPECT_TRUE(facade->IsMarginLineEdgeThickeningOn());
    stored.AutoLocalThickeningValue = true;
    EXPECT_EQ(Reread(), stored);
    EXPECT_EQ(rza::Spy::Log(), std::vector<std::string>{}); // no manager call
}

// InitOptions is left out on purpose here, so the facade has no options to ask or change.
TEST_F(Options, BeforeAnyCaseTheQuestionsAndSettersFail)
{
    struct Row {
        const char* name;
        std::function<void()> call;
        mx::eExceptionReason reason;
    };
    // The reasons are not uniform: both questions and the tool setter report eInvalidSituation,
    // the other two setters eUnknownError. Front end code that tells the reasons apart depends on
    // this split.
    const std::vector<Row> rows = {
        {"tool preference", [&] { facade->IsToolCompensationPreferenceOn(); }, mx::eExceptionReason::eInvalidSituation},
        {"emergence question", [&] { facade->IsEmergenceProfileRadiusPreferenceOn(); },
         mx::eExceptionReason::eInvalidSituation},
        {"set tool preference", [&] { facade->SetToolCompensationPreference(true); },
         mx::eExceptionReason::eInvalidSituation},
        {"edge thickening", [&] { facade->SetMarginLineEdgeThickening(true); }, mx::eExceptionReason::eUnknownError},
        {"emergence setter", [&] { facade->SetEmergenceProfileRadiusPreference(true); },
         mx::eExceptionReason::eUnknownError},
    };
    for (const Row& row : rows) {
        // The rows share one expectation line, so the name is what tells which row failed.
        SCOPED_TRACE(row.name);
        // CatchDezida returns eUnknownError when nothing was thrown, which would match the last
        // two rows; its own ADD_FAILURE still fails the test then.
        EXPECT_EQ(CatchDezida(row.call).GetReason(), row.reason);
    }
    // Pins the number behind eInvalidSituation, so that renumbering the enum is noticed.
    EXPECT_EQ(ReasonOf(CatchDezida([&] { facade->IsToolCompensationPreferenceOn(); })), 29);
}

TEST_F(Options, ToothToolCompensationIsTheManagers)
{
    rza::Spy::Answer("IsToolCompensationOn", true);
    facade->SetToolCompensation(14, true);
    EXPECT_TRUE(facade->IsToolCompensationOn(14));
    // The manager is fetched twice before the setter's call and once before the question. The
    // expected log fixes these repeats, so caching the manager in the facade would change it.
    EXPECT_EQ(rza::Spy::Log(),
              (std::vector<std::string>{"FetchDentalManager", "FetchDentalManager", "SetToolCompensation(14,True)",
                                        "FetchDentalManager", "IsToolCompensationOn(14)"}));
    // Without a manager the setter must end in a DezidaException rather than return quietly.
    rza::Spy::SetDentalManagerAvailable(false);
    EXPECT_EQ(CatchDezida([&] { facade->SetToolCompensation(14, false); }).GetReason(),
              mx::eExceptionReason::eUnknownError);
}

TEST_F(Options, EmergenceRadiusSpreadsToPrepCopingsButNotCustomAbutments)
{
    rzf::IFramework& fw = *rzf::IFramework::GetFramework();
    rzf::ITooth* prep = fw.AddTooth(rzf::ePrepCopingTooth, 11);
    rzf::ITooth* abutment = fw.AddTooth(rzf::eCustomAbutmentTooth, 12);
    rzf::ICoping* a = prep->SetCoping(new rzf::ICoping(rzf::eCopingOnPrep, prep));
    rzf::ICoping* b = abutment->SetCoping(new rzf::ICoping(rzf::eAbutmentCoping, abutment));
    mx::CRodereRADProbe::InitOptions(*facade);
    // The flag is set straight in the singleton, after InitOptions and before the spreading, which
    // hands the current value to the copings.
    rzf::DezidaOptions::InitDezidaOptions()->SetEmergenceProfileRadiusActive(true);
    mx::CRodereRADProbe::SpreadEmergenceRadius(*facade);
    EXPECT_TRUE(a->IsEmergenceProfileRadiusActive());
    // The abutment tooth has a coping as well, so false here shows that it was passed over, not
    // that there was nothing to set.
    EXPECT_FALSE(b->IsEmergenceProfileRadiusActive());
}

} // namespace
} // namespace options_test
