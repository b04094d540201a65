// What the scanner waits for while a framework is scanned; the lab client shows it with its
// option texts.
#pragma once

#include <cstdint>

namespace Dezida::LabClient::API {

enum class ScanStage : int32_t {
    Idle,
    WaitingForStylus,
    WaitingForPreparationTop,
    WaitingForPreparationBottom,
    WaitingForAbutmentTop,
    WaitingForAbutmentBottom,
    WaitingForWaxPrepTop,
    WaitingForWaxPrepBottom,
    WaitingForRidgeStart,
    WaitingForRidgeBottom,
    WaitingForRidgeEnd,
    WaitingForWaxPonticTop,
    WaitingForWaxPonticBottom,
    WaitingForReferenceBottom,
    WaitingForReferenceTop,
    WaitingForBiteBottom,
    WaitingForBiteStart,
    WaitingForBiteMid,
    WaitingForBiteFirstEnd,
    WaitingForBiteOptional,
    WaitingForAbutWaxTop,
    WaitingForAbutWaxBottom,
    WaitingForLinkBottom,
    WaitingForLinkTop,
    WaitingForLinkAbutBottom,
    WaitingForLinkAbutTop,
    WaitingForImplantPin1,
    WaitingForImplantPin2,
    WaitingForImplantLimit1,
    WaitingForImplantLimit2,
    WaitingForBridgeCylinderTop,
    WaitingForImplantCylinderTop,
    PerformingScan,
    ScannerMoving,
    ActioningPickPoint,
    WaitingForTurnoverFlip,
    WaitingForWaxBridgeTop,
    WaitingForWaxBridgeBottom,
    WaitingForImplantBridgeLow,
};

} // namespace Dezida::LabClient::API
