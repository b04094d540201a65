// In-place quicksort of an array of pointers between two indices (both inclusive), with the middle
// element as pivot and a comparison that gives -1 when its first argument goes before the second,
// 1 when after and 0 when equal.
#pragma once

#include <utility>

namespace VUZ {

template <class T, class Compare>
void QuickSort(T** array, int first, int last, Compare compare)
{
    // The smaller part recurses and the larger one loops, so the depth stays logarithmic.
    while (first < last) {
        int i = first, j = last;
        T* const pivot = array[first + (last - first) / 2];
        while (i <= j) {
            while (compare(array[i], pivot) < 0)
                ++i;
            while (compare(array[j], pivot) > 0)
                --j;
            if (i <= j) {
                std::swap(array[i], array[j]);
                ++i;
                --j;
            }
        }
        if (j - first < last - i) {
            if (first < j)
                QuickSort(array, first, j, compare);
            first = i;
        } else {
            if (i < last)
                QuickSort(array, i, last, compare);
            last = j;
        }
    }
}

} // namespace VUZ
