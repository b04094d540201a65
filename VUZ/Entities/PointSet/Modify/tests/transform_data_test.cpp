/*
 * Checks the matrix-based moves of CPointSet_Modify and the calls that strip, colour or merge
 * section data. Moves are table driven: one known point goes through an operation and is compared
 * with a position worked out by hand. Data calls are judged by FindFlags, whose bits tell which
 * arrays a section holds, together with the points that must survive. Refused or pointless calls
 * must leave the set unchanged.
 */
#include "VUZ/Entities/PointSet/Modify/tests/modify_fixtures.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VUZ;
using namespace modify_test;

namespace {

const double kPi = 4.0 * std::atan(1.0);

// Allows 1e-5 per coordinate, because turns by kPi go through sines and cosines that miss zero
// slightly.
void ExpectNear(const CPoint3f& p, const CPoint3f& q)
{
    EXPECT_NEAR(p.x, q.x, 1e-5);
    EXPECT_NEAR(p.y, q.y, 1e-5);
    EXPECT_NEAR(p.z, q.z, 1e-5);
}

} // namespace

TEST(PointSetTransforms, EachMemberMovesByItsMatrix)
{
    // Three different non-zero coordinates, so a swapped axis or a wrong sign changes the result.
    const CPoint3f p(1, 2, 3);
    // The lambdas capture nothing and so convert to plain function pointers. A quarter turn about
    // z maps (x, y) to (-y, x), giving (-2, 1, 3). The RotateAbout case centred on (1, 2, 0) keeps
    // the point because it lies on the axis, and the form with two directions turns the first onto
    // the second.
    struct Case {
        void (*op)(CPointSet_Modify&);
        CPoint3f expected;
    } cases[] = {
        {[](CPointSet_Modify& m) { m.Translate(1, -1, 2); }, {2, 1, 5}},
        {[](CPointSet_Modify& m) { m.Translate(CPoint3f(1, 1, 1)); }, {2, 3, 4}},
        {[](CPointSet_Modify& m) { m.TranslateX(1); }, {2, 2, 3}},
        {[](CPointSet_Modify& m) { m.TranslateY(1); }, {1, 3, 3}},
        {[](CPointSet_Modify& m) { m.TranslateZ(1); }, {1, 2, 4}},
        {[](CPointSet_Modify& m) { m.Scale(2, 3, 4); }, {2, 6, 12}},
        {[](CPointSet_Modify& m) { m.Scale(CPoint3f(2, 2, 2)); }, {2, 4, 6}},
        {[](CPointSet_Modify& m) { m.ScaleX(3); }, {3, 2, 3}},
        {[](CPointSet_Modify& m) { m.ScaleY(3); }, {1, 6, 3}},
        {[](CPointSet_Modify& m) { m.ScaleZ(3); }, {1, 2, 9}},
        {[](CPointSet_Modify& m) { m.MirrorX(); }, {-1, 2, 3}},
        {[](CPointSet_Modify& m) { m.MirrorY(); }, {1, -2, 3}},
        {[](CPointSet_Modify& m) { m.MirrorZ(); }, {1, 2, -3}},
        // Counter-clockwise seen from the tip of the axis.
        {[](CPointSet_Modify& m) { m.RotateZ(kPi / 2); }, {-2, 1, 3}},
        {[](CPointSet_Modify& m) { m.RotateX(kPi / 2); }, {1, -3, 2}},
        {[](CPointSet_Modify& m) { m.RotateY(kPi / 2); }, {3, 2, -1}},
        {[](CPointSet_Modify& m) { m.Rotate(0, 0, kPi); }, {-1, -2, 3}},
        {[](CPointSet_Modify& m) { m.Rotate(CPoint3f(0, 0, static_cast<float>(kPi))); }, {-1, -2, 3}},
        {[](CPointSet_Modify& m) { m.RotateAbout(CPoint3f(0, 0, 1), kPi, CPoint3f(1, 2, 0)); }, {1, 2, 3}},
        {[](CPointSet_Modify& m) { m.RotateAbout(CPoint3f(1, 0, 0), CPoint3f(0, 1, 0), CPoint3f(0, 0, 0)); },
         {-2, 1, 3}},
        {[](CPointSet_Modify& m) { m.Transform(CMatrix4().Translate(0, 0, -3)); }, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        CPointSet ps = Loose();
        AddSection(ps, {p});
        c.op(ps.Modify);
        ExpectNear(ps.GetSection(0).get_Pts(0), c.expected);
    }

    CPointSet ps = Loose();
    AddSection(ps, {A, B, C});
    ps.Modify.MirrorX();
    ps.Modify.MirrorX();
    // Mirroring only flips signs, so doing it twice must restore the points exactly, without a
    // tolerance.
    EXPECT_EQ(Points(ps.GetSection(0)), (std::vector<CPoint3f>{A, B, C}));
    // A refused matrix moves nothing.
    EXPECT_TRUE(vuz_test::Catch([&] { ps.Modify.Translate(2e9, 0, 0); }).thrown);
    EXPECT_EQ(Points(ps.GetSection(0)), (std::vector<CPoint3f>{A, B, C}));
}

TEST(PointSetData, RemoveDataByMask)
{
    const unsigned long all = 0xFFF;
    // A mask that includes the point bit 0x001 strips nothing at all, even though 0x002 is also
    // set. Without that bit the named kinds go, but 0x800 stays even when its bit is in the mask.
    struct Case {
        unsigned long mask;
        unsigned long left;
    } cases[] = {
        {0x001 | 0x002, all},
        {0x002, all & ~0x002ul},
        {0xFFFFFFFE, 0x001 | 0x800},
    };
    for (const Case& c : cases) {
        CPointSet ps = Loose();
        AddSection(ps, {A, B});
        AddSection(ps, {C});
        ps.CheckSpace(all);
        ps.Modify.RemoveData(c.mask);
        for (int s = 0; s < 2; ++s)
            EXPECT_EQ(ps.GetSection(s).FindFlags(), c.left) << std::hex << c.mask;
    }
    CPointSet ps = Loose();
    AddSection(ps, {A, B});
    ps.CheckSpace(all);
    ps.Modify.RemoveDataExtended();
    // The same result as the widest mask above: 0x001 and 0x800 are left.
    EXPECT_EQ(ps.GetSection(0).FindFlags(), 0x801ul);
    EXPECT_EQ(Points(ps.GetSection(0)), (std::vector<CPoint3f>{A, B}));
}

TEST(PointSetData, ColoursAndMakeBasic)
{
    CPointSet ps = Loose();
    AddSection(ps, {A, B, C, D});
    // The empty section in the middle must neither stop the colouring of the third section nor
    // leave a trace in the merged result.
    AddSection(ps, {});
    AddSection(ps, {D, C, B, A, A});
    const CPoint3f red(1, 0, 0);
    ps.Modify.SetColour(red);
    for (int s = 0; s < 3; ++s) {
        const CPointSet_Section& section = ps.GetSection(s);
        for (int i = 0; i < section.GetNumPts(); ++i)
            EXPECT_EQ(section.get_Col(i), red);
    }
    EXPECT_NE(ps.GetSection(0).FindFlags() & PTS_DATA_COL, 0ul);
    EXPECT_EQ(vuz_test::Catch([&] { ps.Modify.SetColourAtSection(red, 3); }).Param(), "section_index");

    ps.Modify.MakeBasic();
    ASSERT_EQ(ps.GetNumSec(), 1);
    // The 4 + 0 + 5 points are joined in section order. Repeats such as D, D at the join are kept,
    // and the colours are gone.
    EXPECT_EQ(Points(ps.GetSection(0)), (std::vector<CPoint3f>{A, B, C, D, D, C, B, A, A}));
    EXPECT_EQ(ps.GetSection(0).FindFlags(), 0x001ul);

    CPointSet empty = Loose();
    vuz_test::OutputCapture out;
    empty.Modify.MakeBasic();
    EXPECT_EQ(empty.GetNumSec(), 0);
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Attempting to add section with zero points");
}
