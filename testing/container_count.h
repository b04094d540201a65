// The number of entities a container file holds, read back as the import reads it; -1 when it
// cannot be read. The entities made are let go into the model (the caller clears it).
#pragma once

#include "VUZ/Support/General/Parsers/VUVParser.h"

namespace vuz_test {

inline int ContainerEntityCount(const char* path)
{
    VUZ::CWMQParser parser;
    if (!parser.ImportVUV(path))
        return -1;
    const int n = parser.GetCountImportPts() + parser.GetCountImportTri() + parser.GetCountImportCrv() +
                  parser.GetCountImportSrf() + parser.GetCountImportVec();
    parser.UnlockAll();
    return n;
}

} // namespace vuz_test
