// The facts behind the type and segmentation tests: the flood fills against the suite's own fill
// over the neighbour links, the point move against the triangles it keeps, and every split against
// the types or regions of its source: each part exactly its triangles, all parts every triangle once.
#include <functional>
#include <map>
#include <queue>

#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/triangulation/tests/triangulation_facts.h"

namespace triangulation_segment_facts {
namespace {

namespace tf = triangulation_facts;
using tf::CTriangulation;
using VUZ::CPoint3f;

// The parts "SegmentedPart1".. of the run, in order; exactly count of them.
std::vector<CTriangulation*> Parts(tf::MemberRun& run, int count)
{
    std::vector<CTriangulation*> parts;
    // Names count from 1 and the vector from 0, so parts[0] is "SegmentedPart1". Entries may be
    // null: the helpers below test each one before they read it.
    for (int i = 1; i <= count; ++i)
        parts.push_back(run.Named<CTriangulation>(("SegmentedPart" + std::to_string(i)).c_str()));
    return parts;
}

// Each part holds exactly the source's triangles of its type, the types in the given order.
void ExpectTypeParts(const CTriangulation& source, const std::vector<CTriangulation*>& parts,
                     const std::vector<int>& types)
{
    // A failed ASSERT_ leaves only this function, which is why it returns void; the calling test
    // carries on.
    ASSERT_EQ(parts.size(), types.size());
    size_t total = 0;
    for (size_t k = 0; k < parts.size(); ++k) {
        ASSERT_NE(parts[k], nullptr);
        const int type = types[k];
        EXPECT_EQ(tf::Keys(*parts[k]),
                  tf::KeysWhere(source, [&](int t) { return source.get_Tris(t).get_type() == type; }))
            << "part " << k + 1;
        total += parts[k]->GetNumTris();
    }
    // Catches triangles whose type is not in the list: they would be missing from every part while
    // each comparison above still held. With types {3, 0} over 162 triangles, a single triangle of
    // type 1 leaves the total at 161.
    EXPECT_EQ(total, size_t(source.GetNumTris()));
}

// The parts together hold every triangle of the source once.
void ExpectPartition(const CTriangulation& source, const std::vector<CTriangulation*>& parts)
{
    // A multiset, so a triangle held by two parts counts twice and no longer equals the source; a
    // plain set would hide the duplicate.
    std::multiset<tf::sTriKey> all;
    for (const CTriangulation* p : parts) {
        ASSERT_NE(p, nullptr);
        for (const auto& k : tf::Keys(*p))
            all.insert(k);
    }
    EXPECT_EQ(all, tf::Keys(source));
}

// Every triangle of m is reached from triangle 0 over shared sides.
bool EdgeConnected(const CTriangulation& m)
{
    // Sides are keyed by their ordered point pair, because two neighbours may run along a shared
    // side in opposite directions: 4 to 7 and 7 to 4 both land under (4, 7). Triangles that touch
    // in a single point share no key and do not connect.
    std::map<std::pair<int, int>, std::vector<int>> bySide;
    for (int t = 0; t < m.GetNumTris(); ++t) {
        const auto c = tf::Corners(m, t);
        for (int k = 0; k < 3; ++k)
            bySide[std::minmax(c[k], c[(k + 1) % 3])].push_back(t);
    }
    std::vector<bool> seen(m.GetNumTris());
    std::queue<int> q;
    // The walk starts from triangle 0, so the mesh must have at least one triangle.
    q.push(0);
    seen[0] = true;
    int reached = 1;
    while (!q.empty()) {
        const auto c = tf::Corners(m, q.front());
        q.pop();
        for (int k = 0; k < 3; ++k)
            for (int n : bySide[std::minmax(c[k], c[(k + 1) % 3])])
                if (!seen[n]) {
                    // Marked when queued, not when taken out, so a triangle reachable over several
                    // sides enters the queue once and reached counts it once.
                    seen[n] = true;
                    ++reached;
                    q.push(n);
                }
    }
    return reached == m.GetNumTris();
}

// The n parts of a segmentation run ("SegmentedPart1" ...): the run holds the named original and
// those n, the parts share out the original's triangles, and each is one edge-connected piece.
std::vector<CTriangulation*> ConnectedParts(tf::MemberRun& run, const char* originalName, int n)
{
    auto* original = run.Need<CTriangulation>(originalName);
    // One more than n for the original itself, so a surplus part fails here even when the named
    // ones are right.
    EXPECT_EQ(run.All<CTriangulation>().size(), std::size_t(n + 1));
    const auto parts = Parts(run, n);
    ExpectPartition(*original, parts);
    // The null test is needed again: the ASSERT_ in ExpectPartition ends that helper, not this
    // loop.
    for (int k = 0; k < n; ++k)
        EXPECT_TRUE(parts[k] && EdgeConnected(*parts[k])) << k + 1;
    return parts;
}

} // namespace

TEST(TriangulationSegments, FloodFillsMatchAFillOverTheNeighbourLinks)
{
    tf::SessionRun run("FloodFillColour_000");
    auto* sphere = run.Need<tf::CTriangulation>("Sphere");
    // A second sphere built here supplies the neighbour links and starting colours; the expected
    // colours are then compared with the run's sphere index by index, hence the equal count
    // asserted below.
    auto fresh = tf::Working();
    fresh->Create.Sphere(VUZ::CPoint3f(0), 5.0f, 5);
    const int n = fresh->GetNumTris(), h = n / 2;
    ASSERT_EQ(sphere->GetNumTris(), n);
    const VUZ::CZPK_Colour red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1);
    std::vector<VUZ::CZPK_Colour> colour;
    // Only the first half starts red. The second half keeps the colours it was built with, and the
    // first fill can enter a triangle there only if that colour is red.
    for (int t = 0; t < n; ++t)
        colour.push_back(t < h ? red : fresh->get_Tris(t).GetTriShow().m_colour);
    // Neighbour links are pointers into this array, so subtracting base turns one into a triangle
    // index. The array must stay in place while fill is in use.
    const VUZ::CTriangle* base = fresh->get_Tris();
    auto fill = [&](int start, const VUZ::CZPK_Colour& to) {
        std::queue<int> q;
        q.push(start);
        // The colour doubles as the visited mark: once a triangle has the new colour it fails the
        // red test and is not queued again. This holds only while the target colour is not red.
        colour[start] = to;
        while (!q.empty()) {
            const VUZ::CTriangle& tri = fresh->get_Tris(q.front());
            q.pop();
            for (const VUZ::CTriangle* nb : {tri.get_t1(), tri.get_t2(), tri.get_t3()})
                if (nb && colour[nb - base] == red) {
                    colour[nb - base] = to;
                    q.push(int(nb - base));
                }
        }
    };
    fill(0, blue);
    // Must come after the blue fill; painted earlier, the second half would be open to blue as
    // well. The green fill can also take triangles of the first half that blue left red.
    for (int t = h; t < n; ++t)
        colour[t] = red;
    fill(h, green);
    int blues = 0, greens = 0;
    for (int t = 0; t < n; ++t) {
        EXPECT_TRUE(sphere->get_Tris(t).GetTriShow().m_colour == colour[t]) << t;
        blues += colour[t] == blue;
        greens += colour[t] == green;
    }
    EXPECT_GT(blues, 0);
    EXPECT_GT(greens, 0);
    EXPECT_EQ(tf::Digest(sphere), tf::refs::kFloodFillColour);
}

TEST(TriangulationSegments, MovedTypeTwoPointsTakeTheLowestIndices)
{
    tf::SessionRun run("MoveVerticesOfTypeToStart_000");
    auto* original = run.Need<tf::CTriangulation>("OriginalGrid");
    auto* processed = run.Need<tf::CTriangulation>("ProcessedGrid");
    // Keys do not depend on point numbering, so this holds after the points are reordered, as long
    // as no triangle is lost or changed.
    EXPECT_EQ(tf::Keys(*processed), tf::Keys(*original));
    // The set keeps a point shared by several triangles once and in ascending order, which the
    // first and last index checks below rely on.
    std::set<int> band;
    for (int t = 0; t < processed->GetNumTris(); ++t)
        if (processed->get_Tris(t).get_type() == 2)
            for (int c : tf::Corners(*processed, t))
                band.insert(c);
    ASSERT_FALSE(band.empty());
    // If the band held all points, taking the lowest indices would prove nothing.
    EXPECT_LT(band.size(), size_t(processed->GetNumPts()));
    EXPECT_EQ(*band.begin(), 0);
    // Distinct indices from 0 to size - 1 leave no room for a gap. Indices {0, 1, 3} would fail:
    // three points, but the largest is 3 instead of 2.
    EXPECT_EQ(*band.rbegin(), int(band.size()) - 1);
    EXPECT_EQ(tf::Digest(original), tf::refs::kMoveVerticesOriginal);
    EXPECT_EQ(tf::Digest(processed), tf::refs::kMoveVerticesProcessed);
}

TEST(TriangulationSegments, CurvatureSplitsTheCylinderIntoFiveParts)
{
    tf::SessionRun run("SegmentByCurvature_000");
    const auto parts = ConnectedParts(run, "OriginalTriangulation", 5);
    // In order of part number: the right pieces under swapped names still pass ConnectedParts, but
    // not these digests.
    const char* refs[] = {tf::refs::kSegmentByCurvature1, tf::refs::kSegmentByCurvature2,
                          tf::refs::kSegmentByCurvature3, tf::refs::kSegmentByCurvature4,
                          tf::refs::kSegmentByCurvature5};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(tf::Digest(parts[k]), refs[k]) << k + 1;
}

TEST(TriangulationSegments, TheCapsRoundTheYAxisAreTwoConnectedRegions)
{
    tf::SessionRun run("SegmentConnectedRegions_000");
    const auto parts = ConnectedParts(run, "Original Triangulation", 2);
    double side[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        ASSERT_NE(parts[k], nullptr);
        // Every point of a cap on one side of y = 0, near the axis.
        for (int i = 0; i < parts[k]->GetNumPts(); ++i) {
            const VUZ::CPoint3f p = parts[k]->get_Pts(i);
            // The first point's y sets the side, and a positive product means the same side. With
            // -5 first, -4 gives 20 and passes, while 1 gives -5 and fails; a point on y = 0 fails
            // too.
            if (i == 0)
                side[k] = p.y;
            EXPECT_GT(p.y * side[k], 0.0) << k + 1 << " " << i;
            EXPECT_LT(std::hypot(p.x, p.z), 2.5) << k + 1 << " " << i;
        }
    }
    // A negative product puts the two caps on opposite sides of y = 0.
    EXPECT_LT(side[0] * side[1], 0.0);
    EXPECT_EQ(tf::Digest(parts[0]), tf::refs::kSegmentConnectedRegions1);
    EXPECT_EQ(tf::Digest(parts[1]), tf::refs::kSegmentConnectedRegions2);
}

TEST(TriangulationSegments, TypeSplitsHoldExactlyTheTrianglesOfEachType)
{
    // types and refs run in parallel with the parts: part k + 1 holds the triangles of types[k]
    // and has digest refs[k]. The order is that of the parts, not numeric, as {3, 0} shows.
    struct sCase {
        const char* member;
        std::vector<int> types;
        std::vector<const char*> refs;
    };
    const sCase cases[] = {
        {"SegmentTypeRegions_000", {3, 0}, {tf::refs::kSegmentTypeRegions_000_1, tf::refs::kSegmentTypeRegions_000_2}},
        {"SegmentTypeRegions_001",
         {0, 1, 2},
         {tf::refs::kSegmentTypeRegions_001_1, tf::refs::kSegmentTypeRegions_001_2,
          tf::refs::kSegmentTypeRegions_001_3}},
        {"SetTypeForRange_000",
         {1, 3, 5},
         {tf::refs::kSetTypeForRange1, tf::refs::kSetTypeForRange3, tf::refs::kSetTypeForRange5}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.member);
        tf::SessionRun run(c.member);
        auto* original = run.Need<tf::CTriangulation>("OriginalTriangulation");
        EXPECT_EQ(run.All<tf::CTriangulation>().size(), c.types.size() + 1);
        const auto parts = Parts(run, int(c.types.size()));
        ExpectTypeParts(*original, parts, c.types);
        const std::string member = c.member;
        if (member == "SegmentTypeRegions_000") {
            // Half of 162 is 81, so part 1 is the first half by index; the total in
            // ExpectTypeParts leaves the other 81 to part 2.
            ASSERT_EQ(original->GetNumTris(), 162);
            EXPECT_EQ(tf::Keys(*parts[0]), tf::KeysWhere(*original, [](int t) { return t < 81; }));
        } else if (member == "SegmentTypeRegions_001") {
            // The cylinder's count is a multiple of six: every triangle lies in one of the blocks.
            EXPECT_EQ(original->GetNumTris() % 6, 0);
            for (const auto* p : parts)
                EXPECT_EQ(p->GetNumTris(), original->GetNumTris() / 3);
        } else {
            ASSERT_EQ(original->GetNumTris(), 200);
            // 80 + 60 + 60 gives the 200 triangles of the original, for types 1, 3 and 5 in that
            // order.
            EXPECT_EQ(parts[0]->GetNumTris(), 80);
            EXPECT_EQ(parts[1]->GetNumTris(), 60);
            EXPECT_EQ(parts[2]->GetNumTris(), 60);
        }
        for (size_t k = 0; k < parts.size(); ++k)
            EXPECT_EQ(tf::Digest(parts[k]), c.refs[k]) << k + 1;
    }
}

} // namespace triangulation_segment_facts
