#include "VUZ/Support/VUZ_ListDLLFunctions.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "platform/sys/elf_symbols.h"
#include "VUZ/Utils/VUZ_OutputFile.h"

namespace VUZ {

namespace {

// Signatures as the demangler writes them; they never count as untested.
const char* const kExclusions[22] = {
    "VUZ::CTriangulation_Extract::sOrderedEdge::sOrderedEdge()",
    "VUZ::CTriangulation_Extract::sOrderedEdge::~sOrderedEdge()",
    "VUZ::CTriangulation_Extract::sOrderedEdge::sOrderedEdge(VUZ::CTriangulation_Extract::sOrderedEdge const&)",
    "VUZ::CTriangulation_Extract::sOrderedEdge::operator=(VUZ::CTriangulation_Extract::sOrderedEdge const&)",
    "VUZ::CNURBS_Surface_Modify::ClampInU()",
    "VUZ::CNURBS_Surface_Modify::ClampInV()",
    "VUZ::CNURBS_Surface_Modify::ClampInUV()",
    "VUZ::CNURBS_Surface_Modify::ClampClosedInU()",
    "VUZ::CNURBS_Surface_Create::SweptOnTwoRails(VUZ::CNURBS_Curve const&, VUZ::CNURBS_Curve const&, "
    "VUZ::CNURBS_Curve const&)",
    "VUZ::CNURBS_Surface_Modify::MatchEdgePosition(VUZ::CNURBS_Surface*)",
    "VUZ::CNURBS_Surface_Modify::UnclampInUV()",
    "VUZ::CNURBS_Surface_Modify::UnclampClosedInUV()",
    "VUZ::CNURBS_Surface_Modify::ClampClosedInUV()",
    "VUZ::CNURBS_Surface_Modify::RebuildSurfaceInUV(int, int)",
    "VUZ::CNURBS_Surface_Modify::RemoveKnotMultiplicitiesInUV()",
    "VUZ::CNURBS_Surface_Modify::RemoveRedundantKnotsInUV()",
    "VUZ::CPointSet_Analyse::ComputePolygonXYAntiClockWinding() const",
    "VUZ::CTriangulation_Create::sRadiusTransition::operator=(VUZ::CTriangulation_Create::sRadiusTransition "
    "const&)",
    "VUZ::CTriangulation_Modify::FloodFillColour(VUZ::CZPK_Colour const&, VUZ::CTriangle&)",
    "VUZ::CNURBS_Curve_Modify::Open()",
    "VUZ::CNURBS_Surface_Modify::OpenInU()",
    "VUZ::CNURBS_Surface_Modify::OpenInV()",
};

const char* const kClasses[6] = {"CPointSet",      "CTriangulation", "CNURBS_Curve",
                                 "CNURBS_Surface", "CLineSet",       "CVector"};
const char* const kFamilies[6] = {"_Analyse", "_Create", "_Extract", "_Merge", "_Modify", "_Segment"};

std::string Str(const CZPK_String& s) { return std::string(s.GetString(), static_cast<std::size_t>(s.Length())); }

// Any function of the library: dladdr on it names the library's own file.
void OwnModuleMarker() {}

} // namespace

CListDLLFunctions::CListDLLFunctions()
{
    for (const char* e : kExclusions)
        m_Exclusions.PushBack(CZPK_String(e));
}

void CListDLLFunctions::SetLibraryFile(const char* path) { m_LibraryFile = path ? path : ""; }

void CListDLLFunctions::GetAllFunctionNames(CZPK_Array<CZPK_String>& names)
{
    VUZ_FRAME_BEGIN("VUZ::CListDLLFunctions::GetAllFunctionNames")
    std::string file = m_LibraryFile.Length() > 0
                           ? Str(m_LibraryFile)
                           : platform::sys::ModuleFileOf(reinterpret_cast<const void*>(&OwnModuleMarker));
    std::vector<std::string> symbols;
    if (file.empty() || !platform::sys::ReadDynamicFunctionSymbols(file.c_str(), symbols))
        VUZ_THROW_P(ZPK_INVALID_PATH, vuz_frame_name_, "", "Can't find dll");

    // Constructor and destructor variants share one demangled text, in no fixed order.
    std::unordered_set<std::string> seen;
    for (const std::string& name : symbols) {
        if (name.size() < 2 || name[0] != '_' || name[1] != 'Z')
            continue;
        int status = 0;
        char* text = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
        if (status == 0 && text != nullptr) {
            const std::size_t len = std::strlen(text);
            if (len > 7 && name != text && seen.insert(text).second)
                names.PushBack(CZPK_String(text));
        }
        std::free(text);
    }
    VUZ_FRAME_END
}

int CListDLLFunctions::FindUntested(const CZPK_Array<CZPK_String>& exports, const CZPK_Array<CZPK_String>& tested,
                                    const CZPK_Array<CZPK_String>& exclusions, CZPK_Array<CZPK_String>& result)
{
    std::unordered_set<std::string> testedNames;
    for (int i = 0; i < tested.Count(); ++i)
        testedNames.insert(Str(tested[i]));
    std::unordered_set<std::string> excluded;
    for (int i = 0; i < exclusions.Count(); ++i)
        excluded.insert(Str(exclusions[i]));

    int total = 0;
    std::vector<std::string> candidates;
    for (const char* cls : kClasses) {
        for (const char* fam : kFamilies) {
            const std::string family = std::string("VUZ::") + cls + fam;
            const std::string key = family + ":";
            const std::string ctor = family + "::" + cls + fam;
            const std::string dtor = family + "::~" + cls + fam;
            for (int i = 0; i < exports.Count(); ++i) {
                const std::string sig = Str(exports[i]);
                // The family must name the function, not one of its parameter types.
                const std::size_t paren = sig.find('(');
                const std::size_t at = sig.find(key);
                if (at == std::string::npos || paren == std::string::npos || at > paren)
                    continue;
                const std::string qualified = sig.substr(at, paren - at);
                if (qualified == ctor || qualified == dtor)
                    continue;
                ++total;
                if (testedNames.count(qualified) == 0)
                    candidates.push_back(sig);
            }
        }
    }

    std::unordered_set<std::string> listed;
    for (const std::string& sig : candidates) {
        if (excluded.count(sig) != 0)
            continue;
        if (!listed.insert(sig).second) {
            --total;
            continue;
        }
        result.PushBack(CZPK_String(sig.c_str()));
    }
    return total;
}

void CListDLLFunctions::GetUntestedFunctions(const char* reportFile, bool show)
{
    VUZ_FRAME_BEGIN("VUZ::CListDLLFunctions::GetUntestedFunctions")
    Output.ShowText("%s", "Calculating untested functions...");

    CZPK_Array<CZPK_String> tested;
    {
        CEntityListAll<CDebug> all;
        for (int i = 0; i < all.Size(); ++i)
            if (CDebug* d = all[i])
                tested.PushBack(d->GetFunctionName());
    }

    CZPK_Array<CZPK_String> exports;
    GetAllFunctionNames(exports);

    CZPK_Array<CZPK_String> result;
    const int total = FindUntested(exports, tested, m_Exclusions, result);

    if (reportFile && *reportFile) {
        std::string report;
        for (int i = 0; i < result.Count(); ++i)
            report.append(result[i].GetString(), static_cast<std::size_t>(result[i].Length())) += '\n';
        WriteOutputFile(reportFile, report);
    }
    if (show)
        for (int i = 0; i < result.Count(); ++i)
            Output.ShowText("%s", result[i].GetString());
    Output.ShowText("Number of untested functions: %d out of ~%d", result.Count(), total);
    VUZ_FRAME_END
}

} // namespace VUZ
