// The one door by which a file name handed to the application becomes an import: named at
// start-up or by the host, dropped on the main window, or handed over by another instance. The
// import command installs what imports; whatever escapes it is caught here, said once as an
// error (so counted as every other) and the caller goes on with its next file.
#pragma once

#include <string>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

enum class EFileDoor {
    Job,        // named at start-up or by the host: part of the run's job
    Dropped,    // dropped on the main window: no job, a failure stops nothing
    HandedOver, // handed over by another instance: a job, dropped while an import runs
};

// What the import command lends the door.
struct SFileImporter {
    // False when nothing was imported (the importer has said why).
    bool (*import)(const std::string& name, EFileDoor door);
    // Ends the script of every import under way at its next line or wait.
    void (*stopAll)();
};

// One import running now, whoever started it (a door, the menu, a script): counted while the
// holder lives, and moved with the work (a script's thread holds it till the script ends). What
// the importer keeps once an import has ended is not counted.
class VUZ_API CFileImportRunning {
public:
    CFileImportRunning();
    CFileImportRunning(CFileImportRunning&& other) noexcept;
    CFileImportRunning(const CFileImportRunning&) = delete;
    CFileImportRunning& operator=(const CFileImportRunning&) = delete;
    CFileImportRunning& operator=(CFileImportRunning&&) = delete;
    ~CFileImportRunning();

private:
    bool m_counted;
};

// The importer behind the door (kept, not copied); null closes the door.
VUZ_API void InstallFileImporter(const SFileImporter* importer);

// Imports one file through the installed importer; false when nothing was imported, when the
// importer failed (said) or when none is installed.
VUZ_API bool ImportFile(const std::string& name, EFileDoor door = EFileDoor::Job);
VUZ_API void StopFileImports();
// Imports running now (the holders above alive): a hand-over is dropped while one runs.
VUZ_API int FileImportsUnderWay();

} // namespace VUZ
