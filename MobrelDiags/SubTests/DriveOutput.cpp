#include "MobrelDiags/SubTests/DriveOutput.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "MobrelDiags/DiagsApp.h"

void DriveSettings::Read(const std::string& ini)
{
    CDiagsApp::ReadIniString("Controller", "Drive Output Name", outputName, ini);
    CDiagsApp::ReadIniInt("Controller", "Drive Output Zero Crossover", zeroCrossover, ini);
    CDiagsApp::ReadIniInt("Controller", "Drive Output Hardware Range", hardwareRange, ini);
}

bool DriveBand::Inside(double value) const
{
    const auto whole = static_cast<long long>(value);
    return low < whole && whole < high;
}

DriveBand DriveBand::Read(const DriveSettings& settings, const std::string& configFile)
{
    double limit = 0.0;
    CDiagsApp::ReadIniDouble(settings.outputName.c_str(), "OutputLimit", limit, configFile);
    const auto f = static_cast<long long>(settings.hardwareRange * limit * 0.01);
    DriveBand band;
    band.low = settings.zeroCrossover - f;
    band.high = settings.zeroCrossover + f;
    return band;
}

int CompareVersions(const std::string& a, const std::string& b)
{
    auto fields = [](const std::string& text, long out[3]) {
        std::size_t at = 0;
        for (int i = 0; i < 3; ++i) {
            out[i] = 0;
            if (at > text.size())
                continue;
            out[i] = std::strtol(text.c_str() + at, nullptr, 10);
            const std::size_t dot = text.find('.', at);
            at = dot == std::string::npos ? text.size() + 1 : dot + 1;
        }
    };
    long x[3], y[3];
    fields(a, x);
    fields(b, y);
    for (int i = 0; i < 3; ++i)
        if (x[i] != y[i])
            return x[i] < y[i] ? -1 : 1;
    return 0;
}

void PwmExtremes::Reset(const DriveBand& band, double followingErrorMin, double followingErrorMax)
{
    for (int a = 0; a < 3; ++a) {
        driveMin[a] = static_cast<double>(band.high);
        driveMax[a] = static_cast<double>(band.low);
        feMin[a] = followingErrorMax;
        feMax[a] = followingErrorMin;
    }
}

void PwmExtremes::Add(const double* row)
{
    for (int a = 0; a < 3; ++a) {
        driveMin[a] = std::min(driveMin[a], row[a]);
        driveMax[a] = std::max(driveMax[a], row[a]);
        const double fe = row[3 + 2 * a] - row[4 + 2 * a];
        feMin[a] = std::min(feMin[a], fe);
        feMax[a] = std::max(feMax[a], fe);
    }
}

std::string PwmExtremes::Report(const std::string& block, const DriveBand& band, double followingErrorMin,
                                double followingErrorMax, bool& passed) const
{
    passed = true;
    char buffer[64];
    std::string out = "\n" + block + ":-\n\nPWM  P       Q       R\n";
    auto driveLine = [&](const char* label, const double* values) {
        out += label;
        for (int a = 0; a < 3; ++a) {
            const bool inside = band.Inside(values[a]);
            passed = passed && inside;
            std::snprintf(buffer, sizeof buffer, inside ? " %5.0lf " : "<%5.0lf>", values[a]);
            out += buffer;
        }
        out += "\n";
    };
    driveLine("Min ", driveMin);
    driveLine("Max ", driveMax);
    out += "\nFE   P      Q      R\n";
    out += "Min  ";
    for (int a = 0; a < 3; ++a) {
        passed = passed && feMin[a] > followingErrorMin && feMax[a] < followingErrorMax;
        std::snprintf(buffer, sizeof buffer, "%s%.3f", a == 0 ? "" : " ", feMin[a]);
        out += buffer;
    }
    out += "\nMax  ";
    for (int a = 0; a < 3; ++a) {
        std::snprintf(buffer, sizeof buffer, "%s %.3f", a == 0 ? "" : " ", feMax[a]);
        out += buffer;
    }
    out += "\n";
    return out;
}
