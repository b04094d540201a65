// The lab's chain on the sample die at its real size: the scan written as STL and read back, its
// small holes filled, one smoothing pass, half its points decimated (as the sample job does), then
// the coping round the margin on its shoulder. A die that still has drop-outs above the margin is
// refused in words; every other gives a closed, sound coping.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Support/Externals/Dental/CopingGenerator.h"
#include "VUZ/Support/Externals/Dental/tests/coping_test_access.h"
#include "testing/meshes/dental_fixtures.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "testing/shell_home.h"
#include "examples/sample_die_mesh.h"
#include "testing/mesh_soundness.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace coping_chain_test {

using namespace VUZ;
using dental_test::PHeader;
using dental_test::THeader;

namespace {

struct sChain {
    const char* name;
    bool fill, smooth, decimate;
    bool closed; // false: the holes above the margin are refused
    friend void PrintTo(const sChain& c, std::ostream* os) { *os << c.name; }
};

// The sample die as the host imports it from the file make_sample_scan writes.
void ImportSampleDie(CTriangulation& die)
{
    static const CTriangulation* read = [] {
        CTriangulation built(static_cast<THeader*>(nullptr));
        sample_die::Build(built);
        const std::string path = "/tmp/vuz_coping_chain_test_" + std::to_string(::getpid()) + ".stl";
        auto* t = new CTriangulation(static_cast<THeader*>(nullptr));
        CTriangulationParser parser;
        EXPECT_TRUE(parser.WriteSTLFile(path.c_str(), built, nullptr) && parser.ReadSTLFile(path.c_str(), t));
        std::remove(path.c_str());
        return t;
    }();
    die.Copy(*read);
}

// TrianglesModifyDecimate: the half-edge form of the mesh, decimated, back.
void Decimate(CTriangulation& t, float percentage)
{
    const std::unique_ptr<CTriMesh> net(new CTriMesh());
    net->ConvertFrom(&t);
    net->Decimation(percentage);
    ASSERT_TRUE(net->IsMeshnetSane());
    net->ConvertTo(&t);
}

bool Said(const std::vector<std::string>& texts, const std::string& part)
{
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

class CopingChain : public ::testing::TestWithParam<sChain> {};

TEST_P(CopingChain, ClosedCopingOrRefusalInWords)
{
    const sChain c = GetParam();
    shell_test::ShellHome home;
    CTriangulation die(static_cast<THeader*>(nullptr));
    ImportSampleDie(die);
    if (c.fill)
        die.Modify.FillSmallHoles(nullptr);
    if (c.smooth)
        die.Modify.Smooth(1, false);
    if (c.decimate)
        Decimate(die, 50.0f);
    if (HasFatalFailure())
        return;

    // The margin of the design example: round the outer edge of the shoulder.
    CPointSet margin(static_cast<PHeader*>(nullptr));
    dental_test::MakeCircle(margin, 5.0f, 6.0f, 200);
    CCopingGenerator g;
    g.SetCementThickness(0.05f);
    g.SetCementFixedDist(0.02f);
    g.SetCopingThickness(0.5f);
    g.SetCopingFixedDist(0.3f);
    g.SetCementFixedLand(1.0f);
    g.SetCopingFixedLand(1.0f);
    g.SetToolRadius(0.5f);
    g.SetPrepModel(&die);
    g.SetMarginLine(&margin);
    vuz_test::OutputCapture out;
    const eCopingResult result = g.ConstructCoping();
    std::unique_ptr<CTriangulation> coping(g.GetCopingModel());
    std::unique_ptr<CPointSet> limit(g.GetLimitingSurface());

    if (!c.closed) {
        EXPECT_EQ(result, COPING_PREP_FAILED);
        EXPECT_FALSE(coping);
        EXPECT_TRUE(Said(out.errors, "The die has 3 holes inside the margin line: fill the die's holes"))
            << (out.errors.empty() ? "" : out.errors.front());
        return;
    }
    ASSERT_EQ(result, COPING_OK) << (out.errors.empty() ? "" : out.errors.front());
    ASSERT_TRUE(coping);
    const vuz_test::Soundness s = vuz_test::CheckSoundness(*coping, true);
    EXPECT_EQ(s.boundaryEdges, 0) << s;
    EXPECT_EQ(s.nonManifoldEdges, 0) << s;
    EXPECT_EQ(s.misorientedEdges, 0) << s;
    EXPECT_EQ(s.duplicateFaces, 0) << s;
    EXPECT_EQ(s.selfIntersectingPairs, 0) << s;
    EXPECT_GT(s.volume, 0.0) << s;
    // The coping sits over the die above the margin, not round its base.
    const CPoint3f lo = coping->GetMin(), hi = coping->GetMax();
    EXPECT_GT(lo.z, 5.5f);
    EXPECT_GT(hi.z, die.GetMax().z);
    EXPECT_LT(hi.z, die.GetMax().z + 1.0f);
}

INSTANTIATE_TEST_SUITE_P(SampleDie, CopingChain,
                         ::testing::Values(sChain{"Raw", false, false, false, false},
                                           sChain{"Smoothed", false, true, false, false},
                                           sChain{"Decimated", false, false, true, false},
                                           sChain{"Filled", true, false, false, true},
                                           sChain{"FilledSmoothed", true, true, false, true},
                                           sChain{"SampleJob", true, true, true, true}),
                         [](const ::testing::TestParamInfo<sChain>& i) { return std::string(i.param.name); });

// The coping's block-out on a whole die, its flat base included: the base faces straight down, and
// on the decimated die the smoothed normals of some base points keep horizontal parts too small to
// give a direction to look for a rim along. Those points stay where they are, as points whose
// normal is exactly vertical do; where no normal is that close to vertical, the block-out is the
// library's own, point for point.
TEST(CopingUndercuts, NormalsAllButStraightDownGiveNoDirection)
{
    for (const bool decimated : {false, true}) {
        SCOPED_TRACE(decimated ? "decimated" : "as scanned");
        CTriangulation die(static_cast<THeader*>(nullptr));
        ImportSampleDie(die);
        if (decimated)
            Decimate(die, 50.0f);
        if (HasFatalFailure())
            return;
        die.AllocPtx();
        CTriangulation plain(static_cast<THeader*>(nullptr));
        plain.Copy(die);
        vuz_test::OutputCapture out;
        ASSERT_NO_THROW(CCopingGeneratorTestAccess::FillUndercuts(die));
        int base = 0;
        for (int i = 0; i < die.GetNumPts(); ++i) {
            const CPoint3f p = die.get_Pts(i), q = plain.get_Pts(i);
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << i;
            EXPECT_EQ(die.get_Ptx(i).i2, 0) << i;
            base += q.z == 0.0f ? 1 : 0;
        }
        EXPECT_GT(base, 0);
        if (!decimated) {
            plain.Analyse.ComputeReentrancy(CTriangulation_Analyse::MachinePosZ, 0.01f);
            plain.Modify.RemoveReentrancy();
            for (int i = 0; i < die.GetNumPts(); ++i)
                ASSERT_EQ(die.get_Pts(i), plain.get_Pts(i)) << i;
        }
        const vuz_test::Soundness s = vuz_test::CheckSoundness(die, false);
        EXPECT_EQ(s.nonManifoldEdges, 0) << s;
    }
}

} // namespace

} // namespace coping_chain_test
