// Tables of named cases that each run some code: every case runs under its name, and a watched
// count (registrations, listed entities...) reads the same after it as before, so that a case that
// leaves something behind is named.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace suite_testing {

struct NamedCase {
    const char* name;
    std::function<void()> run;
};

// count() gives what a case must leave as it found it; left says what a case left behind.
template <class Count>
void RunCasesLeavingCount(const std::vector<NamedCase>& cases, Count count, const char* left)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = count();
        c.run();
        EXPECT_EQ(count(), before) << left;
    }
}

} // namespace suite_testing
