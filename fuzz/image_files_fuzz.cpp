// Image files (CImage::ReadImage). The first byte picks the format code, the rest is the file.
// Promise: no crash or hang; a refusal is false or, for TIFF, the library exception; the heap
// peak stays within what the file's bytes can honestly decode to.
#include "fuzz_support.h"

#include "VUZ/Utils/VUZ_Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (!vuz_fuzz::Start(size, 1))
        return 0;
    const int code = data[0] % 6;
    const char* path = vuz_fuzz::InputFile("image_files", data + 1, size - 1);
    // Compressed formats may decode to many more bytes than they hold; bitmap and icon may not.
    static const std::size_t factor[6] = {16, 2048, 2048, 2048, 16, 4096};
    std::FILE* f = std::fopen(path, "rb");
    vuz_fuzz::Require(f != nullptr, "scratch file can be read");
    {
        vuz_fuzz::Budget budget(size, factor[code]);
        CImage image;
        image.SetFrame(data[0] / 6 % 3);
        bool read = false;
        vuz_fuzz::Refused([&] { read = image.ReadImage(f, code); });
        if (read) {
            vuz_fuzz::Require(image.IsValid(), "a successful read leaves an image");
            (void)image.GetPixel(image.GetWidth() - 1, image.GetHeight() - 1);
        }
    }
    std::fclose(f);
    return 0;
}
