#include "VUZ/vuz_test/VUZ_TestRoutines.h"

namespace VUZ {

template <class T>
int LowerBoundIndex(const T& value, const T* a, int n)
{
    int lo = 0;
    int hi = n - 1;
    int result = 1;
    bool found = false;
    int steps = 1;
    while (!found && hi >= lo) {
        const int mid = (lo + hi) / 2;
        result = mid;
        if (mid < 1)
            return 0;
        if (a[mid] >= value) {
            if (a[mid - 1] < value)
                found = true;
            else
                hi = mid;
        } else if (a[mid] < value) {
            lo = mid + 1;
        }
        if (++steps >= 100)
            break;
    }
    return result;
}

template VUZ_API int LowerBoundIndex<float>(const float&, const float*, int);
template VUZ_API int LowerBoundIndex<double>(const double&, const double*, int);

} // namespace VUZ
