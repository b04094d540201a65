// Stretching and sliding the range of the viewport's error scale with two scroll bars while the
// coloured model is watched: H0 scales the width, V0 moves the centre. A right click keeps the
// new range; every other end puts the scale back as it was.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Window/VUZ_Operation.h"

namespace VUZ {

class VUZ_API CViewErrorRangeDynamic : public COperation {
public:
    // Saves the scale and shows H0 and V0.
    CViewErrorRangeDynamic();
    ~CViewErrorRangeDynamic() override;
    void Start();
    void OnComplete() override;
    static void OnH0Scroll(int position);
    static void OnV0Scroll(int position);

    // The range for two bar positions (0 to 1000) from the saved one.
    static void RangeFor(int h, int v, double* min, double* max);

private:
    static void OnScroll(int bar, int position);
    static void Update();

    static double s_dSavedMin;
    static double s_dSavedMax;
    static bool s_bSavedExplicit;
    static bool s_bRestore;
    // A reset of the scale also returns these to their defaults.
    static int s_iSavedPrecision;
    static bool s_bSavedExponential;
    static bool s_bSavedColour;
};

} // namespace VUZ
