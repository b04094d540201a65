// Segmentation into regions by connectivity, colour, type, curvature and error value.
#include "VUZ/Entities/Triangulation/Segment/tests/segment_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace VUZ;
using namespace seg_test;
using vuz_test::Catch;

namespace {

// Two triangles touching at point 0 only.
Mesh Bowtie() { return Mesh{{P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(-1, 0, 0), P(-1, -1, 0)}, {{0, 1, 2}, {0, 3, 4}}}; }

} // namespace

TEST(TriangulationRegions, EdgesAndPoints)
{
    vuz_test::OutputCapture out;
    // The two triangles share a point but no side, so joining by sides gives two regions and
    // joining by points gives one.
    Work t;
    Build(t, Bowtie());
    // A leftover status, which the search by sides must not trip over; the triangle has to come
    // back with status 0.
    t.get_Tris(0).set_status(9);
    CZPK_ObjectList<CTriangulation> byEdges(1), byPoints(1);
    t.Segment.ConnectedRegions(&byEdges);
    EXPECT_EQ(byEdges.Count(), 2);
    EXPECT_EQ(t.get_Tris(0).get_status(), 0);
    t.Segment.ConnectedRegionsPointConnectivity(&byPoints);
    ASSERT_EQ(byPoints.Count(), 1);
    EXPECT_EQ(Members(byPoints)[0]->GetNumTris(), 2);
    // The capture began before both searches, so this counts the lines of the two together: two
    // regions by sides and one by points leave a single line.
    EXPECT_EQ(out.debug.size(), 1u);
    EXPECT_EQ(out.debug[0], "Region 0 found");

    // An unused point between used ones: an empty triangulation at its place.
    Mesh m = Bowtie();
    m.pts.insert(m.pts.begin() + 1, P(7, 7, 7));
    // Corner numbers from 1 up move along by one for the inserted point: {0, 1, 2} becomes {0, 2,
    // 3} and {0, 3, 4} becomes {0, 4, 5}.
    for (Tri& x : m.tris)
        for (int& c : x)
            c += c >= 1 ? 1 : 0;
    // Five points plus the inserted one take numbers 0 to 5, so the three points added next are 6,
    // 7 and 8.
    m.tris.push_back({6, 7, 8});
    m.pts.push_back(P(5, 0, 0));
    m.pts.push_back(P(6, 0, 0));
    m.pts.push_back(P(5, 1, 0));
    Work u;
    Build(u, m);
    CZPK_ObjectList<CTriangulation> regions(1);
    u.Segment.ConnectedRegionsPointConnectivity(&regions);
    const auto got = Members(regions);
    // Regions come in the order of their lowest point: 0 (with 2 to 5), the unused 1, then 6.
    // Callers must expect a region without triangles.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0]->GetNumTris(), 2);
    EXPECT_EQ(got[1]->GetNumTris(), 0);
    EXPECT_EQ(got[2]->GetNumTris(), 1);

    Work empty;
    CZPK_ObjectList<CTriangulation> none(1);
    empty.Segment.ConnectedRegions(&none);
    empty.Segment.TypeRegions(&none);
    empty.Segment.ColouredRegions(&none);
    EXPECT_EQ(none.Count(), 0);
}

TEST(TriangulationRegions, TypesAndColours)
{
    Work t;
    Build(t, Grid(2, 1)); // four triangles
    // Type 5 sits on triangles 0 and 2, which must end up in one region.
    const int types[4] = {5, 2, 5, 7};
    for (int i = 0; i < 4; ++i)
        t.get_Tris(i).set_type(types[i]);
    CZPK_ObjectList<CTriangulation> list(1);
    t.Segment.TypeRegions(&list);
    const auto got = Members(list);
    ASSERT_EQ(got.size(), 3u);
    // Pairs of type and triangle count, in order of first appearance along the mesh, not sorted by
    // type.
    const int expected[3][2] = {{5, 2}, {2, 1}, {7, 1}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(got[k]->GetNumTris(), expected[k][1]) << k;
        EXPECT_EQ(got[k]->get_Tris(0).get_type(), expected[k][0]) << k;
    }

    // Two separate pieces of one colour go together.
    Work two;
    Build(two, Bowtie());
    CZPK_ObjectList<CTriangulation> colours(1);
    two.Segment.ColouredRegions(&colours);
    EXPECT_EQ(colours.Count(), 1);
    two.get_Tris(1).SetColour(CZPK_Colour(1.0f, 0.0f, 0.0f));
    two.Segment.ColouredRegions(&colours);
    // The list is added to, not emptied: one region from the first call plus two from this one.
    EXPECT_EQ(colours.Count(), 3);
    for (int i = 0; i < two.GetNumTris(); ++i)
        EXPECT_TRUE(two.get_Tris(i).get_flag());
}

TEST(TriangulationRegions, Curvature)
{
    Work t;
    Build(t, Cube());
    CZPK_ObjectList<CTriangulation> list(1);
    t.Segment.ByCurvature(0.0f, &list);
    // With a limit of 0 even the two coplanar triangles of a face stay apart, so an angle equal to
    // the limit does not join.
    EXPECT_EQ(list.Count(), 12);
    CZPK_ObjectList<CTriangulation> faces(1);
    // 0.1 joins the two halves of each face, 12 / 2 = 6, but not faces meeting at a right angle
    // (about 1.57 radians); 3.0 joins those too.
    t.Segment.ByCurvature(0.1f, &faces);
    EXPECT_EQ(faces.Count(), 6);
    CZPK_ObjectList<CTriangulation> whole(1);
    t.Segment.ByCurvature(3.0f, &whole);
    EXPECT_EQ(whole.Count(), 1);

    // 3.2 is just above pi, more than two normals can differ by.
    const auto bad = Catch([&] { t.Segment.ByCurvature(3.2f, &list); });
    EXPECT_EQ(bad.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(bad.Param(), "max_angle");
    // Both arguments are bad here; the null list is the one reported, so it is checked before the
    // angle.
    const auto nul = Catch([&] { t.Segment.ByCurvature(3.2f, nullptr); });
    EXPECT_EQ(nul.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(nul.Param(), "pSegmentedTrisList");
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { t.Segment.ConnectedRegions(nullptr); },
             [&] { t.Segment.ConnectedRegionsPointConnectivity(nullptr); }, [&] { t.Segment.ColouredRegions(nullptr); },
             [&] { t.Segment.TypeRegions(nullptr); }}) {
        const auto r = Catch(call);
        EXPECT_EQ(r.reason, ZPK_NULL_PARAMETER);
        EXPECT_EQ(r.Param(), "pSegmentedTrisList");
    }
}

// A fine part split into many small regions (a curvature split of a noisy scan gives tens of
// thousands): each region holds about its own triangles, not the spare room of a growing mesh.
TEST(TriangulationRegions, ManySmallRegionsTakeAboutTheRoomOfTheirTriangles)
{
    Mesh soup;
    for (int i = 0; i < 2000; ++i) {
        const float x = static_cast<float>(i);
        // Each triangle spans x to x + 0.5 and the next starts at x + 1, so no two share a point
        // and each is its own region.
        soup.pts.insert(soup.pts.end(), {P(x, 0, 0), P(x + 0.5f, 0, 0), P(x, 0.5f, 0)});
        soup.tris.push_back({3 * i, 3 * i + 1, 3 * i + 2});
    }
    Work t;
    Build(t, soup);
    CZPK_ObjectList<CTriangulation> regions(1);
    t.Segment.ConnectedRegions(&regions);
    ASSERT_EQ(regions.Count(), 2000);
    long long held = 0;
    for (const CTriangulation* r : Members(regions))
        held += r->GetApproxSize();
    // For 2000 regions this allows each, on average, 1/500 of the source's size.
    EXPECT_LT(held, 4LL * t.GetApproxSize());
}

TEST(TriangulationRegions, ErrorValue)
{
    vuz_test::OutputCapture out;
    Work t;
    Build(t, Grid(2, 1)); // points (i, j) at j * 3 + i
    // Missing error values are reported ahead of the null outputs.
    const auto none = Catch([&] { t.Segment.ByErrorValue(0.5f, nullptr, nullptr); });
    EXPECT_EQ(none.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(none.Says("Triangulation has no error values."));
    t.Analyse.ErrorFromPoint(P(0, 0, 0)); // errors: distance from the origin
    EXPECT_EQ(Catch([&] { t.Segment.ByErrorValue(2.0e9f, nullptr, nullptr); }).Param(), "error_value");

    CTriangulation below(kNoList), above(kNoList);
    // Filled beforehand with two triangles, so that a refused split can be seen to leave the
    // output alone.
    Build(below, Grid(1, 1));
    // The largest error is at corner (2, 1), about 2.24, so 100 is outside the extents: a warning
    // and false, not an exception.
    EXPECT_FALSE(t.Segment.ByErrorValue(100.0f, &below, &above));
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Error value is not within error extents");
    EXPECT_EQ(below.GetNumTris(), 2);
    for (int i = 0; i < t.GetNumTris(); ++i)
        EXPECT_TRUE(t.get_Tris(i).get_flag());

    // Threshold exactly the error of corner (1, 1): only triangle 0 lies wholly below; a corner at
    // the threshold sends its triangles above. The flags are left set on the second output's.
    const float at = static_cast<float>(t.get_Error(4));
    EXPECT_TRUE(t.Segment.ByErrorValue(at, &below, &above));
    // Points 0, 1 and 3 have errors 0, 1 and 1, below the threshold of about 1.414. The count of 1
    // also shows that the two triangles held before were replaced.
    EXPECT_EQ(below.GetNumTris(), 1);
    EXPECT_EQ(above.GetNumTris(), 3);
    EXPECT_FALSE(t.get_Tris(0).get_flag());
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(t.get_Tris(i).get_flag());
}
