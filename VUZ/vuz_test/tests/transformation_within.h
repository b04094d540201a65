// The facts behind the transformation tests of the curve, surface and triangulation: each copy's
// points are the source's points moved by the suite's own product with the matrix of its
// operation, within a tolerance of the source's size (mirrors exact); RotateX(45) and the
// rotation by 45 about +x through the origin agree bit for bit; all other results differ.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/vuz_test/TransformationTests.h"

namespace transformation_within {

struct sPoint {
    double x, y, z;
    bool operator==(const sPoint&) const = default;
};

// p * M as a row vector with the homogeneous division, in double.
inline sPoint Apply(const VUZ::CMatrix4& M, const sPoint& p)
{
    double r[4];
    for (int j = 0; j < 4; ++j)
        r[j] = p.x * M.m[0][j] + p.y * M.m[1][j] + p.z * M.m[2][j] + M.m[3][j];
    return {r[0] / r[3], r[1] / r[3], r[2] / r[3]};
}

inline double Extent(const std::vector<sPoint>& pts)
{
    double e = 0;
    for (const sPoint& p : pts)
        e = std::max({e, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    return e;
}

// Kind: Entity, Points(entity) as sPoint, CopyOf(entity) a working copy, Digest(entity), and
// Round(sPoint) to the precision the kind stores. tol is relative to the source's extent.
template <class Kind>
void ExpectCopiesWithin(const typename Kind::Entity& base, const char* const (&references)[VUZ::kTransformationCount],
                        double tol)
{
    const std::vector<sPoint> before = Kind::Points(base);
    ASSERT_FALSE(before.empty());
    const double scale = std::max(1.0, Extent(before));
    const VUZ::CMatrix4 m = VUZ::TransformationTestMatrix();
    std::vector<std::string> digests;
    std::vector<std::vector<sPoint>> results;
    for (int k = 0; k < VUZ::kTransformationCount; ++k) {
        auto copy = Kind::CopyOf(base);
        VUZ::ApplyTransformation(copy->Modify, k, m);
        VUZ::CMatrix4 mk;
        VUZ::ApplyTransformation(mk, k, m);
        const std::vector<sPoint> after = Kind::Points(*copy);
        ASSERT_EQ(after.size(), before.size()) << k;
        const bool mirror = k >= 18;
        for (std::size_t i = 0; i < after.size(); ++i) {
            const sPoint want = Apply(mk, before[i]);
            if (mirror) {
                ASSERT_EQ(after[i], Kind::Round(want)) << "mirror " << k << " point " << i;
            } else {
                const double d = std::max(
                    {std::fabs(after[i].x - want.x), std::fabs(after[i].y - want.y), std::fabs(after[i].z - want.z)});
                ASSERT_LE(d, tol * scale) << "operation " << k << " point " << i;
            }
        }
        results.push_back(after);
        digests.push_back(Kind::Digest(*copy));
        EXPECT_EQ(digests.back(), references[k]) << "operation " << k;
    }
    EXPECT_EQ(Kind::Points(base), before);
    // Step 1 rotates as step 3 does and then moves by (0.5, 0.2, 0.5).
    for (std::size_t i = 0; i < before.size(); ++i) {
        const sPoint &a = results[0][i], &b = results[2][i];
        EXPECT_LE(std::max({std::fabs(a.x - b.x - 0.5), std::fabs(a.y - b.y - 0.2), std::fabs(a.z - b.z - 0.5)}),
                  tol * scale)
            << "point " << i;
    }
    EXPECT_EQ(results[6], results[3]);
    EXPECT_EQ(digests[6], digests[3]);
    std::vector<std::string> distinct = digests;
    distinct.erase(distinct.begin() + 6);
    EXPECT_EQ(std::set<std::string>(distinct.begin(), distinct.end()).size(), distinct.size());
    EXPECT_NE(digests[1], digests[2]);
    EXPECT_NE(digests[9], digests[8]);
}

} // namespace transformation_within
