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
    HandedOver, // handed over by another instance: a job, dropped while an import is under way
};

// What the import command lends the door.
struct SFileImporter {
    // False when nothing was imported (the importer has said why).
    bool (*import)(const std::string& name, EFileDoor door);
    // Ends the script of every import under way at its next line or wait.
    void (*stopAll)();
    // Imports a door started that have not ended (a script's runs on after its door returned).
    int (*underWay)();
};

// The importer behind the door (kept, not copied); null closes the door.
VUZ_API void InstallFileImporter(const SFileImporter* importer);

// Imports one file through the installed importer; false when nothing was imported, when the
// importer failed (said) or when none is installed.
VUZ_API bool ImportFile(const std::string& name, EFileDoor door = EFileDoor::Job);
VUZ_API void StopFileImports();
VUZ_API int FileImportsUnderWay();

} // namespace VUZ
