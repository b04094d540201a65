// Unit reduction and the display-mesh bridge. Reduction shrinks a unit by 0 to 2 mm with the
// add-in's unit reducer and writes the moved vertices back into the element's main mesh; a
// failing or throwing reducer makes the operation answer false. The display shows an element
// through a mesh (IShapeMesh) that shares the main mesh's vertex numbering: edited positions are
// taken back before the core reads a mesh, moved ones pushed out after it writes one.
#pragma once

#include "ZerevaRovo/CoreTypes.h"
#include "ZerevaRovo/ZR_Export.h"

namespace RuraraZuvoda {
class CUnitReduction;
}

namespace RuraraZuvoda::Dovezuze {

namespace TokenInterface {
class IShapeMesh;
}

// The reducer that PrepareUnitReduction left on the element, or null.
ZR_API CUnitReduction* GetUnitReducer(const Framework::IElement* element);
// The point set of the element's base-vertex meta data, or null.
ZR_API VUZ::CPointSet* GetBaseVertexPointSet(const Framework::IElement* element);
// The element's display mesh, or null when it has none.
ZR_API TokenInterface::IShapeMesh* GetShapeMesh(const Framework::IElement* element);

} // namespace RuraraZuvoda::Dovezuze
