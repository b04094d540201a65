// CZPK_String, as tables of edge cases.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Exception.h"

using namespace VUZ;

namespace {

// Copies by Length and not up to the first NUL, so embedded NULs take part in comparisons. A null
// buffer is replaced by an empty text because std::string must not be built from a null pointer.
std::string S(const CZPK_String& s)
{
    return std::string(s.GetBuffer() ? s.GetBuffer() : "", static_cast<std::size_t>(s.Length()));
}

// The reason starts as ZPK_UNHANDLED, so a test that expects another reason also fails when
// nothing was thrown and need not check the flag.
struct Caught {
    bool thrown = false;
    EZPKExceptionReason reason = ZPK_UNHANDLED;
    std::string text;
};

// Handles only CZPK_Exception; another exception type passes through and fails the test. The
// message is copied because the exception object ends with the handler.
Caught Catch(const std::function<void()>& f)
{
    Caught c;
    try {
        f();
    } catch (const CZPK_Exception& e) {
        c.thrown = true;
        c.reason = e.GetReasonCode();
        c.text = e.what();
    }
    return c;
}

// Cuts the message at the first " IN ". Without that mark find returns npos and the whole text
// comes back, which makes a failed comparison readable.
std::string FunctionOf(const Caught& c) { return c.text.substr(0, c.text.find(" IN ")); }

} // namespace

TEST(String, Construction)
{
    struct Row {
        CZPK_String value;
        const char* text;
    };
    // A null pointer counts as an empty text. Doubles lose their trailing zeros but keep the
    // decimal point, so 100.0 becomes "100." and differs from the integer form "100".
    const Row rows[] = {
        {CZPK_String(), ""},           {CZPK_String(static_cast<const char*>(nullptr)), ""},
        {CZPK_String("abc"), "abc"},   {CZPK_String(42), "42"},
        {CZPK_String(-7), "-7"},       {CZPK_String(100.0), "100."},
        {CZPK_String(0.125), "0.125"}, {CZPK_String(-3.0), "-3."},
        {CZPK_String(2.5), "2.5"},     {CZPK_String(1.0), "1."},
        {CZPK_String(0.0), "0."},      {CZPK_String(123456789L), "123456789"},
        {CZPK_String(7u), "7"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(S(r.value), r.text);
    CZPK_String a("x");
    a = 5;
    EXPECT_EQ(S(a), "5");
    a = 0.5;
    EXPECT_EQ(S(a), "0.5");
    a = "text";
    EXPECT_EQ(S(a), "text");
    // Set must both change the text and return a value that carries the new text.
    const CZPK_String r = a.Set("set");
    EXPECT_EQ(S(r), "set");
    EXPECT_EQ(S(a), "set");
    // A copy has to be independent: appending to b must not show up in a.
    CZPK_String b(a);
    b += "!";
    EXPECT_EQ(S(a), "set");
    EXPECT_EQ(S(b), "set!");
}

TEST(String, TerminatedView)
{
    CZPK_String s;
    EXPECT_STREQ(s.GetString(), "");
    // Growing one character at a time drives the text through the block growth in operator+=,
    // where the room for the terminator could be lost.
    for (int i = 0; i < 101; ++i)
        s += "a";
    ASSERT_GT(s.GetCapacity(), s.Length()); // the terminator's slot is kept by every change
    const char* view = s;
    EXPECT_EQ(std::strlen(view), 101u);
    EXPECT_EQ(s.Length(), 101);
    s.Remove(0, 99);
    EXPECT_STREQ(s.GetString(), "aa");
    // The source pointer lies inside the buffer being replaced, so the assignment must not discard
    // or overwrite those characters before reading them. Starting one past the front of "aa"
    // leaves "a".
    s = s.GetString() + 1; // assignment from its own characters
    EXPECT_STREQ(s.GetString(), "a");
}

TEST(String, EveryChangeLeavesTheTextTerminated)
{
    // Each case gets a fresh text of 101 characters and changes it by one kind of operation, so a
    // missing terminator is traced to the operation by its name.
    struct Case {
        const char* name;
        std::function<void(CZPK_String&)> change;
    };
    const Case cases[] = {
        {"append to a full block",
         [](CZPK_String& s) {
             // Brings the length to 351, so the text has to grow again after the starting 101
             // characters.
             for (int i = 0; i < 250; ++i)
                 s += "b";
         }},
        {"insert", [](CZPK_String& s) { s.Insert(1, CZPK_String("xyz")); }},
        {"remove the tail", [](CZPK_String& s) { s.Remove(2, s.Length() - 2); }},
        {"remove the head", [](CZPK_String& s) { s.Remove(0, 2); }},
        {"format", [](CZPK_String& s) { s.Format("%d-%s", 42, "x"); }},
        {"assign", [](CZPK_String& s) { s = "other"; }},
        {"replace", [](CZPK_String& s) { s.Replace("a", "bcd"); }},
        {"trim",
         [](CZPK_String& s) {
             s = "  pad  ";
             s.TrimWhiteSpace();
         }},
        {"pad", [](CZPK_String& s) { s.Padding_Back(300, "-"); }},
        {"clear", [](CZPK_String& s) { s.Clear(); }},
        {"pre-allocate", [](CZPK_String& s) { s.PreAllocate(7); }},
        {"copy",
         [](CZPK_String& s) {
             const CZPK_String c(s);
             s = c + "!";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZPK_String s;
        for (int i = 0; i < 101; ++i)
            s += "a";
        c.change(s);
        // Reading through a const reference checks that the terminator is already in place after
        // the change, not added by the reader.
        const char* view = static_cast<const CZPK_String&>(s).GetString();
        // For an empty text the view may point elsewhere, so just its terminator is checked.
        if (s.Length() > 0) {
            EXPECT_EQ(view, s.GetBuffer()); // the characters themselves, no copy
        }
        EXPECT_EQ(view[s.Length()], '\0');
        // Less or equal, because a text may hold NULs of its own: after PreAllocate(7) strlen
        // gives 0 while Length gives 7.
        EXPECT_LE(std::strlen(view), static_cast<std::size_t>(s.Length()));
    }
}

TEST(String, TwoThreadsReadOneTextAtOnce)
{
    // A text that fills its block, the case where a reader that wrote would grow it.
    for (int round = 0; round < 200; ++round) {
        // Built anew in each round, so both threads begin with a text that nobody has viewed yet.
        CZPK_String s;
        for (int i = 0; i < 101; ++i)
            s += "a";
        const CZPK_String& shared = s;
        // Both threads may count a mismatch at once, so the counter is atomic. It is checked on
        // the main thread after the joins.
        std::atomic<int> wrong{0};
        auto read = [&] {
            for (int k = 0; k < 20; ++k)
                if (std::strlen(shared.GetString()) != 101u)
                    ++wrong;
        };
        std::thread a(read), b(read);
        // Both threads must end before s goes out of scope, since they hold references to it.
        a.join();
        b.join();
        ASSERT_EQ(wrong.load(), 0) << round;
    }
}

TEST(String, PreAllocateAndCompress)
{
    CZPK_String s("abc");
    // PreAllocate sets the length, not just the capacity, and fills the text with NULs. That lets
    // a caller write into the buffer and then call Compress to cut at the first NUL: "hi" in five
    // characters ends with length 2.
    s.PreAllocate(5);
    EXPECT_EQ(s.Length(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.GetBuffer()[i], '\0');
    std::memcpy(s.GetBuffer(), "hi", 2);
    s.Compress();
    EXPECT_EQ(S(s), "hi");
    s.PreAllocate(0);
    EXPECT_EQ(s.Length(), 0);
    // A negative size acts like zero.
    s.PreAllocate(-3);
    EXPECT_EQ(s.Length(), 0);
    CZPK_String n;
    n.PreAllocate(4);
    n.Compress();
    EXPECT_EQ(n.Length(), 0);
    // Compress looks for a NUL within the length; the terminator behind the text does not count.
    // Without one it throws, and the text must stay as it was.
    CZPK_String none("xyz");
    const Caught c = Catch([&] { none.Compress(); });
    EXPECT_EQ(c.reason, ZPK_INVALID_OPERATION);
    // rfind with position 0 tests for a prefix. The expected text stops at the @ mark, so what
    // follows it up to the message is not pinned down.
    EXPECT_EQ(
        c.text.rfind("Param name - CZPK_String Location - VUZ::CZPK_String::Compress IN Containers/VUZ_String @ ", 0),
        0u)
        << c.text;
    EXPECT_NE(c.text.find(" Message - No NULL character foundGeneral Exception: Invalid Operation!"),
              std::string::npos);
    EXPECT_EQ(S(none), "xyz");
    // The constructor with a length keeps the NUL in the middle, which Compress then takes as the
    // end.
    CZPK_String withNul("a\0b", 3);
    EXPECT_EQ(withNul.Length(), 3);
    withNul.Compress();
    EXPECT_EQ(S(withNul), "a");
}

TEST(String, Comparison)
{
    struct Row {
        const char* a;
        const char* b;
        bool equal;
        bool equalNoCase;
    };
    // The operator ^= is used here as equality without regard to case, not as an assignment, so
    // the rows carry one result for it and one for ==.
    const Row rows[] = {
        {"Abc", "aBC", false, true}, {"abc", "abc", true, true}, {"abc", "abcd", false, false},
        {"", "", true, true},        {"a", "", false, false},    {"ABC1", "abc1", false, true},
    };
    for (const Row& r : rows) {
        const CZPK_String a(r.a), b(r.b);
        EXPECT_EQ(a == b, r.equal) << r.a << " " << r.b;
        EXPECT_EQ(a == r.b, r.equal);
        EXPECT_EQ(a != b, !r.equal);
        EXPECT_EQ(a ^= b, r.equalNoCase);
        EXPECT_EQ(a ^= r.b, r.equalNoCase);
        EXPECT_EQ(S(a), r.a); // ^= changes neither side
        EXPECT_EQ(S(b), r.b);
    }
    // Equality covers the full length: a comparison that stopped at the NUL would call these two
    // equal.
    const char nul[] = {'a', '\0', 'b'};
    EXPECT_FALSE(CZPK_String(nul, 3) == CZPK_String("a"));
}

TEST(String, Concatenation)
{
    const CZPK_String a("x");
    EXPECT_EQ(S(a + CZPK_String("y")), "xy");
    EXPECT_EQ(S(a + "z"), "xz");
    EXPECT_EQ(S(a + 3), "x3");
    EXPECT_EQ(S(a + 1.5), "x1.5");
    EXPECT_EQ(S("pre" + a), "prex");
    CZPK_String b("b");
    // The appended text is the one being extended, so growth must not lose the source before it is
    // copied.
    b += b;
    EXPECT_EQ(S(b), "bb");
    b += 7;
    b += 0.25;
    b += "!";
    EXPECT_EQ(S(b), "bb70.25!");
    CZPK_String big;
    for (int i = 0; i < 1000; ++i)
        big += "0123456789";
    EXPECT_EQ(big.Length(), 10000);
}

TEST(String, CaseAndClasses)
{
    CZPK_String s("MiXeD 1");
    // GetLower and GetUpper return changed copies, while ToLower and ToUpper work in place.
    EXPECT_EQ(S(s.GetLower()), "mixed 1");
    EXPECT_EQ(S(s.GetUpper()), "MIXED 1");
    EXPECT_EQ(S(s), "MiXeD 1");
    s.ToLower();
    EXPECT_EQ(S(s), "mixed 1");
    s.ToUpper();
    EXPECT_EQ(S(s), "MIXED 1");
    struct Row {
        const char* text;
        bool alpha, alnum, numeric;
    };
    // An empty text passes all three tests, since no character breaks them. A sign, a decimal
    // point or a space fails them all, so IsNumeric accepts plain digits and not numbers in
    // general.
    const Row rows[] = {
        {"", true, true, true},       {"abc", true, true, false},  {"abc1", false, true, false},
        {"123", false, true, true},   {"-1", false, false, false}, {"1.5", false, false, false},
        {"a b", false, false, false},
    };
    for (const Row& r : rows) {
        const CZPK_String t(r.text);
        EXPECT_EQ(t.IsAlpha(), r.alpha) << r.text;
        EXPECT_EQ(t.IsAlphaNumeric(), r.alnum) << r.text;
        EXPECT_EQ(t.IsNumeric(), r.numeric) << r.text;
    }
}

TEST(String, Find)
{
    const CZPK_String s("abcabc");
    struct Row {
        const char* sub;
        int start;
        int pos;
    };
    // Positions count from the start of the text and not from the search start: "bc" sought from 2
    // is found at 4. A start equal to the length is allowed and matches only an empty text.
    const Row rows[] = {
        {"bc", 0, 1}, {"bc", 2, 4}, {"bc", 5, -1}, {"", 3, 3},    {"abcabcd", 0, -1},
        {"x", 0, -1}, {"c", 6, -1}, {"", 6, 6},    {"abc", 3, 3},
    };
    for (const Row& r : rows)
        EXPECT_EQ(s.Find(CZPK_String(r.sub), r.start), r.pos) << r.sub << " " << r.start;
    // The first values outside the valid starts 0 to 6 throw, whereas a text that is not found
    // gives -1.
    for (int bad : {-1, 7}) {
        const Caught c = Catch([&] { (void)s.Find(CZPK_String("a"), bad); });
        EXPECT_EQ(c.reason, ZPK_INDEX_OUT_OF_RANGE) << bad;
        EXPECT_EQ(FunctionOf(c), "VUZ::CZPK_String::Find");
    }
    EXPECT_EQ(s.FindReverse(CZPK_String("abc")), 3);
    EXPECT_EQ(s.FindReverse(CZPK_String("a")), 3);
    // An empty text matches as late as possible, at the end, so the result is the length.
    EXPECT_EQ(s.FindReverse(CZPK_String("")), 6);
    EXPECT_EQ(s.FindReverse(CZPK_String("q")), -1);
    EXPECT_EQ(s.FindReverse(CZPK_String("abcabcabc")), -1);
}

TEST(String, InsertRemoveReplace)
{
    CZPK_String s("ace");
    // The positions refer to the text as it stands at each call: "ace" becomes "abce", and
    // inserting at 3 then gives "abcde".
    s.Insert(1, 'b');
    s.Insert(3, CZPK_String("d"));
    EXPECT_EQ(S(s), "abcde");
    s.Remove(1, 3);
    EXPECT_EQ(S(s), "ae");
    // The text is now "ae". Position 5 lies past its end, and removing 2 characters from index 1
    // would need 3.
    EXPECT_EQ(Catch([&] { s.Insert(5, 'x'); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(Catch([&] { s.Remove(1, 2); }).reason, ZPK_INDEX_OUT_OF_RANGE);

    struct Row {
        const char* text;
        const char* old;
        const char* with;
        int count;
        const char* result;
    };
    // The search goes on behind each inserted text and does not look into it; otherwise "a"
    // replaced by "aa" would never end. An empty search text replaces nothing and returns 0.
    const Row rows[] = {
        {"aaa", "a", "aa", 3, "aaaaaa"}, {"a-b-c", "-", "", 2, "abc"}, {"abc", "x", "y", 0, "abc"},
        {"abc", "", "y", 0, "abc"},      {"abab", "ab", "b", 2, "bb"}, {"", "a", "b", 0, ""},
        {"xx", "x", "xyx", 2, "xyxxyx"},
    };
    for (const Row& r : rows) {
        CZPK_String t(r.text);
        EXPECT_EQ(t.Replace(CZPK_String(r.old), CZPK_String(r.with)), r.count) << r.text;
        EXPECT_EQ(S(t), r.result) << r.text;
    }
    CZPK_String self("abc");
    // The text is its own search pattern, so the pattern must survive while the text is rewritten.
    EXPECT_EQ(self.Replace(self, CZPK_String("z")), 1);
    EXPECT_EQ(S(self), "z");
    CZPK_String rm("a,b,,c");
    // This overload removes each occurrence of a text and returns how many there were, not how
    // many characters.
    EXPECT_EQ(rm.Remove(CZPK_String(",")), 3);
    EXPECT_EQ(S(rm), "abc");
    EXPECT_EQ(rm.Remove(CZPK_String("")), 0);
}

TEST(String, Extraction)
{
    const CZPK_String s("dir/sub/file.txt");
    struct Row {
        std::function<CZPK_String()> f;
        const char* result;
    };
    // Extract takes a start and a count, and a count of -1 yields an empty text even from position
    // 99. The flag of the other calls says whether the separator stays in the result. If the
    // separator is absent, the whole text comes back.
    const Row rows[] = {
        {[&] { return s.Extract(4, 3); }, "sub"},
        {[&] { return s.Extract(0, 0); }, ""},
        {[&] { return s.Extract(99, -1); }, ""},
        {[&] { return s.Extract(12, 4); }, ".txt"},
        {[&] { return s.Extract_UptoFirst(CZPK_String("/"), false); }, "dir"},
        {[&] { return s.Extract_UptoFirst(CZPK_String("/"), true); }, "dir/"},
        {[&] { return s.Extract_UptoLast(CZPK_String("/"), false); }, "dir/sub"},
        {[&] { return s.Extract_UptoLast(CZPK_String("/"), true); }, "dir/sub/"},
        {[&] { return s.Extract_AfterFirst(CZPK_String("/"), false); }, "sub/file.txt"},
        {[&] { return s.Extract_AfterFirst(CZPK_String("/"), true); }, "/sub/file.txt"},
        {[&] { return s.Extract_AfterLast(CZPK_String("/"), false); }, "file.txt"},
        {[&] { return s.Extract_AfterLast(CZPK_String("/"), true); }, "/file.txt"},
        {[&] { return s.Extract_UptoFirst(CZPK_String("#"), false); }, "dir/sub/file.txt"},
        {[&] { return s.Extract_AfterLast(CZPK_String("#"), true); }, "dir/sub/file.txt"},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(S(rows[i].f()), rows[i].result) << i;
    // The text has 16 characters: 13 + 4 runs one past the end, -1 lies before the start and 16 is
    // the end itself. The error is raised by the character array's index operator, so that is the
    // function named in the message.
    for (auto bad : {std::pair{13, 4}, std::pair{-1, 2}, std::pair{16, 1}}) {
        const Caught c = Catch([&] { (void)s.Extract(bad.first, bad.second); });
        EXPECT_EQ(c.reason, ZPK_INDEX_OUT_OF_RANGE) << bad.first;
        EXPECT_EQ(FunctionOf(c), "VUZ::CZPK_Array<char>::operator []");
        EXPECT_NE(c.text.find(" IN VUZ_Base/Containers/Array/VUZ_Array @ "), std::string::npos);
    }
}

TEST(String, TrimAndPad)
{
    // The trim calls return the number of characters removed. Blanks between words stay.
    CZPK_String t(" \t a b \t");
    EXPECT_EQ(t.TrimWhiteSpace_Leading(), 3);
    EXPECT_EQ(S(t), "a b \t");
    EXPECT_EQ(t.TrimWhiteSpace_Trailing(), 2);
    EXPECT_EQ(S(t), "a b");
    CZPK_String u("  x  ");
    EXPECT_EQ(u.TrimWhiteSpace(), 4);
    EXPECT_EQ(S(u), "x");
    CZPK_String blank("   ");
    EXPECT_EQ(blank.TrimWhiteSpace(), 3);
    EXPECT_EQ(blank.Length(), 0);
    CZPK_String nl("\nx");
    // A newline is not trimmed, unlike a space or a tab.
    EXPECT_EQ(nl.TrimWhiteSpace_Leading(), 0);

    struct Row {
        const char* text;
        int n;
        const char* pad;
        bool front;
        int result;
        const char* after;
    };
    // The number is the length to reach, and the result is the count of characters added. The pad
    // repeats outwards from the text and is cut at the far end: "ab" before "x" to length 4 gives
    // "babx", after it "xaba". An empty pad or a text already long enough adds nothing.
    const Row rows[] = {
        {"7", 5, "0", true, 4, "00007"},  {"x", 4, "ab", true, 3, "babx"},  {"123", 2, "0", true, 0, "123"},
        {"7", 5, "0", false, 4, "70000"}, {"x", 4, "ab", false, 3, "xaba"}, {"123", 3, "0", false, 0, "123"},
        {"x", 4, "", true, 0, "x"},       {"x", 4, "", false, 0, "x"},      {"", 2, "-", true, 2, "--"},
    };
    for (const Row& r : rows) {
        CZPK_String s(r.text);
        const int got = r.front ? s.Padding_Front(r.n, CZPK_String(r.pad)) : s.Padding_Back(r.n, CZPK_String(r.pad));
        EXPECT_EQ(got, r.result) << r.text << " " << r.pad;
        EXPECT_EQ(S(s), r.after) << r.text << " " << r.pad;
    }
}

TEST(String, Tokens)
{
    // The argument is a set of separator characters, not one separator text. Empty pieces between
    // neighbouring separators are dropped, so just "a" and "b" remain.
    const CZPK_Array<CZPK_String> t = CZPK_String(",a,, b ,").Tokenise(CZPK_String(", "));
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(S(t[0]), "a");
    EXPECT_EQ(S(t[1]), "b");
    EXPECT_EQ(CZPK_String("").Tokenise(CZPK_String(",")).Count(), 0);
    const CZPK_Array<CZPK_String> whole = CZPK_String("abc").Tokenise(CZPK_String(""));
    ASSERT_EQ(whole.Count(), 1);
    EXPECT_EQ(S(whole[0]), "abc");

    // The operator takes the first word off the line and also removes the blanks after it, so the
    // next call starts at a word. Quotes hold a phrase together and are dropped.
    CZPK_String line("  \"two words\" rest");
    CZPK_String token("old");
    line >> token;
    EXPECT_EQ(S(token), "two words");
    EXPECT_EQ(S(line), "rest");
    line >> token;
    EXPECT_EQ(S(token), "rest");
    EXPECT_EQ(line.Length(), 0);
    CZPK_String plain("one  two");
    plain >> token;
    EXPECT_EQ(S(token), "one");
    EXPECT_EQ(S(plain), "two");
    // Without a closing quote the rest of the line becomes the token.
    CZPK_String open("\"unclosed text");
    open >> token;
    EXPECT_EQ(S(token), "unclosed text");
    EXPECT_EQ(open.Length(), 0);
    // A line of blanks has no word to take, so the call throws. The token is emptied before that
    // and does not keep the value of the previous call.
    CZPK_String blanks("  \t ");
    const Caught c = Catch([&] { blanks >> token; });
    EXPECT_EQ(c.reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(FunctionOf(c), "VUZ::CZPK_Array<char>::operator []");
    EXPECT_EQ(token.Length(), 0);
}

TEST(String, LinesAndFiles)
{
    // The third line is longer than one read accepts: GetLine keeps 4095 of its 5000 characters.
    std::istringstream in("first line\nsecond\n" + std::string(5000, 'x') + "\n");
    CZPK_String s;
    s.GetLine(in);
    EXPECT_EQ(S(s), "first line");
    s.GetLine(in);
    EXPECT_EQ(S(s), "second");
    s.GetLine(in);
    EXPECT_EQ(s.Length(), 4095);

    const std::string path = ::testing::TempDir() + "vuz_string_test.txt";
    // The flag true starts the file afresh, false appends to it, so the two writes give "abcdef".
    CZPK_String("abc").WriteToFile(CZPK_String(path.c_str()), true);
    CZPK_String("def").WriteToFile(CZPK_String(path.c_str()), false);
    {
        // Binary mode compares the exact bytes, and the block closes the stream before the file is
        // written again or removed.
        std::ifstream f(path, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(content, "abcdef");
    }
    CZPK_String("new").WriteToFile(CZPK_String(path.c_str()), true);
    {
        std::ifstream f(path, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(content, "new");
    }
    std::remove(path.c_str());
    CZPK_String("x").WriteToFile(CZPK_String("/nonexistent-dir/for/sure/file.txt"), true); // skipped
}

TEST(String, NumbersAndFormat)
{
    struct Row {
        const char* text;
        int i;
        double d;
    };
    // Conversion skips leading blanks and stops at the first character that does not fit, giving 0
    // if nothing fits. The integer form therefore reads "1e3" as 1, the double form as 1000.
    const Row rows[] = {{"  42abc", 42, 42.0}, {"-3.5", -3, -3.5}, {"x1", 0, 0.0}, {"", 0, 0.0}, {"1e3", 1, 1000.0}};
    for (const Row& r : rows) {
        const CZPK_String s(r.text);
        EXPECT_EQ(s.GetInt(), r.i) << r.text;
        EXPECT_EQ(s.GetDouble(), r.d) << r.text;
    }
    CZPK_String f("old");
    f.Format("%d-%s-%.2f", 5, "x", 1.5);
    EXPECT_EQ(S(f), "5-x-1.50");
    // The 3000 characters and two brackets show that long output is not cut off.
    const std::string big(3000, 'q');
    f.Format("[%s]", big.c_str());
    EXPECT_EQ(f.Length(), 3002);
    // The argument points into the buffer that receives the result, so the new text must be
    // complete before the old one is overwritten.
    f.Format("%s%s", f.GetString(), "!"); // its own text as an argument
    EXPECT_EQ(f.Length(), 3003);
    EXPECT_EQ(S(f).back(), '!');
    f.Format("%s", "");
    EXPECT_EQ(f.Length(), 0);
}

TEST(String, DoublesPrintSeventeenSignificantDigits)
{
    // Digits before the point use up the same budget: 12.3 has two, which leaves 15 decimals and
    // shows the rounding of the binary value. Trailing zeros are then dropped, but the point
    // stays.
    const std::pair<double, const char*> rows[] = {
        {23.012345678901, "23.012345678900999"}, // not the exact expansion 23.0123456789009994
        {1184182266.0, "1184182266."},
        {12.3, "12.300000000000001"},
        {-1234.5, "-1234.5"},
        {1e20, "100000000000000000000."},
        {0.0001, "0.0001"}, // below 1 the 16 decimals end first
        {0.0, "0."},
    };
    for (const auto& [value, text] : rows)
        EXPECT_EQ(S(CZPK_String(value)), text) << value;
}

TEST(String, IndexOutsideTheText)
{
    CZPK_String s("ab");
    // Index 2 equals the length; the terminator is stored there but is not part of the indexable
    // text.
    const Caught c = Catch([&] { (void)s[2]; });
    EXPECT_EQ(c.reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(FunctionOf(c), "VUZ::CZPK_Array<char>::operator []");
}

TEST(String, ArraysOfStrings)
{
    CZPK_Array<CZPK_String> a;
    for (int i = 0; i < 250; ++i)
        a.PushBack(CZPK_String(i));
    // Inserting at the front shifts the numbers up by one, so Remove(1, 10) drops "0" to "9" and
    // leaves "10" at index 1.
    a.Insert(0, CZPK_String("first"));
    a.Remove(1, 10);
    EXPECT_EQ(S(a[0]), "first");
    EXPECT_EQ(S(a[1]), "10");
    // Copying the array must copy its strings too, or the change to b would appear in a.
    CZPK_Array<CZPK_String> b(a);
    b[0] = "changed";
    EXPECT_EQ(S(a[0]), "first");
    EXPECT_EQ(S(a.Back()), "249");
}
