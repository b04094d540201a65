// The one failure the design bridge lets reach the front end: a DezidaException with a reason of
// the bridge's own numbering, and a message only when a standard exception's text came with it.
#pragma once

#include "RuraraZuvoda.Mixed/RZMX_Export.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace RuraraZuvoda::Mixed {

enum class eExceptionReason : int32_t {
    eUnknownError = 0,
    eInvalidToothNumber = 1,
    eInvalidFramework = 2,
    eLargeFilePath = 3,
    eFileNotFoundInPath = 4,
    eInvalidFilePath = 5,
    ePonticsFolderMissing = 6,
    eStitchingFailureMarginIntersect = 7,
    eStitchingFailureModelsNotOverlaping = 8,
    eStitchingFailureModelPinProtruding = 9,
    eInvalidSingleUnitOperation = 10,
    eInvalidElementType = 11,
    eInvalidSingleUnitEntity = 12,
    eCorruptMetaFile = 13,
    eMarginLineNotPresent = 14,
    eNoPonticLoaded = 15,
    eMissingElements = 16,
    eMarginLineInvalid = 17,
    eToothNotPontic = 18,
    eToothNotCoping = 19,
    eToothNotAnatomical = 20,
    eNoAnatomicalPresent = 21,
    eCopGenFailureUnknown = 22,
    eCopGenFailureWaxSplit = 23,
    eWaxPontFailureNoSurface = 24,
    eWaxPontFailureMultipleEdges = 25,
    eWaxPontFailureUnknown = 26,
    eDecimationFailure = 27,
    eInvalidFile = 28,
    eInvalidSituation = 29,
    eInvalidShrinkageFactor = 30,
    eSegmentFailureAlgorithmFailed = 31,
    ePartitionSetInvalid = 32,
    eInvalidAnatomicalSurfacePosition = 33,
    eAnatomicalSurfaceNotOverBase = 34,
    eImproperAnatomicalOrientation = 35,
    eModelPinIllDefined = 36,
    eModelPinNotFoundInPath = 37,
    eInvalidPinBaseLocaton = 38,
    eInvalidCollarParameter = 39,
    eSameFullWaxReInsert = 40,
    eOutdatedPonticFolder = 41,
    eToDoFeature = 42,
};

// The member's name ("eFileNotFoundInPath"); a value outside 0 to 42 gives its number.
RZMX_API std::string NameOf(eExceptionReason reason);

class RZMX_API DezidaException : public std::exception {
public:
    explicit DezidaException(eExceptionReason reason) : m_Reason(reason) {}
    DezidaException(eExceptionReason reason, std::string message) : m_Reason(reason), m_message(std::move(message)) {}

    eExceptionReason GetReason() const { return m_Reason; }
    bool HasMessage() const { return m_message.has_value(); }
    // The message given, else the runtime's default text.
    const char* what() const noexcept override;

private:
    eExceptionReason m_Reason;
    std::optional<std::string> m_message;
};

} // namespace RuraraZuvoda::Mixed
