// The scanning stage's hand-over to the CAD program: starting it, the framework update when it
// ends, the framework reload from its return record, and the export of the framework.
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFiles.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkUnitData.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"
#include "platform/file/file_write.h"
#include "platform/path/path_names.h"
#include "platform/sys/process.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Dezida::LabClient::API {

namespace G = Tavimore::Dezida::Graphics;

namespace {

// Together with the pause this caps the wait for a locked return file: the loop sleeps before each
// attempt but the first, so 30 attempts make 29 pauses, about 2.9 seconds.
constexpr int kReloadAttempts = 30;
constexpr auto kReloadPause = std::chrono::milliseconds(100);

// The whole file under a shared lock taken without waiting; nothing when it cannot be opened or
// the CAD program still holds it (an exclusive lock).
std::optional<std::string> ReadUnlocked(const std::string& path)
{
    // Not blocking on a FIFO; only a regular file is read, and no more than the size it has.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    // The type and size come from the open descriptor, not the path, so the file tested is the one
    // read even if the path is replaced in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::optional<std::string> text;
    // A lock held elsewhere makes this fail at once; the waiting is left to the retries in
    // ReloadFramework. The lock is advisory, so it holds off only programs that also use flock.
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        std::string bytes;
        char buffer[4096];
        ssize_t n = 0;
        const std::size_t size = std::size_t(st.st_size);
        // A file of 5000 bytes is read as 4096 and then at most 904. Bytes added after the size
        // was taken are ignored, and a file cut short ends the loop with a read of 0.
        while (bytes.size() < size && (n = ::read(fd, buffer, std::min(sizeof buffer, size - bytes.size()))) > 0)
            bytes.append(buffer, std::size_t(n));
        // A failed read drops the bytes gathered so far. An empty file skips the loop with n still
        // 0 and gives an empty string, which is not the same as nullopt and so ends the retries.
        if (n >= 0)
            text = std::move(bytes);
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return text;
}

// The extension includes its dot and case counts: "a.STL" does not match ".stl".
bool HasExtension(const fs::path& file, const char* extension) { return file.extension().string() == extension; }

} // namespace

// Returns false when no regular return file is found, which UpdateFrameworkJob treats as an
// ordinary end without a framework. A return file that is there but cannot be read or accepted
// throws instead.
bool ScanFrameworkMgr::ReloadFramework()
{
    const std::string returnFile = ReturnFilePath();
    std::error_code ec;
    if (!fs::is_regular_file(returnFile, ec))
        return false;
    std::optional<std::string> text;
    for (int attempt = 0; attempt < kReloadAttempts && !text; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(kReloadPause);
        text = ReadUnlocked(returnFile);
    }
    if (!text)
        throw std::runtime_error("The CAD program's return file " + returnFile + " could not be read.");
    const auto record = CADComms::InputFileObject::Read(*text);
    if (!record)
        throw std::runtime_error("The CAD program's return file " + returnFile + " is not a return record.");
    // The record is the CAD program's: it may name only a file of this framework's folder.
    if (!platform::path::NamedInside(GetFrameworkDataPath(), record->DataDirectory, record->FrameworkFile))
        throw std::runtime_error("The CAD return file names \"" + record->FrameworkFile + "\" in \"" +
                                 record->DataDirectory + "\", outside the framework folder; it was not loaded.");
    {
        // The old surface goes before the new one is loaded, so a load that throws leaves none
        // behind. The lock is not held while loading, so other threads can find the pointer null
        // meanwhile and must test it, as ExportCADJob does.
        std::lock_guard lock(m_lock);
        m_pFinalSurface.reset();
    }
    auto mesh = std::make_unique<G::CMesh>(10000, 10000, 10000, 10000, 10000, 10000);
    const fs::path frameworkFile = fs::path(record->DataDirectory) / record->FrameworkFile;
    if (HasExtension(frameworkFile, ".vuv"))
        LoadMeshFromVUV(*mesh, frameworkFile.string());
    else if (HasExtension(frameworkFile, ".stl"))
        LoadMeshFromSTL(*mesh, frameworkFile.string());
    // Colours and bounding box are settled while the mesh is still local to this call, so no lock
    // is needed and no other thread sees it half prepared.
    for (G::CVertex& v : mesh->GetVertices())
        v.colour = ScanColours::Framework;
    if (G::Failed(mesh->DetermineBoundingBox())) {
        LogError(*mesh);
        throw std::runtime_error("The framework mesh has no bounding box.");
    }
    std::lock_guard lock(m_lock);
    m_pFinalSurface = std::move(mesh);
    return true;
}

// Returns once the program has started; its end is handled later by the detached thread through
// OnCADExited. The exchange file is written first because its path is the program's argument, and
// a failed write keeps the program from starting.
void ScanFrameworkMgr::StartCAD()
{
    // Resolved once, so the program started is the one checked.
    const std::string program = GetCADProgram();
    if (!GetAreAllScanUnitsComplete() || program.empty())
        throw std::runtime_error("The framework is not ready for the CAD program.");
    const std::string exchange = (fs::path(GetFrameworkDataPath()) / "DezidaFrameworkOutput.xml").string();
    if (std::string error;
        !platform::file::WriteWholeFile(exchange, CADComms::OutputFileObject(*m_framework).Write(), &error))
        throw std::runtime_error("The CAD exchange file " + exchange + " could not be written (" + error + ").");
    // One argument, whatever blanks the path holds.
    std::shared_ptr<platform::sys::Process> process = platform::sys::StartProcess({program, exchange});
    if (!process)
        throw std::runtime_error("The CAD program " + program + " could not be started.");
    // One watch serves every run started by this manager. Each thread holds its own reference, so
    // the mutex it locks exists even if the manager has gone by then.
    if (!m_cadWatch) {
        m_cadWatch = std::make_shared<CADWatch>();
        m_cadWatch->mgr = this;
    }
    // The thread captures no this: it reaches the manager only through watch->mgr, read under the
    // mutex after the wait. Waiting before locking keeps a long CAD session from blocking others
    // that need the mutex.
    std::thread([process, watch = m_cadWatch] {
        process->Wait(0xFFFFFFFFu);
        std::lock_guard lock(watch->mutex);
        if (watch->mgr)
            watch->mgr->OnCADExited();
    }).detach();
}

// Runs on the detached exit thread with the watch's mutex held. An exception leaving that thread
// would end the whole process, hence the catch of everything.
void ScanFrameworkMgr::OnCADExited()
{
    try {
        // If two CAD programs end close together, the second exit starts nothing while the first
        // one's update is still registered.
        if (HasJob(kUpdateFrameworkJob))
            return;
        LockOf(kLoadJob)->SetContinueThread(true);
        StartJob(kUpdateFrameworkJob, "UpdateFramework", -1, "",
                 [this](const JobContext& job) { UpdateFrameworkJob(job); });
    } catch (...) {
        // Nothing reaches the exit watcher.
    }
}

// Each outcome is handed to ReportLater, and each handler calls ForgetJob first, ahead of steps
// that might throw, because OnCADExited refuses a new update while this job is registered.
void ScanFrameworkMgr::UpdateFrameworkJob(const JobContext& job)
{
    if (!job.Go())
        return;
    try {
        if (ReloadFramework())
            ReportLater(job, [this, job] {
                ForgetJob(job);
                try {
                    CreateFrameworkObject();
                    RaiseReadyForExport();
                } catch (...) {
                }
            });
        else
            ReportLater(job, [this, job] {
                ForgetJob(job);
                DropFrameworkMesh();
                ApplyVisibility(2);
                RaiseReadyForExport();
            });
    } catch (const std::exception& e) {
        // The text is copied because the exception no longer exists when the reported handler
        // runs.
        const std::string failure = e.what();
        ReportLater(job, [this, job, failure] {
            ForgetJob(job);
            {
                // The inner block releases m_lock before the calls that follow. The surface is
                // reset here only while the object ID is negative; with 0 or above it is left in
                // place.
                std::lock_guard lock(m_lock);
                if (m_FinalSurfaceObjectID < 0)
                    m_pFinalSurface.reset();
            }
            DropFrameworkMesh();
            RaiseReadyForExport();
            LogError(failure);
        });
    }
}

void ScanFrameworkMgr::ExportCADData()
{
    // Tested here so the caller gets the exception directly. ExportCADJob tests the surface again,
    // since a reload may reset it before the job runs.
    if (!GetIsReadyForExport())
        throw std::runtime_error("There is no framework to export.");
    StartJob(kExportCADJob, "ExportCADData", -1, "", [this](const JobContext& job) { ExportCADJob(job); });
}

void ScanFrameworkMgr::ExportCADJob(const JobContext& job)
{
    if (!job.Go())
        return;
    try {
        // Held for the whole save, so ReloadFramework cannot reset or replace the mesh while it is
        // being written. Leaving the try block releases it, so a failure is reported without the
        // lock.
        std::lock_guard lock(m_lock);
        if (!m_pFinalSurface)
            throw std::runtime_error("There is no framework to export.");
        SaveMeshToSTL(*m_pFinalSurface, (fs::path(GetFrameworkDataPath()) / "exported_framework.stl").string());
    } catch (const std::exception& e) {
        ReportJobFailure(job, e.what());
        return;
    }
    ReportLater(job, [this, job] {
        ForgetJob(job);
        ExportCADDataComplete(this, EventArgs{});
    });
}

} // namespace Dezida::LabClient::API
