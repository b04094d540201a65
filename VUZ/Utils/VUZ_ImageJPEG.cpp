// JPEG files through libjpeg. A library error jumps back to the call, which destroys the coder
// and fails; nothing between the jump and its target owns memory of its own.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>

#include <jpeglib.h>

#include "VUZ/Utils/VUZ_Image.h"
#include "VUZ/Utils/VUZ_ImageCoding.h"

using namespace image_coding;

namespace {

struct sJpegError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char text[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info)
{
    auto* err = reinterpret_cast<sJpegError*>(info->err);
    (*info->err->format_message)(info, err->text);
    std::longjmp(err->jump, 1);
}

void OnJpegMessage(j_common_ptr, int) {}

// Errors jump back with their text; warnings and traces are dropped.
jpeg_error_mgr* Quiet(sJpegError& err)
{
    jpeg_std_error(&err.pub);
    err.pub.error_exit = OnJpegError;
    err.pub.emit_message = OnJpegMessage;
    err.text[0] = '\0';
    return &err.pub;
}

// A progressive file of thousands of scans would run the whole image through each one; real files
// have a dozen.
void LimitScans(j_common_ptr info)
{
    auto* d = reinterpret_cast<j_decompress_ptr>(info);
    if (d->is_decompressor && d->input_scan_number > 500) {
        std::snprintf(reinterpret_cast<sJpegError*>(info->err)->text, JMSG_LENGTH_MAX, "Too many scans in JPEG file");
        std::longjmp(reinterpret_cast<sJpegError*>(info->err)->jump, 1);
    }
}

} // namespace

bool CImageJPEG::Decode(std::FILE* file)
{
    jpeg_decompress_struct info;
    sJpegError err;
    std::memset(&info, 0, sizeof info);
    info.err = Quiet(err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        Clear();
        SetError(err.text[0] ? err.text : kInvalidImage);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_progress_mgr progress{};
    progress.progress_monitor = LimitScans;
    info.progress = &progress;
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // The library reads ahead up to 4096 bytes; its own buffers (the coefficients of a
    // progressive file) get the same limit as the image.
    const uint64_t fileBytes = Remaining(file) + 4096;
    const uint64_t block = CreatedBlockSize(info.image_width, info.image_height, 8 * info.num_components);
    info.mem->max_memory_to_use = static_cast<long>(1000 * fileBytes + (1u << 20));
    if (block == 0 || !Affordable(block, fileBytes)) {
        jpeg_destroy_decompress(&info);
        SetError(kInvalidImage);
        return false;
    }
    jpeg_start_decompress(&info);
    const int components = info.output_components;
    if ((components != 1 && components != 3) ||
        Create(static_cast<int>(info.output_width), static_cast<int>(info.output_height), 8 * components) == nullptr) {
        jpeg_destroy_decompress(&info);
        Clear();
        SetError(kInvalidImage);
        return false;
    }
    if (components == 1)
        SetGrayPalette();
    if (info.quantize_colors && info.colormap != nullptr) {
        const int n = info.actual_number_of_colors;
        SetPalette(n, info.colormap[0], info.out_color_components > 1 ? info.colormap[1] : nullptr,
                   info.out_color_components > 2 ? info.colormap[2] : nullptr);
    }
    const uint32_t rowBytes = info.output_width * static_cast<uint32_t>(components);
    JSAMPARRAY buffer = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, rowBytes, 1);
    const int height = GetHeight();
    while (info.output_scanline < info.output_height) {
        const int y = height - 1 - static_cast<int>(info.output_scanline);
        jpeg_read_scanlines(&info, buffer, 1);
        uint8_t* row = GetBits(y);
        std::memcpy(row, buffer[0], rowBytes);
        if (components == 3 && !info.quantize_colors)
            for (uint32_t x = 0; x < rowBytes; x += 3)
                std::swap(row[x], row[x + 2]);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool CImageJPEG::Encode(std::FILE* file)
{
    jpeg_compress_struct info;
    sJpegError err;
    std::memset(&info, 0, sizeof info);
    info.err = Quiet(err);
    // The row buffer comes from the library's pool, so the jump leaks nothing.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        SetError(err.text);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(GetWidth());
    info.image_height = static_cast<JDIMENSION>(GetHeight());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, GetJpegQuality(), TRUE);
    jpeg_start_compress(&info, TRUE);
    const int width = GetWidth();
    JSAMPARRAY buffer = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                  static_cast<JDIMENSION>(3 * width), 1);
    while (info.next_scanline < info.image_height) {
        const int y = GetHeight() - 1 - static_cast<int>(info.next_scanline);
        uint8_t* out = buffer[0];
        const uint8_t* row = GetBits(y);
        if (GetBpp() == 24) {
            for (int x = 0; x < width; ++x) {
                out[3 * x] = row[3 * x + 2];
                out[3 * x + 1] = row[3 * x + 1];
                out[3 * x + 2] = row[3 * x];
            }
        } else {
            // Palette images of any depth go through their indices.
            for (int x = 0; x < width; ++x) {
                const uint32_t c = GetPaletteColour(GetPixelIndex(x, y));
                out[3 * x] = static_cast<uint8_t>(c);
                out[3 * x + 1] = static_cast<uint8_t>(c >> 8);
                out[3 * x + 2] = static_cast<uint8_t>(c >> 16);
            }
        }
        jpeg_write_scanlines(&info, buffer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}
