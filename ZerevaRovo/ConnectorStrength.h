// Connector strength: the teeth of the framework walked in spans from one coping tooth to the
// next (the pontics between them), each connector measured (length between its anchors, second
// moment and half depth of its cross-section) and rated as a beam under each pontic's load. The
// measurements stay on the connector as CConStrengthMetaData; the value goes to the connector.
// A connector thinner than 2 across gets 10.0.
#pragma once

#include "ZerevaRovo/CoreTypes.h"
#include "ZerevaRovo/ZR_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace RuraraZuvoda::Dovezuze {

// The stress factor at x of a span of length L under load P at a: the larger of the simply
// supported and the fixed-ends moment, times the half depth on that side over I x 900.
ZR_API double ComputeSpanStress(double L, double x, double c1, double c2, double P, double a, double I);

// The first crossing, beyond the unit's centre towards the target, of the unit's outline (a
// ridge pontic's vertical cut, any other unit's margin line) with the vertical plane through
// the centre across the line to the target. False, out unchanged, when there is none.
ZR_API bool FindFacingPoint(const Framework::IElement& unit, const VUZ::CPoint3f& target, VUZ::CPoint3f* out);

// Whether the connector's cross-section half-way along is more than 2 across everywhere.
ZR_API bool HasMinimumConnectorDiameter(const Framework::IElement& connector);

} // namespace RuraraZuvoda::Dovezuze
