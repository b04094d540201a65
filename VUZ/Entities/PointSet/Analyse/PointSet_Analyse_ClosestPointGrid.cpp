// Why the grid's answer is the sweep's: the sweep meets the elements in one fixed order (each side
// outwards, the side whose last gap is smaller first, backwards on equal gaps) and stops after some
// prefix of it, taking the first least distance it met. Let M be the least distance over all elements
// (the start element's own distance rounded once, the others as the sweep sums them) and t the first
// element of that order at M. Every element met before t lies farther than M, so the sweep's running
// root stays at least sqrt(next float above M); while it does, the sweep cannot stop before t when t's
// gap on its side is smaller. Then t is met, nothing nearer exists, and t is the answer.
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointGrid.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointLinked.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_KeySort.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VUZ::detail {

namespace {

// Squares of coordinates up to this stay far from float overflow, even summed.
constexpr double kLargest = 1e18;
// A bound on the relative and absolute rounding of a sweep distance, and on a cell's edge.
constexpr double kRelative = 1e-5;
constexpr double kAbsolute = 1e-40;
constexpr double kEdgeSlack = 1e-6;

bool Usable(float v) { return std::isfinite(v) && std::fabs(v) <= kLargest; }

// Cells a block spans along each axis, and the cell shells searched before the blocks take over.
constexpr int kBlock = 2;
constexpr int kCellShells = 1;

// The distance as the sweep sums it for an element other than its start.
float SweepValue(float key, float second, float third, float a, float b, float c)
{
    const float gap = key - a;
    const double db = static_cast<double>(b) - second;
    float p = static_cast<float>(db * db);
    const double dc = static_cast<double>(c) - third;
    p = static_cast<float>(p + dc * dc);
    return static_cast<float>(p + static_cast<double>(gap) * gap);
}

// Where the sweep started at s meets sorted position p: the gap of the element it steps from, then
// the side (backwards first), then the distance from s.
struct Meeting {
    float gap;
    int side;
    int steps;
    bool operator<(const Meeting& o) const
    {
        if (gap != o.gap)
            return gap < o.gap;
        if (side != o.side)
            return side < o.side;
        return steps < o.steps;
    }
};

// The vector's sweep meets every element; it steps to p from its sorted neighbour towards s.
struct VectorOrder {
    const CVectorElement* e;
    bool Present(int) const { return true; }
    float Key(int p) const { return e[p].key; }
    Meeting MeetingOf(float a, int s, int p) const
    {
        if (p > s)
            return {e[p - 1].key - a, 1, p - s};
        return {a - e[p + 1].key, 0, s - p};
    }
};

// The linked sweep meets the present elements only, stepping along the list links; positions still
// order the elements met on one side.
struct LinkedOrder {
    const CLinkedElement* e;
    const CLinkedElement* root;
    bool Present(int p) const { return e[p].prev || e[p].next || &e[p] == root; }
    float Key(int p) const { return e[p].key; }
    Meeting MeetingOf(float a, int s, int p) const
    {
        if (p > s)
            return {e[p].prev->key - a, 1, p - s};
        return {a - e[p].next->key, 0, s - p};
    }
};

// True when no distance of a box lying `lb` (squared, exact) away can reach `best`.
bool Beyond(double lb, float best) { return lb * (1.0 - kRelative) > static_cast<double>(best) + kAbsolute; }

} // namespace

CClosestPointGrid* CClosestPointGrid::Build(const CVectorElement* elements, int count) { return BuildFrom(elements, count); }

CClosestPointGrid* CClosestPointGrid::Build(const CLinkedElement* elements, int count) { return BuildFrom(elements, count); }

int CClosestPointGrid::Find(const CVectorElement* elements, float a, float b, float c, int s) const
{
    return FindWith(VectorOrder{elements}, a, b, c, s);
}

int CClosestPointGrid::Find(const CLinkedElement* elements, const CLinkedElement* root, float a, float b, float c, int s) const
{
    return FindWith(LinkedOrder{elements, root}, a, b, c, s);
}

template <class E>
CClosestPointGrid* CClosestPointGrid::BuildFrom(const E* e, int count)
{
    float lo[3] = {e[0].key, e[0].second, e[0].third};
    float hi[3] = {lo[0], lo[1], lo[2]};
    for (int i = 0; i < count; ++i) {
        const float v[3] = {e[i].key, e[i].second, e[i].third};
        for (int k = 0; k < 3; ++k) {
            if (!Usable(v[k]))
                return nullptr;
            lo[k] = std::min(lo[k], v[k]);
            hi[k] = std::max(hi[k], v[k]);
        }
    }
    auto* g = new CClosestPointGrid;
    double ext[3];
    for (int k = 0; k < 3; ++k) {
        g->m_lo[k] = lo[k];
        ext[k] = static_cast<double>(hi[k]) - lo[k];
    }
    // About one element a cell over the dimensions the points span; at most a few per element.
    constexpr double kMaxDim = 4096.0;
    const double target = std::max(1.0, static_cast<double>(count));
    double edge = std::max({ext[0], ext[1], ext[2]});
    auto dimOf = [&](double x) { return edge > 0 ? std::clamp(std::floor(x / edge), 1.0, kMaxDim) : 1.0; };
    for (int round = 0; round < 200 && edge > 0; ++round) {
        if (dimOf(ext[0]) * dimOf(ext[1]) * dimOf(ext[2]) >= target * 0.5)
            break;
        edge *= 0.9;
    }
    for (int k = 0; k < 3; ++k) {
        const double n = dimOf(ext[k]);
        g->m_dim[k] = static_cast<int>(n);
        g->m_size[k] = ext[k] / n;
        g->m_inv[k] = ext[k] > 0 ? n / ext[k] : 0.0;
    }
    const std::size_t cells = static_cast<std::size_t>(g->m_dim[0]) * g->m_dim[1] * g->m_dim[2];
    auto cellOf = [g](const E& x) {
        return (static_cast<std::size_t>(g->Cell(2, x.third)) * g->m_dim[1] + g->Cell(1, x.second)) * g->m_dim[0] + g->Cell(0, x.key);
    };
    // A counting sort: each cell's end first, then filled from the back so each ends at its start.
    g->m_start.assign(cells + 1, 0);
    for (int i = 0; i < count; ++i)
        ++g->m_start[cellOf(e[i])];
    for (std::size_t c = 1; c <= cells; ++c)
        g->m_start[c] += g->m_start[c - 1];
    g->m_slots.reset(new Slot[static_cast<std::size_t>(count)]);
    for (int i = count - 1; i >= 0; --i)
        g->m_slots[static_cast<std::size_t>(--g->m_start[cellOf(e[i])])] = {e[i].key, e[i].second, e[i].third, i};
    for (int k = 0; k < 3; ++k)
        g->m_blockDim[k] = (g->m_dim[k] + kBlock - 1) / kBlock;
    g->m_blockCount.assign(static_cast<std::size_t>(g->m_blockDim[0]) * g->m_blockDim[1] * g->m_blockDim[2], 0);
    for (int iz = 0; iz < g->m_dim[2]; ++iz)
        for (int iy = 0; iy < g->m_dim[1]; ++iy)
            for (int ix = 0; ix < g->m_dim[0]; ++ix) {
                const std::size_t cell = (static_cast<std::size_t>(iz) * g->m_dim[1] + iy) * g->m_dim[0] + ix;
                const std::size_t block =
                    (static_cast<std::size_t>(iz / kBlock) * g->m_blockDim[1] + iy / kBlock) * g->m_blockDim[0] + ix / kBlock;
                g->m_blockCount[block] += g->m_start[cell + 1] - g->m_start[cell];
            }
    return g;
}

int CClosestPointGrid::Cell(int axis, double v) const
{
    const double t = (v - m_lo[axis]) * m_inv[axis];
    const int c = t <= 0 ? 0 : static_cast<int>(std::min(t, static_cast<double>(m_dim[axis] - 1)));
    return std::min(c, m_dim[axis] - 1);
}

template <class Order>
int CClosestPointGrid::FindWith(const Order& order, float a, float b, float c, int s) const
{
    if (!Usable(a) || !Usable(b) || !Usable(c))
        return -1;
    const double q[3] = {a, b, c};
    int c0[3];
    for (int k = 0; k < 3; ++k)
        c0[k] = Cell(k, q[k]);

    float best = KeySquaredDistance(order.e[s], a, b, c);
    int bestPos = s;
    Meeting bestMeeting{-std::numeric_limits<float>::infinity(), -1, 0};

    // The squared distance from the query to the cells from[k] ... to[k], edges widened a little.
    auto boxGap = [&](const int* from, const int* to) {
        double lb = 0;
        for (int k = 0; k < 3; ++k) {
            const double slack = m_size[k] * kEdgeSlack;
            const double lo = m_lo[k] + from[k] * m_size[k] - slack, hi = m_lo[k] + (to[k] + 1) * m_size[k] + slack;
            const double d = q[k] < lo ? lo - q[k] : (q[k] > hi ? q[k] - hi : 0.0);
            lb += d * d;
        }
        return lb;
    };
    auto scanCell = [&](int ix, int iy, int iz) {
        const std::size_t cell = (static_cast<std::size_t>(iz) * m_dim[1] + iy) * m_dim[0] + ix;
        if (m_start[cell] == m_start[cell + 1])
            return;
        const int idx[3] = {ix, iy, iz};
        if (Beyond(boxGap(idx, idx), best))
            return;
        for (int32_t i = m_start[cell]; i < m_start[cell + 1]; ++i) {
            const Slot& sl = m_slots[static_cast<std::size_t>(i)];
            if (sl.pos == s || !order.Present(sl.pos))
                continue;
            const float v = SweepValue(sl.a, sl.b, sl.c, a, b, c);
            if (v > best)
                continue;
            const Meeting m = order.MeetingOf(a, s, sl.pos);
            if (v < best || m < bestMeeting) {
                best = v;
                bestPos = sl.pos;
                bestMeeting = m;
            }
        }
    };

    // Shells of cells, then of blocks, around the query; a shell is searched only while the block
    // of the shells before it may leave something at or below the best distance outside. Cells are
    // scanned in any order: the least (distance, meeting) wins whatever the order.
    auto shellBeyond = [&](const int* centre, const int* dim, int r, int span) {
        double lb = std::numeric_limits<double>::infinity();
        for (int k = 0; k < 3; ++k) {
            const double size = m_size[k] * span;
            const double slack = m_size[k] * kEdgeSlack;
            if (centre[k] - r + 1 > 0) {
                const double d = std::max(0.0, q[k] - (m_lo[k] + (centre[k] - r + 1) * size) - slack);
                lb = std::min(lb, d * d);
            }
            if (centre[k] + r < dim[k]) {
                const double d = std::max(0.0, m_lo[k] + (centre[k] + r) * size - q[k] - slack);
                lb = std::min(lb, d * d);
            }
        }
        return lb == std::numeric_limits<double>::infinity() || Beyond(lb, best);
    };
    // Calls f(ix, iy, iz) for the cells (or blocks) of shell r around the centre within dim.
    auto forShell = [](const int* centre, const int* dim, int r, auto f) {
        const int z0 = std::max(0, centre[2] - r), z1 = std::min(dim[2] - 1, centre[2] + r);
        const int y0 = std::max(0, centre[1] - r), y1 = std::min(dim[1] - 1, centre[1] + r);
        const int x0 = std::max(0, centre[0] - r), x1 = std::min(dim[0] - 1, centre[0] + r);
        for (int iz = z0; iz <= z1; ++iz)
            for (int iy = y0; iy <= y1; ++iy) {
                if (std::abs(iz - centre[2]) == r || std::abs(iy - centre[1]) == r) {
                    for (int ix = x0; ix <= x1; ++ix)
                        f(ix, iy, iz);
                } else {
                    if (centre[0] - r >= 0)
                        f(centre[0] - r, iy, iz);
                    if (centre[0] + r < dim[0])
                        f(centre[0] + r, iy, iz);
                }
            }
    };
    bool done = false;
    for (int r = 0; r <= kCellShells && !done; ++r) {
        if (r > 0 && shellBeyond(c0, m_dim, r, 1)) {
            done = true;
            break;
        }
        forShell(c0, m_dim, r, scanCell);
    }
    if (!done && !shellBeyond(c0, m_dim, kCellShells + 1, 1)) {
        int b0[3];
        for (int k = 0; k < 3; ++k)
            b0[k] = c0[k] / kBlock;
        auto scanBlock = [&](int bx, int by, int bz) {
            if (m_blockCount[(static_cast<std::size_t>(bz) * m_blockDim[1] + by) * m_blockDim[0] + bx] == 0)
                return;
            const int b[3] = {bx, by, bz};
            int lo[3], hi[3];
            for (int k = 0; k < 3; ++k) {
                lo[k] = b[k] * kBlock;
                hi[k] = std::min(m_dim[k], lo[k] + kBlock) - 1;
            }
            if (Beyond(boxGap(lo, hi), best))
                return;
            for (int iz = lo[2]; iz <= hi[2]; ++iz)
                for (int iy = lo[1]; iy <= hi[1]; ++iy)
                    for (int ix = lo[0]; ix <= hi[0]; ++ix)
                        if (std::abs(ix - c0[0]) > kCellShells || std::abs(iy - c0[1]) > kCellShells ||
                            std::abs(iz - c0[2]) > kCellShells)
                            scanCell(ix, iy, iz);
        };
        const int maxR = std::max({m_blockDim[0], m_blockDim[1], m_blockDim[2]});
        for (int r = 0; r <= maxR; ++r) {
            if (r > 0 && shellBeyond(b0, m_blockDim, r, kBlock))
                break;
            forShell(b0, m_blockDim, r, scanBlock);
        }
    }
    if (bestPos == s)
        return s;
    const float gap = bestPos > s ? order.Key(bestPos) - a : a - order.Key(bestPos);
    if (gap < std::sqrt(std::nextafter(best, std::numeric_limits<float>::infinity())))
        return bestPos;
    return -1;
}

} // namespace VUZ::detail
