// Cell mapping, lazy cells, the ray walk and what each kind files.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/IndexVolumetricIndex.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/PointVolumetricIndex.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/TriangleVolumetricIndex.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

namespace G = Tavimore::Dezida::Graphics;
using Messages = std::vector<std::string>;

// The messages of every entry the object filed, in order.
Messages MessagesOf(const CErrorImpl& object)
{
    Messages messages;
    for (const CErrorImpl::Entry& e : object.GetEntries())
        messages.push_back(e.message);
    return messages;
}

// Records every reported cell; stops after `limit` cells.
class CellRecorder : public G::CVolumetricIndexObserver {
public:
    // The limit is tested after a visit is recorded, so a recorder keeps at least one cell. The
    // default of 1000 is more than the straight walks across a ten-cell grid can report, so those
    // end by leaving the grid.
    explicit CellRecorder(size_t limit = 1000) : m_limit(limit) {}
    struct Visit {
        uint32_t x, y, z;
        bool populated;
    };
    std::vector<Visit> visits;

    G::HRESULT PopulatedCellFound(const uint32_t* x, const uint32_t* y, const uint32_t* z, bool* c) override
    {
        return Record(*x, *y, *z, true, c);
    }
    G::HRESULT EmptyCellFound(const uint32_t* x, const uint32_t* y, const uint32_t* z, bool* c) override
    {
        return Record(*x, *y, *z, false, c);
    }

private:
    // Both callbacks meet here, so visits keeps populated and empty cells in one sequence, in the
    // order of the walk. The flag is only ever cleared, never set to true. Stopping is not an
    // error: S_OK is returned either way.
    G::HRESULT Record(uint32_t x, uint32_t y, uint32_t z, bool populated, bool* c)
    {
        visits.push_back({x, y, z, populated});
        if (visits.size() >= m_limit)
            *c = false;
        return G::S_OK;
    }
    size_t m_limit;
};

const uint32_t kTen = 10;

TEST(DezidaVolumetricIndex, MapsPointsToCells)
{
    // Ten cells of 0.5 per axis span 0 up to, but not including, 5.0.
    G::CVolumetricIndex index(0.0f, 0.0f, 0.0f, 0.5f, kTen, kTen, kTen);
    ASSERT_EQ(index.Initialise(), G::S_OK);
    struct Case {
        float x, y, z;
        uint32_t ix, iy, iz;
        bool in;
    };
    // The index is the floor of the coordinate over the cell size: 4.99 / 0.5 = 9.98 gives 9, and
    // -2.6 / 0.5 = -5.2 gives -6, which is 0xFFFFFFFA as unsigned. Truncating toward zero would
    // turn -0.1 into cell 0 and make an outside point look inside.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0, 0, 0, true}, // lower face
        {4.99f, 2.4f, 0.6f, 9, 4, 1, true},
        {5.0f, 1.0f, 1.0f, 10, 2, 2, false},           // upper face
        {-0.1f, 1.0f, 1.0f, 0xFFFFFFFFu, 2, 2, false}, // below the origin
        {-2.6f, 1.0f, 1.0f, 0xFFFFFFFAu, 2, 2, false},
    };
    for (const Case& c : cases) {
        // The sevens match no expected index and the flag starts as the opposite of the answer, so
        // an output that is not written fails the test. Points outside the grid still get their
        // indices written.
        uint32_t i[3] = {7, 7, 7};
        bool in = !c.in;
        ASSERT_EQ(index.GetIndicesOfPoint(&c.x, &c.y, &c.z, &i[0], &i[1], &i[2], &in), G::S_OK);
        EXPECT_EQ(i[0], c.ix) << c.x;
        EXPECT_EQ(i[1], c.iy) << c.y;
        EXPECT_EQ(i[2], c.iz) << c.z;
        EXPECT_EQ(in, c.in) << c.x;
    }
    const float v = 1.0f;
    uint32_t i[3];
    // The size of one below also shows that the successful lookups above filed no entries.
    EXPECT_EQ(index.GetIndicesOfPoint(&v, &v, &v, &i[0], &i[1], &i[2], nullptr), G::E_FAIL);
    ASSERT_EQ(index.GetEntries().size(), 1u);
    EXPECT_EQ(index.GetEntries()[0].message, "pOutInBounds is null.");
    EXPECT_EQ(index.GetEntries()[0].function, "Tavimore::Dezida::Graphics::CVolumetricIndex::GetIndicesOfPoint");

    // A cell outside the grid writes only the flag.
    void* cell = &index;
    bool in = true;
    const uint32_t out = 10, zero = 0;
    // The pointer starts as the address of the index and the flag as true, so the checks tell an
    // untouched output from a written one. Index 10 is the first one past the ten cells.
    ASSERT_EQ(index.InternalGetCell(&out, &zero, &zero, &cell, &in), G::S_OK);
    EXPECT_FALSE(in);
    EXPECT_EQ(cell, &index);
}

TEST(DezidaVolumetricIndex, CountsFromExtentsAndZeroCounts)
{
    const uint32_t zero = 0, five = 5;
    // Integer arguments are cell counts, and a count of 0 is raised to 1, so a flat volume still
    // has a layer of cells to file into.
    G::CVolumetricIndex flat(CPoint3<float>(), 1.0f, zero, five, zero);
    ASSERT_EQ(flat.Initialise(), G::S_OK);
    EXPECT_EQ(flat.GetXCount(), 1u);
    EXPECT_EQ(flat.GetYCount(), 5u);
    EXPECT_EQ(flat.GetZCount(), 1u);

    const float ex = 1.0f, ey = 0.95f, ez = 0.05f;
    // Float arguments select the constructor that takes extents, and the counts round up: 0.95 /
    // 0.1 = 9.5 gives 10 and 0.05 / 0.1 = 0.5 gives 1.
    G::CVolumetricIndex fromExtents(CPoint3<float>(), 0.1f, ex, ey, ez);
    EXPECT_EQ(fromExtents.GetXCount(), 10u);
    EXPECT_EQ(fromExtents.GetYCount(), 10u);
    EXPECT_EQ(fromExtents.GetZCount(), 1u);
    // Covering counts include the upper face.
    EXPECT_EQ(G::CVolumetricIndex::CountCovering(1.0f, 0.1f), 11u);
    // A zero extent still needs the one cell that holds the origin.
    EXPECT_EQ(G::CVolumetricIndex::CountCovering(0.0f, 0.1f), 1u);

    const uint32_t huge = 0xFFFFFFFFu;
    // The product of three counts near 2^32 is close to 2^96 and does not fit in 64 bits. The
    // failure is reported by Initialise, so its result has to be checked before the index is used.
    // Entries are filed from the inner cause to the outer step.
    G::CVolumetricIndex tooBig(CPoint3<float>(), 0.1f, huge, huge, huge);
    EXPECT_EQ(tooBig.Initialise(), G::E_FAIL);
    EXPECT_EQ(MessagesOf(tooBig), (Messages{"Failed to allocate memory.", "Failed to allocate index."}));
}

TEST(DezidaVolumetricIndex, RayWalkEntersFromOutside)
{
    G::CPointVolumetricIndex index(0.0f, 0.0f, 0.0f, 0.1f, kTen, kTen, kTen);
    ASSERT_EQ(index.Initialise(), G::S_OK);
    CDynamicArray<CPoint3<float>> pts(0, 10);
    // With cells of 0.1 this point lies in cell (5, 0, 0), on the line that the two axis-parallel
    // rays below follow.
    pts.AddElement(CPoint3<float>(0.55f, 0.05f, 0.05f));
    ASSERT_EQ(index.AddPointArray(pts), G::S_OK);

    CellRecorder forward;
    // The start is 1.0 before the grid, so the walk first has to find where the ray meets the face
    // at x = 0. Nothing is reported for the space in between: the first visit is cell 0 and the
    // tenth is cell 9.
    ASSERT_EQ(index.Search(CPoint3<float>(-1.0f, 0.05f, 0.05f), CVector3<float>(1, 0, 0), &forward), G::S_OK);
    ASSERT_EQ(forward.visits.size(), 10u);
    for (uint32_t k = 0; k < 10; ++k) {
        EXPECT_EQ(forward.visits[k].x, k);
        EXPECT_EQ(forward.visits[k].y, 0u);
        EXPECT_EQ(forward.visits[k].populated, k == 5);
    }
    CellRecorder back;
    ASSERT_EQ(index.Search(CPoint3<float>(2.0f, 0.05f, 0.05f), CVector3<float>(-1, 0, 0), &back), G::S_OK);
    // Asserted rather than expected, because front and back on an empty vector are undefined.
    ASSERT_FALSE(back.visits.empty());
    // The walk from the far side is held only to its end points, 8 and 0; it is not a mirror of
    // the forward walk's 0 to 9.
    EXPECT_EQ(back.visits.front().x, 8u);
    EXPECT_EQ(back.visits.back().x, 0u);

    // A limit of 1 clears the flag during the first callback, so the walk must read the flag
    // before it steps on. This ray starts inside the grid and needs no entry point.
    CellRecorder once(1);
    ASSERT_EQ(index.Search(CPoint3<float>(0.05f, 0.05f, 0.05f), CVector3<float>(1, 1, 1), &once), G::S_OK);
    EXPECT_EQ(once.visits.size(), 1u);

    // No direction: the first cell again and again until the observer stops.
    CellRecorder still(5);
    ASSERT_EQ(index.Search(CPoint3<float>(0.55f, 0.05f, 0.05f), CVector3<float>(0, 0, 0), &still), G::S_OK);
    ASSERT_EQ(still.visits.size(), 5u);
    EXPECT_EQ(still.visits[4].x, 5u);

    // A ray parallel to the face it would need cannot enter.
    CellRecorder never;
    // The ray stays at x = -1 while moving in y, so it never reaches x = 0. The exact message list
    // also shows that the earlier searches on this index filed nothing.
    EXPECT_EQ(index.Search(CPoint3<float>(-1.0f, 0.05f, 0.05f), CVector3<float>(0, 1, 0), &never), G::E_FAIL);
    EXPECT_TRUE(never.visits.empty());
    EXPECT_EQ(MessagesOf(index), (Messages{"Failed to find valid origin point.", "Failed to find a search origin."}));
}

TEST(DezidaVolumetricIndex, PointCellsHoldAddresses)
{
    G::CPointVolumetricIndex index(0.0f, 0.0f, 0.0f, 1.0f, kTen, kTen, kTen);
    ASSERT_EQ(index.Initialise(), G::S_OK);
    // Both a and b fall in cell (1, 1, 1). The third point lies exactly on the upper face at 10.0,
    // which belongs to no cell.
    CPoint3<float> a(1.5f, 1.5f, 1.5f), b(1.2f, 1.9f, 1.1f), outside(10.0f, 1.0f, 1.0f);
    ASSERT_EQ(index.AddPoint(&a), G::S_OK);
    ASSERT_EQ(index.AddPoint(&b), G::S_OK);
    EXPECT_EQ(index.AddPoint(&outside), G::E_FAIL);
    EXPECT_EQ(index.GetEntries().back().message, "Point added was outside bounds of volumetric index.");
    EXPECT_EQ(index.AddPoint(nullptr), G::E_FAIL);
    EXPECT_EQ(index.GetEntries().back().message, "pPoint is null.");

    G::CPointVolumetricIndex::Cell* cell = nullptr;
    bool in = false;
    const uint32_t one = 1, two = 2;
    ASSERT_EQ(index.GetCell(&one, &one, &one, &cell, &in), G::S_OK);
    ASSERT_TRUE(in);
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->GetElementCount(), 2u);
    // The cell holds the addresses passed in, in the order they were added, so the points must
    // outlive every use of the cells.
    EXPECT_EQ((*cell)[0], &a);
    EXPECT_EQ((*cell)[1], &b);
    EXPECT_EQ(cell->GetGrowthStep(), 1000u);
    // An empty cell inside the grid is a success with a null pointer. The pointer still holds the
    // previous cell before this call, so the null proves that it was overwritten.
    ASSERT_EQ(index.GetCell(&two, &one, &one, &cell, &in), G::S_OK);
    EXPECT_EQ(cell, nullptr);
    const float px = 1.7f;
    ASSERT_EQ(index.GetCellAtPoint(&px, &px, &px, &cell, &in), G::S_OK);
    EXPECT_EQ(cell->GetElementCount(), 2u);
}

TEST(DezidaVolumetricIndex, TrianglesFillTheirIndexBox)
{
    G::CTriangleVolumetricIndex index(0.0f, 0.0f, 0.0f, 1.0f, kTen, kTen, kTen);
    ASSERT_EQ(index.Initialise(), G::S_OK);
    CDynamicArray<G::CVertex> verts(0, 10);
    verts.AddElement(G::CVertex(0.5f, 0.5f, 0.5f, 0, 0, 1, 0));
    verts.AddElement(G::CVertex(9.5f, 2.5f, 0.5f, 0, 0, 1, 0));
    verts.AddElement(G::CVertex(9.6f, 2.6f, 0.6f, 0, 0, 1, 0));
    verts.AddElement(G::CVertex(0.6f, 0.6f, 0.6f, 0, 0, 1, 0));
    verts.AddElement(G::CVertex(0.7f, 0.7f, 0.7f, 0, 0, 1, 0));
    verts.AddElement(G::CVertex(0.5f, 11.0f, 0.5f, 0, 0, 1, 0));
    // The vertices of thin fall in cells (0, 0, 0) and (9, 2, 0), which gives an index box of 10 x
    // 3 x 1 cells, including cells the narrow triangle does not touch. All of small lies in cell
    // (0, 0, 0). The last vertex of out has y = 11.0, past the grid's 10.0.
    G::CTriangle thin(0, 1, 2), small(0, 3, 4), out(0, 1, 5);
    ASSERT_EQ(index.AddTriangle(&thin, verts), G::S_OK);
    ASSERT_EQ(index.AddTriangle(&small, verts), G::S_OK);
    EXPECT_EQ(index.AddTriangle(&out, verts), G::E_INVALIDARG);
    EXPECT_EQ(index.GetEntries().back().message, "The supplied triangle is not within the bounds of the volume.");
    // A null triangle gives E_POINTER here, while a null point given to the point index gives
    // E_FAIL.
    EXPECT_EQ(index.AddTriangle(nullptr, verts), G::E_POINTER);

    int filed = 0;
    for (uint32_t x = 0; x < 10; ++x)
        for (uint32_t y = 0; y < 10; ++y)
            for (uint32_t z = 0; z < 10; ++z) {
                G::CTriangleVolumetricIndex::Cell* cell = nullptr;
                // This overload has no in-bounds flag, so a cell outside the grid must come back
                // as an error, as the last check shows.
                ASSERT_EQ(index.GetCell(&x, &y, &z, &cell), G::S_OK);
                const bool inBox = y <= 2 && z == 0;
                if (!inBox) {
                    EXPECT_EQ(cell, nullptr);
                    continue;
                }
                ASSERT_NE(cell, nullptr);
                ++filed;
                EXPECT_EQ((*cell)[0], &thin);
                // Only cell (0, 0, 0) holds both triangles. A count of 3 there would mean that the
                // refused triangle had been filed in part.
                EXPECT_EQ(cell->GetElementCount(), x == 0 && y == 0 ? 2u : 1u);
            }
    EXPECT_EQ(filed, 30);
    const uint32_t ten = 10, zero = 0;
    G::CTriangleVolumetricIndex::Cell* cell = nullptr;
    EXPECT_EQ(index.GetCell(&ten, &zero, &zero, &cell), G::E_INVALIDARG);
}

TEST(DezidaVolumetricIndex, IndicesShareTheirCell)
{
    G::CIndexVolumetricIndex index(0.0f, 0.0f, 0.0f, 0.1f, kTen, kTen, kTen);
    ASSERT_EQ(index.Initialise(), G::S_OK);
    ASSERT_EQ(index.AddIndex(CPoint3<float>(0.33f, 0.33f, 0.33f), 4), G::S_OK);
    ASSERT_EQ(index.AddIndex(CPoint3<float>(0.33f, 0.33f, 0.33f), 9), G::S_OK);
    EXPECT_EQ(index.AddIndex(CPoint3<float>(1.0f, 0.0f, 0.0f), 1), G::E_INVALIDARG);
    G::CIndexVolumetricIndex::Cell* cell = nullptr;
    // All three coordinates differ from the ones added, but 0.31, 0.32 and 0.39 each floor to
    // index 3, as 0.33 does.
    ASSERT_EQ(index.GetCell(CPoint3<float>(0.31f, 0.32f, 0.39f), &cell), G::S_OK);
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->GetElementCount(), 2u);
    EXPECT_EQ((*cell)[0], 4u);
    EXPECT_EQ((*cell)[1], 9u);
    ASSERT_EQ(index.GetCell(CPoint3<float>(0.5f, 0.5f, 0.5f), &cell), G::S_OK);
    EXPECT_EQ(cell, nullptr);
    // Lookup by a point outside gives E_FAIL, whereas adding an index there gives E_INVALIDARG.
    EXPECT_EQ(index.GetCell(CPoint3<float>(-0.5f, 0.5f, 0.5f), &cell), G::E_FAIL);
    EXPECT_EQ(index.GetEntries().back().message, "The specified point was not within the bounds of the volume.");
    EXPECT_EQ(index.GetCell(CPoint3<float>(), nullptr), G::E_POINTER);
}

// A wavy sheet of triangles over [0, w] x [0, h] at about z0, k x k quads.
void Sheet(CDynamicArray<G::CVertex>& verts, CDynamicArray<G::CTriangle>& tris, float w, float h, float z0, int k)
{
    // Vertices are laid row by row with x running fastest, (k + 1) * (k + 1) in all. The height
    // stays within 0.7 of z0.
    for (int j = 0; j <= k; ++j)
        for (int i = 0; i <= k; ++i) {
            const float x = w * float(i) / float(k), y = h * float(j) / float(k);
            verts.AddElement(G::CVertex(x, y, z0 + 0.7f * std::sin(x * 0.9f) * std::cos(y * 0.7f), 0, 0, 1, 0));
        }
    // Must match the order of the loop above: for k = 12, at(1, 1) is 1 * 13 + 1 = 14.
    auto at = [k](int i, int j) { return uint32_t(j * (k + 1) + i); };
    for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i) {
            // The two triangles of a quad share the diagonal from (i, j) to (i + 1, j + 1) and
            // wind the same way, so a sheet has 2 * k * k triangles.
            tris.AddElement(G::CTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1)));
            tris.AddElement(G::CTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1)));
        }
}

// The sparse form files, finds and walks exactly as the dense grid.
TEST(DezidaVolumetricIndex, SparseCellsAnswerAsTheDenseGrid)
{
    CDynamicArray<G::CVertex> verts(0, 1000);
    CDynamicArray<G::CTriangle> tris(0, 1000);
    Sheet(verts, tris, 3.0f, 2.0f, 1.0f, 12);
    // Vertices at x = 3.0 and y = 2.0 would lie on the upper face of 30 and 20 cells, which is
    // outside, so each axis gets one cell more. In z the sheet lies between 0.3 and 1.7.
    const uint32_t nx = 31, ny = 21, nz = 21;
    G::CTriangleVolumetricIndex dense(0.0f, 0.0f, 0.0f, 0.1f, nx, ny, nz);
    G::CTriangleVolumetricIndex sparse(0.0f, 0.0f, 0.0f, 0.1f, nx, ny, nz);
    // Chosen before Initialise, the call that allocates the index.
    sparse.UseSparseCells();
    ASSERT_EQ(dense.Initialise(), G::S_OK);
    ASSERT_EQ(sparse.Initialise(), G::S_OK);
    ASSERT_EQ(dense.AddTriangleArray(tris, verts), G::S_OK);
    ASSERT_EQ(sparse.AddTriangleArray(tris, verts), G::S_OK);
    for (uint32_t x = 0; x < nx; ++x)
        for (uint32_t y = 0; y < ny; ++y)
            for (uint32_t z = 0; z < nz; ++z) {
                G::CTriangleVolumetricIndex::Cell *a = nullptr, *b = nullptr;
                ASSERT_EQ(dense.GetCell(&x, &y, &z, &a), G::S_OK);
                ASSERT_EQ(sparse.GetCell(&x, &y, &z, &b), G::S_OK);
                ASSERT_EQ(a == nullptr, b == nullptr);
                if (!a)
                    continue;
                ASSERT_EQ(a->GetElementCount(), b->GetElementCount());
                // Both indexes are filled from the same triangle array, so equal pointers mean the
                // same triangles in the same order.
                for (uint32_t k = 0; k < a->GetElementCount(); ++k)
                    EXPECT_EQ((*a)[k], (*b)[k]);
            }
    const uint32_t past = nx;
    const uint32_t zero = 0;
    G::CTriangleVolumetricIndex::Cell* cell = nullptr;
    // The sparse form must tell a cell outside the grid from one that merely holds nothing: the
    // first is an error, the second a success with null.
    EXPECT_EQ(sparse.GetCell(&past, &zero, &zero, &cell), G::E_INVALIDARG);
    std::vector<std::array<uint32_t, 3>> denseCells, sparseCells;
    dense.GetOccupiedCells(denseCells);
    sparse.GetOccupiedCells(sparseCells);
    EXPECT_GT(denseCells.size(), 0u);
    // Comparing the vectors whole also requires both forms to list their cells in the same order.
    EXPECT_EQ(denseCells, sparseCells);
    // Walks from inside, from outside and along axes report the same cells.
    struct Ray {
        CPoint3<float> from;
        CVector3<float> dir;
    };
    for (const Ray& r : {Ray{{1.5f, 1.0f, 0.2f}, {0, 0, 1}}, Ray{{-1.0f, 0.5f, 1.1f}, {1, 0.2f, 0.05f}},
                         Ray{{2.9f, 1.9f, 1.9f}, {-1, -0.6f, -0.7f}}, Ray{{0.3f, 5.0f, 1.0f}, {0.1f, -1, 0}}}) {
        CellRecorder a, b;
        // The results are compared with each other, not with S_OK, so a ray that one form rejects
        // must be rejected by the other too.
        EXPECT_EQ(dense.Search(r.from, r.dir, &a), sparse.Search(r.from, r.dir, &b));
        ASSERT_EQ(a.visits.size(), b.visits.size());
        for (size_t k = 0; k < a.visits.size(); ++k) {
            EXPECT_EQ(a.visits[k].x, b.visits[k].x);
            EXPECT_EQ(a.visits[k].y, b.visits[k].y);
            EXPECT_EQ(a.visits[k].z, b.visits[k].z);
            EXPECT_EQ(a.visits[k].populated, b.visits[k].populated);
        }
    }
}

size_t HeapInUse()
{
    // Large blocks may be mapped separately and are counted in hblkhd instead of uordblks, so both
    // are needed to see a big table.
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// A full arch's box (60 x 60 x 30 mm) in 0.1 mm cells is 1.08e8 cells, 864 MB as a dense grid of
// pointers; the sparse form holds only the cells a surface occupies.
TEST(DezidaVolumetricIndex, SparseCellsOfAFullArchBoxFitInLittleMemory)
{
    CDynamicArray<G::CVertex> verts(0, 100000);
    CDynamicArray<G::CTriangle> tris(0, 100000);
    // An edge of 59.9 keeps the outermost vertices inside the 600 cells; at 60.0 they would lie on
    // the upper face and be refused.
    Sheet(verts, tris, 59.9f, 59.9f, 15.0f, 200);
    // Taken after the mesh is built, so only the index counts.
    const size_t before = HeapInUse();
    {
        G::CTriangleVolumetricIndex index(CPoint3<float>(0, 0, 0), 0.1f, 600u, 600u, 300u);
        index.UseSparseCells();
        ASSERT_EQ(index.Initialise(), G::S_OK);
        ASSERT_EQ(index.AddTriangleArray(tris, verts), G::S_OK);
        // Read before the list of occupied cells exists, so that list does not add to the figure.
        const size_t used = HeapInUse() - before;
        std::vector<std::array<uint32_t, 3>> occupied;
        index.GetOccupiedCells(occupied);
        // 108,000,000 cells of 8 bytes make 864,000,000, so the limits below are 43.2 MB for the
        // table and 216 MB for everything.
        const uint64_t denseBytes = 600ull * 600 * 300 * sizeof(void*);
        RecordProperty("occupied_cells", std::to_string(occupied.size()));
        RecordProperty("heap_bytes", std::to_string(used));
        RecordProperty("dense_grid_bytes", std::to_string(denseBytes));
        // There are 600 x 600 = 360,000 columns, and a tilted triangle's index box can fill
        // several cells of one column.
        EXPECT_GT(occupied.size(), 360000u); // the sheet covers every column of the box
        EXPECT_LT(index.GetCellTableBytes(), denseBytes / 20);
        EXPECT_LT(used, denseBytes / 4); // cell table and cell contents together
    }
}

} // namespace
