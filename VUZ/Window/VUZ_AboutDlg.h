// The about box: the application's name and the terms-of-use notice, on dialog template 195.
// Modeless, with a message loop of its own on the thread that runs it; headless, where nobody
// could close it, the command answers it at once instead.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "platform/win/win_dialogs.h"

namespace VUZ {

class VUZ_API CAboutDlg : public platform::win::Dialog {
public:
    static constexpr int kTemplate = 195;
    static constexpr int kText = 1002;

    // Creates, fills and shows the box, then serves the calling thread's messages until the box's
    // window is gone or a quit arrives (posted again for the outer loop). The caller releases
    // the object.
    void Run();
    // The fixed notice below the name, lines separated by "\r\n".
    static const char* GetNotice();
    // The box answered without being shown: the next scripted answer (OK or Cancel; any other is
    // refused and OK taken) or OK, logged as a message box's.
    static void AnswerHeadless();

protected:
    void OnOK() override;
};

} // namespace VUZ
