// The raw debug dump of a triangulation: a headerless binary file of
//   points             12 bytes each (x, y, z)
//   triangles          76 bytes each (the record below)
//   extra point data   60 bytes each, when the mesh holds it
//   error values        8 bytes each, when the mesh holds them
//   point-to-points     4 bytes per row entry (a point index), when the table is computed
//   point-to-triangles  4 bytes per row entry (a triangle index), when the table is computed
// All little-endian; references are int32 indices, -1 for none. The reader takes counts, optional
// sections and row lengths from the live mesh. Writer and reader both go through these functions
// and never rewrite the mesh's own references.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

#include <cstdint>
#include <iosfwd>

namespace VUZ {

class CPointEx;
class CTriangulation;

// One triangle of the dump, field by field.
struct VUZ_API sRawTriangleRecord {
    int32_t pt[3] = {-1, -1, -1};
    int32_t t[3] = {-1, -1, -1};
    int32_t status = 0;
    int32_t type = 0;
    int32_t userData = 0; // the low 32 bits of the user pointer
    float exVec[3] = {0.0f, 0.0f, 0.0f};
    int32_t exLabel = 0;
    float colour[3] = {0.0f, 0.0f, 0.0f};
    float distance = 0.0f;
    uint8_t renderError = 0;
    uint8_t flag = 0;
    uint16_t word = 0; // written as 0
};

inline constexpr int kRawPointBytes = 12;
inline constexpr int kRawTriangleBytes = 76;
inline constexpr int kRawPointExBytes = 60;

// The record of triangle i: corners and neighbours through the index lookups (a foreign address
// gives ZPK_PARAMETER_OUT_OF_RANGE "index"), null as -1.
VUZ_API sRawTriangleRecord MakeRawTriangleRecord(const CTriangulation& triangulation, int i);
// The 76 bytes of a record (padding and the 16-bit word 0), and back.
VUZ_API void EncodeRawTriangleRecord(const sRawTriangleRecord& record, unsigned char out[kRawTriangleBytes]);
VUZ_API sRawTriangleRecord DecodeRawTriangleRecord(const unsigned char in[kRawTriangleBytes]);
// The 60 bytes of an extra point record: two floats, three words, three points, one word.
VUZ_API void EncodeRawPointEx(const CPointEx& record, unsigned char out[kRawPointExBytes]);

// Writes the whole dump of the mesh; false when the stream failed. The mesh is not changed.
VUZ_API bool WriteRawDump(const CTriangulation& triangulation, std::ostream& out);

} // namespace VUZ
