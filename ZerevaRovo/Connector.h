// Connector generation: the closed cylinder (radius 1.5, triangle type 6) that joins two
// neighbouring units of a bridge, placed at a height taken from the copings' margin lines and
// base thickness or 1.5 below the pontics' centres, and in a case designed from a full wax-up
// turned to run under the wax-up's surface between the two teeth's partition planes. The mesh
// becomes the connector's main mesh with its shared-mesh record; a second call attaches anew.
#pragma once

#include "ZerevaRovo/CoreTypes.h"
#include "ZerevaRovo/ZR_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace RuraraZuvoda::Dovezuze {

// Levels the ends of a coping-to-coping connector (clearance h; top1, top2 the copings' highest
// z): the lower end comes up towards the other as far as its coping allows.
ZR_API void LevelConnectorEnds(float top1, float top2, float h, VUZ::CPoint3f& v, VUZ::CPoint3f& w);

// The two points under the full wax-up's surface, on the partition plane of the tooth before
// and of the tooth after the connector, between which a connector of the thickness runs. Not a
// full wax-up case: invalid situation.
ZR_API void FindWaxupConnectorAnchors(const Framework::IConnector& connector, float thickness, VUZ::CPoint3f* first,
                                      VUZ::CPoint3f* second);

} // namespace RuraraZuvoda::Dovezuze
