// Implant model-pin tools: a pin revolved from a half profile, joined into a framework mesh along
// its axis. The pin passes through a hole in the framework (the hole radius) and is joined to the
// framework at its base (the joining radius). A tool class: one object per command or per call of
// the design core; it keeps nothing between calls and frees its working meshes on every path.
#pragma once

#include "DUD_UravadADA/ToolClass.h"
#include "VUZ/Types/VUZ_Points.h"

namespace RuraraZuvoda {

class DUD_API CImplantTools : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CImplantTools)

    // The profile revolved about the axis, in model coordinates, normals reversed.
    void GenerateModelPin(const VUZ::CPointSet& profile, const VUZ::CVector& axis, float size,
                          VUZ::CTriangulation* output) const;
    // Prompts for the two diameters and leaves the standard profile in the model; always false.
    bool CreateNewModelPin();
    // Cuts the framework's body away around the axis and joins the pin to what is left; true when
    // the pin was stitched. Needs holeRadius < joinRadius and an output.
    bool ExtendAndStitchModelPin(const VUZ::CTriangulation& model, const VUZ::CVector& axis,
                                 const VUZ::CPointSet& profile, const float& holeRadius, const float& joinRadius,
                                 VUZ::CTriangulation* output);
    // Cuts the hole through the framework, opens a wider one at the base, skirts the pin to the
    // nearer of the two loops left and caps the other. False (output empty) unless
    // holeRadius < joinRadius and the loops are found.
    bool StitchModelPin(const VUZ::CTriangulation& model, const VUZ::CVector& axis, const VUZ::CPointSet& profile,
                        float holeRadius, float joinRadius, VUZ::CTriangulation* output) const;
    // Pushes the framework out of the pin's way in zones along the axis, smooths them, joins the
    // pin to the base zone and closes the hole in the top zone. False, with the output empty,
    // when no framework point lies within the joining cylinder near the base.
    bool EncompassModelPinWithinFramework(const VUZ::CTriangulation& framework, const VUZ::CVector& axis,
                                          const VUZ::CPointSet& profile, const float& holeRadius,
                                          const float& joinRadius, VUZ::CTriangulation* output);
    void RefineHolePatch(VUZ::CTriangulation*) const {}

    // Menu commands.
    void GenerateModelPin_GUI();
    void StitchModelPin_GUI();
    void CreateNewModelPin_GUI();
    void ExtendAndStitchModelPin_GUI();
    void EncompassModelPinWithinFramework_GUI();

private:
    // The pin mesh: the profile revolved about +Z, reversed, turned onto the axis direction and
    // moved to the placement point.
    void BuildPinMesh(const VUZ::CPointSet& profile, VUZ::CPoint3f direction, VUZ::CPoint3f place,
                      VUZ::CTriangulation* out) const;
    // Pushes the corners of the type's triangles that lie inside the cylinder out onto it.
    void ExtendTrisByTypeToCylinder(VUZ::CTriangulation* mesh, const VUZ::CVector& axis, const float& radius,
                                    const int& type) const;
};

// The zone EncompassModelPinWithinFramework gives a framework point: s its squared distance from
// the axis, h the distance of its foot from the axis origin, reach the framework's extent behind
// the origin. 10 near the base, 20 the middle, 30 the top, all within the joining cylinder (the
// limit r2^2 + 0.1 itself is outside); 60 outside.
DUD_API int ModelPinZone(double s, double h, float joinRadius, double reach);

} // namespace RuraraZuvoda
