// Helpers every operation of the design core shares: an element's main mesh and its tooth's unit
// mesh (each set together with its shared-mesh record), margin points, element centres and
// heights, and small point measures. Pointers from callers or the element model are checked
// first (eInvalidPtrExp); nothing is attached before the checks have passed.
#pragma once

#include "ZerevaRovo/CoreTypes.h"
#include "ZerevaRovo/ZR_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>

namespace RuraraZuvoda::Dovezuze {

// The mesh of the element's main-mesh meta data, or null.
ZR_API VUZ::CTriangulation* GetMainMesh(const Framework::IElement* element);
// The element takes the mesh over as its main mesh, with a fresh shared-mesh record.
ZR_API bool SetMainMesh(Framework::IElement* element, VUZ::CTriangulation* mesh);
// The main mesh of the unit element of the element's tooth.
ZR_API VUZ::CTriangulation* GetToothUnitMesh(const Framework::IElement* element);
ZR_API bool SetToothUnitMesh(Framework::IElement* element, VUZ::CTriangulation* mesh);
// The shared-mesh record of the element's main mesh: vertex array shared, indices by address.
// Copings and final frameworks carry MaxIndexOutsideType3 (a custom-abutment case's final
// framework -1); a coping also takes it as its inner-surface index.
ZR_API bool AttachSharedMesh(Framework::IElement* element);
// Largest vertex index of any triangle whose type is not 3; -1 when there is none.
ZR_API int32_t MaxIndexOutsideType3(const VUZ::CTriangulation& mesh);
// The margin points of a margin line, standard or wax preparation, as one section in margin order.
ZR_API void GetMarginPoints(const Framework::IElement* element, VUZ::CPointSet* points);
// A margin line's mean margin point, any other element's main-mesh centre of mass.
ZR_API VUZ::CPoint3f GetElementCentre(const Framework::IElement* element);
// Lowest and highest z of the main mesh; false for a null element or one without a mesh.
ZR_API bool GetMeshZRange(const Framework::IElement* element, float* lowest, float* highest);

ZR_API float PointDistance(const VUZ::CPoint3f& a, const VUZ::CPoint3f& b);
ZR_API float PointDistanceSquared(const VUZ::CPoint3f& a, const VUZ::CPoint3f& b);
// ((a - b) . d) / (d . d): where a projects onto the line through b along d.
ZR_API float ProjectionParameter(const VUZ::CPoint3f& a, const VUZ::CPoint3f& b, const VUZ::CPoint3f& d);

} // namespace RuraraZuvoda::Dovezuze
