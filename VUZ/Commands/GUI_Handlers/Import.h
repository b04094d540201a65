// The import command object. This form records what it is asked to import; the readers and
// the command-script runner come with the model files. An abstract entity, so that the File menu's
// launcher can run its Import on it.
#pragma once

#include <string>
#include <vector>

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CImport : public CAbstractEntity {
public:
    CImport();
    ~CImport() override;
    CImport(const CImport&) = delete;
    CImport& operator=(const CImport&) = delete;

    // With deleteWhenDone the object deletes itself once its work is done.
    void Import(const char* file, bool deleteWhenDone);
    // Asks for the files to import and imports each of them with this object, which stays.
    void Import();

    struct sCall {
        const CImport* object;
        std::string file;
        bool deleteWhenDone;
    };
    // Every call since the last ClearCalls, in order.
    static std::vector<sCall> GetCalls();
    static void ClearCalls();
    // Import objects alive, and those of them that will delete themselves.
    static int LiveCount();
    static int LiveDeleteWhenDoneCount();
    // While held, delete-when-done objects stay alive until ReleaseHeld (a long import).
    static void HoldDeleteWhenDone(bool hold);
    static void ReleaseHeld();

private:
    bool m_bDeleteWhenDone = false;
};

} // namespace VUZ
