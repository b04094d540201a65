/*
 * Reads and writes single settings as text through the platform's profile calls, and binds the
 * library's own settings to a fixed table. GetPath turns a base name into a full path for every
 * access, and an empty path means that the file is left alone: getters then return the default and
 * setters do nothing. Getters also write, so even a first read can create the entry in the file.
 * The ReadIni functions and WriteIniLong look up their row by id and pass its file, section, key
 * and default on to CIni.
 */
#include "VUZ/Utils/VUZ_Ini.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VUZ/Misc/VUZ_Info.h"
#include "platform/ini/ini_file.h"

namespace VUZ {

namespace ini = platform::ini;

// The parts are joined without a separator, so the home folder must already end in one. snprintf
// returns the length it needed without the terminator, so 259 characters still fit and 260 are
// refused. A null name gives just ".ini".
CZPK_String CIni::GetPath(const char* file)
{
    char path[kPathBufferSize];
    const int n = std::snprintf(path, sizeof path, "%s%s.ini", Info.GetHomeDir(), file ? file : "");
    // A path that does not fit is refused rather than cut to another file's name.
    if (n < 0 || n >= kPathBufferSize)
        return CZPK_String();
    return CZPK_String(path);
}

namespace {

// The key's text, else the default, cut to 1023 characters; written back unchanged.
bool ReadBackText(const char* file, const char* section, const char* key, const char* defaultText,
                  char (&buffer)[CIni::kValueBufferSize])
{
    buffer[0] = '\0';
    const CZPK_String path = CIni::GetPath(file);
    // Without a path the default is still delivered, cut to the buffer like any value, and nothing
    // is written.
    if ((path.Length() == 0)) {
        std::snprintf(buffer, sizeof buffer, "%s", defaultText ? defaultText : "");
        return false;
    }
    // The default stands in for a missing key, so the write that follows puts it into the file,
    // where it can be found and edited.
    ini::GetPrivateProfileStringA(section, key, defaultText ? defaultText : "", buffer, sizeof buffer, path);
    ini::WritePrivateProfileStringA(section, key, buffer, path);
    return true;
}

// Shared end of the setters. It reports nothing back, so a caller cannot tell whether the value
// reached the file.
void WriteText(const char* file, const char* section, const char* key, const char* text)
{
    const CZPK_String path = CIni::GetPath(file);
    if (!(path.Length() == 0))
        ini::WritePrivateProfileStringA(section, key, text, path);
}

} // namespace

// The text itself is written back and parsed only for the result, so the file keeps the notation
// in use, such as "5e5".
float CIni::GetFloat(const char* file, const char* section, const char* key, const char* defaultText)
{
    char buffer[kValueBufferSize];
    ReadBackText(file, section, key, defaultText, buffer);
    return static_cast<float>(ini::atof(buffer));
}

// Unlike the text getters, this one writes back the parsed number in plain decimal, so whatever
// the parse did not take in disappears from the file.
int32_t CIni::GetLong(const char* file, const char* section, const char* key, int32_t defaultValue)
{
    const CZPK_String path = GetPath(file);
    if ((path.Length() == 0))
        return defaultValue;
    const int32_t value = ini::GetPrivateProfileIntA(section, key, defaultValue, path);
    // Large enough for any 32-bit value: "-2147483648" takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    ini::WritePrivateProfileStringA(section, key, text, path);
    return value;
}

CZPK_String CIni::GetString(const char* file, const char* section, const char* key, const char* defaultText)
{
    char buffer[kValueBufferSize];
    ReadBackText(file, section, key, defaultText, buffer);
    return CZPK_String(buffer);
}

void CIni::SetFloat(const char* file, const char* section, const char* key, float value)
{
    char text[64];
    // Eight significant digits hide the error of widening to double: 0.1f is 0.10000000149 as a
    // double but is written as 0.1. If the conversion fails, the old entry stays.
    if (ini::_gcvt_s(text, sizeof text, static_cast<double>(value), 8) != 0)
        return;
    WriteText(file, section, key, text);
}

void CIni::SetLong(const char* file, const char* section, const char* key, int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    WriteText(file, section, key, text);
}

void CIni::SetString(const char* file, const char* section, const char* key, const char* value)
{
    // A null text would make the profile call delete the key, so it is stored as an empty value
    // instead.
    WriteText(file, section, key, value ? value : "");
}

// ---- the key table ----

namespace {

// Base name of the separate ini file for the rows that name it; rows with a null file go to the
// application ini.
constexpr const char* kCoping = "CopingParams";

// Indexed directly by IniKey::Id, so the rows must stand in the order of the enum; a row added in
// one place only shifts every later setting to the wrong key. The kind is not checked by the
// readers, so the caller picks the function that matches it. That matters for a default such as
// "5e5": read as a float it is 500000, while strtol would stop at the "e" and give 5.
const sIniKey kKeys[IniKey::Count] = {
    {nullptr, "RuntimeTests", "DumpVUV", sIniKey::Long, "1"},
    {nullptr, "Application", "DevelopmentMachine", sIniKey::Long, "0"},
    {nullptr, "Application", "ErrorScalePrecision", sIniKey::Long, "3"},
    {nullptr, "Application", "ErrorScaleExponential", sIniKey::Long, "0"},
    {nullptr, "Application", "SingleInst", sIniKey::Long, "0"},
    {nullptr, "Application", "MultiThread", sIniKey::Long, "1"},
    {nullptr, "Application", "RecycleCount", sIniKey::Long, "10"},
    {nullptr, "Application", "VUVDefaultKey", sIniKey::String, "ZQX_PLOWEN_DUT"},
    {nullptr, "Application", "VUVCipherIV", sIniKey::String, "5A3C96E1B7240F8D"},
    {nullptr, "Application", "ClipboardKey", sIniKey::String, "TavimoreClipboardVUV"},
    {nullptr, "Viewport", "SwitchZoom", sIniKey::Long, "0"},
    {nullptr, "BackgroundColour", "ColourBottomR", sIniKey::Float, "0.1"},
    {nullptr, "BackgroundColour", "ColourBottomG", sIniKey::Float, "0.1"},
    {nullptr, "BackgroundColour", "ColourBottomB", sIniKey::Float, "0.1"},
    {nullptr, "BackgroundColour", "ColourTopR", sIniKey::Float, "0.4"},
    {nullptr, "BackgroundColour", "ColourTopG", sIniKey::Float, "0.4"},
    {nullptr, "BackgroundColour", "ColourTopB", sIniKey::Float, "0.4"},
    {nullptr, "Sketching", "SketchOnPointSetNumClosest", sIniKey::Long, "5"},
    {nullptr, "Sketching", "SketchOnPointSetOffsetDist", sIniKey::Float, "0.0"},
    {nullptr, "Registration", "TriToTriDistTol", sIniKey::Float, "0.0"},
    {nullptr, "TrisAndOffset", "TriangleSize", sIniKey::Float, "0.15"},
    {nullptr, "TrisAndOffset", "MaximumIterations", sIniKey::Float, "5e5"},
    {kCoping, "Ballooning", "ExtraThickness", sIniKey::Float, "0.000"},
    {kCoping, "Ballooning", "MarginIncludeDist", sIniKey::Float, "0.000"},
    {kCoping, "Ballooning", "SmoothDist", sIniKey::Float, "0.000"},
    {kCoping, "Ballooning", "BalloonIncludeDist", sIniKey::Float, "0.000"},
    {kCoping, "Ballooning", "BalloonExclusionDist", sIniKey::Float, "0.000"},
    {kCoping, "CollarSmoothing", "ExpansionIters", sIniKey::Float, "0"},
    {kCoping, "CollarSmoothing", "ExpansionDepth", sIniKey::Float, "0"},
    {kCoping, "CollarSmoothing", "SmoothsPerExpansion", sIniKey::Float, "0"},
    {kCoping, "Debug", "ParamsOverrideFile", sIniKey::String, ""},
    // The release check: "host[:port]" (port 80 by default; empty: no check can connect), the
    // answer's path and the address the user is sent to.
    {nullptr, "Application", "ReleaseHost", sIniKey::String, ""},
    {nullptr, "Application", "ReleasePath", sIniKey::String, "/release/latest.txt"},
    {nullptr, "Application", "ProductWebAddress", sIniKey::String, "http://www.halvo.example/downloads"},
    // The bug-report command line; empty: nothing is started.
    {nullptr, "Application", "BugReportCommand", sIniKey::String, ""},
    // The encryption self-test's pass phrase (7 characters) and vector (16 hex digits).
    {nullptr, "Application", "TestPassPhrase", sIniKey::String, "Tst7Phr"},
    {nullptr, "Application", "TestIV", sIniKey::String, "0F1E2D3C4B5A6978"},
    // 1 lets the "System" line of a command script start a program (never through a shell).
    {nullptr, "Application", "ScriptSystemCommands", sIniKey::Long, "0"},
    // 1 lets the "FileRemove" line of a command script remove files outside the script's folder
    // and the working folder.
    {nullptr, "Application", "ScriptFileRemoveAnywhere", sIniKey::Long, "0"},
};

// Asked for on each access instead of being stored in the table, so the rows do not depend on Info
// being ready when they are set up.
const char* FileOf(const sIniKey& k) { return k.file ? k.file : Info.GetAppIniFile(); }

} // namespace

// The id must be below IniKey::Count, which is the size of the table and not a setting.
const sIniKey& GetIniKey(IniKey::Id id) { return kKeys[id]; }

// The default is kept as text and converted here in base 10, since CIni::GetLong takes a number.
int32_t ReadIniLong(IniKey::Id id)
{
    const sIniKey& k = kKeys[id];
    return CIni::GetLong(FileOf(k), k.section, k.key, static_cast<int32_t>(std::strtol(k.defaultText, nullptr, 10)));
}

float ReadIniFloat(IniKey::Id id)
{
    // The default goes on as text, so a new entry appears in the file exactly as the table spells
    // it, "0.15" for instance.
    const sIniKey& k = kKeys[id];
    return CIni::GetFloat(FileOf(k), k.section, k.key, k.defaultText);
}

CZPK_String ReadIniString(IniKey::Id id)
{
    const sIniKey& k = kKeys[id];
    return CIni::GetString(FileOf(k), k.section, k.key, k.defaultText);
}

// Resolves the file as ReadIniLong does, so a later read of the same id finds this value.
void WriteIniLong(IniKey::Id id, int32_t value)
{
    const sIniKey& k = kKeys[id];
    CIni::SetLong(FileOf(k), k.section, k.key, value);
}

} // namespace VUZ
