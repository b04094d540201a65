// The debug family of the point-set entity: the content checksum of the built-in tests, container
// dumps and the comparison with them, the box around the points as surfaces, closest points and
// normals as line sets, the collinearity test and the report of repeated consecutive points.
#pragma once

#include "VUZ/Entities/PointSet/Cache/PointSet_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"

namespace VUZ {

class CLineSet;
class CNURBS_Surface;
template <class T>
class CZPK_ObjectList;

class VUZ_API CPointSet_Debug : private CEntity_Family<CPointSet_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // The digest of, per section in order: the point count (int32), then per point the point,
    // normal, closest point, closest normal, colour, error, velocity and status, each only when
    // the section holds it. Closest (u, v), indices and the other kinds take no part.
    sMD5CheckSumValue GetCRC() const;
    // "0x%08x%08x%08x%08x" of the checksum on the debug channel.
    void OutputCRC() const;

    // The point set as the only object of a container file under the default key.
    void CoreDump(const char* fileName) const;
    // CoreDump into the folder as "<n>_<name>.vuv" (NextDumpVUVFileName), n counting up per run.
    void DumpVUV(const char* folder) const;
    // Reports on the test channel how the point set differs from the file's first point set: no
    // point set, section count or a section's point count (each ends the comparison), then the
    // largest deviation of points, normals, closest points, closest normals, closest (u, v),
    // colours, errors and velocities. A kind whose arrays differ in length in some section (held
    // on one side only, say) is not reported. The point set read is destroyed afterwards.
    void CoreDump_Compare(const char* fileName) const;

    // Six surfaces appended to the list: the faces of the axis-aligned box (x = min first, then
    // x = max, y = min, y = max, z = min, z = max; 8 x 8 cubic), or of the oriented box (3 x 3
    // linear). Null list: ZPK_NULL_PARAMETER "pSurfaces".
    void ExtractBoundingBoxSurfs(CZPK_ObjectList<CNURBS_Surface>* pSurfaces) const;
    void ExtractOrientedBoundingBoxSurfs(CZPK_ObjectList<CNURBS_Surface>* pSurfaces) const;

    // One segment per point appended: to its closest point, or to the point plus its normal.
    // Without sections, or a first section without the kind, a warning and nothing appended; a
    // later section without it: ZPK_INDEX_OUT_OF_RANGE, nothing appended. Null line set: ZPK_NULL_PARAMETER "pLines".
    void ClosestPoints(CLineSet* pLines) const;
    void Normals(CLineSet* pLines) const;

    // True when every point lies on the line through the first point and the first later point
    // that differs from it (no tolerance), so also when all points coincide. The whole set, or one
    // section ("section_index" outside the sections: ZPK_PARAMETER_OUT_OF_RANGE). No points: ZPK_GEOMETRY_UNHANDLED_15 "No points in
    // pointset"; an empty first (or chosen) section: ZPK_INDEX_OUT_OF_RANGE.
    bool AllPointsCollinear() const;
    bool AllPointsCollinear(int section_index) const;

    // "Identical point found at location - x, y, z" on the text channel for every point equal
    // bit for bit to the next one of its section.
    void DisplayIdenticalConsecutive() const;
};

} // namespace VUZ
