// The command face of the coping checker: each command takes its inputs from the current
// selection, reports a wrong selection as a warning and runs one step of a coping check. It also
// carries its own registration of the coping onto the preparation by a downhill-simplex
// minimiser over a few rigid-motion parameters.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"

namespace VUZ {

class CHeightField;
class CTriIntersectOrtho;
class CTriangulation;

class VUZ_API CCopingChecker_IMP : public CSupportEntity {
public:
    CCopingChecker_IMP();
    CCopingChecker_IMP(const CCopingChecker_IMP& other);
    ~CCopingChecker_IMP() override;

    // Two selected triangulations, preparation then coping: scaled up, registered, scaled back,
    // registered again; the time is shown.
    void FitCoping();
    void FitCopingRegOnly();
    void FinalRegistration_mdds2();
    // Seats the coping by the clearance over the preparation; one new unlocked transform entity
    // records the moves.
    void FinalRegistration_mdds2(CTriangulation* prep, CTriangulation* coping);
    // One selected margin curve and two triangulations (coping, then preparation): registers the
    // coping's margin zone by vertical rays, then reports the marginal opening when the coping
    // carries error values.
    void FinalRegistration_mdds();
    void CalculateMarginalOpening();
    void DumpCopingError();
    void FitCoping_Stage1(CTriangulation* prep, CTriangulation* coping);
    void FitCoping_Stage2(CTriangulation* prep, CTriangulation* coping);
    void FitCoping_Stage3(CTriangulation* prep, CTriangulation* coping);

    // Cost functions of the minimiser (1-based parameter vectors); a pose with fewer than 10 gaps
    // costs 1e9. The registering instance is reached through pZov.
    static float NR_WRAPPER(float* p);
    static float NR_WRAPPER2(float* p);
    static thread_local CCopingChecker_IMP* pZov;

private:
    CTriangulation* m_prep;
    CTriangulation* m_coping;
    CTriangulation* m_workCopy;
    CTriIntersectOrtho* m_intersector;
    CHeightField* m_heightField;
};

} // namespace VUZ
