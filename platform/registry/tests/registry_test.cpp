#include "platform/registry/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <vector>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pr = platform::reg;
namespace fs = std::filesystem;

namespace {

class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("vuz_reg_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        setenv("VUZ_REGISTRY_ROOT", root.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("VUZ_REGISTRY_ROOT");
        fs::remove_all(root);
    }
    pr::HKEY Create(const char* path, uint32_t* disposition = nullptr)
    {
        pr::HKEY key = nullptr;
        EXPECT_EQ(pr::RegCreateKeyExA(pr::HKEY_LOCAL_MACHINE, path, 0, "", pr::REG_OPTION_NON_VOLATILE,
                                      pr::KEY_ALL_ACCESS, nullptr, &key, disposition),
                  pr::ERROR_SUCCESS);
        return key;
    }
    static std::string Slurp(const fs::path& p)
    {
        std::ifstream in(p);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path root;
};

TEST_F(Registry, ValuesStoreAsLinesAndReadBack)
{
    uint32_t disposition = 0;
    pr::HKEY key = Create("SOFTWARE\\Halvo\\Settings", &disposition);
    EXPECT_EQ(disposition, pr::REG_CREATED_NEW_KEY);
    uint32_t ten = 10;
    ASSERT_EQ(pr::RegSetValueExA(key, "Value", 0, pr::REG_DWORD, reinterpret_cast<uint8_t*>(&ten), 4), 0);
    const uint8_t six[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(pr::RegSetValueExA(key, "Blob", 0, pr::REG_BINARY, six, 6), 0);
    EXPECT_EQ(Slurp(root / "HKEY_LOCAL_MACHINE/software/halvo/settings.key"),
              "Value=dword:0000000a\nBlob=hex:01,02,03,04,05,06\n");

    uint32_t type = 0, out = 0, size = 4;
    EXPECT_EQ(pr::RegQueryValueExA(key, "value", nullptr, &type, reinterpret_cast<uint8_t*>(&out), &size), 0);
    EXPECT_EQ(type, pr::REG_DWORD);
    EXPECT_EQ(out, 10u);

    uint8_t small[4] = {};
    size = 4;
    EXPECT_EQ(pr::RegQueryValueExA(key, "Blob", nullptr, &type, small, &size), pr::ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);
    size = 0;
    EXPECT_EQ(pr::RegQueryValueExA(key, "Blob", nullptr, &type, nullptr, &size), 0);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(pr::RegQueryValueExA(key, "Missing", nullptr, &type, nullptr, &size), pr::ERROR_FILE_NOT_FOUND);

    // A rewrite of one value keeps the other.
    uint32_t eleven = 11;
    ASSERT_EQ(pr::RegSetValueExA(key, "VALUE", 0, pr::REG_DWORD, reinterpret_cast<uint8_t*>(&eleven), 4), 0);
    uint8_t blob[6] = {};
    size = 6;
    EXPECT_EQ(pr::RegQueryValueExA(key, "blob", nullptr, &type, blob, &size), 0);
    EXPECT_EQ(std::vector<uint8_t>(blob, blob + 6), std::vector<uint8_t>(six, six + 6));
    EXPECT_EQ(pr::RegCloseKey(key), 0);

    pr::HKEY again = Create("software\\halvo\\settings", &disposition);
    EXPECT_EQ(disposition, pr::REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(pr::RegCloseKey(again), 0);
}

TEST_F(Registry, ReadOnlyOpenCreatesNothingAndRefusesWrites)
{
    pr::HKEY key = nullptr;
    EXPECT_EQ(pr::RegOpenKeyExA(pr::HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavimore\\Dezida", 0, pr::KEY_READ, &key),
              pr::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    EXPECT_FALSE(fs::exists(root));

    pr::HKEY w = Create("SOFTWARE\\Tavimore\\Dezida");
    const char home[] = "/home/dezida";
    ASSERT_EQ(pr::RegSetValueExA(w, "HomeDir", 0, pr::REG_SZ, reinterpret_cast<const uint8_t*>(home), sizeof home), 0);
    pr::RegCloseKey(w);

    ASSERT_EQ(pr::RegOpenKeyExA(pr::HKEY_LOCAL_MACHINE, "Software\\Tavimore\\Dezida", 0, pr::KEY_READ, &key), 0);
    char out[64] = {};
    uint32_t type = 0, size = sizeof out;
    EXPECT_EQ(pr::RegQueryValueExA(key, "homedir", nullptr, &type, reinterpret_cast<uint8_t*>(out), &size), 0);
    EXPECT_EQ(type, pr::REG_SZ);
    EXPECT_EQ(size, sizeof home);
    EXPECT_STREQ(out, home);
    EXPECT_EQ(pr::RegSetValueExA(key, "HomeDir", 0, pr::REG_SZ, reinterpret_cast<const uint8_t*>(home), sizeof home),
              pr::ERROR_ACCESS_DENIED);
    pr::RegCloseKey(key);
}

TEST_F(Registry, DeletingAClassesKeyTakesItsSubkeys)
{
    pr::HKEY k = nullptr;
    ASSERT_EQ(pr::RegCreateKeyExA(pr::HKEY_CLASSES_ROOT, "AppID\\{X}\\Sub", 0, nullptr, 0, pr::KEY_WRITE, nullptr, &k,
                                  nullptr),
              pr::ERROR_SUCCESS);
    pr::RegCloseKey(k);
    ASSERT_EQ(
        pr::RegCreateKeyExA(pr::HKEY_CLASSES_ROOT, "AppID\\{X}", 0, nullptr, 0, pr::KEY_WRITE, nullptr, &k, nullptr),
        pr::ERROR_SUCCESS);
    pr::RegCloseKey(k);
    EXPECT_EQ(pr::RegDeleteKeyA(pr::HKEY_CLASSES_ROOT, "AppID\\{X}"), pr::ERROR_SUCCESS);
    EXPECT_EQ(pr::RegOpenKeyExA(pr::HKEY_CLASSES_ROOT, "AppID\\{X}\\Sub", 0, pr::KEY_READ, &k),
              pr::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(pr::RegOpenKeyExA(pr::HKEY_CLASSES_ROOT, "AppID\\{X}", 0, pr::KEY_READ, &k), pr::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(pr::RegDeleteKeyA(pr::HKEY_CLASSES_ROOT, "AppID\\{X}"), pr::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(pr::RegDeleteKeyA(pr::HKEY_CLASSES_ROOT, "AppID\\..\\x"), pr::ERROR_INVALID_PARAMETER);
}

TEST_F(Registry, PathsCannotLeaveTheStore)
{
    pr::HKEY key = nullptr;
    for (const char* bad : {"..\\..\\etc", "SOFTWARE\\a/b", "", "\\\\"})
        EXPECT_NE(
            pr::RegCreateKeyExA(pr::HKEY_LOCAL_MACHINE, bad, 0, "", 0, pr::KEY_ALL_ACCESS, nullptr, &key, nullptr),
            pr::ERROR_SUCCESS)
            << bad;
    EXPECT_EQ(pr::RegSetValueExA(nullptr, "x", 0, pr::REG_DWORD, nullptr, 0), pr::ERROR_INVALID_HANDLE);
}

TEST(RegistryFile, BadLinesAreSkippedAndTextsRoundTrip)
{
    auto values = pr::ParseKeyFile("a=dword:0000000a\n"
                                   "garbage\n"
                                   "b=qword:1\n"
                                   "c=hex:01,0\n"
                                   "d=sz:x\\\\y\\nz\r\n"
                                   "e\\=f=hex:\n");
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].name, "a");
    EXPECT_EQ(values[1].name, "d");
    EXPECT_EQ(std::string(values[1].data.begin(), values[1].data.end()), std::string("x\\y\nz\0", 6));
    EXPECT_EQ(values[2].name, "e=f");
    EXPECT_TRUE(values[2].data.empty());
    EXPECT_EQ(pr::ParseKeyFile(pr::FormatKeyFile(values)).size(), 3u);
    EXPECT_EQ(pr::FormatKeyFile(pr::ParseKeyFile(pr::FormatKeyFile(values))), pr::FormatKeyFile(values));
}

} // namespace

namespace {

// The subkey names of a key, in enumeration order.
std::vector<std::string> SubkeysOf(pr::HKEY key)
{
    std::vector<std::string> names;
    for (uint32_t i = 0;; ++i) {
        char name[260];
        uint32_t size = sizeof name;
        const long rc = pr::RegEnumKeyExA(key, i, name, &size);
        if (rc == pr::ERROR_NO_MORE_ITEMS)
            break;
        EXPECT_EQ(rc, pr::ERROR_SUCCESS);
        EXPECT_EQ(size, std::strlen(name));
        names.push_back(name);
        if (names.size() > 10)
            break;
    }
    return names;
}

TEST_F(Registry, SubkeysEnumerateOneLevelDownWithTheirNamesAsCreated)
{
    for (const char* path : {"Enum\\USB\\Vid_0A1b&Pid_00FF\\AbC123", "Enum\\USB\\Vid_0A1b&Pid_00FF\\xyz.12",
                             "Enum\\USB\\Vid_0A1b&Pid_00FF\\Deep\\Er", "ENUM\\usb\\vid_0a1b&pid_00ff\\Zed"})
        pr::RegCloseKey(Create(path));
    pr::HKEY device = nullptr;
    ASSERT_EQ(pr::RegOpenKeyExA(pr::HKEY_LOCAL_MACHINE, "enum\\USB\\VID_0A1B&PID_00FF", 0, pr::KEY_READ, &device),
              pr::ERROR_SUCCESS);
    EXPECT_EQ(SubkeysOf(device), (std::vector<std::string>{"AbC123", "Deep", "xyz.12", "Zed"}));
    pr::HKEY usb = nullptr;
    ASSERT_EQ(pr::RegOpenKeyExA(pr::HKEY_LOCAL_MACHINE, "Enum\\USB", 0, pr::KEY_READ, &usb), pr::ERROR_SUCCESS);
    EXPECT_EQ(SubkeysOf(usb), (std::vector<std::string>{"Vid_0A1b&Pid_00FF"})) << "the first spelling stays";

    char small[6];
    uint32_t size = sizeof small;
    EXPECT_EQ(pr::RegEnumKeyExA(device, 0, small, &size), pr::ERROR_MORE_DATA);
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(pr::RegEnumKeyExA(device, 0, nullptr, &size), pr::ERROR_INVALID_PARAMETER);

    ASSERT_EQ(pr::RegDeleteKeyA(pr::HKEY_LOCAL_MACHINE, "Enum\\USB\\Vid_0A1b&Pid_00FF\\Deep"), pr::ERROR_SUCCESS);
    EXPECT_EQ(SubkeysOf(device), (std::vector<std::string>{"AbC123", "xyz.12", "Zed"}));
    pr::RegCloseKey(usb);
    pr::RegCloseKey(device);
    EXPECT_EQ(pr::RegEnumKeyExA(pr::HKEY_CURRENT_USER, 0, small, &size), pr::ERROR_NO_MORE_ITEMS) << "an empty hive";
}

TEST(RegistryNames, AKeptNameCountsOnlyWhenItNamesTheKey)
{
    EXPECT_EQ(pr::KeptKeyName("AbC", "abc"), "AbC");
    EXPECT_EQ(pr::KeptKeyName("AbD", "abc"), "abc");
    EXPECT_EQ(pr::KeptKeyName("A\nC", "a\nc"), "a\nc");
    EXPECT_EQ(pr::KeptKeyName("", "abc"), "abc");
}

} // namespace
