// Shared helpers of the data-structure and entity tests: exception capture and output capture.
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace entity_test {

using vuz_test::Catch;
using vuz_test::OutputCapture;
using vuz_test::Thrown;

// Counts how often an owner's callback runs.
struct Counter : VUZ::ICallBack_Void {
    int* count;
    explicit Counter(int* c) : count(c) {}
    void Invoke() override { ++*count; }
};

} // namespace entity_test
