// The interactive operation base: the one current operation and the drivers the window
// procedure calls. This form answers with settable results and counts the calls; the tools
// and their behaviour come with the operations.
#pragma once

#include <atomic>
#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API COperation {
public:
    COperation() = default;
    virtual ~COperation();
    COperation(const COperation&) = delete;
    COperation& operator=(const COperation&) = delete;

    // The current operation; null when none.
    static COperation* GetCurrent() { return s_pCurrent.load(); }
    static void SetCurrent(COperation* operation) { s_pCurrent.store(operation); }
    // Deletes the current operation, if any (shutdown).
    static void DestroyCurrent();

    // Draws the operation's own feedback into the frame (the context is current).
    virtual void imp_Render() {}
    // Ends the operation: it stops being current.
    virtual void imp_OnCancel();
    // True when the event is to reach the viewport too.
    virtual bool imp_MouseMove(int x, int y) { return Mouse(x, y); }
    virtual bool imp_LButtonDown(int x, int y) { return Mouse(x, y); }
    virtual bool imp_LButtonUp(int x, int y) { return Mouse(x, y); }
    virtual bool imp_RButtonDown(int x, int y) { return Mouse(x, y); }
    virtual bool imp_RButtonUp(int x, int y) { return Mouse(x, y); }
    virtual void KeyUp() { ++m_iKeys; }
    virtual void KeyDown() { ++m_iKeys; }
    virtual void KeyLeft() { ++m_iKeys; }
    virtual void KeyRight() { ++m_iKeys; }
    // False stops the Delete key's own deletion.
    virtual bool KeyDelete()
    {
        ++m_iKeys;
        return m_bDeletePasses;
    }
    virtual void Timer(uintptr_t id)
    {
        m_lastTimer = id;
        ++m_iTimers;
    }

    // Results and counts of the drivers.
    bool m_bMousePasses = true;
    bool m_bDeletePasses = true;
    int m_iCancels = 0;
    int m_iMouse = 0;
    int m_iKeys = 0;
    int m_iTimers = 0;
    int m_lastX = 0;
    int m_lastY = 0;
    uintptr_t m_lastTimer = 0;

private:
    bool Mouse(int x, int y)
    {
        ++m_iMouse;
        m_lastX = x;
        m_lastY = y;
        return m_bMousePasses;
    }
    static std::atomic<COperation*> s_pCurrent;
};

} // namespace VUZ
