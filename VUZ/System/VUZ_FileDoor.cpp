/*
 * Passes a file name to the installed importer and counts the imports running. The importer
 * pointer and the count are process-wide atomics, shared by whichever threads import, stop or ask.
 * With no importer installed, an import returns false and a stop does nothing.
 */
#include "VUZ/System/VUZ_FileDoor.h"

#include <atomic>
#include <exception>

#include "VUZ/Misc/VUZ_Output.h"

namespace VUZ {

namespace {

std::atomic<const SFileImporter*>& Installed()
{
    static std::atomic<const SFileImporter*> importer{nullptr};
    return importer;
}

std::atomic<int> g_running{0};

} // namespace

void InstallFileImporter(const SFileImporter* importer)
{
    Installed().store(importer);
}

bool ImportFile(const std::string& name, EFileDoor door)
{
    // Read once, so the null test and the call use the same importer even if another is installed
    // in between.
    const SFileImporter* importer = Installed().load();
    if (!importer)
        return false;
    try {
        return importer->import(name, door);
    } catch (const std::exception& e) {
        // The importer's own frame has said where; the next file still comes.
        Output.Error("%s", e.what());
    } catch (...) {
        Output.Error("An unknown error has occurred importing %s", name.c_str());
    }
    return false;
}

void StopFileImports()
{
    if (const SFileImporter* importer = Installed().load())
        importer->stopAll();
}

CFileImportRunning::CFileImportRunning() : m_counted(true) { g_running.fetch_add(1); }

CFileImportRunning::CFileImportRunning(CFileImportRunning&& other) noexcept : m_counted(other.m_counted)
{
    // The source gives up its share, so one increment is met by one decrement.
    other.m_counted = false;
}

CFileImportRunning::~CFileImportRunning()
{
    if (m_counted)
        g_running.fetch_sub(1);
}

int FileImportsUnderWay() { return g_running.load(); }

} // namespace VUZ
