// Shapes a collar into a unit mesh: a band just above the mesh's open (margin) edge, over the
// whole margin or an arc of it, pushed outwards by a width or pulled back to a limiting mesh,
// then blended into the rest of the mesh by typed smoothing.
#pragma once

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CTriangulation;

// The ordered points of a mesh's open edge, started at the point of least angle about their
// centre of mass, with each point's XY offset from that centre (closest-point channel) and its
// angle (error channel, counter-clockwise from +x in [0, 2pi)).
class VUZ_API CEdgePointFinder {
public:
    explicit CEdgePointFinder(const CTriangulation& mesh);
    CEdgePointFinder(const CEdgePointFinder& other);
    CEdgePointFinder& operator=(const CEdgePointFinder& other);
    ~CEdgePointFinder();

    // The first edge point whose angle exceeds p's, else the last; (0, 0, 0) without edge points.
    CPoint3f FindEdgePoint(CPoint3f p) const;
    // The angle of p about the edge points' centre of mass (z ignored).
    float FindPointAngle(CPoint3f p) const;

    int GetNumEdgePoints() const;
    const CPointSet& GetPointSet() const { return m_pointSet; }

private:
    CPointSet m_pointSet;
    CPoint3f m_centre;
};

class CDentalCollarGenerator;
VUZ_EXTERN_CLASS_LIST(CDentalCollarGenerator);

class VUZ_API CDentalCollarGenerator : public CAbstractEntity, public CParallelLinkListElement<CDentalCollarGenerator> {
public:
    enum { FREE_VERT = 0, FIXED_VERT = 1, COLLAR_VERT = 2, NON_COLLAR_VERT = 3 };

    CDentalCollarGenerator();
    // Copies every field except the edge point finder: the copy starts without one (each run
    // builds its own), so no finder is ever released twice.
    CDentalCollarGenerator(const CDentalCollarGenerator& other);
    CDentalCollarGenerator& operator=(const CDentalCollarGenerator& other);
    ~CDentalCollarGenerator() override;

    // Limiting variant: collar points return towards the corresponding points of limiting.
    // Start equal to end gives a full collar. Refused, mesh unchanged: a null mesh (ZPK_NULL_PARAMETER
    // "mesh"), a mesh without an open edge (ZPK_INVALID_PARAMETER), an index outside the margin's first
    // section (ZPK_INDEX_OUT_OF_RANGE), an edge of more than one loop (ZPK_PARAMETER_OUT_OF_RANGE "m_pointSet.GetNumSec()").
    void AddCollar(const CPointSet& margin, int start, int end, float height, const CTriangulation& limiting,
                   CTriangulation* mesh);
    // Width variant: collar points are pushed outwards to width beyond their edge point.
    void AddCollar(const CPointSet& margin, int start, int end, float height, float width, CTriangulation* mesh);

    // The last run's results (one entry per mesh point) and settings.
    const CZPK_Array<int>& GetVertexKinds() const { return m_vertKinds; }
    const CZPK_Array<float>& GetCollarWeights() const { return m_collarWeights; }
    int GetNumFixedPoints() const { return m_numFixed; }
    const CEdgePointFinder* GetEdgePointFinder() const { return m_finder; }
    float GetCollarHeight() const { return m_collarHeight; }
    float GetCollarWidth() const { return m_collarWidth; }
    int GetStartIndex() const { return m_startIndex; }
    int GetEndIndex() const { return m_endIndex; }

private:
    // Stores the arguments (the limiting form keeps the width it had) and runs the collar.
    void Run(const CPointSet& margin, int start, int end, float height, float width, const CTriangulation* limiting,
             CTriangulation* mesh);
    void MarkVertAndTriTypes();
    void AddCollar();

    CTriangulation* m_mesh = nullptr;
    const CTriangulation* m_limiting = nullptr;
    const CPointSet* m_margin = nullptr;
    int m_numFixed = -1;
    int m_startIndex = -1;
    int m_endIndex = -1;
    float m_collarHeight = 0.0f;
    float m_collarWidth = 0.0f;
    CZPK_Array<int> m_vertKinds;
    CZPK_Array<float> m_collarWeights;
    CEdgePointFinder* m_finder = nullptr;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CDentalCollarGenerator, "class VUZ::CDentalCollarGenerator")
