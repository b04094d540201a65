/*
 * Copies a point cloud into a flat array, sorts the copies into a regular grid of boxes and links
 * each box to its occupied neighbours. FindBoundingBox has to come before MainSubDivide, because
 * box sizes and indexes are measured from the stored corners. A box is created when the first
 * point falls into its cell, and the later passes change the boxes in place through ForEachBox.
 * ResetArray gives up boxes and grid but keeps the cloud, so the subdivision can be built again.
 */
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_OffsetBoxes.h"

#include "VUZ/Containers/SubDivision.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"

#include <cmath>

namespace VUZ {

namespace {

// Both the first room and the growth step of a box's point array; MainSubDivide grows the array at
// multiples of this count, so the two must stay equal.
constexpr int kBoxStep = 10;
// Padded cells a grid may hold: beyond this the pointer block alone would not fit an int count.
constexpr double kMaxCells = 2147483647.0;

void FreeBox(CBoxes* box)
{
    if (box->m_pPts)
        Free1D(box->m_pPts);
    if (box->m_pNeighbours)
        Free1D(box->m_pNeighbours);
    delete box;
}

} // namespace

CSurface::CSurface(const CPointSet* points)
{
    static constexpr const char* kFunc = "VUZ::CSurface::CSurface";
    VUZ_FRAME_BEGIN(kFunc)
    if (!points)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "points", "Null Pointer");
    const int n = points->GetNumPts();
    if (n > 0) {
        Alloc1D(m_pPts, n);
        int w = 0;
        for (int s = 0; s < points->GetNumSec(); ++s) {
            const CPointSet_Section& sec = points->GetSection(s);
            const CPoint3f* p = sec.get_Pts();
            // The bound on w keeps the copy inside the array should the sections hold more points
            // than the total; the count stored afterwards is what was really copied.
            for (int i = 0; i < sec.GetNumPts() && w < n; ++i)
                m_pPts[w++].RawSet(p[i]);
        }
        m_iNumPts = w;
    }
    VUZ_FRAME_END
}

CSurface::~CSurface()
{
    ResetArray();
    if (m_pPts)
        Free1D(m_pPts);
}

// The cell is read before f runs, so f may clear the cell and free the box, as ResetArray does.
// The loop limits must still be those of the current grid.
template <class F>
void CSurface::ForEachBox(F&& f) const
{
    if (!m_pGrid)
        return;
    for (int k = 0; k < m_iNum[2]; ++k)
        for (int j = 0; j < m_iNum[1]; ++j)
            for (int i = 0; i < m_iNum[0]; ++i)
                if (CBoxes* b = (*m_pGrid)(i, j, k))
                    f(b);
}

CBoxes* CSurface::GetBox(int i, int j, int k) const { return m_pGrid ? m_pGrid->Get(i, j, k) : nullptr; }

void CSurface::FindBoundingBox()
{
    CDiagnostics clock;
    if (m_iNumPts > 0) {
        m_Min.RawSet(m_pPts[0]);
        m_Max.RawSet(m_pPts[0]);
    } else {
        m_Min.RawSet(CPoint3f());
        m_Max.RawSet(CPoint3f());
    }
    // Both corners start from a real point, so a value below the minimum cannot also lie above the
    // maximum, and the else is enough.
    for (int i = m_iNumPts - 1; i >= 0; --i)
        for (int a = 0; a < 3; ++a) {
            const float c = m_pPts[i].v(a);
            if (c < m_Min.v(a))
                m_Min.v(a) = c;
            else if (c > m_Max.v(a))
                m_Max.v(a) = c;
        }
    clock.ShowClock("Time taken finding bounding box = ");
    Output.DebugOut("min_x=%f, min_y=%f, min_z=%f", m_Min.x, m_Min.y, m_Min.z);
    Output.DebugOut("max_x=%f, max_y=%f, max_z=%f", m_Max.x, m_Max.y, m_Max.z);
}

void CSurface::ExpandBoundingBox(float d)
{
    m_Min.Set(m_Min.x - d, m_Min.y - d, m_Min.z - d);
    m_Max.Set(m_Max.x + d, m_Max.y + d, m_Max.z + d);
}

void CSurface::MainSubDivide()
{
    static constexpr const char* kFunc = "VUZ::CSurface::MainSubDivide";
    VUZ_FRAME_BEGIN(kFunc)
    CDiagnostics clock;
    // The old boxes must go before m_iNum changes, since ResetArray finds them through these
    // counts.
    ResetArray();
    const float side = m_fBoxFactor * m_fRangeResolution;
    double cells = 1.0;
    for (int a = 0; a < 3; ++a) {
        const float e = m_Max.v(a) - m_Min.v(a);
        // A side or an extent of 0 (or one that is not a number) leaves one box of the whole extent.
        const double n = (side > 0.0f && e > 0.0f) ? std::trunc(static_cast<double>(e / side + 1.0f)) : 1.0;
        if (!(n >= 1.0 && n < kMaxCells))
            VUZ_THROW_P(ZPK_ALLOCATION_FAILURE, kFunc, "", "Unable to allocate enough memory");
        m_iNum[a] = static_cast<int>(n);
        // With factor 3 and resolution 0.5 the side is 1.5; an extent of 10 gives trunc(7.67) = 7
        // boxes of about 1.43, so boxes come out no longer than the side.
        m_fInc[a] = e > 0.0f ? e / static_cast<float>(m_iNum[a]) : 0.0f;
        m_iPadded[a] = m_iNum[a] + 2;
        cells *= m_iPadded[a];
    }
    Output.DebugOut("boxes x=%d, y=%d, z=%d", m_iNum[0], m_iNum[1], m_iNum[2]);
    Output.DebugOut("max-min x=%f, y=%f, z=%f", m_Max.x - m_Min.x, m_Max.y - m_Min.y, m_Max.z - m_Min.z);
    Output.DebugOut("inc x=%f, y=%f, z=%f", m_fInc[0], m_fInc[1], m_fInc[2]);
    if (!(cells < kMaxCells))
        VUZ_THROW_P(ZPK_ALLOCATION_FAILURE, kFunc, "", "Unable to allocate enough memory");
    try {
        m_pGrid = new CSubDivision<CBoxes>(m_iNum[0], m_iNum[1], m_iNum[2]);
    } catch (...) {
        m_pGrid = nullptr;
        VUZ_THROW_P(ZPK_ALLOCATION_FAILURE, kFunc, "", "Unable to allocate enough memory");
    }

    for (int p = m_iNumPts - 1; p >= 0; --p) {
        const CPoint3f& pt = m_pPts[p];
        int idx[3];
        for (int a = 0; a < 3; ++a) {
            int c = m_fInc[a] > 0.0f ? static_cast<int>((pt.v(a) - m_Min.v(a)) / m_fInc[a]) : 0;
            // A point on the maximum face divides to n itself: an extent of 3 in 3 boxes gives
            // index 3, which is moved to box 2.
            if (c == m_iNum[a])
                c = m_iNum[a] - 1;
            idx[a] = c;
        }
        CBoxes*& cell = (*m_pGrid)(idx[0], idx[1], idx[2]);
        if (!cell) {
            CBoxes* b = new CBoxes();
            b->m_pOwner = this;
            b->m_Centre.Set(m_Min.x + (idx[0] + 0.5f) * m_fInc[0], m_Min.y + (idx[1] + 0.5f) * m_fInc[1],
                            m_Min.z + (idx[2] + 0.5f) * m_fInc[2]);
            b->m_i = idx[0];
            b->m_j = idx[1];
            b->m_k = idx[2];
            // The box enters the grid only once its array exists; until then nothing else owns it,
            // so a failure has to delete it here.
            try {
                Alloc1D(b->m_pPts, kBoxStep);
            } catch (...) {
                delete b;
                throw;
            }
            cell = b;
        }
        CBoxes* b = cell;
        // A free slot is waiting here because the array grows right after the write that fills it,
        // from 10 to 20 at the tenth point.
        b->m_pPts[b->m_iNumPts].RawSet(pt);
        ++b->m_iNumPts;
        if (b->m_iNumPts % kBoxStep == 0)
            Realloc1D(b->m_pPts, b->m_iNumPts, b->m_iNumPts + kBoxStep);
    }
    clock.ShowClock("Time taken categorising points = ");
    Output.DebugOut("Number of sub boxes = %d", m_iNum[0] * m_iNum[1] * m_iNum[2]);
    VUZ_FRAME_END
}

// Boxes are made for a point and RemoveIdenticalPoints keeps index 0, so m_pPts[0] exists and the
// divisor is not zero. Repeated points still present weigh in the mean.
void CSurface::CalculateCentreOfMass()
{
    ForEachBox([](CBoxes* b) {
        if (b->m_iNumPts < 2) {
            b->m_CentreOfMass = b->m_pPts[0];
            return;
        }
        double s[3] = {0.0, 0.0, 0.0};
        for (int i = 0; i < b->m_iNumPts; ++i)
            for (int a = 0; a < 3; ++a)
                s[a] += b->m_pPts[i].v(a);
        b->m_CentreOfMass.Set(static_cast<float>(s[0] / b->m_iNumPts), static_cast<float>(s[1] / b->m_iNumPts),
                              static_cast<float>(s[2] / b->m_iNumPts));
    });
}

void CSurface::ConnectMainSubDivision()
{
    static constexpr const char* kFunc = "VUZ::CSurface::ConnectMainSubDivision";
    VUZ_FRAME_BEGIN(kFunc)
    CDiagnostics clock;
    const CSubDivision<CBoxes>& grid = *m_pGrid;
    ForEachBox([&grid](CBoxes* b) {
        if (b->m_pNeighbours)
            Free1D(b->m_pNeighbours);
        b->m_iNumNeighbours = 0;
        // Counted first so that the list is one block; the order is dk, dj, di, innermost last.
        int count = 0;
        // Both passes apply the same test, so the second writes exactly count entries; an isolated
        // box keeps a null list.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                if (count == 0)
                    break;
                Alloc1D(b->m_pNeighbours, count);
            }
            for (int dk = -1; dk <= 1; ++dk)
                for (int dj = -1; dj <= 1; ++dj)
                    for (int di = -1; di <= 1; ++di) {
                        // A box at index 0 asks for -1 here, so the lookup depends on the grid's
                        // padding of one cell per side.
                        CBoxes* n = grid(b->m_i + di, b->m_j + dj, b->m_k + dk);
                        if (!n || n == b)
                            continue;
                        if (pass == 0)
                            ++count;
                        else
                            b->m_pNeighbours[b->m_iNumNeighbours++].box = n;
                    }
        }
    });
    clock.ShowClock("Finding main connections took ");
    VUZ_FRAME_END
}

// Equal coordinates lead to the same cell, so comparing within a box is enough. The surface's own
// point array and count stay unchanged.
void CSurface::RemoveIdenticalPoints()
{
    CDiagnostics clock;
    ForEachBox([](CBoxes* b) {
        // Going down means everything above i is already checked, so closing the gap skips
        // nothing: A, B, A loses index 2 and leaves A, B.
        for (int i = b->m_iNumPts - 1; i > 0; --i) {
            const CPoint3f p = b->m_pPts[i];
            bool repeated = false;
            for (int j = 0; j < i && !repeated; ++j)
                repeated = b->m_pPts[j] == p;
            if (!repeated)
                continue;
            Output.DebugOut("Removing identical point x=%f, y=%f, z=%f", p.x, p.y, p.z);
            for (int m = i; m + 1 < b->m_iNumPts; ++m)
                b->m_pPts[m].RawSet(b->m_pPts[m + 1]);
            --b->m_iNumPts;
        }
    });
    clock.ShowClock("Checking for indentical points = ");
}

void CSurface::ResetArray()
{
    if (!m_pGrid)
        return;
    // The cell is cleared first because its indexes are read from the box that is freed next.
    ForEachBox([this](CBoxes* b) {
        (*m_pGrid)(b->m_i, b->m_j, b->m_k) = nullptr;
        FreeBox(b);
    });
    delete m_pGrid;
    m_pGrid = nullptr;
}

} // namespace VUZ
