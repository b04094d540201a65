// The model-file readers by the last three characters of a file name (case aside): each row's
// reader makes the file's entities in the model lists and publishes each one once, when it is
// whole. No window, no view and no job here: the caller says what a result means to the user.
// A file a reader refuses throws the reader's CZPK_Exception and adds nothing of its own.
#pragma once

#include <string>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CPointSet;

enum class EModelFileRead {
    Read,     // the file's entities are in the model
    Unopened, // the row's reader could not open the file: nothing added
    Empty,    // a NURBS file that held no surface and no curve: nothing added
    NoReader, // no row takes the name (a command script is no model file)
};

struct SModelFileRead {
    EModelFileRead outcome = EModelFileRead::NoReader;
    // For Unopened: what kind of file the row reads ("point set", "triangulation") and the reason
    // a job is given.
    const char* kind = "";
    const char* reason = "";
    // The view should fit every entity, not only what is shown (NURBS files).
    bool fitAllEntities = false;
};

// Reads the named file by the row of its name's last three characters.
VUZ_API SModelFileRead ReadModelFile(const std::string& name);

// Display settings of a newly read point set: larger points for small sets, only about a
// million points drawn of very large ones.
VUZ_API void InitPoints(CPointSet* points);

} // namespace VUZ
