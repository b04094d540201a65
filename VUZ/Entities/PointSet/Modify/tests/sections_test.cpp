#include "VUZ/Entities/PointSet/Modify/tests/modify_fixtures.h"
#include "VUZ/Structures/PointSet/PointList/VUZ_PointList.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

using namespace VUZ;
using namespace modify_test;

namespace {

const CPoint3f E(0.5f, 2, 0);

void ExpectRefused(const vuz_test::Thrown& t, EZPKExceptionReason reason, const char* param)
{
    EXPECT_TRUE(t.thrown);
    EXPECT_EQ(t.reason, reason);
    if (param) {
        EXPECT_EQ(t.Param(), param);
    }
}

} // namespace

TEST(PointSetSections, AddFromListInsertAndRemove)
{
    CPointSet ps = Loose();
    CPointList list;
    {
        vuz_test::OutputCapture out;
        ps.Modify.AddSection(&list);
        EXPECT_EQ(ps.GetNumSec(), 0);
        ASSERT_EQ(out.warnings.size(), 1u);
        EXPECT_EQ(out.warnings[0], "Attempting to add section with zero points");
    }
    list.PushBack(A);
    list.PushBack(B);
    list.Spin(); // the walk is restarted by AddSection
    ps.Modify.AddSection(&list);
    ASSERT_EQ(ps.GetNumSec(), 1);
    EXPECT_EQ(Points(ps.GetSection(0)), (std::vector<CPoint3f>{A, B}));

    auto* own = new CPointSet_Section(1, PTS_DATA_PTS, nullptr, nullptr);
    own->set_Pts(0, C);
    ps.Modify.InsertSection(own, nullptr);
    EXPECT_EQ(&ps.GetSection(1), own);
    AddSection(ps, {D, E});
    ps.Modify.ReverseSectionOrder();
    EXPECT_EQ(ps.GetSection(0).get_Pts(0), D);

    // Global index 3 is the first point of section 2 (A B).
    ps.Modify.RemovePoint(3);
    EXPECT_EQ(Points(ps.GetSection(2)), (std::vector<CPoint3f>{B}));
    ps.Modify.RemoveSection(1);
    ASSERT_EQ(ps.GetNumSec(), 2);
    EXPECT_EQ(ps.GetNumPts(), 3);

    ExpectRefused(vuz_test::Catch([&] { ps.Modify.RemovePoint(3); }), ZPK_PARAMETER_OUT_OF_RANGE, "index");
    ExpectRefused(vuz_test::Catch([&] { ps.Modify.RemovePoint(-1); }), ZPK_PARAMETER_OUT_OF_RANGE, "index");
    ExpectRefused(vuz_test::Catch([&] { ps.Modify.RemoveSection(2); }), ZPK_PARAMETER_OUT_OF_RANGE, "remove_index");
    EXPECT_EQ(ps.GetNumPts(), 3);
}

TEST(PointSetSections, SetStartPointForSection)
{
    struct Case {
        std::vector<CPoint3f> in;
        int index;
        std::vector<CPoint3f> out; // empty: refused
    } cases[] = {
        {{A, B, C, D, A}, 2, {C, D, A, B, C}},
        {{A, B, C, D}, 2, {C, D, A, B}},
        {{A, B, C, D}, 4, {A, B, C, D}},
        {{A, B, C, D}, 5, {}},
        {{A, B, C, D, A}, 4, {A, B, C, D, A}},
        {{A, B, C, D, A}, 5, {}},
        {{A, B, C, D}, -1, {}},
        {{A, B, C, D}, 0, {A, B, C, D}},
    };
    for (const Case& c : cases) {
        CPointSet ps = Loose();
        AddSection(ps, {E});
        CPointSet_Section s(static_cast<int>(c.in.size()), PTS_DATA_PTS | PTS_DATA_NMS, nullptr, nullptr);
        for (int i = 0; i < s.GetNumPts(); ++i) {
            s.set_Pts(i, c.in[static_cast<std::size_t>(i)]);
            s.set_Nms(i, CPoint3f(0, 0, static_cast<float>(i)));
        }
        ps.GetSection(0).CheckSpace(1, PTS_DATA_NMS);
        ps.AddSection(s, nullptr);
        const auto t = vuz_test::Catch([&] { ps.Modify.SetStartPoint_ForSection(1, c.index); });
        if (c.out.empty()) {
            ExpectRefused(t, ZPK_PARAMETER_OUT_OF_RANGE, "point_index");
            EXPECT_EQ(Points(ps.GetSection(1)), c.in);
            continue;
        }
        EXPECT_FALSE(t.thrown) << t.text;
        EXPECT_EQ(Points(ps.GetSection(1)), c.out) << c.index;
        // The per-point data travels with its point.
        const int n = static_cast<int>(c.in.size()) - (c.in.front() == c.in.back() ? 1 : 0);
        const int shift = c.index % n;
        EXPECT_EQ(ps.GetSection(1).get_Nms(0).z, static_cast<float>(shift));
    }
    CPointSet ps = Loose();
    AddSection(ps, {A, B});
    ExpectRefused(vuz_test::Catch([&] { ps.Modify.SetStartPoint_ForSection(1, 1); }), ZPK_PARAMETER_OUT_OF_RANGE,
                  "section_index");
    ps.Modify.SetStartPoint(1);
    EXPECT_EQ(Points(ps.GetSection(0)), (std::vector<CPoint3f>{B, A}));
    AddSection(ps, {C, D});
    ExpectRefused(vuz_test::Catch([&] { ps.Modify.SetStartPoint(1); }), ZPK_PARAMETER_OUT_OF_RANGE,
                  "m_pointSet.GetNumSec()");
    AddSection(ps, {});
    ExpectRefused(vuz_test::Catch([&] { ps.Modify.SetStartPoint_ForSection(2, 1); }), ZPK_INDEX_OUT_OF_RANGE, nullptr);
}

TEST(PointSetSections, Directions)
{
    CPointSet ps = Loose();
    AddScanLines(ps, {0, 1, 2, 3});
    ps.Modify.BiToUniDirection();
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(ps.GetSection(s).get_Pts(0).x, s % 2 ? 2.0f : 0.0f) << s;
    // Back from a zig-zag: the odd lines turn again.
    ps.Modify.UnifyScanDirection();
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(ps.GetSection(s).get_Pts(0).x, 0.0f) << s;
    ps.Modify.UnifyScanDirection();
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(ps.GetSection(s).get_Pts(0).x, 0.0f) << s;
    ps.Modify.ReverseScanDirection();
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(ps.GetSection(s).get_Pts(0).x, 2.0f) << s;
    ExpectRefused(vuz_test::Catch([&] { ps.Modify.ReverseScanDirectionAtSection(4); }), ZPK_PARAMETER_OUT_OF_RANGE,
                  "section_index");

    CPointSet one = Loose();
    AddScanLines(one, {0});
    ExpectRefused(vuz_test::Catch([&] { one.Modify.UnifyScanDirection(); }), ZPK_PARAMETER_OUT_OF_RANGE,
                  "m_pointSet.GetNumSec()");
}

TEST(PointSetSections, WholeSetFormsRefuseAnEmptySectionBeforeAnyChange)
{
    CPointSet ps = Loose();
    AddSection(ps, {A, B, C});
    AddSection(ps, {C, B, A});
    AddSection(ps, {});
    ExpectRefused(vuz_test::Catch([&] { ps.Modify.CloseProfile(); }), ZPK_INDEX_OUT_OF_RANGE, nullptr);
    ExpectRefused(vuz_test::Catch([&] { ps.Modify.UnifyScanDirection(); }), ZPK_INDEX_OUT_OF_RANGE, nullptr);
    ExpectRefused(vuz_test::Catch([&] { ps.Modify.CloseProfileAtSection(2); }), ZPK_INDEX_OUT_OF_RANGE, nullptr);
    EXPECT_EQ(Points(ps.GetSection(0)), (std::vector<CPoint3f>{A, B, C}));
    EXPECT_EQ(Points(ps.GetSection(1)), (std::vector<CPoint3f>{C, B, A}));

    ps.Modify.CloseProfileAtSection(0);
    ps.Modify.CloseProfileAtSection(0);
    EXPECT_EQ(Points(ps.GetSection(0)), (std::vector<CPoint3f>{A, B, C, A}));
    ExpectRefused(vuz_test::Catch([&] { ps.Modify.CloseProfileAtSection(3); }), ZPK_PARAMETER_OUT_OF_RANGE,
                  "section_index");
}

TEST(PointSetSections, SortByKeys)
{
    struct Case {
        std::initializer_list<float> ys;
        CPointSet_Modify::SortType key;
        std::vector<float> out;
    } cases[] = {
        {{0, 2, 1}, CPointSet_Modify::SORT_BY_START_POINTS, {0, 1, 2}},
        // y = 0 and y = 2 tie for the back; the first in the list goes, then y = 2 to the front.
        {{1, 0, 2}, CPointSet_Modify::SORT_BY_START_POINTS, {2, 1, 0}},
        {{0, 2, 1}, CPointSet_Modify::SORT_BY_END_POINTS, {0, 1, 2}},
        {{3, 0, 1, 2}, CPointSet_Modify::SORT_BY_COM, {0, 1, 2, 3}},
        {{0, 2}, CPointSet_Modify::SORT_BY_COM, {0, 2}},
    };
    for (const Case& c : cases) {
        CPointSet ps = Loose();
        AddScanLines(ps, c.ys);
        ps.Modify.SortSections(c.key);
        ASSERT_EQ(ps.GetNumSec(), static_cast<int>(c.out.size()));
        std::vector<float> got;
        for (int s = 0; s < ps.GetNumSec(); ++s) {
            got.push_back(ps.GetSection(s).get_Pts(0).y);
            EXPECT_EQ(ps.GetSection(s).get_Pts(0).x, 0.0f); // never reversed
        }
        std::vector<float> flipped(c.out.rbegin(), c.out.rend());
        EXPECT_TRUE(got == c.out || got == flipped) << c.key;
        if (c.out.size() >= 3) {
            EXPECT_EQ(ps.GetRenderType(), RENDER_POLYLINES);
        }
    }
    // The literal orders of the two start-point cases.
    CPointSet ps = Loose();
    AddScanLines(ps, {1, 0, 2});
    ps.Modify.SortSections(CPointSet_Modify::SORT_BY_START_POINTS);
    EXPECT_EQ(ps.GetSection(0).get_Pts(0).y, 2.0f);
    EXPECT_EQ(ps.GetSection(2).get_Pts(0).y, 0.0f);

    // Any other key ties every distance; an empty section is dropped with the warning.
    CPointSet other = Loose();
    AddScanLines(other, {0, 1});
    AddSection(other, {});
    {
        vuz_test::OutputCapture out;
        other.Modify.SortSections(static_cast<CPointSet_Modify::SortType>(5));
        ASSERT_EQ(out.warnings.size(), 1u);
        EXPECT_EQ(out.warnings[0], "Attempting to add section with zero points");
    }
    EXPECT_EQ(other.GetNumSec(), 2);

    // Keys of empty sections by start point fail before any change.
    CPointSet bad = Loose();
    AddScanLines(bad, {2, 1});
    AddSection(bad, {});
    ExpectRefused(vuz_test::Catch([&] { bad.Modify.SortSections(CPointSet_Modify::SORT_BY_START_POINTS); }),
                  ZPK_INDEX_OUT_OF_RANGE, nullptr);
    EXPECT_EQ(bad.GetSection(0).get_Pts(0).y, 2.0f);
    EXPECT_EQ(bad.GetNumSec(), 3);
}
