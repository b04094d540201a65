// Windows bitmap and icon files: the pixel block is the file's own layout behind a small header.
#include <cstring>

#include "VUZ/Utils/VUZ_Image.h"
#include "VUZ/Utils/VUZ_ImageCoding.h"

using namespace image_coding;

// Turns a pixel block into a bitmap or a one-image icon file and back. Both encoders write small
// headers and then copy the palette and rows straight from the block, where they lie next to each
// other. Both decoders work out from the header how large a block Create would make, compare that
// with the size of the file, and only then call Create and read into its palette and rows. A
// decoder that returns false has set the error text first.
bool CImageBMP::Encode(std::FILE* file)
{
    const uint32_t block = 40 + 4 * m_Header.clrUsed + m_Header.sizeImage;
    uint8_t head[14] = {'B', 'M'};
    PutU32(head + 2, 14 + block);
    // With 16 palette entries the rows start at 14 + 40 + 64 = 118.
    PutU32(head + 10, 14 + 40 + 4 * m_Header.clrUsed);
    return std::fwrite(head, 1, 14, file) == 14 && std::fwrite(m_pDib, 1, block, file) == block;
}

bool CImageBMP::Decode(std::FILE* file)
{
    const long start = std::ftell(file);
    uint8_t head[14];
    uint32_t offset = 0;
    // The file header is optional. Without its two letters the position goes back and the stream
    // is read as a bare information header; offset then stays 0, which later means that the rows
    // follow the palette.
    if (std::fread(head, 1, 14, file) == 14 && head[0] == 'B' && head[1] == 'M') {
        offset = GetU32(head + 10);
    } else {
        std::fseek(file, start, SEEK_SET);
    }
    const long infoAt = std::ftell(file);
    uint8_t info[40] = {};
    const std::size_t got = std::fread(info, 1, 40, file);
    const uint32_t size = got >= 4 ? GetU32(info) : 0;
    int64_t width, height;
    int bits;
    // A header size of 12 is the OS/2 form, with 16-bit width and height and three-byte palette
    // entries. Up to 40 bytes were read to cover both forms, so the position has to return to the
    // byte after the twelfth, where the palette begins.
    const bool os2 = size == 12 && got >= 12;
    if (os2) {
        width = GetU16(info + 4);
        height = GetU16(info + 6);
        bits = GetU16(info + 10);
        std::fseek(file, infoAt + 12, SEEK_SET);
    } else if (got == 40) {
        width = static_cast<int32_t>(GetU32(info + 4));
        height = static_cast<int32_t>(GetU32(info + 8));
        bits = GetU16(info + 14);
    } else {
        SetError(kInvalidImage);
        return false;
    }
    // The palette and rows Create would make must be in the file before anything is allocated.
    const uint64_t blockSize = CreatedBlockSize(width, height, bits);
    if (blockSize == 0) {
        SetError(kInvalidImage);
        return false;
    }
    const uint64_t entries = static_cast<uint64_t>(CreatedPaletteSize(bits));
    const uint64_t paletteBytes = entries * (os2 ? 3 : 4);
    // The rows as Create lays them out, padding included. The block always has four bytes per
    // palette entry, so paletteBytes would be wrong here for an OS/2 file.
    const uint64_t rows = blockSize - 40 - 4 * entries;
    const uint64_t fileSize = FileSize(file);
    // With a file header, a 12-byte header and 256 entries this is 14 + 12 + 768 = 794.
    const uint64_t paletteEnd = static_cast<uint64_t>(std::ftell(file)) + paletteBytes;
    uint64_t rowsAt = paletteEnd;
    // A file with a shorter palette than Create's names its rows inside that palette's room.
    if (offset != 0)
        rowsAt = static_cast<uint64_t>(start) + offset;
    if (rowsAt + rows > fileSize) {
        SetError(kInvalidImage);
        return false;
    }
    if (Create(static_cast<int>(width), static_cast<int>(height), bits) == nullptr) {
        SetError(kInvalidImage);
        return false;
    }
    uint8_t* pal = GetPalette();
    for (uint64_t i = 0; i < entries; ++i) {
        if (std::fread(pal + 4 * i, 1, os2 ? 3 : 4, file) != (os2 ? 3u : 4u))
            break;
        // Three-byte entries carry no reserved byte, and Create leaves the palette uninitialised.
        if (os2)
            pal[4 * i + 3] = 0;
    }
    // With a short palette the loop above has read on into the rows, so the position is set
    // outright.
    std::fseek(file, static_cast<long>(rowsAt), SEEK_SET);
    if (std::fread(GetBits(0), 1, rows, file) != rows) {
        // The text is set after Clear so that Clear cannot remove it.
        Clear();
        SetError(kInvalidImage);
        return false;
    }
    return true;
}

bool CImageIcon::Encode(std::FILE* file)
{
    // The directory entry has a single byte each for width and height.
    if (m_Header.bitCount > 8 || m_Header.width > 255 || m_Header.height > 255) {
        SetError("Can't save this image as icon");
        return false;
    }
    if (m_Header.clrUsed == 0)
        return false;
    const uint32_t paletteBytes = 4 * m_Header.clrUsed;
    // This count goes into the entry's size field and also drives the loop that writes the mask,
    // so both must keep using it.
    const uint32_t mask = static_cast<uint32_t>(m_Header.width * m_Header.height) / 4;
    uint8_t head[6 + 16 + 40] = {};
    PutU16(head + 2, 1);
    PutU16(head + 4, 1);
    uint8_t* entry = head + 6;
    entry[0] = static_cast<uint8_t>(m_Header.width);
    entry[1] = static_cast<uint8_t>(m_Header.height);
    // 256 colours become 0 in this byte, which Decode turns back into 8 bits through its last
    // case.
    entry[2] = static_cast<uint8_t>(m_Header.clrUsed);
    PutU16(entry + 6, m_Header.bitCount);
    PutU32(entry + 8, 40 + paletteBytes + m_Header.sizeImage + mask);
    PutU32(entry + 12, 22);
    uint8_t* info = head + 22;
    PutU32(info, 40);
    PutU32(info + 4, static_cast<uint32_t>(m_Header.width));
    // An icon's header counts the colour rows and the mask rows together, hence twice the height.
    PutU32(info + 8, static_cast<uint32_t>(2 * m_Header.height));
    PutU16(info + 12, 1);
    PutU16(info + 14, m_Header.bitCount);
    PutU32(info + 20, m_Header.sizeImage);
    bool ok = std::fwrite(head, 1, sizeof head, file) == sizeof head &&
              std::fwrite(GetPalette(), 1, paletteBytes + m_Header.sizeImage, file) ==
                  paletteBytes + m_Header.sizeImage;
    // A zero mask bit leaves its pixel opaque.
    for (uint32_t i = 0; ok && i < mask; ++i)
        ok = std::fputc(0, file) != EOF;
    return ok;
}

bool CImageIcon::Decode(std::FILE* file)
{
    const long start = std::ftell(file);
    uint8_t dir[6];
    if (std::fread(dir, 1, 6, file) != 6 || GetU16(dir) != 0 || GetU16(dir + 2) != 1) {
        SetError(kInvalidImage);
        return false;
    }
    const int count = GetU16(dir + 4);
    if (static_cast<uint64_t>(count) * 16 > Remaining(file)) {
        SetError(kInvalidImage);
        return false;
    }
    m_Info.numFrames = count;
    if (m_Info.frame < 0 || m_Info.frame >= count) {
        SetError(kInvalidImage);
        return false;
    }
    std::fseek(file, 16L * m_Info.frame, SEEK_CUR);
    uint8_t entry[16];
    if (std::fread(entry, 1, 16, file) != 16) {
        SetError(kInvalidImage);
        return false;
    }
    const int width = entry[0], height = entry[1];
    const int bits = entry[2] == 2 ? 1 : entry[2] == 16 ? 4 : 8;
    // Image offsets count from the start of the icon data, which need not be the start of the
    // file.
    const uint64_t offset = static_cast<uint64_t>(start) + GetU32(entry + 12);
    const uint64_t blockSize = CreatedBlockSize(width, height, bits);
    if (blockSize == 0 || offset + blockSize > FileSize(file)) {
        SetError(kInvalidImage);
        return false;
    }
    if (Create(width, height, bits) == nullptr) {
        SetError(kInvalidImage);
        return false;
    }
    // Set after Create, so that these values hold whatever Create leaves in the information
    // record.
    m_Info.transIndex = -1;
    m_Info.numFrames = count;
    // The embedded information header is skipped, because size and depth come from the directory
    // entry. The read ends with the colour rows and leaves the mask alone.
    std::fseek(file, static_cast<long>(offset + 40), SEEK_SET);
    const std::size_t body = static_cast<std::size_t>(blockSize - 40);
    if (std::fread(GetPalette(), 1, body, file) != body) {
        Clear();
        SetError(kInvalidImage);
        return false;
    }
    return true;
}
