// What the length and PWM sub-tests judge the motor drive by: the band of
// drive outputs the controller configuration allows, the comparison of
// configuration versions, and the running extremes of the drive outputs and
// following errors of P, Q and R with their report.
//
// Running extremes start inverted (a maximum at the lower bound, a minimum at
// the upper one), so an axis that logged nothing fails its check.
#pragma once
#include <string>

// The settings of section "Controller" that locate the band.
struct DriveSettings {
    std::string outputName;
    int zeroCrossover = 0;
    int hardwareRange = 0;
    void Read(const std::string& ini);
};

// (zero crossover - f, zero crossover + f), both bounds excluded, with f the
// integer part of range x "OutputLimit" x 0.01.
struct DriveBand {
    long long low = 0;
    long long high = 0;
    // The integer part of the value lies inside the band.
    bool Inside(double value) const;
    // "OutputLimit" of the section named by the settings in the configuration
    // file; a missing key counts as 0, an empty band.
    static DriveBand Read(const DriveSettings& settings, const std::string& configFile);
};

// Splits both texts at dots into up to three integers (missing parts 0) and
// compares them field by field: negative, 0 or positive.
int CompareVersions(const std::string& a, const std::string& b);

// The drive outputs (columns 0 to 2) and following errors (column 3 + 2a minus
// column 4 + 2a) of one block of moves.
struct PwmExtremes {
    double driveMin[3] = {}, driveMax[3] = {};
    double feMin[3] = {}, feMax[3] = {};

    void Reset(const DriveBand& band, double followingErrorMin, double followingErrorMax);
    void Add(const double* row);
    // "\n<block>:-\n\nPWM  P       Q       R\n", the drive lines, then the
    // following-error lines; sets passed.
    std::string Report(const std::string& block, const DriveBand& band, double followingErrorMin,
                       double followingErrorMax, bool& passed) const;
};
