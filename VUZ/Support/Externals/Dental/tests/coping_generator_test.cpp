// The coping generator: parameters and the override file, the input copies and handed-over
// outputs, the offset rule, and whole constructions on the synthetic die.
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/Support/Externals/Dental/CopingGenerator.h"
#include "VUZ/Support/Externals/Dental/tests/coping_test_access.h"
#include "testing/meshes/dental_fixtures.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "testing/shell_home.h"
#include "testing/expect_throw.h"
#include "testing/new_entities.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace coping_generator_test {

using namespace VUZ;
using dental_test::PHeader;
using dental_test::THeader;
using vuz_test::Catch;


namespace {

using Access = CCopingGeneratorTestAccess;

// Stands in for the folder the generator takes its settings from, so that a test decides whether a
// parameter override is named. Declared before the generator in each test that uses it, it
// outlives that generator.
struct Home {
    shell_test::ShellHome home;
    // Call this before constructing the generator: the tests read the parameters straight after
    // construction, so a setting written later would come too late for them.
    void Override(const std::string& file)
    {
        home.Write("CopingParams.ini", "[Debug]\nParamsOverrideFile=" + file + "\n");
    }
};

// A snapshot of the generator's settings. Read, kDefaults and the override cases fill it by
// position, so a field inserted or moved here shifts the values in all three, and neighbouring
// floats would swap without a compile error.
struct Params {
    float ct, pt, cl, pl, cd, pd, angle, tool, excl;
    int iters, exp, depth;
    bool smooth;
};

// The getters are listed in the field order of Params, not in that of the generator: both
// thicknesses, both lands, both distances, then the rest.
Params Read(const CCopingGenerator& g)
{
    return {g.GetCementThickness(), g.GetCopingThickness(), g.GetCementFixedLand(), g.GetCopingFixedLand(),
            g.GetCementFixedDist(), g.GetCopingFixedDist(), g.GetWaxCollarAngle(), g.GetToolRadius(),
            g.GetBalloonExclusionRadius(), g.GetNumCollarSmoothingIterations(), g.GetCollarSmoothingExpansion(),
            g.GetCollarSmoothingExpDepth(), g.GetUseSmoothJoins()};
}

// Every field, a failure named by the parameter.
void ExpectParams(const Params& got, const Params& want)
{
    // Pointers to members let one loop compare all the float fields under readable names. A float
    // field added to Params goes unchecked until it is entered here as well.
    const std::pair<const char*, float Params::*> floats[] = {
        {"cement thickness", &Params::ct},       {"coping thickness", &Params::pt},
        {"cement fixed land", &Params::cl},      {"coping fixed land", &Params::pl},
        {"cement fixed distance", &Params::cd},  {"coping fixed distance", &Params::pd},
        {"wax collar angle", &Params::angle},    {"tool radius", &Params::tool},
        {"balloon exclusion radius", &Params::excl}};
    for (const auto& [name, field] : floats)
        EXPECT_FLOAT_EQ(got.*field, want.*field) << name;
    const std::pair<const char*, int Params::*> ints[] = {
        {"smoothing iterations", &Params::iters}, {"smoothing expansion", &Params::exp}, {"expansion depth", &Params::depth}};
    for (const auto& [name, field] : ints)
        EXPECT_EQ(got.*field, want.*field) << name;
    EXPECT_EQ(got.smooth, want.smooth);
}

// In field order: thicknesses 0.075 and 0.5, lands 0.5 and 0.1, distances 0.015 and 0.2, collar
// angle 45, tool radius 0.44, exclusion radius 0, then 0 iterations, expansion 3, depth 1 and no
// smooth joins.
const Params kDefaults = {0.075f, 0.5f, 0.5f, 0.1f, 0.015f, 0.2f, 45.0f, 0.44f, 0.0f, 0, 3, 1, false};

TEST(CopingGenerator, NewGeneratorHasTheDefaults)
{
    Home h;
    CCopingGenerator g;
    ExpectParams(Read(g), kDefaults);
    EXPECT_EQ(g.GetNumOfSubDivisions(), 10);
    // Minus one stands for no construction yet; a successful run replaces it with the index of the
    // first point that belongs to the outer part alone.
    EXPECT_EQ(g.GetInnerSurfaceIndex(), -1);
    const sCollarParams& c = g.GetCollarParams();
    // A start index of -1 means no collar. Zero would not do as the default, because equal start
    // and end indices ask for a collar all round the margin.
    EXPECT_EQ(c.marginStartIndex, -1);
    EXPECT_EQ(c.marginEndIndex, -1);
    EXPECT_EQ(c.collarHeight, 0.0f);
    const sBalloonThickeningParams& b = g.GetBalloonThickeningParams();
    EXPECT_EQ(b.extraThickness + b.marginIncludeDist + b.smoothDist + b.includeDist, 0.0f);
    EXPECT_FALSE(g.TakeCopingModel());
    EXPECT_FALSE(g.TakeLimitingSurface());
}

// The values a to f go, in file order, to the first six fields of Params. Reading ends at the
// first bad value: those before it stay applied and those after it keep their defaults. With b at
// -0.6, only a's 0.1 arrives and the coping thickness remains 0.5. Smooth joins are switched on
// and the warning is given even when reading stops early.
TEST(CopingGenerator, OverrideFileAppliesOnlyWhenTheSettingNamesIt)
{
    // The flag named says whether the settings point to the file; the file itself is written in
    // every case. So the "key empty" case shows that a parameter file merely lying in the folder
    // has no effect.
    struct Case {
        const char* name;
        const char* text;
        bool named;
        Params want;
        bool warned;
    } cases[] = {
        {"applied", "a 0.1\nb 0.6\nc 0.4\nd 0.2\ne 0.02\nf 0.3\n", true,
         {0.1f, 0.6f, 0.4f, 0.2f, 0.02f, 0.3f, 45.0f, 0.44f, 0.0f, 0, 3, 1, true}, true},
        {"key empty", "a 0.1\nb 0.6\nc 0.4\nd 0.2\ne 0.02\nf 0.3\n", false, kDefaults, false},
        {"negative stops", "a 0.1 b -0.6 c 0.4 d 0.2 e 0.02 f 0.3", true,
         {0.1f, 0.5f, 0.5f, 0.1f, 0.015f, 0.2f, 45.0f, 0.44f, 0.0f, 0, 3, 1, true}, true},
        {"unreadable stops", "a 0.1 b 0.6 c x d 0.2", true,
         {0.1f, 0.6f, 0.5f, 0.1f, 0.015f, 0.2f, 45.0f, 0.44f, 0.0f, 0, 3, 1, true}, true},
        {"not finite stops", "a 0.1 b 0.6 c 0.4 d 1e60 e 0.02 f 0.3", true,
         {0.1f, 0.6f, 0.4f, 0.1f, 0.015f, 0.2f, 45.0f, 0.44f, 0.0f, 0, 3, 1, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh home for each case keeps the setting written by one case from reaching the next.
        Home h;
        const std::string file = h.home.File("params.txt");
        h.home.Write("params.txt", c.text);
        if (c.named)
            h.Override(file);
        vuz_test::OutputCapture out;
        CCopingGenerator g;
        ExpectParams(Read(g), c.want);
        // Counting to exactly one also catches a warning that is given twice for a single
        // generator.
        const bool warned = std::count(out.warnings.begin(), out.warnings.end(),
                                       "Coping parameters overridden from " + file) == 1;
        EXPECT_EQ(warned, c.warned);
    }
    // A named file that does not exist changes nothing.
    Home h;
    // The setting is present but its file is not, so this differs from the "key empty" case, where
    // the file exists and nothing names it.
    h.Override(h.home.File("missing.txt"));
    CCopingGenerator g;
    ExpectParams(Read(g), kDefaults);
}

// The inputs are free entities: named, private to the generator, in no model list.
TEST(CopingGenerator, InputsAreNamedPrivateCopies)
{
    Home h;
    CTriangulation first(static_cast<THeader*>(nullptr)), second(static_cast<THeader*>(nullptr));
    dental_test::MakeDie(first);
    dental_test::MakeUnitCap(second);
    // Kept to show that setting the input leaves the caller's mesh as it was.
    const CPoint3f before = second.get_Pts(5);
    vuz_test::NewEntities made;
    {
        CCopingGenerator g;
        Access a{g};
        g.SetPrepModel(&first);
        // The second call replaces the copy made by the first, which the point count below
        // confirms: it must be that of the second mesh.
        g.SetPrepModel(&second);
        EXPECT_TRUE(made.Collect().empty());
        ASSERT_TRUE(a.Prep());
        EXPECT_NE(a.Prep().Get(), &second);
        EXPECT_STREQ(a.Prep()->GetName().GetString(), "prep_surface");
        EXPECT_EQ(a.Prep()->GetNumPts(), second.GetNumPts());
        EXPECT_EQ(second.get_Pts(5), before);

        CPointSet margin(static_cast<PHeader*>(nullptr));
        dental_test::MakeMargin(margin);
        g.SetMarginLine(&margin);
        g.SetWaxMarginLine(&margin);
        g.SetWaxModel(&first);
        EXPECT_TRUE(made.Collect().empty());
        EXPECT_STREQ(a.Margin()->GetName().GetString(), "marginline");

        // Nulls are refused and the copies held stay.
        CTriangulation* held = a.Prep().Get();
        // The raw addresses are noted so that the check after the refused calls proves the same
        // copies are still held, not merely equal ones.
        CPointSet* heldLine = a.Margin().Get();
        // Both overloads are tried, the raw pointer that is copied and the Working holder that is
        // taken over. Each must throw with the setter's own parameter name, and before it lets go
        // of the copy it holds.
        const struct {
            const char* param;
            std::function<void()> call;
        } nulls[] = {
            {"pPrepModel", [&] { g.SetPrepModel(nullptr); }},
            {"pWaxModel", [&] { g.SetWaxModel(nullptr); }},
            {"pMarginLine", [&] { g.SetMarginLine(nullptr); }},
            {"pWaxMarginLine", [&] { g.SetWaxMarginLine(nullptr); }},
            {"pPrepModel", [&] { g.SetPrepModel(Working<CTriangulation>(nullptr)); }},
            {"pMarginLine", [&] { g.SetMarginLine(Working<CPointSet>(nullptr)); }},
        };
        for (const auto& n : nulls) {
            SCOPED_TRACE(n.param);
            const vuz_test::Thrown t = Catch(n.call);
            EXPECT_TRUE(t.thrown);
            EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
            EXPECT_EQ(t.Param(), n.param);
        }
        EXPECT_EQ(a.Prep().Get(), held);
        EXPECT_EQ(a.Margin().Get(), heldLine);

        // A free entity handed over is held as it is, without a copy, under the input's name.
        Working<CTriangulation> given;
        dental_test::MakeDie(*given);
        // The address has to be taken before the move, since the holder is empty afterwards.
        // Finding the same address inside the generator proves that no copy was made.
        CTriangulation* const givenMesh = given.Get();
        g.SetPrepModel(std::move(given));
        EXPECT_FALSE(given);
        EXPECT_EQ(a.Prep().Get(), givenMesh);
        EXPECT_STREQ(givenMesh->GetName().GetString(), "prep_surface");
        EXPECT_TRUE(made.Collect().empty());
    }
    EXPECT_TRUE(made.Collect().empty());
}

// Each half leaves out one input. The exception carries the name the input has inside the
// generator, "marginline" or "prep_surface", and not the setter's parameter name such as
// "pMarginLine".
TEST(CopingGenerator, ConstructionNeedsPreparationAndMargin)
{
    Home h;
    CTriangulation die(static_cast<THeader*>(nullptr));
    dental_test::MakeDie(die);
    CPointSet margin(static_cast<PHeader*>(nullptr));
    dental_test::MakeMargin(margin);
    {
        CCopingGenerator g;
        g.SetPrepModel(&die);
        vuz_test::NewEntities made;
        const vuz_test::Thrown t = Catch([&] { g.ConstructCoping(); });
        EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
        EXPECT_EQ(t.Param(), "marginline");
        // The refusal comes before any output is made, so nothing is left behind in the model.
        EXPECT_TRUE(made.Collect().empty());
        EXPECT_FALSE(g.TakeCopingModel());
    }
    CCopingGenerator g;
    g.SetMarginLine(&margin);
    const vuz_test::Thrown t = Catch([&] { g.ConstructCoping(); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "prep_surface");
}

// A flat 4 x 4 grid with normals +z and the given squared margin distance per point.
void Plate(CTriangulation& t, float s)
{
    // Four squares a side give 25 points, numbered row by row in fives. The extra point data must
    // be allocated before f1, the squared distance, and p1, the normal, can be written.
    tri_test::Build(t, tri_test::Grid(4, 4, {}));
    t.AllocPtx();
    for (int i = 0; i < t.GetNumPts(); ++i) {
        t.get_Ptx(i).f1 = s;
        t.get_Ptx(i).p1 = CPoint3f(0, 0, 1);
    }
}

// The arguments 0.25, 0.05 and 0.3 are the full thickness, the fixed distance and the fixed land.
// Up to 0.3 from the margin the offset stays at 0.05, then it rises linearly and reaches 0.25 at
// distance 1. At distance 0.65 the share is 0.35 / 0.7 = 0.5, so the offset is 0.05 + 0.5 * 0.2 =
// 0.15.
TEST(CopingGenerator, OffsetRisesFromTheFixedLandToTheFullThickness)
{
    Home h;
    CCopingGenerator g;
    Access a{g};
    // The first member is a squared distance, as f1 holds it: 0.01 means 0.1 from the margin,
    // still on the fixed land, and 4.0 means 2, past the end of the rise.
    struct Case {
        float s;
        double offset;
    } cases[] = {
        {0.65f * 0.65f, 0.05 + 0.35 / 0.7 * 0.2},
        {0.3f * 0.3f, 0.05},
        {0.01f, 0.05},
        {0.0f, 0.05},
        {1.0f, 0.25},
        {4.0f, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        CTriangulation t(static_cast<THeader*>(nullptr));
        Plate(t, c.s);
        ASSERT_TRUE(a.BuildSurface(&t, 0.25f, 0.05f, 0.3f, false));
        EXPECT_NEAR(t.get_Ptx(7).f2, c.offset, 1e-6);
        // The plate starts flat at z = 0 with normals +z, so the height of a moved point is its
        // offset.
        EXPECT_NEAR(t.get_Pts(7).z, c.offset, 1e-6);
    }
    // Without extra point data there is nothing to offset along.
    CTriangulation bare(static_cast<THeader*>(nullptr));
    tri_test::Build(bare, tri_test::Grid(2, 2, {}));
    EXPECT_FALSE(a.BuildSurface(&bare, 0.25f, 0.05f, 0.3f, false));
}

TEST(CopingGenerator, BalloonThickeningNearTheMargin)
{
    Home h;
    CCopingGenerator g;
    Access a{g};
    // Grid point (i, j) is j * 5 + i; (0, 0) is raised and near the margin, (4, 4) raised but far.
    const auto prepare = [](CTriangulation& t) {
        // Full thickness and fixed distance are both 0.25 in the calls below, so the ordinary
        // offset is the same everywhere and a height other than 0.25 comes from the thickening
        // alone.
        Plate(t, 0.5f);
        t.get_Ptx(0).i2 = 1;
        t.get_Ptx(24).i2 = 1;
        t.get_Ptx(24).f1 = 0.9f;
    };
    {
        // Extra thickness 0: nothing marked changes, nothing is thickened.
        CTriangulation t(static_cast<THeader*>(nullptr));
        prepare(t);
        ASSERT_TRUE(a.BuildSurface(&t, 0.25f, 0.25f, 0.3f, true));
        for (int i = 0; i < t.GetNumPts(); ++i)
            EXPECT_FLOAT_EQ(t.get_Pts(i).z, 0.25f);
        // With no extra thickness the clearing of far marks is skipped too: point 24 keeps its
        // mark here but loses it in the next run.
        EXPECT_EQ(t.get_Ptx(0).i2, 1);
        EXPECT_EQ(t.get_Ptx(24).i2, 1);
    }
    g.SetBalloonExtraThickness(0.1f);
    // The limit 0.6 lies between the f1 values of the two marked points, 0.5 at point 0 and 0.9 at
    // point 24, so only point 0 remains a centre of thickening.
    g.SetBalloonMarginIncludeDist(0.6f);
    g.SetBalloonSmoothDist(2.0f);
    CTriangulation t(static_cast<THeader*>(nullptr));
    prepare(t);
    ASSERT_TRUE(a.BuildSurface(&t, 0.25f, 0.25f, 0.3f, true));
    EXPECT_NEAR(t.get_Pts(0).z, 0.35, 1e-6);
    EXPECT_EQ(t.get_Ptx(24).i2, 0); // beyond the margin include distance: mark cleared
    // The extra 0.1 fades linearly with the distance from the marked point and is gone at 2.0.
    // Point 1 is one unit away and gets half, for a height of 0.30; point 6 lies on the diagonal
    // at 1.414 and gets about 0.029.
    EXPECT_NEAR(t.get_Pts(1).z, 0.25 + 0.1 * (2.0 - 1.0) / 2.0, 1e-6);
    EXPECT_NEAR(t.get_Pts(6).z, 0.25 + 0.1 * (2.0 - std::sqrt(2.0)) / 2.0, 1e-6);
    EXPECT_FLOAT_EQ(t.get_Pts(2).z, 0.25f); // at the smooth distance: no share
    EXPECT_FLOAT_EQ(t.get_Pts(24).z, 0.25f);
    // Without a thickening request the marks stay.
    CTriangulation u(static_cast<THeader*>(nullptr));
    prepare(u);
    ASSERT_TRUE(a.BuildSurface(&u, 0.25f, 0.25f, 0.3f, false));
    EXPECT_EQ(u.get_Ptx(24).i2, 1);
}

TEST(CopingGenerator, MarginBandTypes)
{
    CTriangulation t(static_cast<THeader*>(nullptr));
    Plate(t, 1.0f);
    // Just under the limit of 1.0, while the other points sit exactly on it, so the test fails if
    // the comparison starts to include equality.
    t.get_Ptx(0).f1 = 0.999f;
    Access::TypeMarginBand(t);
    // Only the triangles at point 0 are in the band; squared distance exactly 1.0 is outside it.
    for (int k = 0; k < t.GetNumTris(); ++k) {
        const CTriangle& tr = t.get_Tris(k);
        // Corners are pointers into the mesh's point array, so comparing one with the start of the
        // array asks whether it is point 0. One corner in the band is enough for type 9, the type
        // the next test hands to RemoveUndercut.
        const bool atZero = tr.get_pt1() == t.get_Pts() || tr.get_pt2() == t.get_Pts() || tr.get_pt3() == t.get_Pts();
        EXPECT_EQ(tr.get_type(), atZero ? 9 : 8) << k;
    }
}

TEST(CopingGenerator, RemoveUndercutStraightensTheBand)
{
    Home h;
    CCopingGenerator g;
    EXPECT_EQ(Catch([&] { g.RemoveUndercut(nullptr, 9); }).Param(), "tri");

    // A strip of 8 x 2 squares, its middle row sunk: normals +z, so the sunk points lie inside the
    // straight segments between the two long borders and rise onto them.
    CTriangulation t(static_cast<THeader*>(nullptr));
    tri_test::Build(t, tri_test::Grid(8, 2, {}));
    t.AllocPtx();
    for (int i = 0; i < t.GetNumPts(); ++i)
        t.get_Ptx(i).p1 = CPoint3f(0, 0, 1);
    // Rows hold nine points, so 9 to 17 is the middle row, including its two ends on the strip's
    // border.
    for (int i = 9; i < 18; ++i)
        t.set_Pts(i, t.get_Pts(i) + CPoint3f(0, 0, -0.5f));
    t.Modify.SetAllTypes(9);
    // The band's boundary is one closed loop here: nothing happens.
    g.RemoveUndercut(&t, 9);
    EXPECT_FLOAT_EQ(t.get_Pts(13).z, -0.5f);

    // A ring (an annulus) has two boundary lines.
    CTriangulation ring(static_cast<THeader*>(nullptr));
    // Three circles of 32 points at radii 2, 3 and 4, the middle one sunk to -0.5. Points 32 to 63
    // are the middle circle, and the inner and outer circles are the two separate boundary lines.
    tri_test::MeshData d;
    const int n = 32;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < n; ++i) {
            const double a = 2 * dental_test::kPi * i / n;
            const float r = 2.0f + j;
            d.pts.emplace_back(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)),
                               j == 1 ? -0.5f : 0.0f);
        }
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < n; ++i) {
            // The remainder joins the last point of a circle to its first: for i = 31 in the inner
            // band, a1 is 0 and b1 is 32. Without that the ring would stay open and have a single
            // boundary loop, like the strip.
            const int a0 = j * n + i, a1 = j * n + (i + 1) % n, b0 = a0 + n, b1 = a1 + n;
            d.tris.push_back({a0, a1, b1});
            d.tris.push_back({a0, b1, b0});
        }
    tri_test::Build(ring, d);
    ring.AllocPtx();
    // The normals are set by hand, so the test itself chooses which side counts as outwards; the
    // last part turns them round.
    for (int i = 0; i < ring.GetNumPts(); ++i)
        ring.get_Ptx(i).p1 = CPoint3f(0, 0, 1);
    ring.Modify.SetAllTypes(9);
    // Both borders lie at z = 0, so the straight segment across the band does too, and the sunk
    // circle rises by 0.5 along its normals. The borders must stay exactly where they are, and
    // each lifted point is marked in i4.
    g.RemoveUndercut(&ring, 9);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(ring.get_Pts(n + i).z, 0.0f, 1e-5) << i; // lifted onto the straight segment
        EXPECT_EQ(ring.get_Pts(i).z, 0.0f);
        EXPECT_EQ(ring.get_Ptx(n + i).i4, 1);
    }
    // Points that are not behind the segment stay: normals -z.
    for (int i = 0; i < ring.GetNumPts(); ++i)
        ring.get_Ptx(i).p1 = CPoint3f(0, 0, -1);
    // The first run lifted this circle to about 0, so it has to be sunk again. With normals -z the
    // same position now lies in front of the segment, not behind it, and must be left alone.
    for (int i = 0; i < n; ++i)
        ring.set_Pts(n + i, ring.get_Pts(n + i) + CPoint3f(0, 0, -0.5f));
    g.RemoveUndercut(&ring, 9);
    EXPECT_FLOAT_EQ(ring.get_Pts(n).z, -0.5f);
}

} // namespace

} // namespace coping_generator_test
