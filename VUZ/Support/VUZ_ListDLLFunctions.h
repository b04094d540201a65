// Lists the library's exported functions and reports the operation-family members that were never
// called since load (those without a profiling accumulator).
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/Containers/VUZ_String.h"

namespace VUZ {

class VUZ_API CListDLLFunctions {
public:
    CListDLLFunctions();

    // Appends the demangled signatures of the library's exported functions ("_Z" names of the
    // dynamic symbol table), each once. A file that cannot be read throws ZPK_INVALID_PATH.
    void GetAllFunctionNames(CZPK_Array<CZPK_String>& names);
    // Writes the never-called family members to reportFile (one signature a line) and the summary
    // through the output channel; show also writes each signature there.
    void GetUntestedFunctions(const char* reportFile, bool show);

    // The file whose exports are read; empty (the default) means the library's own file.
    void SetLibraryFile(const char* path);
    const CZPK_Array<CZPK_String>& GetExclusions() const { return m_Exclusions; }

    // The comparison: family members of exports whose qualified name is not among tested become
    // result (excluded and repeated signatures dropped); returns the total of members counted.
    static int FindUntested(const CZPK_Array<CZPK_String>& exports, const CZPK_Array<CZPK_String>& tested,
                            const CZPK_Array<CZPK_String>& exclusions, CZPK_Array<CZPK_String>& result);

private:
    CZPK_Array<CZPK_String> m_Exclusions;
    CZPK_String m_LibraryFile;
};

} // namespace VUZ
