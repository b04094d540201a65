// An operation that counts what reaches it; the counts outlive it.
#pragma once

#include <atomic>

#include "VUZ/Window/VUZ_Operation.h"

namespace shell_test {

struct ProbeCounts {
    std::atomic<int> mouse{0};
    std::atomic<int> keys{0};
    std::atomic<int> timers{0};
    std::atomic<int> cancels{0};
    std::atomic<int> completes{0};
    std::atomic<int> destroyed{0};
    std::atomic<int> lastX{0};
    std::atomic<int> lastY{0};
    std::atomic<unsigned> lastTimer{0};
    bool mousePasses = true;
    bool deletePasses = true;
};

struct ProbeOp : VUZ::COperation {
    explicit ProbeOp(ProbeCounts& counts) : c(counts) {}
    ~ProbeOp() override { ++c.destroyed; }
    bool LButtonDown(int x, int y, VUZ::CPoint3f, VUZ::CPoint3f) override { return Mouse(x, y); }
    bool LButtonUp(int x, int y, VUZ::CPoint3f, VUZ::CPoint3f) override { return Mouse(x, y); }
    bool MouseMove(int x, int y, VUZ::CPoint3f, VUZ::CPoint3f) override { return Mouse(x, y); }
    bool KeyUp() override { return Key(); }
    bool KeyDown() override { return Key(); }
    bool KeyLeft() override { return Key(); }
    bool KeyRight() override { return Key(); }
    bool KeyDelete() override
    {
        Key();
        return c.deletePasses;
    }
    void Timer(unsigned int id) override
    {
        c.lastTimer = id;
        ++c.timers;
    }
    void OnCancel() override { ++c.cancels; }
    void OnComplete() override { ++c.completes; }

    ProbeCounts& c;

private:
    bool Mouse(int x, int y)
    {
        ++c.mouse;
        c.lastX = x;
        c.lastY = y;
        return c.mousePasses;
    }
    bool Key()
    {
        ++c.keys;
        return true;
    }
};

} // namespace shell_test
