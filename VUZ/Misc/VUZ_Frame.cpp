/*
 * Turns the exception in flight into a CZPK_Exception for both rethrow entries, which differ only
 * in how they treat std::bad_alloc. Separately builds each function's accumulator on first use,
 * inside storage its CStaticDebug already holds.
 */
#include "VUZ/Misc/VUZ_Frame.h"

#include <cxxabi.h>
#include <exception>
#include <new>

#include "VUZ/Misc/VUZ_Exception.h"

namespace VUZ::detail {

namespace {

[[noreturn]] void Rethrow(const char* function, const char* file, long line, const char* stamp, bool fullHeapAsReason)
{
    // Needs an exception in flight, since a bare throw without one terminates the process. Clauses
    // run from derived to base: CZPK_Exception and bad_alloc would otherwise match std::exception.
    try {
        throw;
    } catch (EZPKExceptionReason reason) {
        throw CZPK_Exception(reason, GetVUZExceptionLocation(function, file, line, stamp));
    } catch (const CZPK_Exception& e) {
        throw CZPK_Exception(e);
    } catch (const std::bad_alloc& e) {
        // A full heap is reported like every other allocation failure of the library.
        if (fullHeapAsReason)
            throw CZPK_Exception(ZPK_ALLOCATION_FAILURE, GetVUZExceptionLocation(function, file, line, stamp));
        throw CZPK_Exception(CZPK_String(e.what()), GetVUZExceptionLocation(function, file, line, stamp));
    } catch (const std::exception& e) {
        throw CZPK_Exception(CZPK_String(e.what()), GetVUZExceptionLocation(function, file, line, stamp));
    } catch (abi::__forced_unwind&) {
        throw; // thread cancellation must run to its end
    } catch (...) {
        throw CZPK_Exception(ZPK_UNHANDLED, GetVUZExceptionLocation(function, file, line, stamp));
    }
}

} // namespace

void FrameRethrow(const char* function, const char* file, long line, const char* stamp)
{
    Rethrow(function, file, line, stamp, true);
}

void HandlerRethrow(const char* function, const char* file, long line, const char* stamp)
{
    Rethrow(function, file, line, stamp, false);
}

} // namespace VUZ::detail

namespace VUZ::detail {

CDebug& CStaticDebug::Make()
{
    EntityAccessGuard lock;
    // Looks again under the lock, as another thread may have built the object since Get saw null.
    CDebug* made = m_made.load(std::memory_order_relaxed);
    if (!made) {
        made = new (m_storage) CDebug(m_name, DEBUG_ACCUMULATOR);
        // Pairs with the acquire load in Get, so whoever sees the pointer sees a finished object.
        m_made.store(made, std::memory_order_release);
    }
    return *made;
}

CStaticDebug::~CStaticDebug()
{
    // Null when Get never ran, so nothing is destroyed.
    if (CDebug* made = m_made.exchange(nullptr))
        made->~CDebug();
}

} // namespace VUZ::detail
