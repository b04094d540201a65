/*
 * Pins the random number helpers to exact values where the sequence is fixed and to ranges where
 * it is not. The exact results are built from the raw draws 41, 18467 and 6334 that follow seed 1,
 * divided by 32767, so the tests that rely on them reseed first or run on a fresh thread.
 */
#include "VUZ/Solvers/VUZ_Random.h"

#include <gtest/gtest.h>

#include <thread>

using namespace VUZ;

TEST(Random, GeneratorSequenceAndPointOrder)
{
    CRandom::SeedRandom(1);
    EXPECT_EQ(vuz_rand(), 41);
    EXPECT_EQ(vuz_rand(), 18467);
    EXPECT_EQ(vuz_rand(), 6334);

    // z takes the first draw, then y, then x.
    const CPoint3f a(0, 10, 100), b(1, 20, 300);
    CRandom::SeedRandom(1);
    const CPoint3f p = CRandom::GetRandomPt(a, b);
    EXPECT_EQ(p.z, static_cast<float>(100 + 200 * (41 / 32767.0)));
    EXPECT_EQ(p.y, static_cast<float>(10 + 10 * (18467 / 32767.0)));
    EXPECT_EQ(p.x, static_cast<float>(0 + 1 * (6334 / 32767.0)));
    CRandom::SeedRandom(1);
    EXPECT_TRUE(CRandom::GetRandomPt(a, b) == p);
}

TEST(Random, RangesOfFloatsAndIntegers)
{
    CRandom::SeedRandom(7);
    EXPECT_EQ(CRandom::GetRandomFloat(2.5f, 2.5f), 2.5f);
    int zeros = 0;
    for (int i = 0; i < 100000; ++i) {
        const int v = CRandom::GetRandomInt(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 10);
        const float f = CRandom::GetRandomFloat(0, 1);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        const int w = CRandom::GetRandomInt(-2, 2);
        ASSERT_GE(w, -2);
        ASSERT_LE(w, 2);
        // Draws strictly between -1 and 1 become 0, which is 2 of the 4 units from -2 to 2, hence
        // the expected share of 0.5.
        zeros += w == 0;
    }
    // Truncation toward zero gives 0 the weight of two neighbours.
    EXPECT_NEAR(zeros / 100000.0, 0.5, 0.01);
}

TEST(Random, EachThreadStartsAtSeedOne)
{
    CRandom::SeedRandom(12345);
    int first = -1;
    std::thread t([&] { first = vuz_rand(); });
    t.join();
    EXPECT_EQ(first, 41);
}

TEST(Random, OnlyTheFirstTimeSeededDrawSeeds)
{
    // Has to come before the reseeding: it uses up the one-time seeding, so its own value is
    // checked for range only.
    const float v = CRandom::RandomSeeded(-1, 1);
    EXPECT_GE(v, -1.0f);
    EXPECT_LE(v, 1.0f);
    CRandom::SeedRandom(1);
    EXPECT_EQ(CRandom::RandomSeeded(0, 32767), static_cast<float>(32767 * (41 / 32767.0)));
}
