// The squares of the 2-D offset's distance grid: corner slot s = 2 dx + dy, neighbours -x, -y, +x,
// +y. A corner is inside when its value is at or below the contour level (per thread), and a cell
// cuts the contour through it into one or two segments (marching squares).
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

struct VUZ_API COffset2D_Node {
    CPoint2f m_Position;
    double m_dValue = 1.0e9;              // distance from the profile; 1e9 while not evaluated
    const CPoint2f* m_pNearest = nullptr; // nearest profile point
};

class VUZ_API COffset2D_Segment {
public:
    COffset2D_Segment(const CPoint2f& first, const CPoint2f& second) : m_First(first), m_Second(second) {}

    CPoint2f m_First;
    CPoint2f m_Second;
    COffset2D_Segment* m_pNext = nullptr;
};

// The segments of a walk in the order appended; owns them.
class VUZ_API COffset2D_SegmentList {
public:
    COffset2D_SegmentList() {}
    ~COffset2D_SegmentList() { Clear(); }
    COffset2D_SegmentList(const COffset2D_SegmentList&) = delete;
    COffset2D_SegmentList& operator=(const COffset2D_SegmentList&) = delete;

    void Append(const CPoint2f& first, const CPoint2f& second);
    void Clear();
    int Count() const { return m_iCount; }
    const COffset2D_Segment* GetHead() const { return m_pHead; }

private:
    COffset2D_Segment* m_pHead = nullptr;
    COffset2D_Segment* m_pTail = nullptr;
    int m_iCount = 0;
};

class VUZ_API COffset2D_Cell {
public:
    bool IsBorder() const { return m_bBorder; }
    // (a <= level < b) or (b <= level < a).
    static bool IsBorder(double a, double b);
    // The contour point on the edge, from the lower-valued end (a unless b is lower).
    static CPoint2f CalcEdgePosition(const COffset2D_Node* a, const COffset2D_Node* b);
    void DebugPosition() const {}
    // Queues the unqueued neighbours in the order -x, +x, -y, +y.
    void PushNeighbours(CZPK_Array<COffset2D_Cell*>* list) const;
    // Appends (first, second) unless it has zero length.
    static void PushLine(COffset2D_SegmentList* list, const CPoint2f& first, const CPoint2f& second);
    // Appends the cell's contour segments.
    void GetLines(COffset2D_SegmentList* list) const;

    // The contour level of the calling thread.
    static void SetLevel(float level);
    static float GetLevel();

    bool m_bQueued = false;
    bool m_bBorder = false;
    COffset2D_Node* m_pCorners[4] = {};    // by slot
    COffset2D_Cell* m_pNeighbours[4] = {}; // -x, -y, +x, +y
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::COffset2D_Cell, "class VUZ::COffset2D_Cell")
VUZ_EXTERN_ARRAY(VUZ::COffset2D_Cell*)
