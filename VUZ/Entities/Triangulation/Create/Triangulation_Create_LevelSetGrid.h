// A second level-set builder for several inputs at once: a cubic cell grid over the inputs' box
// widened by twice the offset, grown from a seed cell by a constructor that supplies the node
// values (unsigned distance to point sets, or signed distance to triangulations).
#pragma once

#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_LevelSetCell.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <memory>
#include <vector>

namespace VUZ {

class CEntity;
class CPointSet;
class CTriangle;
class CTriangulation;
class CClosestPointVector;

class VUZ_API CLevelSetCellGrid {
public:
    CLevelSetCellGrid(double offset, double cellSize);
    ~CLevelSetCellGrid();
    CLevelSetCellGrid(const CLevelSetCellGrid&) = delete;
    CLevelSetCellGrid& operator=(const CLevelSetCellGrid&) = delete;

    void ExtendBounds(const CPoint3d& minimum, const CPoint3d& maximum);
    // Builds the grid on the first call only. Bounds never extended: ZPK_INVALID_PARAMETER "Level set bounds
    // are not set."; cell size <= 0, not a number, or too many cells: ZPK_PARAMETER_OUT_OF_RANGE "cell_size".
    void Initialise();
    // Sets the border flag when the cell's evaluated values lie on both sides of the offset.
    void MarkBorderCell(CLevelSetCellNew* cell) const;
    // Element (count_y z + y) count_x + x; out of range: the array's ZPK_INDEX_OUT_OF_RANGE.
    CLevelSetCellNew* GetCell(unsigned int x, unsigned int y, unsigned int z) const;
    // The triangles of every cell whose eight nodes are evaluated, merged into the output.
    void CreateTriangulation(CTriangulation* output) const;

    double GetOffset() const { return m_dOffset; }
    double GetCellSize() const { return m_dCellSize; }
    unsigned int GetCellCount(int axis) const { return m_uCells[axis]; }
    const CPoint3d& GetMin() const { return m_Min; }
    const CPoint3d& GetMax() const { return m_Max; }
    bool IsInitialised() const { return m_bInitialised; }

private:
    void Clear();

    bool m_bInitialised = false;
    CZPK_Array<CLevelSetCellNew*> m_Cells;
    CZPK_Array<CLevelSetNodeNew*> m_Nodes;
    double m_dCellSize;
    double m_dOffset;
    unsigned int m_uCells[3] = {0, 0, 0};
    CPoint3d m_Min;
    CPoint3d m_Max;
};

// Grows the evaluated region from the seed cell; the subclass gives the node values. Destroyed
// through its own type.
class VUZ_API CLevelSetConstructor {
public:
    virtual void SetBounds(CLevelSetCellGrid* grid) = 0;
    virtual void EvaluateNodes(CLevelSetCellNew* cell) = 0;
    // Nothing on a null or uninitialised grid; the warning "No start cell found for given seed"
    // when no ring cell is crossed.
    virtual void Construct(CLevelSetCellGrid* grid);
    virtual void Reserved(void*) {}

    void SetSeedPoint(const CPoint3d& seed) { m_Seed = seed; }

protected:
    CLevelSetConstructor();
    ~CLevelSetConstructor();
    CLevelSetConstructor(const CLevelSetConstructor&) = delete;
    CLevelSetConstructor& operator=(const CLevelSetConstructor&) = delete;
    // Grows the box over the inputs' extents and hands it to the grid.
    void ExtendOver(CLevelSetCellGrid* grid);

    CPoint3d m_Min;
    CPoint3d m_Max;
    CPoint3d m_Seed;
    CZPK_Array<CEntity*> m_Inputs;
    std::vector<std::unique_ptr<CClosestPointVector>> m_Search; // per input; null for no points
};

// Node value: the distance to the nearest point of any input's first section.
class VUZ_API CLevelSetConstructor_PointSet : public CLevelSetConstructor {
public:
    CLevelSetConstructor_PointSet();
    ~CLevelSetConstructor_PointSet();
    void AddPointSet(CPointSet* points);
    void SetBounds(CLevelSetCellGrid* grid) override;
    void EvaluateNodes(CLevelSetCellNew* cell) override;
};

// Node value: the signed distance to the nearest triangle of any input (positive on the normals'
// side); with no inputs it stays 1e9.
class VUZ_API CLevelSetConstructor_Tris : public CLevelSetConstructor {
public:
    CLevelSetConstructor_Tris();
    ~CLevelSetConstructor_Tris();
    void AddTriangulation(CTriangulation* tris);
    void SetBounds(CLevelSetCellGrid* grid) override;
    void EvaluateNodes(CLevelSetCellNew* cell) override;

    // The triangle at the point nearest p preferred as the node value's source: foot inside the
    // triangle first, then the nearer; null with distance 1e9 when there is none.
    const CTriangle* FindClosestTriangle(int input, const CPoint3f& p, double* distance, bool* inside) const;
};

} // namespace VUZ
