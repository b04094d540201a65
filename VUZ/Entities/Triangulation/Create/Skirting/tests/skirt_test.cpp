// Skirts from the rim of a cup (a tube closed at its top, open at z = 0) down to a section ring.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_Skirting.h"
#include "testing/meshes/tri_test_meshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>

using namespace VUZ;
using namespace tri_test;
using vuz_test::Catch;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A closed ring of n points (first repeated) of radius r at height z, counterclockwise from +X
// unless reversed.
CPointSet_Section Ring(int n, float r, float z, bool clockwise = false, double phase = 0.0)
{
    CPointSet_Section s;
    s.CheckSpace(n + 1, PTS_DATA_PTS);
    for (int i = 0; i < n; ++i) {
        const double a = phase + (clockwise ? -1.0 : 1.0) * 2.0 * kPi * i / n;
        s.set_Pts(i, P(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)), z));
    }
    s.set_Pts(n, s.get_Pts(0));
    return s;
}

struct Cup {
    Work mesh;
    explicit Cup(bool capTop = true) { Build(mesh, Tube(3, 16, 0.5f, capTop)); }
};

// The skirt's open sides lie on the section: both ends at its height.
int OpenSidesAt(const CTriangulation& t, float z)
{
    int n = 0;
    for (int i = 0; i < t.GetNumTris(); ++i)
        for (int k = 0; k < 3; ++k)
            if (!t.get_Tris(i).get_t(k))
                n += t.get_Tris(i).get_pt(k)->z == z && t.get_Tris(i).get_pt((k + 1) % 3)->z == z;
    return n;
}

std::set<float> HeightsBelow(const CTriangulation& t, float z)
{
    std::set<float> out;
    for (int i = 0; i < t.GetNumPts(); ++i)
        if (t.get_Pts(i).z < z)
            out.insert(t.get_Pts(i).z);
    return out;
}

bool SameCRC(const CTriangulation& a, const CTriangulation& b)
{
    const sMD5CheckSumValue x = a.Debug.GetCRC();
    const sMD5CheckSumValue y = b.Debug.GetCRC();
    return std::memcmp(&x, &y, sizeof x) == 0;
}

using Builder = std::function<void(const CTriangulation&, const CPointSet_Section&, CTriangulation*)>;

std::vector<std::pair<const char*, Builder>> Builders()
{
    const CSkirtTris skirt;
    return {
        {"anchors", [skirt](const CTriangulation& m, const CPointSet_Section& s, CTriangulation* o) {
             skirt.SkirtTriangulation(m, s, o, 0);
         }},
        {"radial", [skirt](const CTriangulation& m, const CPointSet_Section& s, CTriangulation* o) {
             skirt.SkirtTriangulationRadialCentres(m, s, CSkirtTris::SECTION_CENTRE, o);
         }},
        {"smooth", [skirt](const CTriangulation& m, const CPointSet_Section& s, CTriangulation* o) {
             skirt.SkirtTriangulationRadialCentresSmooth(m, s, CSkirtTris::SECTION_CENTRE, o);
         }},
    };
}

} // namespace

TEST(Skirts, EveryBuilderClosesTheRimOntoTheSection)
{
    for (const auto& [name, build] : Builders()) {
        for (const bool clockwise : {false, true}) {
            SCOPED_TRACE(std::string(name) + (clockwise ? " clockwise" : " counterclockwise"));
            Cup cup;
            const CPointSet_Section section = Ring(24, 1.5f, -1.0f, clockwise);
            CTriangulation out(kNoList);
            build(cup.mesh, section, &out);
            EXPECT_GT(out.GetNumTris(), cup.mesh.GetNumTris());
            // The only open sides left are the section's 24.
            EXPECT_EQ(OpenSides(out), 24);
            EXPECT_EQ(OpenSidesAt(out, -1.0f), 24);
            EXPECT_TRUE(LinksMutual(out));
        }
    }
}

TEST(Skirts, BandCount)
{
    const CSkirtTris skirt;
    for (const int bands : {1, 2, 4}) {
        SCOPED_TRACE(bands);
        Cup cup;
        CTriangulation out(kNoList);
        skirt.SkirtTriangulation(cup.mesh, Ring(16, 1.0f, -1.0f), &out, bands);
        // bands - 1 rings between the rim and the section, each at its own height.
        EXPECT_EQ(HeightsBelow(out, 0.0f).size(), static_cast<size_t>(bands));
        EXPECT_EQ(OpenSidesAt(out, -1.0f), 16);
        EXPECT_EQ(OpenSides(out), 16);
    }
}

TEST(Skirts, RadialCentreTypes)
{
    const CSkirtTris skirt;
    Cup cup;
    const CPointSet_Section section = Ring(20, 1.4f, -0.8f);
    CTriangulation two(kNoList), seven(kNoList), own(kNoList);
    skirt.SkirtTriangulationRadialCentres(cup.mesh, section, CSkirtTris::SECTION_CENTRE, &two);
    skirt.SkirtTriangulationRadialCentres(cup.mesh, section, static_cast<CSkirtTris::RadialCentreType>(7), &seven);
    skirt.SkirtTriangulationRadialCentres(cup.mesh, section, CSkirtTris::OWN_CENTRES, &own);
    EXPECT_TRUE(SameCRC(two, seven));
    // Concentric loops: every centre choice is the same centre.
    EXPECT_EQ(two.GetNumTris(), own.GetNumTris());
}

TEST(Skirts, ClockwiseSectionPairsLikeTheCounterclockwiseOne)
{
    // The same ring given clockwise is reversed onto the counterclockwise order; its points keep
    // the angles they carry, so the merge pairs them as for the counterclockwise ring.
    const CSkirtTris skirt;
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "radial");
        Cup a, b;
        CTriangulation ccw(kNoList), cw(kNoList);
        const CPointSet_Section forward = Ring(20, 1.5f, -1.0f, false, 0.1);
        CPointSet_Section backward(forward);
        backward.Reverse();
        if (smooth) {
            skirt.SkirtTriangulationRadialCentresSmooth(a.mesh, forward, CSkirtTris::SECTION_CENTRE, &ccw);
            skirt.SkirtTriangulationRadialCentresSmooth(b.mesh, backward, CSkirtTris::SECTION_CENTRE, &cw);
        } else {
            skirt.SkirtTriangulationRadialCentres(a.mesh, forward, CSkirtTris::SECTION_CENTRE, &ccw);
            skirt.SkirtTriangulationRadialCentres(b.mesh, backward, CSkirtTris::SECTION_CENTRE, &cw);
        }
        EXPECT_TRUE(SameCRC(ccw, cw));
        // No skirt triangle is turned against the others: all face the same way about the axis.
        int out = 0, in = 0;
        for (int i = 0; i < cw.GetNumTris(); ++i) {
            const CTriangle& t = cw.get_Tris(i);
            const CPoint3f c = t.ComputeCentreOfMass();
            if (c.z >= 0.0f)
                continue;
            const CPoint3f n = t.ComputeNormal();
            (n.x * c.x + n.y * c.y > 0.0f ? out : in)++;
        }
        EXPECT_TRUE(out == 0 || in == 0) << out << " " << in;
    }
}

TEST(Skirts, OnlyTheFirstLoopGetsASkirt)
{
    const CSkirtTris skirt;
    Cup tube(false); // open at both ends
    CTriangulation out(kNoList);
    skirt.SkirtTriangulationRadialCentres(tube.mesh, Ring(16, 1.5f, -1.0f), CSkirtTris::SECTION_CENTRE, &out);
    EXPECT_EQ(OpenSidesAt(out, -1.0f), 16);
    EXPECT_EQ(OpenSidesAt(out, 1.0f), 16);
    EXPECT_EQ(OpenSides(out), 32);
}

TEST(Skirts, Refusals)
{
    const CSkirtTris skirt;
    CTriangulation out(kNoList);
    Build(out, Grid(1, 1));
    // A single anchor: the far, tiny section pairs mutually with one rim point only.
    {
        Cup cup;
        CPointSet_Section far;
        for (const CPoint3f& p : {P(10, 0, -1), P(10.1f, 0, -1), P(10, 0.1f, -1), P(10, 0, -1)})
            far.AddPoint(p);
        const auto r = Catch([&] { skirt.SkirtTriangulation(cup.mesh, far, &out, 0); });
        EXPECT_EQ(r.reason, ZPK_INVALID_PARAMETER);
        EXPECT_TRUE(r.Says("Unable to pair the mesh boundary with the section."));
        EXPECT_EQ(r.Param(), "");
        EXPECT_EQ(out.GetNumTris(), 2);
    }
    // No open edge, or a section under two points.
    {
        vuz_test::OutputCapture capture;
        Work closed;
        Build(closed, Cube());
        Cup cup;
        CPointSet_Section one;
        one.AddPoint(P(0, 0, -1));
        for (const auto& [name, build] : Builders()) {
            SCOPED_TRACE(name);
            const auto noEdge = Catch([&] { build(closed, Ring(8, 1.0f, -1.0f), &out); });
            EXPECT_TRUE(noEdge.reason == ZPK_INDEX_OUT_OF_RANGE || noEdge.reason == ZPK_PARAMETER_OUT_OF_RANGE);
            const auto tiny = Catch([&] { build(cup.mesh, one, &out); });
            EXPECT_TRUE(tiny.reason == ZPK_INDEX_OUT_OF_RANGE || tiny.reason == ZPK_PARAMETER_OUT_OF_RANGE);
            EXPECT_EQ(out.GetNumTris(), 2);
        }
    }
}
