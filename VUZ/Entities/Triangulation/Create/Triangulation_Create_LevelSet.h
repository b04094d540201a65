// A surface at a fixed distance from the points of a one-section point set: the distance field is
// sampled on a cell grid over the set's box, flooded from the cell nearest a seed across crossed
// faces, and polygonised cell by cell; termination vectors cut the flood at half-spaces.
#pragma once

#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_LevelSetCell.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <cstdint>

namespace VUZ {

class CPointSet;
class CTriangulation;
class CClosestPointVector;

class VUZ_API CTrisLevelSet {
public:
    // Other than one section: ZPK_INVALID_PARAMETER "Multi-section pointset.".
    explicit CTrisLevelSet(const CPointSet& points);
    ~CTrisLevelSet();
    CTrisLevelSet(const CTrisLevelSet&) = delete;
    CTrisLevelSet& operator=(const CTrisLevelSet&) = delete;

    void SetThreshold(float threshold) { m_fThreshold = threshold; }
    void SetCellSize(float size) { m_fCellSize = size; }
    void SetSeedPoint(CPoint3f seed) { m_SeedPoint = seed; }
    // Keeps the half-space the direction points to (boundary included); a zero direction keeps all.
    void SetTermVector(CPoint3f point, CPoint3f direction);
    // Library-wide: every level-set object calls it for each triangle.
    static void SetProgressCallback(int (*callback)(Point3f, Point3f, Point3f));

    // Extent, counts and spacing. Cell size <= 0 or not a number, or more than INT32_MAX cells:
    // ZPK_PARAMETER_OUT_OF_RANGE "cell_size"; fewer than two nodes on an axis: ZPK_INVALID_PARAMETER. Nothing set on refusal.
    void CalcIndexes();
    // 32 bytes a node and 96 a cell.
    uint64_t GetApproxMemUsage();
    // 0, or 1 with the warning "No start cell found from seed point" (output untouched). Null or
    // not a triangulation: ZPK_NULL_PARAMETER / ZPK_INVALID_POINTER "pRetTris", before any work.
    int Construct(CTriangulation* pRetTris);

    int GetCellCount(int axis) const { return m_iCells[axis]; }
    int GetNodeCount(int axis) const { return m_iNodes[axis]; }

private:
    void Initialise();
    void FreeGrids();
    int CreateField();
    void GetStartCell(CLevelSetCell** out);
    bool CheckCellValid(const CLevelSetCell* cell) const;

    CLevelSetNode*** m_pNodes = nullptr;
    CLevelSetCell*** m_pCells = nullptr;
    int m_iNodes[3] = {0, 0, 0};
    int m_iCells[3] = {0, 0, 0};
    float m_fThreshold = 0.0f;
    float m_fCellSize = 0.0f;
    float m_fMin[3] = {0.0f, 0.0f, 0.0f};
    float m_fMax[3] = {0.0f, 0.0f, 0.0f};
    float m_fSpacing[3] = {0.0f, 0.0f, 0.0f};
    CPoint3f m_SeedPoint;
    CClosestPointVector* m_pSearch = nullptr;
    const CPointSet* m_pPointSet = nullptr;
    CZPK_Array<CPoint3f> m_TermVectors;
};

} // namespace VUZ
