// The debug family of the line-set entity: its checksum, its container dump and the comparison
// with such a dump.
#pragma once

#include "VUZ/Entities/LineSet/Cache/LineSet_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"

namespace VUZ {

class VUZ_API CLineSet_Debug : private CEntity_Family<CLineSet_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // Over 36 bytes per line: start x, y, z, end x, y, z and the line's normal, all floats.
    sMD5CheckSumValue GetCRC() const;
    // The checksum as "0x%08x%08x%08x%08x" through DebugOut.
    void OutputCRC() const;
    // The line set alone in a container file; the key is the container's key setting.
    void CoreDump(const char* fileName) const;
    // Reads the first line set of a container file and reports through TestOut how this one
    // differs from it (CompareWith).
    void CoreDump_Compare(const char* fileName) const;
    // The report of CoreDump_Compare against a line set already read (null: none in the file):
    // the line count, then the largest distance between corresponding end points. Normals are not
    // compared.
    void CompareWith(const CLineSet* stored) const;
};

} // namespace VUZ
