// Extrapolation of a mesh's boundary ring: each call grows one boundary loop of a half-edge mesh
// by one ring of triangles, every new vertex one mean edge length outside its boundary vertex,
// away from the mesh's centre of mass across an axis. The points of each new ring are gathered
// into a point set. The command repeats it level by level on a copy of a selected mesh, and keeps
// the grown copy only when its rings cross no triangle and leave no triangle without area or edge
// of three; otherwise it says what they would break and makes nothing.
// A tool class: one object per command or per call of the design core.
#pragma once

#include "DUD_UravadADA/ToolClass.h"

namespace VUZ {
class CTriMesh;
class CVertex;
class CHalfEdge;
class CVector;
class CPointSet;
class CPoint3f;
} // namespace VUZ

namespace RuraraZuvoda {

class DUD_API CExtrapolate : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CExtrapolate)

    // Grows the loop of the first boundary vertex in pool order (the ring a previous call added,
    // when there is one): k boundary vertices give
    // k new vertices and 2k faces, oriented as the faces they join; the new positions are appended
    // to the point set in walk order. A mesh without boundary is left as it is.
    void ExtrapolateBoundaryPoints(VUZ::CTriMesh* mesh, const VUZ::CVector& axis, VUZ::CPointSet* points);

    // Menu commands.
    void Extrapolate_GUI();

private:
    // The unit vector, normal to the axis, from the centre's projection to the vertex's (zero when
    // they coincide).
    void GetProjectedPointsDirection(const VUZ::CPoint3f& centre, const VUZ::CVertex* vertex, const VUZ::CVector& axis,
                                     VUZ::CPoint3f& direction);
    VUZ::CVertex* GetAnyBoundaryVertex(VUZ::CTriMesh* mesh);
    bool IsBoundaryVertex(const VUZ::CVertex& vertex);
    // The vertex's outgoing half-edge without a face, or null.
    VUZ::CHalfEdge* GetAnyLeavingBoundaryEdge(const VUZ::CVertex& vertex);
};

} // namespace RuraraZuvoda
