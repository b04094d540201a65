// How the 3-D view looks at the model: zoom, pan and rotation (quaternion and matrix form).
// View coordinates of a world point p are ((p + pan) * zoom) * R, points as row vectors; the
// projection is orthographic and the smaller window side shows -1 .. 1.
//
// The render thread reads the view while the interface and script threads change it: every
// member reads and writes the fields under one lock of the views, a leaf that is never held
// across a redraw, a window call or an entity snapshot; a new view is built in locals first
// and published whole.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/Types/VUZ_Quaternion.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Stack.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"

namespace VUZ {

class CRealEntity;
template <class T>
class CZPK_ObjectList;

template <class T>
class CLimitedVariable {
public:
    CLimitedVariable(T value, T lower, T upper) : m_Lower(lower), m_Upper(upper) { *this = value; }
    T& operator=(const T& value)
    {
        m_Value = Clamp(value);
        return m_Value;
    }
    T& operator*=(T factor)
    {
        m_Value = Clamp(m_Value * factor);
        return m_Value;
    }
    // Loads a value unclamped (view files store it as it was).
    void SetRaw(T value) { m_Value = value; }
    T Get() const { return m_Value; }
    T GetLower() const { return m_Lower; }
    T GetUpper() const { return m_Upper; }

private:
    T Clamp(T v) const { return v < m_Lower ? m_Lower : (v > m_Upper ? m_Upper : v); }
    T m_Value{};
    T m_Lower;
    T m_Upper;
};

class VUZ_API CViewport_Orientation {
public:
    CViewport_Orientation();
    CViewport_Orientation(const CViewport_Orientation& other);
    CViewport_Orientation& operator=(const CViewport_Orientation& other);

    void Reset();
    void SetQuaternion(CQuaternion q);
    void AddRotation(CQuaternion q);
    CMatrix4 GetRotationMatrix() const;
    // Zoom, pan and matrix read together, as one frame must see them.
    void Snapshot(double* zoom, CPoint3f* pan, CMatrix4* matrix) const;
    CQuaternion GetQuaternion() const;
    CQuaternion GetSecondQuaternion() const;
    void RotateAboutScreenX(float angle);
    void RotateAboutScreenY(float angle);
    void RotateAboutScreenZ(float angle);
    void SetOrientation(CPoint3f a, CPoint3f b);
    void ViewAlign(CPoint3f direction, CPoint3f centre);

    void PredefinedTop();
    void PredefinedFront();
    void PredefinedBottom();
    void PredefinedBack();
    void PredefinedLeft();
    void PredefinedRight();

    double ZoomGetZoom() const;
    void ZoomSetZoom(double z);
    void ZoomSetIncrement(double step);
    double ZoomGetIncrement() const;
    void ZoomFactor(float factor);
    void ZoomCircleDia(double diameter);
    void ZoomRectangle(CPoint2f a, CPoint2f b);
    void ZoomAll(bool redraw, bool selectedOnly);
    void ZoomAllEntities();
    void ZoomSelectedEntities();
    // Saves the view, then zooms onto the window rectangle that the listed entities' box covers.
    void ZoomEntityList(CZPK_ObjectList<CRealEntity>& list);
    void SaveCurrentView();
    void ZoomPrevious();

    CPoint3f PanGetPan() const;
    void PanSetPan(CPoint3f p);
    void PanAddPan(CPoint3f d);
    void GetCentrePoint(CPoint3f* centre) const;

    CPoint3f GetNormalToScreen() const;
    CPoint3f GetNormalHorizontal() const;
    CPoint3f GetNormalVertical() const;
    float GetAspectRatio() const;
    CPoint3f TransformToScreen(CPoint3f p) const;
    void GetNormThroughXY(int x, int y, CPoint3f* point, CPoint3f* direction) const;
    void GetXYfromPoint(CPoint3f p, int* x, int* y) const;

    // View files: runs of 234-byte records.
    void Export(const char* file, bool append);
    void Import(const char* file);
    void ScriptedImport(const char* file);

    static constexpr int kViewRecordSize = 234;

private:
    CPoint3f ScreenToWorld(const CPoint3f& v) const;
    void ReadRecord(const unsigned char* record);

    CLimitedVariable<double> m_Zoom;
    double m_dZoomIncrement = 0.0;
    CPoint3f m_Pan;
    CMatrix4 m_Matrix;
    CQuaternion m_Rotation;
    CQuaternion m_Second;
};

// Height over (x, y) of a virtual trackball of the radius (a hyperbolic sheet outside it).
VUZ_API float ProjectToTrackball(float radius, float x, float y);
// The rotation for a drag from (x1, y1) to (x2, y2) in normalised window coordinates.
VUZ_API CQuaternion TrackballQuaternion(float x1, float y1, float x2, float y2);

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CViewport_Orientation, "class VUZ::CViewport_Orientation")

extern template class VUZ_API VUZ::CZPK_Array_Base<VUZ::CViewport_Orientation>;
extern template class VUZ_API VUZ::CZPK_Array<VUZ::CViewport_Orientation>;
extern template class VUZ_API VUZ::CZPK_Stack<VUZ::CViewport_Orientation>;
