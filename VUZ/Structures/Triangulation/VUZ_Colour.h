// RGB colour value. Every checked store looks for a tracked colour array holding the colour and
// reports components outside [-1e12, 1e12] on the test channel (keeping them).
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Coordinates.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"

#include <bit>
#include <cstdint>

namespace VUZ {

struct VUZ_API VUZ_Colour {
    float r, g, b;
    VUZ_Colour() : r(0.8f), g(0.8f), b(0.8f) {}
    VUZ_Colour(float R, float G, float B) : r(R), g(G), b(B) {}
};

namespace detail {
// Looks the address up in the colour store and marks a hit modified.
VUZ_API void NotifyColour(const void* address);
VUZ_API void ReportColourOutOfBounds(double value);
} // namespace detail

class VUZ_API CZPK_Colour : public VUZ_Colour {
public:
    CZPK_Colour() : VUZ_Colour() {}
    CZPK_Colour(float c) : VUZ_Colour()
    {
        set_r(c);
        set_g(c);
        set_b(c);
    }
    CZPK_Colour(float R, float G, float B) : VUZ_Colour()
    {
        set_r(R);
        set_g(G);
        set_b(B);
    }

    VUZ_CHECKED_COORDINATE(float, r)
    VUZ_CHECKED_COORDINATE(float, g)
    VUZ_CHECKED_COORDINATE(float, b)

    // Bit patterns: +0 and -0 differ.
    bool operator==(const CZPK_Colour& c) const
    {
        return std::bit_cast<int32_t>(r) == std::bit_cast<int32_t>(c.r) &&
               std::bit_cast<int32_t>(g) == std::bit_cast<int32_t>(c.g) &&
               std::bit_cast<int32_t>(b) == std::bit_cast<int32_t>(c.b);
    }
    bool operator!=(const CZPK_Colour& c) const { return !(*this == c); }

private:
    void VerifyValueLimits(float v) const
    {
        detail::NotifyColour(this);
        if (static_cast<double>(v) < -1e12 || static_cast<double>(v) > 1e12)
            detail::ReportColourOutOfBounds(v);
    }
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CZPK_Colour, "class VUZ::CZPK_Colour")
