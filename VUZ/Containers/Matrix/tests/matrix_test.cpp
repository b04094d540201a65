/*
 * Exercises the matrix, its row and column vectors and the plain-array routines through their
 * public interface. Failures are caught into a record whose reason and text are then compared, so
 * both the error kind and the reported location are pinned down. Small hand-computed matrices
 * supply the expected numbers, and byte strings built in memory stand in for files, either
 * seekable or as a pipe. Two tests also write text files to the temporary directory and read them
 * back.
 */
#include "VUZ/Containers/Matrix/VUZ_Matrix.h"
#include "testing/allocation_meter.h"
#include "testing/expect_throw.h"
#include "testing/matrix_values.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>

using namespace VUZ;
using suite_testing::MatrixOf;

namespace {

std::string CrcText(const sMD5CheckSumValue& v)
{
    // Local buffer; the returned std::string holds its own characters, so nothing refers to it
    // afterwards.
    char text[sMD5CheckSumValue::kTextSize];
    return v.ToText(text);
}

// The location part of an exception text ("" when it starts with the reason).
bool HasLocation(const std::string& text, const char* function)
{
    return text.rfind(std::string(function) + " IN Containers/Matrix/VUZ_Matrix", 0) == 0;
}

// A stream that cannot seek and delivers only the bytes it was given.
struct PipeBuf : std::streambuf {
    explicit PipeBuf(std::string bytes) : data(std::move(bytes))
    {
        // Set only after data holds the bytes, because moving a short string can change the
        // address of its characters. The get area is all there is: the inherited underflow reports
        // the end, and the inherited seek functions report failure.
        setg(data.data(), data.data(), data.data() + data.size());
    }
    std::string data;
};

// Lays the words out in the machine's own byte order, four bytes each, to build headers and
// deliberately broken forms.
std::string Bytes(std::initializer_list<int32_t> words)
{
    std::string s;
    for (int32_t w : words)
        s.append(reinterpret_cast<const char*>(&w), 4);
    return s;
}

} // namespace

TEST(Matrix, SizingCopyingAndTheirErrors)
{
    const CZPK_Matrix_Base empty;
    EXPECT_EQ(empty.GetNumRows(), 0);
    EXPECT_EQ(empty.GetNumCols(), 0);
    EXPECT_EQ(CrcText(empty.GetCRC()), "0xd98c1dd404b2008f980980e97e42f8ec");

    auto t = vuz_test::Catch([] { CZPK_Matrix_Base m(0, 3); });
    EXPECT_EQ(t.reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_TRUE(HasLocation(t.text, "VUZ::CZPK_Matrix_Base::CheckSpace")) << t.text;

    CZPK_Matrix m = MatrixOf(2, 2, {1, 2, 3, 4});
    t = vuz_test::Catch([&] { m.CheckSpace(2, 0); });
    EXPECT_EQ(t.reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(m.GetNumRows(), 2); // counts are checked first
    EXPECT_EQ(m[1][1], 4);

    CZPK_Matrix big(5, 5);
    big.Set(7);
    // Shrinking 25 sevens to 2 x 3 must give six zeros, not leftover sevens.
    big.CheckSpace(2, 3);
    EXPECT_TRUE(big == MatrixOf(2, 3, {0, 0, 0, 0, 0, 0}));

    t = vuz_test::Catch([&] { CZPK_Matrix_Base copy(empty); });
    EXPECT_EQ(t.reason, ZPK_INDEX_OUT_OF_RANGE);
    t = vuz_test::Catch([&] { m = CZPK_Matrix(); });
    // Unlike a refused size, a refused copy does not keep the old contents: the 2 x 2 values are
    // gone afterwards.
    EXPECT_EQ(t.reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(m.GetNumRows(), 0); // an empty source leaves the target empty

    CZPK_Matrix_Base self = MatrixOf(1, 1, {1});
    t = vuz_test::Catch([&] { self = self; });
    EXPECT_EQ(t.reason, ZPK_INVALID_OPERATION);
    EXPECT_EQ(t.text, "General Exception: Invalid Operation!"); // empty location
}

TEST(Matrix, CheckedAccessOfRowsAndElements)
{
    CZPK_Matrix m(2, 3);
    EXPECT_EQ(vuz_test::Catch([&] { m[2]; }).reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(vuz_test::Catch([&] { m[0][3]; }).reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(vuz_test::Catch([&] { m.ExtractRow(-1); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(vuz_test::Catch([&] { m.ExtractCol(3); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    // One element set at (1, 2) is then looked up as index 2 of row 1, index 1 of column 2 and (2,
    // 1) of the transpose, so swapped indices would show up.
    m[1][2] = 5;
    EXPECT_EQ(m.ExtractRow(1)[2], 5);
    EXPECT_EQ(m.ExtractCol(2)[1], 5);
    const CZPK_Matrix_Base t = m.GetTransposed();
    EXPECT_EQ(t.GetNumRows(), 3);
    EXPECT_EQ(t[2][1], 5);
    // The in-place form must agree with the returned one, including the change of shape from 2 x 3
    // to 3 x 2.
    m.Transpose();
    EXPECT_TRUE(m == t);
}

TEST(Matrix, ProductsCheckTheirShapes)
{
    struct Case {
        const char* name;
        CZPK_Matrix_Base (*call)();
        int rows, cols; // -1: ZPK_INVALID_OPERATION expected
    };
    // The operands are all zeros since only shapes matter here. The lambdas capture nothing, which
    // lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"3x1 * row4", [] { return CZPK_Matrix_Base(CZPK_Matrix(3, 1) * CZPK_Matrix_Row(4)); }, 3, 4},
        {"3x2 * row", [] { return CZPK_Matrix_Base(CZPK_Matrix(3, 2) * CZPK_Matrix_Row(4)); }, -1, 0},
        {"2x3 * 2x3", [] { return CZPK_Matrix_Base(CZPK_Matrix(2, 3) * CZPK_Matrix(2, 3)); }, -1, 0},
        {"2x3 * 3x4", [] { return CZPK_Matrix_Base(CZPK_Matrix(2, 3) * CZPK_Matrix(3, 4)); }, 2, 4},
        {"2x3 * col3", [] { return CZPK_Matrix_Base(CZPK_Matrix(2, 3) * CZPK_Matrix_Col(3)); }, 2, 1},
        {"2x3 * col2", [] { return CZPK_Matrix_Base(CZPK_Matrix(2, 3) * CZPK_Matrix_Col(2)); }, -1, 0},
        {"col3 * 1x2", [] { return CZPK_Matrix_Base(CZPK_Matrix_Col(3) * CZPK_Matrix(1, 2)); }, 3, 2},
        {"col3 * 2x2", [] { return CZPK_Matrix_Base(CZPK_Matrix_Col(3) * CZPK_Matrix(2, 2)); }, -1, 0},
        {"col2 * row3", [] { return CZPK_Matrix_Base(CZPK_Matrix_Col(2) * CZPK_Matrix_Row(3)); }, 2, 3},
        {"2x2 + 2x3", [] { return CZPK_Matrix_Base(CZPK_Matrix(2, 2) + CZPK_Matrix(2, 3)); }, -1, 0},
    };
    for (const Case& c : cases) {
        // A fresh result for each case, so a shape left by the previous product cannot satisfy the
        // checks.
        CZPK_Matrix_Base r;
        const auto t = vuz_test::Catch([&] { r = c.call(); });
        if (c.rows < 0) {
            EXPECT_EQ(t.reason, ZPK_INVALID_OPERATION) << c.name;
        } else {
            EXPECT_FALSE(t.thrown) << c.name << ": " << t.text;
            EXPECT_EQ(r.GetNumRows(), c.rows) << c.name;
            EXPECT_EQ(r.GetNumCols(), c.cols) << c.name;
        }
    }
    // The matrix-matrix refusal has an empty location; an empty product is refused by the sizing.
    EXPECT_EQ(vuz_test::Catch([] { CZPK_Matrix(2, 3) * CZPK_Matrix(2, 3); }).text,
              "General Exception: Invalid Operation!");
    // 0 x 0 times 0 x 0 has matching inner sizes, so the reason differs from that of a shape
    // mismatch.
    EXPECT_EQ(vuz_test::Catch([] { CZPK_Matrix() * CZPK_Matrix(); }).reason, ZPK_INDEX_OUT_OF_RANGE);

    const CZPK_Matrix a = MatrixOf(2, 2, {1, 2, 3, 4}), b = MatrixOf(2, 2, {5, 6, 7, 8});
    // For instance 1 x 5 + 2 x 7 = 19 at the top left and 3 x 6 + 4 x 8 = 50 at the bottom right.
    EXPECT_TRUE(CZPK_Matrix_Base(a * b) == MatrixOf(2, 2, {19, 22, 43, 50}));
    CZPK_Matrix_Col col(2);
    col[0] = 1;
    col[1] = -1;
    EXPECT_TRUE(CZPK_Matrix_Base(a * col) == MatrixOf(2, 1, {-1, -1}));
    CZPK_Matrix_Row row(3);
    row[0] = 1;
    row[1] = 2;
    row[2] = 3;
    const CZPK_Matrix tall = MatrixOf(3, 1, {1, 1, 2});
    // 1 x 1 + 2 x 1 + 3 x 2 = 9; the 3 x 1 matrix acts as a column, and the result is a plain
    // double.
    EXPECT_EQ(row * tall, 9);
    EXPECT_EQ(row * row.GetTransposed(), 14);
    EXPECT_EQ(vuz_test::Catch([&] { row* col; }).reason, ZPK_INVALID_OPERATION);
    // a + b - a is exactly b because small integers add without rounding, so the exact comparison
    // with b * 2.0 holds.
    CZPK_Matrix_Base sum = a;
    sum += b;
    sum -= a;
    sum *= 2.0;
    EXPECT_TRUE(sum == b * 2.0);
}

TEST(Matrix, EqualityIsExact)
{
    CZPK_Matrix m = MatrixOf(2, 2, {1, 2, 3, 4});
    EXPECT_TRUE(m == MatrixOf(2, 2, {1, 2, 3, 4}));
    // The same four values in another shape are not equal.
    EXPECT_FALSE(m == MatrixOf(1, 4, {1, 2, 3, 4}));
    m[0][1] = std::numeric_limits<double>::quiet_NaN();
    // A NaN differs from itself, so even comparing an object with itself must look at the elements
    // and give false.
    EXPECT_FALSE(m == m);
    EXPECT_TRUE(CZPK_Matrix_Row(CZPK_Matrix_Base(MatrixOf(1, 2, {1, 2}))) == MatrixOf(1, 2, {1, 2}));
    // Both hold two zeros; only the orientation makes them differ.
    EXPECT_FALSE(CZPK_Matrix_Col(2) == CZPK_Matrix(1, 2));
}

TEST(Matrix, BinaryFormRoundTripsAndRefusesCorruptCounts)
{
    const CZPK_Matrix m = MatrixOf(2, 3, {1, -2, 3.5, 4, 5, 6e300});
    std::stringstream s;
    EXPECT_TRUE(m.Export(s));
    const std::string bytes = s.str();
    // Two 4-byte counts, then 6 doubles of 8 bytes.
    ASSERT_EQ(bytes.size(), 8u + 48u);
    EXPECT_EQ(bytes.substr(0, 8), Bytes({2, 3}));
    // Copied out byte by byte since a char buffer must not be read as a double directly.
    double first = 0;
    std::memcpy(&first, bytes.data() + 8, 8);
    EXPECT_EQ(first, 1.0);

    CZPK_Matrix back;
    std::stringstream in(bytes);
    EXPECT_TRUE(back.Import(in));
    EXPECT_TRUE(back == m);
    EXPECT_TRUE(back.GetCRC() == m.GetCRC());

    std::stringstream e;
    EXPECT_TRUE(CZPK_Matrix().Export(e));
    EXPECT_EQ(e.str(), std::string(8, '\0'));
    // An empty matrix can be exported but not imported again: its zero counts have their own
    // reason, apart from the ZPK_GENERAL of the corrupt forms below.
    EXPECT_EQ(vuz_test::Catch([&] { back.Import(e); }).reason, ZPK_INDEX_OUT_OF_RANGE);

    struct Case {
        const char* name;
        std::string bytes;
        bool pipe;
    };
    // 60000 x 60000 is 3,600,000,000 elements, more than an int32 can hold, with only 8 bytes
    // behind the counts. The short forms carry 20 of the 32 bytes that 2 x 2 needs, and the last
    // one ends inside the 8 bytes of counts. The pipe variants repeat a case where the remaining
    // length cannot be found by seeking.
    const Case cases[] = {
        {"count -1", Bytes({-1, 2}), false},
        {"count 1e9", Bytes({2, 1000000000}), false},
        {"60000 x 60000 in 8 bytes", Bytes({60000, 60000, 0, 0}), false},
        {"60000 x 60000 through a pipe", Bytes({60000, 60000, 0, 0}), true},
        {"short data", Bytes({2, 2, 0, 0, 0, 0, 0}), false},
        {"short data through a pipe", Bytes({2, 2, 0, 0, 0, 0, 0}), true},
        {"no counts", std::string(5, '\0'), false},
    };
    for (const Case& c : cases) {
        // Starts with contents that no case encodes, so any partial import would be visible.
        CZPK_Matrix target = MatrixOf(1, 2, {7, 8});
        std::stringstream seekable(c.bytes);
        PipeBuf buf(c.bytes);
        std::istream pipe(&buf);
        std::istream& stream = c.pipe ? pipe : static_cast<std::istream&>(seekable);
        const auto t = vuz_test::Catch([&] { target.Import(stream); });
        EXPECT_EQ(t.reason, ZPK_GENERAL) << c.name;
        EXPECT_TRUE(HasLocation(t.text, "VUZ::CZPK_Matrix_Base::Import")) << c.name << ": " << t.text;
        EXPECT_TRUE(target == MatrixOf(1, 2, {7, 8})) << c.name; // unchanged
    }

    // A pipe with the whole form is read as well.
    PipeBuf buf(bytes);
    std::istream pipe(&buf);
    CZPK_Matrix fromPipe;
    EXPECT_TRUE(fromPipe.Import(pipe));
    EXPECT_TRUE(fromPipe == m);

    // Never opened, so writing to it fails and Export has to report that by its return value.
    std::ofstream failed;
    EXPECT_FALSE(m.Export(failed));
}

TEST(Matrix, TextForms)
{
    vuz_test::OutputCapture out;
    MatrixOf(2, 2, {1, 2.5, -3, 4}).DebugOut();
    const std::vector<std::string> expected = {"Matrix (size = 2 x 2)", "1.000000 2.500000", "-3.000000 4.000000"};
    EXPECT_EQ(out.debug, expected);

    out.Clear();
    MatrixOf(1, 2, {-1e300, 1}).DebugOut();
    ASSERT_EQ(out.debug.size(), 2u);
    // The %lf form of -1e300 has a sign, 301 digits and 7 characters of fraction; with the second
    // number the line is 318 characters, which fits here. The expected text comes from snprintf
    // because those digits are the binary value written out in full, not a 1 with zeros.
    char wide[400];
    std::snprintf(wide, sizeof wide, "%lf %lf", -1e300, 1.0);
    EXPECT_EQ(out.debug[1], wide);

    out.Clear();
    CZPK_Matrix_Row row(2);
    row[1] = 1.5;
    row.DebugOut();
    CZPK_Matrix_Col col(2);
    col[0] = 2;
    col.DebugOut();
    // A row prints on one line, a column prints one line per element; the elements never assigned
    // show the 0.0 from sizing.
    const std::vector<std::string> vectors = {"Row_Matrix (size = 2)", "0.000000 1.500000", "Col_Matrix (size = 2)",
                                              "2.000000", "0.000000"};
    EXPECT_EQ(out.debug, vectors);

    const std::string path = testing::TempDir() + "matrix_dump.txt";
    MatrixOf(2, 2, {1, 2.5, -3, 4}).DebugOut(CZPK_String(path.c_str()));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The file form differs from the debug form: its own header, no padding to six decimals and no
    // blank at the end of a line.
    EXPECT_EQ(text.str(), "Size: 2 x 2\n1 2.5\n-3 4\n");
    EXPECT_EQ(vuz_test::Catch([] { CZPK_Matrix(1, 1).DebugOut(CZPK_String("/no/such/dir/m.txt")); }).reason,
              ZPK_INVALID_PATH);
}

TEST(MatrixVector, ResizingZeroesEveryElement)
{
    CZPK_Matrix_Col v(3);
    v.Set(4);
    // Growing from 3 to 5 must clear the three old fours as well as the two new elements.
    v.CheckSpace(5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(v[i], 0.0) << i;
    v.Set(2);
    // Shrinking clears too, although the storage would already be large enough.
    v.CheckSpace(2);
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(v.GetMagnitude(), 0.0);

    CZPK_Matrix_Row r(2);
    r[0] = 3;
    r[1] = 4;
    // The square root of 9 + 16, exact in doubles.
    EXPECT_EQ(r.GetMagnitude(), 5.0);
    CZPK_Matrix_Row copy;
    copy = r;
    EXPECT_TRUE(copy == r);
    EXPECT_TRUE(copy.GetCRC() == r.GetCRC());
    std::stringstream form;
    EXPECT_TRUE(r.Export(form));
    // One 4-byte count and two doubles; a vector stores a single count where a matrix stores two.
    EXPECT_EQ(form.str().size(), 4u + 16u);
    // Begins with five elements to show that Import replaces the length instead of filling what is
    // there.
    CZPK_Matrix_Row back(5);
    EXPECT_TRUE(back.Import(form));
    EXPECT_TRUE(back == r);
    EXPECT_EQ(vuz_test::Catch([&] { copy += CZPK_Matrix_Row(3); }).reason, ZPK_INVALID_OPERATION);
    EXPECT_EQ(vuz_test::Catch([&] { copy.Copy(CZPK_Matrix(2, 2)); }).reason, ZPK_INVALID_OPERATION);
    EXPECT_EQ(vuz_test::Catch([&] { CZPK_Matrix_Col(CZPK_Matrix(2, 2)); }).reason, ZPK_INVALID_OPERATION);
    // The braces matter: with parentheses this would declare a function instead of a matrix.
    EXPECT_EQ(vuz_test::Catch([&] { CZPK_Matrix_Base m{CZPK_Matrix_Row()}; }).reason, ZPK_INDEX_OUT_OF_RANGE);
    const CZPK_Matrix_Base wide(r);
    EXPECT_EQ(wide.GetNumRows(), 1);
    EXPECT_EQ(wide.GetNumCols(), 2);
}

TEST(MatrixInverse, GaussJordanWithDeterminant)
{
    struct Case {
        CZPK_Matrix m, inverse;
        double det;
    };
    // The second case needs one row exchange, which turns the pivot product 1 into -1. In the
    // third the pivots are 1 and 8: subtracting -1 times row 0 from row 1 leaves 0 8, and 1 - 5 x
    // 0.125 gives the 0.375.
    const Case cases[] = {
        {MatrixOf(2, 2, {2, 0, 0, 4}), MatrixOf(2, 2, {0.5, 0, 0, 0.25}), 8},
        {MatrixOf(2, 2, {0, 1, 1, 0}), MatrixOf(2, 2, {0, 1, 1, 0}), -1},
        {MatrixOf(2, 2, {1, 5, -1, 3}), MatrixOf(2, 2, {0.375, -0.625, 0.125, 0.125}), 8}, // no exchange on a tie
    };
    for (const Case& c : cases) {
        double det = 0;
        const CZPK_Matrix_Base inv = c.m.GetInverted(&det);
        // Exact comparison works because every expected value is a binary fraction and no step
        // rounds.
        EXPECT_TRUE(inv == c.inverse);
        EXPECT_EQ(det, c.det);
        EXPECT_EQ(c.m.CalcDeterminant(), c.det);
    }
    CZPK_Matrix m = MatrixOf(2, 2, {2, 0, 0, 4});
    m.Invert();
    EXPECT_TRUE(m == MatrixOf(2, 2, {0.5, 0, 0, 0.25}));

    // The second row is twice the first: after the exchange the pivot 2 leaves 2 - 1 x 2 = 0 as
    // the next one. CalcDeterminant goes through the inversion, so it throws here as well instead
    // of returning 0.
    const CZPK_Matrix singular = MatrixOf(2, 2, {1, 2, 2, 4});
    for (const auto& t :
         {vuz_test::Catch([&] { singular.GetInverted(); }), vuz_test::Catch([&] { singular.CalcDeterminant(); })}) {
        EXPECT_EQ(t.reason, ZPK_INVALID_OPERATION);
        EXPECT_EQ(t.Param(), "");
        EXPECT_TRUE(t.text.ends_with(" Message - Could not find inverseGeneral Exception: Invalid Operation!"))
            << t.text;
        EXPECT_NE(t.text.find("VUZ::CZPK_Matrix_Base::GetInverted IN Containers/Matrix/VUZ_MatrixInverse"),
                  std::string::npos);
    }
    // The product of the pivots decides: 1e-5 ten times is 1e-50.
    CZPK_Matrix small(10, 10);
    // The matrix has full rank, yet by the ninth pivot the product is about 1e-45 and under the
    // 1e-40 limit.
    for (int i = 0; i < 10; ++i)
        small[i][i] = 1e-5;
    EXPECT_EQ(vuz_test::Catch([&] { small.GetInverted(); }).reason, ZPK_INVALID_OPERATION);
    EXPECT_EQ(vuz_test::Catch([] { CZPK_Matrix(2, 3).GetInverted(); }).reason, ZPK_INVALID_OPERATION);
    // Empty passes the square test, so it is refused by sizing and not as an invalid operation.
    EXPECT_EQ(vuz_test::Catch([] { CZPK_Matrix().CalcDeterminant(); }).reason, ZPK_INDEX_OUT_OF_RANGE);
}

TEST(MatrixOps, PlainArrays)
{
    double a0[3] = {4, 7, 2}, a1[3] = {3, 6, 1}, a2[3] = {2, 5, 3};
    double* a[3] = {a0, a1, a2};
    double i0[3], i1[3], i2[3];
    double* inv[3] = {i0, i1, i2};
    double det = 0;
    // A second copy of the input, needed because MatrixInverse overwrites a; it serves both the
    // determinant and the product check below.
    const double m[3][3] = {{4, 7, 2}, {3, 6, 1}, {2, 5, 3}};
    ASSERT_EQ(CMatrixOps::MatrixInverse(a, 3, inv, &det), 0);
    // The cofactors use whole numbers and give exactly 9, while the elimination divides by pivots
    // and may round, hence the tolerance.
    EXPECT_NEAR(det, CMatrixOps::CalcDeterminant(m), 1e-12);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(a[i][j], i == j ? 1.0 : 0.0, 1e-15); // a is left as the identity
            double s = 0;
            for (int k = 0; k < 3; ++k)
                s += m[i][k] * inv[k][j];
            // Multiplying the original by the inverse must give the identity, which also catches
            // an inverse with its rows in the wrong order.
            EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12);
        }

    double s0[2] = {1, 2}, s1[2] = {2, 4};
    double* s[2] = {s0, s1};
    EXPECT_EQ(CMatrixOps::MatrixInverse(s, 2, inv, &det), 1);
    // With n = 0 no row is touched, and det is set to 1, the product of no pivots; the singular
    // call before it left 0 there.
    EXPECT_EQ(CMatrixOps::MatrixInverse(s, 0, inv, &det), 0);
    EXPECT_EQ(det, 1.0);

    const double id[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double twoEqual[3][3] = {{1, 2, 3}, {1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(CMatrixOps::CalcDeterminant(id), 1.0);
    EXPECT_EQ(CMatrixOps::CalcDeterminant(twoEqual), 0.0);

    const std::string path = testing::TempDir() + "dump_matrix.txt";
    int r0[2] = {1, 2}, r1[2] = {3, 4};
    int* rows[2] = {r0, r1};
    CMatrixOps::DumpMatrix(CZPK_String(path.c_str()), rows, 2, 2);
    std::ifstream in(path);
    std::string l0, l1;
    std::getline(in, l0);
    std::getline(in, l1);
    // The trailing blank is part of the format, unlike in the text file of DebugOut.
    EXPECT_EQ(l0, "1 2 ");
    EXPECT_EQ(l1, "3 4 ");
}

TEST(Matrix, ImportOfATallMatrixTakesAboutItsFile)
{
    // 5000 x 1: each row is its own array, which the default memory step would give room for a
    // hundred more elements.
    std::string bytes(8, '\0');
    const int32_t shape[2] = {5000, 1};
    std::memcpy(&bytes[0], shape, 8);
    for (int i = 0; i < 5000; ++i) {
        const double v = i;
        bytes.append(reinterpret_cast<const char*>(&v), 8);
    }
    std::stringstream in(bytes);
    // Taken after the stream has its own copy of the bytes, so the difference covers the matrix
    // and not the input.
    const long long before = vuz_test::HeapInUse();
    CZPK_Matrix m;
    ASSERT_TRUE(m.Import(in));
    const long long held = vuz_test::HeapInUse() - before;
    // The form is 8 + 40000 bytes, so the limit is 640,128. Room for a hundred extra doubles in
    // each row would take about 4,000,000 bytes and fail, while the factor 16 leaves space for
    // each row's own object and heap overhead.
    EXPECT_LT(held, 16 * static_cast<long long>(bytes.size()));
    ASSERT_EQ(m.GetNumRows(), 5000);
    // Each value equals its row number, so the last one shows that the rows arrived complete and
    // in order.
    EXPECT_EQ(m[4999][0], 4999.0);
}
