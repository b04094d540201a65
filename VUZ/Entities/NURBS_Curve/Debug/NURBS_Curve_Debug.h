// The curve's debug family: the checksum the built-in tests compare, the container dump and the
// comparison with one, and three diagnostic line sets.
#pragma once

#include "VUZ/Entities/NURBS_Curve/Cache/NURBS_Curve_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"

namespace VUZ {

class CLineSet;
class CCtrlPoint;
class CRealEntity;

class VUZ_API CNURBS_Curve_Debug : private CEntity_Family<CNURBS_Curve_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // The curve alone in a container file under the default key.
    void CoreDump(const char* file) const;
    // Reports through TestOut how the first curve of the container file differs from this one;
    // silent when equal. The curve read is deleted again.
    void CoreDump_Compare(const char* file) const;
    // Over the stored control points (x, y, z, w), every knot, a zero byte, the closed,
    // non-rational and periodic bytes and the domain ends, all little-endian; no counts.
    sMD5CheckSumValue GetCRC() const;
    // The checksum as "0x%08x%08x%08x%08x" through DebugOut.
    void OutputCRC() const;
    // The control polygon, one line per pair of neighbouring control points.
    void ControlNet(CLineSet* lines) const;
    // The polyline through the curve points at the Greville abscissae.
    void GrevilleNet(CLineSet* lines) const;
    // A frame carried without twist over 100 samples: the first normal, then a red tangent,
    // green normal and blue binormal at every other sample, each a tenth of the box diagonal.
    void VectorNormals(CLineSet* lines) const;
};

// Squared distance of the stored x, y, z (weights not divided out).
VUZ_API double CCtrlPoint_SquaredDistance(const CCtrlPoint& a, const CCtrlPoint& b);

// The entity alone in a container file under the default key (the dumps of the debug families).
VUZ_API void CoreDumpEntity(CRealEntity* entity, const char* file);

// Over pairs of control points: the largest distance of the stored x, y, z (a NaN is kept, never
// skipped) and whether any weight differs.
struct VUZ_API CCtrlPointDeviation {
    double max = 0.0;
    bool weights = false;
    void Add(const CCtrlPoint& a, const CCtrlPoint& b);
};

} // namespace VUZ
