// A 3 x 3 least-squares system whose solution is (1, 2, 3); the solution is printed, not checked.
#pragma once

#include "VUZ/Solvers/VUZ_LinearSystem.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/Misc/VUZ_Output.h"

// Hands the solver one equation at a time, a matrix row with its right-hand side, then solves and
// prints the solution column.
void CMisc_tests::LinearSystemTest_000()
{
    VUZ::CZPK_Matrix A(3, 3);
    const double rows[3][3] = {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            A[r][c] = rows[r][c];
    VUZ::CZPK_Matrix_Col b(3);
    // For (1, 2, 3) the rows give 1 + 2 + 3 = 6, 2 + 2 + 3 = 7 and 1 + 4 + 3 = 8.
    b[0] = 6;
    b[1] = 7;
    b[2] = 8;
    VUZ::CLinearSystem system(3, 1);
    for (int i = 0; i < 3; ++i)
        system.AddEquation(A.ExtractRow(i), b[i]);
    system.Solve();
    VUZ::CZPK_Matrix_Col solution = system.GetSolution(0);
    for (int i = 0; i < 3; ++i)
        VUZ::Output.DebugOut("%lf", solution[i]);
}
