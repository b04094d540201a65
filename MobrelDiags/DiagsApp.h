// The diagnostics program's application object: its folders, its one log writer, the flag that
// decides the exit code, and the readers of "MobrelDiags.ini" that every other part uses.
//
// The ini readers read through a 260-character buffer (values cut at 259 characters) with the
// default "DEFAULT INI VALUE", which stands for a missing key: a missing (or, in most readers,
// empty) value leaves the target unchanged, so every caller's initial value is its default.
#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "outside/quadrel/MaPoint.h"

class CLogWriter;
struct CCustData;

class CDiagsApp {
public:
    CDiagsApp();
    ~CDiagsApp();
    CDiagsApp(const CDiagsApp&) = delete;
    CDiagsApp& operator=(const CDiagsApp&) = delete;

    std::string programFolder; // without a trailing "/"
    std::string resultsFolder;
    std::string logFolder;        // "/dezida2" only
    std::string controllerFolder; // HomeDir of the controller installation
    std::string controllerConfigFile;
    std::unique_ptr<CLogWriter> log;
    std::atomic<bool> allTestsPassed{true};
    // Set when the wizard could not run its tests: no controller installation, or a failure
    // during start-up. Nothing was tested, so the run does not end as passed.
    std::atomic<bool> couldNotRun{false};
    // What stopped the start, in the user's words ("cannot write to FOLDER: ..."); empty otherwise.
    std::string startFailure;
    // The program's own run reports its progress on standard output (DiagReport).
    std::atomic<bool> reportProgress{false};

    // The start: the single-instance guard, the COM registration switches, the folders, the
    // log and the wizard, run modally; returns when the program should end (always false).
    bool InitInstance(int argc, char** argv);
    // 1 when the tests could not run, else 0 while every sub-test passed and -1 (process status
    // 255) otherwise.
    int ExitInstance();

    // The closing lines of a run on the progress report: the verdict and where the log, the
    // results and the data pack went.
    void ReportEnd(const CCustData& record) const;

    // The program's own settings file: program folder + "/MobrelDiags.ini".
    std::string IniPath() const;

    static bool IniKeyExists(const char* section, const char* key, const std::string& file);
    static bool ReadIniString(const char* section, const char* key, std::string& out, const std::string& file);
    // Found when not the sentinel; an empty value is found too and sets missing.
    static bool ReadIniString(const char* section, const char* key, std::string& out, bool& missing,
                              const std::string& file);
    static bool ReadIniDouble(const char* section, const char* key, double& out, const std::string& file);
    // A value outside int's range is not found (the default stays), with a warning in the log.
    static bool ReadIniInt(const char* section, const char* key, int& out, const std::string& file);
    static bool ReadIniBool(const char* section, const char* key, bool& out, const std::string& file);
    // "x,y,z": the first comma at index 1 or more and a second after it.
    static bool ReadIniPoint(const char* section, const char* key, CMaPoint& out, const std::string& file);
    static bool ReadIniVector(const char* section, const char* key, double out[3], const std::string& file);
};

// The one application object of the program.
CDiagsApp& TheApp();

// Writes an entry on the program's log writer; nothing while it has none.
void DiagLog(const std::string& title, const std::string& text);
// A line on standard output when the application reports its progress; nothing otherwise.
// Any thread.
void DiagReport(const std::string& line);
