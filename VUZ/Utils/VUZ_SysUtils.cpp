/*
 * Wraps three services of the platform layer: making an identifier, listing adapter addresses as
 * text, and starting a program, with or without waiting for its end. The members keep no state
 * between calls, and RunProcess closes the process handle on each path that got one.
 */
#include "VUZ/Utils/VUZ_SysUtils.h"

#include <cstdio>
#include <string>

#include "VUZ/Misc/VUZ_Frame.h"
#include "platform/sys/process.h"
#include "platform/win/win_event.h"

namespace VUZ {

namespace win = platform::win;

CSysUtils::CSysUtils(){VUZ_FRAME_BEGIN("VUZ::CSysUtils::CSysUtils") VUZ_FRAME_END}

CSysUtils::~CSysUtils(){VUZ_FRAME_TRACE("VUZ::CSysUtils::~CSysUtils")}

CZPK_String CSysUtils::GetNewUUID()
{
    return CZPK_String(platform::sys::NewSequentialUuid().c_str());
}

CZPK_String CSysUtils::GetAdapterAddresses()
{
    std::string text;
    for (const platform::sys::Adapter& adapter : platform::sys::GetAdaptersInfo()) {
        if (!text.empty())
            text += ',';
        for (std::size_t i = 0; i < 6; ++i) {
            char hex[3];
            // An address shorter than 6 bytes is filled up with zeros, so each adapter gives 12
            // digits: the two bytes 0A 1B become 0A1B00000000.
            std::snprintf(hex, sizeof hex, "%02X", i < adapter.address.size() ? adapter.address[i] : 0u);
            text += hex;
        }
    }
    return CZPK_String(text.c_str());
}

unsigned CSysUtils::RunProcess(const char* commandLine, bool wait, unsigned timeoutSeconds)
{
    win::HANDLE process = platform::sys::CreateProcessHandle(commandLine ? commandLine : "");
    if (!process)
        return RUN_NOT_STARTED;
    if (!wait) {
        win::CloseHandle(process);
        return RUN_OK;
    }
    // The limit in whole milliseconds, below the platform's "no limit".
    const uint64_t limit = timeoutSeconds == 0 ? win::INFINITE : static_cast<uint64_t>(timeoutSeconds) * 1000u;
    // The product was formed in 64 bits, so a long limit can't wrap round to a short one: 5000000
    // seconds are 5000000000 ms, too many for 32 bits, and become INFINITE - 1, while 0 seconds
    // keeps INFINITE.
    const uint32_t ms = limit >= win::INFINITE && timeoutSeconds != 0 ? win::INFINITE - 1
                                                                      : static_cast<uint32_t>(limit);
    if (win::WaitForSingleObject(process, ms) == win::WAIT_TIMEOUT) {
        win::CloseHandle(process);
        return RUN_TIMED_OUT;
    }
    uint32_t code = 0;
    const bool read = platform::sys::GetExitCodeProcess(process, &code);
    win::CloseHandle(process);
    return read && code != 0 ? RUN_FAILED : RUN_OK;
}

} // namespace VUZ
