// The viewport's error colour scale: an eleven-step colour (or grey) scale over a range that
// follows the error statistics of the visible entities unless a setter fixes it; the precision
// and notation of its labels are kept in the application ini. CErrorScaleRenderer draws it as a
// legend at the right edge of the view.
//
// The render thread updates and draws the scale in every frame while command workers and the
// interface thread set it: each member takes the scale's own lock, a leaf held for no entity
// snapshot, so that a frame's update never overwrites a range that was fixed meanwhile.
#pragma once

#include <mutex>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class VUZ_API CErrorScale {
public:
    static const double m_pErrorShadeCol[11][3];
    static const double m_pErrorShadeBAW[11][3];

    CErrorScale();
    CErrorScale(const CErrorScale& other);
    CErrorScale& operator=(const CErrorScale& other);

    // One reset under three names: range -1 to 1 not fixed, colour, precision 3, not
    // exponential; then Update and RecalcErrorValues. The ini is not written.
    void Init();
    void Reset() { Init(); }
    void ResetErrorScale() { Init(); }

    // Follows the range to the errors of the visible entities unless it is fixed.
    void Update();
    void RecalcErrorValues();
    // Fixes the range as given (no check of the order).
    void SetRange(double min, double max);
    // Asks for both ends through the float prompt and fixes them.
    void SetErrorMinMax();
    // A symmetric fixed range about 0 that holds the dynamic one.
    void SetErrorScaleNormal();
    // Starts the dynamic range (CViewErrorRangeDynamic, defined with it) as the current
    // operation and returns; the user ends it.
    void SetErrorScaleDynamic();

    // 0 to 16 decimals, else ZPK_PARAMETER_OUT_OF_RANGE "Parameter out of range" ("precision") and nothing changes;
    // the value is written to [Application] ErrorScalePrecision.
    void SetPrecision(int digits);
    int GetPrecision() const;
    // Written to [Application] ErrorScaleExponential as 0 or 1.
    void SetErrorInExponential(bool on);
    bool IsErrorExponential() const;
    bool IsRangeExplicitlySet() const;
    double GetRangeMin() const;
    double GetRangeMax() const;

    void SetColour();
    void SetBlackWhite();
    bool IsColour() const;

    // The colour of a value; true when it lies within the band values, false when clamped to an
    // end colour (a NaN value gets row 0 and false).
    bool CalcColour(double value, double& r, double& g, double& b) const;

    double* get_ErrorValues() { return m_ErrorValues.Count() ? &m_ErrorValues[0] : nullptr; }
    const double* get_ErrorValues() const { return m_ErrorValues.Count() ? &m_ErrorValues[0] : nullptr; }
    // Checked: ZPK_INDEX_OUT_OF_RANGE outside 0 ... 10. Setting recomputes nothing.
    const double& get_ErrorValues(int i) const { return m_ErrorValues[i]; }
    void set_ErrorValues(int i, const double& v) { m_ErrorValues[i] = v; }
    double GetBandWidth() const;
    // Held across a reading of several members at once (the legend, a copy).
    std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock<std::recursive_mutex>(m_lock); }

    // Back to the defaults, then the other's colour flag, band width and band values.
    void Copy(const CErrorScale* other);

private:
    void Defaults();
    void RecalcLocked();

    bool m_bRangeFixed;
    bool m_bColour;
    double m_dBandWidth;
    double m_dMin;
    double m_dMax;
    int m_iPrecision;
    bool m_bExponential;
    CZPK_Array<double> m_ErrorValues;
    mutable std::recursive_mutex m_lock;
};

class VUZ_API CErrorScaleRenderer {
public:
    // The legend: bar, title, exponent line and labels, in view coordinates. background is the
    // viewport's background index (grey 0.8 text on 0 and 1, grey 0.2 on the others).
    static void Render(CErrorScale* scale, int background = 0);
    // The label text of band value i as the legend prints it; e the common exponent (0 for none).
    static CZPK_String LabelText(const CErrorScale& scale, int i, int e);
    // The common power of ten of the range (multiples of 3).
    static int CommonExponent(const CErrorScale& scale);
};

} // namespace VUZ
