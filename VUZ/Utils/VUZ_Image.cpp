/*
 * Holds a picture as one heap block of a 40-byte header, a palette of 4-byte entries and the pixel
 * rows, and edits, draws, loads and saves it. Create lays out the block and StoreHeader copies
 * m_Header into it and sets pImage, on which row access depends. Reading and writing go through a
 * temporary coder for the chosen format: a writer borrows the block, a reader decodes its own and
 * hands it over. pGhost marks a borrowed block, which decides who frees it, and a null m_pDib
 * means there is no picture.
 */
#include "VUZ/Utils/VUZ_Image.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "VUZ/Utils/VUZ_ImageCoding.h"
#include "platform/file/file_write.h"

namespace image_coding {

// Seeks to the end and back, so the caller's position is kept; a failure gives 0, the same as an
// empty file.
uint64_t FileSize(std::FILE* file)
{
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end > 0 ? static_cast<uint64_t>(end) : 0;
}

// At position 30 of a 100-byte file this gives 70; at or past the end, or when the position is
// unknown, 0.
uint64_t Remaining(std::FILE* file)
{
    const long here = std::ftell(file);
    const uint64_t size = FileSize(file);
    return here >= 0 && size > static_cast<uint64_t>(here) ? size - static_cast<uint64_t>(here) : 0;
}

// Rounds up to a depth the pixel code handles: 2 becomes 4, 5 becomes 8, and 16 or 32 becomes 24.
// Zero and negative values give 1.
int CreatedDepth(int bits)
{
    if (bits <= 1)
        return 1;
    if (bits <= 4)
        return 4;
    if (bits <= 8)
        return 8;
    return 24;
}

// Counts entries for the rounded depth, so 3 bits give 16 entries, not 8; 24-bit pictures have no
// palette.
int CreatedPaletteSize(int bits)
{
    switch (CreatedDepth(bits)) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// Returns 0 for sizes that cannot be created. The 31-bit limits on both sides keep the 64-bit
// product from wrapping: about 6.4e9 bytes a row at 24 bits times 2.1e9 rows is 1.4e19, below
// 1.8e19.
uint64_t CreatedBlockSize(int64_t width, int64_t height, int bits)
{
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX)
        return 0;
    const int depth = CreatedDepth(bits);
    const uint64_t image = Stride(static_cast<uint64_t>(width), static_cast<uint64_t>(depth)) *
                           static_cast<uint64_t>(height);
    // A 4-bit picture adds 40 + 64 bytes to its rows, an 8-bit one 40 + 1024.
    const uint64_t total = 40 + 4 * static_cast<uint64_t>(CreatedPaletteSize(bits)) + image;
    // The header keeps the image size in 32 bits.
    return image > UINT32_MAX / 2 ? 0 : total;
}

} // namespace image_coding

using namespace image_coding;

CImageBase::~CImageBase() { std::free(m_pDib); }

void CImageBase::Clear()
{
    std::free(m_pDib);
    m_pDib = nullptr;
}

// Runs before the base destructor, which then frees a null pointer, a harmless no-op, instead of
// the owner's block.
CImage::~CImage()
{
    if (m_Info.pGhost != nullptr)
        m_pDib = nullptr; // borrowed: the owner frees it
}

// Drops the block but leaves m_Header and pGhost as they were, so callers must test m_pDib, not
// the dimensions, to see whether a picture exists.
void CImage::Clear()
{
    if (m_Info.pGhost == nullptr)
        CImageBase::Clear();
    m_pDib = nullptr;
    m_Info.pImage = nullptr;
}

// The old picture is gone even when this returns null, because Clear comes before the size check
// and the allocation.
uint8_t* CImage::Create(int width, int height, int bitsPerPixel)
{
    Clear();
    const uint64_t total = CreatedBlockSize(width, height, bitsPerPixel);
    if (total == 0)
        return nullptr;
    const int depth = CreatedDepth(bitsPerPixel);
    m_Header = sImageHeader();
    m_Header.width = width;
    m_Header.height = height;
    m_Header.planes = 1;
    m_Header.bitCount = static_cast<uint16_t>(depth);
    m_Header.clrUsed = static_cast<uint32_t>(CreatedPaletteSize(bitsPerPixel));
    m_Info.effWidth = static_cast<uint32_t>(Stride(static_cast<uint64_t>(width), static_cast<uint64_t>(depth)));
    // Cannot wrap: CreatedBlockSize has refused images above 2147483647 bytes.
    m_Header.sizeImage = m_Info.effWidth * static_cast<uint32_t>(height);
    m_Info.colorType = depth <= 8 ? 1 : 2;
    // Zeroed, so that rows a short file leaves unread hold no stale memory.
    m_pDib = static_cast<uint8_t*>(std::calloc(1, static_cast<std::size_t>(total)));
    if (m_pDib == nullptr)
        return nullptr;
    // Clear leaves pGhost set on a former borrower; without this reset the destructor would not
    // free the new block.
    m_Info.pGhost = nullptr;
    StoreHeader();
    return m_pDib;
}

// Must run again after a change to m_Header, or the block keeps the old values. The palette bytes
// are not touched.
void CImage::StoreHeader()
{
    if (m_pDib == nullptr)
        return;
    uint8_t* p = m_pDib;
    PutU32(p + 0, m_Header.size);
    PutU32(p + 4, static_cast<uint32_t>(m_Header.width));
    PutU32(p + 8, static_cast<uint32_t>(m_Header.height));
    PutU16(p + 12, m_Header.planes);
    PutU16(p + 14, m_Header.bitCount);
    PutU32(p + 16, m_Header.compression);
    PutU32(p + 20, m_Header.sizeImage);
    PutU32(p + 24, static_cast<uint32_t>(m_Header.xPelsPerMeter));
    PutU32(p + 28, static_cast<uint32_t>(m_Header.yPelsPerMeter));
    PutU32(p + 32, m_Header.clrUsed);
    PutU32(p + 36, m_Header.clrImportant);
    // Pixels start after the header and palette, at byte 1064 for 256 entries, so a changed
    // clrUsed moves this pointer.
    m_Info.pImage = m_pDib + 40 + 4 * m_Header.clrUsed;
}

// Row 0 is the first row in memory. Widening the row number before the product keeps large offsets
// from wrapping in 32 bits on 64-bit builds.
uint8_t* CImage::GetBits(int row) const
{
    if (m_pDib == nullptr || row < 0 || row >= m_Header.height)
        return nullptr;
    return m_Info.pImage + static_cast<std::size_t>(row) * m_Info.effWidth;
}

void CImage::SetPixel(int x, int y, uint32_t colour)
{
    if (m_pDib == nullptr || x < 0 || y < 0 || x >= m_Header.width || y >= m_Header.height)
        return;
    uint8_t* row = GetBits(y);
    // Red sits in the low byte of colour while the block stores blue first: 0xFF8040 is written as
    // FF 80 40.
    const uint8_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    if (m_Header.bitCount == 24) {
        row[3 * x] = b;
        row[3 * x + 1] = g;
        row[3 * x + 2] = r;
        return;
    }
    // The nearest palette entry: an equal one, else the smallest squared distance, first on ties.
    const uint8_t* pal = GetPalette();
    int best = 0;
    long bestDistance = LONG_MAX;
    for (int i = 0; i < static_cast<int>(m_Header.clrUsed); ++i) {
        const long db = pal[4 * i] - b, dg = pal[4 * i + 1] - g, dr = pal[4 * i + 2] - r;
        const long d = db * db + dg * dg + dr * dr;
        // With black and white entries, grey 128 is 3*128*128 = 49152 from black and 3*127*127 =
        // 48387 from white, so it takes index 1.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    switch (m_Header.bitCount) {
    case 8: row[x] = static_cast<uint8_t>(best); break;
    case 4: {
        // Two pixels share a byte, the even x in the high half: x = 5 is the low half of byte 2.
        // The neighbour's half is masked and kept.
        uint8_t& byte = row[x >> 1];
        byte = (x & 1) ? static_cast<uint8_t>((byte & 0xF0) | (best & 0x0F))
                       : static_cast<uint8_t>((byte & 0x0F) | ((best & 0x0F) << 4));
        break;
    }
    case 1: {
        // The leftmost pixel is the top bit: x = 10 is byte 1 with mask 0x20.
        const uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
        row[x >> 3] = best ? (row[x >> 3] | mask) : (row[x >> 3] & ~mask);
        break;
    }
    default: break;
    }
}

// Undoes SetPixel's packing. The 0 returned outside the picture or at 24 bits cannot be told from
// a real index 0.
int CImage::GetPixelIndex(int x, int y) const
{
    if (m_pDib == nullptr || x < 0 || y < 0 || x >= m_Header.width || y >= m_Header.height)
        return 0;
    const uint8_t* row = GetBits(y);
    switch (m_Header.bitCount) {
    case 8: return row[x];
    case 4: return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    default: return 0;
    }
}

// Gives red in the low byte, as SetPixel takes it; 0 outside the picture is also the value of
// black.
uint32_t CImage::GetPixel(int x, int y) const
{
    if (m_pDib == nullptr || x < 0 || y < 0 || x >= m_Header.width || y >= m_Header.height)
        return 0;
    if (m_Header.bitCount == 24) {
        const uint8_t* p = GetBits(y) + 3 * x;
        return static_cast<uint32_t>(p[2]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[0]) << 16);
    }
    return GetPaletteColour(GetPixelIndex(x, y));
}

uint32_t CImage::GetPaletteColour(int i) const
{
    if (m_pDib == nullptr || i < 0 || i >= static_cast<int>(m_Header.clrUsed))
        return 0;
    const uint8_t* p = GetPalette() + 4 * i;
    return static_cast<uint32_t>(p[2]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[0]) << 16);
}

void CImage::SetPalette(int count, const uint8_t* red, const uint8_t* green, const uint8_t* blue)
{
    if (m_pDib == nullptr || red == nullptr)
        return;
    if (green == nullptr)
        green = red;
    // Comes after the green fallback, so red alone supplies all three channels and makes a grey
    // palette.
    if (blue == nullptr)
        blue = green;
    // Extra entries are ignored, and with a smaller count the remaining entries keep their
    // colours.
    const int n = count < static_cast<int>(m_Header.clrUsed) ? count : static_cast<int>(m_Header.clrUsed);
    uint8_t* pal = GetPalette();
    for (int i = 0; i < n; ++i) {
        pal[4 * i] = blue[i];
        pal[4 * i + 1] = green[i];
        pal[4 * i + 2] = red[i];
        pal[4 * i + 3] = 0;
    }
}

void CImage::SetPaletteRGB(const uint8_t* rgb, int count)
{
    if (m_pDib == nullptr || rgb == nullptr)
        return;
    const int n = count < static_cast<int>(m_Header.clrUsed) ? count : static_cast<int>(m_Header.clrUsed);
    uint8_t* pal = GetPalette();
    for (int i = 0; i < n; ++i) {
        // Input triples run red, green, blue, so the ends swap to match the stored order.
        pal[4 * i] = rgb[3 * i + 2];
        pal[4 * i + 1] = rgb[3 * i + 1];
        pal[4 * i + 2] = rgb[3 * i];
        pal[4 * i + 3] = 0;
    }
}

void CImage::SetPaletteQuads(const uint8_t* bgrx, int count)
{
    if (m_pDib == nullptr || bgrx == nullptr)
        return;
    const int n = count < static_cast<int>(m_Header.clrUsed) ? count : static_cast<int>(m_Header.clrUsed);
    // The entries are already in stored order, so the fourth byte is copied too, where the other
    // setters zero it.
    std::memcpy(GetPalette(), bgrx, static_cast<std::size_t>(n) * 4);
}

void CImage::SetGrayPalette()
{
    if (m_pDib == nullptr || m_Header.clrUsed == 0)
        return;
    const int n = static_cast<int>(m_Header.clrUsed);
    uint8_t* pal = GetPalette();
    for (int i = 0; i < n; ++i) {
        // 256 entries give 0 to 255, 16 give steps of 16 up to 240, and 2 give 0 and 128, so short
        // palettes stop below white.
        const uint8_t v = static_cast<uint8_t>(i * 256 / n);
        pal[4 * i] = pal[4 * i + 1] = pal[4 * i + 2] = v;
        pal[4 * i + 3] = 0;
    }
}

void CImage::SetError(const char* text)
{
    std::strncpy(m_Info.lastError, text, sizeof m_Info.lastError - 1);
    // strncpy adds no terminator when it cuts a long text.
    m_Info.lastError[sizeof m_Info.lastError - 1] = '\0';
}

// Shares the owner's block without copying pixels, so the owner must keep it for as long as this
// image uses it. A block already held here is not freed.
void CImage::Borrow(CImage& owner)
{
    m_Header = owner.m_Header;
    m_Info = owner.m_Info;
    m_pDib = owner.m_pDib;
    // Must follow the copy of m_Info, which would overwrite it.
    m_Info.pGhost = &owner;
}

void CImage::HandOver(CImage& target)
{
    // Clear reads the target's pGhost to decide whether to free, so it has to run before m_Info is
    // replaced.
    target.Clear();
    target.m_Header = m_Header;
    target.m_Info = m_Info;
    target.m_Info.pGhost = nullptr;
    target.m_pDib = m_pDib;
    // Gives up the pointer, so that the block has one owner and is freed once.
    m_pDib = nullptr;
    m_Info.pImage = nullptr;
}

// The picture replaces the old file only when all of it was written.
bool CImage::Save(const char* path, int code)
{
    platform::file::AtomicFile file;
    if (path == nullptr || !file.Open(path))
        return false;
    // A failed write skips Commit.
    return WriteImage(file.Stream(), code) && file.Commit();
}

bool CImage::Load(const char* path, int code)
{
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (f == nullptr)
        return false;
    // Closes the file on return, whether or not the read succeeded.
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{f};
    return ReadImage(f, code);
}

// The format's coder works on a temporary that borrows or hands over the pixel block.
struct CImageAccess {
    template <class Coder>
    static bool Write(CImage& image, std::FILE* file)
    {
        Coder coder;
        coder.Borrow(image);
        const bool ok = coder.Encode(file);
        // Copied back on success as well, so the error text belongs to the latest coder run.
        image.SetError(coder.m_Info.lastError);
        return ok;
    }
    template <class Coder>
    static bool Read(CImage& image, std::FILE* file)
    {
        Coder coder;
        // Settings the decoder may need are passed in before Decode.
        coder.m_Info.frame = image.m_Info.frame;
        coder.m_Info.quality = image.m_Info.quality;
        // On failure the image keeps its former picture and takes over just the error text.
        if (!coder.Decode(file)) {
            image.SetError(coder.m_Info.lastError);
            return false;
        }
        // HandOver replaces the image's whole m_Info, so the type recorded by ReadImage must be
        // put into the coder first.
        coder.m_Info.type = image.m_Info.type;
        coder.HandOver(image);
        return true;
    }
};

namespace {

// Calls f with a null pointer of the format's coder class.
template <class F>
bool WithCoder(int code, F&& f)
{
    // The pointer carries a type and is not dereferenced. Both callers reject codes outside the
    // range first, so default does not catch those.
    switch (code) {
    case IMAGE_BMP: return f(static_cast<CImageBMP*>(nullptr));
    case IMAGE_GIF: return f(static_cast<CImageGIF*>(nullptr));
    case IMAGE_JPEG: return f(static_cast<CImageJPEG*>(nullptr));
    case IMAGE_PNG: return f(static_cast<CImagePNG*>(nullptr));
    case IMAGE_ICON: return f(static_cast<CImageIcon*>(nullptr));
    default: return f(static_cast<CImageTIFF*>(nullptr));
    }
}

} // namespace

bool CImage::WriteImage(std::FILE* file, int code)
{
    if (code < IMAGE_BMP || code > IMAGE_TIFF)
        return false;
    // Recorded before the pixel and file checks, so it changes even when nothing is written.
    m_Info.type = code;
    if (m_pDib == nullptr || file == nullptr)
        return false;
    return WithCoder(
        code, [&](auto* coder) { return CImageAccess::Write<std::remove_pointer_t<decltype(coder)>>(*this, file); });
}

bool CImage::ReadImage(std::FILE* file, int code)
{
    if (code < IMAGE_BMP || code > IMAGE_TIFF)
        return false;
    m_Info.type = code;
    if (file == nullptr)
        return false;
    // The generic lambda recovers the coder class from the pointer's type and picks the matching
    // Read.
    return WithCoder(
        code, [&](auto* coder) { return CImageAccess::Read<std::remove_pointer_t<decltype(coder)>>(*this, file); });
}

// A size of -1 stands for the picture's full width or height; with no picture or device the result
// is 0.
int CImage::Draw(platform::win::HDC dc, int x, int y, int cx, int cy, int srcX, int srcY, int srcCx, int srcCy)
{
    if (m_pDib == nullptr || dc == nullptr)
        return 0;
    if (cx == -1)
        cx = m_Header.width;
    if (cy == -1)
        cy = m_Header.height;
    if (srcCx == -1)
        srcCx = m_Header.width;
    if (srcCy == -1)
        srcCy = m_Header.height;
    constexpr uint32_t kDibRgbColours = 0;
    constexpr uint32_t kSrcCopy = 0x00CC0020;
    // The block starts with the header and palette, so it serves as the bitmap description itself,
    // with the pixels passed separately.
    return platform::win::StretchDIBits(dc, x, y, cx, cy, srcX, srcY, srcCx, srcCy, m_Info.pImage, m_pDib,
                                        kDibRgbColours, kSrcCopy);
}
