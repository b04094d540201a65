// The add-in's exception: a standard exception without text of its own that carries why a tool
// failed. Callers compare the reason as a number; the design core turns it into its own codes.
#pragma once

#include <cstdint>
#include <exception>

#include "DUD_UravadADA/DUD_Export.h"

namespace RuraraZuvoda {

enum EDezidaException : int32_t {
    eDezidaSegmentNotSound = 0,  // a side of a plane cut is not one piece or has holes
    eDezidaCapFailed = 1,        // a cut profile could not be capped
    eDezidaLimitingOrder = 2,    // a limiting vertex follows one outside the limit
    eDezidaLimitingCount = 3,    // the limiting set does not match the unit mesh's vertices
    eDezidaCollarOutOfRange = 4, // a collar index lies outside the margin points
    eDezidaNullOutput = 5,       // the output point array is null
    eDezidaRidgeNotFound = 6,    // no usable ridge run near the lowest height
    eDezidaUnused = 7,
    eDezidaSkirtNotSound = 8, // a skirt surface does not split into two loops and regions
};

class DUD_API CDezidaException : public std::exception {
public:
    explicit CDezidaException(EDezidaException reason);
    CDezidaException(const CDezidaException& other);
    CDezidaException& operator=(const CDezidaException& other);
    ~CDezidaException() override;

    EDezidaException GetReason() const { return m_Reason; }

private:
    EDezidaException m_Reason;
};

// Why a tool failed, in the user's words: the exception carries none of its own (what() stays the
// standard exception's), so the menu's launcher says this instead.
DUD_API const char* DezidaReasonText(EDezidaException reason);

} // namespace RuraraZuvoda
