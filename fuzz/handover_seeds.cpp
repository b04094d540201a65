// Seed requests for the hand-over fuzz target, made by the layer's own request builder.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win/win_handover.h"

namespace {

// Writes one file per request into the folder named by the first argument, each holding bytes from
// BuildHandOverRequest, so fuzzing starts from requests in the layer's own format.
void Write(const std::string& folder, const char* name, const std::vector<uint8_t>& bytes)
{
    const std::string path = folder + "/" + name;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    using platform::win::BuildHandOverRequest;
    using platform::win::HandOverKind;
    const char line[] = "C:\\scans\\case 7.stl";
    // sizeof counts the closing NUL, so 20 bytes go in and the text ends within its length.
    Write(argv[1], "copydata", BuildHandOverRequest(HandOverKind::CopyData, 100, line, sizeof line));
    Write(argv[1], "activate", BuildHandOverRequest(HandOverKind::Activate, 0, nullptr, 0));
    Write(argv[1], "probe", BuildHandOverRequest(HandOverKind::Probe, 0, nullptr, 0));
    // Length 3 leaves out the literal's NUL.
    Write(argv[1], "unterminated", BuildHandOverRequest(HandOverKind::CopyData, 100, "abc", 3));
    return 0;
}
