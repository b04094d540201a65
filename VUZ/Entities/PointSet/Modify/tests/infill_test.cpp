#include "VUZ/Entities/PointSet/Modify/tests/modify_fixtures.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace VUZ;
using namespace modify_test;

namespace {

std::vector<int> Counts(const CPointSet& ps)
{
    std::vector<int> out;
    for (int s = 0; s < ps.GetNumSec(); ++s)
        out.push_back(ps.GetSection(s).GetNumPts());
    return out;
}

bool StartsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

} // namespace

TEST(PointSetInFill, RefusedArgumentsChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void(CPointSet&)> call;
        EZPKExceptionReason reason;
        std::string param;
    };
    const std::vector<Case> cases = {
        {"sections, tolerance 0", [](CPointSet& p) { p.Modify.InFillSections(0.0f); }, ZPK_PARAMETER_OUT_OF_RANGE,
         "tolerance"},
        {"sections, tolerance 2e9", [](CPointSet& p) { p.Modify.InFillSections(2e9f); }, ZPK_PARAMETER_OUT_OF_RANGE,
         "tolerance"},
        {"profile, tolerance 0", [](CPointSet& p) { p.Modify.InFillProfile(0.0f); }, ZPK_PARAMETER_OUT_OF_RANGE,
         "tolerance"},
        {"sections of one section",
         [](CPointSet& p) {
             p.Modify.RemoveSection(2);
             p.Modify.RemoveSection(1);
             p.Modify.InFillSections(1.0f);
         },
         ZPK_PARAMETER_OUT_OF_RANGE, "m_pointSet.GetNumSec()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPointSet ps = Loose();
        AddScanLines(ps, {0, 3, 6});
        const vuz_test::Thrown t = vuz_test::Catch([&] { c.call(ps); });
        EXPECT_EQ(t.reason, c.reason);
        EXPECT_EQ(t.Param(), c.param);
    }

    // Every section must hold a point: an empty middle one is refused before anything is added.
    CPointSet ps = Loose();
    AddSection(ps, {CPoint3f(0, 0, 0), CPoint3f(4, 0, 0), CPoint3f(8, 0, 0)});
    AddSection(ps, {});
    AddSection(ps, {CPoint3f(0, 6, 0), CPoint3f(4, 6, 0), CPoint3f(8, 6, 0)});
    EXPECT_EQ(vuz_test::Catch([&] { ps.Modify.InFillSections(1.0f); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(Counts(ps), (std::vector<int>{3, 0, 3}));
}

TEST(PointSetInFill, SectionsTwinsAnchorWithoutRungs)
{
    // Identical sections half a tolerance apart: every point is its twin's mutual nearest, so the
    // rungs add nothing and only the gaps along the sections are filled.
    vuz_test::OutputCapture out;
    CPointSet ps = Loose();
    AddSection(ps, {CPoint3f(0, 0, 0), CPoint3f(2, 0, 0), CPoint3f(4, 0, 0)});
    AddSection(ps, {CPoint3f(0, 0.5f, 0), CPoint3f(2, 0.5f, 0), CPoint3f(4, 0.5f, 0)});
    ps.Modify.InFillSections(1.0f);
    ASSERT_EQ(Counts(ps), (std::vector<int>{3, 3, 8}));
    const std::vector<CPoint3f> added = Points(ps.GetSection(2));
    for (size_t i = 0; i < added.size(); ++i)
        EXPECT_EQ(added[i].y, i < 4 ? 0.0f : 0.5f) << i;
    EXPECT_NEAR(added[0].x, 2.0f / 3, 1e-6);
    EXPECT_NEAR(added[3].x, 10.0f / 3, 1e-6);
    ASSERT_EQ(out.shown.size(), 2u);
    EXPECT_EQ(out.shown[0], "Total number of in-fill points added 8");
    EXPECT_TRUE(StartsWith(out.shown[1], "Time taken for in-filling = "));

    // Already dense: nothing is added, no count is shown, the time still is.
    out.Clear();
    CPointSet dense = Loose();
    AddSection(dense, {CPoint3f(0, 0, 0), CPoint3f(0.5f, 0, 0), CPoint3f(0.9f, 0, 0)});
    AddSection(dense, {CPoint3f(0, 0.5f, 0), CPoint3f(0.5f, 0.5f, 0), CPoint3f(0.9f, 0.5f, 0)});
    dense.Modify.InFillSections(1.0f);
    EXPECT_EQ(Counts(dense), (std::vector<int>{3, 3}));
    ASSERT_EQ(out.shown.size(), 1u);
    EXPECT_TRUE(StartsWith(out.shown[0], "Time taken for in-filling = "));
}

TEST(PointSetInFill, SectionsAnchorRungsThenRunRungs)
{
    // Four points below, two above (densified to five at 0.75 spacing). Mutual nearest pairs:
    // (0,0)-(0,2.5), (1,0)-(0.75,2.5), (2,0)-(2.25,2.5), (3,0)-(3,2.5); the one free element above,
    // (1.5,2.5), fans in to the next element below, (2,0).
    vuz_test::OutputCapture out;
    CPointSet ps = Loose();
    AddSection(ps, {CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(2, 0, 0), CPoint3f(3, 0, 0)});
    AddSection(ps, {CPoint3f(0, 2.5f, 0), CPoint3f(3, 2.5f, 0)});
    ps.Modify.InFillSections(1.0f);
    ASSERT_EQ(Counts(ps), (std::vector<int>{4, 2, 16}));
    const std::vector<CPoint3f> added = Points(ps.GetSection(2));

    // Along the sections: the midpoints of the unit gaps, then the quarters of the long one.
    const std::vector<float> alongX = {0.5f, 1.5f, 2.5f, 0.75f, 1.5f, 2.25f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(added[i].x, alongX[i], 1e-6) << i;
        EXPECT_EQ(added[i].y, i < 3 ? 0.0f : 2.5f) << i;
    }
    // Anchor rungs, two points each, from the lower element upwards.
    const std::vector<std::pair<float, float>> anchors = {{0, 0}, {1, 0.75f}, {2, 2.25f}, {3, 3}};
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 2; ++j) {
            const CPoint3f& p = added[6 + 2 * k + j];
            const float t = (j + 1) / 3.0f;
            EXPECT_NEAR(p.x, anchors[k].first + t * (anchors[k].second - anchors[k].first), 1e-5) << k;
            EXPECT_NEAR(p.y, 2.5f * t, 1e-5) << k;
        }
    EXPECT_NEAR(added[14].x, 2.0f - 0.5f / 3, 1e-5);
    EXPECT_NEAR(added[14].y, 2.5f / 3, 1e-5);
    EXPECT_NEAR(added[15].x, 2.0f - 1.0f / 3, 1e-5);
    EXPECT_NEAR(added[15].y, 5.0f / 3, 1e-5);
    EXPECT_EQ(out.shown.at(0), "Total number of in-fill points added 16");
}

TEST(PointSetInFill, ProfileDropsToTheBaseCentre)
{
    CPointSet ps = Loose();
    AddSection(ps, {CPoint3f(0, 0, 0), CPoint3f(0, 0, 3)});
    ps.Modify.InFillProfile(1.0f);
    ASSERT_EQ(Counts(ps), (std::vector<int>{2, 3}));
    EXPECT_EQ(Points(ps.GetSection(1)),
              (std::vector<CPoint3f>{CPoint3f(0, 0, 2.25f), CPoint3f(0, 0, 1.5f), CPoint3f(0, 0, 0.75f)}));

    // Every point within one tolerance of the base centre: nothing is added.
    CPointSet near = Loose();
    AddSection(near, {CPoint3f(0, 0, 0), CPoint3f(0.4f, 0, 0.3f), CPoint3f(-0.4f, 0, 0.6f)});
    near.Modify.InFillProfile(1.0f);
    EXPECT_EQ(Counts(near), (std::vector<int>{3}));
}
