#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/System/VUZ_Core.h"
#include "VUZ/Utils/VUZ_CrashHandler.h"
#include "VUZ/Utils/VUZ_Registry.h"
#include "VUZ/Utils/VUZ_SysUtils.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "platform/sys/process.h"
#include "platform/win/win_test.h"
#include "testing/output_capture.h"

using namespace VUZ;
namespace fs = std::filesystem;

namespace {

// A private folder for the test, named by an environment variable while it lives.
struct TempRoot {
    fs::path path;
    std::string variable;
    explicit TempRoot(const char* var) : variable(var)
    {
        path = fs::temp_directory_path() / ("vuz_sys_" + std::to_string(getpid()) + "_" + var);
        fs::remove_all(path);
        fs::create_directories(path);
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
        setenv(var, path.c_str(), 1);
    }
    ~TempRoot()
    {
        unsetenv(variable.c_str());
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// ---- identifiers, adapters, processes ----

TEST(SysUtils, IdentifierAndAdapterTexts)
{
    CSysUtils sys;
    const std::string id = sys.GetNewUUID().GetString();
    ASSERT_EQ(id.size(), 36u);
    EXPECT_NE(id, CSysUtils().GetNewUUID().GetString());

    struct Case {
        std::vector<platform::sys::Adapter> adapters;
        const char* text;
    };
    const Case cases[] = {
        {{{"eth0", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}}}, "001A2B3C4D5E"},
        {{{"eth0", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}}, {"wlan0", {0xFF, 0xEE, 0x0D, 0x0C, 0x0B, 0x0A}}},
         "001A2B3C4D5E,FFEE0D0C0B0A"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        platform::test::Adapters(c.adapters);
        EXPECT_STREQ(sys.GetAdapterAddresses().GetString(), c.text);
    }
    platform::test::RealAdapters();
}

TEST(SysUtils, RunProcessResults)
{
    CSysUtils sys;
    EXPECT_EQ(sys.RunProcess("/bin/sh -c \"exit 0\"", true, 0), 0u);
    EXPECT_EQ(sys.RunProcess("/bin/sh -c \"exit 3\"", true, 0), 3u);
    EXPECT_EQ(sys.RunProcess("/bin/sh -c \"exit 3\"", false, 0), 0u); // not waited for: started is all
    EXPECT_EQ(sys.RunProcess("", true, 0), 1u);
    EXPECT_EQ(sys.RunProcess("/no/such/program", true, 0), 1u);
    EXPECT_EQ(sys.RunProcess(nullptr, false, 0), 1u);
    // Waiting without a limit sees the end of a program that takes a moment.
    TempRoot root("VUZ_TEST_RUN");
    const std::string mark = (root.path / "ended").string();
    EXPECT_EQ(sys.RunProcess(("/bin/sh -c \"sleep 0.3; : > '" + mark + "'\"").c_str(), true, 0), 0u);
    EXPECT_TRUE(fs::exists(mark));
    // A longer program outlives the limit and keeps running, with nothing of ours held open.
    EXPECT_EQ(sys.RunProcess("/bin/sh -c \"exec sleep 30 </dev/null >/dev/null 2>&1\"", true, 2), 2u);
}

// ---- crash handler ----

namespace {

struct CrashFixture : ::testing::Test {
    TempRoot root{"VUZ_DUMP_ROOT"};
    std::string oldName = Info.GetCompName();
    vuz_test::OutputCapture out;
    void SetUp() override
    {
        platform::win::SYSTEMTIME t;
        t.wYear = 1999;
        t.wMonth = 12;
        t.wDay = 31;
        t.wHour = 23;
        t.wMinute = 59;
        t.wSecond = 59;
        platform::test::FixLocalTime(&t);
        Info.SetCompName("PC-1");
        SetGlobalHandlerType(0);
        SetExceptionString("");
    }
    void TearDown() override
    {
        platform::test::FixLocalTime(nullptr);
        Info.SetCompName(oldName.c_str());
        SetGlobalHandlerType(0);
    }
    fs::path Folder(const char* leaf) const { return root.path / "__vuz__" / "debug" / leaf; }
};

void Inner(const char* message)
{
    VUZ_FRAME_BEGIN("VUZ::Test::Inner")
    HandleException(message);
    VUZ_FRAME_END
}

void Outer(const char* message)
{
    VUZ_FRAME_BEGIN("VUZ::Test::Outer")
    Inner(message);
    VUZ_FRAME_END
}

} // namespace

TEST_F(CrashFixture, ReadmeHoldsTheMessageAndTheOpenCalls)
{
    const fs::path folder = Folder("PC-1_date_1999-12-31_time_23-59-59");
    SetGlobalHandlerType(1);
    {
        CDebug note("VUZ::Test::Note", DEBUG_CALL_STACK);
        note.IncludeDebugString("half-way through the margin");
        Outer("");
    }
    const std::string expected = "An access violation has occurred within the geometric modelling sub-system."
                                 "\n\n    Current call stack : VUZ::Test::Note -> VUZ::Test::Outer -> VUZ::Test::Inner";
    EXPECT_EQ(ReadFile(folder / "readme.txt"), expected + "\n");
    EXPECT_EQ(ReadFile(folder / "debug_strings.txt"), "half-way through the margin\n");
    // Type 1 keeps the text and shows nothing.
    EXPECT_EQ(GetExceptionString(), expected);
    EXPECT_TRUE(out.shown.empty());
    // Every folder on the way is private.
    for (const fs::path& p : {root.path / "__vuz__", root.path / "__vuz__" / "debug", folder}) {
        struct stat st {};
        ASSERT_EQ(stat(p.c_str(), &st), 0) << p;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
    }
}

TEST_F(CrashFixture, HandlerTypesShowKeepOrNeither)
{
    Outer("Prep surface lost");
    ASSERT_EQ(out.shown.size(), 1u);
    const std::string folder = Folder("PC-1_date_1999-12-31_time_23-59-59").string() + "/";
    EXPECT_EQ(out.shown[0], "Prep surface lost\n\n    Current call stack : VUZ::Test::Outer -> VUZ::Test::Inner"
                            "\n\nAll debugging information will be stored in folder " +
                                folder +
                                "\n\nPlease contact product support - press [ALT]+[PRINT SCRN] to copy this "
                                "message to the clipboard.");
    EXPECT_STREQ(GetExceptionString(), "");
    // A message with a format directive is shown as it stands.
    out.Clear();
    HandleException("100%s done");
    ASSERT_EQ(out.shown.size(), 1u);
    EXPECT_EQ(out.shown[0].rfind("100%s done\n\n", 0), 0u);

    out.Clear();
    SetGlobalHandlerType(7);
    HandleException("quiet");
    EXPECT_TRUE(out.shown.empty());
    EXPECT_STREQ(GetExceptionString(), "");
    EXPECT_TRUE(fs::exists(Folder("PC-1_date_1999-12-31_time_23-59-59") / "readme.txt"));
}

TEST_F(CrashFixture, ComputerNamesStayInsideTheDebugFolder)
{
    struct Case {
        const char* name;
        const char* leaf;
    };
    for (Case c : {Case{"a/../b", "a___b"}, Case{"..", "_"}, Case{"x\\y", "x_y"}, Case{"", "unknown"}}) {
        Info.SetCompName(c.name);
        SetGlobalHandlerType(1);
        HandleException("m");
        const fs::path folder = Folder((std::string(c.leaf) + "_date_1999-12-31_time_23-59-59").c_str());
        EXPECT_TRUE(fs::exists(folder / "readme.txt")) << c.name;
    }
    EXPECT_EQ(CrashFolderName("LAB4", 2011, 3, 7, 9, 5, 3), "LAB4_date_2011-03-07_time_09-05-03");
    // Nothing but the debug folders was made.
    int entries = 0;
    for (const auto& e : fs::recursive_directory_iterator(root.path))
        entries += e.is_directory() ? 1 : 0;
    EXPECT_EQ(entries, 2 + 4);
}

TEST_F(CrashFixture, RefusedDumpRootWritesNothingAndStillReports)
{
    // A dump root others may enter is not used.
    fs::permissions(root.path, fs::perms::all, fs::perm_options::replace);
    SetGlobalHandlerType(1);
    HandleException("m");
    EXPECT_FALSE(fs::exists(root.path / "__vuz__"));
    EXPECT_EQ(std::string(GetExceptionString()).rfind("m\n\n    Current call stack : ", 0), 0u);
    fs::permissions(root.path, fs::perms::owner_all, fs::perm_options::replace);
}

TEST(CrashNames, HostNameStandsInForAnUnsetComputerName)
{
    const char* old = std::getenv("COMPUTERNAME");
    const std::string saved = old ? old : "";
    unsetenv("COMPUTERNAME");
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_STREQ(CZPK_Info().GetCompName(), host);
    setenv("COMPUTERNAME", "LAB4", 1);
    EXPECT_STREQ(CZPK_Info().GetCompName(), "LAB4");
    if (old)
        setenv("COMPUTERNAME", saved.c_str(), 1);
    else
        unsetenv("COMPUTERNAME");
}

// ---- registry ----

TEST(Registry, NumbersTextsAndDoubles)
{
    TempRoot root("VUZ_REGISTRY_ROOT");
    uint32_t n = 0;
    EXPECT_EQ(CRegistry::GetVal("Count", n, 42u), 1);
    EXPECT_EQ(n, 42u);
    n = 0;
    EXPECT_EQ(CRegistry::GetVal("Count", n, 7u), 0); // stored by the first read
    EXPECT_EQ(n, 42u);
    EXPECT_EQ(CRegistry::SetVal("Count", 0xDEADBEEFu), 0);
    EXPECT_EQ(CRegistry::GetVal("Count", n, 7u), 0);
    EXPECT_EQ(n, 0xDEADBEEFu);
    // Longer than a number: the default, stored over it.
    const unsigned char six[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(CRegistry::SetVal("Blob", six, 6), 0);
    EXPECT_EQ(CRegistry::GetVal("Blob", n, 9u), 1);
    EXPECT_EQ(n, 9u);
    EXPECT_EQ(CRegistry::GetVal("Blob", n, 1u), 0);
    EXPECT_EQ(n, 9u);

    struct Case {
        const char* stored; // null: missing
        int result;
        const char* text; // null: no text
    };
    const Case cases[] = {{nullptr, 1, "fallback"},
                          {"'commented out", 0, nullptr},
                          {"", 0, nullptr},
                          {"C:\\Lab\\Cases", 0, "C:\\Lab\\Cases"}};
    int i = 0;
    const int live = MemoryTracker.GetLiveCount();
    for (const Case& c : cases) {
        const std::string name = "Text" + std::to_string(i++);
        if (c.stored) {
            char* seed = nullptr;
            CRegistry::GetVal(name.c_str(), &seed, c.stored); // stores the text
            if (seed)
                Free1D(seed);
        }
        char* text = reinterpret_cast<char*>(1);
        EXPECT_EQ(CRegistry::GetVal(name.c_str(), &text, "fallback"), c.result) << name;
        if (c.text) {
            ASSERT_NE(text, nullptr) << name;
            EXPECT_STREQ(text, c.text);
            Free1D(text);
        } else {
            EXPECT_EQ(text, nullptr) << name;
        }
    }
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);

    double d = 0;
    EXPECT_EQ(CRegistry::GetVal("Scale", d, 0.1), 0);
    EXPECT_DOUBLE_EQ(d, 0.1);
    char* text = nullptr;
    CRegistry::GetVal("Scale", &text, "");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "0.1"); // 7 significant digits
    Free1D(text);
    CRegistry::GetVal("Off", &text, "'2.5"); // missing: stored, and a copy handed out
    ASSERT_NE(text, nullptr);
    Free1D(text);
    EXPECT_EQ(CRegistry::GetVal("Off", d, 3.0), 0); // no text to be had: the default
    EXPECT_DOUBLE_EQ(d, 3.0);
}

// ---- end-of-run check ----

namespace {

struct CountedEntity : CAbstractEntity {
    static int destroyed;
    ~CountedEntity() override { ++destroyed; }
};
int CountedEntity::destroyed = 0;

} // namespace

TEST(CheckMemoryStatus, DestroysEachEntityOnceAndReportsAnUnbalancedTracker)
{
    auto* parent = new CountedEntity;
    auto* child = new CountedEntity;
    auto* other = new CountedEntity;
    parent->CParentChildLinkListElement<CEntity>::Adopt(child); // the parent's destruction takes the child
    other->Unlock();
    const int before = CountedEntity::destroyed;

    int unbalanced = 0;
    MemoryTracker.AddAllocation(&unbalanced);
    platform::test::ClearMessageBoxLog();
    vuz_core.CheckMemoryStatus("/nowhere/memory_leakage.txt");
    EXPECT_EQ(CountedEntity::destroyed, before + 3);
    EXPECT_EQ(CParallelLinkListElement<CEntity>::m_GlobalListHeader.m_count, 0);
    auto log = platform::test::MessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].caption, "Warning");
    char text[128];
    std::snprintf(text, sizeof text, "Memory allocation mis-match detected - %d - %d...!",
                  static_cast<int>(MemoryTracker.GetLiveCount()), static_cast<int>(MemoryTracker.GetAddressSum()));
    EXPECT_EQ(log[0].text, text);
    EXPECT_FALSE(fs::exists("/nowhere/memory_leakage.txt"));

    // Balanced again, as far as this test unbalanced it: a box only for blocks others still hold.
    MemoryTracker.RemoveAllocation(&unbalanced);
    platform::test::ClearMessageBoxLog();
    vuz_core.CheckMemoryStatus("");
    EXPECT_EQ(platform::test::MessageBoxLog().size(), MemoryTracker.GetAddressSum() == 0 ? 0u : 1u);
}
