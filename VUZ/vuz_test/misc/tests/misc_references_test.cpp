// The facts behind the miscellaneous tests' reference digests: what each checked operation gives,
// and that each constant is the library's digest of that expected result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Containers/VUZ_Time.h"
#include "VUZ/Solvers/VUZ_LinearSystem.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Queue.h"
#include "VUZ/vuz_test/misc/Misc_References.h"
#include "VUZ/vuz_test/misc/QueueTest_Words.h"

namespace {

namespace refs = vuz_refs::misc;

// Hashes through the library's own string class, so the result is comparable with the constants.
// The characters are copied into the returned std::string before the local string goes away.
std::string MiscDigest(const char* text)
{
    VUZ::CZPK_String s(text);
    return s.GetCRC().ToString().GetString();
}

// Pairs a digest held by the tests with the readable text it must come from.
struct MiscExpected {
    const char* constant;
    const char* text;
};

// The string test's expected texts, one row per distinct text (equal texts share a constant).
const MiscExpected kMiscStringTexts[] = {
    {refs::kStringFox, "the quick brown fox jumps over the lazy dog"},
    {refs::kStringRemoved, "the quick  fox jumps over the lazy dog"},
    {refs::kStringRed, "the quick red fox jumps over the lazy dog"},
    {refs::kStringGrumpy, "the quick red fox jumps over the grumpy dog"},
    {refs::kStringPiglet, "the quick red fox jumps over the grumpy piglet"},
    {refs::kStringArticle, "a quick red fox jumps over a grumpy piglet"},
    {refs::kStringQuicker, "a quicker red fox jumps over a grumpy piglet"},
    {refs::kStringPig, "a quicker red fox jumps over a grumpy pig"},
    {refs::kStringClassPath, "CZPK::CPointSet"},
    {refs::kStringSpace, "CZPK"},
    {refs::kStringSpaceKept, "CZPK::"},
    {refs::kStringClassPathKept, "CZPK::CPointSet::"},
    {refs::kStringAfterFirst, "CPointSet::Function1()"},
    {refs::kStringAfterFirstKept, "::CPointSet::Function1()"},
    {refs::kStringFunction, "Function1()"},
    {refs::kStringFunctionKept, "::Function1()"},
    {refs::kStringUpper, "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG"},
    {refs::kStringTrailingBlanks, "Hello, World.  \t\t"},
    {refs::kStringHello, "Hello, World."},
    {refs::kStringFormatted, "Formatted text: int=10, float=0.250000, double=0.000100"},
    {refs::kStringInteger, "An integer number is = 23"},
    {refs::kStringDouble, "A double precision number is = 23.012345678900999"},
    {refs::kStringOne, "one"},
    {refs::kStringTwo, "two"},
    {refs::kStringThree, "three"},
};

constexpr const char* kMiscQueueText = "The quick brown fox jumps over the lazy dog.";
// The two literals join without a separator, so the two blanks after "july" come from the end of
// the first. Each blank and trailing point counts towards the digest.
constexpr const char* kMiscTimeText = "6 31 19 11 3 7 2007 191 0 Wednesday WEDNESDAY wednesday July JULY july  "
                                      "11/7/2007 7/11/2007 2007-07-11 1184182266. 1234567891. 1234567891. 583:04:00:25";

} // namespace

TEST(MiscReferences, StringConstantsAreTheDigestsOfTheExpectedTexts)
{
    std::vector<std::string> seen;
    for (const MiscExpected& e : kMiscStringTexts) {
        EXPECT_EQ(MiscDigest(e.text), e.constant) << e.text;
        // Compared before the row's own constant is added, so a row never matches itself; a hit
        // means two rows share a constant.
        for (const std::string& s : seen)
            EXPECT_NE(s, e.constant) << e.text;
        seen.emplace_back(e.constant);
    }
}

TEST(MiscReferences, StringOperationsGiveTheExpectedTexts)
{
    using VUZ::CZPK_String;
    const CZPK_String source("the quick brown fox jumps over the lazy dog");
    CZPK_String work(source);
    // Gives 10, and the same position serves both the removal and the insertion. Removing five
    // characters leaves two blanks side by side, and "red" then goes between them.
    const int position = work.Find("brown", 0);
    work.Remove(position, 5);
    EXPECT_EQ(std::string(work.GetString()), "the quick  fox jumps over the lazy dog");
    work.Insert(position, CZPK_String("red"));
    work.Replace("lazy", "grumpy");
    work.Replace("dog", "piglet");
    // Replaces both occurrences, at the start and before "grumpy".
    work.Replace("the", "a");
    // The replacement contains the search text, so Replace must move past what it has just
    // inserted; the expected text has "quicker" once.
    work.Replace("quick", "quicker");
    EXPECT_EQ(std::string(work.GetString()), "a quicker red fox jumps over a grumpy piglet");
    // Skips the three letters of "pig" and removes the "let" after them.
    work.Remove(work.FindReverse("piglet") + 3, 3);
    EXPECT_EQ(MiscDigest(work.GetString()), refs::kStringPig);

    work = "CZPK::CPointSet::Function1()";
    // "CZPK::CPointSet" is 4 + 2 + 9 = 15 characters long, so both extractions must stop just
    // before the last separator. The flag false leaves the separator out, while true below keeps
    // it.
    EXPECT_EQ(std::string(work.Extract(0, 15).GetString()), work.Extract_UptoLast("::", false).GetString());
    EXPECT_EQ(MiscDigest(work.Extract_AfterFirst("::", true).GetString()), refs::kStringAfterFirstKept);

    // The appended number shows 15 decimals, which exposes the nearest double: 23.012345678901
    // reads as 23.012345678900999.
    work = CZPK_String("A double precision number is = ") + 23.012345678901;
    EXPECT_EQ(MiscDigest(work.GetString()), refs::kStringDouble);
    work = "1245896440";
    EXPECT_EQ(work.GetInt(), 1245896440);
    work = "1.245896440";
    EXPECT_EQ(work.GetDouble(), 1.24589644);

    work = source;
    work.Replace("brown fox", "\"brown fox\"");
    CZPK_String word, sentence;
    // Each >> takes a word off the front of work, which ends the loop once the string is empty.
    // The quotes must be dropped on the way, because the rejoined sentence has to match the
    // unquoted text.
    while (work.Length() != 0) {
        work >> word;
        sentence += word + " ";
    }
    // The loop adds a blank after each word, so the last one has to go before hashing.
    sentence.TrimWhiteSpace_Trailing();
    EXPECT_EQ(MiscDigest(sentence.GetString()), refs::kStringFox);

    // Each character of the argument is a separator in its own right. The text uses all eight
    // once, which gives nine tokens.
    const VUZ::CZPK_Array<CZPK_String> tokens =
        CZPK_String("The,quick;brown fox-jumped:over\tthe*lazy&dog").Tokenise(CZPK_String(",; -:\t*&"));
    const char* words[] = {"The", "quick", "brown", "fox", "jumped", "over", "the", "lazy", "dog"};
    ASSERT_EQ(tokens.Count(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(tokens[i] == words[i]) << i;
}

TEST(MiscReferences, QueueJoinsItsWordsInPushOrder)
{
    VUZ::CZPK_Queue<VUZ::CZPK_String> queue;
    vuz_queuetest::PushWords(queue);
    const VUZ::CZPK_String text = vuz_queuetest::JoinAndEmpty(queue);
    EXPECT_EQ(std::string(text.GetString()), kMiscQueueText);
    EXPECT_EQ(queue.Count(), 0);
    // Hashes the expected literal, not the queue's output, so the constant is tied to a text that
    // can be read here.
    EXPECT_EQ(MiscDigest(kMiscQueueText), refs::kQueueTest_000);
}

TEST(MiscReferences, TimeTextsAndSpan)
{
    // The arguments are second, minute, hour, day, month and year: 19:31:06 on 11 July 2007. The
    // tick count below is that time read as UTC.
    const VUZ::CZPK_Time t1(6, 31, 19, 11, 7, 2007);
    EXPECT_EQ(t1.GetTickCount(), 1184182266);
    EXPECT_EQ(t1.GetDayOfWeek(), 3);
    // Counted from zero: 181 days from January to June plus 10 gives 191 for 11 July. The weekday
    // also starts at zero, with Sunday, so 3 is Wednesday.
    EXPECT_EQ(t1.GetDayOfYear(), 191);
    EXPECT_EQ(t1.GetDaylightSaving(), 0);
    EXPECT_EQ(t1.GetDaylightSavingText().Length(), 0);
    EXPECT_EQ(std::string(t1.GetDateYMD().GetString()), "2007-07-11");
    EXPECT_EQ(std::string(t1.GetDateMDY().GetString()), "7/11/2007");
    EXPECT_EQ(std::string(t1.GetDateDMY().GetString()), "11/7/2007");
    VUZ::CZPK_Time t2;
    t2.SetTime(1234567891);
    EXPECT_EQ(t2.UpdateTickCount(), 1234567891);
    EXPECT_EQ(std::string(VUZ::CZPK_String(static_cast<double>(t2.GetTickCount())).GetString()), "1234567891.");
    // The difference is 50385625 seconds: 583 days leave 14425, which is 4 hours and 25 seconds.
    // Swapping the operands gives the same text, so the span carries no sign.
    EXPECT_EQ(std::string(VUZ::CZPK_TimeSpan(t1, t2).GetString().GetString()), "583:04:00:25");
    EXPECT_EQ(std::string(VUZ::CZPK_TimeSpan(t2, t1).GetString().GetString()), "583:04:00:25");
    EXPECT_EQ(MiscDigest(kMiscTimeText), refs::kTimeTest_000);
}

TEST(MiscReferences, SubdivisionValues)
{
    // Five intervals have six ends, both limits included. The values are whole numbers, so exact
    // comparison is fine.
    VUZ::CZPK_Array<double> values = VUZ::CInterpolate::SubDivide(0.0, 10.0, 5);
    const double expected[] = {0, 2, 4, 6, 8, 10};
    ASSERT_EQ(values.Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(values[i], expected[i]) << i;
    // Built from the expected values, so the digest check does not depend on what SubDivide
    // returned.
    VUZ::CZPK_Array<double> table(6, expected);
    EXPECT_EQ(std::string(table.GetCRC().ToString().GetString()), refs::kInterpolateTest_000);
}
