// Multicast events: order, removal, snapshots during a call and exceptions of handlers.
#include "platform/dotnet/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace dotnet_event_test {
namespace {

using platform::dotnet::Event;

TEST(DotnetEvent, HandlersRunInOrderOfAdditionWithTheArguments)
{
    Event<int, bool> e;
    std::string seen;
    e.Add([&](int n, bool b) { seen += "a" + std::to_string(n) + (b ? "T" : "F"); });
    e.Add([&](int n, bool) { seen += "b" + std::to_string(n); });
    // The first handler adds "a7T"; the second ignores the flag and adds "b7".
    e(7, true);
    EXPECT_EQ(seen, "a7Tb7");
}

TEST(DotnetEvent, EmptyEventDoesNothingAndEmptyHandlerIsNotAdded)
{
    Event<> e;
    EXPECT_FALSE(e);
    e();
    EXPECT_EQ(e.Add(nullptr), 0u);
    EXPECT_FALSE(e.IsSet());
}

TEST(DotnetEvent, RemoveTakesOutOnlyThatHandlerOnce)
{
    Event<> e;
    std::string seen;
    const auto a = e.Add([&] { seen += "a"; });
    const auto b = e.Add([&] { seen += "b"; });
    e.Add([&] { seen += "c"; });
    EXPECT_NE(a, b);
    EXPECT_TRUE(e.Remove(b));
    EXPECT_FALSE(e.Remove(b));
    // Tokens count up from 1, so 0 matches no handler.
    EXPECT_FALSE(e.Remove(0));
    e();
    EXPECT_EQ(seen, "ac");
    EXPECT_EQ(e.Count(), 2u);
}

TEST(DotnetEvent, ChangesDuringACallCountFromTheNextCall)
{
    Event<> e;
    int added = 0;
    Event<>::Token self = 0;
    // The handler captures self by reference because its token is known only after Add returns.
    // The first call's snapshot holds this handler alone: it removes itself and adds the counter,
    // which only the second call reaches, giving 1. The snapshot also keeps the running handler
    // alive after its removal.
    self = e.Add([&] {
        e.Remove(self);
        e.Add([&] { ++added; });
    });
    e();
    EXPECT_EQ(added, 0);
    e();
    EXPECT_EQ(added, 1);
}

TEST(DotnetEvent, HandlerExceptionStopsTheCallAndReachesTheCaller)
{
    Event<int> e;
    int after = 0;
    e.Add([](int) { throw std::runtime_error("handler"); });
    e.Add([&](int) { ++after; });
    // The throw leaves the loop before the second handler's turn, so after stays 0.
    EXPECT_THROW(e(1), std::runtime_error);
    EXPECT_EQ(after, 0);
}

} // namespace
} // namespace dotnet_event_test
