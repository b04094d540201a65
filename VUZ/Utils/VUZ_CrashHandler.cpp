/*
 * Turns a caught fatal error into a dump folder, a readme and a message. HandleException names the
 * folder from the computer and local time, dumps the open calls into it, then builds the text with
 * the call stack and writes the readme before the handler type decides where the text goes. The
 * handler type and the exception string are plain globals without a lock of their own.
 */
#include "VUZ/Utils/VUZ_CrashHandler.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "platform/sys/dump_root.h"
#include "platform/win/win_thread.h"
#include "platform/file/file_write.h"

namespace {

int g_handlerType = 0;
std::string g_exceptionString;

// A name that cannot leave the debug folder or name another one.
std::string SafeComputerName(const char* name)
{
    std::string in = name ? std::string(name).substr(0, 255) : std::string();
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        // Both dots become one underscore and the second is skipped, so "a..b/c" gives "a_b_c"; a
        // single dot is kept.
        if (in[i] == '.' && i + 1 < in.size() && in[i + 1] == '.') {
            out += '_';
            ++i;
        } else if (in[i] == '/' || in[i] == '\\') {
            out += '_';
        } else {
            out += in[i];
        }
    }
    return out.empty() ? "unknown" : out;
}

std::string CallStack()
{
    std::vector<char> buffer(64 * 1024);
    // The guard is held while the stack is written and released on return, separately from the one
    // in DumpOpenCalls.
    VUZ::detail::EntityAccessGuard lock;
    const std::size_t n = VUZ::WriteCallStack(buffer.data(), buffer.size());
    // Built from the returned length, so the text does not depend on a terminating zero.
    return std::string(buffer.data(), n);
}

void DumpOpenCalls(const std::string& folder)
{
    // Held for the whole walk, since the loop follows the links of a global list.
    VUZ::detail::EntityAccessGuard lock;
    for (auto* e = VUZ::CParallelLinkListElement<VUZ::CDebug>::m_GlobalListHeader.m_pFirst; e; e = e->GetNext()) {
        const VUZ::CDebug* d = e->GetPtr();
        if (d->GetDebugType() != VUZ::DEBUG_CALL_STACK)
            continue;
        d->DumpStrings(folder.c_str());
        d->DumpObjects(folder.c_str());
    }
}

} // namespace

namespace VUZ {

std::string CrashFolderName(const char* computerName, int year, int month, int day, int hour, int minute, int second)
{
    char stamp[64];
    // The precision pads with zeros, so minute 7 prints as 07 and names sort by time for one
    // computer.
    std::snprintf(stamp, sizeof stamp, "_date_%.4d-%.2d-%.2d_time_%.2d-%.2d-%.2d", year, month, day, hour, minute,
                  second);
    return SafeComputerName(computerName) + stamp;
}

} // namespace VUZ

void SetGlobalHandlerType(int type) { g_handlerType = type; }

void SetExceptionString(const char* text) { g_exceptionString = text ? text : ""; }

const char* GetExceptionString() { return g_exceptionString.c_str(); }

void HandleException(const char* message)
{
    platform::win::SYSTEMTIME now;
    platform::win::GetLocalTime(&now);
    const std::string leaf = VUZ::CrashFolderName(VUZ::Info.GetCompName(), now.wYear, now.wMonth, now.wDay, now.wHour,
                                                  now.wMinute, now.wSecond);
    // Made in order below the dump root; empty when any step was refused, and then nothing is written.
    const std::string folder = platform::sys::DumpPath(("c:\\temp\\__vuz__\\debug\\" + leaf + "\\").c_str());
    if (!folder.empty())
        DumpOpenCalls(folder);

    // A null or empty message gets the default sentence.
    std::string text = message != nullptr && *message != '\0'
                           ? message
                           : "An access violation has occurred within the geometric modelling sub-system.";
    text += "\n\n    Current call stack : " + CallStack();

    if (!folder.empty()) {
        platform::file::WriteWholeFile(folder + "readme.txt", text + '\n', nullptr,
                                       platform::file::AtomicFile::Access::Private);
    }

    if (g_handlerType == 0) {
        // With no folder made, the path shown is put together from the dump root and the same
        // leaf.
        const std::string shown = folder.empty() ? platform::sys::DumpRoot() + "__vuz__/debug/" + leaf + "/" : folder;
        const std::string all = text + "\n\nAll debugging information will be stored in folder " + shown +
                                "\n\nPlease contact product support - press [ALT]+[PRINT SCRN] to copy this message "
                                "to the clipboard.";
        VUZ::Output.ShowText("%s", all.c_str());
    } else if (g_handlerType == 1) {
        // Keeps the message and call stack, without the folder and support sentences that type 0
        // shows.
        g_exceptionString = text;
    }
}
