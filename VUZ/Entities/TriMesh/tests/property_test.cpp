// Seeded random grids, some with holes, through the editing operations in random order; checks only
// what each operation promises.
#include "mesh_test_support.h"

#include <cmath>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace property_test {

using namespace VUZ;
using namespace mesh_test;

namespace {

// Everything random comes from the generator passed in, so a seed fixes the grid. Adding, removing
// or reordering a draw changes this grid and all later steps of that seed.
std::unique_ptr<CTriMesh> RandomGrid(std::mt19937& rng)
{
    // Both ends are included, so a grid has between 100 and 3600 points before any operation runs.
    std::uniform_int_distribution<int> size(10, 60);
    const int nx = size(rng), ny = size(rng);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float amp = 2.0f * unit(rng), fx = 0.3f * unit(rng), fy = 0.3f * unit(rng);
    // As a set, it drops a cell drawn twice, so a grid can end up with fewer holes than numHoles.
    std::set<int> holes;
    const int numHoles = std::uniform_int_distribution<int>(0, 3)(rng);
    for (int k = 0; k < numHoles; ++k) {
        // A row has nx - 1 cells, numbered 0 to nx - 2. Drawing from 1 to nx - 3 keeps holes off
        // the outer border; for nx = 10 that is 1 to 7 out of 0 to 8.
        const int i = std::uniform_int_distribution<int>(1, nx - 3)(rng);
        const int j = std::uniform_int_distribution<int>(1, ny - 3)(rng);
        // Cells are numbered row by row: with nx = 10, cell i = 2 in row j = 3 is 3 * 9 + 2 = 29.
        holes.insert(j * (nx - 1) + i);
    }
    const Shape s = Grid(
        nx, ny, [&](int i, int j) { return amp * std::sin(fx * i) * std::cos(fy * j); }, holes);
    auto t = TriangulationOf(s);
    auto m = NewMesh();
    m->ConvertFrom(t.get());
    return m;
}

std::vector<CPoint3f> Positions(CTriMesh& m)
{
    std::vector<CPoint3f> out;
    for (CVertex* v : Vertices(m))
        out.push_back(*v->point);
    return out;
}

// Exports the mesh and checks the neighbour links of the resulting triangles: if A names B across
// a side, B must name A across one of its own. A null link is a side without a neighbour and is
// skipped.
void ExpectMutualNeighbours(CTriMesh& m)
{
    auto t = NewTriangulation();
    m.ConvertTo(t.get());
    for (int k = 0; k < t->GetNumTris(); ++k) {
        const CTriangle& tri = t->get_Tris(k);
        for (int c = 0; c < 3; ++c) {
            const CTriangle* nb = tri.get_t(c);
            if (!nb)
                continue;
            // The two triangles number their sides independently, so all three sides of the
            // neighbour are searched.
            bool back = false;
            for (int d = 0; d < 3; ++d)
                back = back || nb->get_t(d) == &tri;
            EXPECT_TRUE(back) << "triangle " << k << " side " << c;
        }
    }
}

} // namespace

TEST(TriMeshProperty, RandomSequences)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // A fresh generator for each seed lets a failing seed be repeated without running the ones
        // before it.
        std::mt19937 rng(seed);
        auto m = RandomGrid(rng);
        // One limit covers all five steps of a seed, not each step.
        Watchdog dog(120, "random sequence");
        for (int step = 0; step < 5; ++step) {
            const int op = std::uniform_int_distribution<int>(0, 4)(rng);
            SCOPED_TRACE(op);
            // These values are taken before the operation, because each promise below compares the
            // mesh with its state at this point.
            const bool sane = m->IsMeshnetSane();
            const auto digest = m->GetCRC();
            const int vertices = m->GetNumVertices();
            const int edges = m->ComputeTotalNumEdgePairs();
            switch (op) {
            case 0: {
                const float percent = std::uniform_real_distribution<float>(5.0f, 60.0f)(rng);
                m->Decimation(percent);
                if (!sane) {
                    // A mesh that is not sane must be left exactly as it was. The break leaves
                    // only the switch, so the check after it still runs.
                    EXPECT_TRUE(SameDigest(m->GetCRC(), digest));
                    break;
                }
                // Decimation must leave no working data behind on vertices or half-edges, since a
                // later step starts from the same mesh.
                for (CVertex* v : Vertices(*m)) {
                    EXPECT_EQ(v->flag, 0);
                    EXPECT_EQ(v->aux, nullptr);
                }
                EXPECT_EQ(CountFlags(*m, false, 0), m->GetNumHalfEdges());
                break;
            }
            case 1: {
                // Growth adds up over the steps, so large meshes skip this operation to keep the
                // run time bounded.
                if (vertices > 15000)
                    break;
                const float percent = std::uniform_real_distribution<float>(2.0f, 40.0f)(rng);
                m->Densimation(percent);
                if (!sane) {
                    EXPECT_TRUE(SameDigest(m->GetCRC(), digest));
                } else {
                    // The number added is rounded down: 150 vertices at 12.5 percent ask for 18.75
                    // and get 18.
                    EXPECT_EQ(m->GetNumVertices(),
                              vertices + static_cast<int>(std::floor(vertices * static_cast<double>(percent) / 100.0)));
                }
                break;
            }
            case 2: {
                // Flips only reconnect edges, so positions, their order and the face and half-edge
                // counts must all survive.
                const auto before = Positions(*m);
                const int faces = m->GetNumFaces(), halfEdges = m->GetNumHalfEdges();
                EXPECT_EQ(m->PerformAllEdgeFlips(), sane);
                EXPECT_EQ(Positions(*m), before);
                EXPECT_EQ(m->GetNumFaces(), faces);
                EXPECT_EQ(m->GetNumHalfEdges(), halfEdges);
                if (!sane) {
                    EXPECT_TRUE(SameDigest(m->GetCRC(), digest));
                } else {
                    EXPECT_EQ(CountFlags(*m, false, 0), halfEdges);
                }
                break;
            }
            case 3: {
                if (vertices > 15000)
                    break;
                const bool all = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
                const bool ok = m->SplitAllEdges(all, 0.5f);
                if (!sane) {
                    EXPECT_FALSE(ok);
                    EXPECT_TRUE(SameDigest(m->GetCRC(), digest));
                    break;
                }
                // Each edge present before the call receives at most one new vertex. Without the
                // boundary edges the number is lower, hence the inequality.
                EXPECT_LE(m->GetNumVertices() - vertices, edges);
                EXPECT_EQ(CountFlags(*m, false, 0), m->GetNumHalfEdges());
                break;
            }
            case 4: {
                if (vertices > 8000)
                    break;
                const float maxLength = std::uniform_real_distribution<float>(0.8f, 2.0f)(rng);
                // The two ranges do not overlap, so the minimum length is below the maximum in
                // every draw.
                const float minLength = std::uniform_real_distribution<float>(0.2f, 0.6f)(rng);
                m->EdgeBreaker2D(maxLength, minLength, std::uniform_int_distribution<int>(0, 1)(rng) == 1);
                break;
            }
            }
            // Sanity is asked again because the operation may have changed it; the value taken
            // before the step no longer applies.
            if (m->IsMeshnetSane())
                ExpectMutualNeighbours(*m);
        }
    }
}

} // namespace property_test
