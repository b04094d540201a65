/*
 * Launches surface extraction handlers on bumped test patches and compares what they add to the
 * model with the same extraction called directly on the surface. Input registers the selected
 * sources, Run launches a handler with its queued arguments and returns how many stayed unread,
 * and Results collects the objects made so far. Because Results accumulates, a test that runs
 * several handlers deletes earlier results, clears the model, or counts them in. The lock checks
 * at the end of a run matter as much as the geometry: a result still held by its creator counts as
 * a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_NURBS_Surface.h"
#include "VUZ/Commands/GUI_Handlers/tests/extraction_fixture.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace gui_surface_extract_test {

using namespace VUZ;

namespace {

using Fixture = extraction_test::ExtractionCommands<GUI_NURBS_Surface>;

using extraction_test::PointsOf;
using extraction_test::Working;

class SurfaceExtraction : public Fixture {
protected:
    // A bumped cubic patch of 5 x 5 control points over [0, 10 s] x [0, 10 s] (two knot spans a way).
    CNURBS_Surface* Bumped(double s = 1.0)
    {
        // Built while still locked: the viewport never draws it half made.
        auto* surface = new CNURBS_Surface;
        // 5 control points and order 4 a way give 5 + 4 = 9 knots, the number the patch test
        // checks. The height depends on (u + v) % 3, so the net is not flat: with s = 0.5, point
        // (1, 2) lies at (1.25, 2.5, 0.75). All three coordinates scale with s, so a smaller patch
        // has the same shape.
        surface_test::Build(*surface, 5, 5, 4, 4, [s](int u, int v) {
            return CPoint3d(2.5 * s * u, 2.5 * s * v, ((u + v) % 3 == 0 ? 1.5 : -0.5) * s);
        });
        return Input(surface);
    }
    // The vector stands for a cutting plane: its origin (x, 0, 0) is a point on the plane and its
    // direction +X is the normal.
    CVector* Cut(float x) { return Input(new CVector(CPoint3f(x, 0, 0), CPoint3f(1, 0, 0), 1.0f)); }
};

// The point-set, line-set and triangulation rows of the Extract popup on two surfaces: one result
// each, drawn as the row says, the operation's own content, released; the surfaces unchanged.
TEST_F(SurfaceExtraction, EachRowMakesOneResultPerSurface)
{
    // Each row queues a "3" that its handler must not read. The last column is the direct
    // extraction into a point set, so the line set and triangulation rows have nullptr there and
    // get no point-by-point comparison.
    const sExtractionRow<CNURBS_Surface> cases[] = {
        {"ControlPoints",
         &GUI_NURBS_Surface::ExtractControlPoints,
         {"3"},
         PointSets,
         3,
         1,
         [](CNURBS_Surface& s, CPointSet& p) { s.Extract.CtrlPoints(&p); }},
        {"GrevillePoints",
         &GUI_NURBS_Surface::ExtractGrevillePoints,
         {"3"},
         PointSets,
         5,
         0,
         [](CNURBS_Surface& s, CPointSet& p) { s.Extract.GrevillePoints(&p); }},
        {"GeneralMesh",
         &GUI_NURBS_Surface::ExtractMesh,
         {"3"},
         PointSets,
         2,
         0,
         [](CNURBS_Surface& s, CPointSet& p) { s.Extract.PointMesh_KnotBased(1, 1, &p, true); }},
        {"RenderMesh",
         &GUI_NURBS_Surface::ExtractRenderMesh,
         {"3"},
         PointSets,
         2,
         0,
         [](CNURBS_Surface& s, CPointSet& p) { s.Extract.RenderingPointMesh(&p); }},
        {"RegistrationMesh",
         &GUI_NURBS_Surface::ExtractRegistrationMesh,
         {"3"},
         PointSets,
         3,
         0,
         [](CNURBS_Surface& s, CPointSet& p) { s.Extract.RegistrationPointMesh(&p); }},
        {"KnotLinesU",
         &GUI_NURBS_Surface::ExtractKnotLinesU,
         {"3"},
         PointSets,
         1,
         0,
         [](CNURBS_Surface& s, CPointSet& p) { s.Extract.KnotLinesInU(&p); }},
        {"KnotLinesV",
         &GUI_NURBS_Surface::ExtractKnotLinesV,
         {"3"},
         PointSets,
         1,
         0,
         [](CNURBS_Surface& s, CPointSet& p) { s.Extract.KnotLinesInV(&p); }},
        {"ControlNet", &GUI_NURBS_Surface::ExtractControlNet, {"3"}, LineSets, 2, -1, nullptr},
        {"GrevilleNet", &GUI_NURBS_Surface::ExtractGrevilleNet, {"3"}, LineSets, 2, -1, nullptr},
        {"Triangulation", &GUI_NURBS_Surface::ExtractTriangulation, {"3"}, Triangulations, -1, 3, nullptr},
    };
    // The second surface is half the size of the first, so a result made from the wrong source
    // would show different points.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CNURBS_Surface* a = Bumped();
        CNURBS_Surface* b = Bumped(0.5);
        // The 1 is the row's "3", expected to be still in the queue after the launch.
        ExpectOneResultEach(c, {a, b}, 1); // nothing asked
        // The next row builds its own pair. The model goes first and then the recorded inputs, or
        // the fixture would go on holding the surfaces of this row.
        h.ClearModel();
        inputs.clear();
    }
}

TEST_F(SurfaceExtraction, CrossSectionsOnePerVector)
{
    CNURBS_Surface* s = Bumped();
    const float xs[] = {2.0f, 5.0f, 8.0f};
    // The order matters: result i is compared below with the plane at xs[i].
    for (float x : xs)
        Cut(x);
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ExtractCrossSection), 0);
    const auto made = Results<CPointSet>();
    ASSERT_EQ(made.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        CPointSet expected = Working();
        // The reference plane is built from the same origin and normal as the vector made by Cut,
        // so equal points show that the handler turned the vector into that plane.
        s->Extract.CrossSection(CPlane3f(CPoint3f(xs[i], 0, 0), CPoint3f(1, 0, 0)), 0.1f, 1e-5f, &expected);
        // Without this, two empty sets would compare equal and the check would prove nothing.
        EXPECT_GT(expected.GetNumPts(), 0);
        EXPECT_EQ(PointsOf(*made[i]), PointsOf(expected));
        EXPECT_EQ(made[i]->GetRenderSize(), 1);
        EXPECT_EQ(made[i]->GetRenderType(), RENDER_POINTS);
        // Independent of the reference: the first point must really lie on the plane x = xs[i].
        EXPECT_NEAR(made[i]->get_Pts(0).x, xs[i], 1e-3);
    }
    ExpectAllReleased();

    // Two surfaces: the help message and nothing more.
    Bumped();
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ExtractCrossSection), 0);
    // Still the three sets of the first run; a section made by the refused run would raise the
    // count.
    EXPECT_EQ(Results<CPointSet>().size(), 3u);
    EXPECT_FALSE(h.Texts().empty());
}

// A refused or empty patch leaves no surface behind; the selected one stays as it was.
TEST_F(SurfaceExtraction, PatchKeepsOnlyAGoodSurface)
{
    CNURBS_Surface* s = Bumped();
    // The arguments are u start, u end, v start and v end. All four are read before the reversed u
    // range is refused, hence 0 left.
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ExtractPatch, {"0.75", "0.25", "0", "1"}), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("u_start should be less than u_end"), std::string::npos) << h.Errors()[0];
    EXPECT_EQ(Made(), 0u);
    EXPECT_EQ(s->GetNumKnotsU(), 9);
    // The refusal must release the source surface too, or later commands would find it locked.
    EXPECT_EQ(s->LockedBy(), nullptr);

    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ExtractPatch, {"0.25", "0.75", "0", "0.5"}), 0);
    EXPECT_TRUE(h.Errors().empty());
    const auto made = Results<CNURBS_Surface>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(shell_test::HeldByCreator(made[0]));
    // One end of each direction is enough to catch swapped ranges: with u and v exchanged the
    // start in u would be 0 and the end in v 0.75.
    EXPECT_DOUBLE_EQ(made[0]->GetStartU(), 0.25);
    EXPECT_DOUBLE_EQ(made[0]->GetEndV(), 0.5);
}

TEST_F(SurfaceExtraction, CurvesAtAParameterAndWireframes)
{
    CNURBS_Surface* s = Bumped();
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ExtractCurveAtU, {"0.3"}), 0);
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ExtractCurveAtV, {"0.6"}), 0);
    auto curves = Results<CNURBS_Curve>();
    ASSERT_EQ(curves.size(), 2u);
    // A curve at fixed u runs along v, so its start must be the surface point at (0.3, 0). For the
    // curve at fixed v the roles change and the start is at (0, 0.6).
    EXPECT_LT(PointDistance(curves[0]->Analyse.ComputePoint(curves[0]->GetStartU()),
                            s->Analyse.ComputePointAtUV(0.3, 0.0, nullptr)),
              1e-4);
    EXPECT_LT(PointDistance(curves[1]->Analyse.ComputePoint(curves[1]->GetStartU()),
                            s->Analyse.ComputePointAtUV(0.0, 0.6, nullptr)),
              1e-4);
    // Results would otherwise return these two again along with the wireframe curves and spoil the
    // count below.
    for (CNURBS_Curve* c : curves)
        delete c;

    // U && V: the U curves first, then the V ones, as the two halves make them alone.
    CZPK_ObjectList<CNURBS_Curve> inU(1), inV(1);
    // Reference curves for each direction, taken straight from the surface.
    s->Extract.WireframeCurvesInU(&inU);
    s->Extract.WireframeCurvesInV(&inV);
    ASSERT_GT(inU.Count(), 0);
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ExtractWireframeUV), 0);
    curves = Results<CNURBS_Curve>();
    ASSERT_EQ(static_cast<int>(curves.size()), inU.Count() + inV.Count());
    ExpectAllReleased();
    for (int i = 0; i < static_cast<int>(curves.size()); ++i) {
        // Results past the U curves are looked up in the V list with the index shifted back: with
        // 3 U curves, result 3 is V curve 0.
        const CNURBS_Curve* expected = i < inU.Count() ? inU.GetAt(i) : inV.GetAt(i - inU.Count());
        EXPECT_TRUE(curve_test::Snapshot(*curves[static_cast<std::size_t>(i)]) == curve_test::Snapshot(*expected)) << i;
    }

    // Nothing selected: each half prints its help message.
    s->SetSelected(false);
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_NURBS_Surface::ExtractWireframeUV), 0);
    const auto texts = h.Texts();
    // The handler goes on to its V half even after the U half found nothing to work on, so the
    // line appears twice.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("Entity requirements and order:")), 2);
}

TEST_F(SurfaceExtraction, PointMeshesOfThePointsMenu)
{
    CNURBS_Surface* a = Bumped();
    CNURBS_Surface* b = Bumped(0.5);
    struct Case {
        const char* name;
        Handler member;
        std::vector<std::string> args;
        bool ctrl;
        // Repeats the handler's work directly on one surface, including any tolerance that depends
        // on that surface.
        std::function<void(CNURBS_Surface&, CPointSet&)> reference;
    };
    const Case cases[] = {
        {"KnotBased",
         &GUI_NURBS_Surface::CreateKnotBasedMesh,
         {"4"},
         false,
         [](CNURBS_Surface& s, CPointSet& p) { s.Extract.PointMesh_KnotBased(4, 4, &p, true); }},
        {"Regular",
         &GUI_NURBS_Surface::CreateRegularMesh,
         {"6", "3"},
         false,
         [](CNURBS_Surface& s, CPointSet& p) { s.Extract.PointMesh_Regular(6, 3, &p, 0, 100, 0, 100, true); }},
        // Without Ctrl nothing is asked: each surface's diagonal / 500, unlimited spacing.
        {"Curvature",
         &GUI_NURBS_Surface::CreateCurvatureMesh,
         {},
         false,
         [](CNURBS_Surface& s, CPointSet& p) {
             // The tolerance is worked out per surface, so the half-size patch gets half the
             // tolerance of the full one. One shared value would fail on one of the two.
             const float tol = static_cast<float>((s.GetMax() - s.GetMin()).Mag() / 500.0);
             s.Extract.PointMesh_Curvature(tol, 1e9f, 1e9f, &p, 0, 100, 0, 100, true);
         }},
        {"CurvatureCtrl",
         &GUI_NURBS_Surface::CreateCurvatureMesh,
         {"0.05", "0.7", "0.9"},
         true,
         [](CNURBS_Surface& s, CPointSet& p) {
             s.Extract.PointMesh_Curvature(0.05f, 0.7f, 0.9f, &p, 0, 100, 0, 100, true);
         }},
        // A typed default still follows each surface.
        {"CurvatureCtrlDefault",
         &GUI_NURBS_Surface::CreateCurvatureMesh,
         {"1e9", "0.7", "0.9"},
         true,
         [](CNURBS_Surface& s, CPointSet& p) {
             // The typed 1e9 is not used as a tolerance: the reference works it out from the
             // diagonal, while 0.7 and 0.9 are taken as typed.
             const float tol = static_cast<float>((s.GetMax() - s.GetMin()).Mag() / 500.0);
             s.Extract.PointMesh_Curvature(tol, 0.7f, 0.9f, &p, 0, 100, 0, 100, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each row, since the state holds until it is changed again.
        h.SetCtrl(c.ctrl);
        for (const std::string& arg : c.args)
            vuz_app.PushArgument(CZPK_String(arg.c_str()));
        // One argument left afterwards proves that the handler took exactly its own: none for
        // Curvature, three for CurvatureCtrl.
        vuz_app.PushArgument(CZPK_String("11")); // a spare, which no row takes
        h.Launch<GUI_NURBS_Surface>(c.member);
        EXPECT_EQ(h.ArgumentsLeft(), 1);
        // A spare left in the queue would be read as the first argument of the next row.
        while (vuz_app.ArgumentCount() > 0)
            vuz_app.PopArgument();
        EXPECT_TRUE(h.Errors().empty());
        const auto made = Results<CPointSet>();
        ASSERT_EQ(made.size(), 2u);
        ExpectAllReleased();
        CNURBS_Surface* sources[] = {a, b};
        for (int i = 0; i < 2; ++i) {
            CPointSet expected = Working();
            c.reference(*sources[i], expected);
            EXPECT_GT(expected.GetNumPts(), 0);
            EXPECT_EQ(PointsOf(*made[static_cast<std::size_t>(i)]), PointsOf(expected));
        }
        // The two surfaces serve all rows, so only the results are removed; the next row again
        // expects exactly two.
        for (CPointSet* p : made)
            delete p;
    }
    // The last row leaves Ctrl on.
    h.SetCtrl(false);

    // The "25" stays unread because the selection is refused before the count is asked.
    EXPECT_EQ(Run(&GUI_NURBS_Surface::CreateRandomMesh, {"25"}), 1); // two surfaces: help only
    EXPECT_EQ(Made(), 0u);
    b->SetSelected(false);
    EXPECT_EQ(Run(&GUI_NURBS_Surface::CreateRandomMesh, {"25"}), 0);
    const auto random = Results<CPointSet>();
    ASSERT_EQ(random.size(), 1u);
    // The positions are random, so only the number of points is compared.
    EXPECT_EQ(random[0]->GetNumPts(), 25);
    EXPECT_EQ(random[0]->GetRenderSize(), 1);
}

// A plain point mesh whose operation throws leaves its point set released, not locked for good.
TEST_F(SurfaceExtraction, AThrowingPlainMeshReleasesItsPointSet)
{
    Bumped();
    h.SetCtrl(true);
    // With Ctrl on, the 0 is read as the tolerance, and the operation fails on it after the point
    // set has been made.
    EXPECT_EQ(Run(&GUI_NURBS_Surface::CreateCurvatureMesh, {"0", "1", "1"}), 0);
    h.SetCtrl(false);
    EXPECT_EQ(h.Errors().size(), 1u);
    // The point set stays in the model after the failure; what matters is that its lock is gone.
    EXPECT_EQ(Results<CPointSet>().size(), 1u);
    ExpectAllReleased();
}

} // namespace

} // namespace gui_surface_extract_test
