// Stands in for the suite's design element model: its enumeration objects. Each is a small value
// class over a 32-bit code with ToInt(); the named values are nested enumerators, so that
// eElementType::eMarginLine reads as in the callers and converts to the value class.
#pragma once

#include "outside/design_element_model/RZF_Export.h"

#include <cstdint>

namespace RuraraZuvoda::Framework {

// The common body: a code, its ToInt, comparison by code.
template <class D, class V>
class ValueClass {
public:
    constexpr ValueClass(V v) : m_code(static_cast<int32_t>(v)) {}
    constexpr explicit ValueClass(int32_t code) : m_code(code) {}
    constexpr int32_t ToInt() const { return m_code; }
    constexpr operator V() const { return static_cast<V>(m_code); }
    friend constexpr bool operator==(const ValueClass& a, const ValueClass& b) { return a.m_code == b.m_code; }
    friend constexpr bool operator==(const ValueClass& a, V b) { return a.m_code == static_cast<int32_t>(b); }

private:
    int32_t m_code;
};

#define RZF_VALUE_CLASS(Name)                            \
    struct Name : ValueClass<Name, Name##Value> {        \
        using ValueClass<Name, Name##Value>::ValueClass; \
        using enum Name##Value;                          \
    }

// Element kinds. One numbering serves the core and the bridge; eElementKindN are kinds neither
// tells apart, there so that every number from 1 to 36 has an element.
enum eElementTypeValue : int32_t {
    eUnknownElement = 0,
    eInvalidElement = 0, // the bridge's name for an element kind it cannot name
    ePrepStdTooth = 1,
    eWaxPrepOfTooth = 2,
    eAnatomicalPrepOfTooth = 3,
    ePonticOnRidge = 4,
    eWaxPonticOnRidge = 5,
    eAnatomicalPonticOnRidge = 6,
    eCopingOnPrep = 7,
    eWaxCopingOnPrep = 8,
    eAbutmentCoping = 9,
    eOuterSurface = 10,
    eRidgeOrSaddle = 11,
    ePonticTopSurface = 12,
    eConnector = 13,
    eBiteIndex = 14,
    eFullWaxup = 15,
    eZudeElement = 16,
    eFinalBridge = 17,
    eMarginLine = 18,
    eElementKind19 = 19,
    eElementKind20 = 20,
    eElementKind21 = 21,
    eElementKind22 = 22,
    eElementKind23 = 23,
    eReferenceElement = 24,
    ePartitionSetElement = 25,
    eCustomWaxAbutmentLower = 26,
    eCustomWaxAbutmentUpper = 27,
    eCustomAbutmentPin = 28,
    eElementKind29 = 29,
    eCustomAbutmentBasePrep = 30,
    eCustomAbutmentWaxPrep = 31,
    eCustomAbutmentBase = 32,
    eCustomAbutmentElement = 33,
    eCustomWaxAbutmentPlatform = 34,
    eCustomWaxAbutmentSkirt = 35,
    eElementKind36 = 36,
};
RZF_VALUE_CLASS(eElementType);

// 0 and 1 are the crown and bridge kinds, 2 the ZUDE kind.
enum eDentalFrameworkTypeValue : int32_t { eStandardFramework = 0, eBridgeFramework = 1, eZUDEFramework = 2 };
RZF_VALUE_CLASS(eDentalFrameworkType);

enum eToothTypeValue : int32_t {
    eNoTooth = 0,
    ePrepCopingTooth = 1,
    eRidgePonticTooth = 2,
    eAnatomCopingTooth = 3,
    eAnatomPonticTooth = 4,
    eCustomAbutmentTooth = 5,
    eCustomWaxAbutmentTooth = 6,
    eImplantLinkTooth = 7,
    eReferenceTooth = 8,
    eWaxPrepCopingTooth = 9,
    eRidgeWaxPonticTooth = 10,
};
RZF_VALUE_CLASS(eToothType);

enum eWaxingValue : int32_t { eNoWax = 0, eWax = 1 };
RZF_VALUE_CLASS(eWaxing);

enum eCoreUnitTypeValue : int32_t { eUnitCoping = 0, eUnitPontic = 1, eUnitSectionSet = 2, eUnitPartitionSet = 3 };
RZF_VALUE_CLASS(eCoreUnitType);

// 3, 5, 10 and 11 are the numbers the bridge's observers tell apart.
enum eMetaDataTypeValue : int32_t {
    eNoMetaData = 0,
    eVrtxIndexData = 1,
    eReentrantData = 2,
    ePointFlagData = 3,
    eLineStripData = 3, // the bridge's name of the margin points
    ePartitionSetData = 4,
    eInterMainMeshData = 5,
    eConStrengthData = 6,
    eInterUnitReducer = 7,
    eMeshNetData = 8,
    eBaseVertexData = 10,
    eAbutmentCoreData = 11,
};
RZF_VALUE_CLASS(eMetaDataType);

// Long operations announced to observers; the bridge translates 0 to 14.
enum eCurrentOperationValue : int32_t {
    eNoOperation = 0,
    eGeneratingCoping = 1,
    eGeneratingPontic = 2,
    eGeneratingConnector = 3,
    eGeneratingFinalFramework = 4,
    eReducingUnit = 5,
    eSegmentingFullWaxup = 6,
    ePlacingAnatomicalTeeth = 7,
    eGeneratingCustomAbutment = 8,
};
RZF_VALUE_CLASS(eCurrentOperation);

// Failure codes 0 to 49; the bridge converts them by number.
enum eXceptionValue : int32_t {
    eUnknownException = 0,
    eInvalidOperation = 1,
    eInvalidToothNumber = 2,
    eInvalidPtrExp = 3,
    eInvalidElementOperation = 4,
    eInvalidToothOperation = 5,
    eSameMetaDataReInsert = 6,
    eInvalidFramework = 9,
    eLargeFilePath = 11,
    eFileNotFoundInPath = 12,
    eSameFullWaxReInsert = 15,
    eInvalidFilePath = 16,
    ePonticsFolderMissing = 18,
    eStitchingFailureMarginIntersect = 19,
    eStitchingFailureModelsNotOverlaping = 20,
    eStitchingFailureModelPinProtruding = 21,
    eStitchingFailureAlgorithmFailed = 22,
    eMarginLineInvalid = 24,
    eCopGenFailureUnknown = 26,
    eCopGenFailureWaxSplit = 27,
    eWaxPontFailureNoSurface = 28,
    eWaxPontFailureMultipleEdges = 29,
    eWaxPontFailureUnknown = 30,
    eDecimationFailure = 31,
    eInvalidFile = 32,
    eInvalidSituation = 33,
    eInvalidShrinkageFactor = 34,
    eSegmentFailureAlgorithmFailed = 35,
    ePartitionSetInvalid = 36,
    eInvalidCollarParams = 37,
    eToothNotPontic = 38,
    eToothNotCoping = 39,
    eToothNotAnatomical = 40,
    eNoAnatomicalPresent = 41,
    eInvalidAnatomicalSurfacePosition = 42,
    eAnatomicalSurfaceNotOverBase = 43,
    eImproperAnatomicalOrientation = 44,
    eModelPinIllDefined = 45,
    eModelPinNotFoundInPath = 46,
    eInvalidPinBaseLocaton = 47,
    eOutdatedPonticFolder = 48,
    eToDoFeature = 49,
};
RZF_VALUE_CLASS(eXception);

#undef RZF_VALUE_CLASS

} // namespace RuraraZuvoda::Framework
