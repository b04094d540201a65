/*
 * Keeps the zoom, pan and rotation of a view and converts between world points, view units and
 * window pixels. A world point is drawn at ((p + pan) * zoom) * matrix, with points as row
 * vectors, and picking runs the same steps backwards. The rotation is held both as a quaternion
 * and as a matrix, and the two are replaced together under one lock shared by all views. The
 * public operations that change the viewport's view mostly save it first, so that ZoomPrevious can
 * step back.
 */
#include "VUZ/Viewport/VUZ_ViewportOrientation.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/Globals.h"
#include "VUZ/Viewport/VUZ_MinMaxBox.h"
#include "VUZ/Viewport/VUZ_Viewport.h"

// Generates all members of these container templates for views in this unit, whether or not the
// code here uses them.
template class VUZ::CZPK_Array_Base<VUZ::CViewport_Orientation>;
template class VUZ::CZPK_Array<VUZ::CViewport_Orientation>;
template class VUZ::CZPK_Stack<VUZ::CViewport_Orientation>;

namespace VUZ {

namespace {

const double kPi = 4.0 * std::atan(1.0);

bool Exists() { return Viewport.ViewportExists(); }

// The lock of every view's fields (see the header): a leaf, recursive for copies inside it.
std::recursive_mutex g_viewLock;
using ViewGuard = std::lock_guard<std::recursive_mutex>;

struct sClient {
    int w = 0;
    int h = 0;
};

// Stays 0 x 0 if the window's size cannot be read.
sClient ClientSize()
{
    sClient c;
    platform::win::RECT r;
    if (platform::win::GetClientRect(vuz_app.GetMainHwnd(), &r)) {
        c.w = r.right - r.left;
        c.h = r.bottom - r.top;
    }
    return c;
}

double Dot(const CPoint3f& a, const CPoint3f& b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

} // namespace

CViewport_Orientation::CViewport_Orientation() : m_Zoom(1.0, 1e-10, 1e10), m_Pan(0.0f, 0.0f, 0.0f)
{
    m_Matrix.SetIdentity();
    m_Rotation.SetIdentity();
    m_Second.SetIdentity();
}

// Builds plain members and then assigns, because copying in the initialiser list would read the
// other view without the lock.
CViewport_Orientation::CViewport_Orientation(const CViewport_Orientation& other)
    : m_Zoom(1.0, 1e-10, 1e10), m_Pan(0.0f, 0.0f, 0.0f)
{
    *this = other;
}

CViewport_Orientation& CViewport_Orientation::operator=(const CViewport_Orientation& other)
{
    if (this == &other)
        return *this;
    // One lock serves source and target, so two threads that assign a to b and b to a cannot block
    // each other.
    ViewGuard lock(g_viewLock);
    m_Zoom = other.m_Zoom;
    m_dZoomIncrement = other.m_dZoomIncrement;
    m_Pan = other.m_Pan;
    m_Matrix = other.m_Matrix;
    m_Rotation = other.m_Rotation;
    m_Second = other.m_Second;
    return *this;
}

// Goes back to zoom 1, no pan and no rotation. The zoom increment is kept, and no view is saved.
void CViewport_Orientation::Reset()
{
    CMatrix4 identity;
    identity.SetIdentity();
    CQuaternion none;
    none.SetIdentity();
    ViewGuard lock(g_viewLock);
    m_Zoom = 1.0;
    m_Pan = CPoint3f(0.0f, 0.0f, 0.0f);
    m_Matrix = identity;
    m_Rotation = none;
    m_Second = none;
}

CMatrix4 CViewport_Orientation::GetRotationMatrix() const
{
    ViewGuard lock(g_viewLock);
    return m_Matrix;
}

CQuaternion CViewport_Orientation::GetQuaternion() const
{
    ViewGuard lock(g_viewLock);
    return m_Rotation;
}

CQuaternion CViewport_Orientation::GetSecondQuaternion() const
{
    ViewGuard lock(g_viewLock);
    return m_Second;
}

// Reads all three values at one moment. Separate getters could mix an old pan with a new zoom. The
// pointers must not be null.
void CViewport_Orientation::Snapshot(double* zoom, CPoint3f* pan, CMatrix4* matrix) const
{
    ViewGuard lock(g_viewLock);
    *zoom = m_Zoom.Get();
    *pan = m_Pan;
    *matrix = m_Matrix;
}

void CViewport_Orientation::SetQuaternion(CQuaternion q)
{
    CMatrix4 matrix;
    q.ConvertToMatrix(&matrix);
    // The matrix is worked out beforehand, so the lock covers only the two stores that have to
    // appear together.
    ViewGuard lock(g_viewLock);
    m_Rotation = q;
    m_Matrix = matrix;
}

// Adds a turn on top of the present rotation, about the screen's axes and not the world's. The
// lock is held from the read to the store, so turns from two threads both count.
void CViewport_Orientation::AddRotation(CQuaternion q)
{
    ViewGuard lock(g_viewLock);
    CQuaternion rotation = q * m_Rotation;
    // Rounding would slowly take the product of many small turns away from unit length, and the
    // matrix would no longer be a pure rotation.
    rotation.Normalise();
    CMatrix4 matrix;
    rotation.ConvertToMatrix(&matrix);
    m_Rotation = rotation;
    m_Matrix = matrix;
}

void CViewport_Orientation::RotateAboutScreenX(float angle)
{
    if (!Exists())
        return;
    SaveCurrentView();
    // The angle is in radians: the predefined views pass kPi / 2 to the same constructor for a
    // quarter turn.
    AddRotation(CQuaternion(CPoint3f::PosX(), angle));
}

void CViewport_Orientation::RotateAboutScreenY(float angle)
{
    if (!Exists())
        return;
    SaveCurrentView();
    AddRotation(CQuaternion(CPoint3f::PosY(), angle));
}

void CViewport_Orientation::RotateAboutScreenZ(float angle)
{
    if (!Exists())
        return;
    SaveCurrentView();
    AddRotation(CQuaternion(CPoint3f::PosZ(), angle));
}

// Turns the view so that a lies along screen x and b along screen y. This fits both exactly when
// they are perpendicular, since the second turn is then about x and leaves a in place.
void CViewport_Orientation::SetOrientation(CPoint3f a, CPoint3f b)
{
    if (!Exists())
        return;
    SaveCurrentView();
    // Turned in a copy and published whole: no frame sees the identity in between.
    CViewport_Orientation view(*this);
    view.SetQuaternion(CQuaternion());
    view.AddRotation(CQuaternion(a, CPoint3f::PosX()));
    // The first turn has carried b along, so the second must start from where b is now.
    const CPoint3f t = b * view.GetRotationMatrix();
    view.AddRotation(CQuaternion(t, CPoint3f::PosY()));
    ViewGuard lock(g_viewLock);
    // Only the rotation is copied back, so a zoom or pan made meanwhile is not overwritten.
    m_Rotation = view.m_Rotation;
    m_Matrix = view.m_Matrix;
}

void CViewport_Orientation::ViewAlign(CPoint3f direction, CPoint3f centre)
{
    if (!Exists())
        return;
    // The reversed direction is turned onto +Z, so the direction itself runs along -Z, into the
    // screen, as GetNormalToScreen has it.
    const CPoint3f d = (-direction) * GetRotationMatrix();
    AddRotation(CQuaternion(d, CPoint3f::PosZ()));
    ViewGuard lock(g_viewLock);
    // Drawing adds the pan first, so the pan of -centre puts that point at the origin, the middle
    // of the window.
    m_Pan = -centre;
}

void CViewport_Orientation::PredefinedTop()
{
    if (!Exists())
        return;
    SaveCurrentView();
    // The default quaternion stands for no turn: world x runs to the right and world y up.
    SetQuaternion(CQuaternion());
}

void CViewport_Orientation::PredefinedFront()
{
    if (!Exists())
        return;
    SaveCurrentView();
    SetQuaternion(CQuaternion(CPoint3f::PosX(), kPi / 2.0));
}

void CViewport_Orientation::PredefinedBottom()
{
    if (!Exists())
        return;
    SaveCurrentView();
    SetQuaternion(CQuaternion(CPoint3f::PosX(), kPi));
}

void CViewport_Orientation::PredefinedBack()
{
    if (!Exists())
        return;
    // Saved once for both turns below, which save nothing themselves, so one step back undoes the
    // whole change.
    SaveCurrentView();
    SetQuaternion(CQuaternion(CPoint3f::PosX(), kPi / 2.0));
    AddRotation(CQuaternion(CPoint3f::PosY(), kPi));
}

void CViewport_Orientation::PredefinedLeft()
{
    if (!Exists())
        return;
    SaveCurrentView();
    SetQuaternion(CQuaternion(CPoint3f::PosX(), kPi / 2.0));
    AddRotation(CQuaternion(CPoint3f::PosY(), -kPi / 2.0));
}

void CViewport_Orientation::PredefinedRight()
{
    if (!Exists())
        return;
    SaveCurrentView();
    SetQuaternion(CQuaternion(CPoint3f::PosX(), kPi / 2.0));
    AddRotation(CQuaternion(CPoint3f::PosY(), kPi / 2.0));
}

double CViewport_Orientation::ZoomGetZoom() const
{
    // Gives the neutral factor 1 before the viewport exists.
    if (!Exists())
        return 1.0;
    ViewGuard lock(g_viewLock);
    return m_Zoom.Get();
}

void CViewport_Orientation::ZoomSetZoom(double z)
{
    if (!Exists())
        return;
    ViewGuard lock(g_viewLock);
    m_Zoom = z;
}

void CViewport_Orientation::ZoomSetIncrement(double step)
{
    if (!Exists())
        return;
    // Written as a negated test so that a NaN is refused too; ZoomFactor and ZoomCircleDia do the
    // same.
    if (!(step > 0.0)) {
        Output.Warning("Zoom increment must be greater than zero");
        return;
    }
    ViewGuard lock(g_viewLock);
    m_dZoomIncrement = step;
}

double CViewport_Orientation::ZoomGetIncrement() const
{
    if (!Exists())
        return 0.0;
    ViewGuard lock(g_viewLock);
    return m_dZoomIncrement;
}

void CViewport_Orientation::ZoomFactor(float factor)
{
    if (!Exists())
        return;
    if (!(factor > 0.0f)) {
        Output.Warning("Zoom factor must be greater than zero");
        return;
    }
    {
        // The block gives the view lock back before Redraw, which keeps it a leaf: no other lock
        // is taken while it is held.
        ViewGuard lock(g_viewLock);
        m_Zoom *= factor;
    }
    Viewport.Redraw();
}

void CViewport_Orientation::ZoomCircleDia(double diameter)
{
    if (!Exists())
        return;
    if (!(diameter > 0.0)) {
        Output.Warning("Zoom diameter must be greater than zero");
        return;
    }
    {
        ViewGuard lock(g_viewLock);
        // Replaces the zoom and does not multiply it: a diameter of 4 gives 0.25.
        m_Zoom = 1.0 / diameter;
    }
    Viewport.Redraw();
}

void CViewport_Orientation::ZoomEntityList(CZPK_ObjectList<CRealEntity>& list)
{
    if (!Exists())
        return;
    SaveCurrentView();
    CMinMaxBox box;
    for (int i = 0; i < list.Count(); ++i)
        if (CRealEntity* e = list.GetAt(i))
            box.Add(e->GetMin(), e->GetMax());
    // A minimum above the maximum marks a box to which no entity was added.
    if (box.m_Min.x > box.m_Max.x)
        return;
    // The box is in world units; the rectangle zoom wants window pixels, so fit the pixels
    // that its eight corners cover.
    int left = 0, right = 0, top = 0, bottom = 0;
    for (int k = 0; k < 8; ++k) {
        // The three bits of k choose maximum or minimum for x, y and z: k = 5 takes maximum x,
        // minimum y and maximum z.
        const CPoint3f corner((k & 1) ? box.m_Max.x : box.m_Min.x, (k & 2) ? box.m_Max.y : box.m_Min.y,
                              (k & 4) ? box.m_Max.z : box.m_Min.z);
        int x = 0, y = 0;
        GetXYfromPoint(corner, &x, &y);
        // The first corner sets all four limits, so the zeros they start with never count as a
        // pixel.
        left = k == 0 ? x : std::min(left, x);
        right = k == 0 ? x : std::max(right, x);
        top = k == 0 ? y : std::min(top, y);
        bottom = k == 0 ? y : std::max(bottom, y);
    }
    ZoomRectangle(CPoint2f(static_cast<float>(left), static_cast<float>(top)),
                  CPoint2f(static_cast<float>(right), static_cast<float>(bottom)));
}

// Takes two opposite corners in window pixels, in any order, and brings that rectangle to the
// middle, as large as fits. One without width or height is ignored before a view is saved.
void CViewport_Orientation::ZoomRectangle(CPoint2f a, CPoint2f b)
{
    if (!Exists())
        return;
    const float left = std::fmin(a.u, b.u), right = std::fmax(a.u, b.u);
    const float top = std::fmin(a.v, b.v), bottom = std::fmax(a.v, b.v);
    if (right <= left || bottom <= top)
        return;
    const sClient c = ClientSize();
    const double W = c.w, H = c.h;
    const double asp = Viewport.GetAspectRatio();
    const double S = asp > 1.0 ? H : W;
    const double w = right - left, h = bottom - top;
    const double sx = Viewport.GetScaleX(), sy = Viewport.GetScaleY();
    SaveCurrentView();
    const CMatrix4 inv = Viewport.GetOrientation().GetRotationMatrix().GetInverted();
    {
        ViewGuard lock(g_viewLock);
        const double zoom = m_Zoom.Get();
        // Pixel offset of the rectangle's middle, turned into world length at the old zoom, so it
        // must come before the zoom changes. For a 1000 x 1000 window with scale 1 and zoom 2, a
        // middle at 700 gives 200 / 1000 = 0.2.
        const double cx = ((left + right) / 2.0 - W / 2.0) / (sx * S / 2.0 * zoom);
        const double cy = ((top + bottom) / 2.0 - H / 2.0) / (sy * S / 2.0 * zoom);
        // The pan goes the opposite way to bring that middle to the centre. Pixel y grows
        // downward, hence the minus on cy, and the inverse rotation turns the screen offset into a
        // world one.
        m_Pan = m_Pan - CPoint3f(static_cast<float>(cx), static_cast<float>(-cy), 0.0f) * inv;
        // The tighter side decides. For a 1200 x 800 window of aspect ratio 1.5 and a 200 x 200
        // rectangle the zoom grows by 800 / 200 = 4; the width's factor of 6 would cut off the top
        // and bottom.
        if (asp >= w / h)
            m_Zoom *= H / h;
        else
            m_Zoom *= W / w;
    }
    Viewport.Redraw();
}

void CViewport_Orientation::ZoomAll(bool redraw, bool selectedOnly)
{
    if (!Exists())
        return;
    CMinMaxBox box;
    if (!Viewport.RecalcMinMaxBox(&box, selectedOnly)) {
        Output.Warning(selectedOnly ? "No entities selected in current view" : "No entities in current view");
        return;
    }
    SaveCurrentView();
    const CPoint3f pan = -((box.m_Min + box.m_Max) * 0.5f);
    const CViewport_Orientation& own = Viewport.GetOrientation();
    // U is the world direction of screen y and V that of screen x, as the vectors given to
    // ScreenToWorld show.
    const CPoint3f U = own.GetNormalHorizontal();
    const CPoint3f V = own.GetNormalVertical();
    const double asp = Viewport.GetAspectRatio();
    const CPoint3f D = box.m_Max - box.m_Min;
    // A box has four space diagonals; the opposite ones differ only in sign, which fabs removes,
    // so these four cover all eight corners.
    const CPoint3f diagonals[4] = {CPoint3f(D.x, D.y, D.z), CPoint3f(-D.x, D.y, D.z), CPoint3f(D.x, -D.y, D.z),
                                   CPoint3f(D.x, D.y, -D.z)};
    double extent = -1e9;
    for (const CPoint3f& d : diagonals) {
        extent = std::fmax(extent, std::fabs(Dot(d, U) / Dot(U, U)) * asp);
        extent = std::fmax(extent, std::fabs(Dot(d, V) / Dot(V, V)) / asp);
    }
    {
        ViewGuard lock(g_viewLock);
        m_Pan = pan;
        // The window shows two units across, from -1 to 1, so 1.8 leaves a margin. At aspect ratio
        // 1 an extent of 6 gives zoom 0.3, and the box fills 1.8 of the 2.
        m_Zoom = 1.8 / extent;
    }
    if (redraw)
        Viewport.ForceRedraw();
}

void CViewport_Orientation::ZoomAllEntities()
{
    if (Exists())
        ZoomAll(true, false);
}

void CViewport_Orientation::ZoomSelectedEntities()
{
    if (!Exists())
        return;
    SaveCurrentView();
    ZoomAll(true, true);
}

// Saves the viewport's own view, whichever object it is called on; ZoomPrevious restores into the
// same one.
void CViewport_Orientation::SaveCurrentView()
{
    if (!Exists())
        return;
    Viewport.GetState().Get_previous_views().Push(Viewport.GetOrientation());
}

void CViewport_Orientation::ZoomPrevious()
{
    CZPK_Stack<CViewport_Orientation>& views = Viewport.GetState().Get_previous_views();
    if (views.IsEmpty()) {
        Output.ShowText("No previous view defined");
        return;
    }
    // The assignment replaces the whole view under the lock, zoom increment included. The entry is
    // taken off the stack, so there is no way forward again.
    Viewport.GetOrientation() = views.GetAndPop();
    Viewport.RequestRedraw();
}

CPoint3f CViewport_Orientation::PanGetPan() const
{
    if (!Exists())
        return CPoint3f(0.0f, 0.0f, 0.0f);
    ViewGuard lock(g_viewLock);
    return m_Pan;
}

void CViewport_Orientation::PanSetPan(CPoint3f p)
{
    if (!Exists())
        return;
    SaveCurrentView();
    ViewGuard lock(g_viewLock);
    m_Pan = p;
}

// Adds a world offset, before zoom. Each call saves a view, and the sum is formed under the lock
// so that no other change is lost.
void CViewport_Orientation::PanAddPan(CPoint3f d)
{
    if (!Exists())
        return;
    SaveCurrentView();
    ViewGuard lock(g_viewLock);
    m_Pan = m_Pan + d;
}

void CViewport_Orientation::GetCentrePoint(CPoint3f* centre) const
{
    if (Exists() && centre != nullptr)
        *centre = -PanGetPan();
}

// For directions only: it undoes the rotation but neither zoom nor pan.
CPoint3f CViewport_Orientation::ScreenToWorld(const CPoint3f& v) const
{
    if (!Exists())
        return CPoint3f(-1.0f, -1.0f, -1.0f);
    return v * GetRotationMatrix().GetInverted();
}

CPoint3f CViewport_Orientation::GetNormalToScreen() const { return ScreenToWorld(CPoint3f(0.0f, 0.0f, -1.0f)); }
CPoint3f CViewport_Orientation::GetNormalHorizontal() const { return ScreenToWorld(CPoint3f(0.0f, 1.0f, 0.0f)); }
CPoint3f CViewport_Orientation::GetNormalVertical() const { return ScreenToWorld(CPoint3f(1.0f, 0.0f, 0.0f)); }

float CViewport_Orientation::GetAspectRatio() const
{
    return Exists() ? static_cast<float>(Viewport.GetAspectRatio()) : 0.0f;
}

// The result is in view units, not pixels. With pan -1, zoom 2 and no rotation, a point at x = 3
// comes out at x = 4.
CPoint3f CViewport_Orientation::TransformToScreen(CPoint3f p) const
{
    if (!Exists())
        return CPoint3f(0.0f, 0.0f, 0.0f);
    double zoom = 1.0;
    CPoint3f pan;
    CMatrix4 matrix;
    Snapshot(&zoom, &pan, &matrix);
    return ((p + pan) * static_cast<float>(zoom)) * matrix;
}

// Gives the line of sight through a pixel: a world point in the plane through the view's centre,
// and the direction into the screen. Either output may be null, and neither is written before the
// viewport exists.
void CViewport_Orientation::GetNormThroughXY(int x, int y, CPoint3f* point, CPoint3f* direction) const
{
    if (!Exists())
        return;
    const sClient c = ClientSize();
    const double W = c.w, H = c.h;
    const double S = Viewport.GetAspectRatio() > 1.0 ? H : W;
    double zoom = 1.0;
    CPoint3f pan;
    CMatrix4 matrix;
    Snapshot(&zoom, &pan, &matrix);
    // The 0.5 aims at the middle of the pixel. In a 1000 x 1000 window with scale and zoom 1,
    // pixel 750 gives 250.5 / 500 = 0.501.
    const double X = (x + 0.5 - W / 2.0) / (Viewport.GetScaleX() * S / 2.0 * zoom);
    const double Y = (y + 0.5 - H / 2.0) / (Viewport.GetScaleY() * S / 2.0 * zoom);
    const CMatrix4 inv = matrix.GetInverted();
    if (point != nullptr)
        *point = CPoint3f(static_cast<float>(X), static_cast<float>(-Y), 0.0f) * inv - pan;
    if (direction != nullptr)
        *direction = CPoint3f(0.0f, 0.0f, -1.0f) * inv;
}

void CViewport_Orientation::GetXYfromPoint(CPoint3f p, int* x, int* y) const
{
    if (!Exists())
        return;
    const sClient c = ClientSize();
    const double W = c.w, H = c.h;
    double zoom = 1.0;
    CPoint3f pan;
    CMatrix4 matrix;
    Snapshot(&zoom, &pan, &matrix);
    CPoint3f s = ((p + pan) * static_cast<float>(zoom)) * matrix;
    const double asp = Viewport.GetAspectRatio();
    double sx = s.x, sy = s.y;
    // The longer side of the window shows more than -1 to 1, so its coordinate is shrunk until
    // both axes have that range.
    if (asp > 1.0)
        sx = static_cast<float>(sx / asp);
    else
        sy = static_cast<float>(sy * asp);
    // The offset is cut to a whole number before the middle is added: 0.2505 in a width of 1000
    // gives 125.25, then 125, then pixel 625. For y the offset is subtracted because pixels count
    // downward.
    if (x != nullptr)
        *x = static_cast<int>(static_cast<int>(sx * W / 2.0) + W / 2.0);
    if (y != nullptr)
        *y = static_cast<int>(H / 2.0 - static_cast<int>(sy * H / 2.0));
}

// Height of the trackball's surface over a point: a sphere near the centre and a hyperbola further
// out, so a point off the ball still has a height. They meet at radius / sqrt(2): for 0.8 both
// give about 0.566 there, so the surface has no step.
float ProjectToTrackball(float radius, float x, float y)
{
    const float d = std::sqrt(x * x + y * y);
    if (d < radius * 0.70710677f)
        return std::sqrt(radius * radius - d * d);
    const float t = radius / 1.4142135f;
    return t * t / d;
}

// Turns a drag between two points, given as fractions of the half window, into a rotation about
// the axis perpendicular to both points on the trackball.
CQuaternion TrackballQuaternion(float x1, float y1, float x2, float y2)
{
    if (x1 == x2 && y1 == y2)
        return CQuaternion();
    const CPoint3f p1(x1, y1, ProjectToTrackball(0.8f, x1, y1));
    const CPoint3f p2(x2, y2, ProjectToTrackball(0.8f, x2, y2));
    CPoint3f axis(p2.y * p1.z - p2.z * p1.y, p2.z * p1.x - p2.x * p1.z, p2.x * p1.y - p2.y * p1.x);
    const float len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    if (len > 0.0f)
        axis = axis * (1.0f / len);
    const CPoint3f diff = p1 - p2;
    // Half the chord over the radius is the sine of half the angle, and 1.6 is twice the radius
    // 0.8. A chord of 0.8 gives 0.5, a half angle of 30 degrees and a turn of 60.
    double t = std::sqrt(Dot(diff, diff)) / 1.6;
    // Points far outside the ball can be more than 1.6 apart, where asin has no value. The clamp
    // limits the turn to half a circle.
    t = t > 1.0 ? 1.0 : (t < -1.0 ? -1.0 : t);
    const double angle = 2.0 * static_cast<float>(std::asin(t));
    return CQuaternion(axis, angle);
}

} // namespace VUZ
