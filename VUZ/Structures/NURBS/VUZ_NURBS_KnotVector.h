// The knot vector of one parametric direction of a NURBS curve or surface: the knots as a tracked
// array of doubles, with the order k = degree + 1 (-1 while the owner has not set it).
//
// With m knots: number of control points m - k, domain [knot[k - 1], knot[m - k]], knot spans
// k - 1 ... m - k - 1. Knots are expected non-decreasing; nothing enforces it.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/ArrayInternal/VUZ_RangeRecord.h"

#include <cstdint>

namespace VUZ {

class VUZ_API CNURBS_KnotVector : private CZPK_Array_Internal<double> {
    using Knots = CZPK_Array_Internal<double>;

public:
    CNURBS_KnotVector() noexcept : m_iOrder(-1) {}
    // Knots and order; the callbacks stay with their owner.
    CNURBS_KnotVector(const CNURBS_KnotVector& other) : Knots(other), m_iOrder(other.m_iOrder) {}
    CNURBS_KnotVector& operator=(const CNURBS_KnotVector& other)
    {
        if (this != &other) {
            Knots::operator=(other);
            m_iOrder = other.m_iOrder;
        }
        return *this;
    }
    ~CNURBS_KnotVector() override;

    // The array part the owners reach: sizing, checked access, callbacks.
    using Knots::CheckSpace;
    using Knots::Count;
    using Knots::GetAllocatedSize;
    using Knots::GetArray;
    using Knots::GetCapacity;
    using Knots::GetCRC;
    using Knots::GetOnModifiedCallback;
    using Knots::Reset;
    using Knots::SetMemStep;
    using Knots::SetModified;
    using Knots::SetOnCheckSpaceCallback;
    using Knots::SetOnModifiedCallback;
    // Checked read and write access (ZPK_INDEX_OUT_OF_RANGE outside the knots). A write through the reference
    // sends no notice; Set does.
    double& operator[](int i) { return Knots::operator[](i); }
    const double& operator[](int i) const { return Knots::operator[](i); }
    // Stores knot i and tells the on-modified callback (not under a CHaltUpdate guard).
    void Set(int i, double value);
    // The tracked array itself, for code that works on arrays.
    CZPK_Array_Internal<double>& GetKnotArray() { return *this; }
    const CZPK_Array_Internal<double>& GetKnotArray() const { return *this; }

    int GetOrder() const noexcept { return m_iOrder; }
    int GetDegree() const noexcept { return m_iOrder - 1; }
    void SetOrder(int order) noexcept { m_iOrder = order; }

    // Unchecked in the counts: the vector holds at least k knots. Knot reads are checked.
    double GetStart() const { return (*this)[m_iOrder - 1]; }
    double GetEnd() const { return (*this)[Count() - m_iOrder]; }
    double GetRange() const { return GetEnd() - GetStart(); }
    int GetNumCtrl() const noexcept { return Count() - m_iOrder; }
    int GetNumKnotSpans() const noexcept { return Count() - 2 * m_iOrder + 1; }

    // The span index of u: a parameter within 1e-6 of the start lands in the first non-empty span,
    // one within 1e-6 of the end in the last; outside the domain: ZPK_INVALID_PARAMETER.
    int FindKnotSpan(double u) const;
    // The span and the k non-zero basis values N[0 ... k - 1] at u. N null: ZPK_NULL_PARAMETER.
    int CalcBasisFuns(double u, double* N) const;
    // The span and ders[i][j], derivative order i = 0 ... n, function j = 0 ... k - 1
    // (n + 1 rows of k doubles). n outside 0 ... k - 1: ZPK_PARAMETER_OUT_OF_RANGE.
    int CalcBasisFunsAndDerivs(double u, int n, double** ders) const;
    // The number of knots equal to u (exact); u outside the domain: ZPK_PARAMETER_OUT_OF_RANGE.
    int ComputeMultiplicity(double u) const;

    // FindKnotSpan and the basis step of CalcBasisFuns on bare knots (m of them, order k), for
    // callers that have checked the vector once: -1 for a u outside the domain. Basis works in
    // left and right (k doubles each) and rounds as CalcBasisFuns does.
    static int SpanOf(const double* U, int m, int k, double u);
    static void BasisAt(const double* U, int k, int span, double u, double* N, double* left, double* right)
    {
        N[0] = 1.0;
#pragma GCC unroll 4
        for (int j = 1; j < k; ++j) {
            left[j] = u - U[span + 1 - j];
            right[j] = U[span + j] - u;
            double saved = 0.0;
#pragma GCC unroll 4
            for (int r = 0; r < j; ++r) {
                const double temp = N[r] / (right[r + 1] + left[j - r]);
                N[r] = saved + right[r + 1] * temp;
                saved = left[j - r] * temp;
            }
            N[j] = saved;
        }
    }

private:
    int32_t m_iOrder;
};

// low <= value <= high; a value that is not a number counts as inside.
VUZ_API bool IsInInterval(const double* value, const double* low, const double* high);

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CNURBS_KnotVector, "class VUZ::CNURBS_KnotVector")
