// Services that talk to the operating system rather than to geometry: a new identifier, the
// network adapters' hardware addresses and starting a program. Callers make a temporary object,
// call one member and destroy it.
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CSysUtils : public CSupportEntity {
public:
    enum ERunResult : unsigned { RUN_OK = 0, RUN_NOT_STARTED = 1, RUN_TIMED_OUT = 2, RUN_FAILED = 3 };

    CSysUtils();
    ~CSysUtils() override;
    CSysUtils(const CSysUtils&) = delete;
    CSysUtils& operator=(const CSysUtils&) = delete;

    // The empty text when no identifier could be made.
    CZPK_String GetNewUUID();
    // "%02X" for each of the first six address bytes, adapters joined by ","; empty when there
    // is no adapter or the list cannot be read.
    CZPK_String GetAdapterAddresses();
    // Without wait: 0 once started. With wait: 0 ended with code 0, 2 still running after
    // timeoutSeconds (0: no limit; the program runs on), 3 ended with another code. 1: not started.
    unsigned RunProcess(const char* commandLine, bool wait, unsigned timeoutSeconds);
};

} // namespace VUZ
