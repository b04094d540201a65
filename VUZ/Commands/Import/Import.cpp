#include "VUZ/Commands/Import/Import.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <stdexcept>
#include <strings.h>
#include <memory>
#include <thread>

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/ModelFileReader.h"
#include "VUZ/System/Globals.h"
#include "VUZ/System/VUZ_ScriptFolder.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_CommandWindow.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_OutputHandlers.h"
#include "platform/file/file_read.h"

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CImport);

namespace fs = std::filesystem;

namespace {

constexpr const char* kImportFilter =
    "All known file types|*.vuv;*.bin;*.dat;*.tri;*.igs;*.csf;*.asc;*.cut;*.asd;*.vec;*.raw;*.stl;*.nrb|"
    "DATA files (*.dat)|*.dat|IGES files (*.igs)|*.igs|Command scripts (*.csf)|*.csf|ASCII points (*.asc)|*.asc|"
    "Sorvane points (*.asd)|*.asd|Sorvane MC paths (*.cut)|*.cut|Binary points (*.bin)|*.bin|"
    "Vectors files (*.vec)|*.vec|Raw triangles (*.raw)|*.raw|STL triangles (*.stl)|*.stl|"
    "Binary triangles (*.tri)|*.tri|Tavimore binary (*.vuv)|*.vuv|NURBS files (*.nrb)|*.nrb|"
    "Transform files (*.tra)|*.tra|All files (*.*)|*.*||";

// Choosing between a script thread and a run in place, and setting the flag, is one step.
std::mutex g_scriptStart;

using ImportList = CParallelLinkListElement<CImport>;

// Calls f on every live import object, under the entity-access lock (objects die under it).
template <class F>
void ForEachImport(F&& f)
{
    detail::EntityAccessGuard lock;
    for (ImportList* p = ImportList::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
        f(*ImportList::GetPtr(p));
}

bool Is(const std::string& extension, const char* row)
{
    return strcasecmp(extension.c_str(), row) == 0;
}

// Restores the working folder when the scope ends.
struct WorkingFolderKeeper {
    fs::path folder;
    bool known = false;
    WorkingFolderKeeper()
    {
        std::error_code ec;
        folder = fs::current_path(ec);
        known = !ec;
    }
    ~WorkingFolderKeeper()
    {
        std::error_code ec;
        if (known)
            fs::current_path(folder, ec);
    }
    WorkingFolderKeeper(const WorkingFolderKeeper&) = delete;
    WorkingFolderKeeper& operator=(const WorkingFolderKeeper&) = delete;
};

std::atomic<bool> g_jobStopped{false};
std::atomic<bool> g_unattended{false};
std::mutex g_inputsLock;
std::vector<std::string> g_inputs; // full names of the files a job read

std::string FullName(const std::string& name)
{
    std::error_code ec;
    const fs::path full = fs::weakly_canonical(fs::absolute(name, ec), ec);
    return ec ? name : full.string();
}

// A reader that ran out of memory: the file may be sound, the machine too small for it.
constexpr const char* kNoMemoryToRead = "not enough memory for reading it";

// The error log's entry of a refused file: where the library refused it and the refusal's own
// words, without the reason code's stock text behind them (a reader's "null parameter").
std::string LoggedText(const CZPK_Exception& e, const std::string& message)
{
    std::string text = e.what();
    const std::string stock = GetReason(e.GetReasonCode()).GetString();
    if (!message.empty() && message != stock && text.size() >= stock.size() &&
        text.compare(text.size() - stock.size(), stock.size(), stock) == 0)
        text.erase(text.size() - stock.size());
    return text;
}

// The import command is the application's importer of files handed to it.
const SFileImporter kDoorImporter{&CImport::ImportAtDoor, &CImport::StopAll};
[[maybe_unused]] const bool g_doorInstalled = (InstallFileImporter(&kDoorImporter), true);

} // namespace

CImport::CImport() { UnlockIfCreator(); }

CImport::~CImport() = default;

int CImport::LiveCount()
{
    detail::EntityAccessGuard lock;
    return ImportList::m_GlobalListHeader.m_count;
}

int CImport::LiveDeleteWhenDoneCount()
{
    int n = 0;
    ForEachImport([&](CImport& i) { n += i.m_bDeleteWhenDone.load() ? 1 : 0; });
    return n;
}

void CImport::StopAll()
{
    ForEachImport([](CImport& i) { i.Stop(); });
}

void CImport::StopJob() noexcept { g_jobStopped.store(true); }

bool CImport::JobStopped()
{
    return g_jobStopped.load();
}

bool CImport::IsRunInput(const std::string& name)
{
    const std::string full = FullName(name);
    const std::lock_guard<std::mutex> lock(g_inputsLock);
    return std::find(g_inputs.begin(), g_inputs.end(), full) != g_inputs.end();
}

void CImport::SetUnattended(bool unattended)
{
    g_unattended.store(unattended);
}

bool CImport::IsUnattended()
{
    return g_unattended.load();
}

void CImport::ImportFailed(const std::string& name, const std::string& why, const std::string& text, bool job)
{
    const CZPK_CommandWindow::CFailedStep failedStep;
    if (!job) {
        Output.Error("%s", PrintableText(text).c_str());
        return;
    }
    Output.Error("nothing was imported from %s: %s; the job stops", PrintableText(name).c_str(),
                 PrintableText(why).c_str());
    g_jobStopped.store(true);
    m_bStop.store(true);
}

void CImport::SDelete::operator()(CImport* import) const
{
    detail::EntityAccessGuard lock;
    delete import;
}

void CImport::Import()
{
    VUZ_FRAME_BEGIN("VUZ::CImport::Import")
    m_bPaused.store(false);
    m_bStop.store(false);
    m_bDeleteWhenDone.store(false);
    std::error_code ec;
    fs::path remembered = fs::current_path(ec);
    if (ec) {
        Output.Warning("Unable to obtain current directory - %s", ec.message().c_str());
        remembered.clear();
    }
    CZPK_Array<CZPK_String> files;
    const bool chosen = CZPK_Input::InputFileDlg(CZPK_String(""), CZPK_String(kImportFilter), &files);
    if (vuz_app.IsWorkingFolderSet() && !remembered.empty())
        fs::current_path(remembered, ec);
    vuz_app.SetWorkingFolderSet(true);
    if (!chosen)
        return;
    for (int i = 0; i < files.Count(); ++i)
        ImportOne(files[i].GetString(), false, true);
    VUZ_FRAME_END
}

void CImport::Import(const std::string& name)
{
    VUZ_FRAME_BEGIN("VUZ::CImport::Import")
    ImportOne(name, false, false);
    VUZ_FRAME_END
}

bool CImport::ImportAtDoor(const std::string& name, EFileDoor door)
{
    if (door == EFileDoor::HandedOver && FileImportsUnderWay() != 0)
        return false; // an import runs: the hand-over is dropped
    std::unique_ptr<CImport, SDelete> import(new CImport);
    import->m_bDropped = door == EFileDoor::Dropped;
    bool toThread = false;
    bool read = false;
    VUZ_FRAME_BEGIN("VUZ::CImport::Import")
    read = import->ImportOne(name, true, false, &toThread);
    VUZ_FRAME_END
    if (toThread)
        (void)import.release(); // its script thread deletes it after the script
    return read;
}

bool CImport::ImportOne(std::string name, bool deleteWhenDone, bool queueForRecording, bool* toThread)
{
    const CFileImportRunning running;
    m_bPaused.store(false);
    m_bStop.store(false);
    // A "FileImport" line of this object's own script keeps what the script's creator asked for.
    if (deleteWhenDone || m_iScriptDepth.load() == 0)
        m_bDeleteWhenDone.store(deleteWhenDone);
    const bool job = InJob(deleteWhenDone);

    if (!name.empty() && name.front() == '"')
        name.erase(0, 1);
    if (!name.empty() && name.back() == '"')
        name.pop_back();
    m_FileName = name;
    m_Folder.clear();

    if (queueForRecording && !vuz_app.IsScriptRunning())
        vuz_app.PushArgument(CZPK_String(("\"" + name + "\"").c_str()));

    if (deleteWhenDone) {
        const std::size_t slash = name.find_last_of('/');
        if (slash == std::string::npos || slash == 0) {
            ImportFailed(name, "its name gives no folder", "Error reading input file name " + name, job);
            return false;
        }
        m_Folder = name.substr(0, slash);
    }

    const std::string extension = name.size() >= 3 ? name.substr(name.size() - 3) : std::string();

    if (!vuz_app.IsWorkingFolderSet() && !Viewport.IsRecording()) {
        const fs::path folder = fs::path(name).parent_path();
        std::error_code ec;
        if (!folder.empty())
            fs::current_path(folder, ec);
        if (!ec && !Is(extension, "csf"))
            SetScanFolder(fs::current_path(ec));
        vuz_app.SetWorkingFolderSet(true);
    }

    {
        // A FIFO, a device or a folder is refused before it is opened: a reader would wait on it
        // or read it for ever.
        std::error_code ec;
        const fs::file_status kind = fs::status(name, ec);
        std::string why;
        if (fs::exists(kind) && !platform::file::IsRegularFile(name, &why)) {
            ImportFailed(name, why, "Cannot import " + name + ": " + why, job);
            return false;
        }
        std::ifstream probe(name, std::ios::binary);
        if (!probe) {
            ImportFailed(name, "the file cannot be read", "Cannot read file " + name, job);
            return false;
        }
    }
    if (job) {
        // What the run was given stays as it is: no output of the run may replace it.
        const std::string full = FullName(name);
        const std::lock_guard<std::mutex> lock(g_inputsLock);
        if (std::find(g_inputs.begin(), g_inputs.end(), full) == g_inputs.end())
            g_inputs.push_back(full);
    }
    Output.ShowText("Reading file: %s", PrintableText(name).c_str());

    EAfterRead after = EAfterRead::Zoom;
    std::string why;
    try {
        after = ReadByExtension(name, extension, deleteWhenDone, &why, toThread);
    } catch (const CZPK_Exception& e) {
        // A file the reader refuses: the command window says what is wrong with it, the error log
        // keeps where the library found it. Nothing is imported and the step has failed.
        if (e.GetReasonCode() == ZPK_ALLOCATION_FAILURE) {
            why = kNoMemoryToRead;
        } else {
            why = GetExceptionMessage(e).GetString();
            AppendErrorLog(LoggedText(e, why).c_str());
        }
        after = EAfterRead::NoZoom;
    } catch (const std::bad_alloc&) {
        why = kNoMemoryToRead;
        after = EAfterRead::NoZoom;
    }
    if (after == EAfterRead::NoZoom && !why.empty())
        ImportFailed(name, why, "Cannot import " + name + ": " + why, job);
    if (after == EAfterRead::Handed)
        return true; // a script ran, or runs on its thread

    if (after == EAfterRead::Zoom && Viewport.GetSwitches().m_ZoomOnImport.IsOn())
        Viewport.GetOrientation().ZoomAll(false, false);
    return why.empty();
}

CImport::EAfterRead CImport::ReadByExtension(const std::string& name, const std::string& extension, bool deleteWhenDone,
                                             std::string* why, bool* toThread)
{
    const bool job = InJob(deleteWhenDone);
    const auto failed = [&](const std::string& reason, const std::string& text) {
        *why = reason;
        ImportFailed(name, reason, text, job);
        return EAfterRead::Failed;
    };
    if (Is(extension, "csf")) {
        {
            std::lock_guard<std::mutex> lock(g_scriptStart);
            if (!vuz_app.IsScriptRunning()) {
                vuz_app.SetScriptRunning(true);
                m_bScriptThread.store(true);
                if (toThread)
                    *toThread = true; // before the thread starts: it may end at once
                try {
                    // The script's run is counted from now until its thread ends.
                    std::thread([import = this, running = CFileImportRunning()] { ScriptThreadProc(import); }).detach();
                } catch (...) {
                    if (toThread)
                        *toThread = false;
                    m_bScriptThread.store(false);
                    vuz_app.SetScriptRunning(false);
                    throw;
                }
                return EAfterRead::Handed;
            }
        }
        if (MayRunInPlace(name))
            RunScriptInPlace(name);
        return EAfterRead::Handed;
    }

    const SModelFileRead read = ReadModelFile(name);
    switch (read.outcome) {
    case EModelFileRead::Read:
        if (read.fitAllEntities)
            Viewport.GetOrientation().ZoomAllEntities();
        return EAfterRead::Zoom;
    case EModelFileRead::Unopened:
        // A warning outside a job, the job's failure in one.
        if (job)
            return failed(read.reason, "");
        Output.Warning("Unable to open %s file %s", read.kind, name.c_str());
        return EAfterRead::Zoom;
    case EModelFileRead::Empty:
        if (job)
            return failed("it holds no NURBS surface and no curve", "");
        Output.Error("Error opening/parsing the input file");
        return EAfterRead::Zoom;
    case EModelFileRead::NoReader:
        break;
    }
    // Nothing reads the file: said so, rather than passed over in silence.
    const std::string reason = "no reader takes a name ending \"" + extension + "\"";
    return failed(reason, "Cannot import " + name + ": " + reason);
}

bool CImport::MayRunInPlace(const std::string& name)
{
    const std::string full = FullName(name);
    std::string chain;
    for (const std::string& script : m_ScriptChain)
        chain += fs::path(script).filename().string() + " -> ";
    chain += fs::path(full).filename().string();
    const bool job = true; // a script running in place belongs to the script that named it
    if (std::find(m_ScriptChain.begin(), m_ScriptChain.end(), full) != m_ScriptChain.end()) {
        ImportFailed(name, "the script would import itself (" + chain + ")", "", job);
        return false;
    }
    if (m_iScriptDepth.load() >= kMaxScriptDepth) {
        ImportFailed(name, "scripts nest no deeper than " + std::to_string(kMaxScriptDepth) + " (" + chain + ")", "",
                     job);
        return false;
    }
    return true;
}

void CImport::RunScriptInPlace(const std::string& name)
{
    const fs::path path(name);
    m_FileName = path.filename().string();
    WorkingFolderKeeper keeper;
    if (path.has_parent_path()) {
        std::error_code ec;
        fs::current_path(path.parent_path(), ec);
    }
    vuz_app.ResetApp();
    ParseCommandFile();
}

} // namespace VUZ
