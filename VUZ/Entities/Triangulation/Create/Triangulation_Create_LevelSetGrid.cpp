/*
 * Samples a distance field on a regular grid of cubes and turns the level at the grid's offset
 * into a mesh. A constructor collects inputs, widens the grid's bounds over them, and, once the
 * grid is initialised, walks from a seed cell through the cubes that the level crosses, evaluating
 * corners on the way. The point set variant stores plain distances to the nearest point, the
 * triangle variant the distance to a chosen triangle. Neighbouring cubes share their corner nodes,
 * so a value computed for one cube serves the others. CreateTriangulation comes last and uses the
 * cubes whose eight corners all have values.
 */
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_LevelSetGrid.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Parts.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace VUZ {

namespace {

// Must equal the initial value of CLevelSetNodeNew, since unevaluated corners are recognised by
// exact comparison with it.
constexpr double kFar = 1.0e9;

// The nearest-point start hint, carried from query to query on one thread.
thread_local int t_iHint = -1;

// Lo and Hi form an inverted box, minimum above maximum, so the first real bounds replace both.
// Until then the order test in Initialise fails.
CPoint3d Lo() { return CPoint3d(kFar, kFar, kFar); }
CPoint3d Hi() { return CPoint3d(-kFar, -kFar, -kFar); }

CPoint3d D(const CPoint3f& p) { return CPoint3d(p.x, p.y, p.z); }

double Dot(const CPoint3d& a, const CPoint3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
CPoint3d Cross(const CPoint3d& a, const CPoint3d& b)
{
    return CPoint3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

CPoint3d Normal(const CTriangle& t)
{
    const CPoint3d a = D(*t.get_pt1()), b = D(*t.get_pt2()), c = D(*t.get_pt3());
    const CPoint3d n = Cross(b - a, c - a);
    const double len = std::sqrt(Dot(n, n));
    // A triangle without area gets a zero normal instead of a division by zero, which makes its
    // Facing value 0.
    return len > 0.0 ? CPoint3d(n.x / len, n.y / len, n.z / len) : CPoint3d(0, 0, 0);
}

// Whether the foot of the perpendicular from p falls inside the triangle (edges included).
bool FootInside(const CPoint3f& p, const CTriangle& t)
{
    const CPoint3d v[3] = {D(*t.get_pt1()), D(*t.get_pt2()), D(*t.get_pt3())};
    const CPoint3d n = Cross(v[1] - v[0], v[2] - v[0]), q = D(p);
    if (Dot(n, n) == 0.0)
        return false;
    // No projection is needed, because moving q along n does not change these products. For the
    // triangle (0,0,0), (1,0,0), (0,1,0) and p = (0.2, 0.2, 5) they are 0.2, 0.6 and 0.2, so the
    // foot is inside. Reversing the winding flips both n and the cross products, which leaves the
    // signs alone.
    for (int e = 0; e < 3; ++e)
        if (Dot(Cross(v[(e + 1) % 3] - v[e], q - v[e]), n) < 0.0)
            return false;
    return true;
}

// |n . u|, u the unit vector from p to the closest point (0 when they coincide).
double Facing(const CPoint3f& p, const CPoint3f& closest, const CTriangle& t)
{
    // The result is the cosine of the angle between normal and direction without its sign: 1 when
    // p lies straight above the closest point, near 0 when the triangle is seen edge-on.
    const CPoint3d u = D(closest) - D(p);
    const double len = std::sqrt(Dot(u, u));
    return len > 0.0 ? std::fabs(Dot(Normal(t), u)) / len : 0.0;
}

// Each corner not yet evaluated, marked evaluated, with its position in single precision.
template <class F>
void ForUnevaluated(CLevelSetCellNew* cell, F&& evaluate)
{
    for (unsigned int s = 0; s < 8; ++s) {
        CLevelSetNodeNew* n = cell->GetNode(s);
        if (n->IsEvaluated())
            continue;
        // The flag is separate from the value: a node for which nothing is found stays at 1e9 but
        // is not searched again from the next cube that shares it.
        n->SetEvaluated(true);
        evaluate(n, CPoint3f(static_cast<float>(n->m_Position.x), static_cast<float>(n->m_Position.y),
                             static_cast<float>(n->m_Position.z)));
    }
}

// The triangles and their corners, last made first.
void DeleteTriangles(CZPK_Array<CTriangle*>& tris)
{
    // Requires that no two triangles in the list share a corner point, as CreateTriangle
    // guarantees by making three new ones each time; a shared point would be deleted twice.
    for (int t = tris.Count() - 1; t >= 0; --t) {
        delete tris[t]->get_pt1();
        delete tris[t]->get_pt2();
        delete tris[t]->get_pt3();
        delete tris[t];
    }
    tris.Clear();
}

} // namespace

// ---- grid ----

CLevelSetCellGrid::CLevelSetCellGrid(double offset, double cellSize)
    : m_dCellSize(cellSize), m_dOffset(offset), m_Min(Lo()), m_Max(Hi())
{}

CLevelSetCellGrid::~CLevelSetCellGrid() { Clear(); }

// Returns to the state before Initialise, with empty bounds; only the offset and the cell size
// survive.
void CLevelSetCellGrid::Clear()
{
    for (int i = m_Cells.Count() - 1; i >= 0; --i)
        delete m_Cells[i];
    for (int i = m_Nodes.Count() - 1; i >= 0; --i)
        delete m_Nodes[i];
    m_Cells.Clear();
    m_Nodes.Clear();
    m_uCells[0] = m_uCells[1] = m_uCells[2] = 0;
    m_Min = Lo();
    m_Max = Hi();
    m_bInitialised = false;
}

void CLevelSetCellGrid::ExtendBounds(const CPoint3d& minimum, const CPoint3d& maximum)
{
    m_Min.x = std::min(m_Min.x, minimum.x);
    m_Min.y = std::min(m_Min.y, minimum.y);
    m_Min.z = std::min(m_Min.z, minimum.z);
    m_Max.x = std::max(m_Max.x, maximum.x);
    m_Max.y = std::max(m_Max.y, maximum.y);
    m_Max.z = std::max(m_Max.z, maximum.z);
}

void CLevelSetCellGrid::Initialise()
{
    static constexpr const char* kFunc = "VUZ::CLevelSetCellGrid::Initialise";
    if (m_bInitialised)
        return;
    // The conditions are written as negated comparisons so that a NaN is refused as well.
    if (!(m_Min.x <= m_Max.x && m_Min.y <= m_Max.y && m_Min.z <= m_Max.z))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "", "Level set bounds are not set.");
    if (!(m_dCellSize > 0.0))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "cell_size", "Parameter out of range");
    // The margin of twice the offset leaves room around the inputs for a surface that lies one
    // offset away from them.
    const CPoint3d lo(m_Min.x - 2.0 * m_dOffset, m_Min.y - 2.0 * m_dOffset, m_Min.z - 2.0 * m_dOffset);
    const CPoint3d hi(m_Max.x + 2.0 * m_dOffset, m_Max.y + 2.0 * m_dOffset, m_Max.z + 2.0 * m_dOffset);
    const double ext[3] = {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
    double counts[3];
    // The added cell makes the grid cover the upper bound. Bounds 0 to 10 with offset 1 and cell
    // size 0.5 become -2 to 12, which gives 28 + 1 = 29 cells and a last node at 12.5.
    for (int a = 0; a < 3; ++a)
        counts[a] = std::trunc(ext[a] / m_dCellSize) + 1.0;
    // Checked in double before the casts, where the product cannot wrap. The limit applies to the
    // nodes, which outnumber the cells and are indexed by int. A count below 1 can come from a
    // negative offset that shrinks the box away.
    if (!((counts[0] + 1.0) * (counts[1] + 1.0) * (counts[2] + 1.0) <= static_cast<double>(INT32_MAX)) ||
        !(counts[0] >= 1.0 && counts[1] >= 1.0 && counts[2] >= 1.0))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "cell_size", "Parameter out of range");
    const unsigned int cx = static_cast<unsigned int>(counts[0]), cy = static_cast<unsigned int>(counts[1]),
                       cz = static_cast<unsigned int>(counts[2]);
    // Clear also resets m_Min and m_Max, so the new bounds are held in lo and hi and assigned
    // afterwards.
    Clear();
    try {
        m_Min = lo;
        m_Max = hi;
        m_uCells[0] = cx;
        m_uCells[1] = cy;
        m_uCells[2] = cz;
        const int nx = static_cast<int>(cx) + 1, ny = static_cast<int>(cy) + 1, nz = static_cast<int>(cz) + 1;

        // x runs fastest, then y, then z; the node lookup below depends on this order. Positions
        // are computed from the index rather than summed up, so rounding does not accumulate.
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    auto* n = new CLevelSetNodeNew();
                    m_Nodes.PushBack(n);
                    n->m_Position = CPoint3d(lo.x + i * m_dCellSize, lo.y + j * m_dCellSize, lo.z + k * m_dCellSize);
                }

        // All cells exist before any is linked, because plus neighbours have higher indices than
        // the cell being linked.
        for (unsigned int n = 0; n < cx * cy * cz; ++n)
            m_Cells.PushBack(new CLevelSetCellNew());
        auto node = [&](unsigned int i, unsigned int j, unsigned int k) {
            return m_Nodes[static_cast<int>((static_cast<uint64_t>(ny) * k + j) * nx + i)];
        };
        for (unsigned int z = 0; z < cz; ++z)
            for (unsigned int y = 0; y < cy; ++y)
                for (unsigned int x = 0; x < cx; ++x) {
                    CLevelSetCellNew* c = GetCell(x, y, z);
                    // The bits of s are the corner's steps in x, y and z: s = 5, binary 101, is
                    // the node at (x + 1, y, z + 1).
                    for (unsigned int s = 0; s < 8; ++s)
                        c->SetNode(s, node(x + (s >> 2), y + ((s >> 1) & 1), z + (s & 1)));
                    const unsigned int idx[3] = {x, y, z};
                    for (int a = 0; a < 3; ++a) {
                        unsigned int m[3] = {x, y, z}, p[3] = {x, y, z};
                        // At index 0 this wraps around, but the result is used only when idx[a] is
                        // above 0.
                        --m[a];
                        ++p[a];
                        c->SetNeighbourMinus(a, idx[a] > 0 ? GetCell(m[0], m[1], m[2]) : nullptr);
                        c->SetNeighbourPlus(a, idx[a] + 1 < m_uCells[a] ? GetCell(p[0], p[1], p[2]) : nullptr);
                    }
                }
    } catch (...) {
        Clear(); // no half-built grid
        throw;
    }
    m_bInitialised = true;
}

void CLevelSetCellGrid::MarkBorderCell(CLevelSetCellNew* cell) const
{
    // A value equal to the offset counts as below, and 1e9 counts on neither side. With offset 1,
    // corners at 0.8 and 1.3 make a border cell; 0.8 and 1e9 do not. The flag is only ever set
    // here, not cleared.
    bool below = false, above = false;
    for (unsigned int s = 0; s < 8; ++s) {
        const double v = cell->GetNode(s)->GetValue();
        if (v <= m_dOffset)
            below = true;
        else if (v != kFar)
            above = true;
        if (below && above) {
            cell->SetBorder(true);
            return;
        }
    }
}

CLevelSetCellNew* CLevelSetCellGrid::GetCell(unsigned int x, unsigned int y, unsigned int z) const
{
    // With 4 by 3 cells per layer, cell (1, 2, 1) has index (3 * 1 + 2) * 4 + 1 = 21. Coordinates
    // are not checked one by one: x = 4 would give the first cell of the next row, so callers keep
    // them in range.
    const uint64_t i = (static_cast<uint64_t>(m_uCells[1]) * z + y) * m_uCells[0] + x;
    return m_Cells[i > static_cast<uint64_t>(INT32_MAX) ? -1 : static_cast<int>(i)];
}

void CLevelSetCellGrid::CreateTriangulation(CTriangulation* output) const
{
    VUZ_FRAME_BEGIN("VUZ::CLevelSetCellGrid::CreateTriangulation")
    CZPK_Array<CTriangle*> tris;
    try {
        for (int c = 0; c < m_Cells.Count(); ++c) {
            const CLevelSetCellNew* cell = m_Cells[c];
            // Cubes the walk did not reach usually still have corners at 1e9, and cutting them
            // would place crossings against that marker value.
            bool all = true;
            for (unsigned int s = 0; s < 8 && all; ++s)
                all = cell->GetNode(s)->GetValue() != kFar;
            if (all)
                cell->EvaluateTets(&tris, m_dOffset);
        }
        CTriangulation_Merge_Parts merger;
        for (int t = 0; t < tris.Count(); ++t)
            merger.Add(*tris[t]);
        // The separate triangles are released before the merged mesh is built. The list is empty
        // from here on, so the handler below deletes nothing twice if the construction throws.
        DeleteTriangles(tris);
        merger.ConstructTriangulation(output);
    } catch (...) {
        DeleteTriangles(tris);
        throw;
    }
    VUZ_FRAME_END
}

// ---- constructors ----

CLevelSetConstructor::CLevelSetConstructor() : m_Min(Lo()), m_Max(Hi()), m_Seed(0.0, 0.0, 0.0) {}
CLevelSetConstructor::~CLevelSetConstructor() {}
CLevelSetConstructor_PointSet::CLevelSetConstructor_PointSet() {}
CLevelSetConstructor_Tris::CLevelSetConstructor_Tris() {}

// Without inputs the box stays inverted, and extending the grid by it changes nothing.
void CLevelSetConstructor::ExtendOver(CLevelSetCellGrid* grid)
{
    for (int i = 0; i < m_Inputs.Count(); ++i) {
        CRealEntity* e = static_cast<CRealEntity*>(m_Inputs[i]); // point sets or triangulations
        const CPoint3d mn = D(e->GetMin()), mx = D(e->GetMax());
        m_Min = CPoint3d(std::min(m_Min.x, mn.x), std::min(m_Min.y, mn.y), std::min(m_Min.z, mn.z));
        m_Max = CPoint3d(std::max(m_Max.x, mx.x), std::max(m_Max.y, mx.y), std::max(m_Max.z, mx.z));
    }
    grid->ExtendBounds(m_Min, m_Max);
}

void CLevelSetConstructor::Construct(CLevelSetCellGrid* grid)
{
    if (!grid || !grid->IsInitialised())
        return;
    VUZ_FRAME_BEGIN("VUZ::CLevelSetConstructor::Construct")
    const double seed[3] = {m_Seed.x, m_Seed.y, m_Seed.z};
    const double lo[3] = {grid->GetMin().x, grid->GetMin().y, grid->GetMin().z};
    int idx[3], counts[3];
    for (int a = 0; a < 3; ++a) {
        counts[a] = static_cast<int>(grid->GetCellCount(a));
        // Clamped while still a double, so a seed far outside the grid selects the nearest
        // boundary cell and the cast cannot overflow. With a lower bound of -2 and cell size 0.5,
        // seed 0 gives index 4.
        const double v = std::trunc((seed[a] - lo[a]) / grid->GetCellSize());
        idx[a] = static_cast<int>(std::clamp(v, 0.0, static_cast<double>(counts[a] - 1)));
    }
    auto tryCell = [&](int x, int y, int z) -> CLevelSetCellNew* {
        CLevelSetCellNew* c = grid->GetCell(x, y, z);
        EvaluateNodes(c);
        grid->MarkBorderCell(c);
        return c->IsBorder() ? c : nullptr;
    };
    CLevelSetCellNew* start = tryCell(idx[0], idx[1], idx[2]);
    const int rings = std::max({counts[0], counts[1], counts[2]});
    // Step r tries the eight cells that are r away on all three axes, the corners of a cube around
    // the seed cell: from (4, 4, 4), r = 2 tries (2, 2, 2) to (6, 6, 6). After a hit the remaining
    // combinations are skipped.
    for (int r = 1; r < rings && !start; ++r)
        for (int x : {idx[0] - r, idx[0] + r})
            for (int y : {idx[1] - r, idx[1] + r})
                for (int z : {idx[2] - r, idx[2] + r}) {
                    if (start || x < 0 || y < 0 || z < 0 || x >= counts[0] || y >= counts[1] || z >= counts[2])
                        continue;
                    start = tryCell(x, y, z);
                }
    if (!start) {
        Output.Warning("No start cell found for given seed");
        return;
    }
    CZPK_Array<CLevelSetCellNew*> stack;
    // Marked by hand because the start cell never passes through the stack; otherwise a neighbour
    // would queue it again.
    start->SetQueued(true);
    start->PushNeighbours(grid->GetOffset(), &stack);
    while (stack.Count() > 0) {
        CLevelSetCellNew* c = stack[stack.Count() - 1];
        stack.PopBack();
        EvaluateNodes(c);
        grid->MarkBorderCell(c);
        // Only crossed cells spread the walk, which keeps it along the surface. Evaluation and
        // marking must come first, because PushNeighbours tests the corner values of the shared
        // faces.
        if (c->IsBorder())
            c->PushNeighbours(grid->GetOffset(), &stack);
    }
    VUZ_FRAME_END
}

CLevelSetConstructor_PointSet::~CLevelSetConstructor_PointSet() {}

void CLevelSetConstructor_PointSet::AddPointSet(CPointSet* points)
{
    // The input is kept by pointer and read again during evaluation, so it has to outlive the
    // construction, with its points in the same order as when the search was built.
    m_Inputs.PushBack(points);
    const CPointSet_Section* sec = points->GetNumSec() > 0 ? &points->GetSection(0) : nullptr;
    if (sec && sec->GetNumPts() > 0)
        m_Search.push_back(std::make_unique<CClosestPointVector>(sec->get_Pts(), sec->GetNumPts(), 0));
    else
        m_Search.push_back(nullptr);
}

void CLevelSetConstructor_PointSet::SetBounds(CLevelSetCellGrid* grid)
{
    m_Min = Lo();
    m_Max = Hi();
    ExtendOver(grid);
}

void CLevelSetConstructor_PointSet::EvaluateNodes(CLevelSetCellNew* cell)
{
    ForUnevaluated(cell, [&](CLevelSetNodeNew* n, const CPoint3f& p) {
        for (int i = 0; i < m_Inputs.Count(); ++i) {
            if (!m_Search[static_cast<std::size_t>(i)])
                continue;
            // The hint passes from one query to the next, also between inputs and cells;
            // consecutive corners lie close together, so the last hit is a likely start.
            const int k = m_Search[static_cast<std::size_t>(i)]->FindClosestQuick(p, &t_iHint);
            if (k < 0)
                continue;
            const CPoint3f& q = static_cast<CPointSet*>(m_Inputs[i])->GetSection(0).get_Pts(k);
            const double d = std::sqrt(Dot(D(q) - D(p), D(q) - D(p)));
            // The smallest distance over all inputs wins: 5 from one set and 2 from another leave
            // 2. The first hit competes with the initial 1e9.
            if (d < n->GetValue())
                n->SetValue(d);
        }
    });
}

CLevelSetConstructor_Tris::~CLevelSetConstructor_Tris() {}

void CLevelSetConstructor_Tris::AddTriangulation(CTriangulation* tris)
{
    m_Inputs.PushBack(tris);
    if (tris->GetNumPts() > 0)
        m_Search.push_back(std::make_unique<CClosestPointVector>(tris->get_Pts(), tris->GetNumPts(), 0));
    else
        m_Search.push_back(nullptr);
}

// The box carries over from earlier calls and can only grow.
void CLevelSetConstructor_Tris::SetBounds(CLevelSetCellGrid* grid) { ExtendOver(grid); }

const CTriangle* CLevelSetConstructor_Tris::FindClosestTriangle(int input, const CPoint3f& p, double* distance,
                                                                bool* inside) const
{
    *distance = kFar;
    *inside = false;
    const CClosestPointVector* search = m_Search[static_cast<std::size_t>(input)].get();
    if (!search)
        return nullptr;
    // A fresh hint for each query, so the thread's shared hint plays no part here.
    int hint = -1;
    const int k = search->FindClosestQuick(p, &hint);
    if (k < 0)
        return nullptr;
    CTriangulation* tris = static_cast<CTriangulation*>(m_Inputs[input]);
    // The candidates are the triangles that touch the nearest mesh point k.
    const CPtsToTris_Element& around = tris->PtsToTris[k];
    const CTriangle* best = nullptr;
    CPoint3f bestFoot;
    for (int r = 0; r < around.Count(); ++r) {
        const CTriangle* t = around[r];
        CPoint3f foot;
        const double d = CDistance::PointToTriangle(p, *t, &foot, nullptr);
        const bool in = FootInside(p, *t);
        // A triangle with the foot inside beats one without, whatever the distances: -0.8 inside
        // replaces 0.5 outside, and the reverse never happens. Between two inside, the smaller
        // magnitude wins. Between two outside, the new one must be both nearer and turned more
        // squarely towards p.
        bool take = !best;
        if (best) {
            if (*inside && in)
                take = std::fabs(d) < std::fabs(*distance);
            else if (!*inside && in)
                take = true;
            else if (!*inside && !in)
                take = std::fabs(d) < std::fabs(*distance) && Facing(p, bestFoot, *best) < Facing(p, foot, *t);
        }
        if (take) {
            best = t;
            bestFoot = foot;
            *distance = d;
            *inside = in;
        }
    }
    return best;
}

void CLevelSetConstructor_Tris::EvaluateNodes(CLevelSetCellNew* cell)
{
    ForUnevaluated(cell, [&](CLevelSetNodeNew* n, const CPoint3f& p) {
        const CTriangle* cand = nullptr;
        double candD = kFar;
        bool candIn = false;
        for (int i = 0; i < m_Inputs.Count(); ++i) {
            double d;
            bool in;
            const CTriangle* t = FindClosestTriangle(i, p, &d, &in);
            if (!t)
                continue;
            // The same preference for an inside foot applies across inputs, but without the facing
            // test; on equal magnitudes the earlier input stays. Magnitudes decide the choice,
            // while the distance is stored with its sign.
            const bool take = !cand || (candIn && in && std::fabs(d) < std::fabs(candD)) || (!candIn && in) ||
                              (!candIn && !in && std::fabs(d) < std::fabs(candD));
            if (take) {
                cand = t;
                candD = d;
                candIn = in;
            }
        }
        if (cand) { // no input: the value stays 1e9
            n->SetValue(candD);
            n->SetClosestTriangle(cand);
        }
    });
}

} // namespace VUZ
