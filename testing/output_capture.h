// Collects the texts written through the output channel while a test runs.
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <string>
#include <string_view>
#include <vector>

namespace vuz_test {

// The closest-point search reports its sort only when the sort was slow, which depends on the
// machine's load: captures leave that line out of the texts a test checks.
inline bool IsSlowSortReport(const VUZ::CZPK_String& s)
{
    // The length is asked first, so the characters of an empty string are not looked at. The start
    // alone is compared, so whatever figure follows it makes no difference.
    return s.Length() > 0 && std::string_view(s.GetString()).starts_with("Sort took = ");
}

// The installed callbacks are static functions that carry no object, so they reach the capture
// through Current(). One capture may live at a time: the constructor replaces the callbacks and
// the pointer, and the destructor sets both to null instead of putting back an earlier capture.
struct OutputCapture {
    std::vector<std::string> errors, tests, debug, shown, warnings;
    int layerChanges = 0;

    OutputCapture()
    {
        // Set before the first callback goes in, because the handlers follow the pointer without a
        // check; the destructor clears it last for the same reason.
        Current() = this;
        VUZ::Output.InstallCallback_Error(&OnError);
        VUZ::Output.InstallCallback_Test(&OnTest);
        VUZ::Output.InstallCallback_DebugOut(&OnDebug);
        VUZ::Output.InstallCallback_ShowText(&OnShow);
        VUZ::Output.InstallCallback_Warning(&OnWarning);
        VUZ::Output.InstallCallback_LayerChange(&OnLayerChange);
    }
    ~OutputCapture()
    {
        VUZ::Output.InstallCallback_Error(nullptr);
        VUZ::Output.InstallCallback_Test(nullptr);
        VUZ::Output.InstallCallback_DebugOut(nullptr);
        VUZ::Output.InstallCallback_ShowText(nullptr);
        VUZ::Output.InstallCallback_Warning(nullptr);
        VUZ::Output.InstallCallback_LayerChange(nullptr);
        Current() = nullptr;
    }
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // Counts texts, so layer changes are not in it, nor a slow-sort line that OnShow dropped.
    std::size_t Total() const { return shown.size() + warnings.size() + errors.size() + debug.size() + tests.size(); }

    void Clear()
    {
        errors.clear();
        tests.clear();
        debug.clear();
        shown.clear();
        warnings.clear();
        layerChanges = 0;
    }

private:
    static OutputCapture*& Current()
    {
        // A static inside an inline member function is one object for the whole program, however
        // many sources include this header.
        static OutputCapture* current = nullptr;
        return current;
    }
    static std::string Text(const VUZ::CZPK_String& s)
    {
        return s.Length() > 0 ? std::string(s.GetString()) : std::string();
    }
    static void OnError(VUZ::CZPK_String s) { Current()->errors.push_back(Text(s)); }
    static void OnTest(VUZ::CZPK_String s) { Current()->tests.push_back(Text(s)); }
    static void OnDebug(VUZ::CZPK_String s) { Current()->debug.push_back(Text(s)); }
    static void OnShow(VUZ::CZPK_String s)
    {
        if (!IsSlowSortReport(s))
            Current()->shown.push_back(Text(s));
    }
    static void OnWarning(VUZ::CZPK_String s) { Current()->warnings.push_back(Text(s)); }
    static void OnLayerChange() { ++Current()->layerChanges; }
};

} // namespace vuz_test
