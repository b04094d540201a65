/*
 * Keeps the lab client's data in process memory, builds case-folder paths and turns the CAD
 * exchange records into XML text and back. The FrameworkDALC operations that create, update or
 * delete append a line to a call log and change no stored case data, so Calls shows what a caller
 * asked for. Errors and calibrations are stored, in containers that share one mutex, while the
 * folder root has its own. Paths are built from that root on demand, and OutputFileObject takes
 * its data directory from it when constructed with a framework.
 */
#include "outside/labclient/LabClient.h"

#include <pugixml.hpp>
#include <uuid/uuid.h>

#include <charconv>
#include <sstream>

namespace Dezida::LabClient {

namespace Common {

Guid Guid::NewGuid()
{
    Guid g;
    uuid_generate(g.bytes.data());
    return g;
}

std::string Guid::ToString() const
{
    // A UUID in text is 36 characters, and uuid_unparse_lower adds a terminating zero, hence 37.
    char text[37];
    uuid_unparse_lower(bytes.data(), text);
    return text;
}

bool ScanUnit::IsBridgePin() const
{
    const int t = UnitType;
    // The ranges leave gaps on purpose of IsImplantPin, which takes what they omit: 56 is a bridge
    // pin, 57 to 60 are not, 61 is again.
    return (t >= 18 && t <= 23) || (t >= 41 && t <= 56) || (t >= 61 && t <= 66) || (t >= 69 && t <= 72) || t == 79 ||
           t == 80 || t == 82 || (t >= 86 && t <= 88) || t == 90 || t == 92;
}

// Types outside 12 to 92, and 24, are neither kind of pin, so a false result here does not imply a
// bridge pin. For example 60 is an implant pin, 70 a bridge pin and 0 neither.
bool ScanUnit::IsImplantPin() const { return UnitType >= 12 && UnitType <= 92 && UnitType != 24 && !IsBridgePin(); }

void Framework::AssignToothNumberString()
{
    // Clearing first makes repeated calls rebuild the text instead of extending it; without units
    // it ends up empty.
    ToothNumberString.clear();
    for (const FrameworkUnit& u : Units)
        ToothNumberString += (ToothNumberString.empty() ? "" : ",") + std::to_string(u.ToothId);
}

} // namespace Common

namespace Data {

FrameworkDALC& FrameworkDALC::Instance()
{
    // Built on first use, with thread-safe initialisation by the language, so all callers share
    // one log and one set of preferences.
    static FrameworkDALC store;
    return store;
}

// The order identifier is ignored: whatever SetPreferences stored last is returned for any order,
// and zeros after Reset.
void FrameworkDALC::GetFrameworkPreferences(const Guid&, int& thickness, int& cementSpace)
{
    std::lock_guard lock(m_mutex);
    m_calls.push_back("GetFrameworkPreferences");
    thickness = m_thickness;
    cementSpace = m_cementSpace;
}

// Expands to two statements, so the lock lasts until the end of the enclosing function and the
// macro cannot be the unbraced body of an if. Its argument is evaluated with m_mutex held, so it
// must not call a member that locks the same mutex.
#define LABCLIENT_LOG(name)        \
    std::lock_guard lock(m_mutex); \
    m_calls.push_back(name)

void FrameworkDALC::DeleteFrameworkUnits(const Guid&) { LABCLIENT_LOG("DeleteFrameworkUnits"); }
void FrameworkDALC::DeleteFrameworkScanUnits(const Guid&) { LABCLIENT_LOG("DeleteFrameworkScanUnits"); }
void FrameworkDALC::DeleteFrameworkUnit(const Guid&) { LABCLIENT_LOG("DeleteFrameworkUnit"); }
void FrameworkDALC::CreateFrameworkUnit(const FrameworkUnit&) { LABCLIENT_LOG("CreateFrameworkUnit"); }
void FrameworkDALC::CreateFrameworkScanUnit(const ScanUnit&) { LABCLIENT_LOG("CreateFrameworkScanUnit"); }
void FrameworkDALC::UpdateFrameworkDetails(const Guid&) { LABCLIENT_LOG("UpdateFrameworkDetails"); }
void FrameworkDALC::UpdateFrameworkStage(const Guid&, int stage)
{
    LABCLIENT_LOG("UpdateFrameworkStage " + std::to_string(stage));
}
void FrameworkDALC::UpdateScanUnitStage(const ScanUnit& unit)
{
    LABCLIENT_LOG("UpdateScanUnitStage " + std::to_string(unit.UnitType) + " " + std::to_string(unit.Stage));
}
void FrameworkDALC::UpdateScanUnitGeom(const ScanUnit& unit)
{
    LABCLIENT_LOG("UpdateScanUnitGeom " + std::to_string(unit.UnitType));
}
// Differs from UpdateScanUnitStage just in the logged name, which lets a reader of the log tell
// framework-level scan units from those of a unit.
void FrameworkDALC::UpdateFrameworkScanUnitStage(const ScanUnit& unit)
{
    LABCLIENT_LOG("UpdateFrameworkScanUnitStage " + std::to_string(unit.UnitType) + " " + std::to_string(unit.Stage));
}
void FrameworkDALC::UpdateScannerInfo(const Common::Framework& framework)
{
    LABCLIENT_LOG("UpdateScannerInfo " + framework.ScannerSerial + " " + framework.ControllerSoftwareVersion);
}
#undef LABCLIENT_LOG

// Returns a copy made under the lock, so the caller can walk through it while other threads go on
// logging.
std::vector<std::string> FrameworkDALC::Calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

void FrameworkDALC::SetPreferences(int thickness, int cementSpace)
{
    std::lock_guard lock(m_mutex);
    m_thickness = thickness;
    m_cementSpace = cementSpace;
}

void FrameworkDALC::Reset()
{
    std::lock_guard lock(m_mutex);
    m_calls.clear();
    m_thickness = m_cementSpace = 0;
}

namespace {

// Guards both g_errors and g_calibrations; each function below holds it for its whole body, so
// none of them may call another.
std::mutex g_storeMutex;
std::vector<ErrorRecord> g_errors;
std::map<std::pair<std::string, std::string>, CalibrationDALC::Clock::time_point> g_calibrations;

} // namespace

void ErrorsDALC::Create(const std::string& source, const std::string& version, const std::string& description)
{
    std::lock_guard lock(g_storeMutex);
    g_errors.push_back({source, version, description});
}

std::vector<ErrorRecord> ErrorsDALC::Records()
{
    std::lock_guard lock(g_storeMutex);
    return g_errors;
}

void ErrorsDALC::Clear()
{
    std::lock_guard lock(g_storeMutex);
    g_errors.clear();
}

// On false the caller's date is left untouched, so it must not be read as a result.
bool CalibrationDALC::GetStylusLastCalibrationDate(const std::string& stylus, const std::string& machine,
                                                   Clock::time_point& date)
{
    std::lock_guard lock(g_storeMutex);
    auto it = g_calibrations.find({stylus, machine});
    if (it == g_calibrations.end())
        return false;
    date = it->second;
    return true;
}

void CalibrationDALC::Store(const std::string& stylus, const std::string& machine, Clock::time_point date)
{
    std::lock_guard lock(g_storeMutex);
    // Storing again for the same stylus and machine replaces the earlier date, so just the latest
    // call counts, even if its date is older.
    g_calibrations[{stylus, machine}] = date;
}

void CalibrationDALC::Clear()
{
    std::lock_guard lock(g_storeMutex);
    g_calibrations.clear();
}

} // namespace Data

namespace {

std::mutex g_rootMutex;
// The trailing slash matters, because GetFrameworkDir appends the identifier without a separator.
std::string g_root = "/tmp/dezida_frameworks/";

} // namespace

void DezidaFolderStructureWrapper::SetRoot(const std::string& root)
{
    std::lock_guard lock(g_rootMutex);
    g_root = root;
}

std::string DezidaFolderStructureWrapper::GetRoot()
{
    std::lock_guard lock(g_rootMutex);
    return g_root;
}

// Reads the root afresh, so SetRoot affects paths built later but not those already handed out. It
// builds text and creates no folder.
std::string DezidaFolderStructureWrapper::GetFrameworkDir(const std::string& frameworkId)
{
    return GetRoot() + frameworkId + "/";
}

// With the default root, identifier "ab", prefix "p" and index 3 this gives
// "/tmp/dezida_frameworks/ab/p_3_scan.vuv".
std::string DezidaFolderStructureWrapper::GetScanFilePath(const std::string& frameworkId, int toothIndex,
                                                          const std::string& prefix)
{
    return GetFrameworkDir(frameworkId) + prefix + "_" + std::to_string(toothIndex) + "_scan.vuv";
}

std::string DezidaFolderStructureWrapper::GetSurafceFilePath(const std::string& frameworkId, int toothIndex,
                                                             const std::string& prefix)
{
    return GetFrameworkDir(frameworkId) + prefix + "_" + std::to_string(toothIndex) + "_surface.vuv";
}

namespace CADComms {

// ReturnFile keeps its default name; just the directory depends on the framework.
OutputFileObject::OutputFileObject(const Common::Framework& framework)
    : DataDirectory(DezidaFolderStructureWrapper::GetFrameworkDir(framework.ID.ToString()))
{}

std::string OutputFileObject::Write() const
{
    pugi::xml_document doc;
    // pugixml writes a declaration of its own when the document has none, but without the
    // encoding, so the node is added explicitly and before the root.
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child("OutputFileObject");
    root.append_child("DataDirectory").text() = DataDirectory.c_str();
    root.append_child("ReturnFile").text() = ReturnFile.c_str();
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

std::optional<OutputFileObject> OutputFileObject::Read(std::string_view xml)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_auto))
        return std::nullopt;
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "OutputFileObject")
        return std::nullopt;
    OutputFileObject record;
    // A missing child yields a null node whose text is empty, so absent elements become empty
    // strings rather than a failure. This also replaces ReturnFile's default name with an empty
    // one.
    record.DataDirectory = root.child("DataDirectory").text().get();
    record.ReturnFile = root.child("ReturnFile").text().get();
    return record;
}

std::optional<InputFileObject> InputFileObject::Read(std::string_view xml)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_auto))
        return std::nullopt;
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "InputFileObject")
        return std::nullopt;
    InputFileObject record;
    record.DataDirectory = root.child("DataDirectory").text().get();
    record.FrameworkFile = root.child("FrameworkFile").text().get();
    record.DesignedByDezida = root.child("DesignedByDezida").text().get();
    record.CoMFile = root.child("CoMFile").text().get();
    record.CurveFile = root.child("CurveFile").text().get();
    for (pugi::xml_node unit : root.child("Units").children("Unit")) {
        InputUnit u;
        // A unit without this element keeps tooth number 0, whereas an element that is present but
        // empty fails the conversion and rejects the whole record.
        if (pugi::xml_node tooth = unit.child("ToothNumber")) {
            std::string_view text = tooth.text().get();
            const auto r = std::from_chars(text.data(), text.data() + text.size(), u.ToothNumber);
            // The parse must use up the text: "12" is accepted, but "12a", " 12" and "+12" are
            // refused, as is a number too large for an int.
            if (r.ec != std::errc() || r.ptr != text.data() + text.size())
                return std::nullopt;
        }
        u.CoMFile = unit.child("CoMFile").text().get();
        u.CurveFile = unit.child("CurveFile").text().get();
        record.Units.push_back(std::move(u));
    }
    return record;
}

std::string InputFileObject::Write() const
{
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child("InputFileObject");
    root.append_child("DataDirectory").text() = DataDirectory.c_str();
    root.append_child("FrameworkFile").text() = FrameworkFile.c_str();
    root.append_child("DesignedByDezida").text() = DesignedByDezida.c_str();
    // Written even when there are no units. Read finds children by name, so the order of elements
    // here does not matter to it.
    pugi::xml_node units = root.append_child("Units");
    for (const InputUnit& u : Units) {
        pugi::xml_node unit = units.append_child("Unit");
        unit.append_child("ToothNumber").text() = u.ToothNumber;
        unit.append_child("CoMFile").text() = u.CoMFile.c_str();
        unit.append_child("CurveFile").text() = u.CurveFile.c_str();
    }
    root.append_child("CoMFile").text() = CoMFile.c_str();
    root.append_child("CurveFile").text() = CurveFile.c_str();
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

} // namespace CADComms

} // namespace Dezida::LabClient
