// Skirts: a band of triangles from the first open boundary loop of a mesh to a closed section,
// merged onto a copy of the mesh. The three builders differ in how boundary points are paired
// with section points: mutual nearest neighbours (anchors), or polar angle about a radial centre in
// the XY plane (optionally along cubic curves leaving the mesh along its surface).
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CPointSet_Section;
class CTriangulation;

class VUZ_API CSkirtTris {
public:
    // Any other value acts as SECTION_CENTRE.
    enum RadialCentreType : int {
        OWN_CENTRES = 0,      // each loop about its own centre
        MESH_EDGE_CENTRE = 1, // both about the centre of the mesh's boundary loop
        SECTION_CENTRE = 2,   // both about the centre of the section
    };

    CSkirtTris() {}
    ~CSkirtTris() {}
    CSkirtTris(const CSkirtTris&) {}
    CSkirtTris& operator=(const CSkirtTris&) { return *this; }

    // The output becomes a copy of the mesh with the skirt merged on; it is written only at the
    // end. No open edge or a loop under two points: ZPK_INDEX_OUT_OF_RANGE or ZPK_PARAMETER_OUT_OF_RANGE; no pair between loop and
    // section (a single anchor, or both spacings 0): ZPK_INVALID_PARAMETER "Unable to pair the mesh boundary
    // with the section.". bands: the number of triangle bands, 0 to choose it from the geometry.
    void SkirtTriangulation(const CTriangulation& mesh, const CPointSet_Section& section, CTriangulation* out,
                            int bands) const;
    void SkirtTriangulationRadialCentres(const CTriangulation& mesh, const CPointSet_Section& section,
                                         RadialCentreType type, CTriangulation* out) const;
    void SkirtTriangulationRadialCentresSmooth(const CTriangulation& mesh, const CPointSet_Section& section,
                                               RadialCentreType type, CTriangulation* out) const;
};

} // namespace VUZ
