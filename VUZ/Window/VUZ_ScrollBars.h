// Up to four scroll bars that interactive tools show at the edges of the view: H0 and H1
// horizontal, V0 and V1 vertical. Any thread may create, delete and read them; creation runs on
// the window thread and waits, deletion is posted there.
#pragma once

#include <atomic>
#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"
#include "platform/win/win_window.h"

namespace VUZ {

class VUZ_API CZPK_ScrollBars {
public:
    using CallBack = void (*)(int position);
    enum Bar { H0 = 0, H1 = 1, V0 = 2, V1 = 3 };
    static constexpr int kId = 5000;
    static constexpr int kRangeMax = 1000;
    static constexpr int kStart = 500;

    CZPK_ScrollBars() = default;
    ~CZPK_ScrollBars() = default;
    CZPK_ScrollBars(const CZPK_ScrollBars&) = delete;
    CZPK_ScrollBars& operator=(const CZPK_ScrollBars&) = delete;

    void CreateScroll(Bar bar);
    void DeleteScroll(Bar bar);
    void SetScrollPos(Bar bar, int position);
    // -1 without the bar.
    int GetScrollPos(Bar bar) const;
    void InstallCallBack(Bar bar, CallBack callback) { m_CallBacks[bar].store(callback); }
    void RemoveCallBack(Bar bar) { m_CallBacks[bar].store(nullptr); }
    platform::win::HWND GetHwnd(Bar bar) const { return m_Bars[bar].load(); }

#define VUZ_SCROLL_BAR_MEMBERS(B)                                                  \
    void Create##B##Scroll() { CreateScroll(B); }                                  \
    void Delete##B##Scroll() { DeleteScroll(B); }                                  \
    void Set##B##ScrollPos(int position) { SetScrollPos(B, position); }            \
    int Get##B##ScrollPos() const { return GetScrollPos(B); }                      \
    void Install##B##CallBack(CallBack callback) { InstallCallBack(B, callback); } \
    void Remove##B##CallBack() { RemoveCallBack(B); }
    VUZ_SCROLL_BAR_MEMBERS(H0)
    VUZ_SCROLL_BAR_MEMBERS(H1)
    VUZ_SCROLL_BAR_MEMBERS(V0)
    VUZ_SCROLL_BAR_MEMBERS(V1)
#undef VUZ_SCROLL_BAR_MEMBERS

    // The scroll messages of the main window.
    void HorScrollChange(unsigned code, int position, platform::win::HWND bar);
    void VerScrollChange(unsigned code, int position, platform::win::HWND bar);
    // Places every existing bar again.
    void OnSize();
    // The bar's rectangle (x, y, width, height in right and bottom) for a client rectangle.
    static platform::win::RECT Placement(Bar bar, const platform::win::RECT& client);
    // Forgets every bar and callback (shutdown: the bars die with the main window).
    void Forget();

private:
    void ScrollChange(Bar first, unsigned code, int position, platform::win::HWND bar);
    void Place(Bar bar);

    static constexpr int kThickness = 20;
    std::atomic<platform::win::HWND> m_Bars[4] = {};
    std::atomic<CallBack> m_CallBacks[4] = {};
};

} // namespace VUZ
