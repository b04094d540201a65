// The part every entity cache shares: the centre of mass and the extent, each kept until the data
// change, with 1e12 in all three coordinates marking a value not computed; the callback object
// that data arrays call on the cache; the error statistics of per-point values.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Types/VUZ_ErrorStats.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cmath>

namespace VUZ {

class VUZ_API CCache_Base {
public:
    // 1.0e12 in single precision (999999995904).
    static constexpr float kMarker = 1.0e12f;
    static bool IsMarker(const CPoint3f& p) { return p.x == kMarker && p.y == kMarker && p.z == kMarker; }
    static CPoint3f Marker() { return CPoint3f(kMarker, kMarker, kMarker); }

    // All three at the marker.
    CCache_Base();
    CCache_Base(const CCache_Base&) = delete;
    CCache_Base& operator=(const CCache_Base&) = delete;

    virtual void ComputeMinMaxBox(CPoint3f* min, CPoint3f* max) = 0;
    virtual void ComputeCentreOfMass(CPoint3f* centre) = 0;
    // Computed when at the marker, then kept.
    virtual CPoint3f GetCenMass();
    virtual CPoint3f GetMin();
    virtual CPoint3f GetMax();

    void SetModified();
    void SetMinMaxBoxModified();
    void SetCenOfMassModified();
    bool IsCenMassComputed() const { return !IsMarker(m_CenMass); }
    bool IsMinMaxBoxComputed() const { return !IsMarker(m_Min) && !IsMarker(m_Max); }

    // Statistics of n values (value(i) for i = 0 ... n - 1) over the count n, on the heap and shown
    // at once: minimum and maximum start at 1e9 and -1e9.
    template <class Value>
    static CErrorStats* ComputeErrorStats(int n, Value value);
    // The same over the values that forEach(each) hands to each (called twice, one pass each),
    // over the count n.
    template <class ForEach>
    static CErrorStats* ComputeErrorStatsOf(int n, ForEach forEach);

protected:
    // Only ever destroyed as a member of its entity.
    ~CCache_Base() = default;

    CPoint3f m_CenMass;
    CPoint3f m_Min;
    CPoint3f m_Max;

private:
    // GetMin and GetMax: the corner when computed; otherwise the box is computed and both
    // corners are kept.
    CPoint3f BoxCorner(CPoint3f CCache_Base::*corner);
};

// Calls a member function of a target object; owned by the holder it is installed in.
template <class T>
class CCallBack_Void : public ICallBack_Void {
public:
    using Member = void (T::*)();
    CCallBack_Void(T* target, Member member) : m_pTarget(target), m_pMember(member) {}
    void Invoke() override { (m_pTarget->*m_pMember)(); }

private:
    T* m_pTarget;
    Member m_pMember;
};

template <class Value>
CErrorStats* CCache_Base::ComputeErrorStats(int n, Value value)
{
    return ComputeErrorStatsOf(n, [n, &value](auto each) {
        for (int i = 0; i < n; ++i)
            each(value(i));
    });
}

template <class ForEach>
CErrorStats* CCache_Base::ComputeErrorStatsOf(int n, ForEach forEach)
{
    double mn = 1.0e9, mx = -1.0e9, sum = 0.0, sumSq = 0.0, sumAbs = 0.0;
    forEach([&](double e) {
        if (mx < e)
            mx = e;
        if (mn > e)
            mn = e;
        sum += e;
        sumSq += e * e;
        sumAbs += std::fabs(e);
    });
    const double count = n;
    const double mean = sum / count;
    const double meanSq = sumSq / count;
    const double absMean = sumAbs / count;
    double dev = 0.0;
    forEach([&](double e) {
        const double d = e - mean;
        dev += d * d;
    });
    CErrorStats* stats = new CErrorStats(mn, mx, mean, meanSq, std::sqrt(dev / count), absMean);
    stats->Show();
    return stats;
}

} // namespace VUZ
