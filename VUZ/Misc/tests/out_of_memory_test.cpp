// With the memory used up (ulimit -v, in a child process), the library's refusal of an allocation
// reaches its caller as an exception, also where the exception's own words can no longer be
// allocated: never a fault from two failures calling each other until the stack runs out.
#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Exception.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <new>

namespace out_of_memory_test {
namespace {

// 0: a CZPK_Exception of an allocation failure; 1: std::bad_alloc; 2: nothing failed; 3: other.
[[noreturn]] void UseUpMemoryThenMakeAString()
{
    const rlimit limit{std::size_t(256) << 20, std::size_t(256) << 20};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        _exit(4);
    const std::string line(300, 'x'); // longer than a string holds in itself
    // Every block there is, from large to the smallest, kept: then even a short string fails.
    for (std::size_t block = std::size_t(1) << 24; block >= 8; block /= 2)
        while (void* kept = std::malloc(block))
            asm volatile("" : : "r"(kept) : "memory"); // kept: the loop is no dead code
    try {
        VUZ::CZPK_String text(line.c_str());
        _exit(2);
    } catch (const VUZ::CZPK_Exception& e) {
        _exit(e.GetReasonCode() == VUZ::ZPK_ALLOCATION_FAILURE ? 0 : 3);
    } catch (const std::bad_alloc&) {
        _exit(1);
    } catch (...) {
        _exit(3);
    }
}

TEST(OutOfMemory, AFailedAllocationIsThrownEvenWhenItsWordsCannotBeAllocated)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory takes no address-space limit";
#else
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
        UseUpMemoryThenMakeAString();
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    const int code = WEXITSTATUS(status);
    EXPECT_TRUE(code == 0 || code == 1) << "exit code " << code;
#endif
}

} // namespace
} // namespace out_of_memory_test
