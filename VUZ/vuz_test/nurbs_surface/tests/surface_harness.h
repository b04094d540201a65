// The one application of the surface suites: a development machine, so the test rows exist. Every
// file of the suite takes it from here, since a process can start the application once.
#pragma once

#include "VUZ/Commands/tests/command_harness.h"

namespace surface_suite {

inline command_test::CommandHarness& Harness()
{
    static auto* h = new command_test::CommandHarness(true);
    return *h;
}

} // namespace surface_suite
