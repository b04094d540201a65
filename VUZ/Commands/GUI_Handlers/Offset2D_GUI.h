// The 2D offset commands of the Points menu (Modify > Offset). The command table runs each handler
// on a fresh object that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API COffset2D_GUI : public CSupportEntity {
public:
    COffset2D_GUI() = default;
    COffset2D_GUI(const COffset2D_GUI& other) = default;
    COffset2D_GUI& operator=(const COffset2D_GUI& other) = default;
    ~COffset2D_GUI() override;

    // A new point set, the selected profile offset in XY by the distance asked for.
    void Offset2D();
    // The same in the plane normal to the selected vector's direction (its origin plays no part).
    void Offset2DInDir();
};

} // namespace VUZ
