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

// Cells of a grid from its lowest corner: a bit each where the grid is small enough (the mesh's
// box over the cell size), else a hash set. Cells off the grid are in no set.
class CCellSet {
public:
    CCellSet(const std::array<int64_t, 3>& dims) : m_dims(dims)
    {
        const double count = static_cast<double>(dims[0]) * static_cast<double>(dims[1]) * static_cast<double>(dims[2]);
        if (count <= static_cast<double>(1 << 27))
            m_bits.assign(static_cast<std::size_t>(count / 64) + 1, 0);
    }
    bool Insert(const Cell& c)
    {
        if (m_bits.empty())
            return m_hashed.insert(c).second;
        const int64_t i = Index(c);
        if (i < 0)
            return false;
        uint64_t& word = m_bits[static_cast<std::size_t>(i >> 6)];
        const uint64_t bit = uint64_t(1) << (i & 63);
        const bool fresh = !(word & bit);
        word |= bit;
        return fresh;
    }
    bool Holds(const Cell& c) const
    {
        if (m_bits.empty())
            return m_hashed.count(c) > 0;
        const int64_t i = Index(c);
        return i >= 0 && (m_bits[static_cast<std::size_t>(i >> 6)] >> (i & 63) & 1);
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
    std::vector<uint64_t> m_bits;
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

} // namespace

std::vector<char> Crossing(const CTriangulation& mesh, const std::vector<Corners>& patch,
                           const std::vector<CPoint3f>& newPts, const std::vector<int>& group)
{
    std::vector<char> crossing(patch.size(), 0);
    if (patch.empty())
        return crossing;
    const int np = mesh.GetNumPts(), nt = mesh.GetNumTris();
    const CPoint3f* pts = mesh.get_Pts();
    const PointAt at{pts, np, newPts};
    // A grid whose cell is the largest patch triangle's extent: a patch box covers a few cells.
    std::array<double, 3> lo{1e300, 1e300, 1e300};
    double cell = 0;
    std::vector<Box> boxes;
    for (const Corners& c : patch) {
        const Box b = BoxOf(at(c[0]), at(c[1]), at(c[2]));
        for (int j = 0; j < 3; ++j) {
            lo[j] = std::min(lo[j], static_cast<double>(b[j]));
            cell = std::max(cell, static_cast<double>(b[j + 3] - b[j]));
        }
        boxes.push_back(b);
    }
    if (!(cell > 0))
        cell = 1e-30;
    // The grid starts a cell below the lowest point of the mesh and of the patches.
    std::array<double, 3> hi = {lo[0], lo[1], lo[2]};
    for (int i = 0; i < np; ++i)
        for (int j = 0; j < 3; ++j) {
            lo[j] = std::min(lo[j], static_cast<double>(pts[i].v(j)));
            hi[j] = std::max(hi[j], static_cast<double>(pts[i].v(j)));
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
    std::vector<char> pointBeside(static_cast<std::size_t>(np), 0);
    for (int i = 0; i < np; ++i)
        pointBeside[static_cast<std::size_t>(i)] = beside.Holds(
            {cellOf(pts[i].x, 0), cellOf(pts[i].y, 1), cellOf(pts[i].z, 2)});
    // The mesh's triangles whose boxes reach a patch cell.
    std::vector<Corners> corners;
    for (int t = 0; t < nt; ++t) {
        const CTriangle& x = mesh.get_Tris(t);
        if (!x.get_pt1() || !x.get_pt2() || !x.get_pt3())
            continue;
        const Corners c{static_cast<int>(x.get_pt1() - pts), static_cast<int>(x.get_pt2() - pts),
                        static_cast<int>(x.get_pt3() - pts)};
        const bool cornerBeside = pointBeside[static_cast<std::size_t>(c[0])] ||
                                  pointBeside[static_cast<std::size_t>(c[1])] ||
                                  pointBeside[static_cast<std::size_t>(c[2])];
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

std::vector<char> Overused(const CTriangulation& mesh, const std::vector<Corners>& patch,
                           const std::vector<CPoint3f>& newPts, const std::vector<int>& group)
{
    std::vector<char> bad(patch.size(), 0);
    if (patch.empty())
        return bad;
    const int np = mesh.GetNumPts(), nt = mesh.GetNumTris();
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
    // The positions of the patches' corners, numbered, and the mesh's points at them; the box.
    std::unordered_map<Key, int, KeyHash> position;
    for (const Corners& c : patch)
        for (const int i : c)
            position.emplace(key(at(i)), static_cast<int>(position.size()));
    std::vector<int> positionOf(static_cast<std::size_t>(np), -1);
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (int i = 0; i < np; ++i) {
        const auto it = position.find(key(pts[i]));
        if (it != position.end())
            positionOf[static_cast<std::size_t>(i)] = it->second;
        for (int j = 0; j < 3; ++j) {
            lo[j] = std::min(lo[j], static_cast<double>(pts[i].v(j)));
            hi[j] = std::max(hi[j], static_cast<double>(pts[i].v(j)));
        }
    }
    const auto positionAt = [&](int i) {
        return i < np ? positionOf[static_cast<std::size_t>(i)] : position.at(key(at(i)));
    };
    // Sides and faces between patch positions: by the mesh, and by each group's triangles.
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
    for (int t = 0; t < nt; ++t) {
        const CTriangle& x = mesh.get_Tris(t);
        if (!x.get_pt1() || !x.get_pt2() || !x.get_pt3())
            continue;
        const std::array<int, 3> c{positionOf[static_cast<std::size_t>(x.get_pt1() - pts)],
                                   positionOf[static_cast<std::size_t>(x.get_pt2() - pts)],
                                   positionOf[static_cast<std::size_t>(x.get_pt3() - pts)]};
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
        diagonal2 += np > 0 ? (hi[j] - lo[j]) * (hi[j] - lo[j]) : 0;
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

} // namespace VUZ::patch_crossings
