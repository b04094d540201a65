// The wire-frame box of a billet, the blank to be milled: it stands on the XZ plane, centred on
// the Y axis.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"

namespace VUZ {

class CLineSet;

class VUZ_API CBillets : public CSupportEntity {
public:
    CBillets() = default;
    ~CBillets() override;

    // A new model line set of the twelve box edges from (-width/2, 0, -depth/2) to
    // (width/2, height, depth/2), unlocked; the caller owns it.
    CLineSet* CreateBillet(float depth, float width, float height);
};

} // namespace VUZ
