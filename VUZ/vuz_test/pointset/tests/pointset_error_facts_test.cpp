// The facts behind the point-set error and parameterisation tests: the reference entities keep
// the digests of their fixtures through the analysis, the errors are the distances the
// operations promise, and the chordal parameter runs from 0 to 1 along every section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/lineset/LineSet_References.h"
#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_References.h"
#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_References.h"
#include "VUZ/vuz_test/pointset/tests/pointset_facts.h"

namespace pointset_error_facts {
namespace {

using namespace pointset_facts;

using VUZ::CPoint3f;
using VUZ::CPointSet;

// The cast gives the null pointer the type of the list-header constructor, so that overload is
// chosen and the object is created without a list. The unique_ptr is its sole owner here and
// deletes it at the end of the scope.
template <class T>
std::unique_ptr<T> WorkingOf()
{
    return std::unique_ptr<T>(new T(static_cast<VUZ::CParallelLinkListHeader<T>*>(nullptr)));
}

// The error channel of every point, in section order.
std::vector<double> Errors(const CPointSet* p)
{
    std::vector<double> out;
    // Sections are walked in the same order as in Points, so entry i of both vectors belongs to
    // the same point. The tests below rely on this when they compare err[i] with pts[i].
    for (int k = 0; k < p->GetNumSec(); ++k)
        for (int i = 0; i < p->GetSection(k).GetNumPts(); ++i)
            out.push_back(p->GetSection(k).get_Err(i));
    return out;
}

} // namespace

// Each block rebuilds the fixture with the TestingSupport helpers and compares it with the entity
// the run left, so a change made by the analysis shows up as a digest mismatch. The stored
// references then pin both to known values. One Session serves all five runs, and each MemberRun
// lives in a block of its own.
TEST(PointSetErrorFacts, ReferenceEntitiesKeepTheirFixtureDigests)
{
    Session s;
    {
        MemberRun run(s, "ErrorFromCurve_000");
        auto fresh = WorkingOf<VUZ::CNURBS_Curve>();
        CTestingSupport::Curv_CreateTestObject_000(fresh.get(), 1.0f, 1.0f, 1.0f);
        VUZ::CNURBS_Curve* curve = run.Need<VUZ::CNURBS_Curve>("Curve");
        CPointSet* analysed = run.Need<CPointSet>("AnalysedPointSet");
        EXPECT_EQ(Digest(curve), Digest(fresh.get()));
        EXPECT_EQ(analysed->GetNumPts(), fresh->Extract.GetRenderMesh()->GetNumPts());
        // Strictly greater than zero, so an error channel that was allocated but never filled
        // fails here.
        for (double e : Errors(analysed))
            EXPECT_GT(e, 0.0);
        EXPECT_EQ(Digest(analysed), refs::kErrorFromCurve_Points);
        EXPECT_EQ(Digest(curve), vuz_refs::nurbs_curve::kFixtureCurve000);
    }
    {
        MemberRun run(s, "ErrorFromLines_000");
        auto fresh = WorkingOf<VUZ::CLineSet>();
        CTestingSupport::AddLines(fresh.get(), 11);
        VUZ::CLineSet* lines = run.Need<VUZ::CLineSet>("Lines");
        CPointSet* analysed = run.Need<CPointSet>("AnalysedPointSet");
        EXPECT_EQ(Digest(lines), Digest(fresh.get()));
        EXPECT_EQ(Digest(analysed), refs::kErrorFromLines_Points);
        EXPECT_EQ(Digest(lines), vuz_refs::lineset::kAddLines11);
    }
    {
        // Each error is the distance to the nearest point of the moved copy.
        MemberRun run(s, "ErrorFromPoints_000");
        CPointSet* analysed = run.Need<CPointSet>("AnalysedPointSet");
        CPointSet* target = run.Need<CPointSet>("PointsToCalculateTo");
        auto moved = WorkingSet();
        CTestingSupport::Pts_CreateHemisphere(moved.get(), 5.0, 6);
        // This has to come before the two Modify calls below, which move this same set in place.
        // Up to here it still equals the unmoved hemisphere that was analysed.
        EXPECT_EQ(Points(analysed), Points(moved.get()));
        VUZ::CMatrix4 m;
        m.Rotate(0.1, 0.2, 0.1);
        // Translation comes first, so the matrix also turns the offset. With the two steps swapped
        // the copy would end up elsewhere and the target digest would not match.
        moved->Modify.Translate(1.5, 1.9, 1.1);
        moved->Modify.Transform(m);
        EXPECT_EQ(Digest(target), Digest(moved.get()));
        // The candidates come from section 0 of the target, while pts and err run through every
        // section of the analysed set.
        const auto pts = Points(analysed), near = SectionPoints(target, 0);
        const auto err = Errors(analysed);
        // The loop indexes err by the size of pts, so a mismatch must stop the test here.
        ASSERT_EQ(err.size(), pts.size());
        for (size_t i = 0; i < pts.size(); ++i) {
            // Starting from the largest double lets the first candidate replace it. With no
            // candidates it would stay there and the comparison would fail instead of passing
            // unnoticed.
            double best = std::numeric_limits<double>::max();
            for (const CPoint3f& q : near)
                best = std::min(best, Dist(pts[i], q));
            EXPECT_NEAR(err[i], best, 1e-5) << i;
        }
        EXPECT_EQ(Digest(analysed), refs::kErrorFromPoints_Points);
        EXPECT_EQ(Digest(target), refs::kErrorFromPoints_Target);
    }
    {
        MemberRun run(s, "ErrorFromSurface_000");
        auto fresh = WorkingOf<VUZ::CNURBS_Surface>();
        CTestingSupport::Surf_CreateTestObject_000(fresh.get(), 1.0f, 1.0f, 1.0f);
        fresh->SetRenderType(static_cast<VUZ::ERenderType>(3));
        VUZ::CNURBS_Surface* surface = run.Need<VUZ::CNURBS_Surface>("Surface");
        CPointSet* analysed = run.Need<CPointSet>("AnalysedPointSet");
        EXPECT_EQ(Digest(surface), Digest(fresh.get()));
        EXPECT_EQ(Digest(analysed), refs::kErrorFromSurface_Points);
        EXPECT_EQ(Digest(surface), vuz_refs::nurbs_surface::kSurface000Unit);
    }
    {
        MemberRun run(s, "ErrorFromTriangulation_000");
        auto grid = WorkingSet();
        CTestingSupport::Pts_CreateGrid(grid.get(), 9, 5, 0.4f, 0.1f, true);
        auto fresh = WorkingOf<VUZ::CTriangulation>();
        fresh->Create.FromOrderedPointSections(*grid);
        VUZ::CTriangulation* mesh = run.Need<VUZ::CTriangulation>("Triangulation");
        CPointSet* analysed = run.Need<CPointSet>("AnalysedPointSet");
        EXPECT_EQ(Digest(mesh), Digest(fresh.get()));
        // The grid is made with counts 9 and 5, and 9 * 5 = 45.
        EXPECT_EQ(analysed->GetNumPts(), 45);
        // The mesh is held to the reference of the ordered-scan triangulation, so both stay tied
        // to one digest.
        EXPECT_EQ(Digest(mesh), refs::kTriangulateOrderedScans_000);
        EXPECT_EQ(Digest(analysed), refs::kErrorFromTriangulation_Points);
    }
}

TEST(PointSetErrorFacts, ParameterisationsFillTheirChannels)
{
    Session s;
    // Each row pairs a member with the value its error channel must hold for a point: distance to
    // the z axis, signed height z, and distance to the origin. For (3, 4, 12) these are 5, 12 and
    // 13. The lambdas capture nothing, which is what lets them convert to plain function pointers.
    const struct {
        const char* member;
        double (*want)(CPoint3f);
        const char* reference;
    } vec[] = {
        {"ParameteriseFromVecCyl_000", [](CPoint3f p) { return std::sqrt(double(p.x) * p.x + double(p.y) * p.y); },
         refs::kParameteriseFromVecCyl_000},
        {"ParameteriseFromVecPla_000", [](CPoint3f p) { return double(p.z); }, refs::kParameteriseFromVecPla_000},
        {"ParameteriseFromVecSph_000", [](CPoint3f p) { return Dist(p, CPoint3f(0, 0, 0)); },
         refs::kParameteriseFromVecSph_000},
    };
    for (const auto& row : vec) {
        MemberRun run(s, row.member);
        const auto sets = run.All<CPointSet>();
        ASSERT_EQ(sets.size(), 1u) << row.member; // the fixture itself, no copy
        const auto pts = Points(sets[0]);
        const auto err = Errors(sets[0]);
        ASSERT_EQ(err.size(), pts.size());
        for (size_t i = 0; i < pts.size(); ++i)
            EXPECT_NEAR(err[i], row.want(pts[i]), 1e-5) << row.member << i;
        EXPECT_EQ(Digest(sets[0]), row.reference) << row.member;
    }
    {
        MemberRun run(s, "ParameteriseLinearDistance_000");
        const auto sets = run.All<CPointSet>();
        ASSERT_EQ(sets.size(), 2u);
        // The sets come in list order: the parameter is read from the second one, the copy.
        CPointSet* copy = sets[1];
        for (int k = 0; k < copy->GetNumSec(); ++k) {
            const VUZ::CPointSet_Section& sec = copy->GetSection(k);
            // The section needs two points at least, since a single one could not have both u = 0
            // and u = 1.
            ASSERT_GT(sec.GetNumPts(), 1);
            // The start must be exactly 0, while the end is allowed a rounding error of 1e-6.
            EXPECT_EQ(sec.get_CUV(0).u, 0.0f) << k;
            EXPECT_NEAR(sec.get_CUV(sec.GetNumPts() - 1).u, 1.0f, 1e-6) << k;
            // Equal neighbours are accepted, so coincident points, which add no length, do not
            // fail; only a step backwards does.
            for (int i = 1; i < sec.GetNumPts(); ++i)
                EXPECT_GE(sec.get_CUV(i).u, sec.get_CUV(i - 1).u) << k << " " << i;
        }
        EXPECT_EQ(Digest(copy), refs::kParameteriseLinearDistance_000);
    }
    const struct {
        const char* member;
        const char* reference;
    } fits[] = {{"ParameteriseFromCurve_000", refs::kParameteriseFromCurve_000},
                {"ParameteriseFromSurface_000", refs::kParameteriseFromSurface_000}};
    for (const auto& row : fits) {
        MemberRun run(s, row.member);
        const auto sets = run.All<CPointSet>();
        ASSERT_EQ(sets.size(), 2u) << row.member;
        // The fit may fill channels of the copy but must not move a point, hence the exact
        // comparison.
        EXPECT_EQ(Points(sets[0]), Points(sets[1])) << row.member;
        const CPointSet* copy = sets[1];
        // Called without an index, the getters return the channel's pointer. Both are checked
        // first because the curve branch below reads the channels by index.
        ASSERT_NE(copy->GetHead()->get_CUV(), nullptr) << row.member;
        ASSERT_NE(copy->GetHead()->get_CPt(), nullptr) << row.member;
        // The curve's error is the distance to the closest point it found; v is unused there.
        if (std::string(row.member).find("Curve") != std::string::npos)
            for (int i = 0; i < copy->GetSection(0).GetNumPts(); ++i) {
                const VUZ::CPointSet_Section& sec = copy->GetSection(0);
                // The sign of the error is dropped, since a distance between two points has none.
                EXPECT_NEAR(std::fabs(sec.get_Err(i)), Dist(sec.get_Pts(i), sec.get_CPt(i)), 1e-4) << i;
                // The value -1 is exact in a float, so it can be compared without a tolerance.
                EXPECT_EQ(sec.get_CUV(i).v, -1.0f) << i;
            }
        EXPECT_EQ(Digest(sets[1]), row.reference) << row.member;
    }
}

} // namespace pointset_error_facts
