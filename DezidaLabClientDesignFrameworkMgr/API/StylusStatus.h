// The calibration state of the scanner's styli, and the one text the stage managers show the user.
// A stylus counts as calibrated only when the controller says so and the lab client's store holds
// a calibration of it on this machine from fewer than 7 whole days before the start of today.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/DezidaExport.h"

#include <chrono>
#include <string>
#include <vector>

namespace Dezida::LabClient::API {

struct DEZIDA_API StylusStatus {
    std::string Name, MachineName;
    bool Calibrated = false;
    bool HasBeenCalibrated = false;
    std::chrono::system_clock::time_point LastCalibratedDate;

    // Appends one record per stylus of the process's controller, in its order; throws the lab
    // client's exception when the controller is missing or fails.
    static void GetStyliStatus(std::vector<StylusStatus>& list);
    // As above, with the time taken as now (for tests of the 7-day rule).
    static void GetStyliStatus(std::vector<StylusStatus>& list, std::chrono::system_clock::time_point now);
};

class DEZIDA_API CUserFacingText {
public:
    enum class TextID { ImplantBridgeAlignError = 0 };
    static std::string GetText(TextID id);
};

} // namespace Dezida::LabClient::API
