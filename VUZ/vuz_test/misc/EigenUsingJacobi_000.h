// The Jacobi eigenvalues of a symmetric 4 x 4 matrix, required to the last bit of each float.
#pragma once

#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_Solvers.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"

// Copies a constant matrix into rows allocated on the heap, runs the solver once and compares the
// four eigenvalues by position, so the same values in another order fail as well.
void CMisc_tests::EigenUsingJacobi_000()
{
    static const float kA[4][4] = {
        {1.1f, 4.2f, 3.3f, -2.4f}, {4.2f, 1.1f, -1.2f, 2.3f}, {3.3f, -1.2f, 1.1f, 8.2f}, {-2.4f, 2.3f, 8.2f, 1.1f}};
    float** A = nullptr;
    float** V = nullptr;
    VUZ::Alloc2D<float>(A, 4, 4);
    VUZ::Alloc2D<float>(V, 4, 4);
    // The solver takes float**, to which a float[4][4] does not convert, hence the copy.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            A[i][j] = kA[i][j];
            V[i][j] = 0.0f;
        }
    float d[4] = {};
    int rotations = 0;
    VUZ::CSolvers::EigenUsingJacobi(A, 4, d, V, &rotations);
    // The four add up to the trace, 4 x 1.1 = 4.4, within rounding.
    if (d[0] != -10.170801f || d[1] != 9.540028f || d[2] != -0.15372406f || d[3] != 5.1844993f)
        VUZ::Output.TestOut("Eigen values using Jacobi failed");
    VUZ::Free2D(V, 4);
    VUZ::Free2D(A, 4);
}
