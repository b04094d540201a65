// TIFF files through libtiff, opened on the caller's stream. The reader throws its failures as
// the library exception whose text is the message; libtiff's own messages are kept quiet.
#include <cstdarg>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <tiffio.h>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Utils/VUZ_Image.h"
#include "VUZ/Utils/VUZ_ImageCoding.h"

using namespace image_coding;

namespace {

// A short count at the end of the file is passed on as it is, and libtiff treats it as a failed
// read.
tmsize_t ReadProc(thandle_t h, void* buf, tmsize_t size)
{
    return static_cast<tmsize_t>(std::fread(buf, 1, static_cast<std::size_t>(size), static_cast<std::FILE*>(h)));
}
tmsize_t WriteProc(thandle_t h, void* buf, tmsize_t size)
{
    return static_cast<tmsize_t>(std::fwrite(buf, 1, static_cast<std::size_t>(size), static_cast<std::FILE*>(h)));
}
// libtiff expects the new position from a seek, in the manner of lseek, but fseek returns only a
// status; ftell supplies the position. All ones, the cast of -1, signals failure.
toff_t SeekProc(thandle_t h, toff_t off, int whence)
{
    auto* f = static_cast<std::FILE*>(h);
    if (std::fseek(f, static_cast<long>(off), whence) != 0)
        return static_cast<toff_t>(-1);
    return static_cast<toff_t>(std::ftell(f));
}
int CloseProc(thandle_t) { return 0; } // the caller closes its stream
toff_t SizeProc(thandle_t h) { return static_cast<toff_t>(FileSize(static_cast<std::FILE*>(h))); }
// Zero says that the file cannot be mapped, so libtiff gets its data through ReadProc and
// SeekProc, and UnmapProc has nothing to release.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}
// A nonzero result tells libtiff that the message has been dealt with, which keeps it from going
// on to the global handler and being printed.
int QuietHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Opens the stream for "r" or "w" with handlers that belong to this handle alone, so the
// process-wide libtiff handlers stay untouched. The result is null when libtiff rejects the file;
// both callers test for that.
TIFF* OpenOn(std::FILE* file, const char* mode)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, QuietHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, QuietHandler, nullptr);
    // The limit grows with the file: 10000 bytes allow a single allocation of 10000000 + 1048576
    // bytes. Writing sets none, as the stream's size then says nothing about the image.
    if (mode[0] == 'r') // the library's own buffers get the limit of the image
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(1000 * FileSize(file) + (1u << 20)));
    TIFF* tif = TIFFClientOpenExt("image", mode, static_cast<thandle_t>(file), ReadProc, WriteProc, SeekProc, CloseProc,
                                  SizeProc, MapProc, UnmapProc, options);
    // libtiff takes over the settings while opening, so the options can go whether or not the open
    // succeeded.
    TIFFOpenOptionsFree(options);
    return tif;
}

// Closes the handle on every way out of Decode and Encode, including the exceptions thrown by
// Fail. CloseProc does nothing, so the caller's stream stays open.
struct sTiffCloser {
    void operator()(TIFF* t) const { TIFFClose(t); }
};
using TiffPtr = std::unique_ptr<TIFF, sTiffCloser>;

[[noreturn]] void Fail(const char* text) { throw VUZ::CZPK_Exception(VUZ::CZPK_String(text), VUZ::CZPK_String("")); }

} // namespace

// Counts the pages, selects the wanted one and reads its layout, then takes one of two paths: the
// RGBA reader into 24 bits, or a palette plus a direct copy of the strips. Failures leave in two
// ways: Fail throws for an unreadable file, page or strip, while sizes that are refused set the
// error and return false.
bool CImageTIFF::Decode(std::FILE* file)
{
    const uint64_t fileSize = FileSize(file);
    TiffPtr tif(OpenOn(file, "r"));
    if (!tif)
        Fail("Error encountered while opening TIFF file");
    // Opening has already loaded the first directory, so the count starts at one and each
    // successful read adds a page. The cap ends the walk even on a very long directory chain.
    int count = 0;
    do {
        ++count;
    } while (count < 65536 && TIFFReadDirectory(tif.get()));
    // Stored before the page is checked, so the number of pages is known even when the requested
    // one does not exist. The walk has moved past that page, which is why TIFFSetDirectory must go
    // back to it before any tag is read.
    m_Info.numFrames = count;
    if (m_Info.frame < 0 || m_Info.frame >= count || !TIFFSetDirectory(tif.get(), static_cast<tdir_t>(m_Info.frame)))
        Fail("Error: page not present in TIFF file");
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_COMPRESSION, &compression);
    if (compression == COMPRESSION_LZW)
        Fail("LZW compression is no longer supported due to third-party patent enforcement");
    uint32_t width = 0, height = 0, rowsPerStrip = 0;
    uint16_t samples = 1, bitsPerSample = 1, photometric = 0;
    TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    // A file without this tag keeps the whole image in one strip, so the image height stands in
    // for it.
    if (!TIFFGetField(tif.get(), TIFFTAG_ROWSPERSTRIP, &rowsPerStrip))
        rowsPerStrip = height;
    TIFFGetField(tif.get(), TIFFTAG_PHOTOMETRIC, &photometric);

    // Rows are copied as they are only where the file's depth is one a palette image has; every
    // other layout (colour, several samples, 2 or 16 bits, YCbCr, separated, LogLuv) goes
    // through the RGBA reader.
    const bool plainRows = samples == 1 && (bitsPerSample == 1 || bitsPerSample == 4 || bitsPerSample == 8) &&
                           (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK ||
                            photometric == PHOTOMETRIC_PALETTE);
    const bool rgba = !plainRows;
    const int bits = rgba ? 24 : bitsPerSample;
    const uint64_t block = CreatedBlockSize(width, height, bits);
    // The largest working buffer of the chosen path: four bytes a pixel for the RGBA raster,
    // otherwise one strip. It is checked along with the image itself before either is allocated.
    const uint64_t raster = rgba ? uint64_t(width) * height * 4 : uint64_t(TIFFStripSize(tif.get()));
    if (block == 0 || !Affordable(block, fileSize) || !Affordable(raster, fileSize)) {
        SetError(kInvalidImage);
        return false;
    }
    if (Create(static_cast<int>(width), static_cast<int>(height), bits) == nullptr) {
        SetError(kInvalidImage);
        return false;
    }
    if (rgba) {
        std::vector<uint32_t> pixels;
        try {
            pixels.resize(static_cast<std::size_t>(width) * height);
        } catch (const std::bad_alloc&) {
            Fail("No space for raster buffer");
        }
        if (!TIFFReadRGBAImage(tif.get(), width, height, pixels.data(), 1))
            Fail("Corrupted TIFF file!");
        // The RGBA reader delivers the bottom row first, as the image stores it, so rows are
        // copied without the flip used for strips below. Each packed pixel is split into the
        // image's blue, green, red order and its alpha is dropped.
        for (uint32_t y = 0; y < height; ++y) {
            uint8_t* row = GetBits(static_cast<int>(y));
            const uint32_t* in = pixels.data() + static_cast<std::size_t>(y) * width;
            for (uint32_t x = 0; x < width; ++x) {
                row[3 * x] = static_cast<uint8_t>(TIFFGetB(in[x]));
                row[3 * x + 1] = static_cast<uint8_t>(TIFFGetG(in[x]));
                row[3 * x + 2] = static_cast<uint8_t>(TIFFGetR(in[x]));
            }
        }
        return true;
    }
    const int entries = GetPaletteSize();
    std::vector<uint8_t> r(256), g(256), b(256);
    if (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE) {
        for (int i = 0; i < entries; ++i) {
            // Two entries need their own formula: i * 256 / 2 would make the second one 128
            // instead of full white. With 256 entries the level is simply i. Min-is-white files
            // get the same ramp inverted.
            const int v = entries == 2 ? i * 255 : i * 256 / entries;
            const uint8_t level = static_cast<uint8_t>(photometric == PHOTOMETRIC_MINISBLACK ? v : 255 - v);
            r[i] = g[i] = b[i] = level;
        }
        SetPalette(entries, r.data(), g.data(), b.data());
    } else if (photometric == PHOTOMETRIC_PALETTE) {
        uint16_t *mr = nullptr, *mg = nullptr, *mb = nullptr;
        if (TIFFGetField(tif.get(), TIFFTAG_COLORMAP, &mr, &mg, &mb) && mr && mg && mb) {
            // The file's colour map holds 1 << bitsPerSample values per channel, so reading is
            // bounded by that as well as by the image's palette.
            const int n = std::min(entries, 1 << std::min<int>(bitsPerSample, 8));
            // Colour maps are meant to hold 16-bit values, but some files hold 8-bit ones. A
            // single value of 256 or more marks the map as 16-bit and all of it is scaled, so
            // 32896 becomes 128; otherwise the values are taken as they are.
            bool wide = false;
            for (int i = 0; i < n; ++i)
                wide = wide || mr[i] >= 256 || mg[i] >= 256 || mb[i] >= 256;
            for (int i = 0; i < n; ++i) {
                r[i] = static_cast<uint8_t>(wide ? mr[i] * 255 / 65535 : mr[i]);
                g[i] = static_cast<uint8_t>(wide ? mg[i] * 255 / 65535 : mg[i]);
                b[i] = static_cast<uint8_t>(wide ? mb[i] * 255 / 65535 : mb[i]);
            }
            SetPalette(n, r.data(), g.data(), b.data());
        }
    }
    // Strips hold whole rows of the file's depth; the part that fits a row of the image is kept.
    const tmsize_t stripSize = TIFFStripSize(tif.get());
    // Bytes of one row in the file, rounded up to a whole byte: 10 pixels of 1 bit take 2.
    const uint64_t fileRow = (uint64_t(width) * bitsPerSample * samples + 7) / 8;
    if (stripSize <= 0 || rowsPerStrip == 0) {
        SetError(kInvalidImage);
        Clear();
        return false;
    }
    std::vector<uint8_t> strip(static_cast<std::size_t>(stripSize));
    // The file's row and the image's row can differ in length; copying the shorter one stays
    // inside both buffers.
    const uint32_t keep = static_cast<uint32_t>(std::min<uint64_t>(fileRow, GetEffWidth()));
    uint32_t y = 0;
    for (tstrip_t s = 0; y < height && s < TIFFNumberOfStrips(tif.get()); ++s) {
        const tmsize_t got = TIFFReadEncodedStrip(tif.get(), s, strip.data(), stripSize);
        if (got < 0)
            Fail("Corrupted TIFF file!");
        // y runs on across strips while k restarts in each. The test on y also ends a last strip
        // that holds fewer rows than rowsPerStrip announces.
        for (uint32_t k = 0; k < rowsPerStrip && y < height; ++k, ++y) {
            const uint64_t at = uint64_t(k) * fileRow;
            if (at + keep > static_cast<uint64_t>(got))
                break;
            std::memcpy(GetBits(static_cast<int>(height - 1 - y)), strip.data() + at, keep);
        }
    }
    return true;
}

// Writes one page: 24-bit images as RGB, others as palette images at their own depth. The tags
// that describe the layout must all be set before the first scanline, because libtiff sizes its
// strips and sets up the compressor from them.
bool CImageTIFF::Encode(std::FILE* file)
{
    TiffPtr tif(OpenOn(file, "w"));
    if (!tif)
        return false;
    const int bits = GetBpp();
    const uint16_t samples = bits == 24 ? 3 : 1;
    const int width = GetWidth(), height = GetHeight();
    TIFF* t = tif.get();
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, samples);
    // TIFF counts bits per sample and not per pixel: 24 / 3 = 8 for RGB, and the image's own depth
    // for a palette.
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(bits / samples));
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, samples == 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_PALETTE);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // With one row per strip, scanline y is strip y.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 1u);
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, 72.0f);
    TIFFSetField(t, TIFFTAG_YRESOLUTION, 72.0f);
    TIFFSetField(t, TIFFTAG_SUBFILETYPE, 0u);
    std::vector<uint16_t> r(256), g(256), b(256);
    if (samples == 1) {
        const int n = 1 << bits;
        for (int i = 0; i < n; ++i) {
            const uint32_t c = GetPaletteColour(i);
            // Widens 0..255 to the 0..65535 of a TIFF colour map, which multiplies by 257: 128
            // becomes 32896. Any channel that is not zero reaches at least 257, so Decode
            // recognises the map as 16-bit and gets the same bytes back.
            r[i] = static_cast<uint16_t>((c & 0xFF) * 65535 / 255);
            g[i] = static_cast<uint16_t>(((c >> 8) & 0xFF) * 65535 / 255);
            b[i] = static_cast<uint16_t>(((c >> 16) & 0xFF) * 65535 / 255);
        }
        TIFFSetField(t, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
    }
    // CCITT Group 4 codes only 1-bit data, so it is kept for that depth; 8 and 24 bits use
    // PackBits, and 4 bits stay uncompressed.
    const uint16_t compression = bits == 1                   ? COMPRESSION_CCITTFAX4
                                 : (bits == 8 || bits == 24) ? COMPRESSION_PACKBITS
                                                             : COMPRESSION_NONE;
    TIFFSetField(t, TIFFTAG_COMPRESSION, compression);
    const std::size_t used = (static_cast<std::size_t>(bits) * static_cast<std::size_t>(width) + 7) / 8;
    std::vector<uint8_t> row(used);
    for (int y = 0; y < height; ++y) {
        // Works on a copy, top row first, so that swapping blue and red does not change the image.
        std::memcpy(row.data(), GetBits(height - 1 - y), used);
        if (bits == 24)
            for (std::size_t x = 0; x + 2 < used; x += 3)
                std::swap(row[x], row[x + 2]);
        if (TIFFWriteScanline(t, row.data(), static_cast<uint32_t>(y), 0) < 0)
            return false;
    }
    // Closing writes what libtiff still holds, the directory included, through WriteProc to the
    // caller's stream.
    tif.reset();
    return true;
}
