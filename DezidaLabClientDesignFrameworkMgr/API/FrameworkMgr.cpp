/*
 * Supplies what stage managers share: file names for scan units, removal of files from the CAD
 * exchange, and error logging. Paths are built from the framework's ID, the tooth index and a
 * prefix chosen by unit type. The deletion methods start from an output record built for the
 * framework, which gives the folder and the return file's name. File deletions do not throw for
 * file system errors; they write them to the error store and go on.
 */
#include "DezidaLabClientDesignFrameworkMgr/API/FrameworkMgr.h"

#include "outside/dezida_errors/ErrorImpl.h"
#include "platform/file/file_read.h"
#include "platform/path/path_names.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace Dezida::LabClient::API {

namespace {

bool Exists(const fs::path& p)
{
    // The error code overload keeps a missing or unreadable path from throwing; it simply counts
    // as not existing, as does a directory.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

void Delete(const fs::path& p)
{
    std::error_code ec;
    // remove returns false without an error when the file is already gone, so that case is not
    // logged.
    if (!fs::remove(p, ec) && ec)
        FrameworkMgr::LogError("Could not delete \"" + p.string() + "\": " + ec.message());
}

} // namespace

FrameworkMgr::FrameworkMgr(std::shared_ptr<Common::Framework> framework) : m_framework(std::move(framework))
{
    // Refusing null here lets the methods below use m_framework without checking it.
    if (!m_framework)
        throw std::invalid_argument("framework must not be null.");
}

FrameworkMgr::~FrameworkMgr() = default;

std::string FrameworkMgr::GetFrameworkDataPath() const
{
    return DezidaFolderStructureWrapper::GetFrameworkDir(m_framework->ID.ToString());
}

std::string FrameworkMgr::GetScanFileName(const Common::ScanUnit& unit) const
{
    // A unit without a tooth is filed under index 0.
    return DezidaFolderStructureWrapper::GetScanFilePath(m_framework->ID.ToString(), unit.Tooth ? unit.Tooth->Index : 0,
                                                         GetScanUnitPrefix(unit));
}

std::string FrameworkMgr::GetSurfaceFileName(const Common::ScanUnit& unit) const
{
    return DezidaFolderStructureWrapper::GetSurafceFilePath(
        m_framework->ID.ToString(), unit.Tooth ? unit.Tooth->Index : 0, GetScanUnitPrefix(unit));
}

std::string FrameworkMgr::GetScanUnitPrefix(const Common::ScanUnit& unit) { return GetScanUnitPrefix(unit.UnitType); }

std::string FrameworkMgr::GetScanUnitPrefix(int scanUnitType)
{
    // The position in the table is the unit type: 0 gives "prep", 2 gives "ref", 11 gives
    // "implant_bridge". Inserting an entry would rename the files of the types after it.
    static const char* const prefixes[] = {
        "prep",     "ridge",        "ref",  "bite_index",    "wax_pontic",      "prep_wax",
        "abutment", "abutment_wax", "link", "link_abutment", "full_wax_bridge", "implant_bridge"};
    if (scanUnitType >= 0 && scanUnitType < int(std::size(prefixes)))
        return prefixes[scanUnitType];
    // Type 24 lies outside the table and is handled alone; other types, such as 12 or -1, get an
    // empty prefix.
    return scanUnitType == 24 ? "full_wax_bridge_initial" : "";
}

std::string FrameworkMgr::ReturnFilePath() const
{
    const CADComms::OutputFileObject output(*m_framework);
    return (fs::path(output.DataDirectory) / output.ReturnFile).string();
}

void FrameworkMgr::DeleteInputFile()
{
    const fs::path file = ReturnFilePath();
    if (Exists(file))
        Delete(file);
}

void FrameworkMgr::DeleteFrameworkCADFiles()
{
    // The return file lists the other files, so it is read first and deleted last. Without a
    // return file nothing is deleted, the metadata file included.
    const CADComms::OutputFileObject output(*m_framework);
    const fs::path returnFile = fs::path(output.DataDirectory) / output.ReturnFile;
    if (!Exists(returnFile))
        return;
    // A regular file of a record's size only: a FIFO or a link to a device reads as no record.
    constexpr std::uint64_t kLargest = 16u << 20;
    std::string text;
    const bool read = platform::file::ReadWholeFile(returnFile.string(), &text, kLargest);
    const std::optional<CADComms::InputFileObject> record = read ? CADComms::InputFileObject::Read(text) : std::nullopt;
    if (!record)
        LogError("The CAD return file \"" + returnFile.string() + "\" could not be read.");
    else {
        const std::string folder = GetFrameworkDataPath();
        // The names come from the file's contents, so each must resolve inside the framework's
        // data folder before it is deleted. Empty names are skipped, and a refused one is logged
        // without stopping the rest.
        const auto remove = [&](const std::string& name) {
            if (name.empty())
                return;
            if (!platform::path::NamedInside(folder, record->DataDirectory, name)) {
                LogError("The CAD return file names \"" + name + "\" in \"" + record->DataDirectory +
                         "\", outside the framework folder; it was not deleted.");
                return;
            }
            const fs::path p = fs::path(record->DataDirectory) / name;
            if (Exists(p))
                Delete(p);
        };
        remove(record->FrameworkFile);
        for (const CADComms::InputUnit& unit : record->Units) {
            remove(unit.CoMFile);
            remove(unit.CurveFile);
        }
    }
    const fs::path meta = fs::path(output.DataDirectory) / "RodereRADMetaData.xml";
    if (Exists(meta))
        Delete(meta);
    // Reached for an unreadable record too, so a damaged return file does not stay behind.
    Delete(returnFile);
}

void FrameworkMgr::DeleteFrameworkFiles()
{
    const CADComms::OutputFileObject output(*m_framework);
    std::error_code ec;
    // A folder that does not exist is nothing to delete and is not logged.
    if (fs::is_directory(output.DataDirectory, ec)) {
        fs::remove_all(output.DataDirectory, ec);
        if (ec)
            LogError("Could not delete \"" + output.DataDirectory + "\": " + ec.message());
    }
}

const char* FrameworkMgr::SourceName() { return "DezidaLabClientDesignFrameworkMgr"; }
const char* FrameworkMgr::VersionText() { return DEZIDA_VERSION_TEXT; }

void FrameworkMgr::LogError(const std::string& text) { Data::ErrorsDALC::Create(SourceName(), VersionText(), text); }

void FrameworkMgr::LogError(const std::exception& failure)
{
    // Native exceptions carry no stack trace; the message is the whole description.
    LogError(std::string(failure.what()));
}

void FrameworkMgr::LogError(const CErrorImpl& description)
{
    std::string text;
    description.GetDescription(text);
    LogError(text);
}

} // namespace Dezida::LabClient::API
