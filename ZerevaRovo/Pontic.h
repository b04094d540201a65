// Pontics: the unit of a bridge that stands in for a missing tooth over the ridge. A pontic mesh is
// built from a library pontic placed between the neighbouring copings and set down 0.5 above the
// ridge, or from an anatomical or wax shape cut 0.2 above the ridge and closed underneath by a
// generated underside; it can be fitted to the ridge by the add-in's ridge lap, saved to the
// library turned to a fixed orientation, or replaced by a library pontic at its stored placement
// point. Each new mesh becomes the pontic's main mesh with a base-vertex record of the mesh shrunk
// by half about its centre. Refusals are thrown before anything is attached.
#pragma once

#include "ZerevaRovo/CoreTypes.h"
#include "ZerevaRovo/ZR_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>
#include <memory>

namespace RuraraZuvoda::Dovezuze {

// The nearest prep-coping tooth before (forward false) or after the tooth, skipping other teeth;
// null when there is none.
ZR_API Framework::ITooth* FindCopingNeighbour(const Framework::ITooth& tooth, bool forward);

// The one triangulation of a VUV file; true when it has a triangle. Not ".vuv": eInvalidFilePath;
// a path that names nothing fails the path check.
ZR_API bool LoadVuvMesh(const char* path, std::unique_ptr<VUZ::CTriangulation>& mesh);
// A standard-library pontic must be named "UR" + the tooth number (two digits) + "_V1.0". An invalid
// tooth number: eInvalidToothNumber; another name: eOutdatedPonticFolder.
ZR_API void CheckLibraryPonticName(int32_t toothNumber, const VUZ::CTriangulation& mesh);

// Moves the mesh in X and Y to the pontic's place (its stored placement point, else its arch point
// mapped onto the two neighbouring copings, else its arch point) and turns it to the arch.
ZR_API bool PlacePonticOnArch(VUZ::CTriangulation* mesh, Framework::IPontic* pontic);
// The mean top of the two neighbouring copings, or the top of the one there is; neither fails the
// null check.
ZR_API float GetPonticTopHeight(const Framework::IPontic& pontic);

// The part of the shape above the ridge (0.2 clear), closed underneath, into out. Nothing above the
// ridge: eWaxPontFailureNoSurface; no ridge under the base point: eInvalidOperation.
ZR_API bool ShapePonticOverRidge(Framework::IPontic* pontic, VUZ::CTriangulation& shape, VUZ::CTriangulation* out);
// out becomes the cut shape with an underside of rings from its one boundary loop down to the base
// point, shaped by the four profile curves around the arch direction. A boundary of more than one
// loop: eWaxPontFailureMultipleEdges.
ZR_API bool ClosePonticUnderside(VUZ::CTriangulation& cut, const VUZ::CNURBS_Curve* const profiles[4],
                                 VUZ::CPoint3f archDirection, VUZ::CPoint3f base, VUZ::CTriangulation* out);

// The element's main mesh shrunk by half about its centre, attached as its base vertices (value 1).
ZR_API bool AttachShrunkBaseVertices(Framework::IElement* element);

} // namespace RuraraZuvoda::Dovezuze
