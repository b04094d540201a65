#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Support/Externals/Machining/Billets.h"
#include "VUZ/Support/Externals/Machining/Bridge_MC.h"
#include "VUZ/Support/Externals/Machining/CutterDepth.h"
#include "VUZ/Support/Externals/Machining/CutterPath.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace VUZ;
using vuz_test::Catch;
using vuz_test::OutputCapture;
using P = CPoint3f;

namespace {

std::unique_ptr<CPointSet> Loose() { return std::make_unique<CPointSet>(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr)); }

std::unique_ptr<CPointSet> Points(const std::vector<std::vector<P>>& sections)
{
    auto ps = Loose();
    for (const auto& sec : sections)
        for (std::size_t i = 0; i < sec.size(); ++i)
            ps->Modify.AddPoint(sec[i], i == 0);
    return ps;
}

std::string TempFile(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string("vuz_machining_") + name)).string();
}

std::vector<unsigned char> Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A flat scan at z = 0 over [0, 4] x [0, 4] with a raised block at z = 1 over [1.5, 2.5]^2.
std::unique_ptr<CPointSet> Scan()
{
    std::vector<std::vector<P>> rows;
    for (int i = 0; i <= 40; ++i) {
        std::vector<P> row;
        for (int j = 0; j <= 40; ++j) {
            const float x = i * 0.1f, y = j * 0.1f;
            row.push_back(P(x, y, (x >= 1.5f && x <= 2.5f && y >= 1.5f && y <= 2.5f) ? 1.0f : 0.0f));
        }
        rows.push_back(row);
    }
    return Points(rows);
}

} // namespace

TEST(CutterDepth, GridToolAndStamping)
{
    OutputCapture out;
    auto pts = Points({{P(0, 0, 0), P(0, 0, 1)}});
    CCutterDepth map(pts.get(), 1.0f, 0.25f, 0.5f, nullptr);
    EXPECT_EQ(map.GetToolHalfWidth(), 2);
    EXPECT_EQ(map.GetNumRows(), 5);
    EXPECT_EQ(map.GetNumCols(), 5);
    EXPECT_FLOAT_EQ(map.GetOriginX(), -1.25f);
    EXPECT_FLOAT_EQ(map.GetOriginY(), -1.25f);
    EXPECT_EQ(map.GetDefaultDepth(), 0.0f);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            SCOPED_TRACE(testing::Message() << i << "," << j);
            const bool near = std::abs(i - 3) <= 1 && std::abs(j - 3) <= 1;
            EXPECT_EQ(map.GetNodeDepth(i, j), near ? 1.0f : 0.0f);
        }
    // A node gives its depth; the last row and column and the outside give the default.
    EXPECT_NEAR(map.GetDepth(P(0.25f, 0.25f, 0)), 1.0f, 1e-5);
    EXPECT_NEAR(map.GetDepth(P(-0.25f, 0.25f, 0)), 1.0f, 1e-5);
    EXPECT_NEAR(map.GetDepth(P(0.0f, 0.25f, 0)), 1.0f, 1e-5);
    EXPECT_NEAR(map.GetDepth(P(-0.5f, 0.25f, 0)), 0.5f, 1e-5); // between rows 1 and 2
    EXPECT_NEAR(map.GetDepth(P(-0.5f, -0.5f, 0)), 0.25f, 1e-5);
    EXPECT_EQ(map.GetDepth(P(0.75f, 0.0f, 0)), 0.0f);
    EXPECT_EQ(map.GetDepth(P(5.0f, 0.0f, 0)), 0.0f);
    ASSERT_FALSE(out.shown.empty());
    EXPECT_EQ(out.shown.front(), "Computing point 0 of 2");
    EXPECT_EQ(out.shown.back().rfind("Time taken updating tool geometry", 0), 0u);
}

TEST(CutterDepth, ToolShapes)
{
    auto pts = Points({{P(0, 0, 0)}});
    const struct {
        float R, r;
    } tools[] = {{1.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 0.4f}};
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.r);
        CCutterDepth map(pts.get(), tool.R, tool.r, 0.1f, nullptr);
        const int k = map.GetToolHalfWidth();
        ASSERT_EQ(k, 10);
        for (int a = 0; a <= 2 * k; ++a)
            for (int b = 0; b <= 2 * k; ++b) {
                const double x = (a - k) * 0.1f, y = (b - k) * 0.1f, d = std::sqrt(x * x + y * y);
                const float v = map.GetToolValue(a, b);
                if (d >= tool.R - 1e-6)
                    continue; // the rim itself depends on rounding
                if (d < tool.R - tool.r - 1e-6)
                    EXPECT_NEAR(v, 0.0f, 1e-6);
                else
                    EXPECT_NEAR(v, std::sqrt(tool.r * tool.r - std::pow(d - (tool.R - tool.r), 2)) - tool.r, 1e-5);
            }
        EXPECT_EQ(map.GetToolValue(0, 0), -1e9f);
    }
}

TEST(CutterDepth, RowZeroTakesNoPoint)
{
    // R = 0.1, s = 1 over an extent of 2.75: three nodes from -0.125; (0, 0) is nearest node
    // (0, 0) and is left out, (1, 1) is nearest node (1, 1) and stamps it.
    auto pts = Points({{P(0, 0, 5), P(2.75f, 2.75f, 0), P(1, 1, 5)}});
    CCutterDepth map(pts.get(), 0.1f, 0.0f, 1.0f, nullptr);
    ASSERT_EQ(map.GetNumRows(), 3);
    EXPECT_FLOAT_EQ(map.GetOriginX(), -0.125f);
    EXPECT_EQ(map.GetNodeDepth(0, 0), 0.0f);
    EXPECT_EQ(map.GetNodeDepth(1, 1), 5.0f);
    EXPECT_EQ(map.GetNodeDepth(1, 0), 0.0f);
    EXPECT_EQ(map.GetNodeDepth(0, 1), 0.0f);
}

TEST(CutterDepth, CacheFileRoundTripAndMend)
{
    OutputCapture out;
    auto scan = Scan();
    const std::string path = TempFile("cache.bin");
    std::filesystem::remove(path);
    CCutterDepth first(scan.get(), 0.5f, 0.25f, 0.1f, path.c_str());
    const int nX = first.GetNumRows(), nY = first.GetNumCols();
    std::vector<unsigned char> bytes = Bytes(path);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(nX) * nY * 4);
    // Row i, column j at 4 (i nY + j), little-endian.
    const int i = nX / 2, j = nY / 2;
    const std::size_t at = (static_cast<std::size_t>(i) * nY + j) * 4;
    const uint32_t u = bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
    float v;
    std::memcpy(&v, &u, 4);
    EXPECT_EQ(v, first.GetNodeDepth(i, j));

    // A file of the right size is used as it stands: poke a value and see it come back.
    const float poked = 42.0f;
    std::memcpy(&bytes[at], &poked, 4);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    {
        CCutterDepth second(scan.get(), 0.5f, 0.25f, 0.1f, path.c_str());
        EXPECT_EQ(second.GetNodeDepth(i, j), 42.0f);
    }
    // Truncated or overlong: computed afresh and rewritten at the right size.
    for (std::size_t size : {bytes.size() - 1, bytes.size() / 2, std::size_t{0}, bytes.size() + 4}) {
        SCOPED_TRACE(size);
        std::vector<unsigned char> bad(size, 0x7f);
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bad.data()), bad.size());
        CCutterDepth again(scan.get(), 0.5f, 0.25f, 0.1f, path.c_str());
        for (int a = 0; a < nX; a += 7)
            for (int b = 0; b < nY; b += 7)
                ASSERT_EQ(again.GetNodeDepth(a, b), first.GetNodeDepth(a, b));
        EXPECT_EQ(Bytes(path).size(), static_cast<std::size_t>(nX) * nY * 4);
    }
    std::filesystem::remove(path);
    // No name, or an empty one: nothing read or written.
    for (const char* name : {static_cast<const char*>(nullptr), ""}) {
        CCutterDepth none(scan.get(), 0.5f, 0.25f, 0.1f, name);
        EXPECT_EQ(none.GetNodeDepth(i, j), first.GetNodeDepth(i, j));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(CutterDepth, RefusesBadArguments)
{
    auto small = Points({{P(0, 0, 0)}});
    auto wide = Points({{P(0, 0, 0), P(100, 100, 0)}});
    const struct {
        CPointSet* pts;
        float R, r, s;
        const char* param;
        EZPKExceptionReason reason;
    } cases[] = {
        {nullptr, 1, 0, 0.1f, "points", ZPK_NULL_PARAMETER},
        {small.get(), 1, 0, 0.0f, "grid_step", ZPK_PARAMETER_OUT_OF_RANGE},
        {small.get(), 0, 0, 0.1f, "tool_radius", ZPK_PARAMETER_OUT_OF_RANGE},
        {small.get(), 1, 1.5f, 0.1f, "corner_radius", ZPK_PARAMETER_OUT_OF_RANGE},
        {small.get(), 1, -0.1f, 0.1f, "corner_radius", ZPK_PARAMETER_OUT_OF_RANGE},
        {small.get(), 1, 0, NAN, "grid_step", ZPK_PARAMETER_OUT_OF_RANGE},
        {wide.get(), 1, 0, 1e-6f, "grid_step", ZPK_PARAMETER_OUT_OF_RANGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        const vuz_test::Thrown t = Catch([&] { CCutterDepth map(c.pts, c.R, c.r, c.s, nullptr); });
        EXPECT_TRUE(t.thrown);
        EXPECT_EQ(t.reason, c.reason);
        EXPECT_EQ(t.Param(), c.param);
    }
}

TEST(CutterPath, HelixAlongAVector)
{
    CCutterPath maker;
    auto path = Loose();
    CVector v(CPoint3d(1, 2, 3), CPoint3d(0, 0, 1), 2.0);
    maker.CreatePath_machine_by_vector(&v, 0.5, 1.0, 7.0, 'n', 1, 9.0, 3.0, path.get());
    ASSERT_EQ(path->GetNumSec(), 1);
    const CPointSet_Section& s = *path->GetHead();
    ASSERT_EQ(s.GetNumPts(), 62);
    EXPECT_EQ(s.get_Pts(0), P(1, 2, 3));
    EXPECT_EQ(s.get_Pts(61), P(1, 2, 3));
    EXPECT_NEAR(s.get_Pts(60).z, 5.0f, 1e-5); // the last helical point at t = 2
    EXPECT_NEAR(s.get_Pts(30).z, 4.0f, 1e-5);
    EXPECT_NEAR(s.get_Pts(31).y, 2.5f, 1e-5); // each turn starts along +Y from the axis
    EXPECT_NEAR(s.get_Pts(31).x, 1.0f, 1e-5);
    for (int i = 0; i < 62; ++i)
        EXPECT_EQ(s.get_Err(i), 7.0);

    // Lifts after every turn: the raised axis point, then the last helical point again.
    maker.CreatePath_machine_by_vector(&v, 0.5, 1.0, 7.0, 'Y', 1, 9.0, 3.0, path.get());
    const CPointSet_Section& l = *path->GetHead();
    ASSERT_EQ(l.GetNumPts(), 66);
    EXPECT_NEAR(l.get_Pts(31).z, 4.0f + 3.0f, 1e-5);
    EXPECT_NEAR(l.get_Pts(31).x, 1.0f, 1e-6);
    EXPECT_EQ(l.get_Pts(32), l.get_Pts(30));
    EXPECT_EQ(l.get_Err(31), 9.0);
    EXPECT_EQ(l.get_Err(32), 9.0);
    EXPECT_EQ(l.get_Err(33), 7.0);

    // A magnitude of 0 makes one turn; 2.5 pitches end after the third.
    CVector zero(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), 0.0);
    maker.CreatePath_machine_by_vector(&zero, 0.5, 1.0, 7.0, 'n', 0, 9.0, 3.0, path.get());
    EXPECT_EQ(path->GetHead()->GetNumPts(), 32);
    CVector part(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), 2.5);
    maker.CreatePath_machine_by_vector(&part, 0.5, 1.0, 7.0, 'n', 0, 9.0, 3.0, path.get());
    EXPECT_EQ(path->GetHead()->GetNumPts(), 92);
}

TEST(CutterPath, RefusesBeforeTouchingThePath)
{
    CCutterPath maker;
    auto path = Points({{P(1, 1, 1)}});
    CVector v(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), 2.0);
    const struct {
        CVector* v;
        double pitch;
        char lift;
        int32_t interval;
        const char* param;
    } cases[] = {{&v, 0.0, 'n', 1, "pitch"},     {&v, 1e-7, 'n', 1, "pitch"},       {&v, -1.0, 'n', 1, "pitch"},
                 {&v, 1.0, 'y', 0, "lift_interval"}, {&v, 1.0, 'Y', -3, "lift_interval"}, {nullptr, 1.0, 'n', 1, "vector"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        const vuz_test::Thrown t = Catch(
            [&] { maker.CreatePath_machine_by_vector(c.v, 0.5, c.pitch, 1.0, c.lift, c.interval, 2.0, 1.0, path.get()); });
        EXPECT_TRUE(t.thrown);
        EXPECT_EQ(t.Param(), c.param);
        EXPECT_EQ(path->GetNumPts(), 1);
    }
    EXPECT_EQ(Catch([&] { maker.CreatePath_machine_by_vector(&v, 0.5, 1.0, 1.0, 'n', 1, 2.0, 1.0, nullptr); }).Param(), "path");
}

TEST(Billets, BoxStandsOnTheXZPlane)
{
    CBillets maker;
    CLineSet* box = maker.CreateBillet(2.0f, 4.0f, 1.0f);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->LockedBy(), nullptr);
    EXPECT_EQ(box->GetNumLines(), 12);
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (int i = 0; i < box->GetNumLines(); ++i)
        for (const P& p : {box->get_Lines(i).start, box->get_Lines(i).end}) {
            const float c[3] = {p.x, p.y, p.z};
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::fmin(lo[a], c[a]);
                hi[a] = std::fmax(hi[a], c[a]);
            }
        }
    EXPECT_EQ(lo[0], -2.0f);
    EXPECT_EQ(hi[0], 2.0f);
    EXPECT_EQ(lo[1], 0.0f);
    EXPECT_EQ(hi[1], 1.0f);
    EXPECT_EQ(lo[2], -1.0f);
    EXPECT_EQ(hi[2], 1.0f);
    delete box;
}
