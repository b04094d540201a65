// Opening outside files for reading: only regular files are read (a FIFO, a device or a folder is
// refused by name before a byte is read), and never more than the size the file has, so a link
// to /dev/zero or a pipe cannot make a reader wait or grow without end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform::file {

// Whether path names a regular file (links followed); *error says what it is otherwise:
// "FILE is not a regular file (a FIFO)".
bool IsRegularFile(const std::string& path, std::string* error = nullptr);

// Opens path for reading when it is a regular file; *size gets its size. nullptr with *error set
// when it is missing, unreadable or not a regular file.
std::FILE* OpenRegular(const std::string& path, std::uint64_t* size = nullptr, std::string* error = nullptr);

// The whole of a regular file of at most maxBytes. False with *error set otherwise.
bool ReadWholeFile(const std::string& path, std::string* bytes, std::uint64_t maxBytes, std::string* error = nullptr);

} // namespace platform::file
