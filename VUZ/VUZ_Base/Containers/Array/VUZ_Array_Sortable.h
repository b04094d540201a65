// A growable array that sorts itself in place by its element type's operator<.
//
// The sort is a quicksort around the middle element (Hoare partition), so it is not stable: the
// order among equal elements is not defined. Should the partitions keep coming out lopsided it
// finishes the range by heap sort, which keeps the cost at O(n log n) on any input.
#pragma once

#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <cstring>
#include <type_traits>
#include <utility>

namespace VUZ {

template <class T>
class CZPK_Array_Sortable : public CZPK_Array<T> {
    using Base = CZPK_Array<T>;

public:
    CZPK_Array_Sortable() noexcept = default;
    explicit CZPK_Array_Sortable(int n) : Base(n) {}
    CZPK_Array_Sortable(const CZPK_Array_Sortable& other) : Base(other) {}
    CZPK_Array_Sortable& operator=(const CZPK_Array_Sortable& other)
    {
        Base::operator=(other);
        return *this;
    }
    ~CZPK_Array_Sortable() override {}

    // Ascending by operator< of T.
    void Sort()
    {
        const int n = this->Count();
        if (n < 2)
            return;
        T* a = this->GetArray();
        int depth = 0;
        for (int m = n; m > 1; m >>= 1)
            depth += 2;
        SortRange(a, 0, n - 1, depth);
    }

    // The same sort over any contiguous range of elements.
    static void Sort(T* a, int n)
    {
        if (n < 2)
            return;
        int depth = 0;
        for (int m = n; m > 1; m >>= 1)
            depth += 2;
        SortRange(a, 0, n - 1, depth);
    }

private:
    // Elements move as raw bytes, as the array itself moves them between blocks: value types whose
    // assignment sends modification notices (points) are exchanged without sending any.
    static void Exchange(T& a, T& b)
    {
        if constexpr (std::is_trivially_copyable_v<T>) {
            std::swap(a, b);
        } else {
            alignas(T) unsigned char tmp[sizeof(T)];
            std::memcpy(tmp, static_cast<const void*>(&a), sizeof(T));
            std::memcpy(static_cast<void*>(&a), static_cast<const void*>(&b), sizeof(T));
            std::memcpy(static_cast<void*>(&b), tmp, sizeof(T));
        }
    }

    static void SortRange(T* a, int lo, int hi, int depth)
    {
        while (lo < hi) {
            if (depth-- <= 0) {
                HeapSort(a + lo, hi - lo + 1);
                return;
            }
            const T pivot = a[lo + (hi - lo) / 2];
            int i = lo;
            int j = hi;
            while (i <= j) {
                while (a[i] < pivot)
                    ++i;
                while (pivot < a[j])
                    --j;
                if (i <= j) {
                    if (i != j)
                        Exchange(a[i], a[j]);
                    ++i;
                    --j;
                }
            }
            // Recurse into the smaller side, loop on the larger: the stack stays O(log n).
            if (j - lo < hi - i) {
                if (lo < j)
                    SortRange(a, lo, j, depth);
                lo = i;
            } else {
                if (i < hi)
                    SortRange(a, i, hi, depth);
                hi = j;
            }
        }
    }

    static void SiftDown(T* a, int root, int n)
    {
        for (;;) {
            int child = 2 * root + 1;
            if (child >= n)
                return;
            if (child + 1 < n && a[child] < a[child + 1])
                ++child;
            if (!(a[root] < a[child]))
                return;
            Exchange(a[root], a[child]);
            root = child;
        }
    }

    static void HeapSort(T* a, int n)
    {
        for (int i = n / 2 - 1; i >= 0; --i)
            SiftDown(a, i, n);
        for (int end = n - 1; end > 0; --end) {
            Exchange(a[0], a[end]);
            SiftDown(a, 0, end);
        }
    }
};

} // namespace VUZ

VUZ_DECLARE_TEMPLATE_TYPE_NAME(VUZ::CZPK_Array_Sortable, "class VUZ::CZPK_Array_Sortable")
