// GIF files with the layer's own LZW coder. The coder's state lives in the call, so any number
// of images may be coded at once.
#include <cstring>
#include <memory>
#include <vector>

#include "VUZ/Utils/VUZ_Image.h"
#include "VUZ/Utils/VUZ_ImageCoding.h"

using namespace image_coding;

namespace {

// Reads one chosen image of a GIF into an 8-bit block and writes an image as a single-frame GIF.
// For writing, the palette indices are listed top row first and CGifEncoder packs them into codes
// of growing width. For reading, CGifSource hands out buffered bytes while CImageGIF::Decode walks
// the file's blocks, creates the image once its descriptor has passed the checks, and lets
// CGifDecoder expand the codes into rows for PutRow. Encoder and decoder must widen their codes at
// the same point, since nothing in the stream marks the change.
constexpr int kMaxBits = 12;
constexpr int kMaxMaxCode = 1 << kMaxBits;
// A prime above the 4096 possible codes, so that probing can reach every slot and always meets an
// empty one: at most 4090 entries are added between two clears.
constexpr int kHashSize = 5003;

// Packs codes least significant bit first and writes them in sub-blocks of at most 254 bytes.
class CGifEncoder {
public:
    // Codes start one bit wider than the pixels to make room for the clear and end codes. A
    // minimum size of 2 gives clear 4, end 5, first free code 6 and a starting width of 3 bits.
    CGifEncoder(std::FILE* file, int minCodeSize) : m_file(file), m_initBits(minCodeSize + 1)
    {
        m_clearCode = 1 << minCodeSize;
        m_eofCode = m_clearCode + 1;
        m_freeEnt = m_clearCode + 2;
        m_nBits = m_initBits;
        m_maxCode = MaxCode(m_nBits);
        ClearHash();
    }

    void Compress(const std::vector<uint8_t>& pixels)
    {
        // A single pixel of value 1 at minimum size 2 produces the 3-bit codes 4, 1 and 5, packed
        // into the bytes 0x4C 0x01.
        Output(m_clearCode);
        if (pixels.empty()) {
            Output(m_eofCode);
            return;
        }
        int ent = pixels[0];
        for (std::size_t k = 1; k < pixels.size(); ++k) {
            const int c = pixels[k];
            // ent is the code of the longest string matched so far and c the pixel after it. ent
            // stays below 4096, so the key holds both without overlap, and the slot computed next
            // is at most 4095 and needs no reduction.
            const long fcode = (static_cast<long>(c) << kMaxBits) + ent;
            int i = (c << 4) ^ ent; // 5003 slots: the pixel shifted by four
            if (m_htab[i] == fcode) {
                ent = m_codetab[i];
                continue;
            }
            if (m_htab[i] >= 0) {
                // A collision moves the probe on by i, modulo 5003: from slot 21 disp is 4982, and
                // the next slots are 42 and 63. Slot 0 needs its own step, because moving by 5003
                // would stay in place.
                const int disp = i == 0 ? 1 : kHashSize - i;
                bool found = false;
                do {
                    i -= disp;
                    if (i < 0)
                        i += kHashSize;
                    if (m_htab[i] == fcode) {
                        ent = m_codetab[i];
                        found = true;
                        break;
                    }
                } while (m_htab[i] >= 0);
                if (found)
                    continue;
            }
            // The string followed by c is new. Its known part goes out before the new entry is
            // numbered, because Output compares the old m_freeEnt with the limit to decide when
            // codes widen.
            Output(ent);
            ent = c;
            if (m_freeEnt < kMaxMaxCode) {
                // i is the empty slot where the search stopped, so a later search for the same
                // pair ends here.
                m_codetab[i] = m_freeEnt++;
                m_htab[i] = fcode;
            } else {
                // Every code is taken. The flag is raised before the call, so Output still writes
                // the clear code at 12 bits and only afterwards returns to the starting width.
                ClearHash();
                m_freeEnt = m_clearCode + 2;
                m_clearFlag = true;
                Output(m_clearCode);
            }
        }
        Output(ent);
        Output(m_eofCode);
    }

    bool Failed() const { return m_failed; }

private:
    static int MaxCode(int bits) { return (1 << bits) - 1; }

    void ClearHash()
    {
        for (long& h : m_htab)
            h = -1;
    }

    void Output(int code)
    {
        // At most 7 bits remain between calls, so a 12-bit code brings the total to no more than
        // 19.
        m_accum &= (1UL << m_curBits) - 1;
        m_accum |= static_cast<unsigned long>(code) << m_curBits;
        m_curBits += m_nBits;
        while (m_curBits >= 8) {
            CharOut(static_cast<uint8_t>(m_accum & 0xFF));
            m_accum >>= 8;
            m_curBits -= 8;
        }
        // The width changes after the code has been written. Starting from 3 bits, m_freeEnt is 8
        // at the third data code after a clear: that code still takes 3 bits and the next takes 4,
        // which is where CGifDecoder widens too.
        if (m_freeEnt > m_maxCode || m_clearFlag) {
            if (m_clearFlag) {
                m_nBits = m_initBits;
                m_maxCode = MaxCode(m_nBits);
                m_clearFlag = false;
            } else {
                ++m_nBits;
                // At 12 bits the limit is 4096, which m_freeEnt never exceeds, so no 13-bit code
                // can arise.
                m_maxCode = m_nBits == kMaxBits ? kMaxMaxCode : MaxCode(m_nBits);
            }
        }
        if (code == m_eofCode) {
            while (m_curBits > 0) {
                CharOut(static_cast<uint8_t>(m_accum & 0xFF));
                m_accum >>= 8;
                m_curBits -= 8;
            }
            m_curBits = 0;
            FlushBlock();
            if (std::fflush(m_file) != 0 || std::ferror(m_file))
                m_failed = true;
        }
    }

    void CharOut(uint8_t c)
    {
        m_block[m_count++] = c;
        if (m_count >= 254)
            FlushBlock();
    }

    void FlushBlock()
    {
        // A zero count would end the image data, so an empty block is never written here;
        // CImageGIF::Encode writes that terminator itself.
        if (m_count == 0)
            return;
        std::fputc(m_count, m_file);
        std::fwrite(m_block, 1, static_cast<std::size_t>(m_count), m_file);
        m_count = 0;
    }

    std::FILE* m_file;
    int m_initBits;
    int m_clearCode = 0;
    int m_eofCode = 0;
    int m_freeEnt = 0;
    int m_nBits = 0;
    int m_maxCode = 0;
    bool m_clearFlag = false;
    bool m_failed = false;
    unsigned long m_accum = 0;
    int m_curBits = 0;
    uint8_t m_block[256] = {};
    int m_count = 0;
    long m_htab[kHashSize] = {};
    int m_codetab[kHashSize] = {};
};

// The file read ahead in blocks of 16384 bytes.
class CGifSource {
public:
    explicit CGifSource(std::FILE* file) : m_file(file) {}
    // Gives the next byte, or -1 at the end of the file. The file's own position runs ahead of
    // m_pos, so everything read during a decode has to come through this class.
    int Byte()
    {
        if (m_pos == m_len) {
            m_len = std::fread(m_buf, 1, sizeof m_buf, m_file);
            m_pos = 0;
            if (m_len == 0)
                return -1;
        }
        return m_buf[m_pos++];
    }
    bool Read(uint8_t* out, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            const int b = Byte();
            if (b < 0)
                return false;
            out[i] = static_cast<uint8_t>(b);
        }
        return true;
    }
    // Skips data sub-blocks up to the zero-length one; false at the end of the file.
    bool SkipSubBlocks()
    {
        for (;;) {
            const int n = Byte();
            if (n < 0)
                return false;
            if (n == 0)
                return true;
            for (int i = 0; i < n; ++i)
                if (Byte() < 0)
                    return false;
        }
    }
    // Bytes not yet consumed: the read-ahead and the rest of the file.
    uint64_t Left() const { return (m_len - m_pos) + Remaining(m_file); }

private:
    std::FILE* m_file;
    uint8_t m_buf[16384];
    std::size_t m_len = 0;
    std::size_t m_pos = 0;
};

// The most pixels that `bytes` of LZW data with this minimum code size can decode to: each code
// adds at most one pixel to the longest string known, and codes widen as the table fills.
uint64_t MaxDecodedPixels(uint64_t bytes, int minCodeSize)
{
    // Each turn spends one code and credits it with the longest string so far. One byte at minimum
    // size 2 holds two 3-bit codes, hence 1 + 2 = 3 pixels. The turns end once the table is full,
    // so a large file does not lengthen the loop.
    uint64_t bits = bytes * 8;
    uint64_t pixels = 0;
    int width = minCodeSize + 1;
    int next = (1 << minCodeSize) + 2;
    uint64_t longest = 1;
    while (bits >= static_cast<uint64_t>(width)) {
        if (next >= kMaxMaxCode) {
            // The table is full: every further 12-bit code gives at most the longest string.
            pixels += (bits / static_cast<uint64_t>(width)) * longest;
            break;
        }
        bits -= static_cast<uint64_t>(width);
        pixels += longest;
        ++longest;
        ++next;
        if (next >= (1 << width) && width < kMaxBits)
            ++width;
    }
    return pixels;
}

} // namespace

bool CImageGIF::Encode(std::FILE* file)
{
    if (m_Header.bitCount > 8) {
        SetError("GIF Images must be 8 bit or less");
        return false;
    }
    if (file == nullptr) {
        SetError("Can't open GIF for writing");
        return false;
    }
    const int bits = m_Header.bitCount;
    const int width = m_Header.width, height = m_Header.height;
    uint8_t screen[13] = {'G', 'I', 'F', '8', '7', 'a'};
    PutU16(screen + 6, static_cast<uint32_t>(width));
    PutU16(screen + 8, static_cast<uint32_t>(height));
    // The top bit announces a global colour table and the low three bits hold its size as a power
    // of two, less one: 8 bits per pixel give 0xF7 and 256 entries.
    screen[10] = static_cast<uint8_t>(0x80 + (bits - 1) * 16 + (bits - 1));
    std::fwrite(screen, 1, 13, file);
    const int entries = 1 << bits;
    // The table must be as long as the screen descriptor says. A shorter palette is filled up with
    // black, because GetPaletteColour returns 0 beyond its end. The low byte of the colour is red,
    // which GIF stores first.
    for (int i = 0; i < entries; ++i) {
        const uint32_t c = GetPaletteColour(i);
        const uint8_t rgb[3] = {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16)};
        std::fwrite(rgb, 1, 3, file);
    }
    uint8_t control[8] = {0x21, 0xF9, 0x04, static_cast<uint8_t>(m_Info.transIndex >= 0 ? 1 : 0)};
    PutU16(control + 4, static_cast<uint32_t>(m_Info.frameDelay));
    // Without a transparent index, -1 becomes 255 here and the cleared flag bit tells readers to
    // ignore it. The eighth byte stays 0 and ends the extension.
    control[6] = static_cast<uint8_t>(m_Info.transIndex);
    std::fwrite(control, 1, 8, file);
    uint8_t descriptor[10] = {0x2C};
    PutU16(descriptor + 5, static_cast<uint32_t>(width));
    PutU16(descriptor + 7, static_cast<uint32_t>(height));
    std::fwrite(descriptor, 1, 10, file);
    // GIF allows no minimum code size below 2, even for 1-bit images.
    const int minCodeSize = bits < 2 ? 2 : bits;
    std::fputc(minCodeSize, file);

    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // GIF starts with the top row, while GetPixelIndex counts from the bottom.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(static_cast<uint8_t>(GetPixelIndex(x, y)));
    auto encoder = std::make_unique<CGifEncoder>(file, minCodeSize);
    encoder->Compress(pixels);
    std::fputc(0x00, file);
    std::fputc(0x3B, file);
    if (encoder->Failed() || std::ferror(file))
        SetError("Write Error in GIF file");
    return true;
}

// Reads LZW codes from the sub-blocks and hands full rows to the image.
class CGifDecoder {
public:
    CGifDecoder(CGifSource& source, CImageGIF& image) : m_src(source), m_image(image) {}

    // 0 at the end code or a full image, -20 for a bad code size, -10 without a row buffer.
    int Run(int minCodeSize)
    {
        // With sizes up to 9 and widths capped at 12 bits, every code is below 4096 and can index
        // the tables directly.
        if (minCodeSize < 2 || minCodeSize > 9)
            return -20;
        const int width = m_image.GetWidth();
        std::vector<uint8_t> row;
        try {
            row.resize(static_cast<std::size_t>(width));
        } catch (...) {
            return -10;
        }
        std::vector<uint16_t> prefix(kMaxMaxCode);
        // The stack has one byte more than the tables, because the walk below may push 4096 bytes
        // and the root pixel still follows.
        std::vector<uint8_t> suffix(kMaxMaxCode), stack(kMaxMaxCode + 1);
        const int clear = 1 << minCodeSize, end = clear + 1;
        int avail = clear + 2, codeWidth = minCodeSize + 1, old = -1, first = 0;
        int x = 0;
        for (int i = 0; i < clear; ++i)
            suffix[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
        for (;;) {
            int code = GetCode(codeWidth);
            if (code < 0 || code == end)
                return 0;
            if (code == clear) {
                codeWidth = minCodeSize + 1;
                avail = clear + 2;
                old = -1;
                continue;
            }
            int sp = 0;
            // The first code after a clear adds no entry, as there is no earlier string to extend.
            // The encoder's numbering relies on the same rule.
            if (old < 0) {
                if (code >= avail)
                    code = 0;
                first = code < clear ? code : 0;
                stack[sp++] = static_cast<uint8_t>(first);
                old = first;
            } else {
                const int in = code;
                // The code may name the entry that is only about to be made: the previous string
                // plus its own first pixel. At minimum size 2, the pixels 1 1 1 arrive as codes 1
                // and 6 while avail is still 6, and code 6 becomes 1 1.
                if (code >= avail) {
                    stack[sp++] = static_cast<uint8_t>(first);
                    code = old;
                }
                // Entries link from the last pixel back to the first, so the string is stacked in
                // reverse and popped in order. The limit also ends the walk when a damaged stream
                // has linked entries into a loop.
                while (code >= clear && sp < kMaxMaxCode) {
                    stack[sp++] = suffix[static_cast<std::size_t>(code)];
                    code = prefix[static_cast<std::size_t>(code)];
                }
                first = code < clear ? code : 0;
                stack[sp++] = static_cast<uint8_t>(first);
                if (avail < kMaxMaxCode) {
                    // The new entry is the previous string plus the first pixel of this one, so it
                    // can only be made once first is known.
                    prefix[static_cast<std::size_t>(avail)] = static_cast<uint16_t>(old);
                    suffix[static_cast<std::size_t>(avail)] = static_cast<uint8_t>(first);
                    ++avail;
                    if (avail >= (1 << codeWidth) && codeWidth < kMaxBits)
                        ++codeWidth;
                }
                old = in;
            }
            while (sp > 0) {
                row[static_cast<std::size_t>(x++)] = stack[static_cast<std::size_t>(--sp)];
                // A string may run past the end of a row, so x carries over between codes and the
                // popping goes on in the next row.
                if (x == width) {
                    x = 0;
                    if (!m_image.PutRow(row.data()))
                        return 0;
                }
            }
        }
    }

private:
    int GetCode(int width)
    {
        while (m_bits < width) {
            // Sub-block borders can fall inside a code, so leftover bits stay in m_accum across
            // them. A length of 0 is the terminator, and m_done tells Finish that it has already
            // been consumed.
            if (m_blockLeft == 0) {
                const int n = m_src.Byte();
                if (n <= 0) {
                    m_done = true;
                    return -1;
                }
                m_blockLeft = n;
            }
            const int b = m_src.Byte();
            if (b < 0)
                return -1;
            --m_blockLeft;
            m_accum |= static_cast<uint32_t>(b) << m_bits;
            m_bits += 8;
        }
        const int code = static_cast<int>(m_accum & ((1u << width) - 1));
        m_accum >>= width;
        m_bits -= width;
        return code;
    }

public:
    // Skips what is left of the image's sub-blocks.
    void Finish()
    {
        // The end code or a full image can come before the sub-blocks run out. The rest is
        // consumed so that Decode finds the next block introducer.
        if (m_done)
            return;
        while (m_blockLeft-- > 0)
            if (m_src.Byte() < 0)
                return;
        m_src.SkipSubBlocks();
    }

private:
    CGifSource& m_src;
    CImageGIF& m_image;
    uint32_t m_accum = 0;
    int m_bits = 0;
    int m_blockLeft = 0;
    bool m_done = false;
};

bool CImageGIF::PutRow(const uint8_t* row)
{
    const int height = GetHeight();
    if (m_curY >= height)
        return false;
    // The block keeps its bottom row first, so the row counted from the top is mirrored. One byte
    // per pixel holds because Decode creates the image with 8 bits.
    std::memcpy(GetBits(height - 1 - m_curY), row, static_cast<std::size_t>(GetWidth()));
    if (!m_interlaced) {
        ++m_curY;
    } else {
        static const int start[4] = {0, 4, 2, 1};
        static const int step[4] = {8, 8, 4, 2};
        m_curY += step[m_pass];
        // A low image can have passes without any row, which this loop steps over. For height 3
        // the rows arrive as 0, 2, 1: the second pass would start at row 4 and is skipped.
        while (m_curY >= height && m_pass < 3) {
            ++m_pass;
            m_curY = start[m_pass];
        }
    }
    return m_curY < height;
}

bool CImageGIF::Decode(std::FILE* file)
{
    auto source = std::make_unique<CGifSource>(file);
    CGifSource& src = *source;
    uint8_t screen[13];
    if (!src.Read(screen, 13) || std::memcmp(screen, "GIF8", 4) != 0) {
        SetError(kInvalidImage);
        return false;
    }
    uint8_t global[768], local[768];
    int globalCount = 0;
    if (screen[10] & 0x80) {
        // The three size bits give 2 to 256 entries, so the table never exceeds the 768 bytes of
        // the buffer.
        globalCount = 1 << ((screen[10] & 7) + 1);
        if (!src.Read(global, static_cast<std::size_t>(3 * globalCount))) {
            SetError(kInvalidImage);
            return false;
        }
    }
    int images = 0;
    int trans = -1;
    for (;;) {
        const int introducer = src.Byte();
        if (introducer == 0x21) {
            const int label = src.Byte();
            if (label == 0xF9) {
                uint8_t gce[4];
                if (src.Byte() != 4 || !src.Read(gce, 4))
                    break;
                // The control block comes before the image it describes, so the index waits in a
                // local until the wanted image is created. The block's terminator is consumed by
                // SkipSubBlocks below.
                if (gce[0] & 1)
                    trans = gce[3];
                m_Info.frameDelay = GetU16(gce + 1);
            }
            if (label < 0 || !src.SkipSubBlocks())
                break;
        } else if (introducer == 0x2C) {
            uint8_t d[9];
            if (!src.Read(d, 9))
                break;
            // Bytes 0 to 3 place the image on the logical screen and are not used; the result has
            // the image's own size.
            const int width = GetU16(d + 4), height = GetU16(d + 6);
            const uint8_t* table = globalCount ? global : nullptr;
            int tableCount = globalCount;
            if (d[8] & 0x80) {
                tableCount = 1 << ((d[8] & 7) + 1);
                if (!src.Read(local, static_cast<std::size_t>(3 * tableCount)))
                    break;
                table = local;
            }
            const int minCodeSize = src.Byte();
            if (minCodeSize < 0)
                break;
            // An unwanted image is counted and its data skipped without decoding.
            if (images++ != m_Info.frame) {
                if (!src.SkipSubBlocks())
                    break;
                continue;
            }
            // The descriptor's size must be one the bytes left can decode to.
            const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
            // The order matters: the code size is tested before MaxDecodedPixels shifts by it, and
            // Create runs only when both size limits have held.
            if (pixels == 0 || minCodeSize < 2 || minCodeSize > 9 ||
                pixels > MaxDecodedPixels(src.Left(), minCodeSize) ||
                !Affordable(CreatedBlockSize(width, height, 8), src.Left()) || Create(width, height, 8) == nullptr) {
                Clear();
                SetError(kInvalidImage);
                return false;
            }
            if (table) {
                uint8_t full[768];
                std::memcpy(full, table, static_cast<std::size_t>(3 * tableCount));
                int count = tableCount;
                // A transparent image gets 256 entries with at least one of them white. A table of
                // 4 has entries 4 to 255 filled with white; a full table without white has its
                // entry 255 replaced.
                if (trans >= 0) {
                    if (count < 256) {
                        std::memset(full + 3 * count, 255, static_cast<std::size_t>(3 * (256 - count)));
                    } else {
                        bool white = false;
                        for (int i = 0; i < 256 && !white; ++i)
                            white = full[3 * i] == 255 && full[3 * i + 1] == 255 && full[3 * i + 2] == 255;
                        if (!white)
                            std::memset(full + 3 * 255, 255, 3);
                    }
                    count = 256;
                }
                // The palette size is set first because palette fills stop at it, and StoreHeader
                // brings the header inside the pixel block into line with the copy.
                m_Header.clrUsed = static_cast<uint32_t>(count);
                StoreHeader();
                SetPaletteRGB(full, count);
            }
            m_Info.transIndex = trans;
            m_interlaced = (d[8] & 0x40) != 0;
            m_curY = 0;
            m_pass = 0;
            CGifDecoder decoder(src, *this);
            const int result = decoder.Run(minCodeSize);
            if (result < 0) {
                Clear();
                SetError(kInvalidImage);
                return false;
            }
            decoder.Finish();
            // Reading frame 0 ends the walk here, so numFrames becomes 1. For a later frame the
            // walk goes on and also counts the images after it.
            if (m_Info.frame == 0)
                break;
        } else {
            break;
        }
    }
    m_Info.numFrames = images;
    // A frame index that matched no image ends up here, as does data that stopped before the
    // wanted image.
    if (m_pDib == nullptr) {
        SetError(kInvalidImage);
        return false;
    }
    return true;
}
