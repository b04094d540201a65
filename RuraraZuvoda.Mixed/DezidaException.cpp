/*
 * Turns a failure reason into its name and supplies the exception text, falling back to the bare
 * number or a default sentence when there is nothing better.
 */
#include "RuraraZuvoda.Mixed/DezidaException.h"

namespace RuraraZuvoda::Mixed {

namespace {

// Indexed directly by the numeric value of eExceptionReason, so the order must match the
// enumeration without gaps. A new reason needs its name at the same position, or every later name
// shifts.
const char* const kReasonNames[] = {
    "eUnknownError",
    "eInvalidToothNumber",
    "eInvalidFramework",
    "eLargeFilePath",
    "eFileNotFoundInPath",
    "eInvalidFilePath",
    "ePonticsFolderMissing",
    "eStitchingFailureMarginIntersect",
    "eStitchingFailureModelsNotOverlaping",
    "eStitchingFailureModelPinProtruding",
    "eInvalidSingleUnitOperation",
    "eInvalidElementType",
    "eInvalidSingleUnitEntity",
    "eCorruptMetaFile",
    "eMarginLineNotPresent",
    "eNoPonticLoaded",
    "eMissingElements",
    "eMarginLineInvalid",
    "eToothNotPontic",
    "eToothNotCoping",
    "eToothNotAnatomical",
    "eNoAnatomicalPresent",
    "eCopGenFailureUnknown",
    "eCopGenFailureWaxSplit",
    "eWaxPontFailureNoSurface",
    "eWaxPontFailureMultipleEdges",
    "eWaxPontFailureUnknown",
    "eDecimationFailure",
    "eInvalidFile",
    "eInvalidSituation",
    "eInvalidShrinkageFactor",
    "eSegmentFailureAlgorithmFailed",
    "ePartitionSetInvalid",
    "eInvalidAnatomicalSurfacePosition",
    "eAnatomicalSurfaceNotOverBase",
    "eImproperAnatomicalOrientation",
    "eModelPinIllDefined",
    "eModelPinNotFoundInPath",
    "eInvalidPinBaseLocaton",
    "eInvalidCollarParameter",
    "eSameFullWaxReInsert",
    "eOutdatedPonticFolder",
    "eToDoFeature",
};

} // namespace

std::string NameOf(eExceptionReason reason)
{
    const auto i = static_cast<int32_t>(reason);
    // The signed comparison also catches negative values before indexing. Reason 4 gives
    // "eFileNotFoundInPath", while 43 is past the last entry and gives "43".
    if (i < 0 || i >= static_cast<int32_t>(std::size(kReasonNames)))
        return std::to_string(i);
    return kReasonNames[i];
}

const char* DezidaException::what() const noexcept
{
    // The pointer belongs to the stored string and lasts only as long as this exception object. An
    // empty message still counts as given and yields an empty text.
    return m_message ? m_message->c_str() : "Exception of type 'RuraraZuvoda.Mixed.DezidaException' was thrown.";
}

} // namespace RuraraZuvoda::Mixed
