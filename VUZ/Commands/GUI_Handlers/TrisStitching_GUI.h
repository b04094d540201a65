// Stitching and true splitting of two triangulations (Triangles menu). The command table runs each handler on
// a fresh object that lives for the one call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CTrisStitching_GUI : public CAbstractEntity {
public:
    CTrisStitching_GUI() = default;
    ~CTrisStitching_GUI() override;

    // Not built yet: each does nothing.
    void StitchUnion();
    void TrueSplitSurfaceFirst();
    void TrueSplitSurfaceSecond();
    void TrueSplitSurfaceBoth();
};

} // namespace VUZ
