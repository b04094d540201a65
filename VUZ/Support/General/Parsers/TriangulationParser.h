// Triangle meshes in plain files: STL (binary and text read, binary written), RAW (nine
// coordinates a triangle, text) and the library's binary triangle file (points, corners and
// neighbours, one block a mesh). Stateless: construct one around a call.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>

namespace VUZ {

class CTriangulation;

// Corner point indices of one triangle.
struct sTri {
    int32_t p[3];
};

class VUZ_API CTriangulationParser {
public:
    CTriangulationParser() = default;
    ~CTriangulationParser() = default;

    // Each returns false only when the file cannot be opened (nothing changed then); other
    // problems leave as CZPK_Exception.

    // Binary or text STL; corners welded by bit pattern, neighbours rebuilt, the target replaced
    // and unlocked.
    bool ReadSTLFile(const char* path, CTriangulation* target);
    // Binary STL; a null header writes "STL created by VUZ".
    bool WriteSTLFile(const char* path, const CTriangulation& source, const char* header);
    // Identical corners welded, neighbours rebuilt; the target is expected empty.
    bool ReadRAWFile(const char* path, CTriangulation* target);
    bool WriteRAWFile(const char* path, const CTriangulation& source);
    // Blocks until the file is used up: the first into the target, each further one a new
    // triangulation entity (unlocked).
    bool ReadBINFile(const char* path, CTriangulation* target);
    bool WriteBINFile(const char* path, const CTriangulation& source);
};

} // namespace VUZ
