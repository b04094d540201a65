#include "MobrelDiags/Threads/ThreadFilePack.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/ModeSwitches.h"
#include "MobrelDiags/Tests/DiagTest.h"
#include "MobrelDiags/Threads/ThreadLogFile.h"
#include "platform/file/file_read.h"
#include "platform/file/file_write.h"
#include "platform/path/path_names.h"
#include "platform/win/Constants.h"
#include "platform/win/win_dialogs.h"
#include "platform/win/win_event.h"
#include "platform/win/win_thread.h"
#include "platform/win/win_version.h"
#include "platform/zip/zip_writer.h"

namespace fs = std::filesystem;
namespace pp = platform::path;
namespace pw = platform::win;

namespace {

enum PackPageCode : uintptr_t { kPackPosition = 0, kPackSeconds = 1, kPackPath = 2, kPackEnded = 3 };

// A file copied into the results is read whole first; a larger one is not packed.
constexpr std::uint64_t kMostCopied = std::uint64_t(1) << 30;

bool EndsWithNoCase(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && strcasecmp(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

bool StartsWithNoCase(const std::string& text, const std::string& start)
{
    return text.size() >= start.size() && strncasecmp(text.c_str(), start.c_str(), start.size()) == 0;
}

// The product version of a program file's first translation; empty without a block.
std::string ProductVersion(const std::string& file)
{
    const uint32_t size = pw::GetFileVersionInfoSize(file.c_str());
    if (size == 0)
        return {};
    std::vector<char> block(size);
    if (!pw::GetFileVersionInfo(file.c_str(), size, block.data()))
        return {};
    const void* value = nullptr;
    uint32_t length = 0;
    if (!pw::VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &value, &length) || length < 4)
        return {};
    const auto* pair = static_cast<const uint16_t*>(value);
    char key[64];
    std::snprintf(key, sizeof key, "\\StringFileInfo\\%04x%04x\\ProductVersion", pair[0], pair[1]);
    if (!pw::VerQueryValue(block.data(), key, &value, &length))
        return {};
    return static_cast<const char*>(value);
}

// The files of a folder whose names start and end as given (ignoring case), as listed.
std::vector<fs::path> Matching(const fs::path& folder, const std::string& start, const std::string& end)
{
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), stop; !ec && it != stop; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() >= start.size() + end.size() && StartsWithNoCase(name, start) && EndsWithNoCase(name, end))
            found.push_back(it->path());
    }
    return found;
}

uintmax_t SizeOf(const fs::path& path)
{
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

} // namespace

// The archive while the results are added.
class ZipSink {
public:
    platform::zip::ZipWriter writer;
    bool ok = true;
};

std::vector<std::string> ReadFileList(const char* section, const std::string& iniPath)
{
    std::vector<std::string> names;
    for (int i = 1;; ++i) {
        const std::string key = "File " + std::to_string(i);
        std::string name;
        if (!CDiagsApp::IniKeyExists(section, key.c_str(), iniPath) ||
            !CDiagsApp::ReadIniString(section, key.c_str(), name, iniPath))
            break;
        names.push_back(name);
    }
    return names;
}

int64_t FileCreationTime(const std::string& path)
{
    struct statx st {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &st) != 0)
        return 0;
    const statx_timestamp& t = (st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_mtime;
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

CThreadFilePack::CThreadFilePack() : MessageThread("CThreadFilePack") {}

CThreadFilePack::~CThreadFilePack()
{
    RequestStop();
    Stop();
}

void CThreadFilePack::SetTarget(pw::HWND page, CCustData* record)
{
    m_page = page;
    m_record = record;
}

void CThreadFilePack::StopFromPage()
{
    RequestStop();
    Quit();
    pw::ServeMessagesUntil([this] { return Ended(); });
    Join();
}

void CThreadFilePack::OnMessage(uintptr_t code, intptr_t)
{
    if (code != 0 || m_record == nullptr)
        return;
    WriteSupportData();
    CopyPackFiles();
    const bool zipped = ZipResults();
    if (!zipped) {
        PostPage(kPackEnded, 0);
        return;
    }
    m_record->dataFile = TheApp().resultsFolder + "/Data.zip";
    PostPage(kPackPosition, 100);
    m_record->packed = true;
    PostPage(kPackEnded, 1);
}

void CThreadFilePack::PostPage(uintptr_t code, intptr_t payload)
{
    if (m_page != nullptr)
        pw::PostMessageA(m_page, pw::WM_APP, code, payload);
}

void CThreadFilePack::ShowPath(const std::string& path)
{
    if (m_page == nullptr || m_stop)
        return;
    PromptRequest prompt;
    prompt.text = path;
    if (!pw::PostMessageA(m_page, pw::WM_APP, kPackPath, reinterpret_cast<intptr_t>(&prompt)))
        return;
    // Even when stopping: the page would otherwise answer into a record that is gone. It
    // serves its messages while it waits for this thread (StopFromPage).
    while (!prompt.done.load() && pw::IsWindow(m_page))
        pw::Sleep(10);
}

void CThreadFilePack::NotPacked(const std::string& path) { DiagLog("Data Pack", "Not packed: " + path); }

void CThreadFilePack::Refused(const std::string& path) { NotPacked(path + " (invalid parameter)"); }

void CThreadFilePack::WriteSupportData()
{
    const CDiagsApp& app = TheApp();
    const std::string ini = app.IniPath();
    std::string programName;
    CDiagsApp::ReadIniString("Application", "Program Name", programName, ini);
    const std::string programFile = app.programFolder + "/" + programName;
    const std::string supportPath = app.resultsFolder + "/SupportData.txt";
    int packTime = 0;
    CDiagsApp::ReadIniInt("EMail", "Pack Time", packTime, ini);
    PostPage(kPackSeconds, packTime);
    const std::string version = ProductVersion(programFile);
    ShowPath(supportPath);

    const CCustData& r = *m_record;
    std::string text = "Software Path : " + app.programFolder + "\n" + "Controller Path : " + app.controllerFolder +
                       "\n" + programName + " Version : " + version + "\n" +
                       "Vexmar Controller Version : " + r.controllerVersion + "\n" +
                       "Vexmar Controller Configuration Version : " + r.configVersion + "\n" +
                       "Scanner Serial Number : " + r.serialNumber + "\n";
    if ((ModeFlags & ModeDezida) == 0)
        text += "Contact Name : " + r.contactName + "\n" + "Company Name : " + r.companyName + "\n" +
                "Company Address : " + r.companyAddress + "\n" + "Country : " + r.country + "\n" +
                "Telephone : " + r.telephone + "\n" + "EMail : " + r.email + "\n";
    // Replaced whole or not at all: a full disc keeps the old file and says so.
    if (!platform::file::WriteWholeFile(supportPath, ToTextMode(text)))
        pw::MessageBoxA(nullptr, "Error :- Unable to open data file", "MobrelDiags", pw::MB_OK);
}

void CThreadFilePack::CopyToResults(const std::string& source, const std::string& name)
{
    ShowPath(source);
    const std::string& results = TheApp().resultsFolder;
    const std::string destination = results + "/" + name;
    // A name that climbs out of the results folder, or a link in it, could overwrite any file of
    // the user.
    if (!pp::LiesInside(results, destination)) {
        NotPacked(source);
        return;
    }
    // The copy replaces the old one whole, never through a link.
    std::string bytes;
    if (!platform::file::ReadWholeFile(source, &bytes, kMostCopied) ||
        !platform::file::WriteWholeFile(destination, bytes))
        NotPacked(source);
}

void CThreadFilePack::CopyList(const char* section, const std::string& fromFolder)
{
    for (const std::string& name : ReadFileList(section, TheApp().IniPath()))
        CopyToResults(fromFolder + "/" + name, name);
}

void CThreadFilePack::CopyStyli(const std::string& machineFolder)
{
    for (const std::string& stylus : ReadFileList("Data Pack Styli", TheApp().IniPath())) {
        // The stylus files are looked for beside its name: a name with a folder in it would pack
        // the files of that folder.
        if (!pp::IsSinglePart(stylus)) {
            Refused(machineFolder + "/" + stylus);
            continue;
        }
        CopyToResults(machineFolder + "/" + stylus + ".stc", stylus + ".stc");
        const fs::path base = fs::path(machineFolder + "/" + stylus);
        const fs::path folder = base.parent_path();
        const std::string start = base.filename().string() + "_";
        for (const fs::path& res : Matching(folder, start, ".res"))
            CopyToResults(res.string(), res.filename().string());
        const std::vector<fs::path> logs = Matching(folder, start, ".log");
        if (logs.empty())
            continue;
        fs::path choice = logs.front();
        for (std::size_t i = 1; i < logs.size(); ++i)
            if (FileCreationTime(logs[i].string()) > FileCreationTime(choice.string()) || SizeOf(choice) == 0)
                choice = logs[i];
        CopyToResults(choice.string(), choice.filename().string());
    }
}

void CThreadFilePack::CopyPackFiles()
{
    const CDiagsApp& app = TheApp();
    const std::string machineFolder = m_record->machinesFolder + "/" + m_record->serialNumber;
    // The serial number is typed in or reported by the controller: it names one machine folder.
    const bool machine = pp::IsSinglePart(m_record->serialNumber);
    if (machine)
        CopyList("Data Pack Mac", machineFolder);
    else
        Refused(machineFolder);
    CopyList("Data Pack System", app.programFolder);
    if (machine)
        CopyStyli(machineFolder);
}

void CThreadFilePack::AddFolderToArchive(ZipSink& sink, const std::string& folder, const char* skip)
{
    // Entries are named below the folder's own name: the pack says nothing of where the program
    // is installed or whose home folder it is.
    fs::path own = fs::path(folder).lexically_normal();
    if (!own.has_filename())
        own = own.parent_path();
    const std::string prefix = own.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), stop; !ec && it != stop; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string path = folder + "/" + name;
        ShowPath(path);
        if (name == skip)
            continue;
        // A link is packed only when it leads to a file of the same folder; a name that an
        // unpacker could read as a path (a "\" or a drive) is not packed at all.
        if (!pp::IsSinglePart(name) || !pp::LiesInside(folder, path)) {
            NotPacked(path);
            continue;
        }
        const std::string entry = prefix.empty() ? name : prefix + "/" + name;
        std::error_code typeError;
        if (it->is_directory(typeError)) {
            if (!sink.writer.AddFolderEntry(entry + "/"))
                NotPacked(path);
        } else if (!sink.writer.AddFile(path, entry)) {
            NotPacked(path);
        }
    }
}

bool CThreadFilePack::ZipResults()
{
    const CDiagsApp& app = TheApp();
    if (app.log)
        app.log->Flush(); // "Log.txt" goes into the archive whole
    const std::string archive = app.resultsFolder + "/Data.zip";
    ZipSink sink;
    if (!sink.writer.Create(archive)) {
        NotPacked(archive);
        return false;
    }
    AddFolderToArchive(sink, app.resultsFolder, "Data.zip");
    if ((ModeFlags & ModeDezida2) != 0 && !app.logFolder.empty())
        AddFolderToArchive(sink, app.logFolder, "MobrelDiagsResults");
    if (!sink.writer.Close()) {
        NotPacked(archive + " (" + sink.writer.LastError() + ")");
        return false;
    }
    return true;
}
