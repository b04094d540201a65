// Wax bridge tools: taking a full wax-up of a bridge apart and putting units together again. A
// plane cut whose two sides are closed by smoothed flat caps, the profile of a mesh in a plane and
// the closest point pairs of that profile between consecutive seeds (where connectors are
// narrowest), and the stitching of unit meshes into one. The design core cuts wax-ups with
// SegmentMeshAndCap; the four commands run the operations on the selection.
// A tool class: one object per command or per call of the design core.
#pragma once

#include "DUD_UravadADA/ToolClass.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/Types/VUZ_Points.h"

namespace RuraraZuvoda {

class DUD_API CWaxBridgeTools : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CWaxBridgeTools)

    // Splits the mesh by the plane (front: the side the normal points to) and closes each side's
    // cut opening with a refined flat cap joined at smoothed corners. False for a null mesh.
    // eDezidaSegmentNotSound: a side is not one piece or has holes; eDezidaCapFailed: a cap cannot be built. On either,
    // front and back hold the plain split parts. Given crossed, it receives the pairs of triangles that pass through
    // each other in the closed sides beyond those the cut sides had (the smoothed joins can lap through a cap).
    bool SegmentMeshAndCap(VUZ::CTriangulation* mesh, VUZ::CPoint3f origin, VUZ::CPoint3f normal,
                           VUZ::CTriangulation* front, VUZ::CTriangulation* back, int* crossed = nullptr);

    // Appends two indices into the profile's first section per consecutive seed pair: the closest
    // pair of the profile's two sides between the seeds. A pair whose sides cannot be told apart
    // is warned of and recorded as -1 twice.
    void FindClosestPairs(const VUZ::CPointSet* profile, const VUZ::CZPK_Array<VUZ::CPoint3f>& seeds,
                          VUZ::CZPK_Array<int>& out);

    // The 2-D offset profile of the mesh's vertices in the plane through the vector's origin
    // normal to its direction.
    void FindProfile(const VUZ::CTriangulation* mesh, VUZ::CVector vector, VUZ::CPointSet* out, float offset);

    // Menu commands. Segment by Plane and Close refuses a mesh with open edges, and a cut that
    // fails, with a warning in words and makes nothing; only two closed sides reach the model.
    void FindClosestPairs_GUI();
    void SegmentTrisByPlaneAndClose_GUI();
    void StitchAllUnits();
    void MergeAndSmoothCorners_GUI();

private:
    // Cuts the copy at the planes through a and b (across a-b) and keeps the two sides between
    // them; their closest pair goes to pa and pb. False, with a warning and both untouched, when
    // a cut does not give the sections expected.
    bool FindClosestPairBetweenSeedPts(VUZ::CPointSet* copy, VUZ::CPoint3f a, VUZ::CPoint3f b, VUZ::CPoint3f* pa,
                                       VUZ::CPoint3f* pb);
};

} // namespace RuraraZuvoda
