/*
 * Finds the contour lying at a threshold distance around a set of planar points. A square grid is
 * laid over the points, grid nodes get their distance to the nearest point, and cells with corners
 * on both sides of the threshold yield line segments. CreateOffset follows the contour from a
 * start cell and joins the segments into one chain; CalcAllNodes with CalcSegmentsAtValue covers
 * the whole grid and leaves them unjoined. Points, threshold and cell size must be set before the
 * grid is built, and an existing grid is used again until it is freed.
 */
#include "VUZ/Entities/PointSet/Create/PointSet_Create_Offset2D.h"

#include "VUZ/Entities/NURBS_Curve/Analyse/NURBS_Curve_Analyse.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Quaternion.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Misc/VUZ_RangeTests.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"

#include <cmath>
#include <deque>
#include <vector>

namespace VUZ {

COffset2D::~COffset2D()
{
    FreeGrid();
    if (m_pProfile)
        Free1D(m_pProfile);
    FreeResult();
}

// Copies the settings only. The grid and result of the left side are dropped, as they belong to
// its old settings, and its own profile points stay.
COffset2D& COffset2D::operator=(const COffset2D& other)
{
    if (this == &other)
        return *this;
    FreeGrid();
    FreeResult();
    m_fThreshold = other.m_fThreshold;
    m_fCellSize = other.m_fCellSize;
    m_SeedPoint = other.m_SeedPoint;
    m_eSeedDir = other.m_eSeedDir;
    return *this;
}

void COffset2D::FreeResult()
{
    if (m_pResult)
        Free1D(m_pResult);
    // The count is also the write index when a new result is filled, so it has to return to zero
    // here.
    m_iNumResult = 0;
}

void COffset2D::FreeGrid()
{
    if (m_pNodes)
        Free1D(m_pNodes);
    if (m_pCells)
        Free1D(m_pCells);
    // With zero sizes the loops over the cells do nothing, and GetStartCell finds no cell.
    m_iNodesU = m_iNodesV = m_iCellsU = m_iCellsV = 0;
}

void COffset2D::SetCellSize(float size)
{
    FreeGrid();
    m_fCellSize = size;
}

void COffset2D::AddPoints(int count, const CPoint2f* points)
{
    if (m_pProfile)
        Free1D(m_pProfile);
    // The count stays zero until the copy is complete, so a failed allocation leaves no count
    // without points behind it.
    m_iNumProfile = 0;
    if (count <= 0)
        return;
    Alloc1D(m_pProfile, count);
    for (int i = 0; i < count; ++i)
        m_pProfile[i] = points[i];
    m_iNumProfile = count;
}

void COffset2D::AddPoints(int count, const CPoint3f* points)
{
    std::vector<CPoint2f> uv;
    for (int i = 0; i < count; ++i)
        uv.emplace_back(points[i].x, points[i].y);
    AddPoints(count, uv.data());
}

void COffset2D::CreateField()
{
    if (!m_pProfile) {
        Output.Warning("No point set selected - one required");
        return;
    }
    float minU = 1.0e9f, minV = 1.0e9f, maxU = -1.0e9f, maxV = -1.0e9f;
    for (int i = 0; i < m_iNumProfile; ++i) {
        const CPoint2f& p = m_pProfile[i];
        if (p.u < minU)
            minU = p.u;
        if (p.v < minV)
            minV = p.v;
        if (p.u > maxU)
            maxU = p.u;
        if (p.v > maxV)
            maxV = p.v;
    }
    // The contour runs one threshold outside the points, so this margin leaves half a threshold
    // beyond it. Points from 0 to 10 with threshold 1 give a field from -1.5 to 11.5; cells of 0.5
    // then make 26 cells and 27 nodes.
    const float m = 1.5f * m_fThreshold;
    m_fMinU = minU - m;
    m_fMinV = minV - m;
    m_fMaxU = maxU + m;
    m_fMaxV = maxV + m;
    m_fWidth = m_fMaxU - m_fMinU;
    m_fHeight = m_fMaxV - m_fMinV;
    // Kept in double until the size is checked, because converting an oversized quotient to int is
    // undefined. A part cell at the far edge is cut off, which the margin absorbs.
    const double cu = std::trunc(static_cast<double>(m_fWidth / m_fCellSize));
    const double cv = std::trunc(static_cast<double>(m_fHeight / m_fCellSize));
    // The cell is a fifth of the threshold, whatever the points' spread: a profile a thousand
    // thresholds wide would ask for gigabytes. Sixteen million nodes (a field 4,000 thresholds
    // square) is as far as it goes.
    if (!(cu >= 0.0 && cv >= 0.0 && (cu + 1.0) * (cv + 1.0) < 16.0e6))
        VUZ_THROW_P(ZPK_ALLOCATION_FAILURE, "VUZ::COffset2D::CreateField", "", "Unable to allocate enough memory");
    m_iCellsU = static_cast<int>(cu);
    m_iCellsV = static_cast<int>(cv);
    m_iNodesU = m_iCellsU + 1;
    m_iNodesV = m_iCellsV + 1;
    Alloc1D(m_pNodes, m_iNodesU * m_iNodesV);
    if (m_iCellsU > 0 && m_iCellsV > 0) {
        try {
            Alloc1D(m_pCells, m_iCellsU * m_iCellsV);
        } catch (...) {
            // Nodes left behind would pass for a finished grid, as the callers test only m_pNodes
            // before building one.
            FreeGrid(); // no half-built grid
            throw;
        }
    }
    for (int i = 0; i < m_iNodesU; ++i)
        for (int j = 0; j < m_iNodesV; ++j) {
            COffset2D_Node& n = Node(i, j);
            // Multiplying by the index instead of adding up steps keeps rounding from growing
            // across the grid.
            n.m_Position = CPoint2f(static_cast<float>(m_fMinU + static_cast<double>(i) * m_fCellSize),
                                    static_cast<float>(m_fMinV + static_cast<double>(j) * m_fCellSize));
            // Marks a distance not yet worked out. CalcNodeValues compares with this exact number,
            // so change both together.
            n.m_dValue = 1.0e9;
            n.m_pNearest = nullptr;
        }
    for (int i = 0; i < m_iCellsU; ++i)
        for (int j = 0; j < m_iCellsV; ++j) {
            COffset2D_Cell& c = Cell(i, j);
            c.m_bQueued = c.m_bBorder = false;
            // Corners 0 and 3 are diagonal, as are 1 and 2. Cells hold the addresses of shared
            // nodes and of other cells, so neither array may be moved while the grid is in use.
            c.m_pCorners[0] = &Node(i, j);
            c.m_pCorners[1] = &Node(i, j + 1);
            c.m_pCorners[2] = &Node(i + 1, j);
            c.m_pCorners[3] = &Node(i + 1, j + 1);
            c.m_pNeighbours[0] = i > 0 ? &Cell(i - 1, j) : nullptr;
            c.m_pNeighbours[1] = j > 0 ? &Cell(i, j - 1) : nullptr;
            c.m_pNeighbours[2] = i + 1 < m_iCellsU ? &Cell(i + 1, j) : nullptr;
            c.m_pNeighbours[3] = j + 1 < m_iCellsV ? &Cell(i, j + 1) : nullptr;
        }
}

// Gives the four corners their distance to the nearest profile point and flags the cell when the
// threshold passes between them. A node shared by several cells is searched only once. With
// threshold 1, corners at 0.9 and 1.05 make a border cell; a corner at exactly 1 counts as inside.
void COffset2D::CalcNodeValues(COffset2D_Cell* cell)
{
    bool in = false, out = false;
    for (COffset2D_Node* n : cell->m_pCorners) {
        if (n->m_dValue == 1.0e9) {
            for (int k = 0; k < m_iNumProfile; ++k) {
                const double du = static_cast<double>(n->m_Position.u) - m_pProfile[k].u;
                const double dv = static_cast<double>(n->m_Position.v) - m_pProfile[k].v;
                const float d2 = static_cast<float>(du * du + dv * dv);
                if (d2 < n->m_dValue) {
                    n->m_dValue = d2;
                    n->m_pNearest = &m_pProfile[k];
                }
            }
            // The search compares squares, and the root is taken once at the end.
            n->m_dValue = std::sqrt(n->m_dValue);
        }
        if (m_fThreshold >= n->m_dValue)
            in = true;
        else
            out = true;
    }
    // The flag is only ever set here, so a run with another threshold has to clear it first, as
    // CreateOffset does.
    if (in && out)
        cell->m_bBorder = true;
}

int COffset2D::CalcAllNodes()
{
    VUZ_FRAME_BEGIN("VUZ::COffset2D::CalcAllNodes")
    CDiagnostics clock;
    if (!m_pNodes)
        CreateField();
    for (int j = 0; j < m_iCellsV; ++j)
        for (int i = 0; i < m_iCellsU; ++i)
            CalcNodeValues(&Cell(i, j));
    clock.ShowClock("Time taken for node calculation = ");
    VUZ_FRAME_END
    return 0;
}

int COffset2D::CalcSegmentsAtValue(float value)
{
    VUZ_FRAME_BEGIN("VUZ::COffset2D::CalcSegmentsAtValue")
    m_fThreshold = value;
    // The level is set for the cell class as a whole, not for one cell, so it has to be set before
    // the first GetLines of a run.
    COffset2D_Cell::SetLevel(value);
    COffset2D_SegmentList segments;
    for (int j = 0; j < m_iCellsV; ++j)
        for (int i = 0; i < m_iCellsU; ++i)
            Cell(i, j).GetLines(&segments);
    FreeResult();
    if (segments.Count() > 0) {
        // Entries 2k and 2k + 1 are the two ends of segment k, in grid order; neighbouring pairs
        // need not touch.
        Alloc1D(m_pResult, 2 * segments.Count());
        for (const COffset2D_Segment* s = segments.GetHead(); s; s = s->m_pNext) {
            m_pResult[m_iNumResult++] = s->m_First;
            m_pResult[m_iNumResult++] = s->m_Second;
        }
    }
    VUZ_FRAME_END
    return 0;
}

void COffset2D::GetStartCell(COffset2D_Cell** out)
{
    *out = nullptr;
    if (m_iCellsU <= 0 || m_iCellsV <= 0)
        return;
    int i = static_cast<int>((m_SeedPoint.u - m_fMinU) / m_fCellSize);
    int j = static_cast<int>((m_SeedPoint.v - m_fMinV) / m_fCellSize);
    // A seed outside the field starts from the nearest edge cell.
    i = i < 0 ? 0 : (i >= m_iCellsU ? m_iCellsU - 1 : i);
    j = j < 0 ? 0 : (j >= m_iCellsV ? m_iCellsV - 1 : j);
    int di = 0, dj = 0;
    switch (m_eSeedDir) {
    case SEED_POS_U: di = 1; break;
    case SEED_NEG_U: di = -1; break;
    case SEED_POS_V: dj = 1; break;
    case SEED_NEG_V: dj = -1; break;
    default: return;
    }
    for (; i >= 0 && i < m_iCellsU && j >= 0 && j < m_iCellsV; i += di, j += dj) {
        COffset2D_Cell* c = &Cell(i, j);
        // Distances are worked out only for the cells passed on the way; the first border cell
        // ends the walk, and leaving the grid leaves the output null.
        CalcNodeValues(c);
        if (c->m_bBorder) {
            *out = c;
            return;
        }
    }
}

int COffset2D::CreateOffset()
{
    int result = 0;
    VUZ_FRAME_BEGIN("VUZ::COffset2D::CreateOffset")
    CDiagnostics clock;
    if (!m_pNodes)
        CreateField();
    // Flags from an earlier run would hide cells or mark wrong ones. The distances may stay, since
    // they don't depend on the threshold.
    for (int c = 0; c < m_iCellsU * m_iCellsV; ++c)
        m_pCells[c].m_bQueued = m_pCells[c].m_bBorder = false;
    COffset2D_Cell* start = nullptr;
    GetStartCell(&start);
    if (!start) {
        Output.Warning("No start cell found in 2D offset routine");
        return 1;
    }
    COffset2D_Cell::SetLevel(m_fThreshold);
    COffset2D_SegmentList segments;
    CZPK_Array<COffset2D_Cell*> stack;
    stack.PushBack(start);
    // The start cell does not come through PushNeighbours, so it is flagged as queued here.
    start->m_bQueued = true;
    while (stack.Count() > 0) {
        COffset2D_Cell* c = stack[stack.Count() - 1];
        stack.PopBack();
        // Has to come before the border test, which depends on the flag set here. Cells off the
        // border add neither lines nor neighbours, so the search stays in a narrow band along the
        // contour.
        CalcNodeValues(c);
        if (!c->IsBorder())
            continue;
        c->PushNeighbours(&stack);
        c->GetLines(&segments);
    }
    SortLineSegments(segments);
    clock.ShowClock("Time taken for 2D offset = ");
    VUZ_FRAME_END
    return result;
}

// Joins segments end to end into one chain, growing it at both ends until it closes or nothing
// fits. For AB, BC, CA the chain goes B A, then C B A, then A C B A: a closed contour holds its
// starting point twice. Segments left over when it closes are not used.
void COffset2D::SortLineSegments(COffset2D_SegmentList& segments)
{
    FreeResult();
    std::vector<const COffset2D_Segment*> rest;
    for (const COffset2D_Segment* s = segments.GetHead(); s; s = s->m_pNext)
        rest.push_back(s);
    if (rest.empty())
        return;
    // Ends join only when both coordinates are exactly equal; a difference in the last digit keeps
    // them apart.
    auto same = [](const CPoint2f& a, const CPoint2f& b) { return a.u == b.u && a.v == b.v; };
    std::deque<CPoint2f> chain;
    chain.push_front(rest.front()->m_First);
    chain.push_front(rest.front()->m_Second);
    rest.erase(rest.begin());
    while (!rest.empty()) {
        if (same(chain.front(), chain.back()))
            break;
        bool taken = false;
        for (std::size_t k = 0; k < rest.size() && !taken; ++k) {
            const COffset2D_Segment* s = rest[k];
            taken = true;
            if (same(s->m_First, chain.front()))
                chain.push_front(s->m_Second);
            else if (same(s->m_Second, chain.front()))
                chain.push_front(s->m_First);
            else if (same(s->m_First, chain.back()))
                chain.push_back(s->m_Second);
            else if (same(s->m_Second, chain.back()))
                chain.push_back(s->m_First);
            else
                taken = false;
            // The erase shifts the later entries, but taken also ends the loop, so the index is
            // not used again.
            if (taken)
                rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
        }
        if (!taken)
            break; // an open chain: nothing more joins it
    }
    // The contour ran off the grid's edge.
    if (!same(chain.front(), chain.back()))
        Output.Warning("2D offset contour is not closed");
    Alloc1D(m_pResult, static_cast<int>(chain.size()));
    for (const CPoint2f& p : chain)
        m_pResult[m_iNumResult++] = p;
}

void COffset2D::GetPolyPoints(CPointSet_Section* section) const
{
    for (int i = 0; i < m_iNumResult; ++i)
        section->AddPoint(CPoint3f(m_pResult[i].u, m_pResult[i].v, 0.0f));
}

void COffset2D::Offset2D(const CPointSet& ptsToOffset, float threshold, CPointSet* pProfileOffsettedPts)
{
    static constexpr const char* kFunc = "VUZ::COffset2D::Offset2D";
    VUZ_FRAME_BEGIN(kFunc)
    if (ptsToOffset.GetNumPts() <= 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "ptsToOffset", "No points in pointset");
    const float lo = 0.000001f, hi = 1000000000.0f;
    if (!IsBetween(&threshold, &lo, &hi))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "threshold", "Parameter out of range");
    if (!pProfileOffsettedPts)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "pProfileOffsettedPts", "Null Pointer");
    if (!IsPointSetObject(pProfileOffsettedPts))
        VUZ_THROW_P(ZPK_INVALID_POINTER, kFunc, "pProfileOffsettedPts", "Invalid Pointer");
    CPointSet& src = const_cast<CPointSet&>(ptsToOffset); // the extent queries only read
    const CPoint3f mn = src.GetMin(), mx = src.GetMax(), com = src.GetCenMass();
    const float t2 = 2.0f * threshold;
    std::vector<CPoint3f> profile;
    for (int s = 0; s < ptsToOffset.GetNumSec(); ++s) {
        const CPointSet_Section& sec = ptsToOffset.GetSection(s);
        for (int i = 0; i < sec.GetNumPts(); ++i)
            profile.push_back(sec.get_Pts(i));
    }
    // This extra point stretches the grid so that the seed, two thresholds left of the profile,
    // lies inside it. It is at least 2.8 thresholds from the profile points, so its own circle
    // stays a separate contour, and the walk at the centroid's height passes below it.
    profile.emplace_back(mn.x - t2, mx.y + t2, com.z);
    AddPoints(static_cast<int>(profile.size()), profile.data());
    SetSeedPoint(CPoint2f(mn.x - t2, com.y));
    SetSeedDir(SEED_POS_U);
    SetThreshold(threshold);
    // Setting the cell size also frees any earlier grid, so CreateOffset builds a new one around
    // these points. The seed is then about 7.5 cells from the left edge, in cell 7.
    SetCellSize(threshold * 0.2f);
    CreateOffset();
    CPointSet_Section section;
    GetPolyPoints(&section);
    // The source has been read in full by now, so the output may be the same set.
    pProfileOffsettedPts->Reset();
    pProfileOffsettedPts->Modify.AddSection(section, nullptr);
    VUZ_FRAME_END
}

void COffset2D::Offset2D(const CPointSet& ptsToOffset, float threshold, const CPoint3f& direction,
                         CPointSet* pProfileOffsettedPts)
{
    // Works in a local object, so this object's own settings, grid and result stay as they are.
    VUZ_FRAME_BEGIN("VUZ::COffset2D::Offset2D")
    COffset2D local;
    if (direction == CPoint3f::PosZ()) {
        local.Offset2D(ptsToOffset, threshold, pProfileOffsettedPts);
        return;
    }
    Working<CPointSet> work;
    *work = ptsToOffset;
    CPoint3f dir = direction;
    dir.Normalise();
    CMatrix4 r;
    // The planar routine drops z, so the copy is turned to bring the direction onto +Z first.
    CQuaternion(dir, CPoint3f::PosZ()).ConvertToMatrix(&r);
    work->Transform(r);
    local.Offset2D(*work, threshold, pProfileOffsettedPts);
    // The contour comes back at z = 0 of the turned frame, so it ends up in the plane through the
    // origin square to the direction, without the profile's depth. A null output has already
    // thrown in the call above.
    pProfileOffsettedPts->Transform(r.GetInverted());
    VUZ_FRAME_END
}

} // namespace VUZ
