// The cubes of a sampled level-set field: corner c = 4 dx + 2 dy + dz, neighbours -x, -y, -z, +x, +y,
// +z. A node is inside when its value is at or below the level; 1e9 marks a value not yet evaluated.
// A crossed cube is cut into six tetrahedra that yield the surface's triangles (marching
// tetrahedra), and the crossed faces hand on the cubes to visit next.
//
// Two variants: CLevelSetCellNew (double positions, values set by its grid's constructor, triangles
// into a caller-owned list) and CLevelSetCell (float positions, values from one point section, moved
// off the level; triangles to a per-thread sink and a library-wide callback).
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CTriangle;
class CClosestPointVector;
class CPointSet_Section;
class CTriangulationConstruction;
class CLevelSetCellNew;
class CLevelSetCell;

// The six tetrahedra of a cube as corner numbers; all of volume 1/6 and of one orientation, opposite
// faces cut along parallel diagonals so that neighbouring cubes meet face to face.
extern VUZ_API const int kLevelSetTetrahedra[6][4];
// Corners of the face shared with neighbour n (-x, -y, -z, +x, +y, +z).
extern VUZ_API const int kLevelSetFaces[6][4];
// Edges of a tetrahedron: E01, E02, E03, E12, E13, E23 as corner pairs.
extern VUZ_API const int kLevelSetTetEdges[6][2];
// Per case k = 8 [T0 in] + 4 [T1 in] + 2 [T2 in] + [T3 in]: the count of triangles and their
// corners as edge numbers of kLevelSetTetEdges. Their right-hand normals face the inside corners.
struct VUZ_API sLevelSetTetCase {
    int count;
    int tris[2][3];
};
extern VUZ_API const sLevelSetTetCase kLevelSetTetCases[16];

class VUZ_API CLevelSetNodeNew {
public:
    CLevelSetNodeNew() : m_Position(0.0, 0.0, 0.0) {}

    double GetValue() const { return m_dValue; }
    void SetValue(double v) { m_dValue = v; }
    bool IsEvaluated() const { return m_bEvaluated; }
    bool SetEvaluated(bool e) { return m_bEvaluated = e; }
    // The triangle of the input mesh nearest to the node, when its evaluator records one.
    const CTriangle* GetClosestTriangle() const { return m_pClosestTriangle; }
    void SetClosestTriangle(const CTriangle* t) { m_pClosestTriangle = t; }

    CPoint3d m_Position;

private:
    const CTriangle* m_pClosestTriangle = nullptr;
    double m_dValue = 1.0e9;
    bool m_bEvaluated = false;
};

class VUZ_API CLevelSetCellNew {
public:
    CLevelSetCellNew() {}
    virtual ~CLevelSetCellNew() {}
    CLevelSetCellNew(const CLevelSetCellNew&) = default;
    CLevelSetCellNew& operator=(const CLevelSetCellNew&) = default;

    virtual bool SetBorder(bool border) { return m_bBorder = border; }
    bool IsBorder() const { return m_bBorder; }
    bool IsQueued() const { return m_bQueued; }
    void SetQueued(bool q) { m_bQueued = q; }
    // Null for a corner above 7.
    CLevelSetNodeNew* GetNode(unsigned int corner) const { return corner < 8 ? m_pNodes[corner] : nullptr; }
    void SetNode(unsigned int corner, CLevelSetNodeNew* node)
    {
        if (corner < 8)
            m_pNodes[corner] = node;
    }
    // Axis 0 ... 2 (x, y, z); other axes are ignored.
    void SetNeighbourMinus(int axis, CLevelSetCellNew* cell);
    void SetNeighbourPlus(int axis, CLevelSetCellNew* cell);
    CLevelSetCellNew* GetNeighbourMinus(int axis) const { return axis >= 0 && axis < 3 ? m_pMinus[axis] : nullptr; }
    CLevelSetCellNew* GetNeighbourPlus(int axis) const { return axis >= 0 && axis < 3 ? m_pPlus[axis] : nullptr; }

    // Edge: one end at or below the level, the other above; never with an unevaluated (1e9) end.
    static bool IsBorder(double level, double a, double b);
    // Face or tetrahedron: some value at or below the level and some above.
    static bool IsBorder(double level, double a, double b, double c, double d);
    // The level's crossing on the edge, from the lower-valued end (a on a tie).
    static CPoint3d CalcEdgePosition(const CLevelSetNodeNew* a, const CLevelSetNodeNew* b, double level);
    // A new triangle on three new corner points, appended to the list; the caller frees all four.
    // Null list: ZPK_NULL_PARAMETER "list".
    static void CreateTriangle(const CPoint3d& p1, const CPoint3d& p2, const CPoint3d& p3,
                               CZPK_Array<CTriangle*>* list);
    // The triangles of one tetrahedron; one with every corner on one side writes "Tetrahedra cell
    // triangle evaluation error" on the error channel and adds nothing.
    static void DumpTriangles(double level, CLevelSetNodeNew* const tet[4], CZPK_Array<CTriangle*>* list);
    void EvaluateTets(CZPK_Array<CTriangle*>* list, double level) const;
    // Queues the unqueued neighbours (-x, +x, -y, +y, -z, +z) whose shared face the level crosses.
    void PushNeighbours(double level, CZPK_Array<CLevelSetCellNew*>* list) const;

private:
    CLevelSetNodeNew* m_pNodes[8] = {};
    bool m_bBorder = false;
    bool m_bQueued = false;
    CLevelSetCellNew* m_pMinus[3] = {};
    CLevelSetCellNew* m_pPlus[3] = {};
};

// A corner of CLevelSetCell.
struct VUZ_API CLevelSetNode {
    CPoint3f m_Position;
    double m_dValue = 1.0e9;
    const CPoint3f* m_pNearest = nullptr; // nearest point of the data section
};

class VUZ_API CLevelSetCell {
public:
    using TriangleCallback = int (*)(Point3f, Point3f, Point3f);

    bool IsBorder() const { return m_bBorder; }
    bool IsBorder(double a, double b) const;
    bool IsBorder(double a, double b, double c, double d) const;
    CPoint3f CalcEdgePosition(const CLevelSetNode* a, const CLevelSetNode* b) const;
    // To the sink, then the callback.
    static void CreateTriangle(CPoint3f& p1, CPoint3f& p2, CPoint3f& p3);
    void DumpTriangles(CLevelSetNode* const tet[4]) const;
    void EvaluateTets() const;
    void PushNeighbours(CZPK_Array<CLevelSetCell*>* list) const;
    // Evaluates the corners still at 1e9 from the nearest section point; a corner within h = cell
    // size / 10 of the level is first moved by h, toward its nearest point when nearer than the
    // level, away otherwise. Then sets the border flag.
    void CalcNodeValues(const CClosestPointVector& search, const CPointSet_Section& section);

    // The sink of the calling thread (null for none).
    static void SetSink(CTriangulationConstruction* sink);
    static CTriangulationConstruction* GetSink();
    // Library-wide; null switches it off.
    static void SetTriangleCallback(TriangleCallback callback);
    static TriangleCallback GetTriangleCallback();
    // Forgets the nearest-point start hint of the calling thread.
    static void ResetSearchHint();

    bool m_bQueued = false;
    bool m_bBorder = false;
    double m_dLevel = 0.0;
    double m_dCellSize = 0.0;
    CPoint3f m_Centre;
    CLevelSetNode* m_pNodes[8] = {};
    CLevelSetCell* m_pNeighbours[6] = {};
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CLevelSetCellNew, "class VUZ::CLevelSetCellNew")
VUZ_DECLARE_TYPE_NAME(VUZ::CLevelSetCell, "class VUZ::CLevelSetCell")
VUZ_EXTERN_ARRAY(VUZ::CLevelSetCellNew*)
VUZ_EXTERN_ARRAY(VUZ::CLevelSetCell*)
