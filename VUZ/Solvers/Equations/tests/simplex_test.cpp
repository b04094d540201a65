// Numerical workspace and the downhill simplex.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "VUZ/Solvers/VUZ_NumericalRecipes.h"
#include "solvers_test_support.h"

namespace {

int g_evaluations = 0;

float Bowl(float* x)
{
    ++g_evaluations;
    return (x[1] - 1.0f) * (x[1] - 1.0f) + (x[2] - 1.0f) * (x[2] - 1.0f) + 1.0f;
}
float Zero(float*)
{
    ++g_evaluations;
    return 0.0f;
}
float Seven(float*)
{
    ++g_evaluations;
    return 7.0f;
}

// A two-dimensional simplex with its values.
struct Simplex {
    Simplex(const float (&vertices)[3][2], float (*f)(float*))
    {
        p = VUZ::NR_matrix(1, 3, 1, 2);
        y = VUZ::NR_vector(1, 3);
        for (int i = 1; i <= 3; ++i) {
            p[i][1] = vertices[i - 1][0];
            p[i][2] = vertices[i - 1][1];
            if (f)
                y[i] = f(p[i]);
        }
    }
    ~Simplex()
    {
        VUZ::NR_free_vector(y, 1, 3);
        VUZ::NR_free_matrix(p, 1, 3, 1, 2);
    }
    float** p;
    float* y;
};

} // namespace

TEST(NumericalWorkspace, OffsetRangesAndContiguousRows)
{
    float* v = VUZ::NR_vector(1, 7);
    for (int i = 1; i <= 7; ++i)
        v[i] = static_cast<float>(i);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(v[i], static_cast<float>(i));
    VUZ::NR_free_vector(v, 1, 7);

    // Ranges need not start at 1.
    float* w = VUZ::NR_vector(-3, 3);
    for (int i = -3; i <= 3; ++i)
        w[i] = static_cast<float>(i);
    EXPECT_EQ(w[-3] + w[3], 0.0f);
    VUZ::NR_free_vector(w, -3, 3);

    float** m = VUZ::NR_matrix(1, 7, 1, 6);
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(m[i + 1] - m[i], 6);
    EXPECT_EQ(&m[7][6] - &m[1][1], 6 * 7 - 1); // one block, row after row
    for (int i = 1; i <= 7; ++i)
        for (int j = 1; j <= 6; ++j)
            m[i][j] = static_cast<float>(10 * i + j);
    EXPECT_EQ(m[7][6], 76.0f);
    VUZ::NR_free_matrix(m, 1, 7, 1, 6);
}

TEST(NumericalWorkspace, AllocationFailureThrowsAndTheProcessGoesOn)
{
    struct Case {
        int countdown; // which allocation of NR_matrix fails
        const char* text;
    } cases[] = {
        {0, "allocation failure 1 in matrix()"},
        {1, "allocation failure 2 in matrix()"},
    };
    for (auto& k : cases) {
        VUZ::NR_SetAllocationFailure(k.countdown);
        testing::internal::CaptureStderr();
        solvers_test::ExpectFailure([] { VUZ::NR_matrix(1, 3, 1, 2); }, VUZ::ZPK_ALLOCATION_FAILURE, "", k.text);
        const std::string err = testing::internal::GetCapturedStderr();
        VUZ::NR_SetAllocationFailure(-1);
        EXPECT_EQ(err, std::string("Numerical Recipes run-time error...\n") + k.text + "\n");
        EXPECT_EQ(err.find("...now exiting to system..."), std::string::npos);
    }

    VUZ::NR_SetAllocationFailure(0);
    testing::internal::CaptureStderr();
    solvers_test::ExpectFailure([] { VUZ::NR_vector(1, 4); }, VUZ::ZPK_ALLOCATION_FAILURE, "",
                                "allocation failure in vector()");
    testing::internal::GetCapturedStderr();
    VUZ::NR_SetAllocationFailure(-1);

    // The simplex sums fail inside the minimiser: the exception reaches the caller.
    const float start[3][2] = {{0, 0}, {0.1f, 0}, {0, 0.1f}};
    Simplex s(start, Bowl);
    int nfunk = 0;
    VUZ::NR_SetAllocationFailure(0);
    testing::internal::CaptureStderr();
    solvers_test::ExpectReason([&] { VUZ::NR_amoeba(s.p, s.y, 2, 1e-6f, Bowl, &nfunk); }, VUZ::ZPK_ALLOCATION_FAILURE);
    testing::internal::GetCapturedStderr();
    VUZ::NR_SetAllocationFailure(-1);

    // And afterwards everything works again.
    float* v = VUZ::NR_vector(1, 2);
    VUZ::NR_free_vector(v, 1, 2);
}

TEST(DownhillSimplex, ConvergesOnABowl)
{
    const float start[3][2] = {{0, 0}, {0.1f, 0}, {0, 0.1f}};
    Simplex s(start, Bowl);
    g_evaluations = 0;
    int nfunk = -1;
    VUZ::NR_amoeba(s.p, s.y, 2, 1e-6f, Bowl, &nfunk);
    EXPECT_NEAR(s.p[1][1], 1.0f, 2e-3f);
    EXPECT_NEAR(s.p[1][2], 1.0f, 2e-3f);
    EXPECT_NEAR(s.y[1], 1.0f, 1e-5f);
    EXPECT_LT(nfunk, 5000);
    EXPECT_GT(nfunk, 0);
    // Vertex 1 is the best of all.
    EXPECT_LE(s.y[1], s.y[2]);
    EXPECT_LE(s.y[1], s.y[3]);
    // The count follows the evaluations made (the recipe's own bookkeeping).
    EXPECT_LE(nfunk, g_evaluations + 1);
}

TEST(DownhillSimplex, BudgetAndImmediateStops)
{
    const float start[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    int nfunk = -1;

    // 0/0 never meets the tolerance: the run ends silently on its budget.
    Simplex zero(start, Zero);
    VUZ::NR_amoeba(zero.p, zero.y, 2, 1e-6f, Zero, &nfunk);
    EXPECT_EQ(nfunk, 5000);

    // A constant non-zero function converges on the first pass without an evaluation.
    Simplex seven(start, Seven);
    g_evaluations = 0;
    VUZ::NR_amoeba(seven.p, seven.y, 2, 1e-6f, Seven, &nfunk);
    EXPECT_EQ(nfunk, 0);
    EXPECT_EQ(g_evaluations, 0);

    // Equal lowest values: the last of them becomes the best vertex.
    Simplex ties(start, nullptr);
    ties.y[1] = 2;
    ties.y[2] = 1;
    ties.y[3] = 1;
    VUZ::NR_amoeba(ties.p, ties.y, 2, 10.0f, Seven, &nfunk);
    EXPECT_EQ(nfunk, 0);
    EXPECT_EQ(ties.y[1], 1.0f);
    EXPECT_EQ(ties.p[1][1], 0.0f);
    EXPECT_EQ(ties.p[1][2], 1.0f);
    EXPECT_EQ(ties.y[3], 2.0f);
    EXPECT_EQ(ties.p[3][1], 0.0f);
    EXPECT_EQ(ties.p[3][2], 0.0f);
}

TEST(DownhillSimplex, TrialReplacesOnlyWhenBetter)
{
    const float start[3][2] = {{0, 0}, {2, 0}, {0, 2}};
    Simplex s(start, Bowl);
    float* psum = VUZ::NR_vector(1, 2);
    psum[1] = 2;
    psum[2] = 2;
    // Reflecting vertex 1 (0, 0) through the opposite face lands on (2, 2), whose value equals
    // y[1] = 3: not strictly better, so the vertex stays.
    const float y = VUZ::NR_amotry(s.p, s.y, psum, 2, Bowl, 1, -1.0f);
    EXPECT_EQ(y, 3.0f);
    EXPECT_EQ(s.p[1][1], 0.0f);
    // Half-way contraction towards the face gives (0.5, 0.5): better, so it replaces vertex 1.
    const float c = VUZ::NR_amotry(s.p, s.y, psum, 2, Bowl, 1, 0.5f);
    EXPECT_EQ(c, 1.5f);
    EXPECT_EQ(s.p[1][1], 0.5f);
    EXPECT_EQ(s.p[1][2], 0.5f);
    EXPECT_EQ(s.y[1], 1.5f);
    EXPECT_EQ(psum[1], 2.5f);
    VUZ::NR_free_vector(psum, 1, 2);
}
