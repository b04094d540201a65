// Rotation quaternion (vector part x, y, z first, scalar part w last).
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CMatrix3;
class CMatrix4;

class VUZ_API CQuaternion {
public:
    struct VUZ_API QData {
        double x, y, z, w;
        QData() : x(0.0), y(0.0), z(0.0), w(0.0) {}
        QData(const CPoint3f& v, float W) : x(v.x), y(v.y), z(v.z), w(W) {}
        QData(float X, float Y, float Z, float W) : x(X), y(Y), z(Z), w(W) {}
        explicit QData(float W) : x(0.0), y(0.0), z(0.0), w(W) {}
    };

    CQuaternion() { SetIdentity(); }
    CQuaternion(const CQuaternion&) = default;
    CQuaternion& operator=(const CQuaternion&) = default;
    explicit CQuaternion(const QData& d) : m_q(d) {}
    // The rotation that takes direction from onto direction to (row vectors).
    CQuaternion(CPoint3f from, CPoint3f to);
    // (axis * sin(angle / 2), cos(angle / 2)), axis normalised.
    CQuaternion(CPoint3f axis, double angle);

    CQuaternion& SetIdentity()
    {
        m_q = QData();
        m_q.w = 1.0;
        return *this;
    }
    CQuaternion& SetZero()
    {
        m_q = QData();
        return *this;
    }

    double x() const { return m_q.x; }
    double y() const { return m_q.y; }
    double z() const { return m_q.z; }
    double w() const { return m_q.w; }
    const double* GetArray() const { return &m_q.x; }
    double* GetArray() { return &m_q.x; }
    QData Details() const { return m_q; }

    CQuaternion operator*(const CQuaternion& q) const;
    double Mag() const;
    CQuaternion& Normalise();
    operator CPoint3f() const
    {
        return CPoint3f(static_cast<float>(m_q.x), static_cast<float>(m_q.y), static_cast<float>(m_q.z));
    }

    // Unit quaternion assumed; a null target does nothing.
    void ConvertToMatrix(CMatrix4* out) const;
    void ConvertToMatrix(CMatrix3* out) const;
    void DebugOut() const;

private:
    QData m_q;
};

} // namespace VUZ
