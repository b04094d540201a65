// The unit reducer: pulls a unit mesh (one restoration unit) towards its limiting surface by a
// distance, smooths it while keeping it outside that surface, and can add a collar along a
// margin. Construction builds the expensive part once, a map from every unit vertex to its
// closest triangle of the limiting surface; ReduceUnit then reduces by any distance without
// changing the reducer.
//
// A unit lists its vertices on an open edge (the margin, which never moves when the order is
// checked) first; the limiting point set holds one point per unit vertex, in the same order, in
// its first section.
#pragma once

#include <span>

#include "DUD_UravadADA/ToolClass.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Support/Externals/Dental/DentalCollarGenerator.h"

namespace RuraraZuvoda {

class DUD_API CUnitReduction : public VUZ::CAbstractEntity {
public:
    // The vertex kinds of the collar generator.
    static constexpr int FREE_VERT = VUZ::CDentalCollarGenerator::FREE_VERT;
    static constexpr int FIXED_VERT = VUZ::CDentalCollarGenerator::FIXED_VERT;
    static constexpr int COLLAR_VERT = VUZ::CDentalCollarGenerator::COLLAR_VERT;

    // eDezidaLimitingCount: the limiting set does not hold one point per unit vertex in its first section.
    // eDezidaLimitingOrder (with checkOrder): a vertex on an open edge follows one that is not.
    CUnitReduction(const VUZ::CTriangulation& unit, const VUZ::CPointSet& limiting, bool checkOrder);
    // Copies hold a margin of their own.
    CUnitReduction(const CUnitReduction& other);
    CUnitReduction& operator=(const CUnitReduction& other);
    ~CUnitReduction() override;

    // Keeps a copy of the margin and the collar range; eDezidaCollarOutOfRange (settings kept) when an index lies
    // outside the margin's first section.
    void SetCollarParams(const VUZ::CPointSet& margin, int start, int end, float height);
    void ClearCollarParams();

    // One reduced point per unit vertex, in vertex order. eDezidaNullOutput for a null array; the array must
    // hold the unit's vertex count. A pull or smoothing move that would turn a triangle over against
    // the unit's, fold two triangles against each other at their edge, leave a triangle without
    // area or take the vertex farther from the unit's surface than the distance is not taken: that
    // vertex stays where it was; moves that push the unit through itself are taken back.
    bool ReduceUnit(double distance, VUZ::CPoint3f* out) const;
    // The same, refusing (eDezidaNullOutput, nothing written) a span shorter than the vertex count;
    // held, when given, receives how many vertices were held back somewhere.
    bool ReduceUnit(double distance, std::span<VUZ::CPoint3f> out, int* held = nullptr) const;

    int GetNumVertices() const { return m_WorkingUnit.GetNumPts(); }
    int GetNumFixed() const { return m_iFixedCount; }

private:
    // Returns how many vertices were held back somewhere.
    int Reduce(double distance, VUZ::CPoint3f* out) const;
    // The limiting triangle nearest p, walked to from the one of the given index.
    const VUZ::CTriangle& Closest(VUZ::CPoint3f p, int from, double* signedDist) const;
    void CopyMargin(const VUZ::CPointSet* margin);

    VUZ::CTriangulation m_WorkingUnit;  // per vertex, the closest limiting triangle (extra record i1)
    VUZ::CTriangulation m_LimitingMesh; // the unit's triangles on the limiting points
    int m_iFixedCount;
    VUZ::CPointSet* m_pCollarMargin;
    int m_iCollarStart;
    int m_iCollarEnd;
    float m_fCollarHeight;
};

} // namespace RuraraZuvoda
