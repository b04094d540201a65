#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/VUZ_ListDLLFunctions.h"

using namespace VUZ;

// A small operation family exported by this program (linked with -rdynamic), read back from its
// own dynamic symbol table.
namespace VUZ {
class CVector_Merge {
public:
    VUZ_API CVector_Merge();
    VUZ_API ~CVector_Merge();
    VUZ_API int Joined(int n);
    VUZ_API int NeverJoined(double x) const;
};

CVector_Merge::CVector_Merge() = default;
CVector_Merge::~CVector_Merge() = default;

int CVector_Merge::Joined(int n)
{
    VUZ_FRAME_BEGIN("VUZ::CVector_Merge::Joined")
    return n + 1;
    VUZ_FRAME_END
}

int CVector_Merge::NeverJoined(double x) const
{
    VUZ_FRAME_BEGIN("VUZ::CVector_Merge::NeverJoined")
    return static_cast<int>(x);
    VUZ_FRAME_END
}
} // namespace VUZ

namespace {

CZPK_Array<CZPK_String> Strings(const std::vector<std::string>& v)
{
    CZPK_Array<CZPK_String> a;
    for (const auto& s : v)
        a.PushBack(CZPK_String(s.c_str()));
    return a;
}

std::vector<std::string> Std(const CZPK_Array<CZPK_String>& a)
{
    std::vector<std::string> v;
    for (int i = 0; i < a.Count(); ++i)
        v.emplace_back(a[i].GetString());
    return v;
}

std::vector<std::string> Lines(const std::string& file)
{
    std::ifstream in(file);
    std::vector<std::string> v;
    for (std::string line; std::getline(in, line);)
        v.push_back(line);
    return v;
}

std::mutex g_lock;
std::vector<std::string> g_shown;
void CaptureShow(CZPK_String s)
{
    std::lock_guard<std::mutex> g(g_lock);
    g_shown.emplace_back(s.GetString());
}

} // namespace

TEST(ExportLister, ComparisonOnFixture)
{
    const auto exports = Strings({
        "VUZ::CPointSet_Analyse::CPointSet_Analyse(VUZ::CPointSet&)",
        "VUZ::CPointSet_Analyse::~CPointSet_Analyse()",
        "VUZ::CPointSet_Analyse::ComputeArea() const",
        "VUZ::CPointSet_Analyse::ComputeVolume(int) const",
        "VUZ::CPointSet_Analyse::ComputePolygonXYAntiClockWinding() const",
        "VUZ::CPointSet_Analyse::ComputeVolume(int) const",
        "VUZ::CTriangulation_Modify::Smooth(int, float)",
        "VUZ::CZPK_String::Find(VUZ::CZPK_String const&, int) const",
        "VUZ::CMisc::Use(VUZ::CPointSet_Analyse::sRecord const&)",
        "VUZ::CPointSet_Base::Reset()",
    });
    const auto tested = Strings(
        {"VUZ::CPointSet_Analyse::ComputeArea", "VUZ::CTriangulation_Modify::Smooth", "VUZ::CZPK_String::Find"});
    CListDLLFunctions lister;
    CZPK_Array<CZPK_String> result;
    const int total = CListDLLFunctions::FindUntested(exports, tested, lister.GetExclusions(), result);
    // the never-called member with its full signature, once; the excluded one counts but is not listed
    EXPECT_EQ(Std(result), (std::vector<std::string>{"VUZ::CPointSet_Analyse::ComputeVolume(int) const"}));
    // ComputeArea, ComputeVolume (its repeat taken back), the excluded one, Smooth
    EXPECT_EQ(total, 4);
    EXPECT_EQ(lister.GetExclusions().Count(), 22);
}

TEST(ExportLister, ReportOnOwnExports)
{
    CListDLLFunctions lister;
    lister.SetLibraryFile("/proc/self/exe");
    const std::string report = "untested_functions_test.txt";
    {
        std::lock_guard<std::mutex> g(g_lock);
        g_shown.clear();
    }
    Output.InstallCallback_ShowText(&CaptureShow);

    // before any call every member of the family is listed
    lister.GetUntestedFunctions(report.c_str(), true);
    auto first = Lines(report);
    std::sort(first.begin(), first.end()); // symbol-table order
    EXPECT_EQ(first, (std::vector<std::string>{"VUZ::CVector_Merge::Joined(int)",
                                               "VUZ::CVector_Merge::NeverJoined(double) const"}));

    CVector_Merge m;
    EXPECT_EQ(m.Joined(1), 2);
    lister.GetUntestedFunctions(report.c_str(), false);
    Output.InstallCallback_ShowText(nullptr);
    EXPECT_EQ(Lines(report), (std::vector<std::string>{"VUZ::CVector_Merge::NeverJoined(double) const"}));

    std::lock_guard<std::mutex> g(g_lock);
    ASSERT_EQ(g_shown.size(), 6u);
    std::sort(g_shown.begin() + 1, g_shown.begin() + 3);
    EXPECT_EQ(g_shown, (std::vector<std::string>{
                           "Calculating untested functions...",
                           "VUZ::CVector_Merge::Joined(int)",
                           "VUZ::CVector_Merge::NeverJoined(double) const",
                           "Number of untested functions: 2 out of ~2",
                           "Calculating untested functions...",
                           "Number of untested functions: 1 out of ~2",
                       }));
}

TEST(ExportLister, LibraryExportsAndMissingFile)
{
    CListDLLFunctions lister;
    CZPK_Array<CZPK_String> names;
    lister.GetAllFunctionNames(names);
    const auto all = Std(names);
    EXPECT_NE(std::find(all.begin(), all.end(),
                        "VUZ::CListDLLFunctions::GetAllFunctionNames(VUZ::CZPK_Array<VUZ::CZPK_String>&)"),
              all.end());
    for (const auto& s : all)
        EXPECT_GT(s.size(), 7u);

    lister.SetLibraryFile("/no/such/libVUZ.so");
    CZPK_Array<CZPK_String> none;
    try {
        lister.GetAllFunctionNames(none);
        ADD_FAILURE() << "missing file accepted";
    } catch (const CZPK_Exception& e) {
        EXPECT_EQ(e.GetReasonCode(), ZPK_INVALID_PATH);
        const std::string text = e.what();
        EXPECT_EQ(text.rfind("Param name -  Location - VUZ::CListDLLFunctions::GetAllFunctionNames IN ", 0), 0u)
            << text;
        EXPECT_NE(text.find(" Message - Can't find dllFile Exception: Invalid path!"), std::string::npos) << text;
    }
    EXPECT_EQ(none.Count(), 0);
    // the report passes the failure on
    EXPECT_THROW(lister.GetUntestedFunctions("unused_report.txt", false), CZPK_Exception);
}
