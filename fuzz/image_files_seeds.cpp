// Seeds of image_files_fuzz: small palette and true-colour images written by the library's own
// coders in all six formats, each behind the byte that picks its reader.
#include "fuzz_support.h"

#include "VUZ/Utils/VUZ_Image.h"

#include <string>

namespace {

void Fill(CImage& image, int w, int h, int bits)
{
    image.Create(w, h, bits);
    image.SetGrayPalette();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(x, y, static_cast<uint32_t>((x * 40) | ((y * 30) << 8) | (((x + y) * 20) << 16)));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    vuz_fuzz::Quiet();
    const std::string tmp = std::string(argv[1]) + "/tmp_image";
    const char* names[6] = {"bmp", "gif", "jpg", "png", "ico", "tif"};
    for (int bits : {1, 4, 8, 24}) {
        CImage image;
        Fill(image, 13, 7, bits);
        for (int code = 0; code < 6; ++code) {
            if (!image.Save(tmp.c_str(), code)) {
                vuz_fuzz::TakeFile(tmp);
                continue;
            }
            vuz_fuzz::WriteSeed(argv[1], "image" + std::to_string(bits) + "." + names[code],
                                std::string(1, static_cast<char>(code)) + vuz_fuzz::TakeFile(tmp));
        }
    }
    return 0;
}
