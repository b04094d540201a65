// Dense matrix of doubles with its row and column vectors. Value types: no operation frame, each
// check throws CZPK_Exception directly (ZPK_INDEX_OUT_OF_RANGE sizes and indices, 25 shapes, 22 streams, 19 files).
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <iosfwd>

namespace VUZ {

class CZPK_Matrix_Row_Base;
class CZPK_Matrix_Col_Base;

// A matrix is empty (0 x 0) or at least 1 x 1; every sizing fills it with 0.0.
class VUZ_API CZPK_Matrix_Base {
public:
    // One row; operator[] unchecked.
    class VUZ_API CDataVector_Base : protected CZPK_Array<double> {
    public:
        CDataVector_Base() = default;
        CDataVector_Base(const CDataVector_Base& other) : CZPK_Array<double>(other) {}
        CDataVector_Base& operator=(const CDataVector_Base& other)
        {
            CZPK_Array<double>::operator=(other);
            return *this;
        }
        ~CDataVector_Base() override {}

        double& operator[](int i) { return CZPK_Array_Base<double>::operator[](i); }
        const double& operator[](int i) const { return CZPK_Array_Base<double>::operator[](i); }
        // First element; an empty row throws ZPK_NULL_PARAMETER.
        double* GetArray() { return CZPK_Array<double>::GetArray(); }
        const double* GetArray() const { return CZPK_Array<double>::GetArray(); }
        using CZPK_Array<double>::Count;
        using CZPK_Array<double>::CheckSpace;
        using CZPK_Array<double>::Set;
        using CZPK_Array<double>::SetMemStep;
    };
    // One row; operator[] range-checked (ZPK_INDEX_OUT_OF_RANGE).
    class VUZ_API CDataVector : public CDataVector_Base {
    public:
        CDataVector() = default;
        CDataVector(const CDataVector& other) : CDataVector_Base(other) {}
        CDataVector& operator=(const CDataVector& other)
        {
            CDataVector_Base::operator=(other);
            return *this;
        }
        ~CDataVector() override {}

        double& operator[](int i) { return CZPK_Array<double>::operator[](i); }
        const double& operator[](int i) const { return CZPK_Array<double>::operator[](i); }
    };

    CZPK_Matrix_Base() = default;
    CZPK_Matrix_Base(int rows, int cols);
    // Copy; an empty source throws ZPK_INDEX_OUT_OF_RANGE.
    CZPK_Matrix_Base(const CZPK_Matrix_Base& m);
    // Takes the contents; the source is left empty. Never throws.
    CZPK_Matrix_Base(CZPK_Matrix_Base&& m) noexcept;
    // 1 x n and n x 1; an empty vector throws ZPK_INDEX_OUT_OF_RANGE.
    explicit CZPK_Matrix_Base(const CZPK_Matrix_Row_Base& row);
    explicit CZPK_Matrix_Base(const CZPK_Matrix_Col_Base& col);
    ~CZPK_Matrix_Base() = default;

    int GetNumRows() const { return m_rows.Count(); }
    int GetNumCols() const { return m_rows.Count() > 0 ? Row(0).Count() : 0; }

    // rows or cols below 1 throw ZPK_INDEX_OUT_OF_RANGE with nothing changed; else rows x cols of 0.0.
    void CheckSpace(int rows, int cols);
    void Reset();
    void Set(double v);

    // Copying onto itself throws ZPK_INVALID_OPERATION; an empty source leaves this empty and throws ZPK_INDEX_OUT_OF_RANGE.
    void Copy(const CZPK_Matrix_Base& m);
    CZPK_Matrix_Base& operator=(const CZPK_Matrix_Base& m)
    {
        Copy(m);
        return *this;
    }

    // Unchecked row access.
    CDataVector_Base& operator[](int i) { return Row(i); }
    const CDataVector_Base& operator[](int i) const { return Row(i); }

    CZPK_Matrix_Row_Base ExtractRow(int i) const;
    CZPK_Matrix_Col_Base ExtractCol(int j) const;
    CZPK_Matrix_Base GetTransposed() const;
    const CZPK_Matrix_Base& Transpose();

    CZPK_Matrix_Base& operator*=(double s);
    CZPK_Matrix_Base operator*(double s) const;
    CZPK_Matrix_Base& operator+=(const CZPK_Matrix_Base& m);
    CZPK_Matrix_Base& operator-=(const CZPK_Matrix_Base& m);
    CZPK_Matrix_Base operator+(const CZPK_Matrix_Base& m) const;
    CZPK_Matrix_Base operator-(const CZPK_Matrix_Base& m) const;
    CZPK_Matrix_Base operator*(const CZPK_Matrix_Base& b) const;
    // n x 1 times a row: the outer product.
    CZPK_Matrix_Base operator*(const CZPK_Matrix_Row_Base& row) const;
    CZPK_Matrix_Base operator*(const CZPK_Matrix_Col_Base& col) const;
    CZPK_Matrix_Base& operator*=(const CZPK_Matrix_Base& b);
    CZPK_Matrix_Base& operator*=(const CZPK_Matrix_Row_Base& row);
    CZPK_Matrix_Base& operator*=(const CZPK_Matrix_Col_Base& col);

    // Same shape and exactly equal elements (a NaN makes them unequal).
    bool operator==(const CZPK_Matrix_Base& m) const;
    bool operator!=(const CZPK_Matrix_Base& m) const { return !(*this == m); }

    // The checksum of every element's 8 bytes, row 0 first.
    sMD5CheckSumValue GetCRC() const;
    // int32 rows, int32 cols, then the doubles row by row. False when the stream has failed.
    bool Export(std::ostream& out) const;
    // Reads one binary form. Any failure throws ZPK_GENERAL and leaves the matrix unchanged; a zero
    // count throws ZPK_INDEX_OUT_OF_RANGE. The rows read hold their elements without room to grow.
    bool Import(std::istream& in);
    void DebugOut() const;
    // Text file; a file that cannot be opened throws ZPK_INVALID_PATH.
    void DebugOut(const CZPK_String& fileName) const;

    // Gauss-Jordan with partial pivoting; non-square or singular (pivot product below 1e-40)
    // throws ZPK_INVALID_OPERATION, empty ZPK_INDEX_OUT_OF_RANGE. The determinant goes through det, which must not be null.
    CZPK_Matrix_Base GetInverted(double* det) const;
    CZPK_Matrix_Base GetInverted() const;
    const CZPK_Matrix_Base& Invert();
    double CalcDeterminant() const;

protected:
    CDataVector_Base& Row(int i) { return m_rows.CZPK_Array_Base<CDataVector>::operator[](i); }
    const CDataVector_Base& Row(int i) const { return m_rows.CZPK_Array_Base<CDataVector>::operator[](i); }
    // Exchanges the contents (the arrays move as raw bytes, as their blocks do).
    void Swap(CZPK_Matrix_Base& m) noexcept;

    CZPK_Array<CDataVector> m_rows;
};

// The matrix with range-checked row access.
class VUZ_API CZPK_Matrix : public CZPK_Matrix_Base {
public:
    CZPK_Matrix() = default;
    CZPK_Matrix(int rows, int cols) : CZPK_Matrix_Base(rows, cols) {}
    CZPK_Matrix(const CZPK_Matrix& m) : CZPK_Matrix_Base(m) {}
    CZPK_Matrix(const CZPK_Matrix_Base& m) : CZPK_Matrix_Base(m) {}
    CZPK_Matrix(CZPK_Matrix&& m) noexcept : CZPK_Matrix_Base(static_cast<CZPK_Matrix_Base&&>(m)) {}
    CZPK_Matrix(CZPK_Matrix_Base&& m) noexcept : CZPK_Matrix_Base(static_cast<CZPK_Matrix_Base&&>(m)) {}
    explicit CZPK_Matrix(const CZPK_Matrix_Row_Base& row) : CZPK_Matrix_Base(row) {}
    explicit CZPK_Matrix(const CZPK_Matrix_Col_Base& col) : CZPK_Matrix_Base(col) {}
    CZPK_Matrix& operator=(const CZPK_Matrix& m)
    {
        Copy(m);
        return *this;
    }
    CZPK_Matrix& operator=(const CZPK_Matrix_Base& m)
    {
        Copy(m);
        return *this;
    }

    // i outside 0 ... rows - 1 throws ZPK_INDEX_OUT_OF_RANGE.
    CDataVector& operator[](int i);
    const CDataVector& operator[](int i) const;
};

// A vector of doubles; operator[] unchecked. Every resize sets all elements, old ones too, to 0.0.
class VUZ_API CZPK_Matrix_RC_Base : protected CZPK_Array<double> {
public:
    CZPK_Matrix_RC_Base() = default;
    explicit CZPK_Matrix_RC_Base(int n) { CheckSpace(n); }
    CZPK_Matrix_RC_Base(const CZPK_Matrix_RC_Base& v) : CZPK_Array<double>() { CopyElems(v); }
    ~CZPK_Matrix_RC_Base() override {}

    int GetNumElems() const { return Count(); }
    double& operator[](int i) { return CZPK_Array_Base<double>::operator[](i); }
    const double& operator[](int i) const { return CZPK_Array_Base<double>::operator[](i); }
    void Set(double v) { CZPK_Array<double>::Set(v); }
    void Reset() { CZPK_Array<double>::Reset(); }
    void CheckSpace(int n) override;
    // Euclidean norm; 0 for an empty vector.
    double GetMagnitude() const;
    sMD5CheckSumValue GetCRC() const;
    // The binary form of CZPK_Array<double>.
    bool Export(std::ostream& out) const { return CZPK_Array<double>::Export(out); }
    bool Import(std::istream& in) { return CZPK_Array<double>::Import(in); }

protected:
    CZPK_Matrix_RC_Base& operator=(const CZPK_Matrix_RC_Base& v)
    {
        CopyElems(v);
        return *this;
    }
    // Resize through CheckSpace, then copy.
    void CopyElems(const CZPK_Matrix_RC_Base& v);
    void Scale(double s);
    void Add(const CZPK_Matrix_RC_Base& v, double sign, const char* function);
    double Inner(const CZPK_Matrix_RC_Base& v, const char* function) const;
    bool SameElems(const CZPK_Matrix_RC_Base& v) const;
    // The elements on one line, "%lf" then " %lf".
    void DebugLines() const;
    void DebugColumn() const;
};

class VUZ_API CZPK_Matrix_Row_Base : public CZPK_Matrix_RC_Base {
public:
    CZPK_Matrix_Row_Base() = default;
    explicit CZPK_Matrix_Row_Base(int n) : CZPK_Matrix_RC_Base(n) {}
    CZPK_Matrix_Row_Base(const CZPK_Matrix_Row_Base& v) : CZPK_Matrix_RC_Base(v) {}
    explicit CZPK_Matrix_Row_Base(const CZPK_Matrix_Base& m) { Copy(m); }
    ~CZPK_Matrix_Row_Base() override {}

    void Copy(const CZPK_Matrix_Row_Base& v) { CopyElems(v); }
    // m must have exactly one row (ZPK_INVALID_OPERATION).
    void Copy(const CZPK_Matrix_Base& m);
    CZPK_Matrix_Row_Base& operator=(const CZPK_Matrix_Row_Base& v)
    {
        CopyElems(v);
        return *this;
    }
    CZPK_Matrix_Row_Base& operator=(const CZPK_Matrix_Base& m)
    {
        Copy(m);
        return *this;
    }

    CZPK_Matrix_Col_Base GetTransposed() const;
    CZPK_Matrix_Row_Base& operator*=(double s);
    CZPK_Matrix_Row_Base operator*(double s) const;
    CZPK_Matrix_Row_Base& operator+=(const CZPK_Matrix_Row_Base& v);
    CZPK_Matrix_Row_Base& operator-=(const CZPK_Matrix_Row_Base& v);
    CZPK_Matrix_Row_Base operator+(const CZPK_Matrix_Row_Base& v) const;
    CZPK_Matrix_Row_Base operator-(const CZPK_Matrix_Row_Base& v) const;
    // Inner products (ZPK_INVALID_OPERATION for different lengths; m must be n x 1).
    double operator*(const CZPK_Matrix_Col_Base& col) const;
    double operator*(const CZPK_Matrix_Base& m) const;

    bool operator==(const CZPK_Matrix_Row_Base& v) const { return SameElems(v); }
    bool operator!=(const CZPK_Matrix_Row_Base& v) const { return !SameElems(v); }
    // Only a 1 x n matrix with equal elements.
    bool operator==(const CZPK_Matrix_Base& m) const;
    bool operator!=(const CZPK_Matrix_Base& m) const { return !(*this == m); }

    void DebugOut() const;
};

class VUZ_API CZPK_Matrix_Col_Base : public CZPK_Matrix_RC_Base {
public:
    CZPK_Matrix_Col_Base() = default;
    explicit CZPK_Matrix_Col_Base(int n) : CZPK_Matrix_RC_Base(n) {}
    CZPK_Matrix_Col_Base(const CZPK_Matrix_Col_Base& v) : CZPK_Matrix_RC_Base(v) {}
    explicit CZPK_Matrix_Col_Base(const CZPK_Matrix_Base& m) { Copy(m); }
    ~CZPK_Matrix_Col_Base() override {}

    void Copy(const CZPK_Matrix_Col_Base& v) { CopyElems(v); }
    // m must have exactly one column (ZPK_INVALID_OPERATION).
    void Copy(const CZPK_Matrix_Base& m);
    CZPK_Matrix_Col_Base& operator=(const CZPK_Matrix_Col_Base& v)
    {
        CopyElems(v);
        return *this;
    }
    CZPK_Matrix_Col_Base& operator=(const CZPK_Matrix_Base& m)
    {
        Copy(m);
        return *this;
    }

    CZPK_Matrix_Row_Base GetTransposed() const;
    CZPK_Matrix_Col_Base& operator*=(double s);
    CZPK_Matrix_Col_Base operator*(double s) const;
    CZPK_Matrix_Col_Base& operator+=(const CZPK_Matrix_Col_Base& v);
    CZPK_Matrix_Col_Base& operator-=(const CZPK_Matrix_Col_Base& v);
    CZPK_Matrix_Col_Base operator+(const CZPK_Matrix_Col_Base& v) const;
    CZPK_Matrix_Col_Base operator-(const CZPK_Matrix_Col_Base& v) const;
    // m must have exactly one row (ZPK_INVALID_OPERATION): element (i, j) = m(0, j) x col[i].
    CZPK_Matrix_Base operator*(const CZPK_Matrix_Base& m) const;
    // The outer product; no size check.
    CZPK_Matrix_Base operator*(const CZPK_Matrix_Row_Base& row) const;

    bool operator==(const CZPK_Matrix_Col_Base& v) const { return SameElems(v); }
    bool operator!=(const CZPK_Matrix_Col_Base& v) const { return !SameElems(v); }
    // Only an n x 1 matrix with equal elements.
    bool operator==(const CZPK_Matrix_Base& m) const;
    bool operator!=(const CZPK_Matrix_Base& m) const { return !(*this == m); }

    void DebugOut() const;
};

class VUZ_API CZPK_Matrix_Row : public CZPK_Matrix_Row_Base {
public:
    CZPK_Matrix_Row() = default;
    explicit CZPK_Matrix_Row(int n) : CZPK_Matrix_Row_Base(n) {}
    CZPK_Matrix_Row(const CZPK_Matrix_Row& v) : CZPK_Matrix_Row_Base(v) {}
    CZPK_Matrix_Row(const CZPK_Matrix_Row_Base& v) : CZPK_Matrix_Row_Base(v) {}
    explicit CZPK_Matrix_Row(const CZPK_Matrix_Base& m) : CZPK_Matrix_Row_Base(m) {}
    ~CZPK_Matrix_Row() override {}
    CZPK_Matrix_Row& operator=(const CZPK_Matrix_Row& v)
    {
        CopyElems(v);
        return *this;
    }
    using CZPK_Matrix_Row_Base::operator=;
};

class VUZ_API CZPK_Matrix_Col : public CZPK_Matrix_Col_Base {
public:
    CZPK_Matrix_Col() = default;
    explicit CZPK_Matrix_Col(int n) : CZPK_Matrix_Col_Base(n) {}
    CZPK_Matrix_Col(const CZPK_Matrix_Col& v) : CZPK_Matrix_Col_Base(v) {}
    CZPK_Matrix_Col(const CZPK_Matrix_Col_Base& v) : CZPK_Matrix_Col_Base(v) {}
    explicit CZPK_Matrix_Col(const CZPK_Matrix_Base& m) : CZPK_Matrix_Col_Base(m) {}
    ~CZPK_Matrix_Col() override {}
    CZPK_Matrix_Col& operator=(const CZPK_Matrix_Col& v)
    {
        CopyElems(v);
        return *this;
    }
    using CZPK_Matrix_Col_Base::operator=;
};

// Inversion and determinants on plain arrays of row pointers.
class VUZ_API CMatrixOps {
public:
    // a (n row pointers to n doubles) is overwritten; inv receives the inverse, det the determinant.
    // 0 on success, 1 when singular (a, inv and det left as they are then); n <= 0 gives 0, det 1.
    static int MatrixInverse(double** a, int n, double** inv, double* det);
    // Cofactor expansion along row 0.
    static double CalcDeterminant(const double m[3][3]);
    // Each element followed by one blank, one line per row; a file that cannot be opened is skipped.
    static void DumpMatrix(const CZPK_String& fileName, int** values, int rows, int cols);
    static void DumpMatrix(const CZPK_String& fileName, float** values, int rows, int cols);
    static void DumpMatrix(const CZPK_String& fileName, double** values, int rows, int cols);
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CZPK_Matrix_Base::CDataVector, "class VUZ::CZPK_Matrix_Base::CDataVector")
VUZ_DECLARE_TYPE_NAME(VUZ::CZPK_Matrix_Col_Base, "class VUZ::CZPK_Matrix_Col_Base")
VUZ_DECLARE_TYPE_NAME(VUZ::CZPK_Matrix_Row_Base, "class VUZ::CZPK_Matrix_Row_Base")

extern template class VUZ::CZPK_Array_Base<VUZ::CZPK_Matrix_Base::CDataVector>;
extern template class VUZ::CZPK_Array<VUZ::CZPK_Matrix_Base::CDataVector>;
extern template class VUZ::CZPK_Array_Base<VUZ::CZPK_Matrix_Col_Base>;
extern template class VUZ::CZPK_Array<VUZ::CZPK_Matrix_Col_Base>;
