// The one way commands ask the user for values: typed numbers, characters and texts, message
// boxes and file dialogs. A prompt answers from the running script when a script runs the
// command, else it asks in the command window; answers given there join the argument queue so
// that the command can be recorded with them. Its state: the running script's line, and a
// prompt's refusal until the command has ended and it is said.
#pragma once

#include <string>
#include <vector>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class VUZ_API CZPK_Input {
public:
    // An answer that is not a whole number (a number for GetFloat), "abc" or "2 3", is refused:
    // the command ends (an exception) and its step fails with the answer named. Without a
    // command window: 0.
    static int GetInt(CZPK_String prompt);
    static float GetFloat(CZPK_String prompt);
    // The first character; ZPK_INDEX_OUT_OF_RANGE for an empty answer.
    static char GetChar(CZPK_String prompt);
    // "0" without a command window. Masked (keys, pass phrases): asterisks are shown and the
    // typed answer is not queued; in a script the answer still comes from the queue.
    static CZPK_String GetString(CZPK_String prompt, bool masked = false);

    static void MsgBoxOk(CZPK_String text, CZPK_String caption);
    // False only when Cancel was chosen.
    static bool MsgBoxOkCancel(CZPK_String text, CZPK_String caption);
    // True only when Yes was chosen.
    static bool MsgBoxYesNo(CZPK_String text, CZPK_String caption);

    // Open dialogs; true when confirmed. A single path is pushed onto the argument queue; several
    // paths are appended to the array and pushed nowhere. Title "Import" when none is given.
    static bool InputFileDlg(const CZPK_String& title, const CZPK_String& defaultExtension, const CZPK_String& filter,
                             CZPK_String* path, CZPK_String* extension);
    static bool InputFileDlg(const CZPK_String& defaultExtension, const CZPK_String& filter, CZPK_String* path,
                             CZPK_String* extension);
    static bool InputFileDlg(const CZPK_String& title, const CZPK_String& defaultExtension, const CZPK_String& filter,
                             CZPK_Array<CZPK_String>* paths);
    static bool InputFileDlg(const CZPK_String& defaultExtension, const CZPK_String& filter,
                             CZPK_Array<CZPK_String>* paths);
    // Save dialogs, the same four forms; title "Export" when none is given.
    static bool OutputFileDlg(const CZPK_String& title, const CZPK_String& defaultExtension, const CZPK_String& filter,
                              CZPK_String* path, CZPK_String* extension);
    static bool OutputFileDlg(const CZPK_String& defaultExtension, const CZPK_String& filter, CZPK_String* path,
                              CZPK_String* extension);
    static bool OutputFileDlg(const CZPK_String& title, const CZPK_String& defaultExtension, const CZPK_String& filter,
                              CZPK_Array<CZPK_String>* paths);
    static bool OutputFileDlg(const CZPK_String& defaultExtension, const CZPK_String& filter,
                              CZPK_Array<CZPK_String>* paths);

    // In a script, the next queued answer. A prompt the script's line leaves unanswered ends the
    // command (an exception) and the script; the step fails with the line and what it needed:
    // "job.csf, line 3: TrianglesModifyDecimate needs the Decimation percentage (1 - 99); the
    // script stops". needed is the prompt's text or what the command takes ("the name ...").
    static CZPK_String ScriptAnswer(const CZPK_String& needed);
    // The running script's line, which a refusal names ("job.csf, line 3"); empty outside one.
    static void SetScriptLine(std::string where);
    // "WHERE: COMMAND needs WHAT; the script stops", as an error of the step.
    static void SayScriptNeeds(const std::string& where, const char* command, const std::string& what);
    // Whether a prompt of the command that runs refused its answer (what it threw says no more).
    static bool HasRefusedAnswer();
    // After a command: its prompt's refusal said as the step's error, once; true when it ends the
    // script (an answer the line left out).
    static bool ReportRefusedAnswer(const char* command);
    // After a script's command, before the recorder takes them: the words of its line that it did
    // not take, kept for the script's runner, which takes them once (TakeWordsLeft) and warns.
    static void KeepWordsLeft();
    static std::vector<std::string> TakeWordsLeft();

private:
    static CZPK_String Prompt(const CZPK_String& prompt, const char* none, bool masked = false);
    static bool FileDlg(bool open, const CZPK_String& title, const CZPK_String& defaultExtension,
                        const CZPK_String& filter, CZPK_String* path, CZPK_String* extension,
                        CZPK_Array<CZPK_String>* paths);
};

extern VUZ_API CZPK_Input Input;

} // namespace VUZ
