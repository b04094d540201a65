// How the geometry readers open a file: a regular file only, never more than the size it has (a
// FIFO, a device or a link to one is refused before a byte is read, so a reader neither waits nor
// copies without end). The refusal is in the error descriptions' words.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace Tavimore::Dezida::Graphics {

// The open file and its size; null with *refusal "PATH is not a regular file (a FIFO)." or
// "Failed to open the requested file." (missing, unreadable).
std::FILE* OpenFileToRead(const char* path, uint64_t* size, std::string* refusal);

} // namespace Tavimore::Dezida::Graphics
