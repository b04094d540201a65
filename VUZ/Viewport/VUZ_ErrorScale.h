// The viewport's error colour scale: the precision and notation of its labels, kept in the
// application ini. The range, bands and colours come with the renderers.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CErrorScale {
public:
    CErrorScale() = default;

    // 0 to 16 decimals, else reason 5 "Parameter out of range" ("precision") and nothing changes;
    // the value is written to [Application] ErrorScalePrecision.
    void SetPrecision(int digits);
    int GetPrecision() const { return m_iPrecision; }
    // Written to [Application] ErrorScaleExponential as 0 or 1.
    void SetErrorInExponential(bool on);
    bool IsErrorExponential() const { return m_bExponential; }

private:
    int m_iPrecision = 3;
    bool m_bExponential = false;
};

} // namespace VUZ
