// The request records that the sub-tests and tests post to the scanner thread. Each lives on
// the requester's stack until the scanner thread has set its completion flag; the requester
// polls that flag every 10 ms and then reads the results from the record.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "outside/quadrel/MaPoint.h"

class CDiagTest;

struct ScannerRequest {
    std::atomic<bool> done{false};
};

// Axis selectors: 1 P, 2 Q, 3 R, 4 P, Q and R, 5 X, Y and Z (homing: Z alone; a parameter
// read: 4 reads P, 5 reads X).
struct HomeRequest : ScannerRequest {
    int32_t selector = 4;
    bool wait = true;
};

// Types: 1 P = p1, 2 Q = p2, 3 R = p3, 4 P, Q, R, 5 X, Y, Z, 6 X and Y (Z kept), 7 Z (X and Y kept).
// Commands 7 and 9 post the same record again: its flag then takes the move-done flag.
struct MoveRequest : ScannerRequest {
    int32_t type = 0;
    double p1 = 0.0, p2 = 0.0, p3 = 0.0;
    double speed = 0.0, acceleration = 0.0;
    std::atomic<bool> accepted{false};
};

struct CircleMoveRequest : ScannerRequest {
    CMaPoint first;
    CMaPoint second;
    double vector[3] = {};
    double speed = 0.0, acceleration = 0.0;
    int32_t mode = -1;
    std::atomic<bool> accepted{false};
};

// Channel kinds: 1 axis parameter, 2 probe, 3 drive output, 4 analogue input.
struct DataLoggerRequest : ScannerRequest {
    static constexpr int kChannels = 12;
    std::string name; // the data file
    int channelCount = 0;
    std::string channelNames[kChannels];
    int channelKinds[kChannels] = {};
    int sampleCount = 0;
    int samplePeriod = 0;
    double spare = 0.0;
    CDiagTest* receiver = nullptr; // the test whose OnDataReady takes the data
};

struct AxisEnableRequest : ScannerRequest {
    bool on = false;
    int32_t selector = 0;
};

// Kinds 1 to 4 read "GroupPQR", 5 the configured group.
struct PositionRequest : ScannerRequest {
    int32_t kind = 0;
    double values[3] = {};
};

struct ParameterRequest : ScannerRequest {
    int32_t parameterId = 0;
    bool read = false;
    bool write = false;
    int32_t axis = 0; // a selector
    std::string value;
    std::string result;
};

// What the sphere location sub-test asks of a sphere measurement.
struct SphereRequest : ScannerRequest {
    bool start = false;
    double macSafeHeight = 0.0, accel = 0.0, vel = 0.0, rapidVel = 0.0, clearanceAngle = 0.0;
    double ballDiameter = 0.0, clearance = 0.0;
    double stemVector[3] = {};
    double stemRadius = 0.0;
    CMaPoint aproxPos;
    double stylusStem[3] = {};
};

// What the probe calibrate sub-test asks of a probe calibration.
struct CalibrationRequest : ScannerRequest {
    double macSafeHeight = 0.0;
    CMaPoint changePos;
    double deflectionA = 0.0, deflectionB = 0.0;
    double accel = 0.0, vel = 0.0, rapidAccel = 0.0, rapidVel = 0.0;
    bool fixedRadius = false;
    double pitchLimit = 0.0, clearanceAngle = 0.0, ballDiameter = 0.0;
    int order = 0;
    bool resultsFile = false;
    bool showProgress = false;
    double changeProbeSettle = 0.0;
    int settleTime = 0; // "Null Delay" × 1000, whole milliseconds
    double clearance = 0.0;
    int clearanceCount = 0;
    double stemVector[3] = {};
    double stemRadius = 0.0;
    CMaPoint aproxPos;
    double stylusBallDia = 0.0;
    double stylusStem[3] = {};
    std::string stylusName;
    double results[3] = {};
};

// Zeroes the channel count, kinds, numeric settings, receiver and flag; the names stay.
void ClearDataLoggerRequest(DataLoggerRequest& request);
