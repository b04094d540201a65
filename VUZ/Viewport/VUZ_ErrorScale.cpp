/*
 * Keeps a value range split into ten bands, turns values into colours by blending between eleven
 * table rows, and draws the legend with OpenGL. Update takes the range from entity statistics
 * until SetRange fixes it, and both then rebuild the band values through RecalcLocked. CalcColour
 * and the legend read those band values, so a change of range has to reach them through that step.
 * The lock is recursive, which lets locked methods call one another and lets Render hold it across
 * a whole legend.
 */
#include "VUZ/Viewport/VUZ_ErrorScale.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_ExceptionReason.h"
#include "VUZ/Renderers/VUZ_FontVector.h"
#include "VUZ/Types/VUZ_ErrorStats.h"
#include "VUZ/Utils/VUZ_Ini.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Input.h"

namespace VUZ {

// One row per band value, low end first: dark blue through green at row 5, the middle of the
// range, to dark red.
const double CErrorScale::m_pErrorShadeCol[11][3] = {
    {0.0, 0.0, 0.5}, {0.0, 0.0, 1.0}, {0.0, 0.5, 1.0}, {0.0, 1.0, 1.0}, {0.0, 1.0, 0.5}, {0.0, 1.0, 0.0},
    {0.5, 1.0, 0.0}, {1.0, 1.0, 0.0}, {1.0, 0.5, 0.0}, {1.0, 0.0, 0.0}, {0.5, 0.0, 0.0}};
const double CErrorScale::m_pErrorShadeBAW[11][3] = {
    {0.0, 0.0, 0.0}, {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2}, {0.3, 0.3, 0.3}, {0.4, 0.4, 0.4}, {0.5, 0.5, 0.5},
    {0.6, 0.6, 0.6}, {0.7, 0.7, 0.7}, {0.8, 0.8, 0.8}, {0.9, 0.9, 0.9}, {1.0, 1.0, 1.0}};

namespace {

// One member read or written under the scale's lock.
template <class T>
T Locked(const CErrorScale& scale, const T& field)
{
    // The return value is copied before the lock is released, so the caller gets a copy and no
    // reference to the member.
    const auto lock = scale.Lock();
    return field;
}

template <class T>
void Store(const CErrorScale& scale, T& field, T value)
{
    const auto lock = scale.Lock();
    field = value;
}

} // namespace

// The viewport's scale is built while the library loads, before any entity or entity list can
// exist: the defaults already are what Update would find then.
CErrorScale::CErrorScale() { Defaults(); }

// Delegating builds a valid scale with a lock of its own before Copy runs; a mutex cannot be
// copied.
CErrorScale::CErrorScale(const CErrorScale& other) : CErrorScale() { Copy(&other); }

CErrorScale& CErrorScale::operator=(const CErrorScale& other)
{
    if (this != &other)
        Copy(&other);
    return *this;
}

void CErrorScale::Defaults()
{
    const auto lock = Lock();
    m_bRangeFixed = false;
    m_bColour = true;
    m_dBandWidth = 0.2;
    m_dMin = -1.0;
    m_dMax = 1.0;
    m_iPrecision = 3;
    m_bExponential = false;
    m_ErrorValues.CheckSpace(11);
    RecalcLocked();
}

void CErrorScale::Init()
{
    Defaults();
    Update();
    RecalcErrorValues();
}

void CErrorScale::Update()
{
    if (IsRangeExplicitlySet())
        return;
    // The snapshot is taken without the scale's lock: that lock comes after the entity-access one.
    double low = 1e9, high = -1e9;
    {
        CEntityListDrawn<CRealEntity> entities; // the scale of what the frame draws
        for (int i = 0; i < entities.Size(); ++i) {
            CRealEntity* e = entities[i];
            if (e == nullptr || !e->IsVisable())
                continue;
            if (const CErrorStats* stats = e->GetErrorStats()) {
                low = std::min(low, stats->GetMinError());
                high = std::max(high, stats->GetMaxError());
            }
        }
    }
    const auto lock = Lock();
    if (m_bRangeFixed)
        return; // fixed while the errors were gathered: the fixed range stays
    // An untouched starting value is taken to mean that no visible entity supplied statistics, so
    // the range falls back to -1 to 1.
    if (low == 1e9 || high == -1e9) {
        m_dMin = -1.0;
        m_dMax = 1.0;
    } else {
        m_dMin = low;
        m_dMax = high;
    }
    RecalcLocked();
}

void CErrorScale::RecalcErrorValues()
{
    const auto lock = Lock();
    RecalcLocked();
}

// The caller holds the lock. Eleven values bound ten bands: a range of -2 to 3 gives a band width
// of 0.5 and the values -2, -1.5 and so on up to 3. Equal ends give width 0 and eleven equal
// values.
void CErrorScale::RecalcLocked()
{
    m_dBandWidth = (m_dMax - m_dMin) / 10.0;
    if (m_ErrorValues.Count() != 11)
        m_ErrorValues.CheckSpace(11);
    for (int i = 0; i <= 10; ++i)
        m_ErrorValues[i] = m_dMin + i * m_dBandWidth;
}

void CErrorScale::SetRange(double min, double max)
{
    const auto lock = Lock();
    m_bRangeFixed = true;
    m_dMin = min;
    m_dMax = max;
    RecalcLocked();
}

void CErrorScale::SetErrorMinMax()
{
    const float lo = CZPK_Input::GetFloat("Please enter the minimum error value");
    const float hi = CZPK_Input::GetFloat("Please enter the maximum error value");
    SetRange(lo, hi);
}

void CErrorScale::SetErrorScaleNormal()
{
    // Init first drops a fixed range so that the ends come from the errors again. Errors from -0.2
    // to 0.5 give a = 0.5 and the fixed range -0.5 to 0.5.
    Init();
    const auto lock = Lock();
    const double a = std::max(std::fabs(m_dMin), std::fabs(m_dMax));
    SetRange(-a, a);
}

void CErrorScale::SetPrecision(int digits)
{
    if (digits < 0 || digits > 16)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, "VUZ::CErrorScale::SetPrecision", "precision",
                    "Parameter out of range");
    Store(*this, m_iPrecision, digits);
    WriteIniLong(IniKey::ErrorScalePrecision, digits);
}

void CErrorScale::SetErrorInExponential(bool on)
{
    Store(*this, m_bExponential, on);
    WriteIniLong(IniKey::ErrorScaleExponential, on ? 1 : 0);
}

int CErrorScale::GetPrecision() const { return Locked(*this, m_iPrecision); }

bool CErrorScale::IsErrorExponential() const { return Locked(*this, m_bExponential); }

bool CErrorScale::IsRangeExplicitlySet() const { return Locked(*this, m_bRangeFixed); }

double CErrorScale::GetRangeMin() const { return Locked(*this, m_dMin); }

double CErrorScale::GetRangeMax() const { return Locked(*this, m_dMax); }

double CErrorScale::GetBandWidth() const { return Locked(*this, m_dBandWidth); }

void CErrorScale::SetColour() { Store(*this, m_bColour, true); }

void CErrorScale::SetBlackWhite() { Store(*this, m_bColour, false); }

bool CErrorScale::IsColour() const { return Locked(*this, m_bColour); }

bool CErrorScale::CalcColour(double value, double& r, double& g, double& b) const
{
    const auto lock = Lock();
    const double(*table)[3] = m_bColour ? m_pErrorShadeCol : m_pErrorShadeBAW;
    auto row = [&](int k) {
        r = table[k][0];
        g = table[k][1];
        b = table[k][2];
    };
    if (std::isnan(value)) {
        row(0);
        return false;
    }
    const double v0 = m_ErrorValues[0];
    const double v10 = m_ErrorValues[10];
    // The band index in double: a non-finite or huge quotient (band width 0, extreme values) is
    // classified without converting it to int; a NaN quotient (0 / 0) leaves it to the band values.
    const double q = (value - m_dMin) / m_dBandWidth;
    const bool below = q <= -1.0;
    const bool above = q >= 10.0;
    // A value equal to an end gets the end colour and true; one outside it gets the same colour
    // and false.
    if (below || value <= v0) {
        row(0);
        return !(value < v0);
    }
    if (above || value >= v10) {
        row(10);
        return !(value > v10);
    }
    // Here a q that is a number lies between -1 and 10, so truncation gives k from 0 to 9 and row
    // k + 1 exists. With the range -1 to 1, the value 0.3 has q 6.5, k 6 and t 0.5, halfway
    // between rows 6 and 7: in colour (0.75, 1, 0).
    const int k = std::isnan(q) ? 0 : static_cast<int>(q);
    const double t = (value - m_ErrorValues[k]) / m_dBandWidth;
    r = table[k][0] + (table[k + 1][0] - table[k][0]) * t;
    g = table[k][1] + (table[k + 1][1] - table[k][1]) * t;
    b = table[k][2] + (table[k + 1][2] - table[k][2]) * t;
    return true;
}

void CErrorScale::Copy(const CErrorScale* other)
{
    // Runs before the checks, so a null source leaves this scale reset, and so would a copy of
    // itself; operator= tests for that first.
    Init();
    if (other == nullptr || other == this)
        return;
    // Taking both locks in one step avoids a deadlock when two scales are copied into each other
    // at once.
    const std::scoped_lock lock(m_lock, other->m_lock);
    m_bColour = other->m_bColour;
    m_dBandWidth = other->m_dBandWidth;
    for (int i = 0; i <= 10; ++i)
        m_ErrorValues[i] = other->m_ErrorValues[i];
}

// ---- the legend -------------------------------------------------------------------------------

int CErrorScaleRenderer::CommonExponent(const CErrorScale& scale)
{
    // Scales the larger end by thousands until it lies from 1 to 1000: 25000 becomes 25 with e =
    // 3, 0.005 becomes 5 with e = -3, and 1000 itself stays with e = 0.
    double M = std::max(std::fabs(scale.GetRangeMin()), std::fabs(scale.GetRangeMax()));
    int e = 0;
    // An infinite end would never leave the loops.
    if (M == 0.0 || !std::isfinite(M))
        return 0;
    while (M < 1.0) {
        M *= 1000.0;
        e -= 3;
    }
    while (M > 1000.0) {
        M /= 1000.0;
        e += 3;
    }
    return e;
}

CZPK_String CErrorScaleRenderer::LabelText(const CErrorScale& scale, int i, int e)
{
    const double v = scale.get_ErrorValues(i);
    CZPK_String format;
    // The sign is part of the format and the number is printed as a magnitude. Precision 3 builds
    // +%.3f, so 0.5 prints as +0.500; with e = -3, -0.0025 is multiplied by 1000 and prints as
    // -2.500.
    format.Format("%s%df", v >= 0.0 ? "+%." : "-%.", scale.GetPrecision());
    float shown = static_cast<float>(std::fabs(v));
    if (e != 0) {
        uint32_t power = 1;
        for (int k = 0; k < std::abs(e); ++k)
            power *= 10u;
        shown = e > 0 ? static_cast<float>(std::fabs(v) / power) : static_cast<float>(std::fabs(v) * power);
    }
    CZPK_String text;
    text.Format(format.GetString(), shown);
    return text;
}

void CErrorScaleRenderer::Render(CErrorScale* scale, int background)
{
    if (scale == nullptr)
        return;
    const auto lock = scale->Lock(); // one range for the whole legend
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    const double a = Viewport.GetOrientation().GetAspectRatio();
    double Lx, Ly, Ux, Uy;
    // The longer side of the view is stretched by the aspect ratio: with a = 2 the bar spans x
    // from 1.84 to 1.9, with a = 0.5 it spans y from -1.8 to 1.5.
    if (a > 1.0) {
        Lx = 0.95 * a;
        Ly = -0.9;
        Ux = 0.92 * a;
        Uy = 0.75;
    } else {
        Lx = 0.95;
        Ly = -0.9 / a;
        Ux = 0.92;
        Uy = 0.75 / a;
    }
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= 10; ++i) {
        const double y = Ly + (Uy - Ly) * i / 10.0;
        double r, g, b;
        scale->CalcColour(scale->get_ErrorValues(i), r, g, b);
        glColor3f(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
        glVertex3d(Lx, y, 0.0);
        glVertex3d(Ux, y, 0.0);
    }
    glEnd();

    const float grey = (background == 0 || background == 1) ? 0.8f : 0.2f;
    glColor3f(grey, grey, grey);
    CFont_Vector font;
    font.LoadFontDefault();
    glLineWidth(1.0f);
    const int e = scale->IsErrorExponential() ? CErrorScaleRenderer::CommonExponent(*scale) : 0;
    const float titleX = static_cast<float>(Lx - 0.08);
    if (!scale->IsErrorExponential()) {
        font.PrintStringOpenGL("Error Scale", 0.0012f, titleX, static_cast<float>(Uy + 0.1), FONT_JUSTIFY_CENTRE,
                               nullptr);
    } else {
        // The title sits higher here to leave room for the exponent line below it.
        font.PrintStringOpenGL("Error Scale", 0.0012f, titleX, static_cast<float>(Uy + 0.14), FONT_JUSTIFY_CENTRE,
                               nullptr);
        CZPK_String line;
        line.Format("(1e%d)", e);
        font.PrintStringOpenGL(line, 0.0012f, titleX, static_cast<float>(Uy + 0.08), FONT_JUSTIFY_CENTRE, nullptr);
    }
    for (int i = 0; i <= 10; ++i) {
        const CZPK_String label = LabelText(*scale, i, e);
        const double y = Ly + (Uy - Ly) * i / 10.0;
        // Longer labels move further left of the bar: six characters, as in +0.500, are centred
        // 0.11 from Lx.
        font.PrintStringOpenGL(label, 0.001f, static_cast<float>(Lx - (0.01 * label.Length() + 0.05)),
                               static_cast<float>(y), FONT_JUSTIFY_CENTRE, nullptr);
    }
    glPopAttrib();
    glPopMatrix();
}

} // namespace VUZ
