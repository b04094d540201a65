// Runs a test's body in a forked child, so that what it limits (file size, address space) or how
// it ends (killed mid-write, out of memory) cannot touch the test process; the child's wait status
// comes back.
#pragma once

#include <cerrno>
#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

namespace testing_child {

// Runs body in a child process; its wait status. The child never returns into the test.
template <class Body>
int InChild(Body body)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int code = body();
        _exit(code);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace testing_child
