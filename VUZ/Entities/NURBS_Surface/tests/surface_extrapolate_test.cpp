// Extension of a surface beyond each of its four boundaries.
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_modify_support.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace surface_extrapolate_test {

using namespace VUZ;
using namespace surface_test;
using vuz_test::Catch;

namespace {

// A flat bicubic patch on [0, 10] x [0, 8] at z = 2 with nu x nv control points.
void Flat(CNURBS_Surface& s, int nu = 5, int nv = 5)
{
    Build(
        s, nu, nv, 4, 4, [=](int u, int v) { return CPoint3d(10.0 * u / (nu - 1), 8.0 * v / (nv - 1), 2.0); },
        [](int, int) { return 1.0; });
}

CPoint3f At(const CNURBS_Surface& s, double fu, double fv)
{
    return s.Analyse.ComputePointAtUV(s.GetStartU() + (s.GetEndU() - s.GetStartU()) * fu,
                                      s.GetStartV() + (s.GetEndV() - s.GetStartV()) * fv, nullptr);
}

struct Variant {
    const char* name;
    void (CNURBS_Surface_Modify::*op)(double);
    // The corner points of the result: (fu, fv) = (0, 0) and (1, 1).
    CPoint3f low, high;
};

} // namespace

TEST(SurfaceExtrapolation, EachBoundaryMovesOutwardInThePlane)
{
    const double D = 1.5;
    const Variant variants[] = {
        {"StartU", &CNURBS_Surface_Modify::ExtrapolateStartU, CPoint3f(-1.5f, 0, 2), CPoint3f(10, 8, 2)},
        {"EndU", &CNURBS_Surface_Modify::ExtrapolateEndU, CPoint3f(0, 0, 2), CPoint3f(11.5f, 8, 2)},
        {"StartV", &CNURBS_Surface_Modify::ExtrapolateStartV, CPoint3f(0, -1.5f, 2), CPoint3f(10, 8, 2)},
        {"EndV", &CNURBS_Surface_Modify::ExtrapolateEndV, CPoint3f(0, 0, 2), CPoint3f(10, 9.5f, 2)},
    };
    for (const Variant& c : variants) {
        CNURBS_Surface s(nullptr);
        Flat(s);
        (s.Modify.*c.op)(D);
        // Directions kept: u still runs along x, v along y, and the far corners are where expected.
        EXPECT_LT(PointDistance(At(s, 0, 0), c.low), 1e-3) << c.name;
        EXPECT_LT(PointDistance(At(s, 1, 1), c.high), 1e-3) << c.name;
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j <= 10; ++j) {
                const CPoint3f p = At(s, i / 10.0, j / 10.0);
                EXPECT_NEAR(p.z, 2.0, 1e-4) << c.name;
                EXPECT_GE(p.x, c.low.x - 1e-3) << c.name;
                EXPECT_LE(p.x, c.high.x + 1e-3) << c.name;
                EXPECT_GE(p.y, c.low.y - 1e-3) << c.name;
                EXPECT_LE(p.y, c.high.y + 1e-3) << c.name;
            }
        // The new boundary lies at distance D from the old one along its whole length.
        for (int j = 0; j <= 8; ++j) {
            const double f = j / 8.0;
            if (c.op == &CNURBS_Surface_Modify::ExtrapolateStartU)
                EXPECT_NEAR(At(s, 0, f).x, -D, 1e-3);
            else if (c.op == &CNURBS_Surface_Modify::ExtrapolateEndU)
                EXPECT_NEAR(At(s, 1, f).x, 10 + D, 1e-3);
            else if (c.op == &CNURBS_Surface_Modify::ExtrapolateStartV)
                EXPECT_NEAR(At(s, f, 0).y, -D, 1e-3);
            else
                EXPECT_NEAR(At(s, f, 1).y, 8 + D, 1e-3);
        }
        EXPECT_FALSE(s.IsPeriodicInU() || s.IsPeriodicInV()) << c.name;
    }
}

TEST(SurfaceExtrapolation, DistanceBoundsAndUnclampedSurfaces)
{
    CNURBS_Surface s(nullptr), before(nullptr);
    Flat(s);
    before.Copy(s);
    for (double d : {0.0, 9.9e-7, -1.0, 1.1e9}) {
        const auto t = Catch([&] { s.Modify.ExtrapolateStartU(d); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE) << d;
        EXPECT_EQ(t.Param(), "distance");
        EXPECT_TRUE(SameBits(s, before));
    }
    // The bounds themselves pass; the far one on a single span as long as the distance, so that
    // the strip needs no interior knots.
    CNURBS_Surface small(nullptr), huge(nullptr);
    Flat(small);
    small.Modify.ExtrapolateEndV(1.0e-6);
    EXPECT_GT(small.GetNumCtrlV(), 5);
    Build(
        huge, 4, 4, 4, 4, [](int u, int v) { return CPoint3d(u * 1e9 / 3, v * 1e9 / 3, 0.0); },
        [](int, int) { return 1.0; });
    huge.Modify.ExtrapolateEndV(1.0e9);
    EXPECT_NEAR(At(huge, 0.5, 1).y / 2e9, 1.0, 1e-4);

    // A distance far beyond the surface's knot spacing is refused, not inserted knot by knot.
    CNURBS_Surface far(nullptr), far0(nullptr);
    Flat(far);
    far0.Copy(far);
    const auto tf = Catch([&] { far.Modify.ExtrapolateEndU(1.0e6); });
    EXPECT_EQ(tf.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(tf.Param(), "distance");
    EXPECT_TRUE(SameBits(far, far0));

    // Unclamped in V refuses the U variant too.
    CNURBS_Surface u(nullptr);
    Flat(u);
    u.Modify.UnclampInV();
    CNURBS_Surface u0(nullptr);
    u0.Copy(u);
    const auto t = Catch([&] { u.Modify.ExtrapolateStartU(1.0); });
    EXPECT_EQ(t.reason, ZPK_INVALID_SURFACE);
    EXPECT_TRUE(t.Says("Surface is unclamped"));
    EXPECT_TRUE(SameBits(u, u0));
}

TEST(SurfaceExtrapolation, ResetOnSuccessUnchangedOnFailure)
{
    CLayer layer(nullptr);
    layer.SetCurrentLayer();
    // Three control points in v: the pushed row cannot be interpolated by a cubic.
    CNURBS_Surface thin;
    Build(
        thin, 5, 3, 4, 3, [](int u, int v) { return CPoint3d(u, v, 0.0); }, [](int, int) { return 1.0; });
    CNURBS_Surface thin0(nullptr);
    thin0.Copy(thin);
    const auto t = Catch([&] { thin.Modify.ExtrapolateStartU(0.5); });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(SameBits(thin, thin0));
    EXPECT_EQ(thin.GetLayer(), &layer);

    CNURBS_Surface s;
    Flat(s);
    s.SetRenderType(RENDER_WIREFRAME);
    s.SetNormalsReversed(true);
    s.SetColour(0.9f, 0.1f, 0.4f);
    const std::string name = s.GetName().GetString();
    s.Modify.ExtrapolateStartV(1.0);
    EXPECT_EQ(std::string(s.GetName()), name);
    EXPECT_EQ(s.GetLayer(), nullptr);
    EXPECT_FALSE(s.IsNormalsReversed());
    CNURBS_Surface fresh(nullptr);
    EXPECT_EQ(s.GetRenderType(), fresh.GetRenderType());
    float a[4], b[4];
    s.GetDisplayMatFront(a);
    fresh.GetDisplayMatFront(b);
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
    thin.Unlock();
    s.Unlock();
}

} // namespace surface_extrapolate_test
