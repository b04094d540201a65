/*
 * Opens a regular file through the platform layer and, when that fails, looks at the path again to
 * choose which refusal the caller gets.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/ReadFile.h"

#include "platform/file/file_read.h"

#include <sys/stat.h>

namespace Tavimore::Dezida::Graphics {

std::FILE* OpenFileToRead(const char* path, uint64_t* size, std::string* refusal)
{
    std::string why;
    std::FILE* f = platform::file::OpenRegular(path, size, &why);
    if (f)
        return f;
    struct stat st {};
    // A path that cannot be examined, such as a missing one, gets the general message.
    const bool other = ::stat(path, &st) == 0 && !S_ISREG(st.st_mode);
    *refusal = other ? why + "." : std::string("Failed to open the requested file.");
    return nullptr;
}

} // namespace Tavimore::Dezida::Graphics
