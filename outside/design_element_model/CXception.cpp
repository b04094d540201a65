/*
 * Turns failed checks into a thrown CXception whose code tells the cause; a check that passes
 * simply returns.
 */
#include "outside/design_element_model/CXception.h"

#include <cstring>
#include <sys/stat.h>

namespace RuraraZuvoda::Framework {

void CXception::NullPtrCheckException(const void* p)
{
    if (!p)
        throw CXception(eInvalidPtrExp);
}

void CXception::ThrowInvalidSituation(bool condition)
{
    if (condition)
        throw CXception(eInvalidSituation);
}

void CXception::ThrowInvalidOperation() { throw CXception(eInvalidOperation); }

void CXception::ThrowNotAnatomicalTooth() { throw CXception(eToothNotAnatomical); }

void CXception::InvalidPathException(const char* path)
{
    if (!path || !*path)
        throw CXception(eInvalidFilePath);
    // The limit includes the terminator, so 2047 characters pass and 2048 throw.
    if (std::strlen(path) >= static_cast<std::size_t>(kMaxPath))
        throw CXception(eLargeFilePath);
    struct stat st {};
    // Any stat failure gives this code, including a parent folder that may not be searched.
    if (::stat(path, &st) != 0)
        throw CXception(eFileNotFoundInPath);
}

} // namespace RuraraZuvoda::Framework
