// The cut band through the open edge of a mesh.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Support/Externals/Dental/CutTrisGenerator.h"
#include "testing/expect_throw.h"
#include "testing/new_entities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace cut_tris_test {

using namespace VUZ;
using vuz_test::Catch;

namespace {

using Header = CParallelLinkListHeader<CTriangulation>;

// A sphere of radius 5 keeping the triangles whose corners all pass the test.
template <class Keep>
void SpherePart(CTriangulation& out, Keep keep)
{
    CTriangulation sphere(static_cast<Header*>(nullptr));
    sphere.Create.Sphere(CPoint3f(0, 0, 0), 5.0f, 3);
    for (int i = 0; i < sphere.GetNumTris(); ++i) {
        CTriangle& t = sphere.get_Tris(i);
        t.set_flag(keep(*t.get_pt1()) && keep(*t.get_pt2()) && keep(*t.get_pt3()));
    }
    sphere.Extract.FlaggedTriangles(&out);
}

// The upper half: one open loop on the circle of radius 5 in z = 0.
void Cup(CTriangulation& out)
{
    SpherePart(out, [](const CPoint3f& p) { return p.z >= 0.0f; });
}

float Radius(const CPoint3f& p) { return std::sqrt(p.x * p.x + p.y * p.y); }

TEST(CutTris, GeneratorsAreListedWhileTheyLive)
{
    const auto& list = CParallelLinkListElement<CCutTrisGenerator>::m_GlobalListHeader;
    const int before = list.m_count;
    {
        CCutTrisGenerator gen;
        CCutTrisGenerator copy(gen);
        EXPECT_EQ(list.m_count, before + 2);
    }
    EXPECT_EQ(list.m_count, before);
}

TEST(CutTris, OnlyOneOpenLoopMakesABand)
{
    CCutTrisGenerator gen;
    CTriangulation closed(static_cast<Header*>(nullptr)), band(static_cast<Header*>(nullptr));
    closed.Create.Sphere(CPoint3f(0, 0, 0), 5.0f, 2);
    SpherePart(band, [](const CPoint3f& p) { return std::fabs(p.z) <= 3.0f; });
    for (CTriangulation* mesh : {&closed, &band}) {
        CTriangulation out(static_cast<Header*>(nullptr));
        out.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 0);
        gen.CreateCutTris(mesh, 0.5f, 1.0f, 1.0f, 0.1f, 0.2f, &out);
        EXPECT_EQ(out.GetNumPts(), 6);
        EXPECT_EQ(out.GetNumTris(), 8);
    }
    CTriangulation out(static_cast<Header*>(nullptr));
    EXPECT_EQ(Catch([&] { gen.CreateCutTris(nullptr, 0, 1, 1, 0.1f, 0.2f, &out); }).Param(), "mesh");
    EXPECT_EQ(Catch([&] { gen.CreateCutTris(&band, 0, 1, 1, 0.1f, 0.2f, nullptr); }).Param(), "out");
}

TEST(CutTris, ShortVerticalBandAndFlatFlange)
{
    CCutTrisGenerator gen;
    CTriangulation cup(static_cast<Header*>(nullptr));
    Cup(cup);

    // below + above under one step: two sections, at -below and +above, straight up.
    CTriangulation band(static_cast<Header*>(nullptr));
    gen.CreateCutTris(&cup, 0.0f, 0.3f, 0.2f, 0.1f, 1.0f, &band);
    ASSERT_GT(band.GetNumTris(), 0);
    std::set<float> levels;
    for (int i = 0; i < band.GetNumPts(); ++i) {
        levels.insert(band.get_Pts(i).z);
        EXPECT_NEAR(Radius(band.get_Pts(i)), 5.0f, 1e-4f) << i;
    }
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_NEAR(*levels.begin(), -0.3f, 1e-6f);
    EXPECT_NEAR(*levels.rbegin(), 0.2f, 1e-6f);

    // A step that gives no count (a flat box's zero, a negative, NaN, or one too fine to count)
    // makes one step as well.
    for (const float step : {0.0f, -1.0f, std::nanf(""), 1e-12f}) {
        SCOPED_TRACE(step);
        CTriangulation one(static_cast<Header*>(nullptr));
        gen.CreateCutTris(&cup, 0.0f, 0.3f, 0.2f, 0.1f, step, &one);
        EXPECT_EQ(one.GetNumPts(), band.GetNumPts());
        EXPECT_EQ(one.GetNumTris(), band.GetNumTris());
    }

    // A quarter turn lays the band flat, reaching outwards.
    CTriangulation flange(static_cast<Header*>(nullptr));
    gen.CreateCutTris(&cup, static_cast<float>(2.0 * std::atan(1.0)), 1.0f, 2.0f, 0.1f, 1.0f, &flange);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < flange.GetNumPts(); ++i) {
        EXPECT_NEAR(flange.get_Pts(i).z, 0.0f, 1e-5f);
        lo = std::min(lo, Radius(flange.get_Pts(i)));
        hi = std::max(hi, Radius(flange.get_Pts(i)));
    }
    EXPECT_NEAR(lo, 4.0f, 1e-2f);
    EXPECT_NEAR(hi, 7.0f, 1e-2f);
}

TEST(CutTris, SelectionFormMakesTwentyRowsAndUnlocksThem)
{
    CTriangulation* cup = new CTriangulation();
    Cup(*cup);
    cup->SetSelected(true);
    cup->Unlock();
    {
        vuz_test::NewEntities fresh;
        CCutTrisGenerator().CreateCutTris();
        const std::vector<CTriangulation*> made = fresh.Of<CTriangulation>();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->LockedBy(), nullptr);
        // The single-precision step 0.2 goes 19 times into 4: rows 4 / 19 apart, 20 of them.
        std::set<long> levels;
        for (int i = 0; i < made[0]->GetNumPts(); ++i)
            levels.insert(std::lround(made[0]->get_Pts(i).z * 1e4f));
        EXPECT_EQ(levels.size(), 20u);
    }
    delete cup;
}

} // namespace

} // namespace cut_tris_test
