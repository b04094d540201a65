#include "platform/win/x11/x11_fields.h"

#include <algorithm>

namespace platform::win::x11 {

namespace {

unsigned Positive(int v) { return v > 0 ? static_cast<unsigned>(v) : 1u; }

int TextWidth(XFontStruct* font, const std::string& s)
{
    return XTextWidth(font, s.data(), static_cast<int>(s.size()));
}

void Text(Display* d, Drawable w, GC gc, int x, int y, const std::string& s)
{
    XDrawString(d, w, gc, x, y, s.data(), static_cast<int>(s.size()));
}

// The two-tone sunken frame of a field.
void Sunken(Display* d, Drawable w, GC gc, int width, int height)
{
    XSetForeground(d, gc, kShadow);
    XDrawLine(d, w, gc, 0, 0, width - 1, 0);
    XDrawLine(d, w, gc, 0, 0, 0, height - 1);
    XSetForeground(d, gc, kDarkShadow);
    XDrawLine(d, w, gc, 1, 1, width - 2, 1);
    XDrawLine(d, w, gc, 1, 1, 1, height - 2);
    XSetForeground(d, gc, kLight);
    XDrawLine(d, w, gc, 0, height - 1, width - 1, height - 1);
    XDrawLine(d, w, gc, width - 1, 0, width - 1, height - 1);
}

// The text of a field inside the rectangle from (left, 0) of the width; the caret after it.
void FieldText(Display* d, Drawable w, GC gc, XFontStruct* font, int left, int width, int height, const FieldLook& look)
{
    const int lineHeight = font->ascent + font->descent + 1;
    std::vector<std::string> lines;
    if (look.multiLine) {
        lines = WrapText(font, look.text, width - 4);
        if (lines.empty() || (!look.text.empty() && look.text.back() == '\n'))
            lines.emplace_back();
    } else {
        std::string line = look.text;
        std::replace(line.begin(), line.end(), '\n', ' ');
        std::erase(line, '\r');
        // A line longer than the field shows its end, where the typing goes on.
        while (line.size() > 1 && TextWidth(font, line) > width - 6)
            line.erase(0, 1);
        lines.push_back(line);
    }
    XSetForeground(d, gc, look.enabled ? kInk : kGreyInk);
    int y = look.multiLine ? 3 + font->ascent : (height + font->ascent - font->descent) / 2;
    int caretX = left + 3, caretY = y;
    for (const std::string& l : lines) {
        if (y - font->ascent > height)
            break;
        const int x = look.centred ? left + (width - TextWidth(font, l)) / 2 : left + 3;
        Text(d, w, gc, x, y, l);
        caretX = x + TextWidth(font, l);
        caretY = y;
        y += lineHeight;
    }
    if (look.focused && look.enabled && !look.readOnly) {
        XSetForeground(d, gc, kInk);
        XDrawLine(d, w, gc, caretX + 1, caretY - font->ascent, caretX + 1, caretY + font->descent);
    }
}

} // namespace

std::string FontText(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (b >= 0xF8)
            extra = 0;
        uint32_t cp = extra == 0 ? b : (b & (0x3Fu >> extra));
        bool valid = extra > 0 && i + static_cast<std::size_t>(extra) < utf8.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            valid = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        if (!valid) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        if (cp < 0x100)
            out += static_cast<char>(cp);
        else if (cp == 0x2122)
            out += "TM";
        else
            out += '?';
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string Utf8Of(unsigned char latin1)
{
    if (latin1 < 0x80)
        return std::string(1, static_cast<char>(latin1));
    return {static_cast<char>(0xC0 | (latin1 >> 6)), static_cast<char>(0x80 | (latin1 & 0x3F))};
}

std::size_t LastCharLength(const std::string& utf8)
{
    std::size_t n = 0;
    while (n < utf8.size()) {
        ++n;
        const auto b = static_cast<unsigned char>(utf8[utf8.size() - n]);
        if ((b & 0xC0) != 0x80)
            break;
        if (n == 4)
            return 1; // no UTF-8 sequence: one byte
    }
    return n;
}

std::vector<std::string> WrapText(XFontStruct* font, const std::string& text, int width)
{
    std::vector<std::string> lines;
    std::string line, word;
    auto fits = [&](const std::string& s) { return TextWidth(font, s) <= width; };
    auto flushWord = [&] {
        if (word.empty())
            return;
        const std::string joined = line.empty() ? word : line + " " + word;
        if (fits(joined) || line.empty()) {
            line = joined;
        } else {
            lines.push_back(line);
            line = word;
        }
        word.clear();
    };
    for (char ch : text) {
        if (ch == '\n') {
            flushWord();
            lines.push_back(line);
            line.clear();
        } else if (ch == ' ' || ch == '\t') {
            flushWord();
        } else if (ch != '\r') {
            word += ch;
        }
    }
    flushWord();
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

void DrawEdit(Display* d, Drawable w, GC gc, XFontStruct* font, int width, int height, const FieldLook& look)
{
    XSetForeground(d, gc, look.readOnly || !look.enabled ? kFace : kLight);
    XFillRectangle(d, w, gc, 0, 0, Positive(width), Positive(height));
    if (!look.readOnly)
        Sunken(d, w, gc, width, height);
    FieldText(d, w, gc, font, 0, width, height, look);
}

int ComboArrowWidth(int height) { return std::max(height - 4, 12); }

void DrawCombo(Display* d, Drawable w, GC gc, XFontStruct* font, int width, int height, const FieldLook& look)
{
    const int arrow = ComboArrowWidth(height);
    XSetForeground(d, gc, look.enabled ? kLight : kFace);
    XFillRectangle(d, w, gc, 0, 0, Positive(width), Positive(height));
    Sunken(d, w, gc, width, height);
    FieldText(d, w, gc, font, 0, width - arrow - 2, height, look);
    // The arrow button inside the frame.
    const int bx = width - arrow - 2, by = 2, bh = height - 4;
    XSetForeground(d, gc, kFace);
    XFillRectangle(d, w, gc, bx, by, Positive(arrow), Positive(bh));
    XSetForeground(d, gc, kLight);
    XDrawLine(d, w, gc, bx, by, bx + arrow - 1, by);
    XDrawLine(d, w, gc, bx, by, bx, by + bh - 1);
    XSetForeground(d, gc, kDarkShadow);
    XDrawLine(d, w, gc, bx, by + bh - 1, bx + arrow - 1, by + bh - 1);
    XDrawLine(d, w, gc, bx + arrow - 1, by, bx + arrow - 1, by + bh - 1);
    XSetForeground(d, gc, look.enabled ? kInk : kGreyInk);
    const int cx = bx + arrow / 2, cy = by + bh / 2 - 1;
    XPoint tri[3] = {{static_cast<short>(cx - 3), static_cast<short>(cy - 1)},
                     {static_cast<short>(cx + 4), static_cast<short>(cy - 1)},
                     {static_cast<short>(cx), static_cast<short>(cy + 3)}};
    XFillPolygon(d, w, gc, tri, 3, Convex, CoordModeOrigin);
}

void DrawDropList(Display* d, Drawable w, GC gc, XFontStruct* font, int width, int rowHeight,
                  const std::vector<std::string>& entries, int chosen)
{
    const int height = std::max(1, static_cast<int>(entries.size())) * rowHeight;
    XSetForeground(d, gc, kLight);
    XFillRectangle(d, w, gc, 0, 0, Positive(width), Positive(height));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int top = static_cast<int>(i) * rowHeight;
        const bool on = static_cast<int>(i) == chosen;
        if (on) {
            XSetForeground(d, gc, kChosen);
            XFillRectangle(d, w, gc, 0, top, Positive(width), Positive(rowHeight));
        }
        XSetForeground(d, gc, on ? kLight : kInk);
        Text(d, w, gc, 3, top + (rowHeight + font->ascent - font->descent) / 2, entries[i]);
    }
}

void DrawRadio(Display* d, Drawable w, GC gc, XFontStruct* font, int width, int height, const std::string& text,
               bool enabled, bool checked)
{
    (void)width;
    const int size = std::min(12, height - 1);
    const int top = (height - size) / 2;
    XSetForeground(d, gc, enabled ? kLight : kFace);
    XFillArc(d, w, gc, 0, top, Positive(size), Positive(size), 0, 360 * 64);
    XSetForeground(d, gc, kShadow);
    XDrawArc(d, w, gc, 0, top, Positive(size), Positive(size), 45 * 64, 180 * 64);
    XSetForeground(d, gc, kLight);
    XDrawArc(d, w, gc, 0, top, Positive(size), Positive(size), 225 * 64, 180 * 64);
    if (checked) {
        XSetForeground(d, gc, enabled ? kInk : kGreyInk);
        XFillArc(d, w, gc, size / 2 - 2, top + size / 2 - 2, 5, 5, 0, 360 * 64);
    }
    XSetForeground(d, gc, enabled ? kInk : kGreyInk);
    Text(d, w, gc, size + 5, (height + font->ascent - font->descent) / 2, text);
}

void DrawSeparator(Display* d, Drawable w, GC gc, int width, int height)
{
    const int y = std::max(0, height / 2 - 1);
    XSetForeground(d, gc, kShadow);
    XDrawLine(d, w, gc, 0, y, width - 1, y);
    XSetForeground(d, gc, kLight);
    XDrawLine(d, w, gc, 0, y + 1, width - 1, y + 1);
}

void DrawPicture(Display* d, Drawable w, GC gc, int x, int y, int width, int height,
                 const std::vector<uint32_t>& pixels)
{
    if (static_cast<int>(pixels.size()) < width * height)
        return;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            XSetForeground(d, gc, pixels[static_cast<std::size_t>(row * width + col)] & 0xFFFFFFu);
            XDrawPoint(d, w, gc, x + col, y + row);
        }
}

} // namespace platform::win::x11
