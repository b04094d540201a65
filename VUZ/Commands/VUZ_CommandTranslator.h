// The command table: one row per command, found by its command string (menu path and label
// without blanks, "&", "." and "-") and run by index. This form registers rows and runs them;
// it builds no menus and no tool bar.
#pragma once

#include <string>
#include <vector>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CCommandTranslator {
public:
    using Function = void (*)();

    CCommandTranslator();
    ~CCommandTranslator();
    CCommandTranslator(const CCommandTranslator&) = delete;
    CCommandTranslator& operator=(const CCommandTranslator&) = delete;

    // Registers a row; returns its index.
    int Item(const char* label, int level, bool enabled, int bitmap, const char* toolTip, Function function);
    void CreateAdditional(const char* label, const char* toolTip, Function function);
    void StartPopup(const CZPK_String& name);
    void EndPopup();
    void Separator(int level);

    // The first row whose command string equals the name ignoring case; -1 when none.
    int FindCommand(const CZPK_String& name) const;
    // Reason 4 outside the rows.
    const char* GetCommandStr(int index) const;
    const char* GetCommandName(int index) const;
    int GetNumCommands() const { return static_cast<int>(m_rows.size()); }

    // Runs the row; failures are reported through the output channel's Error.
    void Execute(int index);

    // Stand-in for the menu builders: called by the constructor to register rows (tests, hosts).
    using Builder = void (*)(CCommandTranslator&);
    static void SetStandardMenuBuilder(Builder builder);

    // "&File" -> "File", "Save As..." -> "SaveAs".
    static std::string StripCommandText(const char* text);

private:
    struct Row {
        std::string command;
        std::string label;
        Function function;
    };
    const Row& RowAt(int index) const;

    std::vector<Row> m_rows;
    std::vector<std::string> m_popups;
};

} // namespace VUZ
