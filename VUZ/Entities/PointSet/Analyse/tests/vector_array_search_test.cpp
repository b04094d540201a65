#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_VectorArraySearch.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

using namespace VUZ;
using vuz_test::Catch;
using vuz_test::OutputCapture;
using P = CPoint3f;
using Box = std::array<int, 3>;

namespace {

using Props = CVectorArraySearch::CellArrayProps;

// The boxes handed out until the first false (at most `limit`), and the box of that false.
std::vector<Box> Walk(CVectorArraySearch& w, int limit, Box* last = nullptr)
{
    std::vector<Box> boxes;
    int i, j, k;
    while (static_cast<int>(boxes.size()) < limit && w.GetIndex(&i, &j, &k))
        boxes.push_back({i, j, k});
    if (last)
        *last = {i, j, k};
    return boxes;
}

} // namespace

TEST(VectorArraySearch, WalksTheBoxesInOrder)
{
    const Props line(P(0, 0, 0), P(4, 1, 1), 4, 1, 1);
    CVectorArraySearch w;
    w.Setup(P(0.5f, 0.5f, 0.5f), P(1, 0, 0), &line, 0.0);
    Box last{};
    EXPECT_EQ(Walk(w, 10, &last), (std::vector<Box>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(last, (Box{4, 0, 0}));

    // On the maximum face: the last box.
    w.Setup(P(4.0f, 0.5f, 0.5f), P(-1, 0, 0), &line, 0.0);
    EXPECT_EQ(Walk(w, 1), (std::vector<Box>{{3, 0, 0}}));

    // A diagonal through box corners: x before y before z at each tie.
    const Props cube(P(0, 0, 0), 1.0f, 1.0f, 1.0f, 3, 3, 3);
    w.Setup(P(0, 0, 0), P(1, 1, 1), &cube, 0.0);
    EXPECT_EQ(Walk(w, 4), (std::vector<Box>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}));
}

TEST(VectorArraySearch, AxisLineJustInsideAFaceEnds)
{
    // Along +z, a hair below the face y = 1: the y and x terms are zero and stay so.
    const Props grid(P(0, 0, 0), 1.0f, 1.0f, 1.0f, 3, 3, 4);
    for (double tolerance : {0.0, 0.5}) {
        CVectorArraySearch w;
        w.Setup(P(0.5f, std::nextafter(1.0f, 0.0f), 0.5f), P(0, 0, 1), &grid, tolerance);
        Box last{};
        const std::vector<Box> boxes = Walk(w, 1000, &last);
        ASSERT_LT(boxes.size(), 1000u) << tolerance;
        EXPECT_EQ(last[2], 4) << tolerance;
        const std::set<Box> seen(boxes.begin(), boxes.end());
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(seen.count(Box{0, 0, k})) << tolerance << " " << k;
    }
}

TEST(VectorArraySearch, EntryFromOutside)
{
    const Props grid(P(0, 0, 0), 1.0f, 1.0f, 1.0f, 4, 4, 4);
    CVectorArraySearch w;
    OutputCapture out;
    // Truncation towards zero starts in box -2: boxes -2 and -1 lie outside, then the grid.
    w.Setup(P(-2.5f, 0.5f, 0.5f), P(1, 0, 0), &grid, 0.0);
    EXPECT_EQ(out.debug, std::vector<std::string>(2, "moving index"));
    EXPECT_EQ(Walk(w, 2), (std::vector<Box>{{0, 0, 0}, {1, 0, 0}}));

    out.Clear();
    w.Setup(P(-2.5f, 0.5f, 0.5f), P(-1, 0, 0), &grid, 0.0);
    EXPECT_EQ(out.debug, std::vector<std::string>{"moving index"});
    Box last{};
    EXPECT_TRUE(Walk(w, 1, &last).empty());
    out.Clear();
    w.Setup(P(0.5f, 7.5f, 0.5f), P(1, 0, 0), &grid, 0.0); // parallel to a face, outside it
    EXPECT_EQ(out.debug, std::vector<std::string>{"moving index"});
    EXPECT_TRUE(Walk(w, 1).empty());
}

TEST(VectorArraySearch, ToleranceCrossSections)
{
    const Props grid(P(0, 0, 0), 1.0f, 1.0f, 1.0f, 6, 5, 5);
    CVectorArraySearch w;
    w.Setup(P(0.5f, 2.5f, 2.5f), P(1, 0.1f, 0), &grid, 0.5);
    // After every x step: the 3 x 3 cross-section around the box, all inside the grid.
    std::vector<Box> boxes = Walk(w, 200);
    ASSERT_FALSE(boxes.empty());
    std::set<Box> seen(boxes.begin(), boxes.end());
    for (const Box& b : boxes) {
        EXPECT_GE(b[0], 0);
        EXPECT_LT(b[0], 6);
        EXPECT_GE(b[1], 0);
        EXPECT_LT(b[1], 5);
        EXPECT_GE(b[2], 0);
        EXPECT_LT(b[2], 5);
    }
    for (int j = 1; j <= 3; ++j)
        for (int k = 1; k <= 3; ++k)
            EXPECT_TRUE(seen.count({3, j, k})) << j << " " << k;
    // The entry box's cross-section once, z fastest.
    const std::vector<Box> first(boxes.begin(), boxes.begin() + 10);
    EXPECT_EQ(first, (std::vector<Box>{{0, 1, 1},
                                       {0, 1, 2},
                                       {0, 1, 3},
                                       {0, 2, 1},
                                       {0, 2, 2},
                                       {0, 2, 3},
                                       {0, 3, 1},
                                       {0, 3, 2},
                                       {0, 3, 3},
                                       {1, 1, 1}}));
    // Each x step: exactly 9 boxes; the y step near the end: its first corner, then the box itself.
    int run = 0, x = 0;
    for (const Box& b : boxes) {
        if (b[0] != x) {
            EXPECT_EQ(run, 9) << x;
            run = 0;
            x = b[0];
        }
        ++run;
        if (b == Box{4, 3, 1})
            break;
    }
    EXPECT_EQ(boxes.back(), (Box{5, 3, 2}));
    EXPECT_EQ(boxes[boxes.size() - 2], (Box{4, 3, 1}));
}

TEST(VectorArraySearch, Refusals)
{
    struct Case {
        std::function<void()> call;
        EZPKExceptionReason reason;
        const char* param;
    };
    CVectorArraySearch w;
    const Props flat(P(0, 0, 0), P(4, 4, 0), 4, 4, 1);
    const Props unset;
    const Props good(P(0, 0, 0), P(4, 4, 4), 4, 4, 4);
    const Case cases[] = {
        {[] { Props(P(1, 0, 0), P(0, 1, 1), 1, 1, 1); }, ZPK_INVALID_PARAMETER, "minPoint, maxPoint"},
        {[] { Props(P(0, 0, 0), P(1, 1, 1), 1, 0, 1); }, ZPK_INVALID_PARAMETER, "numberOfBoxes"},
        {[] { Props(P(0, 0, 0), 1.0f, 0.0f, 1.0f, 1, 1, 1); }, ZPK_INVALID_PARAMETER, "increment"},
        {[&] { w.Setup(P(0, 0, 0), P(1, 0, 0), &unset, 0.0); }, ZPK_INVALID_OPERATION, ""},
        {[&] { w.Setup(P(0, 0, 0), P(0, 0, 0), &good, 0.0); }, ZPK_INVALID_PARAMETER, "direction"},
        {[&] { w.Setup(P(1, 1, 0), P(1, 0, 0), &flat, 0.0); }, ZPK_INVALID_PARAMETER, "increment"},
    };
    for (const Case& c : cases) {
        const auto t = Catch(c.call);
        EXPECT_TRUE(t.thrown) << c.param;
        EXPECT_EQ(t.reason, c.reason) << c.param;
        EXPECT_EQ(t.Param(), c.param);
    }
    // A refused Setup leaves the walk as it was.
    w.Setup(P(0.5f, 0.5f, 0.5f), P(1, 0, 0), &good, 0.0);
    (void)Catch([&] { w.Setup(P(0, 0, 0), P(0, 0, 0), &good, 0.0); });
    EXPECT_EQ(Walk(w, 2), (std::vector<Box>{{0, 0, 0}, {1, 0, 0}}));
}
