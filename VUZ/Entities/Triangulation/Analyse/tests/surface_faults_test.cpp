// The faults a reshaping operation may not add, counted on an octahedron broken one way at a time,
// and the pairs of triangles a move made cross told from the ones that crossed before.
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SurfaceFaults.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VUZ;

namespace {

// The octahedron of unit radius, faces outward: +x, -x, +y, -y, +z, -z.
std::vector<CPoint3f> OctahedronPoints()
{
    return {CPoint3f(1, 0, 0),  CPoint3f(-1, 0, 0), CPoint3f(0, 1, 0),
            CPoint3f(0, -1, 0), CPoint3f(0, 0, 1),  CPoint3f(0, 0, -1)};
}
std::vector<int> OctahedronFaces() { return {0, 2, 4, 2, 1, 4, 1, 3, 4, 3, 0, 4, 2, 0, 5, 1, 2, 5, 3, 1, 5, 0, 3, 5}; }

void Make(CTriangulation& t, std::vector<CPoint3f> pts, std::vector<int> faces)
{
    t.Create.FromPointsAndIndices(static_cast<int>(pts.size()), static_cast<int>(faces.size() / 3), pts.data(),
                                  faces.data());
}

// The octahedron with a large triangle level at height z beside it (points 6 to 8), reaching
// `reach` from the axis.
void WithSheet(CTriangulation& t, float z, float reach = 3)
{
    std::vector<CPoint3f> pts = OctahedronPoints();
    pts.insert(pts.end(), {CPoint3f(-reach, -reach, z), CPoint3f(reach, -reach, z), CPoint3f(0, reach, z)});
    std::vector<int> faces = OctahedronFaces();
    faces.insert(faces.end(), {6, 7, 8});
    Make(t, pts, faces);
}

} // namespace

TEST(SurfaceFaults, EachKindIsCountedWithPointsTakenByPosition)
{
    struct Case {
        const char* what;
        std::vector<CPoint3f> extraPts;
        std::vector<int> faces; // replaces the octahedron's
        sSurfaceFaults expected;
    };
    std::vector<int> reversed = OctahedronFaces();
    std::swap(reversed[1], reversed[2]);
    std::vector<int> doubled = OctahedronFaces();
    doubled.insert(doubled.end(), {0, 2, 4});
    std::vector<int> split = OctahedronFaces();
    split[11] = 6; // the fourth face takes a second point at +z
    std::vector<int> flat = OctahedronFaces();
    flat.insert(flat.end(), {6, 7, 8});
    const Case cases[] = {
        {"sound", {}, OctahedronFaces(), {}},
        {"a face turned", {}, reversed, {0, 3, 0, 0, 0}},
        {"a face twice", {}, doubled, {3, 0, 1, 0, 0}},
        {"a corner split but in place", {CPoint3f(0, 0, 1)}, split, {}},
        {"a face without area apart", {CPoint3f(5, 0, 0), CPoint3f(6, 0, 0), CPoint3f(7, 0, 0)}, flat, {0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CPoint3f> pts = OctahedronPoints();
        pts.insert(pts.end(), c.extraPts.begin(), c.extraPts.end());
        CTriangulation t(kFreeEntity);
        Make(t, pts, c.faces);
        const sSurfaceFaults f = SurfaceFaultsOf(t);
        EXPECT_EQ(f.overusedEdges, c.expected.overusedEdges);
        EXPECT_EQ(f.misorientedEdges, c.expected.misorientedEdges);
        EXPECT_EQ(f.duplicates, c.expected.duplicates);
        EXPECT_EQ(f.withoutArea, c.expected.withoutArea);
        EXPECT_EQ(f.crossings, 0);
        EXPECT_EQ(f.None(), c.expected.None());
    }
    CTriangulation pierced(kFreeEntity);
    WithSheet(pierced, 0.5f);
    EXPECT_EQ(SurfaceFaultsOf(pierced).crossings, 4); // the sheet through each face of the top
    EXPECT_EQ(SurfaceFaultsOf(pierced, false).crossings, 0);
    EXPECT_EQ(SurfaceFaultsOf(pierced).Words(), "4 pairs of triangles through each other");
}

// Moved points are judged pair by pair: the sheet pushed into the octahedron crosses four faces that
// it did not; pushed further, it crosses the same four and breaks nothing new. A pair that only
// touched before and passes through after was pushed through.
TEST(SurfaceFaults, NewCrossingsAreThePairsThatDidNotCrossBefore)
{
    CTriangulation above(kFreeEntity), through(kFreeEntity), deeper(kFreeEntity);
    WithSheet(above, 2.0f);
    WithSheet(through, 0.5f);
    WithSheet(deeper, 0.4f);
    EXPECT_TRUE(NewSurfaceFaults(above, above).None());
    const sSurfaceFaults pushed = NewSurfaceFaults(through, above);
    EXPECT_EQ(pushed.crossings, 4);
    EXPECT_EQ(pushed.Words(), "4 pairs of triangles through each other");
    EXPECT_TRUE(NewSurfaceFaults(deeper, through).None());
    // A sheet wide enough that the octahedron's top stands above it by far less than the rounding
    // of its corners only touches the four faces there; moved down, it passes through them.
    CTriangulation touching(kFreeEntity), touchingLower(kFreeEntity), wideThrough(kFreeEntity);
    const float hair = 1.0f - 6e-8f;
    WithSheet(touching, hair, 3000);
    WithSheet(touchingLower, 1.0f - 1.2e-7f, 3000);
    WithSheet(wideThrough, 0.5f, 3000);
    EXPECT_EQ(SurfaceFaultsOf(touching).crossings, 4); // the search finds them, as rounding goes
    EXPECT_EQ(NewSurfaceFaults(wideThrough, touching).crossings, 4);
    EXPECT_TRUE(NewSurfaceFaults(touchingLower, touching).None());
    EXPECT_TRUE(NewSurfaceFaults(touching, wideThrough).None());
    // Two triangulations taken as one: the sheet alone against the octahedron alone.
    CTriangulation octahedron(kFreeEntity), sheet(kFreeEntity);
    Make(octahedron, OctahedronPoints(), OctahedronFaces());
    Make(sheet, {CPoint3f(-3, -3, 0.5f), CPoint3f(3, -3, 0.5f), CPoint3f(0, 3, 0.5f)}, {0, 1, 2});
    EXPECT_EQ(SurfaceFaultsOf(octahedron, sheet).crossings, 4);
    EXPECT_TRUE(SurfaceFaultsOf(octahedron).None());
}
