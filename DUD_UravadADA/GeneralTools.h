// General mesh tools: the short limiting set of a unit, the second moment of area of a mesh's
// cross-section, merging two meshes with smoothed corners, splitting a mesh by a plane or along a
// line of points, and ordering a profile's points by angle about an axis. All but the second
// moment are static; the commands run the operations on the selection.
// A tool class: one object per command or per call of the design core.
#pragma once

#include "DUD_UravadADA/ToolClass.h"
#include "VUZ/Types/VUZ_Points.h"

namespace RuraraZuvoda {

// The signed parameter of point on the line through centre along axis: (point - centre) . axis
// over |axis|^2, in double precision. A zero axis gives 0.
DUD_API double ProjectOntoAxis(VUZ::CPoint3f point, VUZ::CPoint3f axis, VUZ::CPoint3f centre);
// The same for a vector's double direction and origin.
DUD_API double ProjectOntoAxis(VUZ::CPoint3f point, const VUZ::CPoint3d& axis, const VUZ::CPoint3d& centre);

class DUD_API CGeneralTools : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CGeneralTools)

    // The vertices of the unit's flagged triangles that are not of type 1 or 5, the trailing outer
    // ones (in no triangle of type 1 or 5) replaced by the full set's points. eDezidaLimitingCount: the full
    // set's first section does not hold one point per unit vertex; eDezidaLimitingOrder: an inner vertex
    // follows an outer one. Both before out is written.
    static void ShortLimitingSetFromFullSet(const VUZ::CTriangulation& unit, const VUZ::CPointSet& full,
                                            VUZ::CPointSet* out);

    // The second moment of the mesh's cut with the plane about the neutral line across loadAxis,
    // summed over strips 0.05 wide along the axis. halfDepth1, halfDepth2 and section may be null.
    // A load axis not perpendicular to the plane's normal: ZPK_INVALID_PARAMETER.
    bool ComputeSecondMomentOfArea(const VUZ::CTriangulation& mesh, const VUZ::CPlane3f& refPlane,
                                   VUZ::CPoint3f loadingAxisDir, double* secondMoment, double* halfDepth1,
                                   double* halfDepth2, VUZ::CPointSet* section) const;

    // Merges second then first into out, grows and smooths the join region (type 18, magenta).
    // False for a null mesh, nothing changed.
    static bool MergeAndSmoothCorners(VUZ::CTriangulation* first, VUZ::CTriangulation* second, const int& depthFirst,
                                      const int& depthSecond, const int& smoothIterations, VUZ::CTriangulation* out);

    // Splits the mesh by the plane; front ends as the part whose centre of mass lies on the side
    // the normal points to. A null mesh or output changes nothing.
    static void SegmentTrisByPlane(VUZ::CTriangulation* mesh, VUZ::CPoint3f origin, VUZ::CPoint3f normal,
                                   VUZ::CTriangulation* front, VUZ::CTriangulation* back);

    // Splits a copy of the mesh along the line (whose sections are closed and joined into one)
    // into its flagged and unflagged parts. False for a null argument, nothing changed.
    static bool SplitTrisByPts(VUZ::CTriangulation* mesh, VUZ::CPointSet* line, VUZ::CTriangulation* flagged,
                               VUZ::CTriangulation* unflagged);

    // Whether every section's chord-length parameters rise; the parameters stay stored.
    static bool ArePointsRegular(VUZ::CPointSet* points);

    // Orders each section's points by their angle about the axis from the section's first point.
    static void MakeRegular(VUZ::CPointSet* points, const VUZ::CPoint3f& centre, const VUZ::CPoint3f& axis);

    // The angle in degrees, 0 up to 360, from a to b, counted positive about the normal.
    static float AngleWith(const VUZ::CPoint3f& a, const VUZ::CPoint3f& b, const VUZ::CPoint3f& normal);

    // Menu commands.
    void ShortLimitingSetFromFullSet_GUI();
    void ComputeSecondMomentOfArea_GUI();
    void SegmentByPts_GUI();
    void MakeRegular_GUI();
    void AngleWith_GUI();
};

} // namespace RuraraZuvoda
