#include "VUZ/Entities/PointSet/Modify/tests/modify_fixtures.h"
#include "VUZ/Solvers/VUZ_Random.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

using namespace VUZ;
using namespace modify_test;

TEST(PointSetNoise, UniformNoiseFromSeedOne)
{
    CPointSet ps = Loose();
    AddSection(ps, {A});
    ps.Modify.AddNoiseXYZ(0, 1, false);
    // The draws after seed 1 are 41, 18467, 6334, taken for z, y and x.
    EXPECT_EQ(ps.GetSection(0).get_Pts(0),
              CPoint3f(static_cast<float>(6334 / 32767.0), static_cast<float>(18467 / 32767.0),
                       static_cast<float>(41 / 32767.0)));

    CPointSet a = Loose(), b = Loose();
    for (CPointSet* p : {&a, &b}) {
        AddSection(*p, {A, B, C});
        AddSection(*p, {D});
        p->Modify.AddNoiseXYZ(0.1f, 0.5f, false);
    }
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(a.get_Pts(g), b.get_Pts(g));
        const CPoint3f base = g == 0 ? A : g == 1 ? B : g == 2 ? C : D;
        const CPoint3f d = a.get_Pts(g) - base;
        for (float v : {d.x, d.y, d.z}) {
            EXPECT_GE(v, 0.1f - 1e-6f);
            EXPECT_LE(v, 0.5f + 1e-6f);
        }
    }
}

TEST(PointSetNoise, GaussianFormsAreRepeatableAndFollowTheNormals)
{
    CPointSet a = Loose(), b = Loose();
    for (CPointSet* p : {&a, &b}) {
        AddSection(*p, {A, B});
        p->Modify.AddNoiseXYZGaussian(10, false);
    }
    EXPECT_EQ(a.get_Pts(1), b.get_Pts(1));
    EXPECT_NE(a.get_Pts(1), B);
    // Deviation 10 um: far below a millimetre.
    EXPECT_LT((a.get_Pts(1) - B).Mag(), 0.1f);

    CPointSet big = Loose();
    AddSection(big, {A});
    big.Modify.AddNoiseXYZGaussian(500, false);
    const CPoint3f d = big.get_Pts(0);
    for (float v : {d.x, d.y, d.z}) {
        EXPECT_GE(v, -1.0f);
        EXPECT_LT(v, 1.0f);
    }

    CPointSet n = Loose();
    AddSection(n, {A, B, C});
    n.CheckSpace(PTS_DATA_NMS);
    for (int i = 0; i < 3; ++i)
        n.GetSection(0).set_Nms(i, CPoint3f(0, 0, 1));
    n.Modify.AddNoiseNormal(10, false);
    const CPoint3f base[3] = {A, B, C};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(n.get_Pts(i).x, base[i].x);
        EXPECT_EQ(n.get_Pts(i).y, base[i].y);
        EXPECT_NE(n.get_Pts(i).z, 0.0f);
    }
}

TEST(PointSetNoise, RefusalsBeforeSeeding)
{
    CPointSet empty = Loose();
    for (auto op : {+[](CPointSet_Modify& m) { m.AddNoiseXYZ(0, 1, false); },
                    +[](CPointSet_Modify& m) { m.AddNoiseXYZGaussian(10, false); },
                    +[](CPointSet_Modify& m) { m.AddNoiseNormal(10, false); }})
        EXPECT_EQ(vuz_test::Catch([&] { op(empty.Modify); }).Param(), "m_pointSet.GetNumPts()");

    CPointSet ps = Loose();
    AddSection(ps, {A});
    const auto equal = vuz_test::Catch([&] { ps.Modify.AddNoiseXYZ(1, 1, false); });
    EXPECT_EQ(equal.reason, ZPK_INVALID_PARAMETER);
    EXPECT_EQ(equal.Param(), "min");
    EXPECT_TRUE(equal.Says("Min must be less than Max"));
    for (float sd : {0.5f, 501.0f}) {
        EXPECT_EQ(vuz_test::Catch([&] { ps.Modify.AddNoiseXYZGaussian(sd, false); }).Param(), "standard_deviation");
    }
    const auto noNms = vuz_test::Catch([&] { ps.Modify.AddNoiseNormal(10, false); });
    EXPECT_EQ(noNms.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(noNms.Param(), "m_pointSet.GetHead()->Nms");
    ps.CheckSpace(PTS_DATA_NMS);
    EXPECT_EQ(vuz_test::Catch([&] { ps.Modify.AddNoiseNormal(501, false); }).Param(), "standard_deviation");
    EXPECT_EQ(ps.get_Pts(0), A);

    // A refusal leaves the generator alone: the next draw is still the first after seed 1.
    vuz_srand(1);
    (void)vuz_test::Catch([&] { ps.Modify.AddNoiseXYZ(2, 1, true); });
    EXPECT_EQ(vuz_rand(), 41);
}
