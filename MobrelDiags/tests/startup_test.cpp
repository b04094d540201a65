/*
 * Checks what the program takes in from outside its code: mode switches from the command line,
 * settings from an ini file and texts by their id. The switch cases go through a helper that
 * builds an argument list, runs the parser and returns the global flags it leaves behind. The ini
 * tests share a fixture that writes a new file before each test and calls the static readers on
 * it. They check both the returned flag and the target, because a failed read has to leave the
 * caller's default in place. The range test also opens the program's log, where the warnings go,
 * and closes it again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/ModeSwitches.h"
#include "MobrelDiags/StringTable.h"
#include "MobrelDiags/Threads/ThreadLogFile.h"
#include "diags_fixture.h"

namespace {

namespace fs = std::filesystem;

// The program's name comes last with a default, so that one row can put a switch there and show
// that the first argument is not parsed.
struct SwitchCase {
    std::vector<std::string> args; // after the program's name
    unsigned flags;
    const char* program = "MobrelDiags";
};

unsigned ParseSwitchCase(const SwitchCase& c)
{
    std::vector<std::string> words{c.program};
    words.insert(words.end(), c.args.begin(), c.args.end());
    // The pointers lead into the strings of words, so that vector has to be complete first;
    // growing it afterwards would leave them dangling. The list has no closing null entry, and the
    // parser must go by the count.
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    ParseModeSwitches(static_cast<int>(argv.size()), argv.data());
    return ModeFlags;
}

TEST(DiagsModeSwitches, TableOfArguments)
{
    // The rows fix the rules: a leading slash is needed, letter case does not matter and a slash
    // inside the word is dropped. "/dezida2" sets 0x2 without 0x1, and two switches add up to 0x3.
    const SwitchCase cases[] = {
        {{"/DEZIDA"}, 0x1},
        {{"dezida"}, 0},
        {{"/dez/ida"}, 0x1},
        {{"/dezida2"}, 0x2},
        {{"/dezida", "/DeZiDa2"}, 0x3},
        {{}, 0, "/dezida"},
        {{"/other", "-dezida"}, 0},
    };
    for (const SwitchCase& c : cases)
        EXPECT_EQ(ParseSwitchCase(c), c.flags) << (c.args.empty() ? c.program : c.args[0]);
    // Both flags are set by hand, so a parse that only added flags would still show 0x3 after the
    // unknown switch.
    ModeFlags = 0x3;
    ParseSwitchCase({{"/x"}, 0});
    EXPECT_EQ(ModeFlags, 0u) << "every parse starts from no flags";
}

class DiagsIniReaders : public diags_test::DiagsFolders {
protected:
    void SetUp() override
    {
        DiagsFolders::SetUp();
        ini = (work / "MobrelDiags.ini").string();
        // Several values are awkward on purpose of the tests: a number with a letter behind it, a
        // point that starts with a comma, one with a single comma, and a text of 300 characters,
        // longer than the reader's buffer.
        diags_test::WriteWhole(ini, "[S]\nEmpty=\nName=abc\nYes=yes\nTrue=TRUE\nNum=42x\nD=2.5\n"
                                    "P=1.5,2,-3\nLead=,1,2\nTwo=1,2\nLong=" +
                                        std::string(300, 'a') + "\n");
    }
    // What the reader answers for the key of section S, and what it leaves in a target that held start.
    template <class T>
    std::pair<bool, T> Read(bool (*reader)(const char*, const char*, T&, const std::string&), const char* key,
                            T start) const
    {
        // The reader writes into this method's own copy of start, so the pair shows whether the
        // target was changed or left alone.
        const bool found = reader("S", key, start, ini);
        return {found, start};
    }
    std::string ini;
};

TEST_F(DiagsIniReaders, MissingAndEmptyValuesLeaveTargetsAlone)
{
    EXPECT_FALSE(CDiagsApp::IniKeyExists("S", "Empty", ini));
    EXPECT_FALSE(CDiagsApp::IniKeyExists("S", "Absent", ini));
    EXPECT_TRUE(CDiagsApp::IniKeyExists("S", "Name", ini));

    std::string text = "keep";
    EXPECT_FALSE(CDiagsApp::ReadIniString("S", "Empty", text, ini));
    EXPECT_EQ(text, "keep");
    // This overload tells an empty key from an absent one. Empty counts as found: the text is
    // cleared and missing is set. Absent returns false and touches neither.
    bool missing = false;
    EXPECT_TRUE(CDiagsApp::ReadIniString("S", "Empty", text, missing, ini));
    EXPECT_TRUE(missing);
    EXPECT_EQ(text, "");
    missing = false;
    text = "keep";
    EXPECT_FALSE(CDiagsApp::ReadIniString("S", "Absent", text, missing, ini));
    EXPECT_FALSE(missing);
    EXPECT_EQ(text, "keep");

    EXPECT_EQ(Read(CDiagsApp::ReadIniInt, "Empty", 7), std::pair(false, 7));
    EXPECT_EQ(Read(CDiagsApp::ReadIniDouble, "Absent", 9.0), std::pair(false, 9.0));
}

TEST_F(DiagsIniReaders, ValuesAreConverted)
{
    // The target starts as true, so the false in the result must have been written by the reader.
    EXPECT_EQ(Read(CDiagsApp::ReadIniBool, "Yes", true), std::pair(true, false)) << "only \"true\" is true";
    EXPECT_EQ(Read(CDiagsApp::ReadIniBool, "True", false), std::pair(true, true));
    // The digits are read up to the first character that does not belong to the number, so "42x"
    // is 42.
    EXPECT_EQ(Read(CDiagsApp::ReadIniInt, "Num", 0), std::pair(true, 42));
    EXPECT_EQ(Read(CDiagsApp::ReadIniDouble, "D", 0.0), std::pair(true, 2.5));
    std::string text;
    EXPECT_TRUE(CDiagsApp::ReadIniString("S", "Long", text, ini));
    // One of the 260 places is taken by the closing zero. The cut text still counts as found.
    EXPECT_EQ(text.size(), 259u) << "the 260-character buffer";
}

TEST_F(DiagsIniReaders, IntegersOutOfRangeKeepTheDefaultWithAWarning)
{
    // Here warned also stands for a failed read. 4294967326 is 2^32 + 30, which would wrap to 30,
    // and the next rows lie one step outside and exactly on the limits. "abc" is no range error:
    // it is read as 0 and replaces the 7.
    struct Row {
        const char* text;
        int value;
        bool warned;
    };
    // 7 is the caller's default: a value outside the range leaves it, never wrapped (to 30, say).
    const Row rows[] = {
        {"4294967326", 7, true},
        {"-4294967326", 7, true},
        {"2147483648", 7, true},
        {"-2147483649", 7, true},
        {"99999999999999999999999", 7, true},
        {"2147483647", INT_MAX, false},
        {"-2147483648", INT_MIN, false},
        {"30", 30, false},
        {"abc", 0, false},
    };
    const fs::path logFile = work / "Log.txt";
    LogOpenRequest open{logFile.string(), 0, false, nullptr};
    TheApp().log = std::make_unique<CLogWriter>(open);
    for (const Row& r : rows) {
        diags_test::WriteWhole(ini, std::string("[S]\nN=") + r.text + "\n");
        int n = 7;
        EXPECT_EQ(CDiagsApp::ReadIniInt("S", "N", n, ini), !r.warned) << r.text;
        EXPECT_EQ(n, r.value) << r.text;
        TheApp().log->Flush();
        const std::string log = diags_test::ReadWhole(logFile);
        // The log grows from row to row, so the search text carries the row's own number. The "N="
        // in front keeps 2147483648 from being found inside a warning about the negative number.
        const std::string warning = "N=" + std::string(r.text) + " in section [S] of " + ini +
                                    " is outside the integer range; the default is used";
        EXPECT_EQ(log.find(warning) != std::string::npos, r.warned) << r.text << "\n" << log;
    }
    // The application object outlives the test, so the log is closed here, before the fixture
    // deals with the folder it lies in.
    TheApp().log.reset();
}

TEST_F(DiagsIniReaders, PointsNeedTwoCommasAfterAFirstCharacter)
{
    CMaPoint p(7, 8, 9);
    EXPECT_TRUE(CDiagsApp::ReadIniPoint("S", "P", p, ini));
    EXPECT_EQ(p.x(), 1.5);
    EXPECT_EQ(p.y(), 2.0);
    EXPECT_EQ(p.z(), -3.0);
    // "Lead" has two commas but nothing before the first, and "Two" has only one comma. Both are
    // refused as a whole, with no coordinate taken over.
    for (const char* key : {"Lead", "Two", "Empty", "Absent"}) {
        CMaPoint q(7, 8, 9);
        EXPECT_FALSE(CDiagsApp::ReadIniPoint("S", key, q, ini)) << key;
        EXPECT_EQ(q.x(), 7.0) << key;
        double v[3] = {4, 5, 6};
        EXPECT_FALSE(CDiagsApp::ReadIniVector("S", key, v, ini)) << key;
        EXPECT_EQ(v[0], 4.0) << key;
    }
}

TEST(DiagsStringTable, TextsByIdAndUnknownIdsEmpty)
{
    EXPECT_EQ(LoadDiagString(1208), "Tavimore® Mobrel™ System Diagnostic™ (v1.8.3)");
    EXPECT_EQ(LoadDiagString(1211), "Diagnostic Test has completed");
    // The cut is counted in bytes, not characters: signs such as ® and ™ take more than one each
    // in UTF-8.
    EXPECT_EQ(LoadDiagString(1210).substr(0, 24), LoadDiagString(1203).substr(0, 24));
    EXPECT_TRUE(LoadDiagString(4242).empty());
}

} // namespace
