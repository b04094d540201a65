// The facts behind the smoothing, data-reduction and spacing tests: the noisy scan they share,
// what each operation leaves of it, and the own inputs of the other three.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/pointset/tests/pointset_facts.h"

namespace pointset_smoothing_facts {
namespace {

using namespace pointset_facts;

using VUZ::CPoint3f;
using VUZ::CPointSet;

// The surface's rendering mesh, without the noise.
std::unique_ptr<CPointSet> Mesh()
{
    // The surface is a local with a null list header and ends with this function, while the
    // returned point set passes to the caller.
    VUZ::CNURBS_Surface s(static_cast<VUZ::CParallelLinkListHeader<VUZ::CNURBS_Surface>*>(nullptr));
    CTestingSupport::Surf_CreateTestObject_000(&s, 1.0f, 1.0f, 1.0f);
    auto p = pointset_facts::WorkingSet();
    s.Extract.RenderingPointMesh(p.get());
    return p;
}

// Sums the straight gaps between neighbours: (0,0,0), (3,0,0), (3,4,0) gives 3 + 4 = 7. With no
// point or a single one the loop does not run and the length is 0.
double Length(const std::vector<CPoint3f>& pts)
{
    double l = 0.0;
    for (std::size_t i = 1; i < pts.size(); ++i)
        l += pointset_facts::Dist(pts[i - 1], pts[i]);
    return l;
}

// Where p lies along the polyline (its distance from the start, following the polyline), and how
// far off it it lies.
double AlongPolyline(const std::vector<CPoint3f>& line, CPoint3f p, double* off)
{
    // Each segment is tried and the nearest foot point wins, with walked holding the length of the
    // segments already passed. For the line (0,0,0), (2,0,0), (2,2,0) and p = (2.5,1,0), the first
    // segment gives distance 1.118 at 2, the second 0.5 at 2 + 0.5 * 2 = 3, so the result is 3
    // with off = 0.5. A line of fewer than two points returns 0 with off = 1e30.
    double best = 1e30, at = 0.0, walked = 0.0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const CPoint3f d = pointset_facts::Minus(line[i], line[i - 1]);
        const double len2 = pointset_facts::Dot(d, d), len = std::sqrt(len2);
        // t is the projection of p as a fraction of the segment. A segment of zero length, from
        // two equal neighbours, takes t = 0 to avoid dividing by zero.
        double t = len2 > 0 ? pointset_facts::Dot(pointset_facts::Minus(p, line[i - 1]), d) / len2 : 0.0;
        // Without the clamp the foot could lie beyond the segment's ends, on no part of the
        // polyline.
        t = std::clamp(t, 0.0, 1.0);
        const CPoint3f foot(float(line[i - 1].x + d.x * t), float(line[i - 1].y + d.y * t),
                            float(line[i - 1].z + d.z * t));
        const double dist = pointset_facts::Dist(p, foot);
        // On a tie the earlier segment stays. At a shared corner this changes nothing, as t = 1 on
        // one segment and t = 0 on the next give the same place.
        if (dist < best) {
            best = dist;
            at = walked + t * len;
        }
        // Must come after at is computed, since at counts only the segments before the current
        // one.
        walked += len;
    }
    *off = best;
    return at;
}

// The run's P and Q: two point sets, P the noisy mesh, Q its worked copy.
struct ScanRun {
    pointset_facts::MemberRun run;
    // P and Q stay null when the run leaves fewer than two sets, so tests assert on them before
    // use.
    CPointSet* P = nullptr;
    CPointSet* Q = nullptr;
    // The checks are EXPECTs because a fatal ASSERT returns from its function and cannot be used
    // in a constructor.
    ScanRun(pointset_facts::Session& s, const char* member, std::size_t sets = 2) : run(s, member)
    {
        auto all = run.All<CPointSet>();
        EXPECT_EQ(all.size(), sets) << member;
        // Runs with more sets, such as the four of SmoothNormals_000, still have P and Q in the
        // first two places.
        if (all.size() >= 2) {
            P = all[0];
            Q = all[1];
        }
        EXPECT_TRUE(run.All<VUZ::CNURBS_Surface>().empty()) << member; // S went with the fixture
    }
};

} // namespace

// The fixture's P is the mesh moved by the deterministic noise, the same on every run.
TEST(PointSetSmoothingFacts, NoisyScanIsTheDisturbedMesh)
{
    const auto mesh = Mesh();
    auto noisy = WorkingSet();
    noisy->Copy(*mesh);
    CTestingSupport::Pts_AddNoiseToXYZ(noisy.get(), 0.01);
    Session s;
    std::string p[2];
    // r ends with each pass, so the second pass runs the member anew.
    for (int k = 0; k < 2; ++k) {
        ScanRun r(s, "SmoothScansAve_000");
        ASSERT_TRUE(r.P);
        EXPECT_EQ(Points(r.P), Points(noisy.get()));
        EXPECT_EQ(r.P->GetNumSec(), mesh->GetNumSec());
        p[k] = Digest(r.Q);
    }
    // The two runs are compared with each other before the reference, which tells an unsteady
    // result from a steady but changed one.
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[0], refs::kSmoothScansAve_000);
}

TEST(PointSetSmoothingFacts, ReductionsKeepPointsOfTheScan)
{
    Session s;
    const struct {
        const char* member;
        const char* reference;
    } cases[] = {{"PerformDataReductionChord_000", refs::kPerformDataReductionChord_000},
                 {"PerformDataReductionDist_000", refs::kPerformDataReductionDist_000}};
    for (const auto& c : cases) {
        ScanRun r(s, c.member);
        ASSERT_TRUE(r.P && r.Q);
        // The loop below uses one index for the sections of both sets, so unequal counts must stop
        // the test here.
        ASSERT_EQ(r.Q->GetNumSec(), r.P->GetNumSec());
        EXPECT_LT(r.Q->GetNumPts(), r.P->GetNumPts()) << c.member;
        for (int k = 0; k < r.Q->GetNumSec(); ++k) {
            const auto kept = SectionPoints(r.Q, k), was = SectionPoints(r.P, k);
            EXPECT_EQ(kept.front(), was.front()) << c.member << " " << k;
            // Checks that kept is a subsequence of was: at only moves forward. For was = A B C D,
            // kept = A C D matches at 0, 2 and 3, while A C B runs from 2 to the end and fails.
            // Because at stays on its match, equal neighbours in kept may share one scan point.
            std::size_t at = 0;
            for (const CPoint3f& p : kept) {
                while (at < was.size() && !(was[at] == p))
                    ++at;
                ASSERT_LT(at, was.size()) << c.member << " section " << k;
            }
            if (std::string(c.member) == "PerformDataReductionDist_000") {
                // The loop leaves out the last gap, so the final point may be closer than 1. With
                // five kept points the first three gaps are checked and the fourth is not.
                for (std::size_t i = 1; i + 1 < kept.size(); ++i)
                    EXPECT_GE(Dist(kept[i - 1], kept[i]), 1.0 - 1e-6) << k << " " << i;
            }
        }
        EXPECT_EQ(Digest(r.Q), c.reference) << c.member;
    }
}

TEST(PointSetSmoothingFacts, SmoothedScansKeepTheirShapeAndCount)
{
    Session s;
    // The expected number of sets differs per member, so it is part of the table and goes to
    // ScanRun.
    const struct {
        const char* member;
        std::size_t sets;
        const char* reference;
    } cases[] = {{"SmoothMinAngle_000", 2, refs::kSmoothMinAngle_000},
                 {"SmoothNormals_000", 4, refs::kSmoothNormals_000},
                 {"SmoothScansAve_000", 2, refs::kSmoothScansAve_000}};
    for (const auto& c : cases) {
        ScanRun r(s, c.member, c.sets);
        ASSERT_TRUE(r.P && r.Q);
        EXPECT_EQ(r.Q->GetNumSec(), r.P->GetNumSec()) << c.member;
        // The count may rise or fall by up to half, rounded down by the integer division: 25
        // points allow a change of 12.
        EXPECT_LE(std::abs(r.Q->GetNumPts() - r.P->GetNumPts()), r.P->GetNumPts() / 2) << c.member;
        const CPoint3f lo = r.P->GetMin(), hi = r.P->GetMax();
        // Points may leave P's box by up to 1 in x and y; z is not checked here.
        for (const CPoint3f& p : Points(r.Q))
            EXPECT_TRUE(p.x >= lo.x - 1 && p.x <= hi.x + 1 && p.y >= lo.y - 1 && p.y <= hi.y + 1) << c.member;
        if (std::string(c.member) == "SmoothScansAve_000") {
            // Averaging should flatten the noise, so no section may become longer; 1e-4 allows for
            // rounding.
            for (int k = 0; k < r.Q->GetNumSec(); ++k)
                EXPECT_LE(Length(SectionPoints(r.Q, k)), Length(SectionPoints(r.P, k)) + 1e-4) << k;
        }
        EXPECT_EQ(Digest(r.Q), c.reference) << c.member;
    }
}

TEST(PointSetSmoothingFacts, ParametersAndUnifiedDirectionsShareOneDigest)
{
    Session s;
    ScanRun smooth(s, "SmoothParameters_000");
    ScanRun unify(s, "UnifyScanDirection_000");
    // P and Q are set together, so a non-null Q means P can be read as well.
    ASSERT_TRUE(smooth.Q && unify.Q);
    EXPECT_EQ(Points(unify.Q), Points(unify.P)); // the reversed section is turned back
    EXPECT_EQ(Digest(smooth.Q), Digest(unify.Q));
    EXPECT_EQ(Digest(unify.Q), refs::kSmoothParameters);
}

TEST(PointSetSmoothingFacts, RespacedSectionsHaveEvenGaps)
{
    Session s;
    {
        ScanRun r(s, "UniformSpacing_000");
        ASSERT_TRUE(r.P && r.Q);
        ASSERT_EQ(r.Q->GetNumSec(), r.P->GetNumSec());
        // Evenly along P's polyline, count and end points kept.
        for (int k = 0; k < r.Q->GetNumSec(); ++k) {
            const auto pts = SectionPoints(r.Q, k), was = SectionPoints(r.P, k);
            ASSERT_EQ(pts.size(), was.size());
            // At least two points are needed, as the step below divides by the number of gaps.
            ASSERT_GE(pts.size(), 2u);
            EXPECT_EQ(pts.front(), was.front());
            EXPECT_LE(Dist(pts.back(), was.back()), 1e-4);
            // n points have n - 1 gaps: a length of 12 with 5 points gives a step of 3 and places
            // 0, 3, 6, 9 and 12.
            const double length = Length(was), step = length / double(pts.size() - 1);
            for (std::size_t i = 0; i < pts.size(); ++i) {
                double off = 0.0;
                // The place is measured along the old polyline because the straight distance
                // between two new points is shorter wherever a bend lies between them. Both
                // tolerances grow with the length of the section.
                const double at = AlongPolyline(was, pts[i], &off);
                EXPECT_LE(off, 1e-4 * length) << k << " " << i;
                EXPECT_NEAR(at, step * double(i), 1e-3 * length) << k << " " << i;
            }
        }
        EXPECT_EQ(Digest(r.Q), refs::kUniformSpacing_000);
    }
    {
        ScanRun r(s, "UniformSpacingN_000");
        ASSERT_TRUE(r.P && r.Q);
        for (int k = 0; k < r.Q->GetNumSec(); ++k) {
            const auto pts = SectionPoints(r.Q, k), was = SectionPoints(r.P, k);
            // Here each section gets exactly ten points whatever it had before; apart from the
            // digest, only its two ends are compared with the scan.
            ASSERT_EQ(pts.size(), 10u) << k;
            EXPECT_LE(Dist(pts.front(), was.front()), 1e-5) << k;
            EXPECT_LE(Dist(pts.back(), was.back()), 1e-4) << k;
        }
        EXPECT_EQ(Digest(r.Q), refs::kUniformSpacingN_000);
    }
    MemberRun run(s, "UnifyNumberOfPoints_000");
    CPointSet* input = run.Need<CPointSet>("InputPoints");
    CPointSet* unified = run.Need<CPointSet>("UnifyNumPts");
    // Unlike the runs above, this one starts from the mesh without noise.
    EXPECT_EQ(Points(input), Points(Mesh().get()));
    ASSERT_EQ(unified->GetNumSec(), input->GetNumSec());
    for (int k = 0; k < unified->GetNumSec(); ++k)
        EXPECT_EQ(unified->GetSection(k).GetNumPts(), 100) << k;
    EXPECT_EQ(Digest(unified), refs::kUnifyNumberOfPoints_000);
}

TEST(PointSetSmoothingFacts, FilledSquareAndCurvePoints)
{
    Session s;
    {
        MemberRun run(s, "SmoothScansAve_001");
        auto sets = run.All<CPointSet>();
        ASSERT_EQ(sets.size(), 2u);
        const auto p = Points(sets[0]);
        ASSERT_GT(p.size(), 5u);
        // The first and last points are both the origin, so the square is a closed loop.
        EXPECT_EQ(p.front(), CPoint3f(0, 0, 0));
        EXPECT_EQ(p.back(), CPoint3f(0, 0, 0));
        for (const CPoint3f& corner : {CPoint3f(1, 0, 0), CPoint3f(1, 1, 0), CPoint3f(0, 1, 0)})
            EXPECT_TRUE(Contains(p, corner));
        for (std::size_t i = 1; i < p.size(); ++i) {
            // No gap may exceed 0.05, so each side of length 1 needs at least 20 gaps between its
            // corners.
            EXPECT_LE(Dist(p[i - 1], p[i]), 0.05 + 1e-6) << i;
            EXPECT_TRUE(p[i].x == 0 || p[i].x == 1 || p[i].y == 0 || p[i].y == 1) << i; // on the square
        }
        EXPECT_EQ(sets[1]->GetNumPts(), sets[0]->GetNumPts());
        EXPECT_EQ(Digest(sets[0]), refs::kInFilledSquare);
        EXPECT_EQ(Digest(sets[1]), refs::kSmoothScansAve_001);
    }
    MemberRun run(s, "ReverseDataReduction_000");
    CPointSet* initial = run.Need<CPointSet>("InitialPts");
    CPointSet* infilled = run.Need<CPointSet>("InfilledPts");
    EXPECT_TRUE(run.All<VUZ::CNURBS_Curve>().empty());
    // The run leaves no curve, so it is rebuilt here. Its degree is elevated twice because the
    // initial points must match the number of control points after both steps.
    VUZ::CNURBS_Curve c(static_cast<VUZ::CParallelLinkListHeader<VUZ::CNURBS_Curve>*>(nullptr));
    CTestingSupport::Curv_CreateTestObject_001(&c, 1.0f, 1.0f, 1.0f, 4);
    c.Modify.ElevateDegree();
    c.Modify.ElevateDegree();
    EXPECT_EQ(initial->GetNumPts(), c.GetNumCtrl());
    const auto was = Points(initial), now = Points(infilled);
    EXPECT_GT(now.size(), was.size());
    // Infilling may only add points; each initial point must still be found unchanged.
    for (const CPoint3f& p : was)
        EXPECT_TRUE(Contains(now, p));
    EXPECT_EQ(Digest(infilled), refs::kReverseDataReduction_000);
}

} // namespace pointset_smoothing_facts
