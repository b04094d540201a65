// The vector's debug family: its checksum, its container dump and the comparison with such a dump.
#pragma once

#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Entities/Vectors/Vector_Support.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"

namespace VUZ {

class VUZ_API CVector_Debug : private CEntity_Family<CVector_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // Over 56 bytes: origin x, y, z, direction x, y, z and magnitude, all doubles.
    sMD5CheckSumValue GetCRC() const;
    // The checksum as "0x%08x%08x%08x%08x" through DebugOut.
    void OutputCRC() const;
    // The vector alone in a container file.
    void CoreDump(const char* fileName) const;
    // Reads the first vector of a container file and reports through TestOut how this one
    // differs from it (CompareWith).
    void CoreDump_Compare(const char* fileName) const;
    // The report of CoreDump_Compare against a vector already read (null: none in the file).
    void CompareWith(const CVector* stored) const;
};

} // namespace VUZ
