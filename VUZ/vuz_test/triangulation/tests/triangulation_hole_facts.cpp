// The facts behind the hole-filling tests: the filled meshes are closed and use every point, the
// unfilled copies keep their holes, the widened hole is left as the suite's own removal makes it,
// and each test destroys its work sphere exactly once, also when it is left by an exception.
#include <stdexcept>

#include "VUZ/vuz_test/triangulation/Triangulation_HoleTests.h"
#include "VUZ/vuz_test/triangulation/tests/triangulation_facts.h"
#include "testing/new_entities.h"

namespace triangulation_hole_facts {
namespace {

namespace tf = triangulation_facts;
using tf::CTriangulation;

int Loops(const CTriangulation& m)
{
    VUZ::CZPK_Array<VUZ::CTriangulation_Extract::sOrderedEdge> loops;
    m.Extract.EdgePointsOrdered(&loops, false, nullptr, false);
    return loops.Count();
}

// Every point is a corner of some triangle.
void ExpectEveryPointUsed(const CTriangulation& m)
{
    std::vector<bool> used(static_cast<std::size_t>(m.GetNumPts()));
    for (int t = 0; t < m.GetNumTris(); ++t)
        for (int c : tf::Corners(m, t))
            used[static_cast<std::size_t>(c)] = true;
    EXPECT_EQ(std::count(used.begin(), used.end(), false), 0) << m.GetName().GetString();
}

// A closed fill: no open side, links that share their sides, every point used.
void ExpectFilled(const CTriangulation* m)
{
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(tf::OpenSides(*m), 0) << m->GetName().GetString();
    tf::ExpectLinksShareSides(*m);
    ExpectEveryPointUsed(*m);
    EXPECT_EQ(m->GetRenderType(), 4);
}

bool FillFailed(const std::vector<std::string>& warnings)
{
    return std::any_of(warnings.begin(), warnings.end(),
                       [](const std::string& w) { return w.rfind("Hole filling failed", 0) == 0; });
}

// A work sphere that counts its destructions.
struct CountedSphere : CTriangulation {
    static inline int destroyed = 0;
    explicit CountedSphere(VUZ::CParallelLinkListHeader<CountedSphere>*)
        : CTriangulation(static_cast<VUZ::CParallelLinkListHeader<CTriangulation>*>(nullptr))
    {}
    ~CountedSphere() override { ++destroyed; }
};

// Test and debug texts throw while installed: the test is left at its first check.
void Throw(VUZ::CZPK_String) { throw std::runtime_error("planted"); }

// Runs the body once as it is and once left by an exception; the work sphere goes once each time
// and every model triangulation the body made is unlocked.
void ExpectOneDestruction(void (*body)())
{
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "left by an exception" : "run through");
        CountedSphere::destroyed = 0;
        vuz_test::NewEntities made;
        {
            vuz_test::OutputCapture out;
            if (leave) {
                VUZ::Output.InstallCallback_Test(&Throw);
                VUZ::Output.InstallCallback_DebugOut(&Throw);
                EXPECT_THROW(body(), std::runtime_error);
            } else {
                body();
            }
        }
        EXPECT_EQ(CountedSphere::destroyed, 1);
        const auto tris = made.Of<CTriangulation>();
        EXPECT_FALSE(tris.empty());
        for (const CTriangulation* t : tris)
            EXPECT_FALSE(vuz_test::HeldByCreator(t)) << t->GetName().GetString();
    }
}

} // namespace

TEST(TriangulationHoles, SmallHolesCloseInTheFilledCopyOnly)
{
    tf::Session s;
    tf::MemberRun run(s, "FillSmallHoles_000");
    auto* filled = run.Named<tf::CTriangulation>("After-Hole-Fill");
    auto* holes = run.Named<tf::CTriangulation>("Tris-Orig");
    ASSERT_TRUE(filled && holes);
    EXPECT_EQ(run.All<tf::CTriangulation>().size(), 2u);
    // Three holes: three, two and one triangle left out.
    EXPECT_EQ(holes->GetNumTris(), 8192 - 6);
    EXPECT_EQ(Loops(*holes), 3);
    EXPECT_GT(tf::OpenSides(*holes), 0);
    EXPECT_EQ(holes->GetRenderType(), 4);
    ExpectFilled(filled);
    EXPECT_GT(filled->GetNumTris(), holes->GetNumTris());
    EXPECT_FALSE(FillFailed(run.out.warnings));
    EXPECT_EQ(tf::Digest(filled), tf::refs::kFillSmallHoles);
}

TEST(TriangulationHoles, TheWidenedHoleStaysAndBothFillsCloseItDifferently)
{
    tf::Session s;
    tf::MemberRun run(s, "FillHole_000");
    auto* before = run.Named<tf::CTriangulation>("Before-Hole-Fill");
    auto* plain = run.Named<tf::CTriangulation>("After-Hole-Fill-No-Smoothing");
    auto* smoothed = run.Named<tf::CTriangulation>("After-Hole-Fill-Smoothing");
    ASSERT_TRUE(before && plain && smoothed);
    EXPECT_EQ(run.All<tf::CTriangulation>().size(), 3u);
    // The widened hole as the suite makes it, before any fill.
    auto work = tf::Working(), widened = tf::Working();
    triangulation_test::Sphere5(*work);
    triangulation_test::UnflagWithNeighbours(work->get_Tris(0));
    work->Extract.FlaggedTriangles(widened.get());
    ASSERT_EQ(Loops(*widened), 1);
    EXPECT_EQ(widened->GetNumTris(), 8192 - 3);
    VUZ::CZPK_Array<VUZ::CTriangulation_Extract::sOrderedEdge> loops;
    widened->Extract.EdgePointsOrdered(&loops, false, nullptr, false);
    widened->Modify.RemoveLayers(loops[0], 4, nullptr);
    widened->SetRenderType(static_cast<VUZ::ERenderType>(4));
    EXPECT_EQ(Loops(*before), 1);
    EXPECT_LT(before->GetNumTris(), 8192 - 3);
    EXPECT_EQ(tf::Digest(before), tf::Digest(widened.get()));
    ExpectFilled(plain);
    ExpectFilled(smoothed);
    EXPECT_NE(tf::Digest(plain), tf::Digest(smoothed));
    EXPECT_FALSE(FillFailed(run.out.warnings));
    EXPECT_EQ(tf::Digest(before), tf::refs::kFillHoleWidened);
    EXPECT_EQ(tf::Digest(plain), tf::refs::kFillHoleNoSmoothing);
    EXPECT_EQ(tf::Digest(smoothed), tf::refs::kFillHoleSmoothing);
}

TEST(TriangulationHoles, TheWorkSphereGoesOnceAlsoWhenTheTestIsLeftByAnException)
{
    tf::Session s;
    ExpectOneDestruction(&triangulation_test::FillSmallHoles<CountedSphere>);
    ExpectOneDestruction(&triangulation_test::FillHole<CountedSphere>);
    // Run from its row, the exception ends the test with one error line.
    vuz_test::NewEntities made;
    vuz_test::OutputCapture out;
    VUZ::Output.InstallCallback_Test(&Throw);
    VUZ::Output.InstallCallback_DebugOut(&Throw);
    const int32_t caught = VUZ::CommandExceptionCount();
    EXPECT_TRUE(s.h.Run("TestsCTriangulationFillHole_000"));
    EXPECT_EQ(VUZ::CommandExceptionCount(), caught + 1);
    EXPECT_EQ(out.errors, std::vector<std::string>{"planted"});
    for (const tf::CTriangulation* t : made.Of<tf::CTriangulation>())
        EXPECT_FALSE(vuz_test::HeldByCreator(t)) << t->GetName().GetString();
}

} // namespace triangulation_hole_facts
