// Shared checks of the solver tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "VUZ/Misc/VUZ_Exception.h"

namespace solvers_test {

// Runs f, expects a CZPK_Exception of the reason whose text names the parameter and the message.
template <class F>
void ExpectFailure(F&& f, VUZ::EZPKExceptionReason reason, const std::string& parameter, const std::string& message)
{
    try {
        f();
        ADD_FAILURE() << "no exception";
    } catch (const VUZ::CZPK_Exception& e) {
        EXPECT_EQ(e.GetReasonCode(), reason);
        const std::string text = e.what();
        EXPECT_EQ(text.rfind("Param name - " + parameter + " Location - ", 0), 0u) << text;
        EXPECT_NE(text.find(" Message - " + message), std::string::npos) << text;
    }
}

template <class F>
void ExpectReason(F&& f, VUZ::EZPKExceptionReason reason)
{
    try {
        f();
        ADD_FAILURE() << "no exception";
    } catch (const VUZ::CZPK_Exception& e) {
        EXPECT_EQ(e.GetReasonCode(), reason) << e.what();
    }
}

} // namespace solvers_test
