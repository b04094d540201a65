// The offset of a planar profile in XY: the contour at which the distance to the nearest profile
// point equals the threshold, sampled on a square grid, walked from a start cell through the band of
// crossed cells and chained into one polygon.
#pragma once

#include "VUZ/Entities/PointSet/Create/PointSet_Create_Offset2D_Cell.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CPointSet;
class CPointSet_Section;

class VUZ_API COffset2D {
public:
    enum e_find_seed_dir : int { SEED_POS_U = 0, SEED_NEG_U = 1, SEED_POS_V = 2, SEED_NEG_V = 3 };

    COffset2D() {}
    ~COffset2D();
    COffset2D(const COffset2D&) = delete;
    // Takes the settings (threshold, cell size, seed point and direction); frees this object's grid
    // and result and keeps its own profile, so no two objects share an array.
    COffset2D& operator=(const COffset2D& other);

    void SetThreshold(float threshold) { m_fThreshold = threshold; }
    void SetSeedPoint(CPoint2f seed) { m_SeedPoint = seed; }
    void SetSeedDir(e_find_seed_dir dir) { m_eSeedDir = dir; }
    // Frees the grid (rebuilt on next use).
    void SetCellSize(float size);
    float GetThreshold() const { return m_fThreshold; }
    float GetCellSize() const { return m_fCellSize; }

    // The profile becomes a copy of the points (z dropped).
    void AddPoints(int count, const CPoint2f* points);
    void AddPoints(int count, const CPoint3f* points);

    // Every node of the grid (built when missing); returns 0.
    int CalcAllNodes();
    // The unordered segments of the whole grid at the value, two result points each; returns 0.
    int CalcSegmentsAtValue(float value);
    // The ordered polygon at the threshold; 1 with the warning "No start cell found in 2D offset
    // routine" when the search from the seed meets no crossed cell, the result left as it was.
    int CreateOffset();
    // Appends the result points as (u, v, 0).
    void GetPolyPoints(CPointSet_Section* section) const;
    // The same, after CalcSegmentsAtValue: the segments as point pairs.
    void GetPointPairs(CPointSet_Section* section) const { GetPolyPoints(section); }
    e_find_seed_dir GetSeedDir() const { return m_eSeedDir; }
    CPoint2f GetSeedPoint() const { return m_SeedPoint; }
    float GetMinU() const { return m_fMinU; }
    float GetMinV() const { return m_fMinV; }

    int GetNumResultPts() const { return m_iNumResult; }
    const CPoint2f* GetResultPts() const { return m_pResult; }

    // Offsets the points in XY outwards by the threshold into one section of the output. No
    // points: ZPK_INVALID_PARAMETER "ptsToOffset"; threshold outside [0.000001, 1e9]: ZPK_PARAMETER_OUT_OF_RANGE "threshold"; null
    // or not a point set: ZPK_NULL_PARAMETER / ZPK_INVALID_POINTER "pProfileOffsettedPts".
    void Offset2D(const CPointSet& ptsToOffset, float threshold, CPointSet* pProfileOffsettedPts);
    // The same in the plane through the origin normal to the direction, on a local object.
    void Offset2D(const CPointSet& ptsToOffset, float threshold, const CPoint3f& direction,
                  CPointSet* pProfileOffsettedPts);

private:
    void CreateField();
    void FreeGrid();
    void FreeResult();
    void CalcNodeValues(COffset2D_Cell* cell);
    void GetStartCell(COffset2D_Cell** out);
    void SortLineSegments(COffset2D_SegmentList& segments);
    COffset2D_Node& Node(int i, int j) { return m_pNodes[i * m_iNodesV + j]; }
    COffset2D_Cell& Cell(int i, int j) { return m_pCells[i * m_iCellsV + j]; }

    float m_fThreshold = 0.5f;
    float m_fCellSize = 0.1f;
    float m_fMinU = 0.0f, m_fMinV = 0.0f, m_fMaxU = 0.0f, m_fMaxV = 0.0f;
    float m_fWidth = 0.0f, m_fHeight = 0.0f;
    int m_iNodesU = 0, m_iNodesV = 0;
    int m_iCellsU = 0, m_iCellsV = 0;
    int m_iNumProfile = 0;
    CPoint2f* m_pProfile = nullptr;
    CPoint2f m_SeedPoint;
    COffset2D_Node* m_pNodes = nullptr;
    COffset2D_Cell* m_pCells = nullptr;
    int m_iNumResult = 0;
    CPoint2f* m_pResult = nullptr;
    e_find_seed_dir m_eSeedDir = SEED_NEG_V;
};

} // namespace VUZ
