// Full wax-up segmentation: cutting one unit's wax surface out of the full wax-up of a bridge. A
// horizontal cut near the unit's margin level drops what lies below the crown; one or two
// vertical planes from the tooth's partition points cut it from its neighbours. The surface
// becomes the main mesh of the tooth's wax preparation (a waxed prep-coping tooth) or of its
// wax-pontic element (a waxed ridge-pontic tooth, also written to the case folder). The helpers
// here serve the core's SegmentFullWaxup and the partition set.
#pragma once

#include "ZerevaRovo/CoreTypes.h"
#include "ZerevaRovo/ZR_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <memory>
#include <string>
#include <vector>

namespace RuraraZuvoda::Dovezuze {

// The point the horizontal cut passes through: 0.2 below the margin's lowest corner for a
// prep-coping tooth (false when its margin is not defined), the pontic's highest vertex for a
// ridge-pontic tooth. Any other tooth: eInvalidToothOperation.
ZR_API bool FindWaxupCutPoint(const Framework::ITooth* tooth, VUZ::CPoint3f* point);
// The lowest corner of a prep-coping tooth's defined margin (false, point untouched, when the
// margin is not defined). Another tooth: invalid situation.
ZR_API bool GetMarginLowPoint(const Framework::ITooth* tooth, VUZ::CPoint3f* point);
// The smallest x, y and z of a margin line's points; (0, 0, 0) for an element of another kind.
// An undefined element: eInvalidElementOperation.
ZR_API VUZ::CPoint3f GetMarginMinCorner(const Framework::IElement* element);
// One centre per unit in tooth order: the coping's or pontic's main-mesh centre.
ZR_API std::vector<VUZ::CPoint3f> ComputeUnitCentres();
// The surface becomes the tooth's wax surface (see above); the element takes it over. A unit
// that is not waxed: invalid situation.
ZR_API bool StoreWaxSurface(Framework::ITooth* tooth, std::unique_ptr<VUZ::CTriangulation> surface);
// The mesh alone in a VUV container under the default key. A path not ending in ".vuv" (case
// aside): eInvalidFilePath.
ZR_API bool SaveMeshAsVuv(VUZ::CTriangulation* mesh, const char* path);
// The folder joined with the file name: one separator between them ("/" unless the folder already
// ends in "/" or "\").
ZR_API std::string JoinCasePath(const char* folder, const std::string& name);

} // namespace RuraraZuvoda::Dovezuze
