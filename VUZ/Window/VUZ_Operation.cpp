#include "VUZ/Window/VUZ_Operation.h"

namespace VUZ {

std::atomic<COperation*> COperation::s_pCurrent{nullptr};

COperation::~COperation()
{
    COperation* self = this;
    s_pCurrent.compare_exchange_strong(self, nullptr);
}

void COperation::DestroyCurrent()
{
    delete s_pCurrent.exchange(nullptr);
}

void COperation::imp_OnCancel()
{
    ++m_iCancels;
    COperation* self = this;
    s_pCurrent.compare_exchange_strong(self, nullptr);
}

} // namespace VUZ
