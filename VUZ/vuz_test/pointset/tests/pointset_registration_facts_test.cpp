// The facts behind the point-set registration tests: the source set never moves, the target
// is the fixture moved by the known motion, and the registered copy ends nearer the target
// than it started.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"
#include "VUZ/vuz_test/pointset/tests/pointset_facts.h"

namespace pointset_registration_facts {
namespace {

using namespace pointset_facts;

using VUZ::CPoint3f;
using VUZ::CPointSet;

using pointset_test::MoveByKnownMotion;

// A registration row's run: its target "ToRegisterTo", and the points before and after.
template <class Target>
struct RegistrationRun {
    // This member must stay first. Members are initialised in the order of their declaration, and
    // the three pointers below are looked up through run, so moving it down would use it before it
    // is constructed.
    MemberRun run;
    Target* target = run.Need<Target>("ToRegisterTo");
    CPointSet* b = run.Need<CPointSet>("BeforeRegistration");
    CPointSet* a = run.Need<CPointSet>("AfterRegistration");
    RegistrationRun(Session& s, const char* member) : run(s, member) {}
};

// Mean distance from each point of a to its nearest point of b, by brute force.
double MeanClosest(const std::vector<CPoint3f>& a, const std::vector<CPoint3f>& b)
{
    // The measure runs one way, from a to b, and costs one distance for each pair of points. For a
    // = (0,0,0), (3,0,0) and b = (1,0,0) the nearest distances are 1 and 2, so the mean is 1.5. An
    // empty a gives 0 and avoids the division; b should hold at least one point, or each nearest
    // distance stays at the largest double.
    double sum = 0.0;
    for (const CPoint3f& p : a) {
        double best = std::numeric_limits<double>::max();
        for (const CPoint3f& q : b)
            best = std::min(best, pointset_facts::Dist(p, q));
        sum += best;
    }
    return a.empty() ? 0.0 : sum / a.size();
}

// A private copy of the test surface, from which the tests rebuild what a row should have started
// with. The surface is allocated by the member initialiser, so it exists when the constructor body
// fills it.
struct Surface {
    std::unique_ptr<VUZ::CNURBS_Surface> s{
        new VUZ::CNURBS_Surface(static_cast<VUZ::CParallelLinkListHeader<VUZ::CNURBS_Surface>*>(nullptr))};
    Surface() { CTestingSupport::Surf_CreateTestObject_001(s.get()); }
    // Returns a new n by n mesh owned by the caller. The basic flag must match how the row made
    // its own set, as the results are compared exactly.
    std::unique_ptr<CPointSet> Mesh(int n, bool basic) const
    {
        auto p = pointset_facts::WorkingSet();
        s->Extract.PointMesh_Regular(n, n, p.get(), 0, 100, 0, 100, true);
        if (basic)
            p->Modify.MakeBasic();
        return p;
    }
};

// The copy after registration lies nearer the target's samples than the copy before; after,
// target and before check as their references.
template <class Target>
void ExpectRegistered(CPointSet* before, CPointSet* after, Target* target, CPointSet* samples,
                      const char* const (&references)[3])
{
    // Curves, surfaces and meshes are all measured through sample points, so one distance function
    // serves every kind of target. The comparison is strict: a copy that did not move would fail.
    EXPECT_LT(MeanClosest(Points(after), Points(samples)), MeanClosest(Points(before), Points(samples)));
    EXPECT_EQ(Digest(after), references[0]);
    EXPECT_EQ(Digest(target), references[1]);
    EXPECT_EQ(Digest(before), references[2]);
}

} // namespace

TEST(PointSetRegistrationFacts, PointTargetsAreTheFixtureMovedAndTheCopyComesCloser)
{
    Session s;
    const Surface surface;
    const auto mesh = surface.Mesh(20, true);
    std::string before[2];
    int k = 0;
    // Both rows start from the same 20 by 20 mesh, but the first registers it to a 40 by 40 mesh
    // and the second to one of its own size.
    for (const char* member : {"RegisterToPoints_000", "RegisterToCPoints_000"}) {
        MemberRun run(s, member);
        EXPECT_EQ(UnlockedNames(run),
                  (std::vector<std::string>{"BeforeRegistration", "AfterRegistration", "ToRegisterTo"}));
        CPointSet* b = run.Need<CPointSet>("BeforeRegistration");
        CPointSet* a = run.Need<CPointSet>("AfterRegistration");
        CPointSet* t = run.Need<CPointSet>("ToRegisterTo");
        EXPECT_EQ(Points(b), Points(mesh.get())) << member;
        auto want = k == 0 ? surface.Mesh(40, true) : surface.Mesh(20, true);
        // The noise goes on before the motion, as in the row. The exact comparison below also
        // relies on AddNoiseXYZ giving the same values each time for the same arguments.
        want->Modify.AddNoiseXYZ(0.0f, 0.1f, false);
        MoveByKnownMotion(want->Modify);
        EXPECT_EQ(Points(t), Points(want.get())) << member;
        const auto target = Points(t);
        // Both means are taken to the same target points, so they can be compared directly. The
        // end must also be below 0.2, so a slight improvement is not enough.
        const double start = MeanClosest(Points(b), target), end = MeanClosest(Points(a), target);
        EXPECT_LT(end, start) << member;
        EXPECT_LT(end, 0.2) << member;
        if (k == 0) {
            int fits = 0;
            // Finding the text at position 0 makes this a prefix test, so a message that has the
            // words further along is not counted.
            for (const std::string& d : run.out.debug)
                fits += d.rfind("Fitting iteration ", 0) == 0 ? 1 : 0;
            EXPECT_EQ(fits, 5);
            EXPECT_EQ(Digest(a), refs::kRegisterToPoints_After);
            EXPECT_EQ(Digest(t), refs::kRegisterToPoints_Target);
        } else {
            EXPECT_EQ(Digest(a), refs::kRegisterToCPoints_After);
            EXPECT_EQ(Digest(t), refs::kRegisterToCPoints_Target);
        }
        // The index moves on only here, because the choice of mesh and of references above depends
        // on it.
        before[k++] = Digest(b);
    }
    EXPECT_EQ(before[0], before[1]);
    EXPECT_EQ(before[0], refs::kRegistrationMesh);
}

TEST(PointSetRegistrationFacts, CurveSurfaceAndMeshTargetsAreMovedAndTheCopyComesCloser)
{
    Session s;
    {
        const RegistrationRun<VUZ::CNURBS_Curve> r(s, "RegisterToCurve_000");
        CPointSet *b = r.b, *a = r.a;
        std::unique_ptr<VUZ::CNURBS_Curve> fresh(
            new VUZ::CNURBS_Curve(static_cast<VUZ::CParallelLinkListHeader<VUZ::CNURBS_Curve>*>(nullptr)));
        CTestingSupport::Curv_CreateTestObject_000(fresh.get(), 1.0f, 1.0f, 1.0f);
        auto noisy = WorkingSet();
        // The source is sampled while the curve is still in its first position. The same curve is
        // then moved and becomes the expected target, so swapping these steps would break both
        // comparisons.
        fresh->Extract.RegularPointMesh(100, noisy.get());
        noisy->Modify.AddNoiseXYZ(0.0f, 0.5f, false);
        EXPECT_EQ(Points(b), Points(noisy.get()));
        MoveByKnownMotion(fresh->Modify);
        EXPECT_EQ(Digest(r.target), Digest(fresh.get()));
        auto dense = WorkingSet();
        // The target is sampled far more densely than the 100 point source, so the nearest sample
        // is close to the nearest point of the curve itself.
        r.target->Extract.RegularPointMesh(2000, dense.get());
        ExpectRegistered(b, a, r.target, dense.get(),
                         {refs::kRegisterToCurve_After, refs::kRegisterToCurve_Target, refs::kRegisterToCurve_Before});
    }
    {
        const RegistrationRun<VUZ::CNURBS_Surface> r(s, "RegisterToSurface_000");
        CPointSet *b = r.b, *a = r.a;
        Surface fresh;
        auto noisy = fresh.Mesh(20, false);
        noisy->Modify.AddNoiseXYZ(0.0f, 0.1f, false);
        EXPECT_EQ(Points(b), Points(noisy.get()));
        // The surface may be moved only now, after the unmoved mesh has been taken from it.
        MoveByKnownMotion(fresh.s->Modify);
        EXPECT_EQ(Digest(r.target), Digest(fresh.s.get()));
        auto dense = WorkingSet();
        r.target->Extract.PointMesh_Regular(80, 80, dense.get(), 0, 100, 0, 100, true);
        ExpectRegistered(
            b, a, r.target, dense.get(),
            {refs::kRegisterToSurface_After, refs::kRegisterToSurface_Target, refs::kRegisterToSurface_Before});
    }
    {
        const RegistrationRun<VUZ::CTriangulation> r(s, "RegisterToTriangulation_000");
        CPointSet *b = r.b, *a = r.a;
        Surface fresh;
        // This source carries no noise. The same grid is also the input for the expected mesh.
        const auto grid = fresh.Mesh(20, false);
        EXPECT_EQ(Points(b), Points(grid.get()));
        std::unique_ptr<VUZ::CTriangulation> want(
            new VUZ::CTriangulation(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr)));
        want->Create.FromOrderedPointSections(*grid);
        // Smoothing comes before the motion, and the digest below needs the steps repeated in this
        // order.
        want->Modify.Smooth(1, false);
        MoveByKnownMotion(want->Modify);
        EXPECT_EQ(Digest(r.target), Digest(want.get()));
        auto vertices = WorkingSet();
        // The vertices serve as the samples here, so distances are taken to mesh corners and not
        // to the triangles between them.
        r.target->Extract.Vertices(vertices.get());
        ExpectRegistered(b, a, r.target, vertices.get(),
                         {refs::kRegisterToTriangulation_After, refs::kRegisterToTriangulation_Target,
                          refs::kRegisterToTriangulation_Before});
    }
}

} // namespace pointset_registration_facts
