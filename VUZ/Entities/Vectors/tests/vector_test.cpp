/*
 * Exercises vectors that are mostly on the class-wide list: construction and naming, arithmetic
 * and transforms, extraction, reading from a text file, and checksum and comparison output. The
 * tests share the name counter and the global vector list with everything else in the process, so
 * they reset the counter or compare against a count taken beforehand. Results that the code only
 * prints are read back through an output capture, which has to exist before the call that prints.
 */
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "testing/expect_point.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

using namespace VUZ;

namespace {

// An empty name becomes an empty string without its buffer being asked for.
std::string Str(const CZPK_String& s) { return s.Length() > 0 ? std::string(s.GetString()) : std::string(); }

using vuz_test::ExpectPoint;

// Single-precision points are held to a looser default.
void ExpectPoint(const CPoint3f& p, double x, double y, double z, double tol = 1e-5)
{
    vuz_test::ExpectPoint(CPoint3d(p), x, y, z, tol);
}

// OutputCRC returns nothing and only prints, so the checksum is taken from the last debug text
// captured. The capture is local and ends with the call; an empty result means nothing was
// printed.
std::string Crc(const CVector& v)
{
    vuz_test::OutputCapture out;
    v.Debug.OutputCRC();
    return out.debug.empty() ? std::string() : out.debug.back();
}

} // namespace

TEST(Vector, NamesDefaultsAndData)
{
    // The counter runs on across tests, so without this reset the first name would depend on what
    // ran earlier.
    CParallelLinkListElement<CVector>::ResetEntityNumber();
    CVector a;
    EXPECT_EQ(Str(a.GetName()), "Vector-000");
    CVector loose(nullptr);
    EXPECT_EQ(loose.GetName().Length(), 0);
    CVector b;
    EXPECT_EQ(Str(b.GetName()), "Vector-001"); // the list form took no number

    ExpectPoint(a.GetOrigin(), 0, 0, 0);
    ExpectPoint(a.GetDirection(), 0, 0, 0);
    EXPECT_EQ(a.GetMagnitude(), 0.0);
    EXPECT_EQ(a.GetRenderSize(), 2);
    EXPECT_EQ(a.GetRenderType(), RENDER_SOLID);
    EXPECT_EQ(a.GetViewScale(), 1.0f);
    EXPECT_FALSE(a.IsAnnotated());
    EXPECT_FALSE(a.IsViewPlane());
    // A refused type returns false and leaves the current one in place.
    EXPECT_FALSE(a.SetRenderType(RENDER_WIREFRAME));
    EXPECT_EQ(a.GetRenderType(), RENDER_SOLID);

    // The difference (0,0,4) splits into the unit direction (0,0,1) and magnitude 4. The centre of
    // mass expected below is the origin (1,2,3), not the midpoint (1,2,5).
    CVector s(CPoint3f(1, 2, 3), CPoint3f(1, 2, 7));
    ExpectPoint(s.GetDirection(), 0, 0, 1);
    EXPECT_NEAR(s.GetMagnitude(), 4.0, 1e-12);
    ExpectPoint(s.GetMin(), 1, 2, 3);
    ExpectPoint(s.GetMax(), 1, 2, 7);
    ExpectPoint(s.GetCenMass(), 1, 2, 3);

    // The direction of length 2 is normalised and the magnitude stays as given: 5, not 10.
    CVector m(CPoint3d(0, 0, 0), CPoint3d(0, 0, 2), 5.0);
    ExpectPoint(m.GetDirection(), 0, 0, 1);
    EXPECT_EQ(m.GetMagnitude(), 5.0);

    // Coincident points have no direction, so the result is the zero vector and not a division by
    // zero.
    CVector same(CPoint3f(4, 4, 4), CPoint3f(4, 4, 4));
    ExpectPoint(same.GetDirection(), 0, 0, 0);
    EXPECT_EQ(same.GetMagnitude(), 0.0);

    float o[3] = {1, 1, 1}, d[3] = {3, 0, 0};
    CVector fa(o, d, 2.0f);
    ExpectPoint(fa.GetDirection(), 1, 0, 0);
    // Taken before the failing constructor so that the last check can show that it left no
    // half-built vector on the list.
    const int before = CParallelLinkListElement<CVector>::m_GlobalListHeader.m_count;
    const vuz_test::Thrown t = vuz_test::Catch([&] { CVector bad(nullptr, d, 1.0f); });
    EXPECT_TRUE(t.thrown);
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "origin");
    EXPECT_EQ(CParallelLinkListElement<CVector>::m_GlobalListHeader.m_count, before);
}

TEST(Vector, AddCopyResetAndTransform)
{
    CVector a(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), 3.0);
    CVector b(CPoint3d(9, 9, 9), CPoint3d(0, 0, -1), 1.0);
    // 3 up plus 1 down gives 2 up. Only the displacement of b counts; its origin (9,9,9) plays no
    // part.
    a += b;
    ExpectPoint(a.GetDirection(), 0, 0, 1);
    EXPECT_NEAR(a.GetMagnitude(), 2.0, 1e-12);
    ExpectPoint(a.GetOrigin(), 0, 0, 0);

    CVector p(CPoint3d(5, 5, 5), CPoint3d(1, 0, 0), 3.0);
    // (3,0,0) + (0,4,0) = (3,4,0), which has length 5 and direction (0.6, 0.8, 0).
    p += CVector(CPoint3d(0, 0, 0), CPoint3d(0, 1, 0), 4.0);
    ExpectPoint(p.GetOrigin(), 5, 5, 5);
    ExpectPoint(p.GetDirection(), 0.6, 0.8, 0);
    EXPECT_NEAR(p.GetMagnitude(), 5.0, 1e-12);

    p.SetViewScale(3.0f);
    p.Annotate(true);
    p.SetViewPlane(true);
    CVector c(p); // data only: default display settings, own name
    EXPECT_EQ(c.GetViewScale(), 1.0f);
    EXPECT_FALSE(c.IsAnnotated());
    EXPECT_NE(Str(c.GetName()), Str(p.GetName()));
    ExpectPoint(c.GetDirection(), 0.6, 0.8, 0);
    p.Reset();
    EXPECT_EQ(p.GetViewScale(), 1.0f);
    EXPECT_FALSE(p.IsAnnotated());
    EXPECT_FALSE(p.IsViewPlane());
    EXPECT_NEAR(p.GetMagnitude(), 5.0, 1e-12);

    CVector v(CPoint3d(1, 2, 3), CPoint3d(0, 1, 0), 4.0);
    // Scaling is about the world origin, so the origin moves as well, from (1,2,3) to (2,4,6), and
    // the length goes from 4 to 8.
    v.Modify.Scale(2, 2, 2);
    EXPECT_NEAR(v.GetMagnitude(), 8.0, 1e-5);
    ExpectPoint(v.GetOrigin(), 2, 4, 6);
    ExpectPoint(v.GetDirection(), 0, 1, 0);
    // A negative factor turns the direction round; the magnitude stays positive.
    v.Modify.Scale(-1, -1, -1);
    EXPECT_NEAR(v.GetMagnitude(), 8.0, 1e-5);
    ExpectPoint(v.GetOrigin(), -2, -4, -6);
    ExpectPoint(v.GetDirection(), 0, -1, 0);
    v.Modify.Translate(1, 1, 1);
    ExpectPoint(v.GetOrigin(), -1, -3, -5);
    ExpectPoint(v.GetDirection(), 0, -1, 0);
    EXPECT_NEAR(v.GetMagnitude(), 8.0, 1e-5);
    // A positive quarter turn about Z takes (0,-1,0) to (1,0,0).
    v.Modify.RotateZ(std::acos(-1.0) / 2);
    ExpectPoint(v.GetDirection(), 1, 0, 0);
}

TEST(Vector, ExtractAndTypes)
{
    CVector v(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 10.0);
    // The parameter is clamped to 0..1: -1 gives the start and 3 gives the end at x = 10, not x =
    // 30.
    const struct {
        float u;
        double x;
    } cases[] = {{0.5f, 5}, {-1.0f, 0}, {3.0f, 10}, {0.0f, 0}, {1.0f, 10}};
    for (const auto& c : cases) {
        CPoint3f p;
        v.Extract.CalcPointAtU(c.u, &p);
        ExpectPoint(p, c.x, 0, 0);
    }
    ExpectPoint(v.Extract.GetEndPoint(), 10, 0, 0);

    // Null is a valid argument to both type checks and simply answers false.
    EXPECT_FALSE(IsLineSetType(nullptr));
    EXPECT_FALSE(IsTriangulationType(nullptr));
    CTriangulation tri;
    CLineSet lines;
    EXPECT_FALSE(IsLineSetType(&tri));
    EXPECT_TRUE(IsTriangulationType(&tri));
    EXPECT_TRUE(IsLineSetType(&lines));
    EXPECT_FALSE(IsTriangulationType(&v));
}

TEST(Vector, PlaneSurface)
{
    CNURBS_Surface s;
    CVector z(CPoint3d(1, 1, 1), CPoint3d(0, 0, 1), 1.0);
    // The surface is centred on the vector's origin, perpendicular to its direction. With sizes 4
    // and 2 around (1,1,1), x runs from -1 to 3 along U and y from 2 down to 0 along V, on an 8 by
    // 8 grid of control points.
    z.Extract.GeneratePlaneSurface(4, 2, &s);
    ASSERT_EQ(s.GetNumCtrlU(), 8);
    ASSERT_EQ(s.GetNumCtrlV(), 8);
    EXPECT_EQ(s.GetOrderU(), 4);
    ExpectPoint(CPoint3d(s.get_CtrlPts(0, 0)), -1, 2, 1);
    ExpectPoint(CPoint3d(s.get_CtrlPts(7, 0)), 3, 2, 1);
    ExpectPoint(CPoint3d(s.get_CtrlPts(0, 7)), -1, 0, 1);
    ExpectPoint(CPoint3d(s.get_CtrlPts(7, 7)), 3, 0, 1);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            EXPECT_NEAR(s.get_CtrlPts(i, j).z, 1.0, 1e-9);

    CVector x(CPoint3d(1, 1, 1), CPoint3d(1, 0, 0), 1.0);
    // The same surface object is filled again, so the control points of the first call must be
    // replaced. The plane now faces X and every point lies at x = 1.
    x.Extract.GeneratePlaneSurface(4, 2, &s);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            EXPECT_NEAR(s.get_CtrlPts(i, j).x, 1.0, 1e-5);

    const vuz_test::Thrown t = vuz_test::Catch([&] { x.Extract.GeneratePlaneSurface(1, 1, nullptr); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
}

TEST(Vector, ReadFile)
{
    const std::string path = testing::TempDir() + "vectors_read.vec";
    {
        std::ofstream f(path);
        // Four lines make two vectors: the blank one and the "x" hold no number and are skipped.
        // The last gives an origin only, so it keeps direction (1,0,0) and magnitude 10 from the
        // first.
        f << "0 0 0 1 0 0 10\n\nx\n1 1 1\n";
    }
    const int before = CParallelLinkListElement<CVector>::m_GlobalListHeader.m_count;
    vuz_test::OutputCapture out;
    CVector host;
    host.ReadFile(path.c_str());
    auto& list = CParallelLinkListElement<CVector>::m_GlobalListHeader;
    ASSERT_EQ(list.m_count, before + 3); // host and two read
    // New vectors go to the end of the global list, so the last element is the second one read and
    // its predecessor the first.
    CVector* second = CParallelLinkListElement<CVector>::GetPtr(list.m_pLast);
    CVector* first = CParallelLinkListElement<CVector>::GetPtr(list.m_pLast->GetPrev());
    ExpectPoint(first->GetOrigin(), 0, 0, 0);
    ExpectPoint(first->Extract.GetEndPoint(), 10, 0, 0);
    ExpectPoint(second->GetOrigin(), 1, 1, 1);
    ExpectPoint(second->GetDirection(), 1, 0, 0);
    EXPECT_EQ(second->GetMagnitude(), 10.0);
    // Vectors that were read are already unlocked, unlike ones a caller constructs directly.
    EXPECT_EQ(first->LockedBy(), nullptr);
    ASSERT_FALSE(out.shown.empty());
    EXPECT_EQ(out.shown[0], "Vector properties:-");
    bool sawMag = false;
    for (const auto& s : out.shown)
        sawMag |= s == "  Magnitude = 10.000000 (10.000000 0.000000 0.000000)";
    EXPECT_TRUE(sawMag);
    // ReadFile hands out no pointers, so the test deletes the vectors it finds on the list. Their
    // destructors unlink them, which the later counts rely on.
    delete first;
    delete second;

    out.Clear();
    host.ReadFile((path + ".missing").c_str());
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0], "Unable to open input file " + path + ".missing");
    EXPECT_EQ(list.m_count, before + 1);

    // A line beyond the buffer: what was read stands, then reading stops with a warning.
    {
        std::ofstream f(path);
        // The seven numbers sit ahead of 5000 spaces, so they still make one vector; the line
        // after is never reached.
        f << "0 0 0 0 1 0 2" << std::string(5000, ' ') << "\n0 0 0 1 0 0 1\n";
    }
    out.Clear();
    host.ReadFile(path.c_str());
    EXPECT_EQ(list.m_count, before + 2);
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Line too long, reading stopped: " + path);
    delete CParallelLinkListElement<CVector>::GetPtr(list.m_pLast);

    // NUL bytes count as characters of their line: a long line holding one still stops the
    // reading and makes one vector, a short one makes one vector from what precedes the NUL; a
    // line of exactly 4095 characters fits.
    struct Row {
        std::string text;
        int vectors;
        bool stopped;
    };
    // Built by count because a literal converted to a string would end at the NUL.
    const std::string nul(1, '\0');
    const Row rows[] = {
        {"0 0 0 0 1 0 2" + nul + std::string(5000, '7') + "\n0 0 0 1 0 0 1\n", 1, true},
        {"0 0 0 0 1 0 2" + nul + std::string(300, ' ') + "1 1 1 1 1 1 1\n", 1, false},
        {"0 0 0 0 1 0 2" + std::string(4095 - 13, ' ') + "\n0 0 0 1 0 0 1\n", 2, false},
    };
    for (const Row& r : rows) {
        // Binary mode keeps the line lengths exact, with no newline translation. The temporary
        // stream closes at the end of the statement, so the text is on disk before ReadFile opens
        // it.
        std::ofstream(path, std::ios::binary) << r.text;
        out.Clear();
        host.ReadFile(path.c_str());
        EXPECT_EQ(list.m_count, before + 1 + r.vectors) << r.text.size();
        EXPECT_EQ(out.warnings.size(), r.stopped ? 1u : 0u) << r.text.size();
        auto* at = list.m_pLast;
        // Steps back from the end to the first vector of this row. With two vectors the last one
        // has direction (1,0,0) and would fail the check below.
        for (int k = 1; k < r.vectors; ++k)
            at = at->GetPrev();
        ExpectPoint(CParallelLinkListElement<CVector>::GetPtr(at)->GetDirection(), 0, 1, 0);
        while (list.m_count > before + 1)
            delete CParallelLinkListElement<CVector>::GetPtr(list.m_pLast);
    }
    std::remove(path.c_str());
}

TEST(Vector, ChecksumAndCompare)
{
    CVector five(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 5.0);
    // The vector's number depends on how many were named before it, yet this value is fixed, so
    // the checksum must not take in the name.
    EXPECT_EQ(Crc(five), "0xfa80f309b49043c9b350ea7e2eeab4dc");
    CVector ten(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 10.0);
    EXPECT_NE(Crc(ten), Crc(five));

    vuz_test::OutputCapture out;
    // Three comparisons leave two texts: null is reported, 5 against 10 differs by 5, and a vector
    // compared with itself prints nothing.
    five.Debug.CompareWith(nullptr);
    five.Debug.CompareWith(&ten);
    five.Debug.CompareWith(&five);
    ASSERT_EQ(out.tests.size(), 2u);
    EXPECT_EQ(out.tests[0], "No vector found in VUV file.");
    EXPECT_EQ(out.tests[1], "Vector magnitudes differ - deviation = 5.0000000000000000");

    out.Clear();
    // The origins are sqrt(9 + 16) = 5 apart and the directions a right angle, pi / 2. The
    // magnitudes match, so there is no third text. The angle is checked as a prefix, which leaves
    // its last digits open.
    CVector moved(CPoint3d(0, 3, 4), CPoint3d(0, 1, 0), 5.0);
    five.Debug.CompareWith(&moved);
    ASSERT_EQ(out.tests.size(), 2u);
    EXPECT_EQ(out.tests[0], "Vector origins differ - deviation = 5.0000000000000000");
    EXPECT_EQ(out.tests[1].rfind("Vector directions differ - angular deviation = 1.5707963", 0), 0u);
}
