// The scanning stage's hand-over to the CAD program: the framework reload from the program's
// return record.
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFiles.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkUnitData.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Dezida::LabClient::API {

namespace G = Tavimore::Dezida::Graphics;

namespace {

constexpr int kReloadAttempts = 30;
constexpr auto kReloadPause = std::chrono::milliseconds(100);

// The whole file under a shared lock taken without waiting; nothing when it cannot be opened or
// the CAD program still holds it (an exclusive lock).
std::optional<std::string> ReadUnlocked(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> text;
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        std::string bytes;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, std::size_t(n));
        if (n == 0)
            text = std::move(bytes);
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return text;
}

bool HasExtension(const fs::path& file, const char* extension) { return file.extension().string() == extension; }

} // namespace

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
    {
        std::lock_guard lock(m_lock);
        m_pFinalSurface.reset();
    }
    auto mesh = std::make_unique<G::CMesh>(10000, 10000, 10000, 10000, 10000, 10000);
    const fs::path frameworkFile = fs::path(record->DataDirectory) / record->FrameworkFile;
    if (HasExtension(frameworkFile, ".vuv"))
        LoadMeshFromVUV(*mesh, frameworkFile.string());
    else if (HasExtension(frameworkFile, ".stl"))
        LoadMeshFromSTL(*mesh, frameworkFile.string());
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

} // namespace Dezida::LabClient::API
