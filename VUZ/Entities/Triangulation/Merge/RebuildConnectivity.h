// Repairs the connectivity of a triangulation put together from pieces whose seams share positions
// but not points: links open sides whose end positions coincide, makes the triangles at coincident
// boundary positions share one point, and removes the points no triangle uses. Positions are equal
// only when bitwise equal. Created on the stack around a call; it holds no data.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

namespace VUZ {

class CRebuildConnectivity;
class CTriangulation;
VUZ_EXTERN_CLASS_LIST(CRebuildConnectivity);

class VUZ_API CRebuildConnectivity : public CAbstractEntity, public CParallelLinkListElement<CRebuildConnectivity> {
public:
    CRebuildConnectivity();
    ~CRebuildConnectivity() override;
    CRebuildConnectivity(const CRebuildConnectivity&) = delete;
    CRebuildConnectivity& operator=(const CRebuildConnectivity&) = delete;

    // Four phases, each timed on the output channel: open sides collected; each open side linked
    // to the first later unlinked one with the same two end positions (either direction);
    // coincident boundary points redirected to the lowest index of their position; unused points
    // filled from the end of the array (with their error values and extra data). A null mesh gives
    // ZPK_NULL_PARAMETER; a corner outside the point array ZPK_PARAMETER_OUT_OF_RANGE, both before anything changes.
    void RebuildConnectivity(CTriangulation* pTri);
    // Folds every copy of the position into its first occurrence (later copies are swapped to the
    // end and cut off). The point tables are emptied.
    void RemoveDuplicatePoints(CTriangulation* pTri, CPoint3f position);

private:
    // Every triangle of from's point-to-triangles row uses to instead (first matching corner).
    void UpdateTriangleVertex(CTriangulation* pTri, int from, int to);
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CRebuildConnectivity, "class VUZ::CRebuildConnectivity")
