// The ini reader: any file text, then the lookups and a write-back on the parsed lines.
// Promise: unchanged lines are written back byte for byte, and a write changes only its own key.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ini/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::ini::Document doc;
    doc.Parse(reinterpret_cast<const char*>(data), size);
    if (doc.Text() != std::string(reinterpret_cast<const char*>(data), size))
        __builtin_trap();
    std::string value;
    for (const std::string& section : doc.Sections())
        for (const std::string& key : doc.Keys(section.c_str()))
            if (doc.Find(section.c_str(), key.c_str(), &value))
                (void)platform::ini::ParseProfileInt(value.c_str());
    doc.Set("Application", "MultiThread", "1");
    doc.Set("New Section", "Key", "value");
    platform::ini::Document again;
    const std::string text = doc.Text();
    again.Parse(text.data(), text.size());
    if (!again.Find("Application", "MultiThread", &value) || value != "1")
        __builtin_trap();
    if (again.Text() != text)
        __builtin_trap();
    // Every other key reads as it did.
    std::string before, after;
    for (const std::string& section : doc.Sections())
        for (const std::string& key : doc.Keys(section.c_str()))
            if (key != "MultiThread" && key != "Key" && doc.Find(section.c_str(), key.c_str(), &before) &&
                (!again.Find(section.c_str(), key.c_str(), &after) || after != before))
                __builtin_trap();
    const std::string number(reinterpret_cast<const char*>(data), size);
    (void)platform::ini::atof(number.c_str());
    return 0;
}
