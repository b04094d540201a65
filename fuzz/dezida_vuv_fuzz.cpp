// The scan framework manager's VUV reader (CWMQFile::Read) over outside bytes.
// Promise: no crash, hang or sanitizer finding; a failed read leaves the object list empty; the
// heap stays within a small multiple of the input; what was read and can be written reads back
// and writes again to the same bytes.
#include "fuzz_core.h"

#include "DezidaLabClientDesignFrameworkMgr/Graphics/VUVFile.h"

#include <string>

namespace {

namespace G = Tavimore::Dezida::Graphics;

struct Objects {
    CDynamicArray<G::CWMQObject*> items{0, 16};
    ~Objects() { G::DeleteWMQObjects(items); }
};

std::string Scratch(const char* tag)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/dezida_vuv_fuzz_" + tag + "_" + std::to_string(getpid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::HeapMeter::Install();
    const char* path = vuz_fuzz::InputFile("dezida_vuv", data, size);
    G::CWMQFile file;
    Objects read;
    {
        vuz_fuzz::Budget budget(size);
        const G::HRESULT hr = file.Read(path, &read.items);
        vuz_fuzz::Require(hr >= 0 || read.items.GetElementCount() == 0, "a failed read leaves the list empty");
        if (hr < 0)
            return 0;
    }
    const std::string first = Scratch("first"), second = Scratch("second");
    if (file.Write(first.c_str(), &read.items) < 0)
        return 0; // read but not writable (an empty set, say): nothing to compare
    Objects again;
    vuz_fuzz::Require(file.Read(first.c_str(), &again.items) >= 0, "a written file reads back");
    vuz_fuzz::Require(again.items.GetElementCount() == read.items.GetElementCount(), "every object reads back");
    vuz_fuzz::Require(file.Write(second.c_str(), &again.items) >= 0, "what was read back writes again");
    vuz_fuzz::Require(vuz_fuzz::TakeFile(first) == vuz_fuzz::TakeFile(second), "the second write equals the first");
    return 0;
}
