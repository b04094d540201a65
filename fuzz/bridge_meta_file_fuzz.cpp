// The case meta file reader of the design front end's data model: any text. Promise: it gives a
// record or refuses with std::runtime_error; a record it gives writes out as text that reads back
// to the same text again (nothing lost or changed by a second round).
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "outside/design_model/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using RuraraZuvoda::Model::FileReaderWriter;
    std::shared_ptr<RuraraZuvoda::Model::MetaFile> record;
    try {
        record = FileReaderWriter::ParseMetaFile(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (!record)
        __builtin_trap();
    for (const auto& m : record->MarginLines)
        (void)m.CollarInfo.IsCollarInfoValid();
    const std::string text = FileReaderWriter::MetaFileText(*record);
    const auto again = FileReaderWriter::ParseMetaFile(text);
    if (!again || FileReaderWriter::MetaFileText(*again) != text)
        __builtin_trap();
    return 0;
}
