#include <gtest/gtest.h>

#include <thread>

#include "platform/com/com_init.h"
#include "platform/win/win_event.h"

namespace com = platform::com;

TEST(ComStartUp, CountsPerThreadAndInjectedFailures)
{
    EXPECT_EQ(com::CoInitialize(nullptr), com::S_OK);
    EXPECT_EQ(com::CoInitialize(nullptr), com::S_FALSE);
    com::CoUninitialize();
    EXPECT_EQ(com::InitCount(), 1);

    int other = -1;
    std::thread([&] { other = com::InitCount(); }).join();
    EXPECT_EQ(other, 0);

    platform::test::FailNextCoInitialize(com::E_FAIL);
    EXPECT_EQ(com::CoInitializeEx(nullptr, com::COINIT_APARTMENTTHREADED), com::E_FAIL);
    EXPECT_EQ(com::InitCount(), 1);
    com::CoUninitialize();
    com::CoUninitialize(); // nothing left to balance
    EXPECT_EQ(com::InitCount(), 0);

    // The worker threads' form forwards to the same count.
    platform::win::CoInitialize(nullptr);
    EXPECT_EQ(com::InitCount(), 1);
    platform::win::CoUninitialize();
    EXPECT_EQ(com::InitCount(), 0);
}

TEST(ComStartUp, SecurityOncePerProcess)
{
    platform::test::ResetCoSecurity();
    platform::test::FailNextCoInitializeSecurity(com::E_FAIL);
    EXPECT_EQ(com::CoInitializeSecurity(nullptr, -1, com::RPC_C_AUTHN_LEVEL_DEFAULT, com::RPC_C_IMP_LEVEL_IMPERSONATE,
                                        com::EOAC_NONE),
              com::E_FAIL);
    EXPECT_EQ(com::CoInitializeSecurity(nullptr, -1, 0, 3, 0), com::S_OK);
    EXPECT_EQ(com::CoInitializeSecurity(nullptr, -1, 0, 3, 0), com::RPC_E_TOO_LATE);
}
