// A menu as data: one constant table of rows per menu, registered in order by BuildMenu. Every
// menu builder uses this one row type.
#pragma once

#include <cstddef>
#include <cstdint>

#include "VUZ/Commands/Launchers.h"
#include "VUZ/Commands/VUZ_CommandTranslator.h"

namespace VUZ {

enum class EMenuRow : uint8_t { Item, Separator, PopupStart, PopupEnd };

struct sMenuRow {
    EMenuRow kind;
    const char* caption; // the popup's name for PopupStart
    int32_t level;
    bool enabled;
    int32_t bitmap; // above 0: tool-bar image + 1
    const char* toolTip;
    CCommandLauncher launcher;
    CCommandHandler handler;
    CHelpPage help; // null: the default page
};

// Rows of level 1, enabled, on the default help page.
inline sMenuRow MenuItem(const char* caption, CCommandLauncher::Thunk launcher, CCommandHandler handler,
                         int32_t bitmap = 0, const char* toolTip = nullptr)
{
    return {EMenuRow::Item, caption, 1, true, bitmap, toolTip, launcher, handler, nullptr};
}
// A row that runs the member on a fresh T; the builder includes Launchers.inl.
template <class T, void (T::*member)()>
sMenuRow CommandRow(const char* caption, int32_t bitmap = 0, const char* toolTip = nullptr)
{
    return MenuItem(caption, &LaunchCommand<T>, MakeHandler<T>(member), bitmap, toolTip);
}
// A row that starts the interactive operation Operation; the operation ends itself.
template <class Operation>
sMenuRow OperationRow(const char* caption, int32_t bitmap = 0, const char* toolTip = nullptr)
{
    return MenuItem(caption, &LaunchAndKeep<Operation>, MakeHandler<Operation>(&Operation::Start), bitmap, toolTip);
}
// No launcher and no handler: shown greyed, named "null_command", runs nothing.
inline sMenuRow MenuPlaceholder(const char* caption) { return MenuItem(caption, nullptr, nullptr); }
inline sMenuRow MenuSeparator()
{
    return {EMenuRow::Separator, nullptr, 1, true, 0, nullptr, nullptr, nullptr, nullptr};
}
inline sMenuRow MenuPopup(const char* name)
{
    return {EMenuRow::PopupStart, name, 1, true, 0, nullptr, nullptr, nullptr, nullptr};
}
inline sMenuRow MenuPopupEnd() { return {EMenuRow::PopupEnd, nullptr, 1, true, 0, nullptr, nullptr, nullptr, nullptr}; }

// Registers the rows in order with Item, Separator, StartPopup and EndPopup.
VUZ_API void BuildMenu(CCommandTranslator& table, const sMenuRow* rows, std::size_t count);

template <std::size_t N>
void BuildMenu(CCommandTranslator& table, const sMenuRow (&rows)[N])
{
    BuildMenu(table, rows, N);
}

} // namespace VUZ
