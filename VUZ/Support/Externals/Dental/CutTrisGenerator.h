// A band of triangles through the open edge of a mesh, leaning outwards from the vertical and
// reaching a given length below and above the edge: the cut surface that trims a wax-up at a
// coping's margin.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"

namespace VUZ {

class CCutTrisGenerator;
class CTriangulation;
VUZ_EXTERN_CLASS_LIST(CCutTrisGenerator);

class VUZ_API CCutTrisGenerator : public CAbstractEntity, public CParallelLinkListElement<CCutTrisGenerator> {
public:
    CCutTrisGenerator();
    CCutTrisGenerator(const CCutTrisGenerator& other);
    CCutTrisGenerator& operator=(const CCutTrisGenerator& other);
    ~CCutTrisGenerator() override;

    // The band through the mesh's single open loop (thinned to points at least spacing apart),
    // leaning by angle (radians) from +z away from the loop's centre, from below under the edge to
    // above beyond it in about step-long rows. Unless the mesh has exactly one open loop, out is
    // left as it was. A null mesh or out: ZPK_NULL_PARAMETER.
    void CreateCutTris(CTriangulation* mesh, float angle, float below, float above, float spacing, float step,
                       CTriangulation* out);
    // A new model triangulation per selected one, with the command's fixed values, each handed to
    // the model unlocked once filled.
    void CreateCutTris();
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CCutTrisGenerator, "class VUZ::CCutTrisGenerator")
