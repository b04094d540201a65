// Stands in for the design front end's data model: the files it keeps for the bridge. The case
// meta file lists a saved case's element files with what the bridge needs to reload them; the
// options file holds the user's design preferences. Both are XML (pugixml): fields are attributes
// named after the fields, numbers in the C locale, floats with 9 significant digits so that every
// float reads back bit for bit. Reading never trusts the file: a field that is missing or does not
// read as its type keeps the record's default.
#pragma once

#include "outside/design_model/Model.h"

#include <memory>
#include <string>
#include <vector>

namespace RuraraZuvoda::Model {

struct MetaObject {
    std::string FilePath;
    bool operator==(const MetaObject&) const = default;
};

// A collar of a margin line: start and end index of its span, height and width.
struct CollarMetaData {
    int32_t Start = -1;
    int32_t End = -1;
    float Height = 0.0f;
    float Width = 0.0f;

    CollarMetaData() = default;
    CollarMetaData(int32_t start, int32_t end, float height, float width)
        : Start(start), End(end), Height(height), Width(width)
    {}
    // Items 0 and 1 are the indices.
    int32_t Item(int i) const { return i == 0 ? Start : End; }
    // Both indices set and both sizes positive.
    bool IsCollarInfoValid() const { return Start >= 0 && End >= 0 && Height > 0.0f && Width > 0.0f; }
    bool operator==(const CollarMetaData&) const = default;
};

struct MetaMarginLine : MetaObject {
    int32_t ToothNumber = 0;
    CollarMetaData CollarInfo;
    bool operator==(const MetaMarginLine&) const = default;
};

struct MetaCoping : MetaObject {
    int32_t ToothNumber = 0;
    bool operator==(const MetaCoping&) const = default;
};

struct MetaPontic : MetaObject {
    int32_t ToothNumber = 0;
    bool operator==(const MetaPontic&) const = default;
};

struct MetaCustomAbutment : MetaObject {
    int32_t ToothNumber = 0;
    float VertiCalOffset = 0.0f;
    float ReductionLength = 0.0f;
    bool IsSecMLChangedAfterReduction = false;
    bool operator==(const MetaCustomAbutment&) const = default;
};

struct MetaConnector : MetaObject {
    int32_t ToothNumberA = 0;
    int32_t ToothNumberB = 0;
    bool operator==(const MetaConnector&) const = default;
};

struct MetaSurface : MetaObject {
    int32_t ToothNumber = 0;
    bool Lock = false;
    bool operator==(const MetaSurface&) const = default;
};

struct MetaPartitionSet : MetaObject {
    bool operator==(const MetaPartitionSet&) const = default;
};

struct MetaZUDE : MetaObject {
    bool operator==(const MetaZUDE&) const = default;
};

// The case meta file "RodereRADMetaData.xml". The partition set and the ZUDE entry are optional.
struct MetaFile {
    std::vector<MetaMarginLine> MarginLines;
    std::vector<MetaCoping> Copings;
    std::vector<MetaCustomAbutment> CustomAbutments;
    std::vector<MetaPontic> Pontics;
    std::vector<MetaConnector> Connectors;
    std::vector<MetaSurface> WaxSurfaces;
    std::shared_ptr<MetaPartitionSet> PartitionSet;
    std::shared_ptr<MetaZUDE> ZUDE;
};

struct CollarSmoothingParams {
    // Also the emergence-profile radius preference.
    bool IsActive = false;
    int32_t Iterations = 0;
    int32_t Expansion = 0;
    int32_t ExpansionDepth = 0;
    bool operator==(const CollarSmoothingParams&) const = default;
};

// The options file "DezidaOptions.xml".
struct DezidaOptionsFile {
    int32_t RedColor = 0;
    int32_t GreenColor = 0;
    int32_t BlueColor = 0;
    bool AutoLocalThickeningValue = false;
    float ExtraThickness = 0.0f;
    float BaloonIncludeDistance = 0.0f;
    float MarginIncludeDistance = 0.0f;
    float SmoothDistance = 0.0f;
    bool IsDialViewVisible = false;
    float VerticalOffsetDistance = 0.0f;
    float MarginThickness = 0.0f;
    bool ToolCompensationPreference = false;
    float ToolCompensationLength = 0.0f;
    int32_t NumOfSubDivisionsForCollar = 0;
    CollarSmoothingParams CollarSmoothingParameters;
    bool operator==(const DezidaOptionsFile&) const = default;
};

class RZM_API FileReaderWriter {
public:
    // Null when there is no file at the path; std::runtime_error when the file cannot be read or
    // is not a meta file.
    static std::shared_ptr<MetaFile> ReadMetaFile(const std::string& path);
    // Replaces the file; std::runtime_error when it cannot be written.
    static void WriteMetaFile(const std::string& path, const MetaFile& record);
    // The meta file's text and back, without a file.
    static std::string MetaFileText(const MetaFile& record);
    static std::shared_ptr<MetaFile> ParseMetaFile(const std::string& text);

    // The options file of the current options folder. Reading gives null when there is none or
    // when it is not an options file; the bridge then writes nothing back, so such a file stays as
    // it is.
    static std::shared_ptr<DezidaOptionsFile> ReadDezidaOptionsFile();
    // Creates the folder when needed; std::runtime_error when the file cannot be written.
    static void WriteDezidaOptionsFile(const DezidaOptionsFile& record);
    static std::string OptionsFileText(const DezidaOptionsFile& record);
    static std::shared_ptr<DezidaOptionsFile> ParseDezidaOptionsFile(const std::string& text);

    // The folder of "DezidaOptions.xml" (ending in "/"); empty: the default,
    // $XDG_CONFIG_HOME/RuraraZuvoda/ or else $HOME/.config/RuraraZuvoda/.
    static void SetOptionsFolder(const std::string& folder);
    static std::string OptionsFilePath();
};

} // namespace RuraraZuvoda::Model
