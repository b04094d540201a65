#include "MobrelDiags/DiagsApp.h"

#include <strings.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "MobrelDiags/Threads/ThreadLogFile.h"
#include "platform/ini/ini_file.h"

namespace {

constexpr const char* kSentinel = "DEFAULT INI VALUE";
constexpr unsigned kBufferSize = 260;

std::string RawRead(const char* section, const char* key, const std::string& file)
{
    char buffer[kBufferSize];
    platform::ini::GetPrivateProfileStringA(section, key, kSentinel, buffer, kBufferSize, file.c_str());
    return buffer;
}

// The value when it is found by the plain rule (neither the sentinel nor empty).
bool ReadFound(const char* section, const char* key, const std::string& file, std::string& value)
{
    value = RawRead(section, key, file);
    return value != kSentinel && !value.empty();
}

bool ParseTriple(const std::string& text, double out[3])
{
    const std::size_t first = text.find(',');
    if (first == std::string::npos || first < 1)
        return false;
    const std::size_t second = text.find(',', first + 1);
    if (second == std::string::npos)
        return false;
    out[0] = platform::ini::atof(text.substr(0, first).c_str());
    out[1] = platform::ini::atof(text.substr(first + 1, second - first - 1).c_str());
    out[2] = platform::ini::atof(text.substr(second + 1).c_str());
    return true;
}

} // namespace

CDiagsApp::CDiagsApp() = default;

CDiagsApp::~CDiagsApp()
{
    if (log)
        log->Close();
}

std::string CDiagsApp::IniPath() const { return programFolder + "/MobrelDiags.ini"; }

bool CDiagsApp::IniKeyExists(const char* section, const char* key, const std::string& file)
{
    std::string value;
    return ReadFound(section, key, file, value);
}

bool CDiagsApp::ReadIniString(const char* section, const char* key, std::string& out, const std::string& file)
{
    std::string value;
    if (!ReadFound(section, key, file, value))
        return false;
    out = value;
    return true;
}

bool CDiagsApp::ReadIniString(const char* section, const char* key, std::string& out, bool& missing,
                              const std::string& file)
{
    const std::string value = RawRead(section, key, file);
    if (value == kSentinel)
        return false;
    if (value.empty())
        missing = true;
    out = value;
    return true;
}

bool CDiagsApp::ReadIniDouble(const char* section, const char* key, double& out, const std::string& file)
{
    std::string value;
    if (!ReadFound(section, key, file, value))
        return false;
    out = platform::ini::atof(value.c_str());
    return true;
}

bool CDiagsApp::ReadIniInt(const char* section, const char* key, int& out, const std::string& file)
{
    std::string value;
    if (!ReadFound(section, key, file, value))
        return false;
    errno = 0;
    const long long read = std::strtoll(value.c_str(), nullptr, 10);
    if (errno == ERANGE || read < INT_MIN || read > INT_MAX) {
        // Not wrapped into range (4294967326 is no 30): the caller's default stands, and says so.
        const std::string warning = std::string(key) + "=" + value + " in section [" + section + "] of " + file +
                                    " is outside the integer range; the default is used";
        DiagLog("Ini Warning", warning);
        DiagReport("Warning: " + warning);
        return false;
    }
    out = static_cast<int>(read);
    return true;
}

bool CDiagsApp::ReadIniBool(const char* section, const char* key, bool& out, const std::string& file)
{
    std::string value;
    if (!ReadFound(section, key, file, value))
        return false;
    out = strcasecmp(value.c_str(), "true") == 0;
    return true;
}

bool CDiagsApp::ReadIniPoint(const char* section, const char* key, CMaPoint& out, const std::string& file)
{
    double v[3];
    if (!ReadIniVector(section, key, v, file))
        return false;
    out = CMaPoint(v[0], v[1], v[2]);
    return true;
}

bool CDiagsApp::ReadIniVector(const char* section, const char* key, double out[3], const std::string& file)
{
    std::string value;
    double v[3];
    if (!ReadFound(section, key, file, value) || !ParseTriple(value, v))
        return false;
    out[0] = v[0];
    out[1] = v[1];
    out[2] = v[2];
    return true;
}

CDiagsApp& TheApp()
{
    static CDiagsApp app;
    return app;
}

void DiagLog(const std::string& title, const std::string& text)
{
    if (CLogWriter* log = TheApp().log.get())
        log->Write(title, text);
}

void DiagReport(const std::string& line)
{
    if (!TheApp().reportProgress)
        return;
    static std::mutex lock;
    std::lock_guard<std::mutex> hold(lock);
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}
