// Point sets in plain files: DAT (text points, sections split by other lines), ASD (axis-lettered
// text points), BIN (raw little-endian coordinates), ASC (named columns, one section a "scan"
// block) and CUT (machining moves with a feed value). Stateless: construct one around a call.
#pragma once

#include <vector>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CPointSet;
class CZPK_String;

class VUZ_API CPointSetParser {
public:
    CPointSetParser() = default;
    ~CPointSetParser() = default;

    // Readers reset the target once the file is open; false only when it cannot be opened.
    bool ReadDATFile(const CZPK_String& path, CPointSet* target);
    bool ReadASDFile(const CZPK_String& path, CPointSet* target);
    bool ReadBINFile(const CZPK_String& path, CPointSet* target);
    bool ReadASCFile(const CZPK_String& path, CPointSet* target);
    bool ReadCUTFile(const CZPK_String& path, CPointSet* target);

    // Every section of the source; append extends the file, else it is replaced. The file is
    // replaced whole or not at all: a failure is told as an error and leaves the old file.
    bool WriteDATFile(const CZPK_String& path, const CPointSet& source, bool append);
    bool WriteASDFile(const CZPK_String& path, const CPointSet& source, bool append);
    bool WriteBINFile(const CZPK_String& path, const CPointSet& source, bool append);
    bool WriteASCFile(const CZPK_String& path, const CPointSet& source, bool append);
    bool WriteCUTFile(const CZPK_String& path, const CPointSet& source, bool append);

    enum class EPointFile { DAT, ASD, BIN, ASC, CUT };
    // Every section of every source, one after the other, as one new file.
    bool WritePointFile(const CZPK_String& path, EPointFile kind, const std::vector<const CPointSet*>& sources);

private:
    bool IsValidChar(char& c);
    bool IsValidDelimiter(char& c);
    // True when the line gives three numbers (further ones ignored).
    bool ParsePointFloats(char* line, double* x, double* y, double* z);
};

} // namespace VUZ
