#include "VUZ/Geometry/VUZ_VectorOps.h"

#include "VUZ/Geometry/VUZ_TriangleMeasures.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "platform/file/file_write.h"

#include <cmath>
#include <sstream>

namespace VUZ {

namespace {

const double kPi = 4.0 * std::atan(1.0);
const double kTwoPi = 8.0 * std::atan(1.0);

template <class T>
void DumpValues(const char* path, const T* values, int n)
{
    std::ostringstream os;
    for (int i = 0; i < n; ++i)
        os << values[i] << '\n';
    if (path)
        platform::file::WriteWholeFile(path, os.str());
}

bool IsExactZero(const CPoint3f& p) { return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f; }

} // namespace

CPoint3f CVectorOps::Cross(const CPoint3f& a, const CPoint3f& b)
{
    CPoint3f r;
    r.Cross(a, b);
    return r;
}

CPoint3d CVectorOps::Cross(const CPoint3d& a, const CPoint3d& b)
{
    CPoint3d r;
    r.Cross(a, b);
    return r;
}

double CVectorOps::Dot(const CPoint3f& a, const CPoint3f& b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

double CVectorOps::Dot(const CPoint3d& a, const CPoint3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

CPoint3f CVectorOps::GetVectorDirection(const CPoint3f& a, const CPoint3f& b) { return (b - a).GetNormalised(); }

CPoint3f CVectorOps::GetVectorNormal(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c)
{
    return tri_measure::AsPoint(tri_measure::UnitNormal(a, b, c));
}

void CVectorOps::DumpVector(const char* path, const int* values, int n) { DumpValues(path, values, n); }
void CVectorOps::DumpVector(const char* path, const float* values, int n) { DumpValues(path, values, n); }
void CVectorOps::DumpVector(const char* path, const double* values, int n) { DumpValues(path, values, n); }

double CAngle::DotProdToRadians(double c)
{
    if (c > 1.0)
        return 0.0;
    if (c < -1.0)
        return kPi;
    return std::acos(c);
}

double CAngle::FromTwoVecs(const CPoint3f& a, const CPoint3f& b)
{
    const double c = CVectorOps::Dot(a, b) / (static_cast<double>(a.Mag()) * b.Mag());
    return DotProdToRadians(c);
}

double CAngle::FromTwoVecs(const CPoint3d& a, const CPoint3d& b)
{
    return DotProdToRadians(CVectorOps::Dot(a, b) / (a.Mag() * b.Mag()));
}

double CAngle::FromThreePoints(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c)
{
    return FromTwoVecs(a - b, c - b);
}

double CAngle::FromThreePoints(const CPoint3d& a, const CPoint3d& b, const CPoint3d& c)
{
    return FromTwoVecs(a - b, c - b);
}

double CAngle::FromReference(const CPoint3f& v, const CPoint3f& ref1, const CPoint3f& ref2)
{
    const CPoint3f n = v.GetNormalised();
    const double a1 = DotProdToRadians(CVectorOps::Dot(n, ref1.GetNormalised()));
    const double a2 = DotProdToRadians(CVectorOps::Dot(n, ref2.GetNormalised()));
    double f = a1 / kTwoPi;
    if (!(a2 / kPi < 0.5))
        f = 1.0 - f;
    return f * kTwoPi;
}

double CAngle::FromTwoVecsInPlane(const CPoint3f& vec1, const CPoint3f& vec2, const CPlane3f& plane)
{
    const CPoint3f n = plane.GetNormal();
    const CPoint3f p1 = CVectorOps::Cross(n, vec1);
    if (IsExactZero(p1))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CAngle::FromTwoVecsInPlane", "vec1",
                    "Start vector has no magnitude in the given plane.");
    const CPoint3f q1 = CVectorOps::Cross(p1, n);
    const CPoint3f p2 = CVectorOps::Cross(n, vec2);
    if (IsExactZero(p2))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CAngle::FromTwoVecsInPlane", "vec2",
                    "End vector has no magnitude in the given plane.");
    const CPoint3f q2 = CVectorOps::Cross(p2, n);
    const double r = FromReference(q2, q1, p1);
    return r >= kTwoPi ? r - kTwoPi : r;
}

} // namespace VUZ
