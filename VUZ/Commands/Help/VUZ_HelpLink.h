// A clickable text of the help view: opens its page in the help entity, or closes the help when
// its text is "EXIT" in any case. The help entity's layout creates the links of the page on show.
#pragma once

#include <cstdint>

#include "VUZ/Commands/Help/VUZ_HelpText.h"

namespace VUZ {

class CHelpLink;
VUZ_EXTERN_CLASS_LIST(CHelpLink);

class VUZ_API CHelpLink : public CAbstractEntity, public CParallelLinkListElement<CHelpLink> {
public:
    static constexpr int kTextSize = 1024;

    // Empty (no text, at the origin, command index -1, no page), in every entity list and the link
    // list, locked by its creator until its fields are set.
    CHelpLink();
    ~CHelpLink() override;
    CHelpLink(const CHelpLink&) = delete;
    CHelpLink& operator=(const CHelpLink&) = delete;

    // The text centred on (x, y) in red.
    virtual void Render();
    // Draws the link in selection mode under the caller's pick matrix; true when it was hit.
    virtual bool RenderForSelection();
    // Follows the link; the flag is not used. The link itself is deleted on the way.
    virtual void SetSelected(int flag);

    // Keeps the first kTextSize - 1 characters; null is the empty text.
    void SetText(const char* text);
    void SetPosition(float x, float y)
    {
        m_fX = x;
        m_fY = y;
    }
    void SetPage(CHelpText::Page page) { m_pPage = page; }
    void SetCommandIndex(int index) { m_iCommandIndex = index; }

    const char* GetText() const { return m_szText; }
    float GetX() const { return m_fX; }
    float GetY() const { return m_fY; }
    CHelpText::Page GetPage() const { return m_pPage; }
    int GetCommandIndex() const { return m_iCommandIndex; }
    bool IsExitLink() const;

private:
    int32_t m_iCommandIndex;
    float m_fX;
    float m_fY;
    char m_szText[kTextSize];
    CHelpText::Page m_pPage;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CHelpLink, "class VUZ::CHelpLink")
