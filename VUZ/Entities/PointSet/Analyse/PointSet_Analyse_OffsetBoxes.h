// The box subdivision of a point cloud that the offset search walks: every point copied into one
// level of equal boxes, a box only where a point falls, each box knowing its non-empty neighbours
// among the 26 cells around it.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CPointSet;
class CSurface;
struct CBoxes;
template <class T>
class CSubDivision;

// One neighbour of a box.
struct VUZ_API sBoxNeighbour {
    CBoxes* box;
};

// One occupied box. Lives in memory only; copies are field by field (they share the arrays).
struct VUZ_API CBoxes {
    CBoxes() : m_Centre(), m_CentreOfMass() {}

    CSurface* m_pOwner = nullptr;
    int m_iNumPts = 0;
    CBoxes* m_pSearchLink = nullptr; // free for the offset search
    CPoint3f* m_pPts = nullptr;      // room in steps of 10
    CPoint3f m_Centre;               // centre of the box's grid cell
    CPoint3f m_CentreOfMass;
    int m_i = 0, m_j = 0, m_k = 0;
    int m_iNumNeighbours = 0;
    sBoxNeighbour* m_pNeighbours = nullptr;
    bool m_bVisited = false; // set only during an offset query
};

class VUZ_API CSurface {
public:
    // Copies every point, section after section. Null: ZPK_NULL_PARAMETER "points".
    explicit CSurface(const CPointSet* points);
    ~CSurface();
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    void SetRangeResolution(float resolution) { m_fRangeResolution = resolution; }
    void FindBoundingBox();
    void ExpandBoundingBox(float d);
    // Box side = box factor x range resolution; per axis n = trunc(extent / side + 1) boxes. A side
    // or an extent of 0 gives one box along that axis. A grid that cannot be had: ZPK_ALLOCATION_FAILURE "Unable
    // to allocate enough memory", no boxes.
    void MainSubDivide();
    void CalculateCentreOfMass();
    void ConnectMainSubDivision();
    void RemoveIdenticalPoints();
    // Frees every box and the grid.
    void ResetArray();

    int GetNumPts() const { return m_iNumPts; }
    const CPoint3f* GetPts() const { return m_pPts; }
    const CPoint3f& GetMin() const { return m_Min; }
    const CPoint3f& GetMax() const { return m_Max; }
    float GetInc(int axis) const { return m_fInc[axis]; }
    int GetNumBoxes(int axis) const { return m_iNum[axis]; }
    int GetNumPadded(int axis) const { return m_iPadded[axis]; }
    float GetRangeResolution() const { return m_fRangeResolution; }
    float GetBoxFactor() const { return m_fBoxFactor; }
    // Null before MainSubDivide.
    CSubDivision<CBoxes>* GetGrid() const { return m_pGrid; }
    // The box of cell (i, j, k), -1 ... n per axis; null when empty, outside or without a grid.
    CBoxes* GetBox(int i, int j, int k) const;

private:
    template <class F>
    void ForEachBox(F&& f) const;

    float m_fRangeResolution = 0.0f;
    CSubDivision<CBoxes>* m_pGrid = nullptr;
    int m_iNumPts = 0;
    CPoint3f* m_pPts = nullptr;
    int m_iPadded[3] = {0, 0, 0};
    int m_iNum[3] = {0, 0, 0};
    CPoint3f m_Min;
    CPoint3f m_Max;
    float m_fInc[3] = {0.0f, 0.0f, 0.0f};
    float m_fBoxFactor = 3.0f;
};

} // namespace VUZ
