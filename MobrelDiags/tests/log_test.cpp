/*
 * Checks how log entries are formed and how they reach the disk. The format tests call the
 * formatting functions with the fixed stamp "T" and compare whole strings. The file tests pass
 * entries through a CLogWriter and read the file back after Flush or Close, since Write alone does
 * not promise that anything is on disk.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "MobrelDiags/Threads/ThreadLogFile.h"
#include "diags_fixture.h"

namespace {

using diags_test::ReadWhole;

TEST(DiagsLogFormat, BodiesEndInOneEmptyLine)
{
    EXPECT_EQ(FormatLogEntry("T", "A", ""), "[T] A:-\n\n");
    // A body with a line end and one without give the same entry: the missing end is added, an
    // existing one is not doubled.
    EXPECT_EQ(FormatLogEntry("T", "A", "x\n"), "[T] A:-\nx\n\n");
    EXPECT_EQ(FormatLogEntry("T", "A", "x"), "[T] A:-\nx\n\n");
    EXPECT_EQ(ToTextMode("a\nb\n"), "a\r\nb\r\n");
}

TEST(DiagsLogFormat, OneTextIsOneEntry)
{
    struct Row {
        std::string title, text, entry;
    };
    // Later lines are indented by two spaces, and a first line only if it starts with "[". "\r\n"
    // and a lone "\r" each count as one line end. Zero characters are written out as "\0", and a
    // title also has its line ends written out, so it stays on one line.
    const Row rows[] = {
        {"A", "x\n[12:00:00 01/01/2026] Passed:-\nforged",
         "[T] A:-\nx\n  [12:00:00 01/01/2026] Passed:-\n  forged\n\n"},
        {"A", "x\r\n[a\r[b\n", "[T] A:-\nx\n  [a\n  [b\n\n"},
        {"A", "\nafter an empty first line", "[T] A:-\n\n  after an empty first line\n\n"},
        {"A", "one\n\n[two", "[T] A:-\none\n  \n  [two\n\n"},
        {"A", "[12:00:00 01/01/2026] Passed:-", "[T] A:-\n  [12:00:00 01/01/2026] Passed:-\n\n"},
        {"A", std::string("cut\0[short", 10), "[T] A:-\ncut\\0[short\n\n"},
        {"A:-\n[T] B", "x", "[T] A:-\\n[T] B:-\nx\n\n"},
        {std::string("N\0\r", 3), "", "[T] N\\0\\r:-\n\n"},
    };
    for (const Row& r : rows) {
        const std::string entry = FormatLogEntry("T", r.title, r.text);
        EXPECT_EQ(entry, r.entry) << r.text;
        EXPECT_EQ(entry.find('\0'), std::string::npos);
        // Only the header line starts with "[".
        std::size_t headers = 0;
        // Visits the start of each line. After the last line end, at + 1 equals the size, which
        // compare accepts and finds unequal.
        for (std::size_t at = 0; at != std::string::npos; at = entry.find('\n', at + 1))
            headers += entry.compare(at == 0 ? 0 : at + 1, 1, "[") == 0;
        EXPECT_EQ(headers, 1u) << r.text;
    }
}

class DiagsLog : public diags_test::DiagsFolders {
protected:
    std::string Path() const { return (work / "Log.txt").string(); }
};

TEST_F(DiagsLog, FlushPutsEarlierEntriesOnDisk)
{
    // The 0 empties an existing file, where 1 would keep it. The true asks for the opening entry
    // that the pattern starts with.
    LogOpenRequest open{Path(), 0, true, nullptr};
    CLogWriter log(open);
    log.Write("Title", "body");
    log.Write("Empty", "");
    log.Flush();
    const std::string text = ReadWhole(Path());
    const std::regex shape(
        "\\[\\d\\d:\\d\\d:\\d\\d \\d\\d/\\d\\d/\\d{4}\\] Log File Opened:-\r\nFile=.*Log\\.txt\r\n\r\n"
        "\\[[^\\]]*\\] Title:-\r\nbody\r\n\r\n\\[[^\\]]*\\] Empty:-\r\n\r\n");
    EXPECT_TRUE(std::regex_match(text, shape)) << text;
}

TEST_F(DiagsLog, OpeningEmptiesOrKeeps)
{
    // The inner scope closes the first writer before the same file is opened again.
    diags_test::WriteWhole(Path(), "old\r\n");
    {
        LogOpenRequest keep{Path(), 1, false, nullptr};
        CLogWriter log(keep);
        log.Write("A", "");
        log.Flush();
        EXPECT_EQ(ReadWhole(Path()).rfind("old\r\n[", 0), 0u);
    }
    LogOpenRequest fresh{Path(), 0, false, nullptr};
    CLogWriter log(fresh);
    log.Flush();
    EXPECT_EQ(ReadWhole(Path()), "");
}

TEST_F(DiagsLog, EntriesOfManyThreadsStayWhole)
{
    LogOpenRequest open{Path(), 0, false, nullptr};
    CLogWriter log(open);
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t)
        writers.emplace_back([&log, t] {
            for (int i = 0; i < 100; ++i)
                log.Write("W" + std::to_string(t), "entry " + std::to_string(i) + "\nsecond line");
            // Flushes from several threads overlap with the others' writes.
            log.Flush();
        });
    for (std::thread& w : writers)
        w.join();
    log.Close();
    const std::string text = ReadWhole(Path());
    const std::regex entry("\\[[^\\]]*\\] W(\\d):-\r\nentry (\\d+)\r\n  second line\r\n\r\n");
    int count = 0;
    std::vector<int> next(8, 0);
    std::size_t end = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), entry), stop; it != stop; ++it) {
        // Each match must begin where the last one ended, so a torn or mixed entry shows up as a
        // gap.
        ASSERT_EQ(static_cast<std::size_t>(it->position()), end) << "entries follow one another";
        end = it->position() + it->length();
        const int t = std::stoi((*it)[1]);
        EXPECT_EQ(std::stoi((*it)[2]), next[t]++) << "one thread's entries keep their order";
        ++count;
    }
    EXPECT_EQ(count, 800);
    EXPECT_EQ(end, text.size());
}

TEST_F(DiagsLog, UnopenableFileLosesEntriesQuietly)
{
    // The parent folders do not exist and must not be created. Writing, flushing and closing still
    // have to return normally.
    LogOpenRequest open{(work / "no" / "such" / "Log.txt").string(), 0, false, nullptr};
    CLogWriter log(open);
    log.Write("A", "b");
    log.Flush();
    log.Close();
    log.Write("after close", "ignored");
    log.Flush();
    EXPECT_FALSE(std::filesystem::exists(work / "no"));
}

} // namespace
