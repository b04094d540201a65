// the exception type: reason table, texts, location form, copies.
#include <gtest/gtest.h>

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "containers_test_support.h"

using namespace VUZ;

// The row number is the reason code, so the order of the rows is part of the test. Texts do not
// identify a code: rows 10 and 15 read the same, as do 22 and 26. Row 14 is the one text that ends
// without an exclamation mark.
TEST(ExceptionReasons, EveryGetReason)
{
    const char* table[][2] = {
        {"Memory Exception: ", "Null parameter assignment!"},
        {"Memory Exception: ", "Invalid pointer!"},
        {"Memory Exception: ", "Allocation failure!"},
        {"Memory Exception: ", "DeAllocation failure!"},
        {"Geometry Exception: ", "Index out of range!"},
        {"Geometry Exception: ", "Parameter out of range!"},
        {"Geometry Exception: ", "Curve not on surface!"},
        {"Geometry Exception: ", "Point not on surface!"},
        {"Geometry Exception: ", "Contour discontinuous!"},
        {"Geometry Exception: ", "Invalid surface!"},
        {"Geometry Exception: ", "Unhandled Exception!"},
        {"Geometry Exception: ", "Invalid curve parameter!"},
        {"Geometry Exception: ", "Invalid offset parameters!"},
        {"Geometry Exception: ", "Invalid object construction!"},
        {"Geometry Exception: ", "Invalid parameter"},
        {"Geometry Exception: ", "Unhandled Exception!"},
        {"Math Exception: ", "Division by zero!"},
        {"Math Exception: ", "Unhandled Exception!"},
        {"Math Exception: ", "Floating point exception!"},
        {"File Exception: ", "Invalid path!"},
        {"File Exception: ", "Path larger than 2K characters!"},
        {"File Exception: ", "File not found!"},
        {"General Exception: ", "Unhandled Exception!"},
        {"Invalid VUV key Exception: ", "Unhandled Exception!"},
        {"General Exception: ", "STD internal exception!"},
        {"General Exception: ", "Invalid Operation!"},
        {"General Exception: ", "Unhandled Exception!"},
        {"Low level Exception: ", "Access Violation!"},
        {"Low level Exception: ", "Array Bounds Exceeded!"},
        {"Low level Exception: ", "Float Overflow!"},
        {"Low level Exception: ", "Float Stack Check!"},
        {"Low level Exception: ", "Float Underflow!"},
        {"Low level Exception: ", "Int Overflow!"},
        {"Low level Exception: ", "Noncontinuable Exception!"},
        {"Low level Exception: ", "Stack Overflow!"},
        {"Low level Exception: ", "Invalid Handle!"},
    };
    // Keeps the loop bound and the table in step: a row added or dropped stops the build.
    static_assert(std::size(table) == 36);
    for (int code = 0; code < 36; ++code) {
        const auto r = static_cast<EZPKExceptionReason>(code);
        const std::string expected = std::string(table[code][0]) + table[code][1];
        EXPECT_EQ(std::string(GetReason(r).GetString()), expected) << code;
        EXPECT_STREQ(GetReasonPrefix(r), table[code][0]) << code;
        EXPECT_STREQ(GetReasonText(r), table[code][1]) << code;
    }
    // Values outside 0 to 35 must fall back to the general text and not index past a table.
    EXPECT_TRUE(GetReason(static_cast<EZPKExceptionReason>(99)) == "General Exception: Unhandled Exception!");
    EXPECT_TRUE(GetReason(static_cast<EZPKExceptionReason>(-1)) == "General Exception: Unhandled Exception!");
    // The numeric values and the four-byte size are fixed at compile time, so reordering the
    // enumeration fails here.
    static_assert(sizeof(EZPKExceptionReason) == 4);
    static_assert(ZPK_INVALID_HANDLE == 35 && ZPK_GENERAL == 22 && ZPK_STD_EXCEPTION == 24);
}

// A location is built as function, " IN ", source, " @ ", line, stamp in brackets and " -> ". The
// exception appends the reason's prefix and text to it.
TEST(ExceptionTexts, LocationForm)
{
    const CZPK_String loc = GetVUZExceptionLocation("F", "P", 7, "T");
    // The line number is padded to five characters: "7" gets four spaces, and one more separates
    // it from the bracket.
    EXPECT_TRUE(loc == "F IN P @ 7     [T] -> ") << loc.GetString();
    const CZPK_Exception e(ZPK_INDEX_OUT_OF_RANGE, loc);
    EXPECT_STREQ(e.what(), "F IN P @ 7     [T] -> Geometry Exception: Index out of range!");
    EXPECT_EQ(e.GetReasonCode(), ZPK_INDEX_OUT_OF_RANGE);
    // Six digits exceed the field and are kept whole, leaving just the separating space.
    const CZPK_String wide = GetVUZExceptionLocation("VUZ::X::Y", "Misc/VUZ_X", 123456, "Fri Nov 12 10:25:48 2010");
    EXPECT_TRUE(wide == "VUZ::X::Y IN Misc/VUZ_X @ 123456 [Fri Nov 12 10:25:48 2010] -> ");
}

// The arguments come as reason, parameter name, message, location, but the text puts the location
// before the message. Nothing separates the message from the reason text, hence "zero.Geometry".
TEST(ExceptionTexts, FourStringForm)
{
    const CZPK_Exception e(ZPK_INVALID_PARAMETER, CZPK_String("tick_count"),
                           CZPK_String("The tick count must be greater than zero."), CZPK_String("L"));
    EXPECT_STREQ(e.what(), "Param name - tick_count Location - L Message - The tick count must be greater than "
                           "zero.Geometry Exception: Invalid parameter");
    EXPECT_EQ(e.GetReasonCode(), ZPK_INVALID_PARAMETER);
    // An empty parameter name keeps its label, which leaves two spaces before "Location".
    const CZPK_Exception empty(ZPK_NULL_PARAMETER, CZPK_String(""), CZPK_String("m"), CZPK_String("L"));
    EXPECT_STREQ(empty.what(), "Param name -  Location - L Message - mMemory Exception: Null parameter assignment!");
}

// This constructor takes no reason: it sets ZPK_STD_EXCEPTION itself, and the text is the location
// followed by the message, without a reason prefix.
TEST(ExceptionTexts, StandardLibraryForm)
{
    const CZPK_Exception e(CZPK_String("bad thing"), CZPK_String("LOC -> "));
    EXPECT_EQ(e.GetReasonCode(), ZPK_STD_EXCEPTION);
    EXPECT_STREQ(e.what(), "LOC -> bad thing");
}

TEST(ExceptionTexts, CopiesOwnTheirText)
{
    auto* e = new CZPK_Exception(ZPK_DIVISION_BY_ZERO, CZPK_String("here -> "));
    const CZPK_Exception copy(*e);
    CZPK_Exception assigned(ZPK_GENERAL, CZPK_String("x"));
    assigned = *e;
    // The source is deleted before the copies are read, so a copy that merely pointed at its text
    // would now dangle. The assigned object must also have lost its own earlier "x" text.
    delete e;
    EXPECT_STREQ(copy.what(), "here -> Math Exception: Division by zero!");
    EXPECT_STREQ(assigned.what(), "here -> Math Exception: Division by zero!");
    EXPECT_EQ(copy.GetReasonCode(), ZPK_DIVISION_BY_ZERO);
    const std::exception& base = copy;
    EXPECT_STREQ(base.what(), copy.what());
    EXPECT_TRUE(copy.GetText() == copy.what());
}

TEST(ExceptionTexts, ThrowMacros)
{
    // The expected line is counted from here, so the throwing macro has to stay on the very next
    // line; even a comment between them would make the test fail.
    const long line = __LINE__ + 1;
    const auto c = vuz_test::CatchVUZ([] { VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CTest::Run"); });
    EXPECT_EQ(c.reason, ZPK_INVALID_OPERATION);
    const std::string prefix = "VUZ::CTest::Run IN VUZ_Base/tests/exception_test @ " + std::to_string(line);
    // Only the start is compared, since the padding and the stamp follow; the ending is searched
    // for separately.
    EXPECT_EQ(c.text.substr(0, prefix.size()), prefix);
    EXPECT_NE(c.text.find("] -> General Exception: Invalid Operation!"), std::string::npos);
    const auto p = vuz_test::CatchVUZ(
        [] { VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, "VUZ::CTest::Run", "n", "too big"); });
    // rfind with position 0 matches only at the start of the text, so this is a prefix test.
    EXPECT_EQ(p.text.rfind("Param name - n Location - VUZ::CTest::Run IN ", 0), 0u) << p.text;
    // The location ends in a space and the message label begins with one, which gives the two
    // spaces before "Message".
    EXPECT_NE(p.text.find("] ->  Message - too bigGeometry Exception: Parameter out of range!"), std::string::npos)
        << p.text;
}

// Freeing a null pointer is reported as an error, unlike delete, which ignores it. Head and tail
// are compared apart because the line number and the stamp between them can vary.
TEST(ExceptionTexts, NullFree1D)
{
    double* p = nullptr;
    const auto c = vuz_test::CatchVUZ([&] { Free1D(p); });
    ASSERT_TRUE(c.thrown);
    EXPECT_EQ(c.reason, ZPK_NULL_PARAMETER);
    const std::string head = "Param name - array Location - VUZ::Free1D IN VUZ_Base/Memory/MemoryAllocation @ ";
    EXPECT_EQ(c.text.substr(0, head.size()), head) << c.text;
    const std::string tail =
        "] ->  Message - Trying to delete a NULL pointerMemory Exception: Null parameter assignment!";
    // Stops the test when the text is too short; otherwise the unsigned subtraction below would
    // wrap round and substr would throw.
    ASSERT_GE(c.text.size(), tail.size());
    EXPECT_EQ(c.text.substr(c.text.size() - tail.size()), tail) << c.text;
    // The line field: left-aligned in five characters, then the stamp in brackets.
    const std::size_t at = head.size();
    const std::size_t bracket = c.text.find(" [", at);
    ASSERT_NE(bracket, std::string::npos);
    // The search finds the separating space, so a padded number puts it exactly 5 after the start
    // and a longer one puts it further.
    EXPECT_GE(bracket - at, 5u);
    // Taking the text up to the first space proves the left alignment: a padded front would give
    // an empty string here.
    EXPECT_EQ(std::to_string(vuz_test::LineOf(c)), c.text.substr(at, c.text.find(' ', at) - at));
    int** p2 = nullptr;
    EXPECT_VUZ_THROW(Free2D(p2, 3), ZPK_NULL_PARAMETER, "Param name - array Location - VUZ::Free2D");
    int*** p3 = nullptr;
    EXPECT_VUZ_THROW(Free3D(p3, 2, 3), ZPK_NULL_PARAMETER, "Param name - array Location - VUZ::Free3D");
}
