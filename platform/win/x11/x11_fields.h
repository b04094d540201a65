// Drawing of the dialog controls a user types into or chooses with on Xlib: edit fields, combo
// boxes with their drop-down lists, radio buttons, separator lines and a list row's picture.
// Pure drawing from what the caller read out of the control models; the display back-end
// decides when to draw and feeds the input.
#pragma once
#include <X11/Xlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::win::x11 {

// The colours of the dialog controls (0x00RRGGBB pixels on a true-colour visual).
constexpr unsigned long kFace = 0xD4D0C8;
constexpr unsigned long kShadow = 0x808080;
constexpr unsigned long kDarkShadow = 0x404040;
constexpr unsigned long kLight = 0xFFFFFF;
constexpr unsigned long kInk = 0x000000;
constexpr unsigned long kGreyInk = 0x8C8C8C;
constexpr unsigned long kChosen = 0x000080;

// What an edit field or a combo box's line shows.
struct FieldLook {
    std::string text;
    bool enabled = true;
    bool focused = false;  // the caret is drawn at the text's end
    bool readOnly = false; // a face-coloured background, no frame of its own
    bool multiLine = false;
    bool centred = false;
};

// The bytes of the core font (Latin-1) for UTF-8 text: a character past Latin-1 shows as "?",
// the trade mark sign as "TM"; bytes that are no UTF-8 stay as they are.
std::string FontText(const std::string& utf8);
// UTF-8 of a Latin-1 character the keyboard typed.
std::string Utf8Of(unsigned char latin1);
// Length of the last character of UTF-8 text (0 for empty text).
std::size_t LastCharLength(const std::string& utf8);

// Words wrapped into lines no wider than the width; line breaks in the text stay.
std::vector<std::string> WrapText(XFontStruct* font, const std::string& text, int width);

void DrawEdit(Display* d, Drawable w, GC gc, XFontStruct* font, int width, int height, const FieldLook& look);
// The line and its drop-down arrow at the right end.
void DrawCombo(Display* d, Drawable w, GC gc, XFontStruct* font, int width, int height, const FieldLook& look);
// Width of a combo box's arrow button: a click there opens the list.
int ComboArrowWidth(int height);
// The entries of an open drop-down list, one row each, the chosen one marked.
void DrawDropList(Display* d, Drawable w, GC gc, XFontStruct* font, int width, int rowHeight,
                  const std::vector<std::string>& entries, int chosen);
void DrawRadio(Display* d, Drawable w, GC gc, XFontStruct* font, int width, int height, const std::string& text,
               bool enabled, bool checked);
// A sunken line across the middle of the height (an empty, thin static).
void DrawSeparator(Display* d, Drawable w, GC gc, int width, int height);
// A picture of pixels 0x00RRGGBB, row after row, with its top left corner at x, y.
void DrawPicture(Display* d, Drawable w, GC gc, int x, int y, int width, int height,
                 const std::vector<uint32_t>& pixels);

} // namespace platform::win::x11
