#include "VUZ/Commands/MenuTable.h"

namespace VUZ {

void BuildMenu(CCommandTranslator& table, const sMenuRow* rows, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const sMenuRow& r = rows[i];
        switch (r.kind) {
        case EMenuRow::Item:
            table.Item(r.caption, r.level, r.enabled, r.bitmap, r.toolTip, r.launcher, r.handler, r.help);
            break;
        case EMenuRow::Separator: table.Separator(r.level); break;
        case EMenuRow::PopupStart: table.StartPopup(r.caption); break;
        case EMenuRow::PopupEnd: table.EndPopup(); break;
        }
    }
}

} // namespace VUZ
