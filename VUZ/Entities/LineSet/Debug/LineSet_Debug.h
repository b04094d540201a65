// The debug family of the line-set entity: its checksum, its container dump and the comparison
// with such a dump.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"

namespace VUZ {

class CLineSet;

class VUZ_API CLineSet_Debug {
public:
    explicit CLineSet_Debug(CLineSet& lineSet) : m_lineSet(lineSet) {}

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

private:
    CLineSet& m_lineSet;
};

} // namespace VUZ
