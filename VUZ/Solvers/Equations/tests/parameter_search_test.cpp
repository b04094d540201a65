// Closest-parameter minimisers with cost callbacks of our own.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "VUZ/Solvers/VUZ_ParameterSearch.h"
#include "VUZ/Types/VUZ_Points.h"

using VUZ::CPoint2f;
using VUZ::CPoint3f;
using VUZ::sParameterSearch;

namespace {

// Every cost call is logged, so that tests can see where the searches started and what was asked.
struct CallLog {
    std::vector<std::pair<double, double>> calls;
    int CountPairs(double first, double second) const
    {
        int n = 0;
        for (size_t i = 0; i + 1 < calls.size(); ++i)
            if (calls[i].first == first && calls[i + 1].first == second)
                ++n;
        return n;
    }
};

float SegmentCost(void* data, double u, CPoint3f* p)
{
    static_cast<CallLog*>(data)->calls.push_back({u, 0.0});
    const double dx = u - p->x, dy = p->y;
    return static_cast<float>(dx * dx + dy * dy);
}

float ConstantCost(void* data, double u, CPoint3f*)
{
    static_cast<CallLog*>(data)->calls.push_back({u, 0.0});
    return 3.0f;
}

// Minima of value 0 at both ends of [0, 1]; `high` lifts the end at 0 (+) or at 1 (-).
float g_lift = 0.0f;
float VeeCost(void* data, double u, CPoint3f*)
{
    static_cast<CallLog*>(data)->calls.push_back({u, 0.0});
    const float lowEnd = g_lift > 0 ? g_lift : 0.0f;
    const float highEnd = g_lift < 0 ? -g_lift : 0.0f;
    return static_cast<float>(u > 0.5 ? 1.0 - u + highEnd : u + lowEnd);
}

// The plane patch S(u, v) = (u, v, 0).
float PlaneCost(void* data, double u, double v, CPoint3f* p)
{
    static_cast<CallLog*>(data)->calls.push_back({u, v});
    const double dx = u - p->x, dy = v - p->y, dz = p->z;
    return static_cast<float>(dx * dx + dy * dy + dz * dz);
}

float ConstantCost2(void* data, double u, double v, CPoint3f*)
{
    static_cast<CallLog*>(data)->calls.push_back({u, v});
    return 3.0f;
}

float VeeCost2(void* data, double u, double v, CPoint3f* p)
{
    return VeeCost(data, u, p) + static_cast<float>((v - 0.5) * (v - 0.5));
}

sParameterSearch Curve(CallLog& log, float (*cost)(void*, double, CPoint3f*), float uMin = 0, float uMax = 1,
                       int count = 4)
{
    sParameterSearch s;
    s.pCurve = &log;
    s.uCount = count;
    s.uMin = uMin;
    s.uMax = uMax;
    s.CurveCost = cost;
    return s;
}

sParameterSearch Surface(CallLog& log, float (*cost)(void*, double, double, CPoint3f*), float vMax = 1)
{
    sParameterSearch s;
    s.pSurface = &log;
    s.uCount = 4;
    s.vCount = 6;
    s.uMin = 0;
    s.uMax = 1;
    s.vMin = 0;
    s.vMax = vMax;
    s.SurfaceCost = cost;
    return s;
}

} // namespace

TEST(MinimiseOnInterval, SegmentBesideItsMiddle)
{
    CallLog log;
    sParameterSearch s = Curve(log, SegmentCost);
    CPoint3f p(0.5f, 1.0f, 0.0f);

    for (float start : {0.5f, 0.0f, 1.0f}) {
        log.calls.clear();
        float start_ = start, u = -1;
        EXPECT_EQ(VUZ::MinimiseOnInterval(s, &p, &start_, &u), 0);
        EXPECT_NEAR(u, 0.5f, 2e-3f) << start;
        EXPECT_EQ(start_, start);
    }

    // From an end the start moves a quarter grid step inside.
    log.calls.clear();
    float start = 0.0f, u;
    VUZ::MinimiseOnInterval(s, &p, &start, &u);
    ASSERT_GE(log.calls.size(), 2u);
    EXPECT_EQ(log.calls[0].first, 0.0625);
    EXPECT_EQ(log.calls[1].first, 0.0);
}

TEST(MinimiseOnInterval, RetryFromTheOtherEnd)
{
    // The search from 1 ends exactly at 1; a retry from 0 ends exactly at 0.
    struct Case {
        float lift;
        float expected;
        int fromMin, fromMax; // searches started at each end, the first one included
    } cases[] = {
        {0.0f, 1.0f, 1, 1},    // equal costs: the retry is not taken
        {0.001f, 1.0f, 1, 1},  // the end at 0 is worse
        {-0.001f, 0.0f, 1, 2}, // the end at 0 is better: taken, and then retried from 1 again
    };
    for (auto& k : cases) {
        CallLog log;
        sParameterSearch s = Curve(log, VeeCost);
        CPoint3f p;
        g_lift = k.lift;
        float start = 1.0f, u = -1;
        VUZ::MinimiseOnInterval(s, &p, &start, &u);
        EXPECT_EQ(u, k.expected) << k.lift;
        EXPECT_EQ(log.CountPairs(0.0625, 0.0), k.fromMin) << k.lift;
        EXPECT_EQ(log.CountPairs(0.9375, 0.875), k.fromMax) << k.lift;
    }
    g_lift = 0.0f;
}

TEST(MinimiseOnInterval, CostIsAskedOnlyInsideTheRange)
{
    CallLog log;
    sParameterSearch s = Curve(log, SegmentCost, 2.0f, 3.0f, 7);
    for (float px : {1.0f, 2.5f, 4.0f}) {
        CPoint3f p(px, 0.1f, 0.0f);
        for (float start : {1.5f, 2.0f, 2.9f, 3.5f}) {
            float u = -1;
            VUZ::MinimiseOnInterval(s, &p, &start, &u);
            EXPECT_GE(u, 2.0f);
            EXPECT_LE(u, 3.0f);
            EXPECT_NEAR(u, std::clamp(px, 2.0f, 3.0f), 2e-3f) << px << " " << start;
        }
    }
    ASSERT_FALSE(log.calls.empty());
    for (auto& c : log.calls) {
        EXPECT_GE(c.first, 2.0);
        EXPECT_LE(c.first, 3.0);
    }
}

TEST(MinimiseOnInterval, ConstantCostAndGridSteps)
{
    // A constant cost stops both runs at once: only the two vertices of each run are valued.
    CallLog log;
    sParameterSearch s = Curve(log, ConstantCost);
    CPoint3f p;
    float start = 0.5f, u = -1;
    VUZ::MinimiseOnInterval(s, &p, &start, &u);
    EXPECT_EQ(log.calls.size(), 4u);
    EXPECT_EQ(u, 0.5f);

    // Four grid steps at least: the first value is asked a quarter step inside.
    struct Case {
        int count;
        double firstCall;
    } cases[] = {{-1, 0.0625}, {0, 0.0625}, {3, 0.0625}, {4, 0.0625}, {8, 0.03125}};
    for (auto& k : cases) {
        CallLog l;
        sParameterSearch g = Curve(l, ConstantCost, 0, 1, k.count);
        float u0 = 0.0f, cost = 0;
        EXPECT_EQ(VUZ::SearchInterval(g, &u0, &cost, &p), 0);
        ASSERT_FALSE(l.calls.empty());
        EXPECT_EQ(l.calls[0].first, k.firstCall) << k.count;
        EXPECT_EQ(cost, 3.0f);
    }
}

// ------------------------------------------------------------------------------------------------

TEST(MinimiseOnRectangle, PlanePatch)
{
    CallLog log;
    sParameterSearch s = Surface(log, PlaneCost, 2.0f);
    for (auto target : {std::pair<float, float>{0.3f, 0.6f}, {0.9f, 1.7f}, {-1.0f, 3.0f}}) {
        CPoint3f p(target.first, target.second, 1.0f);
        for (CPoint2f start : {CPoint2f(0.5f, 0.5f), CPoint2f(0.0f, 0.0f), CPoint2f(1.0f, 2.0f)}) {
            CPoint2f r;
            EXPECT_EQ(VUZ::MinimiseOnRectangle(s, &p, start, &r), 0);
            EXPECT_NEAR(r.u, std::clamp(target.first, 0.0f, 1.0f), 3e-3f);
            EXPECT_NEAR(r.v, std::clamp(target.second, 0.0f, 2.0f), 3e-3f);
        }
    }
    for (auto& c : log.calls) {
        EXPECT_TRUE(c.first >= 0.0 && c.first <= 1.0) << c.first;
        EXPECT_TRUE(c.second >= 0.0 && c.second <= 2.0) << c.second;
    }
}

TEST(MinimiseOnRectangle, ConstantCostAndRetry)
{
    CallLog log;
    sParameterSearch s = Surface(log, ConstantCost2);
    CPoint3f p;
    CPoint2f r;
    VUZ::MinimiseOnRectangle(s, &p, CPoint2f(0.5f, 0.5f), &r);
    EXPECT_EQ(log.calls.size(), 6u);
    // All values equal: the last vertex, a step up in v, counts as the best of each run
    // (hv / 4 = 1/24 in the first run, min(hu, hv) / 4 = 1/24 in the second).
    EXPECT_EQ(r.u, 0.5f);
    EXPECT_FLOAT_EQ(r.v, 0.5f + 2.0f / 24.0f);
    // The start (0, 0) moves a quarter step inside on both axes (4 and 6 grid steps).
    log.calls.clear();
    VUZ::MinimiseOnRectangle(s, &p, CPoint2f(0.0f, 0.0f), &r);
    ASSERT_FALSE(log.calls.empty());
    EXPECT_EQ(log.calls[0].first, 0.0625);
    EXPECT_FLOAT_EQ(static_cast<float>(log.calls[0].second), 1.0f / 24.0f);

    // u: minima at both ends; the retry from u minimum wins only when it is better.
    struct Case {
        float lift, expected;
    } cases[] = {{0.001f, 1.0f}, {-0.001f, 0.0f}};
    for (auto& k : cases) {
        CallLog l;
        sParameterSearch g = Surface(l, VeeCost2);
        g_lift = k.lift;
        VUZ::MinimiseOnRectangle(g, &p, CPoint2f(1.0f, 0.5f), &r);
        EXPECT_EQ(r.u, k.expected) << k.lift;
        EXPECT_NEAR(r.v, 0.5f, 2e-3f);
    }
    g_lift = 0.0f;
}
