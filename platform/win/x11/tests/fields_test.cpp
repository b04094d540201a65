// What the core font shows of the window layer's UTF-8 texts, and how typing and Backspace keep
// a field's text whole UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/x11/x11_fields.h"

namespace fields_test {

namespace x11 = platform::win::x11;

TEST(X11Fields, TextsShowInTheCoreFontsLatin1)
{
    const struct {
        std::string utf8;
        std::string shown;
    } cases[] = {
        {"plain", "plain"},          {"Tavimore\xC2\xAE Mobrel\xE2\x84\xA2", "Tavimore\xAE MobrelTM"},
        {"\xE2\x82\xAC 5", "? 5"},   // past Latin-1
        {"\xF0\x9F\x98\x80!", "?!"}, // four bytes
        {"bad \xC3", "bad \xC3"},    // cut short: the byte as it is
        {"bad \xC3(", "bad \xC3("},  // no continuation
        {"\xE9t\xE9", "\xE9t\xE9"},  // Latin-1 bytes, no UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(x11::FontText(c.utf8), c.shown) << c.utf8;
}

TEST(X11Fields, TypedCharactersAndBackspaceKeepUtf8Whole)
{
    std::string text = "caf";
    text += x11::Utf8Of(0xE9);
    EXPECT_EQ(text, "caf\xC3\xA9");
    EXPECT_EQ(x11::FontText(text), "caf\xE9");
    EXPECT_EQ(x11::LastCharLength(text), 2u);
    text.resize(text.size() - x11::LastCharLength(text));
    EXPECT_EQ(text, "caf");
    EXPECT_EQ(x11::LastCharLength(text), 1u);
    EXPECT_EQ(x11::LastCharLength(""), 0u);
    EXPECT_EQ(x11::LastCharLength("\xE2\x84\xA2"), 3u);
    EXPECT_EQ(x11::Utf8Of('a'), "a");
}

} // namespace fields_test
