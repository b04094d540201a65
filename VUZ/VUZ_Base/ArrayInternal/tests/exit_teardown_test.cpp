// Entities left alive in the model are deleted by their class lists during static destruction;
// their tracked arrays then deregister from range records that may already have been torn down.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

namespace {

using VUZ::CPoint3f;

// Runs the body in a child that then ends the way main's return does (static destructors
// included); the child's exit status, or -1 when it died of a signal.
template <class Body>
int ExitStatusAfter(Body body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        std::exit(0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ExitTeardown, EntitiesLeftAliveEndCleanly)
{
    const CPoint3f pts[3] = {CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 1, 0)};
    struct Case {
        const char* name;
        void (*make)(const CPoint3f*);
    };
    const Case cases[] = {
        {"one point set", [](const CPoint3f* p) { new VUZ::CPointSet(3, p); }},
        {"two point sets",
         [](const CPoint3f* p) {
             new VUZ::CPointSet(3, p);
             new VUZ::CPointSet(2, p + 1);
         }},
        {"point set and triangulation",
         [](const CPoint3f* p) {
             new VUZ::CPointSet(3, p);
             new VUZ::CTriangulation();
         }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExitStatusAfter([&] { c.make(pts); }), 0) << c.name;
}

} // namespace
