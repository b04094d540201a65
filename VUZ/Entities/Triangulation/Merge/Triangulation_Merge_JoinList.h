// Fills the band between two polylines with one strip of triangles, each using one edge of one
// polyline and one point of the other. Points are linked to their nearest points on the other
// line; mutually nearest pairs anchor the strip, and between anchors it advances along whichever
// line gives the shorter new diagonal.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CLineSet;
class CPointSet_Section;
class CTriangulation;

// One polyline point: the caller's point (not copied), its nearest point on the other line and
// its neighbours along its own line (-1 past the ends of an open line).
struct VUZ_API CJoinListElement {
    const CPoint3f* point = nullptr;
    int link = 0;
    int next = 0;
    int previous = 0;
    bool mutual = false;
};

class VUZ_API CJoinList {
public:
    CJoinList();
    ~CJoinList();

    // Between two closed loops (each segment gives its start point); the second loop is run the
    // way the first runs. The triangles are welded into out. An empty loop: ZPK_NULL_PARAMETER.
    void TriangulateBetweenClosedPolyLines(const CLineSet& a, const CLineSet& b, CTriangulation* out);
    // Between two open polylines, both walked from their first points; out gets count A + count B
    // points and count A + count B - 2 linked triangles. An empty polyline: ZPK_NULL_PARAMETER.
    void TriangulateBetweenOpenPolyLines(const CPointSet_Section& a, const CPointSet_Section& b, CTriangulation* out);

private:
    void CalculateLinks(int countA, CJoinListElement* A, int countB, CJoinListElement* B, int* pDirection, bool closed);
    void CreateTriangulationClosed(int countA, CJoinListElement* A, int countB, CJoinListElement* B,
                                   CTriangulation* out);
    void CreateTriangulationOpen(int countA, CJoinListElement* A, int countB, CJoinListElement* B, CTriangulation* out);
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CJoinListElement, "class VUZ::CJoinListElement")
