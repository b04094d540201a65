// The partition set of a full wax-up: the wax-up's outline seen from above and the rules every
// edit of the units' boundaries must keep. Each unit's two boundary lines travel with its tooth as
// a four-point partition record; the set checks edits against the outline (a closed polygon in
// XY sampled from every second outline point), keeps the gap between two neighbours' boundaries
// between MinGapWidth and MaxGapWidth, and unlocks a unit whose boundary planes were moved.
// ComputeWaxupPartitions fills the outline and gives every tooth its locked record.
#pragma once

#include "ZerevaRovo/ZR_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "outside/design_element_model/Element.h"

#include <cstdint>

namespace RuraraZuvoda::Dovezuze {

// One edge of the closed outline polygon: its start, the edge after it (the last links the
// first) and the box of the segment to that edge's start.
struct sOutlineEdge {
    VUZ::CPoint3f Start;
    sOutlineEdge* Next = nullptr;
    VUZ::CPoint3f SegMin;
    VUZ::CPoint3f SegMax;
};

// A closed polygon in the XY plane (z ignored) with crossing and inside tests. Empty: no edges,
// box zero; an empty polygon crosses nothing and contains nothing.
class ZR_API COutlinePolygon {
public:
    COutlinePolygon() = default;
    COutlinePolygon(const COutlinePolygon&) = delete;
    COutlinePolygon& operator=(const COutlinePolygon&) = delete;
    ~COutlinePolygon() { Clear(); }

    // Every step-th point starts an edge. Fewer than 30 edges' worth of points (or a step below 1)
    // leaves the polygon empty and answers false.
    bool Build(const VUZ::CPoint3f* points, int32_t count, int32_t step);
    void Clear();

    int32_t GetNumEdges() const { return NumEdges; }
    // Whether a-b meets an edge; false unless a or b lies strictly inside the box.
    bool Crosses(const VUZ::CPoint3f& a, const VUZ::CPoint3f& b) const;
    // How many edges a-b meets, with the same box test.
    int32_t CountCrossings(const VUZ::CPoint3f& a, const VUZ::CPoint3f& b) const;
    // Inside by the parity of crossings along +x; false for a polygon of 30 edges or fewer.
    bool Contains(const VUZ::CPoint3f& p) const;

    // Whether the edge from S to E meets a-b (parallel within 0.0001: never).
    static bool Intersects(const VUZ::CPoint3f& s, const VUZ::CPoint3f& e, const VUZ::CPoint3f& a,
                           const VUZ::CPoint3f& b);

private:
    bool InBox(const VUZ::CPoint3f& p) const;

    sOutlineEdge* Edges = nullptr;
    int32_t NumEdges = 0;
    VUZ::CPoint3f BoxMin;
    VUZ::CPoint3f BoxMax;
    float Extent = 0.0f;
};

class ZR_API CPartitionSet : public Framework::IPartitionSet {
public:
    // Hands itself to the wax-up (which frees a set it held before) once built; the file path is
    // the case folder's "PartitionSet.asd", empty when the case has no folder.
    explicit CPartitionSet(Framework::IFullWaxup* parent);
    CPartitionSet(const CPartitionSet&) = delete;
    CPartitionSet& operator=(const CPartitionSet&) = delete;
    ~CPartitionSet() override;

    bool CanSave() const override { return IsDefined() && IsChanged(); }
    bool IsDesignElement() const override { return true; }

    Framework::PointArray<VUZ::CPoint3f> GetOutlinePoints() override { return OutlinePts; }
    // Keeps a copy of the points and builds the outline from every second one; false (outline
    // empty) for fewer than 60 points.
    bool SetOutlinePoints(Framework::PointArray<VUZ::CPoint3f> points) override;
    // Edit kind 5, five points: breached when P1-P0 crosses the outline (kind 0) or P1-P2 and
    // P3-P4 meet inside it (kind 2).
    bool CheckPointEditBreach(Framework::sPartitionEdit edit) override;
    // Edit kind 6, six points: allowed (true) unless the gap P2-P3 / P5-P4 is narrower than
    // MinGapWidth or wider than MaxGapWidth, the unit's centre is not on its own side of both
    // sides, or P0-P2 or P1-P3 crosses the outline; a refusal writes its status.
    bool CheckBoundaryEditBreach(Framework::sPartitionEdit edit) override;
    // Unlocks the tooth's record once per boundary plane the four points move (by 0.01 or more in
    // a number) and tells the tooth's observers each time.
    void UpdateUnitLock(int32_t toothNumber, Framework::PointArray<VUZ::CPoint3f>* points) override;

    const COutlinePolygon& GetOutline() const { return Outline; }
    float GetMinGapWidth() const { return MinGapWidth; }
    float GetMaxGapWidth() const { return MaxGapWidth; }

private:
    Framework::PointArray<VUZ::CPoint3f> OutlinePts;
    COutlinePolygon Outline;
    float MinGapWidth = 0.1f;
    float MaxGapWidth = 1.5f;
};

// A new partition set for the wax-up; it replaces (and frees) the one held, after the wax-up
// holds the new one.
ZR_API bool CreatePartitionSet(Framework::IElement* fullWaxup);

} // namespace RuraraZuvoda::Dovezuze
