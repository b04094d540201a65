// The facts behind the per-point data tests: user data reached through the points, the eight
// extracted channel arrays and the removal of the extended channels; each case ends on the
// digests it checked.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/pointset/PointSet_DataChannels.h"
#include "VUZ/vuz_test/pointset/PointSet_UserData.h"
#include "VUZ/vuz_test/pointset/tests/pointset_facts.h"

namespace pointset_channel_facts {
namespace {

using namespace pointset_facts;

using VUZ::CPoint3f;
using VUZ::CPointSet;

// The bytes of the array equal the channel's values of the points, in global order.
template <class T, class Get>
void ExpectChannel(VUZ::CZPK_Array<T>& array, const CPointSet& p, Get get, const char* channel)
{
    // The counts are asserted first because the loop indexes the array by point number; a mismatch
    // leaves this helper before any element is read.
    ASSERT_EQ(array.Count(), p.GetNumPts()) << channel;
    for (int i = 0; i < p.GetNumPts(); ++i) {
        // The getter's result is turned into the array's element type and held in a local, since
        // memcmp needs an address. Comparing bytes is stricter than ==: 0.0 and -0.0 differ here,
        // while two NaNs with the same bits match.
        const T v = get(p, i);
        EXPECT_EQ(std::memcmp(&array[i], &v, sizeof(T)), 0) << channel << " " << i;
    }
}

// The points are made first because the fill writes to the points that exist. Two cases below
// compare a new result of this function with a set made by a row, so the fill must give the same
// values on each call.
std::unique_ptr<CPointSet> FilledGrid()
{
    auto grid = pointset_facts::WorkingSet();
    pointset_test::EditGrid(grid.get());
    pointset_test::FillChannelsAtRandom(grid.get());
    return grid;
}

} // namespace

TEST(PointSetChannelFacts, UserDataReachesEveryRecordAndLeavesNoneBehind)
{
    using namespace pointset_test;
    Session s;
    // The steps of the row on a sphere of the suite's own.
    auto sphere = WorkingSet();
    Sphere(sphere.get());
    // Taken before any record is attached, this digest is the baseline for the sphere with its
    // records and, further down, for the points the row leaves.
    const std::string plain = Digest(sphere.get());
    // The live count is static and shared, so the checks are relative to this starting value and
    // do not assume that it is zero.
    const int live = sUData::live.load();
    {
        // The holder sits in an inner scope so that the live count can be read again after it is
        // destroyed. A second release on destruction would show up there.
        UserDataRecords held;
        AttachUserData(sphere.get(), held);
        ASSERT_EQ(held.records.Count(), sphere->GetNumPts());
        EXPECT_EQ(sUData::live.load(), live + sphere->GetNumPts());
        SetUserDataValues(sphere.get(), 10.0);
        for (int i = 0; i < held.records.Count(); ++i) {
            // This compares pointers, not contents: the point must refer to the very record that
            // is held. The value written through the set is then read back through the holder.
            EXPECT_EQ(sphere->get_Usr(i), held.records[i]) << i;
            EXPECT_EQ(held.records[i]->value, 10.0) << i;
        }
        // User pointers do not enter the digest.
        EXPECT_EQ(Digest(sphere.get()), plain);
        // Deletion has two effects to check: the count returns to its start, and the points no
        // longer carry the old addresses, which would otherwise dangle.
        DeleteUserData(sphere.get(), held);
        EXPECT_EQ(sUData::live.load(), live);
        for (int i = 0; i < sphere->GetNumPts(); ++i)
            EXPECT_EQ(sphere->get_Usr(i), nullptr) << i;
    }
    EXPECT_EQ(sUData::live.load(), live);

    MemberRun run(s, "AddUserData_000");
    CPointSet* points = run.Need<CPointSet>("Points");
    EXPECT_EQ(UnlockedNames(run), std::vector<std::string>{"Points"});
    ASSERT_EQ(points->GetNumPts(), sphere->GetNumPts());
    for (int i = 0; i < points->GetNumPts(); ++i)
        EXPECT_EQ(points->get_Usr(i), nullptr) << i;
    // Two checks with different meanings: the first compares the row with the sphere built here,
    // the second with the stored reference. If only the second fails, both spheres have changed
    // together.
    EXPECT_EQ(Digest(points), plain);
    EXPECT_EQ(Digest(points), refs::kAddUserData_000);
}

TEST(PointSetChannelFacts, ExtractedArraysEqualTheChannelsBitForBit)
{
    SessionRun run("ExtractArrays_000");
    const auto sets = run.All<CPointSet>();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_FALSE(vuz_test::HeldByCreator(sets[0]));
    const CPointSet& grid = *sets[0];
    // The loops below run to a literal 2500, so the size has to be settled here.
    ASSERT_EQ(grid.GetNumPts(), 2500);
    // The row's fill is the seeded one: the grid left in the model equals a fresh fill.
    const auto fresh = FilledGrid();
    // ASSERT rather than EXPECT: once one draw differs, the later ones are likely to differ too,
    // and the first index is the useful one.
    for (int i = 0; i < 2500; ++i) {
        ASSERT_EQ(grid.get_Nms(i), fresh->get_Nms(i)) << i;
        ASSERT_EQ(grid.get_Sta(i), fresh->get_Sta(i)) << i;
        ASSERT_EQ(grid.get_CUV(i).u, fresh->get_CUV(i).u) << i;
    }

    pointset_test::ChannelArrays a(grid);
    // The names bind to the members by position, not by name, so reordering the members of
    // ChannelArrays would silently swap them. Binding by reference avoids copies and gives
    // ExpectChannel the non-const arrays it takes.
    auto& [normals, closestNormals, colours, errors, velocities, status, indices, uvs] = a;
    ExpectChannel(
        normals, grid, [](const CPointSet& p, int i) { return p.get_Nms(i); }, "Nms");
    ExpectChannel(
        closestNormals, grid, [](const CPointSet& p, int i) { return p.get_CNm(i); }, "CNm");
    ExpectChannel(
        colours, grid, [](const CPointSet& p, int i) { return p.get_Col(i); }, "Col");
    ExpectChannel(
        errors, grid, [](const CPointSet& p, int i) { return p.get_Err(i); }, "Err");
    ExpectChannel(
        velocities, grid, [](const CPointSet& p, int i) { return p.get_Vel(i); }, "Vel");
    ExpectChannel(
        status, grid, [](const CPointSet& p, int i) { return p.get_Sta(i); }, "Sta");
    ExpectChannel(
        indices, grid, [](const CPointSet& p, int i) { return p.get_Ind(i); }, "Ind");
    ExpectChannel(
        uvs, grid, [](const CPointSet& p, int i) { return p.get_CUV(i); }, "CUV");
    // The draws lie in their ranges and are not all one value.
    for (int i = 0; i < 2500; ++i) {
        // Comparisons with NaN are false, so a NaN fails these range checks as well.
        EXPECT_TRUE(normals[i].x >= 0.0f && normals[i].x <= 10000.0f) << i;
        EXPECT_TRUE(errors[i] >= 0.0 && errors[i] <= 1.0) << i;
        EXPECT_TRUE(status[i] >= 0 && status[i] <= 10000) << i;
        EXPECT_TRUE(indices[i] >= 0 && indices[i] <= 10000) << i;
    }
    // A constant fill would pass the range checks and also equal a fresh constant fill. These two
    // lines rule that out, between two points and between the two components of one point.
    EXPECT_NE(errors[0], errors[1]);
    EXPECT_NE(uvs[0].u, uvs[0].v);

    // Building a std::string makes this a comparison of characters rather than of pointers.
    EXPECT_EQ(std::string(normals.GetCRC().ToString().GetString()), refs::kExtractArraysNormals);
    EXPECT_EQ(std::string(closestNormals.GetCRC().ToString().GetString()), refs::kExtractArraysClosestNormals);
    EXPECT_EQ(std::string(colours.GetCRC().ToString().GetString()), refs::kExtractArraysColours);
    EXPECT_EQ(std::string(uvs.GetCRC().ToString().GetString()), refs::kExtractArraysClosestUVs);
    EXPECT_EQ(std::string(errors.GetCRC().ToString().GetString()), refs::kExtractArraysErrors);
    EXPECT_EQ(std::string(velocities.GetCRC().ToString().GetString()), refs::kExtractArraysVelocities);
    EXPECT_EQ(std::string(status.GetCRC().ToString().GetString()), refs::kExtractArraysStatus);
    EXPECT_EQ(std::string(indices.GetCRC().ToString().GetString()), refs::kExtractArraysIndices);
}

TEST(PointSetChannelFacts, RemovingTheExtendedChannelsLeavesThePlainGrid)
{
    SessionRun run("RemoveDataExtended_000");
    EXPECT_EQ(UnlockedNames(run), (std::vector<std::string>{"PointSet", "BasicPointSet"}));
    CPointSet* full = run.Need<CPointSet>("PointSet");
    CPointSet* basic = run.Need<CPointSet>("BasicPointSet");
    ASSERT_EQ(full->GetNumSec(), 50);
    ASSERT_EQ(basic->GetNumSec(), 50);
    // Every section, not only the first one that ContainsData reads.
    for (int k = 0; k < 50; ++k) {
        // The full set may carry further flags, but the masked bits must all be present; the basic
        // set must match exactly. With a mask of 0110, flags 0111 would pass and 0101 would fail.
        EXPECT_EQ(full->GetSection(k).FindFlags() & pointset_test::kExtendedChannels, pointset_test::kExtendedChannels)
            << k;
        EXPECT_EQ(basic->GetSection(k).FindFlags(), static_cast<unsigned long>(VUZ::PTS_DATA_PTS)) << k;
    }
    // Removing channels must neither move nor reorder the points.
    EXPECT_EQ(Points(basic), Points(full));
    auto plain = WorkingSet();
    pointset_test::EditGrid(plain.get());
    // The basic set is compared with a grid that was never filled, so a leftover of the fill that
    // enters the digest would be noticed.
    EXPECT_EQ(Digest(basic), Digest(plain.get()));
    EXPECT_EQ(Digest(full), Digest(FilledGrid().get()));
    EXPECT_EQ(Digest(full), refs::kRemoveDataExtendedFull);
    EXPECT_EQ(Digest(basic), refs::kTransformScaleZ);
}

} // namespace pointset_channel_facts
