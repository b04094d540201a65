/*
 * Lets two scroll bars stretch and slide the error scale's range, then keeps or undoes the result.
 * The constructor records the scale in static members and Start installs static callbacks, which
 * carry no object pointer and so share that saved state. A bar move goes through OnScroll to
 * Update, which derives the new range from the saved one and both bar positions and asks for a
 * redraw. OnComplete clears s_bRestore; if it is still set in the destructor, the recorded scale
 * is put back.
 */
#include "VUZ/Viewport/VUZ_ErrorRangeDynamic.h"

#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_ScrollBars.h"
#include "VUZ/Window/VUZ_Window.h"

namespace VUZ {

double CViewErrorRangeDynamic::s_dSavedMin = -1.0;
double CViewErrorRangeDynamic::s_dSavedMax = 1.0;
bool CViewErrorRangeDynamic::s_bSavedExplicit = false;
bool CViewErrorRangeDynamic::s_bRestore = false;
int CViewErrorRangeDynamic::s_iSavedPrecision = 3;
bool CViewErrorRangeDynamic::s_bSavedExponential = false;
bool CViewErrorRangeDynamic::s_bSavedColour = true;

CViewErrorRangeDynamic::CViewErrorRangeDynamic()
{
    const CErrorScale& scale = Viewport.GetErrorScale();
    s_dSavedMin = scale.GetRangeMin();
    s_dSavedMax = scale.GetRangeMax();
    s_bSavedExplicit = scale.IsRangeExplicitlySet();
    s_iSavedPrecision = scale.GetPrecision();
    s_bSavedExponential = scale.IsErrorExponential();
    s_bSavedColour = scale.IsColour();
    s_bRestore = true;
    // After the replacement of the previous operation, with the operation lock released.
    CZPK_ScrollBars& bars = Window.GetScrollBars();
    bars.CreateH0Scroll();
    bars.CreateV0Scroll();
}

void CViewErrorRangeDynamic::Start()
{
    CZPK_ScrollBars& bars = Window.GetScrollBars();
    bars.InstallH0CallBack(&OnH0Scroll);
    bars.InstallV0CallBack(&OnV0Scroll);
    // 500 is the neutral position: RangeFor subtracts it, so both offsets start at 0.
    bars.SetH0ScrollPos(500);
    bars.SetV0ScrollPos(500);
    Output.ShowText("Drag the scroll bars to alter the error scale range.\n   The horizontal scroll alters magnitude "
                    "and vertical alters the range centre value - press escape when done.");
}

void CViewErrorRangeDynamic::OnComplete() { s_bRestore = false; }

// Works from the saved range rather than the current one, so repeated moves do not accumulate. For
// a saved range of -1 to 1, r is 2 and c is 0: width 1 gives newWidth 3 and the range -1.5 to 1.5,
// while centre 1 lowers newCentre to -1.
void CViewErrorRangeDynamic::RangeFor(int h, int v, double* min, double* max)
{
    const double width = CMisc::SquareSigned((h - 500) / 500.0);
    const double centre = CMisc::SquareSigned((v - 500) / 500.0);
    const double r = s_dSavedMax - s_dSavedMin;
    const double c = s_dSavedMin + r * 0.5;
    const double newWidth = r + width * 0.5 * r;
    const double newCentre = c - centre * 0.5 * r;
    *min = newCentre - 0.5 * newWidth;
    *max = newCentre + 0.5 * newWidth;
}

void CViewErrorRangeDynamic::Update()
{
    const CZPK_ScrollBars& bars = Window.GetScrollBars();
    double min = 0.0, max = 0.0;
    RangeFor(bars.GetH0ScrollPos(), bars.GetV0ScrollPos(), &min, &max);
    Viewport.GetErrorScale().SetRange(min, max);
    Viewport.RequestRedraw();
}

void CViewErrorRangeDynamic::OnH0Scroll(int position) { OnScroll(CZPK_ScrollBars::H0, position); }

void CViewErrorRangeDynamic::OnV0Scroll(int position) { OnScroll(CZPK_ScrollBars::V0, position); }

// Only while this tool is current, pinned so that no end runs meanwhile.
void CViewErrorRangeDynamic::OnScroll(int bar, int position)
{
    COperationPin current = COperation::PinnedCurrent();
    if (!dynamic_cast<CViewErrorRangeDynamic*>(current.Get()))
        return;
    // The position is stored first because Update reads both bars back from the window.
    Window.GetScrollBars().SetScrollPos(static_cast<CZPK_ScrollBars::Bar>(bar), position);
    Update();
}

CViewErrorRangeDynamic::~CViewErrorRangeDynamic()
{
    CZPK_ScrollBars& bars = Window.GetScrollBars();
    bars.DeleteH0Scroll();
    bars.DeleteV0Scroll();
    if (s_bRestore) {
        s_bRestore = false;
        CErrorScale& scale = Viewport.GetErrorScale();
        // SetRange leaves precision, notation and colour alone, so a range that was fixed needs
        // nothing more. Otherwise Reset frees the range to follow the errors again, and the three
        // settings it returned to defaults are set afterwards.
        if (s_bSavedExplicit) {
            scale.SetRange(s_dSavedMin, s_dSavedMax);
        } else {
            scale.Reset();
            scale.SetPrecision(s_iSavedPrecision);
            scale.SetErrorInExponential(s_bSavedExponential);
            if (s_bSavedColour)
                scale.SetColour();
            else
                scale.SetBlackWhite();
        }
        Viewport.RequestRedraw();
    }
}

// Started as the current operation; it stays current until the user ends it.
void CErrorScale::SetErrorScaleDynamic() { COperation::Launch<CViewErrorRangeDynamic>()->Start(); }

} // namespace VUZ
