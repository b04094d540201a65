// Polynomial roots, Cholesky factorisations, one-dimensional root finders and minimiser, numerical
// derivative, Jacobi eigen decomposition and LU decomposition. All indices are 0-based; plain matrix
// arguments are arrays of row pointers and their sizes are not checked.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CZPK_Matrix;
class CZPK_Matrix_Base;
template <class T>
class CZPK_Array_Base;

class VUZ_API CSolvers {
public:
    // f(x, data): the caller's data pointer is handed through unchanged.
    using Function = double (*)(double x, void* data);
    using Function1 = double (*)(double x);

    // Real roots of c[0] + c[1]x + c[2]x^2 into s[2]; the count of roots written (a double root
    // counts twice).
    static int SolveQuadric(double* c, double* s);
    // Real roots of c[0] + ... + c[3]x^3 into s[3]; the count of roots written.
    static int SolveCubic(double* c, double* s);

    // A = L L^T. 0 on success, 1 as soon as a diagonal sum is <= 0. L's diagonal goes to p,
    // its other entries below the diagonal of a (see each form for its storage).
    static int CholeskyDecomp(double** a, int n, double* p);
    // Column i only in rows below i + (k1 - 1)(k2 + 1).
    static int CholeskyDecompSparse(double** a, int n, double* p, int k1, int k2);
    // Half bandwidth w, input read from the lower triangle.
    static int CholeskyDecompBanded(double** a, int n, double* p, int w);
    // Row i holds w + 1 entries: a[i][0] = (i, i), a[i][d] = (i, i + d); becomes L(i + d, i).
    static int CholeskyDecompCompressed(double** a, int n, double* p, int w);
    // As CholeskyDecompBanded on the matrix type; 1 for a non-square matrix (p untouched).
    static int CholeskyDecomposition_Banded(CZPK_Matrix_Base& a, CZPK_Array_Base<double>& p, int w);

    // Illinois false position on a bracket.
    static double FalsePosition(Function f, double xLeft, double xRight, double tol, int maxIter, void* data);
    static double Bisection(Function f, double xLeft, double xRight, double tol, int maxIter, void* data);
    // Minimum of g in the bracket (ax, bx, cx); g there is returned, its abscissa through xmin.
    // No iteration limit: the caller supplies a bracket and a reachable tolerance.
    static double GoldenSectionSearch(Function1 g, double ax, double bx, double cx, double tol, double* xmin);
    // f'(x) by Ridders' extrapolation from the initial step h.
    static double CentralDifference(Function f, double x, double h, void* data);
    static double NewtonRaphson(Function f, double x0, double h, double tol, int maxIter, void* data);
    static double Secant(Function f, double x1, double x2, double tol, int maxIter, void* data);

    // Eigenvalues into d (unsorted), eigenvectors in the columns of v; destroys the strict upper
    // triangle of a.
    static void EigenUsingJacobi(float** a, int n, float* d, float** v, int* nrot);
    // Crout LU with implicit partial pivoting. 0 on success, 1 for an all-zero row.
    static int LUDecomp(CZPK_Matrix& a, int n, int* indx, double* d);
    // Solves with the factor of LUDecomp; b is the right-hand side on entry and the solution on exit.
    static void LUbackSubs(CZPK_Matrix& a, int n, int* indx, double* b);
};

} // namespace VUZ
