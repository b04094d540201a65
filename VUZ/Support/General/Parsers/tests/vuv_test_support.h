// Containers built by the library's own writer, their index read back, and byte patches for the
// readers' bad-input cases.
#pragma once

#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"

#include <cstdint>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

namespace vuv_test {

inline uint32_t U32At(const std::string& b, std::size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

inline void SetU32(std::string& b, std::size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// The container image of the entities, in order.
inline std::string Image(const std::vector<VUZ::CRealEntity*>& entities,
                         VUZ::CWMQ_Encryption_Key key = VUZ::CWMQ_Encryption_Key())
{
    VUZ::CWMQParser parser;
    for (VUZ::CRealEntity* e : entities)
        parser.PushEnts(e);
    VUZ::CZPK_Array<char> image;
    parser.WriteVUV(image, key);
    return std::string(image.GetArray(), static_cast<std::size_t>(image.Count()));
}

inline bool Read(VUZ::CWMQParser& parser, const std::string& bytes)
{
    VUZ::CZPK_Array<char> image;
    image.CheckSpace(static_cast<int>(bytes.size()));
    std::memcpy(image.GetArray(), bytes.data(), bytes.size());
    return parser.ReadVUV(image);
}

struct Block {
    uint32_t code, kind, offset;
    std::size_t at; // where the record stands in the image
};

inline std::vector<Block> Index(const std::string& b)
{
    std::vector<Block> out;
    const uint32_t count = U32At(b, 20), offset = U32At(b, 24);
    for (uint32_t i = 0; i < count; ++i) {
        const std::size_t at = offset + 12 * static_cast<std::size_t>(i);
        out.push_back({U32At(b, at), U32At(b, at + 4), U32At(b, at + 8), at});
    }
    return out;
}

// The data bytes of record i: up to the next data offset of the image, or the index.
inline std::size_t BlockBytes(const std::string& b, std::size_t i)
{
    const std::vector<Block> index = Index(b);
    uint32_t next = U32At(b, 24);
    for (const Block& k : index)
        if (k.offset > index[i].offset && k.offset < next)
            next = k.offset;
    return next - index[i].offset;
}

inline const Block* FindKind(const std::vector<Block>& index, uint32_t kind)
{
    for (const Block& k : index)
        if (k.kind == kind && (k.offset != 0 || kind == 0))
            return &k;
    return nullptr;
}

// Deletes the newest entities of the class list down to `keep`: what an import left in the model.
template <class T>
void DeleteListedDownTo(int keep)
{
    auto& header = VUZ::CParallelLinkListElement<T>::m_GlobalListHeader;
    while (header.m_count > keep && header.m_pLast)
        delete static_cast<T*>(header.m_pLast);
}

struct TempDir {
    std::filesystem::path path;
    TempDir()
    {
        path = std::filesystem::temp_directory_path() /
               ("vuv_test_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(path);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string File(const char* name) const { return (path / name).string(); }
};

} // namespace vuv_test
