// The command table: one row per command, found by its command string (menu path and label
// without blanks, "&", "." and "-") and run by index. Registration builds the menus and the tool
// bar; Execute runs a row, shows its help page in help mode and records it while recording.
#pragma once

#include <cstddef>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CEntity;
class CHelpText;

// A command's member function on its command-object class, seen through CEntity.
using CCommandHandler = void (CEntity::*)();
using CHelpPage = void (CHelpText::*)();

// The only way to make a handler: compiles only for a non-virtual, unambiguous base and keeps the
// this-adjustment of classes with several bases.
template <class T>
CCommandHandler MakeHandler(void (T::*member)())
{
    return static_cast<CCommandHandler>(member);
}
// The launcher's way back to the class's member.
template <class T>
auto HandlerOf(CCommandHandler handler) -> void (T::*)()
{
    return static_cast<void (T::*)()>(handler);
}

// A row's launcher: one that receives the handler, or a plain function.
struct CCommandLauncher {
    using Thunk = void (*)(CCommandHandler);
    using Plain = void (*)();
    CCommandLauncher() = default;
    CCommandLauncher(std::nullptr_t) {}
    CCommandLauncher(Thunk thunk) : m_thunk(thunk) {}
    CCommandLauncher(Plain plain) : m_plain(plain) {}
    explicit operator bool() const { return m_thunk || m_plain; }
    Thunk m_thunk = nullptr;
    Plain m_plain = nullptr;
};

struct CCommandElement {
    CZPK_String m_Command;
    CZPK_String m_Label;
    CCommandLauncher m_Launcher;
    CCommandHandler m_Handler = nullptr;
    CHelpPage m_HelpPage = nullptr;
};

class VUZ_API CCommandTranslator {
public:
    using Function = void (*)();

    // Builds the standard menus and checks the tool tips.
    CCommandTranslator();
    // Menus and tool bar stay as they are.
    ~CCommandTranslator();
    CCommandTranslator(const CCommandTranslator&) = delete;
    CCommandTranslator& operator=(const CCommandTranslator&) = delete;

    // bitmap above 0: tool-bar image + 1. A null help page becomes CHelpText::Default.
    void Item(const char* label, int level, bool enabled, int bitmap, const char* toolTip,
              CCommandLauncher launcher, CCommandHandler handler = nullptr, CHelpPage helpPage = nullptr);
    void CreateAdditional(const char* label, const char* toolTip, Function function);
    void StartPopup(const CZPK_String& name);
    void EndPopup();
    void Separator(int level);

    // Clear the table and the menus and build them again.
    void CreateStandardMenus();
    void CreateModellingMenus();
    void ResetMenuStart();

    // The first row whose command string equals the text ignoring case; -1 when none.
    int FindCommand(const CZPK_String& name) const;
    // ZPK_INDEX_OUT_OF_RANGE outside the rows.
    const char* GetCommandStr(int index) const;
    const char* GetCommandName(int index) const;
    CHelpPage GetHelpFunction(int index) const;
    int GetNumCommands() const { return m_Rows.Count(); }
    int GetMenuLevel() const { return m_iMenuLevel; }

    // Runs the row; failures are reported through the output channel's Error.
    void Execute(int index);

    // An extra builder run at the end of the standard menus (hosts and tests register rows there).
    using Builder = void (*)(CCommandTranslator&);
    static void SetStandardMenuBuilder(Builder builder);

    // "&File" -> "File", "Save As..." -> "SaveAs".
    static CZPK_String StripCommandText(const CZPK_String& text);
    // One recorded argument, quoted, as the script runner's word rules read it back; empty when
    // no word carries it (a double quote or a control character other than a tab inside).
    static CZPK_String RecordedWord(const CZPK_String& argument);

private:
    CZPK_String GetPopupStack() const;
    void AddCommand(const char* label, const CZPK_String& command, CCommandLauncher launcher,
                    CCommandHandler handler, CHelpPage helpPage);
    void ClearTable();
    void CheckToolTips();
    void Record(const CCommandElement& row);
    void FileCreateItems();
    void EditCreateItems();
    void ViewCreateItems();
    void DrawCreateItems();
    void PointsCreateItems();
    void VectorsCreateItems();
    void TrianglesCreateItems();
    void CurvesCreateItems();
    void SurfacesCreateItems();
    void TransformCreateItems();
    void ToolsCreateItems();
    void TestCreateItems();
    void HelpCreateItems();

    int32_t m_iMenuLevel;
    CZPK_Array<CCommandElement> m_Rows;
    CZPK_Array<CZPK_String> m_ToolTips;
    CZPK_Array<CZPK_String> m_PopupPath;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CCommandElement, "class VUZ::CCommandElement")
