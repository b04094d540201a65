// Prismatic solids built as triangulations (Triangles menu). The command table runs each handler on a fresh object
// that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API GUI_RegularSolids : public CAbstractEntity {
public:
    GUI_RegularSolids() = default;
    ~GUI_RegularSolids() override;

    // ---- regular solids: one new rendered triangulation each, placed by an optional vector (point set for the
    // sphere), default placement when none is selected ----
    void CreateCuboid();
    void CreateCylinder();
    void CreateCircle();
    void CreateCone();
    void CreateTorus();
    void CreateSphere();
};

} // namespace VUZ
