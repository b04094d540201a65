#include "VUZ/vuz_test/VUZ_TestRoutines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

template <class T>
void CheckLowerBound()
{
    const T a[] = {0, 1, 2, 3};
    struct Case {
        T value;
        int expected;
    };
    const Case cases[] = {
        {T(-5), 0}, {T(0), 0}, {T(0.5), 1}, {T(1), 1}, {T(1.5), 2}, {T(2.5), 3}, {T(3), 3}, {T(7), 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VUZ::LowerBoundIndex<T>(c.value, a, 4), c.expected) << c.value;

    // A run of equal values: the first copy is found.
    const T runs[] = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
    EXPECT_EQ(VUZ::LowerBoundIndex<T>(T(1), runs, 9), 5);
    EXPECT_EQ(VUZ::LowerBoundIndex<T>(T(0.5), runs, 9), 4);

    const T one[] = {4};
    EXPECT_EQ(VUZ::LowerBoundIndex<T>(T(9), one, 1), 0);

    // A NaN moves neither bound: the step limit ends the search at the first midpoint.
    const T nan = std::numeric_limits<T>::quiet_NaN();
    const T nine[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(VUZ::LowerBoundIndex<T>(nan, nine, 9), 4);
    EXPECT_EQ(VUZ::LowerBoundIndex<T>(nan, a, 2), 0);
}

TEST(LowerBoundIndex, FloatAndDouble)
{
    CheckLowerBound<float>();
    CheckLowerBound<double>();
}

} // namespace
