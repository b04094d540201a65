// Launchers: the object a one-shot row runs on, the per-entity snapshots, status pane and redraw.
#include "VUZ/Commands/tests/command_harness.h"

#include <stdexcept>

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Window/VUZ_Operation.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace launcher_test {

using namespace VUZ;
using command_test::CommandHarness;
using command_test::Lines;

namespace {

// A command object that counts its instances and reads the status bar while it runs.
struct Probe : CAbstractEntity {
    // Goes up in the constructor and down in the destructor, so 0 after a launch means the command
    // object has been destroyed.
    static int live;
    static std::string paneDuringRun;
    Probe() { ++live; }
    ~Probe() override { --live; }
    // The pane has to be read from inside the handler, because it says "Ready" again by the time
    // the launcher returns.
    void Run() { paneDuringRun = CommandHarness::Pane1(); }
    void Throw() { throw std::runtime_error("probe failed"); }
};
int Probe::live = 0;
std::string Probe::paneDuringRun;

// Start does nothing and does not end the operation, so it stays current until it is replaced or
// destroyed.
struct ProbeOperation : COperation {
    static int live;
    ProbeOperation() { ++live; }
    ~ProbeOperation() override { --live; }
    void Start() {}
};
int ProbeOperation::live = 0;

// Deleting moves an entity to the recycle layer. The tests can therefore still look at it through
// the same pointer after the command.
bool Recycled(const CEntity* e) { return e->GetLayer() == CLayer::GetRecycleLayer(); }

} // namespace

TEST(Launchers, DeleteWithNothingSelected)
{
    CommandHarness h;
    CPointSet* a = h.Make<CPointSet>();
    CNURBS_Curve* b = h.Make<CNURBS_Curve>();
    // Set by hand, so that "Ready" at the end shows the launcher wrote the pane although it had no
    // entity to work on.
    h.SetPane1("Working...");
    const int frames = h.Redraws();
    ASSERT_TRUE(h.Run("EditDelete"));
    EXPECT_EQ(h.Warnings(), Lines{"No entities selected"});
    EXPECT_FALSE(Recycled(a));
    EXPECT_FALSE(Recycled(b));
    EXPECT_EQ(h.Pane1(), "Ready");
    // Counted as a difference from the value before the run: one redraw, even with nothing done.
    EXPECT_EQ(h.Redraws() - frames, 1);
}

TEST(Launchers, HiddenLayersAndLockedEntitiesAreLeftAlone)
{
    CommandHarness h;
    CPointSet* shown = h.Make<CPointSet>();
    CPointSet* onHiddenLayer = h.Make<CPointSet>();
    h.Hide(onHiddenLayer);
    CVector* locked = new CVector(); // still held by its maker, as by a running operation
    ASSERT_TRUE(h.Run("EditSelectAllEntities"));
    EXPECT_TRUE(shown->IsSelected());
    EXPECT_FALSE(onHiddenLayer->IsSelected());
    EXPECT_FALSE(locked->IsSelected());

    // Both are selected directly, past the command that skipped them. Selection alone must not get
    // them deleted: the hidden layer and the lock still keep them out.
    onHiddenLayer->SetSelected(true);
    locked->SetSelected(true);
    ASSERT_TRUE(h.Run("EditDelete"));
    EXPECT_TRUE(Recycled(shown));
    EXPECT_FALSE(Recycled(onHiddenLayer));
    EXPECT_FALSE(Recycled(locked));
    // Releases the lock only after the checks, since being locked is what they are about.
    locked->Unlock();
}

// There are two ways to be out of sight, hidden itself or on a hidden layer, and the command has
// to pass over both.
TEST(Launchers, SelectAllPointsTakesVisiblePointSetsOnly)
{
    CommandHarness h;
    CPointSet* hidden = h.Make<CPointSet>();
    hidden->Hide();
    CPointSet* onHiddenLayer = h.Make<CPointSet>();
    h.Hide(onHiddenLayer);
    ASSERT_TRUE(h.Run("EditSelectAllPoints"));
    EXPECT_FALSE(hidden->IsSelected());
    EXPECT_FALSE(onHiddenLayer->IsSelected());
    EXPECT_TRUE(h.Texts().empty());
    EXPECT_TRUE(h.Warnings().empty()); // "only hidden point sets": nothing done, nothing written

    CPointSet* visible = h.Make<CPointSet>();
    CNURBS_Curve* curve = h.Make<CNURBS_Curve>();
    // The same command with a visible point set present: that one is selected, while the curve is
    // left out for its kind and the first two for not being visible.
    ASSERT_TRUE(h.Run("EditSelectAllPoints"));
    EXPECT_TRUE(visible->IsSelected());
    EXPECT_FALSE(curve->IsSelected());
    EXPECT_FALSE(hidden->IsSelected());

    // Point set and curve trade flags: the selected one is cleared and the unselected one is set.
    ASSERT_TRUE(h.Run("EditInvertSelection"));
    EXPECT_FALSE(visible->IsSelected());
    EXPECT_TRUE(curve->IsSelected());
    EXPECT_FALSE(hidden->IsSelected()); // hidden entities keep their flag
}

// Runs one handler through launchers that differ in the entities they pick. With nothing in the
// model, LaunchOnAll warns while LaunchOnNonSelected stays silent.
TEST(Launchers, OnAllAndOnNonSelected)
{
    CommandHarness h;
    h.Launch<CRealEntity>(&CRealEntity::Hide, {}, &LaunchOnAll<CRealEntity>);
    EXPECT_EQ(h.Warnings(), Lines{"No entities selected"});
    // Drops the warning just checked; otherwise the next check for no warnings would see it.
    h.ClearOutput();
    h.Launch<CRealEntity>(&CRealEntity::Hide, {}, &LaunchOnNonSelected<CRealEntity>);
    EXPECT_TRUE(h.Warnings().empty());

    CPointSet* selected = h.Make<CPointSet>(true);
    CPointSet* other = h.Make<CPointSet>();
    h.Launch<CRealEntity>(&CRealEntity::Hide, {}, &LaunchOnNonSelected<CRealEntity>);
    EXPECT_FALSE(selected->IsHidden());
    EXPECT_TRUE(other->IsHidden());
    // The entity hidden a moment ago is still reached by LaunchOnAll, which is what allows Show to
    // bring it back.
    h.Launch<CRealEntity>(&CRealEntity::Show, {}, &LaunchOnAll<CRealEntity>);
    EXPECT_FALSE(other->IsHidden());
}

// The object exists for the length of the call, whether the handler returns or throws, and both
// ways the pane ends at "Ready".
TEST(Launchers, OneShotObjectIsGoneByReadyAlsoAfterAThrow)
{
    CommandHarness h;
    Probe::live = 0;
    const int frames = h.Redraws();
    h.Launch<Probe>(&Probe::Run);
    EXPECT_EQ(Probe::paneDuringRun, "Working...");
    EXPECT_EQ(Probe::live, 0);
    EXPECT_EQ(h.Pane1(), "Ready");
    EXPECT_EQ(h.Redraws() - frames, 1);

    h.Launch<Probe>(&Probe::Throw);
    EXPECT_EQ(Probe::live, 0);
    // The harness turns the exception into an error whose whole text is the exception's message.
    EXPECT_EQ(h.Errors(), Lines{"probe failed"});
    EXPECT_EQ(h.Pane1(), "Ready");

    // The launcher itself says "Ready" again as the exception passes, not only the translator.
    EXPECT_THROW(LaunchCommand<Probe>(MakeHandler<Probe>(&Probe::Throw)), std::runtime_error);
    EXPECT_EQ(h.Pane1(), "Ready");
    EXPECT_EQ(Probe::live, 0);
}

// A kept operation outlives its launch and becomes the current one. Launching another destroys it
// first, so the count stays at 1 rather than 2.
TEST(Launchers, KeptOperationReplacesTheActiveOne)
{
    CommandHarness h;
    ProbeOperation::live = 0;
    h.Launch<ProbeOperation>(&ProbeOperation::Start, {}, &LaunchAndKeep<ProbeOperation>);
    COperation* first = COperation::GetCurrent();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ProbeOperation::live, 1);
    h.Launch<ProbeOperation>(&ProbeOperation::Start, {}, &LaunchAndKeep<ProbeOperation>);
    EXPECT_EQ(ProbeOperation::live, 1); // the first was destroyed before the second started
    EXPECT_NE(COperation::GetCurrent(), nullptr);
    COperation::DestroyCurrent();
    EXPECT_EQ(ProbeOperation::live, 0);

    // The same through a real menu row: the command returns, but its operation stays current and
    // waits for clicks.
    ASSERT_TRUE(h.Run("DrawCreateAnnotation"));
    EXPECT_EQ(h.Texts(), Lines{"Place annotations - right click when done."});
    EXPECT_NE(COperation::GetCurrent(), nullptr);
    // Ends the operation here, so it does not stay current into the next test.
    COperation::DestroyCurrent();
}

} // namespace launcher_test
