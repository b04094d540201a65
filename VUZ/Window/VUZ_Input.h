// The one way commands ask the user for values: typed numbers, characters and texts, message
// boxes and file dialogs. A prompt answers from the running script when a script runs the
// command, else it asks in the command window; answers given there join the argument queue so
// that the command can be recorded with them. No state.
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class VUZ_API CZPK_Input {
public:
    // In a script without a queued argument: ZPK_NULL_PARAMETER. Without a command window: 0.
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
    static bool OutputFileDlg(const CZPK_String& title, const CZPK_String& defaultExtension,
                              const CZPK_String& filter, CZPK_String* path, CZPK_String* extension);
    static bool OutputFileDlg(const CZPK_String& defaultExtension, const CZPK_String& filter, CZPK_String* path,
                              CZPK_String* extension);
    static bool OutputFileDlg(const CZPK_String& title, const CZPK_String& defaultExtension,
                              const CZPK_String& filter, CZPK_Array<CZPK_String>* paths);
    static bool OutputFileDlg(const CZPK_String& defaultExtension, const CZPK_String& filter,
                              CZPK_Array<CZPK_String>* paths);

private:
    static CZPK_String Prompt(const CZPK_String& prompt, const char* none, bool masked = false);
    static bool FileDlg(bool open, const CZPK_String& title, const CZPK_String& defaultExtension,
                        const CZPK_String& filter, CZPK_String* path, CZPK_String* extension,
                        CZPK_Array<CZPK_String>* paths);
};

extern VUZ_API CZPK_Input Input;

} // namespace VUZ
