#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Utils/VUZ_Image.h"

namespace {

class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/vuz_image_test_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_dir = folder;
    }
    void TearDown() override { std::system(("rm -rf '" + m_dir + "'").c_str()); }

    std::string File(const std::string& name) const { return m_dir + "/" + name; }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(File(name), std::ios::binary) << bytes;
    }

private:
    std::string m_dir;
};

uint32_t Rgb(int r, int g, int b) { return static_cast<uint32_t>(r | (g << 8) | (b << 16)); }

// A 24-bit image with distinct colours everywhere (widths that need row padding).
void FillColour(CImage& image, int w, int h)
{
    ASSERT_NE(image.Create(w, h, 24), nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(x, y, Rgb((x * 7 + y) & 0xFF, (y * 5) & 0xFF, (x * 3 + y * 11) & 0xFF));
}

// A palette image of the given depth with a palette of distinct colours and a pattern of indices.
void FillIndexed(CImage& image, int w, int h, int bits)
{
    ASSERT_NE(image.Create(w, h, bits), nullptr);
    const int n = image.GetPaletteSize();
    std::vector<uint8_t> rgb(static_cast<std::size_t>(3 * n));
    for (int i = 0; i < n; ++i) {
        rgb[3 * i] = static_cast<uint8_t>(i * 37);
        rgb[3 * i + 1] = static_cast<uint8_t>(255 - i);
        rgb[3 * i + 2] = static_cast<uint8_t>(i * 11 + 3);
    }
    image.SetPaletteRGB(rgb.data(), n);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(x, y, image.GetPaletteColour((x + 3 * y) % n));
}

void ExpectSamePixels(const CImage& a, const CImage& b)
{
    ASSERT_EQ(a.GetWidth(), b.GetWidth());
    ASSERT_EQ(a.GetHeight(), b.GetHeight());
    int differ = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            differ += a.GetPixel(x, y) != b.GetPixel(x, y);
    EXPECT_EQ(differ, 0);
}

} // namespace

TEST(Image, CreateChoosesDepthPaletteAndStride)
{
    struct Case {
        int w, h, asked, bits, palette, stride, colourType;
    };
    const Case cases[] = {
        {10, 10, 3, 4, 16, 8, 1}, {10, 10, 16, 24, 0, 32, 2}, {10, 10, 1, 1, 2, 4, 1},
        {10, 10, 0, 1, 2, 4, 1},  {10, 10, 8, 8, 256, 12, 1}, {33, 2, 6, 8, 256, 36, 1},
    };
    for (const Case& c : cases) {
        CImage image;
        ASSERT_NE(image.Create(c.w, c.h, c.asked), nullptr) << c.asked;
        EXPECT_EQ(image.GetBpp(), c.bits) << c.asked;
        EXPECT_EQ(image.GetPaletteSize(), c.palette) << c.asked;
        EXPECT_EQ(image.GetEffWidth(), static_cast<uint32_t>(c.stride)) << c.asked;
        EXPECT_EQ(image.GetImageSize(), static_cast<uint32_t>(c.stride * c.h)) << c.asked;
        EXPECT_EQ(image.GetColorType(), c.colourType) << c.asked;
        // The block starts with the header, stored little-endian field by field.
        const uint8_t* dib = image.GetDib();
        EXPECT_EQ(dib[0], 40);
        EXPECT_EQ(dib[4], c.w);
        EXPECT_EQ(dib[8], c.h);
        EXPECT_EQ(dib[12], 1);
        EXPECT_EQ(dib[14], c.bits);
        EXPECT_EQ(dib[32] | (dib[33] << 8), c.palette);
        EXPECT_EQ(image.GetBits(0), dib + 40 + 4 * c.palette);
    }
    CImage fresh;
    EXPECT_EQ(fresh.GetType(), -1);
    EXPECT_EQ(fresh.GetTransIndex(), -1);
    EXPECT_EQ(fresh.GetJpegQuality(), 75);
    EXPECT_EQ(fresh.Create(0, 10, 24), nullptr);
    EXPECT_EQ(fresh.Create(1 << 30, 1 << 30, 24), nullptr);
}

TEST(Image, SetPixelStaysInsideAndPicksTheNearestEntry)
{
    CImage image;
    ASSERT_NE(image.Create(4, 3, 24), nullptr);
    std::memset(image.GetBits(0), 0x11, image.GetImageSize());
    const std::vector<uint8_t> before(image.GetBits(0), image.GetBits(0) + image.GetImageSize());
    image.SetPixel(-1, 0, Rgb(1, 2, 3));
    image.SetPixel(4, 0, Rgb(1, 2, 3));
    image.SetPixel(0, 3, Rgb(1, 2, 3));
    image.SetPixel(0, -1, Rgb(1, 2, 3));
    EXPECT_EQ(std::vector<uint8_t>(image.GetBits(0), image.GetBits(0) + image.GetImageSize()), before);
    image.SetPixel(1, 2, Rgb(10, 20, 30));
    const uint8_t* p = image.GetBits(2) + 3;
    EXPECT_EQ(p[0], 30); // blue, green, red
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 10);

    CImage indexed;
    ASSERT_NE(indexed.Create(9, 1, 1), nullptr);
    const uint8_t bw[6] = {0, 0, 0, 255, 255, 255};
    indexed.SetPaletteRGB(bw, 2);
    indexed.SetPixel(0, 0, Rgb(200, 200, 200));
    indexed.SetPixel(8, 0, Rgb(250, 250, 250));
    EXPECT_EQ(indexed.GetBits(0)[0], 0x80);
    EXPECT_EQ(indexed.GetBits(0)[1], 0x80);
    EXPECT_EQ(indexed.GetPixelIndex(0, 0), 1);

    CImage sixteen;
    ASSERT_NE(sixteen.Create(2, 1, 4), nullptr);
    sixteen.SetGrayPalette();
    EXPECT_EQ(sixteen.GetPaletteColour(1), Rgb(16, 16, 16));
    // 24 lies as near to 16 as to 32: the first entry wins.
    sixteen.SetPixel(0, 0, Rgb(24, 24, 24));
    sixteen.SetPixel(1, 0, Rgb(255, 255, 255));
    EXPECT_EQ(sixteen.GetBits(0)[0], 0x1F);
}

TEST_F(ImageFiles, TrueColourRoundTrips)
{
    CImage image;
    FillColour(image, 37, 23);
    for (int code : {IMAGE_PNG, IMAGE_BMP, IMAGE_TIFF}) {
        const std::string name = "rgb" + std::to_string(code);
        ASSERT_TRUE(image.Save(File(name).c_str(), code)) << code;
        CImage back;
        ASSERT_TRUE(back.Load(File(name).c_str(), code)) << code << " " << back.GetLastError();
        EXPECT_EQ(back.GetBpp(), 24) << code;
        EXPECT_EQ(back.GetType(), code);
        ExpectSamePixels(image, back);
    }
    // A smooth image through JPEG comes back close.
    CImage smooth;
    ASSERT_NE(smooth.Create(64, 48, 24), nullptr);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            smooth.SetPixel(x, y, Rgb(x * 4, y * 5, 128));
    smooth.SetJpegQuality(90);
    ASSERT_TRUE(smooth.Save(File("smooth.jpg").c_str(), IMAGE_JPEG));
    CImage back;
    ASSERT_TRUE(back.Load(File("smooth.jpg").c_str(), IMAGE_JPEG)) << back.GetLastError();
    ASSERT_EQ(back.GetWidth(), 64);
    ASSERT_EQ(back.GetHeight(), 48);
    double error = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            for (int k = 0; k < 24; k += 8)
                error += std::abs(static_cast<int>((smooth.GetPixel(x, y) >> k) & 0xFF) -
                                  static_cast<int>((back.GetPixel(x, y) >> k) & 0xFF));
    EXPECT_LT(error / (64 * 48 * 3), 3.0);
}

TEST_F(ImageFiles, PaletteImagesRoundTripThroughBitmapAndGif)
{
    for (int bits : {8, 4, 1}) {
        CImage image;
        FillIndexed(image, 29, 17, bits);
        ASSERT_TRUE(image.Save(File("p.bmp").c_str(), IMAGE_BMP));
        CImage bmp;
        ASSERT_TRUE(bmp.Load(File("p.bmp").c_str(), IMAGE_BMP)) << bits;
        EXPECT_EQ(bmp.GetBpp(), bits);
        EXPECT_EQ(std::memcmp(bmp.GetDib(), image.GetDib(), 40 + 4 * image.GetPaletteSize() + image.GetImageSize()), 0);

        ASSERT_TRUE(image.Save(File("p.gif").c_str(), IMAGE_GIF));
        CImage gif;
        ASSERT_TRUE(gif.Load(File("p.gif").c_str(), IMAGE_GIF)) << bits << " " << gif.GetLastError();
        EXPECT_EQ(gif.GetBpp(), 8);
        EXPECT_EQ(gif.GetPaletteSize(), 1 << bits);
        ExpectSamePixels(image, gif);
    }
}

TEST_F(ImageFiles, GifWriterLayout)
{
    CImage image;
    FillIndexed(image, 5, 3, 4);
    image.SetFrameDelay(0x1234);
    ASSERT_TRUE(image.Save(File("a.gif").c_str(), IMAGE_GIF));
    const std::string b = Read("a.gif");
    ASSERT_GT(b.size(), 13u + 48 + 8 + 10);
    EXPECT_EQ(b.substr(0, 6), "GIF87a");
    EXPECT_EQ(static_cast<uint8_t>(b[10]), 0xB3);
    const std::size_t gce = 13 + 16 * 3;
    EXPECT_EQ(b.substr(gce, 4), std::string("\x21\xF9\x04\x00", 4));
    EXPECT_EQ(static_cast<uint8_t>(b[gce + 4]), 0x34);
    EXPECT_EQ(static_cast<uint8_t>(b[gce + 5]), 0x12);
    EXPECT_EQ(static_cast<uint8_t>(b[gce + 8]), 0x2C);
    EXPECT_EQ(static_cast<uint8_t>(b[gce + 18]), 4); // minimum code size
    EXPECT_EQ(b.back(), 0x3B);

    CImage deep;
    ASSERT_NE(deep.Create(2, 2, 24), nullptr);
    EXPECT_FALSE(deep.Save(File("deep.gif").c_str(), IMAGE_GIF));
    EXPECT_STREQ(deep.GetLastError(), "GIF Images must be 8 bit or less");
}

TEST_F(ImageFiles, GifCoderSurvivesTableResets)
{
    // Noise fills the 4096-entry table many times over; sub-blocks stay at most 254 bytes.
    CImage image;
    ASSERT_NE(image.Create(300, 200, 8), nullptr);
    image.SetGrayPalette();
    uint32_t seed = 12345;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            seed = seed * 1103515245u + 12345u;
            image.GetBits(y)[x] = static_cast<uint8_t>((seed >> 16) & (x < 150 ? 0xFF : 0x03));
        }
    ASSERT_TRUE(image.Save(File("noise.gif").c_str(), IMAGE_GIF));
    CImage back;
    ASSERT_TRUE(back.Load(File("noise.gif").c_str(), IMAGE_GIF));
    ExpectSamePixels(image, back);
    const std::string b = Read("noise.gif");
    std::size_t at = 13 + 768 + 8 + 10 + 1;
    int blocks = 0;
    while (at < b.size() && b[at] != 0) {
        const int n = static_cast<uint8_t>(b[at]);
        EXPECT_LE(n, 254);
        at += 1 + static_cast<std::size_t>(n);
        ++blocks;
    }
    EXPECT_GT(blocks, 100);
    EXPECT_EQ(at + 2, b.size());
}

TEST_F(ImageFiles, InterlacedGifRowsArriveInOrder)
{
    // The rows of the wanted image written in the four interlace passes, then the flag set.
    const int h = 13, w = 6;
    CImage wanted;
    FillIndexed(wanted, w, h, 8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            wanted.SetPixel(x, y, wanted.GetPaletteColour((y * 17 + x) % 256));
    std::vector<int> order;
    for (int start : {0, 4, 2, 1})
        for (int r = start; r < h; r += start == 0 ? 8 : start == 4 ? 8 : start == 2 ? 4 : 2)
            order.push_back(r);
    ASSERT_EQ(order.size(), static_cast<std::size_t>(h));
    CImage passes;
    FillIndexed(passes, w, h, 8);
    for (int k = 0; k < h; ++k) // row k from the top holds wanted row order[k] from the top
        std::memcpy(passes.GetBits(h - 1 - k), wanted.GetBits(h - 1 - order[static_cast<std::size_t>(k)]), w);
    ASSERT_TRUE(passes.Save(File("i.gif").c_str(), IMAGE_GIF));
    std::string b = Read("i.gif");
    const std::size_t flags = 13 + 768 + 8 + 9;
    ASSERT_EQ(static_cast<uint8_t>(b[flags - 9]), 0x2C);
    b[flags] = 0x40;
    Write("i.gif", b);
    CImage back;
    ASSERT_TRUE(back.Load(File("i.gif").c_str(), IMAGE_GIF));
    ExpectSamePixels(wanted, back);
}

TEST_F(ImageFiles, IconRoundTripAndRefusals)
{
    CImage image;
    FillIndexed(image, 32, 16, 4);
    ASSERT_TRUE(image.Save(File("a.ico").c_str(), IMAGE_ICON));
    const std::string b = Read("a.ico");
    EXPECT_EQ(b.size(), 6u + 16 + 40 + 64 + image.GetImageSize() + 32 * 16 / 4);
    CImage back;
    ASSERT_TRUE(back.Load(File("a.ico").c_str(), IMAGE_ICON));
    EXPECT_EQ(back.GetNumFrames(), 1);
    EXPECT_EQ(back.GetBpp(), 4);
    ExpectSamePixels(image, back);
    back.SetFrame(1);
    EXPECT_FALSE(back.Load(File("a.ico").c_str(), IMAGE_ICON));

    CImage wide;
    FillIndexed(wide, 300, 20, 8);
    EXPECT_FALSE(wide.Save(File("wide.ico").c_str(), IMAGE_ICON));
    EXPECT_STREQ(wide.GetLastError(), "Can't save this image as icon");
    CImage colour;
    FillColour(colour, 8, 8);
    EXPECT_FALSE(colour.Save(File("c.ico").c_str(), IMAGE_ICON));
    EXPECT_STREQ(colour.GetLastError(), "Can't save this image as icon");
}

TEST_F(ImageFiles, CodesOutsideTheTableAreRefused)
{
    CImage image;
    FillColour(image, 4, 4);
    std::FILE* f = std::fopen(File("x").c_str(), "wb+");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(image.WriteImage(f, 6));
    EXPECT_FALSE(image.WriteImage(f, -1));
    EXPECT_FALSE(image.ReadImage(f, 6));
    std::fclose(f);
    EXPECT_TRUE(image.IsValid());
}

TEST_F(ImageFiles, HeadersAskingForMoreThanTheFileHoldsAreRefused)
{
    // Each file is valid up to its header, which claims 100,000 x 100,000 pixels (or the GIF's 65535 x 65535).
    std::string bmp(100, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[14] = 40;
    const uint32_t huge = 100000;
    std::memcpy(&bmp[18], &huge, 4);
    std::memcpy(&bmp[22], &huge, 4);
    bmp[26] = 1;
    bmp[28] = 24;

    CImage small;
    FillIndexed(small, 8, 8, 8);
    ASSERT_TRUE(small.Save(File("s.gif").c_str(), IMAGE_GIF));
    std::string gif = Read("s.gif");
    const std::size_t d = 13 + 768 + 8;
    gif[d + 5] = gif[d + 6] = gif[d + 7] = gif[d + 8] = '\xFF';

    ASSERT_TRUE(small.Save(File("s.ico").c_str(), IMAGE_ICON));
    std::string ico = Read("s.ico");
    ico[6] = ico[7] = '\xFF';
    ico[8] = 0;

    CImage rgb;
    FillColour(rgb, 8, 8);
    ASSERT_TRUE(rgb.Save(File("s.png").c_str(), IMAGE_PNG));
    std::string png = Read("s.png");
    // The IHDR's width and height; the chunk's checksum no longer matches, which the reader also refuses.
    png.replace(16, 8, std::string("\x00\x00\x7F\xFF\x00\x00\x7F\xFF", 8));

    ASSERT_TRUE(rgb.Save(File("s.jpg").c_str(), IMAGE_JPEG));
    std::string jpg = Read("s.jpg");
    const std::size_t sof = jpg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    jpg.replace(sof + 5, 4, "\xFF\xF0\xFF\xF0");

    struct Case {
        const char* name;
        std::string bytes;
        int code;
    };
    const Case cases[] = {
        {"huge.bmp", bmp, IMAGE_BMP},  {"cut.bmp", bmp.substr(0, 30), IMAGE_BMP},
        {"huge.gif", gif, IMAGE_GIF},  {"cut.gif", gif.substr(0, 40), IMAGE_GIF},
        {"huge.ico", ico, IMAGE_ICON}, {"cut.ico", Read("s.ico").substr(0, 100), IMAGE_ICON},
        {"huge.png", png, IMAGE_PNG},  {"cut.png", Read("s.png").substr(0, 40), IMAGE_PNG},
        {"huge.jpg", jpg, IMAGE_JPEG}, {"cut.jpg", Read("s.jpg").substr(0, 30), IMAGE_JPEG},
        {"empty", "", IMAGE_BMP},
    };
    for (const Case& c : cases) {
        Write(c.name, c.bytes);
        CImage image;
        EXPECT_FALSE(image.Load(File(c.name).c_str(), c.code)) << c.name;
        EXPECT_FALSE(image.IsValid()) << c.name;
        EXPECT_STRNE(image.GetLastError(), "") << c.name;
    }
    CImage image;
    Write("huge.bmp", bmp);
    image.Load(File("huge.bmp").c_str(), IMAGE_BMP);
    EXPECT_STREQ(image.GetLastError(), "Invalid image file");
}

TEST_F(ImageFiles, TiffFailuresThrowTheirTexts)
{
    CImage image;
    FillColour(image, 6, 4);
    ASSERT_TRUE(image.Save(File("a.tif").c_str(), IMAGE_TIFF));
    std::string tif = Read("a.tif");
    // The compression entry of the first directory, turned into LZW.
    uint32_t ifd;
    std::memcpy(&ifd, &tif[4], 4);
    uint16_t entries;
    std::memcpy(&entries, &tif[ifd], 2);
    bool patched = false;
    for (uint16_t i = 0; i < entries; ++i) {
        const std::size_t e = ifd + 2 + 12u * i;
        if (static_cast<uint8_t>(tif[e]) == 3 && static_cast<uint8_t>(tif[e + 1]) == 1) { // tag 259
            tif[e + 8] = 5;
            tif[e + 9] = 0;
            patched = true;
        }
    }
    ASSERT_TRUE(patched);
    Write("lzw.tif", tif);
    Write("junk.tif", "not a tiff file at all");

    struct Case {
        const char* name;
        int frame;
        const char* text;
    };
    const Case cases[] = {
        {"lzw.tif", 0, "LZW compression is no longer supported due to third-party patent enforcement"},
        {"junk.tif", 0, "Error encountered while opening TIFF file"},
        {"a.tif", 1, "Error: page not present in TIFF file"},
    };
    for (const Case& c : cases) {
        CImage back;
        back.SetFrame(c.frame);
        try {
            back.Load(File(c.name).c_str(), IMAGE_TIFF);
            ADD_FAILURE() << c.name << " did not throw";
        } catch (const VUZ::CZPK_Exception& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
        EXPECT_FALSE(back.IsValid());
    }
    // Palette images through TIFF keep their indices and colours.
    for (int bits : {8, 4, 1}) {
        CImage indexed;
        FillIndexed(indexed, 19, 7, bits);
        if (bits == 1) {
            const uint8_t bw[6] = {0, 0, 0, 255, 255, 255};
            indexed.SetPaletteRGB(bw, 2);
        }
        ASSERT_TRUE(indexed.Save(File("p.tif").c_str(), IMAGE_TIFF));
        CImage back;
        ASSERT_TRUE(back.Load(File("p.tif").c_str(), IMAGE_TIFF)) << bits;
        EXPECT_EQ(back.GetBpp(), bits);
        ExpectSamePixels(indexed, back);
    }
}

namespace {

// A PNG file made by hand (stored deflate blocks), for the colour types the writer never makes.
uint32_t Crc(const std::string& s)
{
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : s) {
        c ^= ch;
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

std::string Be32(uint32_t v)
{
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string Chunk(const std::string& type, const std::string& data)
{
    return Be32(static_cast<uint32_t>(data.size())) + type + data + Be32(Crc(type + data));
}

std::string HandMadePng(int w, int h, int depth, int colourType, const std::string& raw, const std::string& extra = "")
{
    std::string ihdr = Be32(static_cast<uint32_t>(w)) + Be32(static_cast<uint32_t>(h));
    ihdr += {static_cast<char>(depth), static_cast<char>(colourType), 0, 0, 0};
    uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    std::string z = "\x78\x01";
    z += '\x01';
    const uint16_t n = static_cast<uint16_t>(raw.size());
    z += {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8), static_cast<char>(~n & 0xFF),
          static_cast<char>((~n >> 8) & 0xFF)};
    z += raw + Be32((b << 16) | a);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + extra + Chunk("IDAT", z) + Chunk("IEND", "");
}

} // namespace

TEST_F(ImageFiles, PngColourTypesBecomePaletteOrTrueColourImages)
{
    // Two pixels a row, each row behind its filter byte 0.
    struct Case {
        const char* name;
        int depth, colourType;
        std::string raw, extra;
        int bits;
        uint32_t left, right; // the top row's pixels as 0x00BBGGRR
    };
    const std::string plte = Chunk("PLTE", std::string("\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0\xB0\xC0", 12));
    const Case cases[] = {
        // RGBA: opaque red, then fully transparent, which shows the background (31, 127, 255).
        {"rgba", 8, 6, std::string("\0\xFF\0\0\xFF\0\0\0\0", 9), "", 24, Rgb(255, 0, 0), Rgb(31, 127, 255)},
        {"grey16", 16, 0, std::string("\0\xFF\xFF\x00\x00", 5), "", 24, Rgb(255, 255, 255), Rgb(0, 0, 0)},
        {"grey2", 2, 0, std::string("\0\xC0", 2), "", 8, Rgb(255, 255, 255), Rgb(0, 0, 0)},
        {"palette2", 2, 3, std::string("\0\x90", 2), plte, 8, Rgb(0x70, 0x80, 0x90), Rgb(0x40, 0x50, 0x60)},
        {"grey-alpha", 8, 4, std::string("\0\x80\xFF\x80\x00", 5), "", 24, Rgb(128, 128, 128), Rgb(31, 127, 255)},
    };
    for (const Case& c : cases) {
        Write(c.name, HandMadePng(2, 1, c.depth, c.colourType, c.raw, c.extra));
        CImage image;
        ASSERT_TRUE(image.Load(File(c.name).c_str(), IMAGE_PNG)) << c.name;
        EXPECT_EQ(image.GetBpp(), c.bits) << c.name;
        EXPECT_EQ(image.GetPixel(0, 0), c.left) << c.name;
        EXPECT_EQ(image.GetPixel(1, 0), c.right) << c.name;
    }
}

TEST_F(ImageFiles, BitmapWithAShortPaletteFindsItsRowsByTheOffset)
{
    CImage image;
    FillIndexed(image, 6, 3, 8);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            image.GetBits(y)[x] = static_cast<uint8_t>((x + y) & 1);
    ASSERT_TRUE(image.Save(File("full.bmp").c_str(), IMAGE_BMP));
    const std::string full = Read("full.bmp");
    // The same file with two palette entries only, as other writers make it.
    std::string small = full.substr(0, 54) + full.substr(54, 8) + full.substr(54 + 1024);
    const uint32_t offset = 54 + 8, size = static_cast<uint32_t>(small.size());
    std::memcpy(&small[2], &size, 4);
    std::memcpy(&small[10], &offset, 4);
    Write("small.bmp", small);
    CImage back;
    ASSERT_TRUE(back.Load(File("small.bmp").c_str(), IMAGE_BMP));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(back.GetPixelIndex(x, y), (x + y) & 1);
    EXPECT_EQ(back.GetPaletteColour(1), image.GetPaletteColour(1));
}
