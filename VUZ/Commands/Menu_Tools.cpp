// The Tools menu (built on development machines only).
#include "VUZ/Commands/Launchers.inl"
#include "VUZ/Commands/MenuTable.h"
#include "VUZ/System/VUZ_AppUtils.h"

namespace VUZ {

namespace {

template <void (CAppUtils::*member)()>
sMenuRow Tool(const char* caption)
{
    return CommandRow<CAppUtils, member>(caption);
}

} // namespace

void CCommandTranslator::ToolsCreateItems()
{
    static const sMenuRow kRows[] = {
        MenuPopup("T&ools"),
        Tool<&CAppUtils::CoreDumpAll>("Core Dump All"),
        MenuSeparator(),
        Tool<&CAppUtils::EditApplicationIniFile>("Edit Application Ini File"),
        MenuSeparator(),
        Tool<&CAppUtils::CreateNewUUID>("Create New GUID"),
        Tool<&CAppUtils::DisplayMacAddress>("Get MAC Address"),
        MenuSeparator(),
        Tool<&CAppUtils::ResetProfiling>("Reset Profiling"),
        Tool<&CAppUtils::ShowProfiling>("Show Profiling"),
        MenuPopupEnd(),
    };
    BuildMenu(*this, kRows);
}

} // namespace VUZ
