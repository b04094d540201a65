// Stand-in for the point class of the outside maths library: three doubles with read and
// write accessors. Nothing else of that library is relied on.
#pragma once

class CMaPoint {
public:
    CMaPoint() = default;
    CMaPoint(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}
    virtual ~CMaPoint() = default;
    CMaPoint(const CMaPoint&) = default;
    CMaPoint& operator=(const CMaPoint&) = default;

    double x() const { return m_x; }
    double y() const { return m_y; }
    double z() const { return m_z; }
    double& x() { return m_x; }
    double& y() { return m_y; }
    double& z() { return m_z; }

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
};
