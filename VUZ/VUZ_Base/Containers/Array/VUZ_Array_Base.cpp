// Out-of-line parts of CZPK_Array_Base<T> shared by every element type: the reading of Import.
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array_Base.h"

#include <cstring>

#include "VUZ/Misc/VUZ_Exception.h"

namespace VUZ::detail {

namespace {

constexpr uint32_t kMaxImportCount = 1000000000u;
constexpr std::size_t kImportPiece = std::size_t(1) << 20; // 1 MiB

// Bytes left from the current position, or -1 when the stream cannot tell (not seekable).
int64_t BytesLeft(std::istream& in)
{
    const std::streampos here = in.tellg();
    if (here == std::streampos(-1))
        return -1;
    int64_t left = -1;
    in.seekg(0, std::ios::end);
    if (!in.fail()) {
        const std::streampos end = in.tellg();
        if (end != std::streampos(-1))
            left = static_cast<int64_t>(end - here);
    }
    in.clear(); // the stream was good before the probe
    in.seekg(here);
    if (in.fail()) {
        in.clear();
        return -1;
    }
    return left < 0 ? -1 : left;
}

} // namespace

void ImportRead(std::istream& in, std::size_t elementSize, const char* typeName, ImportBuffer& out)
{
    // The first place of throw: the count.
    auto refuseCount = [&](long line) {
        ThrowTyped(ZPK_GENERAL, "VUZ::CZPK_Array_Base<", typeName, ">::Import", VUZ_SOURCE_FILE, line,
                   VUZ_SOURCE_STAMP);
    };
    const long countPlace = __LINE__;
    unsigned char c[4] = {0, 0, 0, 0};
    in.read(reinterpret_cast<char*>(c), 4);
    if (in.fail() || in.gcount() != 4)
        refuseCount(countPlace);
    const uint32_t count = static_cast<uint32_t>(c[0]) | (static_cast<uint32_t>(c[1]) << 8) |
                           (static_cast<uint32_t>(c[2]) << 16) | (static_cast<uint32_t>(c[3]) << 24);
    if (count >= kMaxImportCount)
        refuseCount(countPlace);
    out.count = 0;
    if (count == 0)
        return;

    // The second place of throw: the data.
    const long dataPlace = __LINE__;
    auto refuseData = [&]() {
        ThrowTyped(ZPK_GENERAL, "VUZ::CZPK_Array_Base<", typeName, ">::Import", VUZ_SOURCE_FILE, dataPlace,
                   VUZ_SOURCE_STAMP);
    };
    auto refuseMemory = [&](long line) {
        ThrowTyped(ZPK_ALLOCATION_FAILURE, "VUZ::CZPK_Array_Base<", typeName, ">::Import", VUZ_SOURCE_FILE, line,
                   VUZ_SOURCE_STAMP);
    };
    const uint64_t bytes = static_cast<uint64_t>(count) * static_cast<uint64_t>(elementSize);
    const int64_t left = BytesLeft(in);
    if (left >= 0) {
        if (bytes > static_cast<uint64_t>(left))
            refuseData();
        void* block = vuz_new(static_cast<std::size_t>(bytes));
        if (!block)
            refuseMemory(__LINE__);
        out.data = block;
        in.read(static_cast<char*>(block), static_cast<std::streamsize>(bytes));
        if (in.fail() || static_cast<uint64_t>(in.gcount()) != bytes)
            refuseData();
    } else {
        // Not seekable: pieces of at most 1 MiB into a buffer that grows with the bytes delivered.
        std::size_t capacity = 0;
        std::size_t used = 0;
        while (used < bytes) {
            const std::size_t piece = static_cast<std::size_t>(bytes - used < kImportPiece ? bytes - used
                                                                                           : kImportPiece);
            if (used + piece > capacity) {
                std::size_t grown = capacity * 2;
                if (grown < used + piece)
                    grown = used + piece;
                if (grown > bytes)
                    grown = static_cast<std::size_t>(bytes);
                void* block = vuz_new(grown);
                if (!block)
                    refuseMemory(__LINE__);
                if (used)
                    std::memcpy(block, out.data, used);
                vuz_del(out.data);
                out.data = block;
                capacity = grown;
            }
            in.read(static_cast<char*>(out.data) + used, static_cast<std::streamsize>(piece));
            if (in.fail() || static_cast<std::size_t>(in.gcount()) != piece)
                refuseData();
            used += piece;
        }
    }
    out.count = count;
}

} // namespace VUZ::detail
