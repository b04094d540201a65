// Stands in for the lab client's assemblies that the scan framework manager calls: its case types
// (framework, units, scan units, tooth numbers, identifiers), its exception with user
// instructions, the in-memory data store with a log of the calls made to it, the error and
// calibration stores, the case-folder utility, the framework definition view and the records
// exchanged with the CAD program. Enumerations of the lab client appear by number.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#define LABCLIENT_API __attribute__((visibility("default")))

namespace Dezida::LabClient::Common {

struct LABCLIENT_API Guid {
    std::array<uint8_t, 16> bytes{};
    static Guid NewGuid();
    std::string ToString() const; // lower-case, hyphenated
    bool operator==(const Guid&) const = default;
    auto operator<=>(const Guid&) const = default;
};

struct ToothNumber {
    int Index = 0;  // the tooth identifier, 1 to 32
    std::string ID; // its decimal text
    static ToothNumber GetToothNumber(int toothId) { return {toothId, std::to_string(toothId)}; }
    bool operator==(const ToothNumber&) const = default;
};

struct LABCLIENT_API ScanUnit {
    Guid ID = Guid::NewGuid();
    int UnitType = 0; // scan-unit type
    std::optional<ToothNumber> Tooth;
    Guid UnitID;   // the framework unit it belongs to; zero for framework-level scan units
    int Stage = 0; // scan stage of the unit
    // The measured cylinder of an implant locator.
    float CentreX = 0, CentreY = 0, CentreZ = 0, AxisI = 0, AxisJ = 0, AxisK = 0, Radius = 0;
    // The lab client's bridge-pin scan-unit types.
    bool IsBridgePin() const;
    // The implant pins: the locator types (12 to 92 but 24) that are not bridge pins.
    bool IsImplantPin() const;
};

struct FrameworkUnit {
    Guid ID = Guid::NewGuid();
    Guid FrameworkID;
    int ToothId = 0;
    int UnitType = 0;
    bool IsManufacturable = false;
    std::vector<ScanUnit> ScanUnits;
    FrameworkUnit() = default;
    FrameworkUnit(Guid frameworkId, int toothId, int unitType)
        : FrameworkID(frameworkId), ToothId(toothId), UnitType(unitType)
    {}
};

struct LABCLIENT_API Framework {
    Guid ID = Guid::NewGuid();
    Guid OrderID;
    int Type = 0, Material = 0, CementSpace = 0, Thickness = 0;
    int FrameworkDevStage = 0; // 0 definition, 1 scanning, 2 and 3 later stages
    std::string ScannerSerial, ControllerSoftwareVersion;
    std::vector<FrameworkUnit> Units;
    std::vector<ScanUnit> ScanUnits; // framework-level
    std::string ToothNumberString;
    // "3,4,5": the units' teeth in list order.
    void AssignToothNumberString();
};

// The lab client's own exception; Instructions is what the user is told.
class LABCLIENT_API DezidaException : public std::runtime_error {
public:
    explicit DezidaException(std::string instructions)
        : std::runtime_error(instructions), Instructions(std::move(instructions))
    {}
    std::string Instructions;
};

} // namespace Dezida::LabClient::Common

namespace Dezida::LabClient::Data {

using Common::FrameworkUnit;
using Common::Guid;
using Common::ScanUnit;

// The data store, in memory; every call is logged by name.
class LABCLIENT_API FrameworkDALC {
public:
    static FrameworkDALC& Instance();
    void GetFrameworkPreferences(const Guid& orderId, int& thickness, int& cementSpace);
    void DeleteFrameworkUnits(const Guid& frameworkId);
    void DeleteFrameworkScanUnits(const Guid& frameworkId);
    void DeleteFrameworkUnit(const Guid& unitId);
    void CreateFrameworkUnit(const FrameworkUnit& unit);
    void CreateFrameworkScanUnit(const ScanUnit& unit);
    void UpdateFrameworkDetails(const Guid& frameworkId);
    // Logged with their arguments: "UpdateFrameworkStage 1", "UpdateScanUnitStage <type> <stage>",
    // "UpdateFrameworkScanUnitStage <type> <stage>", "UpdateScannerInfo <serial> <version>".
    void UpdateFrameworkStage(const Guid& frameworkId, int stage);
    void UpdateScanUnitStage(const ScanUnit& unit);
    // Logged as "UpdateScanUnitGeom <type>".
    void UpdateScanUnitGeom(const ScanUnit& unit);
    void UpdateFrameworkScanUnitStage(const ScanUnit& unit);
    void UpdateScannerInfo(const Common::Framework& framework);

    std::vector<std::string> Calls() const;
    void SetPreferences(int thickness, int cementSpace);
    void Reset();

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    int m_thickness = 0, m_cementSpace = 0;
};

struct ErrorRecord {
    std::string source, version, description;
};

class LABCLIENT_API ErrorsDALC {
public:
    static void Create(const std::string& source, const std::string& version, const std::string& description);
    static std::vector<ErrorRecord> Records();
    static void Clear();
};

class LABCLIENT_API CalibrationDALC {
public:
    using Clock = std::chrono::system_clock;
    // True and date set when a calibration of that stylus on that machine is stored.
    static bool GetStylusLastCalibrationDate(const std::string& stylus, const std::string& machine,
                                             Clock::time_point& date);
    static void Store(const std::string& stylus, const std::string& machine, Clock::time_point date);
    static void Clear();
};

} // namespace Dezida::LabClient::Data

namespace Dezida::LabClient {

// Case folders: <root><framework id>/, and the scan and surface files in them.
class LABCLIENT_API DezidaFolderStructureWrapper {
public:
    static void SetRoot(const std::string& root); // ends in "/"
    static std::string GetRoot();
    static std::string GetFrameworkDir(const std::string& frameworkId);
    static std::string GetScanFilePath(const std::string& frameworkId, int toothIndex, const std::string& prefix);
    // The lab client's own spelling.
    static std::string GetSurafceFilePath(const std::string& frameworkId, int toothIndex, const std::string& prefix);
};

namespace CADComms {

struct LABCLIENT_API OutputFileObject {
    std::string DataDirectory;
    std::string ReturnFile = "DezidaFrameworkInput.xml";
    explicit OutputFileObject(const Common::Framework& framework);
    OutputFileObject() = default;
    // As the exchange file holds it; nothing when the text is not such a record.
    std::string Write() const;
    static std::optional<OutputFileObject> Read(std::string_view xml);
};

struct InputUnit {
    int ToothNumber = 0;
    std::string CoMFile, CurveFile;
    bool operator==(const InputUnit&) const = default;
};

struct LABCLIENT_API InputFileObject {
    std::string DataDirectory, FrameworkFile, DesignedByDezida;
    std::vector<InputUnit> Units;
    std::string CoMFile, CurveFile;
    bool operator==(const InputFileObject&) const = default;

    // Nothing when the text is not such a record (malformed XML, another root element, a tooth
    // number that is not an integer).
    static std::optional<InputFileObject> Read(std::string_view xml);
    std::string Write() const;
};

} // namespace CADComms

} // namespace Dezida::LabClient

namespace Tavimore::Dezida::DezidaUI {

// The definition view: holds the configuration the user edits.
struct DefineFrameworkView {
    int PreferredThickness = 0, PreferredCementSpace = 0;
    int Type = 0, Material = 0, CementSpace = 0, Thickness = 0;
    std::array<int, 32> UnitTypes{};
    void SetConfiguration(int type, int material, int cementSpace, int thickness, const std::array<int, 32>& unitTypes)
    {
        Type = type, Material = material, CementSpace = cementSpace, Thickness = thickness, UnitTypes = unitTypes;
    }
};

} // namespace Tavimore::Dezida::DezidaUI
