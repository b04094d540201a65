// Whole coping constructions on the synthetic die: the closed model, its parts and point order,
// the failure results, the collar choice, the wax-up outer surface and the limiting surface.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/Support/Externals/Dental/CopingGenerator.h"
#include "VUZ/Support/Externals/Dental/tests/coping_test_access.h"
#include "testing/meshes/dental_fixtures.h"
#include "testing/shell_home.h"
#include "testing/expect_throw.h"
#include "testing/new_entities.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace coping_construction_test {

using namespace VUZ;
using dental_test::PHeader;
using dental_test::THeader;


namespace {

using Access = CCopingGeneratorTestAccess;

bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

struct Coping {
    shell_test::ShellHome home;
    CTriangulation die{static_cast<THeader*>(nullptr)};
    CPointSet margin{static_cast<PHeader*>(nullptr)};
    CCopingGenerator g;
    vuz_test::OutputCapture out;

    Coping()
    {
        dental_test::MakeDie(die);
        dental_test::MakeMargin(margin);
        g.SetPrepModel(&die);
        g.SetMarginLine(&margin);
    }
};

std::set<int> Types(const CTriangulation& t)
{
    std::set<int> s;
    for (int k = 0; k < t.GetNumTris(); ++k)
        s.insert(t.get_Tris(k).get_type());
    return s;
}

int Index(const CTriangulation& t, const CPoint3f* p)
{
    return static_cast<int>(p - t.get_Pts());
}

// Of a construction, plain or on a wax-up, only the two outputs reach the model: locked by their
// maker while the generator holds them, shown when the taken holder ends, gone with the generator
// when never taken.
TEST(CopingConstruction, OnlyTheOutputsReachTheModel)
{
    for (bool waxed : {false, true}) {
        SCOPED_TRACE(waxed);
        vuz_test::NewEntities made;
        CTriangulation* shown = nullptr;
        {
            Coping r;
            CTriangulation wax(kFreeEntity);
            if (waxed) {
                dental_test::MakeWaxUp(wax);
                r.g.SetWaxModel(&wax);
            }
            ASSERT_EQ(r.g.ConstructCoping(), COPING_OK);
            std::vector<CRealEntity*> listed = made.Collect();
            ASSERT_EQ(listed.size(), 2u);
            for (CRealEntity* e : listed)
                EXPECT_TRUE(vuz_test::HeldByCreator(e));
            {
                ModelEntity<CTriangulation> model = r.g.TakeCopingModel();
                shown = model.Get();
                ASSERT_NE(shown, nullptr);
                EXPECT_FALSE(r.g.TakeCopingModel());
            }
            EXPECT_FALSE(vuz_test::HeldByCreator(shown));
            EXPECT_GT(shown->GetNumTris(), 0);
        }
        const std::vector<CRealEntity*> left = made.Collect();
        ASSERT_EQ(left.size(), 1u); // the limiting surface was never taken
        EXPECT_EQ(left[0], shown);
    }
}

TEST(CopingConstruction, ClosedModelOfInnerSkirtAndOuterParts)
{
    Coping r;
    ASSERT_EQ(r.g.ConstructCoping(), COPING_OK);
    Access a{r.g};
    // Each output is handed over once: the model, then null.
    std::unique_ptr<CTriangulation> model(r.g.GetCopingModel());
    std::unique_ptr<CPointSet> limit(r.g.GetLimitingSurface());
    ASSERT_TRUE(model);
    ASSERT_TRUE(limit);
    EXPECT_EQ(r.g.GetCopingModel(), nullptr);
    EXPECT_EQ(r.g.GetLimitingSurface(), nullptr);
    EXPECT_EQ(model->Analyse.ComputeNumberOfOpenEdges(), 0);
    EXPECT_EQ(Types(*model), (std::set<int>{1, 3, 5}));
    // Every step reports its time.
    for (const char* label :
         {"Time to initialise the prep = ", "Time taken in ExtractConditionedPrep() = ", "Time to smooth the normals = ",
          "Time to compute closest points = ", "Time to build surfaces = ", "Done in:",
          "Time to smooth the outer surface = ", "Time to create the final surfaces = "}) {
        const bool shown = std::any_of(r.out.shown.begin(), r.out.shown.end(),
                                       [&](const std::string& t) { return t.rfind(std::string(label) + " ", 0) == 0; });
        EXPECT_TRUE(shown) << label;
    }

    // Points below the inner surface index belong to the inner surface and the skirt; from it on
    // only outer triangles use them, and they are the outer surface's points in their order.
    const int inner = r.g.GetInnerSurfaceIndex();
    EXPECT_GT(inner, a.Inner()->GetNumPts());
    std::vector<std::set<int>> users(static_cast<std::size_t>(model->GetNumPts()));
    for (int k = 0; k < model->GetNumTris(); ++k) {
        const CTriangle& t = model->get_Tris(k);
        for (int c = 0; c < 3; ++c)
            users[static_cast<std::size_t>(Index(*model, t.get_pt(c)))].insert(t.get_type());
    }
    for (int i = inner; i < model->GetNumPts(); ++i)
        EXPECT_EQ(users[static_cast<std::size_t>(i)], std::set<int>{3}) << i;
    for (int i = 0; i < inner; ++i)
        EXPECT_FALSE(users[static_cast<std::size_t>(i)].count(1) && users[static_cast<std::size_t>(i)].count(3)) << i;

    // The outer surface's points follow, its open edge apart (welded to the skirt): each once.
    const CTriangulation& outer = *a.Outer();
    std::map<std::tuple<float, float, float>, int> where;
    for (int i = 0; i < outer.GetNumPts(); ++i)
        if (!outer.Analyse.IsPointOnEdge(i))
            where[{outer.get_Pts(i).x, outer.get_Pts(i).y, outer.get_Pts(i).z}] = i;
    std::set<int> seen;
    for (int i = inner; i < model->GetNumPts(); ++i) {
        const CPoint3f& p = model->get_Pts(i);
        auto it = where.find({p.x, p.y, p.z});
        ASSERT_NE(it, where.end()) << i;
        EXPECT_TRUE(seen.insert(it->second).second) << i;
    }
    EXPECT_EQ(seen.size(), where.size());

    // The limiting surface: the outer part's points, each with a triangle of the outer part
    // that uses it; the seam points in front have none.
    const CPointSet_Section& l = *limit->GetHead();
    const int n = model->GetNumPts() - inner;
    const int k0 = l.GetNumPts() - n;
    ASSERT_GE(k0, 0);
    std::vector<const CTriangle*> outerTris;
    for (int k = 0; k < model->GetNumTris(); ++k)
        if (model->get_Tris(k).get_type() == 3)
            outerTris.push_back(&model->get_Tris(k));
    for (int k = 0; k < l.GetNumPts(); ++k) {
        const int ind = l.get_Ind(k);
        if (k < k0) {
            EXPECT_EQ(ind, -1);
            continue;
        }
        ASSERT_GE(ind, 0);
        ASSERT_LT(ind, static_cast<int>(outerTris.size()));
        const CTriangle& t = *outerTris[static_cast<std::size_t>(ind)];
        const CPoint3f& p = model->get_Pts(inner + k - k0);
        EXPECT_EQ(l.get_Pts(k), p);
        EXPECT_TRUE(*t.get_pt1() == p || *t.get_pt2() == p || *t.get_pt3() == p) << k;
    }
}

TEST(CopingConstruction, MarginThatMissesTheDieBuildsNothing)
{
    Coping r;
    // The margin runs over a gap in the die's wall, where no split line can run.
    dental_test::DieShape shape;
    tri_test::MeshData d = dental_test::RevolutionData(dental_test::DieProfile(shape), shape.around);
    d.tris.erase(d.tris.begin() + 2 * 2 * shape.around, d.tris.begin() + 2 * 2 * shape.around + 8);
    CTriangulation gapped(static_cast<THeader*>(nullptr));
    tri_test::Build(gapped, d);
    r.g.SetPrepModel(&gapped);
    {
        vuz_test::NewEntities made;
        EXPECT_EQ(r.g.ConstructCoping(), COPING_PREP_FAILED);
        EXPECT_TRUE(Contains(r.out.warnings, "Splitting the preperation surface failed"));
        EXPECT_FALSE(r.g.TakeCopingModel());
        EXPECT_FALSE(r.g.TakeLimitingSurface());
        EXPECT_TRUE(made.Of<CTriangulation>().empty());
    }

    // A margin line without points fails the same way.
    r.out.Clear();
    CPointSet empty(static_cast<PHeader*>(nullptr));
    r.g.SetMarginLine(&empty);
    EXPECT_EQ(r.g.ConstructCoping(), COPING_PREP_FAILED);
    EXPECT_TRUE(Contains(r.out.warnings, "Splitting the preperation surface failed"));
    EXPECT_FALSE(r.g.TakeCopingModel());
}

TEST(CopingConstruction, SecondRunReplacesOutputsNotTaken)
{
    Coping r;
    const auto& meshes = CParallelLinkListElement<CTriangulation>::m_GlobalListHeader;
    const auto& pointSets = CParallelLinkListElement<CPointSet>::m_GlobalListHeader;
    const int meshesBefore = meshes.m_count, pointSetsBefore = pointSets.m_count;
    ASSERT_EQ(r.g.ConstructCoping(), COPING_OK);
    ASSERT_EQ(r.g.ConstructCoping(), COPING_OK);
    // The first run's model and limiting surface are gone; only the second's remain.
    EXPECT_EQ(meshes.m_count, meshesBefore + 1);
    EXPECT_EQ(pointSets.m_count, pointSetsBefore + 1);
    r.g.TakeCopingModel().Abandon();
    r.g.TakeLimitingSurface().Abandon();
    EXPECT_EQ(meshes.m_count, meshesBefore);
    EXPECT_EQ(pointSets.m_count, pointSetsBefore);
}

TEST(CopingConstruction, OutputsNotTakenDieWithTheGenerator)
{
    const int32_t live = MemoryTracker.GetLiveCount();
    const int listed = CParallelLinkListElement<CRealEntity>::m_GlobalListHeader.m_count;
    {
        Coping r;
        ASSERT_EQ(r.g.ConstructCoping(), COPING_OK);
    }
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);
    EXPECT_EQ(CParallelLinkListElement<CRealEntity>::m_GlobalListHeader.m_count, listed);
}

TEST(CopingConstruction, CollarSmoothingRunsWithoutACollar)
{
    CPoint3f plain[2];
    for (int iterations : {0, 3}) {
        Coping r;
        r.g.SetNumCollarSmoothingIterations(iterations);
        ASSERT_EQ(r.g.ConstructCoping(), COPING_OK);
        std::unique_ptr<CTriangulation> model(r.g.GetCopingModel());
        r.g.TakeLimitingSurface().Abandon();
        EXPECT_EQ(Types(*model), (std::set<int>{1, 3, 5}));
        // A point on the join of skirt and outer surface moves only with smoothing iterations.
        plain[iterations ? 1 : 0] = model->get_Pts(r.g.GetInnerSurfaceIndex() - 1);
    }
    EXPECT_NE(plain[0], plain[1]);
}

TEST(CopingConstruction, CollarTakesThePlaceOfTheCollarSmoothing)
{
    // A collar all round the margin (start equal to end) with 0 and 3 smoothing iterations, then
    // no collar.
    struct Case {
        int iterations;
        int start, end;
    } cases[] = {{0, 0, 0}, {3, 0, 0}, {0, -1, 0}};
    std::vector<CPoint3f> pts[3];
    for (int c = 0; c < 3; ++c) {
        Coping r;
        r.g.SetNumCollarSmoothingIterations(cases[c].iterations);
        r.g.SetCollarParams(0.5f, 0.3f, cases[c].start, cases[c].end);
        ASSERT_EQ(r.g.ConstructCoping(), COPING_OK);
        std::unique_ptr<CTriangulation> model(r.g.GetCopingModel());
        r.g.TakeLimitingSurface().Abandon();
        EXPECT_EQ(model->Analyse.ComputeNumberOfOpenEdges(), 0);
        EXPECT_EQ(Types(*model), (std::set<int>{1, 3, 5}));
        for (int i = 0; i < model->GetNumPts(); ++i)
            pts[c].push_back(model->get_Pts(i));
    }
    // No collar smoothing runs beside the collar, and the collar reshapes the outer part.
    EXPECT_EQ(pts[0], pts[1]);
    ASSERT_EQ(pts[0].size(), pts[2].size());
    EXPECT_NE(pts[0], pts[2]);
}

TEST(CopingConstruction, WaxOuterSurfaceNeedsTheOuterSurface)
{
    shell_test::ShellHome home;
    vuz_test::OutputCapture out;
    CCopingGenerator g;
    CTriangulation wax(static_cast<THeader*>(nullptr));
    dental_test::MakeWaxUp(wax);
    g.SetWaxModel(&wax);
    Access a{g};
    EXPECT_FALSE(a.BuildWaxOuterSurface());
    EXPECT_TRUE(Contains(out.warnings, "Required surfaces not present"));
    EXPECT_EQ(a.WaxOuter(), nullptr);

    // An outer surface with two open loops gives no cut band, so the stitch fails.
    a.Outer() = Working<CTriangulation>();
    dental_test::DieShape tube;
    tube.domeRings = 0;
    std::vector<std::pair<double, double>> prof = dental_test::DieProfile(tube);
    prof.back() = {3.0, 3.0};
    tri_test::MeshData d = dental_test::RevolutionData(prof, tube.around);
    d.pts.pop_back();
    d.tris.resize(d.tris.size() - static_cast<std::size_t>(tube.around));
    tri_test::Build(*a.Outer(), d);
    out.Clear();
    EXPECT_FALSE(a.BuildWaxOuterSurface());
    EXPECT_TRUE(Contains(out.warnings, "Splitting the preperation surface failed"));
    EXPECT_EQ(a.WaxOuter(), nullptr);
}

TEST(CopingConstruction, WaxUpCutAtItsMarginOrByTheCutBand)
{
    for (bool ownMargin : {false, true}) {
        SCOPED_TRACE(ownMargin);
        Coping r;
        CTriangulation wax(static_cast<THeader*>(nullptr));
        dental_test::MakeWaxUp(wax);
        r.g.SetWaxModel(&wax);
        CPointSet waxMargin(static_cast<PHeader*>(nullptr));
        dental_test::MakeCircle(waxMargin, 3.8f, 0.5f, 211);
        if (ownMargin)
            r.g.SetWaxMarginLine(&waxMargin);
        // Radians at the cut band: it leans a little outwards.
        r.g.SetWaxCollarAngle(0.25f);
        ASSERT_EQ(r.g.ConstructCoping(), COPING_OK);
        Access a{r.g};
        ASSERT_NE(a.WaxOuter(), nullptr);
        std::unique_ptr<CTriangulation> model(r.g.GetCopingModel());
        r.g.TakeLimitingSurface().Abandon();
        EXPECT_EQ(model->Analyse.ComputeNumberOfOpenEdges(), 0);
        EXPECT_EQ(Types(*model), (std::set<int>{1, 3, 5}));
        // The wax-up's top survives as the outer part.
        float top = -1e9f;
        for (int i = r.g.GetInnerSurfaceIndex(); i < model->GetNumPts(); ++i)
            top = std::max(top, model->get_Pts(i).z);
        EXPECT_GT(top, 5.7f);
    }
}

// The die or its wax-up closed by a flat base at its cut, as a scan of a whole model comes.
void MakeClosed(CTriangulation& t, float offset)
{
    dental_test::DieShape shape;
    shape.offset = offset;
    tri_test::MeshData m = dental_test::RevolutionData(dental_test::DieProfile(shape), shape.around);
    const int centre = static_cast<int>(m.pts.size());
    m.pts.emplace_back(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < shape.around; ++i)
        m.tris.push_back({centre, (i + 1) % shape.around, i});
    tri_test::Build(t, m);
}

// With nothing open for the splitter's flood to start from, the parts inside the margin lines are
// still the ones above them: the coping and the wax-up's outer part close over the die's top and
// stay above the margins.
TEST(CopingConstruction, ClosedDieAndWaxUpAreCutAtTheirMargins)
{
    for (const bool closedDie : {false, true}) {
        SCOPED_TRACE(closedDie ? "closed die" : "open die");
        Coping r;
        if (closedDie) {
            MakeClosed(r.die, 0.0f);
            r.g.SetPrepModel(&r.die);
        }
        CTriangulation wax(static_cast<THeader*>(nullptr));
        MakeClosed(wax, 0.8f);
        r.g.SetWaxModel(&wax);
        CPointSet waxMargin(static_cast<PHeader*>(nullptr));
        dental_test::MakeCircle(waxMargin, 3.8f, 0.5f, 211);
        r.g.SetWaxMarginLine(&waxMargin);
        ASSERT_EQ(r.g.ConstructCoping(), COPING_OK);
        std::unique_ptr<CTriangulation> model(r.g.GetCopingModel());
        r.g.TakeLimitingSurface().Abandon();
        ASSERT_TRUE(model);
        EXPECT_EQ(model->Analyse.ComputeNumberOfOpenEdges(), 0);
        float top = -1e9f, bottom = 1e9f;
        for (int i = 0; i < model->GetNumPts(); ++i) {
            top = std::max(top, model->get_Pts(i).z);
            bottom = std::min(bottom, model->get_Pts(i).z);
        }
        EXPECT_GT(top, 5.7f);
        EXPECT_GT(bottom, 0.3f);
    }
}

// The outer surface's signed distance of every point of T that is not on its open edge.
double LowestInside(CTriangulation& T, const CTriangulation& outer)
{
    CPointSet q(static_cast<PHeader*>(nullptr));
    T.Extract.Vertices(&q);
    q.Analyse.ErrorFromTriangulation(outer);
    double lowest = 1e9;
    for (int k = 0; k < T.GetNumPts(); ++k)
        if (!T.Analyse.IsPointOnEdge(k))
            lowest = std::min(lowest, q.GetHead()->get_Err(k));
    return lowest;
}

TEST(CopingConstruction, MinimumWaxThickness)
{
    Coping r;
    ASSERT_EQ(r.g.ConstructCoping(), COPING_OK);
    r.g.TakeCopingModel().Abandon();
    r.g.TakeLimitingSurface().Abandon();
    Access a{r.g};
    const CTriangulation& outer = *a.Outer();
    for (float offset : {1.2f, 0.3f}) {
        SCOPED_TRACE(offset);
        CTriangulation T(static_cast<THeader*>(nullptr)), ref(static_cast<THeader*>(nullptr));
        dental_test::DieShape s;
        s.offset = offset;
        dental_test::MakeDie(T, s);
        ref.Copy(T);
        CPointSet P(static_cast<PHeader*>(nullptr));
        ASSERT_TRUE(a.EnsureMinWaxThickness(&T, &P));
        if (offset > 1.0f) {
            // Outside everywhere: only the four edge-fixed smoothing passes.
            for (int k = 0; k < 4; ++k)
                ref.Modify.Smooth(1, true);
            for (int i = 0; i < T.GetNumPts(); ++i)
                ASSERT_EQ(T.get_Pts(i), ref.get_Pts(i)) << i;
        } else {
            ASSERT_LT(LowestInside(ref, outer), -0.1);
            EXPECT_GE(LowestInside(T, outer), -1e-3);
        }
    }
}

} // namespace

} // namespace coping_construction_test
