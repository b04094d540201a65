#include "VUZ/Renderers/VUZ_FontVector.h"

#include <GL/gl.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Output.h"

namespace VUZ {

namespace {

constexpr int16_t kMarker = -64;

// Little-endian 16-bit values with a bounds check on every read.
class ValueReader {
public:
    ValueReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Read(int16_t* v)
    {
        if (m_size - m_pos < 2)
            return false;
        *v = static_cast<int16_t>(static_cast<uint16_t>(m_data[m_pos]) |
                                  (static_cast<uint16_t>(m_data[m_pos + 1]) << 8));
        m_pos += 2;
        return true;
    }
    size_t ValuesLeft() const { return (m_size - m_pos) / 2; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// One record: count, and for a glyph left, right and the values; file y points down.
bool ReadRecord(ValueReader& in, CFontGlyph* glyph, bool negateY)
{
    int16_t count;
    if (!in.Read(&count))
        return false;
    if (count == -1)
        return true;
    if (count < 0 || count % 2 != 0 || in.ValuesLeft() < static_cast<size_t>(count) + 2)
        return false;
    // Every read below succeeds (the values were counted); gcc cannot see it.
    int16_t left = 0, right = 0;
    in.Read(&left);
    in.Read(&right);
    if (glyph == nullptr) {
        for (int i = 0; i < count; ++i)
            in.Read(&left);
        return true;
    }
    glyph->m_iCount = count;
    glyph->m_fLeft = left;
    glyph->m_fRight = right;
    glyph->m_Strokes.CheckSpace(count);
    for (int i = 0; i < count; ++i) {
        int16_t v = 0;
        in.Read(&v);
        glyph->m_Strokes[i] = (negateY && i % 2 == 1) ? -static_cast<float>(v) : static_cast<float>(v);
    }
    return true;
}

} // namespace

const CFontGlyph* CFont_Vector::GetGlyph(int code) const
{
    if (code < 0 || code >= m_iCount)
        return nullptr;
    return &m_pGlyphs[code];
}

float CFont_Vector::Advance(int code) const
{
    const CFontGlyph* g = GetGlyph(code);
    return g ? g->m_fRight - g->m_fLeft : 0.0f;
}

void CFont_Vector::LoadFontDefault()
{
    // The built-in values are read as the records of a file are, with y kept.
    std::vector<uint8_t> le(static_cast<size_t>(kFontVectorDefaultCount) * 2);
    for (int i = 0; i < kFontVectorDefaultCount; ++i) {
        const uint16_t v = static_cast<uint16_t>(kFontVectorDefault[i]);
        le[2 * i] = static_cast<uint8_t>(v & 0xFF);
        le[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
    ValueReader in(le.data(), le.size());
    int16_t n = 0;
    in.Read(&n);
    auto glyphs = std::make_unique<CFontGlyph[]>(n);
    for (int c = 0; c < n; ++c)
        ReadRecord(in, &glyphs[c], false);
    m_pGlyphs = std::move(glyphs);
    m_iCount = n;
}

int CFont_Vector::LoadFontFromBuffer(const uint8_t* data, size_t size, int fontIndex)
{
    ValueReader in(data, size);
    int16_t fonts, records;
    if (!in.Read(&fonts) || !in.Read(&records))
        return 1;
    if (fontIndex < 0 || fontIndex >= fonts)
        return 2;
    // Every record takes at least its count: a table the file cannot hold is not allocated.
    if (records < 0 || static_cast<size_t>(fonts) * static_cast<size_t>(records) > in.ValuesLeft())
        return 1;
    // Into a new table: a file that breaks off leaves the old glyphs in place.
    auto glyphs = std::make_unique<CFontGlyph[]>(records);
    for (int f = 0; f < fonts; ++f)
        for (int c = 0; c < records; ++c)
            if (!ReadRecord(in, f == fontIndex ? &glyphs[c] : nullptr, true))
                return 1;
    m_pGlyphs = std::move(glyphs);
    m_iCount = records;
    return 0;
}

int CFont_Vector::LoadFontFromFile(const char* path, int fontIndex)
{
    if (path == nullptr)
        return 1;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return 1;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return LoadFontFromBuffer(bytes.data(), bytes.size(), fontIndex);
}

void CFont_Vector::PrintCharOpenGL(int code, float scale, float x, float y, CPointSet* out)
{
    const CFontGlyph* g = GetGlyph(code);
    if (g == nullptr || g->m_iCount <= 0)
        return;
    const float* v = g->m_Strokes.GetArray();
    const int pairs = g->m_iCount / 2;
    if (out == nullptr) {
        // A strip is begun by its first point, never empty: an empty begin-end pair after a
        // two-point strip makes the GL drop the strip that follows it (a whole "o" after a "T").
        bool open = false;
        for (int i = 0; i < pairs; ++i) {
            const float a = v[2 * i], b = v[2 * i + 1];
            if (a == kMarker || b == kMarker) {
                if (open)
                    glEnd();
                open = false;
            } else {
                if (!open)
                    glBegin(GL_LINE_STRIP);
                open = true;
                glVertex3f(a * scale + x, b * scale + y, 0.0f);
            }
        }
        if (open)
            glEnd();
        return;
    }
    std::unique_ptr<CPointSet_Section> stroke;
    for (int i = 0; i < pairs; ++i) {
        const float a = v[2 * i], b = v[2 * i + 1];
        if (a == kMarker || b == kMarker) {
            if (stroke) {
                out->Modify.AddSection(*stroke, nullptr);
                stroke.reset();
            }
        } else {
            if (!stroke)
                stroke = std::make_unique<CPointSet_Section>();
            stroke->AddPoint(a * scale + x, b * scale + y, 0.0f);
        }
    }
}

void CFont_Vector::PrintStringOpenGL(const CZPK_String& text, float scale, float x, float y, EFont_Justify justify,
                                     CPointSet* out)
{
    const int n = text.Length();
    if (n == 0) {
        Output.Warning("No text to display!");
        return;
    }
    if (out != nullptr)
        out->Reset();
    const char* s = text.GetString();
    float w = 0.0f;
    for (int i = 0; i < n; ++i)
        w += s[i] == ' ' ? 14.0f : Advance(static_cast<signed char>(s[i]));
    float o = 0.0f;
    if (justify == FONT_JUSTIFY_CENTRE)
        o = -0.5f * w * scale;
    else if (justify == FONT_JUSTIFY_RIGHT)
        o = -w * scale;
    for (int i = 0; i < n; ++i) {
        if (s[i] == ' ') {
            o += 14.0f * scale;
            continue;
        }
        const int code = static_cast<signed char>(s[i]);
        const CFontGlyph* g = GetGlyph(code);
        if (g == nullptr)
            continue;
        o -= g->m_fLeft * scale;
        PrintCharOpenGL(code, scale, x + o, y, out);
        o += g->m_fRight * scale;
    }
}

float CFont_Vector::PrintParagraphOpenGL(const char* text, float scale, float left, float right, float top)
{
    if (text == nullptr || *text == '\0')
        return 1.0f;
    const std::string buffer(text);
    const float W = right - left;
    size_t start = 0;
    float m = 0.0f;
    float d = 0.0f;
    auto printLine = [&](size_t from, size_t end) {
        PrintStringOpenGL(CZPK_String(buffer.substr(from, end - from).c_str()), scale, left, top + d, FONT_JUSTIFY_LEFT,
                          nullptr);
    };
    for (size_t i = 0; i < buffer.size(); ++i) {
        const char c = buffer[i];
        if (c == ' ') {
            m = m + 14.0f * scale;
        } else if (const CFontGlyph* g = GetGlyph(static_cast<signed char>(c))) {
            m = m - g->m_fLeft * scale;
            m = m + g->m_fRight * scale;
        }
        if (!(m >= W))
            continue;
        size_t end;  // the line is [start, end)
        size_t next; // where the next line and the scan start
        if (c == ' ') {
            end = i;
            next = i + 1;
        } else {
            size_t space = i;
            while (space > start && buffer[space - 1] != ' ')
                --space;
            if (space > start) {
                end = space - 1;
                next = space;
            } else if (i > start) {
                // A word wider than the margins: the line ends before the character that reached W.
                end = i;
                next = i;
            } else {
                end = i + 1;
                next = i + 1;
            }
        }
        printLine(start, end);
        m = 0.0f;
        d = d - 0.07f;
        start = next;
        i = next - 1; // the loop steps on to `next`
    }
    if (start < buffer.size())
        printLine(start, buffer.size());
    return d - 0.1f;
}

} // namespace VUZ
