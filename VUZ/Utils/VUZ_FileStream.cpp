#include "VUZ/Utils/VUZ_FileStream.h"

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <iostream>
#include <string>

namespace VUZ {

int ReadFileToStream(const CZPK_String& fileName, std::iostream& stream)
{
    const char* name = fileName.Length() > 0 ? fileName.GetString() : "";
    std::ifstream file;
    if (*name)
        file.open(name, std::ios::binary);
    // Read whole before anything is appended, so that a failed read leaves the stream as it was.
    std::string bytes;
    if (file.is_open()) {
        char piece[1 << 16];
        while (file.read(piece, sizeof piece) || file.gcount() > 0)
            bytes.append(piece, static_cast<std::size_t>(file.gcount()));
    }
    if (!file.is_open() || file.bad() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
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
