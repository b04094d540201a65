// The runtime's disposable pattern as the bridge's classes follow it: Dispose() runs the
// implementation's clean-up, Dispose(true), once; later calls do nothing. Destroying an object
// that was never disposed runs no clean-up (the runtime's finaliser runs only the base part).
#pragma once

#include "RuraraZuvoda.Mixed/RZMX_Export.h"

namespace RuraraZuvoda::Mixed {

class RZMX_API IDisposable {
public:
    IDisposable() = default;
    IDisposable(const IDisposable&) = delete;
    IDisposable& operator=(const IDisposable&) = delete;
    virtual ~IDisposable();

    void Dispose()
    {
        if (m_disposed)
            return;
        m_disposed = true;
        Dispose(true);
    }
    bool IsDisposed() const { return m_disposed; }

protected:
    // The clean-up of each class, which then calls its base's.
    virtual void Dispose(bool disposing) { (void)disposing; }

private:
    bool m_disposed = false;
};

} // namespace RuraraZuvoda::Mixed
