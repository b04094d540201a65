// The triangulation transformation test: the facts behind its 21 digests, and the row's named
// copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/tests/test_rows.h"
#include "VUZ/vuz_test/tests/transformation_within.h"
#include "VUZ/vuz_test/triangulation/Triangulation_References.h"

namespace triangulation_transformation_facts {
namespace {

using VUZ::CTriangulation;

std::unique_ptr<CTriangulation> Working()
{
    // The cast gives the null pointer its type: make_unique would forward a bare nullptr as
    // std::nullptr_t, not as a list header pointer. The caller owns the result.
    return std::make_unique<CTriangulation>(static_cast<VUZ::CParallelLinkListHeader<CTriangulation>*>(nullptr));
}

// Gives ExpectCopiesWithin its access to the entity as a template argument; the members are
// static, so no object of this type is needed.
struct TriangulationKind {
    using Entity = CTriangulation;
    using sPoint = transformation_within::sPoint;
    static std::vector<sPoint> Points(const CTriangulation& t)
    {
        std::vector<sPoint> out;
        const VUZ::CPoint3f* p = t.get_Pts();
        // A null point array gives an empty vector instead of a read through null. Widening float
        // to double is exact.
        for (int i = 0; p && i < t.GetNumPts(); ++i)
            out.push_back({p[i].x, p[i].y, p[i].z});
        return out;
    }
    // The points are stored in single precision.
    static sPoint Round(sPoint p) { return {double(float(p.x)), double(float(p.y)), double(float(p.z))}; }
    static std::unique_ptr<CTriangulation> CopyOf(const CTriangulation& t)
    {
        // The copy is a separate object owned by the caller, and the source is taken as const.
        auto copy = Working();
        copy->Copy(t);
        return copy;
    }
    // The std::string is built before any temporary from ToString ends, so the result does not
    // point into it.
    static std::string Digest(const CTriangulation& t) { return t.Debug.GetCRC().ToString().GetString(); }
};

} // namespace
} // namespace triangulation_transformation_facts

TEST(TriangulationTransformation, CopiesAreTheGridMovedByTheirMatrix)
{
    namespace ttf = triangulation_transformation_facts;
    auto base = ttf::Working();
    CTestingSupport::Tris_CreateTestObject_001(base.get());
    // Stops the test before any copies are compared if the grid is not the expected one.
    ASSERT_EQ(base->GetNumPts(), 45);
    EXPECT_EQ(base->get_Pts()[0], VUZ::CPoint3f(0, 0, 0));
    transformation_within::ExpectCopiesWithin<ttf::TriangulationKind>(*base, vuz_refs::triangulation::kTransformations,
                                                                      1e-5);
}

TEST(TriangulationTransformation, RowLeavesTwentyOneNamedCopies)
{
    vuz_test::ExpectTransformationRow<VUZ::CTriangulation>("CTriangulation", "CTriangulation_tests",
                                                           "OriginalTriangulation", "TransformedTriangulation");
}
