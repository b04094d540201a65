// CScanSetObserver is asked by a scan set between the steps of its infill whether to go on; an
// answer of false stops the infill, which then returns success with its stopped flag set.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/DezidaExport.h"
#include "outside/dezida_errors/ErrorImpl.h"

namespace Tavimore::Dezida::Graphics {

class DEZIDA_API CScanSetObserver : public CErrorImpl {
public:
    ~CScanSetObserver() override;
    virtual bool ShouldContinue() = 0;
};

} // namespace Tavimore::Dezida::Graphics
