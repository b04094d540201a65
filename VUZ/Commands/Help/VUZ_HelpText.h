// The help entity shown in help mode. This form keeps the page and command index it is given;
// the pages themselves and their links come with the help catalogue.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"

namespace VUZ {

class CHelpText;
extern template class VUZ_API CParallelLinkListHeader<CHelpText>;
extern template class VUZ_API CParallelLinkListElement<CHelpText>;

class VUZ_API CHelpText : public CAbstractEntity, public CParallelLinkListElement<CHelpText> {
public:
    using Page = void (CHelpText::*)();

    // In every entity list and the help list, locked by its creator.
    CHelpText();
    ~CHelpText() override;
    CHelpText(const CHelpText&) = delete;
    CHelpText& operator=(const CHelpText&) = delete;

    // The page of a command that names none.
    void Default() {}
    void SetMainFunction(Page page, int commandIndex);
    Page GetPage() const { return m_pPage; }
    int GetCommandIndex() const { return m_iCommandIndex; }

private:
    Page m_pPage = nullptr;
    int m_iCommandIndex = -1;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CHelpText, "class VUZ::CHelpText")
