/*
 * Implements dense matrices of doubles, stored as an array of row arrays, together with row and
 * column vectors. Sizing goes through the CheckSpace methods, which also set the elements to zero,
 * and the products add into those zeros. Binary operators work on a copy or a new result, while
 * compound ones change the object in place or replace its contents. Shape errors throw an
 * exception that carries a location text, whereas comparisons just return false. Matrices can also
 * be hashed, written to and read from a binary stream, and dumped as text.
 */
#include "VUZ/Containers/Matrix/VUZ_Matrix.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "platform/file/file_write.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <istream>
#include <ostream>
#include <vector>

// Explicit instantiations generate the array members for these two element types here. They stand
// outside the namespace, hence the full names.
template class VUZ::CZPK_Array_Base<VUZ::CZPK_Matrix_Base::CDataVector>;
template class VUZ::CZPK_Array<VUZ::CZPK_Matrix_Base::CDataVector>;
template class VUZ::CZPK_Array_Base<VUZ::CZPK_Matrix_Col_Base>;
template class VUZ::CZPK_Array<VUZ::CZPK_Matrix_Col_Base>;

namespace VUZ {

namespace {

// ZPK_INVALID_OPERATION with an empty location (self-copy, matrix-matrix product).
[[noreturn]] void ThrowInvalidOperationNoLocation() { throw CZPK_Exception(ZPK_INVALID_OPERATION, CZPK_String("")); }

// The format must consume exactly one double, as nothing else is passed.
void AppendFormatted(CZPK_String& s, const char* format, double v)
{
    // The 317 are a sign, 309 digits, the point and 6 decimals; a leading space in the format and
    // the terminator still fit.
    char buffer[400]; // "%lf" of the largest double needs 317 characters
    std::snprintf(buffer, sizeof buffer, format, v);
    s += buffer;
}

// Reads exactly `count` doubles. Grows only with the bytes the stream delivers, so a corrupt count
// cannot ask for a huge block.
bool ReadDoubles(std::istream& in, int64_t count, std::vector<double>& out)
{
    constexpr int64_t kPiece = 131072; // 1 MiB of doubles
    out.clear();
    int64_t done = 0;
    // A count of 0 skips the loop and succeeds with an empty vector.
    while (done < count) {
        // For 300000 doubles the pieces are 131072, 131072 and 37856.
        const int64_t n = count - done < kPiece ? count - done : kPiece;
        out.resize(static_cast<std::size_t>(done + n));
        in.read(reinterpret_cast<char*>(out.data() + done), static_cast<std::streamsize>(n * 8));
        // A short read ends the job with the partial data still in the vector, so callers must not
        // use it after false.
        if (in.gcount() != n * 8 || in.fail())
            return false;
        done += n;
    }
    return true;
}

// Bytes left in the stream, or -1 when it cannot tell.
int64_t BytesLeft(std::istream& in)
{
    // Streams that cannot seek report -1 here; the caller then relies on reading piece by piece.
    const std::istream::pos_type here = in.tellg();
    if (here == std::istream::pos_type(-1))
        return -1;
    in.seekg(0, std::ios::end);
    const std::istream::pos_type end = in.tellg();
    // The read position must be restored, or the caller would go on from the end of the stream.
    in.seekg(here);
    if (end == std::istream::pos_type(-1) || !in) {
        // A failed seek leaves the fail bit set, which would make the later reads fail too, so it
        // is cleared before going back.
        in.clear();
        in.seekg(here);
        return -1;
    }
    return static_cast<int64_t>(end - here);
}

} // namespace

// --- matrix ----------------------------------------------------------------------------------

CZPK_Matrix_Base::CZPK_Matrix_Base(int rows, int cols) { CheckSpace(rows, cols); }

// The source needs at least one row and one column, because Copy sizes the target through
// CheckSpace.
CZPK_Matrix_Base::CZPK_Matrix_Base(const CZPK_Matrix_Base& m) { Copy(m); }

// The new matrix starts empty, so the swap leaves the source empty.
CZPK_Matrix_Base::CZPK_Matrix_Base(CZPK_Matrix_Base&& m) noexcept { Swap(m); }

// Gives a 1 x n matrix; an empty vector throws in CheckSpace.
CZPK_Matrix_Base::CZPK_Matrix_Base(const CZPK_Matrix_Row_Base& row)
{
    const int n = row.GetNumElems();
    CheckSpace(1, n);
    for (int j = 0; j < n; ++j)
        Row(0)[j] = row[j];
}

// Gives an n x 1 matrix, with the same refusal of an empty vector.
CZPK_Matrix_Base::CZPK_Matrix_Base(const CZPK_Matrix_Col_Base& col)
{
    const int n = col.GetNumElems();
    CheckSpace(n, 1);
    for (int i = 0; i < n; ++i)
        Row(i)[0] = col[i];
}

void CZPK_Matrix_Base::Swap(CZPK_Matrix_Base& m) noexcept
{
    // Arrays hold no pointer into themselves; their bytes move as element blocks do.
    alignas(CZPK_Array<CDataVector>) unsigned char t[sizeof(CZPK_Array<CDataVector>)];
    // The temporary is raw bytes and not an array object, so no destructor runs on it and each
    // block of rows keeps exactly one owner.
    std::memcpy(t, static_cast<void*>(&m_rows), sizeof t);
    std::memcpy(static_cast<void*>(&m_rows), static_cast<void*>(&m.m_rows), sizeof t);
    std::memcpy(static_cast<void*>(&m.m_rows), t, sizeof t);
}

// Sizes the matrix and clears it, so old values do not survive. The smallest size is 1 x 1, and
// the check comes before any change.
void CZPK_Matrix_Base::CheckSpace(int rows, int cols)
{
    if (rows < 1 || cols < 1)
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Matrix_Base::CheckSpace");
    m_rows.CheckSpace(0);
    m_rows.CheckSpace(rows);
    for (int i = 0; i < rows; ++i) {
        Row(i).CheckSpace(cols);
        Row(i).Set(0.0);
    }
}

void CZPK_Matrix_Base::Reset() { m_rows.Reset(); }

void CZPK_Matrix_Base::Set(double v)
{
    for (int i = 0; i < GetNumRows(); ++i)
        Row(i).Set(v);
}

void CZPK_Matrix_Base::Copy(const CZPK_Matrix_Base& m)
{
    // Self-copy has to be stopped here, because the Reset below would wipe the source before it is
    // read.
    if (&m == this)
        ThrowInvalidOperationNoLocation();
    Reset();
    const int rows = m.GetNumRows(), cols = m.GetNumCols();
    CheckSpace(rows, cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            Row(i)[j] = m.Row(i)[j];
}

// The result is an independent copy, so changing it does not touch the matrix.
CZPK_Matrix_Row_Base CZPK_Matrix_Base::ExtractRow(int i) const
{
    if (i < 0 || i >= GetNumRows())
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Matrix_Base::ExtractRow");
    const int cols = GetNumCols();
    CZPK_Matrix_Row_Base r(cols);
    for (int j = 0; j < cols; ++j)
        r[j] = Row(i)[j];
    return r;
}

CZPK_Matrix_Col_Base CZPK_Matrix_Base::ExtractCol(int j) const
{
    if (j < 0 || j >= GetNumCols())
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Matrix_Base::ExtractCol");
    const int rows = GetNumRows();
    CZPK_Matrix_Col_Base c(rows);
    for (int i = 0; i < rows; ++i)
        c[i] = Row(i)[j];
    return c;
}

// Element (i, j) lands at (j, i): a 2 x 3 matrix becomes 3 x 2, and its element (0, 2) moves to
// (2, 0).
CZPK_Matrix_Base CZPK_Matrix_Base::GetTransposed() const
{
    const int rows = GetNumRows(), cols = GetNumCols();
    CZPK_Matrix_Base t(cols, rows);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            t.Row(j)[i] = Row(i)[j];
    return t;
}

const CZPK_Matrix_Base& CZPK_Matrix_Base::Transpose()
{
    CZPK_Matrix_Base t = GetTransposed();
    // The transposed copy is complete before the swap, so an exception while building it leaves
    // this matrix unchanged. The old rows are freed with the temporary.
    Swap(t);
    return *this;
}

CZPK_Matrix_Base& CZPK_Matrix_Base::operator*=(double s)
{
    const int rows = GetNumRows(), cols = GetNumCols();
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            Row(i)[j] *= s;
    return *this;
}

CZPK_Matrix_Base CZPK_Matrix_Base::operator*(double s) const
{
    CZPK_Matrix_Base r(*this);
    r *= s;
    return r;
}

CZPK_Matrix_Base& CZPK_Matrix_Base::operator+=(const CZPK_Matrix_Base& m)
{
    const int rows = GetNumRows(), cols = GetNumCols();
    // Shapes are compared before the first element changes, so a mismatch leaves this matrix as it
    // was.
    if (m.GetNumRows() != rows || m.GetNumCols() != cols)
        VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CZPK_Matrix_Base::operator +=");
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            Row(i)[j] += m.Row(i)[j];
    return *this;
}

CZPK_Matrix_Base& CZPK_Matrix_Base::operator-=(const CZPK_Matrix_Base& m)
{
    const int rows = GetNumRows(), cols = GetNumCols();
    if (m.GetNumRows() != rows || m.GetNumCols() != cols)
        VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CZPK_Matrix_Base::operator -=");
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            Row(i)[j] -= m.Row(i)[j];
    return *this;
}

// On a shape mismatch the exception names operator +=, because the check is made there.
CZPK_Matrix_Base CZPK_Matrix_Base::operator+(const CZPK_Matrix_Base& m) const
{
    CZPK_Matrix_Base r(*this);
    r += m;
    return r;
}

CZPK_Matrix_Base CZPK_Matrix_Base::operator-(const CZPK_Matrix_Base& m) const
{
    CZPK_Matrix_Base r(*this);
    r -= m;
    return r;
}

CZPK_Matrix_Base CZPK_Matrix_Base::operator*(const CZPK_Matrix_Base& b) const
{
    const int rows = GetNumRows(), inner = GetNumCols(), cols = b.GetNumCols();
    if (inner != b.GetNumRows())
        ThrowInvalidOperationNoLocation();
    CZPK_Matrix_Base r(rows, cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            // Starts at the zero that CheckSpace wrote. With row (1, 2) and column (3, 4) it goes
            // 0, 3, 11.
            double& s = r.Row(i)[j];
            for (int k = 0; k < inner; ++k)
                s += b.Row(k)[j] * Row(i)[k];
        }
    return r;
}

// Outer product, which needs this matrix to be a single column: the column (2, 3) times the row
// (4, 5) gives rows (8, 10) and (12, 15).
CZPK_Matrix_Base CZPK_Matrix_Base::operator*(const CZPK_Matrix_Row_Base& row) const
{
    if (GetNumCols() != 1)
        VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CZPK_Matrix_Base::operator *");
    const int rows = GetNumRows(), cols = row.GetNumElems();
    CZPK_Matrix_Base r(rows, cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            r.Row(i)[j] = Row(i)[0] * row[j];
    return r;
}

// Treats the vector as an n x 1 matrix, so the result is a matrix with one column, not a vector.
CZPK_Matrix_Base CZPK_Matrix_Base::operator*(const CZPK_Matrix_Col_Base& col) const
{
    const int rows = GetNumRows(), inner = GetNumCols();
    if (inner != col.GetNumElems())
        VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CZPK_Matrix_Base::operator *");
    CZPK_Matrix_Base r(rows, 1);
    for (int i = 0; i < rows; ++i) {
        double& s = r.Row(i)[0];
        for (int k = 0; k < inner; ++k)
            s += col[k] * Row(i)[k];
    }
    return r;
}

// The product is finished in a temporary before Copy resets this matrix, so the operand may be
// this matrix itself. The shape can change: 2 x 3 times 3 x 4 leaves 2 x 4.
CZPK_Matrix_Base& CZPK_Matrix_Base::operator*=(const CZPK_Matrix_Base& b)
{
    Copy(*this * b);
    return *this;
}

CZPK_Matrix_Base& CZPK_Matrix_Base::operator*=(const CZPK_Matrix_Row_Base& row)
{
    Copy(*this * row);
    return *this;
}

CZPK_Matrix_Base& CZPK_Matrix_Base::operator*=(const CZPK_Matrix_Col_Base& col)
{
    Copy(*this * col);
    return *this;
}

bool CZPK_Matrix_Base::operator==(const CZPK_Matrix_Base& m) const
{
    const int rows = GetNumRows(), cols = GetNumCols();
    if (m.GetNumRows() != rows || m.GetNumCols() != cols)
        return false;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            if (!(Row(i)[j] == m.Row(i)[j]))
                return false;
    return true;
}

// Hashes the element bytes row by row. The dimensions are not included, so a 1 x 6 and a 2 x 3
// matrix with the same values in row order give the same sum.
sMD5CheckSumValue CZPK_Matrix_Base::GetCRC() const
{
    CMD5CheckSum crc;
    const int rows = GetNumRows(), cols = GetNumCols();
    for (int i = 0; i < rows; ++i)
        crc.Append(Row(i).GetArray(), cols * static_cast<int>(sizeof(double)));
    return crc.CalculateCheckSum();
}

// Writes two 32-bit counts and then the rows in order, all in the machine's own byte order. A 2 x
// 3 matrix takes 8 + 48 = 56 bytes. Failure is reported by the return value, whereas Import
// throws.
bool CZPK_Matrix_Base::Export(std::ostream& out) const
{
    const int32_t rows = GetNumRows(), cols = GetNumCols();
    out.write(reinterpret_cast<const char*>(&rows), sizeof rows);
    out.write(reinterpret_cast<const char*>(&cols), sizeof cols);
    for (int i = 0; i < rows; ++i)
        out.write(reinterpret_cast<const char*>(Row(i).GetArray()), static_cast<std::streamsize>(cols) * 8);
    return !out.fail();
}

// Reads what Export wrote. The new matrix is built aside and swapped in last, so an exception
// leaves the old contents in place, though the stream has moved on.
bool CZPK_Matrix_Base::Import(std::istream& in)
{
    int32_t rows = 0, cols = 0;
    in.read(reinterpret_cast<char*>(&rows), sizeof rows);
    in.read(reinterpret_cast<char*>(&cols), sizeof cols);
    // One test covers both reads, since a failed stream stays failed.
    if (in.fail())
        VUZ_THROW(ZPK_GENERAL, "VUZ::CZPK_Matrix_Base::Import");
    // Negative counts read as unsigned are far above the limit.
    if (static_cast<uint32_t>(rows) >= 1000000000u || static_cast<uint32_t>(cols) >= 1000000000u)
        VUZ_THROW(ZPK_GENERAL, "VUZ::CZPK_Matrix_Base::Import");
    // Computed in 64 bits: with both counts below 1e9 the product stays under 1e18, and eight
    // times that still fits.
    const int64_t count = static_cast<int64_t>(rows) * cols;
    const int64_t left = BytesLeft(in);
    // Refuses an oversized header before any data is read. Bytes beyond the matrix are allowed, so
    // more data may follow it in the stream.
    if (left >= 0 && count * 8 > left)
        VUZ_THROW(ZPK_GENERAL, "VUZ::CZPK_Matrix_Base::Import");
    std::vector<double> data;
    if (!ReadDoubles(in, count, data))
        VUZ_THROW(ZPK_GENERAL, "VUZ::CZPK_Matrix_Base::Import");
    // A zero count passes the checks above with nothing to read, so it is refused here with the
    // error that CheckSpace would give.
    if (rows < 1 || cols < 1)
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Matrix_Base::CheckSpace");
    // The default memory step would give every row room for 100 more elements: a tall matrix
    // would take about a hundred times its file.
    CZPK_Matrix_Base m;
    // The step is set before CheckSpace so that it applies to the allocation made there, and
    // likewise for each row below.
    m.m_rows.SetMemStep(1);
    m.m_rows.CheckSpace(rows);
    for (int i = 0; i < rows; ++i) {
        CDataVector_Base& row = m.Row(i);
        row.SetMemStep(1);
        row.CheckSpace(cols);
        // Row i starts at element i * cols, so with 3 columns row 2 starts at 6. Copying all
        // columns makes a zero fill unnecessary.
        std::memcpy(row.GetArray(), data.data() + static_cast<int64_t>(i) * cols,
                    static_cast<std::size_t>(cols) * sizeof(double));
    }
    Swap(m);
    return true;
}

void CZPK_Matrix_Base::DebugOut() const
{
    const int rows = GetNumRows(), cols = GetNumCols();
    Output.DebugOut("Matrix (size = %d x %d)", rows, cols);
    for (int i = 0; i < rows; ++i) {
        CZPK_String line;
        for (int j = 0; j < cols; ++j)
            AppendFormatted(line, j == 0 ? "%lf" : " %lf", Row(i)[j]);
        Output.DebugOut("%s", line.GetString());
    }
}

void CZPK_Matrix_Base::DebugOut(const CZPK_String& fileName) const
{
    std::ostringstream os;
    const int rows = GetNumRows(), cols = GetNumCols();
    os << "Size: " << rows << " x " << cols << '\n';
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            if (j > 0)
                os << ' ';
            // Default stream format keeps six significant digits, unlike the six decimals of the
            // other dump: 1234567 appears as 1.23457e+06 here and as 1234567.000000 there.
            os << Row(i)[j];
        }
        os << '\n';
    }
    // The null test comes first, so the write is not attempted without a name. Both failures end
    // in the same exception.
    if (!fileName.GetString() || !platform::file::WriteWholeFile(fileName.GetString(), os.str()))
        VUZ_THROW(ZPK_INVALID_PATH, "VUZ::CZPK_Matrix_Base::DebugOut");
}

// Returns the stored row itself, so an assignment to m[i][j] changes the matrix.
CZPK_Matrix::CDataVector& CZPK_Matrix::operator[](int i) { return m_rows[i]; }
const CZPK_Matrix::CDataVector& CZPK_Matrix::operator[](int i) const { return m_rows[i]; }

// --- row and column vectors ------------------------------------------------------------------

void CZPK_Matrix_RC_Base::CheckSpace(int n)
{
    // The qualified name is needed, since a plain CheckSpace would call this method again without
    // end.
    CZPK_Array_Base<double>::CheckSpace(n);
    CZPK_Array<double>::Set(0.0);
}

// Euclidean length: (3, 4) gives 5, and an empty vector gives 0.
double CZPK_Matrix_RC_Base::GetMagnitude() const
{
    double s = 0.0;
    for (int i = 0; i < Count(); ++i)
        s += (*this)[i] * (*this)[i];
    return std::sqrt(s);
}

sMD5CheckSumValue CZPK_Matrix_RC_Base::GetCRC() const
{
    // An empty vector has no element 0 to take the address of, so null and a length of 0 are
    // passed.
    return detail::ArrayCRC(Count() > 0 ? &(*this)[0] : nullptr, static_cast<std::size_t>(Count()) * sizeof(double));
}

void CZPK_Matrix_RC_Base::CopyElems(const CZPK_Matrix_RC_Base& v)
{
    // CheckSpace below would zero the source in a self-copy. Here that case is quietly ignored,
    // whereas the matrix Copy throws.
    if (&v == this)
        return;
    const int n = v.Count();
    CheckSpace(n);
    for (int i = 0; i < n; ++i)
        (*this)[i] = v[i];
}

void CZPK_Matrix_RC_Base::Scale(double s)
{
    for (int i = 0; i < Count(); ++i)
        (*this)[i] *= s;
}

// Only the sign of the factor matters, its size is not used. The function text lets the exception
// name the operator that was called.
void CZPK_Matrix_RC_Base::Add(const CZPK_Matrix_RC_Base& v, double sign, const char* function)
{
    if (v.Count() != Count())
        VUZ_THROW(ZPK_INVALID_OPERATION, function);
    for (int i = 0; i < Count(); ++i) {
        if (sign > 0.0)
            (*this)[i] += v[i];
        else
            (*this)[i] -= v[i];
    }
}

// Sum of the pairwise products: (1, 2, 3) and (4, 5, 6) give 4 + 10 + 18 = 32.
double CZPK_Matrix_RC_Base::Inner(const CZPK_Matrix_RC_Base& v, const char* function) const
{
    if (v.Count() != Count())
        VUZ_THROW(ZPK_INVALID_OPERATION, function);
    double s = 0.0;
    for (int i = 0; i < Count(); ++i)
        s += (*this)[i] * v[i];
    return s;
}

bool CZPK_Matrix_RC_Base::SameElems(const CZPK_Matrix_RC_Base& v) const
{
    if (v.Count() != Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!((*this)[i] == v[i]))
            return false;
    return true;
}

void CZPK_Matrix_RC_Base::DebugLines() const
{
    CZPK_String line;
    for (int i = 0; i < Count(); ++i)
        AppendFormatted(line, i == 0 ? "%lf" : " %lf", (*this)[i]);
    Output.DebugOut("%s", line.GetString());
}

// Prints one line per element under a header, while DebugLines joins the elements into a single
// line.
void CZPK_Matrix_RC_Base::DebugColumn() const
{
    Output.DebugOut("Col_Matrix (size = %d)", Count());
    for (int i = 0; i < Count(); ++i)
        Output.DebugOut("%lf", (*this)[i]);
}

void CZPK_Matrix_Row_Base::Copy(const CZPK_Matrix_Base& m)
{
    // Checked before resizing, so a refused matrix leaves this vector's values alone.
    if (m.GetNumRows() != 1)
        VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CZPK_Matrix_Row_Base::Copy");
    const int n = m.GetNumCols();
    CheckSpace(n);
    for (int j = 0; j < n; ++j)
        (*this)[j] = m[0][j];
}

CZPK_Matrix_Col_Base CZPK_Matrix_Row_Base::GetTransposed() const
{
    CZPK_Matrix_Col_Base c(GetNumElems());
    for (int i = 0; i < GetNumElems(); ++i)
        c[i] = (*this)[i];
    return c;
}

CZPK_Matrix_Row_Base& CZPK_Matrix_Row_Base::operator*=(double s)
{
    Scale(s);
    return *this;
}

CZPK_Matrix_Row_Base CZPK_Matrix_Row_Base::operator*(double s) const
{
    CZPK_Matrix_Row_Base r(*this);
    r.Scale(s);
    return r;
}

CZPK_Matrix_Row_Base& CZPK_Matrix_Row_Base::operator+=(const CZPK_Matrix_Row_Base& v)
{
    Add(v, 1.0, "VUZ::CZPK_Matrix_Row_Base::operator +=");
    return *this;
}

CZPK_Matrix_Row_Base& CZPK_Matrix_Row_Base::operator-=(const CZPK_Matrix_Row_Base& v)
{
    Add(v, -1.0, "VUZ::CZPK_Matrix_Row_Base::operator -=");
    return *this;
}

// Works on a copy and calls Add directly, so a length mismatch is reported as operator + rather
// than +=.
CZPK_Matrix_Row_Base CZPK_Matrix_Row_Base::operator+(const CZPK_Matrix_Row_Base& v) const
{
    CZPK_Matrix_Row_Base r(*this);
    r.Add(v, 1.0, "VUZ::CZPK_Matrix_Row_Base::operator +");
    return r;
}

CZPK_Matrix_Row_Base CZPK_Matrix_Row_Base::operator-(const CZPK_Matrix_Row_Base& v) const
{
    CZPK_Matrix_Row_Base r(*this);
    r.Add(v, -1.0, "VUZ::CZPK_Matrix_Row_Base::operator -");
    return r;
}

// A row times a column is a plain number; the lengths must match.
double CZPK_Matrix_Row_Base::operator*(const CZPK_Matrix_Col_Base& col) const
{
    return Inner(col, "VUZ::CZPK_Matrix_Row_Base::operator *");
}

// Accepts an n x 1 matrix in place of a column vector and gives the same kind of sum.
double CZPK_Matrix_Row_Base::operator*(const CZPK_Matrix_Base& m) const
{
    if (m.GetNumCols() != 1 || m.GetNumRows() != GetNumElems())
        VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CZPK_Matrix_Row_Base::operator *");
    double s = 0.0;
    for (int i = 0; i < GetNumElems(); ++i)
        s += (*this)[i] * m[i][0];
    return s;
}

// Equal only to a 1 x n matrix with the same values; another shape gives false, not an exception.
bool CZPK_Matrix_Row_Base::operator==(const CZPK_Matrix_Base& m) const
{
    if (m.GetNumRows() != 1 || m.GetNumCols() != GetNumElems())
        return false;
    for (int j = 0; j < GetNumElems(); ++j)
        if (!((*this)[j] == m[0][j]))
            return false;
    return true;
}

void CZPK_Matrix_Row_Base::DebugOut() const
{
    Output.DebugOut("Row_Matrix (size = %d)", GetNumElems());
    DebugLines();
}

// The counterpart for columns: the matrix must be exactly one column wide.
void CZPK_Matrix_Col_Base::Copy(const CZPK_Matrix_Base& m)
{
    if (m.GetNumCols() != 1)
        VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CZPK_Matrix_Col_Base::Copy");
    const int n = m.GetNumRows();
    CheckSpace(n);
    for (int i = 0; i < n; ++i)
        (*this)[i] = m[i][0];
}

CZPK_Matrix_Row_Base CZPK_Matrix_Col_Base::GetTransposed() const
{
    CZPK_Matrix_Row_Base r(GetNumElems());
    for (int i = 0; i < GetNumElems(); ++i)
        r[i] = (*this)[i];
    return r;
}

CZPK_Matrix_Col_Base& CZPK_Matrix_Col_Base::operator*=(double s)
{
    Scale(s);
    return *this;
}

CZPK_Matrix_Col_Base CZPK_Matrix_Col_Base::operator*(double s) const
{
    CZPK_Matrix_Col_Base r(*this);
    r.Scale(s);
    return r;
}

CZPK_Matrix_Col_Base& CZPK_Matrix_Col_Base::operator+=(const CZPK_Matrix_Col_Base& v)
{
    Add(v, 1.0, "VUZ::CZPK_Matrix_Col_Base::operator +=");
    return *this;
}

CZPK_Matrix_Col_Base& CZPK_Matrix_Col_Base::operator-=(const CZPK_Matrix_Col_Base& v)
{
    Add(v, -1.0, "VUZ::CZPK_Matrix_Col_Base::operator -=");
    return *this;
}

CZPK_Matrix_Col_Base CZPK_Matrix_Col_Base::operator+(const CZPK_Matrix_Col_Base& v) const
{
    CZPK_Matrix_Col_Base r(*this);
    r.Add(v, 1.0, "VUZ::CZPK_Matrix_Col_Base::operator +");
    return r;
}

CZPK_Matrix_Col_Base CZPK_Matrix_Col_Base::operator-(const CZPK_Matrix_Col_Base& v) const
{
    CZPK_Matrix_Col_Base r(*this);
    r.Add(v, -1.0, "VUZ::CZPK_Matrix_Col_Base::operator -");
    return r;
}

// The matrix stands in for a row vector here, so it must have one row; the result is n x cols.
CZPK_Matrix_Base CZPK_Matrix_Col_Base::operator*(const CZPK_Matrix_Base& m) const
{
    if (m.GetNumRows() != 1)
        VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CZPK_Matrix_Col_Base::operator *");
    const int rows = GetNumElems(), cols = m.GetNumCols();
    CZPK_Matrix_Base r(rows, cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            r[i][j] = m[0][j] * (*this)[i];
    return r;
}

// Lengths need not match in an outer product, so there is no check. An empty vector on either side
// still throws, when the result matrix is sized.
CZPK_Matrix_Base CZPK_Matrix_Col_Base::operator*(const CZPK_Matrix_Row_Base& row) const
{
    const int rows = GetNumElems(), cols = row.GetNumElems();
    CZPK_Matrix_Base r(rows, cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            r[i][j] = row[j] * (*this)[i];
    return r;
}

// Mirrors the row version: only an n x 1 matrix can be equal, and NaN never is.
bool CZPK_Matrix_Col_Base::operator==(const CZPK_Matrix_Base& m) const
{
    if (m.GetNumCols() != 1 || m.GetNumRows() != GetNumElems())
        return false;
    for (int i = 0; i < GetNumElems(); ++i)
        if (!((*this)[i] == m[i][0]))
            return false;
    return true;
}

void CZPK_Matrix_Col_Base::DebugOut() const { DebugColumn(); }

} // namespace VUZ
