// The library string: construction, copy, search, removal, insertion, replacement, extraction,
// character classes, case, trimming, concatenation, formatting, the raw buffer, number parsing and
// printing, word reading and tokenising. Each digest check's string is shown first (all but the
// first).
#pragma once

#include <cstring>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/misc/Misc_References.h"

namespace vuz_stringtest {

// One string named work passes through most of the steps, so a check depends on the edits before
// it as well as on the call just above it. Check prints the string and compares its digest with a
// stored constant; different routes to one text share a constant, which ties those operations
// together. Character classes and tokens go through TestAssert instead, and parsed numbers are
// compared directly. Two conditions end the test early: "brown" not being found and a token count
// other than nine.
constexpr const char* kName = "CMisc_tests::VUZ_StringTest_000";

// A digest mismatch does not tell which character differs, so the text is put out first. The line
// argument is a number chosen by the caller and is passed on unchanged.
inline void Check(VUZ::CZPK_String& s, const char* reference, int line, bool show = true)
{
    if (show)
        VUZ::Output.DebugOut("%s", s.GetString());
    VUZ::CheckMD5CRC(reference, s.GetCRC(), "vuz_test\\misc\\VUZ_StringTest_000", line, kName);
}

} // namespace vuz_stringtest

void CMisc_tests::VUZ_StringTest_000()
{
    namespace refs = vuz_refs::misc;
    using VUZ::CZPK_String;
    using vuz_stringtest::Check;
    using vuz_stringtest::kName;

    CZPK_String source;
    source = "the quick brown fox jumps over the lazy dog";
    Check(source, refs::kStringFox, 13, false);
    CZPK_String work(source);
    Check(work, refs::kStringFox, 22);
    // The qualified name selects Copy of the character array base, even if the string class has a
    // Copy of its own.
    work.VUZ::CZPK_Array_Base<char>::Copy(source);
    Check(work, refs::kStringFox, 28);
    work = source;
    Check(work, refs::kStringFox, 34);
    // Assigns from a character pointer, where the step before assigned from a string object.
    work = source.GetString();
    Check(work, refs::kStringFox, 40);

    // "the quick " takes ten characters, so position is 10 counted from zero. Removing five
    // characters there leaves two blanks side by side, and Insert at the same position puts "red"
    // between them. The value -1 means not found and must not reach Remove.
    int position = work.Find("brown", 0);
    if (position == -1)
        return;
    work.Remove(position, 5);
    Check(work, refs::kStringRemoved, 53);
    work.Insert(position, CZPK_String("red"));
    Check(work, refs::kStringRed, 59);
    work.Replace("lazy", "grumpy");
    Check(work, refs::kStringGrumpy, 65);
    work.Replace("dog", "piglet");
    Check(work, refs::kStringPiglet, 71);
    // "the" occurs twice in the text at this point, so the digest also fixes how many occurrences
    // one call replaces.
    work.Replace("the", "a");
    Check(work, refs::kStringArticle, 77);
    // The new text contains the old one. A Replace that searched its own output again would keep
    // finding "quick" inside "quicker" and not finish.
    work.Replace("quick", "quicker");
    Check(work, refs::kStringQuicker, 83);
    // Skipping three letters of "piglet" and removing the other three leaves "pig".
    position = work.FindReverse("piglet");
    work.Remove(position + 3, 3);
    Check(work, refs::kStringPig, 90);

    work = "CZPK::CPointSet::Function1()";
    // "CZPK::CPointSet" is 4 + 2 + 9 = 15 characters, the part in front of the last "::".
    // Extract_UptoLast without the delimiter must therefore give the same digest further down.
    CZPK_String part = work.Extract(0, 15);
    Check(part, refs::kStringClassPath, 103);
    // The flag decides whether the delimiter stays in the result. Each of the four extractions
    // runs with both values, and work itself has to stay unchanged throughout because they all
    // read it.
    part = work.Extract_UptoFirst("::", false);
    Check(part, refs::kStringSpace, 109);
    part = work.Extract_UptoFirst("::", true);
    Check(part, refs::kStringSpaceKept, 115);
    part = work.Extract_UptoLast("::", false);
    Check(part, refs::kStringClassPath, 121);
    part = work.Extract_UptoLast("::", true);
    Check(part, refs::kStringClassPathKept, 127);
    part = work.Extract_AfterFirst("::", false);
    Check(part, refs::kStringAfterFirst, 133);
    part = work.Extract_AfterFirst("::", true);
    Check(part, refs::kStringAfterFirstKept, 139);
    part = work.Extract_AfterLast("::", false);
    Check(part, refs::kStringFunction, 145);
    part = work.Extract_AfterLast("::", true);
    Check(part, refs::kStringFunctionKept, 151);

    const CZPK_String alpha("abcdefghijklmnopqrstuvwxyz");
    const CZPK_String numeric("0123456789");
    const CZPK_String alpha_numeric("abcdefghijklmnopqrstuvwxyz0123456789");
    // The three negative samples are the positive ones with one underscore in front, so a class
    // test that looked only at the last character, or accepted one matching character, would fail
    // here.
    const CZPK_String not_alpha("_abcdefghijklmnopqrstuvwxyz");
    const CZPK_String not_numeric("_0123456789");
    const CZPK_String not_alpha_numeric("_abcdefghijklmnopqrstuvwxyz0123456789");
    VUZ::TestAssert(alpha.IsAlpha() == true, "alpha.IsAlpha() == true", kName);
    VUZ::TestAssert(numeric.IsNumeric() == true, "numeric.IsNumeric() == true", kName);
    VUZ::TestAssert(alpha_numeric.IsAlphaNumeric() == true, "alpha_numeric.IsAlphaNumeric() == true", kName);
    VUZ::TestAssert(not_alpha.IsAlpha() == false, "not_alpha.IsAlpha() == false", kName);
    VUZ::TestAssert(not_numeric.IsNumeric() == false, "not_numeric.IsNumeric() == false", kName);
    VUZ::TestAssert(not_alpha_numeric.IsAlphaNumeric() == false, "not_alpha_numeric.IsAlphaNumeric() == false", kName);

    // The source has only lower-case letters and blanks, so ToLower after ToUpper has to restore
    // its digest exactly.
    work = source;
    work.ToUpper();
    Check(work, refs::kStringUpper, 179);
    work.ToLower();
    Check(work, refs::kStringFox, 185);

    // Blanks and tabs are mixed on both sides. The check between the two trims shows that the
    // leading trim leaves the trailing white space alone.
    CZPK_String spaced("  \t\t  Hello, World.  \t\t");
    spaced.TrimWhiteSpace_Leading();
    Check(spaced, refs::kStringTrailingBlanks, 196);
    spaced.TrimWhiteSpace_Trailing();
    Check(spaced, refs::kStringHello, 202);

    // Operator +, operator += and the two trims above must all arrive at the same "Hello, World."
    // digest.
    CZPK_String joined = CZPK_String("Hello,") + CZPK_String(" World.");
    Check(joined, refs::kStringHello, 214);
    joined = "Hello,";
    joined += " World.";
    Check(joined, refs::kStringHello, 221);

    char buffer[64];
    std::strcpy(buffer, "Formatted text");
    CZPK_String formatted;
    // By printf rules %f and %lf both take a double and print six decimals: 0.25 gives 0.250000
    // and 0.0001 gives 0.000100.
    formatted.Format("%s: int=%d, float=%f, double=%lf", buffer, 10, 0.25, 0.0001);
    Check(formatted, refs::kStringFormatted, 242);

    // Room is reserved before the pointer is taken, since a later growth could move the buffer.
    // The 43 characters and their terminator need 44 of the 260.
    work.PreAllocate(260);
    char* p = work.GetBuffer();
    // Each terminator is overwritten by the next character, so the buffer is terminated after
    // every pass. The last pass writes index 42 and puts the terminator at 43.
    for (int i = 0; i < source.Length(); ++i) {
        p[i] = source[i];
        p[i + 1] = '\0';
    }
    // The loop wrote through the raw pointer and not through the string's methods, so Compress
    // comes before the digest is taken.
    work.Compress();
    Check(work, refs::kStringFox, 261);

    work = "1245896440";
    // The value lies below 2147483647, so it fits a 32-bit int.
    if (work.GetInt() != 1245896440) {
        VUZ::Output.TestOut("Test failed: GetInt conversion return value incorrect.");
        VUZ::Output.TestOut("Values: %s, %d", "1245896440", work.GetInt());
    }
    work = "1.245896440";
    // An exact comparison is possible because both spellings denote the same decimal number. A
    // parser that went through single precision would fail it.
    if (work.GetDouble() != 1.24589644) {
        VUZ::Output.TestOut("Test failed: GetFloat conversion return value incorrect.");
        VUZ::Output.TestOut("Values: %s, %f", "1.245896440", work.GetDouble());
    }
    // The explicit string object is needed: a bare literal + 23 would be pointer arithmetic, and a
    // literal + double would not compile.
    work = CZPK_String("An integer number is = ") + 23;
    Check(work, refs::kStringInteger, 289);
    work = CZPK_String("A double precision number is = ") + 23.012345678901;
    Check(work, refs::kStringDouble, 295);

    work = source;
    // The rebuilt sentence must match the digest of the unquoted source, so reading words has to
    // drop the quotation marks.
    work.Replace("brown fox", "\"brown fox\"");
    CZPK_String word;
    CZPK_String sentence;
    // The loop ends only because >> takes the word it reads off the front of work.
    while (work.Length() != 0) {
        work >> word;
        sentence += word + " ";
    }
    sentence.TrimWhiteSpace_Trailing();
    Check(sentence, refs::kStringFox, 319);

    work = "one two three";
    CZPK_String first, second, third;
    // The chain works because >> gives back the string being read, so each step takes the next
    // word.
    work >> first >> second >> third;
    Check(first, refs::kStringOne, 332);
    Check(second, refs::kStringTwo, 336);
    Check(third, refs::kStringThree, 340);

    // Each of the eight separators stands exactly once between two words, which gives nine tokens.
    // If one were not recognised, two words would stay joined and the count would be eight.
    VUZ::CZPK_Array<CZPK_String> tokens =
        CZPK_String("The,quick;brown fox-jumped:over\tthe*lazy&dog").Tokenise(CZPK_String(",; -:\t*&"));
    for (int i = 0; i < tokens.Count(); ++i)
        VUZ::Output.DebugOut("%s", tokens[i].GetString());
    VUZ::TestAssert(tokens.Count() == 9, "tokens.Count() == 9", kName);
    // Leaves before the checks below can index past the end of a shorter array.
    if (tokens.Count() != 9)
        return;
    VUZ::TestAssert(tokens[0] == "The", "tokens[0] == \"The\"", kName);
    VUZ::TestAssert(tokens[1] == "quick", "tokens[1] == \"quick\"", kName);
    VUZ::TestAssert(tokens[2] == "brown", "tokens[2] == \"brown\"", kName);
    VUZ::TestAssert(tokens[3] == "fox", "tokens[3] == \"fox\"", kName);
    VUZ::TestAssert(tokens[4] == "jumped", "tokens[4] == \"jumped\"", kName);
    VUZ::TestAssert(tokens[5] == "over", "tokens[5] == \"over\"", kName);
    VUZ::TestAssert(tokens[6] == "the", "tokens[6] == \"the\"", kName);
    VUZ::TestAssert(tokens[7] == "lazy", "tokens[7] == \"lazy\"", kName);
    VUZ::TestAssert(tokens[8] == "dog", "tokens[8] == \"dog\"", kName);
}
