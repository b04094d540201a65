// The facts behind the transformation tests of the point-carrying kinds: every copy's points are
// the base's points moved by the matrix of its operation, built here with the builder of the same
// name; the pairs of operations that must and must not agree; each digest against its constant.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/vuz_test/TransformationTests.h"

namespace transformation_facts {

// Copy(base) into a working entity of the kind, Points(entity), Digest(entity).
template <class Kind>
void ExpectTransformedCopies(const typename Kind::Entity& base,
                             const char* const (&references)[VUZ::kTransformationCount])
{
    const std::vector<VUZ::CPoint3f> before = Kind::Points(base);
    ASSERT_FALSE(before.empty());
    const VUZ::CMatrix4 m = VUZ::TransformationTestMatrix();
    std::vector<std::string> digests;
    for (int k = 0; k < VUZ::kTransformationCount; ++k) {
        auto copy = Kind::CopyOf(base);
        VUZ::ApplyTransformation(copy->Modify, k, m);
        VUZ::CMatrix4 mk;
        VUZ::ApplyTransformation(mk, k, m);
        const std::vector<VUZ::CPoint3f> after = Kind::Points(*copy);
        ASSERT_EQ(after.size(), before.size()) << k;
        for (std::size_t i = 0; i < after.size(); ++i)
            ASSERT_EQ(after[i], before[i] * mk) << "operation " << k << " point " << i;
        digests.push_back(Kind::Digest(*copy));
        EXPECT_EQ(digests.back(), references[k]) << "operation " << k;
    }
    EXPECT_EQ(Kind::Points(base), before);
    EXPECT_EQ(digests[6], digests[3]);
    EXPECT_NE(digests[1], digests[2]);
    EXPECT_NE(digests[8], digests[9]);
    EXPECT_NE(digests[0], digests[2]);
}

} // namespace transformation_facts
