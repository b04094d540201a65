// Values under the one key of the local machine that the library keeps its settings in,
// "SOFTWARE\Halvo\Settings", created when missing and closed again by every call. Nothing in the
// library calls these; they are there for the host and add-ins.
#pragma once

#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CRegistry {
public:
    CRegistry() = delete;

    // 32-bit number; 0.
    static int SetVal(const char* name, uint32_t value);
    // size bytes as a binary value; 0.
    static int SetVal(const char* name, const void* data, int32_t size);
    // A missing value, or one longer than 4 bytes, is stored as the default and yields it: 1.
    static int GetVal(const char* name, uint32_t& value, uint32_t defaultValue);
    // *value: a new text (Alloc1D; the caller frees it with Free1D) or null. A missing value is
    // stored as the default text and yields a copy of it: 1. An unreadable value: 1, null. An
    // empty text or one beginning with "'" gives null: 0.
    static int GetVal(const char* name, char** value, const char* defaultText);
    // A number kept as text (the default with 7 significant digits); the default when no text
    // can be had. 0.
    static int GetVal(const char* name, double& value, double defaultValue);

    static constexpr const char* kKeyPath = "SOFTWARE\\Halvo\\Settings";
};

} // namespace VUZ
