// Files that a test program finds relative to its own place: the build compiles in their paths
// relative to the test program's folder (suite_test_relative_path in cmake/SuiteTests.cmake), never
// the checkout's own, so that clones of one commit share their objects.
#pragma once

#include <filesystem>
#include <string>

namespace suite_testing {

// The absolute path of RELATIVE, taken from the running test program's folder.
inline std::string BesideTest(const char* relative)
{
    return (std::filesystem::canonical("/proc/self/exe").parent_path() / relative).lexically_normal().string();
}

} // namespace suite_testing
