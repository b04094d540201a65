// Implant model-pin tools: a pin revolved from a half profile, joined into a framework mesh along
// its axis. The pin passes through a hole in the framework (the hole radius) and is joined to the
// framework at its base (the joining radius). A tool class: one object per command or per call of
// the design core; it keeps nothing between calls and frees its working meshes on every path.
#pragma once

#include "DUD_UravadADA/ToolClass.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {
class CPointSet;
class CTriangulation;
class CVector;
} // namespace VUZ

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

} // namespace RuraraZuvoda
