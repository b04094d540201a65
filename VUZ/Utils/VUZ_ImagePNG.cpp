// PNG files through libpng. A library error jumps back to the call, which destroys the coder and
// fails; the row table is the only memory of our own and is freed there.
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <png.h>

#include "VUZ/Utils/VUZ_Image.h"
#include "VUZ/Utils/VUZ_ImageCoding.h"

using namespace image_coding;

namespace {

// libpng reports recoverable oddities here; dropping them lets coding go on without printing
// anything, whereas an error goes to OnPngError and ends the call.
void OnPngWarning(png_structp, png_const_charp) {}
// Quiet: the failure is the call's result.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

} // namespace

// Writes 24-bit images as 8-bit RGB and all others as palette images at their own depth, one row
// at a time through a scratch row. Running out of memory for that row is raised as a libpng error,
// so it leaves by the same cleanup as a failed write.
bool CImagePNG::Encode(std::FILE* file)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Assigned after setjmp, so without volatile its value would be indeterminate after the jump
    // and the free could miss the buffer or hit a stray pointer. It starts null because an error
    // can come before the allocation, and freeing null does nothing.
    png_bytep volatile row = nullptr; // survives the jump
    if (setjmp(png_jmpbuf(png))) {
        std::free(row);
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    const int bits = GetBpp();
    const int width = GetWidth(), height = GetHeight();
    const bool rgb = bits == 24;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), rgb ? 8 : bits,
                 rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!rgb) {
        // As many entries as the depth allows; those beyond the image's palette are black.
        png_color palette[256] = {};
        // The depth fixes the count: 1 bit gives 2 entries, 4 bits give 16, 8 bits give 256, which
        // is also the array's size.
        const int entries = 1 << bits;
        for (int i = 0; i < entries; ++i) {
            // The colour holds red in its low byte, then green, then blue, so 0x00FF8000 is red 0,
            // green 128, blue 255.
            const uint32_t c = GetPaletteColour(i);
            palette[i].red = static_cast<png_byte>(c);
            palette[i].green = static_cast<png_byte>(c >> 8);
            palette[i].blue = static_cast<png_byte>(c >> 16);
        }
        png_set_PLTE(png, info, palette, entries);
    }
    // Header and palette must both be set by now, since this call writes them ahead of the pixel
    // data.
    png_write_info(png, info);
    const std::size_t rowBytes = (static_cast<std::size_t>(bits + 7) / 8) * static_cast<std::size_t>(width);
    // Bytes that really carry pixels, rounded up: a 1-bit row of 10 pixels uses 2. The buffer is
    // never smaller than this, here 10 bytes.
    const std::size_t used = (static_cast<std::size_t>(bits) * static_cast<std::size_t>(width) + 7) / 8;
    row = static_cast<png_bytep>(std::malloc(rowBytes));
    if (row == nullptr)
        png_error(png, "out of memory");
    // PNG stores the top row first while the image keeps it at the highest index, so the loop runs
    // downwards. The swap to RGB is made on the copy and leaves the image's own BGR rows as they
    // were.
    for (int y = height - 1; y >= 0; --y) {
        std::memcpy(row, GetBits(y), used);
        if (rgb)
            for (std::size_t x = 0; x + 2 < used; x += 3)
                std::swap(row[x], row[x + 2]);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    std::free(row);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Reads the header, checks the size against the file, picks an indexed or a 24-bit layout, and
// then lets libpng write straight into the image's rows. The transforms have to be chosen before
// png_read_update_info, and the image created before the row table can point into it.
bool CImagePNG::Decode(std::FILE* file)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    png_bytepp volatile rows = nullptr; // survives the jump
    // Errors from here on land in this block, including one in the middle of the pixels, so a
    // partly filled image is cleared before the error text is set.
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        png_destroy_read_struct(&png, &info, nullptr);
        Clear();
        SetError(kInvalidImage);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    const int channels = png_get_channels(png, info);
    // The filtered rows the file must inflate to, against what deflate can make of the rest.
    const uint64_t raw =
        static_cast<uint64_t>(height) *
        ((static_cast<uint64_t>(width) * static_cast<uint64_t>(channels) * static_cast<uint64_t>(depth) + 7) / 8 + 1);
    // Both checks come before Create, so a tiny file that claims huge dimensions is refused before
    // its pixels are allocated. The raw size counts one filter byte per row: 100 by 50 pixels of
    // 8-bit RGB need 50 * 301 = 15050 bytes.
    const uint64_t fileBytes = Remaining(file);
    if (!Affordable(raw, fileBytes) || !Affordable(CreatedBlockSize(width, height, 24), fileBytes)) {
        png_destroy_read_struct(&png, &info, nullptr);
        SetError(kInvalidImage);
        return false;
    }
    // Palette and plain grey images stay indexed; everything else becomes 8-bit RGB with any
    // transparency laid over the background colour.
    const bool indexed = (colourType == PNG_COLOR_TYPE_PALETTE || colourType == PNG_COLOR_TYPE_GRAY) && depth <= 8 &&
                         !png_get_valid(png, info, PNG_INFO_tRNS);
    int bits = 24;
    if (indexed) {
        // Two-bit pixels are unpacked to one index per byte and stored as an 8-bit image; depths
        // 1, 4 and 8 keep the file's packing.
        bits = depth == 2 ? 8 : depth;
        if (depth == 2)
            png_set_packing(png);
    } else {
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        // The fields are palette index, red, green, blue and grey. Laying the pixels over this
        // colour also removes the alpha channel, which leaves the three bytes a pixel that a
        // 24-bit row holds.
        png_color_16 background = {0, 31, 127, 255, 0};
        png_set_background(png, &background, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
        png_set_bgr(png);
    }
    png_set_interlace_handling(png);
    // After this call png_get_rowbytes gives the transformed row size. The test below relies on
    // that: libpng writes whole rows into the image, so a row longer than the image's would run
    // over its end.
    png_read_update_info(png, info);
    if (Create(static_cast<int>(width), static_cast<int>(height), bits) == nullptr ||
        png_get_rowbytes(png, info) > GetEffWidth()) {
        png_destroy_read_struct(&png, &info, nullptr);
        Clear();
        SetError(kInvalidImage);
        return false;
    }
    if (indexed && colourType == PNG_COLOR_TYPE_GRAY) {
        // Uses the file's depth and not the image's: 2 bits give 4 levels, and the ramp becomes 0,
        // 85, 170, 255.
        const int levels = 1 << depth;
        uint8_t ramp[256];
        for (int i = 0; i < levels; ++i)
            ramp[i] = static_cast<uint8_t>(i * 255 / (levels - 1));
        SetPalette(levels, ramp);
    } else if (indexed) {
        png_colorp palette = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &palette, &count)) {
            uint8_t rgb[768];
            for (int i = 0; i < count && i < 256; ++i) {
                rgb[3 * i] = palette[i].red;
                rgb[3 * i + 1] = palette[i].green;
                rgb[3 * i + 2] = palette[i].blue;
            }
            SetPaletteRGB(rgb, count);
        }
    }
    // One pointer per row, filled in reverse so that the file's first row lands in the image's
    // last. Only this table is freed later; the rows belong to the image.
    rows = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * height));
    if (rows == nullptr)
        png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = GetBits(static_cast<int>(height - 1 - y));
    png_read_image(png, rows);
    // Reads the chunks after the pixels; an error there still fails the whole call.
    png_read_end(png, nullptr);
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}
