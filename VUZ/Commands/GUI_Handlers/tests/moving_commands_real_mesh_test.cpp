// The commands that move points, run by their names as a job runs them, on small real CAD parts:
// the gear (long thin faces), a block with through-bores, a thin tube and a CSG sample part. Each result is checked
// with the exact checker: no new crossing pair, degenerate, duplicate or non-manifold face, and
// the command's promise; what the fold guard held back is said in a warning.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "testing/beside_test.h"
#include "testing/mesh_soundness.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace moving_commands_real_mesh_test {

using namespace VUZ;
using command_test::CommandHarness;

namespace {

struct sPart {
    const char* file;
};

const sPart kParts[] = {{"gearwheel.stl"}, {"block_with_bores.stl"}, {"thin_tube.stl"}, {"csg_sample.stl"}};

// How many lines match the pattern in full.
int Matching(const command_test::Lines& lines, const std::string& pattern)
{
    const std::regex re(pattern);
    int n = 0;
    for (const std::string& l : lines)
        n += std::regex_match(l, re) ? 1 : 0;
    return n;
}

class MovingCommands : public ::testing::Test {
protected:
    // The part as a selected model mesh, as the job's import leaves it.
    CTriangulation* Read(const char* file)
    {
        auto* t = new CTriangulation;
        const std::string path = suite_testing::BesideTest((std::string(VUZ_TEST_MESHES) + "/" + file).c_str());
        EXPECT_TRUE(CTriangulationParser().ReadSTLFile(path.c_str(), t)) << path;
        t->SetSelected(true);
        t->Unlock();
        h.ClearOutput();
        return t;
    }
    ~MovingCommands() override { CommandHarness::ClearModel(); }

    CommandHarness h;
};

// No count a sound command may raise is raised.
void ExpectNoWorse(const vuz_test::Soundness& after, const vuz_test::Soundness& before)
{
    EXPECT_LE(after.nonManifoldEdges, before.nonManifoldEdges) << after;
    EXPECT_LE(after.misorientedEdges, before.misorientedEdges) << after;
    EXPECT_LE(after.duplicateFaces, before.duplicateFaces) << after;
    EXPECT_LE(after.degenerateFaces, before.degenerateFaces) << after;
    EXPECT_LE(after.selfIntersectingPairs, before.selfIntersectingPairs) << after;
    EXPECT_EQ(after.boundaryEdges, before.boundaryEdges) << after;
}

// Faces of the result turned against the same face before.
int TurnedOver(const vuz_test::IndexedMesh& before, const vuz_test::IndexedMesh& after)
{
    using namespace vuz_test::soundness_detail;
    int turned = 0;
    for (std::size_t f = 0; f < before.faces.size(); ++f) {
        const auto normal = [f](const vuz_test::IndexedMesh& m) {
            const auto& c = m.faces[f];
            return Cross(Sub(m.points[c[1]], m.points[c[0]]), Sub(m.points[c[2]], m.points[c[0]]));
        };
        turned += Dot(normal(before), normal(after)) < 0 ? 1 : 0;
    }
    return turned;
}

} // namespace

// Smoothing a coarse CAD part by averages pulls points across its long faces and round its edges:
// unguarded, the block folded through itself (442 crossing pairs, volume -94% after one pass), the
// gear's flat faces were ridged (area +107% with N deep 3 2). Each pass is held where it would
// fold; the surface only loses area, and each closed part's volume change is said.
TEST_F(MovingCommands, SmoothingFoldsNoCadPartAndSaysTheVolumeChange)
{
    const struct {
        const char* command;
        const char* iterations;
        const char* depth; // null for the smoothings that ask none
    } rows[] = {
        {"TrianglesModifySmoothAll", "1", nullptr},
        {"TrianglesModifySmoothAll", "10", nullptr},
        {"TrianglesModifySmoothFixedEdges", "1", nullptr},
        {"TrianglesModifySmoothNDeepNeighbours", "3", "2"},
        {"TrianglesModifySmoothOnlyNDeepNeighbours", "3", "2"},
    };
    for (const sPart& part : kParts)
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(part.file) + " " + row.command + " " + row.iterations);
            CTriangulation* t = Read(part.file);
            const vuz_test::IndexedMesh before = vuz_test::ToIndexed(*t);
            const vuz_test::Soundness was = vuz_test::CheckSoundness(before);
            ASSERT_TRUE(row.depth ? h.Run(row.command, {row.iterations, row.depth})
                                  : h.Run(row.command, {row.iterations}));
            const vuz_test::IndexedMesh after = vuz_test::ToIndexed(*t);
            const vuz_test::Soundness is = vuz_test::CheckSoundness(after);
            ExpectNoWorse(is, was);
            EXPECT_EQ(after.points.size(), before.points.size()) << "points landed on each other";
            EXPECT_EQ(TurnedOver(before, after), 0);
            EXPECT_LE(is.area, was.area * 1.05) << is;
            EXPECT_TRUE(h.Errors().empty());
            EXPECT_EQ(Matching(h.Texts(), "Volume after smoothing = [-0-9.e+]+ mm\\^3, [-+0-9.e]+% against the "
                                          "[-0-9.e+]+ mm\\^3 before"),
                      1);
            // Every one of these parts has points whose plain average would fold it.
            EXPECT_EQ(Matching(h.Warnings(), "[1-9][0-9]* points were held where they were in some pass: .*"), 1);
            CommandHarness::ClearModel();
        }
}

// Reentrancy from below, then the block-out: it may only add to the part, within its box and its
// outline from above, and push no spike through it (the CSG sample part took 123 crossing pairs
// and +27% volume before).
TEST_F(MovingCommands, BlockOutPushesNoSpikeThroughTheCadPart)
{
    for (const sPart& part : kParts) {
        SCOPED_TRACE(part.file);
        CTriangulation* t = Read(part.file);
        const vuz_test::IndexedMesh before = vuz_test::ToIndexed(*t);
        const vuz_test::Soundness was = vuz_test::CheckSoundness(before);
        const CPoint3f lo = t->GetMin(), hi = t->GetMax();
        ASSERT_TRUE(h.Run("TrianglesAnalyseHighlightReentrant", {"0.01", "1"}));
        t->SetSelected(true);
        ASSERT_TRUE(h.Run("TrianglesModifyRemoveReentrancy"));
        const vuz_test::Soundness is = vuz_test::CheckSoundness(*t);
        ExpectNoWorse(is, was);
        EXPECT_GE(is.volume, was.volume * (1 - 1e-6)) << is;
        EXPECT_LE(is.volume, was.volume * 1.05) << is;
        for (int i = 0; i < t->GetNumPts(); ++i) {
            const CPoint3f& p = t->get_Pts(i);
            ASSERT_TRUE(p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z) << i;
        }
        EXPECT_EQ(Matching(h.Warnings(), "[0-9]+ of the [0-9]+ points to block out were left where they were: .*"), 1);
        CommandHarness::ClearModel();
    }
}

// An offset along the normals by 1% of the diagonal grows a closed part whose normals point out
// and leaves it sound (the tube); where it would run the surface through itself (the bores' rims
// of the block, the gear's teeth, the CSG part's concave rims) it is refused in words and the part
// stays as it was, bit for bit.
TEST_F(MovingCommands, PositiveOffsetGrowsTheClosedPartOrIsRefusedWhereItWouldCrossItself)
{
    const struct {
        const char* file;
        bool grows;
    } cases[] = {
        {"thin_tube.stl", true}, {"block_with_bores.stl", false}, {"gearwheel.stl", false}, {"csg_sample.stl", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CTriangulation* t = Read(c.file);
        const vuz_test::IndexedMesh before = vuz_test::ToIndexed(*t);
        const vuz_test::Soundness was = vuz_test::CheckSoundness(before);
        const double distance = 0.01 * was.diagonal;
        ASSERT_TRUE(h.Run("TrianglesModifyOffset", {std::to_string(distance)}));
        const int refused = Matching(h.Warnings(), "Cannot offset the triangulation by [0-9.e+-]+: the offset surface "
                                                   "would cross itself or turn over at [1-9][0-9]* places, .*");
        if (c.grows) {
            EXPECT_EQ(refused, 0);
            const vuz_test::Soundness is = vuz_test::CheckSoundness(*t);
            ExpectNoWorse(is, was);
            EXPECT_GT(is.volume, was.volume + 0.2 * distance * was.area) << is;
        } else {
            EXPECT_EQ(refused, 1);
            EXPECT_EQ(vuz_test::ToIndexed(*t).points, before.points);
        }
        CommandHarness::ClearModel();
    }
}

} // namespace moving_commands_real_mesh_test

namespace moving_commands_real_mesh_test {

// A copy shrunk by 3% projected onto the part: refused in words with the copy unchanged, or sound,
// its points on the part within a hundred-thousandth of its size, or the points left off it said
// (on the thin tube the copy's bore lies in front of the part's: 64 points stay 0.43% off it).
TEST_F(MovingCommands, ProjectionOfAShrunkCopyLandsOnThePartOrSaysWhatDoesNot)
{
    for (const sPart& part : kParts) {
        SCOPED_TRACE(part.file);
        CTriangulation* copy = Read(part.file);
        const CPoint3f centre = (copy->GetMin() + copy->GetMax()) * 0.5f;
        for (int i = 0; i < copy->GetNumPts(); ++i)
            copy->set_Pts(i, centre + (copy->get_Pts(i) - centre) * 0.97f);
        copy->Cache.SetModified();
        CTriangulation* limit = Read(part.file);
        copy->SetSelected(true);
        const vuz_test::IndexedMesh before = vuz_test::ToIndexed(*copy);
        const vuz_test::Soundness was = vuz_test::CheckSoundness(before);
        ASSERT_TRUE(h.Run("TrianglesModifyProjectToTriangulation"));
        const vuz_test::IndexedMesh after = vuz_test::ToIndexed(*copy);
        if (Matching(h.Texts(), "Cannot project the triangulation onto the other: .*") == 1) {
            EXPECT_EQ(after.points, before.points);
        } else {
            ExpectNoWorse(vuz_test::CheckSoundness(after), was);
            const vuz_test::Deviation off = vuz_test::DeviationFrom(after, vuz_test::ToIndexed(*limit));
            const int said = Matching(h.Warnings(), "[0-9]+ of the [0-9]+ points lie off the surface they were "
                                                    "projected to, by up to [0-9.e+-]+: .*");
            EXPECT_EQ(said, off.relative > 1e-5 ? 1 : 0) << off.relative;
        }
        CommandHarness::ClearModel();
    }
}

} // namespace moving_commands_real_mesh_test
