// How the host enters the application's help view: the help entity made after start-up and
// unlocked, its title page prepared, the viewport switched to the help view and told to draw the
// page and its links in each frame.
#pragma once

#include "VUZ/Commands/Help/VUZ_HelpLink.h"
#include "VUZ/Commands/Help/VUZ_HelpText.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"

namespace vuz_host {

// One frame of the help view: the page, then every link.
inline void DrawHelpView()
{
    try {
        VUZ::CEntityList<VUZ::CHelpText> help;
        if (help.Size() > 0)
            help[0]->Render();
        VUZ::CEntityList<VUZ::CHelpLink> links;
        for (int i = 0; i < links.Size(); ++i)
            links[i]->Render();
    } catch (const std::exception& e) {
        VUZ::Output.Error("%s", e.what());
    }
}

// The number of help links afterwards (five: the title page's three and two exit links).
inline int EnterHelpView()
{
    VUZ::CHelpText* help = new VUZ::CHelpText;
    help->UnlockIfCreator();
    help->Init();
    VUZ::Viewport.SetHelpDrawer(&DrawHelpView);
    VUZ::Viewport.SetViewType(VUZ::VIEW_HELP);
    VUZ::Viewport.RequestRedraw();
    return VUZ::CParallelLinkListElement<VUZ::CHelpLink>::m_GlobalListHeader.m_count;
}

} // namespace vuz_host
