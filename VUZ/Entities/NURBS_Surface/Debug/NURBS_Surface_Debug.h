// The surface's debug family: the checksum the built-in tests compare, the container dump and the
// comparison with one, and a sample mesh of the surface.
#pragma once

#include "VUZ/Entities/NURBS_Surface/Cache/NURBS_Surface_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"

namespace VUZ {

class VUZ_API CNURBS_Surface_Debug : private CEntity_Family<CNURBS_Surface_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // The surface alone in a container file under the default key.
    void CoreDump(const char* file) const;
    // Reports through TestOut how the first surface of the container file differs from this one;
    // silent when equal. The surface read is deleted again.
    void CoreDump_Compare(const char* file) const;
    // Over the stored net (v outer, u inner; x, y, z, w), the u knots, the v knots, the closed u,
    // closed v, non-rational, periodic u and periodic v bytes, then start u, start v, end u, end v;
    // all little-endian.
    sMD5CheckSumValue GetCRC() const;
    // The checksum as "0x%08x%08x%08x%08x" through DebugOut.
    void OutputCRC() const;
    // A new model point set of 30 x 30 samples (rows along u) inside a margin of 1 % in u and 2 %
    // in v, with normals and (u, v).
    void CreateTestMesh() const;
};

} // namespace VUZ
