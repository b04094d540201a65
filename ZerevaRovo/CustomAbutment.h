// Custom wax abutments: the abutment's four surfaces built by the add-in's tools from its margin
// points and model mesh, merged into its main mesh and described by meta data (shared-mesh
// record, base vertices, abutment core); its platform, its reduced forms, its unit mesh, its
// further margins and its body reduced along a split line; and the abutment as a case's final
// framework. The processor holds nothing: each core operation makes one on its stack for one
// call. Failures of a build or a margin definition, the add-in's exception included, leave as
// eInvalidSituation; ReduceAbutment answers false for every failure after its first checks.
#pragma once

#include "ZerevaRovo/CoreTypes.h"
#include "ZerevaRovo/ZR_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace RuraraZuvoda::Dovezuze {

using Framework::IElement;

class ZR_API CCustomAbutmentProcessor {
public:
    // ---- building (the abutment element unless said otherwise) ----
    // Scales by (0.5, 0.5, 0.75) about the origin.
    void ScaleForBaseVertices(VUZ::CTriangulation* mesh) const;
    // The margin element's points, in order, as one section of the point set.
    bool GetAbutmentMarginPoints(IElement* element, VUZ::CPointSet* points) const;
    // Every second point gone when the first two lie closer than pi / 100 (at least 50 points).
    void ThinMarginPoints(VUZ::CPointSet* points) const;
    // Twice the distance of the first margin point from the margin's centre of mass.
    float GetMarginDiameter(IElement* element) const;
    // (D - b) / D with b the reduction, or 2 when D - 2 v < 2; v < 0: eInvalidSituation.
    float GetMarginScaleFactor(IElement* element, float reduction) const;
    // The surfaces over the margin points, merged into the (undefined) element's main mesh, and
    // its abutment core.
    bool BuildAbutment(IElement* element, VUZ::CPointSet* margin) const;
    // The core record from the axis element's vector file; false when it holds no vector.
    bool AttachAbutmentCoreData(IElement* element) const;
    // The main mesh's vertices scaled for the base, value 1.
    bool AttachBaseVertices(IElement* element) const;
    bool GenerateAbutment(IElement* element) const;
    // The platform element's main mesh from its abutment's margin and vertical offset.
    bool BuildPlatform(IElement* platform) const;
    bool RegenerateWithReducedMargin(IElement* element, float reduction) const;
    // The unit mesh of the abutment's tooth (given a copy of the abutment mesh when it has none),
    // copied into out.
    bool CopyToothUnitMesh(IElement* element, VUZ::CTriangulation* out) const;
    // The healed abutment mesh as the case's final framework.
    bool FinaliseAbutmentFramework(IElement* element) const;

    // ---- margins and reduction ----
    // The margin points scaled about their centre by the reduction's factor, raised by the
    // vertical offset.
    void ScaleMarginPoints(IElement* element, VUZ::CPointSet* out, float reduction) const;
    bool DefineSecondaryMargin(IElement* element, float reduction) const;
    bool DefineMarginAtEmergenceLength(IElement* element) const;
    bool FindMarginFromSeed(IElement* element, const VUZ::CPoint3f& seed) const;
    // The model margin's first 210 points, each moved to the nearest point of the mesh's vertical
    // cut through it.
    bool ProjectMarginOntoMesh(IElement* element, VUZ::CTriangulation* mesh, VUZ::CPointSet* out) const;
    // The body above the split line of the margin moved towards the scaled unit mesh by up to
    // |reduction| (-2 to 0).
    bool ReduceAbutment(IElement* element, float reduction) const;
};

} // namespace RuraraZuvoda::Dovezuze
