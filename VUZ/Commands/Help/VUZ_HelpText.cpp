#include "VUZ/Commands/Help/VUZ_HelpText.h"

namespace VUZ {

template class CParallelLinkListHeader<CHelpText>;
template class CParallelLinkListElement<CHelpText>;

CHelpText::CHelpText()
    : CAbstractEntity(),
      CParallelLinkListElement<CHelpText>(&CParallelLinkListElement<CHelpText>::m_GlobalListHeader,
                                          CParallelLinkListElement<CHelpText>::DeferLink{})
{
    CParallelLinkListElement<CHelpText>::LinkToList();
}

CHelpText::~CHelpText() = default;

void CHelpText::SetMainFunction(Page page, int commandIndex)
{
    m_pPage = page;
    m_iCommandIndex = commandIndex;
}

} // namespace VUZ
