// The custom wax abutment commands and the closest points between seeds on real meshes (the gear
// in mm and in metres, the npm bunny, the sample die), run from their rows as a user runs them.
// An abutment surface is sound (the exact checker), or the command refuses in words, makes no
// surface and leaves the model as it was; the seeds' profile hugs the mesh's outline, or the
// command says why not. DUD_ABUTMENT_MESHES names a folder of more meshes for a wider look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <vector>

#include "DUD_UravadADA/tests/addin_commands.h"
#include "DUD_UravadADA/tests/addin_meshes.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "examples/sample_die_mesh.h"
#include "testing/beside_test.h"
#include "testing/mesh_digest.h"
#include "testing/mesh_soundness.h"
#include "testing/new_entities.h"

namespace abutment_real_mesh_test {
namespace {

using namespace addin_test;

struct Source {
    std::string name;
    std::string path; // empty: the sample die
    float scale = 1.0f;
};

std::vector<Source> Sources()
{
    std::vector<Source> s = {{"gear", suite_testing::BesideTest(DUD_TEST_GEAR)},
                             {"gear in metres", suite_testing::BesideTest(DUD_TEST_GEAR), 0.001f},
                             {"bunny", suite_testing::BesideTest(DUD_TEST_BUNNY)},
                             {"sample die", ""}};
    // A folder of more meshes (the corpus as made by its script), for a wider look by hand.
    if (const char* dir = std::getenv("DUD_ABUTMENT_MESHES"))
        if (DIR* d = ::opendir(dir)) {
            while (dirent* e = ::readdir(d)) {
                const std::string n = e->d_name;
                if (n.size() > 4 && n.substr(n.size() - 4) == ".stl" && n[0] != '.')
                    s.push_back({n, std::string(dir) + "/" + n});
            }
            ::closedir(d);
        }
    return s;
}

bool Load(const Source& s, CTriangulation* t)
{
    if (s.path.empty()) {
        sample_die::Build(*t);
        return true;
    }
    if (!VUZ::CTriangulationParser().ReadSTLFile(s.path.c_str(), t))
        return false;
    if (s.scale != 1.0f)
        t->Modify.Scale(CPoint3f(s.scale, s.scale, s.scale));
    return true;
}

// A ring of 100 points about the box's vertical axis at the height's fraction, its radius the
// fraction of the box's larger half-width.
void RingAround(const CTriangulation& t, float heightAt, float widthAt, CPointSet* ring)
{
    const CPoint3f lo = const_cast<CTriangulation&>(t).GetMin(), hi = const_cast<CTriangulation&>(t).GetMax();
    const float r = widthAt * 0.5f * std::max(hi.x - lo.x, hi.y - lo.y);
    MakeMarginRing(*ring, r, lo.z + heightAt * (hi.z - lo.z));
    ring->Modify.Translate(CPoint3f(0.5f * (lo.x + hi.x), 0.5f * (lo.y + hi.y), 0.0f));
}

struct Row {
    const char* row;
    int rings;      // margin rings: around the foot, then (two) a second around the top
    bool emergence; // asked for the emergence length
    bool offset;    // asked for the vertical offset (first)
};

const Row kRows[] = {
    {"RodereRADCustomWaxAbutmentAPIsGenerateSkirt", 1, true, false},
    {"RodereRADCustomWaxAbutmentAPIsGenerateUpperSurface", 1, false, false},
    {"RodereRADCustomWaxAbutmentAPIsGenerateCustomAbutment", 1, true, true},
    {"RodereRADCustomWaxAbutmentAPIsGenerateCustomAbutment", 2, false, true},
};

class AbutmentOnRealMeshes : public AddinCommands {};

TEST_F(AbutmentOnRealMeshes, EachSurfaceIsSoundOrTheCommandRefusesAndChangesNothing)
{
    int sound = 0, refused = 0, broken = 0;
    for (const Source& s : Sources())
        for (const Row& r : kRows) {
            CommandHarness::ClearModel();
            CommandHarness::ClearOutput();
            CTriangulation* model = h.Make<CTriangulation>();
            if (!Load(s, model)) {
                ADD_FAILURE() << s.name;
                continue;
            }
            const float height = model->GetMax().z - model->GetMin().z;
            std::vector<VUZ::CRealEntity*> picked;
            std::vector<CPointSet*> rings;
            for (int i = 0; i < r.rings; ++i) {
                CPointSet* ring = h.Make<CPointSet>();
                // The upper surface's line lies on the mesh's middle; a margin sits out at the foot.
                if (r.emergence || r.offset)
                    RingAround(*model, i == 0 ? 0.2f : 0.6f, i == 0 ? 1.3f : 0.8f, ring);
                else
                    RingAround(*model, 0.55f, 0.8f, ring);
                rings.push_back(ring);
                picked.push_back(ring);
            }
            picked.push_back(model);
            for (VUZ::CRealEntity* p : picked)
                p->SetSelected(true);
            const uint64_t modelBefore = vuz_test::TriangulationDigest(*model);
            const vuz_test::Soundness input = vuz_test::CheckSoundness(*model);
            vuz_test::NewEntities fresh;
            const std::string e = std::to_string(height / 3.0f);
            if (r.offset && r.emergence)
                ASSERT_TRUE(h.Run(r.row, {"0", e}));
            else if (r.offset)
                ASSERT_TRUE(h.Run(r.row, {"0"}));
            else if (r.emergence)
                ASSERT_TRUE(h.Run(r.row, {e}));
            else
                ASSERT_TRUE(h.Run(r.row));
            const std::vector<CTriangulation*> made = fresh.Of<CTriangulation>();
            std::string verdict;
            bool bad = false;
            int faces = 0;
            for (CTriangulation* t : made) {
                faces += t->GetNumTris();
                if (t->GetNumTris() == 0)
                    continue;
                const vuz_test::Soundness out = vuz_test::CheckSoundness(*t);
                // A surface cut from the model may keep what the model had, no more.
                const bool worse = out.nonManifoldEdges > input.nonManifoldEdges ||
                                   out.misorientedEdges > input.misorientedEdges ||
                                   out.duplicateFaces > input.duplicateFaces ||
                                   out.degenerateFaces > input.degenerateFaces ||
                                   out.selfIntersectingPairs > std::max(input.selfIntersectingPairs, 0);
                if (worse) {
                    bad = true;
                    verdict += std::string(t->GetName().GetString()) + ": " + ::testing::PrintToString(out) + "; ";
                }
            }
            const bool refusedInWords = faces == 0 && (!h.Warnings().empty() || !h.Errors().empty());
            if (refusedInWords) {
                ++refused;
                EXPECT_EQ(vuz_test::TriangulationDigest(*model), modelBefore) << s.name << " " << r.row;
            } else if (bad || faces == 0) {
                ++broken;
                ADD_FAILURE() << s.name << " " << r.row << " rings " << r.rings << ": " << verdict
                              << (faces == 0 ? "nothing made, no word" : "");
            } else {
                ++sound;
            }
            EXPECT_EQ(vuz_test::TriangulationDigest(*model), modelBefore) << s.name << " " << r.row;
        }
    std::printf("abutment rows: %d sound, %d refused, %d broken\n", sound, refused, broken);
}

} // namespace
} // namespace abutment_real_mesh_test

namespace closest_seeds_real_mesh_test {
namespace {

using namespace addin_test;
using abutment_real_mesh_test::Load;
using abutment_real_mesh_test::Source;
using abutment_real_mesh_test::Sources;

class ClosestSeedsOnRealMeshes : public AddinCommands {};

// Two seeds a third of the width either side of the box's middle, the profile across the middle
// height: the profile hugs the mesh's outline in that plane (within 1% of the box diagonal of the
// edges' projections), each pair has a point on each side between the seeds' planes, or the
// command says why not.
TEST_F(ClosestSeedsOnRealMeshes, PairsLieOnTheProfileBetweenTheSeedsOrAreSaidToFail)
{
    int held = 0, said = 0, wrong = 0;
    for (const Source& s : Sources()) {
        CommandHarness::ClearModel();
        CommandHarness::ClearOutput();
        CTriangulation* model = h.Make<CTriangulation>();
        ASSERT_TRUE(Load(s, model)) << s.name;
        const CPoint3f lo = model->GetMin(), hi = model->GetMax(), mid = (lo + hi) * 0.5f;
        const double diagonal = (hi - lo).Mag();
        CPointSet* seeds = h.Make<CPointSet>();
        const float w = (hi.x - lo.x) / 3.0f;
        seeds->Modify.AddPoint(CPoint3f(mid.x - w, mid.y, mid.z), true);
        seeds->Modify.AddPoint(CPoint3f(mid.x + w, mid.y, mid.z), false);
        auto* v = new VUZ::CVector(mid, CPoint3f(0.0f, 0.0f, 1.0f), 1.0f);
        v->Unlock();
        for (VUZ::CRealEntity* e : {static_cast<VUZ::CRealEntity*>(seeds), static_cast<VUZ::CRealEntity*>(model),
                                    static_cast<VUZ::CRealEntity*>(v)})
            e->SetSelected(true);
        const uint64_t before = vuz_test::TriangulationDigest(*model);
        vuz_test::NewEntities fresh;
        ASSERT_TRUE(h.Run("RodereRADClosestpointsbetweenseeds"));
        EXPECT_EQ(vuz_test::TriangulationDigest(*model), before) << s.name;
        const std::vector<CPointSet*> made = fresh.Of<CPointSet>();
        const bool words = !h.Warnings().empty() || !h.Errors().empty();
        std::string fault;
        if (made.empty() && words) {
            ++said;
            continue;
        }
        if (made.size() != 2) {
            fault = "made " + std::to_string(made.size()) + " point sets; " + ::testing::PrintToString(h.Errors()) +
                    ::testing::PrintToString(h.Warnings());
        } else {
            // Outline points far from the projection of every edge.
            double farthest = 0.0;
            const CPointSet& profile = *made[0];
            for (int sec = 0; sec < profile.GetNumSec(); ++sec)
                for (int i = 0; i < profile.GetSection(sec).GetNumPts(); i += 29) {
                    const CPoint3f p = profile.GetSection(sec).get_Pts(i);
                    double best = 1e300;
                    for (int t = 0; t < model->GetNumTris(); ++t)
                        for (int k = 0; k < 3; ++k) {
                            const VUZ::CTriangle& tri = model->get_Tris(t);
                            const CPoint3f a = *tri.get_pt(k), b = *tri.get_pt((k + 1) % 3);
                            const double ux = double(b.x) - a.x, uy = double(b.y) - a.y;
                            const double len2 = ux * ux + uy * uy;
                            double f = len2 > 0 ? ((p.x - a.x) * ux + (p.y - a.y) * uy) / len2 : 0.0;
                            f = std::clamp(f, 0.0, 1.0);
                            best = std::min(best, std::hypot(p.x - (a.x + f * ux), p.y - (a.y + f * uy)));
                        }
                    farthest = std::max(farthest, best);
                }
            if (farthest > 0.01 * diagonal)
                fault += "profile " + std::to_string(farthest / diagonal * 100.0) + "% of the diagonal off; ";
            const CPointSet& pairs = *made[1];
            if (pairs.GetNumPts() != 2 && !words)
                fault += std::to_string(pairs.GetNumPts()) + " pair points, no word; ";
            if (pairs.GetNumPts() == 2) {
                const CPoint3f a = pairs.GetSection(0).get_Pts(0), b = pairs.GetSection(0).get_Pts(1);
                for (const CPoint3f& p : {a, b})
                    if (p.x < mid.x - w - 1e-6 * diagonal || p.x > mid.x + w + 1e-6 * diagonal)
                        fault += "a pair point outside the seeds' planes; ";
            }
        }
        if (!fault.empty()) {
            ++wrong;
            ADD_FAILURE() << s.name << ": " << fault;
        } else if (words) {
            ++said;
        } else {
            ++held;
        }
    }
    std::printf("closest points: %d held, %d said, %d wrong\n", held, said, wrong);
}

} // namespace
} // namespace closest_seeds_real_mesh_test
