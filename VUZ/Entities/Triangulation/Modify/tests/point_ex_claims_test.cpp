// Claims on the extra point data: two at once on one field of one mesh fail, naming the holder,
// and an operation called while another holds its field is refused before it writes, on the gear
// at its real size.
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Structures/Triangulation/VUZ_PointExClaim.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleRoles.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "testing/beside_test.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace point_ex_claims_test {
namespace {

using VUZ::CPointExClaim;
using VUZ::EPointExField;
using tri_test::Work;

void Gear(VUZ::CTriangulation& t)
{
    VUZ::CTriangulationParser parser;
    ASSERT_TRUE(parser.ReadSTLFile(suite_testing::BesideTest(VUZ_TEST_MESHES "/gearwheel.stl").c_str(), &t));
    ASSERT_GT(t.GetNumPts(), 1000);
}

// The message of the failure a claim on fields a and b gives, empty when it holds.
std::string SecondClaim(const VUZ::CTriangulation& mesh, EPointExField a, EPointExField b)
{
    try {
        const CPointExClaim second(mesh, {a, b}, "second holder");
        return {};
    } catch (const VUZ::CZPK_Exception& e) {
        EXPECT_EQ(e.GetReasonCode(), VUZ::ZPK_INVALID_OPERATION);
        return e.what();
    }
}

TEST(PointExClaims, OverlappingClaimsFailAndOthersHold)
{
    Work a, b;
    tri_test::Build(a, tri_test::Tetra());
    tri_test::Build(b, tri_test::Tetra());
    struct Case {
        EPointExField a, b;
        bool otherMesh;
        const char* field; // named in the failure; null: the claim holds
    };
    const Case cases[] = {
        {VUZ::PTX_I2, VUZ::PTX_I2, false, "i2"},
        {VUZ::PTX_F1, VUZ::PTX_I4, false, "i4"},
        {VUZ::PTX_P1, VUZ::PTX_I2, false, "i2"},
        {VUZ::PTX_F1, VUZ::PTX_P1, false, nullptr},
        {VUZ::PTX_I2, VUZ::PTX_I4, true, nullptr},
    };
    const CPointExClaim first(a, {VUZ::PTX_I2, VUZ::PTX_I4}, "first holder");
    for (const Case& c : cases) {
        const std::string failure = SecondClaim(c.otherMesh ? b : a, c.a, c.b);
        if (!c.field) {
            EXPECT_EQ(failure, "");
            continue;
        }
        EXPECT_NE(failure.find(std::string("Param name - ") + c.field), std::string::npos) << failure;
        EXPECT_NE(failure.find("held by first holder, wanted by second holder"), std::string::npos) << failure;
    }
    // The refused claims left nothing behind; the first still holds.
    EXPECT_TRUE(CPointExClaim::IsClaimed(a, VUZ::PTX_I4));
    EXPECT_FALSE(CPointExClaim::IsClaimed(a, VUZ::PTX_F1));
    EXPECT_FALSE(CPointExClaim::IsClaimed(b, VUZ::PTX_I2));
}

TEST(PointExClaims, ClaimEndsWithItsScope)
{
    Work a;
    tri_test::Build(a, tri_test::Tetra());
    {
        const CPointExClaim first(a, {VUZ::PTX_I3}, "first holder");
        EXPECT_NE(SecondClaim(a, VUZ::PTX_I3, VUZ::PTX_I3), "");
    }
    EXPECT_FALSE(CPointExClaim::IsClaimed(a, VUZ::PTX_I3));
    EXPECT_EQ(SecondClaim(a, VUZ::PTX_I3, VUZ::PTX_I3), "");
}

// Each operation refused while a caller holds the field it writes, the caller's data untouched;
// once the caller lets go the same operation runs.
TEST(PointExClaims, OperationsOnTheGearRespectAHeldField)
{
    Work gear;
    Gear(gear);
    gear.Analyse.ComputeSmoothNormals(2, true, false);
    gear.Modify.SetAllTypes(VUZ::TRI_OUTER);
    struct Case {
        const char* what;
        EPointExField field;
        void (*run)(VUZ::CTriangulation&);
    };
    const Case cases[] = {
        {"smooth normals", VUZ::PTX_P1, [](VUZ::CTriangulation& t) { t.Analyse.ComputeSmoothNormals(3, true, false); }},
        {"reentrancy", VUZ::PTX_I2,
         [](VUZ::CTriangulation& t) { t.Analyse.ComputeReentrancy(VUZ::CTriangulation_Analyse::MachinePosZ, 0.01f); }},
        {"smooth by type", VUZ::PTX_I3, [](VUZ::CTriangulation& t) { t.Modify.SmoothByType(2, VUZ::TRI_OUTER, true); }},
        {"vertices to start", VUZ::PTX_I3,
         [](VUZ::CTriangulation& t) { (void)t.Modify.MoveVerticesOfTriangleTypeToStart(VUZ::TRI_OUTER); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<VUZ::CPointEx> before(gear.get_Ptx(), gear.get_Ptx() + gear.GetNumPts());
        std::vector<VUZ::CPoint3f> pts(gear.get_Pts(), gear.get_Pts() + gear.GetNumPts());
        {
            const CPointExClaim held(gear, {c.field}, "the caller");
            EXPECT_THROW(c.run(gear), VUZ::CZPK_Exception);
        }
        for (int i = 0; i < gear.GetNumPts(); ++i) {
            ASSERT_EQ(std::memcmp(&before[static_cast<std::size_t>(i)], &gear.get_Ptx(i), sizeof(VUZ::CPointEx)), 0)
                << "point " << i;
            ASSERT_TRUE(pts[static_cast<std::size_t>(i)] == gear.get_Pts(i)) << "point " << i;
        }
        EXPECT_NO_THROW(c.run(gear));
    }
}

} // namespace
} // namespace point_ex_claims_test
