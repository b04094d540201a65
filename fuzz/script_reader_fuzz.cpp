// Command scripts arrive by drop, command line and hand-over: any bytes through the line reader
// and the word splitter. A line gives at most 999 characters and every word fits inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "VUZ/Commands/Import/ScriptReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    VUZ::CScriptReader reader(in);
    std::vector<std::string> words;
    int lines = 0;
    while (reader.NextLine(&words)) {
        if (words.empty() || ++lines > static_cast<int>(size))
            std::abort();
        std::size_t total = 0;
        for (const std::string& w : words)
            total += w.size();
        if (total > static_cast<std::size_t>(VUZ::CScriptReader::kMaxLineLength))
            std::abort();
    }
    return 0;
}
