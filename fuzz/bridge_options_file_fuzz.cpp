// The options file reader of the design front end's data model: any text. Promise: it gives a
// record or null (not an options file), never throws; a record it gives writes out as text that
// reads back to the same text again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "outside/design_model/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using RuraraZuvoda::Model::FileReaderWriter;
    const auto record = FileReaderWriter::ParseDezidaOptionsFile(
        std::string(reinterpret_cast<const char*>(data), size));
    if (!record)
        return 0;
    const std::string text = FileReaderWriter::OptionsFileText(*record);
    const auto again = FileReaderWriter::ParseDezidaOptionsFile(text);
    if (!again || FileReaderWriter::OptionsFileText(*again) != text)
        __builtin_trap();
    return 0;
}
