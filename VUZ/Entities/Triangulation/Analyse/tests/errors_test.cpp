// Per-point errors against primitives and another triangulation.
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/Types/VUZ_LinePlane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace VUZ;
using namespace tri_test;
using vuz_test::Catch;

namespace {

// The heights cycle through -0.3, -0.05, 0.2 and 0.45, so points lie on both sides of z = 0 and
// none on it; a plane error that lost its sign would show.
Mesh Lumpy()
{
    Mesh m = Grid(3, 3);
    for (size_t i = 0; i < m.pts.size(); ++i)
        m.pts[i].z = 0.25f * static_cast<float>(i % 4) - 0.3f;
    return m;
}

} // namespace

TEST(TriangulationErrors, Primitives)
{
    Work t;
    Build(t, Lumpy());
    t.Analyse.ErrorFromPlane(CPlane3f(P(0, 0, 0), P(0, 0, 1)));
    for (int i = 0; i < t.GetNumPts(); ++i)
        EXPECT_NEAR(t.get_Error(i), t.get_Pts(i).z, 1e-7);

    // Centred on one of the mesh's own points, the distance there is 0 and the error 0 - 2 = -2:
    // sphere errors are negative inside.
    t.Analyse.ErrorFromSphere(t.get_Pts(5), 2.0f);
    EXPECT_DOUBLE_EQ(t.get_Error(5), -2.0);
    // Both radii must be accepted; the refusals below take 0 and 2e9, so the upper limit lies from
    // 1e9 up to 2e9.
    for (const float r : {1.0e-6f, 1.0e9f})
        EXPECT_FALSE(Catch([&] { t.Analyse.ErrorFromSphere(P(0, 0, 0), r); }).thrown) << r;

    // Distances from the upright line through (1, 1), kept as the reference for the other line
    // overload and for the cylinder.
    std::vector<double> unit;
    t.Analyse.ErrorFromLine(P(1, 1, 0), P(0, 0, 1));
    for (int i = 0; i < t.GetNumPts(); ++i)
        unit.push_back(t.get_Error(i));
    // CLine3f takes the direction first and the point second, the reverse of the call above. The
    // direction's length of 5 must not scale the distances.
    t.Analyse.ErrorFromLine(CLine3f(P(0, 0, 5), P(1, 1, 0)));
    for (int i = 0; i < t.GetNumPts(); ++i) {
        EXPECT_NEAR(t.get_Error(i), unit[i], 1e-6);
        const double dx = t.get_Pts(i).x - 1.0, dy = t.get_Pts(i).y - 1.0;
        EXPECT_NEAR(unit[i], std::sqrt(dx * dx + dy * dy), 1e-6);
    }

    // An axis of length 3 must count as a unit one; the error is the distance from the axis less
    // the radius, so -0.5 on the axis itself.
    t.Analyse.ErrorFromCylinder(P(1, 1, 0), P(0, 0, 3), 0.5f);
    for (int i = 0; i < t.GetNumPts(); ++i)
        EXPECT_NEAR(t.get_Error(i), unit[i] - 0.5, 1e-6);

    // Distance from a point has no sign: point 0 has z = -0.3 and gives 0.3.
    t.Analyse.ErrorFromPoint(P(0, 0, 0));
    EXPECT_NEAR(t.get_Error(0), std::fabs(t.get_Pts(0).z), 1e-7);
}

TEST(TriangulationErrors, RefusedArgumentsLeaveTheArrayAlone)
{
    struct Case {
        const char* name;
        std::function<void(CTriangulation&)> call;
        EZPKExceptionReason reason;
        const char* param;
    };
    // The cylinder axis case also passes a radius of -1, yet the axis must be the one named: it is
    // checked before the radius.
    const std::vector<Case> cases = {
        {"line", [](CTriangulation& t) { t.Analyse.ErrorFromLine(P(0, 0, 0), P(0, 0, 0)); }, ZPK_INVALID_PARAMETER,
         "lineDirection"},
        {"sphere 0", [](CTriangulation& t) { t.Analyse.ErrorFromSphere(P(0, 0, 0), 0.0f); },
         ZPK_PARAMETER_OUT_OF_RANGE, "sphere_radius"},
        {"sphere 2e9", [](CTriangulation& t) { t.Analyse.ErrorFromSphere(P(0, 0, 0), 2.0e9f); },
         ZPK_PARAMETER_OUT_OF_RANGE, "sphere_radius"},
        {"cylinder axis", [](CTriangulation& t) { t.Analyse.ErrorFromCylinder(P(0, 0, 0), P(0, 0, 0), -1.0f); },
         ZPK_INVALID_PARAMETER, "cylinderAxisDirection"},
        {"cylinder radius", [](CTriangulation& t) { t.Analyse.ErrorFromCylinder(P(0, 0, 0), P(0, 0, 1), 0.0f); },
         ZPK_PARAMETER_OUT_OF_RANGE, "cylinder_radius"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh mesh for each case has no error array yet, so a null one afterwards shows the
        // refused call made none.
        Work t;
        Build(t, Grid(2, 2));
        const auto r = Catch([&] { c.call(t); });
        EXPECT_TRUE(r.thrown);
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(r.Param(), c.param);
        EXPECT_EQ(t.get_Error(), nullptr);
    }
}

TEST(TriangulationErrors, AgainstAnotherTriangulation)
{
    vuz_test::OutputCapture out;
    Work t;
    Build(t, Grid(4, 4));
    Work copy;
    Build(copy, Grid(4, 4));
    t.Analyse.ErrorFromTriangulation(copy);
    for (int i = 0; i < t.GetNumPts(); ++i)
        EXPECT_NEAR(t.get_Error(i), 0.0, 1e-7);
    ASSERT_FALSE(out.shown.empty());
    EXPECT_NE(out.shown.back().find("Time taken for error analysis = "), std::string::npos);

    Mesh up = Grid(4, 4);
    for (CPoint3f& p : up.pts)
        p.z += 1.0f;
    Work raised;
    Build(raised, up);
    t.Analyse.ErrorFromTriangulation(raised);
    for (int i = 0; i < t.GetNumPts(); ++i)
        EXPECT_NEAR(t.get_Error(i), 1.0, 1e-6);
    // Signed: the raised grid faces +z, so the points lie behind it.
    t.SetSignedErrors(true);
    // The same distances are written again over the earlier results, now with the side taken from
    // the other mesh's normals.
    t.Analyse.ErrorFromTriangulation(raised);
    for (int i = 0; i < t.GetNumPts(); ++i)
        EXPECT_NEAR(t.get_Error(i), -1.0, 1e-6);
    // Turning the other mesh's faces puts the same unmoved points in front, so only the sign
    // changes.
    raised.Modify.SwitchNormals();
    t.Analyse.ErrorFromTriangulation(raised);
    for (int i = 0; i < t.GetNumPts(); ++i)
        EXPECT_NEAR(t.get_Error(i), 1.0, 1e-6);

    // A nearest vertex in no triangle: the nearest triangle is found all the same (its corner (1, 1)).
    Mesh lone = Grid(1, 1);
    // The point (50, 49) is 1 away from this lone vertex, but the nearest triangle corner is 49
    // and 48 away in x and y, about 68.6.
    lone.pts.push_back(P(50, 50, 0));
    Work withLone;
    Build(withLone, lone);
    Work far;
    Build(far, Mesh{{P(49, 49, 0), P(50, 49, 0), P(49, 50, 0)}, {{0, 1, 2}}});
    far.Analyse.ErrorFromTriangulation(withLone);
    EXPECT_NEAR(far.get_Error(1), std::sqrt(49.0 * 49.0 + 48.0 * 48.0), 1e-4);
}

TEST(TriangulationErrors, EmptyOtherIsRefusedBeforeTheArrayIsMade)
{
    Work t;
    Build(t, Grid(2, 2));
    Work empty;
    const auto r = Catch([&] { t.Analyse.ErrorFromTriangulation(empty); });
    EXPECT_TRUE(r.thrown);
    EXPECT_EQ(r.reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(t.get_Error(), nullptr);
}

TEST(TriangulationErrors, NoPointsWritesNothing)
{
    Work t;
    // With no points the calls return without throwing and the error array stays null.
    t.Analyse.ErrorFromPlane(CPlane3f(P(0, 0, 0), P(0, 0, 1)));
    t.Analyse.ErrorFromSphere(P(0, 0, 0), 1.0f);
    EXPECT_EQ(t.GetNumPts(), 0);
    EXPECT_EQ(t.get_Error(), nullptr);
}
