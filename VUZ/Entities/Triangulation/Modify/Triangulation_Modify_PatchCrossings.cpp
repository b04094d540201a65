#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_PatchCrossings.h"

#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace VUZ::patch_crossings {

namespace {

using Box = std::array<float, 6>; // lowest x, y, z, then highest
using Cell = std::array<int64_t, 3>;

struct CellHash {
    std::size_t operator()(const Cell& c) const
    {
        uint64_t h = static_cast<uint64_t>(c[0]) * 0x9E3779B97F4A7C15ull;
        h = (h ^ (h >> 29)) + static_cast<uint64_t>(c[1]) * 0xC2B2AE3D27D4EB4Full;
        h = (h ^ (h >> 31)) + static_cast<uint64_t>(c[2]) * 0x165667B19E3779F9ull;
        return static_cast<std::size_t>(h ^ (h >> 32));
    }
};

// An open table from 64-bit keys (all bits set is no key) to numbers given in the order they came.
class CKeyTable {
public:
    static constexpr uint64_t kNone = ~uint64_t(0);
    CKeyTable() : m_keys(64, kNone), m_numbers(64, -1) {}
    // The key's number, -1 when it is not in.
    int Find(uint64_t key) const
    {
        for (std::size_t s = Slot(key);; s = (s + 1) & (m_keys.size() - 1)) {
            if (m_keys[s] == key)
                return m_numbers[s];
            if (m_keys[s] == kNone)
                return -1;
        }
    }
    // The key's number, the next one when it was not in.
    int Insert(uint64_t key)
    {
        if (2 * (m_count + 1) > m_keys.size())
            Grow();
        std::size_t s = Slot(key);
        for (; m_keys[s] != kNone; s = (s + 1) & (m_keys.size() - 1))
            if (m_keys[s] == key)
                return m_numbers[s];
        m_keys[s] = key;
        m_numbers[s] = static_cast<int>(m_count);
        return static_cast<int>(m_count++);
    }
    int Count() const { return static_cast<int>(m_count); }

private:
    std::size_t Slot(uint64_t key) const
    {
        key = (key ^ (key >> 30)) * 0xBF58476D1CE4E5B9ull;
        key = (key ^ (key >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::size_t>(key ^ (key >> 31)) & (m_keys.size() - 1);
    }
    void Grow()
    {
        std::vector<uint64_t> keys(m_keys.size() * 2, kNone);
        std::vector<int> numbers(keys.size(), -1);
        keys.swap(m_keys);
        numbers.swap(m_numbers);
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != kNone) {
                std::size_t s = Slot(keys[i]);
                while (m_keys[s] != kNone)
                    s = (s + 1) & (m_keys.size() - 1);
                m_keys[s] = keys[i];
                m_numbers[s] = numbers[i];
            }
    }
    std::vector<uint64_t> m_keys;
    std::vector<int> m_numbers;
    std::size_t m_count = 0;
};

// Cells of a grid from its lowest corner. On a grid of at most 2^27 cells (the mesh's box over
// the cell size) cells off the grid are in no set; on a larger one every cell given is kept.
class CCellSet {
public:
    CCellSet(const std::array<int64_t, 3>& dims) : m_dims(dims)
    {
        const double count = static_cast<double>(dims[0]) * static_cast<double>(dims[1]) * static_cast<double>(dims[2]);
        m_onGrid = count <= static_cast<double>(1 << 27);
    }
    bool Insert(const Cell& c)
    {
        if (!m_onGrid)
            return m_hashed.insert(c).second;
        const int64_t i = Index(c);
        if (i < 0)
            return false;
        const int before = m_table.Count();
        m_table.Insert(static_cast<uint64_t>(i));
        return m_table.Count() > before;
    }
    bool Holds(const Cell& c) const
    {
        if (!m_onGrid)
            return m_hashed.count(c) > 0;
        const int64_t i = Index(c);
        return i >= 0 && m_table.Find(static_cast<uint64_t>(i)) >= 0;
    }

private:
    int64_t Index(const Cell& c) const
    {
        for (int j = 0; j < 3; ++j)
            if (c[j] < 0 || c[j] >= m_dims[j])
                return -1;
        return (c[0] * m_dims[1] + c[1]) * m_dims[2] + c[2];
    }
    std::array<int64_t, 3> m_dims;
    bool m_onGrid = true;
    CKeyTable m_table;
    std::unordered_set<Cell, CellHash> m_hashed;
};

// A patch corner's point: the mesh's below its point count, else a new one.
struct PointAt {
    const CPoint3f* pts;
    int np;
    const std::vector<CPoint3f>& newPts;
    const CPoint3f& operator()(int i) const { return i < np ? pts[i] : newPts[static_cast<std::size_t>(i - np)]; }
};

Box BoxOf(const CPoint3f& p, const CPoint3f& q, const CPoint3f& r)
{
    Box b{};
    for (int j = 0; j < 3; ++j) {
        b[j] = std::min({p.v(j), q.v(j), r.v(j)});
        b[j + 3] = std::max({p.v(j), q.v(j), r.v(j)});
    }
    return b;
}

bool Finite(const CPoint3f& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool Meets(const Box& a, const Box& b)
{
    for (int j = 0; j < 3; ++j)
        if (a[j] > b[j + 3] || b[j] > a[j + 3])
            return false;
    return true;
}

// A triangle's corners as point indices; false for one without three corners.
bool CornersOf(const CTriangle& x, const CPoint3f* pts, Corners* c)
{
    if (!x.get_pt1() || !x.get_pt2() || !x.get_pt3())
        return false;
    *c = {static_cast<int>(x.get_pt1() - pts), static_cast<int>(x.get_pt2() - pts),
          static_cast<int>(x.get_pt3() - pts)};
    return true;
}

// Levels of the index's grid; a box of the mesh's points fits a cell of the last.
constexpr int kLevels = 20;
constexpr int kCellBits = 19;
// A box over more cells of a level than this reads that level's cells one by one instead.
constexpr int64_t kCellsWalked = 2048;

} // namespace

// The grid: level L has cells of side * 2^L from the points' lowest corner, and a triangle is in
// the cell of its box's lowest corner at the first level whose cell is as large as its box, so a
// box meets only triangles of the cells from two below its own lowest to one above its highest.
struct CMeshIndex::sData {
    const CTriangulation* mesh = nullptr;
    int np = 0, nt = 0;
    const CPoint3f* pts = nullptr;
    const CTriangle* tris = nullptr;
    // The points' box as the checks take it (points that are not numbers left out).
    std::array<double, 3> lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
    // Every point finite; else every check reads every triangle, as the grid cannot hold them.
    bool finite = true;
    std::array<double, 3> origin{};                // the points' lowest corner when the grid was made
    std::array<double, kLevels> side{}, perSide{}; // a cell's side at each level and its inverse
    std::array<std::array<int64_t, 3>, kLevels> dims{};
    CKeyTable cells;                               // the key of a level and cell -> its number
    std::vector<uint64_t> keys;                    // a cell's number -> key
    std::vector<int> head, next;                   // cell c's triangles: head[c], next[head[c]], ... until -1
    std::array<std::vector<int>, kLevels> ofLevel; // the cells of each level
    std::vector<int> apart;                        // triangles appended since the grid was made
    mutable std::vector<int> seen;                 // per cell, the last search that took it
    mutable int search = 0;

    int64_t CellOf(double v, int level, int j) const
    {
        // Below the lowest cell is the lowest cell and truncation is the floor.
        const double x = (v - origin[static_cast<std::size_t>(j)]) * perSide[static_cast<std::size_t>(level)];
        return static_cast<int64_t>(std::clamp(x, 0.0, static_cast<double>(dims[level][j] - 1)));
    }
    static uint64_t Key(int level, int64_t x, int64_t y, int64_t z)
    {
        return static_cast<uint64_t>(level) << (3 * kCellBits) | static_cast<uint64_t>(x) << (2 * kCellBits) |
               static_cast<uint64_t>(y) << kCellBits | static_cast<uint64_t>(z);
    }
    void Take(const CTriangulation& m)
    {
        mesh = &m;
        np = m.GetNumPts();
        nt = m.GetNumTris();
        pts = m.get_Pts();
        tris = nt > 0 ? &m.get_Tris(0) : nullptr;
    }
    void Bound(int from)
    {
        for (int i = from; i < np; ++i) {
            finite = finite && Finite(pts[i]);
            for (int j = 0; j < 3; ++j) {
                lo[j] = std::min(lo[j], static_cast<double>(pts[i].v(j)));
                hi[j] = std::max(hi[j], static_cast<double>(pts[i].v(j)));
            }
        }
    }
    void Build();
};

void CMeshIndex::sData::Build()
{
    if (!finite || nt == 0)
        return;
    // Cells of about eight triangles' width, from the mean of the largest extents of a sample.
    double sum = 0;
    int counted = 0;
    const int stride = std::max(1, nt / 4096);
    for (int t = 0; t < nt; t += stride) {
        Corners c{};
        if (!CornersOf(tris[t], pts, &c))
            continue;
        const Box b = BoxOf(pts[c[0]], pts[c[1]], pts[c[2]]);
        sum += std::max({b[3] - b[0], b[4] - b[1], b[5] - b[2]});
        ++counted;
    }
    origin = lo;
    const double span = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
    const double first = std::max({counted > 0 ? 8 * sum / counted : 0.0, span / ((1 << kCellBits) - 4), 1e-30});
    for (int level = 0; level < kLevels; ++level) {
        side[static_cast<std::size_t>(level)] = std::ldexp(first, level);
        perSide[static_cast<std::size_t>(level)] = 1 / side[static_cast<std::size_t>(level)];
        for (int j = 0; j < 3; ++j)
            dims[level][j] = static_cast<int64_t>((hi[j] - lo[j]) / side[static_cast<std::size_t>(level)]) + 1;
    }
    // One pass; the corners a few triangles ahead are fetched early, as the points are read out
    // of order (a scan's points come in the weld's order, not the triangles').
    next.assign(static_cast<std::size_t>(nt), -1);
    uint64_t lastKey = CKeyTable::kNone;
    int lastCell = -1;
    constexpr int kAhead = 8;
    for (int t = 0; t < nt; ++t) {
        if (t + kAhead < nt) {
            const CTriangle& ahead = tris[t + kAhead];
            for (const CPoint3f* p : {ahead.get_pt1(), ahead.get_pt2(), ahead.get_pt3()})
                if (p)
                    __builtin_prefetch(p);
        }
        Corners c{};
        if (!CornersOf(tris[t], pts, &c))
            continue;
        const Box b = BoxOf(pts[c[0]], pts[c[1]], pts[c[2]]);
        double extent = 0;
        for (int j = 0; j < 3; ++j)
            extent = std::max(extent, static_cast<double>(b[j + 3]) - static_cast<double>(b[j]));
        int level = 0;
        while (level + 1 < kLevels && extent > side[static_cast<std::size_t>(level)])
            ++level;
        const uint64_t key = Key(level, CellOf(b[0], level, 0), CellOf(b[1], level, 1), CellOf(b[2], level, 2));
        if (key != lastKey) {
            lastKey = key;
            lastCell = cells.Insert(key);
            if (lastCell == static_cast<int>(keys.size())) {
                keys.push_back(key);
                head.push_back(-1);
                ofLevel[static_cast<std::size_t>(level)].push_back(lastCell);
            }
        }
        next[static_cast<std::size_t>(t)] = head[static_cast<std::size_t>(lastCell)];
        head[static_cast<std::size_t>(lastCell)] = t;
    }
    seen.assign(keys.size(), 0);
}

CMeshIndex::CMeshIndex(const CTriangulation& mesh) : m_data(std::make_unique<sData>())
{
    m_data->Take(mesh);
    m_data->Bound(0);
    m_data->Build();
}

CMeshIndex::~CMeshIndex() = default;

const CMeshIndex::sData& CMeshIndex::Data() const { return *m_data; }

void CMeshIndex::Add(const CTriangulation& mesh)
{
    sData& d = *m_data;
    const int np = d.np, nt = d.nt;
    d.Take(mesh);
    d.Bound(np);
    for (int t = nt; t < d.nt; ++t)
        d.apart.push_back(t);
}

bool CMeshIndex::Reads(const CTriangulation& mesh) const
{
    const sData& d = *m_data;
    return d.mesh == &mesh && d.np == mesh.GetNumPts() && d.nt == mesh.GetNumTris() && d.pts == mesh.get_Pts() &&
           d.tris == (d.nt > 0 ? &mesh.get_Tris(0) : nullptr);
}

namespace {

// The mesh's triangles with three corners, in their order, among them every one whose box meets
// one of the boxes: those of the cells the boxes reach and the appended ones that meet the boxes'
// box. All of them where a point or a box is not finite.
std::vector<int> Near(const CMeshIndex::sData& d, const std::vector<Box>& boxes)
{
    std::vector<int> near;
    bool finite = d.finite;
    Box all{1e30f, 1e30f, 1e30f, -1e30f, -1e30f, -1e30f};
    for (const Box& b : boxes)
        for (int j = 0; j < 3; ++j) {
            finite = finite && std::isfinite(b[j]) && std::isfinite(b[j + 3]);
            all[j] = std::min(all[j], b[j]);
            all[j + 3] = std::max(all[j + 3], b[j + 3]);
        }
    Corners c{};
    if (!finite) {
        for (int t = 0; t < d.nt; ++t)
            if (CornersOf(d.tris[t], d.pts, &c))
                near.push_back(t);
        return near;
    }
    const int search = ++d.search;
    std::vector<int> taken;
    for (int level = 0; level < kLevels && !d.keys.empty(); ++level) {
        const std::vector<int>& ofLevel = d.ofLevel[static_cast<std::size_t>(level)];
        if (ofLevel.empty())
            continue;
        for (const Box& b : boxes) {
            std::array<int64_t, 3> from{}, to{};
            int64_t cells = 1;
            for (int j = 0; j < 3; ++j) {
                from[j] = std::max<int64_t>(d.CellOf(b[j], level, j) - 2, 0);
                to[j] = std::min<int64_t>(d.CellOf(b[j + 3], level, j) + 1, d.dims[level][j] - 1);
                cells *= to[j] - from[j] + 1;
            }
            const auto take = [&](int cell) {
                if (d.seen[static_cast<std::size_t>(cell)] != search) {
                    d.seen[static_cast<std::size_t>(cell)] = search;
                    taken.push_back(cell);
                }
            };
            if (cells > kCellsWalked || cells > static_cast<int64_t>(ofLevel.size())) {
                const uint64_t mask = (uint64_t(1) << kCellBits) - 1;
                for (const int cell : ofLevel) {
                    const uint64_t key = d.keys[static_cast<std::size_t>(cell)];
                    const int64_t at[3] = {static_cast<int64_t>(key >> (2 * kCellBits) & mask),
                                           static_cast<int64_t>(key >> kCellBits & mask),
                                           static_cast<int64_t>(key & mask)};
                    if (at[0] >= from[0] && at[0] <= to[0] && at[1] >= from[1] && at[1] <= to[1] && at[2] >= from[2] &&
                        at[2] <= to[2])
                        take(cell);
                }
                continue;
            }
            for (int64_t x = from[0]; x <= to[0]; ++x)
                for (int64_t y = from[1]; y <= to[1]; ++y)
                    for (int64_t z = from[2]; z <= to[2]; ++z) {
                        const int cell = d.cells.Find(CMeshIndex::sData::Key(level, x, y, z));
                        if (cell >= 0)
                            take(cell);
                    }
        }
    }
    for (const int cell : taken)
        for (int t = d.head[static_cast<std::size_t>(cell)]; t >= 0; t = d.next[static_cast<std::size_t>(t)])
            near.push_back(t);
    for (const int t : d.apart)
        if (CornersOf(d.tris[t], d.pts, &c) && Meets(BoxOf(d.pts[c[0]], d.pts[c[1]], d.pts[c[2]]), all))
            near.push_back(t);
    std::sort(near.begin(), near.end());
    return near;
}

std::vector<Box> BoxesOf(const std::vector<Corners>& patch, const PointAt& at)
{
    std::vector<Box> boxes;
    boxes.reserve(patch.size());
    for (const Corners& c : patch)
        boxes.push_back(BoxOf(at(c[0]), at(c[1]), at(c[2])));
    return boxes;
}

std::vector<char> CrossingNear(const CMeshIndex::sData& d, const CTriangulation& mesh,
                               const std::vector<Corners>& patch, const std::vector<CPoint3f>& newPts,
                               const std::vector<int>& group)
{
    std::vector<char> crossing(patch.size(), 0);
    if (patch.empty())
        return crossing;
    const int np = mesh.GetNumPts();
    const CPoint3f* pts = mesh.get_Pts();
    const PointAt at{pts, np, newPts};
    // A grid whose cell is the largest patch triangle's extent: a patch box covers a few cells.
    const std::vector<Box> boxes = BoxesOf(patch, at);
    std::array<double, 3> lo{1e300, 1e300, 1e300};
    double cell = 0;
    for (const Box& b : boxes)
        for (int j = 0; j < 3; ++j) {
            lo[j] = std::min(lo[j], static_cast<double>(b[j]));
            cell = std::max(cell, static_cast<double>(b[j + 3] - b[j]));
        }
    if (!(cell > 0))
        cell = 1e-30;
    // The grid starts a cell below the lowest point of the mesh and of the patches.
    std::array<double, 3> hi = {lo[0], lo[1], lo[2]};
    for (int j = 0; j < 3; ++j) {
        lo[j] = std::min(lo[j], d.lo[j]);
        hi[j] = std::max(hi[j], d.hi[j]);
    }
    for (const Box& b : boxes)
        for (int j = 0; j < 3; ++j)
            hi[j] = std::max(hi[j], static_cast<double>(b[j + 3]));
    std::array<int64_t, 3> dims{};
    for (int j = 0; j < 3; ++j) {
        lo[j] -= cell;
        dims[j] = static_cast<int64_t>(std::min((hi[j] - lo[j]) / cell + 2, 4e18));
    }
    const auto cellOf = [&](float v, int j) { return static_cast<int64_t>(std::floor((v - lo[j]) / cell)); };
    // The patch cells and, one cell round them, the cells where a mesh triangle no larger than a
    // cell that reaches a patch cell has a corner.
    CCellSet near(dims), beside(dims);
    for (const Box& b : boxes)
        for (int64_t x = cellOf(b[0], 0); x <= cellOf(b[3], 0); ++x)
            for (int64_t y = cellOf(b[1], 1); y <= cellOf(b[4], 1); ++y)
                for (int64_t z = cellOf(b[2], 2); z <= cellOf(b[5], 2); ++z)
                    if (near.Insert({x, y, z}))
                        for (int64_t dx = -1; dx <= 1; ++dx)
                            for (int64_t dy = -1; dy <= 1; ++dy)
                                for (int64_t dz = -1; dz <= 1; ++dz)
                                    beside.Insert({x + dx, y + dy, z + dz});
    const auto pointBeside = [&](int i) {
        return beside.Holds({cellOf(pts[i].x, 0), cellOf(pts[i].y, 1), cellOf(pts[i].z, 2)});
    };
    // The mesh's triangles whose boxes reach a patch cell; those whose boxes meet no patch box
    // cross no patch triangle, so only the triangles near the patches are read.
    std::vector<Corners> corners;
    for (const int t : Near(d, boxes)) {
        Corners c{};
        CornersOf(mesh.get_Tris(t), pts, &c);
        const bool cornerBeside = pointBeside(c[0]) || pointBeside(c[1]) || pointBeside(c[2]);
        const Box b = BoxOf(pts[c[0]], pts[c[1]], pts[c[2]]);
        const bool large = b[3] - b[0] > cell || b[4] - b[1] > cell || b[5] - b[2] > cell;
        if (!cornerBeside && !large)
            continue;
        bool reached = false;
        const int64_t cells = (cellOf(b[3], 0) - cellOf(b[0], 0) + 1) * (cellOf(b[4], 1) - cellOf(b[1], 1) + 1) *
                              (cellOf(b[5], 2) - cellOf(b[2], 2) + 1);
        if (cells > 512) {
            reached = true; // a triangle over many cells is kept
        } else {
            for (int64_t i = cellOf(b[0], 0); i <= cellOf(b[3], 0) && !reached; ++i)
                for (int64_t j = cellOf(b[1], 1); j <= cellOf(b[4], 1) && !reached; ++j)
                    for (int64_t k = cellOf(b[2], 2); k <= cellOf(b[5], 2) && !reached; ++k)
                        reached = near.Holds({i, j, k});
        }
        if (reached)
            corners.push_back(c);
    }
    const int first = static_cast<int>(corners.size());
    corners.insert(corners.end(), patch.begin(), patch.end());
    ForEachCrossing(
        corners, at, [first](int t) { return t >= first; },
        [&](int t, int u) {
            if (!group.empty() && t >= first && u >= first &&
                group[static_cast<std::size_t>(t - first)] == group[static_cast<std::size_t>(u - first)])
                return;
            for (const int k : {t, u})
                if (k >= first)
                    crossing[static_cast<std::size_t>(k - first)] = 1;
        });
    return crossing;
}

std::vector<char> OverusedNear(const CMeshIndex::sData& d, const CTriangulation& mesh,
                               const std::vector<Corners>& patch, const std::vector<CPoint3f>& newPts,
                               const std::vector<int>& group)
{
    std::vector<char> bad(patch.size(), 0);
    if (patch.empty())
        return bad;
    const int np = mesh.GetNumPts();
    const CPoint3f* pts = mesh.get_Pts();
    const PointAt at{pts, np, newPts};
    using Key = std::array<float, 3>;
    const auto key = [](const CPoint3f& p) { return Key{p.x, p.y, p.z}; };
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            std::size_t h = 0;
            for (const float f : k) {
                uint32_t bits = 0;
                std::memcpy(&bits, &f, sizeof bits);
                h = h * 1000003u ^ bits;
            }
            return h;
        }
    };
    // The positions of the patches' corners, numbered, and the mesh's points at them.
    std::unordered_map<Key, int, KeyHash> position;
    for (const Corners& c : patch)
        for (const int i : c)
            position.emplace(key(at(i)), static_cast<int>(position.size()));
    const auto positionOf = [&](int i) {
        const auto it = position.find(key(pts[i]));
        return it == position.end() ? -1 : it->second;
    };
    const auto positionAt = [&](int i) { return i < np ? positionOf(i) : position.at(key(at(i))); };
    // Sides and faces between patch positions: by the mesh, and by each group's triangles. A mesh
    // triangle with two corners at patch positions meets the boxes of the patch triangles there.
    const auto side = [](int a, int b) { return static_cast<int64_t>(std::min(a, b)) << 32 | std::max(a, b); };
    const auto face = [](std::array<int, 3> f) {
        std::sort(f.begin(), f.end());
        return f;
    };
    struct FaceHash {
        std::size_t operator()(const std::array<int, 3>& f) const
        {
            return static_cast<std::size_t>(f[0]) * 1000003u ^ static_cast<std::size_t>(f[1]) * 7919u ^
                   static_cast<std::size_t>(f[2]);
        }
    };
    struct GroupSideHash {
        std::size_t operator()(const std::pair<int, int64_t>& g) const
        {
            return std::hash<int64_t>()(g.second) * 31u ^ static_cast<std::size_t>(g.first);
        }
    };
    std::unordered_map<int64_t, int> uses;
    std::unordered_set<std::array<int, 3>, FaceHash> meshFaces;
    for (const int t : Near(d, BoxesOf(patch, at))) {
        Corners x{};
        CornersOf(mesh.get_Tris(t), pts, &x);
        const std::array<int, 3> c{positionOf(x[0]), positionOf(x[1]), positionOf(x[2])};
        for (int k = 0; k < 3; ++k)
            if (c[k] >= 0 && c[(k + 1) % 3] >= 0 && c[k] != c[(k + 1) % 3])
                ++uses[side(c[k], c[(k + 1) % 3])];
        if (c[0] >= 0 && c[1] >= 0 && c[2] >= 0)
            meshFaces.insert(face(c));
    }
    const auto groupOf = [&group](std::size_t t) { return group.empty() ? 0 : group[t]; };
    std::unordered_map<std::pair<int, int64_t>, int, GroupSideHash> ownUses;
    std::vector<std::array<int, 3>> at3(patch.size());
    for (std::size_t t = 0; t < patch.size(); ++t) {
        for (int k = 0; k < 3; ++k)
            at3[t][k] = positionAt(patch[t][k]);
        for (int k = 0; k < 3; ++k)
            if (at3[t][k] != at3[t][(k + 1) % 3])
                ++ownUses[{groupOf(t), side(at3[t][k], at3[t][(k + 1) % 3])}];
    }
    // No area: at most the soundness check's floor, 1e-12 of the box diagonal squared.
    double diagonal2 = 0;
    for (int j = 0; j < 3; ++j)
        diagonal2 += np > 0 ? (d.hi[j] - d.lo[j]) * (d.hi[j] - d.lo[j]) : 0;
    for (std::size_t t = 0; t < patch.size(); ++t) {
        const Corners& c = patch[t];
        const CFoldGuard::Vec n = CFoldGuard::Normal(at(c[0]), at(c[1]), at(c[2]));
        bool wrong = std::sqrt(CFoldGuard::Dot(n, n)) / 2 <= 1e-12 * diagonal2 || meshFaces.count(face(at3[t])) > 0;
        for (int k = 0; k < 3 && !wrong; ++k) {
            const int a = at3[t][k], b = at3[t][(k + 1) % 3];
            if (a == b) {
                wrong = true;
                break;
            }
            const auto m = uses.find(side(a, b));
            wrong = (m == uses.end() ? 0 : m->second) + ownUses[{groupOf(t), side(a, b)}] > 2;
        }
        bad[t] = wrong;
    }
    return bad;
}

} // namespace

std::vector<char> Crossing(const CMeshIndex& index, const CTriangulation& mesh, const std::vector<Corners>& patch,
                           const std::vector<CPoint3f>& newPts, const std::vector<int>& group)
{
    if (!index.Reads(mesh))
        return Crossing(mesh, patch, newPts, group);
    return CrossingNear(index.Data(), mesh, patch, newPts, group);
}

std::vector<char> Overused(const CMeshIndex& index, const CTriangulation& mesh, const std::vector<Corners>& patch,
                           const std::vector<CPoint3f>& newPts, const std::vector<int>& group)
{
    if (!index.Reads(mesh))
        return Overused(mesh, patch, newPts, group);
    return OverusedNear(index.Data(), mesh, patch, newPts, group);
}

std::vector<char> Crossing(const CTriangulation& mesh, const std::vector<Corners>& patch,
                           const std::vector<CPoint3f>& newPts, const std::vector<int>& group)
{
    if (patch.empty())
        return {};
    return CrossingNear(CMeshIndex(mesh).Data(), mesh, patch, newPts, group);
}

std::vector<char> Overused(const CTriangulation& mesh, const std::vector<Corners>& patch,
                           const std::vector<CPoint3f>& newPts, const std::vector<int>& group)
{
    if (patch.empty())
        return {};
    return OverusedNear(CMeshIndex(mesh).Data(), mesh, patch, newPts, group);
}

} // namespace VUZ::patch_crossings
