// Settings in the ini files of the home folder. Every getter writes the value it read back into
// the file, so each setting asked for stands there with its current value and can be edited.
#pragma once

#include <cstdint>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CIni {
public:
    CIni() = delete;

    // file is a base name: the path is the home folder, the name and ".ini".
    static float GetFloat(const char* file, const char* section, const char* key, const char* defaultText);
    static int32_t GetLong(const char* file, const char* section, const char* key, int32_t defaultValue);
    static CZPK_String GetString(const char* file, const char* section, const char* key, const char* defaultText);
    static void SetFloat(const char* file, const char* section, const char* key, float value);
    static void SetLong(const char* file, const char* section, const char* key, int32_t value);
    static void SetString(const char* file, const char* section, const char* key, const char* value);

    // The file's full path; empty when it would not fit the 260-character path buffer.
    static CZPK_String GetPath(const char* file);

    // Values are read through a buffer of this size (terminator included).
    static constexpr int kValueBufferSize = 1024;
    static constexpr int kPathBufferSize = 260;
};

// One setting of the library: which file (null: the application ini), section, key, kind and
// default. Every reader goes through this table.
struct sIniKey {
    enum Kind { Long, Float, String };
    const char* file;
    const char* section;
    const char* key;
    Kind kind;
    const char* defaultText; // Long: the decimal default
};

namespace IniKey {
enum Id {
    DumpVUV,
    DevelopmentMachine,
    ErrorScalePrecision,
    ErrorScaleExponential,
    SingleInst,
    MultiThread,
    RecycleCount,
    VUVDefaultKey,
    VUVCipherIV,
    ClipboardKey,
    SwitchZoom,
    ColourBottomR,
    ColourBottomG,
    ColourBottomB,
    ColourTopR,
    ColourTopG,
    ColourTopB,
    SketchOnPointSetNumClosest,
    SketchOnPointSetOffsetDist,
    TriToTriDistTol,
    TriangleSize,
    MaximumIterations,
    BallooningExtraThickness,
    BallooningMarginIncludeDist,
    BallooningSmoothDist,
    BallooningBalloonIncludeDist,
    BallooningBalloonExclusionDist,
    CollarExpansionIters,
    CollarExpansionDepth,
    CollarSmoothsPerExpansion,
    CopingParamsOverrideFile,
    ReleaseHost,
    ReleasePath,
    ProductWebAddress,
    BugReportCommand,
    TestPassPhrase,
    TestIV,
    ScriptSystemCommands,
    ScriptFileRemoveAnywhere,
    Count
};
} // namespace IniKey

VUZ_API const sIniKey& GetIniKey(IniKey::Id id);

// Reads a table key with its default through CIni (the application ini for a null file).
VUZ_API int32_t ReadIniLong(IniKey::Id id);
VUZ_API float ReadIniFloat(IniKey::Id id);
VUZ_API CZPK_String ReadIniString(IniKey::Id id);
VUZ_API void WriteIniLong(IniKey::Id id, int32_t value);

} // namespace VUZ
