// Summary of per-point error values, computed and owned by the entity caches.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CErrorStats {
public:
    CErrorStats(double minimum, double maximum, double mean, double meanSquare, double standardDeviation,
                double absoluteMean)
        : m_min(minimum), m_max(maximum), m_mean(mean), m_meanSq(meanSquare), m_stDev(standardDeviation),
          m_absMean(absoluteMean)
    {}
    CErrorStats(const CErrorStats&) = default;
    CErrorStats& operator=(const CErrorStats& s)
    {
        if (this != &s)
            Copy(&s);
        return *this;
    }
    void Copy(const CErrorStats* s)
    {
        m_min = s->m_min;
        m_max = s->m_max;
        m_mean = s->m_mean;
        m_meanSq = s->m_meanSq;
        m_stDev = s->m_stDev;
        m_absMean = s->m_absMean;
    }

    double GetMinError() const { return m_min; }
    double GetMaxError() const { return m_max; }
    double GetMeanError() const { return m_mean; }
    double GetMeanSqError() const { return m_meanSq; }
    double GetStDevError() const { return m_stDev; }
    double GetAbsMeanError() const { return m_absMean; }

    // Five texts on the show channel; mean square and absolute mean are not shown.
    void Show() const;

private:
    double m_min;
    double m_max;
    double m_mean;
    double m_meanSq;
    double m_stDev;
    double m_absMean;
};

} // namespace VUZ
