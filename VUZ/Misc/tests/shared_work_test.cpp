#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_FaultTranslator.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Allocation.h"
#include "VUZ/Misc/VUZ_SharedWork.h"
#include "testing/one_processor.h"

using namespace VUZ;

namespace shared_work_test {

// Both parts mark that they ended; the helper's part waits for the caller's to start, so that
// a throw of the caller's part still finds the helper running.
struct Parts {
    std::atomic<bool> hereStarted{false};
    std::atomic<bool> hereEnded{false};
    std::atomic<bool> besideEnded{false};
};

volatile int g_sharedZero = 0;

void SharedPass(Parts& parts, bool besideThrows, bool hereThrows)
{
    VUZ_FRAME_BEGIN("VUZ::Test::SharedPass")
    RunBeside(
        [&] {
            while (!parts.hereStarted.load())
                std::this_thread::yield();
            parts.besideEnded = true;
            if (besideThrows)
                throw std::runtime_error("beside");
        },
        [&] {
            parts.hereStarted = true;
            parts.hereEnded = true;
            if (hereThrows)
                throw std::runtime_error("here");
        });
    VUZ_FRAME_END
}

using namespace shared_work_test;

// A throw of either part leaves the call as a library failure once both parts have ended, the
// caller's part's first as the parts run one after the other would throw.
TEST(SharedWork, AThrowOfEitherPartLeavesOnceBothHaveEnded)
{
    struct Case {
        bool besideThrows, hereThrows;
        const char* text;
    };
    const Case cases[] = {
        {false, false, nullptr}, {true, false, "beside"}, {false, true, "here"}, {true, true, "here"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "beside throws " << c.besideThrows << ", here throws " << c.hereThrows);
        Parts parts;
        std::string caught;
        try {
            SharedPass(parts, c.besideThrows, c.hereThrows);
        } catch (const CZPK_Exception& e) {
            EXPECT_EQ(e.GetReasonCode(), ZPK_STD_EXCEPTION);
            caught = e.what();
        }
        EXPECT_TRUE(parts.hereEnded);
        EXPECT_TRUE(parts.besideEnded);
        if (c.text)
            EXPECT_NE(caught.find(c.text), std::string::npos) << caught;
        else
            EXPECT_EQ(caught, "");
    }
}

// A division by zero on the helper thread is thrown there as on a caller that translates faults,
// and reaches the caller's frame as the library's failure.
TEST(SharedWorkFaultTest, ADivisionByZeroOnTheHelperReachesTheCaller)
{
    ASSERT_TRUE(IsFaultTranslationEnabled());
    bool helperTranslated = false;
    EZPKExceptionReason reason = ZPK_UNHANDLED;
    try {
        VUZ_FRAME_BEGIN("VUZ::Test::SharedDivision")
        RunBeside(
            [&] {
                helperTranslated = IsFaultTranslationEnabled();
                volatile int r = 1 / g_sharedZero;
                (void)r;
            },
            [] {});
        VUZ_FRAME_END
    } catch (const CZPK_Exception& e) {
        reason = e.GetReasonCode();
    }
    EXPECT_TRUE(helperTranslated);
    EXPECT_EQ(reason, ZPK_DIVISION_BY_ZERO);
}

// A throw of any of several parts leaves the call as a library failure once every part has ended,
// the lowest part's first; each part runs once.
TEST(SharedWork, AThrowOfAnyOfSeveralPartsLeavesOnceAllHaveEnded)
{
    constexpr int kParts = 4;
    struct Case {
        unsigned throwing; // a bit a part
        const char* text;
    };
    const Case cases[] = {{0u, nullptr}, {0b1000u, "part 3"}, {0b0110u, "part 1"}, {0b1111u, "part 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "throwing parts " << c.throwing);
        std::atomic<int> runs[kParts] = {};
        std::string caught;
        try {
            VUZ_FRAME_BEGIN("VUZ::Test::SharedParts")
            RunParts(kParts, [&](int k) {
                ++runs[k];
                if (c.throwing >> k & 1u)
                    throw std::runtime_error("part " + std::to_string(k));
            });
            VUZ_FRAME_END
        } catch (const CZPK_Exception& e) {
            EXPECT_EQ(e.GetReasonCode(), ZPK_STD_EXCEPTION);
            caught = e.what();
        }
        for (int k = 0; k < kParts; ++k)
            EXPECT_EQ(runs[k].load(), 1) << "part " << k;
        if (c.text)
            EXPECT_NE(caught.find(c.text), std::string::npos) << caught;
        else
            EXPECT_EQ(caught, "");
    }
}

// A pass is shared into one part a processor, at most eight and each of about the minimum
// length, never into fewer than two; not at all below the minimum or on one processor.
TEST(SharedWork, PartsFollowTheLengthAndTheProcessors)
{
    constexpr long long kMinimum = 1000;
    {
        const vuz_test::OneProcessor one;
        ASSERT_TRUE(one.Held());
        EXPECT_EQ(WorkParts(1000000, kMinimum), 1);
    }
    const int usable = UsableProcessors();
    EXPECT_EQ(WorkParts(kMinimum - 1, kMinimum), 1);
    if (usable < 2)
        return;
    EXPECT_EQ(WorkParts(kMinimum, kMinimum), 2);
    EXPECT_EQ(WorkParts(3 * kMinimum, kMinimum), std::min(usable, 3));
    EXPECT_EQ(WorkParts(100 * kMinimum, kMinimum), std::min(usable, 8));
    const vuz_test::HeldProcessors two(2);
    ASSERT_TRUE(two.Held());
    EXPECT_EQ(WorkParts(100 * kMinimum, kMinimum), 2);
}

namespace prefault_test {

// A block filled while the helpers fault its pages in from the other end ends as filled: what was
// written before they started, and what is written while they run, whatever reaches a page first.
TEST(PrefaultBeside, FillingWhileTheHelpersFaultInKeepsEveryByte)
{
    constexpr std::size_t kWords = (std::size_t(96) << 20) / sizeof(std::uint64_t);
    struct Free {
        void operator()(std::uint64_t* p) const { vuz_del(p); }
    };
    std::unique_ptr<std::uint64_t, Free> block(
        static_cast<std::uint64_t*>(AllocateBlock(kWords * sizeof(std::uint64_t))));
    ASSERT_TRUE(block);
    std::uint64_t* words = block.get();
    const auto pattern = [](std::size_t i) { return i * 0x9E3779B97F4A7C15ull + 1; };
    // Written before: the last MiB, where the helpers begin, and a stretch in the middle.
    for (std::size_t i = kWords - (std::size_t(1) << 17); i < kWords; ++i)
        words[i] = pattern(i);
    for (std::size_t i = kWords / 2; i < kWords / 2 + 1000; ++i)
        words[i] = pattern(i);
    {
        const CPrefaultBeside prefault(
            {{words, kWords * sizeof(std::uint64_t) / 2}, {words + kWords / 2, kWords * sizeof(std::uint64_t) / 2}},
            std::size_t(1) << 20);
        for (std::size_t i = 0; i < kWords / 2; ++i)
            words[i] = pattern(i);
        for (std::size_t i = kWords / 2 + 1000; i < kWords - (std::size_t(1) << 17); ++i)
            words[i] = pattern(i);
    }
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < kWords; ++i)
        wrong += words[i] != pattern(i);
    EXPECT_EQ(wrong, 0u);
}

// Odd blocks: none, empty, unaligned and shorter than a page, and one that ends mid huge page.
TEST(PrefaultBeside, OddBlocksAreTakenAsTheyAre)
{
    std::vector<unsigned char> small(100, 7);
    std::unique_ptr<unsigned char[]> large(new unsigned char[(std::size_t(3) << 20) + 12345]);
    std::fill_n(large.get(), (std::size_t(3) << 20) + 12345, static_cast<unsigned char>(9));
    {
        const CPrefaultBeside prefault({{nullptr, 4096},
                                        {small.data(), 0},
                                        {small.data() + 3, 50},
                                        {large.get() + 1, (std::size_t(3) << 20) + 12000}},
                                       1);
    }
    EXPECT_EQ(std::count(small.begin(), small.end(), 7), 100);
    EXPECT_EQ(std::count(large.get(), large.get() + (std::size_t(3) << 20) + 12345, 9), (std::size_t(3) << 20) + 12345);
}

} // namespace prefault_test

} // namespace shared_work_test
