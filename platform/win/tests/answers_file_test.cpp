// The answers file (--answers FILE): its lines become the answers of the boxes in order; a FIFO,
// a device, a folder or a file over 1 MB is refused at once, before a line is taken.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/Constants.h"
#include "platform/win/win_dialogs.h"
#include "platform/win/win_test.h"

namespace answers_file_test {
namespace {

namespace fs = std::filesystem;
namespace pw = platform::win;
namespace pt = platform::test;

struct AnswersFile : ::testing::Test {
    fs::path folder;
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) / ("answers_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        pt::ClearAnswers();
    }
    void TearDown() override
    {
        pt::ClearAnswers();
        fs::remove_all(folder);
    }
    // A file of one line of n bytes, its end included.
    std::string Line(const char* name, std::size_t n) const
    {
        std::string text(n, 'x');
        text.back() = '\n';
        return Write(name, text);
    }
    std::string Write(const char* name, const std::string& text) const
    {
        const fs::path p = folder / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
};

TEST_F(AnswersFile, LinesAnswerTheBoxesInOrder)
{
    ASSERT_TRUE(pt::LoadAnswers(Write("answers.txt", "No\r\nYes\nCancel").c_str()));
    EXPECT_EQ(pw::MessageBoxA(nullptr, "q", "c", pw::MB_YESNO), pw::IDNO);
    EXPECT_EQ(pw::MessageBoxA(nullptr, "q", "c", pw::MB_YESNO), pw::IDYES);
    EXPECT_EQ(pw::MessageBoxA(nullptr, "q", "c", pw::MB_OKCANCEL), pw::IDCANCEL);
    // Exactly the largest size still loads.
    EXPECT_TRUE(pt::LoadAnswers(Line("largest.txt", pt::kLargestAnswersFile).c_str()));
}

TEST_F(AnswersFile, WhatIsNoRegularFileOrTooLargeIsRefusedBeforeALine)
{
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "zero");
    struct Row {
        std::string path;
        std::string said;
    };
    const std::string large = Line("large.txt", pt::kLargestAnswersFile + 1);
    const Row rows[] = {
        {fifo, fifo + " is not a regular file (a FIFO)"},
        {(folder / "zero").string(), (folder / "zero").string() + " is not a regular file (a device)"},
        {folder.string(), folder.string() + " is not a regular file (a folder)"},
        {large, large + " is too large (1048577 bytes, at most 1048576)"},
        {(folder / "missing").string(), "cannot read " + (folder / "missing").string() + ": No such file or directory"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        std::string why;
        EXPECT_FALSE(pt::LoadAnswers(r.path.c_str(), &why));
        EXPECT_EQ(why, r.said);
    }
    // Nothing was queued: the box takes its default.
    pt::PushAnswer("Yes");
    EXPECT_EQ(pw::MessageBoxA(nullptr, "q", "c", pw::MB_YESNO), pw::IDYES);
}

} // namespace
} // namespace answers_file_test
