// Whole-file reading into an in-memory stream, for the readers that parse a file from memory
// (the model container, the image comparison of the viewport capture), and whole writes to an
// open file.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

#include <cstddef>
#include <iosfwd>

namespace VUZ {

class CZPK_String;

// Appends the whole file, read in binary mode, at the end of the stream and returns the number of
// bytes appended. A file that cannot be opened or read gives the warning "Unable to open input
// file %s", -1, and the stream as it was.
VUZ_API int ReadFileToStream(const CZPK_String& fileName, std::iostream& stream);

// Writes all the bytes to the open file descriptor, going on after short and interrupted writes;
// false at the first failing write.
VUZ_API bool WriteAllToFile(int fd, const char* data, std::size_t size);

} // namespace VUZ
