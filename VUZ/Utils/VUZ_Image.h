// One raster image held as a packed device-independent bitmap (40-byte information header,
// palette of blue-green-red-reserved entries, rows bottom first padded to 4 bytes), read and
// written in six file formats chosen by a format code. Bitmap, icon and GIF are coded here;
// JPEG, PNG and TIFF go through libjpeg, libpng and libtiff.
//
// Readers take outside bytes: every size a header asks for is checked against the bytes the file
// still holds before anything is allocated from it; a header that asks for more makes ReadImage
// false with the last error "Invalid image file". TIFF failures throw the library exception whose
// text is the reader's message.
#pragma once

#include <cstdint>
#include <cstdio>

#include "VUZ/Misc/VUZ_Export.h"
#include "platform/win/win_gdi.h"

enum EImageFormat { IMAGE_BMP = 0, IMAGE_GIF = 1, IMAGE_JPEG = 2, IMAGE_PNG = 3, IMAGE_ICON = 4, IMAGE_TIFF = 5 };

// The fields of the bitmap information header, in their stored order.
struct sImageHeader {
    uint32_t size = 40;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};

class CImage;

struct sImageInfo {
    uint32_t effWidth = 0;     // row stride in bytes
    uint8_t* pImage = nullptr; // first pixel row inside the pixel block
    CImage* pGhost = nullptr;  // the owning image while the block is borrowed
    int32_t type = -1;         // format code of the last read or write
    uint8_t colorType = 0;     // 1 palette, 2 24-bit
    char lastError[256] = {};
    int32_t transIndex = -1;
    uint8_t quality = 75;
    int32_t frame = 0; // image to read from a multi-image file
    int32_t numFrames = 0;
    int32_t frameDelay = 0;
};

class VUZ_API CImageBase {
public:
    CImageBase() = default;
    CImageBase(const CImageBase&) = delete;
    CImageBase& operator=(const CImageBase&) = delete;
    virtual ~CImageBase();
    virtual void Clear();
    virtual int Draw(platform::win::HDC dc, int x, int y, int cx, int cy, int srcX, int srcY, int srcCx, int srcCy) = 0;

protected:
    uint8_t* m_pDib = nullptr;
};

class VUZ_API CImage : public CImageBase {
public:
    CImage() = default;
    ~CImage() override;
    void Clear() override;
    int Draw(platform::win::HDC dc, int x = 0, int y = 0, int cx = -1, int cy = -1, int srcX = 0, int srcY = 0,
             int srcCx = -1, int srcCy = -1) override;
    virtual bool ReadImage(std::FILE* file, int code);
    virtual bool WriteImage(std::FILE* file, int code);

    // The pixel block, or null when the allocation fails; palette and pixels are not initialised.
    uint8_t* Create(int width, int height, int bitsPerPixel);
    bool Save(const char* path, int code);
    bool Load(const char* path, int code);

    // colour is 0x00BBGGRR; y counts from the bottom row; outside positions are ignored.
    void SetPixel(int x, int y, uint32_t colour);
    // 0x00BBGGRR of a pixel (through the palette for palette images); 0 outside.
    uint32_t GetPixel(int x, int y) const;
    // The palette index of a pixel of a palette image; 0 outside or for 24-bit images.
    int GetPixelIndex(int x, int y) const;

    // Palette fills, never beyond the palette size.
    void SetPalette(int count, const uint8_t* red, const uint8_t* green = nullptr, const uint8_t* blue = nullptr);
    void SetPaletteRGB(const uint8_t* rgb, int count);
    void SetPaletteQuads(const uint8_t* bgrx, int count);
    void SetGrayPalette();
    // Entry i as 0x00BBGGRR; 0 beyond the palette.
    uint32_t GetPaletteColour(int i) const;
    uint8_t* GetPalette() const { return m_pDib ? m_pDib + 40 : nullptr; }

    bool IsValid() const { return m_pDib != nullptr; }
    int GetWidth() const { return m_Header.width; }
    int GetHeight() const { return m_Header.height; }
    int GetBpp() const { return m_Header.bitCount; }
    int GetPaletteSize() const { return static_cast<int>(m_Header.clrUsed); }
    uint32_t GetEffWidth() const { return m_Info.effWidth; }
    uint32_t GetImageSize() const { return m_Header.sizeImage; }
    uint8_t* GetBits(int row = 0) const;
    const uint8_t* GetDib() const { return m_pDib; }
    int GetType() const { return m_Info.type; }
    int GetColorType() const { return m_Info.colorType; }
    const char* GetLastError() const { return m_Info.lastError; }
    int GetTransIndex() const { return m_Info.transIndex; }
    void SetTransIndex(int index) { m_Info.transIndex = index; }
    int GetJpegQuality() const { return m_Info.quality; }
    void SetJpegQuality(int quality) { m_Info.quality = static_cast<uint8_t>(quality); }
    int GetFrame() const { return m_Info.frame; }
    void SetFrame(int index) { m_Info.frame = index; }
    int GetNumFrames() const { return m_Info.numFrames; }
    int GetFrameDelay() const { return m_Info.frameDelay; }
    void SetFrameDelay(int delay) { m_Info.frameDelay = delay; }
    const sImageHeader& GetHeader() const { return m_Header; }

protected:
    friend struct CImageAccess;
    void SetError(const char* text);
    // Lends this image's header, information and pixel block to a coder.
    void Borrow(CImage& owner);
    // Gives the pixel block, header and information to target, leaving this image empty.
    void HandOver(CImage& target);
    // Rewrites the stored header at the front of the pixel block from the copy.
    void StoreHeader();

    sImageHeader m_Header;
    sImageInfo m_Info;
};

// The coders: Decode reads from the file's current position, Encode writes there.
#define VUZ_IMAGE_CODER(Name)            \
    class VUZ_API Name : public CImage { \
    public:                              \
        bool Decode(std::FILE* file);    \
        bool Encode(std::FILE* file);    \
    };

VUZ_IMAGE_CODER(CImageBMP)
VUZ_IMAGE_CODER(CImageJPEG)
VUZ_IMAGE_CODER(CImagePNG)
VUZ_IMAGE_CODER(CImageIcon)
VUZ_IMAGE_CODER(CImageTIFF)

#undef VUZ_IMAGE_CODER

class VUZ_API CImageGIF : public CImage {
public:
    bool Decode(std::FILE* file);
    bool Encode(std::FILE* file);

private:
    // The decoder's pixel cursor: the next image row from the top, and the interlace pass.
    int m_curY = 0;
    int m_pass = 0;
    bool m_interlaced = false;
    // Writes one decoded row at the cursor and moves it on; false when the image is full.
    bool PutRow(const uint8_t* row);
    friend class CGifDecoder;
};
