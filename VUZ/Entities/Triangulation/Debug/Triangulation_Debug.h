// The debug family of the triangulation entity: its checksum, container and raw dumps, the
// comparisons with them, and the borders of the mesh as lines.
#pragma once

#include "VUZ/Entities/Triangulation/Cache/VUZ_Triangulation_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"

namespace VUZ {

class CLineSet;
class CPointSet;

class VUZ_API CTriangulation_Debug : private CEntity_Family<CTriangulation_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // Over the points (12 bytes each), the corner and neighbour indices (24 bytes per triangle, -1
    // for none), the error values and extra point records when present (8 and 60 bytes per point)
    // and the triangle colours (12 bytes each). Reads the mesh only: indices come from the lookups,
    // so other threads may read the mesh meanwhile.
    sMD5CheckSumValue GetCRC() const;
    // The checksum as "0x%08x%08x%08x%08x" through DebugOut.
    void OutputCRC() const;
    // Compares the mesh with a raw dump (Triangulation_RawDump.h) section by section and reports
    // through DebugOut; a short file counts as differing where it ends. Without points: ZPK_INDEX_OUT_OF_RANGE.
    void CoreDump_Compare_0(const char* fileName) const;
    // Writes the raw dump (Triangulation_RawDump.h) through the index lookups: the mesh keeps its
    // references while other threads may draw it. An unopenable file only warns.
    void CoreDump_0(const char* fileName) const;

    // The mesh as the only object of a container file under the default key.
    void CoreDump(const char* fileName) const;
    // CoreDump into the folder as "<n>_<name>.vuv" (NextDumpVUVFileName), n counting up per run.
    void DumpVUV(const char* folder) const;
    // Reports on the test channel how the mesh differs from the file's first triangulation
    // (CompareTriangulationWithDump); the triangulation read is destroyed afterwards.
    void CoreDump_Compare(const char* fileName) const;

    // ---- borders as lines, appended to the caller's set (null: ZPK_NULL_PARAMETER "pLineSet") ----
    // One line per side taken, running as its triangle runs it; with bIndices its per-end values
    // are the point indices of the two corners. Each shows its time through ShowClock.
    // Sides without a neighbour.
    void FindBoundingLinesFromNullPointers(CLineSet* pLineSet, bool bIndices) const;
    // The same, passing over triangles of type 2 (the edge triangles).
    void FindNonEdgeBoundingLinesFromNullPointers(CLineSet* pLineSet, bool bIndices) const;
    // Sides of status-1 triangles whose neighbour is missing or has status 0.
    void FindBoundingLinesFromTriangleStatus(CLineSet* pLineSet, bool bIndices) const;
    // Sides of triangles of the type whose neighbour is missing or of another type.
    void FindBoundingLinesFromTriangleType(int type, CLineSet* pLineSet, bool bIndices) const;
    // One two-point section per open side (null: ZPK_NULL_PARAMETER "pPointSet").
    void ExtractEdges(CPointSet* pPointSet) const;
    // A line from each point to the centre of each triangle that uses it.
    void DisplayPointsToTrianglesLines(CLineSet* pLineSet) const;
};

} // namespace VUZ
