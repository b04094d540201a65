// A growable set of points (CDynamicArray of CPoint3) with centroid and rigid registration: the
// rotation and translation that carry one set onto corresponding points of another.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/DynamicArray.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/MatrixMxN.h"

template <class T>
class CPoint3Set : public CDynamicArray<CPoint3<T>> {
public:
    using Base = CDynamicArray<CPoint3<T>>;
    CPoint3Set(uint32_t initialSize = 4, uint32_t growthStep = 1) : Base(initialSize, growthStep) {}
    CPoint3Set(const CPoint3Set& other) : Base(other) {}
    CPoint3Set(const CPoint3Set& other, uint32_t growthStep) : Base(other, growthStep) {}

    // The mean of the points; the origin for none.
    CPoint3<T> GetCentroid() const
    {
        const uint32_t n = this->GetElementCount();
        if (n == 0)
            return {};
        T x = 0, y = 0, z = 0;
        for (const CPoint3<T>& p : *this) {
            x += p.x;
            y += p.y;
            z += p.z;
        }
        return {x / T(n), y / T(n), z / T(n)};
    }
    void TranslateToCentroid()
    {
        const CVector3<T> c = GetCentroid() - CPoint3<T>();
        for (CPoint3<T>& p : *this)
            p -= c;
    }
    // One point per row.
    CMatrixMxN<T> GetMatrix() const
    {
        CMatrixMxN<T> m(this->GetElementCount(), 3);
        for (uint32_t i = 0; i < this->GetElementCount(); ++i) {
            const CPoint3<T>& p = (*this)[i];
            m[i][0] = p.x;
            m[i][1] = p.y;
            m[i][2] = p.z;
        }
        return m;
    }

    // R and t with R b + t ~ a for corresponding points; b is moved onto a. False for sets of
    // different or zero size, a failed decomposition, or a reflection with no degenerate direction.
    static bool Register(const CPoint3Set& a, CPoint3Set& b, CMatrix3x3<T>& rotation, CVector3<T>& translation)
    {
        if (a.GetElementCount() == 0 || a.GetElementCount() != b.GetElementCount())
            return false;
        CPoint3Set copy(a, 1000);
        const CPoint3<T> ca = copy.GetCentroid(), cb = b.GetCentroid();
        copy.TranslateToCentroid();
        b.TranslateToCentroid();
        const CMatrixMxN<T> H = copy.GetMatrix().Transpose() * b.GetMatrix();
        CMatrixMxN<T> U, W, V;
        auto restore = [&] {
            for (CPoint3<T>& p : b)
                p += cb - CPoint3<T>();
        };
        if (!H.SVD(U, W, V)) {
            restore();
            return false;
        }
        CMatrixMxN<T> Rp = V * U.Transpose();
        if (Rp.Determinant() < T(0)) {
            const T tol = T(1e-5);
            if (!(IsEqual(W[0][0], T(0), tol) || IsEqual(W[1][1], T(0), tol) || IsEqual(W[2][2], T(0), tol))) {
                restore();
                return false;
            }
            for (uint32_t r = 0; r < 3; ++r)
                V[r][2] = -V[r][2];
            Rp = V * U.Transpose();
        }
        rotation = Rp.Transpose();
        translation = ca - rotation * (cb - CPoint3<T>()) - CPoint3<T>();
        for (CPoint3<T>& p : b)
            p = CPoint3<T>(rotation * ((p + (cb - CPoint3<T>())) - CPoint3<T>())) + translation;
        return true;
    }
};
