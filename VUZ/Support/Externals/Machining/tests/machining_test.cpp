/*
 * Checks the depth grid, the helix, the billet box and the bridge passes with GoogleTest, on small
 * geometries whose results can be worked out by hand. Points turns nested lists into a point set
 * with one section per inner list, and the scan builders feed it whole grids of rows. The bridge
 * test without a spine also builds its own CCutterDepth with equal settings and takes it as the
 * reference for path heights. Refusal tests run the call inside Catch, then look at the parameter
 * name and, for the path makers, at whether the caller's path kept its content.
 */
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Support/Externals/Machining/Billets.h"
#include "VUZ/Support/Externals/Machining/Bridge_MC.h"
#include "VUZ/Support/Externals/Machining/CutterDepth.h"
#include "VUZ/Support/Externals/Machining/CutterPath.h"
#include "testing/expect_throw.h"
#include "testing/loose_entity.h"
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

std::unique_ptr<CPointSet> Points(const std::vector<std::vector<P>>& sections)
{
    auto ps = vuz_test::Loose<CPointSet>();
    // The flag is true for the first point of each list, which opens a new section; an empty inner
    // list therefore adds nothing.
    for (const auto& sec : sections)
        for (std::size_t i = 0; i < sec.size(); ++i)
            ps->Modify.AddPoint(sec[i], i == 0);
    return ps;
}

std::string TempFile(const char* name)
{
    std::string file = "vuz_machining_";
    file += name;
    return (std::filesystem::temp_directory_path() / file).string();
}

std::vector<unsigned char> Bytes(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, so the cache test stops at its size
    // assertion before it indexes a byte.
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

// Two points at the same XY with heights 0 and 1 show that the higher one decides a node's depth.
// With R = 1 and s = 0.5 the nodes lie at -1.25, -0.75, -0.25, 0.25 and 0.75 on both axes.
TEST(CutterDepth, GridToolAndStamping)
{
    OutputCapture out;
    auto pts = Points({{P(0, 0, 0), P(0, 0, 1)}});
    CCutterDepth map(pts.get(), 1.0f, 0.25f, 0.5f, nullptr);
    EXPECT_EQ(map.GetToolHalfWidth(), 2);
    EXPECT_EQ(map.GetNumRows(), 5);
    EXPECT_EQ(map.GetNumCols(), 5);
    // The grid is centred on the scan: the middle is 0 and five nodes at 0.5 span 2.5, so the
    // origin is 0 - 2.5 / 2 = -1.25.
    EXPECT_FLOAT_EQ(map.GetOriginX(), -1.25f);
    EXPECT_FLOAT_EQ(map.GetOriginY(), -1.25f);
    EXPECT_EQ(map.GetDefaultDepth(), 0.0f);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            SCOPED_TRACE(testing::Message() << i << "," << j);
            // The point at 0 falls at (0 + 1.25) / 0.5 = 2.5 and goes to node 3, so the stamp is
            // centred there and not on the point itself. Cells up to one step away diagonally lie
            // 0.71 from the tool's axis, inside the flat radius R - r = 0.75, and add nothing to
            // the height. Cells two steps away lie at the rim or beyond and do not stamp.
            const bool near = std::abs(i - 3) <= 1 && std::abs(j - 3) <= 1;
            EXPECT_EQ(map.GetNodeDepth(i, j), near ? 1.0f : 0.0f);
        }
    // A node gives its depth; the last row and column and the outside give the default.
    EXPECT_NEAR(map.GetDepth(P(0.25f, 0.25f, 0)), 1.0f, 1e-5);
    EXPECT_NEAR(map.GetDepth(P(-0.25f, 0.25f, 0)), 1.0f, 1e-5);
    EXPECT_NEAR(map.GetDepth(P(0.0f, 0.25f, 0)), 1.0f, 1e-5);
    EXPECT_NEAR(map.GetDepth(P(-0.5f, 0.25f, 0)), 0.5f, 1e-5); // between rows 1 and 2
    // Midway between rows 1 and 2 and columns 1 and 2, only node (2, 2) of the four corners holds
    // 1, so the result is a quarter of it.
    EXPECT_NEAR(map.GetDepth(P(-0.5f, -0.5f, 0)), 0.25f, 1e-5);
    // x = 0.75 is row 4, whose nodes (4, 2) and (4, 3) do hold 1. The default still comes back,
    // because interpolation needs a further row beyond it.
    EXPECT_EQ(map.GetDepth(P(0.75f, 0.0f, 0)), 0.0f);
    EXPECT_EQ(map.GetDepth(P(5.0f, 0.0f, 0)), 0.0f);
    ASSERT_FALSE(out.shown.empty());
    EXPECT_EQ(out.shown.front(), "Computing point 0 of 2");
    // rfind with start 0 can match only at the beginning, so this tests the prefix and leaves the
    // measured time open.
    EXPECT_EQ(out.shown.back().rfind("Time taken updating tool geometry", 0), 0u);
}

// Compares every tool cell inside the rim with the profile formula for a ball end, a flat end and
// a rounded corner. A cell's value is minus the height of the tool's surface above its tip, so
// adding it to a point's z gives the tip height at contact.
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
                // Distance of the cell from the tool's axis, with cell (k, k) at the centre. The
                // step is written 0.1f to follow the float step given to the map.
                const double x = (a - k) * 0.1f, y = (b - k) * 0.1f, d = std::sqrt(x * x + y * y);
                const float v = map.GetToolValue(a, b);
                if (d >= tool.R - 1e-6)
                    continue; // the rim itself depends on rounding
                // Inside R - r the bottom is flat and the value 0; further out it follows the
                // corner arc. For the ball end at d = 0.6 that is sqrt(1 - 0.36) - 1 = -0.2, and
                // for r = 0.4 at d = 0.8 it is sqrt(0.16 - 0.04) - 0.4, about -0.054. With r = 0
                // each cell that gets here takes the flat branch.
                if (d < tool.R - tool.r - 1e-6)
                    EXPECT_NEAR(v, 0.0f, 1e-6);
                else
                    EXPECT_NEAR(v, std::sqrt(tool.r * tool.r - std::pow(d - (tool.R - tool.r), 2)) - tool.r, 1e-5);
            }
        // The array's corner lies about 1.41 from the axis, outside the tool. Its huge negative
        // value cannot win when the highest contact is kept.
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
    // Node (1, 1) is at 0.875, about 0.18 from the point and so further than R = 0.1, yet it is
    // stamped. Tool offsets count from the nearest node, and the centre cell is there even for a
    // tool much smaller than the step.
    EXPECT_EQ(map.GetNodeDepth(1, 1), 5.0f);
    EXPECT_EQ(map.GetNodeDepth(1, 0), 0.0f);
    EXPECT_EQ(map.GetNodeDepth(0, 1), 0.0f);
}

// Follows one cache file through being written, reused and replaced. Only its size decides whether
// it is used: it carries no header, so a file of the right length is taken without regard to the
// scan or tool it came from.
TEST(CutterDepth, CacheFileRoundTripAndMend)
{
    OutputCapture out;
    auto scan = Scan();
    const std::string path = TempFile("cache.bin");
    // A file left by an earlier run would be read if its size fitted, and the first map would then
    // not be computed.
    std::filesystem::remove(path);
    CCutterDepth first(scan.get(), 0.5f, 0.25f, 0.1f, path.c_str());
    const int nX = first.GetNumRows(), nY = first.GetNumCols();
    std::vector<unsigned char> bytes = Bytes(path);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(nX) * nY * 4);
    // Row i, column j at 4 (i nY + j), little-endian.
    const int i = nX / 2, j = nY / 2;
    const std::size_t at = (static_cast<std::size_t>(i) * nY + j) * 4;
    // The top byte is widened to unsigned before the shift, since a value of 128 or more shifted
    // by 24 would reach the sign bit of int.
    const uint32_t u = bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                       (static_cast<uint32_t>(bytes[at + 3]) << 24);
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
        // Each wrong-sized file is filled with 0x7f bytes, which read as floats near 3.4e38, so a
        // map that took them over would differ from the first one at once. The rewritten file must
        // have the exact size again, also after the overlong case.
        SCOPED_TRACE(size);
        std::vector<unsigned char> bad(size, 0x7f);
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bad.data()), bad.size());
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
    // The file was removed just before the two unnamed maps were built, so its absence shows that
    // neither of them wrote to the earlier name.
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Each row breaks one rule and names the parameter expected in the exception. The NaN step must be
// refused as out of range like any other bad value. The wide scan at a step of 1e-6 would need
// about 1e8 nodes a side, 1e16 in all, against a limit of 1e9.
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
        // The map is built inside the lambda because the constructor is what throws.
        const vuz_test::Thrown t = Catch([&] { CCutterDepth map(c.pts, c.R, c.r, c.s, nullptr); });
        EXPECT_TRUE(t.thrown);
        EXPECT_EQ(t.reason, c.reason);
        EXPECT_EQ(t.Param(), c.param);
    }
}

// Counts points by the rule start + 30 per turn + 2 per lift + return to start. A magnitude of 2
// at pitch 1 is two turns, so 1 + 60 + 1 = 62 without lifts and 66 with a lift after each turn.
TEST(CutterPath, HelixAlongAVector)
{
    CCutterPath maker;
    auto path = vuz_test::Loose<CPointSet>();
    CVector v(CPoint3d(1, 2, 3), CPoint3d(0, 0, 1), 2.0);
    maker.CreatePath_machine_by_vector(&v, 0.5, 1.0, 7.0, 'n', 1, 9.0, 3.0, path.get());
    ASSERT_EQ(path->GetNumSec(), 1);
    const CPointSet_Section& s = *path->GetHead();
    ASSERT_EQ(s.GetNumPts(), 62);
    EXPECT_EQ(s.get_Pts(0), P(1, 2, 3));
    EXPECT_EQ(s.get_Pts(61), P(1, 2, 3));
    EXPECT_NEAR(s.get_Pts(60).z, 5.0f, 1e-5); // the last helical point at t = 2
    // Index 30 closes the first turn, since index 0 is the start itself: t = 1 gives z = 3 + 1.
    EXPECT_NEAR(s.get_Pts(30).z, 4.0f, 1e-5);
    EXPECT_NEAR(s.get_Pts(31).y, 2.5f, 1e-5); // each turn starts along +Y from the axis
    EXPECT_NEAR(s.get_Pts(31).x, 1.0f, 1e-5);
    for (int i = 0; i < 62; ++i)
        EXPECT_EQ(s.get_Err(i), 7.0);

    // Lifts after every turn: the raised axis point, then the last helical point again.
    maker.CreatePath_machine_by_vector(&v, 0.5, 1.0, 7.0, 'Y', 1, 9.0, 3.0, path.get());
    // The section is fetched anew, because the second call reset and refilled the path that s
    // refers to.
    const CPointSet_Section& l = *path->GetHead();
    ASSERT_EQ(l.GetNumPts(), 66);
    // The axis point after turn one has z = 3 + 1 + 3 = 7: start, advance and lift height.
    EXPECT_NEAR(l.get_Pts(31).z, 4.0f + 3.0f, 1e-5);
    EXPECT_NEAR(l.get_Pts(31).x, 1.0f, 1e-6);
    EXPECT_EQ(l.get_Pts(32), l.get_Pts(30));
    EXPECT_EQ(l.get_Err(31), 9.0);
    EXPECT_EQ(l.get_Err(32), 9.0);
    // The first point of turn two is back to the cutting value; only the two lift moves carry 9.
    EXPECT_EQ(l.get_Err(33), 7.0);

    // A magnitude of 0 makes one turn; 2.5 pitches end after the third.
    CVector zero(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), 0.0);
    // The interval of 0 is accepted here because lifts are off; it is checked only for 'y' or 'Y'.
    maker.CreatePath_machine_by_vector(&zero, 0.5, 1.0, 7.0, 'n', 0, 9.0, 3.0, path.get());
    EXPECT_EQ(path->GetHead()->GetNumPts(), 32);
    CVector part(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), 2.5);
    maker.CreatePath_machine_by_vector(&part, 0.5, 1.0, 7.0, 'n', 0, 9.0, 3.0, path.get());
    // Turns are never cut short: 2.5 pitches run on to t = 3, giving 1 + 90 + 1 points.
    EXPECT_EQ(path->GetHead()->GetNumPts(), 92);
}

// The path starts with one point of its own, and each refused call must leave it there. The bad
// intervals are paired with a valid pitch, as the pitch is checked first and would otherwise be
// the one named.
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
    } cases[] = {{&v, 0.0, 'n', 1, "pitch"},          {&v, 1e-7, 'n', 1, "pitch"},
                 {&v, -1.0, 'n', 1, "pitch"},         {&v, 1.0, 'y', 0, "lift_interval"},
                 {&v, 1.0, 'Y', -3, "lift_interval"}, {nullptr, 1.0, 'n', 1, "vector"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        const vuz_test::Thrown t = Catch([&] {
            maker.CreatePath_machine_by_vector(c.v, 0.5, c.pitch, 1.0, c.lift, c.interval, 2.0, 1.0, path.get());
        });
        EXPECT_TRUE(t.thrown);
        EXPECT_EQ(t.Param(), c.param);
        EXPECT_EQ(path->GetNumPts(), 1);
    }
    EXPECT_EQ(Catch([&] { maker.CreatePath_machine_by_vector(&v, 0.5, 1.0, 1.0, 'n', 1, 2.0, 1.0, nullptr); }).Param(),
              "path");
}

// The three sizes go to z, x and y in that order: 2 gives z from -1 to 1, 4 gives x from -2 to 2,
// and 1 gives y from 0 to 1. The box is centred in x and z but stands on y = 0.
TEST(Billets, BoxStandsOnTheXZPlane)
{
    CBillets maker;
    CLineSet* box = maker.CreateBillet(2.0f, 4.0f, 1.0f);
    ASSERT_NE(box, nullptr);
    // The returned set has no lock holder, and the caller deletes it at the end of the test.
    EXPECT_EQ(box->LockedBy(), nullptr);
    EXPECT_EQ(box->GetNumLines(), 12);
    // The bounds start inverted, so the first end point replaces both of them on each axis.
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

namespace {

// A point-set circle of the radius about the origin at height z, n points.
std::vector<P> Ring(float radius, int n, float z = 0.0f)
{
    std::vector<P> pts;
    for (int i = 0; i < n; ++i) {
        // Dividing by n and not n - 1 keeps the last point from repeating the first, so the ring
        // is left open. Point 0 lies on +X.
        const double t = 2.0 * M_PI * i / n;
        pts.push_back(P(static_cast<float>(radius * std::cos(t)), static_cast<float>(radius * std::sin(t)), z));
    }
    return pts;
}

// A scan of [-3, 3]^2 at z = 0 with a mound of height 1 about the origin.
std::unique_ptr<CPointSet> Mound()
{
    std::vector<std::vector<P>> rows;
    for (int i = 0; i <= 60; ++i) {
        std::vector<P> row;
        for (int j = 0; j <= 60; ++j) {
            const float x = -3.0f + i * 0.1f, y = -3.0f + j * 0.1f;
            // The mound falls as 1 - d^2 / 4 and meets the plane at d = 2, which is where the
            // tests place their ring profiles.
            row.push_back(P(x, y, std::fmax(0.0f, 1.0f - (x * x + y * y) / 4.0f)));
        }
        rows.push_back(row);
    }
    return Points(rows);
}

// The bridge over the mound scan, its output caught, with the centre point at the origin; each
// test brings its own profile.
class BridgePath : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the capture exists before the
    // bridge and outlives it.
    OutputCapture out;
    CBridge_MC bridge;
    std::unique_ptr<CPointSet> scan = Mound();
    std::unique_ptr<CPointSet> centre = Points({{P(0, 0, 0)}});
};

} // namespace

// Covers plain passes, the spiral and smoothing. The ring lies 2 from the centre, so a step-over
// of 0.5 gives four intervals and five sections, the last one collapsed onto the centre.
TEST_F(BridgePath, PassesFromTheProfileToTheCentre)
{
    auto profile = Points({Ring(2.0f, 12)});
    auto path = vuz_test::Loose<CPointSet>();
    bridge.CreatePath(path.get(), scan.get(), profile.get(), nullptr, centre.get(), 0.5, 0.25, 0.5, 0, nullptr, false,
                      0.1f);
    ASSERT_EQ(path->GetNumSec(), 5);
    CCutterDepth depth(scan.get(), 0.5f, 0.25f, 0.1f, nullptr);
    for (int k = 0; k < 5; ++k)
        for (int g = 0; g < 12; ++g) {
            SCOPED_TRACE(testing::Message() << k << "," << g);
            const P p = profile->GetHead()->get_Pts(g);
            const P q = path->GetSection(k).get_Pts(g);
            // Pass k keeps the fraction 1 - k / 4 of the profile's distance from the centre: point
            // 0 goes from x = 2 through 1.5, 1 and 0.5 to 0.
            EXPECT_NEAR(q.x, p.x * (1.0f - k / 4.0f), 1e-5);
            EXPECT_NEAR(q.y, p.y * (1.0f - k / 4.0f), 1e-5);
            // No smoothing: the depth map's own heights.
            EXPECT_EQ(q.z, depth.GetDepth(q));
        }
    // The centre pass rides on top of the mound while the first pass runs along its foot.
    EXPECT_GT(path->GetSection(4).get_Pts(0).z, path->GetSection(0).get_Pts(0).z);

    // Spiral: each pass starts on the one before and reaches its own contour at the section's end.
    bridge.CreatePath(path.get(), scan.get(), profile.get(), nullptr, centre.get(), 0.5, 0.25, 0.5, 0, nullptr, true,
                      0.1f);
    for (int k = 1; k < 5; ++k) {
        const P p = profile->GetHead()->get_Pts(0);
        EXPECT_NEAR(path->GetSection(k).get_Pts(0).x, p.x * (1.0f - (k - 1) / 4.0f), 1e-5);
        const P p6 = profile->GetHead()->get_Pts(6);
        // Point 6 of 12 is halfway between two contours. In section 1 its fraction is 1 - 0.5 / 4
        // = 0.875, which takes x from -2 to -1.75.
        EXPECT_NEAR(path->GetSection(k).get_Pts(6).x, p6.x * (1.0f - (k - 0.5f) / 4.0f), 1e-5);
    }
    // The first section has no earlier pass to start from, so it begins on the profile itself.
    EXPECT_NEAR(path->GetSection(0).get_Pts(0).x, 2.0f, 1e-6);

    // Smoothing leaves the ends of every pass and evens out the rest.
    auto rough = Points({{P(-2, 0, 0), P(-1, 0, 0), P(0, 0.3f, 0), P(1, 0, 0), P(2, 0, 0)}});
    auto raw = vuz_test::Loose<CPointSet>(), smooth = vuz_test::Loose<CPointSet>();
    bridge.CreatePath(raw.get(), scan.get(), rough.get(), nullptr, centre.get(), 0.5, 0.25, 1.0, 0, nullptr, false,
                      0.1f);
    bridge.CreatePath(smooth.get(), scan.get(), rough.get(), nullptr, centre.get(), 0.5, 0.25, 1.0, 1, nullptr, false,
                      0.1f);
    const CPointSet_Section& r0 = raw->GetSection(0);
    const CPointSet_Section& s0 = smooth->GetSection(0);
    EXPECT_EQ(s0.get_Pts(0).z, r0.get_Pts(0).z);
    EXPECT_EQ(s0.get_Pts(4).z, r0.get_Pts(4).z);
    // All three terms are raw heights, so the average must not pick up a neighbour that the same
    // smoothing round has already changed.
    EXPECT_NEAR(s0.get_Pts(2).z, (r0.get_Pts(1).z + r0.get_Pts(2).z + r0.get_Pts(3).z) / 3.0f, 1e-6);
    EXPECT_TRUE(out.warnings.empty());
}

// With a spine and no centre point, each profile point moves towards the curve: y = 2 at a
// step-over of 1 gives passes at y = 2, 1 and 0.
TEST_F(BridgePath, SpineSetsTheProfilePassToTheLowestScanPoint)
{
    CNURBS_Curve spine(static_cast<CParallelLinkListHeader<CNURBS_Curve>*>(nullptr));
    spine.Create.FromTwoPoints(P(-2, 0, 0), P(2, 0, 0), 4, 3);
    auto profile = Points({{P(-1, 2, 0), P(-0.5f, 2, 0), P(0, 2, 0), P(0.5f, 2, 0), P(1, 2, 0)}});
    auto path = vuz_test::Loose<CPointSet>();
    bridge.CreatePath(path.get(), scan.get(), profile.get(), &spine, nullptr, 0.5, 0.5, 1.0, 0, nullptr, false, 0.1f);
    ASSERT_EQ(path->GetNumSec(), 3);
    for (int g = 0; g < 5; ++g) {
        // The first pass is set to the scan's lowest z and not to the tool depth, which at (0, 2)
        // would be higher because the tool reaches the mound's flank.
        EXPECT_EQ(path->GetSection(0).get_Pts(g).z, scan->GetMin().z);
        EXPECT_NEAR(path->GetSection(2).get_Pts(g).y, 0.0f, 1e-3); // the last pass lies on the spine
        EXPECT_NEAR(path->GetSection(1).get_Pts(g).y, 1.0f, 1e-3);
    }
}

TEST_F(BridgePath, RefusalsAndMends)
{
    auto profile = Points({Ring(2.0f, 8)});
    auto path = Points({{P(9, 9, 9)}});
    // The single point at (9, 9, 9) is a marker: if it is still alone in the path, the refused
    // call wrote nothing.
    const auto unchanged = [&] { return path->GetNumPts() == 1 && path->get_Pts(0) == P(9, 9, 9); };

    // Having neither spine nor centre is reported as an error message and does not throw, unlike
    // the cases below.
    bridge.CreatePath(path.get(), scan.get(), profile.get(), nullptr, nullptr, 0.5, 0.25, 0.5, 0, nullptr, false, 0.1f);
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0], "No centre point of spine curve specified");
    EXPECT_TRUE(unchanged());

    auto noSections = vuz_test::Loose<CPointSet>();
    auto emptyFirst = vuz_test::Loose<CPointSet>();
    // One section with no points: it passes the check that a section exists, and fails only when
    // its first point is read. That exception is tested by its reason alone, hence the null
    // parameter name.
    emptyFirst->CheckSpace(1, 0, PTS_DATA_PTS);
    const struct {
        CPointSet* centre;
        double R, r, step;
        float grid;
        EZPKExceptionReason reason;
        const char* param;
    } cases[] = {
        {centre.get(), 0.5, 0.25, 0.0, 0.1f, ZPK_PARAMETER_OUT_OF_RANGE, "step_over"},
        {centre.get(), 0.5, 0.25, 1e-9, 0.1f, ZPK_PARAMETER_OUT_OF_RANGE, "step_over"},
        {centre.get(), 0.5, 0.75, 0.5, 0.1f, ZPK_PARAMETER_OUT_OF_RANGE, "corner_radius"},
        {centre.get(), 0.5, 0.25, 0.5, 0.0f, ZPK_PARAMETER_OUT_OF_RANGE, "grid_step"},
        {noSections.get(), 0.5, 0.25, 0.5, 0.1f, ZPK_NULL_PARAMETER, "centre"},
        {emptyFirst.get(), 0.5, 0.25, 0.5, 0.1f, ZPK_INDEX_OUT_OF_RANGE, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param ? c.param : "empty first section");
        const vuz_test::Thrown t = Catch([&] {
            bridge.CreatePath(path.get(), scan.get(), profile.get(), nullptr, c.centre, c.R, c.r, c.step, 0, nullptr,
                              false, c.grid);
        });
        EXPECT_TRUE(t.thrown);
        EXPECT_EQ(t.reason, c.reason);
        if (c.param) {
            EXPECT_EQ(t.Param(), c.param);
        }
        EXPECT_TRUE(unchanged());
    }
    // 2e6 passes of 600 points: more than 1e9 path points.
    auto dense = Points({Ring(2.0f, 600)});
    const vuz_test::Thrown big = Catch([&] {
        bridge.CreatePath(path.get(), scan.get(), dense.get(), nullptr, centre.get(), 0.5, 0.25, 1e-6, 0, nullptr,
                          false, 0.1f);
    });
    EXPECT_EQ(big.Param(), "step_over");
    EXPECT_TRUE(unchanged());

    // Within one step-over: the profile alone, and a warning.
    out.Clear();
    // The step-over of 5 exceeds the distance of 2 to the centre, so no pass fits after the
    // profile. Its x values stay as given, and its heights must still be real numbers.
    bridge.CreatePath(path.get(), scan.get(), profile.get(), nullptr, centre.get(), 0.5, 0.25, 5.0, 0, nullptr, false,
                      0.1f);
    ASSERT_EQ(path->GetNumSec(), 1);
    for (int g = 0; g < 8; ++g) {
        EXPECT_EQ(path->get_Pts(g).x, profile->get_Pts(g).x);
        EXPECT_FALSE(std::isnan(path->get_Pts(g).z));
    }
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Profile lies within one step-over of the spine");
}

TEST_F(BridgePath, SpigotCurveFeedAndClearance)
{
    auto path = Points({{P(11, 0, 0), P(-1, 0, 0), P(5, 1.5f, 0), P(5, 0, 0), P(5, 0, 3), P(5, 1, 0)}});
    // The spigot is a cylinder of radius 1 from x = 0 to 10, and the tool's ball end has radius
    // 0.5, so the ball's centre must stay 1.5 from the axis. The first two points lie beyond the
    // ends, and the third, at y = 1.5, only just touches.
    bridge.ClearSpigot(path.get(), P(0, 0, 0), P(10, 0, 0), 1.0f, 0.5f);
    EXPECT_EQ(path->get_Pts(0), P(11, 0, 0));
    EXPECT_EQ(path->get_Pts(1), P(-1, 0, 0));
    EXPECT_EQ(path->get_Pts(2), P(5, 1.5f, 0));
    EXPECT_NEAR(path->get_Pts(3).z, 1.0f, 1e-6); // straight above the axis: B.z + rho
    EXPECT_EQ(path->get_Pts(4).z, 3.0f);
    // At y = 1 the ball's centre sits at sqrt(2.25 - 1) = 1.118, and the tip is 0.5 lower, at
    // about 0.618.
    EXPECT_NEAR(path->get_Pts(5).z, std::sqrt(1.5 * 1.5 - 1.0) - 0.5, 1e-6);

    CNURBS_Curve ridge(static_cast<CParallelLinkListHeader<CNURBS_Curve>*>(nullptr));
    ridge.Create.FromTwoPoints(P(0, 0, 1), P(10, 0, 1), 4, 3);
    auto low = Points({{P(2, 3, 0), P(4, -2, 2), P(6, 0, 0.5f), P(20, 0, 0)}});
    bridge.RestrictByCurve(low.get(), &ridge);
    // The point is 3 away from the curve in y and is raised all the same: the curve's height at
    // the same x counts, not the distance.
    EXPECT_NEAR(low->get_Pts(0).z, 1.0f, 1e-5);
    EXPECT_EQ(low->get_Pts(1).z, 2.0f); // never lowered
    EXPECT_NEAR(low->get_Pts(2).z, 1.0f, 1e-5);
    EXPECT_EQ(low->get_Pts(3).z, 0.0f); // beyond the curve's end: no crossing

    auto feed = Points({{P(0, 0, 0), P(1, 0, 0)}, {P(2, 0, 0)}});
    // The set starts without a velocity channel, so setting the feed rate has to create it, and
    // for the points of both sections.
    ASSERT_EQ(feed->GetHead()->get_Vel(), nullptr);
    bridge.SetFeedRate(feed.get(), 250.0f);
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(feed->get_Vel(g), 250.0);
    EXPECT_EQ(feed->get_Pts(1), P(1, 0, 0));

    auto a = Points({{P(1, 2, 3)}}), b = Points({{P(4, 5, 6)}, {P(7, 8, 9)}});
    bridge.CreateClearanceLevel(a.get(), b.get());
    EXPECT_EQ(a->GetNumPts(), 1);
    EXPECT_EQ(b->GetNumSec(), 2);
    EXPECT_EQ(b->get_Pts(1), P(7, 8, 9));
    EXPECT_EQ(Catch([&] { bridge.SetFeedRate(nullptr, 1.0f); }).Param(), "path");
}
