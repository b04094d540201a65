// The measures of one triangle give, bit for bit, what the same steps give over CPoint3f's own
// operators (float differences, CPoint3f::Cross, Mag, Normalise), on corners of scan size and on
// the awkward ones: repeated and collinear corners, signed zeros, tiny and huge coordinates.
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_TriangleMeasures.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace triangle_measures_test {
namespace {

using VUZ::CPoint3f;
using Corners = std::array<CPoint3f, 3>;

bool SameBits(const CPoint3f& a, const CPoint3f& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::vector<Corners> Cases()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Corners> cases = {
        {CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 1, 0)},
        {CPoint3f(1, 2, 3), CPoint3f(1, 2, 3), CPoint3f(4, 5, 6)},             // repeated corner
        {CPoint3f(0, 0, 0), CPoint3f(1, 1, 1), CPoint3f(2, 2, 2)},             // collinear
        {CPoint3f(-0.0f, 0, 0), CPoint3f(0, -0.0f, 0), CPoint3f(0, 0, -0.0f)}, // signed zeros
        {CPoint3f(1e-30f, 0, 0), CPoint3f(0, 1e-30f, 0), CPoint3f(0, 0, 1e-30f)},
        {CPoint3f(3e19f, 0, 0), CPoint3f(0, 3e19f, 0), CPoint3f(0, 0, 3e19f)}, // squares beyond float
        {CPoint3f(nan, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 1, 0)},
    };
    // Triangles of a scan: a few hundredths of a millimetre across, some millimetres out.
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> at(-6.0f, 13.0f), step(-0.05f, 0.05f);
    for (int i = 0; i < 2000; ++i) {
        const CPoint3f a(at(rng), at(rng), at(rng));
        cases.push_back({a, CPoint3f(a.x + step(rng), a.y + step(rng), a.z + step(rng)),
                         CPoint3f(a.x + step(rng), a.y + step(rng), a.z + step(rng))});
    }
    return cases;
}

} // namespace

TEST(TriangleMeasures, AgreeBitForBitWithThePointOperators)
{
    for (const Corners& c : Cases()) {
        const CPoint3f& a = c[0];
        const CPoint3f& b = c[1];
        const CPoint3f& p = c[2];
        const CPoint3f cross = VUZ::CVectorOps::Cross(b - a, p - a);
        SCOPED_TRACE(testing::Message() << a.x << " " << a.y << " " << a.z << " / " << b.x << " " << b.y << " " << b.z
                                        << " / " << p.x << " " << p.y << " " << p.z);
        EXPECT_TRUE(SameBits(VUZ::tri_measure::Area(a, b, p), 0.5 * cross.Mag()));
        EXPECT_TRUE(SameBits(VUZ::CMisc::CalcAreaOfTriangle(a, b, p), 0.5 * cross.Mag()));
        EXPECT_TRUE(SameBits(VUZ::CVectorOps::GetVectorNormal(a, b, p), cross.GetNormalised()));

        VUZ::CTriangle t;
        CPoint3f corners[3] = {a, b, p};
        t.RawSetPt1(corners);
        t.RawSetPt2(corners + 1);
        t.RawSetPt3(corners + 2);
        EXPECT_TRUE(SameBits(t.ComputeCentreOfMass(),
                             CPoint3f((a.x + b.x + p.x) / 3.0f, (a.y + b.y + p.y) / 3.0f, (a.z + b.z + p.z) / 3.0f)));
        EXPECT_TRUE(SameBits(t.ComputeNormalQuietly(), cross.GetNormalised()));
    }
}

} // namespace triangle_measures_test
