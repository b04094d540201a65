#include "VUZ/Utils/VUZ_FileStream.h"

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "platform/file/file_read.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <iostream>
#include <string>

namespace VUZ {

int ReadFileToStream(const CZPK_String& fileName, std::iostream& stream)
{
    const char* name = fileName.Length() > 0 ? fileName.GetString() : "";
    // Read whole before anything is appended, so that a failed read leaves the stream as it was;
    // only a regular file is read, and no more than the size it has.
    std::string bytes, why;
    if (!*name || !platform::file::ReadWholeFile(name, &bytes, static_cast<std::uint64_t>(INT_MAX), &why)) {
        std::error_code ec;
        const auto kind = std::filesystem::status(*name ? name : ".", ec);
        if (*name && std::filesystem::exists(kind) && !std::filesystem::is_regular_file(kind))
            Output.Warning("Unable to open input file %s", why.c_str());
        else
            Output.Warning("Unable to open input file %s", name);
        return -1;
    }
    stream.seekp(0, std::ios::end);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<int>(bytes.size());
}

bool WriteAllToFile(int fd, const char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace VUZ
