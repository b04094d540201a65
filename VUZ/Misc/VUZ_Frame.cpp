#include "VUZ/Misc/VUZ_Frame.h"

#include <cxxabi.h>
#include <exception>
#include <new>

#include "VUZ/Misc/VUZ_Exception.h"

namespace VUZ::detail {

void FrameRethrow(const char* function, const char* file, long line, const char* stamp)
{
    try {
        throw;
    }
    catch (EZPKExceptionReason reason) {
        throw CZPK_Exception(reason, GetVUZExceptionLocation(function, file, line, stamp));
    }
    catch (const CZPK_Exception& e) {
        throw CZPK_Exception(e);
    }
    catch (const std::bad_alloc&) {
        // A full heap is reported like every other allocation failure of the library.
        throw CZPK_Exception(ZPK_ALLOCATION_FAILURE, GetVUZExceptionLocation(function, file, line, stamp));
    }
    catch (const std::exception& e) {
        throw CZPK_Exception(CZPK_String(e.what()), GetVUZExceptionLocation(function, file, line, stamp));
    }
    catch (abi::__forced_unwind&) {
        throw; // thread cancellation must run to its end
    }
    catch (...) {
        throw CZPK_Exception(ZPK_UNHANDLED, GetVUZExceptionLocation(function, file, line, stamp));
    }
}

} // namespace VUZ::detail
