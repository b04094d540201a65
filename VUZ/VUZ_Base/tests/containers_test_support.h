// Shared helpers of the container tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace vuz_test {

struct Caught {
    bool thrown = false;
    VUZ::EZPKExceptionReason reason = VUZ::ZPK_UNHANDLED;
    std::string text;
};

// Only CZPK_Exception is turned into a result; other exceptions pass through to the test
// framework. If f returns normally, thrown stays false and text stays empty.
inline Caught CatchVUZ(const std::function<void()>& f)
{
    Caught c;
    try {
        f();
    } catch (const VUZ::CZPK_Exception& e) {
        c.thrown = true;
        c.reason = e.GetReasonCode();
        c.text = e.what();
    }
    return c;
}

// The function name that the location text of an exception starts with.
inline std::string FunctionOf(const Caught& c)
{
    const auto at = c.text.find(" IN ");
    return at == std::string::npos ? std::string() : c.text.substr(0, at);
}

// The source file named by the location text.
inline std::string FileOf(const Caught& c)
{
    const auto in = c.text.find(" IN ");
    const auto at = c.text.find(" @ ");
    if (in == std::string::npos || at == std::string::npos)
        return {};
    // The 4 skips " IN ". In "F IN P @ 7" the marks are at 1 and 6, so one character is taken from
    // position 5: "P".
    return c.text.substr(in + 4, at - in - 4);
}

// The line named by the location text.
inline long LineOf(const Caught& c)
{
    const auto at = c.text.find(" @ ");
    // std::stol stops at the first character after the digits, so the padding and the stamp that
    // follow do no harm.
    return at == std::string::npos ? -1 : std::stol(c.text.substr(at + 3));
}

template <class T>
std::vector<T> Elements(const VUZ::CZPK_Array_Base<T>& a)
{
    std::vector<T> v;
    for (int i = 0; i < a.Count(); ++i)
        v.push_back(a[i]);
    return v;
}

template <class T>
void Fill(VUZ::CZPK_Array_Base<T>& a, const std::vector<T>& v)
{
    // Reset also puts the memory step back to 100, so a step set before Fill is lost.
    a.Reset();
    for (const T& x : v)
        a.PushBack(x);
}

} // namespace vuz_test

// Runs the statement once and checks that it threw, with which reason, and the whole text before "
// IN ". For exceptions with a parameter name that text includes the "Param name - ... Location - "
// part. A comma outside parentheses in the statement would split it into two macro arguments.
#define EXPECT_VUZ_THROW(stmt, code, function)                                   \
    do {                                                                         \
        const auto c_ = ::vuz_test::CatchVUZ([&] { stmt; });                     \
        EXPECT_TRUE(c_.thrown) << #stmt;                                         \
        EXPECT_EQ(c_.reason, (code)) << c_.text;                                 \
        EXPECT_EQ(::vuz_test::FunctionOf(c_), std::string(function)) << c_.text; \
    } while (0)
