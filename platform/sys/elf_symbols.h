// Stand-in for reading a module's export table (the import library of the original platform):
// the defined function symbols of an ELF file's dynamic symbol table, and the file of the module
// that holds an address (dladdr).
#pragma once

#include <string>
#include <vector>

namespace platform::sys {

// Appends the names of the defined, visible function symbols (global or weak) of the dynamic
// symbol table of a 64-bit little-endian ELF file, in table order. False when the file cannot be
// read or is not such a file; names is then unchanged.
bool ReadDynamicFunctionSymbols(const char* path, std::vector<std::string>& names);

// Path of the module (executable or shared library) that holds the address; empty when unknown.
std::string ModuleFileOf(const void* address);

} // namespace platform::sys
