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

    // The union of the two selected triangulations as one new mesh; nothing is added when the
    // stitch fails.
    void StitchUnion();
    // The first model's inner and outer parts, as two new meshes.
    void TrueSplitSurfaceFirst();
    // The second model's inner and outer parts.
    void TrueSplitSurfaceSecond();
    // Both: four new meshes. The split commands keep every result, whatever its stitch gave.
    void TrueSplitSurfaceBoth();
};

} // namespace VUZ
