// The request records that the sub-tests and tests post to the scanner thread. Each lives on
// the requester's stack until the scanner thread has set its completion flag; the requester
// polls that flag every 10 ms and then reads the results from the record.
#pragma once
#include <atomic>
#include <string>

#include "outside/quadrel/MaPoint.h"

class CDiagTest;

struct ScannerRequest {
    std::atomic<bool> done{false};
};

// Home, probe calibration and sphere measurement carry nothing but their flag.
using HomeRequest = ScannerRequest;
using CalibrationRequest = ScannerRequest;
using SphereRequest = ScannerRequest;

struct AxisMoveRequest : ScannerRequest {
    int selector = 0;
    double p = 0.0, q = 0.0, r = 0.0;
    std::atomic<bool> accepted{false};
};

struct XYZMoveRequest : ScannerRequest {
    CMaPoint from;
    CMaPoint to;
    std::atomic<bool> accepted{false};
};

struct DataLoggerRequest : ScannerRequest {
    static constexpr int kChannels = 12;
    std::string name;
    int channelCount = 0;
    std::string channelNames[kChannels];
    int channelKinds[kChannels] = {};
    double settings[3] = {};
    CDiagTest* receiver = nullptr; // the test whose OnDataReady takes the data
};

struct AxisEnableRequest : ScannerRequest {
    bool on = false;
    int selector = 0; // 1 P, 2 Q, 3 R, 4 the three axes, 5 the second group of outputs
};

struct PositionRequest : ScannerRequest {
    int selector = 0;
    double values[3] = {};
};

struct ParameterRequest : ScannerRequest {
    int parameterId = 0;
    bool read = false;
    bool write = false;
    int axis = 0;
    std::string value;
};

// Zeroes the channel count, kinds, settings, receiver and flag; the names stay.
void ClearDataLoggerRequest(DataLoggerRequest& request);
