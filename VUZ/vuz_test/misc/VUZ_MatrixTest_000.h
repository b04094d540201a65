// Dense matrices and row and column vectors on small integer examples with exact results: products,
// transposes, extraction, both inverses, set and scale, sums, conversions and copies. Every
// comparison is exact; a failed one writes its message on the test channel, prints the objects
// involved and the test goes on.
#pragma once

#include "VUZ/Containers/Matrix/VUZ_Matrix.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"

namespace vuz_matrixtest {

using VUZ::CZPK_Matrix;
using VUZ::CZPK_Matrix_Base;

// Row by row through the matrix's own element access.
template <class Matrix>
void Fill(Matrix& m, const double (&values)[3][3])
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = values[i][j];
}

// Reports at most one message per row of the matrix.
inline void CheckEvery(const CZPK_Matrix& m, double value, const char* message)
{
    for (int i = 0; i < m.GetNumRows(); ++i)
        for (int j = 0; j < m.GetNumCols(); ++j)
            if (m[i][j] != value) {
                VUZ::Output.TestOut(message);
                break;
            }
}

// Stops at the first element that differs.
template <class V, class Expected>
bool VectorElementsMatch(const V& v, int count, Expected expected)
{
    for (int i = 0; i < count; ++i)
        if (v[i] != expected(i))
            return false;
    return true;
}

// A failed check: its message on the test channel, then the two objects printed.
template <class P1, class P2>
void ReportIf(bool failed, const char* message, const P1& first, const P2& second)
{
    if (!failed)
        return;
    VUZ::Output.TestOut(message);
    first.DebugOut();
    second.DebugOut();
}

template <class A, class B>
void ReportTransposed(const A& transposed, const B& source, const char* message)
{
    const bool same = transposed.GetNumElems() == source.GetNumElems() &&
                      VectorElementsMatch(transposed, transposed.GetNumElems(), [&](int i) { return source[i]; });
    ReportIf(!same, message, transposed, source);
}

struct sVectorTexts {
    const char* conversions;
    const char* comparison;
    const char* copy;
    const char* set;
    const char* transpose;
    const char* multiplication;
    const char* addition;
    const char* subtraction;
};

// The same eight steps for columns and for rows: from and to the matrix of one column (row) that
// holds 1, 2, 3, copy, set, transpose, scale, add and subtract.
template <class Vec, class Transposed>
void VectorSteps(bool column, const sVectorTexts& texts)
{
    using VUZ::Output;
    CZPK_Matrix source(column ? 3 : 1, column ? 1 : 3);
    for (int i = 0; i < 3; ++i)
        (column ? source[i][0] : source[0][i]) = i + 1;
    Vec C(source);
    CZPK_Matrix W1(C);
    ReportIf(W1 != source, texts.conversions, source, W1);
    ReportIf(source != CZPK_Matrix_Base(C), texts.comparison, source, C);
    Vec C2(C);
    ReportIf(C != C2, texts.copy, C, C2);
    Vec E(5);
    E.Set(4.0);
    if (!VectorElementsMatch(E, 5, [](int) { return 4.0; })) {
        Output.TestOut(texts.set);
        E.DebugOut();
    }
    Transposed R(E.GetTransposed());
    ReportTransposed(R, E, texts.transpose);
    Vec F(4);
    for (int i = 0; i < 4; ++i)
        F[i] = i + 1;
    Vec H(F * 2.0);
    ReportIf(!VectorElementsMatch(H, F.GetNumElems(), [&](int i) { return F[i] + F[i]; }), texts.multiplication, F, H);
    Vec J(F + F);
    ReportIf(J != H, texts.addition, H, J);
    J -= F;
    ReportIf(J != F, texts.subtraction, F, J);
}

} // namespace vuz_matrixtest

void CMisc_tests::VUZ_MatrixTest_000()
{
    using namespace vuz_matrixtest;
    using VUZ::CZPK_Matrix_Col;
    using VUZ::CZPK_Matrix_Col_Base;
    using VUZ::CZPK_Matrix_Row;
    using VUZ::CZPK_Matrix_Row_Base;
    using VUZ::Output;

    CZPK_Matrix_Col c(3);
    c[0] = 1;
    c[1] = 2;
    c[2] = 3;
    CZPK_Matrix_Row r(3);
    r[0] = 5;
    r[1] = 7;
    r[2] = 9;
    CZPK_Matrix_Base M(3, 3);
    Fill(M, {{5, 7, 9}, {10, 14, 18}, {15, 21, 27}});

    // 1, 2: outer and inner product.
    CZPK_Matrix_Base P(c * r);
    if (P != M) {
        Output.TestOut("column * row failed");
        c.DebugOut();
        r.DebugOut();
        M.DebugOut();
        P.DebugOut();
    }
    const double d = r * c;
    if (d != 46.0) {
        Output.TestOut("row * column failed");
        Output.DebugOut("%lf", d);
    }

    CZPK_Matrix_Base T(3, 3);
    Fill(T, {{5, 10, 15}, {7, 14, 21}, {9, 18, 27}});

    // 3, 4: transposes.
    CZPK_Matrix_Base U1(M.GetTransposed());
    ReportIf(U1 != T, "Get transpose failed", U1, T);
    CZPK_Matrix_Base U2(T);
    U2.Transpose();
    ReportIf(U2 != M, "Transpose failed", U2, M);

    // 5, 6: every element against its column and its row.
    for (int j = 0; j < T.GetNumCols(); ++j) {
        const CZPK_Matrix_Col_Base column(T.ExtractCol(j));
        for (int i = 0; i < T.GetNumRows(); ++i)
            if (T[i][j] != column[i])
                Output.TestOut("Column extraction failed");
    }
    for (int i = 0; i < T.GetNumRows(); ++i) {
        const CZPK_Matrix_Row_Base row(T.ExtractRow(i));
        for (int j = 0; j < T.GetNumCols(); ++j)
            if (T[i][j] != row[j])
                Output.TestOut("Row extraction failed");
    }

    CZPK_Matrix A;
    A.CheckSpace(3, 3);
    Fill(A, {{2, 1, 0}, {-2, -1, 1}, {2, 0, -4}});
    CZPK_Matrix B;
    B.CheckSpace(3, 3);
    Fill(B, {{2, 2, 0.5}, {-3, -4, -1}, {1, 1, 0}});
    CZPK_Matrix I;
    I.CheckSpace(3, 3);
    Fill(I, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});

    // 7, 8, 9: product and both inverses.
    CZPK_Matrix X(A * B);
    ReportIf(X != I, "Matrix multiplication failed", X, I);
    CZPK_Matrix Y(A.GetInverted());
    ReportIf(Y != B, "Matrix Get Inverted failed", Y, B);
    CZPK_Matrix Z(A);
    Z.Invert();
    ReportIf(Z != B, "Matrix Invert failed", Z, B);

    // 10 to 13: set, scale, add, subtract; four rows by two columns.
    CZPK_Matrix S(4, 2);
    S.Set(2.0);
    CheckEvery(S, 2.0, "Set function failed");
    CZPK_Matrix K(S * 2.0);
    CheckEvery(K, 4.0, "Scale function failed");
    CZPK_Matrix L(S + S);
    ReportIf(L != K, "Matrix addition failed", L, K);
    L += S;
    L -= K;
    ReportIf(L != S, "Matrix subtraction failed", L, S);

    // 14 to 21: columns; 22 to 29: rows.
    VectorSteps<CZPK_Matrix_Col, CZPK_Matrix_Row>(
        true,
        {"Matrix/Column conversions failed", "Matrix/Column comparison failed", "Column copy constructor failed",
         "Column Set function failed", "Column transpose function failed", "Column multiplication function failed",
         "Column addition function failed", "Column subtraction function failed"});
    VectorSteps<CZPK_Matrix_Row, CZPK_Matrix_Col>(
        false, {"Matrix/row conversions failed", "Matrix/row comparison failed", "row copy constructor failed",
                "Row Set function failed", "Row transpose function failed", "Row multiplication function failed",
                "Row addition function failed", "Row subtraction function failed"});
}
