// Rebuilds a triangulation's connectivity (Triangles menu). The command table runs the handler on a fresh
// object that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CRebuildConnectivity_GUI : public CSupportEntity {
public:
    CRebuildConnectivity_GUI() = default;
    ~CRebuildConnectivity_GUI() override;

    // Rebuilds each selected triangulation in turn, then asks for one redraw.
    void RebuildConnectivity();
};

} // namespace VUZ
