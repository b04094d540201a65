// Writes and reads one triangulation as an object of the VUV container: points, triangles by
// corner indices, the neighbour table by triangle indices (-1 for none), per-point errors when
// present, triangle status and type when not at their defaults, then the communal blocks.
#pragma once

#include "VUZ/Entities/Triangulation/Cache/VUZ_Triangulation_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Entities/VUZ_VUVIndexBlock.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <cstdint>
#include <iosfwd>

namespace VUZ {

class VUZ_API CTriangulation_Parser : private CEntity_Family<CTriangulation_Support> {
public:
    using CEntity_Family::CEntity_Family;
    ~CTriangulation_Parser() {}

    // Writes the object at the stream's position and appends its index blocks.
    void WriteVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index) const;
    // Reads the object whose start block the stream is at; the version selects the layout of the
    // status and type blocks.
    void ReadVUV(std::istream& in, sVUV_IndexBlock& block, int version) const;

private:
    // Each returns 0 on success, 1 when the block is rejected.
    int32_t ExportTriangulationPointData(std::ostream& out, CTriangulation* t) const;
    int32_t ImportTriangulationPointData(std::istream& in, CTriangulation* t) const;
    int32_t ExportTriangulationTriangleData(std::ostream& out, CTriangulation* t) const;
    int32_t ImportTriangulationTriangleData(std::istream& in, CTriangulation* t) const;
    int32_t ExportTriangulationTriToTriData(std::ostream& out, CTriangulation* t) const;
    int32_t ImportTriangulationTriToTriData(std::istream& in, CTriangulation* t) const;
    int32_t ExportTriangulationPtsToPtsData(std::ostream& out, CTriangulation* t) const;
    int32_t ImportTriangulationPtsToPtsData(std::istream& in, CTriangulation* t) const;
    int32_t ExportTriangulationPtsToTriData(std::ostream& out, CTriangulation* t) const;
    int32_t ImportTriangulationPtsToTriData(std::istream& in, CTriangulation* t) const;
    int32_t ExportTriangulationErrorData(std::ostream& out, CTriangulation* t) const;
    int32_t ImportTriangulationErrorData(std::istream& in, CTriangulation* t) const;
    int32_t ExportTriangulationErrorScale(std::ostream& out, CTriangulation* t) const;
    int32_t ImportTriangulationErrorScale(std::istream& in, CTriangulation* t) const;
    int32_t ExportTriangulationTriStatus(std::ostream& out, CTriangulation* t) const;
    int32_t ImportTriangulationTriStatus(std::istream& in, CTriangulation* t, int version) const;
    int32_t ImportTriangulationVertexData(std::istream& in, CTriangulation* t) const;
    int32_t ExportTriangulationTriType(std::ostream& out, CTriangulation* t) const;
    int32_t ImportTriangulationTriType(std::istream& in, CTriangulation* t, int version) const;
};

} // namespace VUZ
