// The command pages of the help, made from the one catalogue table: the texts of each page, the
// page table in menu order, the menus' page lists and the page members themselves.
#include <cstring>
#include <iterator>
#include <vector>

#include "VUZ/Commands/Help/VUZ_HelpText.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

namespace {

#define VUZ_HELP_C(text) \
    sHelpLine { HELP_LINE_CENTRE, text }
#define VUZ_HELP_L(text) \
    sHelpLine { HELP_LINE_LEFT, text }
#define VUZ_HELP_P(text) \
    sHelpLine { HELP_LINE_PARAGRAPH, text }

#define VUZ_HELP_TEXT(menu, page, ...) constexpr sHelpLine kLines_##page[] = {__VA_ARGS__};
#define VUZ_HELP_HOLD(menu, page, title) constexpr sHelpLine kLines_##page[] = {VUZ_HELP_C(title " help text")};
#define VUZ_HELP_NONE(menu, page)
#include "VUZ/Commands/Help/VUZ_HelpCatalogue.inc"
#undef VUZ_HELP_TEXT
#undef VUZ_HELP_HOLD
#undef VUZ_HELP_NONE

enum EPageIndex : int {
#define VUZ_HELP_TEXT(menu, page, ...) kPage_##page,
#define VUZ_HELP_HOLD(menu, page, title) kPage_##page,
#define VUZ_HELP_NONE(menu, page) kPage_##page,
#include "VUZ/Commands/Help/VUZ_HelpCatalogue.inc"
#undef VUZ_HELP_TEXT
#undef VUZ_HELP_HOLD
#undef VUZ_HELP_NONE
    kPageCount
};

const sHelpPageInfo kPages[] = {
#define VUZ_HELP_TEXT(menu, page, ...) \
    {#menu, #page, HELP_PAGE_TEXT, &CHelpText::page, kLines_##page, static_cast<int32_t>(std::size(kLines_##page))},
#define VUZ_HELP_HOLD(menu, page, title) {#menu, #page, HELP_PAGE_PLACEHOLDER, &CHelpText::page, kLines_##page, 1},
#define VUZ_HELP_NONE(menu, page) {#menu, #page, HELP_PAGE_EMPTY, &CHelpText::page, nullptr, 0},
#include "VUZ/Commands/Help/VUZ_HelpCatalogue.inc"
#undef VUZ_HELP_TEXT
#undef VUZ_HELP_HOLD
#undef VUZ_HELP_NONE
};
static_assert(std::size(kPages) == kPageCount);

// Consecutive pages of one menu form its list.
const std::vector<sHelpMenuInfo>& Menus()
{
    static const std::vector<sHelpMenuInfo> menus = [] {
        std::vector<sHelpMenuInfo> out;
        for (int i = 0; i < kPageCount; ++i) {
            if (out.empty() || std::strcmp(out.back().menu, kPages[i].menu) != 0)
                out.push_back({kPages[i].menu, i, 0});
            ++out.back().count;
        }
        return out;
    }();
    return menus;
}

} // namespace

void CHelpText::ShowCataloguePage(int index)
{
    if (m_bLayoutPass)
        return;
    const sHelpPageInfo& info = kPages[index];
    for (int i = 0; i < info.lineCount; ++i) {
        const sHelpLine& line = info.lines[i];
        if (line.kind == HELP_LINE_LEFT)
            DrawTextL(line.text);
        else if (line.kind == HELP_LINE_PARAGRAPH)
            DrawPara(line.text);
        else
            DrawTextC(line.text);
    }
}

#define VUZ_HELP_DEFINE(page)                     \
    void CHelpText::page()                        \
    {                                             \
        VUZ_FRAME_BEGIN("VUZ::CHelpText::" #page) \
        ShowCataloguePage(kPage_##page);          \
        VUZ_FRAME_END                             \
    }
#define VUZ_HELP_TEXT(menu, page, ...) VUZ_HELP_DEFINE(page)
#define VUZ_HELP_HOLD(menu, page, title) VUZ_HELP_DEFINE(page)
#define VUZ_HELP_NONE(menu, page) VUZ_HELP_DEFINE(page)
#include "VUZ/Commands/Help/VUZ_HelpCatalogue.inc"
#undef VUZ_HELP_TEXT
#undef VUZ_HELP_HOLD
#undef VUZ_HELP_NONE
#undef VUZ_HELP_DEFINE

int CHelpCatalogue::GetPageCount() { return kPageCount; }

const sHelpPageInfo* CHelpCatalogue::GetPage(int index)
{
    return index >= 0 && index < kPageCount ? &kPages[index] : nullptr;
}

const sHelpPageInfo* CHelpCatalogue::FindPage(const char* name)
{
    if (!name)
        return nullptr;
    for (const sHelpPageInfo& page : kPages)
        if (std::strcmp(page.name, name) == 0)
            return &page;
    return nullptr;
}

int CHelpCatalogue::GetMenuCount() { return static_cast<int>(Menus().size()); }

const sHelpMenuInfo* CHelpCatalogue::GetMenu(int index)
{
    const std::vector<sHelpMenuInfo>& menus = Menus();
    return index >= 0 && index < static_cast<int>(menus.size()) ? &menus[static_cast<size_t>(index)] : nullptr;
}

} // namespace VUZ
