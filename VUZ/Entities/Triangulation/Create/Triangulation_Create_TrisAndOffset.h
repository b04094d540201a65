// Offset triangulation of a point set: a mesh at a distance from the points, grown by an advancing
// wave front from a hexagon around a start point, node by node at the smallest front angle, until
// stop rules (the points' box, termination planes, curves and closed profiles) freeze the front,
// the iteration limit is reached or the run is aborted.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <atomic>

namespace VUZ {

class CPointSet;
class CTriangulation;
class CNURBS_Curve;
class CWaveFront;
class CWaveFrontNode;
template <class T>
class CZPK_ObjectList;

class VUZ_API CTrisAndOffset {
public:
    using TriangleCallback = int (*)(CPoint3f, CPoint3f, CPoint3f);

    // The point set is borrowed and must outlive the object.
    CTrisAndOffset(CPointSet* points, float offset, float triangleSize, int maxIterations);
    // Deletes the front, which unlocks the output it wrote: the output must still exist.
    ~CTrisAndOffset();
    // The object owns its front; a member-wise copy would free it twice.
    CTrisAndOffset(const CTrisAndOffset&) = delete;
    CTrisAndOffset& operator=(const CTrisAndOffset&) = delete;

    void SetMaxIters(int maxIterations) { m_iMaxIterations = maxIterations; }
    // May come from another thread; the growth loop stops before its next node.
    void AbortProcedure() { m_bAbort.store(true); }
    // Sees every output triangle once, corners in the triangle's cyclic order.
    void SetWaveFrontCallback(TriangleCallback callback);

    // Four boundary curves become termination curves (normals -y, +y, +z, +z); any other count
    // gives none. The points' minimum corner, facing +z, is the termination plane. Returns 0.
    int Triangulate(CTriangulation* out, CZPK_ObjectList<CNURBS_Curve>* curves, bool keepOffset);
    // Starts 1.0 below the highest point, growing towards +z; shows the time taken. Returns 0.
    int Triangulate(CTriangulation* out, CZPK_ObjectList<CPointSet>* planes, CZPK_ObjectList<CPointSet>* curves,
                    CZPK_ObjectList<CPointSet>* profiles, bool keepOffset);
    // Without keepOffset the front grows at 0.7 of the offset (the object keeps that offset) and
    // the mesh is then moved to the full offset. 1 after a warning when a termination set lacks
    // points or normals, or no start offset point is found; 0 otherwise. The list pointers stay.
    // Null or not exactly a triangulation: ZPK_NULL_PARAMETER / ZPK_INVALID_POINTER "out".
    int Triangulate(CTriangulation* out, CZPK_ObjectList<CPointSet>* planes, CZPK_ObjectList<CPointSet>* curves,
                    CZPK_ObjectList<CPointSet>* profiles, CPoint3f start, CPoint3f direction, bool keepOffset);

    // The final front's nodes stopped by the termination curve of that index (-1: by none), one
    // section in front order from the start of a run. 1 after a warning for a null output or when
    // no node matches (the output untouched); 0 otherwise.
    int GetTerminationPoints(int curveSet, CPointSet* out);

private:
    int TriangulateAndOffset(CPoint3f start, CPoint3f direction, CTriangulation* out);
    // True when a stop rule froze the node.
    bool Stopped(CWaveFrontNode* node, const CPoint3f& lo, const CPoint3f& hi) const;

    CZPK_ObjectList<CPointSet>* m_pTermPlanes = nullptr;
    CZPK_ObjectList<CPointSet>* m_pTermCurves = nullptr;
    CZPK_ObjectList<CPointSet>* m_pTermProfiles = nullptr;
    float m_fTriangleSize;
    float m_fOffset;
    int m_iMaxIterations;
    std::atomic<bool> m_bAbort{false};
    CPointSet* m_pPointSet;
    CWaveFront* m_pWaveFront;
    TriangleCallback m_fpCallback = nullptr;
};

} // namespace VUZ
