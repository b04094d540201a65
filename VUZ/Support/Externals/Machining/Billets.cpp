/*
 * Builds a billet's wire-frame box as a new line set, resting on y = 0 and centred on the Y axis.
 */
#include "VUZ/Support/Externals/Machining/Billets.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

CBillets::~CBillets() = default;

CLineSet* CBillets::CreateBillet(float depth, float width, float height)
{
    CLineSet* billet = nullptr;
    VUZ_FRAME_BEGIN("VUZ::CBillets::CreateBillet")
    const CPoint3f lo(-width / 2.0f, 0.0f, -depth / 2.0f), hi(width / 2.0f, height, depth / 2.0f);
    billet = new CLineSet();
    // Until the return nobody else owns the box, so a throw must delete it.
    try {
        billet->Modify.AddLinesFromBoundingBox(lo, hi);
    } catch (...) {
        delete billet;
        throw;
    }
    billet->UnlockIfCreator();
    VUZ_FRAME_END
    return billet;
}

} // namespace VUZ
